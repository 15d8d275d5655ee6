// Ashvale - project model: dictionary file (".dic")
#include "project/DictionaryFile.h"

#include "platform/Archive.h"
#include "platform/Reporter.h"
#include "project/Cause.h"
#include "project/DictionaryStrings.h"
#include "project/Season.h"
#include "project/ZoneLookup.h"

namespace ashvale {

// Loads, saves and checks the four dictionary lists. The struct of lists is passed by value but
// holds references, so an import changes the caller's own lists. The records carry no labels here,
// which makes their order part of the format: import and export must both keep seasons, causes,
// fire zones, weather zones.
void ImportDictionaryFile(const std::string& path, DictionaryLists lists)
{
    lists.causes.Clear();
    lists.seasons.Clear();
    lists.fireZones.Clear();
    lists.weatherZones.Clear();
    CArchive ar = CArchive::OpenForLoad(path);
    lists.seasons.Serialize(ar);
    lists.causes.Serialize(ar);
    lists.fireZones.Serialize(ar);
    lists.weatherZones.Serialize(ar);
    // Reached only if no read threw, so a failed import does not set the new path.
    lists.seasons.SetPath(path);
}

void ExportDictionaryFile(const std::string& path, DictionaryLists lists)
{
    CArchive ar = CArchive::OpenForStore(path);
    lists.seasons.Serialize(ar);
    lists.causes.Serialize(ar);
    lists.fireZones.Serialize(ar);
    lists.weatherZones.Serialize(ar);
    ar.Close();
}

bool CheckDictionaryComplete(const CSeason& seasons, const CCause& causes, const CZoneLookup& fireZones,
                             const CZoneLookup& weatherZones, IReporter* reporter)
{
    if (!seasons.IsEmpty() && !causes.IsEmpty() && !fireZones.IsEmpty() && !weatherZones.IsEmpty())
        return true;
    // Without a reporter the result is the same, only silent.
    if (reporter)
        reporter->MessageBox(DictionaryText(IDS_DICT_EMPTY), IReporter::Kind::Warning);
    return false;
}

}  // namespace ashvale
