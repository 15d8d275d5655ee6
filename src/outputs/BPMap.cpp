// Ashvale - outputs
#include "outputs/BPMap.h"

#include "outputs/QgisStyle.h"

#include <algorithm>
#include <cmath>

namespace ashvale {

// The address of the fuel grid is kept, not a copy, because ComputeColour reads its NODATA value
// later.
CBPMap::CBPMap(const CAsciiGrid& fuelGrid, const BPMapFuelColours& colours)
    : CDisplayGrid(fuelGrid, CAsciiGrid::GeometryOnly{}), m_pFuelGrid(&fuelGrid), m_fuelColours(colours)
{
    m_csBandDescription = "burn probability, %";
    m_csBandUnit = "%";
}

// Written by hand because a mutex cannot be copied: the new map gets its own mutex and an empty
// colour cache. A field added to the class has to be added here and in operator= as well.
CBPMap::CBPMap(const CBPMap& other)
    : CDisplayGrid(other),
      m_nIterations(other.m_nIterations),
      m_bAsCount(other.m_bAsCount),
      m_bFinished(other.m_bFinished),
      m_csFileName(other.m_csFileName),
      m_pFuelGrid(other.m_pFuelGrid),
      m_fuelColours(other.m_fuelColours)
{
}

CBPMap& CBPMap::operator=(const CBPMap& other)
{
    if (this == &other)
        return *this;
    CDisplayGrid::operator=(other);
    m_nIterations = other.m_nIterations;
    m_bAsCount = other.m_bAsCount;
    m_bFinished = other.m_bFinished;
    m_csFileName = other.m_csFileName;
    m_pFuelGrid = other.m_pFuelGrid;
    m_fuelColours = other.m_fuelColours;
    // The cached colours were worked out with the previous iterations, count mode and fuel
    // colours, so they must not outlive the assignment. The lock covers the cache alone; the
    // fields above are set without it.
    std::lock_guard<std::mutex> lock(m_colourMutex);
    m_colourCache.clear();
    return *this;
}

CBPMap::~CBPMap() = default;

void CBPMap::Clear()
{
    m_cells.assign(CellCount(), 0.0f);
    DiscardBitmap();
}

void CBPMap::AddBurn(int32_t column, int32_t row)
{
    // The size test also turns the call into a no-op on a map whose cells Clear has not allocated
    // yet.
    if (column < 0 || row < 0 || column >= m_ncols || row >= m_nrows || m_cells.size() < CellCount())
        return;
    m_cells[IndexOf(column, row)] += 1.0f;
}

void CBPMap::AddBurns(const std::vector<uint32_t>& cellIndices)
{
    // Indices past the buffer are skipped, and an index listed twice adds 2.
    const size_t n = m_cells.size();
    for (uint32_t index : cellIndices)
        if (index < n)
            m_cells[index] += 1.0f;
}

bool CBPMap::Save(const std::string& path, bool asCount) const
{
    if (m_cells.size() < CellCount())
        return false;
    if (!asCount) {
        // count ÷ iterations × 100 as each cell is written; a map that has accumulated nothing yet is 0
        // percent everywhere
        const int iterations = m_nIterations;
        // For example, 3 burns in 400 iterations are written as 0.75. The projection is tried only
        // after the grid was written, and both must succeed for a true result.
        const bool written = WriteRealGrid(path, [iterations](float v) {
                                 return v < 0.0f || iterations <= 0 ? 0.0f
                                                                    : static_cast<float>(v / static_cast<float>(iterations) * 100.0);
                             }) &&
                             WriteProjectionBeside(path);
        // the style QGIS opens the map with; the map does not depend on it
        if (written) WriteQgisStyle(path, BPMapQgisStyle(false));
        return written;
    }
    // The integer writer works on a grid's own cells, so the clamping needs a copy here; the
    // percent branch clamps value by value.
    CAsciiGrid out(*this, CAsciiGrid::GeometryOnly{});
    out.m_csBandDescription = "burns, iterations";
    out.m_csBandUnit = "iterations";
    out.m_cells = m_cells;
    for (float& v : out.m_cells)
        v = std::max(v, 0.0f);
    const bool written = out.WriteIntGrid(path) && out.WriteProjectionBeside(path);
    if (written) WriteQgisStyle(path, BPMapQgisStyle(true));
    return written;
}

COLORREF CBPMap::CellColour(float value) const
{
    const int key = static_cast<int>(value);
    // Held while the colour is computed too, so ComputeColour must not call back into CellColour:
    // the mutex is not recursive.
    std::lock_guard<std::mutex> lock(m_colourMutex);
    auto it = m_colourCache.find(key);
    if (it != m_colourCache.end())
        return it->second;
    const COLORREF colour = ComputeColour(value);
    m_colourCache.emplace(key, colour);
    return colour;
}

COLORREF CBPMap::ComputeColour(float value) const
{
    if (value <= 0.0f) {
        // A cell of -102 stands for fuel code 102. The code cannot be negative here, so the
        // default of -1 in the fuel colours matches nothing.
        const int code = -static_cast<int>(value);
        if (code == m_fuelColours.m_nNonFuelCode)
            return m_fuelColours.m_nonFuelColour;
        if (code == m_fuelColours.m_nWaterCode)
            return m_fuelColours.m_waterColour;
        // NODATA may itself be negative: with -9999, a cell of -9999 gives code 9999, and only the
        // second test, on the value with its sign, matches.
        if (m_pFuelGrid && (static_cast<double>(code) == m_pFuelGrid->m_nodata ||
                            static_cast<double>(static_cast<int>(value)) == m_pFuelGrid->m_nodata))
            return RGB(255, 255, 255);
        return kUnburnedColour;
    }
    double v = value;
    // With 3 burns in 400 iterations a percent map compares 0.75 and takes the band above 0.5; a
    // count map compares 3 and takes the band above 2, since the comparison is strict.
    if (!m_bAsCount)
        v = m_nIterations > 0 ? v / m_nIterations * 100.0 : 0.0;
    for (const Band& b : Bands())
        if (v > (m_bAsCount ? b.count : b.percent))
            return b.colour;
    return kUnburnedColour;
}

const std::vector<CBPMap::Band>& CBPMap::Bands()
{
    // The order must stay falling, as ComputeColour takes the first band the value exceeds; the
    // closing zero band catches every smaller positive value.
    static const std::vector<Band> bands = {
        {5, 10, RGB(99, 3, 1)},     {4.5, 9, RGB(180, 0, 0)},    {4, 8, RGB(255, 0, 0)},
        {3.5, 7, RGB(255, 50, 0)},  {3, 6, RGB(255, 84, 23)},    {2.5, 5, RGB(255, 120, 0)},
        {2, 4, RGB(255, 160, 0)},   {1.5, 3, RGB(255, 200, 0)},  {1, 2, RGB(253, 226, 0)},
        {0.5, 1, RGB(255, 255, 0)}, {0, 0, RGB(243, 255, 133)},
    };
    return bands;
}

namespace {

// An index past the end of the mask counts as not burnable, so with an empty mask only burned
// cells enter the comparisons.
bool Burnable(const BurnableMask& burnable, size_t index)
{
    return index < burnable.size() && burnable[index] != 0;
}

}  // namespace

double CBPMap::MeanProbability(const CBPMap& a, const BurnableMask& burnable)
{
    if (a.m_nIterations == 0)
        return 0.0;
    double sum = 0.0;
    size_t counted = 0;
    for (size_t i = 0; i < a.m_cells.size(); ++i) {
        if (a.m_cells[i] == 0) {  // adds nothing to the sum
            counted += Burnable(burnable, i) ? 1 : 0;
            continue;
        }
        if (static_cast<int>(a.m_cells[i]) == 0 && !Burnable(burnable, i))
            continue;
        ++counted;
        sum += a.m_cells[i];
    }
    // A fraction, not a percentage: counts 4, 0 and 0 after 10 iterations, with only the first two
    // cells burnable, give 4 / (10 × 2) = 0.2.
    return counted ? sum / (static_cast<double>(a.m_nIterations) * static_cast<double>(counted)) : 0.0;
}

// The four measures in one pass. Cells that neither map burned add 0 to every measure (only to the
// count): they are counted without working the terms out, which leaves every sum as it is.
std::array<double, 4> CBPMap::Comparisons(const CBPMap& a, const CBPMap& b, const BurnableMask& burnable)
{
    std::array<double, 4> sums{};
    if (a.m_nIterations == 0 || b.m_nIterations == 0)
        return sums;
    const size_t n = std::min(a.m_cells.size(), b.m_cells.size());
    size_t counted = 0;
    for (size_t i = 0; i < n; ++i) {
        if (a.m_cells[i] == 0 && b.m_cells[i] == 0) {
            counted += Burnable(burnable, i) ? 1 : 0;
            continue;
        }
        const double p = static_cast<double>(a.m_cells[i]) / a.m_nIterations;
        const double q = static_cast<double>(b.m_cells[i]) / b.m_nIterations;
        // A cell that only `b` burned is counted only where the mask says it can burn.
        if (p == 0.0 && !Burnable(burnable, i))
            continue;
        ++counted;
        // Relative to the larger of the two: p = 0.2 and q = 0.1 give 0.5. Where p is 0 the term
        // is 0, even if q is not.
        sums[kRelativeDiff] += p != 0.0 ? std::fabs(p - q) / std::max(p, q) : 0.0;
        // p' = 1 - p is 1 exactly when p is 0, so the counted cells are the same as for the others
        const double p1 = 1.0 - p, q1 = 1.0 - q;
        // Divided by the value of `b`, so swapping the maps changes the result: p = 0.2 and q =
        // 0.1 give 0.1 / 0.9, about 0.11. A q of 1 would divide by zero and adds 0.
        sums[kRelativeChange] += q1 != 0.0 ? std::fabs(p1 - q1) / q1 : 0.0;
        sums[kAbsoluteDiff] += std::fabs(p - q);
        double log = 0.0;
        if (p > 0.0) {
            const double lp = std::log(p);
            // A q of 0 has no logarithm; taking 0 for it makes the term exactly 1 when p is below
            // 1. A p of 1 has logarithm 0, which cannot be the divisor, and adds 0.
            const double lq = q > 0.0 ? std::log(q) : 0.0;
            if (lp != 0.0)
                log = std::fabs(lp - lq) / std::fabs(lp);
        }
        sums[kRelativeLog] += log;
    }
    if (counted == 0)
        return {0.0, 0.0, 0.0, 0.0};  // nothing to compare
    for (double& sum : sums)
        sum /= static_cast<double>(counted);
    return sums;
}

// This and the three functions below each run the whole pass and keep one result; a caller that
// needs several measures should call Comparisons once.
double CBPMap::RelativeDiff(const CBPMap& a, const CBPMap& b, const BurnableMask& burnable)
{
    return Comparisons(a, b, burnable)[kRelativeDiff];
}

double CBPMap::RelativeChange(const CBPMap& a, const CBPMap& b, const BurnableMask& burnable)
{
    return Comparisons(a, b, burnable)[kRelativeChange];
}

double CBPMap::AbsoluteDiff(const CBPMap& a, const CBPMap& b, const BurnableMask& burnable)
{
    return Comparisons(a, b, burnable)[kAbsoluteDiff];
}

double CBPMap::RelativeLog(const CBPMap& a, const CBPMap& b, const BurnableMask& burnable)
{
    return Comparisons(a, b, burnable)[kRelativeLog];
}

}  // namespace ashvale
