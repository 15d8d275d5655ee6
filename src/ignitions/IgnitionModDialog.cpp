// Ashvale - ignitions
#include "ignitions/IgnitionModDialog.h"

#include "conditions/DelimitedTextReader.h"
#include "ignitions/EscapedFire.h"
#include "ignitions/IgnitionManager.h"
#include "ignitions/IgnitionsStrings.h"
#include "platform/MessageFormat.h"
#include "platform/Reporter.h"
#include "project/SelectListInfo.h"

namespace ashvale {

// Turns the choices made in the Ignitions module into settings of the run. The static helpers read
// the grid list to give the first choice and the button caption, and OnOK carries the choices back
// into the grids, the selections, the escaped-fire table and the replay file name. InitialLocation
// looks at grid 0 alone, which is enough because imported grids stand ahead of automatic ones.
// OnOK tests the typed constant first and later converts the same text without a second test.
int CIgnitionModDialog::InitialLocation(bool replayMode, const CIgnitionManager& grids) {
    if (replayMode) return kList;
    if (!grids.IsEmpty() && grids.Grid(0).m_nKind == CIgnitionGrid::kImported) return kGrids;
    return kRandom;
}

std::string CIgnitionModDialog::GridsButtonCaption(const CIgnitionManager& grids) {
    return grids.IsEmpty() ? IgnitionsText(IDS_IGN_GRIDS_NONE)
                           : FormatMessage(IgnitionsText(IDS_IGN_GRIDS_COUNT), {int64_t{grids.Count()}});
}

bool CIgnitionModDialog::ConstantIsValid(const std::string& text) {
    // The order of the tests matters: std::stol throws on text that is no number or is too large.
    // Nine digits give at most 999999999, which also fits the int32_t OnOK stores. "007" passes as
    // 7, "000" fails.
    return CDelimitedTextReader::IsDigitsOnly(text) && text.size() <= 9 && std::stol(text) > 0;
}

bool CIgnitionModDialog::OnOK(CIgnitionManager& grids, CSelectListInfo& selections, CEscapedFire& escapedFire,
                              int& useEscapedFires, std::string& replayFile,
                              const std::function<bool(const std::string&)>& loadList, IReporter& reporter) {
    // A list brings one fire per listed location, so a leftover or blank constant must not block
    // OK there.
    if (m_nLocation != kList && m_nNumberChoice == 0 && !ConstantIsValid(m_csConstant)) {
        reporter.MessageBox(IgnitionsText(IDS_IGN_CONSTANT_POSITIVE));
        return false;
    }
    if (m_nLocation == kGrids) {
        // Random grids go first, so that an empty list afterwards means no grid was imported.
        grids.RemoveRandomGrids();
        if (grids.IsEmpty()) {
            reporter.MessageBox(IgnitionsText(IDS_IGN_IMPORT_GRIDS));
            return false;
        }
    } else if (m_nLocation == kList) {
        if (m_csListFile.empty()) {
            reporter.MessageBox(IgnitionsText(IDS_IGN_LIST_NAME_BLANK));
            return false;
        }
        // Calling an empty std::function would throw, so a missing loader counts as a failed load.
        if (!loadList || !loadList(m_csListFile)) {
            reporter.MessageBox(FormatMessage(IgnitionsText(IDS_IGN_ERRORS_IN_FILE), {m_csListFile}));
            return false;
        }
    }
    // Drops imported grids too; InitialLocation then gives kRandom the next time, outside replay
    // mode.
    if (m_nLocation == kRandom) grids.ClearGrids();
    // Any choice but the list empties the name, so that an earlier list is not kept for replay.
    replayFile = m_nLocation == kList ? m_csListFile : std::string();
    if (m_nLocation != kList) {
        selections.m_bIgnitionsByDistribution = m_nNumberChoice == 1 ? 1 : 0;
        // With the distribution chosen, the stored constant keeps its former value.
        if (m_nNumberChoice == 0) selections.m_nIgnitionsConstant = static_cast<int32_t>(std::stol(m_csConstant));
    }
    useEscapedFires = m_bUseEscapedFires ? 1 : 0;
    // Clearing the flag also discards the table itself, not just its use.
    if (!m_bUseEscapedFires) escapedFire.Clear();
    return true;
}

}  // namespace ashvale
