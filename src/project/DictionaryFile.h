// Ashvale - project model: dictionary file (".dic")
#pragma once

#include <string>

namespace ashvale {

class CSeason;
class CCause;
class CZoneLookup;
class IReporter;

/// The four lists of the project's dictionary, by reference (owned by the project document).
struct DictionaryLists {
    CSeason& seasons;
    CCause& causes;
    CZoneLookup& fireZones;
    CZoneLookup& weatherZones;
};

/// Reads a dictionary file: clears causes, seasons, fire zones and weather zones (in this order),
/// reads the four records and sets the seasons' path to the file's path. A file that cannot be opened
/// or is cut short raises CArchiveException; the lists are then empty or partly read.
void ImportDictionaryFile(const std::string& path, DictionaryLists lists);

/// Writes the four records (seasons, causes, fire zones, weather zones) with no header. Raises
/// CArchiveException when the file cannot be created or written.
void ExportDictionaryFile(const std::string& path, DictionaryLists lists);

/// The Run command's check: complete when all four lists are non-empty. Otherwise shows
/// "Dictionary is empty." through `reporter` (pass null in batch mode) and returns false.
bool CheckDictionaryComplete(const CSeason& seasons, const CCause& causes, const CZoneLookup& fireZones,
                             const CZoneLookup& weatherZones, IReporter* reporter);

}  // namespace ashvale
