// Ashvale - command line
#include "app/CommandLine.h"

#include <cstdio>
#include <iostream>
#include <new>
#include <string>

#include <caldrix/Engine.h>
#include <caldrix/Version.h>

#include "app/Startup.h"
#include "app/commands/CommandList.h"
#include "engine/CaldrixComponent.h"
#include "platform/Paths.h"
#include "platform/ProgramVersion.h"

namespace ashvale::app {

namespace {

std::string VersionText() {
    return "ashvale " + ProgramVersion() + " (" + caldrix::VersionText() + ")";
}

}  // namespace

namespace {

int RunParsed(int argc, char** argv, const DesktopStart& desktop);

}  // namespace

int RunCommandLine(int argc, char** argv, const DesktopStart& desktop) {
    // The last resort: every input is checked against what memory holds before it is read, but an
    // allocation can still fail (memory taken by others); the process then says so and ends.
    try {
        return RunParsed(argc, argv, desktop);
    } catch (const std::bad_alloc&) {
        std::cerr << "ashvale: out of memory: the work needed more memory than this process could get\n";
        return 1;
    }
}

namespace {

int RunParsed(int argc, char** argv, const DesktopStart& desktop) {
    // Every engine instance of this process is our own caldrix engine.
    SetEngineFactory([]() -> std::unique_ptr<caldrix::IEngine> { return caldrix::CreateEngine(); });
    CStringTable::Instance().SetLanguage(LanguageFromEnvironment());
    CLI::App root{"Ashvale: wildfire burn-probability analysis by Monte-Carlo fire growth", "ashvale"};
    root.set_version_flag("--version", VersionText());
    root.require_subcommand(0, 1);
    root.fallthrough(false);

    std::string file;
    root.add_option("file", file, "A project (.asv) to open or a batch job file (.asvb) to run");

    CommandContext context;
    for (AddCommandFn add : AllCommands()) add(root, context);
    // Every sub-command answers --version too.
    for (CLI::App* sub : root.get_subcommands([](CLI::App*) { return true; }))
        sub->set_version_flag("--version", VersionText());

    try {
        root.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return root.exit(e);
    }
    if (!root.get_subcommands().empty()) return context.exitCode;

    // A batch job file never opens a window: the project runs unattended and the process ends.
    if (desktop && !EndsWithNoCase(file, ".asvb")) return desktop(argc, argv, file);
    if (!file.empty()) return OpenCommandLineFile(file);
    std::cerr << "ashvale: no desktop front end in this build; see 'ashvale --help' for the commands\n";
    return 1;
}

}  // namespace

}  // namespace ashvale::app
