// Ashvale - project document: the dictionary commands of the project tree
#pragma once

#include <functional>
#include <string>

namespace ashvale {

class CASHVALEDoc;

/// After the seasons changed: when the curing list does not hold the seasons' codes in their order,
/// curing and hours of burning start again from the seasons; the ignition table's contents are
/// emptied (its zone grid settings stay).
void AlignWithSeasons(CASHVALEDoc& doc);

/// Import of a dictionary file: the four lists are cleared and read, the project is marked modified
/// and brought in line with the seasons. A file that cannot be read shows its error through the
/// document's reporter (the lists are then empty or partly read) and returns false.
bool ImportDictionary(CASHVALEDoc& doc, const std::string& path);

/// Export to a dictionary file; false (with the error shown) when it cannot be written.
bool ExportDictionary(CASHVALEDoc& doc, const std::string& path);

/// The delete command may be offered only when seasons, causes, fire zones and weather zones all
/// hold entries.
bool CanDeleteDictionary(const CASHVALEDoc& doc);

/// Deletes the dictionary after asking, in order, about the ignition table (emptied on yes), the
/// ignition rules (kept) and the curing values (emptied on yes), each only when there is something
/// to lose; a no stops the command. `ask` receives the question and returns the answer. False when
/// stopped. The modified flag is left alone.
bool DeleteDictionary(CASHVALEDoc& doc, const std::function<bool(const std::string& question)>& ask);

/// What follows the OK of the dictionary dialog: modified flag, curing and hours in line with the
/// seasons, the ignition table emptied and the zone rasters rebuilt from their files.
void AfterDictionaryEdited(CASHVALEDoc& doc);

}  // namespace ashvale
