// Ashvale - outputs: writes done in order on a thread of their own
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <system_error>
#include <thread>

namespace ashvale {

/// Runs the writes posted to it one at a time, in the order they were posted, on a thread of its
/// own: the run's ordered commits hand a write over instead of waiting for it. Where no thread can be
/// had, each write is done when it is posted. Ending the object waits for every write posted.
class CInOrderWriter {
public:
    CInOrderWriter()
    {
        try {
            m_thread = std::thread([this] { Loop(); });
        } catch (const std::system_error&) {
            // no thread: Post writes here and now
        }
    }
    ~CInOrderWriter()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        m_changed.notify_all();
        if (m_thread.joinable())
            m_thread.join();
    }
    CInOrderWriter(const CInOrderWriter&) = delete;
    CInOrderWriter& operator=(const CInOrderWriter&) = delete;

    void Post(std::function<void()> write)
    {
        if (!m_thread.joinable()) {
            write();
            return;
        }
        bool wake;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_writes.push_back(std::move(write));
            wake = m_idle && m_writes.size() >= kBatch;
        }
        // A writer at work takes the next write when it is done; a waiting one is woken for a batch
        // of writes (a wake-up is a system call and a thread switch, and the commits post a write for
        // every fire), or by a drain or the end.
        if (wake)
            m_changed.notify_all();
    }

    /// Returns once every write posted so far is done.
    void Drain()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        ++m_draining;
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return m_writes.empty() && !m_busy; });
        --m_draining;
    }

private:
    void Loop()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;) {
            m_idle = true;
            m_changed.wait(lock, [this] {
                return m_writes.size() >= kBatch || (!m_writes.empty() && m_draining > 0) || m_stop;
            });
            m_idle = false;
            if (m_writes.empty())
                return;  // stopped, with nothing left to write
            while (!m_writes.empty()) {  // every write there is, and those posted meanwhile
                std::function<void()> write = std::move(m_writes.front());
                m_writes.pop_front();
                m_busy = true;
                lock.unlock();
                write();
                lock.lock();
                m_busy = false;
                m_changed.notify_all();
            }
        }
    }

    static constexpr size_t kBatch = 32;  // writes a waiting writer is woken for
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::function<void()>> m_writes;
    bool m_busy = false;
    bool m_idle = false;  // the writer waits for writes
    int m_draining = 0;   // callers of Drain waiting
    bool m_stop = false;
    std::thread m_thread;  // last: started once the rest is made
};

}  // namespace ashvale
