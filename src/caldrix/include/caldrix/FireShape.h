// Ashvale - caldrix fire-growth engine
#pragma once

#include <vector>

namespace caldrix {

/// The size of a burned shape along and across a direction.
struct FireShape {
    double headDistance = 0.0;  ///< m, ignition point to the farthest burned cell centre along the head
    double length = 0.0;        ///< m, extent of the burned cells along the head direction
    double breadth = 0.0;       ///< m, extent across it
};

/// Measures burned cells (column, row pairs, rows from the bottom) of a grid of `cellSize` metres
/// relative to the ignition point (grid units) and the head direction (compass degrees the head
/// travels to). Extents span cell centres plus one cell.
FireShape MeasureFireShape(const std::vector<std::pair<int, int>>& cells, double cellSize, double ignitionX,
                           double ignitionY, double headAzimuth);

}  // namespace caldrix
