// Ashvale - caldrix fire-growth engine
#pragma once

#include <span>
#include <string>

namespace caldrix {

/// A grid handed to the engine in memory instead of as a file: what an ESRI ASCII grid and the
/// projection file beside it hold. The header's numbers as they read from such a file (the lower-left
/// corner of the lower-left cell, square cells), the projection file's text (ESRI or OGC WKT, as ESRI
/// writes ".prj" files; empty when there is none) and the cells, top row first, NODATA where a cell
/// equals `nodata`. The cells are not owned: they must stay valid during the call that takes them.
struct GridCells {
    std::string name;  ///< names the grid in error messages: the file it came from
    int columns = 0;
    int rows = 0;
    double xllCorner = 0.0;
    double yllCorner = 0.0;
    double cellSize = 0.0;
    double nodata = -9999.0;
    std::string projectionFile;
    std::span<const float> cells;  ///< columns × rows values
};

}  // namespace caldrix
