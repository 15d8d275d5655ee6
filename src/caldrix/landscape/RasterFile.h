// Ashvale - caldrix fire-growth engine
#pragma once

#include <string>
#include <vector>

namespace caldrix {
struct GridCells;
}

namespace caldrix::landscape {

/// A single-band raster read through GDAL: its frame and its cells as doubles, rows from the
/// BOTTOM edge (cell = row * columns + column), NODATA cells flagged.
struct RasterFile {
    int columns = 0;
    int rows = 0;
    double cellSize = 0.0;    ///< m (square cells)
    double xll = 0.0;         ///< map x of the lower-left corner
    double yll = 0.0;         ///< map y of the lower-left corner
    std::string projection;   ///< WKT, empty when the file has none
    std::vector<double> values;
    std::vector<unsigned char> nodata;  ///< 1 = NODATA

    /// Reads the file; Error E_INVALIDARG naming the file when GDAL cannot read it or its cells
    /// are not square.
    static RasterFile Read(const std::string& path);
    /// The raster Read gives for an ESRI ASCII grid (with its projection file) holding `grid`: the
    /// same frame, projection and values, made the way GDAL makes them of such a file. Errors as Read's,
    /// naming grid.name.
    static RasterFile FromCells(const GridCells& grid);

    /// True when the other raster has this one's columns, rows and cell size and its corner lies
    /// within a hundredth of a cell of this one's.
    bool SameFrame(const RasterFile& other) const;
};

/// Registers GDAL's drivers once per process (thread-safe).
void EnsureGdal();

}  // namespace caldrix::landscape
