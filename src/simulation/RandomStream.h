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

}  // namespace ashvale
