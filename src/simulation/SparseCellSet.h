// Ashvale - simulation run
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ashvale {

/// A set of cell indices that costs what it holds, not the landscape's size: open addressing with
/// linear probing in a power-of-two table, no allocation per cell (the cells of a fire go in and out
/// thousands of times a second on every worker). Any uint32_t but kEmpty may be a member.
class CSparseCellSet {
public:
    static constexpr uint32_t kEmpty = UINT32_MAX;

    /// Adds `cell`; false when it was there already.
    bool Insert(uint32_t cell)
    {
        if (2 * (m_count + 1) > m_slots.size())
            Grow();
        const size_t mask = m_slots.size() - 1;
        for (size_t at = Hash(cell) & mask;; at = (at + 1) & mask) {
            if (m_slots[at] == cell)
                return false;
            if (m_slots[at] == kEmpty) {
                m_slots[at] = cell;
                ++m_count;
                return true;
            }
        }
    }
    size_t Size() const { return m_count; }

private:
    static size_t Hash(uint32_t cell) { return static_cast<size_t>((cell * UINT64_C(0x9E3779B97F4A7C15)) >> 32); }
    void Grow()
    {
        std::vector<uint32_t> old(m_slots.empty() ? 0 : m_slots.size() * 2, kEmpty);
        old.swap(m_slots);
        if (m_slots.empty())
            m_slots.assign(256, kEmpty);
        m_count = 0;
        for (uint32_t cell : old)
            if (cell != kEmpty)
                Insert(cell);
    }

    std::vector<uint32_t> m_slots;
    size_t m_count = 0;
};

}  // namespace ashvale
