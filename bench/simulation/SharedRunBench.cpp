// Ashvale - simulation benchmarks
// One run shared by several processes (mpirun on this machine): wall time and fires per second of the
// demo project (400 x 400 cells, every output on, auto-save every fifth of the run) for 1, 2 and 4
// processes times 1, 2 and 4 workers. Skipped when mpirun is absent or the build has no MPI.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "simulation/MpiGroup.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

std::string FindOnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');)
        if (!dir.empty() && ::access((fs::path(dir) / program).c_str(), X_OK) == 0) return (fs::path(dir) / program).string();
    return "";
}

int Spawn(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

const std::string& Project() {
    static std::string project = [] {
        const fs::path dir = fs::temp_directory_path() / ("ashvale_sharedrun_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        if (Spawn({ASHVALE_BINARY, "demo", dir.string(), "--size", "400", "--iterations", "300"}) != 0) return std::string();
        return (dir / "demo.asv").string();
    }();
    return project;
}

int Fires(const std::string& project) {
    std::ifstream stats(fs::path(project).parent_path() / "outputs" / "statistics.csv");
    int lines = 0;
    for (std::string line; std::getline(stats, line);) lines += !line.empty();
    return lines - 1;
}

// args: processes, workers per process
void BM_SharedRun(benchmark::State& state) {
    const std::string mpirun = FindOnPath("mpirun");
    if (mpirun.empty() || !ashvale::CMpiSession::Available()) {
        state.SkipWithError("no mpirun or no MPI in this build");
        return;
    }
    const std::string& project = Project();
    if (project.empty()) {
        state.SkipWithError("the demo project could not be written");
        return;
    }
    const int processes = static_cast<int>(state.range(0));
    const int workers = static_cast<int>(state.range(1));
    // Without --bind-to none mpirun binds each of one or two processes to a single core.
    std::vector<std::string> args{mpirun, "--oversubscribe", "--bind-to", "none", "-n", std::to_string(processes)};
    if (::geteuid() == 0) args.push_back("--allow-run-as-root");
    for (const char* a : {ASHVALE_BINARY, "run"}) args.emplace_back(a);
    args.push_back(project);
    args.push_back("--threads");
    args.push_back(std::to_string(workers));
    double seconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (Spawn(args) != 0) {
            state.SkipWithError("the shared run failed");
            return;
        }
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(s);
        seconds += s;
    }
    const int fires = Fires(project);
    state.counters["processes"] = processes;
    state.counters["workers"] = workers;
    state.counters["fires"] = fires;
    state.counters["fires_per_s"] = fires * static_cast<double>(state.iterations()) / seconds;
}
BENCHMARK(BM_SharedRun)
    ->ArgsProduct({{1, 2, 4}, {1, 2, 4}})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

}  // namespace
