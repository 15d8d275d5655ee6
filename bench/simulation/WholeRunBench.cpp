// Ashvale - simulation benchmarks
// Whole runs of the demo project on a landscape of 1000 x 1000 cells with every output on: fires per
// second from one worker to every core, the run's peak memory, and the time each fire spends outside
// the grower (draws, scenario set-up, the weather stream, collecting the results, the outputs)
// compared with the growth of a 1,000-cell fire.
//
// The engine is wrapped in a timing decorator that forwards every call to the real caldrix engine
// and adds up the time spent inside Simulate (and, in the breakdown benchmark, inside each group of
// calls), so the production code path is the one measured.
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

#include <caldrix/Engine.h>

#include "app/DemoInputs.h"
#include "app/DemoProject.h"
#include "app/ProcessControl.h"
#include "engine/CaldrixComponent.h"
#include "platform/Reporter.h"
#include "document/ASHVALEDoc.h"
#include "simulation/TimedEngine.h"

namespace {

using namespace ashvale;
using namespace ashvale::bench;

constexpr int kCells = 1000;       // cells a side
constexpr double kCellSize = 100;  // metres
constexpr int kDefaultIterations = 600;  // iterations of each run (ASHVALE_BENCH_ITERATIONS changes it)

int Iterations() {
    const char* text = std::getenv("ASHVALE_BENCH_ITERATIONS");
    const int n = text ? std::atoi(text) : 0;
    return n > 0 ? n : kDefaultIterations;
}

// ---------------------------------------------------------------------------------------------
// The project, built once


class Project {
public:
    Project() {
        SetEngineFactory([]() -> std::unique_ptr<caldrix::IEngine> {
            return std::make_unique<TimedEngine>(caldrix::CreateEngine());
        });
        dir = (std::filesystem::temp_directory_path() / ("ashvale_wholerun_" + std::to_string(::getpid()))).string();
        std::filesystem::create_directories(dir + "/outputs");
        error = Build();
    }
    ~Project() {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }

    std::string dir;
    std::string error;  ///< empty when the project is ready to run
    CModelSetting allOutputs;  ///< the demo's settings with every output on
    CRecordingReporter reporter;
    CASHVALEDoc doc{reporter};

private:
    std::string Build() {
        app::DemoInputFiles files;
        std::string why;
        if (!app::WriteDemoInputs(dir, app::DemoSize{kCells, kCells, kCellSize}, files, why)) return why;
        doc.m_bBatch = 1;
        app::DemoOptions options;
        options.iterations = Iterations();
        if (!app::AssembleDemoProject(doc, files, options, dir + "/outputs", why)) return why;
        allOutputs = doc.m_settings;
        if (doc.SendLandscapeToEngine(false) != 1)
            return "the landscape was not sent to the engine" +
                   (reporter.Messages().empty() ? std::string() : ": " + reporter.Messages().back());
        return {};
    }
};

Project& TheProject() {
    static Project project;
    return project;
}

struct RunFigures {
    double seconds = 0.0;
    int fires = 0;
    double burnedCells = 0.0;  ///< cells the fires burned (the statistics table's areas in cells)
    double peakMB = 0.0;
    double writeSeconds = 0.0;  ///< one write of every output (what each auto-save and the run's end write)
    double writeCpuSeconds = 0.0;  ///< the processor time of that write, over all its threads
    double headSeconds = 0.0;   ///< from the run's start to its first fire
    double tailSeconds = 0.0;   ///< from the end of its last fire to the run's end
};

/// Processor time of the whole process so far (every thread), in seconds.
double ProcessCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

/// Writes every output of the last run again, as an auto-save does: the seconds it took and the
/// processor time it used.
void TimeOneWriteSet(Project& p, RunFigures& figures) {
    CDataCollector& run = p.doc.m_collector;
    const CModelSetting& s = p.doc.m_settings;
    const double cpu = ProcessCpuSeconds();
    const Clock::time_point start = Clock::now();
    run.m_pSummary->Write(s.m_csStatisticsFile);
    run.m_pBPMap->Save(s.m_csBPMapFile, s.m_bBPMapAsCount != 0);
    run.m_pOutputs->WriteOutputs(&run.m_aReplay);
    figures.writeSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    figures.writeCpuSeconds = ProcessCpuSeconds() - cpu;
}

/// One whole run with `workers` workers; false (with the benchmark's error set) when it fails.
/// What a run writes besides the BP map, the statistics table, the convergence table, the replay
/// list and the perimeters.
enum class PerCell { kOff, kOn };

/// Turns the per-cell outputs (burn iteration table and the six specialised outputs) on, as the demo
/// sets them, or off.
void SetPerCellOutputs(CModelSetting& s, const CModelSetting& allOn, PerCell perCell) {
    const bool on = perCell == PerCell::kOn;
    s.m_csBurnIterationFile = on ? allOn.m_csBurnIterationFile : "";
    const auto from = allOn.Collections();
    const auto to = s.Collections();
    for (size_t k = 0; k < to.size(); ++k) {
        if (on) *to[k] = *from[k];
        else to[k]->ClearSelection();
    }
}

/// The list of ignition locations of the list-mode runs: the ignitions a run of the iterations drew
/// (the replay list), made once. Empty when it cannot be made.
std::string IgnitionList(Project& p, int iterations) {
    static std::string list;
    if (!list.empty()) return list;
    CModelSetting& s = p.doc.m_settings;
    const CModelSetting kept = s;
    s.m_nRunMode = 0;
    s.m_nIterations = iterations;
    s.m_nAutoSaveInterval = -1;
    p.doc.m_nWorkers = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    if (p.doc.OnRun() == 1 && !s.m_csReplayListFile.empty()) {
        list = p.dir + "/ignition_list.csv";
        std::filesystem::copy_file(s.m_csReplayListFile, list, std::filesystem::copy_options::overwrite_existing);
    }
    s = kept;
    return list;
}

/// Records of the list (its lines but the header).
int ListRecords(const std::string& path) {
    std::ifstream in(path);
    int lines = 0;
    for (std::string line; std::getline(in, line);) lines += !line.empty();
    return std::max(0, lines - 1);
}

bool RunOnce(benchmark::State& state, int workers, bool autoSave, RunFigures& figures, int iterations = 0,
             PerCell perCell = PerCell::kOn, int runMode = 0) {
    Project& p = TheProject();
    if (!p.error.empty()) {
        state.SkipWithError(p.error.c_str());
        return false;
    }
    CModelSetting& s = p.doc.m_settings;
    s.m_nRunMode = 0;
    if (runMode == 2) {
        const std::string list = IgnitionList(p, iterations > 0 ? iterations : Iterations());
        if (list.empty()) {
            state.SkipWithError("the ignition list could not be made");
            return false;
        }
        g_timers.Clear();  // the run that made the list is not measured
        s.m_nRunMode = 2;
        s.IgnitionListFile() = list;
        iterations = ListRecords(list);  // the list sets the length of the run
    }
    p.doc.m_nWorkers = workers;
    s.m_nIterations = iterations > 0 ? iterations : Iterations();
    s.m_nAutoSaveInterval = autoSave ? std::max(1, s.m_nIterations / 5) : 0;
    SetPerCellOutputs(s, p.allOutputs, perCell);
    ResetPeakRss();
    const Clock::time_point start = Clock::now();
    const int result = p.doc.OnRun();
    const Clock::time_point end = Clock::now();
    figures.seconds = std::chrono::duration<double>(end - start).count();
    g_timers.Collect();
    if (g_timers.lastDelete > 0) {
        figures.headSeconds = (g_timers.firstCreate - start.time_since_epoch().count()) / 1e9;
        figures.tailSeconds = (end.time_since_epoch().count() - g_timers.lastDelete) / 1e9;
    }
    figures.peakMB = PeakRssMB();
    figures.fires = p.doc.m_collector.m_nFireCount;
    if (const CSummerizeTable* table = p.doc.m_collector.m_pSummary.get())
        for (int k = 0; k < table->Count(); ++k) figures.burnedCells += table->Record(k).m_dArea / (kCellSize * kCellSize / 1e4);
    if (result != 1) {
        state.SkipWithError(("the run failed with result " + std::to_string(result)).c_str());
        return false;
    }
    state.PauseTiming();
    TimeOneWriteSet(p, figures);
    state.ResumeTiming();
    return true;
}

// Fires per second of one worker, by per-cell outputs on or off, for the parallel efficiency of
// the runs with more workers.
double g_oneWorkerRate[4] = {0.0, 0.0, 0.0, 0.0};

// args: workers, per-cell outputs (1 = burn iteration table and every specialised output on, the
// project's settings; 0 = off), iterations as a multiple of the run's iterations, run mode (0 the
// iterations; 2 the list of the ignitions such a run drew, one fire each). Auto-save every fifth of
// the run, as the project does.
void BM_WholeRun(benchmark::State& state) {
    const int workers = static_cast<int>(state.range(0));
    const PerCell perCell = state.range(1) != 0 ? PerCell::kOn : PerCell::kOff;
    const int iterations = static_cast<int>(state.range(2)) * Iterations();
    const int runMode = static_cast<int>(state.range(3));
    g_timers.detail = false;
    double seconds = 0.0, simulate = 0.0, peak = 0.0, writes = 0.0, writesCpu = 0.0, head = 0.0, tail = 0.0;
    int fires = 0;
    double burnedCells = 0.0;
    for (auto _ : state) {
        g_timers.Clear();
        RunFigures f;
        if (!RunOnce(state, workers, true, f, iterations, perCell, runMode)) return;
        burnedCells += f.burnedCells;
        state.SetIterationTime(f.seconds);
        seconds += f.seconds;
        fires += f.fires;
        simulate += g_timers.ns[kSimulate] / 1e9;
        peak = std::max(peak, f.peakMB);
        writes += f.writeSeconds;
        writesCpu += f.writeCpuSeconds;
        head += f.headSeconds;
        tail += f.tailSeconds;
    }
    const double rate = fires / seconds;
    double& oneWorker = g_oneWorkerRate[(perCell == PerCell::kOn ? 1 : 0) + (runMode == 2 ? 2 : 0)];
    if (workers == 1) oneWorker = rate;
    state.counters["workers"] = workers;
    state.counters["run_mode"] = runMode;
    state.counters["iterations"] = iterations;
    state.counters["burned_cells_per_s"] = burnedCells / seconds;
    state.counters["fires"] = static_cast<double>(fires) / static_cast<double>(state.iterations());
    state.counters["fires_per_s"] = rate;
    if (oneWorker > 0) state.counters["efficiency"] = rate / (oneWorker * workers);
    // Share of the workers' time spent growing fires.
    state.counters["grower_share"] = simulate / (seconds * workers);
    state.counters["peak_RSS_MB"] = peak;
    // One write of every output, as each auto-save does (measured after the run).
    state.counters["write_set_s"] = writes / static_cast<double>(state.iterations());
    state.counters["write_set_cpu_s"] = writesCpu / static_cast<double>(state.iterations());
    // Before the first fire (checks, weather list, maps) and after the last (the final outputs: the
    // last save point's write set, which gives up what the save before had left to write), and the
    // fires between, beside the auto-saves of the save points before.
    state.counters["head_s"] = head / static_cast<double>(state.iterations());
    state.counters["tail_s"] = tail / static_cast<double>(state.iterations());
    state.counters["fires_s"] = (seconds - head - tail) / static_cast<double>(state.iterations());
}

void WholeRunCases(benchmark::internal::Benchmark* b) {
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    std::vector<int> workers;
    for (int w = 1; w < cores && w <= 8; w *= 2) workers.push_back(w);
    workers.push_back(std::min(cores, 15));
    // Every output on: the project's run. Then runs twelve times as long, whose fixed costs (the
    // final write of the outputs) weigh as little as in a production run: per-cell outputs off, and
    // every output on from one worker to every core.
    for (int mode : {0, 2}) {
        for (int w : workers) b->Args({w, 1, 1, mode});
        for (int w : workers) b->Args({w, 0, 12, mode});
    }
    b->Args({1, 1, 12, 0});
    if (cores > 1) b->Args({std::min(cores, 15), 1, 12, 0});
}
BENCHMARK(BM_WholeRun)->Apply(WholeRunCases)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

// The memory budget of the per-cell values (median, percentile and raw outputs): a long run with every
// output on and every core, without a budget, under the default one (a quarter of the memory) and
// under a small one (64 MiB, so that the values go to disk in runs): the time and the peak memory.
// args: budget (0 none, 1 the default, 2 small), iterations as a multiple of the run's iterations.
void BM_MemoryBudget(benchmark::State& state) {
    const uint64_t budgets[] = {0, app::OutputMemoryBudget(0), uint64_t{64} << 20};
    Project& p = TheProject();
    p.doc.m_nOutputMemoryBudget = budgets[state.range(0)];
    const int workers = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    double seconds = 0.0, peak = 0.0, writes = 0.0;
    for (auto _ : state) {
        RunFigures f;
        if (!RunOnce(state, workers, true, f, static_cast<int>(state.range(1)) * Iterations())) break;
        state.SetIterationTime(f.seconds);
        seconds += f.seconds;
        peak = std::max(peak, f.peakMB);
        writes += f.writeSeconds;
    }
    p.doc.m_nOutputMemoryBudget = 0;
    state.counters["budget_MB"] = static_cast<double>(budgets[state.range(0)] >> 20);
    state.counters["peak_RSS_MB"] = peak;
    state.counters["write_set_s"] = writes / static_cast<double>(state.iterations());
}
BENCHMARK(BM_MemoryBudget)
    ->Args({0, 12})
    ->Args({1, 12})
    ->Args({2, 12})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

// Per-fire time outside the grower, auto-saves off: for every grown scenario, the time from its
// Scenario_Create to the end of its Scenario_Delete (set-up, the weather stream file, Simulate,
// collecting the results, the perimeter, clean-up) less the time inside Simulate; plus the time a
// worker spends between two fires (the draws). Compared with the grower's time for a 1,000-cell
// fire: the median Simulate time per burned cell of the run's fires of 300 to 3,000 cells, x 1,000.
// args: detail (0 = only the fire path timed; 1 = every group of engine calls timed, the
// breakdown), workers
void BM_PerFireOverhead(benchmark::State& state) {
    g_timers.detail = state.range(0) != 0;
    const int workers = static_cast<int>(state.range(1));
    double inScenario = 0.0, between = 0.0, perCell = 0.0, grown = 0.0, cells = 0.0;
    int64_t fires = 0, calls = 0, gaps = 0;
    std::array<double, kGroupCount> groups{};
    for (auto _ : state) {
        g_timers.Clear();
        RunFigures f;
        if (!RunOnce(state, workers, false, f)) return;
        state.SetIterationTime(f.seconds);
        fires += f.fires;
        calls += g_timers.firesTimed;
        gaps += g_timers.gaps;
        inScenario += (g_timers.fireNs - g_timers.ns[kSimulate]) / 1e9;
        between += g_timers.betweenNs / 1e9;
        for (int g = 0; g < kGroupCount; ++g) groups[g] += g_timers.ns[g] / 1e9;
        grown += g_timers.ns[kSimulate] / 1e9;
        std::vector<double> rates;
        for (const auto& [ns, n] : g_timers.samples) {
            cells += n;
            if (n >= 300 && n <= 3000) rates.push_back(ns / n);
        }
        if (!rates.empty()) {
            std::nth_element(rates.begin(), rates.begin() + rates.size() / 2, rates.end());
            perCell = rates[rates.size() / 2];
        }
    }
    if (calls == 0) {
        state.SkipWithError("no fire was grown");
        return;
    }
    // Every grown scenario counts, also those below the minimum size that are drawn again.
    state.counters["fires"] = static_cast<double>(fires) / static_cast<double>(state.iterations());
    state.counters["scenarios"] = static_cast<double>(calls) / static_cast<double>(state.iterations());
    const double scenarioUs = 1e6 * inScenario / static_cast<double>(calls);
    const double betweenUs = gaps > 0 ? 1e6 * between / static_cast<double>(gaps) : 0.0;
    state.counters["outside_us_per_fire"] = scenarioUs + betweenUs;
    state.counters["scenario_us_per_fire"] = scenarioUs;
    state.counters["draws_us_per_fire"] = betweenUs;
    state.counters["grow_1000_cells_us"] = perCell * 1000.0 / 1e3;
    state.counters["grow_us_per_fire"] = 1e6 * grown / static_cast<double>(calls);
    state.counters["cells_per_fire"] = cells / static_cast<double>(calls);
    if (g_timers.detail) {
        for (int g = 1; g < kGroupCount; ++g)
            state.counters[std::string(kGroupNames[g]) + "_us_per_fire"] = 1e6 * groups[g] / static_cast<double>(calls);
    }
}
void OverheadCases(benchmark::internal::Benchmark* b) {
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    b->Args({0, 1})->Args({1, 1})->Args({0, cores});
}
BENCHMARK(BM_PerFireOverhead)->Apply(OverheadCases)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace

namespace {

// One auto-save's write of every output (statistics table, BP map, burn iteration table, every
// specialised grid and raw table, perimeters, replay list), after a run of the project on every core.
void BM_WriteSet(benchmark::State& state) {
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    RunFigures f;
    bool ran = false;
    double cpu = 0.0;
    for (auto _ : state) {
        if (!ran && !(ran = RunOnce(state, cores, false, f))) return;
        TimeOneWriteSet(TheProject(), f);
        state.SetIterationTime(f.writeSeconds);
        cpu += f.writeCpuSeconds;
    }
    state.counters["cpu_s"] = cpu / static_cast<double>(state.iterations());
}
BENCHMARK(BM_WriteSet)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
