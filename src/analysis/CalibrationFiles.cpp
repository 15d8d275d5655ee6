// Ashvale - analysis: a calibration of a run against historical fires, written to a folder
#include "analysis/CalibrationFiles.h"

#include <ctime>
#include <filesystem>

#include "analysis/RunCharts.h"
#include "platform/MessageFormat.h"
#include "platform/ProgramVersion.h"
#include "platform/TextFile.h"
#include "platform/TimeFormat.h"
#include "simulation/RunRecord.h"

namespace ashvale::analysis {

// StudyCalibration turns a run and a file of historical fires into a comparison, and
// WriteCalibration puts that comparison into a folder. The study carries both what went into
// Calibrate and what came out, since the log needs the history's warnings beside the figures.
// StudyCalibration has to succeed first: after a false return the study holds no result worth
// writing. WriteCalibration stops at the first file that fails and leaves the earlier ones in
// place, and its log comes last because it lists them.
bool StudyCalibration(const RunFiles& run, const std::string& historyPath, CalibrationStudy& study, std::string& error) {
    study = CalibrationStudy();
    if (!ReadFireHistory(historyPath, run.dictionary, study.input.history, error)) return false;
    study.input.simulated = run.fires;
    // a run over a list of locations (mode 2) makes passes, not fire seasons
    study.input.iterations = run.runMode == 0 ? run.iterations : 0;
    study.input.dictionary = run.dictionary;
    study.input.minFireSize = run.minFireSize;
    // Runs last because Calibrate reads the fields filled in above, the minimum size and the
    // iterations among them.
    study.result = Calibrate(study.input);
    return true;
}

bool WriteCalibration(const RunFiles& run, const std::string& historyPath, const CalibrationStudy& study,
                      const std::string& folder, std::vector<std::string>& written, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        error = folder + ": " + ec.message();
        return false;
    }
    // A path joins `written` only once its file is complete, so after a failure the list still
    // names just what succeeded. The list is not cleared here: paths the caller left in it stay
    // and appear in the log too.
    auto write = [&](const std::string& name, const std::string& content) {
        const std::string path = (std::filesystem::path(folder) / name).string();
        if (!WriteTextFile(path, content, &error)) return false;
        written.push_back(path);
        return true;
    };
    const CalibrationResult& r = study.result;
    std::string findings;
    for (const std::string& f : r.findings) findings += f + "\n";
    if (!write("calibration.csv", CalibrationCsv(r)) || !write("findings.txt", findings)) return false;
    std::vector<ChartPicture> charts = FireSizeCharts(r.simulatedSizes, &r.historicalSizes);
    for (ChartPicture& c : SeasonCharts(r)) charts.push_back(std::move(c));
    // A chart without picture data is skipped rather than written as an empty file.
    for (const ChartPicture& c : charts)
        if (!c.png.empty() && !write(c.fileName, c.png)) return false;

    // the calibration's own log: what was compared with what
    CRunRecord inputs;
    inputs.AddInput(run.recordPath);
    inputs.AddInput(run.logPath);
    inputs.AddInput(run.statisticsPath);
    inputs.AddInput(historyPath);
    std::string log = StringPrintf("Ashvale version:\t%s, %s\n", ProgramVersion().c_str(), ProgramReleaseDate().c_str());
    log += "Calibration time:\t" + FormatLogTime(std::time(nullptr)) + "\n\nInputs:\n";
    for (const CRunRecord::Input& in : inputs.inputs)
        log += StringPrintf("\t%s\n\t\t%llu bytes, CRC-32 %08x\n", in.path.c_str(),
                            static_cast<unsigned long long>(in.bytes), in.crc32);
    log += StringPrintf("\nMinimum fire size (both sides):\n\t%.2f ha\n", r.minFireSize);
    log += StringPrintf("Simulated fires:\n\t%zu (%zu below the minimum left out)\n", r.simulatedSizes.size(),
                        r.simulatedBelowMinimum);
    log += StringPrintf("Historical fires:\n\t%zu (%zu below the minimum left out)\n", r.historicalSizes.size(),
                        r.historicalBelowMinimum);
    for (const std::string& w : study.input.history.warnings) log += "Warning: " + w + "\n";
    log += "\n" + KsLine(r) + "\n\nFindings:\n";
    for (const std::string& f : r.findings) log += "\t" + f + "\n";
    log += "\nOutputs:\n";
    // The log's own path is missing from this list, as write() appends it only after this text is
    // built.
    for (const std::string& w : written) log += "\t" + w + "\n";
    if (charts.front().png.empty()) log += "\t(this build of the program draws no charts)\n";
    return write("calibration.log", log);
}

}  // namespace ashvale::analysis
