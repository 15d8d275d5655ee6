// The precision grid against a known answer: on a uniform landscape with random ignitions and one
// fire per iteration, an interior cell's BP is the mean fire area ÷ the landscape's area (every fire
// that can reach it starts inside the landscape, and a fire's shape does not depend on where it
// starts); the share of interior cells whose 95 % Wilson interval holds that BP is close to 95 %.
#include <gtest/gtest.h>

#include <iostream>

#include "outputs/BPPrecision.h"
#include "support/SmallLandscapeProject.h"

using namespace ashvale;
using ashvale::test::SmallLandscapeProject;

TEST(BPPrecisionCoverage, wilson_intervals_hold_the_analytic_bp_on_a_uniform_landscape) {
    constexpr int kSize = 100;   // 100 m cells: one hectare each
    constexpr int kMargin = 20;  // farther than any fire reaches from its ignition (largest fire below)
    constexpr int kIterations = 1500;
    SmallLandscapeProject p("coverage", kSize, [](int, int) { return 2; }, kIterations, 2, 45);
    ASSERT_EQ(p.doc.OnRun(), 1) << [&] { std::string all; for (const auto& m : p.reporter.Messages()) all += m + "\n"; return all; }();
    const CBPMap& bp = *p.doc.m_collector.m_pBPMap;
    const CSummerizeTable& fires = *p.doc.m_collector.m_pSummary;
    ASSERT_EQ(fires.Count(), kIterations);

    // The analytic BP from the fires that started far from every edge: their whole area is inside.
    double area = 0.0, largest = 0.0;
    int counted = 0;
    for (int i = 0; i < fires.Count(); ++i) {
        const FireRecord& f = fires.Record(i);
        largest = std::max(largest, f.m_dArea);
        if (f.m_dGridX < kMargin || f.m_dGridY < kMargin || f.m_dGridX > kSize - kMargin || f.m_dGridY > kSize - kMargin)
            continue;
        area += f.m_dArea;
        ++counted;
    }
    ASSERT_GT(counted, kIterations / 4);
    // An ellipse of 150 ha three times as long as broad is 24 cells long, its ignition near its back:
    // no fire reaches farther than the margin from where it started.
    ASSERT_LT(largest, 150.0);
    const double analytic = area / counted / (kSize * kSize);

    int inside = 0, covered = 0;
    for (int r = kMargin; r < kSize - kMargin; ++r)
        for (int c = kMargin; c < kSize - kMargin; ++c) {
            double low = 0, high = 0;
            WilsonInterval(bp.CountAt(c, r), bp.m_nIterations, low, high);
            ++inside;
            if (low <= analytic && analytic <= high) ++covered;
        }
    const double coverage = static_cast<double>(covered) / inside;
    std::cout << "analytic BP " << analytic * 100.0 << " % (mean fire " << area / counted << " ha of " << counted
              << " interior fires, largest " << largest << " ha); coverage " << coverage * 100.0 << " % of " << inside
              << " interior cells\n";
    // 95 % ± 5 points. Neighbouring cells burn together, so the 3,600 cells are far fewer independent
    // trials, and the analytic BP is itself estimated from the run's own fires (some 540, about 1 % of
    // error in their mean area, shared by every cell): the share strays a few points from 95 % from
    // one set of seeds to the next (93.4 % to 97.5 % over nine location seeds). Intervals too narrow or
    // too wide by a real fault (a wrong z, the normal approximation, counts and iterations mixed up)
    // leave this band by far.
    EXPECT_GT(coverage, 0.90);
    EXPECT_LT(coverage, 0.99);
}
