// The two-sample tests against figures worked out by hand and against what they must tell apart.
#include <gtest/gtest.h>

#include <random>

#include "analysis/TwoSampleTests.h"

using namespace ashvale::analysis;

TEST(TwoSampleTests, ks_distance_of_small_samples_with_ties) {
    // distribution functions after 1, 2, 3, 4, 5: 1/3 | 0, 2/3 | 1/4, 1 | 1/2, 1 | 3/4, 1 | 1
    EXPECT_DOUBLE_EQ(KolmogorovSmirnov({1, 2, 3}, {2, 3, 4, 5}).d, 0.5);
    // tied values step together: the same sample twice is no distance at all
    const KsResult same = KolmogorovSmirnov({5, 5, 5, 7, 9}, {9, 7, 5, 5, 5});
    EXPECT_EQ(same.d, 0.0);
    EXPECT_EQ(same.p, 1.0);
    const KsResult apart = KolmogorovSmirnov({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {11, 12, 13, 14, 15, 16, 17, 18, 19, 20});
    EXPECT_EQ(apart.d, 1.0);
    EXPECT_LT(apart.p, 0.001);
}

TEST(TwoSampleTests, samples_of_one_law_pass_and_a_doubled_one_is_flagged) {
    std::mt19937 random(7);
    std::lognormal_distribution<double> sizes(4.0, 1.5);
    int passed = 0;
    for (int seed = 0; seed < 20; ++seed) {
        std::vector<double> a(400), b(300);
        for (double& v : a) v = std::round(sizes(random));
        for (double& v : b) v = std::round(sizes(random));
        const KsResult ks = KolmogorovSmirnov(a, b);
        const AdResult ad = AndersonDarling(a, b);
        passed += ks.p > 0.05 && ad.p > 0.05;
        for (double& v : b) v *= 2;
        EXPECT_LT(KolmogorovSmirnov(a, b).p, 0.001) << seed;
        const AdResult doubled = AndersonDarling(a, b);
        EXPECT_TRUE(doubled.pBelow) << seed << ": " << doubled.statistic;
    }
    EXPECT_GE(passed, 16);  // 5 % false alarms each: about 18 of 20
}

TEST(TwoSampleTests, anderson_darling_p_is_interpolated_inside_the_table) {
    // a modest shift: between the table's ends the p-value falls as the statistic grows
    std::vector<double> a, b, c;
    for (int i = 0; i < 60; ++i) {
        a.push_back(i);
        b.push_back(i + 6);
        c.push_back(i + 12);
    }
    const AdResult small = AndersonDarling(a, b), large = AndersonDarling(a, c);
    EXPECT_GT(large.statistic, small.statistic);
    EXPECT_LE(large.p, small.p);
    EXPECT_GT(small.p, 0.001);
    EXPECT_LT(small.p, 0.25);
}

TEST(TwoSampleTests, percentiles_interpolate_between_order_statistics) {
    const std::vector<double> v{4, 1, 3, 2};
    EXPECT_DOUBLE_EQ(Percentile(v, 0), 1);
    EXPECT_DOUBLE_EQ(Percentile(v, 25), 1.75);
    EXPECT_DOUBLE_EQ(Percentile(v, 50), 2.5);
    EXPECT_DOUBLE_EQ(Percentile(v, 100), 4);
    EXPECT_DOUBLE_EQ(Percentile({}, 50), 0);
}
