// Ashvale - platform layer: writes that give up when a newer write of the same files takes over
#pragma once

#include <atomic>

namespace ashvale {

/// The stop request that the file writes made on this thread obey: an auto-save overtaken by the
/// run's last save point gives its files up instead of finishing them, since the last save writes
/// every one of them again (each file on disk stays whole, the old one or the new one). The writers
/// check it between the pieces of a file (WriteStopScope::Requested) and discard the file they were
/// making; StartOnOwnThread carries the request of the thread that starts the work to the work.
class WriteStopScope {
public:
    /// Writes made on this thread from now until the scope ends obey `stop` (null: none).
    explicit WriteStopScope(const std::atomic<bool>* stop) : m_previous(Current()) { Current() = stop; }
    ~WriteStopScope() { Current() = m_previous; }
    WriteStopScope(const WriteStopScope&) = delete;
    WriteStopScope& operator=(const WriteStopScope&) = delete;

    /// The request the writes of this thread obey (null: none).
    static const std::atomic<bool>*& Current()
    {
        thread_local const std::atomic<bool>* stop = nullptr;
        return stop;
    }
    /// True when the writes of this thread are to stop.
    static bool Requested()
    {
        const std::atomic<bool>* stop = Current();
        return stop && stop->load(std::memory_order_relaxed);
    }

private:
    const std::atomic<bool>* m_previous;
};

}  // namespace ashvale
