// Ashvale - landscape
#pragma once

#include <unordered_map>

#include "landscape/DisplayGrid.h"

namespace ashvale {

class CFuelLookup;

/// The cells of the FBP System fuel grid; its colours come from the fuel lookup table (not owned). The
/// colour of each fuel code is looked up once and cached for the life of the grid.
class CFuelGrid_tag : public CDisplayGrid {
public:
    CFuelGrid_tag() = default;
    CFuelGrid_tag(const std::string& fileName, const CFuelLookup* lookup);

    /// White for NODATA; the lookup entry's colour for the cell truncated to an integer; black when
    /// the table has no such entry.
    COLORREF CellColour(float value) const override;

    const CFuelLookup* m_pLookup = nullptr;  ///< not owned

private:
    mutable std::unordered_map<int32_t, COLORREF> m_colourCache;
};

}  // namespace ashvale
