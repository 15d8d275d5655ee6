// Ashvale - caldrix fire-growth engine
#include "growth/Fire.h"

namespace caldrix::growth {

void Fire::Clear() {
    m_index.Reset(64);
    // Clearing alone would keep the capacity, which MemoryBytes counts; the shrink request lets a
    // reused Fire give back the room of a larger earlier one.
    m_records.clear();
    m_records.shrink_to_fit();
    m_burned.clear();
    m_burned.shrink_to_fit();
    firstColumn = 0;
    firstRow = 0;
    lastColumn = -1;
    lastRow = -1;
    peakQueueBytes = 0;
}

std::size_t Fire::MemoryBytes() const {
    return m_index.MemoryBytes() + m_records.capacity() * sizeof(CellRecord) +
           m_burned.capacity() * sizeof(std::uint32_t);
}

}  // namespace caldrix::growth
