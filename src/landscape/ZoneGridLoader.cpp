// Ashvale - landscape
#include "landscape/ZoneGridLoader.h"

#include <functional>

#include "landscape/FuelGrid_tag.h"
#include "landscape/GridFit.h"
#include "landscape/LandscapeStrings.h"
#include "platform/MessageFormat.h"
#include "platform/Reporter.h"
#include "project/ZoneLookup.h"

namespace ashvale {

namespace {

struct ZoneTexts {
    int geometry, masked, unreadable, invalidValue, badHeader, leftOut, name;
};

// A raster left out is a substitution of the project's input: noted whether or not it is shown.
// `detail` follows the message on the screen.
void LeaveOut(const ZoneGridSlot& slot, int messageId, const ZoneTexts& texts, IReporter& reporter, bool batch,
              const std::string& detail = {})
{
    const std::string message = LandscapeText(messageId);
    if (!batch)
        reporter.MessageBox(detail.empty() ? message : message + "\n" + detail, IReporter::Kind::Warning);
    reporter.NoteSubstitution(FormatMessage(LandscapeText(texts.leftOut), {message, slot.path}));
}

// The raster of a slot read from its path (none when the slot is off), with ReadGrid's result.
struct ReadRaster {
    std::unique_ptr<CZoneGrid> raster;
    int result = CAsciiGrid::kReadCannotOpen;
};

ReadRaster Read(const ZoneGridSlot& slot)
{
    ReadRaster read;
    if (!slot.present)
        return read;
    read.raster = std::make_unique<CZoneGrid>(slot.path, &slot.zones);
    read.result = read.raster->ReadGrid();
    return read;
}

void Settle(CFuelGrid_tag* fuel, ZoneGridSlot& slot, ReadRaster read, const ZoneTexts& texts, IReporter& reporter,
            bool batch)
{
    if (!slot.present)
        return;
    if (read.result == CAsciiGrid::kReadOk) {
        if (!fuel || read.raster->GeometryDiffers(*fuel)) {
            // both grids side by side, with a command that makes the zone grid fit
            const std::string detail =
                fuel ? GridFitReport(*read.raster, LandscapeText(texts.name), slot.path, *fuel, fuel->m_projection, true)
                     : std::string();
            LeaveOut(slot, texts.geometry, texts, reporter, batch, detail);
            slot.present = 0;
            return;
        }
        const int changed = fuel->MaskNoData(*read.raster);
        if (changed > 0) {
            fuel->DiscardBitmap();
            if (!batch)
                reporter.MessageBox(FormatMessage(LandscapeText(texts.masked), {static_cast<int64_t>(changed)}),
                                    IReporter::Kind::Information);
        }
        slot.defaultZone = slot.zones.Count();
        slot.raster = std::move(read.raster);
        return;
    }
    const int id = read.result == CAsciiGrid::kReadBadValue     ? texts.invalidValue
                   : read.result == CAsciiGrid::kReadCannotOpen ? texts.unreadable
                                                                : texts.badHeader;
    LeaveOut(slot, id, texts, reporter, batch);
    slot.present = 0;
}

}  // namespace

void LoadZoneGrids(CFuelGrid_tag* fuel, ZoneGridSlot& weather, ZoneGridSlot& fire, IReporter& reporter, bool batch)
{
    for (ZoneGridSlot* slot : {&weather, &fire}) {
        slot->raster.reset();
        slot->defaultZone = -1;
    }
    // Both rasters are read on this thread, one after the other (each read's cells go side by side):
    // the first read of a projection file on a thread starts that thread's PROJ context, about four
    // times the work of reading a zone grid, and this thread has one already from the fuel grid. What
    // each read means is then settled in order, the weather zones first.
    ReadRaster weatherRead = Read(weather);
    ReadRaster fireRead = Read(fire);
    Settle(fuel, weather, std::move(weatherRead),
           {IDS_LAND_WX_GEOMETRY, IDS_LAND_WX_MASKED, IDS_LAND_WX_UNREADABLE, IDS_LAND_WX_INVALID_VALUE,
            IDS_LAND_WX_BAD_HEADER, IDS_LAND_WX_LEFT_OUT, IDS_LAND_FIT_WEATHER_ZONES},
           reporter, batch);
    Settle(fuel, fire, std::move(fireRead),
           {IDS_LAND_FZ_GEOMETRY, IDS_LAND_FZ_MASKED, IDS_LAND_FZ_UNREADABLE, IDS_LAND_FZ_INVALID_VALUE,
            IDS_LAND_FZ_BAD_HEADER, IDS_LAND_FZ_LEFT_OUT, IDS_LAND_FIT_FIRE_ZONES},
           reporter, batch);
}

}  // namespace ashvale
