// Ashvale - analysis: the files a run leaves in its output folder, read back
#pragma once

#include <climits>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/StringTable.h"

namespace ashvale::analysis {

/// A value a fire does not have (a history without a cause column, a run without fire zones).
constexpr int kNoValue = INT_MIN;

/// One fire, simulated or historical, as the comparisons see it.
struct FireOutcome {
    double size = 0.0;      ///< hectares
    int period = kNoValue;  ///< iteration of the run, or year of history
    int season = kNoValue;
    int cause = kNoValue;
    int fireZone = kNoValue;
    int weatherZone = kNoValue;
};

/// Code and name of each entry of one dictionary list.
using CodeNames = std::vector<std::pair<int, std::string>>;

/// The run's dictionary, as its run log states it.
struct RunDictionary {
    CodeNames seasons, causes, fireZones, weatherZones;
};

/// The name of a code in a list ("" when the list lacks it).
std::string NameOfCode(const CodeNames& list, int code);

/// One row of the convergence file (`<BP map>_map_stats.csv`).
struct ConvergenceRow {
    std::string time;
    int iterations = 0;
    int fires = 0;
    double values[9] = {};  ///< mean, then the four cumulative and the four individual statistics
};

/// What the output folder of one run holds.
struct RunFiles {
    std::string folder;
    std::string fuelGridPath;  ///< the landscape's fuels, as the run log names them
    std::string bpMapPath, logPath, recordPath, statisticsPath, convergencePath;
    nlohmann::json record;       ///< `<BP map>.run.json`
    Language language = Language::English;  ///< the language the run log was written in
    RunDictionary dictionary;
    double minFireSize = 0.0;
    int iterations = 0;  ///< iterations (or passes) of the run
    int runMode = 0;
    bool bpMapAsCount = false;
    std::string startTime, endTime, elapsed;  ///< as the run log gives them
    std::vector<FireOutcome> fires;           ///< the statistics table
    std::vector<ConvergenceRow> convergence;
};

/// Reads the run in `folder`: its run record (`<BP map>.run.json`; the folder must hold exactly one,
/// or `bpMap` names the BP map), the run log beside it, the statistics table the log names and the
/// convergence file when there is one. False with `error` naming the file and line otherwise.
bool ReadRunFiles(const std::string& folder, const std::string& bpMap, RunFiles& run, std::string& error);

/// Reads a statistics table. False with `error` naming the file and line of a row it cannot read.
bool ReadStatisticsTable(const std::string& path, std::vector<FireOutcome>& fires, std::string& error);

/// Reads a convergence file; a missing file gives no rows.
bool ReadConvergenceFile(const std::string& path, std::vector<ConvergenceRow>& rows, std::string& error);

}  // namespace ashvale::analysis
