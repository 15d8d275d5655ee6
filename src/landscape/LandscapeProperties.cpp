// Ashvale - landscape: the rules of the "Landscape properties" dialog
#include "landscape/LandscapeProperties.h"

#include <cmath>

#include "landscape/LandscapeGrids.h"
#include "landscape/LandscapeStrings.h"
#include "landscape/LocaleScope.h"
#include "platform/MessageFormat.h"

namespace ashvale {

// Turns landscape values into the dialog's texts and maps time zones to list entries. The
// functions keep no state; the list has one extra entry on top, which shifts its indexes by one
// against the zones.
LandscapePropertyTexts LandscapePropertiesOf(const CLandscapeGrids& landscape)
{
    CLocaleScope cLocale;
    LandscapePropertyTexts texts;
    if (const CFuelGrid_tag* fuel = landscape.m_fuelGrid.m_pRaster.get()) {
        texts.cellSize = StringPrintf("%.2lf, %.2lf", fuel->m_cellsize, fuel->m_cellsize);
        texts.columnsRows = StringPrintf("%ld, %ld", static_cast<long>(fuel->m_ncols), static_cast<long>(fuel->m_nrows));
        texts.gridSize = StringPrintf("%.2lf, %.2lf", fuel->m_ncols * fuel->m_cellsize, fuel->m_nrows * fuel->m_cellsize);
    } else {
        texts.cellSize = "0.0, 0.0";
        texts.columnsRows = "0, 0";
        texts.gridSize = "0.0, 0.0";
    }
    texts.latitude = StringPrintf("%10.5lf", landscape.m_dLatitude);
    texts.longitude = StringPrintf("%10.5lf", landscape.m_dLongitude);
    return texts;
}

std::string CheckTimeZoneChoice(int listIndex)
{
    // An index of -1, no selection, is refused as well.
    return listIndex <= 0 ? LandscapeText(IDS_LAND_SELECT_TIME_ZONE_FIRST) : std::string();
}

int TimeZoneListIndex(int zoneIndex)
{
    return zoneIndex < 0 ? 0 : zoneIndex + 1;
}

int SuggestedTimeZone(double longitude, const std::vector<int32_t>& offsets)
{
    // 15 degrees make one hour: longitude -75 gives -18000 seconds.
    const double solar = longitude / 15.0 * 3600.0;
    int best = -1;
    // Testing best < 0 first keeps -1 from being used as an index. The strict comparison keeps the
    // earlier of two equally near zones, as with offsets 0 and 3600 at longitude 7.5.
    for (size_t i = 0; i < offsets.size(); ++i)
        if (best < 0 || std::abs(offsets[i] - solar) < std::abs(offsets[static_cast<size_t>(best)] - solar))
            best = static_cast<int>(i);
    return best;
}

}  // namespace ashvale
