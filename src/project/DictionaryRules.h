// Ashvale - project model: the rules of the "Edit dictionary" dialog
#pragma once

#include <string>
#include <vector>

#include "project/DictionaryFile.h"

namespace ashvale {

/// One row of a dictionary list as typed by the user (texts, not yet converted).
struct DictionaryRow {
    std::string name;
    std::string code;
    std::string medianDate;  ///< seasons only
    bool IsBlank() const { return name.empty() && code.empty() && medianDate.empty(); }
};

/// The four lists of the dialog, without the blank row each list ends with in the dialog (a final row
/// whose fields are all empty is ignored anyway).
struct DictionaryRows {
    std::vector<DictionaryRow> seasons;
    std::vector<DictionaryRow> causes;
    std::vector<DictionaryRow> fireZones;
    std::vector<DictionaryRow> weatherZones;
};

/// The dialog's rows for the project's lists, in order; codes shown with "%d"; the default zone
/// entries (code -1) are not shown.
DictionaryRows DictionaryRowsOf(const CSeason& seasons, const CCause& causes, const CZoneLookup& fireZones,
                                const CZoneLookup& weatherZones);

/// True for a median date "mm/dd": exactly one "/", digits only on both sides, month 1-12, day from 1
/// to the month's length (February has 28 days).
bool IsValidMedianDate(const std::string& date);

/// Validates the four lists in the order seasons, causes, fire zones, weather zones and returns the
/// message of the first failure, or an empty text when all are valid.
std::string ValidateDictionaryRows(const DictionaryRows& rows);

/// Stores valid rows into the project's lists: each list is cleared and rebuilt in row order with the
/// codes converted as decimal integers; a zone list without rows gets the default entry ("DEFZONE" /
/// "DEFWEATHER", code -1). The seasons' path is left alone.
void StoreDictionaryRows(const DictionaryRows& rows, DictionaryLists lists);

/// The dialog's OK: validate, then store. Returns the failure message (nothing stored) or an empty
/// text on success.
std::string AcceptDictionaryRows(const DictionaryRows& rows, DictionaryLists lists);

}  // namespace ashvale
