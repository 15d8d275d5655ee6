// Ashvale - analysis: a run's escaped fires compared with historical fires
#pragma once

#include <array>
#include <string>
#include <vector>

#include "analysis/FireHistory.h"
#include "analysis/RunFiles.h"
#include "analysis/TwoSampleTests.h"

namespace ashvale::analysis {

/// Size classes of fires: < 10, 10-100, 100-1,000, 1,000-10,000 and >= 10,000 ha.
constexpr std::array<double, 4> kSizeClassLimits = {10, 100, 1000, 10000};
constexpr size_t kSizeClassCount = kSizeClassLimits.size() + 1;
size_t SizeClassOf(double hectares);

/// The fire sizes of one side of a comparison.
struct SizeSummary {
    size_t fires = 0;
    double area = 0, mean = 0, p50 = 0, p90 = 0, p99 = 0, largest = 0;
    std::array<double, kSizeClassCount> fireShare{}, areaShare{};  ///< percent in each size class
};

/// Fires and area per fire season: per iteration of the run, per year of history.
struct PeriodSummary {
    bool known = false;
    int periods = 0;
    double firesMean = 0, firesSd = 0, areaMean = 0, areaSd = 0;
};

/// What is compared: the whole landscape or one season, cause or zone.
enum class Scope { All, Season, Cause, FireZone, WeatherZone };
const char* ScopeKey(Scope scope);  ///< "all", "season", "cause", "fire_zone", "weather_zone"

struct SplitComparison {
    Scope scope = Scope::All;
    int code = kNoValue;
    std::string name;  ///< the dictionary's name of the code
    SizeSummary simulated, historical;
    PeriodSummary simulatedPeriods, historicalPeriods;
    bool tested = false;  ///< both sides have fires enough for the two-sample tests
    KsResult ks;
    AdResult ad;
};

struct CalibrationInput {
    std::vector<FireOutcome> simulated;
    int iterations = 0;  ///< 0: the run's fires have no seasons to count (a list of locations)
    FireHistory history;
    RunDictionary dictionary;
    double minFireSize = 0;
};

struct CalibrationResult {
    double minFireSize = 0;
    size_t simulatedBelowMinimum = 0, historicalBelowMinimum = 0;
    std::vector<SplitComparison> splits;  ///< the whole landscape first
    std::vector<std::string> findings;    ///< in the current language
    std::vector<double> simulatedSizes, historicalSizes;  ///< the whole landscape's, at or above the minimum
};

/// Compares both sides with the minimum fire size applied to each: the whole landscape, then each
/// season, cause, fire zone and weather zone that both sides have.
CalibrationResult Calibrate(const CalibrationInput& input);

/// Every figure of the comparison, one per line: scope, code, name, measure, simulated, historical,
/// two_sample (the tests' figures).
std::string CalibrationCsv(const CalibrationResult& result);

/// "fire sizes: KS D = <D>, p = <p>" for the whole landscape.
std::string KsLine(const CalibrationResult& result);

/// A p-value as the findings write it: "< 0.001" or "= 0.034".
std::string PText(double p);
/// The Anderson-Darling p-value the same way, "< 0.001" and "> 0.25" beyond the table's ends.
std::string AdPText(const AdResult& ad);

/// A number with grouped thousands and `decimals` decimals in the current language.
std::string FormatNumber(double value, int decimals);

}  // namespace ashvale::analysis
