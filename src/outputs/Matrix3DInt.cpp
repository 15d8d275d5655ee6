// Ashvale - outputs
#include "outputs/Matrix3DInt.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <new>

#include "landscape/LocaleScope.h"
#include "landscape/NumberText.h"
#include "outputs/CellOrder.h"
#include "outputs/CellValues.h"
#include "outputs/OutputsStrings.h"
#include "outputs/RawTableWriter.h"
#include "outputs/ValueRuns.h"
#include "platform/Paths.h"
#include "platform/Reporter.h"

namespace ashvale {

namespace {

// One value of one cell; key = i × rows + j, the raw table's order.
struct Entry {
    uint32_t key;
    int32_t value;
};

// Ignores the value, so entries of one cell are equivalent and a stable sort or merge leaves them
// in arrival order.
bool KeyLess(const Entry& a, const Entry& b) { return a.key < b.key; }

// A cell's values stay in the order in which they were added (every step is stable).
struct ArrivalOrder {
    static bool Less(const Entry& a, const Entry& b) { return KeyLess(a, b); }
    // Empty on purpose of the order: sorting a cell by value, as the float matrix does, would lose
    // the sequence in which the values came.
    static void SortCells(std::vector<Entry>&, size_t, size_t) {}
};

}  // namespace

struct CMatrix3DInt::Impl : CCellValues<Entry, ArrivalOrder> {};

CMatrix3DInt::CMatrix3DInt() : m_impl(std::make_unique<Impl>()) {}
CMatrix3DInt::~CMatrix3DInt() = default;

bool CMatrix3DInt::Allocate(int32_t columns, int32_t rows, IReporter* reporter, uint64_t memoryBudget)
{
    m_impl = std::make_unique<Impl>();
    m_nColumns = 0;
    m_nRows = 0;
    // The number of cells is limited to what 32 bits hold, since Append packs column and row into
    // one 32-bit key. The dimensions are set only after this check, so a refused matrix stays
    // unallocated.
    const uint64_t cells = static_cast<uint64_t>(std::max(columns, 0)) * static_cast<uint64_t>(std::max(rows, 0));
    if (columns <= 0 || rows <= 0 || cells > std::numeric_limits<uint32_t>::max()) {
        if (reporter)
            reporter->MessageBox(OutputsText(IDS_MATRIXINT_ALLOC));
        return false;
    }
    m_nColumns = columns;
    m_nRows = rows;
    m_impl->Shape(columns, rows, memoryBudget);
    return true;
}

bool CMatrix3DInt::Append(int32_t i, int32_t j, int32_t value)
{
    if (!IsAllocated() || i < 0 || j < 0 || i >= m_nColumns || j >= m_nRows)
        return false;
    try {
        // With 4 rows, cell (2, 1) is stored under key 9. Lack of memory while adding is turned
        // into false.
        m_impl->Add({static_cast<uint32_t>(i) * static_cast<uint32_t>(m_nRows) + static_cast<uint32_t>(j), value});
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

std::vector<int32_t> CMatrix3DInt::CellValues(int32_t i, int32_t j) const
{
    std::vector<int32_t> out;
    if (!IsAllocated() || i < 0 || j < 0 || i >= m_nColumns || j >= m_nRows)
        return out;
    const Entry probe{static_cast<uint32_t>(i) * static_cast<uint32_t>(m_nRows) + static_cast<uint32_t>(j), 0};
    // Visits column i alone, as the cell's entries all lie there. The search compares keys only,
    // so the probe's 0 plays no part, and the values found are copied in arrival order.
    m_impl->VisitInRanges(i, i + 1, 0, [&](int32_t, int32_t, const std::vector<Entry>& column) {
        auto range = std::equal_range(column.begin(), column.end(), probe, KeyLess);
        for (auto p = range.first; p != range.second; ++p)
            out.push_back(p->value);
    });
    return out;
}

int CMatrix3DInt::CellCount(int32_t i, int32_t j) const
{
    // Gathers the cell's whole list just to count it, so it costs as much as CellValues. Outside
    // the matrix the list is empty and the count 0.
    return static_cast<int>(CellValues(i, j).size());
}

uint64_t CMatrix3DInt::ValueCount() const
{
    // Adds the values in memory to those already moved to disk.
    return m_impl->values.size() + m_impl->runs.Count();
}

bool CMatrix3DInt::WriteRawTable(bool tidy) const
{
    if (!IsAllocated())
        return false;
    // ", %d" for each value
    return WriteRawTableInRanges(
        tidy ? TidyTablePathOf(m_csPath) : m_csPath, m_csTitle, m_nRows,
        [this](auto visit) { return m_impl->VisitInRanges(0, m_nColumns, m_impl->SaveRange(), visit); },
        [](char* p, int32_t v) { return AppendInteger(p, v); }, tidy);
}

}  // namespace ashvale
