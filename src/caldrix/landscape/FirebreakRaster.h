// Ashvale - caldrix fire-growth engine
#pragma once

#include <cstdint>
#include <vector>

namespace caldrix::landscape {

/// The cells of one firebreak vector at one width: a bit per cell, and per block of 8 x 8 cells the
/// chessboard distance in blocks to the nearest block holding a firebreak cell (so that a fire can
/// tell cheaply that no firebreak lies near). Immutable; shared by the scenarios that use it.
class FirebreakRaster {
public:
    FirebreakRaster(int columns, int rows, double widthMetres);

    void Mark(int column, int row);
    /// Builds the block distances; call once after marking.
    void Finish();

    bool Has(std::uint32_t cell) const { return (m_bits[cell >> 6] >> (cell & 63)) & 1u; }
    /// Cells around `cell` (chessboard) that are certainly free of this firebreak.
    int FreeRadius(std::uint32_t cell) const;
    double WidthMetres() const { return m_width; }
    std::size_t CellCount() const { return m_count; }

private:
    int m_columns, m_rows;
    double m_width;
    std::vector<std::uint64_t> m_bits;
    int m_blockColumns, m_blockRows;
    std::vector<std::uint8_t> m_blockDistance;
    std::size_t m_count = 0;
};

}  // namespace caldrix::landscape
