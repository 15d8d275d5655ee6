// Ashvale - landscape: the rules of the "Edit FBP System fuel lookup table" dialog
#pragma once

#include <string>
#include <vector>

#include "landscape/FuelLookup.h"

namespace ashvale {

/// One row of the editor: the entry it shows (by its order), the numeric code as typed and the colour.
struct FuelEditorRow {
    _tag_fuel_Struct entry;  ///< the entry as it was when the editor opened
    std::string code;        ///< the numeric code cell
    COLORREF colour = 0;     ///< the colour cell
};

/// The editor's rows: the table's entries sorted by their order, codes written with "%6d".
std::vector<FuelEditorRow> FuelEditorRowsOf(const CFuelLookup& lookup);

/// Rebuilds the table from the rows: each entry keeps its fields except the grid value (integer
/// conversion of the code cell) and the colour. A grid value met twice returns "Input error: Grid
/// number %d appears more than once." and leaves the table unchanged. On success the water, non-fuel,
/// O-1a and O-1b values follow the rebuilt entries. Exporting and the file name are the caller's.
std::string RebuildFuelLookup(const std::vector<FuelEditorRow>& rows, CFuelLookup& lookup);

}  // namespace ashvale
