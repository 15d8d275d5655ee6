// Ashvale benchmarks - per-cell output matrices
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>

#include "outputs/Matrix3DFlt.h"
#include "outputs/Matrix3DInt.h"
#include "platform/TempFiles.h"

namespace {

// Fires burn compact patches; the values of a landscape of 10 000 × 10 000 cells arrive fire by fire.
void BM_Matrix3DFlt_InsertAndRank(benchmark::State& state)
{
    const int pairs = static_cast<int>(state.range(0));
    for (auto _ : state) {
        ashvale::CMatrix3DFlt m;
        m.Allocate(10000, 10000);
        // Seeding inside the loop makes every pass insert the same values at the same cells.
        std::mt19937 rng(7);
        int inserted = 0;
        while (inserted < pairs) {
            // Corners stay below 9900, so a 30 x 30 patch reaches at most 9899 + 29 = 9928, inside
            // the matrix.
            const int ci = static_cast<int>(rng() % 9900), cj = static_cast<int>(rng() % 9900);
            // Both loops also watch the count, so the last patch is cut short at exactly `pairs`:
            // 1,048,576 values are 1165 full patches of 900 and 76 more.
            for (int di = 0; di < 30 && inserted < pairs; ++di)
                for (int dj = 0; dj < 30 && inserted < pairs; ++dj, ++inserted)
                    m.InsertSorted(ci + di, cj + dj, static_cast<float>(rng() % 10000) / 10.0f);
        }
        benchmark::DoNotOptimize(m.CellMedian(50, 50));  // sorts everything once
        // Patches can overlap, so a cell may hold several values; the count is of values, not of
        // cells.
        if (m.ValueCount() != static_cast<uint64_t>(pairs))
            state.SkipWithError("values lost");
    }
    state.SetItemsProcessed(state.iterations() * pairs);
}
BENCHMARK(BM_Matrix3DFlt_InsertAndRank)->Arg(1 << 20)->Arg(1 << 23)->Unit(benchmark::kMillisecond);

void BM_Matrix3DInt_WriteRawTable(benchmark::State& state)
{
    ashvale::CMatrix3DInt m;
    m.Allocate(1000, 1000);
    std::mt19937 rng(3);
    // Two million values fall on a million cells, two on average, though some cells get none. The
    // value k / 1000 rises from 0 to 1999.
    for (int k = 0; k < 2000000; ++k)
        m.Append(static_cast<int>(rng() % 1000), static_cast<int>(rng() % 1000), k / 1000);
    m.m_csPath = ashvale::MakeTempFile("ASVbench");
    m.m_csTitle = "Iterations burned";
    // Each pass writes to the same path, so the file is removed only once, after the loop.
    for (auto _ : state)
        if (!m.WriteRawTable())
            state.SkipWithError("write failed");
    std::remove(m.m_csPath.c_str());
}
BENCHMARK(BM_Matrix3DInt_WriteRawTable)->Unit(benchmark::kMillisecond);

}  // namespace
