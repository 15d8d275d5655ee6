// Ashvale - simulation benchmarks
// One run shared by several processes (mpirun on this machine): wall time and fires per second of the
// demo project (400 x 400 cells, every output on, auto-save every fifth of the run) for 1, 2 and 4
// processes times 1, 2 and 4 workers; the same project with about 10,000 fires on one process of 15
// workers against two of 7 (BM_TenThousandFires); and what mpirun alone costs to start two processes
// of the program and see them end (BM_SharedLaunch). Skipped when mpirun is absent or the build has
// no MPI.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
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

// The demo project of `size` cells a side and `iterations`, written once per process of the benchmark.
std::string Project(int size, int iterations) {
    static std::map<std::pair<int, int>, std::string> projects;
    auto [it, fresh] = projects.try_emplace({size, iterations});
    if (!fresh) return it->second;
    const fs::path dir = fs::temp_directory_path() /
                         ("ashvale_sharedrun_" + std::to_string(::getpid()) + "_" + std::to_string(size) + "_" +
                          std::to_string(iterations));
    fs::remove_all(dir);
    if (Spawn({ASHVALE_BINARY, "demo", dir.string(), "--size", std::to_string(size), "--iterations",
               std::to_string(iterations)}) == 0)
        it->second = (dir / "demo.asv").string();
    return it->second;
}

int Fires(const std::string& project) {
    std::ifstream stats(fs::path(project).parent_path() / "outputs" / "statistics.csv");
    int lines = 0;
    for (std::string line; std::getline(stats, line);) lines += !line.empty();
    return lines - 1;
}

// mpirun and its options for `processes` processes on this machine, "" when it cannot be had.
std::vector<std::string> Mpirun(benchmark::State& state, int processes) {
    const std::string mpirun = FindOnPath("mpirun");
    if (mpirun.empty() || !ashvale::CMpiSession::Available()) {
        state.SkipWithError("no mpirun or no MPI in this build");
        return {};
    }
    // Without --bind-to none mpirun binds each of one or two processes to a single core.
    std::vector<std::string> args{mpirun, "--oversubscribe", "--bind-to", "none", "-n", std::to_string(processes)};
    if (::geteuid() == 0) args.push_back("--allow-run-as-root");
    return args;
}

// Runs `project` on `processes` processes of `workers` each, once per iteration; one process without
// mpirun unless `launched`.
void TimeSharedRun(benchmark::State& state, const std::string& project, int processes, int workers, bool launched) {
    if (project.empty()) {
        state.SkipWithError("the demo project could not be written");
        return;
    }
    std::vector<std::string> args;
    if ((processes > 1 || launched) && (args = Mpirun(state, processes)).empty()) return;
    for (const char* a : {ASHVALE_BINARY, "run"}) args.emplace_back(a);
    for (const std::string& a : {project, std::string("--threads"), std::to_string(workers), std::string("-q")})
        args.push_back(a);
    double seconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (Spawn(args) != 0) {
            state.SkipWithError("the run failed");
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

// args: processes, workers per process
void BM_SharedRun(benchmark::State& state) {
    TimeSharedRun(state, Project(400, 300), static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), true);
}
BENCHMARK(BM_SharedRun)
    ->ArgsProduct({{1, 2, 4}, {1, 2, 4}})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

// args: processes, workers per process; every output, auto-save every fifth of the run
void BM_TenThousandFires(benchmark::State& state) {
    TimeSharedRun(state, Project(400, 5600), static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), false);
}
BENCHMARK(BM_TenThousandFires)->Args({1, 15})->Args({2, 7})->Iterations(3)->UseManualTime()->Unit(benchmark::kSecond);

// mpirun starting two processes of the program that end at once: the launch a shared run pays.
void BM_SharedLaunch(benchmark::State& state) {
    std::vector<std::string> args = Mpirun(state, 2);
    if (args.empty()) return;
    for (const char* a : {ASHVALE_BINARY, "--version"}) args.emplace_back(a);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (Spawn(args) != 0) {
            state.SkipWithError("mpirun failed");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}
BENCHMARK(BM_SharedLaunch)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
