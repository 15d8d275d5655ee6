// Ashvale - landscape
#pragma once

#include <array>

#include "landscape/DisplayGrid.h"

namespace ashvale {

/// A fire-zone or weather-zone raster. Its values must be codes of its zone list (the dictionary's,
/// not owned), which is also the grid's value check; each zone is drawn in the colour of its position
/// in the list.
class CZoneGrid : public CDisplayGrid {
public:
    /// The zone colour table, positions 0 to 15.
    static const std::array<COLORREF, 16> kZoneColours;

    CZoneGrid() = default;
    /// A zone grid to be read from `fileName`, checked against `zones` (not owned, may be null).
    CZoneGrid(const std::string& fileName, const CZoneLookup* zones);

    /// Black for NODATA (tested on the value truncated to an integer); otherwise the colour of the
    /// zone's position in the list. Positions from 16 on reuse the table from its start.
    COLORREF CellColour(float value) const override;
    /// The colour of the zone at position i of the list (the legend boxes).
    static COLORREF ZoneColour(int position);

    const CZoneLookup* m_zoneList = nullptr;  ///< not owned
};

}  // namespace ashvale
