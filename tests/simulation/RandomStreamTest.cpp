// Tests of the run's MT19937 random streams against an independent MT19937.
#include <gtest/gtest.h>

#include <random>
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
