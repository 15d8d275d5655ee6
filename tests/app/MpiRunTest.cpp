// A run shared by several processes with mpirun, on this one machine: the files are those of a single
// process, and a stop ends every process with the last auto-save complete. Skipped without mpirun or
// without MPI in the build.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "app/ChildProcess.h"
#include "landscape/AsciiGrid.h"
#include "support/RunOutputFiles.h"
#include "simulation/MpiGroup.h"

extern char** environ;

using namespace ashvale::app;
namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string FindOnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        const fs::path candidate = fs::path(dir) / program;
        if (!dir.empty() && ::access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
    return "";
}


class MpiRun : public ::testing::Test {
protected:
    void SetUp() override {
        mpirun = FindOnPath("mpirun");
        if (mpirun.empty() || !ashvale::CMpiSession::Available()) GTEST_SKIP() << "no mpirun or no MPI in this build";
        root = fs::temp_directory_path() / ("ashvale_mpi_" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
        // Containers often lack what the shared-memory transport's single-copy mechanism needs.
        ::setenv("OMPI_MCA_btl_vader_single_copy_mechanism", "none", 0);
    }
    void TearDown() override {
        if (!root.empty()) fs::remove_all(root);
    }

    std::vector<std::string> MpiArgs(int processes, std::vector<std::string> args) const {
        std::vector<std::string> all{mpirun, "--oversubscribe", "-n", std::to_string(processes)};
        if (::geteuid() == 0) all.push_back("--allow-run-as-root");
        all.push_back(ASHVALE_BINARY);
        all.insert(all.end(), args.begin(), args.end());
        return all;
    }
    static int Run(const std::vector<std::string>& args) {
        CSpawnLauncher launcher;
        const ChildOutcome outcome = launcher.RunAndWait(args);
        return outcome.exitAvailable ? outcome.exitCode : -1;
    }
    std::string Demo(const std::string& name, int size, int iterations) const {
        const fs::path dir = root / name;
        EXPECT_EQ(Run({ASHVALE_BINARY, "demo", dir.string(), "--size", std::to_string(size), "--iterations",
                       std::to_string(iterations)}),
                  0);
        return (dir / "demo.asv").string();
    }

    std::string mpirun;
    fs::path root;
};

}  // namespace

TEST_F(MpiRun, one_two_and_four_processes_write_the_files_of_one_process) {
    const std::string project = Demo("demo", 60, 30);
    const fs::path outputs = fs::path(project).parent_path() / "outputs";
    ASSERT_EQ(Run({ASHVALE_BINARY, "run", project, "--threads", "2"}), 0);
    const auto single = ashvale::test::ReadRunOutputs(outputs);
    ASSERT_GT(single.size(), 10u);
    for (int processes : {1, 2, 4}) {
        fs::remove_all(outputs);
        fs::create_directories(outputs);
        ASSERT_EQ(Run(MpiArgs(processes, {"run", project, "--threads", "2"})), 0) << processes;
        const auto shared = ashvale::test::ReadRunOutputs(outputs);
        ASSERT_EQ(shared.size(), single.size()) << processes;
        for (const auto& [name, text] : single) EXPECT_TRUE(shared.at(name) == text) << processes << ": " << name;
        EXPECT_NE(ReadFile(outputs / "bp.run.json").find("\"processes\": " + std::to_string(processes)), std::string::npos);
    }
}

// A stop (Ctrl-C at mpirun) after the first auto-saves ends every process; the files hold the last
// auto-save whole: its statistics table has exactly the fires of its convergence row. The run is long
// enough (seconds after its first auto-save) for mpirun to pass the stop on before it ends.
TEST_F(MpiRun, a_stop_ends_every_process_and_leaves_the_last_auto_save_whole) {
    const std::string project = Demo("stop", 80, 4000);
    const fs::path outputs = fs::path(project).parent_path() / "outputs";
    std::vector<std::string> args = MpiArgs(2, {"run", project, "--threads", "2"});
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // The run's processes come back to this one when mpirun ends before them (it may, after a stop):
    // the files are read once every one of them has ended.
    ASSERT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ), 0);
    const fs::path convergence = outputs / "bp_map_stats.csv";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    auto rowsWritten = [&] {
        const std::string text = ReadFile(convergence);
        return std::count(text.begin(), text.end(), '\n') - 1;
    };
    while (rowsWritten() < 1 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ::kill(pid, SIGINT);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a stopped run is not a success";
    const auto lastProcess = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (int other = 0; ::waitpid(-1, &other, WNOHANG) >= 0 && std::chrono::steady_clock::now() < lastProcess;)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));  // until no child is left (ECHILD)
    ::prctl(PR_SET_CHILD_SUBREAPER, 0);

    // The last convergence row names the fires of the last auto-save; the statistics table written by
    // the same auto-save lists exactly those fires.
    std::istringstream rows(ReadFile(convergence));
    std::string line, last;
    while (std::getline(rows, line))
        if (!line.empty()) last = line;
    std::istringstream fields(last);
    std::string time, iterations, fires;
    std::getline(fields, time, ',');
    std::getline(fields, iterations, ',');
    std::getline(fields, fires, ',');
    ASSERT_FALSE(fires.empty()) << last;
    const std::string stats = ReadFile(outputs / "statistics.csv");
    EXPECT_EQ(static_cast<long>(std::count(stats.begin(), stats.end(), '\n')), std::stol(fires) + 1);
    EXPECT_LT(std::stol(iterations), 4000) << "stopped before the end";
}

namespace {

// The pixels of a grid file (a GeoTIFF carries the time it was written, which two runs do not share).
std::vector<float> Pixels(const fs::path& path) {
    ashvale::CAsciiGrid grid(path.string());
    EXPECT_EQ(grid.ReadGrid(), 1) << path;
    return grid.m_cells;
}

// The demo's landscape with a north-south wall of non-fuel (code 101) two cells wide at column `at`.
void AddWall(const fs::path& fuels, int at) {
    std::ifstream in(fuels);
    std::ostringstream out;
    std::string line;
    for (int n = 0; std::getline(in, line); ++n) {
        if (n >= 6) {
            std::istringstream cells(line);
            std::string v, row;
            for (int c = 0; cells >> v; ++c) row += (c >= at && c < at + 2 && v != "102" ? "101" : v) + " ";
            line = row;
        }
        out << line << "\n";
    }
    in.close();
    std::ofstream(fuels) << out.str();
}

}  // namespace

// A paired comparison and a run stopped by its precision target give on two processes what they give
// in one.
TEST_F(MpiRun, a_comparison_and_a_precision_stop_are_those_of_one_process) {
    const std::string base = Demo("cmp_base", 60, 40);
    const std::string alt = Demo("cmp_alt", 60, 40);
    AddWall(fs::path(alt).parent_path() / "fuels.asc", 30);
    const fs::path one = root / "cmp_one", two = root / "cmp_two";
    ASSERT_EQ(Run({ASHVALE_BINARY, "compare", "-q", base, alt, "-o", one.string(), "--threads", "2"}), 0);
    ASSERT_EQ(Run(MpiArgs(2, {"compare", "-q", base, alt, "-o", two.string(), "--threads", "2"})), 0);
    for (const char* table : {"summary.txt", "paired_fires.csv", "unpaired_draws.csv"})
        EXPECT_EQ(ReadFile(two / table), ReadFile(one / table)) << table;
    EXPECT_NE(ReadFile(one / "summary.txt").find("pairing: paired/unpaired standard error ratio "), std::string::npos);
    for (const char* grid : {"delta_bp.tif", "base_only.tif", "alt_only.tif", "significant.tif"})
        EXPECT_EQ(Pixels(two / grid), Pixels(one / grid)) << grid;

    const fs::path outputs = fs::path(base).parent_path() / "outputs";
    ASSERT_EQ(Run({ASHVALE_BINARY, "run", "-q", base, "--threads", "2", "--until-precision", "15"}), 0);
    const auto single = ashvale::test::ReadRunOutputs(outputs);
    const std::string log = ReadFile(outputs / "bp.log");
    ASSERT_NE(log.find("Precision target reached"), std::string::npos) << log;
    fs::remove_all(outputs);
    ASSERT_EQ(Run(MpiArgs(2, {"run", "-q", base, "--threads", "2", "--until-precision", "15"})), 0);
    const auto shared = ashvale::test::ReadRunOutputs(outputs);
    ASSERT_EQ(shared.size(), single.size());
    for (const auto& [name, text] : single) EXPECT_TRUE(shared.at(name) == text) << name;
    const std::string sharedLog = ReadFile(outputs / "bp.log");
    const auto stop = log.find("Precision target reached");
    EXPECT_EQ(sharedLog.substr(sharedLog.find("Precision target reached"), 80), log.substr(stop, 80));
}
