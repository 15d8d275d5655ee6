// Ashvale - caldrix fire-growth engine
#include "landscape/FirebreakRaster.h"

#include <algorithm>

#include "landscape/Landscape.h"

namespace caldrix::landscape {

// Keeps the marked cells as packed bits and derives a coarse distance map from them, so that a
// query can rule out a whole neighbourhood at once. Marking comes first, then Finish() once;
// FreeRadius() reads what Finish() built. Both the words and the blocks round up, so 17 columns
// give 3 block columns and the last partial block is still covered.
FirebreakRaster::FirebreakRaster(int columns, int rows, double widthMetres)
    : m_columns(columns), m_rows(rows), m_width(widthMetres),
      m_bits((static_cast<std::size_t>(columns) * rows + 63) / 64, 0),
      m_blockColumns((columns + 7) / 8), m_blockRows((rows + 7) / 8) {}

void FirebreakRaster::Mark(int column, int row) {
    if (column < 0 || row < 0 || column >= m_columns || row >= m_rows) return;
    const std::size_t cell = static_cast<std::size_t>(row) * m_columns + column;
    const std::uint64_t bit = std::uint64_t{1} << (cell & 63);
    // The same cell may be marked repeatedly; this test keeps m_count a count of distinct cells.
    if (!(m_bits[cell >> 6] & bit)) {
        m_bits[cell >> 6] |= bit;
        ++m_count;
    }
}

void FirebreakRaster::Finish() {
    std::vector<unsigned char> occupied(static_cast<std::size_t>(m_blockColumns) * m_blockRows, 0);
    for (int r = 0; r < m_rows; ++r) {
        for (int c = 0; c < m_columns; ++c) {
            if (Has(static_cast<std::uint32_t>(r * m_columns + c))) {
                occupied[static_cast<std::size_t>(r / 8) * m_blockColumns + c / 8] = 1;
            }
        }
    }
    // The landscape's edge is no firebreak: distances beyond it do not matter (fires stay inside).
    m_blockDistance = ChessboardDistance(m_blockColumns, m_blockRows, occupied);
    for (std::size_t i = 0; i < occupied.size(); ++i) {
        if (occupied[i]) m_blockDistance[i] = 0;
    }
    if (m_count == 0) std::fill(m_blockDistance.begin(), m_blockDistance.end(), std::uint8_t{255});
}

int FirebreakRaster::FreeRadius(std::uint32_t cell) const {
    const int column = static_cast<int>(cell % m_columns), row = static_cast<int>(cell / m_columns);
    const int blocks = m_blockDistance[static_cast<std::size_t>(row / 8) * m_blockColumns + column / 8];
    if (blocks == 255) return 1 << 20;
    // At 3 blocks' distance two whole blocks lie between, so 16 cells are free wherever in its
    // block the cell sits; a neighbouring block (1) gives 0.
    return blocks == 0 ? 0 : (blocks - 1) * 8;
}

}  // namespace caldrix::landscape
