// Ashvale - project document: what every grid of the project holds at one cell, in words
#include "document/CellReadout.h"

#include <ogr_spatialref.h>

#include "document/ASHVALEDoc.h"
#include "document/MapLegend.h"
#include "document/MapViewStrings.h"
#include "platform/MessageFormat.h"
#include "project/ZoneLookup.h"

namespace ashvale {

namespace {

// Describes one cell of the project in words for the map view. ReadCell takes the fuel grid as the
// reference for position and size, then adds a line for each other grid that matches it, in a
// fixed order: elevation, fire zones, weather zones, BP map. ZoneText words a zone as name and
// code, or as the code alone when no name is found, so 7 reads "North (7)" or "7". ReadoutLine
// joins the result into one line, while ReferenceSystemText works independently of both.
std::string ZoneText(const CZoneGrid* grid, int column, int row) {
    const float v = grid->CellAt(row, column);
    // Tested as stored and again as a whole code, so a value that becomes the no-data number only
    // through TruncateCell is not looked up as a zone.
    if (grid->IsNoData(v) || grid->IsNoData(static_cast<float>(TruncateCell(v)))) return MapViewText(IDS_MV_NO_DATA);
    const int32_t code = TruncateCell(v);
    const int index = grid->m_zoneList ? grid->m_zoneList->IndexOfCode(code) : -1;
    const std::string name = index >= 0 ? grid->m_zoneList->NameAt(index) : std::string();
    return name.empty() ? StringPrintf("%d", code) : name + StringPrintf(" (%d)", code);
}

// Only the numbers of columns and rows are compared, not corners or cell size; this keeps a column
// and row that are valid in the fuel grid valid in the other grid too.
bool SameGeometry(const CAsciiGrid& grid, const CAsciiGrid& fuel) {
    return grid.HasCells() && grid.m_ncols == fuel.m_ncols && grid.m_nrows == fuel.m_nrows;
}

}  // namespace

CellReadout ReadCell(const CASHVALEDoc& doc, int column, int row) {
    CellReadout out;
    out.column = column;
    out.row = row;
    const CAsciiGrid* fuel = doc.m_landscape.m_fuelGrid.m_pRaster.get();
    if (!fuel || !fuel->HasCells() || column < 0 || row < 0 || column >= fuel->m_ncols || row >= fuel->m_nrows)
        return out;
    out.inside = true;
    // The half cell moves from the edge to the centre: with the corner at 500000 and a cell size
    // of 100, column 0 gives 500050.
    out.x = fuel->m_xllcorner + (column + 0.5) * fuel->m_cellsize;
    // The stored corner is the lower left while rows count from the north, hence the subtraction:
    // with 10 rows of size 100, row 0 lies 950 above the corner and row 9 lies 50 above it.
    out.y = fuel->m_yllcorner + (fuel->m_nrows - row - 0.5) * fuel->m_cellsize;

    const float f = fuel->CellAt(row, column);
    const bool outside = fuel->IsNoData(f);
    std::string fuelText;
    if (outside) {
        fuelText = MapViewText(IDS_MV_NO_DATA);
    } else {
        const int32_t code = TruncateCell(f);
        const _tag_fuel_Struct* entry = doc.m_fuelLookup.Find(code);
        fuelText = entry ? entry->m_csDescriptiveName + StringPrintf(" (%d)", code)
                         : FormatMessage(MapViewText(IDS_MV_NOT_IN_LOOKUP), {int64_t{code}});
    }
    out.lines.push_back({MapViewText(IDS_MV_FUEL), fuelText});

    if (const CElevationGrid* elevation = doc.m_landscape.m_pElevation.get(); elevation && SameGeometry(*elevation, *fuel)) {
        const float e = elevation->CellAt(row, column);
        out.lines.push_back({MapViewText(IDS_MV_ELEVATION),
                             elevation->IsNoData(e) ? MapViewText(IDS_MV_NO_DATA)
                                                    : FormatMessage(MapViewText(IDS_MV_ELEVATION_VALUE),
                                                                    {StringPrintf("%.0f", static_cast<double>(e))})});
    }
    if (const CZoneGrid* zones = doc.m_pFireZoneGrid.get(); zones && SameGeometry(*zones, *fuel))
        out.lines.push_back({MapViewText(IDS_MV_FIRE_ZONE), ZoneText(zones, column, row)});
    if (const CZoneGrid* zones = doc.m_pWeatherZoneGrid.get(); zones && SameGeometry(*zones, *fuel))
        out.lines.push_back({MapViewText(IDS_MV_WEATHER_ZONE), ZoneText(zones, column, row)});

    const CBPMap* map = doc.m_collector.m_pBPMap.get();
    // At least one iteration is required because the count is divided by the iterations below.
    if (map && map->m_nIterations > 0 && SameGeometry(*map, *fuel)) {
        const float count = map->CellAt(row, column);
        std::string text;
        // Tested before the count, so a cell without fuel data is reported as outside whatever the
        // map holds there.
        if (outside) {
            text = MapViewText(IDS_MV_OUTSIDE);
        } else if (count < 0.0f) {
            // The map pane marks unburned cells that cannot burn with minus their fuel code.
            text = FormatMessage(MapViewText(IDS_MV_BP_NOT_BURNABLE), {fuelText});
        } else {
            // A count of 25 in 200 iterations gives 12.50.
            const double percent = static_cast<double>(count) / map->m_nIterations * 100.0;
            text = FormatMessage(MapViewText(IDS_MV_BP_VALUE),
                                 {StringPrintf("%.2f", percent), int64_t{static_cast<int64_t>(count)},
                                  int64_t{map->m_nIterations}});
        }
        out.lines.push_back({MapViewText(IDS_MV_BP), text});
    }
    return out;
}

std::string ReadoutLine(const CellReadout& readout) {
    if (!readout.inside) return {};
    std::string text = FormatMessage(MapViewText(IDS_MV_POSITION),
                                     {StringPrintf("%.1f", readout.x), StringPrintf("%.1f", readout.y)}) +
                       "  |  " +
                       FormatMessage(MapViewText(IDS_MV_CELL), {int64_t{readout.column}, int64_t{readout.row}});
    for (const CellReadoutLine& line : readout.lines) text += "  |  " + line.grid + ": " + line.value;
    return text;
}

std::string ReferenceSystemText(const std::string& wkt) {
    OGRSpatialReference srs;
    if (wkt.empty() || srs.importFromWkt(wkt.c_str()) != OGRERR_NONE) return MapViewText(IDS_MV_CRS_NONE);
    const char* name = srs.GetName();
    // A null name must not reach std::string, and an empty one would leave the text blank.
    std::string text = name && *name ? name : MapViewText(IDS_MV_CRS_NONE);
    // A null key asks for the authority of the root node, that is, of the system as a whole.
    // Either pointer may be null, so the suffix, such as (EPSG:3978), needs both.
    const char* authority = srs.GetAuthorityName(nullptr);
    const char* code = srs.GetAuthorityCode(nullptr);
    if (authority && code) text += std::string(" (") + authority + ":" + code + ")";
    return FormatMessage(MapViewText(IDS_MV_CRS), {text});
}

}  // namespace ashvale
