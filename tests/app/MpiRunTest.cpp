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
