// Ashvale - simulation run
#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <utility>

namespace ashvale {

/// The units process 0 has dealt to this process of a shared run, in ranges, taken one at a time by
/// its workers. A worker that finds none waits for the next deal, or for the end of the dealing.
class CDealtUnits {
public:
    void Add(int first, int count) {
        {
            std::lock_guard lock(m_lock);
            m_ranges.emplace_back(first, first + count);
            m_nLeft += count;
        }
        m_dealt.notify_all();
    }

    /// No more units will be dealt: the workers end once they have taken those dealt.
    void Close() {
        {
            std::lock_guard lock(m_lock);
            m_bClosed = true;
        }
        m_dealt.notify_all();
    }

    /// The next unit dealt, waiting for one; -1 once every unit dealt is taken and the dealing closed.
    int Take() {
        std::unique_lock lock(m_lock);
        m_dealt.wait(lock, [this] { return m_bClosed || !m_ranges.empty(); });
        if (m_ranges.empty()) return -1;
        auto& [next, end] = m_ranges.front();
        const int index = next++;
        if (next == end) m_ranges.pop_front();
        --m_nLeft;
        return index;
    }

    /// Units dealt and not yet taken.
    int Left() {
        std::lock_guard lock(m_lock);
        return m_nLeft;
    }

private:
    std::mutex m_lock;
    std::condition_variable m_dealt;
    std::deque<std::pair<int, int>> m_ranges;  ///< [first, end)
    int m_nLeft = 0;
    bool m_bClosed = false;
};

}  // namespace ashvale
