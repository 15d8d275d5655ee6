// Ashvale - landscape
#pragma once

#include <array>

#include "landscape/DisplayGrid.h"

namespace ashvale {

/// The elevation raster, drawn in grey levels between a low and a high value that PrepareLegend()
/// sets from the grid's statistics (the legend is drawn before the map).
class CElevationGrid : public CDisplayGrid {
public:
    using CDisplayGrid::CDisplayGrid;

    /// low = integer part of m_minValue (0 when negative), high = integer part of m_maxValue,
    /// scale = 255 / (high - low) (0 when high equals low).
    void PrepareLegend();
    /// The ten legend values: high, high - (high - low)/10, ... (nine steps), then low.
    std::array<int, 10> LegendValues() const;

    /// Black for NODATA; otherwise grey g = (integer part of (value - low) x scale) modulo 256.
    COLORREF CellColour(float value) const override;

    int m_nLow = 0;
    int m_nHigh = 0;
    double m_dScale = 0.0;
};

}  // namespace ashvale
