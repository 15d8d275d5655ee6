// The per-fire behaviour summary: a fire's figures over its cells and the table's form.
#include <gtest/gtest.h>

#include "outputs/FireBehaviourTable.h"
#include "outputs/RunOutputs.h"
#include "support/TestFiles.h"

using namespace ashvale;
using ashvale::test::TempFolder;

TEST(FireBehaviourTable, a_fire_summed_over_its_cells) {
    // Sets just the three figures that the expectations below depend on.
    auto cell = [](double ros, double fi, double cfb) {
        CellBehaviour c;
        c.values[CellBehaviour::kROS] = ros;
        c.values[CellBehaviour::kFI] = fi;
        c.values[CellBehaviour::kCFB] = cfb;  // percent
        return c;
    };
    // Intensities add to 27,300 over four cells, a mean of 6,825; spread rates add to 46, a mean
    // of 11.5. The crown fractions 0 and 9.9 count as surface fire, 50 as intermittent and 95 as
    // continuous crown fire, hence shares of 50, 25 and 25 percent.
    const FireBehaviour b = SummariseFire({cell(2, 400, 0), cell(10, 6000, 50), cell(30, 20000, 95), cell(4, 900, 9.9)});
    EXPECT_EQ(b.cells, 4u);
    EXPECT_DOUBLE_EQ(b.meanIntensity, 6825);
    EXPECT_DOUBLE_EQ(b.maxIntensity, 20000);
    EXPECT_DOUBLE_EQ(b.meanSpread, 11.5);
    EXPECT_DOUBLE_EQ(b.maxCrownFraction, 95);
    EXPECT_DOUBLE_EQ(b.typeShare[0], 50);  // surface: below 10 %
    EXPECT_DOUBLE_EQ(b.typeShare[1], 25);
    EXPECT_DOUBLE_EQ(b.typeShare[2], 25);
    // A fire without cells must give a count of zero rather than fail on the division by the
    // number of cells.
    EXPECT_EQ(SummariseFire({}).cells, 0u);

    TempFolder folder;
    CFireBehaviourTable table;
    table.Add(1, 1, b);
    ASSERT_TRUE(table.Write(folder.Path("t.csv")));
    EXPECT_EQ(test::ReadText(folder.Path("t.csv")),
              "fire,iteration,cells,mean_hfi,max_hfi,mean_ros,max_ros,mean_cfb_pct,max_cfb_pct,surface_pct,"
              "intermittent_crown_pct,continuous_crown_pct\n"
              "1,1,4,6825.0,20000.0,11.500,30.000,38.73,95.00,50.00,25.00,25.00\n");
    // The suffix goes before the extension, so the table lands beside the statistics file.
    EXPECT_EQ(CFireBehaviourTable::PathFor("/runs/statistics.csv"), "/runs/statistics_behaviour.csv");
}
