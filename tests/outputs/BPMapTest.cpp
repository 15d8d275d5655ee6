// Ashvale tests - burn-probability map
#include <gtest/gtest.h>

#include <cmath>

#include "outputs/BPMap.h"
#include "outputs/OutputsFixtures.h"

namespace ashvale {
namespace {

using test::MakeGrid;
using test::TempDir;

// AddBurn takes column and row counted from the bottom, while the buffer and CellAt start at the
// top row. The bottom-left cell is therefore CellAt(1, 0), with 2 burns in 4 iterations = 50
// percent. Buffer index 1 is the top-right cell, with 1 in 4 = 25 percent.
TEST(BPMap, save_as_percent_or_count_leaves_the_counts_alone)
{
    TempDir dir;
    const CAsciiGrid fuel = MakeGrid(2, 2);
    CBPMap map(fuel);
    map.Clear();
    map.AddBurn(0, 0);  // bottom-left
    map.AddBurn(0, 0);
    map.AddBurns({1});  // top-right by buffer index
    map.m_cells[0] = -3.0f;  // a display mark (minus a fuel code) is saved as 0
    map.m_nIterations = 4;

    ASSERT_TRUE(map.Save(dir.File("bp.asc"), false));
    CAsciiGrid percent;
    ASSERT_EQ(percent.ReadGrid(dir.File("bp.asc")), CAsciiGrid::kReadOk);
    EXPECT_FLOAT_EQ(percent.CellAt(1, 0), 50.0f);
    EXPECT_FLOAT_EQ(percent.CellAt(0, 1), 25.0f);
    EXPECT_FLOAT_EQ(percent.CellAt(0, 0), 0.0f);

    ASSERT_TRUE(map.Save(dir.File("count.asc"), true));
    CAsciiGrid count;
    ASSERT_EQ(count.ReadGrid(dir.File("count.asc")), CAsciiGrid::kReadOk);
    EXPECT_FLOAT_EQ(count.CellAt(1, 0), 2.0f);
    EXPECT_FLOAT_EQ(map.CountAt(0, 0), 2.0f);  // unchanged by the saves
    EXPECT_FLOAT_EQ(map.m_cells[0], -3.0f);

    CBPMap empty(fuel);
    empty.Clear();
    ASSERT_TRUE(empty.Save(dir.File("empty.asc"), false));  // 0 iterations: 0 percent, no division by 0
    CAsciiGrid zero;
    ASSERT_EQ(zero.ReadGrid(dir.File("empty.asc")), CAsciiGrid::kReadOk);
    EXPECT_FLOAT_EQ(zero.CellAt(0, 0), 0.0f);
}

// A cell counts when it is burnable or has burned in a. The sums are divided by those 3 cells,
// including the ones that add 0.
TEST(BPMap, comparisons_count_burned_or_burnable_cells)
{
    const CAsciiGrid fuel = MakeGrid(4, 1);
    CBPMap a(fuel), b(fuel);
    a.Clear();
    b.Clear();
    a.m_nIterations = 10;
    b.m_nIterations = 5;
    a.m_cells = {5, 2, 0, 0};  // p = .5 .2 0 0
    b.m_cells = {1, 1, 1, 0};  // q = .2 .2 .2 0
    const BurnableMask burnable = {1, 0, 1, 0};  // cell 3 is neither burned in a nor burnable

    // counted cells: 0 (burnable), 1 (p != 0), 2 (burnable)
    EXPECT_NEAR(CBPMap::AbsoluteDiff(a, b, burnable), (0.3 + 0.0 + 0.2) / 3, 1e-12);
    // Each difference is divided by p. Cell 2 has p = 0 and adds 0 instead of a division by zero,
    // but it stays in the divisor.
    EXPECT_NEAR(CBPMap::RelativeDiff(a, b, burnable), (0.3 / 0.5 + 0.0 + 0.0) / 3, 1e-12);
    // Here the divisor is 1 - q, which is 0.8 in all three counted cells.
    EXPECT_NEAR(CBPMap::RelativeChange(a, b, burnable), (0.3 / 0.8 + 0.0 + 0.2 / 0.8) / 3, 1e-12);
    const double rl0 = std::fabs(std::log(0.5) - std::log(0.2)) / std::fabs(std::log(0.5));
    EXPECT_NEAR(CBPMap::RelativeLog(a, b, burnable), (rl0 + 0.0 + 0.0) / 3, 1e-12);
    // The 5 + 2 burns of a are spread over 10 iterations and 3 cells.
    EXPECT_NEAR(CBPMap::MeanProbability(a, burnable), 7.0 / (10.0 * 3), 1e-12);

    CBPMap none(fuel);
    none.Clear();
    EXPECT_EQ(CBPMap::AbsoluteDiff(a, none, burnable), 0.0);  // no iterations
    const BurnableMask nothing(4, 0);
    // Map b still has burned cells, yet nothing counts: only burns in the first map bring in a
    // cell outside the mask.
    a.m_cells = {0, 0, 0, 0};
    EXPECT_EQ(CBPMap::RelativeDiff(a, b, nothing), 0.0);  // no counted cell
    EXPECT_EQ(CBPMap::MeanProbability(a, nothing), 0.0);
}

// Negative values are minus a fuel code and take that fuel's colour; a code that is neither of the
// two set here, such as 7, comes out green. Positive values move up a class only when they exceed
// its limit.
TEST(BPMap, colours_by_count_and_by_percent)
{
    const CAsciiGrid fuel = MakeGrid(1, 1);
    BPMapFuelColours colours;
    colours.m_nNonFuelCode = 101;
    colours.m_nonFuelColour = RGB(1, 2, 3);
    colours.m_nWaterCode = 102;
    colours.m_waterColour = RGB(0, 0, 200);
    CBPMap map(fuel, colours);
    map.m_bAsCount = true;
    EXPECT_EQ(map.CellColour(-101.0f), RGB(1, 2, 3));
    EXPECT_EQ(map.CellColour(-102.0f), RGB(0, 0, 200));
    EXPECT_EQ(map.CellColour(-7.0f), RGB(0, 255, 0));
    EXPECT_EQ(map.CellColour(11.0f), RGB(99, 3, 1));
    EXPECT_EQ(map.CellColour(1.0f), RGB(243, 255, 133));  // exceeds 0, not 1
    EXPECT_EQ(map.CellColour(2.0f), RGB(255, 255, 0));

    CBPMap percent(fuel, colours);
    // With 100 iterations a count equals its percentage, so 6 burns reach the colour that needed
    // 11 in the count display.
    percent.m_nIterations = 100;
    EXPECT_EQ(percent.CellColour(6.0f), RGB(99, 3, 1));    // 6 %
    EXPECT_EQ(percent.CellColour(3.0f), RGB(255, 120, 0));  // 3 % exceeds 2.5
}

}  // namespace
}  // namespace ashvale
