// Ashvale - command line: `ashvale project dump|create`, the project's text form (JSON).
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/ProjectText.h"
#include "app/ProjectTextStrings.h"
#include "app/Startup.h"
#include "app/commands/Command.h"
#include "app/commands/CommandFiles.h"
#include "platform/MessageFormat.h"
#include "platform/Reporter.h"
#include "platform/TextFile.h"
#include "document/ASHVALEDoc.h"

namespace ashvale::app {

namespace {

// Turns a project document into JSON text and back. Dump opens a project file and writes its JSON
// to standard output or to a file. Create parses JSON, fills a fresh document from it, checks its
// paths and saves it as a project file. Both apply the startup settings to the document before
// loading anything into it, and both return an exit status that the subcommand callbacks store in
// the shared CommandContext. The "new" subcommand is hung on the same parent command but
// implemented elsewhere.
int Dump(const std::string& project, const std::string& output) {
    CCommandLineReporter reporter;
    CASHVALEDoc doc(reporter);
    ApplyStartup(Startup(reporter), doc);
    if (!doc.OnOpenDocument(project)) return 1;
    if (!OutputsSpareInputs("ashvale project dump", doc.InputFiles(), {output})) return 1;
    const bool toFile = !output.empty() && output != "-";
    // Only a file has a location to hand to ProjectToJsonBeside; for standard output, chosen by no
    // -o or by "-", the plain form is written.
    const std::string text = ProjectTextOf(toFile ? ProjectToJsonBeside(doc, output) : ProjectToJson(doc));
    if (!toFile) {
        std::cout << text << std::flush;
        // The flush comes before the test, so a full disk or a closed pipe shows up in the stream
        // state and becomes exit status 1.
        return std::cout ? 0 : 1;
    }
    std::string why;
    if (!WriteTextFile(output, text, &why)) {
        std::cerr << FormatMessage(ProjectTextText(IDS_PT_CANNOT_WRITE), {output}) << " (" << why << ")\n";
        return 1;
    }
    return 0;
}

int Create(const std::string& input, const std::string& output, bool force) {
    std::error_code exists;
    // With an error_code this overload does not throw: a path that cannot be examined counts as
    // absent, and the command goes on.
    if (!force && std::filesystem::exists(output, exists)) {
        std::cerr << "ashvale project create: " << FormatMessage(ProjectTextText(IDS_PT_OUTPUT_EXISTS), {output}) << "\n";
        return 1;
    }
    std::vector<std::string> messages;
    std::stringstream text;
    {
        std::ifstream in(input, std::ios::binary);
        if (in) text << in.rdbuf();
        // The insertion drains the buffer directly, so this tests whether the file opened. An
        // empty file passes and reaches ParseProjectText as an empty string.
        if (!in) {
            std::cerr << FormatMessage(ProjectTextText(IDS_PT_CANNOT_READ), {input}) << "\n";
            return 1;
        }
    }
    ProjectJson json;
    if (!ParseProjectText(text.str(), input, json, messages)) {
        for (const std::string& m : messages) std::cerr << m << "\n";
        return 1;
    }
    CCommandLineReporter reporter;
    CASHVALEDoc doc(reporter);
    ApplyStartup(Startup(reporter), doc);
    // The path is made absolute first because the parent of a bare name such as p.json is empty.
    const bool accepted =
        ProjectFromJson(json, doc, messages, std::filesystem::absolute(input).parent_path().string());
    for (const std::string& m : messages) std::cerr << m << "\n";
    if (!accepted) return 1;
    // The document knows the files it reads only once ProjectFromJson has filled it, so this check
    // cannot move up. The JSON file itself is added to the list.
    std::vector<std::string> inputs = doc.InputFiles();
    inputs.push_back(input);
    if (!OutputsSpareInputs("ashvale project create", inputs, {output})) return 1;
    // The document gets its path before OutputPathClash is asked, and the clash test comes before
    // the save, so a refused project leaves no file.
    doc.SetPathName(output);
    if (const std::string clash = doc.OutputPathClash(); !clash.empty()) {
        std::cerr << clash << "\n";
        return 1;
    }
    if (!doc.OnSaveDocument(output)) return 1;
    // The project is saved as given; what its run would refuse is told now rather than at the run.
    for (const std::string& failure : doc.RunCheckFailures())
        std::cerr << "warning: " << FormatMessage(ProjectTextText(IDS_PT_RUN_WOULD_REFUSE), {output, failure}) << "\n";
    for (const std::string& warning : doc.ProjectWarnings()) std::cerr << "warning: " << warning << "\n";
    return 0;
}

}  // namespace

// Defined in ProjectNewCommand.cpp; it must stay outside the unnamed namespace and keep this
// signature for the call below to link.
void AddProjectNewCommand(CLI::App& project, CommandContext& context);

void AddProjectCommand(CLI::App& root, CommandContext& context) {
    CLI::App* command = root.add_subcommand("project", "The text form (JSON) of a project: dump one, create one, or write a new one");
    // Exactly one subcommand is accepted per call, which is why dump and create can share one
    // Args.
    command->require_subcommand(1);
    struct Args {
        std::string in, out;
        bool force = false;
    };
    // Shared ownership keeps the values alive after this function returns: the options write into
    // them and the callbacks read them later, during parsing.
    auto args = std::make_shared<Args>();
    CLI::App* dump = command->add_subcommand("dump", "Write every setting, path and table of PROJECT.asv as JSON");
    dump->add_option("project", args->in, "Project file (.asv)")->required()->check(CLI::ExistingFile);
    dump->add_option("-o,--output", args->out, "JSON file to write (default: standard output)");
    dump->callback([&context, args] { context.exitCode = Dump(args->in, args->out); });
    CLI::App* create = command->add_subcommand(
        "create", "Build a project from its JSON form, reading the grids it names and checking it as the dialogs do, "
                  "and save it");
    create->add_option("json", args->in, "JSON text form of the project")->required()->check(CLI::ExistingFile);
    create->add_option("-o,--output", args->out, "Project file to write (.asv)")->required();
    create->add_flag("--force", args->force, "Overwrite the project file when it exists");
    create->callback([&context, args] { context.exitCode = Create(args->in, args->out, args->force); });
    AddProjectNewCommand(*command, context);
}

}  // namespace ashvale::app
