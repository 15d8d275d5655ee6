// Ashvale - simulation run
#pragma once

#include <array>
#include <cstdint>

namespace ashvale {

/// One MT19937 random stream with the run's own seeding: state[0] = seed OR 1 and
/// state[i] = 69069 × state[i−1]. A stream drawn before it was ever seeded seeds itself with its
/// stored seed (4357 for a new stream). Not thread-safe: the run guards its shared streams with a lock.
class RandomStream {
public:
    static constexpr int kStateSize = 624;
    static constexpr uint32_t kDefaultSeed = 4357;

    RandomStream() : m_seed(kDefaultSeed) {}
    explicit RandomStream(uint32_t seed) { Seed(seed); }

    void Seed(uint32_t seed);
    uint32_t Next();
    uint32_t StoredSeed() const { return m_seed; }

private:
    uint32_t Reload();

    std::array<uint32_t, kStateSize> m_state{};
    int32_t m_left = -1;  ///< -1 until seeded: the first draw then seeds with m_seed
    int m_cursor = 0;
    uint32_t m_seed;
};

/// A number uniform over 0 .. n − 1 (n ≥ 1) from the stream's words: a word at or above the largest
/// multiple of n that fits in 32 bits is drawn again, so that no remainder comes more often than
/// another (a plain remainder of a word favours the small remainders when n does not divide 2^32).
uint32_t UniformBelow(RandomStream& stream, uint32_t n);

/// A distribution percentage, 0 to 100 in steps of one ten-thousandth, every step equally likely.
inline double DistributionPercentage(RandomStream& stream) { return UniformBelow(stream, 1000001u) / 10000.0; }

/// The ignition table's finer percentage, 0 to 100 in steps of one ten-millionth, every step equally likely.
inline double IgnitionPercentage(RandomStream& stream) { return UniformBelow(stream, 1000000001u) / 10000000.0; }

/// The seed of the stream of one unit of work (an iteration, or a fire of a list) for one of the run's
/// four streams: a 64-bit mix (splitmix64's finaliser) of the run's stored seed of that stream, the
/// stream's number and the unit's number. Every unit thus draws the same words whichever worker or
/// process runs it and whatever ran before it, and neighbouring units get unrelated streams.
uint32_t UnitStreamSeed(uint32_t runSeed, uint32_t stream, uint64_t unit);

}  // namespace ashvale

namespace ashvale {

/// A seed for a new run's master stream: words of the system's entropy source mixed with a
/// nanosecond clock and the process id (runs started in the same second, or in several processes at
/// once, get different seeds; a system without an entropy source still differs by clock and process).
uint32_t FreshMasterSeed();

}  // namespace ashvale
