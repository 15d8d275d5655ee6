// Ashvale - landscape: how a grid that does not fit the fuel grid differs from it, and how to fix it
#pragma once

#include <string>

namespace ashvale {

class CAsciiGrid;

/// The geometry of `grid` (its `label` and file `path`) beside the fuel grid's: columns, rows, cell
/// size, lower-left corner and reference system, one line each, then a gdalwarp command that makes a
/// copy of the grid on the fuel grid's cells (`categorical`: nearest cell values, for codes; else
/// bilinear, for elevations and winds). `fuelProjection` is the landscape's reference system.
std::string GridFitReport(const CAsciiGrid& grid, const std::string& label, const std::string& path,
                          const CAsciiGrid& fuel, const std::string& fuelProjection, bool categorical);

}  // namespace ashvale
