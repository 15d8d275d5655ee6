// Ashvale - simulation run
#include "simulation/RandomStream.h"

#include <unistd.h>

#include <chrono>
#include <random>

namespace ashvale {

namespace {

uint64_t Mix64(uint64_t z) {
    z += 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Generates the words of an MT19937 stream and derives unbiased bounded numbers and per-unit seeds
// from them. Next hands out tempered words from the state array, and Reload twists the whole array
// once its words are used up. A draw changes the stream, so results depend on the order of draws.
constexpr int kShift = 397;
constexpr uint32_t kMatrix = 0x9908B0DFu;
constexpr uint32_t kUpper = 0x80000000u;
constexpr uint32_t kLower = 0x7FFFFFFFu;

uint32_t Temper(uint32_t y) {
    y ^= y >> 11;
    y ^= (y << 7) & 0x9D2C5680u;
    y ^= (y << 15) & 0xEFC60000u;
    y ^= y >> 18;
    return y;
}

uint32_t Twist(uint32_t a, uint32_t b, uint32_t c) {
    uint32_t y = (a & kUpper) | (b & kLower);
    return c ^ (y >> 1) ^ ((y & 1u) ? kMatrix : 0u);
}

}  // namespace

void RandomStream::Seed(uint32_t seed) {
    m_seed = seed;
    // state[i] = (seed | 1) × 69069^i (mod 2^32): eight words one multiplication apart, then each word
    // from the one eight before it (× 69069^8), so that the multiplications do not wait for each other.
    constexpr int kLanes = 8;
    uint32_t x = seed | 1u, step = 1u;
    for (int i = 0; i < kLanes; ++i, x *= 69069u, step *= 69069u) m_state[i] = x;
    for (int i = kLanes; i < kStateSize; ++i) m_state[i] = m_state[i - kLanes] * step;
    m_left = 0;
    m_cursor = 0;
}

uint32_t RandomStream::Reload() {
    // Next has already decremented: an unseeded stream arrives with -2, a seeded or used-up one
    // with -1.
    if (m_left < -1) Seed(m_seed);  // never seeded
    // The twist of every word in turn, in three stretches so that no index wraps.
    int i = 0;
    for (; i < kStateSize - kShift; ++i) m_state[i] = Twist(m_state[i], m_state[i + 1], m_state[i + kShift]);
    // From i = 227 on, the third word is one already twisted in this pass.
    for (; i < kStateSize - 1; ++i) m_state[i] = Twist(m_state[i], m_state[i + 1], m_state[i + kShift - kStateSize]);
    m_state[i] = Twist(m_state[i], m_state[0], m_state[kShift - 1]);
    // Word 0 is returned here, so 623 remain, starting at index 1.
    m_left = kStateSize - 1;
    m_cursor = 1;
    return Temper(m_state[0]);
}

uint32_t RandomStream::Next() {
    if (--m_left < 0) return Reload();
    return Temper(m_state[m_cursor++]);
}

uint32_t UniformBelow(RandomStream& stream, uint32_t n) {
    if (n <= 1) return 0;
    // For n = 10 the limit is 4294967290, and the six words from there up are redrawn. It needs 64
    // bits: when n is a power of two it is 2^32.
    const uint64_t limit = (uint64_t{1} << 32) / n * n;
    uint32_t word;
    do word = stream.Next();
    while (word >= limit);
    return word % n;
}

uint32_t UnitStreamSeed(uint32_t runSeed, uint32_t stream, uint64_t unit) {
    const uint64_t z = Mix64((uint64_t{runSeed} << 32 | stream) ^ (unit * 0xD1B54A32D192ED03ull));
    return static_cast<uint32_t>(z >> 32);
}

uint32_t FreshMasterSeed() {
    uint64_t entropy = 0;
    try {
        std::random_device device;
        entropy = (uint64_t{device()} << 32) | device();
    } catch (const std::exception&) {
        // no entropy source: the clock and the process id still tell runs apart
    }
    const auto nanoseconds = static_cast<uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count());
    const uint64_t z = Mix64(entropy ^ Mix64(nanoseconds ^ (uint64_t{static_cast<uint32_t>(getpid())} << 40)));
    return static_cast<uint32_t>(z >> 32);
}

}  // namespace ashvale
