// Ashvale - caldrix fire-growth engine tests
// A small landscape built in a temporary folder, an engine holding it, and one fire grown in it.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "caldrix/Engine.h"
#include "caldrix/Fbp.h"
#include "caldrix/FireShape.h"

namespace caldrix::testing {

inline constexpr int kC2 = 2, kGrass = 31, kNonFuel = 101, kWater = 102, kD1 = 11;

/// Constant weather of every hour of a stream.
struct ConstantWeather {
    double temperature = 25, rh = 30, wd = 270, ws = 20, ffmc = 90, dmc = 40, dc = 300, bui = 60, isi = 10, fwi = 25;
};

/// What a test changes of a fire.
struct FireSetup {
    double ignitionX = 0, ignitionY = 0;    ///< grid units
    std::vector<int> hours = {1};           ///< hours of burning per day, centred on 16:00
    bool acceleration = false, slope = true, breaching = false, edgeStop = false;
    std::vector<std::string> vectors;
    std::vector<std::string> filters;       ///< inserted in this order
    /// Weather of (day, hour of the day), when it changes; otherwise the constant weather applies.
    std::function<ConstantWeather(int day, int hour)> weatherAt;
};

/// A one-hour fire lit at grid point (x, y).
inline FireSetup At(double x, double y) {
    FireSetup setup;
    setup.ignitionX = x;
    setup.ignitionY = y;
    return setup;
}

class GrowthFixture {
public:
    GrowthFixture() {
        m_dir = std::filesystem::temp_directory_path() /
                ("caldrix_test_" + std::to_string(::getpid()) + "_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        std::filesystem::create_directories(m_dir);
        engine = CreateEngine();
        engine->Initialize();
        std::ofstream lut(Path("fuels.csv"));
        lut << "grid_value,export_value,descriptive_name,fuel_type,r,g,b,h,s,l,\n"
               "2,2,C-2 Boreal Spruce,C-2,34,102,51,95,128,68,\n"
               "11,11,D-1 Leafless Aspen,D-1,196,189,151,35,70,174,\n"
               "31,31,O-1a Matted Grass,O-1a,255,255,190,42,255,223,\n"
               "101,101,Non-fuel,Non-fuel,130,130,130,170,0,130,\n"
               "102,102,Water,Non-fuel,115,223,255,138,255,185,\n";
    }
    ~GrowthFixture() {
        engine.reset();
        std::error_code ignored;
        std::filesystem::remove_all(m_dir, ignored);
    }

    std::string Path(const std::string& name) const { return (m_dir / name).string(); }

    /// Writes an ESRI ASCII grid (values given with row 0 at the TOP) and a UTM zone 11 ".prj".
    std::string WriteGrid(const std::string& name, int columns, int rows, double cellSize,
                          const std::function<double(int column, int rowFromBottom)>& value) {
        const std::string path = Path(name + ".asc");
        std::ofstream out(path);
        out << "ncols " << columns << "\nnrows " << rows << "\nxllcorner 500000\nyllcorner 6000000\ncellsize "
            << cellSize << "\nNODATA_value -9999\n";
        for (int r = rows - 1; r >= 0; --r) {
            for (int c = 0; c < columns; ++c) out << value(c, r) << (c + 1 < columns ? " " : "\n");
        }
        std::ofstream prj(Path(name + ".prj"));
        prj << "PROJCS[\"NAD83 / UTM zone 11N\",GEOGCS[\"NAD83\",DATUM[\"North_American_Datum_1983\",SPHEROID[\"GRS "
               "1980\",6378137,298.257222101]],PRIMEM[\"Greenwich\",0],UNIT[\"degree\",0.0174532925199433]],PROJECTION["
               "\"Transverse_Mercator\"],PARAMETER[\"latitude_of_origin\",0],PARAMETER[\"central_meridian\",-117],"
               "PARAMETER[\"scale_factor\",0.9996],PARAMETER[\"false_easting\",500000],PARAMETER[\"false_northing\",0],"
               "UNIT[\"metre\",1]]";
        return path;
    }

    /// Imports the lookup table and a fuel grid (and an elevation grid when given).
    void Load(int columns, int rows, double cellSize, const std::function<int(int, int)>& fuel,
              const std::function<double(int, int)>& elevation = nullptr) {
        m_cellSize = cellSize;
        engine->ImportFuelsLookup(Path("fuels.csv"));
        engine->ImportFuelGrid("", WriteGrid("fuel", columns, rows, cellSize, [&](int c, int r) { return fuel(c, r); }));
        if (elevation) engine->ImportElevationSlopeAspect("", WriteGrid("elevation", columns, rows, cellSize, elevation));
    }

    /// An hourly stream of `days` days from 2026-07-01 with the weather of `at` (day, hour).
    std::string WriteStream(const std::string& name, int days, const std::function<ConstantWeather(int, int)>& at) {
        const std::string path = Path(name + ".txt");
        std::ofstream out(path);
        out << "hourly  hour  temp  rh  wd  ws  precip  ffmc  dmc  dc  BUI  HISI  HFWI\n";
        for (int d = 0; d < days; ++d) {
            for (int h = 0; h < 24; ++h) {
                const ConstantWeather w = at(d, h);
                char line[256];
                std::snprintf(line, sizeof line, "%02d/07/2026 %d %.2f %.2f %.0f %.2f %.4f %.2f %.2f %.2f %.2f %.2f %.2f\n",
                              1 + d, h, w.temperature, w.rh, w.wd, w.ws, 0.0, w.ffmc, w.dmc, w.dc, w.bui, w.isi, w.fwi);
                out << line;
            }
        }
        return path;
    }
    std::string WriteStream(const std::string& name, int days, const ConstantWeather& w) {
        return WriteStream(name, days, [&](int, int) { return w; });
    }

    /// Creates, prepares and grows a scenario as the program does; returns its name.
    std::string Grow(const std::string& name, const FireSetup& setup, const ConstantWeather& weather = {}) {
        const int days = static_cast<int>(setup.hours.size());
        engine->Scenario_Create(name);
        engine->WxStation_Create(name);
        engine->WxStation_SetLocation(name, 55.0, -117.0, 0.0);
        char end[32];
        std::snprintf(end, sizeof end, "2026-07-%02dT23:59:59", days);
        engine->Scenario_SetTime(name, "2026-07-01T00:00:00", end);
        engine->Scenario_SetOption(name, 4, 1);
        engine->Scenario_SetOption(name, 12, 0);
        engine->Scenario_SetOption(name, 28, setup.acceleration ? 1 : 0);
        engine->Scenario_SetOption(name, 3, setup.slope ? 1 : 0);
        engine->Scenario_SetOption(name, 6, 1);
        engine->Scenario_SetOption(name, 14, setup.edgeStop ? 1 : 0);
        engine->Scenario_SetOption(name, 9, setup.breaching ? 1 : 0);
        for (int d = 0; d < days; ++d) {
            const int h = setup.hours[d];
            engine->Scenario_SetDefaultBurnCondition(name, d, 1, 16 - h / 2 - h % 2, 16 + h / 2, 0.0, 100.0, 0.0);
        }
        for (const std::string& vector : setup.vectors) engine->Scenario_AddVector(name, vector);
        for (const std::string& filter : setup.filters) engine->Scenario_InsertFilter(name, filter, 1000);
        if (setup.weatherAt) {
            engine->WxStream_Import(name, name, WriteStream(name, days, setup.weatherAt));
        } else {
            engine->WxStream_Import(name, name, WriteStream(name, days, weather));
        }
        engine->WxStream_SetAttribute(name, name, 10544, 1);
        engine->Scenario_SetAttribute(name, 43, m_cellSize / 100.0);
        engine->Ignition_Create(name);
        engine->Ignition_PutTime(name, "2026-07-01T00:00:00");
        engine->Ignition_Set(name, 0, 100, {setup.ignitionX, setup.ignitionY});
        engine->Scenario_AddIgnition(name, name);
        engine->Scenario_AddWxStream(name, name, name);
        engine->Scenario_Prepare(name);
        EXPECT_GE(engine->Simulate(name, -1), 0);
        return name;
    }

    std::vector<std::pair<int, int>> Cells(const std::string& scenario) {
        std::vector<std::pair<int, int>> cells;
        for (const auto& cell : engine->BurnedCells(scenario)) cells.emplace_back(cell.column, cell.row);
        return cells;
    }

    /// FBP head fire of a fuel under the fixture's weather on flat ground on day `day` of the streams
    /// (FMC as the engine computes it).
    static SpreadBehaviour Expected(FuelCode code, const ConstantWeather& w, int day = 0) {
        FuelType fuel;
        fuel.code = code;
        SpreadConditions conditions;
        conditions.ffmc = w.ffmc;
        conditions.bui = w.bui;
        conditions.windSpeed = w.ws;
        conditions.windDirection = w.wd;
        conditions.fmc = ComputeFoliarMoisture(55.0, -117.0, 0.0, 182 + day).fmc;  // 1 July 2026 + day
        return ComputeSpread(fuel, conditions);
    }

    std::unique_ptr<Engine> engine;

private:
    std::filesystem::path m_dir;
    double m_cellSize = 1.0;
};

}  // namespace caldrix::testing
