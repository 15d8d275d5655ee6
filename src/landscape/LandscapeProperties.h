// Ashvale - landscape: the rules of the "Landscape properties" dialog
#pragma once

#include <string>
#include <vector>

namespace ashvale {

class CLandscapeGrids;

/// The read-only texts of the dialog.
struct LandscapePropertyTexts {
    std::string cellSize;    ///< "Cell size (m,m):"
    std::string columnsRows; ///< "Columns and rows:"
    std::string gridSize;    ///< "Grid size (m,m):"
    std::string latitude;
    std::string longitude;
};

/// The dialog's texts for a landscape ("0.0, 0.0", "0, 0", "0.0, 0.0" without a fuel grid).
LandscapePropertyTexts LandscapePropertiesOf(const CLandscapeGrids& landscape);

/// OK: the time zone list's first entry ("Select a time zone", index 0) is no choice. Returns
/// "Please select a time zone before continuing." then, or an empty text.
std::string CheckTimeZoneChoice(int listIndex);

/// The list index that shows a stored time zone: 0 ("Select a time zone") for -1, else
/// zoneIndex + 1, where zoneIndex is the position of the project's zone among the named zones.
int TimeZoneListIndex(int zoneIndex);

/// The zone that fits a longitude (degrees east): the first of `offsets` (seconds east of Greenwich)
/// nearest to the solar offset, longitude / 15 hours; -1 when there are none.
int SuggestedTimeZone(double longitude, const std::vector<int32_t>& offsets);

}  // namespace ashvale
