// Ashvale - landscape
#include "landscape/DisplayGrid.h"

namespace ashvale {

CDisplayGrid::~CDisplayGrid() = default;

const std::vector<COLORREF>& CDisplayGrid::Bitmap() const
{
    if (m_bitmap.empty() && HasCells()) {
        m_bitmap.reserve(m_cells.size());
        for (float v : m_cells)
            m_bitmap.push_back(CellColour(v));
    }
    return m_bitmap;
}

}  // namespace ashvale
