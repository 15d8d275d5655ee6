// Ashvale - burning conditions
#include "conditions/WeatherCondition.h"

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

// Checks, imports and looks up weather lists, daily or diurnal, read from delimited text.
// LoadForRun drives the work: CheckFile reads the list and logs its faults without touching the
// stored records, then ImportFile reads it again into a record array and builds the index. Both
// passes judge fields through the same Accept methods, so their ranges agree. Lookups go from
// season and zone through the index to positions in the array, and m_bDiurnal tells which of the
// two arrays is in use. Until an import has finished, lookups find nothing.
int TruncateToInt(double x) {
    // NaN is the one value unequal to itself. Casting NaN or a number outside the int range is
    // undefined in C++, so these become 0 or the nearest limit. Otherwise the fraction is cut: 3.9
    // gives 3 and -1.5 gives -1.
    if (!(x == x)) return 0;
    if (x >= 2147483647.0) return 2147483647;
    if (x <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(x);
}

// Both ends belong to the range, and NaN fails because its comparisons are false.
bool In(double x, double low, double high) { return x >= low && x <= high; }

bool IsName(const std::string& column, std::initializer_list<const char*> names) {
    for (const char* n : names)
        if (EqualsNoCase(column, n)) return true;
    return false;
}

/// One column of a list: its names (English first) and the text that describes it.
struct Column {
    // An initializer_list does not own its elements. They last as long as the namespace constants
    // below, but would not outlive a Column local to a function.
    std::initializer_list<const char*> names;
    int description;
};

// Kept apart from the two tables because both kinds of list share it and CheckHeader can waive it.
const Column kZone{{"wx_zone", "z_meteo"}, IDS_COND_WX_COL_ZONE};
// These names must agree with those in AcceptDailyField. A name present only here would pass the
// header check and then fail on every line. Whole names are compared, so "is" and "isi" do not
// clash.
const Column kDailyColumns[] = {
    {{"season", "saison"}, IDS_COND_WX_COL_SEASON}, {{"temp"}, IDS_COND_WX_COL_TEMP},
    {{"rh", "hr"}, IDS_COND_WX_COL_RH},             {{"ws", "vv"}, IDS_COND_WX_COL_WS},
    {{"wd", "dv"}, IDS_COND_WX_COL_WD},             {{"prec"}, IDS_COND_WX_COL_PREC},
    {{"ffmc", "icl"}, IDS_COND_WX_COL_FFMC},        {{"dmc", "ih"}, IDS_COND_WX_COL_DMC},
    {{"dc", "is"}, IDS_COND_WX_COL_DC},             {{"bui", "icd"}, IDS_COND_WX_COL_BUI},
    {{"isi", "ipi"}, IDS_COND_WX_COL_ISI},          {{"fwi", "ifm"}, IDS_COND_WX_COL_FWI},
};
// The same agreement is needed with AcceptDiurnalField.
const Column kDiurnalColumns[] = {
    {{"season", "saison"}, IDS_COND_WX_COL_SEASON},     {{"min_temp"}, IDS_COND_WX_COL_MIN_TEMP},
    {{"max_temp"}, IDS_COND_WX_COL_MAX_TEMP},           {{"rh", "hr"}, IDS_COND_WX_COL_RH},
    {{"min_ws", "min_vv"}, IDS_COND_WX_COL_MIN_WS},     {{"max_ws", "max_vv"}, IDS_COND_WX_COL_MAX_WS},
    {{"wd", "dv"}, IDS_COND_WX_COL_WD},                 {{"prec"}, IDS_COND_WX_COL_PREC},
};

/// The check's log beside the list; silently absent when it cannot be created.
class CheckLog {
public:
    // Mode "w" empties a log left by an earlier check of the same list.
    explicit CheckLog(const std::string& path) : m_path(path), m_file(std::fopen(path.c_str(), "w")) {}
    ~CheckLog() { Close(); }
    void Write(const std::string& text) {
        if (m_file) std::fputs(text.c_str(), m_file);
    }
    // CheckFile closes the log itself and the destructor calls this again, so the pointer is reset
    // to keep the file from being closed twice.
    void Close() {
        if (m_file) std::fclose(m_file);
        m_file = nullptr;
    }
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
    std::FILE* m_file;
};

// Every column of the header must have a known name, and every column the fire growth uses must be
// there: a left-out wind direction would otherwise burn every fire under a north wind. The weather
// zone is needed only when the dictionary has weather zones. Each fault goes to the log, naming the
// column; false when there is one.
bool CheckHeader(const std::vector<std::string>& headers, bool diurnal, bool needsZone, CheckLog& log) {
    // The zone column goes first because the header loop below refers to it as columns[0].
    std::vector<const Column*> columns{&kZone};
    if (diurnal) {
        for (const Column& c : kDiurnalColumns) columns.push_back(&c);
    } else {
        for (const Column& c : kDailyColumns) columns.push_back(&c);
    }
    std::vector<std::string> known;
    for (const Column* c : columns)
        for (const char* n : c->names) known.emplace_back(n);
    bool ok = true;
    for (const std::string& h : headers) {
        // A zone column is accepted even when no zone is needed; the loop over the expected
        // columns decides whether it may be absent.
        if (IsName(h, columns[0]->names)) continue;
        bool found = false;
        for (const Column* c : columns) found = found || IsName(h, c->names);
        if (found) continue;
        ok = false;
        const std::string nearest = NearestName(h, known);
        log.Write(nearest.empty() ? FormatMessage(ConditionsText(IDS_COND_WX_UNKNOWN_COLUMN), {h})
                                  : FormatMessage(ConditionsText(IDS_COND_WX_UNKNOWN_COLUMN_NEAR), {h, nearest}));
    }
    for (const Column* c : columns) {
        // The address identifies the zone column, which is why the list holds pointers to the
        // constants and not copies.
        if (c == &kZone && !needsZone) continue;
        bool present = false;
        for (const std::string& h : headers) present = present || IsName(h, c->names);
        if (present) continue;
        ok = false;
        // The message gives the column's first name, the English one, whichever language the rest
        // of the header uses.
        log.Write(FormatMessage(ConditionsText(IDS_COND_WX_MISSING_COLUMN),
                                {std::string(*c->names.begin()), ConditionsText(c->description)}));
    }
    return ok;
}

}  // namespace

// Computes an ISI from a moisture term and a wind term that levels off towards 12, so very strong
// winds add less and less. For an FFMC of 90 and a wind of 50, m is about 10.83, fF about 20.6 and
// fW about 10.0, giving an ISI of about 42.9. The FFMC must not exceed 101: m would turn negative
// and std::pow would return NaN for the fractional exponent.
double CWeatherCondition::HighWindISI(double ffmc, double windSpeed) {
    double m = 147.2 * (101.0 - ffmc) / (59.5 + ffmc);
    double fF = 91.9 * std::exp(-0.1386 * m) * (1.0 + std::pow(m, 5.31) / 4.93e7);
    double fW = 12.0 * (1.0 - std::exp(-0.0818 * (windSpeed - 28.0)));
    return 0.208 * fW * fF;
}

// Stores the value first and then returns whether it lies in range, so after false the record
// already holds the refused value and must not be kept. A temp of 60 passes and 60.1 is refused.
// An unknown column name also gives false.
bool CWeatherCondition::AcceptDailyField(const std::string& c, double x, DailyWeatherRecord& r) {
    if (IsName(c, {"wx_zone", "z_meteo"})) { r.m_nZone = TruncateToInt(x); return true; }
    if (IsName(c, {"season", "saison"})) { r.m_nSeason = TruncateToInt(x); return true; }
    if (IsName(c, {"temp"})) { r.m_dTemp = x; return In(x, -50.0, 60.0); }
    if (IsName(c, {"rh", "hr"})) { r.m_dRH = x; return In(x, 0.0, 100.0); }
    if (IsName(c, {"ws", "vv"})) { r.m_dWS = x; return x >= 0.0; }
    if (IsName(c, {"wd", "dv"})) { r.m_dWD = x; return In(x, 0.0, 360.0); }
    if (IsName(c, {"prec"})) { r.m_dPrec = x; return x >= 0.0; }
    // The upper limit of 101 keeps m in HighWindISI from going below 0.
    if (IsName(c, {"ffmc", "icl"})) { r.m_dFFMC = x; return x > 0.0 && x <= 101.0; }
    if (IsName(c, {"dmc", "ih"})) { r.m_dDMC = x; return In(x, 0.0, 500.0); }
    if (IsName(c, {"dc", "is"})) { r.m_dDC = x; return In(x, 0.0, 1500.0); }
    // The three indices bui, isi and fwi are taken without a range test.
    if (IsName(c, {"bui", "icd"})) { r.m_dBUI = x; return true; }
    if (IsName(c, {"isi", "ipi"})) { r.m_dISI = x; return true; }
    if (IsName(c, {"fwi", "ifm"})) { r.m_dFWI = x; return true; }
    return false;
}

// Works like AcceptDailyField, on the columns of the diurnal list.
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

// Returns 1 when the list can be used and 0 otherwise. It goes on after a bad line, so that one
// run logs as many faults as it can find. The log stays beside the list only after a failure.
int CWeatherCondition::CheckFile(const std::string& path, const SeasonMap& seasons, const CZoneLookup& zones,
                                 bool diurnal, const std::vector<CSpreadDayInfo>& spreadDays) {
    CDelimitedTextReader reader;
    bool opened = reader.Open(path);
    // The log is created even if the list did not open, so that this failure can be written to it.
    // A list "wx.csv" gets "wx.csv.log".
    CheckLog log(path + ".log");
    int result = 1;
    int errors = 0;

    const std::vector<CodeEntry>& zoneEntries = zones.Entries();
    // A zone code of -1 in the dictionary stands for all zones together; the zones named in the
    // file are then ignored.
    const bool allZones = zones.HasCode(-1);
    // record counts: one row per season of the map, one column per zone of the list
    std::map<int, std::vector<int>> counts;
    // Giving each season a full row here lets the counting below index by zone column without
    // further sizing.
    for (const auto& [code, index] : seasons) counts[code].assign(zoneEntries.size(), 0);
    std::set<int> seasonsPresent;
    std::set<int> zonesPresent;

    std::string line;
    if (!opened) {
        log.Write(FormatMessage(ConditionsText(IDS_COND_WX_ERROR_OPENING), {path}));
        result = 0;
    } else if (!reader.ReadLine(line)) {
        result = 0;
    } else {
        std::vector<std::string> headers = CDelimitedTextReader::ParseHeader(line);
        const bool needsZone = !zoneEntries.empty() && !allZones;
        // With a faulty header every line would be refused for the same fault: its messages say it once.
        const bool headerOk = CheckHeader(headers, diurnal, needsZone, log);
        if (!headerOk) result = 0;
        // line numbers are the file's own, the header being line 1
        int lineNumber = 1;
        while (headerOk && reader.ReadLine(line)) {
            // Blank lines are counted before they are skipped, so the numbers in the log match
            // what a text editor shows.
            ++lineNumber;
            std::string trimmed = CDelimitedTextReader::TrimTrailing(line);
            if (trimmed.empty()) continue;
            std::vector<std::string> fields = CDelimitedTextReader::SplitFields(trimmed);
            // A wrong field count marks the line as bad, but its fields are still read to find
            // season and zone.
            bool bad = fields.size() != headers.size();
            int zone = 0;
            int season = 0;
            DailyWeatherRecord daily;
            DiurnalWeatherRecord minmax;
            for (size_t i = 0; i < fields.size(); ++i) {
                double x = 0.0;
                if (diurnal) {
                    // A daily field is refused when ReadDecimal cannot read it, while a diurnal
                    // field is judged by the accept test alone.
                    x = CDelimitedTextReader::AtoF(fields[i]);
                } else if (!CDelimitedTextReader::ReadDecimal(fields[i], x)) {
                    bad = true;
                    continue;
                }
                // A line may have more fields than the header has names, so this guards the
                // headers[i] access below.
                if (i >= headers.size()) {
                    bad = true;
                    continue;
                }
                bool accepted = diurnal ? AcceptDiurnalField(headers[i], x, minmax) : AcceptDailyField(headers[i], x, daily);
                if (!accepted) bad = true;
            }
            // Season and zone are noted for bad lines too. A season whose only line has a faulty
            // temperature is thus not reported as missing as well.
            zone = diurnal ? minmax.m_nZone : daily.m_nZone;
            season = diurnal ? minmax.m_nSeason : daily.m_nSeason;
            if (bad) {
                result = 0;
                ++errors;
                log.Write(FormatMessage(ConditionsText(IDS_COND_WX_INVALID_LINE),
                                        {int64_t{errors}, int64_t{lineNumber}, line}));
            }
            if (season != -1) seasonsPresent.insert(season);
            if (!allZones && zone != -1) zonesPresent.insert(zone);
            // A season outside the map has no row and is not counted. A zone missing from the
            // dictionary gives a negative column and is passed over in the same way.
            auto row = counts.find(season);
            if (row != counts.end()) {
                if (allZones) {
                    if (!row->second.empty()) ++row->second[0];
                } else {
                    int column = zones.IndexOfCode(zone);
                    if (column >= 0) ++row->second[static_cast<size_t>(column)];
                }
            }
        }
    }
    reader.Close();

    // When no season was read, as after a faulty header, this test is skipped, which spares the
    // log one message per season.
    if (!seasonsPresent.empty()) {
        for (const auto& [code, index] : seasons) {
            if (!seasonsPresent.count(code)) {
                log.Write(StringPrintf(ConditionsText(IDS_COND_WX_NO_SEASON).c_str(), code));
                result = 0;
            }
        }
    }
    // With a default zone zonesPresent stays empty, so zones are not required one by one.
    if (!zonesPresent.empty() && !zoneEntries.empty()) {
        for (const CodeEntry& z : zoneEntries) {
            if (!zonesPresent.count(z.code)) {
                log.Write(StringPrintf(ConditionsText(IDS_COND_WX_NO_ZONE).c_str(), z.code));
                result = 0;
            }
        }
    }
    // Runs only when nothing else was wrong, because bad lines would distort the counts.
    if (result == 1 && !zoneEntries.empty()) {
        int needed = 0;
        // The largest day value over all entries sets the number of records needed. If two entries
        // reach 4 and 9 days, 9 are required, and a season and zone with 7 is reported. With
        // fewer, FindRecord would start to repeat records.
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
                // With a default zone there is a single count per season, so one comparison is
                // enough.
                if (allZones) break;
            }
        }
    }
    // The log is closed before the delete because Windows normally refuses to remove an open file.
    log.Close();
    if (result == 1) DeleteFileQuietly(log.Path());
    (void)errors;
    return result;
}

// Gives 1 on success, 0 for a file that cannot be read or has a bad line, and -1 for an unknown
// season or zone in a diurnal list. After a failure the object holds no records.
int CWeatherCondition::ImportFile(const std::string& path, const SeasonMap& seasons, const CZoneLookup& zones,
                                  bool diurnal) {
    Clear();
    m_bDiurnal = diurnal;
    int result = diurnal ? ImportDiurnal(path, seasons, zones) : ImportDaily(path, seasons, zones);
    if (result == 1) BuildIndex();
    return result;
}

// One bad line refuses the whole list, but a valid line whose season or zone the project does not
// have is merely left out.
int CWeatherCondition::ImportDaily(const std::string& path, const SeasonMap& seasons, const CZoneLookup& zones) {
    CDelimitedTextReader reader;
    std::string line;
    if (!reader.Open(path) || !reader.ReadLine(line)) return 0;
    m_aHeaders = CDelimitedTextReader::ParseHeader(line);
    // An empty dictionary counts as one default zone.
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
        // Columns may come in any order, so the ISI for high winds is worked out after the loop,
        // when both FFMC and wind speed are known. It then replaces the value from the file.
        for (size_t i = 0; i < fields.size(); ++i) {
            double x = 0.0;
            if (!CDelimitedTextReader::ReadDecimal(fields[i], x) || !AcceptDailyField(m_aHeaders[i], x, r)) {
                Clear();
                return 0;
            }
        }
        // exactly 40 km/h keeps the file's ISI
        if (r.m_dWS > 40.0) r.m_dISI = HighWindISI(r.m_dFFMC, r.m_dWS);
        if (!seasons.count(r.m_nSeason)) continue;
        // The file's own zone is overwritten so that all records of a season fall under the key
        // -1.
        if (allZones) r.m_nZone = -1;
        else if (!zones.HasCode(r.m_nZone)) continue;
        m_aRecords.push_back(r);
    }
    return 1;
}

// Stricter than ImportDaily: a season or zone unknown to the project empties the set and returns
// -1 where the daily import skips the line.
int CWeatherCondition::ImportDiurnal(const std::string& path, const SeasonMap& seasons, const CZoneLookup& zones) {
    CDelimitedTextReader reader;
    std::string line;
    if (!reader.Open(path) || !reader.ReadLine(line)) return 0;
    m_aHeaders = CDelimitedTextReader::ParseHeader(line);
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
            if (!AcceptDiurnalField(m_aHeaders[i], CDelimitedTextReader::AtoF(fields[i]), r)) {
                Clear();
                return 0;
            }
        }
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

// Checks the list completely before importing it. The records held before are dropped first, so a
// refused list cannot leave the run with older weather. The returned value is the outcome of the
// check.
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
        // An unattended run has nobody to answer a message box, so it is told to quit with -1.
        reporter.PostQuit(-1);
    } else {
        reporter.MessageBox(FormatMessage(ConditionsText(IDS_COND_WX_UNABLE_TO_IMPORT), {path + ".log"}));
    }
    reporter.SetStatusText(ConditionsText(IDS_COND_READY));
    return ok;
}

void CWeatherCondition::Clear() {
    m_aRecords.clear();
    m_aDiurnalRecords.clear();
    m_aHeaders.clear();
    m_index.clear();
}

// The index holds positions in the record array, so it must be built again whenever that array
// changes.
void CWeatherCondition::BuildIndex() {
    m_index.clear();
    auto add = [this](int season, int zone, size_t position) {
        // A record is listed under its own zone and under -1, which collects the whole season:
        // season 2, zone 3 goes into {2, 3} and {2, -1}. A record whose zone is already -1 is
        // added once, or it would be counted twice.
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

// The pointer leads into the index and is valid until Clear or BuildIndex runs. Null means that no
// record has this season and zone.
const std::vector<size_t>* CWeatherCondition::Matches(int season, int zone) const {
    auto it = m_index.find({season, zone});
    return it == m_index.end() ? nullptr : &it->second;
}

// Passing -1 as the zone counts all records of the season.
int CWeatherCondition::CountRecords(int season, int zone) const {
    const std::vector<size_t>* m = Matches(season, zone);
    return m ? static_cast<int>(m->size()) : 0;
}

// Here n starts at 1 and wraps round: with 5 matches, n = 12 gives 11 % 5 = 1, the second match.
// The zone comes before the season in the parameters, the reverse of Matches and CountRecords. The
// pointer is valid until the records are cleared or imported again.
const DailyWeatherRecord* CWeatherCondition::FindRecord(int zone, int season, int n) const {
    if (m_bDiurnal) return nullptr;
    const std::vector<size_t>* m = Matches(season, zone);
    if (!m || m->empty() || n < 1) return nullptr;
    return &m_aRecords[(*m)[static_cast<size_t>(n - 1) % m->size()]];
}

// The diurnal counterpart of FindRecord, with the same wrapping. Either method returns null when
// the other kind of list is loaded, so callers must test the result.
const DiurnalWeatherRecord* CWeatherCondition::FindDiurnalRecord(int zone, int season, int n) const {
    if (!m_bDiurnal) return nullptr;
    const std::vector<size_t>* m = Matches(season, zone);
    if (!m || m->empty() || n < 1) return nullptr;
    return &m_aDiurnalRecords[(*m)[static_cast<size_t>(n - 1) % m->size()]];
}

}  // namespace ashvale
