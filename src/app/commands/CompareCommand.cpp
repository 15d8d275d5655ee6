// Ashvale - command line: `ashvale compare`, two projects run in lockstep and what differs between them
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "analysis/PairedComparison.h"
#include "app/MapRender.h"
#include "app/ProgressReporter.h"
#include "app/Startup.h"
#include "app/commands/Command.h"
#include "document/ASHVALEDoc.h"
#include "platform/Paths.h"
#include "platform/StopRequest.h"
#include "simulation/MpiGroup.h"
#include "simulation/SimulationStrings.h"

namespace ashvale::app {

namespace {

// Opens two projects, runs them together and reports ALT minus BASE as grids, tables, a picture
// and a text summary. The callback set by AddCompareCommand passes the parsed arguments to
// Compare, which opens both documents, checks that they can be paired, redirects their outputs and
// runs their own checks before the run. One CPairedComparison goes through the paired run and then
// supplies the cell tests, the summary and the files. Under MPI the processes share the run, but
// the root alone writes the comparison. A failure inside Compare returns 1.
struct CompareArgs {
    std::string base, alt, dir;
    int threads = 0;
    bool quiet = false;
};

// The run's own outputs of one project go into DIR/<name>/, so that a comparison never overwrites
// the outputs of the projects' own runs: the BP map and statistics only, nothing else.
void RedirectOutputs(CModelSetting& s, const std::string& folder) {
    for (CAdvFileCollection* c : s.Collections()) c->ClearSelection();
    s.m_csBurnIterationFile.clear();
    s.m_csPerimeterFile.clear();
    s.m_csReplayListFile.clear();
    s.m_csBPPrecisionFile.clear();
    s.m_dUntilPrecision = 0.0;  // both runs go the whole length, so that every iteration is paired
    // With -o out the base's map becomes out/base/bp.tif and the alternative's out/alt/bp.tif; the
    // separate folders keep the two runs off each other's files.
    s.m_csBPMapFile = (std::filesystem::path(folder) / "bp.tif").string();
    s.m_csStatisticsFile = (std::filesystem::path(folder) / "statistics.csv").string();
}

int Compare(const CompareArgs& a) {
    CStopRequest::InstallSignalHandlers();
    CProgressReporter reporter(CProgressReporter::StyleFor(a.quiet));
    StartupState state = Startup(reporter);
    // Set before ApplyStartup, which passes the same state to both documents; 0 means --threads
    // was not given and leaves the throttle's own number.
    if (a.threads > 0) state.throttle.m_nWorkers = a.threads;
    const CMpiGroup& processes = CMpiGroup::World();
    CASHVALEDoc base(reporter), alt(reporter);
    ApplyStartup(state, base);
    ApplyStartup(state, alt);
    for (auto [doc, path] : {std::pair{&base, &a.base}, std::pair{&alt, &a.alt}}) {
        if (!doc->OnOpenDocument(*path)) {
            // Opening can fail in one process alone, so a group of several is aborted as a whole
            // instead of one member returning while the others go on to the paired run. In the
            // later checks the root prints and each process returns by itself.
            if (processes.Size() > 1) processes.Abort("the project " + NativePath(*path) + " could not be opened", 1);
            std::cerr << "ashvale compare: the project " << NativePath(*path) << " could not be opened\n";
            return 1;
        }
    }
    if (const std::string mismatch = PairingMismatch(base, alt); !mismatch.empty()) {
        if (processes.IsRoot())
            std::cerr << "ashvale compare: " << NativePath(a.base) << " and " << NativePath(a.alt)
                      << " cannot be paired: " << mismatch << "\n";
        return 1;
    }
    // Unattended, like a batch run: failures are reported here, not in message boxes.
    base.m_bBatch = alt.m_bBatch = 1;
    const std::string dir = NativePath(a.dir);
    // This stands after the opening, so that it changes the settings of the opened projects, and
    // before the run checks, so that they judge the settings the run will use.
    RedirectOutputs(base.m_settings, (std::filesystem::path(dir) / "base").string());
    RedirectOutputs(alt.m_settings, (std::filesystem::path(dir) / "alt").string());

    // The Run command's checks, with their messages (an unattended run would only fail).
    for (auto [doc, path] : {std::pair{&base, &a.base}, std::pair{&alt, &a.alt}}) {
        // The first project with failures ends the command: when the base cannot run, the
        // alternative's failures are not listed.
        const std::vector<std::string> failures = doc->RunCheckFailures();
        if (failures.empty()) continue;
        if (processes.IsRoot()) {
            std::cerr << "ashvale compare: " << NativePath(*path) << " cannot run:\n";
            for (const std::string& failure : failures) std::cerr << "  " << failure << "\n";
        }
        return 1;
    }
    const CAsciiGrid& fuel = *base.m_landscape.m_fuelGrid.m_pRaster;
    CPairedComparison comparison(fuel.CellCount());
    const int result = base.OnRunPaired(alt, comparison);
    reporter.Finish();
    // From here on only the root works: the other processes turn the run's result, where 1 alone
    // means success, into their exit status and write nothing.
    if (!processes.IsRoot()) return result == 1 ? 0 : 1;
    if (result != 1) {
        std::cerr << "ashvale compare: the paired run ended with result " << result << ": "
                  << (result == 0 ? std::string("a project failed the run's checks") : ResultMessage(result))
                  << " (see the run logs in " << dir << "/base and " << dir << "/alt)\n";
        return 1;
    }
    const CBPMap& baseMap = *base.m_collector.m_pBPMap;
    const CBPMap& altMap = *alt.m_collector.m_pBPMap;
    // The tests come first because SummaryText and WriteOutputs both take their result.
    const CPairedComparison::CellTests cells = comparison.TestCells(baseMap, altMap);
    const CPairedComparison::Summary summary = comparison.Summarise();
    const std::string text = CPairedComparison::SummaryText(summary, cells, NativePath(a.base), NativePath(a.alt));
    std::string error;
    if (!comparison.WriteOutputs(dir, baseMap, cells, text, error)) {
        std::cerr << "ashvale compare: " << error << "\n";
        return 1;
    }
    // The picture: ΔBP with the significant cells outlined and the cells the alternative cannot burn grey.
    CAsciiGrid delta(baseMap, CAsciiGrid::GeometryOnly{});
    delta.m_cells = cells.deltaBP;
    std::vector<uint8_t> greyed(fuel.CellCount(), 0);
    const CAsciiGrid& altFuel = *alt.m_landscape.m_fuelGrid.m_pRaster;
    for (size_t i = 0; i < greyed.size() && i < altFuel.m_cells.size(); ++i) {
        const float v = altFuel.m_cells[i];
        // Marks a cell that holds data but whose code the alternative's lookup does not count as
        // fuel; no-data cells stay 0. The no-data test comes first, so that such a value is never
        // converted to an integer.
        greyed[i] = !altFuel.IsNoData(v) && !alt.m_fuelLookup.IsFuel(static_cast<int32_t>(v)) ? 1 : 0;
    }
    DeltaRenderOptions options;
    options.title = "CHANGE IN BP, ALT - BASE (PERCENTAGE POINTS)";
    // The options hold pointers, so cells and greyed must outlive the RenderDeltaMap call.
    options.outlined = &cells.significant;
    options.greyed = &greyed;
    const std::string png = (std::filesystem::path(dir) / "delta_bp.png").string();
    if (!WritePng(RenderDeltaMap(delta, options), png)) {
        std::cerr << "ashvale compare: " << png << ": cannot be written\n";
        return 1;
    }
    // The summary reaches stdout only after the grids and the picture have been written, so a
    // failure above leaves stdout without it.
    std::cout << text;
    std::cout << "Outputs: " << dir << " (delta_bp.tif, delta_bp.png, base_only.tif, alt_only.tif, mcnemar_p.tif, "
                                       "significant.tif, paired_fires.csv, unpaired_draws.csv, summary.txt)\n";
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
    // The range starts at 1, so the default 0 can only mean that the option was not given.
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
    // args is captured by value to keep the shared object alive: the options above are bound to
    // its fields, and parsing fills them after this function has returned. context is held by
    // reference and must outlive the parse.
    command->callback([&context, args] { context.exitCode = Compare(*args); });
}

}  // namespace ashvale::app
