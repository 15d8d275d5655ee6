// Ashvale - project document: the dictionary commands of the project tree
#include "document/DictionaryCommands.h"

#include <exception>

#include "document/ASHVALEDoc.h"
#include "platform/Reporter.h"
#include "project/DictionaryFile.h"
#include "project/DictionaryStrings.h"

namespace ashvale {

namespace {

// Carries out the dictionary commands on the document's four lists of seasons, causes, fire zones
// and weather zones. Import and export hand the lists to the file functions and turn an exception
// into a message and a false result. After an import or an edit, AlignWithSeasons checks the data
// that depends on the season codes, so the lists must already hold their new content when it runs.
DictionaryLists ListsOf(CASHVALEDoc& doc) {
    return {doc.m_seasons, doc.m_causes, doc.m_fireZones, doc.m_weatherZones};
}

// Compares count and order as well as codes: seasons 1, 2 against curing entries 2, 1 is a
// mismatch, although both hold the same codes.
bool CuringFollowsSeasons(const CFireGrowthModule& growth, const CSeason& seasons) {
    if (static_cast<int>(growth.m_aCuring.size()) != seasons.Count()) return false;
    for (int i = 0; i < seasons.Count(); ++i)
        if (growth.m_aCuring[static_cast<size_t>(i)].m_nSeason != seasons.CodeAt(i)) return false;
    return true;
}

}  // namespace

void AlignWithSeasons(CASHVALEDoc& doc) {
    // Curing values already entered survive when only season names changed, because the comparison
    // looks at codes alone. A document without a fire growth module skips this step.
    if (doc.m_pFireGrowth && !CuringFollowsSeasons(*doc.m_pFireGrowth, doc.m_seasons)) {
        doc.m_pFireGrowth->ResetCuring(doc.m_seasons);
        doc.m_pFireGrowth->ResetBurnHours();
    }
    doc.m_ignitionTable.ClearTable();
}

bool ImportDictionary(CASHVALEDoc& doc, const std::string& path) {
    try {
        ImportDictionaryFile(path, ListsOf(doc));
    } catch (const std::exception& e) {
        doc.Reporter().MessageBox(e.what(), IReporter::Kind::Error);
        return false;
    }
    doc.SetModifiedFlag();
    AlignWithSeasons(doc);
    return true;
}

bool ExportDictionary(CASHVALEDoc& doc, const std::string& path) {
    try {
        ExportDictionaryFile(path, ListsOf(doc));
    } catch (const std::exception& e) {
        doc.Reporter().MessageBox(e.what(), IReporter::Kind::Error);
        return false;
    }
    return true;
}

bool CanDeleteDictionary(const CASHVALEDoc& doc) {
    return !doc.m_seasons.IsEmpty() && !doc.m_causes.IsEmpty() && !doc.m_fireZones.IsEmpty() &&
           !doc.m_weatherZones.IsEmpty();
}

bool DeleteDictionary(CASHVALEDoc& doc, const std::function<bool(const std::string& question)>& ask) {
    if (doc.m_ignitionTable.TableExists()) {
        if (!ask(DictionaryText(IDS_DICT_DELETE_IGNITION_TABLE))) return false;
        doc.m_ignitionTable.ClearTable();
    }
    if (doc.m_pIgnitionRules && !doc.m_pIgnitionRules->IsEmpty()) {
        if (!ask(DictionaryText(IDS_DICT_DELETE_IGNITION_RULES))) return false;
    }
    // With no module or no curing entries there is nothing to lose, so no question is asked.
    if (doc.m_pFireGrowth && !doc.m_pFireGrowth->m_aCuring.empty()) {
        if (!ask(DictionaryText(IDS_DICT_DELETE_CURING))) return false;
        doc.m_pFireGrowth->m_aCuring.clear();
    }
    doc.m_causes.Clear();
    doc.m_seasons.Clear();
    doc.m_fireZones.Clear();
    doc.m_weatherZones.Clear();
    return true;
}

void AfterDictionaryEdited(CASHVALEDoc& doc) {
    doc.SetModifiedFlag();
    AlignWithSeasons(doc);
    doc.LoadZoneRasters();
}

}  // namespace ashvale
