// Ashvale - caldrix fire-growth engine tests
#include <cmath>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "GrowthFixture.h"

namespace caldrix::testing {
namespace {

// Homogeneous C-2, flat, constant weather, one burning hour, no acceleration: the burned shape is the
// FBP ellipse (area 5 %, head distance 3 %, length-to-breadth 10 %) whatever the wind's bearing
// relative to the grid and the cell size.
TEST(Growth, homogeneous_fire_takes_the_fbp_ellipse) {
    struct Case {
        double windFrom, cellSize;
    };
    const Case cases[] = {{270, 10}, {225, 10}, {250, 10}, {160, 10}, {13, 10},
                          {270, 15}, {225, 15}, {250, 15}, {160, 15}, {13, 15}};
    for (const Case& c : cases) {
        SCOPED_TRACE("wind from " + std::to_string(c.windFrom) + ", cell " + std::to_string(c.cellSize) + " m");
        GrowthFixture fixture;
        const int size = static_cast<int>(3000 / c.cellSize);
        fixture.Load(size, size, c.cellSize, [](int, int) { return kC2; });
        ConstantWeather weather;
        weather.wd = c.windFrom;
        FireSetup setup;
        setup.ignitionX = size / 2 + 0.3;
        setup.ignitionY = size / 2 + 0.6;
        const std::string fire = fixture.Grow("SC0", setup, weather);

        const SpreadBehaviour fbp = GrowthFixture::Expected(FuelCode::C2, weather);
        const double head = fbp.ros * 60.0, back = fbp.bros * 60.0;
        const double ellipseArea = M_PI * (head + back) * (head + back) / (4.0 * fbp.lb);
        const FireShape shape =
            MeasureFireShape(fixture.Cells(fire), c.cellSize, setup.ignitionX, setup.ignitionY, fbp.raz);
        EXPECT_NEAR(fixture.engine->GetArea(fire) / ellipseArea, 1.0, 0.05);
        EXPECT_NEAR(shape.headDistance / head, 1.0, 0.03);
        EXPECT_NEAR((shape.length / shape.breadth) / fbp.lb, 1.0, 0.10);
    }
}

// Water, non-fuel and a firebreak line across the landscape stop a fire; with breaching allowed an
// intense fire crosses a narrow break but not a wide one.
TEST(Growth, barriers_stop_the_fire_unless_it_breaches_a_break) {
    struct Case {
        const char* what;
        int barrierFuel;       // fuel of column 30 (0: a firebreak vector there instead)
        double breakMetres;
        bool breaching;
        bool crosses;
    };
    const Case cases[] = {
        {"water", kWater, 0, false, false},
        {"non-fuel", kNonFuel, 0, false, false},
        {"firebreak", 0, 10, false, false},
        {"breached narrow firebreak", 0, 10, true, true},
        {"wide firebreak", 0, 100, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GrowthFixture fixture;
        const double cell = 10;
        fixture.Load(60, 40, cell, [&](int column, int) { return column == 30 && c.barrierFuel ? c.barrierFuel : kC2; });
        FireSetup setup;
        setup.ignitionX = 12.5;
        setup.ignitionY = 20.5;
        setup.hours = {2};
        setup.breaching = c.breaching;
        if (!c.barrierFuel) {
            // A north-south line through column 30 (map x = 500305).
            const std::string path = fixture.Path("break.geojson");
            std::ofstream(path) << R"({"type":"FeatureCollection","features":[{"type":"Feature","properties":{},)"
                                   R"("geometry":{"type":"LineString","coordinates":[[500305,5999000],[500305,6001000]]}}]})";
            fixture.engine->Import_Vector("Vector 0", path);
            fixture.engine->Vector_SetWidth("Vector 0", c.breakMetres / cell);
            setup.vectors = {"Vector 0"};
        }
        ConstantWeather weather;  // wind from the west: the head runs east into the barrier
        weather.ws = 30;
        const std::string fire = fixture.Grow("SC1", setup, weather);
        bool beyond = false;
        const double half = 0.5 * c.breakMetres / cell;
        for (const auto& [column, row] : fixture.Cells(fire)) beyond = beyond || column > 31 + half;
        EXPECT_TRUE(fixture.engine->IsCellBurned(fire, 29.5 - half, 20.5));
        EXPECT_EQ(beyond, c.crosses);
        if (c.barrierFuel) {
            EXPECT_FALSE(fixture.engine->IsCellBurned(fire, 30.5, 20.5));
        }
    }
}

// A 0-hour burning window burns the ignition cell alone; two 1-hour days end where one 2-hour day
// does, the second resuming from the first day's front.
TEST(Growth, burning_windows_hold_and_resume_the_front) {
    GrowthFixture fixture;
    fixture.Load(200, 200, 10, [](int, int) { return kC2; });
    FireSetup setup;
    setup.ignitionX = 60.5;
    setup.ignitionY = 100.5;
    setup.hours = {0};
    const std::string none = fixture.Grow("none", setup);
    EXPECT_DOUBLE_EQ(fixture.engine->GetArea(none), 100.0);
    EXPECT_TRUE(fixture.engine->IsCellBurned(none, 60.5, 100.5));

    setup.hours = {1};
    const double oneDay = fixture.engine->GetArea(fixture.Grow("one", setup));
    setup.hours = {1, 1};
    const double twoDays = fixture.engine->GetArea(fixture.Grow("two", setup));
    setup.hours = {2};
    const double twoHours = fixture.engine->GetArea(fixture.Grow("long", setup));
    EXPECT_GT(twoDays, 3.0 * oneDay);
    EXPECT_NEAR(twoDays / twoHours, 1.0, 0.02);
}

// On a plane rising to the north, without wind, the fire runs upslope.
TEST(Growth, slope_drives_the_fire_upslope) {
    GrowthFixture fixture;
    fixture.Load(120, 120, 10, [](int, int) { return kC2; }, [](int, int row) { return 1000.0 + 4.0 * row; });
    ConstantWeather calm;
    calm.ws = 0;
    FireSetup setup;
    setup.ignitionX = 60.5;
    setup.ignitionY = 60.5;
    setup.hours = {2};
    int north = 0, south = 0;
    for (const auto& [column, row] : fixture.Cells(fixture.Grow("slope", setup, calm))) {
        north = std::max(north, row - 60);
        south = std::max(south, 60 - row);
    }
    EXPECT_GT(north, 2 * south);

    setup.slope = false;  // option 3 off: a circle
    north = south = 0;
    for (const auto& [column, row] : fixture.Cells(fixture.Grow("flat", setup, calm))) {
        north = std::max(north, row - 60);
        south = std::max(south, 60 - row);
    }
    EXPECT_NEAR(north, south, 1);
}

// With the plot-edge stop the fire ends as soon as it burns an edge cell.
TEST(Growth, plot_edge_stop_ends_the_fire_at_the_edge) {
    GrowthFixture fixture;
    fixture.Load(40, 40, 10, [](int, int) { return kC2; });
    FireSetup setup;
    setup.ignitionX = 20.5;
    setup.ignitionY = 20.5;
    setup.hours = {2};
    const double free = fixture.engine->GetArea(fixture.Grow("free", setup));
    setup.edgeStop = true;
    const std::string stopped = fixture.Grow("stopped", setup);
    const auto cells = fixture.Cells(stopped);
    EXPECT_LT(fixture.engine->GetArea(stopped), free);
    ASSERT_FALSE(cells.empty());
    EXPECT_EQ(cells.back().first, 39);  // the last cell burned is the first one on the (east) edge
    int edgeCells = 0;
    for (const auto& [column, row] : cells) edgeCells += column == 0 || row == 0 || column == 39 || row == 39;
    EXPECT_EQ(edgeCells, 1);
}

// With acceleration (option 28) a point-ignited fire's head runs the FBP distance
// DH = ROS (t + (exp(-alpha t) - 1) / alpha), counted from the opening of its first burning window.
TEST(Growth, point_ignition_accelerates_to_the_fbp_head_distance) {
    GrowthFixture fixture;
    fixture.Load(300, 300, 10, [](int, int) { return kC2; });
    FireSetup setup = At(150.5, 150.5);
    setup.acceleration = true;
    const ConstantWeather weather;
    const std::string fire = fixture.Grow("accelerating", setup, weather);
    const SpreadBehaviour fbp = GrowthFixture::Expected(FuelCode::C2, weather);
    const double alpha = AccelerationConstant(FuelCode::C2, fbp.cfb);
    const double dh = fbp.ros * (60.0 + (std::exp(-alpha * 60.0) - 1.0) / alpha);
    const FireShape shape = MeasureFireShape(fixture.Cells(fire), 10, setup.ignitionX, setup.ignitionY, fbp.raz);
    EXPECT_NEAR(shape.headDistance / dh, 1.0, 0.03);
}

// A lake far from the ignition casts a shadow: straight rays from the ignition do not pass it, so the
// cells behind it burn later than without it, and only once the fire has come round it.
TEST(Growth, lake_far_ahead_casts_a_shadow_on_the_rays) {
    struct Case {
        const char* what;
        int lakeWidth;  // columns of the lake, rows 58-61, from column 70
    };
    const Case cases[] = {{"no lake", 0}, {"lake", 3}};
    double behind[2] = {0, 0};
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(cases[k].what);
        GrowthFixture fixture;
        const int width = cases[k].lakeWidth;
        fixture.Load(200, 120, 10, [&](int column, int row) {
            return column >= 70 && column < 70 + width && row >= 58 && row < 62 ? kWater : kC2;
        });
        FireSetup setup = At(20.5, 60.5);  // the lake lies 50 cells downwind, on the head's axis
        setup.hours = {2};
        const std::string fire = fixture.Grow("SC0", setup);
        std::vector<double> values;
        ASSERT_EQ(fixture.engine->GetXYParameters(fire, 90.5, 60.5, 21234, values), 0);
        behind[k] = values[2];  // burning minutes to arrival, 17 cells behind the lake
    }
    EXPECT_GT(behind[1], behind[0] + 1.0);
}

// A fire on a real landscape (100 m cells, real fuels and elevation): it burns only fuel cells and
// its perimeter rings are closed.
TEST(Growth, real_landscape_fire_burns_fuel_only) {
    const std::string folder = std::string(ASHVALE_SHARED_DATA) + "/real/cell2fire-bc-landscapes/Arrowhead";
    if (!std::filesystem::exists(folder + "/Forest.asc")) GTEST_SKIP() << "no real data at " << folder;
    GrowthFixture fixture;
    std::ofstream(fixture.Path("bc.csv")) << "grid_value,export_value,descriptive_name,fuel_type,r,g,b,h,s,l,\n"
        "1,1,a,C-1,0,0,0,0,0,0,\n2,2,a,C-2,0,0,0,0,0,0,\n3,3,a,C-3,0,0,0,0,0,0,\n4,4,a,C-4,0,0,0,0,0,0,\n"
        "5,5,a,C-5,0,0,0,0,0,0,\n6,6,a,C-6,0,0,0,0,0,0,\n7,7,a,C-7,0,0,0,0,0,0,\n11,11,a,D-1,0,0,0,0,0,0,\n"
        "12,12,a,D-2,0,0,0,0,0,0,\n13,13,a,D-1/D-2,0,0,0,0,0,0,\n21,21,a,S-1,0,0,0,0,0,0,\n22,22,a,S-2,0,0,0,0,0,0,\n"
        "23,23,a,S-3,0,0,0,0,0,0,\n31,31,a,O-1a,0,0,0,0,0,0,\n32,32,a,O-1b,0,0,0,0,0,0,\n"
        ;
    {
        // The codes of the program's default table: mixedwood bases and their percent variants.
        std::ofstream lut(fixture.Path("bc.csv"), std::ios::app);
        const char* bases[] = {"M-1", "M-2", "M-1/M-2", "M-3", "M-4", "M-3/M-4"};
        for (int b = 0; b < 6; ++b) {
            lut << (b + 4) * 10 << ",0,m," << bases[b] << ",0,0,0,0,0,0,\n";
            for (int p = 5; p <= 95; p += 5) {
                lut << (b + 4) * 100 + p << ",0,m," << bases[b] << " (" << (p < 10 ? "0" : "") << p
                    << (b < 3 ? " PC" : " PDF") << "),0,0,0,0,0,0,\n";
            }
        }
        for (int code = 100; code <= 105; ++code) lut << code << ",0,n,Non-fuel,0,0,0,0,0,0,\n";
    }
    Engine& e = *fixture.engine;
    e.ImportFuelsLookup(fixture.Path("bc.csv"));
    e.ImportFuelGrid("", folder + "/Forest.asc");
    e.ImportElevationSlopeAspect("", folder + "/elevation.asc");
    const Engine::GridFrame frame = e.Frame();
    FireSetup setup = At(frame.columns / 2 + 0.5, frame.rows / 2 + 0.5);
    setup.hours = {8, 8};
    setup.acceleration = true;
    const std::string fire = fixture.Grow("real", setup);
    const auto cells = e.BurnedCells(fire);
    ASSERT_GT(cells.size(), 10u);
    std::vector<double> values;
    for (const auto& cell : cells) {
        ASSERT_EQ(e.GetXYParameters(fire, cell.column + 0.5, cell.row + 0.5, 21234, values), 0);
        EXPECT_GT(values[6], 0.0);  // fuel was consumed: no non-fuel cell burned
    }
    const int total = e.Perimeter_GetTotal(fire);
    double x, y;
    e.Perimeter_GetVertex(fire, total - 1, x, y);
    EXPECT_EQ(x, -1.0);
}

}  // namespace
}  // namespace caldrix::testing
