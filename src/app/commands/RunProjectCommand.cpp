// Ashvale - command line: `ashvale run`, a project's Run command without a window.
#include <unistd.h>

#include <iostream>
#include <memory>
#include <string>

#include "app/ProgressReporter.h"
#include "app/Startup.h"
#include "app/commands/Command.h"
#include "platform/Paths.h"
#include "platform/StopRequest.h"
#include "document/ASHVALEDoc.h"
#include "simulation/RunCommand.h"
#include "simulation/RunRecord.h"

namespace ashvale::app {

namespace {

struct RunArgs {
    std::string project;
    int threads = 0;
    int throttle = -1;
    int memoryBudget = -1;
    bool sharedStreams = false;
    std::string seedsFrom;
};

void PrintOutput(const char* label, const std::string& path) {
    if (!path.empty()) std::cout << label << NativePath(path) << "\n";
}

int RunProject(const RunArgs& a) {
    CStopRequest::InstallSignalHandlers();
    CProgressReporter reporter(isatty(STDERR_FILENO) != 0);
    StartupState state = Startup(reporter);
    if (a.throttle >= 0) state.throttle = ApplyThrottle(a.throttle);
    if (a.threads > 0) state.throttle.m_nWorkers = a.threads;
    if (a.memoryBudget >= 0) state.outputMemoryBudget = OutputMemoryBudget(a.memoryBudget);
    if (a.sharedStreams) state.sharedStreamOrder = true;

    CASHVALEDoc doc(reporter);
    ApplyStartup(state, doc);
    if (!doc.OnOpenDocument(a.project)) return 1;
    if (!a.seedsFrom.empty()) {
        // The seeds and draw order of an earlier run: the same fires again.
        CRunRecord record;
        std::string error;
        if (!record.Read(a.seedsFrom, error)) {
            std::cerr << "ashvale run: " << error << "\n";
            return 1;
        }
        record.ApplySeeds(doc.m_settings);
        doc.m_bSharedStreamOrder = record.sharedStreamOrder;
    }
    if (reporter.QuitRequested()) return 1;
    const int result = doc.OnRun();
    reporter.Finish();

    const CModelSetting& s = doc.m_settings;
    if (result == 1) {
        PrintOutput("BP map: ", s.m_csBPMapFile);
        PrintOutput("Statistics: ", s.m_csStatisticsFile);
        PrintOutput("Run log: ", RunLogPathFor(s.m_csBPMapFile));
        PrintOutput("Burn iteration table: ", s.m_csBurnIterationFile);
        PrintOutput("Perimeters: ", s.m_csPerimeterFile);
        PrintOutput("Replay ignition list: ", s.m_csReplayListFile);
        return 0;
    }
    std::cerr << "ashvale run: the run ended with result " << result << " (see "
              << NativePath(RunLogPathFor(s.m_csBPMapFile)) << ")\n";
    return 1;
}

}  // namespace

void AddRunCommand(CLI::App& root, CommandContext& context) {
    CLI::App* command = root.add_subcommand("run", "Run a project (.asv) unattended");
    auto args = std::make_shared<RunArgs>();
    command->add_option("project", args->project, "Project file (.asv)")->required()->check(CLI::ExistingFile);
    command->add_option("--threads", args->threads, "Fires simulated at the same time (default: the throttle's)")
        ->check(CLI::Range(1, 4096));
    command->add_option("--throttle", args->throttle,
                        "0 fewer, 1 normal, 2 lots of processes (default: the settings file, else 1)")
        ->check(CLI::Range(0, 2));
    command->add_option("--memory-budget", args->memoryBudget,
                        "MiB the per-cell values of the median, percentile and raw outputs may hold in memory "
                        "before they go to disk (default: the settings file, else a quarter of the memory)")
        ->check(CLI::Range(1, 1 << 30));
    command->add_flag("--shared-streams", args->sharedStreams,
                      "Draw every fire from the run's four shared streams in the order the workers reach them\n"
                      "(the same fires again only on one worker; default: each iteration has streams of its own)");
    command->add_option("--seeds-from", args->seedsFrom,
                        "Run record (.run.json, written beside every run log) whose seeds and draw order to reuse")
        ->check(CLI::ExistingFile);
    command->footer(
        "Exit status 0 when the run succeeds. Ctrl-C stops the run after the fires in progress; their results\n"
        "are written. Settings file: $XDG_CONFIG_HOME/Ashvale/ashvale.conf, [Settings] Throttle=0|1|2,\n"
        "SharedStreamOrder=0|1, MemoryBudgetMB=N.");
    command->callback([&context, args] { context.exitCode = RunProject(*args); });
}

}  // namespace ashvale::app
