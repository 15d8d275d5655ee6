// Reading and writing a fuel-grid-sized raster, and loading it as a fuel grid.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <random>

#include "landscape/AsciiGrid.h"
#include "landscape/FuelGrid.h"
#include "landscape/FuelLookup.h"
#include "platform/Reporter.h"
#include "platform/TempFiles.h"

using namespace ashvale;

namespace {

// A 1000 x 1000 grid of default-table fuel codes with some NODATA, written once as ASCII and GeoTIFF.
struct Fixture {
    std::string folder;
    CAsciiGrid grid;
    Fixture()
    {
        folder = TempFolder() + "/ashvale_bench_grid";
        std::filesystem::create_directories(folder);
        grid.InitGrid(1000, 1000, 0.0, 0.0, 100.0, -9999);
        // In GDAL's order: left edge, cell width, 0, top edge, 0, negative cell height. The top is
        // 1000 rows x 100 = 100000, which puts the bottom edge at 0, as given to InitGrid.
        grid.m_geoTransform = {0.0, 100.0, 0.0, 100000.0, 0.0, -100.0};
        const float codes[] = {1, 2, 3, 5, 13, 31, 60, 101, 102, -9999};
        std::mt19937 random(7);
        // The fixed seed gives the same grid on every run. NODATA is one of the ten values, so
        // about a tenth of the cells have none.
        for (float& cell : grid.m_cells)
            cell = codes[random() % 10];
        // Both files come from the same cells, so the two read benchmarks differ only in the
        // format.
        grid.WriteAsciiInt(folder + "/fuel.asc");
        grid.WriteGeoTiffInt16(folder + "/fuel.tif");
    }
    ~Fixture() { std::filesystem::remove_all(folder); }
};

// The fixture is built on the first call, whichever benchmark makes it, and its folder is removed
// at program exit.
Fixture& Data()
{
    static Fixture fixture;
    return fixture;
}

void BM_ReadGrid(benchmark::State& state, const char* name)
{
    // Calling Data() here writes the files before the timed loop begins. `name` carries its own
    // leading slash.
    const std::string path = Data().folder + name;
    for (auto _ : state) {
        // A new grid on each pass makes the read start from nothing, allocation included.
        CAsciiGrid grid(path);
        if (grid.ReadGrid() != 1)
            state.SkipWithError("read failed");
        benchmark::DoNotOptimize(grid.m_cells.data());
    }
    state.SetItemsProcessed(state.iterations() * 1000000);
}
BENCHMARK_CAPTURE(BM_ReadGrid, ascii, "/fuel.asc")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadGrid, geotiff, "/fuel.tif")->Unit(benchmark::kMillisecond);

void BM_WriteGrid(benchmark::State& state, const char* name)
{
    // The outputs are named apart from the fuel files, so writing them never changes what the read
    // benchmarks see. The two captures differ only in the extension.
    const std::string path = Data().folder + "/out" + name;
    for (auto _ : state)
        if (!Data().grid.WriteIntGrid(path))
            state.SkipWithError("write failed");
    state.SetItemsProcessed(state.iterations() * 1000000);
}
BENCHMARK_CAPTURE(BM_WriteGrid, ascii, ".asc")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WriteGrid, geotiff, ".tif")->Unit(benchmark::kMillisecond);

// A statistic grid as the specialised outputs write it ("%8.2f"): a little over half the cells 0
// (never burned), the rest spread over four orders of magnitude.
void BM_WriteRealGrid(benchmark::State& state)
{
    CAsciiGrid grid;
    grid.InitGrid(1000, 1000, 0.0, 0.0, 100.0, -9999);
    std::mt19937 random(11);
    std::uniform_real_distribution<float> exponent(-1.0f, 4.0f);
    // 57 cells in 100 are 0 and draw no exponent. The others are 10 to a power between -1 and 4,
    // so they run from 0.1 to 10 000 with small values as common as large ones: an exponent of 2
    // gives 100.
    for (float& cell : grid.m_cells)
        cell = random() % 100 < 57 ? 0.0f : std::pow(10.0f, exponent(random));
    const std::string path = Data().folder + "/real.asc";
    for (auto _ : state)
        if (!grid.WriteAsciiReal(path))
            state.SkipWithError("write failed");
    state.SetItemsProcessed(state.iterations() * 1000000);
}
BENCHMARK(BM_WriteRealGrid)->Unit(benchmark::kMillisecond);

void BM_LoadFuelGrid(benchmark::State& state)
{
    CFuelLookup lookup;
    // The lookup is filled once outside the loop, so only the loading of the grid is timed.
    lookup.LoadDefaults();
    CBatchReporter reporter;
    const std::string path = Data().folder + "/fuel.tif";
    for (auto _ : state) {
        CFuelGrid fuel;
        if (fuel.LoadFuelGrid(path, lookup, reporter) != 1)
            state.SkipWithError("load failed");
        benchmark::DoNotOptimize(fuel.m_aValues.data());
    }
}
BENCHMARK(BM_LoadFuelGrid)->Unit(benchmark::kMillisecond);

}  // namespace
