// The BP map picture: which grids are BP maps, and the classes of its colours.
#include <gtest/gtest.h>

#include "app/MapRender.h"
#include "landscape/AsciiGrid.h"

using namespace ashvale;
using namespace ashvale::app;

namespace {

CAsciiGrid Map(std::vector<float> cells) {
    CAsciiGrid g;
    g.InitGrid(static_cast<int32_t>(cells.size()), 1, 0.0, 0.0, 100.0, -9999);
    g.m_cells = std::move(cells);
    return g;
}

}  // namespace

TEST(MapRender, only_a_bp_map_is_drawn) {
    struct Case {
        std::vector<float> cells;
        bool asCount;
        const char* why;  // empty: a BP map
    };
    const Case cases[] = {
        {{0.0f, 2.5f, 100.0f, -9999.0f}, false, ""},
        {{0.0f, 1780.0f}, false, "the cell of row 1, column 2 holds 1780, outside 0 to 100 %"},  // an elevation grid
        {{-1.0f}, false, "the cell of row 1, column 1 holds -1, outside 0 to 100 %"},
        {{0.0f, 3.0f, 250.0f, -9999.0f}, true, ""},
        {{2.5f}, true, "the cell of row 1, column 1 holds 2.5, which is no burn count"},
    };
    for (const Case& c : cases) EXPECT_EQ(NotABPMap(Map(c.cells), c.asCount), c.why);
}

TEST(MapRender, fitted_classes_span_the_maps_range_and_fixed_ones_stay) {
    const CAsciiGrid map = Map({0.0f, 0.2f, 0.5f, 1.0f, -9999.0f});
    const BPMapClasses fitted = FittedBPMapClasses(map, false);
    EXPECT_DOUBLE_EQ(fitted.thresholds[0], 1.0);
    EXPECT_DOUBLE_EQ(fitted.thresholds[9], 0.1);
    EXPECT_EQ(fitted.labels[1], ">0.90%");
    EXPECT_EQ(fitted.labels[11], "0%");
    // the largest value takes the second colour, 0 the last; no value is above the top step
    EXPECT_EQ(BPMapColour(1.0, fitted), BPMapColour(0.95, fitted));
    EXPECT_NE(BPMapColour(1.0, fitted), BPMapColour(0.5, fitted));
    EXPECT_NE(BPMapColour(0.05, fitted), BPMapColour(0.0, fitted));
    // in the run's fixed 0.5 % steps every one of these values is in the two lowest classes
    const BPMapClasses fixed = FixedBPMapClasses(false);
    EXPECT_EQ(BPMapColour(1.0, fixed), BPMapColour(0.6, fixed));
    EXPECT_EQ(fixed.labels.front(), ">5.0%");
    // a count map's fitted steps are whole counts
    const BPMapClasses counts = FittedBPMapClasses(Map({0.0f, 3.0f, 27.0f}), true);
    EXPECT_DOUBLE_EQ(counts.thresholds[9], 3.0);
    EXPECT_EQ(counts.labels[10], ">0");
}
