// Ashvale - ignitions
#include "ignitions/IgnitionGrid.h"

namespace ashvale {

CIgnitionGrid::CIgnitionGrid(const std::string& path, const std::string& name, int season, int cause)
    : CDisplayGrid(path), m_nSeason(season), m_nCause(cause), m_csPath(path), m_csName(name) {}

COLORREF CIgnitionGrid::CellColour(float value) const {
    if (IsNoData(value)) return RGB(0, 0, 0);
    double range = m_maxValue - m_minValue;
    // a grid of one value (the automatic grids) shows white
    double scaled = range != 0.0 ? 255.0 - (static_cast<double>(value) - m_minValue) * 255.0 / range : 255.0;
    int g = static_cast<int>(static_cast<long long>(scaled) % 256);
    if (g < 0) g += 256;
    return RGB(g, g, g);
}

}  // namespace ashvale
