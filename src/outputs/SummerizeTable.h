// Ashvale - outputs
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "outputs/FireRecord.h"

namespace ashvale {

/// The fire statistics table of a run: the simulated fires, sorted by iteration and in arrival order
/// within an iteration, written as a comma-separated table with one area column per fuel of the fuel
/// grid. Has no lock of its own: the run holds its summary lock around Add, Write and Text.
class CSummerizeTable {
public:
    /// `fuelNames` are the names (from the fuel lookup table) of the fuel grid's distinct fuel codes,
    /// in the fuel grid's value order: entry k names the k-th entry of every record's area-by-fuel
    /// array. Names equal to "non-fuel" in any letter case get no column.
    explicit CSummerizeTable(std::vector<std::string> fuelNames);

    /// Takes ownership; inserts after the last record whose iteration is less than or equal to its own.
    void Add(std::unique_ptr<FireRecord> record);
    /// Writes the table (overwriting the file). False when the file cannot be created or written.
    bool Write(const std::string& path) const;
    /// The text Write puts in the file: taken under the run's summary lock, written outside it.
    std::string Text() const;

    int Count() const { return static_cast<int>(m_aRecords.size()); }
    const FireRecord& Record(int i) const { return *m_aRecords[static_cast<size_t>(i)]; }
    const std::vector<std::string>& FuelNames() const { return m_aFuelNames; }

private:
    /// The header line; `columns` gets the entries of the area-by-fuel array that have a column.
    std::string Header(std::vector<size_t>& columns) const;
    /// Appends the lines of records [first, last).
    void AppendRows(size_t first, size_t last, const std::vector<size_t>& columns, std::string& text) const;

    std::vector<std::string> m_aFuelNames;
    std::vector<std::unique_ptr<FireRecord>> m_aRecords;
};

}  // namespace ashvale
