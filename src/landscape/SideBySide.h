// Ashvale - landscape: work split in pieces made side by side
#pragma once

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/WriteStop.h"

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

/// Helper threads lent to one piece of side-by-side work, from the process's pool of them: one fewer
/// than the cores the process may use (the thread that asks works too). The pool's threads are started
/// once and wait for work between lendings: starting and ending a thread costs tens of microseconds
/// (half a millisecond for a dozen on a virtual machine), more than many a piece of work it would
/// help with. The helpers idle at the moment are lent, so work asked for inside other side-by-side
/// work (the pieces of each of many files written at once) runs on the threads there are; work that
/// is `open` also takes, up to `wanted`, the helpers that come free while it runs (its task must then
/// be safe to start at any time until Wait(), and return at once when there is nothing left to do).
class SideBySideHelpers {
public:
    /// Lends up to `wanted` helpers; each runs `task` once. The object ends when they are done.
    SideBySideHelpers(size_t wanted, std::function<void()> task, bool open = false);
    ~SideBySideHelpers() { Wait(); }
    SideBySideHelpers(const SideBySideHelpers&) = delete;
    SideBySideHelpers& operator=(const SideBySideHelpers&) = delete;
    /// The helpers lent at the start.
    size_t Count() const { return m_count; }
    /// Until every helper lent has run the task; none is lent after.
    void Wait();
    /// The helpers that could be lent now (idle, or not started yet).
    static size_t Available();

private:
    friend struct SideBySidePool;
    void Finished();

    std::function<void()> m_task;
    std::mutex m_mutex;
    std::condition_variable m_done;
    size_t m_running = 0;  // helpers at the task (m_mutex)
    size_t m_count = 0;
    size_t m_wanted = 0;
    size_t m_joined = 0;   // helpers that took the task so far (the pool's lock)
    bool m_open = false;   // takes the helpers that come free (the pool's lock)
};

/// Calls `work(piece)` for pieces 0 … count − 1, on up to `threads` threads at once (pieces are
/// handed out in order as threads come free); returns when all are done. `work` must be safe to call
/// from several threads at once. The threads are this one, the helpers that are idle and those that
/// come free before the last piece is taken (SideBySideHelpers); where none is, the pieces are done
/// here. The pieces obey the write stop request of the caller (WriteStopScope).
template <typename Work>
void RunSideBySide(size_t count, Work work, unsigned threads = SideBySideThreads())
{
    std::atomic<size_t> next{0};
    const std::atomic<bool>* stop = WriteStopScope::Current();  // the pieces obey the caller's
    auto loop = [&] {
        WriteStopScope scope(stop);
        for (size_t piece; (piece = next.fetch_add(1)) < count;)
            work(piece);
    };
    SideBySideHelpers helpers(count > 1 ? std::min<size_t>(threads, count) - 1 : 0, loop, true);
    loop();
    helpers.Wait();
}

}  // namespace ashvale
