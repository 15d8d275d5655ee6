// Ashvale - command line: `ashvale compare`, two projects run in lockstep and what differs between them
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "app/PairedCompare.h"
#include "app/ProgressReporter.h"
#include "app/Startup.h"
#include "app/commands/Command.h"
#include "document/ASHVALEDoc.h"
#include "platform/Paths.h"
#include "platform/StopRequest.h"
#include "simulation/MpiGroup.h"

namespace ashvale::app {

namespace {

struct CompareArgs {
    std::string base, alt, dir;
    int threads = 0;
    bool quiet = false;
};

int Compare(const CompareArgs& a) {
    CStopRequest::InstallSignalHandlers();
    CProgressReporter reporter(CProgressReporter::StyleFor(a.quiet));
    StartupState state = Startup(reporter);
    if (a.threads > 0) state.throttle.m_nWorkers = a.threads;
    const CMpiGroup& processes = CMpiGroup::World();
    CASHVALEDoc base(reporter), alt(reporter);
    ApplyStartup(state, base);
    ApplyStartup(state, alt);
    for (auto [doc, path] : {std::pair{&base, &a.base}, std::pair{&alt, &a.alt}}) {
        if (!doc->OnOpenDocument(*path)) {
            if (processes.Size() > 1) processes.Abort("the project " + NativePath(*path) + " could not be opened", 1);
            std::cerr << "ashvale compare: the project " << NativePath(*path) << " could not be opened\n";
            return 1;
        }
    }
    const PairedCompareOutcome outcome = RunPairedComparison(base, alt, a.dir);
    reporter.Finish();
    if (!processes.IsRoot()) return outcome.ok ? 0 : 1;
    if (!outcome.ok) {
        std::cerr << "ashvale compare: " << outcome.error << "\n";
        return 1;
    }
    std::cout << outcome.summary;
    std::cout << "Outputs: " << NativePath(a.dir) << " (delta_bp.tif, delta_bp.png, base_only.tif, alt_only.tif, "
                 "mcnemar_p.tif, significant.tif, paired_fires.csv, unpaired_draws.csv, summary.txt)\n";
    return 0;
}

}  // namespace

void AddCompareCommand(CLI::App& root, CommandContext& context) {
    CLI::App* command = root.add_subcommand("compare", "Run two projects in lockstep and map what differs (ALT - BASE)");
    auto args = std::make_shared<CompareArgs>();
    command->add_option("base", args->base, "Base project (.asv)")->required()->check(CLI::ExistingFile);
    command->add_option("alt", args->alt, "Alternative project (.asv): the same landscape extent, cell size, "
                                          "reference system, run mode and iterations")
        ->required()
        ->check(CLI::ExistingFile);
    command->add_option("-o,--output", args->dir, "Folder of the comparison's outputs")->required();
    command->add_option("--threads", args->threads, "Iterations simulated at the same time (default: the throttle's)")
        ->check(CLI::Range(1, 4096));
    command->add_flag("-q,--quiet", args->quiet, "No progress on stderr");
    command->footer(
        "Iteration i of both projects draws from the same random streams (the base's seeds), and fire k of\n"
        "the alternative repeats fire k of the base: its ignition point, season, cause, zones, weather days\n"
        "and spread-event days, wherever the alternative lets a fire start there (unpaired_draws.csv lists\n"
        "the fires that could not be repeated, and why). Each project's own BP map, statistics and run log go\n"
        "to DIR/base and DIR/alt. Outputs in DIR: delta_bp.tif (ALT - BASE, percentage points), base_only.tif\n"
        "and alt_only.tif (iterations in which a cell burned in that run only), mcnemar_p.tif (McNemar's exact\n"
        "test of each cell), significant.tif (p < 0.05 after a Benjamini-Hochberg false-discovery-rate\n"
        "correction over the cells tested), delta_bp.png, paired_fires.csv and summary.txt (also on stdout,\n"
        "ending with the line 'pairing: paired/unpaired standard error ratio R'). Works under mpirun as\n"
        "'ashvale run' does. Exit status 0 on success, 1 when a project cannot be opened, the two cannot be\n"
        "paired (the message says what differs) or a run fails.");
    command->callback([&context, args] { context.exitCode = Compare(*args); });
}

}  // namespace ashvale::app
