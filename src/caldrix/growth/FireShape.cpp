// Ashvale - caldrix fire-growth engine
#include "caldrix/FireShape.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace caldrix {

// Projects each cell centre, in grid units, on the head axis and its perpendicular, then scales
// the extents by cellSize; an empty list returns the default shape.
FireShape MeasureFireShape(const std::vector<std::pair<int, int>>& cells, double cellSize, double ignitionX,
                           double ignitionY, double headAzimuth) {
    FireShape shape;
    if (cells.empty()) return shape;
    const double azimuth = headAzimuth * M_PI / 180.0;
    const double ux = std::sin(azimuth), uy = std::cos(azimuth);  // head direction (east, north)
    double alongMin = std::numeric_limits<double>::infinity(), alongMax = -alongMin;
    double acrossMin = alongMin, acrossMax = -alongMin;
    for (const auto& [column, row] : cells) {
        const double dx = column + 0.5 - ignitionX, dy = row + 0.5 - ignitionY;
        const double along = dx * ux + dy * uy, across = -dx * uy + dy * ux;
        alongMin = std::min(alongMin, along);
        alongMax = std::max(alongMax, along);
        acrossMin = std::min(acrossMin, across);
        acrossMax = std::max(acrossMax, across);
    }
    // Stays zero when every centre lies behind the ignition.
    shape.headDistance = std::max(0.0, alongMax) * cellSize;
    // Centres span one cell less than the cells do: three cells in a northward column with
    // cellSize 30 and azimuth 0 give length 90 and breadth 30.
    shape.length = (alongMax - alongMin + 1.0) * cellSize;
    shape.breadth = (acrossMax - acrossMin + 1.0) * cellSize;
    return shape;
}

}  // namespace caldrix
