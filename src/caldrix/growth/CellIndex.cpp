// Ashvale - caldrix fire-growth engine
#include "growth/CellIndex.h"

namespace caldrix::growth {

// Sizes the probing table to a power of two, so that a mask wraps slot numbers, and rehashes the
// entries into a doubled table on growth.
void CellIndex::Reset(std::size_t expected) {
    std::size_t capacity = 64;
    int bits = 6;
    while (capacity < expected * 2) {
        capacity <<= 1;
        ++bits;
    }
    m_entries.assign(capacity, Entry{0, 0});
    m_mask = capacity - 1;
    // Hash keeps the product's top bits: 128 slots give 7 bits, a shift of 57.
    m_shift = 64 - bits;
    m_size = 0;
}

void CellIndex::Grow() {
    std::vector<Entry> entries = std::move(m_entries);
    // Saved because Reset zeroes the count.
    const std::size_t size = m_size;
    Reset(entries.size());  // doubles: Reset keeps the load at most one half
    for (const Entry& entry : entries) {
        if (entry.key != 0) {
            std::size_t slot = Hash(entry.key - 1);
            // Keys are already distinct, so the probe only seeks an empty slot.
            while (m_entries[slot].key != 0) {
                slot = (slot + 1) & m_mask;
            }
            m_entries[slot] = entry;
        }
    }
    m_size = size;
}

}  // namespace caldrix::growth
