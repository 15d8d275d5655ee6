// Ashvale - landscape
#include "landscape/ZoneGrid.h"

#include "project/ZoneLookup.h"

namespace ashvale {

// Turns the cell values of a zone raster into display colours. CellColour truncates a value to a
// code, finds the code's position in the zone list and hands it to ZoneColour, which picks from
// this table; a legend that calls ZoneColour with the same position gets the same colour.
const std::array<COLORREF, 16> CZoneGrid::kZoneColours = {
    RGB(255, 80, 80),  RGB(153, 255, 102), RGB(0, 51, 204),   RGB(255, 51, 153),
    RGB(255, 255, 0),  RGB(51, 153, 51),   RGB(102, 204, 255), RGB(153, 102, 51),
    RGB(102, 0, 204),  RGB(0, 153, 153),   RGB(255, 10, 10),  RGB(75, 255, 50),
    RGB(50, 100, 204), RGB(255, 151, 153), RGB(155, 155, 0),  RGB(0, 53, 0),
};

CZoneGrid::CZoneGrid(const std::string& fileName, const CZoneLookup* zones)
    : CDisplayGrid(fileName, zones), m_zoneList(zones)
{
}

COLORREF CZoneGrid::ZoneColour(int position)
{
    // This must come before the cast: -1, which CellColour passes when there is no zone list,
    // would otherwise wrap to entry 15.
    if (position < 0)
        return RGB(0, 0, 0);
    return kZoneColours[static_cast<size_t>(position) % kZoneColours.size()];
}

COLORREF CZoneGrid::CellColour(float value) const
{
    const int32_t code = TruncateCell(value);
    if (code == TruncateCell(m_nodata))
        return RGB(0, 0, 0);
    const int position = m_zoneList ? m_zoneList->IndexOfCode(code) : -1;
    return ZoneColour(position);
}

}  // namespace ashvale
