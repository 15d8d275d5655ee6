// Ashvale - benchmarks of the ignition table: building it and drawing from it
#include <benchmark/benchmark.h>

#include <random>

#include "ignitions/EscapedFire.h"
#include "ignitions/IgnitionLocation.h"
#include "ignitions/IgnitionManager.h"
#include "platform/Reporter.h"
#include "project/Cause.h"
#include "project/Season.h"

namespace {

using namespace ashvale;

/// Automatic grids for 3 seasons x 2 causes over a 779 x 600 landscape (the size of the largest
/// shared real landscape).
struct Fixture {
    CSeason seasons;
    CCause causes;
    CIgnitionManager grids;
    // Nothing is ever added to this one; it is passed to BuildTable as it was constructed.
    CEscapedFire none;
    Fixture() {
        for (int s = 1; s <= 3; ++s) seasons.Add("S" + std::to_string(s), s, "05/01");
        for (int c = 1; c <= 2; ++c) causes.Add("C" + std::to_string(c), c);
        // Only the size and the cell size are filled in; no cell values are set for the random
        // grids.
        CAsciiGrid fuel;
        fuel.m_ncols = 779;
        fuel.m_nrows = 600;
        fuel.m_cellsize = 100.0;
        grids.AddRandomGrids(seasons, causes, fuel);
        grids.ActivateAll();
    }
};

// The grids are made once, while each pass builds into a new table, so no pass profits from an
// earlier one. Destroying the table is timed too.
void BM_BuildTable(benchmark::State& state) {
    Fixture f;
    CBatchReporter reporter;
    for (auto _ : state) {
        CIgnitionLocation table;
        bool ok = table.BuildTable(&f.grids, nullptr, -1, nullptr, -1, &f.none, reporter);
        if (!ok) state.SkipWithError("build failed");
        benchmark::DoNotOptimize(table.m_aSeasons.data());
    }
    // An item is one cell of one grid: 3 seasons x 2 causes x 779 x 600 = 2,804,400 per build.
    state.SetItemsProcessed(state.iterations() * 6 * 779 * 600);
}
BENCHMARK(BM_BuildTable)->Unit(benchmark::kMillisecond);

void BM_SampleCell(benchmark::State& state) {
    Fixture f;
    CBatchReporter reporter;
    CIgnitionLocation table;
    if (!table.BuildTable(&f.grids, nullptr, -1, nullptr, -1, &f.none, reporter)) state.SkipWithError("build failed");
    std::mt19937 rng(1);
    std::uniform_int_distribution<int> draw(0, 1000000000);
    for (auto _ : state) {
        // The whole number 0..1,000,000,000 becomes a percentage from 0 to 100, both ends
        // included, in steps of 0.0000001: 250,000,000 gives 25.0. Drawing the number is part of
        // the measured time.
        IgnitionDraw d = table.SampleCell(draw(rng) / 10000000.0);
        benchmark::DoNotOptimize(d);
    }
}
BENCHMARK(BM_SampleCell);

}  // namespace
