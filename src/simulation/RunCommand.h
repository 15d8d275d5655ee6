// Ashvale - simulation run
#pragma once

#include <ctime>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace caldrix {
class IEngine;
}

namespace ashvale {

class IReporter;
class RunLog;

/// Receives the paths of a successful run's results (the desktop shows them in its views).
class IRunResultViews {
public:
    virtual ~IRunResultViews() = default;
    virtual void ShowRunResults(const std::string& statisticsPath, const std::string& statisticsName,
                                const std::string& bpMapPath) = 0;
    /// Update all views with a hint (300 after a run).
    virtual void UpdateAllViews(int hint) = 0;
};

/// What the Run command reads from the project, handed in by the project document. The steps that
/// belong to other parts of the project (ignition table, weather list, settings report, the run
/// itself) come as callables so that this command depends on none of them.
struct CRunCommandInputs {
    bool batch = false;  ///< unattended: no message boxes; failures post quit with -1
    IReporter* reporter = nullptr;
    IRunResultViews* views = nullptr;  ///< may be null

    bool dictionaryHasEmptyList = true;  ///< any of seasons, causes, fire zones, weather zones empty
    std::string emptyDictionaryLists;    ///< their names, for the message ("Fire zones")
    bool hasFuelGrid = false;
    /// Empty, or why the landscape can burn nowhere (no cell of a fuel type): the run is then refused.
    std::string unburnableLandscape;
    bool engineFailed = false;
    bool hasWeatherList = false;
    bool ignitionTableCurrent = true;
    std::function<bool()> generateIgnitionTable;
    std::string weatherListPath;
    std::function<bool()> reimportWeatherList;
    /// What the weather list's check found, shown after the refusal when it left no log (a list that
    /// is not there).
    std::function<std::string()> weatherListReport;

    /// The grass curing table: (season code, curing percent) in table order, and its fuel load (t/ha).
    std::vector<std::pair<int, int>> curing;
    double grassFuelLoad = 3.5;
    size_t seasonCount = 0;
    /// Engine names of the O-1a and O-1b entries of the fuel lookup table (empty when absent).
    std::string o1aEngineName = "O-1a";
    std::string o1bEngineName = "O-1b";
    /// The fuel lookup's two curing percent -> variant name maps (O-1a, O-1b); filled for the run.
    std::map<int, std::string>* o1aVariants = nullptr;
    std::map<int, std::string>* o1bVariants = nullptr;
    caldrix::IEngine* engine = nullptr;  ///< the landscape's engine instance (null when none)

    std::string bpMapFile;
    bool runLogForAnyMapExtension = false;  ///< option: the run log of bp.tif is bp.log
    bool runLogInLanguage = false;          ///< option: its times and progress in the user's language
    std::string statisticsFile;
    /// Empty when the outputs may be written; else the message naming an output that is an input or
    /// another output (the run is then refused).
    std::function<std::string()> checkOutputPaths;
    RunLog* runLog = nullptr;
    std::function<std::string()> buildSettingsReport;
    /// Runs the simulation loop: receives the run log path and the start time; returns the result.
    std::function<int(const std::string& runLogPath, std::time_t startTime)> runSimulation;
    /// After the run: whether it left any results of its own in the output files (an auto-save or its
    /// final outputs). When it did not, an earlier run's log beside the map stays there.
    std::function<bool()> leftOwnResults;
    /// Clock of the run (tests replace it).
    std::function<std::time_t()> clock = [] { return std::time(nullptr); };
};

/// The run log path of a BP map path: ".asc" (any letter case) replaced by ".log", otherwise ".log"
/// appended, the rest of the path as it is; "newproject.log" when the map path is empty. With
/// `anyMapExtension` (an option), a GeoTIFF map's ".tif" or ".tiff" is replaced as ".asc" is.
std::string RunLogPathFor(const std::string& bpMapFile, bool anyMapExtension = false);
/// Where the log of a run that left none of its results goes when an earlier run's log is beside the
/// map ("bp.log" -> "bp.failed.log"): the log beside a map always tells how that map was made.
std::string FailedRunLogPathFor(const std::string& runLogPath);

/// The Run command: checks the project, refreshes the ignition table and the fire weather list, adds
/// the grass fuel variants to the engine, brackets the run with the run log, reports the result and
/// removes the variants again. Returns the run's result, or 0 when a check stopped the command.
int OnRun(CRunCommandInputs& in);

/// The closing block of the run log.
std::string RunClosingBlock(std::time_t start, std::time_t end, int result, bool inLanguage = false);

}  // namespace ashvale
