// Ashvale - application shell: the project's text form (JSON) of the landscape: grids,
// firebreaks, properties and the fuel lookup table
#include "app/projecttext/ProjectTextBuilder.h"

#include "landscape/FirebreakRules.h"
#include "landscape/FuelLookupEditor.h"
#include "landscape/MappedInputs.h"
#include "landscape/ShapeFile.h"
#include "landscape/ZoneGridLoader.h"
#include "platform/Archive.h"
#include "platform/Paths.h"

namespace ashvale::project_text {

namespace {

// Writes the landscape (fuel grid, projection, elevation, zone grids, firebreaks, position, time
// zone and fuel lookup table) as JSON and reads it back. The lookup table is read first because
// importing the fuel grid uses it, and the zone grids come after the fuel grid because they are
// loaded against its raster. Files are opened through native paths, after which the document is
// given the paths as the project wrote them. Landscape drives the reading and calls FuelLookup,
// LoadZoneGrids and TimeZone for their parts.
Json ZoneGridJson(const std::string& path, int32_t on) { return {{"path", path}, {"on", on != 0}}; }

// Compares two tables by serializing both with the same version and testing the bytes for
// equality, so a difference in anything the serializer writes makes the table count as changed.
bool LookupIsDefault(const CFuelLookup& lookup) {
    CFuelLookup defaults;
    defaults.LoadDefaults();
    std::vector<uint8_t> a, b;
    {
        CArchive ar = CArchive::ToMemory(a);
        // The const_cast is needed because the one serializing method is not const. The archive is
        // opened to memory, so here the table is the source and the vector the target.
        const_cast<CFuelLookup&>(lookup).SerializeVersioned(ar, CFuelLookup::kCurrentVersion);
        ar.Close();
    }
    {
        CArchive ar = CArchive::ToMemory(b);
        defaults.SerializeVersioned(ar, CFuelLookup::kCurrentVersion);
        ar.Close();
    }
    return a == b;
}

}  // namespace

// Entries are written in the table's own order. The hue, saturation and luminance are stored
// numbers rather than derived from the colour, so both triples have to be written.
Json FuelLookupJson(const CFuelLookup& lookup) {
    Json entries = Json::array();
    for (const _tag_fuel_Struct* e : lookup.EntriesInOrder())
        entries.push_back({{"grid_value", e->m_nGridValue},
                           {"export_value", e->m_nExportValue},
                           {"name", e->m_csDescriptiveName},
                           {"fuel_type", e->m_csFuelType},
                           {"rgb", {GetRValue(e->m_colour), GetGValue(e->m_colour), GetBValue(e->m_colour)}},
                           {"hsl", {e->m_nHue, e->m_nSaturation, e->m_nLuminance}},
                           {"order", e->m_nOrder}});
    return {{"file", lookup.m_csFileName}, {"columns", lookup.m_aColumns}, {"entries", entries}};
}

Json LandscapeJson(const CASHVALEDoc& doc) {
    const CLandscapeGrids& land = doc.m_landscape;
    const CIgnitionLocation& table = doc.m_ignitionTable;
    Json landscape;
    landscape["fuel_grid"] = land.m_fuelGrid.m_csPath;
    landscape["fuel_grid_title"] = land.m_fuelGrid.m_csTitle;
    landscape["projection"] = land.m_csProjectionPath;
    landscape["elevation_grid"] = land.m_csElevationPath;
    landscape["elevation_grid_title"] = land.m_csElevationTitle;
    landscape["fire_zone_grid"] = ZoneGridJson(table.m_csFireZoneGridFile, table.m_bFireZoneGrid);
    landscape["weather_zone_grid"] = ZoneGridJson(table.m_csWeatherZoneGridFile, table.m_bWeatherZoneGrid);
    Json firebreaks = Json::array();
    for (const CFirebreakSlot& slot : land.m_aFirebreaks)
        firebreaks.push_back({{"path", slot.m_csPath}, {"width_m", ShortestFloat(slot.m_fWidth)}});
    landscape["firebreaks"] = firebreaks;
    landscape["latitude"] = land.m_dLatitude;
    landscape["longitude"] = land.m_dLongitude;
    landscape["default_elevation_m"] = land.m_dDefaultElevation;
    // -1 stands for no time zone and becomes null, which TimeZone turns back into -1.
    landscape["time_zone"] = doc.m_nTimeZone == -1 ? Json(nullptr) : Json(TimeZoneText(doc.m_nTimeZone));
    // A default table is left out, and Landscape then leaves the document's table untouched on
    // reading.
    if (!LookupIsDefault(doc.m_fuelLookup)) landscape["fuel_lookup"] = FuelLookupJson(doc.m_fuelLookup);
    return landscape;
}

// Collects the entries as editor rows and touches the document's table only after every key has
// been read. Without an "entries" key the table's entries stay, and just the file name and columns
// are set.
void Builder::FuelLookup(Reader r) {
    CFuelLookup& lookup = m_doc.m_fuelLookup;
    std::vector<FuelEditorRow> rows;
    r.Each("entries", [&](Reader& e, size_t i) {
        FuelEditorRow row;
        row.entry.m_nGridValue = e.Int("grid_value", 0);
        // The export value follows the grid value unless given: an entry with grid_value 101 alone
        // exports 101.
        row.entry.m_nExportValue = e.Int("export_value", row.entry.m_nGridValue);
        row.entry.m_csDescriptiveName = e.String("name");
        row.entry.m_csFuelType = e.String("fuel_type");
        if (!CFuelLookup::IsValidFuelType(row.entry.m_csFuelType))
            e.Refuse(FormatMessage(ProjectTextText(IDS_PT_BAD_FUEL_TYPE),
                                   {e.PathOf("fuel_type"), row.entry.m_csFuelType}));
        // Zeros are set beforehand because Triple leaves its output alone when the key is missing,
        // which makes black the fallback colour.
        int rgb[3] = {0, 0, 0}, hsl[3] = {0, 0, 0};
        Triple(e, "rgb", rgb);
        Triple(e, "hsl", hsl);
        row.entry.m_nHue = hsl[0];
        row.entry.m_nSaturation = hsl[1];
        row.entry.m_nLuminance = hsl[2];
        // Position in the array, counted from 0, is the fallback: the third entry gets order 2.
        row.entry.m_nOrder = e.Int("order", static_cast<int32_t>(i));
        // The row and its entry each hold the colour, and both are given the same value.
        row.colour = RGB(rgb[0], rgb[1], rgb[2]);
        row.entry.m_colour = row.colour;
        // The code is text padded to six places, so 101 becomes three spaces followed by "101".
        row.code = StringPrintf("%6d", row.entry.m_nGridValue);
        rows.push_back(std::move(row));
    });
    const bool haveEntries = r.Has("entries");
    const std::string file = r.String("file", lookup.m_csFileName);
    // Starts from the current columns, so a missing key keeps them, while an empty array clears
    // them.
    std::vector<std::string> columns = lookup.m_aColumns;
    if (r.Has("columns")) {
        columns.clear();
        const Json& list = r.Array("columns");
        for (size_t i = 0; i < list.size(); ++i) {
            if (!list[i].is_string()) r.Fail(IDS_PT_EXPECT_TEXT, r.PathOf("columns") + "[" + std::to_string(i) + "]");
            columns.push_back(list[i].get<std::string>());
        }
    }
    r.Done();
    if (haveEntries) {
        // The lookup editor's rebuild: a grid value met twice is refused with its message.
        Check(RebuildFuelLookup(rows, lookup), m_reporter);
    }
    // Set after the rebuild, so the name and columns that were read stand whatever the rebuild
    // does to the table.
    lookup.m_csFileName = file;
    lookup.m_aColumns = columns;
}

// Reads exactly three integers, or nothing if the key is missing, so the caller must fill the
// output first. The size is tested before any element is indexed.
void Builder::Triple(Reader& r, const std::string& key, int (&out)[3]) {
    if (!r.Has(key)) return;
    const Json& a = r.Array(key);
    if (a.size() != 3)
        r.Refuse(FormatMessage(ProjectTextText(IDS_PT_ARRAY_SIZE), {r.PathOf(key), int64_t{3}}));
    for (size_t i = 0; i < 3; ++i) out[i] = r.IntOf(a[i], r.PathOf(key) + "[" + std::to_string(i) + "]");
}

void Builder::Landscape(Reader r) {
    // Must come before the grid import below, which checks this table and then uses it to accept
    // the fuel grid.
    if (r.Has("fuel_lookup")) FuelLookup(r.Object("fuel_lookup"));
    CLandscapeGrids& land = m_doc.m_landscape;
    CIgnitionLocation& table = m_doc.m_ignitionTable;
    const std::string fuelPath = r.String("fuel_grid");
    const std::string projection = r.String("projection");
    const std::string elevation = r.String("elevation_grid");
    Reader fireZone = r.Object("fire_zone_grid");
    const std::string fireZonePath = fireZone.String("path");
    const bool fireZoneOn = fireZone.Bool("on", false);
    fireZone.Done();
    Reader weatherZone = r.Object("weather_zone_grid");
    const std::string weatherZonePath = weatherZone.String("path");
    const bool weatherZoneOn = weatherZone.Bool("on", false);
    weatherZone.Done();

    if (!fuelPath.empty()) {
        Check(CheckLookupBeforeImport(m_doc.m_fuelLookup), m_reporter);
        MappedInputs fields;
        fields.fuelPath = NativePath(fuelPath);
        fields.projectionPath = NativePath(projection);
        fields.elevationPath = NativePath(elevation);
        // A zone grid that is off is passed as an empty path to the import. Its path is still
        // stored in the table further down, so switching it off does not lose the name.
        fields.fireZonePath = fireZoneOn ? NativePath(fireZonePath) : std::string();
        fields.weatherZonePath = weatherZoneOn ? NativePath(weatherZonePath) : std::string();
        ZoneGridChoice zones;
        Check(AcceptMappedInputs(fields, land, m_doc.m_fuelLookup, m_reporter, zones));
        // Paths as written (the files were read through their native form).
        land.m_fuelGrid.m_csPath = fuelPath;
        land.m_csProjectionPath = projection;
        land.m_csElevationPath = elevation;
        // Read after the import, because the fallback is the title that the landscape holds at
        // that point.
        land.m_fuelGrid.m_csTitle = r.String("fuel_grid_title", land.m_fuelGrid.m_csTitle);
        land.m_csElevationTitle = r.String("elevation_grid_title", land.m_csElevationTitle);
    } else {
        for (const char* key : {"projection", "elevation_grid", "fire_zone_grid", "weather_zone_grid"}) {
            const Json* j = r.Find(key);
            // A plain path counts as used when it is not empty, a zone grid only when it is on. A
            // zone grid with a path but "on" false is therefore accepted without a fuel grid.
            const bool used = j && ((j->is_string() && !j->get<std::string>().empty()) ||
                                    (j->is_object() && j->value("on", false)));
            if (used) NeedFuelGrid(r, key);
        }
        r.String("fuel_grid_title");
        r.String("elevation_grid_title");
    }
    // The table must hold the paths and flags before LoadZoneGrids runs, since that method takes
    // them from the table and not from parameters.
    table.m_csFireZoneGridFile = fireZonePath;
    table.m_bFireZoneGrid = fireZoneOn ? 1 : 0;
    table.m_csWeatherZoneGridFile = weatherZonePath;
    table.m_bWeatherZoneGrid = weatherZoneOn ? 1 : 0;
    if (fireZoneOn || weatherZoneOn) LoadZoneGrids(r);

    if (r.Has("firebreaks")) {
        const Json& list = r.Array("firebreaks");
        // The slots are fixed, so the array must have one element for each, with unused ones given
        // an empty path. The loops below index rows and slots by array position and rely on this.
        if (list.size() != CLandscapeGrids::kFirebreakSlots)
            r.Refuse(FormatMessage(ProjectTextText(IDS_PT_ARRAY_SIZE),
                                   {r.PathOf("firebreaks"), int64_t{CLandscapeGrids::kFirebreakSlots}}));
        FirebreakRows rows;
        bool used = false;
        r.Each("firebreaks", [&](Reader& slot, size_t i) {
            rows[i].path = slot.String("path");
            const double width = slot.Double("width_m", CFirebreakSlot::kDefaultWidth);
            // Nine significant digits are enough to tell any two floats apart, so the width
            // survives the trip through text.
            rows[i].width = StringPrintf("%.9g", width);
            used = used || !rows[i].path.empty();
        });
        if (used) NeedFuelGrid(r, "firebreaks");
        Check(ValidateFirebreakRows(rows), m_reporter);
        // Converted between the two steps: validation sees the paths as written, and the accepting
        // step gets the native ones.
        for (FirebreakRow& row : rows) row.path = NativePath(row.path);
        Check(AcceptFirebreakRows(rows, land), m_reporter);
        // A second pass over the same array puts the project's own path and width into each slot,
        // replacing what the accepting step stored from native paths and text.
        r.Each("firebreaks", [&](Reader& slot, size_t i) {
            land.m_aFirebreaks[i].m_csPath = slot.String("path");
            land.m_aFirebreaks[i].m_fWidth = static_cast<float>(slot.Double("width_m", CFirebreakSlot::kDefaultWidth));
        });
    }
    land.m_dLatitude = r.Double("latitude", land.m_dLatitude);
    land.m_dLongitude = r.Double("longitude", land.m_dLongitude);
    land.m_dDefaultElevation = r.Double("default_elevation_m", land.m_dDefaultElevation);
    TimeZone(r);
    r.Done();
}

// Loads the zone grids that are switched on and hands them to the ignition table. The paths and
// flags must already be in the table, and a fuel raster must be present.
void Builder::LoadZoneGrids(const Reader& r) {
    CIgnitionLocation& table = m_doc.m_ignitionTable;
    if (!FuelRaster()) NeedFuelGrid(r, table.m_bFireZoneGrid ? "fire_zone_grid" : "weather_zone_grid");
    // Remembered because the loader can switch a flag in the table off. Comparing these with the
    // flags afterwards is how a refused grid is noticed.
    const int32_t fireWanted = table.m_bFireZoneGrid, weatherWanted = table.m_bWeatherZoneGrid;
    // The grids are read through their native paths; the stored names stay as written.
    const std::string firePath = table.m_csFireZoneGridFile, weatherPath = table.m_csWeatherZoneGridFile;
    const std::string fireNative = NativePath(firePath), weatherNative = NativePath(weatherPath);
    ZoneGridSlot weather{m_doc.m_pWeatherZoneGrid, table.m_bWeatherZoneGrid, weatherNative, m_doc.m_weatherZones};
    ZoneGridSlot fire{m_doc.m_pFireZoneGrid, table.m_bFireZoneGrid, fireNative, m_doc.m_fireZones};
    ashvale::LoadZoneGrids(m_doc.m_landscape.m_fuelGrid.m_pRaster.get(), weather, fire, m_reporter, false);
    // The table gets plain pointers while the document's members keep ownership, so the table has
    // to be told again whenever those grids are replaced.
    table.SetZoneGrids(m_doc.m_pFireZoneGrid.get(), fire.defaultZone, m_doc.m_pWeatherZoneGrid.get(),
                       weather.defaultZone);
    // On before the load and off after it means the loader turned this grid down, and the message
    // names the path as the project wrote it.
    if (fireWanted && !table.m_bFireZoneGrid)
        r.Refuse(FormatMessage(ProjectTextText(IDS_PT_ZONE_GRID_REFUSED), {r.PathOf("fire_zone_grid"), firePath}));
    if (weatherWanted && !table.m_bWeatherZoneGrid)
        r.Refuse(FormatMessage(ProjectTextText(IDS_PT_ZONE_GRID_REFUSED), {r.PathOf("weather_zone_grid"), weatherPath}));
}

// Matches by text: each offset the document knows is formatted and compared with the given string,
// which must be identical to one of them. Missing and null both mean no time zone, and a string
// that matches none is refused.
void Builder::TimeZone(Reader& r) {
    const Json* j = r.Find("time_zone");
    if (!j || j->is_null()) {
        m_doc.m_nTimeZone = -1;
        return;
    }
    if (!j->is_string()) r.Fail(IDS_PT_EXPECT_TEXT, r.PathOf("time_zone"));
    const std::string text = j->get<std::string>();
    for (int32_t offset : m_doc.m_aTimeZoneOffsets)
        if (TimeZoneText(offset) == text) {
            m_doc.m_nTimeZone = offset;
            return;
        }
    r.Refuse(FormatMessage(ProjectTextText(IDS_PT_TIME_ZONE), {r.PathOf("time_zone"), text}));
}

}  // namespace ashvale::project_text
