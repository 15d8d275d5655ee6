// Ashvale - caldrix fire-growth engine
#include "growth/CellIndex.h"

namespace caldrix::growth {

void CellIndex::Reset(std::size_t expected) {
    std::size_t capacity = 64;
    int bits = 6;
    // Capacity stays a power of two so that m_mask can wrap slots, and bits stays its base-two
    // logarithm: 100 expected entries give 256 slots, 8 bits and a shift of 56.
    while (capacity < expected * 2) {
        capacity <<= 1;
        ++bits;
    }
    m_keys.assign(capacity, 0);
    m_values.assign(capacity, 0);
    m_mask = capacity - 1;
    m_shift = 64 - bits;
    m_size = 0;
}

std::uint32_t CellIndex::FindOrInsert(std::uint32_t cell, std::uint32_t value, bool& inserted) {
    // Growing before the probe keeps at least half the slots empty, so the loop below meets a zero
    // key when the cell is missing; in a full table it would never end.
    if ((m_size + 1) * 2 > m_keys.size()) {
        Grow();
    }
    std::size_t slot = Hash(cell);
    for (;;) {
        const std::uint32_t key = m_keys[slot];
        if (key == cell + 1) {
            inserted = false;
            return m_values[slot];
        }
        if (key == 0) {
            m_keys[slot] = cell + 1;
            m_values[slot] = value;
            ++m_size;
            inserted = true;
            return value;
        }
        slot = (slot + 1) & m_mask;
    }
}

void CellIndex::Grow() {
    std::vector<std::uint32_t> keys = std::move(m_keys);
    std::vector<std::uint32_t> values = std::move(m_values);
    const std::size_t size = m_size;
    Reset(keys.size());  // doubles: Reset keeps the load at most one half
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (keys[i] != 0) {
            // Keys are distinct, so finding an empty slot is enough; slots must be rehashed
            // because mask and shift changed.
            std::size_t slot = Hash(keys[i] - 1);
            while (m_keys[slot] != 0) {
                slot = (slot + 1) & m_mask;
            }
            m_keys[slot] = keys[i];
            m_values[slot] = values[i];
        }
    }
    m_size = size;
}

}  // namespace caldrix::growth
