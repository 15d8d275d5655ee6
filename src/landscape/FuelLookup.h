// Ashvale - landscape
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "landscape/DisplayGrid.h"

namespace ashvale {

class CArchive;
class IReporter;

/// One entry of the fuel lookup table.
struct _tag_fuel_Struct {
    int32_t m_nGridValue = 0;    ///< value in the fuel grid; the table's key
    int32_t m_nExportValue = 0;  ///< second code carried in the table file and the project record
    int32_t m_nOrder = 0;        ///< position in the editor list
    std::string m_csDescriptiveName;
    std::string m_csFuelType;  ///< FBP System fuel type, one of the valid names (any letter case)
    COLORREF m_colour = 0;
    int32_t m_nHue = 0;
    int32_t m_nSaturation = 0;
    int32_t m_nLuminance = 0;
};

/// The FBP System fuel lookup table (`m_fuelLookup`): grid value -> export value, FBP fuel type,
/// descriptive name and colour. A new project starts with LoadDefaults(); tables are imported from and
/// exported to comma-separated files (the export is also the file the fire-growth engine reads).
/// Read-only during a run.
class CFuelLookup {
public:
    static constexpr int kDefaultEntryCount = 141;
    static constexpr int kCurrentVersion = 30;

    /// Result codes of ImportLut.
    enum ImportResult { kImportOk = 1, kImportCannotOpen = -1, kImportBadContent = -2 };

    CFuelLookup();
    virtual ~CFuelLookup();
    CFuelLookup(const CFuelLookup& other);
    CFuelLookup& operator=(const CFuelLookup& other);

    /// The default column set: grid_value, export_value, descriptive_name, fuel_type, r, g, b, h, s, l.
    static const std::vector<std::string>& DefaultColumns();
    /// The 136 valid FBP fuel type names, upper case.
    static const std::set<std::string>& ValidFuelTypes();
    /// Header texts (lower case) -> canonical column names; 39 pairs.
    static const std::map<std::string, std::string>& ColumnSynonyms();
    static bool IsValidFuelType(const std::string& fuelType);

    /// False when the grid value is already present or the fuel type is not a valid name; otherwise
    /// stores a new entry.
    bool AddEntry(int32_t gridValue, int32_t exportValue, const std::string& descriptiveName,
                  const std::string& fuelType, COLORREF colour, int32_t hue, int32_t saturation,
                  int32_t luminance, int32_t order);
    /// Clears the table and fills it with the 141 default entries (names in the user's language).
    void LoadDefaults();
    /// Deletes all entries, empties the columns and the file name, restores the special grid values
    /// (O-1a 31, O-1b 32, water 102, non-fuel 101) and sets the entry counter to 0.
    void Clear();
    /// Reads a table file: kImportOk, kImportCannotOpen (cannot be opened or empty), kImportBadContent
    /// (bad header or bad entry). A failed import leaves the table empty; LastImportError() then says
    /// which line and value.
    int ImportLut(const std::string& path);
    /// Writes the table file; false when it cannot be created or written.
    bool ExportLut(const std::string& path) const;
    /// The project record at project file version `version`. On loading a record without entries or
    /// with an entry AddEntry refuses, the default table is loaded and the fallback message is shown
    /// through `reporter` (when not null).
    void SerializeVersioned(CArchive& ar, int version, IReporter* reporter = nullptr);

    const _tag_fuel_Struct* Find(int32_t gridValue) const;
    bool FuelTypeOf(int32_t gridValue, std::string& fuelType) const;
    bool DescriptionOf(int32_t gridValue, std::string& description) const;
    bool ColourOf(int32_t gridValue, COLORREF& colour) const;
    /// True when an entry exists and its fuel type is not "non-fuel" (any letter case).
    bool IsFuel(int32_t gridValue) const;
    bool IsEmpty() const { return m_entries.empty(); }
    int Count() const { return static_cast<int>(m_entries.size()); }
    /// The entries sorted by their order field (the editor's list order).
    std::vector<const _tag_fuel_Struct*> EntriesInOrder() const;
    /// Replaces all entries (the editor's rebuild); the entry counter follows the highest order.
    void ReplaceEntries(std::vector<_tag_fuel_Struct> entries);
    const std::string& LastImportError() const { return m_csLastError; }

    std::string m_csFileName;
    std::vector<std::string> m_aColumns;
    int32_t m_nO1aValue = 31;
    int32_t m_nO1bValue = 32;
    int32_t m_nWaterValue = 102;
    COLORREF m_waterColour = 0;
    int32_t m_nNonFuelValue = 101;
    COLORREF m_nonFuelColour = 0;
    int32_t m_nEntryCounter = 0;
    /// Engine fuel-type names of the grass variants by curing percent (O-1a, O-1b), filled by the Run
    /// command for the length of a run.
    std::map<int32_t, std::string> m_mapO1aVariants;
    std::map<int32_t, std::string> m_mapO1bVariants;

private:
    // The special values an entry sets when it is read from a file or a record.
    void NoteSpecialEntry(const _tag_fuel_Struct& entry, bool substringGrassTest);

    std::map<int32_t, std::unique_ptr<_tag_fuel_Struct>> m_entries;
    std::string m_csLastError;
};

}  // namespace ashvale
