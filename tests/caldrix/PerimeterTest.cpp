// Ashvale - caldrix fire-growth engine tests
#include <gtest/gtest.h>

#include "GrowthFixture.h"

namespace caldrix::testing {
namespace {

struct Ring {
    std::vector<std::pair<double, double>> points;
    double area = 0;  // signed, positive counter-clockwise
};

std::vector<Ring> ReadRings(Engine& engine, const std::string& fire) {
    const int total = engine.Perimeter_GetTotal(fire), count = engine.Perimeter_GetCount(fire);
    std::vector<Ring> rings(1);
    for (int i = total - count; i < total; ++i) {
        double x, y;
        engine.Perimeter_GetVertex(fire, i, x, y);
        if (x == -1) {
            Ring& ring = rings.back();
            for (std::size_t k = 0; k < ring.points.size(); ++k) {
                const auto& a = ring.points[k];
                const auto& b = ring.points[(k + 1) % ring.points.size()];
                ring.area += 0.5 * (a.first * b.second - b.first * a.second);
            }
            rings.emplace_back();
        } else {
            rings.back().points.emplace_back(x, y);
        }
    }
    EXPECT_TRUE(rings.back().points.empty()) << "the last ring is not closed by x = -1";
    rings.pop_back();
    return rings;
}

// A fire around a small lake: one outer ring and one hole, each ended by x = -1; the rings run
// clockwise (outer) and counter-clockwise (hole) and their areas give the burned area.
TEST(Perimeter, fire_around_a_lake_has_an_outer_ring_and_a_hole) {
    GrowthFixture fixture;
    fixture.Load(80, 80, 10, [](int c, int r) { return c >= 38 && c < 42 && r >= 40 && r < 43 ? kWater : kC2; });
    FireSetup setup = At(30.5, 41.5);
    setup.hours = {2};
    const std::string fire = fixture.Grow("lake", setup);
    EXPECT_FALSE(fixture.engine->IsCellBurned(fire, 39.5, 41.5));
    EXPECT_TRUE(fixture.engine->IsCellBurned(fire, 45.5, 41.5));
    const std::vector<Ring> rings = ReadRings(*fixture.engine, fire);
    ASSERT_EQ(rings.size(), 2u);
    EXPECT_LT(rings[0].area, 0);                  // outer, clockwise
    EXPECT_DOUBLE_EQ(rings[1].area, 12.0);        // the 4 x 3 lake, counter-clockwise
    EXPECT_EQ(rings[1].points.size(), 4u);        // collinear vertices merged
    EXPECT_DOUBLE_EQ((-rings[0].area - rings[1].area) * 100.0, fixture.engine->GetArea(fire));
}

// Rings turn towards the burned side where cells touch only at a corner: two unburned cells that
// touch so make one hole ring through the shared corner.
TEST(Perimeter, corner_touching_cells_share_a_ring_through_the_corner) {
    GrowthFixture fixture;
    fixture.Load(5, 5, 10, [](int c, int r) { return (c == 1 && r == 2) || (c == 2 && r == 1) ? kNonFuel : kC2; });
    FireSetup setup = At(0.5, 0.5);
    setup.hours = {3};
    const std::string fire = fixture.Grow("pair", setup);
    ASSERT_EQ(fixture.engine->GetArea(fire), 23 * 100.0);
    const std::vector<Ring> rings = ReadRings(*fixture.engine, fire);
    ASSERT_EQ(rings.size(), 2u);
    EXPECT_DOUBLE_EQ(rings[0].area, -25.0);
    EXPECT_EQ(rings[1].points.size(), 8u);
    EXPECT_DOUBLE_EQ(rings[1].area, 2.0);
}

}  // namespace
}  // namespace caldrix::testing
