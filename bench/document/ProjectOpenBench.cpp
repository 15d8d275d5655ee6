// Ashvale - document benchmarks
// Opening a demo project of 4000 x 4000 cells (ASCII fuel, elevation, zone and ignition grids) up to
// the moment its landscape is loaded into the engine and a run could start: the grids' reading, their
// temporary copies and the engine's own import of them. ASHVALE_BENCH_SIZE changes the side.
#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "app/DemoProject.h"
#include "document/ASHVALEDoc.h"
#include "platform/Reporter.h"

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

}  // namespace
