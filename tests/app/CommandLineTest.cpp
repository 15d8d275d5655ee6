// The program as its users start it: the demo project run, drawn, moved with a transport file and
// run again elsewhere; batch job files and exit statuses.
#include <gtest/gtest.h>

#include <gdal.h>

#include <sched.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/BatchRun.h"
#include "app/ChildProcess.h"
#include "app/CommandLine.h"
#include "support/TestFiles.h"

using namespace ashvale::app;
namespace fs = std::filesystem;

namespace {

// Starts the built program as a child process and checks its exit status, its messages and the
// files it leaves, mostly on one demo project made once for the suite. The CommandLineDispatch
// tests need no project: they call RunCommandLine in this process with a callback in the window's
// place that notes whether it was called. Since root and project are shared, a test that moves the
// demo away or narrows this process's cores undoes that before it checks the results.
class CommandLineTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        root = fs::temp_directory_path() / ("ashvale_cli_" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
        // One small demo project for the whole suite.
        ASSERT_EQ(Run({"demo", (root / "demo").string(), "--size", "60", "--iterations", "8"}).exitCode, 0);
        project = (root / "demo" / "demo.asv").string();
    }
    static void TearDownTestSuite() { fs::remove_all(root); }

    // Takes the arguments by value because the program's own path has to go in front of them as
    // the first word.
    static ChildOutcome Run(std::vector<std::string> args) {
        args.insert(args.begin(), ASHVALE_BINARY);
        CSpawnLauncher launcher;
        return launcher.RunAndWait(args);
    }

    static fs::path root;
    static std::string project;
};

fs::path CommandLineTest::root;
std::string CommandLineTest::project;

TEST_F(CommandLineTest, demo_runs_and_its_map_is_drawn) {
    ChildOutcome run = Run({"run", project, "--threads", "2"});
    // An exit code means something just when the child's status could be had, so this comes first
    // and ends the test if it fails.
    ASSERT_TRUE(run.exitAvailable);
    EXPECT_EQ(run.exitCode, 0);
    const fs::path out = root / "demo" / "outputs";
    EXPECT_TRUE(fs::exists(out / "bp.asc"));
    EXPECT_TRUE(fs::exists(out / "statistics.csv"));
    EXPECT_GT(fs::file_size(out / "statistics.csv"), 200u);
    EXPECT_EQ(Run({"render", (out / "bp.asc").string(), (out / "bp.png").string(), "--fuel",
                   (root / "demo" / "fuels.asc").string()})
                  .exitCode,
              0);
    std::ifstream png(out / "bp.png", std::ios::binary);
    // A PNG file starts with one non-text byte followed by the letters PNG, hence the three
    // characters from position 1. The zeros make a missing or short file fail the comparison.
    char magic[8] = {};
    png.read(magic, 8);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
    // --width is the picture's width, whatever the map's columns (60 here)
    ASSERT_EQ(Run({"render", (out / "bp.asc").string(), (out / "bp100.png").string(), "--width", "100"}).exitCode, 0);
    GDALAllRegister();
    GDALDatasetH picture = GDALOpen((out / "bp100.png").c_str(), GA_ReadOnly);
    ASSERT_TRUE(picture);
    // 100 is not a multiple of the map's 60 columns, so a picture drawn with a whole number of
    // pixels per cell would not pass.
    EXPECT_EQ(GDALGetRasterXSize(picture), 100);
    GDALClose(picture);
    EXPECT_EQ(Run({"render", (out / "none.asc").string(), (out / "x.png").string()}).exitCode, 1);
}

TEST_F(CommandLineTest, transport_file_moves_the_project_to_a_folder_without_its_inputs) {
    const fs::path transport = root / "moved.asvT";
    ASSERT_EQ(Run({"transport", "export", project, transport.string()}).exitCode, 0);
    // Copy the demo elsewhere, hide the original inputs, import and run there.
    const fs::path other = root / "other";
    fs::create_directories(other);
    // The file leaves the folder it was written in, so the import cannot lean on its first place.
    fs::rename(transport, other / "moved.asvT");
    // Hides the inputs: a path in the imported project that still led to the demo would now find
    // nothing.
    fs::rename(root / "demo", root / "hidden");
    // Both outcomes are kept and checked after the demo is back under its name. A check that ended
    // the test in between would leave the suite's other tests without their project.
    const ChildOutcome imported = Run({"transport", "import", (other / "moved.asvT").string(), (other / "p.asv").string()});
    const ChildOutcome run = Run({"run", (other / "p.asv").string()});
    fs::rename(root / "hidden", root / "demo");
    EXPECT_EQ(imported.exitCode, 0);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(fs::exists(other / "p_fuel.asc"));
    EXPECT_TRUE(fs::exists(other / "bp.asc"));  // outputs beside the transport file
    EXPECT_TRUE(fs::exists(other / "statistics.csv"));
}

// Goes from project to text, to a new project and to text again. Equal texts show that creating a
// project loses nothing the dump can show.
TEST_F(CommandLineTest, text_form_is_stable_and_a_created_project_runs) {
    const std::string a = (root / "a.json").string(), b = (root / "b.asv").string(), c = (root / "c.json").string();
    ASSERT_EQ(Run({"project", "dump", project, "-o", a}).exitCode, 0);
    ASSERT_EQ(Run({"project", "create", a, "-o", b}).exitCode, 0);
    ASSERT_EQ(Run({"project", "dump", b, "-o", c}).exitCode, 0);
    std::ifstream fa(a), fc(c);
    const std::string ta((std::istreambuf_iterator<char>(fa)), std::istreambuf_iterator<char>());
    const std::string tc((std::istreambuf_iterator<char>(fc)), std::istreambuf_iterator<char>());
    // Two files that could not be read would both be empty and count as equal.
    EXPECT_GT(ta.size(), 1000u);
    EXPECT_EQ(ta, tc);
    EXPECT_EQ(Run({"run", b}).exitCode, 0);
}

TEST_F(CommandLineTest, batch_job_files_and_exit_statuses) {
    const std::string good = (root / "good.asvb").string();
    WriteBatchJob(good, project);
    EXPECT_EQ(Run({good}).exitCode, 0);
    // The ending in capitals must be taken for a batch job as well.
    const std::string missing = (root / "MISSING.ASVB").string();
    WriteBatchJob(missing, (root / "nowhere.asv").string());
    const ChildOutcome m = Run({missing});
    EXPECT_TRUE(m.exitAvailable);
    // A POSIX parent gets just the low 8 bits of an exit status, so -1 leaves the child as 255 and
    // the launcher has to report it as -1 again.
    EXPECT_EQ(m.exitCode, -1);
    // A project that fails its checks: the run's exit status is not 0.
    std::ofstream(root / "empty.asv").close();
    EXPECT_NE(Run({"run", (root / "empty.asv").string()}).exitCode, 0);
    EXPECT_NE(Run({"run", (root / "nowhere.asv").string()}).exitCode, 0);
    for (const char* sub : {"run", "batch", "replicate", "transport", "demo", "render"})
        EXPECT_EQ(Run({sub, "--help"}).exitCode, 0) << sub;
}

// Without a sub-command, a project or nothing opens the desktop application; a batch job file
// never does (it runs unattended, here failing to read a missing job file).
TEST(CommandLineDispatch, project_or_nothing_opens_the_window_and_batch_jobs_never_do) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);  // a display for the window
    // `window` says whether the callback must be called, and `file` what it must be given; a case
    // without a window leaves the file empty.
    struct Case {
        std::vector<std::string> args;
        bool window;
        std::string file;
    };
    const std::vector<Case> cases = {
        {{}, true, ""},
        {{"area.asv"}, true, "area.asv"},
        {{"/nowhere/JOB.ASVB"}, false, ""},
    };
    for (const Case& c : cases) {
        // argv points into these strings, so the list is completed before the first pointer is
        // taken: adding a word later could move them.
        std::vector<std::string> words = {"ashvale"};
        words.insert(words.end(), c.args.begin(), c.args.end());
        std::vector<char*> argv;
        for (std::string& word : words) argv.push_back(word.data());
        bool opened = false;
        std::string file;
        const int status = RunCommandLine(static_cast<int>(argv.size()), argv.data(),
                                          [&](int, char**, const std::string& f) {
                                              opened = true;
                                              file = f;
                                              return 0;
                                          });
        EXPECT_EQ(opened, c.window) << words.back();
        EXPECT_EQ(file, c.file);
        // The status is read in this process and has not passed through an exit, so -1 arrives
        // unchanged.
        if (!c.window) {
            EXPECT_EQ(status, -1);
        }
    }
}

// A mistyped sub-command is no project to open in a window, and without a display no window opens.
TEST(CommandLineDispatch, a_mistyped_command_or_no_display_opens_no_window) {
    // Clears `opened` on each call, so that one case cannot carry its result into the next.
    auto dispatch = [](std::vector<std::string> words, bool& opened) {
        std::vector<char*> argv;
        for (std::string& word : words) argv.push_back(word.data());
        opened = false;
        return RunCommandLine(static_cast<int>(argv.size()), argv.data(), [&](int, char**, const std::string&) {
            opened = true;
            return 0;
        });
    };
    bool opened = false;
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // A word that is neither a command nor a project file ends with status 2, the same as an
    // unknown option of a real command below; area.asv in the test above opens the window.
    EXPECT_EQ(dispatch({"ashvale", "rnu"}, opened), 2);
    EXPECT_FALSE(opened);
    EXPECT_EQ(dispatch({"ashvale", "run", "--no-such-flag"}, opened), 2);
    // The values are copied into strings because the pointers from getenv need not outlast the
    // unsetenv calls. An unset variable is kept as an empty string.
    const std::string saved[] = {std::getenv("QT_QPA_PLATFORM") ? std::getenv("QT_QPA_PLATFORM") : "",
                                 std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "",
                                 std::getenv("WAYLAND_DISPLAY") ? std::getenv("WAYLAND_DISPLAY") : ""};
    // Each of the three can give Qt a platform or display to use, so all have to go before the
    // program can find itself without one.
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) ::unsetenv(name);
    // Status 1 and not 2: the command line was right, there was just nowhere to open the window.
    EXPECT_EQ(dispatch({"ashvale"}, opened), 1);
    EXPECT_FALSE(opened);
    // The names must stay in the order of `saved`, since the loop pairs them by index.
    const char* names[] = {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"};
    for (int i = 0; i < 3; ++i)
        if (!saved[i].empty()) ::setenv(names[i], saved[i].c_str(), 1);
}

}  // namespace

// A run with more workers than the cores the process may use says so (the workers would take turns:
// the usual way a run under mpirun loses the machine's cores), and still runs.
TEST_F(CommandLineTest, a_run_allowed_fewer_cores_than_its_workers_says_so) {
    cpu_set_t before, one;
    ASSERT_EQ(::sched_getaffinity(0, sizeof before, &before), 0);
    CPU_ZERO(&one);
    // Picks the first core this process may use. Core 0 may lie outside its set, in a container
    // for example, and asking for it would then fail.
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &before)) {
            CPU_SET(cpu, &one);
            break;
        }
    ASSERT_EQ(::sched_setaffinity(0, sizeof one, &one), 0);  // the child inherits it
    // Error output is joined to the pipe, so the message is found on either stream, and it must
    // appear in spite of --quiet.
    const std::string command = "'" ASHVALE_BINARY "' run '" + project + "' --threads 3 --quiet 2>&1";
    std::string output;
    std::FILE* child = ::popen(command.c_str(), "r");
    char buffer[4096];
    // Reads to the end before pclose; a child with much to say would otherwise wait on a full
    // pipe.
    for (size_t n; child && (n = std::fread(buffer, 1, sizeof buffer, child)) > 0;) output.append(buffer, n);
    const int status = child ? ::pclose(child) : -1;
    ::sched_setaffinity(0, sizeof before, &before);
    EXPECT_EQ(status, 0) << output;
    EXPECT_NE(output.find("ashvale run: 3 workers, but this process may use only 1 core: they take turns."),
              std::string::npos)
        << output;
}

TEST_F(CommandLineTest, compare_pairs_two_projects_or_says_what_differs) {
    using ashvale::test::RunCapturing;
    const fs::path out = root / "compare_same";
    // A project against itself draws the same fires on both sides, so the paired standard error is
    // 0 and its ratio to the unpaired one prints as 0.0000.
    const auto same = RunCapturing({ASHVALE_BINARY, "compare", "-q", project, project, "-o", out.string()});
    EXPECT_EQ(same.exitCode, 0) << same.output;
    EXPECT_NE(same.output.find("\npairing: paired/unpaired standard error ratio 0.0000\n"), std::string::npos) << same.output;
    for (const char* file : {"delta_bp.tif", "delta_bp.png", "base_only.tif", "alt_only.tif", "mcnemar_p.tif",
                             "significant.tif", "paired_fires.csv", "unpaired_draws.csv", "summary.txt", "base/bp.tif",
                             "alt/bp.tif"})
        EXPECT_TRUE(fs::exists(out / file)) << file;

    // A landscape of 50 by 50 against the suite's 60 by 60 is enough to make pairing impossible.
    ASSERT_EQ(Run({"demo", (root / "other").string(), "--size", "50", "--iterations", "8"}).exitCode, 0);
    const auto refused = RunCapturing({ASHVALE_BINARY, "compare", "-q", project, (root / "other" / "demo.asv").string(),
                                       "-o", (root / "x").string()});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.output.find(
                  "cannot be paired: the landscape's size (columns x rows) differs: base 60 x 60, alternative 50 x 50"),
              std::string::npos)
        << refused.output;
    // The refusal must come before any summary is written.
    EXPECT_FALSE(fs::exists(root / "x" / "summary.txt"));

    // The message has to give the accepted range and repeat the word it was given.
    const auto bad = RunCapturing({ASHVALE_BINARY, "run", "-q", project, "--until-precision", "abc"});
    EXPECT_NE(bad.exitCode, 0);
    EXPECT_NE(bad.output.find("the precision target must be a number of percentage points above 0 and at most 100, not abc"),
              std::string::npos)
        << bad.output;
}
