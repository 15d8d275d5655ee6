// Ashvale - outputs
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "landscape/DisplayGrid.h"

namespace ashvale {

/// The colours a BP map borrows from the fuel lookup table to show unburned cells that cannot burn:
/// the non-fuel and water codes with their colours (a code of -1 does not occur).
struct BPMapFuelColours {
    int32_t m_nNonFuelCode = -1;
    COLORREF m_nonFuelColour = RGB(255, 255, 255);
    int32_t m_nWaterCode = -1;
    COLORREF m_waterColour = RGB(255, 255, 255);
};

/// Per cell of the landscape, whether the fuel there can burn (buffer order, top row first). Built
/// once per run from the fuel grid and the fuel lookup table; used by the map comparisons.
using BurnableMask = std::vector<uint8_t>;

/// A burn-probability map: per-cell burn counts (32-bit floats, buffer order of the fuel grid it was
/// made from) and the number of iterations (run mode 0) or passes (run mode 2) accumulated. Saved as
/// counts or as percent of the iterations. Has no lock of its own: during a run the owner changes
/// cells and the iteration count only under its BP map lock.
class CBPMap : public CDisplayGrid {
public:
    /// A map of the fuel grid's geometry; the cells are not allocated yet (Clear allocates them).
    /// `fuelGrid` must outlive the map.
    CBPMap(const CAsciiGrid& fuelGrid, const BPMapFuelColours& colours = {});
    CBPMap(const CBPMap& other);
    CBPMap& operator=(const CBPMap& other);
    ~CBPMap() override;

    /// Allocates the cells when needed and sets every cell to 0. The iteration count is kept.
    void Clear();
    /// Adds 1 to the cell at column `column` and row `row` counted from the bottom.
    void AddBurn(int32_t column, int32_t row);
    /// Adds 1 to each cell of the list (buffer indices, top row first), in one call, so that a fire's
    /// cells go in under one hold of the caller's lock.
    void AddBurns(const std::vector<uint32_t>& cellIndices);
    /// Buffer index of (column, row from the bottom).
    size_t IndexOf(int32_t column, int32_t row) const
    {
        return static_cast<size_t>(m_nrows - 1 - row) * static_cast<size_t>(m_ncols) + static_cast<size_t>(column);
    }
    /// Count of (column, row from the bottom).
    float CountAt(int32_t column, int32_t row) const { return m_cells[IndexOf(column, row)]; }

    /// Writes the map: counts as an integer grid when `asCount`, else count ÷ iterations × 100 as a
    /// real grid (GeoTIFF when the extension is ".tif" in any letter case, else ESRI ASCII). Negative
    /// cells are written as 0 and the accumulated counts are not changed. A map of 0 iterations saves
    /// 0 percent everywhere. False when the file cannot be written or the map has no cells.
    bool Save(const std::string& path, bool asCount) const;

    /// Display colour of a cell value: ≤ 0 is minus a fuel code (non-fuel, water, the fuel grid's
    /// NODATA gives white, other codes green); positive values are counts, banded by count or by
    /// percent of the iterations.
    COLORREF CellColour(float value) const override;

    /// The colour classes of a map, from the highest: a value above `percent` (or `count` for a map
    /// of burn counts) takes `colour`; the value 0 is kUnburnedColour.
    struct Band {
        double percent, count;
        COLORREF colour;
    };
    static const std::vector<Band>& Bands();
    static constexpr COLORREF kUnburnedColour = RGB(0, 255, 0);

    // Map comparisons for the convergence table. `burnable` has one entry per cell.
    /// Mean burn probability over cells that burned or can burn; 0 when there are no such cells or no
    /// iterations.
    static double MeanProbability(const CBPMap& a, const BurnableMask& burnable);
    /// The four measures below at once, in the order of the enumeration.
    enum Measure : size_t { kRelativeDiff, kRelativeChange, kAbsoluteDiff, kRelativeLog };
    static std::array<double, 4> Comparisons(const CBPMap& a, const CBPMap& b, const BurnableMask& burnable);
    static double RelativeDiff(const CBPMap& a, const CBPMap& b, const BurnableMask& burnable);
    static double RelativeChange(const CBPMap& a, const CBPMap& b, const BurnableMask& burnable);
    static double AbsoluteDiff(const CBPMap& a, const CBPMap& b, const BurnableMask& burnable);
    static double RelativeLog(const CBPMap& a, const CBPMap& b, const BurnableMask& burnable);

    int m_nIterations = 0;
    bool m_bAsCount = false;
    bool m_bFinished = false;
    std::string m_csFileName;
    const CAsciiGrid* m_pFuelGrid = nullptr;  ///< not owned
    BPMapFuelColours m_fuelColours;

private:
    COLORREF ComputeColour(float value) const;
    mutable std::mutex m_colourMutex;
    mutable std::map<int, COLORREF> m_colourCache;
};

}  // namespace ashvale
