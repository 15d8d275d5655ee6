// Ashvale - caldrix fire-growth engine
#pragma once

#include <cstdint>
#include <vector>

#include "growth/CellIndex.h"
#include "growth/CellModel.h"

namespace caldrix::growth {

/// What one fire keeps for each cell it reached: its arrival time and, once the cell has burned, the
/// fire's behaviour on arrival. (How the fire got there is the grower's own business while it grows.)
struct CellRecord {
    double arrival = 0.0;      ///< minutes on the scenario's timeline
    std::uint32_t cell = 0;
    // behaviour on arrival (burned cells)
    float elapsed = 0.0f;      ///< burning minutes from ignition to arrival
    float ros = 0.0f;          ///< rate of spread in the direction travelled, m/min
    float intensity = 0.0f;    ///< kW/m
    float sfc = 0.0f, cfb = 0.0f, cfc = 0.0f, tfc = 0.0f;  ///< kg/m², percent, kg/m², kg/m²
    bool burned = false;
};

/// The grown fire of one scenario: a compact store of the cells it reached (size proportional to
/// them, never to the landscape). Filled by GrowFire; read-only afterwards.
class Fire {
public:
    void Clear();

    std::size_t BurnedCount() const { return m_burned.size(); }
    /// Record numbers of the burned cells in the order they burned.
    const std::vector<std::uint32_t>& Burned() const { return m_burned; }
    const CellRecord& Record(std::uint32_t local) const { return m_records[local]; }
    /// The burned cell's record, or null.
    const CellRecord* BurnedRecord(std::uint32_t cell) const {
        const std::uint32_t local = m_index.Find(cell);
        if (local == CellIndex::kMissing || !m_records[local].burned) {
            return nullptr;
        }
        return &m_records[local];
    }
    bool IsBurned(std::uint32_t cell) const { return BurnedRecord(cell) != nullptr; }

    /// First and last burned column and row; an empty box (first > last) when nothing burned.
    int firstColumn = 0, firstRow = 0, lastColumn = -1, lastRow = -1;
    /// Bytes held by the store (records, index, burned list).
    std::size_t MemoryBytes() const;
    /// Largest size, bytes, of the arrival queue while the fire grew (freed afterwards).
    std::size_t peakQueueBytes = 0;

private:
    friend class Grower;
    CellIndex m_index;
    std::vector<CellRecord> m_records;
    std::vector<std::uint32_t> m_burned;
};

}  // namespace caldrix::growth
