// Ashvale - ignitions
#include "ignitions/IgGridDialog.h"

#include "ignitions/IgnitionsStrings.h"
#include "platform/Paths.h"
#include "project/Cause.h"
#include "project/Season.h"

namespace ashvale {

// Checks file, season and cause in that order and turns the chosen list positions into dictionary
// codes only after all have passed. An empty name is filled in before the positions are checked,
// so it stays filled when a season or cause is refused.
std::string CIgGridDialog::OnOK(const CSeason& seasons, const CCause& causes) {
    if (m_csFileName.empty()) return IgnitionsText(IDS_IGN_NO_FILE_NAME);
    if (m_csName.empty()) m_csName = FileTitleOf(m_csFileName);
    if (m_nSeasonIndex < 0 || m_nSeasonIndex >= seasons.Count()) return IgnitionsText(IDS_IGN_UNRESOLVED_SEASON);
    if (m_nCauseIndex < 0 || m_nCauseIndex >= causes.Count()) return IgnitionsText(IDS_IGN_UNRESOLVED_CAUSE);
    m_nSeason = seasons.CodeAt(m_nSeasonIndex);
    m_nCause = causes.Entries()[static_cast<size_t>(m_nCauseIndex)].code;
    return {};
}

}  // namespace ashvale
