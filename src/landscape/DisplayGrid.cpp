// Ashvale - landscape
#include "landscape/DisplayGrid.h"

namespace ashvale {

CDisplayGrid::~CDisplayGrid() = default;

const std::vector<COLORREF>& CDisplayGrid::Bitmap() const
{
    if (m_bitmap.empty() && HasCells()) {
        m_bitmap.reserve(m_cells.size());
        // A cell's colour depends on its value only, and landscapes come in patches: a run of equal
        // values asks for its colour once.
        float last = m_cells.front();
        COLORREF colour = CellColour(last);
        for (float v : m_cells) {
            if (v != last) {
                last = v;
                colour = CellColour(v);
            }
            m_bitmap.push_back(colour);
        }
    }
    return m_bitmap;
}

}  // namespace ashvale
