// Ashvale - burning conditions
#pragma once

#include <string>
#include <vector>

namespace ashvale {

class CPercentTable;
class IReporter;

/// The rules of the percent-table editor, without a window: the working rows, the running total and
/// what OK stores. The owner hands in a working copy of the table and copies it back after OK. The
/// list shows one empty row after the rows (for adding); it is not part of `m_aRows`.
class CDistributionDialog {
public:
    struct Row {
        int m_nValue = 0;
        double m_dPercent = 0.0;
    };

    /// `table` (not owned) is the working copy edited by the dialog.
    CDistributionDialog(CPercentTable& table, std::string initialFolder, std::string title,
                        std::string valueTitle, std::string percentTitle);

    /// Lists the table's rows and computes the total.
    void Open();
    /// Row texts as listed: value "%4d", percent "%8.4lf".
    static std::string ValueText(const Row& row);
    static std::string PercentText(const Row& row);
    /// The total field ("%8.4lf").
    std::string TotalText() const;

    /// Stores an entry accepted by the entry dialog at `index`; an index equal to the number of rows
    /// (the empty last row) appends a row. The total is adjusted by the difference of the percents.
    void ApplyEntry(int index, int value, double percent);
    /// Inserts a blank row (value 0, percent 0) before row `index` (at the end for the empty last row),
    /// for the entry dialog to fill; the total does not change. Returns the new row's index.
    int InsertRow(int index);
    /// Deletes row `index` (not the empty last row) and subtracts its percent from the total.
    void DeleteRow(int index);
    /// Deletes every row; the total becomes 0.
    void RemoveAll();
    /// "Load from a file": imports into the working copy and rebuilds the list from it (empty after a
    /// failure, which shows "Errors found in file %1.").
    bool LoadFromFile(const std::string& path, IReporter& reporter);
    /// OK: refused with "Error: cumulative percentage not equal to 100.0" when the total is off by more
    /// than 0.00005; otherwise the table's rows become the list rows (cumulatives recomputed), the file
    /// name staying as it was.
    bool OnOK(IReporter& reporter);

    std::vector<Row> m_aRows;
    double m_dTotal = 0.0;
    std::string m_csInitialFolder;
    std::string m_csTitle;
    std::string m_csValueTitle;
    std::string m_csPercentTitle;

private:
    CPercentTable& m_table;
};

}  // namespace ashvale
