// Ashvale - outputs
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ashvale {

class CAsciiGrid;
class CAdvFileCollection;
class IReporter;

/// The values one fire-behaviour variable took in every cell of the landscape over the fires of a
/// run, with per-cell statistics (count, sum, minimum, maximum, median, percentiles) and the raw table.
///
/// Cells are named by column i (0 = leftmost) and row j counted from the bottom. Values are kept
/// compactly, one (cell, value) pair of 8 bytes per burned cell-fire pair, appended as they arrive and
/// sorted (by cell, then ascending value) only when they are read; so memory and time grow with the
/// cell-fire pairs and never with the grid's size, up to a memory budget beyond which they are spilled
/// to disk (see Allocate). A matrix allocated in summary mode keeps no values
/// at all, only the count, sum, minimum and maximum of each burned cell (in pages allocated on first
/// use): enough for average, minimum and maximum grids; median, percentiles and the raw table then
/// report no values.
///
/// No lock of its own: the run guards each matrix with a lock of its own, held for every insertion
/// and for the whole of a write. The reading operations are const for the caller but sort the pending
/// values, so they need the same lock.
class CMatrix3DFlt {
public:
    CMatrix3DFlt();
    ~CMatrix3DFlt();
    CMatrix3DFlt(const CMatrix3DFlt&) = delete;
    CMatrix3DFlt& operator=(const CMatrix3DFlt&) = delete;

    /// Frees every value and sets the dimensions. `keepValues` false chooses summary mode. When
    /// memory runs out shows "CMatrix3DFlt allocation error" (when a reporter is given) and returns
    /// false, leaving the matrix unallocated. With a `memoryBudget` (bytes; 0 = none) the values beyond
    /// it go to a temporary file in sorted runs, merged back when they are read: the results are the
    /// same, only slower to write.
    bool Allocate(int32_t columns, int32_t rows, bool keepValues = true, IReporter* reporter = nullptr,
                  uint64_t memoryBudget = 0);
    bool IsAllocated() const { return m_nColumns > 0 && m_nRows > 0; }
    bool KeepsValues() const { return m_bKeepValues; }

    /// Adds one value of cell (i, j). False when the matrix was never allocated or (i, j) lies
    /// outside it. (The values of a cell read back in ascending order.)
    bool InsertSorted(int32_t i, int32_t j, float value);

    int CellCount(int32_t i, int32_t j) const;
    /// Sum of the values, added in ascending order in single precision (summary mode: the sum of the
    /// arrivals, kept in double precision).
    float CellSum(int32_t i, int32_t j) const;
    /// Smallest value; 0 for an empty cell.
    float CellMinimum(int32_t i, int32_t j) const;
    /// Largest value; 0 for an empty cell.
    float CellMaximum(int32_t i, int32_t j) const;
    /// Median of the values; 0 for an empty cell, -1 in summary mode.
    float CellMedian(int32_t i, int32_t j) const;
    /// Linear-interpolation percentile (rank 1 + p/100 × (N − 1)); -1 when p is outside 0–100, the
    /// cell is empty or the matrix is in summary mode.
    float CellPercentile(int32_t i, int32_t j, int p) const;

    /// Writes the raw table to m_csPath: "column,\trow,\t<title>" and one line per cell, columns from
    /// the left and, within a column, rows from the bottom, each with the cell's values in ascending
    /// order. Nothing when not allocated, in summary mode or when the file cannot be created; returns
    /// whether the table was written.
    /// With `tidy`, the long form beside it instead (TidyTablePathOf: one line per cell and value).
    bool WriteRawTable(bool tidy = false) const;

    /// Writes the statistic grids that `files` asks for (average, minimum, maximum, median, three
    /// percentiles) with the geometry of `fuelGrid`: cells without values, or whose values sum to 0,
    /// get 0. Returns false when some grid could not be written.
    bool WriteStatisticGrids(const CAsciiGrid& fuelGrid, const CAdvFileCollection& files) const;

    /// Puts the values in order. The reads and writes sort on their own; after this, until the next
    /// insertion, they only read, so several of them may run side by side.
    void SortValues() const;

    /// Number of values held (summary mode: number of arrivals).
    uint64_t ValueCount() const;
    /// Number of those values that are on disk, beyond the memory budget.
    uint64_t SpilledValueCount() const;

    int32_t m_nColumns = 0;
    int32_t m_nRows = 0;
    std::string m_csPath;
    std::string m_csTitle;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    bool m_bKeepValues = true;
};

/// The statistics of one sorted list of values, as the statistic grids and CMatrix3DFlt compute them.
float MedianOfSorted(const float* values, size_t n);
float PercentileOfSorted(const float* values, size_t n, int p);

}  // namespace ashvale
