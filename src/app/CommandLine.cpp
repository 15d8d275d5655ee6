// Ashvale - command line
#include "app/CommandLine.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include <caldrix/Engine.h>
#include <caldrix/Version.h>

#include "app/Startup.h"
#include "app/commands/CommandList.h"
#include "engine/CaldrixComponent.h"
#include "platform/NearestName.h"
#include "platform/Paths.h"
#include "platform/ProgramVersion.h"

namespace ashvale::app {

namespace {

std::string VersionText() {
    return "ashvale " + ProgramVersion() + " (" + caldrix::VersionText() + ")";
}

// The status of a command line the program cannot take (an unknown option or command, a missing value).
constexpr int kUsageError = 2;

// A word that names no file and has no extension of the program's files is a mistyped command, not a
// project to open.
bool LooksLikeCommand(const std::string& word) {
    std::error_code ec;
    if (word.empty() || std::filesystem::exists(word, ec)) return false;
    return word.find_first_of("/\\.") == std::string::npos;
}

// The desktop application needs a display; without one the window system would end the process.
bool HasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* value = std::getenv(name);
        if (value && *value) return true;
    }
    return false;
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
        const int status = root.exit(e);  // --help and --version end with 0
        return status == 0 ? 0 : kUsageError;
    }
    if (!root.get_subcommands().empty()) return context.exitCode;

    if (LooksLikeCommand(file)) {
        std::vector<std::string> names;
        for (CLI::App* sub : root.get_subcommands([](CLI::App*) { return true; })) names.push_back(sub->get_name());
        const std::string nearest = NearestName(file, names);
        std::cerr << "ashvale: '" << file << "' is no command" << (nearest.empty() ? "" : "; did you mean '" + nearest + "'?")
                  << " (see 'ashvale --help')\n";
        return kUsageError;
    }
    if (desktop && !EndsWithNoCase(file, ".asvb") && !HasDisplay()) {
        std::cerr << "ashvale: no display for the desktop application (DISPLAY is not set); see 'ashvale --help' "
                     "for the commands\n";
        return 1;
    }

    // A batch job file never opens a window: the project runs unattended and the process ends.
    if (desktop && !EndsWithNoCase(file, ".asvb")) return desktop(argc, argv, file);
    if (!file.empty()) return OpenCommandLineFile(file);
    std::cerr << "ashvale: no desktop front end in this build; see 'ashvale --help' for the commands\n";
    return 1;
}

}  // namespace

}  // namespace ashvale::app
