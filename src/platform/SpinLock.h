// Ashvale - platform layer: a lock for a few instructions' worth of work
#pragma once

#include <atomic>
#include <thread>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace ashvale {

/// A lock that waits by spinning, for critical sections of a few hundred nanoseconds taken by every
/// worker thousands of times a second. A blocking mutex puts a thread that finds it taken to sleep,
/// and waking it again costs microseconds, many times what it waited for; past a short spin this
/// lock gives its time slice up instead (more threads than cores). Usable with std::lock_guard and
/// std::unique_lock.
class CSpinLock {
public:
    void lock() noexcept
    {
        int spins = 0;
        while (m_taken.exchange(true, std::memory_order_acquire)) {
            while (m_taken.load(std::memory_order_relaxed)) {
                if (++spins < kSpinsBeforeYield)
                    Pause();
                else
                    std::this_thread::yield();
            }
        }
    }
    bool try_lock() noexcept
    {
        return !m_taken.load(std::memory_order_relaxed) && !m_taken.exchange(true, std::memory_order_acquire);
    }
    void unlock() noexcept { m_taken.store(false, std::memory_order_release); }

private:
    static constexpr int kSpinsBeforeYield = 4096;
    static void Pause() noexcept
    {
#if defined(__x86_64__) || defined(__i386__)
        _mm_pause();
#endif
    }
    std::atomic<bool> m_taken{false};
};

}  // namespace ashvale
