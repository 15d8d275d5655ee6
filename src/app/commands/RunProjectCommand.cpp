// Ashvale - command line: `ashvale run`, a project's Run command without a window.
#include <sched.h>
#include <unistd.h>

#include <cctype>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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
#include "simulation/MpiGroup.h"
#include "simulation/SimulationStrings.h"
#include "simulation/RunRecord.h"

namespace ashvale::app {

namespace {

// A process allowed fewer cores than its workers runs them in turns. mpirun binds each process of a
// run of one or two processes to one core unless told otherwise: the usual way to lose a machine's cores.
void WarnOfTooFewCores(int workers, bool shared) {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    // A single worker has nobody to take turns with, and when the system will not tell the allowed
    // cores there is nothing to compare, so both cases stay silent.
    if (workers <= 1 || ::sched_getaffinity(0, sizeof allowed, &allowed) != 0) return;
    const int cores = CPU_COUNT(&allowed);
    if (cores >= workers) return;
    std::cerr << "ashvale run: " << workers << " workers, but this process may use only " << cores
              << (cores == 1 ? " core" : " cores") << ": they take turns.";
    // The advice is added only under mpirun. For 8 workers it suggests --map-by slot:PE=8, one
    // core for each.
    if (shared)
        std::cerr << " mpirun binds each process to a core unless told otherwise: start it with --bind-to none, or "
                     "--map-by slot:PE="
                  << workers << ".";
    std::cerr << "\n";
}

// The defaults mark options that were not given. The throttle needs -1 because 0 is one of its
// levels, while 0 can serve for threads and for the precision, whose checks refuse it on the
// command line.
struct RunArgs {
    std::string project;
    int threads = 0;
    int throttle = -1;
    int memoryBudget = -1;
    bool quiet = false;
    bool sharedStreams = false;
    bool strict = false;
    std::string seedsFrom;
    double untilPrecision = 0.0;
};

// What the output files hold after a stop: the last auto-save of this run, or nothing of it.
void PrintStopState(const CASHVALEDoc& doc) {
    const CModelSetting& s = doc.m_settings;
    // Negative means that this run has saved nothing yet.
    const int saved = doc.m_collector.m_nSavedIteration;
    // Run mode 2 counts fires instead of iterations, so the message changes its unit and leaves
    // out the "of N" total, which is a number of iterations.
    const char* unit = s.m_nRunMode == 2 ? "fire" : "iteration";
    if (saved >= 0)
        std::cerr << "ashvale run: stopped: the output files hold the results up to " << unit << " " << saved
                  << (s.m_nRunMode == 2 ? "" : " of " + std::to_string(s.m_nIterations))
                  << " (the last auto-save); they are partial\n";
    else
        std::cerr << "ashvale run: stopped before the first auto-save: no results of this run were written; the BP "
                     "map, statistics and other outputs on disk (if any) are an earlier run's\n";
}

void PrintOutput(const char* label, const std::string& path) {
    if (!path.empty()) std::cout << label << NativePath(path) << "\n";
}

// True when `path` is a file written since `since` (the run log of this run, not of an earlier one).
bool WrittenSince(const std::string& path, std::filesystem::file_time_type since) {
    // A file that does not exist sets the error code and counts as not written, so callers need no
    // separate existence test.
    std::error_code ec;
    const auto written = std::filesystem::last_write_time(NativePath(path), ec);
    return !ec && written >= since;
}

// A project's text form given where a project file is wanted.
bool IsProjectText(const std::string& path) {
    // The extension decides first, in any letter case, and without opening the file.
    if (ToLower(ExtensionOf(path)) == ".json") return true;
    std::ifstream in(NativePath(path), std::ios::binary);
    char c = 0;
    // Skips leading white space and leaves the first other character in c. In an empty or
    // all-blank file the read fails, the stream turns false and the answer is no. The cast is
    // needed because isspace is undefined for negative char values.
    while (in.get(c) && std::isspace(static_cast<unsigned char>(c))) {
    }
    return in && c == '{';
}

// Runs one project from opening to summary. Settings are layered: the startup state first, command
// line overrides on top, then the document takes the result and opens the project; the seeds and
// the precision target come after that because they change the project's own settings. OnRun's
// result then picks the ending: 1 is success, 0 a refusal by the checks, -8 a stop, and other
// values are errors. Only result 1 gives exit status 0.
int RunProject(const RunArgs& a) {
    if (IsProjectText(a.project)) {
        std::cerr << "ashvale run: " << a.project
                  << " is the text form of a project, not a project file; make one first with\n"
                     "  ashvale project create "
                  << a.project << " -o PROJECT.asv\nthen run PROJECT.asv\n";
        return 1;
    }
    // Installed before startup and loading, so that a Ctrl-C during those is already caught by
    // these handlers.
    CStopRequest::InstallSignalHandlers();
    CProgressReporter reporter(CProgressReporter::StyleFor(a.quiet));
    StartupState state = Startup(reporter);
    // ApplyThrottle replaces the whole throttle, so it must come before --threads, which then
    // overwrites two fields: --throttle 0 --threads 6 ends as 6 workers of 1 thread.
    if (a.throttle >= 0) state.throttle = ApplyThrottle(a.throttle);
    if (a.threads > 0) {  // exactly that many fires at once
        state.throttle.m_nWorkers = a.threads;
        state.throttle.m_nThreadsPerWorker = 1;
    }
    if (a.memoryBudget >= 0) state.outputMemoryBudget = OutputMemoryBudget(a.memoryBudget);
    // The flag can only switch the shared order on; without it the startup value stands.
    if (a.sharedStreams) state.sharedStreamOrder = true;

    CASHVALEDoc doc(reporter);
    // Applied once all overrides are in the state; a later change to the state would not be seen
    // by this call.
    ApplyStartup(state, doc);
    // A process of a shared run that cannot start its part ends them all: the others would wait for it.
    const CMpiGroup& processes = CMpiGroup::World();
    // Each worker may use several engine threads, so 4 workers of 2 threads need 8 cores; a thread
    // count of 0 is taken as 1 so that the product does not vanish. Open MPI's mpirun sets the
    // variable even for a single process, where the group size alone would not reveal it.
    WarnOfTooFewCores(doc.m_nWorkers * std::max(1, doc.m_nEngineThreads), processes.Size() > 1 || std::getenv("OMPI_COMM_WORLD_SIZE") != nullptr);
    if (!doc.OnOpenDocument(a.project)) {
        if (processes.Size() > 1) processes.Abort("the project " + NativePath(a.project) + " could not be opened", 1);
        return 1;
    }
    // Taken after opening and kept, since the list is used twice: here for --strict, and after the
    // run for the warning.
    const std::vector<std::string> substitutions = doc.Substitutions();
    // Refused before the run starts, so no output is touched. Without --strict the same list is
    // only a warning.
    if (a.strict && !substitutions.empty()) {
        PrintSubstitutions(substitutions, "ashvale run: --strict: " + NativePath(a.project) +
                                              " could not be read whole; these inputs would be replaced:");
        if (processes.Size() > 1) processes.Abort("the project " + NativePath(a.project) + " could not be read whole", 1);
        return 1;
    }
    if (!a.seedsFrom.empty()) {
        // The seeds and draw order of an earlier run: the same fires again.
        CRunRecord record;
        std::string error;
        if (!record.Read(a.seedsFrom, error)) {
            std::cerr << "ashvale run: " << error << "\n";
            return 1;
        }
        // Must follow OnOpenDocument, as the seeds replace those of the opened project.
        record.ApplySeeds(doc.m_settings);
        // The record's draw order overrides both the settings file and --shared-streams: the same
        // seeds drawn in another order would give other fires.
        doc.m_bSharedStreamOrder = record.sharedStreamOrder;
    }
    // Changes the document in memory only; this command never saves the project. Without the
    // option the project's own target stays.
    if (a.untilPrecision > 0.0) doc.m_settings.m_dUntilPrecision = a.untilPrecision;
    // A quit asked for during loading ends here, before the run begins.
    if (reporter.QuitRequested()) return 1;
    // a little earlier than now: file times may be coarser than the clock
    const auto start = std::filesystem::file_time_type::clock::now() - std::chrono::seconds(2);
    const int result = doc.OnRun();
    // Result 0 means this process never started its fires, so the whole group is ended instead of
    // being left waiting for it.
    if (result == 0 && processes.Size() > 1)
        processes.Abort("the run of " + NativePath(a.project) + " stopped at its checks, before the first fire", 1);
    // Finishes the progress display before the lines below are printed, and does so in every
    // process that gets here, as only process 0 goes on to the report.
    reporter.Finish(result == 1);

    const CModelSetting& s = doc.m_settings;
    // The other processes of a shared run leave the report to process 0.
    if (!processes.IsRoot()) return result == 1 ? 0 : 1;
    // Left out for result 0, because a run that did not start used no inputs, replaced or not.
    if (!substitutions.empty() && result != 0)
        PrintSubstitutions(substitutions, "ashvale run: warning: the run used replaced inputs (listed in the run log "
                                          "and the run record; --strict refuses such a project):");
    // Only adds what the files on disk hold; a stopped run still falls through to the general
    // message at the end and returns 1.
    if (result == -8) PrintStopState(doc);
    // Paths go to standard output, while warnings and errors go to stderr, so a script can read
    // the list alone. PrintOutput skips the empty paths.
    if (result == 1) {
        PrintOutput("BP map: ", s.m_csBPMapFile);
        PrintOutput("Statistics: ", s.m_csStatisticsFile);
        PrintOutput("Run log: ", RunLogPathFor(s.m_csBPMapFile, s.m_bRunLogForAnyMapExtension));
        PrintOutput("Burn iteration table: ", s.m_csBurnIterationFile);
        PrintOutput("Perimeters: ", s.m_csPerimeterFile);
        PrintOutput("Replay ignition list: ", s.m_csReplayListFile);
        // The report has no path setting of its own here; it is derived from the map: out/bp.asc
        // gives out/bp.report.html.
        if (s.m_bRunReport) PrintOutput("Run report: ", WithoutExtension(s.m_csBPMapFile) + ".report.html");
        return 0;
    }
    // Result 0 is a project that the run's checks refused (their message is above): nothing ran.
    if (result == 0) {
        std::cerr << "ashvale run: the run did not start: the project failed the check shown above\n";
        return 1;
    }
    // Starts from the normal log and switches to the failed one only if that was written during
    // this run, since an older failed log may still lie beside the map.
    std::string log = RunLogPathFor(s.m_csBPMapFile, s.m_bRunLogForAnyMapExtension);
    if (WrittenSince(FailedRunLogPathFor(log), start)) log = FailedRunLogPathFor(log);
    std::cerr << "ashvale run: the run ended with result " << result << ": " << ResultMessage(result);
    // Tested again for the chosen log, so that the user is never sent to the log of an earlier
    // run.
    if (WrittenSince(log, start))
        std::cerr << " (see " << NativePath(log) << ")";
    else
        std::cerr << " (no run log was written at " << NativePath(log) << ")";
    std::cerr << "\n";
    return 1;
}

}  // namespace

void AddRunCommand(CLI::App& root, CommandContext& context) {
    CLI::App* command = root.add_subcommand("run", "Run a project (.asv) unattended");
    // Outlives this function through the callback's copy of the pointer; the options write into it
    // during parsing.
    auto args = std::make_shared<RunArgs>();
    command->add_option("project", args->project, "Project file (.asv)")->required()->check(CLI::ExistingFile);
    // The lower bound of 1 keeps 0 free to mean "not given" in RunProject.
    command->add_option("--threads", args->threads, "Fires simulated at the same time (default: the throttle's workers x engine threads per worker)")
        ->check(CLI::Range(1, 4096));
    command->add_option("--throttle", args->throttle,
                        "0 fewer, 1 normal, 2 lots of processes (default: the settings file, else 1)")
        ->check(CLI::Range(0, 2));
    command->add_option("--memory-budget", args->memoryBudget,
                        "MiB the per-cell values of the median, percentile and raw outputs (and the values of "
                        "every per-cell output that arrive while an auto-save writes it) may hold in memory "
                        "before they go to disk (default: the settings file, else a quarter of the memory)")
        ->check(CLI::Range(1, 1 << 30));
    command->add_flag("-q,--quiet", args->quiet, "No progress on stderr (messages still show)");
    command->add_flag("--shared-streams", args->sharedStreams,
                      "Draw every fire from the run's four shared streams in the order the workers reach them\n"
                      "(the same fires again only on one worker; default: each iteration has streams of its own)");
    command->add_flag("--strict", args->strict,
                      "Refuse a project whose stored inputs cannot be read whole (a damaged lookup table, an\n"
                      "unreadable zone grid...) instead of running with their replacements");
    // The file must exist at parse time; whether it is a usable run record is found out by
    // CRunRecord::Read in RunProject.
    command->add_option("--seeds-from", args->seedsFrom,
                        "Run record (.run.json, written beside every run log) whose seeds and draw order to reuse")
        ->check(CLI::ExistingFile);
    command->add_option("--until-precision", args->untilPrecision,
                        "Stop when every burned cell's 95% half-width (Wilson score interval) is below P percentage\n"
                        "points, or at the number of iterations, whichever comes first; checked at each auto-save\n"
                        "(every 100 iterations when auto-save is off), so the run ends at the same iteration on any\n"
                        "number of workers and processes")
        ->type_name("P")
        ->check(CLI::Validator(
            [](const std::string& text) {
                // strtod leaves end at the first character it could not use, so "0.5" ends at the
                // terminator and "5%" is refused at the percent sign.
                char* end = nullptr;
                const double value = std::strtod(text.c_str(), &end);
                // The range test is written as a negation so that "nan", which strtod accepts, is
                // refused too: comparisons with it are false.
                if (text.empty() || *end != '\0' || !(value > 0.0 && value <= 100.0))
                    return "the precision target must be a number of percentage points above 0 and at most 100, not " + text;
                // An empty string tells CLI11 that the value is valid; other text is taken as the
                // error message.
                return std::string();
            },
            ""));
    command->footer(
        "Exit status 0 when the run succeeds, 1 when the project cannot be opened, fails the run's checks or the\n"
        "run ends with an error (the message says which). Ctrl-C stops the run once the fires in progress have\n"
        "grown: the run ends as stopped and the BP map, statistics and other grids and tables are not written\n"
        "(those of the last auto-save, if any, stay as they were; stderr says which iteration they hold); the\n"
        "perimeter layer keeps the fires grown so far, and the run log records the stop. A run that ends\n"
        "without leaving results of its own keeps an earlier run's log and record beside the map and writes\n"
        "its own as <map>.failed.log and <map>.failed.run.json. Progress goes to stderr: a bar on a terminal, else one\n"
        "line per percent or per second, whichever is rarer.\n"
        "Settings file: $XDG_CONFIG_HOME/Ashvale/ashvale.conf, [Settings] Throttle=0|1|2,\n"
        "SharedStreamOrder=0|1, MemoryBudgetMB=N, RunLogInLanguage=0|1 (the run log's times and progress in\n"
        "the user's language too).\n"
        "\n"
        "Outputs (columns and units):\n"
        "  BP map (.asc/.tif)   percent of iterations that burned each cell (burn counts with 'as count').\n"
        "  statistics (.csv)    one row per fire: fire, iteration, x_coord and y_coord (ignition, map units\n"
        "                       of the fuel grid's reference system), cause, season, zone (fire zone), wx_zone,\n"
        "                       sp_event (spread-event days), hrs_burning (hours of all those days), ign_fuel\n"
        "                       (fuel code of the ignition cell), tot_ab (burned area, ha), then the burned\n"
        "                       area (ha) in each fuel type of the grid.\n"
        "  <BP map>_map_stats.csv  convergence, one row per auto-save: time, iterations, fires, mean BP\n"
        "                       (fraction), then between this BP map and the last (cum.) and between odd and\n"
        "                       even iterations (ind.): mean relative diff |p-q|/max(p,q), relative change of\n"
        "                       1-p, absolute diff |p-q|, relative_log |ln p - ln q|/|ln p|.\n"
        "  burn iterations, raw tables (.csv)  one line per cell: column (from 1, west to east), row (from\n"
        "                       1 at the bottom, south to north), then its values (iterations that burned it;\n"
        "                       fire intensity kW/m, rate of spread m/min, fuel consumption kg/m^2, crown\n"
        "                       fraction burned %), as many as it has: lines differ in length.\n"
        "  replay list (.csv)   x_coord, y_coord (map units), wseed, sseed (the fire's weather and spread\n"
        "                       seeds), season.\n"
        "  perimeters           one (multi)polygon per fire with the statistics' fields (column and row are\n"
        "                       the ignition's map x and y); names cut to 10 characters in shapefiles only.");
    // The whole run takes place inside this callback, so the context must still exist when parsing
    // calls it.
    command->callback([&context, args] { context.exitCode = RunProject(*args); });
}

}  // namespace ashvale::app
