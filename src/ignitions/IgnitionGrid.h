// Ashvale - ignitions
#pragma once

#include <cstdint>
#include <string>

#include "landscape/DisplayGrid.h"

namespace ashvale {

/// An ignition weight raster for one season and cause: imported from a file (kind 0) or made
/// automatically with every cell the same small positive weight (kind 1). Copying duplicates the cells.
class CIgnitionGrid : public CDisplayGrid {
public:
    enum Kind { kImported = 0, kAutomatic = 1 };

    CIgnitionGrid() = default;
    CIgnitionGrid(const std::string& path, const std::string& name, int season, int cause);

    /// Black for NODATA; otherwise a grey from white (lowest weight) to black (highest).
    COLORREF CellColour(float value) const override;

    int32_t m_nKind = kImported;
    int32_t m_nSeason = 0;
    int32_t m_nCause = 0;
    uint8_t m_bActive = 0;  ///< takes part in the next table build
    std::string m_csPath;
    std::string m_csName;
};

}  // namespace ashvale
