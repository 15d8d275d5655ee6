// Ashvale - caldrix fire-growth engine
#pragma once

#include <cstdint>
#include <vector>

namespace caldrix::growth {

/// A compact map from landscape cell numbers to the numbers of the records a fire keeps for the
/// cells it reached: open addressing with linear probing. Its size follows the cells a fire
/// reaches, never the landscape. Not thread-safe; one per fire.
class CellIndex {
public:
    static constexpr std::uint32_t kMissing = 0xFFFFFFFFu;

    CellIndex() { Reset(64); }

    /// Forgets every entry, keeping room for about `expected` of them.
    void Reset(std::size_t expected);

    std::uint32_t Find(std::uint32_t cell) const {
        std::size_t slot = Hash(cell);
        for (;;) {
            const Entry entry = m_entries[slot];
            if (entry.key == cell + 1) {
                return entry.value;
            }
            if (entry.key == 0) {
                return kMissing;
            }
            slot = (slot + 1) & m_mask;
        }
    }

    /// The value of `cell`, inserting `value` first when the cell is missing; `inserted` tells which.
    std::uint32_t FindOrInsert(std::uint32_t cell, std::uint32_t value, bool& inserted) {
        if ((m_size + 1) * 2 > m_entries.size()) {
            Grow();
        }
        std::size_t slot = Hash(cell);
        for (;;) {
            Entry& entry = m_entries[slot];
            if (entry.key == cell + 1) {
                inserted = false;
                return entry.value;
            }
            if (entry.key == 0) {
                entry = {cell + 1, value};
                ++m_size;
                inserted = true;
                return value;
            }
            slot = (slot + 1) & m_mask;
        }
    }

    std::size_t Size() const { return m_size; }
    std::size_t MemoryBytes() const { return m_entries.capacity() * sizeof(Entry); }

private:
    std::size_t Hash(std::uint32_t cell) const {
        return static_cast<std::size_t>((static_cast<std::uint64_t>(cell) * 0x9E3779B97F4A7C15ull) >> m_shift) &
               m_mask;
    }
    void Grow();

    // Key and value side by side: a look-up touches one cache line.
    struct Entry {
        std::uint32_t key;  // cell + 1, 0 = empty
        std::uint32_t value;
    };
    std::vector<Entry> m_entries;
    std::size_t m_mask = 0;
    int m_shift = 0;
    std::size_t m_size = 0;
};

}  // namespace caldrix::growth
