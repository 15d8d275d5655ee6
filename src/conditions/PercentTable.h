// Ashvale - burning conditions
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

namespace ashvale {

class CArchive;

/// One row of a percent table: a value with the percent of cases in which it occurs and the running
/// sum of the percents up to and including it.
struct PercentEntry {
    int m_nValue = 0;
    double m_dPercent = 0.0;
    double m_dCumPercent = 0.0;
};

/// A discrete distribution of integer values (a number of fires, days or hours): rows in file or list
/// order, never sorted, sampled with a percentage from 0 to 100. Subclasses fix the column vocabulary
/// of the delimited file through AcceptField. Read-only (and so safe to share) during a run.
class CPercentTable {
public:
    CPercentTable() = default;
    virtual ~CPercentTable() = default;
    CPercentTable(const CPercentTable&) = default;
    CPercentTable& operator=(const CPercentTable&) = default;

    /// Archive record (schema 2): schema, 64-bit row count, rows (value, percent, cumulative), file
    /// name (schema 2 and later). Loading replaces the rows and keeps the stored cumulatives.
    virtual void Serialize(CArchive& ar);
    /// Checks one data field of column `column` (index into the header names) and stores it into the
    /// matching target. False for an unknown column, an index past the header or a refused value.
    virtual bool AcceptField(int column, double x, int& value, double& percent, double& cumulative) = 0;

    /// Reads a distribution file. On success the rows are replaced and the file name becomes the path;
    /// on failure the table is left empty.
    bool ImportFile(const std::string& path);
    /// The value for a percentage: the first row whose cumulative percent is >= x, else the last row;
    /// -1 for an empty table.
    int Sample(double x) const;
    /// Deletes every row and the column names; the file name stays.
    void Clear();
    /// Copies the table part only (file name, column names, rows with their stored numbers).
    void CopyFrom(const CPercentTable& other);
    /// Element 0 is the file name, then "%d\t%6.3lf" per row.
    std::vector<std::string> FormatLines() const;
    /// The run-log block: origin, column titles, one line per row, each led by the indent.
    std::string ReportText(const std::string& indent) const;
    /// Title of the value column in the run log ("Ignitions", "Days", "Hours").
    virtual std::string ColumnTitle() const = 0;

    /// Replaces the rows by (value, percent) pairs, computing the cumulatives.
    void SetRows(const std::vector<std::pair<int, double>>& rows);
    void AppendRow(int value, double percent);
    int Count() const { return static_cast<int>(m_aEntries.size()); }
    bool IsEmpty() const { return m_aEntries.empty(); }
    /// Sum of the percents of the rows.
    double TotalPercent() const;

    std::vector<PercentEntry> m_aEntries;
    std::string m_csFileName;
    std::vector<std::string> m_aHeaders;

protected:
    /// The shared rule of the concrete classes: a column named one of `valueNames` (any letter case) is
    /// the value, accepted when >= minValue and truncated toward zero; "pct" is the percent, accepted
    /// when >= 0; "cum_pct" is accepted with any value.
    bool AcceptByVocabulary(int column, double x, std::initializer_list<const char*> valueNames, int minValue,
                            int& value, double& percent, double& cumulative) const;
};

}  // namespace ashvale
