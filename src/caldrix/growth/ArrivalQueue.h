// Ashvale - caldrix fire-growth engine
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace caldrix::growth {

/// A cell's arrival waiting in the front: the time, minutes, and the fire's record of the cell.
struct QueueEntry {
    double time;
    std::uint32_t local;
};

/// The fire's front as a priority queue of arrivals, earliest first; equal times by record number,
/// so that arrivals leave in one order whatever the heap's shape. A four-way heap: half as deep as
/// a binary one, and the four children of a node share a cache line.
class ArrivalQueue {
public:
    bool Empty() const { return m_heap.empty(); }
    std::size_t Size() const { return m_heap.size(); }
    const QueueEntry& Top() const { return m_heap.front(); }

    void Push(QueueEntry entry) {
        std::size_t at = m_heap.size();
        m_heap.push_back(entry);
        while (at > 0) {
            const std::size_t parent = (at - 1) / kWays;
            if (!Before(entry, m_heap[parent])) break;
            m_heap[at] = m_heap[parent];
            at = parent;
        }
        m_heap[at] = entry;
    }

    void Pop() {
        const QueueEntry last = m_heap.back();
        m_heap.pop_back();
        const std::size_t size = m_heap.size();
        if (size == 0) return;
        std::size_t at = 0;
        for (;;) {
            const std::size_t first = at * kWays + 1;
            if (first >= size) break;
            const std::size_t end = first + kWays < size ? first + kWays : size;
            std::size_t best = first;
            for (std::size_t child = first + 1; child < end; ++child) {
                if (Before(m_heap[child], m_heap[best])) best = child;
            }
            if (!Before(m_heap[best], last)) break;
            m_heap[at] = m_heap[best];
            at = best;
        }
        m_heap[at] = last;
    }

private:
    static constexpr std::size_t kWays = 4;
    static bool Before(const QueueEntry& a, const QueueEntry& b) {
        return a.time < b.time || (a.time == b.time && a.local < b.local);
    }
    std::vector<QueueEntry> m_heap;
};

}  // namespace caldrix::growth
