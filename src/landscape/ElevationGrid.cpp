// Ashvale - landscape
#include "landscape/ElevationGrid.h"

#include <cmath>

namespace ashvale {

void CElevationGrid::PrepareLegend()
{
    m_nLow = TruncateCell(m_minValue);
    if (m_nLow < 0)
        m_nLow = 0;
    m_nHigh = TruncateCell(m_maxValue);
    // For 200 to 710 the scale is 255 / 510 = 0.5, so 400 gets grey 100. A flat grid would divide
    // by zero.
    m_dScale = m_nHigh != m_nLow ? 255.0 / (m_nHigh - m_nLow) : 0.0;
}

std::array<int, 10> CElevationGrid::LegendValues() const
{
    std::array<int, 10> values{};
    // Kept fractional and truncated per value: 0 to 25 gives 25, 22, 20, 17.
    const double step = (m_nHigh - m_nLow) / 10.0;
    for (int k = 0; k < 9; ++k)
        values[static_cast<size_t>(k)] = static_cast<int>(m_nHigh - k * step);
    values[9] = m_nLow;
    return values;
}

COLORREF CElevationGrid::CellColour(float value) const
{
    if (IsNoData(value))
        return RGB(0, 0, 0);
    const int32_t level = TruncateCell((value - m_nLow) * m_dScale);
    // A value below the low gives a negative remainder; adding 256 turns -1 into 255.
    const int g = ((level % 256) + 256) % 256;
    return RGB(g, g, g);
}

}  // namespace ashvale
