// Ashvale - landscape: work split in pieces made side by side
#pragma once

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <system_error>
#include <thread>
#include <vector>

namespace ashvale {

/// Threads that side-by-side work may use: every core the process may run on (its affinity).
inline unsigned SideBySideThreads()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
        return static_cast<unsigned>(CPU_COUNT(&set));
    return std::max(1u, std::thread::hardware_concurrency());
}

/// Calls `work(piece)` for pieces 0 … count − 1, on up to `threads` threads at once (pieces are
/// handed out in order as threads come free); returns when all are done. `work` must be safe to call
/// from several threads at once. Where no thread can be had, the pieces are done here.
template <typename Work>
void RunSideBySide(size_t count, Work work, unsigned threads = SideBySideThreads())
{
    std::atomic<size_t> next{0};
    auto loop = [&] {
        for (size_t piece; (piece = next.fetch_add(1)) < count;)
            work(piece);
    };
    std::vector<std::thread> pool;
    const size_t helpers = std::min<size_t>(threads, count) - (count > 0 ? 1 : 0);
    try {
        for (size_t t = 0; t < helpers; ++t)
            pool.emplace_back(loop);
    } catch (const std::system_error&) {
        // fewer helpers: this thread takes the rest
    }
    loop();
    for (std::thread& t : pool)
        t.join();
}

}  // namespace ashvale
