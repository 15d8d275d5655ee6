// Paired what-if runs: the exact test and its correction, the pairing checks, and two small projects
// run in lockstep by the caldrix engine.
#include <gtest/gtest.h>

#include <cmath>

#include "analysis/McNemarTest.h"
#include "analysis/PairedComparison.h"
#include "support/SmallLandscapeProject.h"

using namespace ashvale;
using ashvale::test::SmallLandscapeProject;

namespace {

constexpr int kSize = 60;
constexpr int kBlockColumn = 30;  // a north-south wall of non-fuel, 2 cells wide, rows 20-39
constexpr int kWallTop = 20, kWallBottom = 40;

int Open(int, int) { return 2; }  // C-2 everywhere
int Walled(int c, int r) {
    return c >= kBlockColumn && c < kBlockColumn + 2 && r >= kWallTop && r < kWallBottom ? 101 : 2;
}

struct PairedOutcome {
    CPairedComparison::CellTests cells;
    CPairedComparison::Summary summary;
};

PairedOutcome RunPaired(const std::string& name, int (*altFuel)(int, int), int workers = 2, int iterations = 400) {
    SmallLandscapeProject base(name + "_base", kSize, Open, iterations, 2);
    SmallLandscapeProject alt(name + "_alt", kSize, altFuel, iterations, 2);
    base.doc.m_nWorkers = alt.doc.m_nWorkers = workers;
    EXPECT_EQ(PairingMismatch(base.doc, alt.doc), "");
    CPairedComparison comparison(static_cast<size_t>(kSize) * kSize);
    EXPECT_EQ(base.doc.OnRunPaired(alt.doc, comparison), 1)
        << (base.reporter.Messages().empty() ? "" : base.reporter.Messages().back());
    PairedOutcome out;
    out.cells = comparison.TestCells(*base.doc.m_collector.m_pBPMap, *alt.doc.m_collector.m_pBPMap);
    out.summary = comparison.Summarise();
    return out;
}

}  // namespace

TEST(McNemarTest, exact_p_values_and_the_false_discovery_rate) {
    struct Case {
        uint32_t b, c;
        double p;
    } cases[] = {{0, 0, 1.0}, {5, 0, 0.0625}, {0, 6, 0.03125}, {3, 3, 1.0}, {10, 2, 0.0385742}, {1, 9, 0.0214844}};
    for (const Case& k : cases) EXPECT_NEAR(McNemarExactP(k.b, k.c), k.p, 1e-6) << k.b << "," << k.c;
    // large counts stay finite: 600 against 400 is far from even
    EXPECT_LT(McNemarExactP(600, 400), 1e-9);
    EXPECT_GT(McNemarExactP(600, 400), 0.0);

    // m = 4 tested: 0.01 <= 1/4 q, 0.02 <= 2/4 q, 0.04 > 3/4 q (0.0375), 0.5; q = 0.05. Untested cells (-1) never.
    const std::vector<uint8_t> s = BenjaminiHochberg({0.04, -1.0, 0.01, 0.5, 0.02}, 0.05);
    EXPECT_EQ(s, (std::vector<uint8_t>{0, 0, 1, 0, 1}));
    // a later p(k) under its line makes every smaller one significant
    EXPECT_EQ(BenjaminiHochberg({0.03, 0.04}, 0.05), (std::vector<uint8_t>{1, 1}));
    EXPECT_EQ(BenjaminiHochberg({-1.0, -1.0}, 0.05), (std::vector<uint8_t>{0, 0}));
}

TEST(PairedComparison, projects_that_cannot_be_paired_say_what_differs) {
    SmallLandscapeProject base("mismatch_base", kSize, Open, 10);
    SmallLandscapeProject alt("mismatch_alt", kSize, Open, 10);
    alt.doc.m_settings.m_nIterations = 20;
    EXPECT_EQ(PairingMismatch(base.doc, alt.doc), "the number of iterations differs: base 10, alternative 20");
    alt.doc.m_settings.m_nIterations = 10;
    alt.doc.m_settings.m_nRunMode = 2;
    EXPECT_EQ(PairingMismatch(base.doc, alt.doc), "the run mode differs: base 0, alternative 2");
    SmallLandscapeProject smaller("mismatch_small", kSize / 2, Open, 10);
    EXPECT_EQ(PairingMismatch(base.doc, smaller.doc),
              "the landscape's size (columns x rows) differs: base 60 x 60, alternative 30 x 30");
}

TEST(PairedComparison, identical_projects_change_nothing) {
    const PairedOutcome same = RunPaired("same", Open);
    for (float d : same.cells.deltaBP) ASSERT_EQ(d, 0.0f);
    EXPECT_EQ(same.cells.tested, 0);
    EXPECT_EQ(same.cells.significantCells, 0);
    EXPECT_EQ(same.summary.pairedFires, same.summary.baseFires);
    EXPECT_EQ(same.summary.meanChange, 0.0);
    EXPECT_EQ(same.summary.pairedSE, 0.0);
    EXPECT_GT(same.summary.unpairedSE, 0.0);
}

TEST(PairedComparison, a_non_fuel_wall_lowers_bp_downwind_significantly_and_nowhere_else) {
    const PairedOutcome walled = RunPaired("wall", Walled);
    const auto& t = walled.cells;
    double upwind = 0.0, downwind = 0.0;
    int64_t downwindSignificant = 0;
    for (int r = 0; r < kSize; ++r)
        for (int c = 0; c < kSize; ++c) {
            const size_t i = static_cast<size_t>(r) * kSize + c;
            if (c < kBlockColumn) upwind += t.deltaBP[i];
            if (c >= kBlockColumn + 2 && r >= kWallTop && r < kWallBottom) downwind += t.deltaBP[i];
            if (!t.significant[i]) continue;
            // only where the base's fires went through the wall: at it or east of it, and always lower
            EXPECT_GE(c, kBlockColumn) << c << "," << r;
            EXPECT_GT(t.b[i], t.c[i]) << c << "," << r;
            if (c >= kBlockColumn + 2) ++downwindSignificant;
        }
    EXPECT_LT(downwind, 0.0);
    EXPECT_GT(downwindSignificant, 0);
    // west of the wall the fires are the same fires but for the few draws that could not be paired
    // (ignitions on the wall, drawn again elsewhere)
    EXPECT_LT(std::fabs(upwind), std::fabs(downwind) / 4.0);
    EXPECT_GT(walled.summary.unpaired[static_cast<size_t>(Unpaired::kIgnitionCannotBurn)], 0);
    EXPECT_LT(walled.summary.meanChange, 0.0);
    EXPECT_LT(walled.summary.changeHigh, 0.0);
    EXPECT_GT(walled.summary.shrank, 0);
    EXPECT_EQ(walled.summary.grew, 0);
    // pairing takes the draws' own variation out of the change: far below two independent runs'
    EXPECT_LT(walled.summary.Ratio(), 0.5);
    EXPECT_GT(walled.summary.Ratio(), 0.0);

    // the same on 1 and 8 workers
    for (int workers : {1, 8}) {
        const PairedOutcome again = RunPaired("wall_w" + std::to_string(workers), Walled, workers);
        EXPECT_EQ(again.cells.deltaBP, t.deltaBP) << workers;
        EXPECT_EQ(again.cells.b, t.b) << workers;
        EXPECT_EQ(again.cells.c, t.c) << workers;
        EXPECT_EQ(again.cells.significant, t.significant) << workers;
        EXPECT_EQ(again.summary.pairedSE, walled.summary.pairedSE) << workers;
        EXPECT_EQ(again.summary.unpaired, walled.summary.unpaired) << workers;
    }
}
