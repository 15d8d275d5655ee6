// Tests of the run's MT19937 random streams against an independent MT19937.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>
#include <sstream>

#include "simulation/RandomStream.h"

using ashvale::RandomStream;

namespace {

// The standard library's MT19937 loaded with the stream's seeding, so that only the recurrence and
// the tempering are shared knowledge.
std::mt19937 ReferenceFor(uint32_t seed) {
    std::stringstream state;
    uint32_t x = seed | 1u;
    state << x;
    for (int i = 1; i < 624; ++i) state << ' ' << (x *= 69069u);
    std::mt19937 reference;
    state >> reference;
    return reference;
}

}  // namespace

TEST(RandomStream, matches_reference_for_several_seeds_across_reloads) {
    for (uint32_t seed : {4357u, 0u, 1u, 2u, 123456789u, 0xFFFFFFFFu}) {
        RandomStream stream(seed);
        std::mt19937 reference = ReferenceFor(seed);
        for (int i = 0; i < 1300; ++i) ASSERT_EQ(stream.Next(), reference()) << "seed " << seed << " word " << i;
    }
}

TEST(RandomStream, words_624_and_625_straddle_the_reload) {
    RandomStream stream(4357u);
    std::mt19937 reference = ReferenceFor(4357u);
    uint32_t words[626];
    for (uint32_t& w : words) w = stream.Next();
    reference.discard(623);
    EXPECT_EQ(words[623], reference());
    EXPECT_EQ(words[624], reference());
    EXPECT_EQ(words[625], reference());
}

TEST(RandomStream, seeds_with_or_one_so_even_seeds_pair_with_odd) {
    RandomStream even(4356u), odd(4357u);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(even.Next(), odd.Next());
    EXPECT_EQ(even.StoredSeed(), 4356u);
}

TEST(RandomStream, never_seeded_stream_seeds_itself_with_4357) {
    RandomStream unseeded;
    RandomStream seeded(4357u);
    for (int i = 0; i < 700; ++i) ASSERT_EQ(unseeded.Next(), seeded.Next());
}

TEST(RandomStream, reseeding_restarts_the_sequence) {
    RandomStream stream(99u);
    uint32_t first = stream.Next();
    for (int i = 0; i < 1000; ++i) stream.Next();
    stream.Seed(99u);
    EXPECT_EQ(stream.Next(), first);
}

// Every remainder equally likely: a plain remainder of a word by 1000000001 gives the first 14.7 % of
// the range from three ranges of words and the rest from two, so that part would come 1.5 times as
// often. Fixed seeds: the counts are the same on every run.
TEST(RandomStream, percentages_are_uniform_over_their_range) {
    RandomStream stream(20261218u);
    constexpr int kDraws = 200000;
    constexpr int kBands = 20;
    struct Case {
        const char* name;
        double (*draw)(RandomStream&);
    };
    for (const Case& c : {Case{"ignition", ashvale::IgnitionPercentage}, Case{"distribution", ashvale::DistributionPercentage}}) {
        std::vector<int> bands(kBands, 0);
        int firstPart = 0;
        for (int i = 0; i < kDraws; ++i) {
            const double p = c.draw(stream);
            ASSERT_GE(p, 0.0);
            ASSERT_LE(p, 100.0);
            ++bands[std::min(kBands - 1, static_cast<int>(p / (100.0 / kBands)))];
            if (p < 14.7483646) ++firstPart;
        }
        double chi2 = 0;
        for (int n : bands) chi2 += (n - kDraws / double(kBands)) * (n - kDraws / double(kBands)) / (kDraws / double(kBands));
        EXPECT_LT(chi2, 43.8) << c.name << ": chi-square of 19 degrees of freedom beyond p = 0.001";
        const double share = firstPart / double(kDraws);
        EXPECT_NEAR(share, 0.147483646, 4 * std::sqrt(0.1475 * 0.8525 / kDraws)) << c.name;
    }
    // A range that divides into 2^32 and one of a single value.
    EXPECT_LT(ashvale::UniformBelow(stream, 4u), 4u);
    EXPECT_EQ(ashvale::UniformBelow(stream, 1u), 0u);
}
