// Ashvale - caldrix fire-growth engine tests
#include <cmath>

#include <gtest/gtest.h>

#include "GrowthFixture.h"
#include "landscape/Landscape.h"

namespace caldrix::testing {
namespace {

// Horn's slope and aspect on planes facing each way; NODATA takes the default elevation and slope 0;
// the median ignores NODATA.
TEST(Landscape, slope_aspect_and_median_of_an_elevation_grid) {
    struct Case {
        double east, north;  // rise per metre
        double slope, aspect;
    };
    const Case cases[] = {{0, 0.1, 10, 180}, {0.1, 0, 10, 270}, {-0.2, 0, 20, 90}, {0, -0.05, 5, 0},
                          {0.1, 0.1, 14.1421356, 225}};
    for (const Case& c : cases) {
        GrowthFixture fixture;
        const std::string fuel = fixture.WriteGrid("fuel", 7, 6, 30, [](int, int) { return kC2; });
        const std::string elevation = fixture.WriteGrid("dem", 7, 6, 30, [&](int col, int row) {
            return col == 0 && row == 0 ? -9999.0 : 500 + 30 * (c.east * col + c.north * row);
        });
        landscape::FuelTable table = landscape::FuelTable::ReadLookup(fixture.Path("fuels.csv"));
        landscape::Landscape land = landscape::Landscape::ReadFuelGrid(fuel, table);
        land.ReadElevation(elevation, 1234.0);
        const std::size_t inner = 3 * 7 + 3;
        EXPECT_NEAR(land.slope[inner], c.slope, 1e-4);
        if (c.slope > 0) {
            EXPECT_NEAR(land.aspect[inner], c.aspect, 1e-4);
        }
        EXPECT_EQ(land.slope[0], 0.0f);
        EXPECT_LE(land.MemoryBytes(), 16 * land.CellCount());
    }
    GrowthFixture fixture;
    fixture.Load(3, 1, 10, [](int, int) { return kC2; }, [](int c, int) { return c == 1 ? -9999.0 : 100.0 * c; });
    EXPECT_DOUBLE_EQ(fixture.engine->Grid_GetAttribute(10102), 100.0);  // median of 0 and 200
}

// The lookup table: shared fuel types, mixedwood percentages, bad lines named by number.
TEST(Landscape, fuel_lookup_table) {
    GrowthFixture fixture;
    const std::string path = fixture.Path("mixed.csv");
    std::ofstream(path) << "grid_value,export_value,descriptive_name,fuel_type,r,g,b,h,s,l,\n"
                           "1,1,a,C-2,0,0,0,0,0,0,\n2,2,b,c-2,0,0,0,0,0,0,\n"
                           "425,425,c,M-1 (25 PC),0,0,0,0,0,0,\n900,900,d,M-3/M-4,0,0,0,0,0,0,\n";
    const landscape::FuelTable table = landscape::FuelTable::ReadLookup(path);
    EXPECT_EQ(table.TypeOfGridValue(1), table.TypeOfGridValue(2));
    EXPECT_EQ(table.TypeCount(), 3u);
    EXPECT_DOUBLE_EQ(table.Type(table.TypeOfGridValue(425)).fuel.percentConifer, 25.0);
    EXPECT_DOUBLE_EQ(table.Type(table.TypeOfGridValue(900)).fuel.percentDeadFir, 35.0);
    EXPECT_EQ(table.TypeOfGridValue(3), -1);

    std::ofstream(path) << "grid_value,export_value,descriptive_name,fuel_type,r,g,b,h,s,l,\n"
                           "1,1,a,C-2,0,0,0,0,0,0,\n2,2,b,C-11,0,0,0,0,0,0,\n";
    try {
        landscape::FuelTable::ReadLookup(path);
        ADD_FAILURE() << "no error";
    } catch (const Error& error) {
        EXPECT_NE(std::string(error.description()).find("line 3"), std::string::npos) << error.description();
    }
}

}  // namespace
}  // namespace caldrix::testing
