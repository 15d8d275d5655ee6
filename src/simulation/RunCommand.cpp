// Ashvale - simulation run
#include "simulation/RunCommand.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include <caldrix/IEngine.h>

#include "platform/HiddenTemporaries.h"
#include "platform/MessageFormat.h"
#include "platform/Paths.h"
#include "platform/Reporter.h"
#include "platform/RunLog.h"
#include "platform/TimeFormat.h"
#include "platform/WriteFailures.h"
#include "simulation/SimulationStrings.h"

namespace ashvale {

namespace {

// Takes the Run command from its checks to its clean-up. OnRun stops at the first check that
// fails, renews the inputs a run depends on, adds temporary grass fuel types to the engine, calls
// the simulation callable and reports its result, where 1 alone means success. The two variant
// maps belong to the caller: AddGrassVariant fills them before the run and RemoveGrassVariants
// empties them after it. CEarlierLog moves an existing log out of the way before the new one is
// opened, and its fate is settled once the result is known.
constexpr int kHintRunFinished = 300;
constexpr int kAttributeCuring = 15511;
constexpr int kAttributeGrassFuelLoad = 15590;

// A failed check: a message box when attended; in batch either nothing or a quit with -1.
int Refuse(CRunCommandInputs& in, const std::string& message, bool quitInBatch) {
    if (!in.batch) in.reporter->MessageBox(message, IReporter::Kind::Warning);
    else if (quitInBatch) in.reporter->PostQuit(-1);
    // OnRun returns this value directly; success is 1, so a refusal cannot be taken for a finished
    // run.
    return 0;
}

// Creates one grass variant; engine errors end the group quietly, as the run goes on without it.
void AddGrassVariant(caldrix::IEngine& engine, const std::string& baseName, int percent, double fuelLoad,
                     std::map<int, std::string>& variants) {
    // Base name and percent make the name: "O-1a" at 85 gives "O-1a_85". The fuel type and its
    // replace filter share it, so one stored string is enough to remove both.
    const std::string name = StringPrintf("%s_%d", baseName.c_str(), percent);
    try {
        const int baseIndex = engine.FuelType_GetIndex(baseName);
        const int index = engine.FuelType_Clone(baseName, name);
        engine.FuelType_SetAttribute(index, kAttributeCuring, percent);
        engine.FuelType_SetAttribute(index, kAttributeGrassFuelLoad, fuelLoad);
        engine.ReplaceFilter_Create(name);
        engine.ReplaceFilter_Set(name, baseIndex, index);
    } catch (const caldrix::Error&) {
    }
    // Recorded even after an engine error, so the same percent is not tried again for a later
    // season and the clean-up still visits the name.
    variants[percent] = name;
}

void RemoveGrassVariants(caldrix::IEngine* engine, std::map<int, std::string>* variants) {
    if (!variants) return;
    if (engine) {
        for (const auto& [percent, name] : *variants) {
            // The try block sits inside the loop, so an engine error on one variant does not keep
            // the others from being removed.
            try {
                engine->Filter_Delete(name);
                engine->FuelType_Delete(engine->FuelType_GetIndex(name));
            } catch (const caldrix::Error&) {
            }
        }
    }
    // Cleared even without an engine: OnRun skips each percent it finds in the O-1a map, so a
    // leftover entry would keep the next run from creating that variant.
    variants->clear();
}

// An earlier run's log set aside while this run writes its own at the log's path.
class CEarlierLog {
public:
    explicit CEarlierLog(const std::string& logPath) : m_log(NativePath(logPath)) {
        struct stat st {};
        // lstat does not follow a symbolic link, so a link or a folder at the log's path is left
        // where it is; m_aside then stays empty and the other members do nothing.
        if (::lstat(m_log.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return;
        // The temporary name is built from the log's own folder because rename cannot move a file
        // across file systems.
        const std::string aside = TemporaryNameFor(FolderOf(m_log), FileNameOf(m_log));
        if (::rename(m_log.c_str(), aside.c_str()) == 0) m_aside = aside;
    }
    // A log still set aside at this point has been superseded by the new run's log and is deleted.
    // PutBack prevents this by clearing m_aside.
    ~CEarlierLog() {
        if (!m_aside.empty()) ::unlink(m_aside.c_str());
    }
    /// Puts the earlier log back at its path and this run's log under the failed run's name.
    void PutBack() {
        if (m_aside.empty()) return;
        const std::string failed = FailedRunLogPathFor(m_log);
        // The new log has to leave the path first, since the second rename would overwrite it.
        // ENOENT means this run wrote no log, so the path is already free. An older failed log of
        // the same name is replaced.
        if (::rename(m_log.c_str(), failed.c_str()) == 0 || errno == ENOENT)
            if (::rename(m_aside.c_str(), m_log.c_str()) == 0) m_aside.clear();
    }

private:
    std::string m_log, m_aside;
};

}  // namespace

std::string FailedRunLogPathFor(const std::string& runLogPath) {
    // The ending is matched in any letter case but written in lower case: "bp.LOG" has 6
    // characters, keeps the first 2 and becomes "bp.failed.log".
    if (EndsWithNoCase(runLogPath, ".log")) return runLogPath.substr(0, runLogPath.size() - 4) + ".failed.log";
    return runLogPath + ".failed.log";
}

std::string RunLogPathFor(const std::string& bpMapFile, bool anyMapExtension) {
    // Only the ending changes: file names are case-sensitive here, and a lower-cased folder would not
    // be the folder of the map (the log would be lost).
    const std::string path = bpMapFile.empty() ? std::string("newproject") : bpMapFile;
    // "maps/BP.ASC" becomes "maps/BP.log". Without the option below, "bp.tif" keeps its ending and
    // becomes "bp.tif.log".
    if (EndsWithNoCase(path, ".asc")) return path.substr(0, path.size() - 4) + ".log";
    if (anyMapExtension) {
        // The order of the two endings does not matter, as "bp.tiff" does not end in ".tif". It
        // matches the second one, loses 5 characters and becomes "bp.log".
        for (const char* extension : {".tif", ".tiff"})
            if (EndsWithNoCase(path, extension)) return path.substr(0, path.size() - std::strlen(extension)) + ".log";
    }
    return path + ".log";
}

// The times are passed in rather than read here, so the block repeats the very start time that
// OnRun wrote at the head of the run.
std::string RunClosingBlock(std::time_t start, std::time_t end, int result, bool inLanguage) {
    return StringPrintf(RunLogText(IDS_LOG_START_TIME, inLanguage).c_str(), FormatLogTime(start).c_str()) +
           StringPrintf(RunLogText(IDS_LOG_END_TIME, inLanguage).c_str(), FormatLogTime(end).c_str()) +
           StringPrintf(RunLogText(IDS_LOG_ELAPSED_TIME, inLanguage).c_str(),
                        FormatElapsed(static_cast<long long>(end - start)).c_str()) +
           ResultMessage(result) + "\n";
}

int OnRun(CRunCommandInputs& in) {
    IReporter& reporter = *in.reporter;

    // Checks, in order; the first failure ends the command.
    if (in.dictionaryHasEmptyList) {
        std::string message = SimulationText(IDS_DICTIONARY_EMPTY);
        if (!in.emptyDictionaryLists.empty())
            message += " " + FormatMessage(SimulationText(IDS_DICTIONARY_EMPTY_LISTS), {in.emptyDictionaryLists});
        return Refuse(in, message, false);
    }
    // This check and its neighbours up to the weather list pass false, so in batch they end the
    // command without posting a quit; the refusals further down pass true.
    if (!in.hasFuelGrid) return Refuse(in, SimulationText(IDS_FUEL_GRID_FIRST), false);
    if (!in.unburnableLandscape.empty()) return Refuse(in, in.unburnableLandscape, false);
    if (in.engineFailed) return Refuse(in, SimulationText(IDS_ENGINE_FAILED), false);
    if (!in.hasWeatherList) return Refuse(in, SimulationText(IDS_NO_WEATHER_LIST), false);

    if (!in.ignitionTableCurrent) {
        if (!in.batch) {
            reporter.SetStatusText(SimulationText(IDS_GENERATING_IGNITION_TABLE));
            reporter.BeginWaitCursor();
        }
        // The callable is tested before the call because an empty std::function throws when
        // called. A missing generator thus counts as a failed one.
        const bool ok = in.generateIgnitionTable && in.generateIgnitionTable();
        if (!in.batch) reporter.EndWaitCursor();
        if (!ok) {
            if (!in.batch) reporter.SetStatusText(SimulationText(IDS_READY));
            return Refuse(in, SimulationText(IDS_IGNITION_TABLE_FAILED), true);
        }
        if (!in.batch) reporter.SetStatusText(SimulationText(IDS_READY));
    }

    if (!in.batch) reporter.SetStatusText(SimulationText(IDS_IMPORTING_WEATHER_LIST));
    // Unlike the ignition table, the weather list is imported again on each run that gets this
    // far, with no test of whether it is current.
    const bool weatherOk = in.reimportWeatherList && in.reimportWeatherList();
    if (!in.batch) reporter.SetStatusText(SimulationText(IDS_READY));
    if (!weatherOk) {
        std::string text = FormatMessage(SimulationText(IDS_WEATHER_IMPORT_FAILED), {in.weatherListPath + ".log"});
        // The report is added to the message only when there is no log file to point the user to.
        // Its trailing newlines are cut, and a report of nothing but newlines adds nothing.
        if (in.weatherListReport && !FileExists(in.weatherListPath + ".log")) {
            std::string report = in.weatherListReport();
            while (!report.empty() && report.back() == '\n') report.pop_back();
            if (!report.empty()) text += "\n" + report;
        }
        return Refuse(in, text, true);
    }

    if (in.curing.size() != in.seasonCount) return Refuse(in, SimulationText(IDS_CURING_INCONSISTENT), true);
    if (in.bpMapFile.empty()) return Refuse(in, SimulationText(IDS_MAP_NAME_BLANK), true);
    if (in.statisticsFile.empty()) return Refuse(in, SimulationText(IDS_STATISTICS_NAME_BLANK), true);
    // A missing path check counts as no clash, whereas a missing generator or import above counts
    // as a failure.
    if (const std::string clash = in.checkOutputPaths ? in.checkOutputPaths() : std::string(); !clash.empty())
        return Refuse(in, clash, true);

    // Grass fuel variants, one per distinct curing percent and grass fuel type.
    if (in.engine && in.o1aVariants && in.o1bVariants) {
        for (const auto& [season, percent] : in.curing) {
            // Both maps are filled in step, so looking in the O-1a map answers for O-1b too. Two
            // seasons at 60 percent share "O-1a_60" and "O-1b_60".
            if (in.o1aVariants->count(percent)) continue;
            AddGrassVariant(*in.engine, in.o1aEngineName, percent, in.grassFuelLoad, *in.o1aVariants);
            AddGrassVariant(*in.engine, in.o1bEngineName, percent, in.grassFuelLoad, *in.o1bVariants);
        }
    }

    // The run, bracketed by the run log.
    if (!in.batch) {
        reporter.BeginWaitCursor();
        reporter.SetStatusText(SimulationText(IDS_RUNNING_SIMULATION));
    }
    const std::string logPath = RunLogPathFor(in.bpMapFile, in.runLogForAnyMapExtension);
    std::optional<CEarlierLog> earlierLog;
    // Must come before Open, or the file moved aside would be the one this run is writing.
    if (in.runLog) earlierLog.emplace(logPath);
    if (in.runLog) {
        in.runLog->Open(logPath);
        if (in.buildSettingsReport) in.runLog->Append(in.buildSettingsReport());
    }
    const std::time_t start = in.clock();
    if (in.runLog) {
        // the start time's line, with " . . ." after the time
        std::string line = RunLogText(IDS_LOG_START_TIME, in.runLogInLanguage);
        // Goes in before the last character, the line's newline. The added text has no percent
        // sign, so the result still works as a format.
        line.insert(line.size() - 1, " . . .");
        in.runLog->Append("\n" + StringPrintf(line.c_str(), FormatLogTime(start).c_str()));
    }

    // Outputs that could not be written make a failed run, whatever the fires did: the run log and
    // the message name each file with the system's reason.
    CWriteFailureWatch writeFailures;
    int result = in.runSimulation ? in.runSimulation(logPath, start) : 0;
    std::string failed;
    for (const std::string& failure : writeFailures.Failures())
        failed += FormatMessage(SimulationText(IDS_OUTPUT_NOT_WRITTEN), {failure}) + "\n";
    // Only a success is turned into the write failure; another result code keeps its own meaning,
    // while the failed files are listed in the log and the message either way.
    if (!failed.empty() && result == 1) result = kResultOutputsNotWritten;

    const std::time_t end = in.clock();
    if (in.runLog) in.runLog->Append(failed + RunClosingBlock(start, end, result, in.runLogInLanguage));
    // Runs after the closing block is appended, so the log that moves to the failed name is
    // complete. Without a leftOwnResults callable the earlier log is not put back.
    if (earlierLog && result != 1 && in.leftOwnResults && !in.leftOwnResults()) earlierLog->PutBack();

    if (result == 1) {
        if (in.views) in.views->ShowRunResults(in.statisticsFile, FileNameOf(in.statisticsFile), in.bpMapFile);
    } else if (!in.batch) {
        reporter.MessageBox(failed + ResultMessage(result), IReporter::Kind::Warning);
    }
    if (!in.batch) {
        reporter.SetStatusText(SimulationText(IDS_READY));
        reporter.EndWaitCursor();
    }

    // The variants go whatever the result was, and before the views are told to update.
    RemoveGrassVariants(in.engine, in.o1aVariants);
    RemoveGrassVariants(in.engine, in.o1bVariants);
    if (result == 1 && !in.batch && in.views) in.views->UpdateAllViews(kHintRunFinished);
    if (result != 1 && in.batch) reporter.PostQuit(-1);
    return result;
}

}  // namespace ashvale
