// Ashvale - document benchmarks
// Opening a demo project of 4000 x 4000 cells (ASCII fuel, elevation, zone and ignition grids) up to
// the moment its landscape is loaded into the engine and a run could start: the grids' reading, their
// temporary copies and the engine's own import of them. Then the whole start of a run as
// `ashvale run PROJECT.asv` does it, from opening the project to its first fire, phase by phase.
// ASHVALE_BENCH_SIZE changes the side.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

#include <caldrix/Engine.h>

#include "app/DemoProject.h"
#include "engine/CaldrixComponent.h"
#include "document/ASHVALEDoc.h"
#include "platform/Reporter.h"
#include "platform/StopRequest.h"

namespace {

using namespace ashvale;

int Side() {
    const char* text = std::getenv("ASHVALE_BENCH_SIZE");
    const int n = text ? std::atoi(text) : 0;
    return n >= 50 ? n : 4000;
}

double ProcessCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           1e-6 * static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
}

struct DemoFolder {
    DemoFolder() {
        // The engine the command line installs, so that the landscape really goes into it.
        SetEngineFactory([]() -> std::unique_ptr<caldrix::IEngine> { return caldrix::CreateEngine(); });
        dir = (std::filesystem::temp_directory_path() / ("ashvale_bench_open_" + std::to_string(Side()))).string();
        std::filesystem::remove_all(dir);
        app::DemoOptions options;
        options.size = app::DemoSize{Side(), Side(), 100.0};
        options.iterations = 1;
        if (!app::WriteDemoProject(dir, options, project, error) && error.empty())
            error = "the demo project was not written";
    }
    ~DemoFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    std::string dir, project, error;
};

void BM_OpenProjectReadyToRun(benchmark::State& state) {
    static DemoFolder folder;
    if (!folder.error.empty()) {
        state.SkipWithError(folder.error.c_str());
        return;
    }
    double cpu = 0.0;
    for (auto _ : state) {
        CRecordingReporter reporter;
        const double before = ProcessCpuSeconds();
        {
            CASHVALEDoc doc{reporter};
            doc.m_bBatch = 1;
            if (!doc.OnOpenDocument(folder.project)) {
                state.SkipWithError("the project did not open");
                return;
            }
            benchmark::DoNotOptimize(doc);
        }
        cpu += ProcessCpuSeconds() - before;
    }
    state.counters["cpu_s"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
    state.counters["cells"] = static_cast<double>(Side()) * Side();
}
BENCHMARK(BM_OpenProjectReadyToRun)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

using Clock = std::chrono::steady_clock;

// The status texts that open each phase of a run's start, in the order they come, and the phase's
// name. A phase lasts until the next of these texts (texts in between, such as the "Ready" after each
// step, belong to the phase they follow).
const std::vector<std::pair<std::string, std::string>> kPhaseTexts = {
    {"Loading FBP System fuel grid...", "fuel_grid_s"},
    {"Loading elevation grid...", "elevation_grid_s"},
    {"Loading ignition grids ...", "ignition_grids_s"},
    {"Loading ignition table ...", "rest_of_project_s"},
    {"Loading zone grids ...", "zone_grids_s"},
    {"Loading grids into Caldrix...", "landscape_into_engine_s"},
    {"Generating ignition table...", "ignition_table_s"},
    {"Importing fire weather list...", "weather_list_s"},
    {"Running simulation...", "run_log_and_maps_s"},
};
constexpr const char* kFirstFireText = "Simulating: iteration 1 ";

/// The reporter of a command-line run that notes when each status text arrives, and asks the run to
/// stop as soon as the first iteration announces its fires, so that the run ends before its first
/// fire grows (a stopped run writes no outputs).
class PhaseClock final : public CQuitState {
public:
    explicit PhaseClock(Clock::time_point start) : m_start(start), m_last(start) {}
    void MessageBox(const std::string& text, Kind) override {
        std::lock_guard lock(m_mutex);
        if (m_message.empty()) m_message = text;
    }
    void SetStatusText(const std::string& text) override {
        std::lock_guard lock(m_mutex);
        const Clock::time_point now = Clock::now();
        if (m_firstFire) return;
        if (text.rfind(kFirstFireText, 0) == 0) {
            Close(now);
            m_firstFire = now;
            CStopRequest::Raise();
            return;
        }
        for (const auto& [opening, name] : kPhaseTexts) {
            if (text != opening) continue;
            Close(now);
            m_phase = name;
        }
    }
    /// Seconds from the start to the first fire; 0 when no fire was reached.
    double FirstFireSeconds() const {
        return m_firstFire ? std::chrono::duration<double>(*m_firstFire - m_start).count() : 0.0;
    }
    const std::map<std::string, double>& Phases() const { return m_phases; }
    /// The first message shown, to tell why a run did not start.
    const std::string& FirstMessage() const { return m_message; }

private:
    void Close(Clock::time_point now) {
        m_phases[m_phase] += std::chrono::duration<double>(now - m_last).count();
        m_last = now;
    }

    std::mutex m_mutex;
    Clock::time_point m_start, m_last;
    std::optional<Clock::time_point> m_firstFire;
    std::string m_phase = "project_file_s";
    std::map<std::string, double> m_phases;
    std::string m_message;
};

// The option that makes this program start one run of a project and report on it (see
// StartInAProcess) instead of running the benchmarks.
constexpr const char* kStartHere = "--start-a-run-here";

// One start of a run in this process: the project opened as the command line opens it and run up to
// its first fire. The phases' seconds, the seconds to the first fire ("first_fire") and the process's
// CPU seconds ("cpu") as lines "name seconds"; an error as "error text".
std::string StartHere(const std::string& project) {
    SetEngineFactory([]() -> std::unique_ptr<caldrix::IEngine> { return caldrix::CreateEngine(); });
    CStopRequest::Clear();
    PhaseClock clock(Clock::now());
    {
        CASHVALEDoc doc{clock};
        doc.m_nWorkers = 1;
        if (!doc.OnOpenDocument(project)) return "error the project did not open";
        doc.m_settings.m_nAutoSaveInterval = 0;  // the stopped iteration writes nothing
        const int result = doc.OnRun();
        if (result != -8 || clock.FirstFireSeconds() <= 0.0)
            return "error the run did not reach its first fire (result " + std::to_string(result) +
                   "): " + clock.FirstMessage();
    }
    std::string out = "first_fire " + std::to_string(clock.FirstFireSeconds()) + "\ncpu " +
                      std::to_string(ProcessCpuSeconds()) + "\n";
    for (const auto& [name, seconds] : clock.Phases()) out += name + " " + std::to_string(seconds) + "\n";
    return out;
}

// StartHere in a new process, as `ashvale run PROJECT.asv` starts in one: everything it uses is new
// to it (its memory, GDAL's drivers, PROJ's database), which costs. Its report, or "error text".
std::string StartInAProcess(const std::string& project) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return "error no pipe";
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(pipeEnds[1], STDOUT_FILENO);
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        ::execl("/proc/self/exe", "bench_document", kStartHere, project.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(pipeEnds[1]);
    std::string in;
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) in.append(buffer, static_cast<size_t>(n));
    ::close(pipeEnds[0]);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "error the process failed";
    return in.empty() ? "error the process said nothing" : in;
}

// From the start of `ashvale run PROJECT.asv` (the project opened as the command line opens it) to the
// moment its first fire is about to grow: the run's whole set-up, each time in a new process.
// Counters give each phase's seconds.
void BM_RunStartToFirstFire(benchmark::State& state) {
    static DemoFolder folder;
    if (!folder.error.empty()) {
        state.SkipWithError(folder.error.c_str());
        return;
    }
    std::map<std::string, double> sums;
    std::vector<double> firstFires;
    for (auto _ : state) {
        const std::string report = StartInAProcess(folder.project);
        if (report.rfind("error ", 0) == 0) {
            state.SkipWithError(report.substr(6).c_str());
            return;
        }
        std::istringstream lines(report);
        std::string name;
        double seconds = 0.0;
        std::map<std::string, double> figures;
        while (lines >> name >> seconds) figures[name] = seconds;
        state.SetIterationTime(figures["first_fire"]);
        firstFires.push_back(figures["first_fire"]);
        for (const auto& [key, value] : figures) sums[key] += value;
    }
    const double n = static_cast<double>(state.iterations());
    for (const auto& [name, seconds] : sums) {
        const std::string counter = name == "first_fire" ? "to_first_fire_s" : name == "cpu" ? "cpu_s" : name;
        state.counters[counter] = seconds / n;
    }
    // The machine's other work makes single starts vary: the median start too.
    std::sort(firstFires.begin(), firstFires.end());
    if (!firstFires.empty()) state.counters["median_to_first_fire_s"] = firstFires[firstFires.size() / 2];
}
BENCHMARK(BM_RunStartToFirstFire)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(7);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == kStartHere) {
        std::fputs(StartHere(argv[2]).c_str(), stdout);
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
