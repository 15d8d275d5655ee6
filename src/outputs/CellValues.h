// Ashvale - outputs: the values of a matrix's cells as they arrive
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "outputs/CellOrder.h"
#include "outputs/ValueRuns.h"

namespace ashvale {

/// The values of a matrix's cells, kept in memory up to a budget and beyond it in sorted runs on disk
/// (CValueRuns). In memory they are in order up to `sorted` and in arrival order after it. `Order`
/// gives the order: `Order::Less(a, b)` on entries (by cell key first), and
/// `Order::SortCells(values, from, to)`, which puts the values of each cell in [from, to) in that order
/// once they are grouped by cell. `Entry` has a `key` member (column × rows + row).
template <typename Entry, typename Order>
struct CCellValues {
    mutable std::vector<Entry> values;
    mutable size_t sorted = 0;
    uint32_t keyCount = 0;  // cells of the grid
    int32_t columns = 0;
    int32_t rows = 0;
    // beyond `limit` values in memory they go to a run on disk
    uint64_t limit = std::numeric_limits<uint64_t>::max();
    CValueRuns<Entry> runs;

    /// The grid's size, and the memory the values may take (0: no limit) — they and as much again
    /// while they are sorted into a run.
    void Shape(int32_t gridColumns, int32_t gridRows, uint64_t memoryBudget)
    {
        columns = gridColumns;
        rows = gridRows;
        keyCount = static_cast<uint32_t>(static_cast<uint64_t>(gridColumns) * static_cast<uint64_t>(gridRows));
        if (memoryBudget > 0)
            limit = std::max<uint64_t>(memoryBudget / (2 * sizeof(Entry)), 1024);
    }

    void Add(const Entry& e)
    {
        values.push_back(e);
        if (values.size() < limit)
            return;
        EnsureSorted();
        if (runs.Write(values, columns, rows)) {
            values.clear();  // the capacity stays for the next run
            sorted = 0;
        } else {
            limit = std::numeric_limits<uint64_t>::max();  // no room on disk: memory it is
        }
    }

    void EnsureSorted() const
    {
        if (sorted == values.size())
            return;
        // the new values by cell (stable), each cell's in order, then merged with those in order
        GroupByCell(values, sorted, keyCount);
        ForCellPiecesSideBySide(values, sorted, [this](size_t b, size_t e) { Order::SortCells(values, b, e); });
        std::inplace_merge(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(sorted), values.end(),
                           Order::Less);
        sorted = values.size();
    }

    /// The values a range of a save's visit holds (VisitInRanges): a save reads each output twice at
    /// once (its raw table and its grids), each range copied from the runs and merged (with room for
    /// half of it again), so that a quarter of the values' room each keeps both within the room the
    /// values are sorted in, which the budget counts.
    uint64_t SaveRange() const
    {
        return limit == std::numeric_limits<uint64_t>::max() ? limit : std::max<uint64_t>(limit / 4, 1024);
    }

    /// Calls visit(c0, c1, entries) for ranges of the columns [from, to) with all their values in
    /// order, at most `chunk` values a range (0: one column at a time).
    template <typename Visit>
    bool VisitInRanges(int32_t from, int32_t to, uint64_t chunk, Visit visit) const
    {
        EnsureSorted();
        return VisitInColumnRanges(runs, values, from, to, rows, chunk, Order::Less, visit);
    }
};

}  // namespace ashvale
