// Ashvale - landscape
#include "landscape/FuelGrid_tag.h"

#include "landscape/FuelLookup.h"

namespace ashvale {

CFuelGrid_tag::CFuelGrid_tag(const std::string& fileName, const CFuelLookup* lookup)
    : CDisplayGrid(fileName), m_pLookup(lookup)
{
}

COLORREF CFuelGrid_tag::CellColour(float value) const
{
    if (IsNoData(value))
        return RGB(255, 255, 255);
    const int32_t code = TruncateCell(value);
    // The cache is keyed by the truncated code and not emptied here, so a later colour change in
    // the table does not reach codes already drawn. Codes missing from the table are cached too,
    // as black.
    const auto cached = m_colourCache.find(code);
    if (cached != m_colourCache.end())
        return cached->second;
    COLORREF colour = RGB(0, 0, 0);
    if (m_pLookup && !m_pLookup->ColourOf(code, colour))
        colour = RGB(0, 0, 0);
    m_colourCache.emplace(code, colour);
    return colour;
}

}  // namespace ashvale
