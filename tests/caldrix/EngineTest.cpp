// Ashvale - caldrix fire-growth engine tests
#include <cmath>
#include <fstream>
#include <iterator>
#include <thread>

#include <gtest/gtest.h>

#include "GrowthFixture.h"

namespace caldrix::testing {
namespace {

int32_t CodeOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const Error& error) {
        return error.code();
    }
    return 0;
}

// Fires grown at once on several threads equal, cell for cell and value for value, the same fires
// grown one after the other.
TEST(Engine, concurrent_fires_equal_sequential_ones) {
    GrowthFixture fixture;
    // Mixed fuels, slope and a lake, so that every code path of the grower takes part.
    fixture.Load(150, 150, 20, [](int c, int r) {
        if ((c - 100) * (c - 100) + (r - 60) * (r - 60) < 80) return kWater;
        return ((c / 10 + r / 7) % 3 == 0) ? kD1 : (((c + 2 * r) / 13) % 4 == 0 ? kGrass : kC2);
    }, [](int c, int r) { return 800.0 + 3.0 * r + 20.0 * std::sin(c / 9.0); });
    const int fires = 12;
    auto setupOf = [](int i) {
        FireSetup setup;
        setup.ignitionX = 30.5 + 5 * i;
        setup.ignitionY = 40.25 + 5 * (i % 5);
        setup.hours = {2 + i % 3, 1};
        setup.acceleration = i % 2 == 0;
        return setup;
    };
    auto weatherOf = [](int i) {
        ConstantWeather weather;
        weather.wd = 30.0 * i;
        weather.ws = 10 + i;
        return weather;
    };
    std::vector<std::vector<Engine::BurnedCell>> sequential(fires), concurrent(fires);
    for (int i = 0; i < fires; ++i) {
        sequential[i] = fixture.engine->BurnedCells(fixture.Grow("A" + std::to_string(i), setupOf(i), weatherOf(i)));
    }
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int i = t; i < fires; i += 4) {
                concurrent[i] = fixture.engine->BurnedCells(fixture.Grow("B" + std::to_string(i), setupOf(i), weatherOf(i)));
            }
        });
    }
    for (auto& thread : threads) thread.join();
    for (int i = 0; i < fires; ++i) {
        SCOPED_TRACE("fire " + std::to_string(i));
        ASSERT_GT(sequential[i].size(), 20u);
        ASSERT_EQ(sequential[i].size(), concurrent[i].size());
        for (std::size_t k = 0; k < sequential[i].size(); ++k) {
            const auto& a = sequential[i][k];
            const auto& b = concurrent[i][k];
            ASSERT_TRUE(a.column == b.column && a.row == b.row && a.arrivalMinutes == b.arrivalMinutes &&
                        a.intensity == b.intensity && a.tfc == b.tfc);
        }
        EXPECT_EQ(fixture.engine->Perimeter_GetCount("A" + std::to_string(i)),
                  fixture.engine->Perimeter_GetCount("B" + std::to_string(i)));
    }
}

// What the program reads back: area, box, cell queries, fire behaviour, and the clean-up calls.
TEST(Engine, results_of_a_fire_and_clean_up) {
    GrowthFixture fixture;
    fixture.Load(80, 60, 10, [](int, int) { return kC2; });
    FireSetup setup;
    setup.ignitionX = 20.5;
    setup.ignitionY = 30.5;
    const std::string fire = fixture.Grow("SC7", setup);
    const auto cells = fixture.engine->BurnedCells(fire);
    EXPECT_DOUBLE_EQ(fixture.engine->GetArea(fire), cells.size() * 100.0);
    int c0, r0, c1, r1;
    fixture.engine->GetBurnedBox(fire, c0, r0, c1, r1);
    EXPECT_LE(c0, 20);
    EXPECT_GT(c1, 40);  // the head runs east
    EXPECT_TRUE(r0 < 30 && r1 > 30);
    std::vector<double> values;
    ASSERT_EQ(fixture.engine->GetXYParameters(fire, c1 + 0.5, 30.5, 21234, values), 0);
    const SpreadBehaviour head = GrowthFixture::Expected(FuelCode::C2, {});
    ASSERT_EQ(values.size(), 7u);
    EXPECT_NEAR(values[0], head.ros, 1e-3 * head.ros);     // the head cell burned at the head rate
    EXPECT_NEAR(values[1], head.hfi, 1e-3 * head.hfi);
    EXPECT_NEAR(values[4], head.cfb * 100.0, 1e-3);
    EXPECT_NEAR(values[6], head.tfc, 1e-4);
    EXPECT_NE(fixture.engine->GetXYParameters(fire, 79.5, 59.5, 21234, values), 0);

    fixture.engine->Scenario_Reset(fire);
    EXPECT_EQ(fixture.engine->GetArea(fire), 0.0);
    fixture.engine->Ignition_Delete(fire);
    fixture.engine->WxStream_Delete(fire, fire);
    fixture.engine->WxStation_Delete(fire);
    fixture.engine->Scenario_Delete(fire);
    EXPECT_EQ(CodeOf([&] { fixture.engine->GetArea(fire); }), E_INVALIDARG_CODE);
}

// A name deleted and made again names the new fire for every later result query, on the thread
// that asked before and on another; a deleted name is unknown.
TEST(Engine, result_queries_follow_a_name_made_again) {
    GrowthFixture fixture;
    fixture.Load(80, 60, 10, [](int, int) { return kC2; });
    Engine& e = *fixture.engine;
    auto remove = [&](const std::string& name) {
        e.Ignition_Delete(name);
        e.WxStream_Delete(name, name);
        e.WxStation_Delete(name);
        e.Scenario_Delete(name);
    };
    fixture.Grow("SC1", At(20.5, 30.5));
    std::vector<double> values;
    EXPECT_TRUE(e.IsCellBurned("SC1", 20.5, 30.5));
    EXPECT_EQ(e.GetXYParameters("SC1", 20.5, 30.5, 21234, values), 0);
    remove("SC1");
    EXPECT_EQ(CodeOf([&] { e.IsCellBurned("SC1", 20.5, 30.5); }), E_INVALIDARG_CODE);
    EXPECT_EQ(CodeOf([&] { e.GetXYParameters("SC1", 20.5, 30.5, 21234, values); }), E_INVALIDARG_CODE);

    fixture.Grow("SC1", At(20.5, 5.5));
    EXPECT_FALSE(e.IsCellBurned("SC1", 20.5, 30.5));
    EXPECT_NE(e.GetXYParameters("SC1", 20.5, 30.5, 21234, values), 0);
    EXPECT_TRUE(e.IsCellBurned("SC1", 20.5, 5.5));
    bool otherOld = true, otherNew = false;
    std::thread([&] {
        otherOld = e.IsCellBurned("SC1", 20.5, 30.5);
        otherNew = e.IsCellBurned("SC1", 20.5, 5.5);
    }).join();
    EXPECT_FALSE(otherOld);
    EXPECT_TRUE(otherNew);
    remove("SC1");
}

// Bad names, identifiers and inputs are errors with the HRESULT codes the program reports.
TEST(Engine, bad_calls_raise_engine_errors) {
    GrowthFixture fixture;
    Engine& e = *fixture.engine;
    EXPECT_EQ(CodeOf([&] { e.ImportFuelGrid("", fixture.Path("none.asc")); }), E_FAIL_CODE);  // no lookup yet
    fixture.Load(20, 20, 10, [](int c, int) { return c < 10 ? kC2 : kWater; });
    double x = 0, y = 0;
    std::vector<double> values;
    const std::vector<std::pair<const char*, std::function<void()>>> calls = {
        {"unknown scenario", [&] { e.Simulate("nothing", -1); }},
        {"scenario twice", [&] { e.Scenario_Create("S"); e.Scenario_Create("S"); }},
        {"unknown grid attribute", [&] { e.Grid_GetAttribute(12345); }},
        {"read-only grid attribute", [&] { e.Grid_SetAttribute(10005, 3); }},
        {"unknown text attribute", [&] { e.GetTextAttribute(207); }},
        {"unknown conversion", [&] { e.Grid_ConvertUnits(2, x, y); }},
        {"unknown option", [&] { e.Scenario_SetOption("S", 13, 1); }},
        {"option 12 not 0", [&] { e.Scenario_SetOption("S", 12, 1); }},
        {"unknown request", [&] { e.GetXYParameters("S", 1, 1, 21235, values); }},
        {"unknown fuel type", [&] { e.FuelType_GetIndex("C-9"); }},
        {"bad time", [&] { e.Scenario_SetTime("S", "2026-07-01 00:00:00", "2026-07-02T00:00:00"); }},
        {"odd ignition points", [&] { e.Ignition_Create("I"); e.Ignition_Set("I", 0, 100, {1.0}); }},
        {"vertex out of range", [&] { e.Perimeter_GetVertex("S", 0, x, y); }},
        {"unknown fuel attribute", [&] { e.FuelType_SetAttribute(0, 15512, 1); }},
    };
    for (const auto& [what, call] : calls) {
        EXPECT_EQ(CodeOf(call), E_INVALIDARG_CODE) << what;
    }
    // A fuel code missing from the lookup table is named; the landscape keeps the last good grid.
    const std::string bad = fixture.WriteGrid("bad", 3, 3, 10, [](int, int) { return 7; });
    try {
        e.ImportFuelGrid("", bad);
        ADD_FAILURE() << "no error";
    } catch (const Error& error) {
        EXPECT_EQ(error.code(), E_INVALIDARG_CODE);
        EXPECT_NE(std::string(error.description()).find("Fuel code 7"), std::string::npos);
    }
    EXPECT_EQ(e.Frame().columns, 20);
    // Prepare refuses a scenario whose stream does not cover its burning hours.
    fixture.Grow("ok", At(5.5, 5.5));
    e.Scenario_Create("late");
    e.Scenario_SetTime("late", "2026-07-05T00:00:00", "2026-07-05T23:59:59");
    e.Scenario_SetDefaultBurnCondition("late", 0, 1, 12, 20, 0, 100, 0);
    e.Ignition_Create("late");
    e.Ignition_Set("late", 0, 100, {5.5, 5.5});
    e.Scenario_AddIgnition("late", "late");
    e.Scenario_AddWxStream("late", "ok", "ok");
    EXPECT_EQ(CodeOf([&] { e.Scenario_Prepare("late"); }), E_FAIL_CODE);
}

// Grid frame: unit conversion both ways, cell size, location of the lower-left corner through PROJ.
TEST(Engine, grid_frame_units_and_location) {
    GrowthFixture fixture;
    fixture.Load(10, 8, 25, [](int, int) { return kC2; });
    Engine& e = *fixture.engine;
    EXPECT_EQ(e.Grid_GetAttribute(10005), 25.0);
    EXPECT_EQ(e.Grid_GetAttribute(10102), 0.0);  // no elevation grid
    double x = 500050, y = 6000100;
    e.Grid_ConvertUnits(1, x, y);
    EXPECT_DOUBLE_EQ(x, 2.0);
    EXPECT_DOUBLE_EQ(y, 4.0);
    e.Grid_ConvertUnits(6, x, y);
    EXPECT_DOUBLE_EQ(x, 500050);
    EXPECT_DOUBLE_EQ(y, 6000100);
    double latitude = 0, longitude = 0;
    e.GetGridLLCLocation(latitude, longitude);
    // UTM 11N easting 500000 lies on the central meridian, 117 W; northing 6000000 is about 54.148 N.
    EXPECT_NEAR(longitude * 180 / M_PI, -117.0, 1e-6);
    EXPECT_NEAR(latitude * 180 / M_PI, 54.148, 0.005);
    EXPECT_EQ(e.GetTextAttribute(205), "Caldrix 1.0.0");

    std::filesystem::remove(fixture.Path("fuel.prj"));
    e.ImportFuelGrid("", fixture.Path("fuel.asc"));
    e.GetGridLLCLocation(latitude, longitude);
    EXPECT_EQ(latitude, 1000.0);
    EXPECT_EQ(longitude, 1000.0);
}

// A grass variant made as the program makes it (clone, curing, filter) changes only the
// scenarios that insert its filter.
TEST(Engine, replace_filter_applies_to_its_scenario_only) {
    GrowthFixture fixture;
    fixture.Load(100, 100, 10, [](int, int) { return kGrass; });
    Engine& e = *fixture.engine;
    const int base = e.FuelType_GetIndex("O-1a");
    const int variant = e.FuelType_Clone("O-1a", "O-1a_95");
    e.FuelType_SetAttribute(variant, 15511, 95);
    e.FuelType_SetAttribute(variant, 15590, 3.5);
    e.ReplaceFilter_Create("O-1a_95");
    e.ReplaceFilter_Set("O-1a_95", base, variant);
    EXPECT_EQ(e.FuelType_GetIndex("o-1a_95"), variant);
    FireSetup setup = At(50.5, 50.5);
    const double plain = e.GetArea(fixture.Grow("plain", setup));
    setup.filters = {"O-1a_95"};
    EXPECT_GT(e.GetArea(fixture.Grow("cured", setup)), 2.0 * plain);  // 95 % cured grass burns faster than 60 %
    e.Simulate("plain", -1);
    EXPECT_EQ(e.GetArea("plain"), plain);
}

// Wind grids: the hour's wind (from the west, sector 6) picks the direction grid of that sector,
// whose local wind from the east turns the head west; outside the filter's dates the stream's wind
// holds. Sector queries and removal as the program uses them.
TEST(Engine, wind_direction_grid_turns_the_fire) {
    GrowthFixture fixture;
    fixture.Load(80, 40, 10, [](int, int) { return kC2; });
    Engine& e = *fixture.engine;
    const std::string easterly = fixture.WriteGrid("wd", 80, 40, 10, [](int, int) { return 90.0; });
    e.Filter_WxLandscape_Reset("WDsec", 0);  // not made yet: nothing to do
    e.Filter_WxLandscapeWD_Import("WDsec", 6, 20, "", easterly);
    e.Filter_WxLandscapeWD_Import("WDsec", 2, 20, "", easterly);
    e.Filter_WxLandscape_SetTimeSpan("WDsec", "00:00:00", "23:59:59");
    e.Filter_Wx_SetTime("WDsec", "2026-01-01 00:00:00", "2027-01-01 00:00:00");
    EXPECT_EQ(e.Filter_WxLandscape_HasSector("WDsec", 6), 1);
    e.Filter_WxLandscape_RemoveSector("WDsec", 2, 20);
    EXPECT_EQ(e.Filter_WxLandscape_HasSector("WDsec", 2), 0);
    EXPECT_GE(e.Filter_GetIndex("WDsec"), 0);

    FireSetup setup = At(40.5, 20.5);
    setup.filters = {"WDsec"};
    auto westernmost = [&](const std::string& fire) {
        int west = 80, east = 0;
        for (const auto& [column, row] : fixture.Cells(fire)) {
            west = std::min(west, column);
            east = std::max(east, column);
        }
        return std::make_pair(40 - west, east - 40);
    };
    const auto [west, east] = westernmost(fixture.Grow("turned", setup));
    EXPECT_GT(west, 3 * east);
    e.Filter_Wx_SetTime("WDsec", "2027-01-01 00:00:00", "2028-01-01 00:00:00");
    const auto [west2, east2] = westernmost(fixture.Grow("outside", setup));
    EXPECT_GT(east2, 3 * west2);
    EXPECT_EQ(CodeOf([&] { e.Filter_WxLandscapeWD_Import("WDsec", 8, 20, "", easterly); }), E_INVALIDARG_CODE);
}

}  // namespace
}  // namespace caldrix::testing

namespace caldrix::testing {
namespace {

// A grid in memory with the header, projection file and cells of an ESRI ASCII grid makes the same
// landscape as the file: the same frame, location and median elevation, the same fire grown over it
// (slope and aspect included), the same message for a code missing from the lookup table.
TEST(Engine, grids_from_memory_make_the_landscape_of_their_files) {
    const std::string oldEsri = "Projection    UTM\r\nZone          11\r\nDatum         NAD83\r\nSpheroid      GRS80\r\n"
                                "Units         METERS\r\nParameters\r\n";
    for (const bool esriLines : {false, true}) {
        SCOPED_TRACE(esriLines ? "old ESRI projection lines" : "projection as WKT");
        const int columns = 41, rows = 37;
        const double cellSize = 25;
        auto fuelAt = [](int c, int r) { return (c * 7 + r * 3) % 11 == 0 ? -9999 : (c + r) % 9 == 0 ? kGrass : kC2; };
        auto elevationAt = [](int c, int r) { return (c == 5 && r == 5) ? -9999.0 : 400.0 + 3 * c + 0.05 * r * r; };
        auto gridOf = [&](const std::string& path, const std::function<double(int, int)>& value,
                          std::vector<float>& cells) {
            GridCells grid;
            grid.name = path;
            grid.columns = columns;
            grid.rows = rows;
            grid.xllCorner = 500000;
            grid.yllCorner = 6000000;
            grid.cellSize = cellSize;
            grid.nodata = -9999;
            std::ifstream prj(path.substr(0, path.size() - 4) + ".prj", std::ios::binary);
            grid.projectionFile.assign(std::istreambuf_iterator<char>(prj), std::istreambuf_iterator<char>());
            for (int r = rows - 1; r >= 0; --r)
                for (int c = 0; c < columns; ++c) cells.push_back(static_cast<float>(value(c, r)));
            grid.cells = cells;
            return grid;
        };

        GrowthFixture fixture;
        const std::string fuelPath = fixture.WriteGrid("fuel", columns, rows, cellSize, fuelAt);
        const std::string elevationPath = fixture.WriteGrid("elevation", columns, rows, cellSize, elevationAt);
        if (esriLines) std::ofstream(fixture.Path("fuel.prj"), std::ios::binary) << oldEsri;
        std::vector<float> fuelCells, elevationCells;
        const GridCells fuel = gridOf(fuelPath, fuelAt, fuelCells);
        const GridCells elevation = gridOf(elevationPath, elevationAt, elevationCells);

        std::unique_ptr<Engine> fromFiles = std::move(fixture.engine);
        fromFiles->ImportFuelsLookup(fixture.Path("fuels.csv"));
        fromFiles->ImportFuelGrid("", fuelPath);
        fromFiles->ImportElevationSlopeAspect("", elevationPath);
        std::unique_ptr<Engine> fromMemory = CreateEngine();
        fromMemory->ImportFuelsLookup(fixture.Path("fuels.csv"));
        fromMemory->ImportFuelGridCells(fuel);
        fromMemory->ImportElevationSlopeAspectCells(elevation);

        const Engine::GridFrame a = fromFiles->Frame(), b = fromMemory->Frame();
        EXPECT_EQ(a.columns, b.columns);
        EXPECT_EQ(a.rows, b.rows);
        EXPECT_EQ(a.cellSize, b.cellSize);
        EXPECT_EQ(a.xll, b.xll);
        EXPECT_EQ(a.yll, b.yll);
        EXPECT_EQ(a.projection, b.projection);
        EXPECT_FALSE(b.projection.empty());
        double latA = 0, lonA = 0, latB = 0, lonB = 0;
        fromFiles->GetGridLLCLocation(latA, lonA);
        fromMemory->GetGridLLCLocation(latB, lonB);
        EXPECT_EQ(latA, latB);
        EXPECT_EQ(lonA, lonB);
        EXPECT_NEAR(lonB * 180 / M_PI, -117.0, 1e-6);
        EXPECT_EQ(fromFiles->Grid_GetAttribute(10102), fromMemory->Grid_GetAttribute(10102));

        std::vector<std::vector<Engine::BurnedCell>> fires;
        for (std::unique_ptr<Engine>* engine : {&fromFiles, &fromMemory}) {
            fixture.engine = std::move(*engine);
            FireSetup setup = At(20.5, 18.5);
            setup.hours = {3};
            fires.push_back(fixture.engine->BurnedCells(fixture.Grow("F", setup)));
            *engine = std::move(fixture.engine);
        }
        ASSERT_GT(fires[0].size(), 20u);
        ASSERT_EQ(fires[0].size(), fires[1].size());
        for (size_t i = 0; i < fires[0].size(); ++i) {
            const Engine::BurnedCell &p = fires[0][i], &q = fires[1][i];
            EXPECT_EQ(p.column, q.column);
            EXPECT_EQ(p.row, q.row);
            EXPECT_EQ(p.arrivalMinutes, q.arrivalMinutes);
            EXPECT_EQ(p.ros, q.ros);
            EXPECT_EQ(p.intensity, q.intensity);
        }

        // the same message for a fuel code missing from the table
        std::vector<float> badCells;
        const std::string badPath = fixture.WriteGrid("bad", columns, rows, cellSize, [](int c, int r) {
            return c == 3 && r == 2 ? 7 : kC2;
        });
        const GridCells bad = gridOf(badPath, [](int c, int r) { return c == 3 && r == 2 ? 7 : kC2; }, badCells);
        std::string messages[2];
        try {
            fromFiles->ImportFuelGrid("", badPath);
        } catch (const Error& error) {
            messages[0] = error.description();
        }
        try {
            fromMemory->ImportFuelGridCells(bad);
        } catch (const Error& error) {
            messages[1] = error.description();
        }
        EXPECT_NE(messages[0].find("Fuel code 7"), std::string::npos) << messages[0];
        EXPECT_EQ(messages[0], messages[1]);
    }
}

}  // namespace
}  // namespace caldrix::testing
