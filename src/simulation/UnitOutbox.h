// Ashvale - simulation run
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>

namespace ashvale {

/// The encoded units a process of a shared run has finished and not yet sent: its workers add them as
/// they end, the thread that talks to process 0 takes them in batches. A batch goes when it is large
/// enough to be worth a message, or after a short wait, so process 0 commits units soon after they end
/// whatever their size.
class CUnitOutbox {
public:
    static constexpr size_t kBatchBytes = size_t{1} << 20;

    void Add(const std::string& bytes) {
        bool full = false;
        {
            std::lock_guard lock(m_lock);
            m_bytes += bytes;
            full = m_bytes.size() >= kBatchBytes;
        }
        if (full) m_ready.notify_one();
    }

    /// No unit will be added any more.
    void Close() {
        {
            std::lock_guard lock(m_lock);
            m_bClosed = true;
        }
        m_ready.notify_one();
    }

    /// The bytes added so far, once a batch is full, the outbox closed or `wait` has passed; `closed`
    /// tells whether these are the last.
    std::string Take(std::chrono::milliseconds wait, bool& closed) {
        std::unique_lock lock(m_lock);
        m_ready.wait_for(lock, wait, [this] { return m_bClosed || m_bytes.size() >= kBatchBytes; });
        closed = m_bClosed;
        std::string taken;
        taken.swap(m_bytes);
        return taken;
    }

private:
    std::mutex m_lock;
    std::condition_variable m_ready;
    std::string m_bytes;
    bool m_bClosed = false;
};

}  // namespace ashvale
