// Ashvale - burning conditions
#include "conditions/WeatherCondition.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <memory>
#include <set>

#include "conditions/ConditionsStrings.h"
#include "conditions/DelimitedTextReader.h"
#include "conditions/SpreadDayInfo.h"
#include "platform/MessageFormat.h"
#include "platform/NearestName.h"
#include "platform/Paths.h"
#include "platform/Reporter.h"
#include "project/ZoneLookup.h"

namespace ashvale {

namespace {

int TruncateToInt(double x) {
    if (!(x == x)) return 0;
    if (x >= 2147483647.0) return 2147483647;
    if (x <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(x);
}

// Both ends belong to the range. A NaN fails both comparisons and is refused.
bool In(double x, double low, double high) { return x >= low && x <= high; }

bool IsName(const std::string& column, std::initializer_list<const char*> names) {
    for (const char* n : names)
        if (EqualsNoCase(column, n)) return true;
    return false;
}

/// One column of a list: its names (English first) and the text that describes it.
struct Column {
    // An initializer_list does not own its names. That works here because the columns are
    // constants at namespace scope, whose name arrays live as long as the program. The first name
    // is the one CheckHeader prints for a missing column.
    std::initializer_list<const char*> names;
    int description;
};

// The zone column stands apart from the two tables because both kinds of list share it and
// CheckHeader recognises it by its address.
const Column kZone{{"wx_zone", "z_meteo"}, IDS_COND_WX_COL_ZONE};
// A column added here also needs its branch in AcceptDailyField, or its values are refused on
// every line, and one in RangeText when it has limits.
const Column kDailyColumns[] = {
    {{"season", "saison"}, IDS_COND_WX_COL_SEASON}, {{"temp"}, IDS_COND_WX_COL_TEMP},
    {{"rh", "hr"}, IDS_COND_WX_COL_RH},             {{"ws", "vv"}, IDS_COND_WX_COL_WS},
    {{"wd", "dv"}, IDS_COND_WX_COL_WD},             {{"prec"}, IDS_COND_WX_COL_PREC},
    {{"ffmc", "icl"}, IDS_COND_WX_COL_FFMC},        {{"dmc", "ih"}, IDS_COND_WX_COL_DMC},
    {{"dc", "is"}, IDS_COND_WX_COL_DC},             {{"bui", "icd"}, IDS_COND_WX_COL_BUI},
    {{"isi", "ipi"}, IDS_COND_WX_COL_ISI},          {{"fwi", "ifm"}, IDS_COND_WX_COL_FWI},
};
// The counterpart for lists with daily extremes, to be kept in step with AcceptDiurnalField. It
// has no fire weather codes, so a column such as "ffmc" counts as foreign in these lists.
const Column kDiurnalColumns[] = {
    {{"season", "saison"}, IDS_COND_WX_COL_SEASON},     {{"min_temp"}, IDS_COND_WX_COL_MIN_TEMP},
    {{"max_temp"}, IDS_COND_WX_COL_MAX_TEMP},           {{"rh", "hr"}, IDS_COND_WX_COL_RH},
    {{"min_ws", "min_vv"}, IDS_COND_WX_COL_MIN_WS},     {{"max_ws", "max_vv"}, IDS_COND_WX_COL_MAX_WS},
    {{"wd", "dv"}, IDS_COND_WX_COL_WD},                 {{"prec"}, IDS_COND_WX_COL_PREC},
};

/// The check's log beside the list; none is made for a list that does not exist. Silently absent when
/// it cannot be created; every text is also kept in `report`.
class CheckLog {
public:
    // Mode "w" empties a log left by an earlier check. The report is held by reference, so the
    // caller's string must outlive this object.
    CheckLog(const std::string& path, bool create, std::string& report)
        : m_path(path), m_report(report), m_file(create ? std::fopen(path.c_str(), "w") : nullptr) {
        m_report.clear();
    }
    ~CheckLog() { Close(); }
    void Write(const std::string& text) {
        m_report += text;
        if (m_file) std::fputs(text.c_str(), m_file);
    }
    // The pointer is reset, so the destructor does nothing after an explicit Close.
    void Close() {
        if (m_file) std::fclose(m_file);
        m_file = nullptr;
    }
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
    std::string& m_report;
    std::FILE* m_file;
};

// The pointers lead to the constants above and not to copies, which the address comparison with
// kZone relies on.
std::vector<const Column*> ColumnsOf(bool diurnal) {
    std::vector<const Column*> columns{&kZone};
    if (diurnal) {
        for (const Column& c : kDiurnalColumns) columns.push_back(&c);
    } else {
        for (const Column& c : kDailyColumns) columns.push_back(&c);
    }
    return columns;
}

/// The names of the header that are no column of the list, split into likely misspellings (with the
/// name meant) and columns the list does not use (`unused` marks their positions).
struct HeaderNames {
    std::vector<std::pair<std::string, std::string>> misspelt;
    std::vector<std::string> unusedNames;
    std::vector<bool> unused;
};

// The mask in `unused` has one entry per header name, so it can be indexed with the field position
// of a line. Misspelt names are not marked in it.
HeaderNames SortHeader(const std::vector<std::string>& headers, bool diurnal) {
    const std::vector<const Column*> columns = ColumnsOf(diurnal);
    std::vector<std::string> known;
    for (const Column* c : columns)
        for (const char* n : c->names) known.emplace_back(n);
    HeaderNames sorted;
    sorted.unused.assign(headers.size(), false);
    for (size_t i = 0; i < headers.size(); ++i) {
        bool found = false;
        for (const Column* c : columns) found = found || IsName(headers[i], c->names);
        if (found) continue;
        // An empty answer means that no known name is close enough, which makes the column an
        // unused one and not a misspelling.
        const std::string nearest = NearestName(headers[i], known);
        if (nearest.empty()) {
            sorted.unused[i] = true;
            sorted.unusedNames.push_back(headers[i]);
        } else {
            sorted.misspelt.emplace_back(headers[i], nearest);
        }
    }
    return sorted;
}

// Two names a and b give "a", "b", each in its own quotes.
std::string QuotedList(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& n : names) text += (text.empty() ? "\"" : ", \"") + n + "\"";
    return text;
}

// Every column of the header must have a known name, and every column the fire growth uses must be
// there: a left-out wind direction would otherwise burn every fire under a north wind. The weather
// zone is needed only when the dictionary has weather zones. Columns the list does not use are named
// together, or skipped with a warning when the option says so. Each fault goes to the log, naming the
// column; false when there is one.
bool CheckHeader(const std::vector<std::string>& headers, bool diurnal, bool needsZone, bool ignoreUnused,
                 CheckLog& log, std::vector<std::string>& warnings) {
    // Nothing returns early here, so one check lists all faults of the header together.
    const HeaderNames sorted = SortHeader(headers, diurnal);
    bool ok = true;
    // A likely misspelling is refused even when unused columns may be skipped; otherwise a
    // mistyped column would drop out of the list with no more than a warning.
    for (const auto& [name, nearest] : sorted.misspelt) {
        ok = false;
        log.Write(FormatMessage(ConditionsText(IDS_COND_WX_UNKNOWN_COLUMN_NEAR), {name, nearest}));
    }
    if (!sorted.unusedNames.empty()) {
        const std::string names = QuotedList(sorted.unusedNames);
        if (ignoreUnused) {
            warnings.push_back(FormatMessage(ConditionsText(IDS_COND_WX_SKIPPED_COLUMNS), {names}));
            log.Write(warnings.back() + "\n");
        } else {
            ok = false;
            log.Write(FormatMessage(ConditionsText(IDS_COND_WX_UNUSED_COLUMNS), {names}));
        }
    }
    for (const Column* c : ColumnsOf(diurnal)) {
        // Without weather zones in the dictionary, or with its default zone, the zone column may
        // be left out.
        if (c == &kZone && !needsZone) continue;
        // One of the column's names is enough, in either language.
        bool present = false;
        for (const std::string& h : headers) present = present || IsName(h, c->names);
        if (present) continue;
        ok = false;
        log.Write(FormatMessage(ConditionsText(IDS_COND_WX_MISSING_COLUMN),
                                {std::string(*c->names.begin()), ConditionsText(c->description)}));
    }
    return ok;
}

/// The accepted range of a column, as a text ("0 to 100"); empty for columns of any value.
std::string RangeText(const std::string& c) {
    // These texts must agree with the limits in AcceptDailyField and AcceptDiurnalField, since
    // they explain a refusal made there.
    if (IsName(c, {"temp", "min_temp", "max_temp"})) return ConditionsText(IDS_COND_WX_RANGE_TEMP);
    if (IsName(c, {"rh", "hr"})) return ConditionsText(IDS_COND_WX_RANGE_RH);
    if (IsName(c, {"ws", "vv", "min_ws", "min_vv", "max_ws", "max_vv", "prec"}))
        return ConditionsText(IDS_COND_WX_RANGE_POSITIVE);
    if (IsName(c, {"wd", "dv"})) return ConditionsText(IDS_COND_WX_RANGE_WD);
    if (IsName(c, {"ffmc", "icl"})) return ConditionsText(IDS_COND_WX_RANGE_FFMC);
    if (IsName(c, {"dmc", "ih"})) return ConditionsText(IDS_COND_WX_RANGE_DMC);
    if (IsName(c, {"dc", "is"})) return ConditionsText(IDS_COND_WX_RANGE_DC);
    return {};
}

/// Semicolons between the fields and commas inside the numbers, as a spreadsheet saves a list in a
/// French locale: the commas would cut every number in two.
bool HasDecimalCommas(const std::string& header, const std::string& line) {
    // A comma in the header means that commas separate fields, so the test does not apply.
    if (header.find(';') == std::string::npos || header.find(',') != std::string::npos) return false;
    if (line.find(';') == std::string::npos) return false;
    // A comma counts when digits stand on both sides, as in "12,5;40". The loop leaves out the
    // first and last character, which lack a neighbour, and writing i + 1 < size avoids an
    // unsigned underflow on an empty line. The casts are needed because isdigit is undefined for
    // negative char values.
    for (size_t i = 1; i + 1 < line.size(); ++i)
        if (line[i] == ',' && std::isdigit(static_cast<unsigned char>(line[i - 1])) &&
            std::isdigit(static_cast<unsigned char>(line[i + 1])))
            return true;
    return false;
}

/// Per season or zone code the dictionary does not have: the lines that carry it.
void WarnUnknownCodes(const std::map<int, int>& lines, int text, CheckLog& log, std::vector<std::string>& warnings) {
    // The message takes the number of lines first and the code second. Each text goes both to the
    // log and to the warnings, and the result of the check stays as it is.
    for (const auto& [code, count] : lines) {
        std::string warning = FormatMessage(ConditionsText(text), {int64_t{count}, int64_t{code}});
        log.Write(warning + "\n");
        warnings.push_back(std::move(warning));
    }
}

}  // namespace

// ISI for strong wind, where the wind factor levels off toward 12 instead of growing without end.
// FFMC 90 gives a moisture m of about 10.83 and a fuel factor fF of about 20.6; a wind of 50 gives
// fW of about 10.0, so the result is about 42.9. An FFMC of at most 101 keeps m from going
// negative, for which pow with a broken exponent has no real result.
double CWeatherCondition::HighWindISI(double ffmc, double windSpeed) {
    double m = 147.2 * (101.0 - ffmc) / (59.5 + ffmc);
    double fF = 91.9 * std::exp(-0.1386 * m) * (1.0 + std::pow(m, 5.31) / 4.93e7);
    double fW = 12.0 * (1.0 - std::exp(-0.0818 * (windSpeed - 28.0)));
    return 0.208 * fW * fF;
}

// The value is stored before it is judged, so a refused value also ends up in the record. Callers
// must not use a record after a false. An unknown column name gives false too.
bool CWeatherCondition::AcceptDailyField(const std::string& c, double x, DailyWeatherRecord& r) {
    if (IsName(c, {"wx_zone", "z_meteo"})) { r.m_nZone = TruncateToInt(x); return true; }
    if (IsName(c, {"season", "saison"})) { r.m_nSeason = TruncateToInt(x); return true; }
    if (IsName(c, {"temp"})) { r.m_dTemp = x; return In(x, -50.0, 60.0); }
    if (IsName(c, {"rh", "hr"})) { r.m_dRH = x; return In(x, 0.0, 100.0); }
    if (IsName(c, {"ws", "vv"})) { r.m_dWS = x; return x >= 0.0; }
    if (IsName(c, {"wd", "dv"})) { r.m_dWD = x; return In(x, 0.0, 360.0); }
    if (IsName(c, {"prec"})) { r.m_dPrec = x; return x >= 0.0; }
    // Zero is refused while 101 is accepted, unlike the ranges around it that include both ends.
    if (IsName(c, {"ffmc", "icl"})) { r.m_dFFMC = x; return x > 0.0 && x <= 101.0; }
    if (IsName(c, {"dmc", "ih"})) { r.m_dDMC = x; return In(x, 0.0, 500.0); }
    if (IsName(c, {"dc", "is"})) { r.m_dDC = x; return In(x, 0.0, 1500.0); }
    // The three derived indices are taken with any value, so RangeText has no text for them.
    if (IsName(c, {"bui", "icd"})) { r.m_dBUI = x; return true; }
    if (IsName(c, {"isi", "ipi"})) { r.m_dISI = x; return true; }
    if (IsName(c, {"fwi", "ifm"})) { r.m_dFWI = x; return true; }
    return false;
}

// Stores first and judges afterwards, as AcceptDailyField does. Each field is judged on its own,
// and a column of the daily list that is not named here gives false.
bool CWeatherCondition::AcceptDiurnalField(const std::string& c, double x, DiurnalWeatherRecord& r) {
    if (IsName(c, {"wx_zone", "z_meteo"})) { r.m_nZone = TruncateToInt(x); return true; }
    if (IsName(c, {"season", "saison"})) { r.m_nSeason = TruncateToInt(x); return true; }
    if (IsName(c, {"min_temp"})) { r.m_dMinTemp = x; return In(x, -50.0, 60.0); }
    if (IsName(c, {"max_temp"})) { r.m_dMaxTemp = x; return In(x, -50.0, 60.0); }
    if (IsName(c, {"rh", "hr"})) { r.m_dRH = x; return In(x, 0.0, 100.0); }
    if (IsName(c, {"min_ws", "min_vv"})) { r.m_dMinWS = x; return x >= 0.0; }
    if (IsName(c, {"max_ws", "max_vv"})) { r.m_dMaxWS = x; return x >= 0.0; }
    if (IsName(c, {"wd", "dv"})) { r.m_dWD = x; return In(x, 0.0, 360.0); }
    if (IsName(c, {"prec"})) { r.m_dPrec = x; return x >= 0.0; }
    return false;
}

// Gives 1 for a usable list and 0 otherwise. The lines are checked one by one, then the seasons
// and zones they cover, then the number of records per season and zone. No record is kept:
// ImportFile reads the list again.
int CWeatherCondition::CheckFile(const std::string& path, const SeasonMap& seasons, const CZoneLookup& zones,
                                 bool diurnal, const std::vector<CSpreadDayInfo>& spreadDays) {
    CDelimitedTextReader reader(true);
    bool opened = reader.Open(path);
    m_aCheckWarnings.clear();
    // A list that exists but cannot be opened still gets its log, as NotFound is false for it.
    CheckLog log(path + ".log", opened || !reader.NotFound(), m_csCheckReport);
    int result = 1;
    int errors = 0;

    const std::vector<CodeEntry>& zoneEntries = zones.Entries();
    // The code -1 in the dictionary stands for a default zone that takes the records of every
    // zone.
    const bool allZones = zones.HasCode(-1);
    // record counts: one row per season of the map, one column per zone of the list
    std::map<int, std::vector<int>> counts;
    // Each season of the map gets a row even if no line carries it, so the count test below finds
    // a row of zeros rather than none.
    for (const auto& [code, index] : seasons) counts[code].assign(zoneEntries.size(), 0);
    std::set<int> seasonsPresent;
    std::set<int> zonesPresent;
    // lines of seasons and zones the dictionary does not have, which no fire will burn under
    std::map<int, int> unknownSeasons;
    std::map<int, int> unknownZones;

    std::string line;
    if (!opened) {
        // A list that is not there gets no log of its own; the reason travels with the message.
        std::string text = FormatMessage(ConditionsText(IDS_COND_WX_ERROR_OPENING), {path}) + "\t" +
                           reader.OpenError() + "\n";
        log.Write(text);
        result = 0;
    } else if (!reader.ReadLine(line)) {
        result = 0;
    } else {
        const std::string headerLine = line;
        std::vector<std::string> headers = CDelimitedTextReader::ParseHeader(line);
        const bool needsZone = !zoneEntries.empty() && !allZones;
        // With a faulty header every line would be refused for the same fault: its messages say it once.
        const bool headerOk = CheckHeader(headers, diurnal, needsZone, m_bIgnoreUnusedColumns, log, m_aCheckWarnings);
        if (!headerOk) result = 0;
        // Without the option the mask is all false. Foreign columns then never reach the loop,
        // because CheckHeader has already refused the header.
        const std::vector<bool> skipped = m_bIgnoreUnusedColumns ? SortHeader(headers, diurnal).unused
                                                                 : std::vector<bool>(headers.size(), false);
        bool firstLine = true;
        // line numbers are the file's own, the header being line 1
        int lineNumber = 1;
        while (headerOk && reader.ReadLine(line)) {
            ++lineNumber;
            std::string trimmed = CDelimitedTextReader::TrimTrailing(line);
            // Blank lines count for the line number and for nothing else; the decimal comma test
            // waits for the first line with content.
            if (trimmed.empty()) continue;
            // One message replaces a refusal of every line. Leaving the loop before any season is
            // noted also keeps the coverage tests below from adding their messages.
            if (firstLine && HasDecimalCommas(headerLine, trimmed)) {
                log.Write(ConditionsText(IDS_COND_WX_DECIMAL_COMMAS));
                result = 0;
                break;
            }
            firstLine = false;
            std::vector<std::string> fields = CDelimitedTextReader::SplitFields(trimmed);
            // A wrong number of fields does not end the work on the line: the columns that can be
            // paired are still checked, so that all reasons appear together.
            bool bad = fields.size() != headers.size();
            std::vector<std::string> reasons;
            if (bad)
                reasons.push_back(FormatMessage(ConditionsText(IDS_COND_WX_FIELD_COUNT),
                                                {int64_t(fields.size()), int64_t(headers.size())}));
            int zone = 0;
            int season = 0;
            DailyWeatherRecord daily;
            DiurnalWeatherRecord minmax;
            for (size_t i = 0; i < fields.size() && i < headers.size(); ++i) {
                if (skipped[i]) continue;
                double x = 0.0;
                // The two kinds of list read their numbers differently, just as ImportDaily and
                // ImportDiurnal do, so that check and import work with the same values.
                if (diurnal) {
                    x = CDelimitedTextReader::AtoF(fields[i]);
                } else if (!CDelimitedTextReader::ReadDecimal(fields[i], x)) {
                    bad = true;
                    reasons.push_back(FormatMessage(ConditionsText(IDS_COND_WX_NOT_A_NUMBER), {headers[i], fields[i]}));
                    // The record keeps its initial value for this field, and the line is already
                    // marked as bad.
                    continue;
                }
                bool accepted = diurnal ? AcceptDiurnalField(headers[i], x, minmax) : AcceptDailyField(headers[i], x, daily);
                if (!accepted) {
                    bad = true;
                    reasons.push_back(FormatMessage(ConditionsText(IDS_COND_WX_OUTSIDE_RANGE),
                                                    {headers[i], fields[i], RangeText(headers[i])}));
                }
            }
            zone = diurnal ? minmax.m_nZone : daily.m_nZone;
            season = diurnal ? minmax.m_nSeason : daily.m_nSeason;
            if (bad) {
                // One bad line refuses the list, but reading goes on so that the log names them
                // all, numbered in order.
                result = 0;
                ++errors;
                std::string text = FormatMessage(ConditionsText(IDS_COND_WX_INVALID_LINE),
                                                 {int64_t{errors}, int64_t{lineNumber}, line});
                // what was wrong, after the line itself
                if (!text.empty() && text.back() != '\n') text += "\n";
                std::string why;
                for (const std::string& r : reasons) why += (why.empty() ? "\t" : "; ") + r;
                log.Write(text + why + "\n");
            }
            // Bad lines are noted too, so a season whose lines are all faulty is not reported as
            // missing on top of that.
            if (season != -1) seasonsPresent.insert(season);
            if (!allZones && zone != -1) zonesPresent.insert(zone);
            auto row = counts.find(season);
            // Bad lines add to the counts as well. This has no effect, because the record test
            // below runs only while the result is still 1.
            if (row != counts.end()) {
                if (allZones) {
                    if (!row->second.empty()) ++row->second[0];
                } else {
                    // The column is the zone's position in the dictionary, matching the order in
                    // which the rows of `counts` were laid out.
                    int column = zones.IndexOfCode(zone);
                    if (column >= 0) ++row->second[static_cast<size_t>(column)];
                    else if (!zoneEntries.empty()) ++unknownZones[zone];
                }
            } else if (!bad) {
                // A line that was refused has its own message already and is not counted here.
                ++unknownSeasons[season];
            }
        }
    }
    reader.Close();

    // With no season read at all, as after a faulty header, the missing seasons would only repeat
    // the fault already reported.
    if (!seasonsPresent.empty()) {
        for (const auto& [code, index] : seasons) {
            if (!seasonsPresent.count(code)) {
                log.Write(StringPrintf(ConditionsText(IDS_COND_WX_NO_SEASON).c_str(), code));
                result = 0;
            }
        }
    }
    // With the default zone nothing was added to the set, so this test falls away.
    if (!zonesPresent.empty() && !zoneEntries.empty()) {
        for (const CodeEntry& z : zoneEntries) {
            if (!zonesPresent.count(z.code)) {
                log.Write(StringPrintf(ConditionsText(IDS_COND_WX_NO_ZONE).c_str(), z.code));
                result = 0;
            }
        }
    }
    // Each season and zone needs as many records as the largest number of spread-event days of any
    // entry: with 12 days at most, 10 records refuse the list. FindRecord would otherwise start
    // again from the first record. Without spread-day entries the need is 0 and every count
    // passes.
    if (result == 1 && !zoneEntries.empty()) {
        int needed = 0;
        for (const CSpreadDayInfo& entry : spreadDays) needed = std::max(needed, entry.Largest());
        for (const auto& [code, index] : seasons) {
            const std::vector<int>& row = counts[code];
            for (size_t z = 0; z < zoneEntries.size(); ++z) {
                // with the list's default zone every record counts in the first column
                int count = allZones ? row[0] : row[z];
                if (count < needed) {
                    result = 0;
                    log.Write(FormatMessage(ConditionsText(IDS_COND_WX_NOT_ENOUGH_RECORDS),
                                            {int64_t{code}, int64_t{zoneEntries[z].code}, int64_t{count},
                                             int64_t{needed}}) +
                              "\n");
                }
                // The other columns stay at 0 under the default zone and would be reported
                // wrongly.
                if (allZones) break;
            }
        }
    }
    // These come after the last change of the result, so lines with unknown codes are reported
    // without refusing the list.
    WarnUnknownCodes(unknownSeasons, IDS_COND_WX_UNKNOWN_SEASON_LINES, log, m_aCheckWarnings);
    WarnUnknownCodes(unknownZones, IDS_COND_WX_UNKNOWN_ZONE_LINES, log, m_aCheckWarnings);
    // The file has to be closed before it can be deleted, since Windows does not delete a file
    // that is open this way.
    log.Close();
    // a clean list leaves no log; one with warnings keeps them there
    if (result == 1 && m_aCheckWarnings.empty()) DeleteFileQuietly(log.Path());
    (void)errors;
    return result;
}

// The diurnal switch must be set before the reading starts, because SkippedColumns chooses its
// column table by it. The index is built after a complete import; any other result leaves records
// and index empty.
int CWeatherCondition::ImportFile(const std::string& path, const SeasonMap& seasons, const CZoneLookup& zones,
                                  bool diurnal) {
    Clear();
    m_bDiurnal = diurnal;
    int result = diurnal ? ImportDiurnal(path, seasons, zones) : ImportDaily(path, seasons, zones);
    if (result == 1) BuildIndex();
    return result;
}

// Gives 1 on success and 0 for a list that cannot be read or holds a faulty line. A fault empties
// everything read so far, so half a list is never left behind.
int CWeatherCondition::ImportDaily(const std::string& path, const SeasonMap& seasons, const CZoneLookup& zones) {
    CDelimitedTextReader reader(true);
    std::string line;
    if (!reader.Open(path) || !reader.ReadLine(line)) return 0;
    m_aHeaders = CDelimitedTextReader::ParseHeader(line);
    const std::vector<bool> skipped = SkippedColumns();
    // An empty dictionary is treated like one with the default zone.
    const bool allZones = zones.IsEmpty() || zones.HasCode(-1);
    while (reader.ReadLine(line)) {
        std::string trimmed = CDelimitedTextReader::TrimTrailing(line);
        if (trimmed.empty()) continue;
        std::vector<std::string> fields = CDelimitedTextReader::SplitFields(trimmed);
        if (fields.size() != m_aHeaders.size()) {
            Clear();
            return 0;
        }
        DailyWeatherRecord r;
        for (size_t i = 0; i < fields.size(); ++i) {
            if (skipped[i]) continue;
            double x = 0.0;
            // ReadDecimal comes first, so AcceptDailyField is not called with a number that could
            // not be read.
            if (!CDelimitedTextReader::ReadDecimal(fields[i], x) || !AcceptDailyField(m_aHeaders[i], x, r)) {
                Clear();
                return 0;
            }
        }
        // exactly 40 km/h keeps the file's ISI
        if (r.m_dWS > 40.0) r.m_dISI = HighWindISI(r.m_dFFMC, r.m_dWS);
        // Lines with an unknown season or zone are left out and the import goes on; CheckFile has
        // counted them in its warnings. The field checks above come first, so a faulty line fails
        // the import even if its season is unknown.
        if (!seasons.count(r.m_nSeason)) continue;
        // All records then share the zone -1, whatever the file says, and BuildIndex files them
        // under the season alone.
        if (allZones) r.m_nZone = -1;
        else if (!zones.HasCode(r.m_nZone)) continue;
        m_aRecords.push_back(r);
    }
    return 1;
}

// Works like ImportDaily on the records with daily extremes, but reads numbers with AtoF and
// derives no ISI.
int CWeatherCondition::ImportDiurnal(const std::string& path, const SeasonMap& seasons, const CZoneLookup& zones) {
    CDelimitedTextReader reader(true);
    std::string line;
    if (!reader.Open(path) || !reader.ReadLine(line)) return 0;
    m_aHeaders = CDelimitedTextReader::ParseHeader(line);
    const std::vector<bool> skipped = SkippedColumns();
    const bool allZones = zones.IsEmpty() || zones.HasCode(-1);
    while (reader.ReadLine(line)) {
        std::string trimmed = CDelimitedTextReader::TrimTrailing(line);
        if (trimmed.empty()) continue;
        std::vector<std::string> fields = CDelimitedTextReader::SplitFields(trimmed);
        if (fields.size() != m_aHeaders.size()) {
            Clear();
            return 0;
        }
        DiurnalWeatherRecord r;
        for (size_t i = 0; i < fields.size(); ++i) {
            if (skipped[i]) continue;
            if (!AcceptDiurnalField(m_aHeaders[i], CDelimitedTextReader::AtoF(fields[i]), r)) {
                Clear();
                return 0;
            }
        }
        // An unknown season, or an unknown zone below, ends this import with -1 and an empty list,
        // whereas ImportDaily leaves such lines out. The code tells this apart from the 0 of an
        // unreadable or faulty list.
        if (!seasons.count(r.m_nSeason)) {
            Clear();
            return -1;
        }
        if (allZones) r.m_nZone = -1;
        else if (!zones.HasCode(r.m_nZone)) {
            Clear();
            return -1;
        }
        m_aDiurnalRecords.push_back(r);
    }
    return 1;
}

// The list is read twice, first by CheckFile and then by ImportFile, so that nothing is loaded
// from a list that fails the check. The file name changes only for an accepted list; after a
// refusal the old name stays while the records are gone.
bool CWeatherCondition::LoadForRun(const std::string& path, const SeasonMap& seasons, const CZoneLookup& zones,
                                   bool diurnal, const std::vector<CSpreadDayInfo>& spreadDays, IReporter& reporter,
                                   bool batch) {
    reporter.SetStatusText(ConditionsText(IDS_COND_WX_IMPORTING));
    Clear();
    bool ok = CheckFile(path, seasons, zones, diurnal, spreadDays) == 1;
    if (ok) {
        Clear();
        ImportFile(path, seasons, zones, diurnal);
        m_csFileName = path;
    } else if (batch) {
        // An unattended run has nobody to answer a message, so it asks to quit with -1 and leaves
        // the reasons in the log.
        reporter.PostQuit(-1);
    } else {
        // The message points to the log. Where the report is added, its trailing line feeds are
        // cut; a report of line feeds alone would give npos, and npos + 1 is 0, hence an empty
        // text.
        std::string text = FormatMessage(ConditionsText(IDS_COND_WX_UNABLE_TO_IMPORT), {path + ".log"});
        // a list that is not there leaves no log: its reason comes with the message
        if (!FileExists(path + ".log") && !m_csCheckReport.empty())
            text += "\n" + m_csCheckReport.substr(0, m_csCheckReport.find_last_not_of('\n') + 1);
        reporter.MessageBox(text);
    }
    reporter.SetStatusText(ConditionsText(IDS_COND_READY));
    return ok;
}

// Reads m_aHeaders and m_bDiurnal, so both must be set first. The mask is as long as the header in
// either case, and the imports index it by field after they have compared the field count.
std::vector<bool> CWeatherCondition::SkippedColumns() const {
    if (!m_bIgnoreUnusedColumns) return std::vector<bool>(m_aHeaders.size(), false);
    return SortHeader(m_aHeaders, m_bDiurnal).unused;
}

// The index holds positions in the record arrays and must be emptied together with them. The file
// name, the diurnal switch and the results of the last check stay.
void CWeatherCondition::Clear() {
    m_aRecords.clear();
    m_aDiurnalRecords.clear();
    m_aHeaders.clear();
    m_index.clear();
}

// Each record is filed under its season and zone and again under its season with zone -1, which
// answers questions for all zones. A record at position 7 with season 2 and zone 5 goes under {2,
// 5} and {2, -1}. One whose own zone is -1 is entered once, or it would count twice. The index
// must be built again whenever the records change.
void CWeatherCondition::BuildIndex() {
    m_index.clear();
    auto add = [this](int season, int zone, size_t position) {
        if (zone != -1) m_index[{season, zone}].push_back(position);
        m_index[{season, -1}].push_back(position);
    };
    if (m_bDiurnal) {
        for (size_t i = 0; i < m_aDiurnalRecords.size(); ++i)
            add(m_aDiurnalRecords[i].m_nSeason, m_aDiurnalRecords[i].m_nZone, i);
    } else {
        for (size_t i = 0; i < m_aRecords.size(); ++i) add(m_aRecords[i].m_nSeason, m_aRecords[i].m_nZone, i);
    }
}

// A null pointer means no record for the pair. The list found belongs to the index and is gone
// after Clear or BuildIndex.
const std::vector<size_t>* CWeatherCondition::Matches(int season, int zone) const {
    auto it = m_index.find({season, zone});
    return it == m_index.end() ? nullptr : &it->second;
}

// With zone -1 this counts the records of the whole season.
int CWeatherCondition::CountRecords(int season, int zone) const {
    const std::vector<size_t>* m = Matches(season, zone);
    return m ? static_cast<int>(m->size()) : 0;
}

// Counts n from 1 and starts over at the end: with 3 matching records, n = 3 gives the third and n
// = 4 the first again. An n below 1 is refused before the cast to an unsigned type would turn it
// into a huge number. The pointer leads into m_aRecords and holds until the records change. Note
// that zone comes before season here, while Matches takes them the other way round.
const DailyWeatherRecord* CWeatherCondition::FindRecord(int zone, int season, int n) const {
    if (m_bDiurnal) return nullptr;
    const std::vector<size_t>* m = Matches(season, zone);
    if (!m || m->empty() || n < 1) return nullptr;
    return &m_aRecords[(*m)[static_cast<size_t>(n - 1) % m->size()]];
}

// The same choice for lists with daily extremes. Each of the two methods gives null for the other
// kind of list, so the caller has to pick by m_bDiurnal.
const DiurnalWeatherRecord* CWeatherCondition::FindDiurnalRecord(int zone, int season, int n) const {
    if (!m_bDiurnal) return nullptr;
    const std::vector<size_t>* m = Matches(season, zone);
    if (!m || m->empty() || n < 1) return nullptr;
    return &m_aDiurnalRecords[(*m)[static_cast<size_t>(n - 1) % m->size()]];
}

}  // namespace ashvale
