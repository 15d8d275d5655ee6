// Ashvale - engine interface
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace caldrix {
class IEngine;
}

namespace ashvale {

class CDebugTrace;
class CFireGrowthModule;
class CRunErrorLog;
class CSelectListInfo;
struct DailyWeatherRecord;
struct DiurnalWeatherRecord;

/// A calendar day of the fire's burning period (no leap years, as the weather streams count them).
struct FireDate {
    int year = 0;
    int month = 1;
    int day = 1;
};

/// Parses a season's median date "M/D" (e.g. "6/15" or "06/15"); false when it is not such a date.
bool ParseMedianDate(const std::string& text, int& month, int& day);
/// The date `days` days after `date`, with month lengths 31, 28, 31, ... and January after December.
FireDate AddDays(FireDate date, int days);
/// "YYYY-MM-DDT00:00:00" and "YYYY-MM-DDT23:59:59" of a fire's first and last day.
std::string ScenarioStartTime(const FireDate& start);
std::string ScenarioEndTime(const FireDate& start, int spreadDays);
/// The burning period of a day with `hours` hours of burning: 16 ± hours/2, an hour earlier start when
/// the hours are odd, so that end − start = hours.
void BurningPeriod(int hours, int& startHour, int& endHour);

/// The fire weather of one fire: one record per spread-event day, of the list's form.
struct FireWeather {
    bool diurnal = false;
    std::vector<const DailyWeatherRecord*> daily;
    std::vector<const DiurnalWeatherRecord*> minMax;
    size_t Days() const { return diurnal ? minMax.size() : daily.size(); }
};

/// Everything one fire's scenario reads besides the fire itself. Pointers are not owned; optional
/// ones may be null.
struct FireScenarioContext {
    caldrix::IEngine* engine = nullptr;
    const CSelectListInfo* selections = nullptr;
    const CFireGrowthModule* fireGrowth = nullptr;
    const std::map<int, std::string>* o1aVariants = nullptr;
    const std::map<int, std::string>* o1bVariants = nullptr;
    bool windDirectionGrids = false;
    bool windSpeedGrids = false;
    double latitude = 0.0;
    double longitude = 0.0;
    double defaultElevation = 0.0;
    int engineThreads = 1;  ///< engine threads per worker
    int year = 2000;        ///< calendar year of the scenario dates
    CRunErrorLog* errorLog = nullptr;
    CDebugTrace* trace = nullptr;
    /// Fuel code at a fuel grid cell (column, row from the bottom), for the record's ignition fuel.
    std::function<int(int column, int row)> fuelAt;
};

/// What the scenario of one drawn fire needs to know of it.
struct FireIgnition {
    double gridX = 0.0;  ///< grid units, columns from the left edge
    double gridY = 0.0;  ///< grid units, rows from the bottom edge
    int season = 0;
    int fireZone = -1;
    std::vector<int> hours;  ///< hours of burning of each spread-event day
};

/// Grows one drawn fire in the engine under the name `name` ("SC%d"): scenario, weather station and
/// stream, ignition, options; Simulate; then `collect` reads the results (it returns 1, or -1 for a
/// fire below the minimum size); finally every per-fire engine object is deleted again.
/// `ignitionFuel` receives the fuel code of the ignition cell once the results were collected.
/// Returns 0 on success, -1 for an engine error, -4 below the minimum size, -5 when the weather stream
/// file could not be produced.
int RunCaldrixCom(const FireScenarioContext& context, const std::string& name, const FireIgnition& fire,
                  int& ignitionFuel,
                  const std::string& startDate, const FireWeather& weather,
                  const std::function<int(const std::string& scenario)>& collect);

/// Scenario options, burning periods and firebreak vectors of a fire. False when any group failed.
bool SetInitSet(const FireScenarioContext& context, const std::string& name, const std::vector<int>& hours);
/// Grass curing filters, green-up and the threading options of a fire; engine errors are logged or
/// dropped and never fail the fire.
void SetCaldrixSet(const FireScenarioContext& context, const std::string& name, int season, int fireZone);
/// Writes the fire's weather stream file (hourly from a daily list, or the min/max form), imports it
/// into the engine and sets the stream attributes. False on failure (logged).
bool ProduceWeatherStreamsFromFile(const FireScenarioContext& context, const std::string& station,
                                   const std::string& stream, const FireWeather& weather, const FireDate& start);
/// The text of a weather stream file (used by ProduceWeatherStreamsFromFile; exposed for tests).
std::string WeatherStreamText(const FireWeather& weather, const FireDate& start);

}  // namespace ashvale
