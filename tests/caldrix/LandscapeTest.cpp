// Ashvale - caldrix fire-growth engine tests
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <gtest/gtest.h>

#include "GrowthFixture.h"
#include "landscape/Landscape.h"
#include "landscape/RasterFile.h"

namespace caldrix::testing {
namespace {

// Horn's slope and aspect on planes facing each way; NODATA takes the default elevation and slope 0;
// the median ignores NODATA.
TEST(Landscape, slope_aspect_and_median_of_an_elevation_grid) {
    struct Case {
        double east, north;  // rise per metre
        double slope, aspect;
    };
    // Slope is in percent and aspect is the compass bearing the plane faces, downhill: a plane
    // rising 0.1 to the north has slope 10 and aspect 180. Rising 0.1 both ways gives 100 *
    // sqrt(0.02) = 14.142 and faces southwest, 225.
    const Case cases[] = {{0, 0.1, 10, 180}, {0.1, 0, 10, 270}, {-0.2, 0, 20, 90}, {0, -0.05, 5, 0},
                          {0.1, 0.1, 14.1421356, 225}};
    for (const Case& c : cases) {
        GrowthFixture fixture;
        const std::string fuel = fixture.WriteGrid("fuel", 7, 6, 30, [](int, int) { return kC2; });
        const std::string elevation = fixture.WriteGrid("dem", 7, 6, 30, [&](int col, int row) {
            // The 30 turns columns and rows into metres, and rows count northwards. The one NODATA
            // cell sits in the corner, index 0.
            return col == 0 && row == 0 ? -9999.0 : 500 + 30 * (c.east * col + c.north * row);
        });
        landscape::FuelTable table = landscape::FuelTable::ReadLookup(fixture.Path("fuels.csv"));
        landscape::Landscape land = landscape::Landscape::ReadFuelGrid(fuel, table);
        land.ReadElevation(elevation, 1234.0);
        // Column 3, row 3: its eight neighbours are all data cells, so neither the grid's edge nor
        // the NODATA corner disturbs the plane's exact gradient.
        const std::size_t inner = 3 * 7 + 3;
        EXPECT_NEAR(land.slope[inner], c.slope, 1e-4);
        if (c.slope > 0) {
            EXPECT_NEAR(land.aspect[inner], c.aspect, 1e-4);
        }
        // The NODATA corner must stay flat although the default 1234 lies far above its neighbours
        // near 500.
        EXPECT_EQ(land.slope[0], 0.0f);
        EXPECT_LE(land.MemoryBytes(), 16 * land.CellCount());
    }
    GrowthFixture fixture;
    // Were -9999 counted as a value, the median would be 0 instead of 100.
    fixture.Load(3, 1, 10, [](int, int) { return kC2; }, [](int c, int) { return c == 1 ? -9999.0 : 100.0 * c; });
    EXPECT_DOUBLE_EQ(fixture.engine->Grid_GetAttribute(10102), 100.0);  // median of 0 and 200
}

// The median elevation: the middle data value, or the mean of the two middle ones, whatever the order
// and the signs of the values; 0 without data.
TEST(Landscape, median_elevation_of_the_data_cells) {
    struct Case {
        const char* name;
        std::vector<double> values;  // -9999 is NODATA
    };
    std::vector<double> many;
    // 7919 and 1013 share no factor, so the values run through all 1013 remainders in scrambled
    // order, from -300.5 to 711.5, with many duplicates. Halves are exact in float, so rounding
    // cannot blur the comparison.
    for (int i = 0; i < 140001; ++i) many.push_back(std::fmod(i * 7919.0, 1013.0) - 300.5);
    std::vector<double> same(4000, 812.0);
    same.push_back(-9999);
    const Case cases[] = {
        {"odd count", {5, 1, 3}},
        {"even count", {4, -9999, 1, 3, 10}},
        {"negative and positive", {-20.5, -3, -9999, 7.25, -100, 0}},
        {"one value", {-9999, 42}},
        {"no data", {-9999, -9999}},
        {"many values, fractions", many},
        {"all the same", same},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        landscape::RasterFile raster;
        raster.columns = static_cast<int>(c.values.size());
        raster.rows = 1;
        raster.cellSize = 10;
        std::vector<float> data;
        for (double v : c.values) {
            raster.values.push_back(v);
            raster.nodata.push_back(v == -9999);
            // Narrowed to float before sorting, while the mean of two middle values is taken in
            // double; the test below asks for exact equality.
            if (v != -9999) data.push_back(static_cast<float>(v));
        }
        double expected = 0.0;
        if (!data.empty()) {
            std::sort(data.begin(), data.end());
            const std::size_t middle = data.size() / 2;
            // For 1, 3, 4, 10 the middle index is 2, so the mean of 3 and 4 gives 3.5. An even
            // count here is at least 2, which keeps middle - 1 in range.
            expected = data.size() % 2 ? data[middle] : 0.5 * (static_cast<double>(data[middle - 1]) + data[middle]);
        }
        landscape::Landscape land;
        land.columns = raster.columns;
        land.rows = 1;
        land.cellSize = 10;
        land.SetElevation(land.ElevationOf(raster, 0.0, "dem"));
        EXPECT_EQ(land.medianElevation, expected);
    }
}

// The uniform-fuel radius: chessboard distance to the nearest differing cell, capped at 255; a grid
// tall enough is worked out in bands of rows, and a distance does not change at their edges.
TEST(Landscape, chessboard_distance_to_the_nearest_differing_cell) {
    struct Case {
        const char* name;
        int columns, rows;
        std::vector<std::pair<int, int>> differing;  // column, row
    };
    // In the wide grid the last differing column is 18, so columns from 273 on are at 255. In the
    // tall one, rows 2155 to 2744 are at least 255 from both row 1900 and row 2999.
    const Case cases[] = {
        {"wide, the cap reached", 300, 7, {{0, 2}, {3, 2}, {17, 2}, {18, 2}, {11, 6}}},
        {"tall, in bands", 9, 3000, {{4, 0}, {0, 700}, {8, 1199}, {3, 1200}, {5, 1900}, {2, 2999}}},
        {"tall, no differing cell", 3, 2600, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<unsigned char> differs(static_cast<std::size_t>(c.columns * c.rows), 0);
        for (const auto& [column, row] : c.differing) differs[static_cast<std::size_t>(row * c.columns + column)] = 1;
        const std::vector<std::uint8_t> distance = landscape::ChessboardDistance(c.columns, c.rows, differs);
        for (int r = 0; r < c.rows; ++r)
            for (int col = 0; col < c.columns; ++col) {
                // Starting at 255 gives both the cap and the answer for a grid without differing
                // cells.
                int nearest = 255;
                // In the wide grid, cell (10, 2) is 7 from (3, 2) and from (17, 2) but max(1, 4) =
                // 4 from (11, 6), so it expects 4.
                for (const auto& [column, row] : c.differing)
                    nearest = std::min(nearest, std::max(std::abs(column - col), std::abs(row - r)));
                // An assertion rather than an expectation, so the first wrong cell ends the test
                // instead of thousands being reported.
                ASSERT_EQ(distance[static_cast<std::size_t>(r * c.columns + col)], nearest) << col << ", " << r;
            }
    }
}

// The lookup table: shared fuel types, mixedwood percentages, bad lines named by number.
TEST(Landscape, fuel_lookup_table) {
    GrowthFixture fixture;
    const std::string path = fixture.Path("mixed.csv");
    // The temporary stream closes at the end of this statement, so the table is complete on disk
    // before it is read.
    std::ofstream(path) << "grid_value,export_value,descriptive_name,fuel_type,r,g,b,h,s,l,\n"
                           "1,1,a,C-2,0,0,0,0,0,0,\n2,2,b,c-2,0,0,0,0,0,0,\n"
                           "425,425,c,M-1 (25 PC),0,0,0,0,0,0,\n900,900,d,M-3/M-4,0,0,0,0,0,0,\n";
    const landscape::FuelTable table = landscape::FuelTable::ReadLookup(path);
    // The fuel name's case does not matter: C-2 and c-2 share one type, which leaves three types
    // for four lines.
    EXPECT_EQ(table.TypeOfGridValue(1), table.TypeOfGridValue(2));
    EXPECT_EQ(table.TypeCount(), 3u);
    EXPECT_DOUBLE_EQ(table.Type(table.TypeOfGridValue(425)).fuel.percentConifer, 25.0);
    // This line names no percentage, so 35 is the default.
    EXPECT_DOUBLE_EQ(table.Type(table.TypeOfGridValue(900)).fuel.percentDeadFir, 35.0);
    EXPECT_EQ(table.TypeOfGridValue(3), -1);

    // Opening the stream again truncates the file, so only these lines remain.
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
