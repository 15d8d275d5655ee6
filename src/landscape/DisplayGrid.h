// Ashvale - landscape
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "landscape/AsciiGrid.h"

namespace ashvale {

/// A display colour with red in the low byte, then green, then blue (the layout stored in project and
/// lookup files).
using COLORREF = uint32_t;

constexpr COLORREF RGB(int red, int green, int blue)
{
    return static_cast<COLORREF>(red & 0xFF) | (static_cast<COLORREF>(green & 0xFF) << 8) |
           (static_cast<COLORREF>(blue & 0xFF) << 16);
}
constexpr int GetRValue(COLORREF c) { return static_cast<int>(c & 0xFF); }
constexpr int GetGValue(COLORREF c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int GetBValue(COLORREF c) { return static_cast<int>((c >> 16) & 0xFF); }

/// A grid that can be shown as a map: every cell has a colour (CellColour). The rendered image (one
/// colour per cell, top row first) is built on first use and kept for the life of the grid.
class CDisplayGrid : public CAsciiGrid {
public:
    using CAsciiGrid::CAsciiGrid;
    ~CDisplayGrid() override;

    /// The colour of a cell value.
    virtual COLORREF CellColour(float value) const = 0;

    /// The map image of the grid: CellColour of every cell, row by row from the top. Built once and
    /// cached; empty when the grid has no cells.
    const std::vector<COLORREF>& Bitmap() const;
    /// Forgets the cached image (after the cells or the colours changed).
    void DiscardBitmap() const { m_bitmap.clear(); }

private:
    mutable std::vector<COLORREF> m_bitmap;
};

}  // namespace ashvale
