// Ashvale tests - the precision of a BP map: Wilson half-widths, their summary and the grid
#include <gtest/gtest.h>

#include "outputs/BPPrecision.h"
#include "outputs/OutputsFixtures.h"

namespace ashvale {
namespace {

using test::MakeGrid;
using test::TempDir;

TEST(BPPrecision, wilson_half_widths_in_percentage_points)
{
    struct Case {
        double burns;
        int trials;
        double halfWidth;
    } cases[] = {
        {0, 100, 1.8496749},   // [0, z²/(n+z²)]: not 0 as the normal approximation would have it
        {50, 100, 9.6168470},  // [0.4038, 0.5962]
        {1, 10, 19.3136907},
        {10, 10, 13.8766400},  // every trial: the same width as none
        {3, 1000, 0.3881115},
        {5, 0, 0.0},           // no trials, no interval
    };
    for (const Case& c : cases) EXPECT_NEAR(WilsonHalfWidth(c.burns, c.trials), c.halfWidth, 1e-6) << c.burns << "/" << c.trials;
    double low = 0, high = 0;
    WilsonInterval(0, 100, low, high);
    EXPECT_NEAR(low, 0.0, 1e-15);
    EXPECT_NEAR((high - low) * 50.0, 1.8496749, 1e-6);
}

TEST(BPPrecision, summary_over_burned_cells_and_the_target)
{
    const CAsciiGrid fuel = MakeGrid(4, 1);
    CBPMap map(fuel);
    map.Clear();
    map.m_cells = {0, 1, 50, -3};  // unburned, burned once, half the time, a display mark
    map.m_nIterations = 100;
    const BPPrecisionSummary s = SummarisePrecision(map, 5.0);
    EXPECT_EQ(s.iterations, 100);
    EXPECT_EQ(s.burnedCells, 2);
    EXPECT_NEAR(s.largestHalfWidth, 9.6168470, 1e-6);
    EXPECT_NEAR(s.meanHalfWidth, (WilsonHalfWidth(1, 100) + 9.6168470) / 2.0, 1e-7);
    EXPECT_EQ(s.aboveTarget, 1);
    EXPECT_FALSE(s.Reached(5.0));
    EXPECT_TRUE(SummarisePrecision(map, 10.0).Reached(10.0));
    EXPECT_FALSE(SummarisePrecision(map, 0.0).Reached(0.0));  // no target, never reached
    EXPECT_EQ(PrecisionLogLine(s, 5.0),
              "BP precision after 100 iterations: 95% half-width over 2 burned cells largest 9.617, mean 6.126 "
              "percentage points; 1 cells at or above the target of 5\n");
    EXPECT_EQ(PrecisionLogLine(s, 0.0).find("target"), std::string::npos);

    CBPMap none(fuel);
    none.Clear();
    EXPECT_FALSE(SummarisePrecision(none, 5.0).Reached(5.0));  // nothing burned: not precise, just empty
}

TEST(BPPrecision, grid_in_either_format_with_the_reference_system)
{
    TempDir dir;
    CAsciiGrid fuel = MakeGrid(3, 1);
    fuel.m_projection =
        "PROJCS[\"WGS 84 / UTM zone 11N\",GEOGCS[\"WGS 84\",DATUM[\"WGS_1984\",SPHEROID[\"WGS 84\",6378137,298.257223563]],"
        "PRIMEM[\"Greenwich\",0],UNIT[\"degree\",0.0174532925199433]],PROJECTION[\"Transverse_Mercator\"],"
        "PARAMETER[\"latitude_of_origin\",0],PARAMETER[\"central_meridian\",-117],PARAMETER[\"scale_factor\",0.9996],"
        "PARAMETER[\"false_easting\",500000],PARAMETER[\"false_northing\",0],UNIT[\"metre\",1]]";
    CBPMap map(fuel);
    map.Clear();
    map.m_cells = {4, 0, 0};
    map.m_nIterations = 10;
    const BurnableMask burnable = {1, 1, 0};  // the third cannot burn: 0, not a width
    for (const char* name : {"precision.tif", "precision.asc"}) {
        ASSERT_TRUE(WriteBPPrecisionGrid(map, burnable, dir.File(name))) << name;
        CAsciiGrid grid;
        ASSERT_EQ(grid.ReadGrid(dir.File(name)), CAsciiGrid::kReadOk) << name;
        // (an ASCII grid holds two decimals)
        EXPECT_NEAR(grid.CellAt(0, 0), WilsonHalfWidth(4, 10), 0.005) << name;
        EXPECT_NEAR(grid.CellAt(0, 1), WilsonHalfWidth(0, 10), 0.005) << name;
        EXPECT_EQ(grid.CellAt(0, 2), 0.0f) << name;
        EXPECT_NE(grid.m_projection.find("UTM zone 11N"), std::string::npos) << name << ": " << grid.m_projection;
    }
}

}  // namespace
}  // namespace ashvale
