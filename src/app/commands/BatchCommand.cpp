// Ashvale - command line: `ashvale batch` and `ashvale replicate`.
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/BatchRun.h"
#include "app/ProgressReporter.h"
#include "app/Replication.h"
#include "app/Startup.h"
#include "app/commands/Command.h"
#include "app/commands/CommandFiles.h"
#include "platform/Archive.h"
#include "platform/Paths.h"
#include "document/ASHVALEDoc.h"

namespace ashvale::app {

namespace {

// The list and its projects are not to be lost to the batch log or a job file (a job file is made
// and removed for each entry: two entries of one project share it).
bool BatchSparesItsInputs(const std::string& list) {
    std::vector<std::string> projects, jobs;
    if (!ReadBatchList(list, projects)) return true;  // (the batch reports it)
    // Entries may still carry their line end, which would spoil the comparison of paths, so it is
    // cut off in place. Blank entries get no job file.
    for (std::string& project : projects) {
        if (!project.empty() && project.back() == '\n') project.pop_back();
        if (!project.empty()) jobs.push_back(BatchJobPathFor(NativePath(project)));
    }
    // The list is added after the loop so that no job file name is derived from it, yet it counts
    // as an input to be kept. The job files go in a separate argument from the log because two
    // entries may share one.
    projects.push_back(list);
    return OutputsSpareInputs("ashvale batch", projects, {BatchLogPathFor(list)}, jobs);
}

// The clash check comes first, so a refused list starts no process and returns 1 with the reason
// on stderr.
int RunBatchList(const std::string& list, bool force, bool quiet, bool strict) {
    if (!BatchSparesItsInputs(list)) return 1;
    // Each job's process reads the setting from its environment: a project with replaced inputs
    // ends with a non-zero code, which makes the batch fail.
    if (strict) ::setenv(kStrictEnvironment, "1", 1);
    CProgressReporter reporter(CProgressReporter::StyleFor(quiet));
    CSpawnLauncher launcher;
    BatchEnvironment env;
    env.executable = OwnExecutablePath();
    env.launcher = &launcher;
    env.overwriteJobFiles = force;
    // Without --strict a project that ran but ended with a non-zero code does not fail the batch;
    // with it, it does.
    env.failOnExitCode = strict;
    const bool ok = RunBatch(list, env, reporter);
    // Printed for a failed batch too, as the log is where the user looks for the cause.
    std::cout << "Batch log: " << BatchLogPathFor(list) << "\n";
    return ok ? 0 : 1;
}

// Everything that can refuse the command (opening, --strict, the clash check) comes before
// RunReplication, so a refusal leaves no replicate started.
int RunReplicates(const std::string& project, int replicates, bool quiet, bool strict) {
    CProgressReporter reporter(CProgressReporter::StyleFor(quiet));
    CASHVALEDoc doc(reporter);
    // Start-up comes before opening, so the document already has the engine texts and throttle
    // when it reads the project.
    ApplyStartup(Startup(reporter), doc);
    if (!doc.OnOpenDocument(project)) return 1;
    // The replicates run saved copies of the project as read: its replacements are settled here.
    const std::vector<std::string> substitutions = doc.Substitutions();
    if (strict && !substitutions.empty()) {
        PrintSubstitutions(substitutions, "ashvale replicate: --strict: " + NativePath(project) +
                                              " could not be read whole; these inputs would be replaced:");
        return 1;
    }
    // Must be set before PrepareReplicateNames, which takes the number of digits from it: 12
    // replicates give two digits, so the numbers run from 01 to 12.
    doc.m_settings.m_nReplicates = replicates;
    {
        // Each replicate's project is written, run and removed beside the project.
        CModelSetting numbered = doc.m_settings;
        PrepareReplicateNames(numbered, doc.GetPathName());
        std::vector<std::string> copies;
        // Collects each project copy the run will write and later delete, since any one of them
        // could bear the name of an input.
        for (int i = 1; i <= replicates; ++i) {
            ApplyReplicateNames(numbered, i);
            copies.push_back(numbered.m_csReplicateProject);
        }
        // The log is checked as an output and the numbered projects as companions, against the
        // files the document reads.
        if (!OutputsSpareInputs("ashvale replicate", doc.InputFiles(),
                                {ReplicationLogPathFor(NativePath(doc.GetPathName()))}, copies))
            return 1;
    }
    CSpawnLauncher launcher;
    ReplicationInputs in;
    in.projectPath = doc.GetPathName();
    // These are the settings of the same document that writeProject stores, not a copy, so the
    // names RunReplication sets for a replicate belong to the project being saved.
    in.settings = &doc.m_settings;
    in.reporter = &reporter;
    in.environment.executable = OwnExecutablePath();
    in.environment.launcher = &launcher;
    // doc is captured by reference, which holds because RunReplication is called and finished
    // within this function. The archive is closed before returning, so the file is complete when
    // the second instance opens it.
    in.writeProject = [&doc](const std::string& path) {
        CArchive ar = CArchive::OpenForStore(path);
        doc.Serialize(ar);
        ar.Close();
    };
    const bool ok = RunReplication(in);
    // Reached with replacements only when --strict was not given. The warning is printed whether
    // or not the replication succeeded; the log's path below only on success.
    if (!substitutions.empty())
        PrintSubstitutions(substitutions, "ashvale replicate: warning: every replicate used replaced inputs "
                                          "(--strict refuses such a project):");
    if (!ok) return 1;
    std::cout << "Replication log: " << ReplicationLogPathFor(NativePath(in.projectPath)) << "\n";
    return 0;
}

}  // namespace

void AddBatchCommand(CLI::App& root, CommandContext& context) {
    CLI::App* batch = root.add_subcommand("batch", "Run every project of a list, one after the other");
    struct BatchArgs {
        std::string list;
        bool force = false;
        bool quiet = false;
        bool strict = false;
    };
    // The options are written during parsing, after this function has returned, so they live in a
    // shared pointer that the callback also holds. context is captured by reference and must
    // outlive the parsing.
    auto list = std::make_shared<BatchArgs>();
    batch->add_option("list", list->list, "Text file with one project path (.asv) per line")->required();
    batch->add_flag("--force", list->force, "Replace a file named like a batch job file (PROJECT.asvb) that exists");
    batch->add_flag("-q,--quiet", list->quiet, "No progress on stderr (messages still show)");
    batch->add_flag("--strict", list->strict,
                    "A project whose stored inputs cannot be read whole is not run and fails the batch");
    batch->footer(
        "Each project runs in its own process (the program started with a .asvb job file).\n"
        "The batch log is the list's name with .txt replaced by .log (or .log appended).\n"
        "Each job file PROJECT.asvb exists while its project runs; an existing file of that name is left\n"
        "alone (and the project not run) unless --force is given.\n"
        "Exit status 0 when every listed project could be run (with --strict: and every run succeeded).");
    batch->callback(
        [&context, list] { context.exitCode = RunBatchList(list->list, list->force, list->quiet, list->strict); });

    CLI::App* replicate = root.add_subcommand("replicate", "Run a project N times, each with numbered outputs");
    struct Args {
        std::string project;
        int replicates = 0;
        bool quiet = false;
        bool strict = false;
    };
    auto args = std::make_shared<Args>();
    replicate->add_option("project", args->project, "Project file (.asv)")->required()->check(CLI::ExistingFile);
    // The range repeats kMinReplicates and kMaxReplicates of Replication.h, so the two must be
    // changed together. A number such as 1 is refused while parsing, before the callback runs.
    replicate->add_option("replicates", args->replicates, "Number of replicates (2 to 99999)")
        ->required()
        ->check(CLI::Range(2, 99999));
    replicate->add_flag("-q,--quiet", args->quiet, "No progress on stderr (messages still show)");
    replicate->add_flag("--strict", args->strict,
                        "Refuse a project whose stored inputs cannot be read whole instead of running with their\n"
                        "replacements");
    replicate->footer(
        "Replicate i writes its outputs (and its run log) under names ending in _i, zero-padded to the\n"
        "digits of N. The log is PROJECT.Replicate.log.");
    // The callback returns nothing; the status reaches the caller through context.exitCode.
    replicate->callback([&context, args] { context.exitCode = RunReplicates(args->project, args->replicates, args->quiet, args->strict);
    });
}

}  // namespace ashvale::app
