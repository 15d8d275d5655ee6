// Ashvale - landscape
#include "landscape/ZoneGridLoader.h"

#include "landscape/FuelGrid_tag.h"
#include "landscape/LandscapeStrings.h"
#include "platform/MessageFormat.h"
#include "platform/Reporter.h"
#include "project/ZoneLookup.h"

namespace ashvale {

namespace {

struct ZoneTexts {
    int geometry, masked, unreadable, invalidValue, badHeader;
};

void LoadOne(CFuelGrid_tag* fuel, ZoneGridSlot& slot, const ZoneTexts& texts, IReporter& reporter, bool batch)
{
    slot.raster.reset();
    slot.defaultZone = -1;
    if (!slot.present)
        return;
    auto raster = std::make_unique<CZoneGrid>(slot.path, &slot.zones);
    const int result = raster->ReadGrid();
    if (result == CAsciiGrid::kReadOk) {
        if (!fuel || raster->GeometryDiffers(*fuel)) {
            if (!batch)
                reporter.MessageBox(LandscapeText(texts.geometry), IReporter::Kind::Warning);
            slot.present = 0;
            return;
        }
        const int changed = fuel->MaskNoData(*raster);
        if (changed > 0) {
            fuel->DiscardBitmap();
            if (!batch)
                reporter.MessageBox(FormatMessage(LandscapeText(texts.masked), {static_cast<int64_t>(changed)}),
                                    IReporter::Kind::Information);
        }
        slot.defaultZone = slot.zones.Count();
        slot.raster = std::move(raster);
        return;
    }
    if (!batch) {
        const int id = result == CAsciiGrid::kReadBadValue     ? texts.invalidValue
                       : result == CAsciiGrid::kReadCannotOpen ? texts.unreadable
                                                               : texts.badHeader;
        reporter.MessageBox(LandscapeText(id), IReporter::Kind::Warning);
    }
    slot.present = 0;
}

}  // namespace

void LoadZoneGrids(CFuelGrid_tag* fuel, ZoneGridSlot& weather, ZoneGridSlot& fire, IReporter& reporter, bool batch)
{
    LoadOne(fuel, weather,
            {IDS_LAND_WX_GEOMETRY, IDS_LAND_WX_MASKED, IDS_LAND_WX_UNREADABLE, IDS_LAND_WX_INVALID_VALUE,
             IDS_LAND_WX_BAD_HEADER},
            reporter, batch);
    LoadOne(fuel, fire,
            {IDS_LAND_FZ_GEOMETRY, IDS_LAND_FZ_MASKED, IDS_LAND_FZ_UNREADABLE, IDS_LAND_FZ_INVALID_VALUE,
             IDS_LAND_FZ_BAD_HEADER},
            reporter, batch);
}

}  // namespace ashvale
