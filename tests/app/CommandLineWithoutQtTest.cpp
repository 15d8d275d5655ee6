// The command-line program loads no Qt: it starts the desktop front end's executable beside it to open
// a window (and says so when that executable is missing, its sub-commands still working), and draws
// chart pictures through a module loaded only then.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "support/TestFiles.h"

namespace fs = std::filesystem;
using ashvale::test::RunCapturing;
using ashvale::test::RunShell;

TEST(CommandLineWithoutQt, the_program_links_no_qt_library) {
    const auto libraries = RunCapturing({"ldd", ASHVALE_BINARY});
    ASSERT_EQ(libraries.exitCode, 0) << libraries.output;
    EXPECT_NE(libraries.output.find("libgdal"), std::string::npos) << libraries.output;
    EXPECT_EQ(libraries.output.find("libQt"), std::string::npos) << libraries.output;
}

TEST(CommandLineWithoutQt, a_missing_desktop_front_end_is_named_and_the_sub_commands_still_work) {
    const fs::path folder = fs::temp_directory_path() / ("ashvale_alone_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path alone = folder / "ashvale";  // without ashvale-desktop beside it
    fs::copy_file(ASHVALE_BINARY, alone);
    const std::string project = (folder / "demo" / "demo.asv").string();
    ASSERT_EQ(RunCapturing({alone.string(), "demo", (folder / "demo").string(), "--size", "50", "--iterations", "1"})
                  .exitCode,
              0);

#ifdef ASHVALE_DESKTOP_BESIDE  // (a build without the desktop front end takes a project file otherwise)
    const auto window = RunShell("QT_QPA_PLATFORM=offscreen '" + alone.string() + "' '" + project + "'");
    EXPECT_EQ(window.exitCode, 1);
    EXPECT_NE(window.output.find("the desktop front end (" + (folder / "ashvale-desktop").string() +
                                 ") cannot be started: No such file or directory"),
              std::string::npos)
        << window.output;
#endif

    const auto run = RunCapturing({alone.string(), "run", project, "-q"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(fs::exists(folder / "demo" / "outputs" / "bp.asc"));
    fs::remove_all(folder);
}
