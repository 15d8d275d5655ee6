// Ashvale - burning conditions
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "conditions/WeatherRecords.h"

namespace ashvale {

class CSpreadDayInfo;
class CZoneLookup;
class IReporter;

/// The fire weather list in use: daily records tagged with a season and a weather zone, in file order,
/// either all daily (FWI codes) or all min/max (diurnal). Loaded before every run (CheckFile, then
/// ImportFile) and read-only during it; not stored in the project.
class CWeatherCondition {
public:
    /// Season code -> position of the season in the dictionary.
    using SeasonMap = std::map<int, int>;

    /// Checks a list and writes every problem to the log beside it (the list path + ".log"), deleted
    /// again when nothing was found. `diurnal` chooses the min/max format. `spreadDays` gives the
    /// largest number of spread-event days a fire can have, which every season and weather zone needs
    /// as records. 1 when the list is clean, else 0.
    int CheckFile(const std::string& path, const SeasonMap& seasons, const CZoneLookup& weatherZones, bool diurnal,
                  const std::vector<CSpreadDayInfo>& spreadDays);
    /// Loads the records (call after CheckFile returned 1). Daily: 1 or 0; records of unknown seasons
    /// or zones are dropped, and above 40 km/h the ISI becomes the high-wind ISI. Min/max: 1, 0 for a
    /// refused line, -1 for a record of an unknown season or zone; the list is empty after a failure.
    int ImportFile(const std::string& path, const SeasonMap& seasons, const CZoneLookup& weatherZones, bool diurnal);
    /// Deletes every record and the column names.
    void Clear();
    /// The load before a run: status "Importing fire weather list...", check, then import. A failed
    /// check shows "Unable to import fire weather list.  See %1 for details." (interactive) or asks
    /// the program to end with exit code -1 (batch). The status returns to "Ready".
    bool LoadForRun(const std::string& path, const SeasonMap& seasons, const CZoneLookup& weatherZones, bool diurnal,
                    const std::vector<CSpreadDayInfo>& spreadDays, IReporter& reporter, bool batch);

    /// Records of the season in the zone (any zone when `zone` is -1).
    int CountRecords(int season, int zone) const;
    /// The n-th (1-based) of the records CountRecords counts, wrapping around past the last; null when
    /// there is none. Daily list only.
    const DailyWeatherRecord* FindRecord(int zone, int season, int n) const;
    /// As FindRecord, for a min/max list.
    const DiurnalWeatherRecord* FindDiurnalRecord(int zone, int season, int n) const;

    /// The FBP System's initial spread index for high winds (wind speed above 40 km/h).
    static double HighWindISI(double ffmc, double windSpeed);
    /// Accepts one field of a daily record by its column name and range.
    static bool AcceptDailyField(const std::string& column, double x, DailyWeatherRecord& record);
    /// Accepts one field of a min/max record by its column name and range.
    static bool AcceptDiurnalField(const std::string& column, double x, DiurnalWeatherRecord& record);

    bool IsDiurnal() const { return m_bDiurnal; }
    int Count() const { return static_cast<int>(m_bDiurnal ? m_aDiurnalRecords.size() : m_aRecords.size()); }

    std::vector<DailyWeatherRecord> m_aRecords;
    std::vector<DiurnalWeatherRecord> m_aDiurnalRecords;
    std::string m_csFileName;
    std::vector<std::string> m_aHeaders;

    /// Option (off by default): columns the list does not use (a date, a station, the Daily Severity
    /// Rating...) are skipped with a warning instead of refusing the list. A column whose name is near
    /// one the list uses is refused even so, as a likely misspelling.
    bool m_bIgnoreUnusedColumns = false;
    /// What the last CheckFile found that does not stop a run: skipped columns, lines of seasons and
    /// weather zones the dictionary does not have. Each is also written to the log, which then stays.
    std::vector<std::string> m_aCheckWarnings;
    /// Everything the last CheckFile wrote, or would have written, to its log.
    std::string m_csCheckReport;

private:
    int ImportDaily(const std::string& path, const SeasonMap& seasons, const CZoneLookup& weatherZones);
    int ImportDiurnal(const std::string& path, const SeasonMap& seasons, const CZoneLookup& weatherZones);
    void BuildIndex();
    /// The header's columns the import skips (those the list does not use, when the option is on).
    std::vector<bool> SkippedColumns() const;
    const std::vector<size_t>* Matches(int season, int zone) const;

    bool m_bDiurnal = false;
    /// positions of the records of each (season, zone); zone -1 holds every record of the season
    std::map<std::pair<int, int>, std::vector<size_t>> m_index;
};

}  // namespace ashvale
