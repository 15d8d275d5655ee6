// Ashvale - simulation benchmarks
// Runs of many small fires on a real landscape, as most fires of a burn-probability run are: the
// Revelstoke grids (539 x 726 cells of 100 m, mixed conifer, deciduous, grass, water and rock), 1,000
// fires of about 160 cells that burn 8 hours, one fire per iteration (run mode 0) or the list of the
// ignitions such a run drew (run mode 2, one fire each), from one worker to every core: fires and
// burned cells per second, parallel efficiency, peak memory, and the time each fire spends outside the
// grower. With the BP map and statistics only, and with every output on; and a run ten times as long,
// whose fixed costs (the checks and tables before the first fire, the outputs after the last) weigh
// less, and one a hundred times as long. The same rows as whole processes: `ashvale run` of the project
// written beside, timed from its start to its exit, start-up and outputs included. Skipped without the
// shared landscapes.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

#include <caldrix/Engine.h>

#include "app/DemoProject.h"
#include "app/ProjectText.h"
#include "document/ASHVALEDoc.h"
#include "engine/CaldrixComponent.h"
#include "outputs/SummerizeTable.h"
#include "platform/Reporter.h"
#include "simulation/TimedEngine.h"

extern char** environ;

namespace {

using namespace ashvale;
using namespace ashvale::bench;
namespace fs = std::filesystem;

const fs::path kLandscape = fs::path(ASHVALE_SHARED_DATA) / "real/cell2fire-bc-landscapes/Revelstoke";
constexpr int kFires = 1000;  // the run of the study; its longer runs (args) weigh the fixed costs less
constexpr double kCellHa = 1.0;  // 100 m cells

// A month of moderate summer days (FFMC 90.5, winds 12-20 km/h turning day by day): fires of about
// 160 cells in 8 hours on this landscape.
std::string WeatherList() {
    std::string text = "season,temp,rh,ws,wd,prec,ffmc,dmc,dc,bui,isi,fwi\n";
    for (int d = 0; d < 30; ++d) {
        char line[128];
        std::snprintf(line, sizeof line, "1,24,30,%.1f,%d,0,90.5,40,300,60,8,20\n", 16.0 + 4.0 * std::sin(d),
                      (200 + 40 * d) % 360);
        text += line;
    }
    return text;
}

std::string ProjectText() {
    return R"({
  "format_version": 1,
  "dictionary": {
    "seasons": [{"name": "Summer", "code": 1, "median_date": "07/15"}],
    "causes": [{"name": "Lightning", "code": 1}],
    "fire_zones": [{"name": "All", "code": -1}],
    "weather_zones": [{"name": "All", "code": -1}]
  },
  "landscape": {"fuel_grid": "Forest.asc", "projection": "Forest.prj", "elevation_grid": "elevation.asc",
                "time_zone": "-08:00"},
  "ignitions": {"number_of_ignitions": {"by_distribution": false, "constant": 1}},
  "burning_conditions": {"weather_lists": [{"path": "wx.csv", "name": "wx"}],
                         "spread_event_days": {"entries": [{"fire_zone": -1, "use_distribution": false, "constant": 1}]}},
  "fire_growth": {"burn_hours": [{"season": 1, "use_distribution": false, "constant": 8}]},
  "simulation": {"iterations": 1000},
  "outputs": {"bp_map": "out/bp.asc", "statistics": "out/statistics.csv"}
}
)";
}

class Project {
public:
    Project() {
        SetEngineFactory([]() -> std::unique_ptr<caldrix::IEngine> {
            return std::make_unique<TimedEngine>(caldrix::CreateEngine());
        });
        // In memory where the system has such a folder: the outputs are made safe on disk before they
        // replace the old ones, and that wait (the disk's, shared with whatever else runs) would hide
        // the loop's own time.
        const fs::path shm = "/dev/shm";
        dir = (fs::is_directory(shm) ? shm : fs::temp_directory_path()) / ("ashvale_smallfires_" + std::to_string(::getpid()));
        error = Build();
    }
    ~Project() {
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }

    fs::path dir;
    std::string error;  ///< empty when the project is ready to run
    CModelSetting mapOnly, allOutputs;
    CRecordingReporter reporter;
    CASHVALEDoc doc{reporter};

private:
    std::string Build() {
        if (!fs::exists(kLandscape / "Forest.asc")) return "no shared landscapes (" + kLandscape.string() + ")";
        fs::remove_all(dir);
        fs::create_directories(dir / "out");
        for (const char* grid : {"Forest.asc", "elevation.asc"}) fs::copy_file(kLandscape / grid, dir / grid);
        std::ofstream(dir / "Forest.prj") << "EPSG:3978\n";
        std::ofstream(dir / "wx.csv") << WeatherList();
        ProjectJson json;
        std::vector<std::string> messages;
        if (!ParseProjectText(ProjectText(), "small fires", json, messages) ||
            !ProjectFromJson(json, doc, messages, dir.string()))
            return "the project was refused: " + (messages.empty() ? std::string() : messages.back());
        doc.m_bBatch = 1;
        // Stored seeds reused by every stream: every run draws the same fires.
        CModelSetting& s = doc.m_settings;
        s.m_nRandomChoice = 0;
        s.m_bSameFireNumber = s.m_bSameLocation = s.m_bSameWeather = s.m_bSameSpreadDays = true;
        s.m_nSeedFireNumber = 1;
        s.m_nSeedLocation = 2;
        s.m_nSeedWeather = 3;
        s.m_nSeedSpreadDays = 4;
        mapOnly = doc.m_settings;
        allOutputs = doc.m_settings;
        app::SwitchEveryOutputOn(allOutputs, (dir / "out").string());
        if (doc.SendLandscapeToEngine(false) != 1) return "the landscape was not sent to the engine";
        return {};
    }
};

Project& TheProject() {
    static Project project;
    return project;
}

/// The list of the ignitions of a mode-0 run of the project with `fires` iterations, made once.
std::string IgnitionList(Project& p, int fires) {
    static std::map<int, std::string> lists;
    std::string& list = lists[fires];
    if (!list.empty()) return list;
    CModelSetting& s = p.doc.m_settings;
    s = p.mapOnly;
    s.m_nIterations = fires;
    s.m_csReplayListFile = (p.dir / "out/_Replay.csv").string();
    p.doc.m_nWorkers = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    if (p.doc.OnRun() == 1) {
        list = (p.dir / ("ignitions_" + std::to_string(fires) + ".csv")).string();
        fs::copy_file(s.m_csReplayListFile, list, fs::copy_options::overwrite_existing);
    }
    return list;
}

/// CPU seconds of this process's threads so far (user and system).
double CpuSeconds() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// One worker's fires per second, by [every output][run mode 2][fires in thousands]
std::map<int, double> g_oneWorkerRate[2][2];

// args: workers, every output (0 = BP map and statistics only, 1 = every output on), run mode (0 or 2),
// fires in thousands, engine threads per worker (process control's; each makes one more fire at once)
void BM_SmallFires(benchmark::State& state) {
    Project& p = TheProject();
    if (!p.error.empty()) {
        state.SkipWithError(p.error.c_str());
        return;
    }
    const int workers = static_cast<int>(state.range(0));
    const bool every = state.range(1) != 0;
    const int mode = static_cast<int>(state.range(2));
    const int fireCount = static_cast<int>(state.range(3)) * kFires;
    const int engineThreads = static_cast<int>(state.range(4));
    std::string list;
    if (mode == 2 && (list = IgnitionList(p, fireCount)).empty()) {
        state.SkipWithError("the ignition list could not be made");
        return;
    }
    CModelSetting& s = p.doc.m_settings;
    double seconds = 0, cells = 0, peak = 0, grown = 0, outside = 0, between = 0, head = 0, tail = 0, cpu = 0,
           queued = 0;
    double groups[kGroupCount] = {};
    int64_t fires = 0, scenarios = 0;
    for (auto _ : state) {
        s = every ? p.allOutputs : p.mapOnly;
        s.m_nIterations = fireCount;
        s.m_nAutoSaveInterval = -1;
        s.m_nRunMode = mode;
        if (mode == 2) s.IgnitionListFile() = list;
        p.doc.m_nWorkers = workers;
        p.doc.m_nEngineThreads = engineThreads;
        g_timers.Clear();
        // ASHVALE_BENCH_DETAIL=1: every group of engine calls timed too (each reads the clock twice)
        g_timers.detail = std::getenv("ASHVALE_BENCH_DETAIL") != nullptr;
        ResetPeakRss();
        const double cpuBefore = CpuSeconds();
        const Clock::time_point start = Clock::now();
        const int result = p.doc.OnRun();
        const Clock::time_point end = Clock::now();
        cpu += CpuSeconds() - cpuBefore;
        const double run = std::chrono::duration<double>(end - start).count();
        g_timers.Collect();
        if (g_timers.lastDelete > 0) {
            head += (g_timers.firstCreate - start.time_since_epoch().count()) / 1e9;
            tail += (end.time_since_epoch().count() - g_timers.lastDelete) / 1e9;
        }
        if (result != 1) {
            state.SkipWithError(("the run failed with result " + std::to_string(result)).c_str());
            return;
        }
        state.SetIterationTime(run);
        seconds += run;
        peak = std::max(peak, PeakRssMB());
        fires += p.doc.m_collector.m_nFireCount;
        if (const CSummerizeTable* table = p.doc.m_collector.m_pSummary.get())
            for (int k = 0; k < table->Count(); ++k) cells += table->Record(k).m_dArea / kCellHa;
        grown += g_timers.ns[kSimulate] / 1e9;
        outside += (g_timers.fireNs - g_timers.ns[kSimulate] + g_timers.betweenNs) / 1e9;
        between += g_timers.betweenNs / 1e9;
        queued += g_timers.queuedNs / 1e9;
        for (int g = 0; g < kGroupCount; ++g) groups[g] += g_timers.ns[g] / 1e9;
        scenarios += g_timers.firesTimed;
    }
    const double rate = static_cast<double>(fires) / seconds;
    double& one = g_oneWorkerRate[every ? 1 : 0][mode == 2 ? 1 : 0][fireCount / kFires];
    if (workers == 1 && engineThreads == 1) one = rate;
    state.counters["workers"] = workers;
    state.counters["engine_threads"] = engineThreads;
    state.counters["fires"] = static_cast<double>(fires) / static_cast<double>(state.iterations());
    state.counters["fires_per_s"] = rate;
    state.counters["burned_cells_per_s"] = cells / seconds;
    state.counters["cells_per_fire"] = fires > 0 ? cells / static_cast<double>(fires) : 0.0;
    if (one > 0) state.counters["efficiency"] = rate / (one * workers * engineThreads);
    state.counters["peak_RSS_MB"] = peak;
    // Per grown scenario (fires below the minimum size that are drawn again count too).
    if (scenarios > 0) {
        state.counters["grow_us_per_fire"] = 1e6 * grown / static_cast<double>(scenarios);
        state.counters["outside_us_per_fire"] = 1e6 * outside / static_cast<double>(scenarios);
    }
    if (scenarios > 0) {
        // The part of the time outside the grower between two fires of a worker (the draws, the commits)
        state.counters["between_us_per_fire"] = 1e6 * between / static_cast<double>(scenarios);
        if (g_timers.detail)
            for (int g = kSetUp; g < kGroupCount; ++g)
                state.counters[std::string(kGroupNames[g]) + "_us_per_fire"] = 1e6 * groups[g] / static_cast<double>(scenarios);
    }
    state.counters["grower_share"] = grown / (seconds * workers * engineThreads);
    // The share of the run's cores (workers x engine threads, for its whole time) its threads were
    // running: what is not is waiting (locks, the commits, the head and the tail) or the machine's
    // other work taking the cores.
    state.counters["busy_share"] = cpu / (seconds * workers * engineThreads);
    state.counters["queued_share"] = queued / (seconds * workers * engineThreads);
    state.counters["cpu_us_per_fire"] = fires > 0 ? 1e6 * cpu / static_cast<double>(fires) : 0.0;
    // Before the first fire (checks, ignition table, maps) and after the last (the outputs).
    state.counters["head_ms"] = 1e3 * head / static_cast<double>(state.iterations());
    state.counters["tail_ms"] = 1e3 * tail / static_cast<double>(state.iterations());
}

void SmallFireCases(benchmark::internal::Benchmark* b) {
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    std::vector<int> workers;
    for (int w = 1; w < cores && w <= 8; w *= 2) workers.push_back(w);
    workers.push_back(std::min(cores, 15));
    for (int every : {0, 1})
        for (int mode : {0, 2})
            for (int w : workers) b->Args({w, every, mode, 1, 1});
    for (int every : {0, 1})
        for (int mode : {0, 2})
            for (int w : {1, std::min(cores, 15)}) b->Args({w, every, mode, 10, 1});
    // Process control's engine threads: one worker of four threads against four workers of one.
    if (cores >= 4)
        for (const auto& [w, t] : {std::pair{1, 4}, std::pair{4, 1}}) b->Args({w, 0, 0, 1, t});
}
// The run a hundred times as long, BP map and statistics only: half a minute on one worker, timed once.
void LongSmallFireCases(benchmark::internal::Benchmark* b) {
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    for (int w : {1, std::min(cores, 15)}) b->Args({w, 0, 0, 100, 1});
}
BENCHMARK(BM_SmallFires)->Apply(SmallFireCases)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SmallFires)->Apply(LongSmallFireCases)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

/// The project file of a mode-0 run of `fires` iterations with the BP map and statistics only, written
/// once beside the grids (its outputs in a folder of its own).
std::string ProcessProject(Project& p, int fires) {
    static std::map<int, std::string> files;
    std::string& file = files[fires];
    if (!file.empty()) return file;
    const fs::path out = p.dir / ("process_" + std::to_string(fires));
    fs::create_directories(out);
    CModelSetting& s = p.doc.m_settings;
    s = p.mapOnly;
    s.m_nIterations = fires;
    s.m_nAutoSaveInterval = -1;
    s.m_nRunMode = 0;
    s.m_csBPMapFile = (out / "bp.asc").string();
    s.m_csStatisticsFile = (out / "statistics.csv").string();
    const std::string path = (p.dir / ("smallfires_" + std::to_string(fires) + ".asv")).string();
    if (p.doc.OnSaveDocument(path)) file = path;
    s = p.mapOnly;
    return file;
}

/// Runs a program to its end; its exit status (-1: it did not start or end normally). `cpu`: its CPU
/// seconds (user and system), when given.
int Spawn(std::vector<std::string> args, double* cpu = nullptr) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // Its list of the files written goes nowhere; its messages stay on stderr.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    if (cpu)
        *cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
               static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::map<int, double> g_oneWorkerProcessSeconds;  // by fires in thousands

/// The program run: this build's, or the one ASHVALE_BENCH_PROGRAM names (another build's, to compare).
std::string Program() {
    const char* other = std::getenv("ASHVALE_BENCH_PROGRAM");
    return other && *other ? other : ASHVALE_BINARY;
}

// The rows of BM_SmallFires (BP map and statistics, run mode 0) as whole processes: `ashvale run` of
// the project from its start to its exit. Its run alone is BM_SmallFires with the same args.
// args: workers, fires in thousands
void BM_SmallFiresProcess(benchmark::State& state) {
    Project& p = TheProject();
    if (!p.error.empty()) {
        state.SkipWithError(p.error.c_str());
        return;
    }
    const int workers = static_cast<int>(state.range(0));
    const int thousands = static_cast<int>(state.range(1));
    const std::string project = ProcessProject(p, thousands * kFires);
    if (project.empty()) {
        state.SkipWithError("the project file could not be written");
        return;
    }
    double seconds = 0, cpu = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        double used = 0;
        if (Spawn({Program(), "run", project, "--threads", std::to_string(workers), "-q"}, &used) != 0) {
            state.SkipWithError("the run failed");
            return;
        }
        const double run = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(run);
        seconds += run;
        cpu += used;
    }
    const double each = seconds / static_cast<double>(state.iterations());
    if (workers == 1) g_oneWorkerProcessSeconds[thousands] = each;
    state.counters["workers"] = workers;
    state.counters["fires"] = thousands * kFires;
    state.counters["fires_per_s"] = thousands * kFires / each;
    state.counters["busy_share"] = cpu / (seconds * workers);  // as BM_SmallFires's, start-up included
    if (const auto one = g_oneWorkerProcessSeconds.find(thousands); one != g_oneWorkerProcessSeconds.end())
        state.counters["efficiency"] = one->second / (each * workers);
}

template <int... Thousands>
void SmallFireProcessCases(benchmark::internal::Benchmark* b) {
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    for (int thousands : {Thousands...})
        for (int w : {1, std::min(cores, 15)}) b->Args({w, thousands});
}
BENCHMARK(BM_SmallFiresProcess)->Apply(SmallFireProcessCases<1, 10>)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SmallFiresProcess)->Apply(SmallFireProcessCases<100>)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
