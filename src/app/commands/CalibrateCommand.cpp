// Ashvale - command line: `ashvale calibrate`, a run's fires compared with historical fires.
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "analysis/CalibrationFiles.h"
#include "app/commands/Command.h"
#include "plots/ChartPicture.h"

namespace ashvale::app {

namespace {

// output and map may stay empty: an empty output selects the default folder, and an empty map is
// passed on to ReadRunFiles as it is.
struct CalibrateArgs {
    std::string folder, history, output, map;
};

// Reads the run, studies it against the history, then writes; the first step to fail prints its
// error and returns 1. Results go to stdout, warnings and errors to stderr, so the results can be
// redirected alone.
int RunCalibrate(const CalibrateArgs& a) {
    analysis::RunFiles run;
    std::string error;
    if (!analysis::ReadRunFiles(a.folder, a.map, run, error)) {
        std::cerr << "ashvale calibrate: " << error << "\n";
        return 1;
    }
    analysis::CalibrationStudy study;
    if (!analysis::StudyCalibration(run, a.history, study, error)) {
        std::cerr << "ashvale calibrate: " << error << "\n";
        return 1;
    }
    // Warnings from the history's reader do not stop the command or change its exit status.
    for (const std::string& w : study.input.history.warnings) std::cerr << "ashvale calibrate: warning: " << w << "\n";
    // With no -o, a run folder "runs/a" gives "runs/a/calibration".
    const std::string folder = a.output.empty() ? (std::filesystem::path(a.folder) / "calibration").string() : a.output;
    std::vector<std::string> written;
    // Fills written with the paths that are listed below.
    if (!analysis::WriteCalibration(run, a.history, study, folder, written, error)) {
        std::cerr << "ashvale calibrate: " << error << "\n";
        return 1;
    }
    std::cout << analysis::KsLine(study.result) << "\n";
    for (const std::string& f : study.result.findings) std::cout << "  " << f << "\n";
    for (const std::string& w : written) std::cout << "Wrote " << w << "\n";
    // Charts that cannot be drawn only cost the pictures: the reason is printed and the status
    // stays 0.
    if (!plots::CanDrawCharts()) std::cerr << "ashvale calibrate: no chart pictures: " << plots::WhyNoCharts() << "\n";
    return 0;
}

}  // namespace

void AddCalibrateCommand(CLI::App& root, CommandContext& context) {
    CLI::App* command = root.add_subcommand(
        "calibrate", "Compare a run's escaped fires with historical fires (sizes, size classes, fires per season)");
    // Shared with the callback, because parsing fills the fields after this function has returned.
    auto args = std::make_shared<CalibrateArgs>();
    command->add_option("output_folder", args->folder, "Output folder of the run (holds <BP map>.run.json)")->required();
    command->add_option("history", args->history,
                        "CSV of historical fires: size in hectares; optional year, season, cause, fire_zone, weather_zone")
        ->required();
    command->add_option("-o,--output", args->output, "Folder for the figures and plots (default: OUTPUT_FOLDER/calibration)");
    command->add_option("--map", args->map, "BP map of the run, when the folder holds several runs");
    command->callback([&context, args] { context.exitCode = RunCalibrate(*args); });
}

}  // namespace ashvale::app
