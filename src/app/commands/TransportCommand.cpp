// Ashvale - command line: `ashvale transport export|import`, transport files.
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/Startup.h"
#include "app/commands/Command.h"
#include "app/commands/CommandFiles.h"
#include "platform/Reporter.h"
#include "document/ASHVALEDoc.h"
#include "document/ProjectFile.h"

namespace ashvale::app {

namespace {

// Adds the transport command and runs its export and import. Parsing fills one shared Args, the
// chosen callback passes it to Export or Import, and the returned 0 or 1 becomes the context's
// exit code. Both set up a reporter and a document, apply the startup settings, load the source,
// check the names to be written and only then write the output. A step that fails ends the run
// with 1, and the output path is printed only after success.
int Export(const std::string& project, const std::string& output) {
    CCommandLineReporter reporter;
    CASHVALEDoc doc(reporter);
    ApplyStartup(Startup(reporter), doc);
    if (!doc.OnOpenDocument(project)) return 1;
    if (!OutputsSpareInputs("ashvale transport export", doc.InputFiles(), {output})) return 1;
    if (!ExportTransportFile(doc, output)) return 1;
    std::cout << output << "\n";
    return 0;
}

int Import(const std::string& input, const std::string& output, bool force) {
    // Declared before the document, which is built on it, so that it is destroyed after the
    // document.
    CCommandLineReporter reporter;
    CASHVALEDoc doc(reporter);
    ApplyStartup(Startup(reporter), doc);
    if (!ImportTransportFile(doc, input)) return 1;
    // (the files written replace what is at their names, links included: only the input must be spared)
    const std::vector<std::string> written = FilesWrittenBeside(doc, output);
    // The names in `written` come from the imported document, so this check can only follow the
    // import, but it must precede the save.
    if (!OutputsSpareInputs("ashvale transport import", {input}, {}, written)) return 1;
    if (!force) {
        for (const std::string& file : written) {
            std::error_code ec;
            // symlink_status looks at the link itself, so a link whose target is gone still counts
            // as existing. A status that cannot be read gives a type other than not_found, which
            // also stops the import unless --force is given.
            if (std::filesystem::symlink_status(file, ec).type() != std::filesystem::file_type::not_found) {
                std::cerr << "ashvale transport import: " << file << " exists (--force overwrites it)\n";
                return 1;
            }
        }
    }
    // The imported inputs live in temporary files that disappear with the project: the saved project
    // gets copies beside it, named after it.
    if (!SaveWithInputsBeside(doc, output, force)) return 1;
    std::cout << output << "\n";
    return 0;
}

}  // namespace

void AddTransportCommand(CLI::App& root, CommandContext& context) {
    CLI::App* command = root.add_subcommand("transport", "Export a project with its inputs to one file, or import one");
    command->require_subcommand(1);
    struct Args {
        std::string in, out;
        bool force = false;
    };
    // The callbacks run during parsing, after this function has returned, so each holds a share of
    // the Args. Both subcommands can use the same fields because exactly one of them is required
    // per run. The context is captured by reference and must outlive the parsing.
    auto args = std::make_shared<Args>();
    CLI::App* exp = command->add_subcommand("export", "Write PROJECT.asv and the contents of its inputs to OUT.asvT");
    exp->add_option("project", args->in, "Project file (.asv)")->required()->check(CLI::ExistingFile);
    exp->add_option("output", args->out, "Transport file to write (.asvT)")->required();
    exp->callback([&context, args] { context.exitCode = Export(args->in, args->out); });
    CLI::App* imp = command->add_subcommand(
        "import", "Read IN.asvT and save it as OUT.asv, its inputs written beside it; outputs go to IN's folder");
    imp->add_option("input", args->in, "Transport file (.asvT)")->required()->check(CLI::ExistingFile);
    imp->add_option("output", args->out, "Project file to write (.asv)")->required();
    imp->add_flag("--force", args->force, "Overwrite OUT.asv and the inputs beside it when they exist");
    imp->callback([&context, args] { context.exitCode = Import(args->in, args->out, args->force); });
}

}  // namespace ashvale::app
