// Ashvale - caldrix fire-growth engine benchmarks
// Burned cells per second of one fire with hourly weather changes and slope, on a large and a small
// landscape, and the memory one grown scenario holds.
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "caldrix/Engine.h"

namespace {

using caldrix::Engine;

// Writes its input files into a temporary folder, loads the grids into one engine and keeps both
// until it is destroyed. Several scenarios can then be made on the same loaded landscape.
class Landscape {
public:
    explicit Landscape(int size) : m_size(size) {
        // The process id and the size are in the name, so two runs at once, or two sizes in one
        // run, do not write over each other's files.
        m_dir = std::filesystem::temp_directory_path() /
                ("caldrix_bench_" + std::to_string(::getpid()) + "_" + std::to_string(size));
        std::filesystem::create_directories(m_dir);
        // The unnamed stream is closed at the end of the statement, so the table is complete on
        // disk before the engine imports it below.
        std::ofstream(Path("fuels.csv")) << "grid_value,export_value,descriptive_name,fuel_type,r,g,b,h,s,l,\n"
                                            "2,2,C-2,C-2,0,0,0,0,0,0,\n3,3,C-3,C-3,0,0,0,0,0,0,\n"
                                            "102,102,Water,Non-fuel,0,0,0,0,0,0,\n";
        // Fuel patches, a few lakes and rolling hills, the same pattern on every landscape size
        // (positions relative to the centre), so that a fire of the centre sees the same cells.
        const int centre = size / 2;
        WriteGrid("fuel", [&](int c, int r) {
            const int x = c - centre, y = r - centre;
            // The remainder of a negative number is negative in C++, so adding the divisor and
            // taking it again brings it into 0..96 or 0..88. At x = -100, -50 % 97 is -50, which
            // becomes 47. Lakes are 4 columns by 5 rows, the nearest at x -50..-47 and y -40..-36.
            if (((x + 50) % 97 + 97) % 97 < 4 && ((y + 40) % 89 + 89) % 89 < 5) return 102.0;
            // Integer division rounds toward zero, which would make the patches around 0 twice as
            // wide. Adding 1000 keeps the dividends from going negative up to size 2000; a larger
            // landscape needs a larger shift. At the centre 43 + 58 = 101, and 101 % 5 = 1 gives
            // 2.0.
            return (((x + 1000) / 23 + (y + 1000) / 17) % 5 == 0) ? 3.0 : 2.0;
        });
        WriteGrid("elevation", [&](int c, int r) {
            const int x = c - centre, y = r - centre;
            // Waves of up to 40 either side of 600, on a plane that rises 0.8 per row, which is 8
            // % at the cell size of 10.
            return 600.0 + 40.0 * std::sin(x / 37.0) * std::cos(y / 29.0) + 0.8 * y;
        });
        std::ofstream stream(Path("stream.txt"));
        stream << "hourly  hour  temp  rh  wd  ws  precip  ffmc  dmc  dc  BUI  HISI  HFWI\n";
        // Two days of hourly lines: h = 30 becomes hour 6 of the second day. The wind direction
        // stays within 225..275 and its speed within 12..24. The stream closes when the
        // constructor ends, before Scenario can import the file.
        for (int h = 0; h < 48; ++h) {
            char line[200];
            std::snprintf(line, sizeof line, "%02d/07/2026 %d 25 30 %.0f %.1f 0 %.1f 40 300 60 10 25\n", 1 + h / 24,
                          h % 24, 250.0 + 25.0 * std::sin(h * 0.9), 18.0 + 6.0 * std::cos(h * 1.3),
                          89.0 + 1.5 * std::sin(h * 0.5));
            stream << line;
        }
        engine = caldrix::CreateEngine();
        engine->Initialize();
        engine->ImportFuelsLookup(Path("fuels.csv"));
        engine->ImportFuelGrid("", Path("fuel.asc"));
        engine->ImportElevationSlopeAspect("", Path("elevation.asc"));
    }
    // The engine goes first, so that it is finished with the files before their folder is removed.
    // The error code form of remove_all reports a failure without throwing, which a destructor
    // must not do.
    ~Landscape() {
        engine.reset();
        std::error_code ignored;
        std::filesystem::remove_all(m_dir, ignored);
    }
    std::string Path(const std::string& name) const { return (m_dir / name).string(); }

    /// A prepared scenario lit at the centre that burns `hours` hours.
    std::string Scenario(const std::string& name, int hours, int offsetX, int offsetY) {
        // One name serves the scenario, its weather station, its stream and its ignition, so the
        // caller needs only the returned name to delete them.
        engine->Scenario_Create(name);
        engine->WxStation_Create(name);
        engine->WxStation_SetLocation(name, 55.0, -117.0, 600.0);
        engine->WxStream_Import(name, name, Path("stream.txt"));
        engine->WxStream_SetAttribute(name, name, 10544, 1);
        engine->Scenario_SetTime(name, "2026-07-01T00:00:00", "2026-07-01T23:59:59");
        // A std::map is walked by ascending key, so the options are set in the order 3, 4, 6, 12,
        // 14, 28 and not as written.
        for (const auto& [option, value] : std::map<int, int>{{4, 1}, {12, 0}, {28, 1}, {3, 1}, {6, 1}, {14, 0}}) {
            engine->Scenario_SetOption(name, option, value);
        }
        // The window around hour 16 is exactly `hours` long, an odd hour going to the front: 1
        // gives 15 to 16, 5 gives 13 to 18.
        engine->Scenario_SetDefaultBurnCondition(name, 0, 1, 16 - hours / 2 - hours % 2, 16 + hours / 2, 0, 100, 0);
        engine->Ignition_Create(name);
        engine->Ignition_PutTime(name, "2026-07-01T00:00:00");
        // The half puts the point in the middle of a cell: size 200 with offsets -40 and -15 gives
        // 60.5, 85.5.
        engine->Ignition_Set(name, 0, 100, {m_size / 2 + offsetX + 0.5, m_size / 2 + offsetY + 0.5});
        engine->Scenario_AddIgnition(name, name);
        engine->Scenario_AddWxStream(name, name, name);
        engine->Scenario_Prepare(name);
        return name;
    }

    std::unique_ptr<Engine> engine;

private:
    template <typename Value>
    void WriteGrid(const std::string& name, Value value) {
        std::ofstream out(Path(name + ".asc"));
        out << "ncols " << m_size << "\nnrows " << m_size << "\nxllcorner 500000\nyllcorner 6000000\ncellsize 10\n"
            << "NODATA_value -9999\n";
        std::string line;
        char number[32];
        // The file begins with the top row, so rows are written from the highest down and row 0 of
        // `value` is the bottom one.
        for (int r = m_size - 1; r >= 0; --r) {
            line.clear();
            for (int c = 0; c < m_size; ++c) {
                std::snprintf(number, sizeof number, "%.1f ", value(c, r));
                line += number;
            }
            // The blank after the last number is replaced by the line end. A row has at least one
            // number here, since size 0 never enters the outer loop.
            line.back() = '\n';
            out << line;
        }
    }

    int m_size;
    std::filesystem::path m_dir;
};

// Each size is built on first use and kept until the program ends, so the two fires on the 2000
// landscape share one set of files and one engine.
Landscape& LandscapeOf(int size) {
    static std::map<int, std::unique_ptr<Landscape>> landscapes;
    auto& land = landscapes[size];
    if (!land) land = std::make_unique<Landscape>(size);
    return *land;
}

// args: landscape size, hours of burning, ignition offset from the centre (columns, rows)
void BM_GrowFire(benchmark::State& state) {
    Landscape& land = LandscapeOf(static_cast<int>(state.range(0)));
    // This set-up runs anew whenever the library calls the function, which it may do several times
    // to settle the number of iterations.
    const std::string name = land.Scenario("bench" + std::to_string(state.range(1)), static_cast<int>(state.range(1)),
                                           static_cast<int>(state.range(2)), static_cast<int>(state.range(3)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(land.engine->Simulate(name, -1));
    }
    const std::size_t cells = land.engine->BurnedCells(name).size();
    if (cells < 100) state.SkipWithError("the fire did not grow");
    // The cells of the last simulation stand for those of each iteration, which holds as long as
    // every run burns the same fire.
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * cells));
    state.counters["burned_cells"] = static_cast<double>(cells);
    state.counters["fire_bytes_per_cell"] = static_cast<double>(land.engine->ScenarioMemoryBytes(name)) / cells;
    state.counters["fire_MB"] = land.engine->ScenarioMemoryBytes(name) / 1048576.0;
    state.counters["landscape_bytes_per_cell"] =
        static_cast<double>(land.engine->LandscapeMemoryBytes()) / (state.range(0) * state.range(0));
    // The names must be free again, because the next call with the same hours creates them anew in
    // the same engine.
    land.engine->Scenario_Delete(name);
    land.engine->Ignition_Delete(name);
    land.engine->WxStation_Delete(name);
}
// A fire that fits both landscapes (about 20 % of 200 x 200) on each, and a fire of about 1 % of
// 2000 x 2000.
BENCHMARK(BM_GrowFire)
    ->Args({200, 1, -40, -15})
    ->Args({2000, 1, -40, -15})
    ->Args({2000, 5, 0, 0})
    ->Unit(benchmark::kMillisecond);

}  // namespace
