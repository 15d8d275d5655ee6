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

/// The helper threads side-by-side work may start, shared by all of it at once: one fewer than the
/// cores the process may use (the thread that asks works too). Work started inside other side-by-side
/// work (the pieces of each of many files written at once) then runs on the threads there are instead
/// of starting a few hundred more, each with its stack to map and unmap while the others wait.
class SideBySideHelpers {
public:
    /// Takes up to `wanted` helpers; they go back when the object ends.
    explicit SideBySideHelpers(size_t wanted) : m_taken(Take(wanted)) {}
    ~SideBySideHelpers() { Free().fetch_add(m_taken); }
    SideBySideHelpers(const SideBySideHelpers&) = delete;
    SideBySideHelpers& operator=(const SideBySideHelpers&) = delete;
    size_t Count() const { return m_taken; }

private:
    static std::atomic<size_t>& Free()
    {
        static std::atomic<size_t> free{SideBySideThreads() - 1};
        return free;
    }
    static size_t Take(size_t wanted)
    {
        std::atomic<size_t>& free = Free();
        size_t now = free.load();
        size_t taken = 0;
        do
            taken = std::min(now, wanted);
        while (taken > 0 && !free.compare_exchange_weak(now, now - taken));
        return taken;
    }

    size_t m_taken;
};

/// Calls `work(piece)` for pieces 0 … count − 1, on up to `threads` threads at once (pieces are
/// handed out in order as threads come free); returns when all are done. `work` must be safe to call
/// from several threads at once. The threads are this one and the helpers that are free
/// (SideBySideHelpers); where none can be had, the pieces are done here.
template <typename Work>
void RunSideBySide(size_t count, Work work, unsigned threads = SideBySideThreads())
{
    std::atomic<size_t> next{0};
    auto loop = [&] {
        for (size_t piece; (piece = next.fetch_add(1)) < count;)
            work(piece);
    };
    std::vector<std::thread> pool;
    const SideBySideHelpers helpers(std::min<size_t>(threads, count) - (count > 0 ? 1 : 0));
    try {
        for (size_t t = 0; t < helpers.Count(); ++t)
            pool.emplace_back(loop);
    } catch (const std::system_error&) {
        // fewer helpers: this thread takes the rest
    }
    loop();
    for (std::thread& t : pool)
        t.join();
}

}  // namespace ashvale
