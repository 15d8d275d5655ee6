// Ashvale - application shell: the project's text form (JSON) of the Burning conditions module
#include "app/projecttext/ProjectTextBuilder.h"

#include "conditions/BurningConditionsMod.h"
#include "conditions/ConditionsStrings.h"
#include "conditions/SpreadEventsDialog.h"
#include "platform/Paths.h"

namespace ashvale::project_text {

namespace {

// Writes the burning conditions of a project as JSON and reads them back into a document. Reading
// fills weather lists, hourly adjustment, spread-event days and wind grids in turn, and applies
// the checks of the matching dialogs on the way. The weather file check comes last because it
// needs the spread days, the options and the list index already read. A null set of wind grids is
// written as JSON null, which WindSet() treats like a missing key.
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

}  // namespace

Json BurningConditionsJson(const CASHVALEDoc& doc) {
    const CSelectListInfo& sel = doc.m_selections;
    Json burning;
    Json lists = Json::array();
    for (const auto& info : doc.m_aWeatherFiles) lists.push_back({{"path", info->m_csPath}, {"name", info->m_csName}});
    burning["weather_lists"] = lists;
    // written only when set, so the text of a project without options stays as it was
    if (doc.m_settings.m_bIgnoreUnusedWeatherColumns) burning["weather_list_options"] = {{"ignore_unused_columns", true}};
    burning["weather_list_index"] = sel.m_nWeatherListIndex;
    // Any non-zero method is written as word 1, so that the stored integer cannot index past the
    // second word.
    burning["weather_selection"] = WordOf(kWeatherSelections, sel.m_nWeatherSelectionMethod ? 1 : 0);
    burning["diurnal_weather"] = sel.m_bDiurnalWeather != 0;
    if (sel.m_bHourlyAdjust) {
        // Entries 0 to 2 are the temperature curve and 3 to 5 the wind curve; the reader rebuilds
        // the same layout.
        const auto& p = sel.m_adHourlyParams;
        burning["hourly_adjustment"] = {{"ffmc_method", WordOf(kFfmcMethods, sel.m_nFfmcMethod)},
                                        {"temperature", {{"alpha", p[0]}, {"beta", p[1]}, {"gamma", p[2]}}},
                                        {"wind", {{"alpha", p[3]}, {"beta", p[4]}, {"gamma", p[5]}}}};
    } else {
        // The null tells the reader to leave the adjustment alone, just as a missing key does.
        burning["hourly_adjustment"] = nullptr;
    }
    Json days = Json::array();
    for (const CSpreadDayInfo& d : doc.m_aSpreadDays) days.push_back(DistributionJson("fire_zone", d.m_nFireZone, d));
    burning["spread_event_days"] = {{"by_fire_zone", sel.m_bSpreadDaysByZone != 0}, {"entries", days}};
    burning["wind_direction_grids"] = WindSetJson(doc.m_pWindDirGrids.get());
    burning["wind_speed_grids"] = WindSetJson(doc.m_pWindSpeedGrids.get());
    return burning;
}

// Keys that are missing mostly keep the value the document already has, which is why the present
// value is passed as the default.
void Builder::BurningConditions(Reader r) {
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
        // The option is held in two places, the settings and the weather object, and both must
        // agree.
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
            // The curve number times three plus the parameter number gives the slot: beta of the
            // wind curve is 1 * 3 + 1 = 4, which is p[4] in the writer.
            for (int k = 0; k < 3; ++k)
                sel.m_adHourlyParams[static_cast<size_t>(c * 3 + k)] = curve.Double(names[k], 0.0);
            curve.Done();
        }
        h.Done();
    }

    Reader days = r.Object("spread_event_days");
    sel.m_bSpreadDaysByZone = days.Bool("by_fire_zone", sel.m_bSpreadDaysByZone != 0) ? 1 : 0;
    // Given entries replace the document's list as a whole, while a missing key keeps it. An empty
    // array is refused, since at least one entry is required.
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
        // OnOK() takes the entry it may write to, so it gets a copy and the check leaves the
        // document's entry as read. The dialog's fields are set as a user would have left them,
        // with the constant turned back into text.
        CSpreadDayInfo copy = entry;
        CSpreadEventsDialog dialog;
        dialog.m_nRadio = entry.m_bUseDistribution ? 1 : 0;
        dialog.m_csNumber = StringPrintf("%d", entry.m_nConstant);
        Check(dialog.OnOK(copy, m_reporter));
        CheckPercentRows(entry, m_reporter);
    }
    // This compares counts: with days by zone, two entries for three fire zones are refused.
    if (sel.m_bSpreadDaysByZone && static_cast<int>(m_doc.m_aSpreadDays.size()) < m_doc.m_fireZones.Count())
        Check(ConditionsText(IDS_COND_CLICK_BY_ZONE_BUTTON), m_reporter);

    WindSet(r, "wind_direction_grids", m_doc.m_pWindDirGrids, CSpatialWindWD::kDirectionFilter);
    WindSet(r, "wind_speed_grids", m_doc.m_pWindSpeedGrids, CSpatialWindWD::kSpeedFilter);
    r.Done();

    // The fire weather list in use is checked as the module's OK checks it. A list that fails the
    // check would stop every run: it is refused, with the check's log, which names each fault.
    const size_t index = static_cast<size_t>(std::max(0, sel.m_nWeatherListIndex));
    // A negative index has been raised to 0, so -1 checks the first list. An index past the end,
    // or a project without lists, skips the check: index 3 with two lists reads no file.
    if (index < m_doc.m_aWeatherFiles.size()) {
        const std::string path = m_doc.m_aWeatherFiles[index]->m_csPath;
        CWeatherCondition weather;
        weather.m_bIgnoreUnusedColumns = m_doc.m_settings.m_bIgnoreUnusedWeatherColumns;
        // A result of 0 means the list failed. The check runs on a local object, from which the
        // document takes over just the warnings further down.
        if (weather.CheckFile(NativePath(path), CBurningConditionsMod::SeasonMapOf(m_doc.m_seasons),
                              m_doc.m_weatherZones, sel.m_bDiurnalWeather != 0, m_doc.m_aSpreadDays) == 0) {
            const std::string log = NativePath(path) + ".log";
            std::string text = FormatMessage(ConditionsText(IDS_COND_WX_ERRORS_DETECTED), {log});
            // what the check found (also when the list is not there and left no log)
            if (!weather.m_csCheckReport.empty()) text += "\n" + weather.m_csCheckReport;
            while (!text.empty() && text.back() == '\n') text.pop_back();
            r.Refuse(r.PathOf("weather_lists") + "[" + std::to_string(index) + "]: " + text);
        }
        // what the run would not stop for, told by project create
        m_doc.m_weather.m_aCheckWarnings = weather.m_aCheckWarnings;
    }
}

// Builds the set aside and moves it into place at the end, so an exception on the way leaves the
// previous set untouched. A missing or null key changes nothing, whereas an empty array installs a
// set with no grids.
void Builder::WindSet(Reader& r, const std::string& key, std::unique_ptr<CSpatialWindWD>& set, const char* filter) {
    const Json* j = r.Find(key);
    if (!j || j->is_null()) return;
    const Json& grids = r.Array(key);
    auto made = std::make_unique<CSpatialWindWD>(filter);
    // The size is tested before the loop because the loop stores each grid by its index in the
    // arrays of the set.
    if (static_cast<int>(grids.size()) > CSpatialWindWD::kMaxGrids)
        r.Refuse(FormatMessage(ProjectTextText(IDS_PT_ARRAY_SIZE), {r.PathOf(key), int64_t{CSpatialWindWD::kMaxGrids}}));
    r.Each(key, [&](Reader& g, size_t i) {
        made->m_aFileName[i] = g.String("path");
        made->m_aSector[i] = g.Word("sector", kSectors, 0);
        made->m_aSpeed[i] = g.Int("speed", 0);
    });
    made->m_nCount = static_cast<int32_t>(grids.size());
    // A fuel grid is needed only when there are wind grids to compare with it, and its presence
    // must be established before FuelRaster() is dereferenced.
    if (made->m_nCount > 0) {
        NeedFuelGrid(r, key);
        // A negative result means failure; ReadAndCheck() has been given the reporter, so the
        // exception itself carries no text.
        if (made->ReadAndCheck(*FuelRaster(), m_reporter, false) < 0) throw Refused{};
        // The rasters were needed for the check alone and are released here; the file names,
        // sectors and speeds stay in the set.
        for (auto& grid : made->m_aGrid) grid.reset();
    }
    set = std::move(made);
}

}  // namespace ashvale::project_text
