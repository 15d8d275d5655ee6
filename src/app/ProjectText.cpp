// Ashvale - application shell: the project's text form (JSON)
#include "app/ProjectText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <limits>
#include <set>
#include <stdexcept>

#include "app/ProjectTextStrings.h"
#include "conditions/BurningConditionsMod.h"
#include "conditions/ConditionsStrings.h"
#include "conditions/CuringDialog.h"
#include "conditions/DistributionDialog.h"
#include "conditions/DistributionInfoDlg.h"
#include "conditions/GreenupRules.h"
#include "conditions/GreenupRulesDialog.h"
#include "conditions/SpreadEventsDialog.h"
#include "ignitions/EscFireDistDlg.h"
#include "ignitions/IgGridDialog.h"
#include "ignitions/IgRulesDialog.h"
#include "ignitions/IgnitionGridsDialog.h"
#include "ignitions/IgnitionModDialog.h"
#include "landscape/FirebreakRules.h"
#include "landscape/FuelLookupEditor.h"
#include "landscape/MappedInputs.h"
#include "landscape/ProjectionText.h"
#include "landscape/ShapeFile.h"
#include "landscape/ZoneGridLoader.h"
#include "outputs/IntensityClasses.h"
#include "outputs/OutputSettings.h"
#include "simulation/SimulationDialog.h"
#include "platform/Archive.h"
#include "platform/MessageFormat.h"
#include "platform/NearestName.h"
#include "platform/Paths.h"
#include "platform/Reporter.h"
#include "platform/TextFile.h"
#include "project/DictionaryRules.h"
#include "document/ASHVALEDoc.h"

namespace ashvale {

namespace {

using Json = ProjectJson;

// ---- words of the fixed sets ----------------------------------------------------------------------

const std::vector<std::string> kRunModes = {"iterations", "single_fires", "ignition_list"};
const std::vector<std::string> kRandomChoices = {"redo_last_run", "new_run", "per_stream"};
const std::vector<std::string> kWeatherSelections = {"random", "sequential"};
const std::vector<std::string> kFfmcMethods = {"van_wagner", "lawson"};
const std::vector<std::string> kSectors = {"north", "northeast", "east",      "southeast",
                                           "south", "southwest", "west",      "northwest"};
const std::vector<std::string> kOnOff = {"on", "off"};
const char* const kVariables[6] = {"fire_intensity",           "rate_of_spread",        "crown_fuel_consumption",
                                   "surface_fuel_consumption", "crown_fraction_burned", "total_fuel_consumption"};

std::string WordOf(const std::vector<std::string>& words, int value) {
    if (value >= 0 && value < static_cast<int>(words.size())) return words[static_cast<size_t>(value)];
    return std::to_string(value);
}

// The shortest decimal form that reads back as the same float (firebreak widths are floats).
double ShortestFloat(float f) {
    for (int precision = 6; precision <= 9; ++precision) {
        char text[32];
        std::snprintf(text, sizeof text, "%.*g", precision, static_cast<double>(f));
        const double d = std::strtod(text, nullptr);
        if (static_cast<float>(d) == f) return d;
    }
    return static_cast<double>(f);
}

// "+HH:MM" / "-HH:MM" of an offset in seconds.
std::string TimeZoneText(int32_t seconds) {
    const int32_t a = std::abs(seconds);
    return StringPrintf("%c%02d:%02d", seconds < 0 ? '-' : '+', a / 3600, (a % 3600) / 60);
}

// ---- writing --------------------------------------------------------------------------------------

Json CodeList(const std::vector<CodeEntry>& entries) {
    Json list = Json::array();
    for (const CodeEntry& e : entries) list.push_back({{"name", e.name}, {"code", e.code}});
    return list;
}

Json PercentTableJson(const CPercentTable& table) {
    Json rows = Json::array();
    for (const PercentEntry& e : table.m_aEntries)
        rows.push_back({{"value", e.m_nValue}, {"percent", e.m_dPercent}, {"cumulative_percent", e.m_dCumPercent}});
    return {{"file", table.m_csFileName}, {"rows", rows}};
}

Json DistributionJson(const char* keyName, int32_t key, const CDistributionInfo& d) {
    return {{keyName, key},
            {"use_distribution", d.m_bUseDistribution != 0},
            {"constant", d.m_nConstant},
            {"distribution", PercentTableJson(d)}};
}

Json ZoneGridJson(const std::string& path, int32_t on) { return {{"path", path}, {"on", on != 0}}; }

bool LookupIsDefault(const CFuelLookup& lookup) {
    CFuelLookup defaults;
    defaults.LoadDefaults();
    std::vector<uint8_t> a, b;
    {
        CArchive ar = CArchive::ToMemory(a);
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

Json WindSetJson(const CSpatialWindWD* set) {
    if (!set) return nullptr;
    Json grids = Json::array();
    for (int i = 0; i < set->m_nCount; ++i) {
        const size_t k = static_cast<size_t>(i);
        grids.push_back({{"path", set->m_aFileName[k]},
                         {"sector", WordOf(kSectors, set->m_aSector[k])},
                         {"speed", set->m_aSpeed[k]}});
    }
    return grids;
}

Json StatisticJson(int32_t on, const std::string& path) { return {{"on", on != 0}, {"path", path}}; }

Json CollectionJson(const CAdvFileCollection& c) {
    Json percentiles = Json::array();
    const int32_t flags[3] = {c.m_bPercentile1, c.m_bPercentile2, c.m_bPercentile3};
    const std::string* paths[3] = {&c.m_csPercentile1File, &c.m_csPercentile2File, &c.m_csPercentile3File};
    const int32_t percents[3] = {c.m_nPercentile1, c.m_nPercentile2, c.m_nPercentile3};
    for (int i = 0; i < 3; ++i)
        percentiles.push_back({{"on", flags[i] != 0}, {"path", *paths[i]}, {"percent", percents[i]}});
    return {{"average", StatisticJson(c.m_bAverage, c.m_csAverageFile)},
            {"minimum", StatisticJson(c.m_bMinimum, c.m_csMinimumFile)},
            {"maximum", StatisticJson(c.m_bMaximum, c.m_csMaximumFile)},
            {"median", StatisticJson(c.m_bMedian, c.m_csMedianFile)},
            {"raw", StatisticJson(c.m_bRaw, c.m_csRawFile)},
            {"percentiles", percentiles}};
}

// ---- reading --------------------------------------------------------------------------------------

// A refusal: its message has been shown (recorded) already.
struct Refused {};

// Collects every message the rules show. A rule's message (a dialog's, which knows nothing of JSON)
// is headed by the path of the part being read; the reader's own messages name their key already.
class CollectingReporter : public CQuitState {
public:
    explicit CollectingReporter(std::vector<std::string>& messages) : m_messages(messages) {}
    void MessageBox(const std::string& text, Kind) override {
        if (!text.empty()) m_messages.push_back(m_context.empty() ? text : m_context + ": " + text);
    }
    using CQuitState::MessageBox;
    void SetStatusText(const std::string&) override {}
    /// A message that names its JSON path itself.
    void Located(const std::string& text) { m_messages.push_back(text); }
    void SetContext(const std::string& path) { m_context = path; }

private:
    std::vector<std::string>& m_messages;
    std::string m_context;
};

std::string UnknownKeyText(const std::string& path, const std::string& nearest) {
    return nearest.empty() ? FormatMessage(ProjectTextText(IDS_PT_UNKNOWN_KEY), {path})
                           : FormatMessage(ProjectTextText(IDS_PT_UNKNOWN_KEY_NEAR), {path, nearest});
}

std::string Join(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& w : words) text += (text.empty() ? "" : ", ") + w;
    return text;
}

// One JSON object being read: typed access by key, with the key's path in every message, and a
// refusal of the keys nobody asked for.
class Reader {
public:
    Reader(const Json& j, std::string path, CollectingReporter& reporter)
        : m_json(j), m_path(std::move(path)), m_reporter(reporter) {
        if (!j.is_object()) Fail(IDS_PT_EXPECT_OBJECT, m_path.empty() ? "(top level)" : m_path);
    }

    std::string PathOf(const std::string& key) const { return m_path.empty() ? key : m_path + "." + key; }
    IReporter& Reporter() const { return m_reporter; }

    const Json* Find(const std::string& key) {
        m_seen.insert(key);
        auto it = m_json.find(key);
        return it == m_json.end() ? nullptr : &*it;
    }
    bool Has(const std::string& key) { return Find(key) != nullptr; }

    int32_t Int(const std::string& key, int32_t fallback) {
        const Json* j = Find(key);
        return j ? IntOf(*j, PathOf(key)) : fallback;
    }
    double Double(const std::string& key, double fallback) {
        const Json* j = Find(key);
        if (!j) return fallback;
        if (!j->is_number()) Fail(IDS_PT_EXPECT_NUMBER, PathOf(key));
        return j->get<double>();
    }
    bool Bool(const std::string& key, bool fallback) {
        const Json* j = Find(key);
        if (!j) return fallback;
        if (!j->is_boolean()) Fail(IDS_PT_EXPECT_BOOL, PathOf(key));
        return j->get<bool>();
    }
    std::string String(const std::string& key, const std::string& fallback = {}) {
        const Json* j = Find(key);
        if (!j) return fallback;
        if (!j->is_string()) Fail(IDS_PT_EXPECT_TEXT, PathOf(key));
        return j->get<std::string>();
    }
    int Word(const std::string& key, const std::vector<std::string>& words, int fallback) {
        const Json* j = Find(key);
        if (!j) return fallback;
        if (!j->is_string()) Fail(IDS_PT_EXPECT_TEXT, PathOf(key));
        const std::string w = j->get<std::string>();
        auto it = std::find(words.begin(), words.end(), w);
        if (it == words.end()) {
            m_reporter.Located(FormatMessage(ProjectTextText(IDS_PT_BAD_WORD), {PathOf(key), w, Join(words)}));
            throw Refused{};
        }
        return static_cast<int>(it - words.begin());
    }
    /// The nested object (an empty one when the key is missing).
    Reader Object(const std::string& key) {
        const Json* j = Find(key);
        return Reader(j ? *j : EmptyObject(), PathOf(key), m_reporter);
    }
    /// The elements of an array (none when the key is missing).
    const Json& Array(const std::string& key) {
        const Json* j = Find(key);
        if (!j) return EmptyArray();
        if (!j->is_array()) Fail(IDS_PT_EXPECT_ARRAY, PathOf(key));
        return *j;
    }
    /// Each element of an array as an object.
    template <typename F>
    void Each(const std::string& key, F&& f) {
        const Json& a = Array(key);
        for (size_t i = 0; i < a.size(); ++i) {
            Reader r(a[i], PathOf(key) + "[" + std::to_string(i) + "]", m_reporter);
            f(r, i);
            r.Done();
        }
    }
    /// Refuses the keys that were not asked for.
    void Done() const {
        const std::vector<std::string> known(m_seen.begin(), m_seen.end());
        for (auto it = m_json.begin(); it != m_json.end(); ++it)
            if (!m_seen.count(it.key())) Refuse(UnknownKeyText(PathOf(it.key()), NearestName(it.key(), known)));
    }

    int32_t IntOf(const Json& j, const std::string& path) const {
        // Non-negative numbers come in as unsigned.
        const bool fits = j.is_number_unsigned()
                              ? j.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())
                              : j.is_number_integer() && j.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                                    j.get<int64_t>() <= std::numeric_limits<int32_t>::max();
        if (!fits) Fail(IDS_PT_EXPECT_INTEGER, path);
        return static_cast<int32_t>(j.get<int64_t>());
    }

    [[noreturn]] void Fail(int id, const std::string& path) const {
        m_reporter.Located(FormatMessage(ProjectTextText(id), {path}));
        throw Refused{};
    }
    /// Refuses with a message that names its path.
    [[noreturn]] void Refuse(const std::string& message) const {
        m_reporter.Located(message);
        throw Refused{};
    }

private:
    static const Json& EmptyObject() {
        static const Json empty = Json::object();
        return empty;
    }
    static const Json& EmptyArray() {
        static const Json empty = Json::array();
        return empty;
    }

    const Json& m_json;
    std::string m_path;
    CollectingReporter& m_reporter;
    std::set<std::string> m_seen;
};

// Stops at a rule's refusal (its message is not empty).
void Check(const std::string& message, IReporter& reporter) {
    if (message.empty()) return;
    reporter.MessageBox(message);
    throw Refused{};
}

void Check(bool accepted) {
    if (!accepted) throw Refused{};
}

// The percent-table editor's OK on a copy (an empty table is a module's untouched table).
template <typename Table>
void CheckPercentRows(const Table& table, IReporter& reporter) {
    if (table.IsEmpty()) return;
    Table copy(table);
    CDistributionDialog dialog(copy, {}, {}, {}, {});
    dialog.Open();
    Check(dialog.OnOK(reporter));
}

void ReadPercentTable(Reader r, CPercentTable& table) {
    table.m_csFileName = r.String("file", table.m_csFileName);
    if (r.Has("rows")) {
        table.m_aEntries.clear();
        double cumulative = 0.0;
        r.Each("rows", [&](Reader& row, size_t) {
            PercentEntry e;
            e.m_nValue = row.Int("value", 0);
            e.m_dPercent = row.Double("percent", 0.0);
            cumulative += e.m_dPercent;
            e.m_dCumPercent = row.Double("cumulative_percent", cumulative);
            table.m_aEntries.push_back(e);
        });
    }
    r.Done();
}

template <typename Info>
void ReadDistribution(Reader& r, Info& d) {
    d.m_bUseDistribution = r.Bool("use_distribution", d.m_bUseDistribution != 0) ? 1 : 0;
    d.m_nConstant = r.Int("constant", d.m_nConstant);
    ReadPercentTable(r.Object("distribution"), d);
}

std::vector<CodeEntry> ReadCodeList(Reader& parent, const std::string& key) {
    std::vector<CodeEntry> list;
    parent.Each(key, [&](Reader& r, size_t) { list.push_back({r.String("name"), r.Int("code", 0)}); });
    return list;
}

std::vector<DictionaryRow> RowsOf(const std::vector<CodeEntry>& list, bool zones) {
    std::vector<DictionaryRow> rows;
    for (const CodeEntry& e : list)
        if (!(zones && e.code == -1)) rows.push_back({e.name, StringPrintf("%d", e.code), {}});
    return rows;
}

class Builder {
public:
    Builder(CASHVALEDoc& doc, CollectingReporter& reporter) : m_doc(doc), m_reporter(reporter) {}

    void Build(Reader& root) {
        const Json* version = root.Find("format_version");
        const int32_t v = version ? root.IntOf(*version, "format_version") : 0;
        if (v != kProjectTextFormatVersion)
            root.Refuse(FormatMessage(ProjectTextText(IDS_PT_FORMAT_VERSION),
                                      {std::string("format_version"), version ? version->dump() : std::string("-"),
                                       int64_t{kProjectTextFormatVersion}}));
        // The messages of each part's checks are headed by the part's key.
        m_reporter.SetContext("dictionary");
        Dictionary(root.Object("dictionary"));
        m_reporter.SetContext("landscape");
        Landscape(root.Object("landscape"));
        m_reporter.SetContext("ignitions");
        Ignitions(root.Object("ignitions"));
        m_reporter.SetContext("burning_conditions");
        BurningConditions(root.Object("burning_conditions"));
        m_reporter.SetContext("fire_growth");
        FireGrowth(root.Object("fire_growth"));
        m_reporter.SetContext("simulation");
        Simulation(root.Object("simulation"));
        m_reporter.SetContext("outputs");
        Outputs(root.Object("outputs"));
        m_reporter.SetContext({});
        Reader reserved = root.Object("reserved");
        m_doc.m_selections.m_nReservedA = reserved.Int("selections_a", m_doc.m_selections.m_nReservedA);
        m_doc.m_selections.m_nReservedB = reserved.Int("selections_b", m_doc.m_selections.m_nReservedB);
        reserved.Done();
        m_reporter.SetContext("ignitions");
        IgnitionModule();
        m_reporter.SetContext({});
        root.Done();
    }

private:
    const CAsciiGrid* FuelRaster() const { return m_doc.m_landscape.m_fuelGrid.m_pRaster.get(); }

    void NeedFuelGrid(const Reader& r, const std::string& key) const {
        if (!FuelRaster()) r.Fail(IDS_PT_NEEDS_FUEL_GRID, r.PathOf(key));
    }

    void Dictionary(Reader r) {
        const std::string file = r.String("file");
        std::vector<SeasonEntry> seasons;
        r.Each("seasons", [&](Reader& s, size_t) {
            seasons.push_back({s.String("name"), s.Int("code", 0), s.String("median_date")});
        });
        const std::vector<CodeEntry> causes = ReadCodeList(r, "causes");
        const std::vector<CodeEntry> fireZones = ReadCodeList(r, "fire_zones");
        const std::vector<CodeEntry> weatherZones = ReadCodeList(r, "weather_zones");
        r.Done();
        // A project without any dictionary is a new project's; any list given passes the dialog's checks.
        if (!seasons.empty() || !causes.empty() || !fireZones.empty() || !weatherZones.empty()) {
            DictionaryRows rows;
            for (const SeasonEntry& s : seasons) rows.seasons.push_back({s.name, StringPrintf("%d", s.code), s.medianDate});
            rows.causes = RowsOf(causes, false);
            rows.fireZones = RowsOf(fireZones, true);
            rows.weatherZones = RowsOf(weatherZones, true);
            Check(ValidateDictionaryRows(rows), m_reporter);
        }
        for (const SeasonEntry& s : seasons) m_doc.m_seasons.Add(s.name, s.code, s.medianDate);
        m_doc.m_seasons.SetPath(file);
        for (const CodeEntry& e : causes) m_doc.m_causes.Add(e.name, e.code);
        for (const CodeEntry& e : fireZones) m_doc.m_fireZones.Add(e.name, e.code);
        for (const CodeEntry& e : weatherZones) m_doc.m_weatherZones.Add(e.name, e.code);
        m_doc.m_pFireGrowth->ResetCuring(m_doc.m_seasons);
    }

    void FuelLookup(Reader r) {
        CFuelLookup& lookup = m_doc.m_fuelLookup;
        std::vector<FuelEditorRow> rows;
        r.Each("entries", [&](Reader& e, size_t i) {
            FuelEditorRow row;
            row.entry.m_nGridValue = e.Int("grid_value", 0);
            row.entry.m_nExportValue = e.Int("export_value", row.entry.m_nGridValue);
            row.entry.m_csDescriptiveName = e.String("name");
            row.entry.m_csFuelType = e.String("fuel_type");
            if (!CFuelLookup::IsValidFuelType(row.entry.m_csFuelType))
                e.Refuse(FormatMessage(ProjectTextText(IDS_PT_BAD_FUEL_TYPE),
                                       {e.PathOf("fuel_type"), row.entry.m_csFuelType}));
            int rgb[3] = {0, 0, 0}, hsl[3] = {0, 0, 0};
            Triple(e, "rgb", rgb);
            Triple(e, "hsl", hsl);
            row.entry.m_nHue = hsl[0];
            row.entry.m_nSaturation = hsl[1];
            row.entry.m_nLuminance = hsl[2];
            row.entry.m_nOrder = e.Int("order", static_cast<int32_t>(i));
            row.colour = RGB(rgb[0], rgb[1], rgb[2]);
            row.entry.m_colour = row.colour;
            row.code = StringPrintf("%6d", row.entry.m_nGridValue);
            rows.push_back(std::move(row));
        });
        const bool haveEntries = r.Has("entries");
        const std::string file = r.String("file", lookup.m_csFileName);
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
        lookup.m_csFileName = file;
        lookup.m_aColumns = columns;
    }

    static void Triple(Reader& r, const std::string& key, int (&out)[3]) {
        if (!r.Has(key)) return;
        const Json& a = r.Array(key);
        if (a.size() != 3)
            r.Refuse(FormatMessage(ProjectTextText(IDS_PT_ARRAY_SIZE), {r.PathOf(key), int64_t{3}}));
        for (size_t i = 0; i < 3; ++i) out[i] = r.IntOf(a[i], r.PathOf(key) + "[" + std::to_string(i) + "]");
    }

    void Landscape(Reader r) {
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
            fields.fireZonePath = fireZoneOn ? NativePath(fireZonePath) : std::string();
            fields.weatherZonePath = weatherZoneOn ? NativePath(weatherZonePath) : std::string();
            ZoneGridChoice zones;
            Check(AcceptMappedInputs(fields, land, m_doc.m_fuelLookup, m_reporter, zones));
            // Paths as written (the files were read through their native form).
            land.m_fuelGrid.m_csPath = fuelPath;
            land.m_csProjectionPath = projection;
            land.m_csElevationPath = elevation;
            land.m_fuelGrid.m_csTitle = r.String("fuel_grid_title", land.m_fuelGrid.m_csTitle);
            land.m_csElevationTitle = r.String("elevation_grid_title", land.m_csElevationTitle);
        } else {
            for (const char* key : {"projection", "elevation_grid", "fire_zone_grid", "weather_zone_grid"}) {
                const Json* j = r.Find(key);
                const bool used = j && ((j->is_string() && !j->get<std::string>().empty()) ||
                                        (j->is_object() && j->value("on", false)));
                if (used) NeedFuelGrid(r, key);
            }
            r.String("fuel_grid_title");
            r.String("elevation_grid_title");
        }
        table.m_csFireZoneGridFile = fireZonePath;
        table.m_bFireZoneGrid = fireZoneOn ? 1 : 0;
        table.m_csWeatherZoneGridFile = weatherZonePath;
        table.m_bWeatherZoneGrid = weatherZoneOn ? 1 : 0;
        if (fireZoneOn || weatherZoneOn) LoadZoneGrids(r);

        if (r.Has("firebreaks")) {
            const Json& list = r.Array("firebreaks");
            if (list.size() != CLandscapeGrids::kFirebreakSlots)
                r.Refuse(FormatMessage(ProjectTextText(IDS_PT_ARRAY_SIZE),
                                       {r.PathOf("firebreaks"), int64_t{CLandscapeGrids::kFirebreakSlots}}));
            FirebreakRows rows;
            bool used = false;
            r.Each("firebreaks", [&](Reader& slot, size_t i) {
                rows[i].path = slot.String("path");
                const double width = slot.Double("width_m", CFirebreakSlot::kDefaultWidth);
                rows[i].width = StringPrintf("%.9g", width);
                used = used || !rows[i].path.empty();
            });
            if (used) NeedFuelGrid(r, "firebreaks");
            Check(ValidateFirebreakRows(rows), m_reporter);
            for (FirebreakRow& row : rows) row.path = NativePath(row.path);
            Check(AcceptFirebreakRows(rows, land), m_reporter);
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

    void LoadZoneGrids(const Reader& r) {
        CIgnitionLocation& table = m_doc.m_ignitionTable;
        if (!FuelRaster()) NeedFuelGrid(r, table.m_bFireZoneGrid ? "fire_zone_grid" : "weather_zone_grid");
        const int32_t fireWanted = table.m_bFireZoneGrid, weatherWanted = table.m_bWeatherZoneGrid;
        // The grids are read through their native paths; the stored names stay as written.
        const std::string firePath = table.m_csFireZoneGridFile, weatherPath = table.m_csWeatherZoneGridFile;
        const std::string fireNative = NativePath(firePath), weatherNative = NativePath(weatherPath);
        ZoneGridSlot weather{m_doc.m_pWeatherZoneGrid, table.m_bWeatherZoneGrid, weatherNative, m_doc.m_weatherZones};
        ZoneGridSlot fire{m_doc.m_pFireZoneGrid, table.m_bFireZoneGrid, fireNative, m_doc.m_fireZones};
        ashvale::LoadZoneGrids(m_doc.m_landscape.m_fuelGrid.m_pRaster.get(), weather, fire, m_reporter, false);
        table.SetZoneGrids(m_doc.m_pFireZoneGrid.get(), fire.defaultZone, m_doc.m_pWeatherZoneGrid.get(),
                           weather.defaultZone);
        if (fireWanted && !table.m_bFireZoneGrid)
            r.Refuse(FormatMessage(ProjectTextText(IDS_PT_ZONE_GRID_REFUSED), {r.PathOf("fire_zone_grid"), firePath}));
        if (weatherWanted && !table.m_bWeatherZoneGrid)
            r.Refuse(FormatMessage(ProjectTextText(IDS_PT_ZONE_GRID_REFUSED), {r.PathOf("weather_zone_grid"), weatherPath}));
    }

    void TimeZone(Reader& r) {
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

    void Ignitions(Reader r) {
        CSelectListInfo& sel = m_doc.m_selections;
        Reader number = r.Object("number_of_ignitions");
        sel.m_bIgnitionsByDistribution = number.Bool("by_distribution", sel.m_bIgnitionsByDistribution != 0) ? 1 : 0;
        sel.m_nIgnitionsConstant = number.Int("constant", sel.m_nIgnitionsConstant);
        ReadPercentTable(number.Object("distribution"), m_doc.m_fireNumTable);
        number.Done();
        CheckPercentRows(m_doc.m_fireNumTable, m_reporter);

        // Ignition grids, through the grid list dialog (duplicates, dictionary codes, grid checks).
        if (r.Has("grids") && !r.Array("grids").empty()) {
            NeedFuelGrid(r, "grids");
            CIgnitionGridsDialog dialog(m_doc.m_ignitionGrids, m_doc.m_seasons, m_doc.m_causes);
            std::vector<std::string> stored;
            r.Each("grids", [&](Reader& g, size_t) {
                CIgGridDialog entry;
                entry.m_csFileName = g.String("path");
                entry.m_csName = g.String("name");
                entry.m_nSeasonIndex = IndexOfSeason(g.Int("season", 0));
                entry.m_nCauseIndex = IndexOfCause(g.Int("cause", 0));
                Check(entry.OnOK(m_doc.m_seasons, m_doc.m_causes), m_reporter);
                Check(dialog.AddGrid(NativePath(entry.m_csFileName), entry.m_csName, entry.m_nSeason, entry.m_nCause,
                                     m_reporter));
                stored.push_back(entry.m_csFileName);
            });
            Check(dialog.OnOK(*FuelRaster(), m_reporter));
            // Back to the paths as written.
            for (int i = 0; i < m_doc.m_ignitionGrids.Count(); ++i) {
                CIgnitionGrid& grid = m_doc.m_ignitionGrids.Grid(i);
                for (const std::string& path : stored)
                    if (NativePath(path) == grid.m_csPath) grid.m_csPath = path;
                grid.m_fileName = grid.m_csPath;
            }
        } else {
            r.Array("grids");
        }

        CFuelRules& rules = *m_doc.m_pIgnitionRules;
        CIgRulesDialog rulesDialog(rules);
        r.Each("restrictions", [&](Reader& rule, size_t) {
            const int season = rule.Int("season", -1), cause = rule.Int("cause", -1), fuel = rule.Int("fuel", -1),
                      zone = rule.Int("fire_zone", -1);
            const int kind = rule.Int("kind", 0), extra = rule.Int("extra", -1);
            if (kind == 0 && extra == -1) {
                Check(rulesDialog.AddRule(season, cause, fuel, zone, m_reporter));
            } else {
                rules.AddRule(CFuelRules::MakeKey(kind, season, cause, fuel, zone, extra), kind, season, cause, fuel,
                              zone, extra);
            }
        });
        if (!rules.Validate()) r.Refuse(FormatMessage(ProjectTextText(IDS_PT_RESTRICTION_CODES), {r.PathOf("restrictions")}));

        CIgnitionLocation& table = m_doc.m_ignitionTable;
        table.m_csTableFile = r.String("ignition_table_file", table.m_csTableFile);
        Reader bySeason = r.Object("by_season_cause_zone");
        table.m_bUseEscapedFires = bySeason.Bool("on", false) ? 1 : 0;
        table.m_csEscapedFiresFile = bySeason.String("file");
        CEscapedFire& dist = m_doc.m_escapedFire;
        dist.m_csFileName = bySeason.String("distribution_file");
        bySeason.Each("entries", [&](Reader& e, size_t) {
            EscapedFireEntry entry;
            entry.m_nSeason = e.Int("season", 0);
            entry.m_nCause = e.Int("cause", 0);
            entry.m_nZone = e.Int("fire_zone", -1);
            entry.m_dPercent = e.Double("percent", 0.0);
            dist.m_aEntries.push_back(entry);
        });
        bySeason.Done();
        if (!dist.IsEmpty()) {
            CEscapedFire copy;
            copy.CopyFrom(dist);
            CEscFireDistDlg dialog(copy, m_doc.m_seasons, m_doc.m_causes, m_doc.m_fireZones);
            Check(dialog.OnOK(m_reporter));
        }
        r.Done();
    }

    // The Ignitions module's OK on copies: the constant, the location choice, the list of locations.
    void IgnitionModule() {
        CIgnitionModDialog dialog;
        const bool list = m_doc.m_settings.m_nRunMode == 2;
        dialog.m_nLocation = list ? CIgnitionModDialog::kList
                                  : (m_doc.m_ignitionGrids.IsEmpty() ? CIgnitionModDialog::kRandom : CIgnitionModDialog::kGrids);
        dialog.m_nNumberChoice = m_doc.m_selections.m_bIgnitionsByDistribution ? 1 : 0;
        dialog.m_csConstant = StringPrintf("%d", m_doc.m_selections.m_nIgnitionsConstant);
        dialog.m_bUseEscapedFires = m_doc.m_ignitionTable.m_bUseEscapedFires != 0;
        dialog.m_csListFile = m_doc.m_settings.IgnitionListFile();
        CIgnitionManager grids;  // geometry is not looked at; only whether there are grids
        for (int i = 0; i < m_doc.m_ignitionGrids.Count(); ++i) {
            const CIgnitionGrid& g = m_doc.m_ignitionGrids.Grid(i);
            grids.InsertGrid(g.m_csPath, g.m_csName, g.m_nSeason, g.m_nCause);
        }
        CSelectListInfo selections = m_doc.m_selections;
        CEscapedFire escaped;
        int useEscaped = 0;
        std::string replay;
        auto readable = [](const std::string& path) { return FileExists(NativePath(path)); };
        Check(dialog.OnOK(grids, selections, escaped, useEscaped, replay, readable, m_reporter));
    }

    int IndexOfSeason(int32_t code) const {
        for (int i = 0; i < m_doc.m_seasons.Count(); ++i)
            if (m_doc.m_seasons.CodeAt(i) == code) return i;
        return -1;
    }
    int IndexOfCause(int32_t code) const {
        const auto& entries = m_doc.m_causes.Entries();
        for (size_t i = 0; i < entries.size(); ++i)
            if (entries[i].code == code) return static_cast<int>(i);
        return -1;
    }

    void BurningConditions(Reader r) {
        CSelectListInfo& sel = m_doc.m_selections;
        r.Each("weather_lists", [&](Reader& w, size_t) {
            auto info = std::make_unique<CWeatherInfo>();
            info->m_csPath = w.String("path");
            info->m_csName = w.Has("name") ? w.String("name") : FileTitleOf(info->m_csPath);
            if (info->m_csPath.empty()) Check(ConditionsText(IDS_COND_WX_NO_FILE_NAME), m_reporter);
            m_doc.m_aWeatherFiles.push_back(std::move(info));
        });
        if (r.Has("weather_list_options")) {
            Reader options = r.Object("weather_list_options");
            m_doc.m_settings.m_bIgnoreUnusedWeatherColumns =
                options.Bool("ignore_unused_columns", m_doc.m_settings.m_bIgnoreUnusedWeatherColumns);
            m_doc.m_weather.m_bIgnoreUnusedColumns = m_doc.m_settings.m_bIgnoreUnusedWeatherColumns;
            options.Done();
        }
        sel.m_nWeatherListIndex = r.Int("weather_list_index", sel.m_nWeatherListIndex);
        sel.m_nWeatherSelectionMethod = r.Word("weather_selection", kWeatherSelections, sel.m_nWeatherSelectionMethod ? 1 : 0);
        sel.m_bDiurnalWeather = r.Bool("diurnal_weather", sel.m_bDiurnalWeather != 0) ? 1 : 0;

        const Json* hourly = r.Find("hourly_adjustment");
        if (hourly && !hourly->is_null()) {
            Reader h(*hourly, r.PathOf("hourly_adjustment"), m_reporter);
            sel.m_bHourlyAdjust = 1;
            sel.m_nFfmcMethod = h.Word("ffmc_method", kFfmcMethods, 0);
            const char* curves[2] = {"temperature", "wind"};
            for (int c = 0; c < 2; ++c) {
                Reader curve = h.Object(curves[c]);
                const char* names[3] = {"alpha", "beta", "gamma"};
                for (int k = 0; k < 3; ++k)
                    sel.m_adHourlyParams[static_cast<size_t>(c * 3 + k)] = curve.Double(names[k], 0.0);
                curve.Done();
            }
            h.Done();
        }

        Reader days = r.Object("spread_event_days");
        sel.m_bSpreadDaysByZone = days.Bool("by_fire_zone", sel.m_bSpreadDaysByZone != 0) ? 1 : 0;
        if (days.Has("entries")) {
            m_doc.m_aSpreadDays.clear();
            days.Each("entries", [&](Reader& e, size_t) {
                CSpreadDayInfo entry;
                entry.m_nFireZone = e.Int("fire_zone", -1);
                ReadDistribution(e, entry);
                m_doc.m_aSpreadDays.push_back(std::move(entry));
            });
            if (m_doc.m_aSpreadDays.empty())
                days.Refuse(FormatMessage(ProjectTextText(IDS_PT_ARRAY_SIZE), {days.PathOf("entries"), int64_t{1}}));
        }
        days.Done();
        for (const CSpreadDayInfo& entry : m_doc.m_aSpreadDays) {
            CSpreadDayInfo copy = entry;
            CSpreadEventsDialog dialog;
            dialog.m_nRadio = entry.m_bUseDistribution ? 1 : 0;
            dialog.m_csNumber = StringPrintf("%d", entry.m_nConstant);
            Check(dialog.OnOK(copy, m_reporter));
            CheckPercentRows(entry, m_reporter);
        }
        if (sel.m_bSpreadDaysByZone && static_cast<int>(m_doc.m_aSpreadDays.size()) < m_doc.m_fireZones.Count())
            Check(ConditionsText(IDS_COND_CLICK_BY_ZONE_BUTTON), m_reporter);

        WindSet(r, "wind_direction_grids", m_doc.m_pWindDirGrids, CSpatialWindWD::kDirectionFilter);
        WindSet(r, "wind_speed_grids", m_doc.m_pWindSpeedGrids, CSpatialWindWD::kSpeedFilter);
        r.Done();

        // The fire weather list in use is checked as the module's OK checks it. A list that fails the
        // check would stop every run: it is refused, with the check's log, which names each fault.
        const size_t index = static_cast<size_t>(std::max(0, sel.m_nWeatherListIndex));
        if (index < m_doc.m_aWeatherFiles.size()) {
            const std::string path = m_doc.m_aWeatherFiles[index]->m_csPath;
            CWeatherCondition weather;
            weather.m_bIgnoreUnusedColumns = m_doc.m_settings.m_bIgnoreUnusedWeatherColumns;
            if (weather.CheckFile(NativePath(path), CBurningConditionsMod::SeasonMapOf(m_doc.m_seasons),
                                  m_doc.m_weatherZones, sel.m_bDiurnalWeather != 0, m_doc.m_aSpreadDays) == 0) {
                const std::string log = NativePath(path) + ".log";
                std::string text = FormatMessage(ConditionsText(IDS_COND_WX_ERRORS_DETECTED), {log});
                if (!weather.m_csCheckReport.empty()) text += "\n" + weather.m_csCheckReport;
                while (!text.empty() && text.back() == '\n') text.pop_back();
                r.Refuse(r.PathOf("weather_lists") + "[" + std::to_string(index) + "]: " + text);
            }
            m_doc.m_weather.m_aCheckWarnings = weather.m_aCheckWarnings;
        }
    }

    void WindSet(Reader& r, const std::string& key, std::unique_ptr<CSpatialWindWD>& set, const char* filter) {
        const Json* j = r.Find(key);
        if (!j || j->is_null()) return;
        const Json& grids = r.Array(key);
        auto made = std::make_unique<CSpatialWindWD>(filter);
        if (static_cast<int>(grids.size()) > CSpatialWindWD::kMaxGrids)
            r.Refuse(FormatMessage(ProjectTextText(IDS_PT_ARRAY_SIZE), {r.PathOf(key), int64_t{CSpatialWindWD::kMaxGrids}}));
        r.Each(key, [&](Reader& g, size_t i) {
            made->m_aFileName[i] = g.String("path");
            made->m_aSector[i] = g.Word("sector", kSectors, 0);
            made->m_aSpeed[i] = g.Int("speed", 0);
        });
        made->m_nCount = static_cast<int32_t>(grids.size());
        if (made->m_nCount > 0) {
            NeedFuelGrid(r, key);
            if (made->ReadAndCheck(*FuelRaster(), m_reporter, false) < 0) throw Refused{};
            for (auto& grid : made->m_aGrid) grid.reset();
        }
        set = std::move(made);
    }

    void FireGrowth(Reader r) {
        CFireGrowthModule& growth = *m_doc.m_pFireGrowth;
        growth.m_bStopAtPlotEdge = r.Bool("stop_at_landscape_edge", growth.m_bStopAtPlotEdge != 0) ? 1 : 0;
        growth.m_bSameHoursAllSeasons = r.Bool("same_hours_all_seasons", growth.m_bSameHoursAllSeasons != 0) ? 1 : 0;
        if (r.Has("burn_hours")) {
            growth.m_aBurnHours.clear();
            r.Each("burn_hours", [&](Reader& e, size_t) {
                CBurnHoursInfo entry;
                entry.m_nSeason = e.Int("season", -1);
                ReadDistribution(e, entry);
                growth.m_aBurnHours.push_back(std::move(entry));
            });
            if (growth.m_aBurnHours.empty())
                r.Refuse(FormatMessage(ProjectTextText(IDS_PT_ARRAY_SIZE), {r.PathOf("burn_hours"), int64_t{1}}));
        }
        for (const CBurnHoursInfo& entry : growth.m_aBurnHours) {
            CBurnHoursInfo copy = entry;
            CDistributionInfoDlg dialog;
            dialog.m_nRadio = entry.m_bUseDistribution ? 1 : 0;
            dialog.m_csHours = StringPrintf("%d", entry.m_nConstant);
            Check(dialog.OnOK(copy, m_reporter));
            CheckPercentRows(entry, m_reporter);
        }

        if (r.Has("grass_curing")) {
            growth.m_aCuring.clear();
            r.Each("grass_curing", [&](Reader& c, size_t) {
                growth.m_aCuring.push_back({c.Int("season", 0), c.Int("percent", 60)});
            });
        }
        growth.m_dGrassFuelLoad = r.Double("grass_fuel_load", growth.m_dGrassFuelLoad);
        {
            std::vector<_tag_seasonvalue_Struct> curing = growth.m_aCuring;
            double load = growth.m_dGrassFuelLoad;
            CCuringDialog dialog(curing, load, m_doc.m_seasons);
            dialog.Open();
            dialog.m_csFuelLoad = StringPrintf("%.17g", growth.m_dGrassFuelLoad);
            Check(dialog.OnOK(m_reporter));
        }

        CGreenupRules& rules = *growth.m_pGreenupRules;
        CGreenupRulesDialog dialog(rules);
        r.Each("green_up_rules", [&](Reader& g, size_t) {
            const int season = g.Int("season", -1), zone = g.Int("fire_zone", -1);
            const int off = g.Word("green_up", kOnOff, 0);
            const int kind = g.Int("kind", 1), reserved1 = g.Int("reserved_1", -1), reserved2 = g.Int("reserved_2", -1);
            if (kind == 1 && reserved1 == -1 && reserved2 == -1)
                Check(dialog.AddRule(season, zone, off, m_reporter));
            else
                dialog.m_working.AddRule(CGreenupRules::MakeKey(kind, season, reserved1, reserved2, zone, off), kind,
                                         season, reserved1, reserved2, zone, off);
        });
        dialog.OnOK();
        growth.m_nScenarioOption9 = r.Int("scenario_option_9", growth.m_nScenarioOption9);
        r.Done();
    }

    void Simulation(Reader r) {
        CModelSetting& s = m_doc.m_settings;
        s.m_nRunMode = r.Word("run_mode", kRunModes, s.m_nRunMode);
        s.m_nIterations = r.Int("iterations", s.m_nIterations);
        s.m_dMinFireSize = r.Double("minimum_fire_size_ha", s.m_dMinFireSize);
        if (r.Has("until_precision_pp")) {
            s.m_dUntilPrecision = r.Double("until_precision_pp", 0.0);
            // 0 switches the target off
            if (s.m_dUntilPrecision != 0.0)
                if (const std::string message = CSimulationDialog::CheckUntilPrecision(s.m_dUntilPrecision); !message.empty())
                    r.Refuse(r.PathOf("until_precision_pp") + ": " + message);
        }
        const bool autoSaveGiven = r.Has("auto_save_interval");
        s.m_nAutoSaveInterval = r.Int("auto_save_interval", s.m_nAutoSaveInterval);
        s.IgnitionListFile() = r.String("ignition_list_file", s.IgnitionListFile());
        s.m_nRandomChoice = r.Word("random_choice", kRandomChoices, s.m_nRandomChoice);
        Reader same = r.Object("same_streams");
        s.m_bSameFireNumber = same.Bool("fire_number", s.m_bSameFireNumber);
        s.m_bSameLocation = same.Bool("location", s.m_bSameLocation);
        s.m_bSameWeather = same.Bool("weather", s.m_bSameWeather);
        s.m_bSameSpreadDays = same.Bool("spread_days", s.m_bSameSpreadDays);
        same.Done();
        Reader seeds = r.Object("seeds");
        s.m_nSeedFireNumber = seeds.Int("fire_number", s.m_nSeedFireNumber);
        s.m_nSeedLocation = seeds.Int("location", s.m_nSeedLocation);
        s.m_nSeedWeather = seeds.Int("weather", s.m_nSeedWeather);
        s.m_nSeedSpreadDays = seeds.Int("spread_days", s.m_nSeedSpreadDays);
        s.m_nSeedSpare = seeds.Int("spare", s.m_nSeedSpare);
        seeds.Done();
        // The choice decides the four flags, as the Simulation dialog's OK does.
        s.ApplyRandomChoice();
        Reader replication = r.Object("replication");
        s.m_bReplicateFlag = replication.Bool("flag", s.m_bReplicateFlag);
        s.m_nReplicates = replication.Int("replicates", s.m_nReplicates);
        replication.Done();

        // The Simulation dialog's checks. A minimum fire size of 0 is a new project's (no minimum).
        if (s.m_dMinFireSize < 0.0)
            r.Refuse(FormatMessage(ProjectTextText(IDS_PT_MIN_FIRE_SIZE_NEGATIVE), {r.PathOf("minimum_fire_size_ha")}));
        if (FuelRaster() && s.m_dMinFireSize > 0.0) {
            const double cell = FuelRaster()->m_cellsize;
            const double smallest = cell * cell / 10000.0;
            // Compared as the dialog shows both, with two decimals.
            if (std::stod(StringPrintf("%.2lf", s.m_dMinFireSize)) < std::stod(StringPrintf("%.2lf", smallest)))
                r.Refuse(r.PathOf("minimum_fire_size_ha") + ": " +
                         StringPrintf(ProjectTextText(IDS_PT_MIN_FIRE_SIZE).c_str(), smallest));
        }
        if (s.m_nIterations <= 0) r.Refuse(r.PathOf("iterations") + ": " + ProjectTextText(IDS_PT_ITERATIONS_POSITIVE));
        // Auto-save is off at -1; an interval of 0 would save after no iteration.
        if (autoSaveGiven && (s.m_nAutoSaveInterval == 0 || s.m_nAutoSaveInterval < -1))
            r.Refuse(r.PathOf("auto_save_interval") + ": " + ProjectTextText(IDS_PT_AUTOSAVE_TOO_SMALL));
        if (s.m_nAutoSaveInterval > s.m_nIterations)
            r.Refuse(r.PathOf("auto_save_interval") + ": " + ProjectTextText(IDS_PT_AUTOSAVE_TOO_LARGE));
        r.Done();
    }

    void Outputs(Reader r) {
        CModelSetting& s = m_doc.m_settings;
        s.m_bRunLogForAnyMapExtension = r.Bool("run_log_for_any_map_extension", s.m_bRunLogForAnyMapExtension);
        s.m_bTidyTables = r.Bool("tidy_tables", s.m_bTidyTables);
        const std::string bp = r.String("bp_map", s.m_csBPMapFile);
        const std::string statistics = r.String("statistics", s.m_csStatisticsFile);
        const bool asCount = r.Bool("bp_map_as_count", s.m_bBPMapAsCount != 0);
        if (!bp.empty() || !statistics.empty()) {
            CModelSetting copy;
            Check(AcceptOutputDialog(NativePath(bp), NativePath(statistics), asCount, copy), m_reporter);
        }
        s.m_csBPMapFile = bp;
        s.m_csStatisticsFile = statistics;
        s.m_bBPMapAsCount = asCount ? 1 : 0;
        s.m_csBPMapTitle = r.String("bp_map_title", FileTitleOf(bp));
        s.m_csStatisticsTitle = r.String("statistics_title", FileTitleOf(statistics));
        s.m_csBurnIterationFile = r.String("burn_iterations", s.m_csBurnIterationFile);
        s.m_csPerimeterFile = r.String("perimeters", s.m_csPerimeterFile);
        if (!s.m_csPerimeterFile.empty() && CShapeFile::DriverFor(s.m_csPerimeterFile).empty())
            r.Refuse(FormatMessage(ProjectTextText(IDS_PT_PERIMETER_FORMAT), {r.PathOf("perimeters"), s.m_csPerimeterFile}));
        s.m_csReplayListFile = r.String("replay_list", s.m_csReplayListFile);
        s.m_bRunReport = r.Bool("run_report", s.m_bRunReport != 0) ? 1 : 0;
        s.m_bFireBehaviourTable = r.Bool("fire_behaviour_table", s.m_bFireBehaviourTable != 0) ? 1 : 0;
        if (r.Has("intensity_classes")) {
            // head-fire-intensity class probabilities: "geotiff" (one file, a band per class) or
            // "ascii" (a grid per class), with the classes' limits in kW/m
            Reader ic = r.Object("intensity_classes");
            const std::string form = ic.String("form", "geotiff");
            if (form != "geotiff" && form != "ascii")
                ic.Refuse(ic.PathOf("form") + ": \"" + form + "\" is neither \"geotiff\" nor \"ascii\"");
            s.m_nIntensityClasses = form == "ascii" ? CIntensityClasses::kAsciiGrids : CIntensityClasses::kGeoTiff;
            std::vector<double> limits;
            if (ic.Has("limits")) {
                for (const Json& v : ic.Array("limits")) {
                    if (!v.is_number()) ic.Refuse(ic.PathOf("limits") + ": every limit is a number of kW/m");
                    limits.push_back(v.get<double>());
                }
            } else {
                limits = DefaultIntensityClassLimits();
            }
            if (const std::string why = CheckIntensityClassLimits(limits); !why.empty())
                ic.Refuse(ic.PathOf("limits") + ": " + why);
            s.m_adIntensityLimits = limits;
            ic.Done();
        }
        s.m_csBPPrecisionFile = r.String("bp_precision", s.m_csBPPrecisionFile);
        const auto collections = s.Collections();
        for (size_t v = 0; v < collections.size(); ++v) {
            CAdvFileCollection& c = *collections[v];
            Reader cr = r.Object(kVariables[v]);
            auto statistic = [&](const char* key, int32_t& on, std::string& path) {
                Reader st = cr.Object(key);
                on = st.Bool("on", on != 0) ? 1 : 0;
                path = st.String("path", path);
                st.Done();
            };
            statistic("average", c.m_bAverage, c.m_csAverageFile);
            statistic("minimum", c.m_bMinimum, c.m_csMinimumFile);
            statistic("maximum", c.m_bMaximum, c.m_csMaximumFile);
            statistic("median", c.m_bMedian, c.m_csMedianFile);
            statistic("raw", c.m_bRaw, c.m_csRawFile);
            int32_t* flags[3] = {&c.m_bPercentile1, &c.m_bPercentile2, &c.m_bPercentile3};
            std::string* paths[3] = {&c.m_csPercentile1File, &c.m_csPercentile2File, &c.m_csPercentile3File};
            int32_t* percents[3] = {&c.m_nPercentile1, &c.m_nPercentile2, &c.m_nPercentile3};
            if (cr.Has("percentiles")) {
                const Json& list = cr.Array("percentiles");
                if (list.size() > 3)
                    cr.Refuse(FormatMessage(ProjectTextText(IDS_PT_ARRAY_SIZE), {cr.PathOf("percentiles"), int64_t{3}}));
                cr.Each("percentiles", [&](Reader& p, size_t i) {
                    *flags[i] = p.Bool("on", false) ? 1 : 0;
                    *paths[i] = p.String("path");
                    *percents[i] = p.Int("percent", 0);
                });
            }
            cr.Done();
            // The statistic selection dialog's checks (the percentile values).
            AdvFileState state;
            const int32_t on[kStatisticCount] = {c.m_bAverage,     c.m_bMinimum,     c.m_bMaximum,     c.m_bMedian,
                                                 c.m_bPercentile1, c.m_bPercentile2, c.m_bPercentile3, c.m_bRaw};
            const std::string* files[kStatisticCount] = {&c.m_csAverageFile,     &c.m_csMinimumFile,
                                                         &c.m_csMaximumFile,     &c.m_csMedianFile,
                                                         &c.m_csPercentile1File, &c.m_csPercentile2File,
                                                         &c.m_csPercentile3File, &c.m_csRawFile};
            for (int k = 0; k < kStatisticCount; ++k) {
                state.ticked[static_cast<size_t>(k)] = on[k] != 0;
                state.files[static_cast<size_t>(k)] = *files[k];
            }
            for (int k = 0; k < 3; ++k) state.percentileTexts[static_cast<size_t>(k)] = StringPrintf("%d", *percents[k]);
            CAdvFileCollection scratch;
            Check(AcceptAdvFileDialog(state, scratch), m_reporter);
        }
        r.Done();
    }

    CASHVALEDoc& m_doc;
    CollectingReporter& m_reporter;
};

}  // namespace

ProjectJson ProjectToJson(const CASHVALEDoc& doc) {
    Json j;
    j["format_version"] = kProjectTextFormatVersion;

    Json seasons = Json::array();
    for (const SeasonEntry& s : doc.m_seasons.Entries())
        seasons.push_back({{"name", s.name}, {"code", s.code}, {"median_date", s.medianDate}});
    j["dictionary"] = {{"file", doc.m_seasons.Path()},
                       {"seasons", seasons},
                       {"causes", CodeList(doc.m_causes.Entries())},
                       {"fire_zones", CodeList(doc.m_fireZones.Entries())},
                       {"weather_zones", CodeList(doc.m_weatherZones.Entries())}};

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
    landscape["time_zone"] = doc.m_nTimeZone == -1 ? Json(nullptr) : Json(TimeZoneText(doc.m_nTimeZone));
    if (!LookupIsDefault(doc.m_fuelLookup)) landscape["fuel_lookup"] = FuelLookupJson(doc.m_fuelLookup);
    j["landscape"] = landscape;

    const CSelectListInfo& sel = doc.m_selections;
    Json ignitions;
    ignitions["number_of_ignitions"] = {{"by_distribution", sel.m_bIgnitionsByDistribution != 0},
                                        {"constant", sel.m_nIgnitionsConstant},
                                        {"distribution", PercentTableJson(doc.m_fireNumTable)}};
    Json grids = Json::array();
    for (int i = 0; i < doc.m_ignitionGrids.Count(); ++i) {
        const CIgnitionGrid& g = doc.m_ignitionGrids.Grid(i);
        if (g.m_nKind == CIgnitionGrid::kAutomatic) continue;
        grids.push_back({{"path", g.m_csPath}, {"name", g.m_csName}, {"season", g.m_nSeason}, {"cause", g.m_nCause}});
    }
    ignitions["grids"] = grids;
    Json restrictions = Json::array();
    if (doc.m_pIgnitionRules)
        for (const auto& [key, rule] : doc.m_pIgnitionRules->m_mapRules) {
            Json r = {{"season", rule.m_nSeason}, {"cause", rule.m_nCause}, {"fuel", rule.m_nFuel}, {"fire_zone", rule.m_nZone}};
            if (rule.m_nKind != 0 || rule.m_nExtra != -1) {
                r["kind"] = rule.m_nKind;
                r["extra"] = rule.m_nExtra;
            }
            restrictions.push_back(r);
        }
    ignitions["restrictions"] = restrictions;
    ignitions["ignition_table_file"] = table.m_csTableFile;
    Json entries = Json::array();
    for (const EscapedFireEntry& e : doc.m_escapedFire.m_aEntries)
        entries.push_back({{"season", e.m_nSeason}, {"cause", e.m_nCause}, {"fire_zone", e.m_nZone}, {"percent", e.m_dPercent}});
    ignitions["by_season_cause_zone"] = {{"on", table.m_bUseEscapedFires != 0},
                                         {"file", table.m_csEscapedFiresFile},
                                         {"distribution_file", doc.m_escapedFire.m_csFileName},
                                         {"entries", entries}};
    j["ignitions"] = ignitions;

    Json burning;
    Json lists = Json::array();
    for (const auto& info : doc.m_aWeatherFiles) lists.push_back({{"path", info->m_csPath}, {"name", info->m_csName}});
    burning["weather_lists"] = lists;
    // written only when set, so the text of a project without options stays as it was
    if (doc.m_settings.m_bIgnoreUnusedWeatherColumns) burning["weather_list_options"] = {{"ignore_unused_columns", true}};
    burning["weather_list_index"] = sel.m_nWeatherListIndex;
    burning["weather_selection"] = WordOf(kWeatherSelections, sel.m_nWeatherSelectionMethod ? 1 : 0);
    burning["diurnal_weather"] = sel.m_bDiurnalWeather != 0;
    if (sel.m_bHourlyAdjust) {
        const auto& p = sel.m_adHourlyParams;
        burning["hourly_adjustment"] = {{"ffmc_method", WordOf(kFfmcMethods, sel.m_nFfmcMethod)},
                                        {"temperature", {{"alpha", p[0]}, {"beta", p[1]}, {"gamma", p[2]}}},
                                        {"wind", {{"alpha", p[3]}, {"beta", p[4]}, {"gamma", p[5]}}}};
    } else {
        burning["hourly_adjustment"] = nullptr;
    }
    Json days = Json::array();
    for (const CSpreadDayInfo& d : doc.m_aSpreadDays) days.push_back(DistributionJson("fire_zone", d.m_nFireZone, d));
    burning["spread_event_days"] = {{"by_fire_zone", sel.m_bSpreadDaysByZone != 0}, {"entries", days}};
    burning["wind_direction_grids"] = WindSetJson(doc.m_pWindDirGrids.get());
    burning["wind_speed_grids"] = WindSetJson(doc.m_pWindSpeedGrids.get());
    j["burning_conditions"] = burning;

    Json growth = Json::object();
    if (const CFireGrowthModule* g = doc.m_pFireGrowth.get()) {
        growth["stop_at_landscape_edge"] = g->m_bStopAtPlotEdge != 0;
        growth["same_hours_all_seasons"] = g->m_bSameHoursAllSeasons != 0;
        Json hours = Json::array();
        for (const CBurnHoursInfo& h : g->m_aBurnHours) hours.push_back(DistributionJson("season", h.m_nSeason, h));
        growth["burn_hours"] = hours;
        Json curing = Json::array();
        for (const _tag_seasonvalue_Struct& c : g->m_aCuring) curing.push_back({{"season", c.m_nSeason}, {"percent", c.m_nValue}});
        growth["grass_curing"] = curing;
        growth["grass_fuel_load"] = g->m_dGrassFuelLoad;
        Json greenup = Json::array();
        if (g->m_pGreenupRules)
            for (const auto& [key, rule] : g->m_pGreenupRules->m_mapRules) {
                Json r = {{"season", rule.m_nSeason}, {"fire_zone", rule.m_nZone}, {"green_up", rule.m_bGreenupOff ? "off" : "on"}};
                if (rule.m_nKind != 1 || rule.m_nReserved1 != -1 || rule.m_nReserved2 != -1) {
                    r["kind"] = rule.m_nKind;
                    r["reserved_1"] = rule.m_nReserved1;
                    r["reserved_2"] = rule.m_nReserved2;
                }
                greenup.push_back(r);
            }
        growth["green_up_rules"] = greenup;
        growth["scenario_option_9"] = g->m_nScenarioOption9;
    }
    j["fire_growth"] = growth;

    const CModelSetting& s = doc.m_settings;
    j["simulation"] = {{"run_mode", WordOf(kRunModes, s.m_nRunMode)},
                       {"iterations", s.m_nIterations},
                       {"minimum_fire_size_ha", s.m_dMinFireSize},
                       {"auto_save_interval", s.m_nAutoSaveInterval >= 1 ? s.m_nAutoSaveInterval : -1},
                       {"ignition_list_file", s.IgnitionListFile()},
                       {"random_choice", WordOf(kRandomChoices, s.m_nRandomChoice)},
                       {"same_streams",
                        {{"fire_number", s.m_bSameFireNumber},
                         {"location", s.m_bSameLocation},
                         {"weather", s.m_bSameWeather},
                         {"spread_days", s.m_bSameSpreadDays}}},
                       {"seeds",
                        {{"fire_number", s.m_nSeedFireNumber},
                         {"location", s.m_nSeedLocation},
                         {"weather", s.m_nSeedWeather},
                         {"spread_days", s.m_nSeedSpreadDays},
                         {"spare", s.m_nSeedSpare}}},
                       {"replication", {{"flag", s.m_bReplicateFlag}, {"replicates", s.m_nReplicates}}}};
    if (s.m_dUntilPrecision > 0.0) j["simulation"]["until_precision_pp"] = s.m_dUntilPrecision;

    Json outputs;
    outputs["bp_map"] = s.m_csBPMapFile;
    outputs["bp_map_title"] = s.m_csBPMapTitle;
    outputs["bp_map_as_count"] = s.m_bBPMapAsCount != 0;
    outputs["statistics"] = s.m_csStatisticsFile;
    outputs["statistics_title"] = s.m_csStatisticsTitle;
    outputs["burn_iterations"] = s.m_csBurnIterationFile;
    outputs["perimeters"] = s.m_csPerimeterFile;
    outputs["replay_list"] = s.m_csReplayListFile;
    // beyond the specified outputs: named only when on
    if (s.m_bRunReport) outputs["run_report"] = true;
    if (s.m_bFireBehaviourTable) outputs["fire_behaviour_table"] = true;
    if (s.m_nIntensityClasses != CIntensityClasses::kOff)
        outputs["intensity_classes"] = {{"form", s.m_nIntensityClasses == CIntensityClasses::kAsciiGrids ? "ascii" : "geotiff"},
                                        {"limits", s.m_adIntensityLimits}};
    if (!s.m_csBPPrecisionFile.empty()) outputs["bp_precision"] = s.m_csBPPrecisionFile;
    if (s.m_bTidyTables) outputs["tidy_tables"] = true;
    if (s.m_bRunLogForAnyMapExtension) outputs["run_log_for_any_map_extension"] = true;
    const auto collections = s.Collections();
    for (size_t v = 0; v < collections.size(); ++v) outputs[kVariables[v]] = CollectionJson(*collections[v]);
    j["outputs"] = outputs;

    j["reserved"] = {{"selections_a", sel.m_nReservedA}, {"selections_b", sel.m_nReservedB}};
    return j;
}

namespace {

// The keys that name files, wherever they stand.
const std::set<std::string> kPathKeys = {"file", "path", "distribution_file", "fuel_grid", "projection",
                                         "elevation_grid", "ignition_table_file", "ignition_list_file", "bp_map",
                                         "statistics", "burn_iterations", "perimeters", "replay_list",
                                         "bp_precision"};

bool IsAbsolutePath(const std::string& p) {
    // "/..." here; "C:\..." or "\\server\..." as made on Windows
    return p.empty() || p[0] == '/' || p[0] == '\\' || (p.size() > 1 && p[1] == ':');
}

// Calls `change` with every path of a text form: the string values of the keys that name files.
void ForEachPath(Json& j, const std::function<void(Json&)>& change) {
    if (j.is_array()) {
        for (Json& e : j) ForEachPath(e, change);
        return;
    }
    if (!j.is_object()) return;
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.value().is_string() && kPathKeys.count(it.key())) change(it.value());
        else ForEachPath(it.value(), change);
    }
}

// Relative paths are the JSON file's: each becomes `folder`/path.
void ResolvePaths(Json& j, const std::string& folder) {
    ForEachPath(j, [&folder](Json& v) {
        const std::string p = v.get<std::string>();
        if (!IsAbsolutePath(p)) v = (std::filesystem::path(folder) / p).lexically_normal().string();
    });
}

// Every key of `given` that `known` (the text form of a new project, which writes every key) does not
// have at the same place, with its nearest known key. Elements of arrays are compared with the known
// array's first element; arrays a new project leaves empty are left to the reading to judge.
void UnknownKeys(const Json& given, const Json& known, const std::string& path, std::vector<std::string>& out) {
    if (given.is_array() && known.is_array() && !known.empty()) {
        for (size_t i = 0; i < given.size(); ++i)
            UnknownKeys(given[i], known[0], path + "[" + std::to_string(i) + "]", out);
        return;
    }
    if (!given.is_object() || !known.is_object()) return;
    std::vector<std::string> names;
    for (auto it = known.begin(); it != known.end(); ++it) names.push_back(it.key());
    for (auto it = given.begin(); it != given.end(); ++it) {
        const std::string where = path.empty() ? it.key() : path + "." + it.key();
        auto k = known.find(it.key());
        if (k == known.end())
            out.push_back(UnknownKeyText(where, NearestName(it.key(), names)));
        else
            UnknownKeys(it.value(), *k, where, out);
    }
}

// A projection given as a reference system ("EPSG:3978", a PROJ string, WKT) rather than a file: the
// project keeps its projection in a file, so the system is written to the fuel grid's companion
// ".prj", or that file is used when it already says the same. False, with the message, when the
// companion holds another system.
bool ProjectionTextAsFile(const ProjectJson& given, ProjectJson& json, const std::string& folder,
                          std::vector<std::string>& messages) {
    const auto land = given.find("landscape");
    if (land == given.end() || !land->is_object()) return true;
    const auto projection = land->find("projection");
    const auto fuel = json["landscape"].find("fuel_grid");
    if (projection == land->end() || !projection->is_string() || fuel == json["landscape"].end() ||
        !fuel->is_string())
        return true;
    const std::string text = projection->get<std::string>();
    const std::string resolved = json["landscape"]["projection"].get<std::string>();
    std::error_code ec;
    if (text.empty() || std::filesystem::exists(NativePath(resolved), ec) || NormalisedProjection(text).empty())
        return true;
    std::filesystem::path companion(NativePath(fuel->get<std::string>()));
    if (companion.is_relative() && !folder.empty()) companion = std::filesystem::path(folder) / companion;
    companion.replace_extension(".prj");
    if (std::filesystem::exists(companion, ec)) {
        const std::vector<uint8_t> bytes = ReadFileBytes(companion.string());
        const std::string held(bytes.begin(), bytes.end());
        if (!SameProjection(held, text)) {
            messages.push_back(FormatMessage(ProjectTextText(IDS_PT_PROJECTION_TEXT_CLASH),
                                             {text, companion.string(), ProjectionName(held)}));
            return false;
        }
    } else {
        std::string why;
        if (!WriteTextFile(companion.string(), NormalisedProjection(text) + "\n", &why)) {
            messages.push_back(FormatMessage(ProjectTextText(IDS_PT_CANNOT_WRITE), {companion.string()}) + " (" +
                               why + ")");
            return false;
        }
        messages.push_back(FormatMessage(ProjectTextText(IDS_PT_PROJECTION_TEXT_KEPT), {text, companion.string()}));
    }
    json["landscape"]["projection"] = companion.string();
    return true;
}

// Paths that lie below `folder` become relative to it, so that the text moves with its folder.
void RelativePaths(Json& j, const std::filesystem::path& folder) {
    ForEachPath(j, [&folder](Json& v) {
        const std::filesystem::path p = std::filesystem::path(NativePath(v.get<std::string>())).lexically_normal();
        if (!p.is_absolute()) return;
        const std::filesystem::path relative = p.lexically_relative(folder);
        if (!relative.empty() && *relative.begin() != "..") v = relative.string();
    });
}

}  // namespace

ProjectJson ProjectToJsonBeside(const CASHVALEDoc& doc, const std::string& jsonPath) {
    ProjectJson j = ProjectToJson(doc);
    const std::filesystem::path folder =
        std::filesystem::absolute(std::filesystem::path(jsonPath)).parent_path().lexically_normal();
    RelativePaths(j, folder);
    return j;
}

bool ProjectFromJson(const ProjectJson& given, CASHVALEDoc& doc, std::vector<std::string>& messages,
                     const std::string& folder) {
    CollectingReporter reporter(messages);
    doc.DeleteContents();
    doc.OnNewDocument();
    std::vector<std::string> unknown;
    Json known = ProjectToJson(doc);
    known["landscape"]["fuel_lookup"] = FuelLookupJson(doc.m_fuelLookup);  // written only when not the default
    known["burning_conditions"]["weather_list_options"] = {{"ignore_unused_columns", false}};  // written when set
    known["outputs"]["run_report"] = false;                                 // written only when on
    known["outputs"]["fire_behaviour_table"] = false;
    known["outputs"]["intensity_classes"] = {{"form", "geotiff"}, {"limits", Json::array()}};
    known["outputs"]["tidy_tables"] = false;
    known["outputs"]["run_log_for_any_map_extension"] = false;
    known["simulation"]["until_precision_pp"] = 0.0;  // options written only when set
    known["outputs"]["bp_precision"] = "";
    UnknownKeys(given, known, "", unknown);
    if (!unknown.empty()) {
        messages.insert(messages.end(), unknown.begin(), unknown.end());
        return false;
    }
    ProjectJson json = given;
    if (!folder.empty()) ResolvePaths(json, folder);
    if (!ProjectionTextAsFile(given, json, folder, messages)) return false;
    try {
        Reader root(json, "", reporter);
        Builder builder(doc, reporter);
        builder.Build(root);
    } catch (const Refused&) {
        return false;
    }
    doc.SetModifiedFlag(true);
    return true;
}

bool ParseProjectText(const std::string& text, const std::string& name, ProjectJson& json,
                      std::vector<std::string>& messages) {
    try {
        json = ProjectJson::parse(text);
    } catch (const ProjectJson::parse_error& e) {
        messages.push_back(FormatMessage(ProjectTextText(IDS_PT_NOT_JSON), {name, std::string(e.what())}));
        return false;
    }
    if (json.is_object() && json.empty()) {
        messages.push_back(FormatMessage(ProjectTextText(IDS_PT_EMPTY_PROJECT), {name}));
        return false;
    }
    return true;
}

std::string ProjectTextOf(const ProjectJson& json) {
    // Texts of projects made elsewhere may hold 8-bit characters that are not UTF-8: those bytes are
    // written as U+FFFD rather than failing the whole dump.
    return json.dump(2, ' ', false, ProjectJson::error_handler_t::replace) + "\n";
}

}  // namespace ashvale
