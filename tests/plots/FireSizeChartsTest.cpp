// The fire-size charts' data, and a chart drawn off-screen to a PNG.
#include <gtest/gtest.h>

#include "plots/ChartData.h"
#include "plots/ChartPicture.h"

using namespace ashvale::plots;

// LogBinEdges steps through 1, 3, 10, 30 and so on, from the last edge not above the smallest size
// to the first that covers the largest: 4 to 9 needs just 3 and 10.
TEST(FireSizeCharts, log_bins_shares_and_exceedance) {
    EXPECT_EQ(LogBinEdges(1, 250), (std::vector<double>{1, 3, 10, 30, 100, 300}));
    EXPECT_EQ(LogBinEdges(4, 9), (std::vector<double>{3, 10}));
    EXPECT_EQ(LogBinEdges(0.5, 2), (std::vector<double>{0.3, 1, 3}));
    const FireSizeTexts texts{"h", "e", "size", "share", "exceed", ""};
    // Both sets share bins spanning 1 to 50, labelled by their lower edges. Set a has four sizes
    // above 0: 1 and 2 fall in the first bin (50 %), 5 in the second and 50 in the last (25 %
    // each).
    const BarChartData h = FireSizeHistogram({{"a", {1, 2, 5, 50, 0}}, {"b", {20}}}, texts);
    EXPECT_EQ(h.categories, (std::vector<std::string>{"1", "3", "10", "30"}));
    ASSERT_EQ(h.sets.size(), 2u);
    EXPECT_EQ(h.sets[0].values, (std::vector<double>{50, 25, 0, 25}));  // sizes of 0 are left out
    EXPECT_EQ(h.sets[1].values, (std::vector<double>{0, 0, 100, 0}));
    // P(size >= x) as a staircase: 1 up to the first size, dropping just after each
    const LineChartData e = FireSizeExceedance({{"a", {10, 10, 20, 40}}}, texts);
    ASSERT_EQ(e.series.size(), 1u);
    EXPECT_TRUE(e.logX && e.logY);
    // Inner sizes appear twice, before and after their drop. The last appears once, since a
    // further drop would reach 0, which a log axis can't show.
    EXPECT_EQ(e.series[0].x, (std::vector<double>{10, 10, 20, 20, 40}));
    EXPECT_EQ(e.series[0].y, (std::vector<double>{1, 0.5, 0.5, 0.25, 0.25}));
}

TEST(FireSizeCharts, a_chart_drawn_off_screen_is_a_png) {
    const FireSizeTexts texts{"Fire sizes", "Exceedance", "Fire size (ha)", "Fires (%)", "Share", ""};
    const std::string png = LineChartPng(FireSizeExceedance({{"a", {1, 5, 50, 500}}}, texts), 400, 300);
    if (!CanDrawCharts()) {
        EXPECT_TRUE(png.empty());
        GTEST_SKIP() << "a build without Qt draws no charts";
    }
    ASSERT_GT(png.size(), 1000u);
    // The PNG signature puts one non-letter byte ahead of these three letters.
    EXPECT_EQ(png.substr(1, 3), "PNG");
}
