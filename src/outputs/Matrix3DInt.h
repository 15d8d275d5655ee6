// Ashvale - outputs
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ashvale {

class IReporter;

/// The burn iteration table: for every cell of the landscape the numbers of the iterations in which
/// it burned, in the order they were added. Cells are named by column i and row j from the bottom.
/// Values are kept compactly as (cell, value) pairs appended as they arrive and put in cell order
/// (keeping the arrival order within a cell) only when the table is written.
///
/// No lock of its own: the run's burn iteration lock is held for every Append and for the write.
class CMatrix3DInt {
public:
    CMatrix3DInt();
    ~CMatrix3DInt();
    CMatrix3DInt(const CMatrix3DInt&) = delete;
    CMatrix3DInt& operator=(const CMatrix3DInt&) = delete;

    /// Frees every value and sets the dimensions. When memory runs out shows "CMatrix3DInt matrix
    /// allocation error" (when a reporter is given) and returns false.
    /// With a `memoryBudget` (bytes; 0 = none) the values beyond it go to disk, as CMatrix3DFlt's do.
    bool Allocate(int32_t columns, int32_t rows, IReporter* reporter = nullptr, uint64_t memoryBudget = 0);
    bool IsAllocated() const { return m_nColumns > 0 && m_nRows > 0; }
    /// Adds a value at the end of cell (i, j)'s list. False when not allocated or outside.
    bool Append(int32_t i, int32_t j, int32_t value);
    int CellCount(int32_t i, int32_t j) const;
    /// The values of cell (i, j) in the order they were added.
    std::vector<int32_t> CellValues(int32_t i, int32_t j) const;
    /// Writes "column,\trow,\t<title>" and one line per cell (columns from the left, rows from the
    /// bottom within a column) with its values. Nothing when not allocated or when the file cannot be
    /// created; returns whether the table was written.
    /// With `tidy`, the long form beside it instead (TidyTablePathOf: one line per cell and value).
    bool WriteRawTable(bool tidy = false) const;
    uint64_t ValueCount() const;

    int32_t m_nColumns = 0;
    int32_t m_nRows = 0;
    std::string m_csPath;
    std::string m_csTitle;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace ashvale
