// Ashvale - project document: the fuel lookup commands of the project tree
#pragma once

#include <string>

namespace ashvale {

class CASHVALEDoc;

/// "Import fuel lookup table": the table is cleared and read from `path`; on success the path becomes
/// the table's file name and the project is marked modified. A failure shows "Failed to import ..."
/// (cannot open) or "Errors found while importing ..." (bad content) and leaves the table empty.
bool ImportFuelLookup(CASHVALEDoc& doc, const std::string& path);

/// "Use default": the built-in table replaces the project's, and the project is marked modified.
void UseDefaultFuelLookup(CASHVALEDoc& doc);

}  // namespace ashvale
