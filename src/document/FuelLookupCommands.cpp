// Ashvale - project document: the fuel lookup commands of the project tree
#include "document/FuelLookupCommands.h"

#include "document/ASHVALEDoc.h"
#include "landscape/LandscapeStrings.h"
#include "platform/Reporter.h"

namespace ashvale {

// Replaces the project's fuel lookup table, from a file or with the built-in defaults. Both
// commands clear the old table first and mark the document modified once the new one is in place;
// an import records its path only after it succeeded.
bool ImportFuelLookup(CASHVALEDoc& doc, const std::string& path) {
    doc.m_fuelLookup.Clear();
    const int result = doc.m_fuelLookup.ImportLut(path);
    if (result != CFuelLookup::kImportOk) {
        const int id = result == CFuelLookup::kImportCannotOpen ? IDS_LUT_IMPORT_FAILED : IDS_LUT_IMPORT_ERRORS;
        doc.Reporter().MessageBox(LandscapeText(id), IReporter::Kind::Error);
        return false;
    }
    doc.m_fuelLookup.m_csFileName = path;
    doc.SetModifiedFlag();
    return true;
}

void UseDefaultFuelLookup(CASHVALEDoc& doc) {
    // Cleared first so that no entry of an imported table remains among the defaults.
    doc.m_fuelLookup.Clear();
    doc.m_fuelLookup.LoadDefaults();
    doc.SetModifiedFlag();
}

}  // namespace ashvale
