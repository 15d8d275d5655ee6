// Ashvale - application shell: the project's text form (JSON) of the dictionary
#include "app/projecttext/ProjectTextBuilder.h"

#include "project/DictionaryRules.h"

namespace ashvale::project_text {

// Writes the seasons, causes, fire zones and weather zones as JSON and reads them back into the
// document. Reading gathers every list into local vectors first, checks them together as dialog
// rows, and then adds the entries to the document. The fire growth module is told last, because
// its curing values are reset from the seasons.
Json DictionaryJson(const CASHVALEDoc& doc) {
    Json seasons = Json::array();
    for (const SeasonEntry& s : doc.m_seasons.Entries())
        seasons.push_back({{"name", s.name}, {"code", s.code}, {"median_date", s.medianDate}});
    return {{"file", doc.m_seasons.Path()},
            {"seasons", seasons},
            {"causes", CodeList(doc.m_causes.Entries())},
            {"fire_zones", CodeList(doc.m_fireZones.Entries())},
            {"weather_zones", CodeList(doc.m_weatherZones.Entries())}};
}

void Builder::Dictionary(Reader r) {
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
        // The checks take rows of text, as a dialog would hold them, so a season code such as 3 is
        // turned into "3" here. The document still gets the integer code from the vectors, not
        // from these rows.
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
    // Has to follow the Add calls above, since it is passed the season list they fill. It runs
    // even when the project gives no seasons.
    m_doc.m_pFireGrowth->ResetCuring(m_doc.m_seasons);
}

}  // namespace ashvale::project_text
