// Ashvale - outputs
#include "outputs/Matrix3DFlt.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <array>
#include <cmath>
#include <cstdio>
#include <future>
#include <limits>
#include <memory>
#include <new>
#include <system_error>

#include "landscape/AsciiGrid.h"
#include "landscape/LocaleScope.h"
#include "landscape/NumberText.h"
#include "landscape/SideBySide.h"
#include "outputs/CellOrder.h"
#include "outputs/OutputsStrings.h"
#include "outputs/QgisStyle.h"
#include "outputs/CellValues.h"
#include "outputs/RawTableWriter.h"
#include "outputs/ValueRuns.h"
#include "platform/Paths.h"
#include "platform/WriteStop.h"
#include "platform/Reporter.h"
#include "project/AdvFileCollection.h"

namespace ashvale {

namespace {

// The unit of a table title such as "Fire intensity (kW/m)"; empty without one.
std::string UnitOfTitle(const std::string& title) {
    // The last parentheses count, so an earlier pair in the name stays out of the unit. In "Fire
    // intensity (kW/m)" open is 15 and close is 20, and the 4 characters from 16 on give "kW/m".
    const size_t open = title.rfind('('), close = title.rfind(')');
    return open == std::string::npos || close == std::string::npos || close < open
               ? std::string()
               : title.substr(open + 1, close - open - 1);
}

// What a summary grid's band holds: "fire intensity, kW/m (average)"; the grids' order is average,
// maximum, minimum, median and the three percentiles.
std::string BandDescription(const std::string& title, int statistic, const std::array<int, 3>& percents) {
    if (title.empty()) return {};
    // A title without " (" makes rfind return npos, and substr then keeps the whole title as the
    // name.
    std::string name = title.substr(0, title.rfind(" ("));
    // The cast to unsigned char is needed because tolower has undefined behaviour for negative
    // values, which a plain char can hold for non-ASCII text.
    if (!name.empty()) name[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
    const std::string unit = UnitOfTitle(title);
    // The order must match the enum in WriteStatisticGrids, which passes its index as statistic.
    // Values 4 to 6 pick percents[0] to percents[2]: with percents {50, 90, 95}, statistic 5 gives
    // "percentile 90".
    static const char* kStatistics[] = {"average", "maximum", "minimum", "median"};
    const std::string what = statistic < 4 ? kStatistics[statistic]
                                           : "percentile " + std::to_string(percents[static_cast<size_t>(statistic - 4)]);
    return name + (unit.empty() ? "" : ", " + unit) + " (" + what + ")";
}

}  // namespace

namespace {

// One value of one cell. The key orders cells as the raw table lists them: column by column from the
// left and, within a column, row by row from the bottom (key = i × rows + j).
struct Entry {
    // With 4 rows, cell (2, 1) has key 2 × 4 + 1 = 9; 9 / 4 = 2 and 9 % 4 = 1 give column and row
    // back. Allocate limits the number of cells so that the key fits in 32 bits.
    uint32_t key;
    float value;
};

// Ascending by cell, then by value; NaN (which the engine does not give) sorts last in its cell, so
// that the order stays a strict weak order.
bool EntryLess(const Entry& a, const Entry& b)
{
    if (a.key != b.key)
        return a.key < b.key;
    // A plain < is false both ways between NaN and a number, which would make NaN equivalent to
    // all numbers and break what std::sort requires. Here 1.0 comes before NaN, and two NaN are
    // equivalent.
    const bool an = std::isnan(a.value), bn = std::isnan(b.value);
    if (an || bn)
        return !an && bn;
    return a.value < b.value;
}

// Splits a key into page number (high bits) and slot (low 10 bits): key 2500 is page 2, slot 452.
// The page size must stay a power of two, since the slot is taken with the mask kPageSize - 1.
constexpr uint32_t kPageBits = 10;
constexpr uint32_t kPageSize = 1u << kPageBits;

// Summary of the cells of one page (summary mode).
struct SummaryPage {
    // A slot's minimum and maximum have a meaning only where its count is not 0, so readers and
    // InsertSorted test the count first.
    uint32_t count[kPageSize] = {};
    float minimum[kPageSize];
    float maximum[kPageSize];
    double sum[kPageSize] = {};
};


// A cell's values by value.
struct ValueOrder {
    static bool Less(const Entry& a, const Entry& b) { return EntryLess(a, b); }
    // Sorts each cell's stretch of [from, to) by value. Entries of one cell must already be
    // adjacent, because a stretch ends at the first different key: keys 4, 4, 7 give one sort of
    // two entries and leave the third alone.
    static void SortCells(std::vector<Entry>& values, size_t from, size_t to)
    {
        for (size_t b = from; b < to;) {
            size_t e = b + 1;
            while (e < to && values[e].key == values[b].key)
                ++e;
            if (e - b > 1)
                std::sort(values.begin() + static_cast<std::ptrdiff_t>(b), values.begin() + static_cast<std::ptrdiff_t>(e),
                          EntryLess);
            b = e;
        }
    }
};

}  // namespace

// Value mode keeps every value (CCellValues); summary mode only each cell's count, sum and extremes.
struct CMatrix3DFlt::Impl : CCellValues<Entry, ValueOrder> {
    // Mutable because the const reads refill it. Pointers returned by Cell may point into it, so
    // the next call of Cell replaces what they refer to.
    mutable std::vector<Entry> cell;  // one cell's values gathered from the runs
    // summary mode
    std::vector<std::unique_ptr<SummaryPage>> pages;
    // Total of the insertions in summary mode, where no list of values exists whose size could be
    // taken.
    uint64_t arrivals = 0;

    // The sorted values of one cell.
    std::pair<const Entry*, const Entry*> Cell(uint32_t key) const
    {
        // Must come before the search, since Within uses binary search and insertions leave the
        // values unsorted.
        EnsureSorted();
        if (!runs.Empty()) {
            // the cell's column from every run and from memory, merged; the cell is a part of it
            const int32_t c = static_cast<int32_t>(key / static_cast<uint32_t>(rows));
            VisitInRanges(c, c + 1, 0, [&](int32_t, int32_t, const std::vector<Entry>& merged) { cell = merged; });
            return Within(cell, key);
        }
        return Within(values, key);
    }

    // Finds the cell's half-open range by comparing keys alone, so the probe's value of 0 has no
    // effect. A cell without values gives two equal pointers. The list must be in key order, and
    // the pointers last only as long as it is unchanged.
    static std::pair<const Entry*, const Entry*> Within(const std::vector<Entry>& sortedValues, uint32_t key)
    {
        const Entry probe{key, 0.0f};
        auto lo = std::lower_bound(sortedValues.begin(), sortedValues.end(), probe,
                                   [](const Entry& a, const Entry& b) { return a.key < b.key; });
        auto hi = std::upper_bound(lo, sortedValues.end(), probe,
                                   [](const Entry& a, const Entry& b) { return a.key < b.key; });
        return {sortedValues.data() + (lo - sortedValues.begin()), sortedValues.data() + (hi - sortedValues.begin())};
    }

    // Sets the slot in either case and returns null for a page that no value has reached, which
    // callers treat as an empty cell.
    const SummaryPage* Page(uint32_t key, uint32_t& slot) const
    {
        slot = key & (kPageSize - 1);
        const size_t p = key >> kPageBits;
        return p < pages.size() ? pages[p].get() : nullptr;
    }
};

CMatrix3DFlt::CMatrix3DFlt() : m_impl(std::make_unique<Impl>()) {}
CMatrix3DFlt::~CMatrix3DFlt() = default;

bool CMatrix3DFlt::Allocate(int32_t columns, int32_t rows, bool keepValues, IReporter* reporter,
                            uint64_t memoryBudget)
{
    // Replacing the whole Impl drops values, runs and pages at once. The dimensions stay 0 until
    // everything has succeeded, so after a failure IsAllocated is false and InsertSorted refuses
    // values.
    m_impl = std::make_unique<Impl>();
    m_nColumns = 0;
    m_nRows = 0;
    m_bKeepValues = keepValues;
    // Negative sizes are raised to 0 first, as they would turn into huge numbers when made
    // unsigned. The product of two 32-bit sizes fits in 64 bits, so the limit below tests the true
    // number of cells.
    const uint64_t cells = static_cast<uint64_t>(std::max(columns, 0)) * static_cast<uint64_t>(std::max(rows, 0));
    try {
        // Impossible dimensions are thrown as bad_alloc so that they share the clean-up and the
        // message with a real lack of memory.
        if (columns <= 0 || rows <= 0 || cells > std::numeric_limits<uint32_t>::max())
            throw std::bad_alloc();
        // Only the page pointers are made here, rounded up to whole pages: 2500 cells need (2500 +
        // 1023) >> 10 = 3. The pages themselves come with their first value.
        if (!keepValues)
            m_impl->pages.resize(static_cast<size_t>((cells + kPageSize - 1) >> kPageBits));
    } catch (const std::bad_alloc&) {
        m_impl = std::make_unique<Impl>();
        if (reporter)
            reporter->MessageBox(OutputsText(IDS_MATRIXFLT_ALLOC));
        return false;
    }
    m_nColumns = columns;
    m_nRows = rows;
    m_impl->Shape(columns, rows, memoryBudget);
    return true;
}

// Despite the name, value mode only hands the value on and leaves the ordering to the reads.
// Summary mode folds it into the cell's slot at once and the value itself is gone. Running out of
// memory is reported as false, not as an exception.
bool CMatrix3DFlt::InsertSorted(int32_t i, int32_t j, float value)
{
    if (!IsAllocated() || i < 0 || j < 0 || i >= m_nColumns || j >= m_nRows)
        return false;
    const uint32_t key = static_cast<uint32_t>(i) * static_cast<uint32_t>(m_nRows) + static_cast<uint32_t>(j);
    try {
        if (m_bKeepValues) {
            m_impl->Add({key, value});
            return true;
        }
        auto& page = m_impl->pages[key >> kPageBits];
        if (!page)
            page = std::make_unique<SummaryPage>();
        const uint32_t s = key & (kPageSize - 1);
        // The count is still the old one here: 0 marks the first value, which must be taken
        // whatever the slot holds. Raising the count before these two tests would break that.
        if (page->count[s] == 0 || value < page->minimum[s])
            page->minimum[s] = value;
        if (page->count[s] == 0 || value > page->maximum[s])
            page->maximum[s] = value;
        ++page->count[s];
        page->sum[s] += value;
        ++m_impl->arrivals;
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

namespace {
// Also false for an unallocated matrix, whose dimensions are 0, so the reads return before they
// compute a key or divide by the number of rows.
bool Inside(int32_t i, int32_t j, int32_t columns, int32_t rows)
{
    return i >= 0 && j >= 0 && i < columns && j < rows;
}
}  // namespace

int CMatrix3DFlt::CellCount(int32_t i, int32_t j) const
{
    if (!Inside(i, j, m_nColumns, m_nRows))
        return 0;
    const uint32_t key = static_cast<uint32_t>(i) * static_cast<uint32_t>(m_nRows) + static_cast<uint32_t>(j);
    if (m_bKeepValues) {
        auto [b, e] = m_impl->Cell(key);
        return static_cast<int>(e - b);
    }
    uint32_t s;
    const SummaryPage* page = m_impl->Page(key, s);
    return page ? static_cast<int>(page->count[s]) : 0;
}

float CMatrix3DFlt::CellSum(int32_t i, int32_t j) const
{
    if (!Inside(i, j, m_nColumns, m_nRows))
        return 0.0f;
    const uint32_t key = static_cast<uint32_t>(i) * static_cast<uint32_t>(m_nRows) + static_cast<uint32_t>(j);
    if (m_bKeepValues) {
        auto [b, e] = m_impl->Cell(key);
        // The range is in ascending order, so the rounding of the single-precision sum does not
        // depend on the order in which the fires delivered their values.
        float sum = 0.0f;
        for (const Entry* p = b; p != e; ++p)
            sum += p->value;
        return sum;
    }
    uint32_t s;
    const SummaryPage* page = m_impl->Page(key, s);
    return page ? static_cast<float>(page->sum[s]) : 0.0f;
}

float CMatrix3DFlt::CellMinimum(int32_t i, int32_t j) const
{
    if (!Inside(i, j, m_nColumns, m_nRows))
        return 0.0f;
    const uint32_t key = static_cast<uint32_t>(i) * static_cast<uint32_t>(m_nRows) + static_cast<uint32_t>(j);
    if (m_bKeepValues) {
        auto [b, e] = m_impl->Cell(key);
        // The cell's range ascends, so its first entry is the minimum; CellMaximum takes the last
        // one in the same way. The empty range must be tested first, as there is nothing to
        // dereference.
        return b == e ? 0.0f : b->value;
    }
    uint32_t s;
    const SummaryPage* page = m_impl->Page(key, s);
    return page && page->count[s] ? page->minimum[s] : 0.0f;
}

float CMatrix3DFlt::CellMaximum(int32_t i, int32_t j) const
{
    if (!Inside(i, j, m_nColumns, m_nRows))
        return 0.0f;
    const uint32_t key = static_cast<uint32_t>(i) * static_cast<uint32_t>(m_nRows) + static_cast<uint32_t>(j);
    if (m_bKeepValues) {
        auto [b, e] = m_impl->Cell(key);
        return b == e ? 0.0f : (e - 1)->value;
    }
    uint32_t s;
    const SummaryPage* page = m_impl->Page(key, s);
    return page && page->count[s] ? page->maximum[s] : 0.0f;
}

namespace {
// The values of one cell copied out (they are contiguous in the sorted list, but as Entry pairs).
std::vector<float> Values(const void* begin, const void* end)
{
    const Entry* b = static_cast<const Entry*>(begin);
    const Entry* e = static_cast<const Entry*>(end);
    std::vector<float> out;
    out.reserve(static_cast<size_t>(e - b));
    for (const Entry* p = b; p != e; ++p)
        out.push_back(p->value);
    return out;
}
}  // namespace

float MedianOfSorted(const float* x, size_t n)
{
    if (n == 0)
        return 0.0f;
    // For 1, 2, 4, 9, k is 2 and the result is (4 + 2) × 0.5 = 3; with five values it is x[2], the
    // middle one. The list must already be ascending.
    const size_t k = n / 2;
    if (n % 2 == 1)
        return x[k];
    return (x[k] + x[k - 1]) * 0.5f;
}

float PercentileOfSorted(const float* x, size_t n, int p)
{
    if (p < 0 || p > 100 || n == 0)
        return -1.0f;
    // The rank counts from 1 and may fall between two values. For 10, 20, 30, 40 and p = 25 it is
    // 0.25 × 3 + 1 = 1.75, so m = 1, f = 0.75 and the result is 10 + 10 × 0.75 = 17.5.
    const float rank = static_cast<float>(p / 100.0 * static_cast<double>(n - 1) + 1.0);
    if (rank == 1.0f)
        return x[0];
    if (rank == static_cast<float>(n))
        return x[n - 1];
    // Past the two end checks the rank lies strictly between 1 and n, so m is at least 1 and at
    // most n - 1, and both x[m - 1] and x[m] exist.
    const size_t m = static_cast<size_t>(rank);
    const float f = rank - static_cast<float>(m);
    const float lower = x[m - 1];
    if (f == 0.0f)
        return lower;
    return lower + (x[m] - lower) * f;
}

float CMatrix3DFlt::CellMedian(int32_t i, int32_t j) const
{
    // The mode is tested before the position, so summary mode gives -1 even outside the matrix. In
    // value mode an outside cell gives 0 here but -1 in CellPercentile.
    if (!m_bKeepValues)
        return -1.0f;
    if (!Inside(i, j, m_nColumns, m_nRows))
        return 0.0f;
    const uint32_t key = static_cast<uint32_t>(i) * static_cast<uint32_t>(m_nRows) + static_cast<uint32_t>(j);
    auto [b, e] = m_impl->Cell(key);
    const std::vector<float> v = Values(b, e);
    return MedianOfSorted(v.data(), v.size());
}

float CMatrix3DFlt::CellPercentile(int32_t i, int32_t j, int p) const
{
    if (!m_bKeepValues || !Inside(i, j, m_nColumns, m_nRows))
        return -1.0f;
    const uint32_t key = static_cast<uint32_t>(i) * static_cast<uint32_t>(m_nRows) + static_cast<uint32_t>(j);
    auto [b, e] = m_impl->Cell(key);
    const std::vector<float> v = Values(b, e);
    return PercentileOfSorted(v.data(), v.size(), p);
}

void CMatrix3DFlt::SortValues() const
{
    if (m_bKeepValues)
        m_impl->EnsureSorted();
}

uint64_t CMatrix3DFlt::ValueCount() const
{
    // Values in memory and values in the runs on disk are counted apart, so the total needs both.
    return m_bKeepValues ? m_impl->values.size() + m_impl->runs.Count() : m_impl->arrivals;
}

uint64_t CMatrix3DFlt::SpilledValueCount() const
{
    return m_impl->runs.Count();
}

bool CMatrix3DFlt::WriteRawTable(bool tidy) const
{
    // Summary mode has no single values to list, so it is refused before the writer is called. The
    // writer gets the values through the visit callback, range by range, and formats each with the
    // second one.
    if (!IsAllocated() || !m_bKeepValues)
        return false;
    // ", %f" for each value
    return WriteRawTableInRanges(
        tidy ? TidyTablePathOf(m_csPath) : m_csPath, m_csTitle, m_nRows, [this](auto visit) { return m_impl->VisitInRanges(0, m_nColumns, m_impl->SaveRange(), visit); },
        [](char* p, float v) { return AppendRawReal(p, v); }, tidy);
}

bool CMatrix3DFlt::WriteStatisticGrids(const CAsciiGrid& fuelGrid, const CAdvFileCollection& files) const
{
    if (!IsAllocated())
        return false;
    // This order ties together wanted, paths, stat, grids and the names in BandDescription. It
    // differs from the Statistic enum, which has the minimum before the maximum, so the two
    // indexes must not be mixed.
    enum { kAvg, kMax, kMin, kMed, kP1, kP2, kP3, kCount };
    const std::array<int32_t, kCount> wanted = {files.m_bAverage,  files.m_bMaximum,     files.m_bMinimum,
                                                files.m_bMedian,   files.m_bPercentile1, files.m_bPercentile2,
                                                files.m_bPercentile3};
    const std::array<const std::string*, kCount> paths = {
        &files.m_csAverageFile, &files.m_csMaximumFile,     &files.m_csMinimumFile,     &files.m_csMedianFile,
        &files.m_csPercentile1File, &files.m_csPercentile2File, &files.m_csPercentile3File};
    const std::array<int, 3> percents = {files.m_nPercentile1, files.m_nPercentile2, files.m_nPercentile3};
    if (!m_bKeepValues && (wanted[kMed] || wanted[kP1] || wanted[kP2] || wanted[kP3]))
        return false;  // summary mode keeps no values to rank

    if (WriteStopScope::Requested())
        return false;  // given up for a newer write of the grids
    // A null pointer marks a statistic that is not wanted; place and the writing loop below skip
    // it by that test.
    std::array<std::unique_ptr<CAsciiGrid>, kCount> grids;
    for (int s = 0; s < kCount; ++s) {
        if (!wanted[s])
            continue;
        grids[s] = std::make_unique<CAsciiGrid>(fuelGrid, CAsciiGrid::GeometryOnly{});
        // Filled with 0 beforehand, because the loops below place only cells whose values do not
        // sum to 0.
        grids[s]->m_cells.assign(fuelGrid.CellCount(), 0.0f);
    }
    // The fuel grid may differ in size from the matrix only through a caller's mistake: stay inside both.
    const int32_t columns = std::min(m_nColumns, fuelGrid.m_ncols);
    const int32_t rows = std::min(m_nRows, fuelGrid.m_nrows);
    auto place = [&](uint32_t key, const std::array<float, kCount>& stat) {
        const int32_t i = static_cast<int32_t>(key / static_cast<uint32_t>(m_nRows));
        const int32_t j = static_cast<int32_t>(key % static_cast<uint32_t>(m_nRows));
        if (i >= columns || j >= rows)
            return;
        // The grid stores its rows from the top while j counts from the bottom. In a grid of 5
        // columns and 4 rows, cell (2, 0) goes to (4 - 1 - 0) × 5 + 2 = 17.
        const size_t index = static_cast<size_t>(fuelGrid.m_nrows - 1 - j) * static_cast<size_t>(fuelGrid.m_ncols) +
                             static_cast<size_t>(i);
        for (int s = 0; s < kCount; ++s)
            if (grids[s])
                grids[s]->m_cells[index] = stat[s];
    };

    bool read = true;
    if (m_bKeepValues) {
        read = m_impl->VisitInRanges(0, m_nColumns, m_impl->SaveRange(), [&](int32_t c0, int32_t c1, const std::vector<Entry>& values) {
            // In pieces of whole columns side by side: the pieces fill different cells of the grids.
            const size_t pieces = std::min<size_t>(static_cast<size_t>(c1 - c0), 4 * size_t{SideBySideThreads()});
            RunSideBySide(pieces, [&](size_t piece) {
                // Columns are counted from 0 within the visited range; adding c0 turns them into
                // columns of the matrix, as the keys in values have them.
                auto range = ColumnsOfPiece(piece, pieces, c1 - c0);
                range.first += c0;
                range.second += c0;
                auto [b, end] = ValuesOfColumns(values, range, m_nRows);
                std::vector<float> cell;
                while (b < end) {
                    size_t e = b;
                    cell.clear();
                    float sum = 0.0f;
                    // Walks the entries of one cell, which are adjacent and ascending. This is why
                    // front and back below are the minimum and maximum and why the copy can be
                    // ranked without another sort.
                    while (e < end && values[e].key == values[b].key) {
                        cell.push_back(values[e].value);
                        sum += values[e].value;
                        ++e;
                    }
                    if (sum != 0.0f) {
                        const size_t n = cell.size();
                        std::array<float, kCount> stat{};
                        stat[kAvg] = sum / static_cast<float>(n);
                        stat[kMax] = cell.back();
                        stat[kMin] = cell.front();
                        stat[kMed] = MedianOfSorted(cell.data(), n);
                        for (int k = 0; k < 3; ++k)
                            if (wanted[kP1 + k])
                                stat[kP1 + k] = PercentileOfSorted(cell.data(), n, percents[k]);
                        place(values[b].key, stat);
                    }
                    b = e;
                }
            });
        });
    } else {
        for (size_t p = 0; p < m_impl->pages.size(); ++p) {
            const SummaryPage* page = m_impl->pages[p].get();
            if (!page)
                continue;
            for (uint32_t s = 0; s < kPageSize; ++s) {
                // Slots of the last page beyond the final cell keep a count of 0, as InsertSorted
                // refuses positions outside the matrix, so they are skipped here too.
                if (page->count[s] == 0 || page->sum[s] == 0.0)
                    continue;
                std::array<float, kCount> stat{};
                stat[kAvg] = static_cast<float>(page->sum[s] / page->count[s]);
                stat[kMax] = page->maximum[s];
                stat[kMin] = page->minimum[s];
                // Page number and slot are put back together into the key: page 2, slot 452 gives
                // 2048 + 452 = 2500.
                place(static_cast<uint32_t>(p << kPageBits) + s, stat);
            }
        }
    }

    // Each grid is a file of its own: they are written side by side, each with what its band holds and
    // the style QGIS opens it with.
    const std::string unit = UnitOfTitle(m_csTitle);
    // Holds the indexes of the wanted grids without gaps, so that the tasks can be numbered 0, 1,
    // 2 and still find their path and grid.
    std::vector<int> written;
    for (int s = 0; s < kCount; ++s)
        if (grids[s]) {
            grids[s]->m_csBandDescription = BandDescription(m_csTitle, s, percents);
            grids[s]->m_csBandUnit = unit;
            written.push_back(s);
        }
    // Starts from the result of the read, so a failed read makes the function return false even if
    // the files are written. It is atomic because several tasks may clear it at the same time.
    std::atomic<bool> ok{read};
    RunSideBySide(written.size(), [&](size_t k) {
        const int s = written[k];
        CAsciiGrid& grid = *grids[s];
        // The projection is attempted only once the grid is written, and a failure of either
        // leaves out the style. The other grids carry on.
        if (!grid.WriteRealGrid(*paths[s]) || !grid.WriteProjectionBeside(*paths[s])) {
            ok = false;
            return;
        }
        // The style needs the range of the real values, so no-data cells are left out. The flag
        // any makes the first value set both ends; otherwise the starting 0 would stretch a range
        // such as 5 to 9 down to 0.
        float low = 0.0f, high = 0.0f;
        bool any = false;
        for (float v : grid.m_cells) {
            if (grid.IsNoData(v)) continue;
            low = any ? std::min(low, v) : v;
            high = any ? std::max(high, v) : v;
            any = true;
        }
        WriteQgisStyle(*paths[s], ValueGridQgisStyle(low, high, unit));
    });
    return ok.load();
}

}  // namespace ashvale
