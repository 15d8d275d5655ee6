// Ashvale - burning conditions
#include "conditions/DistributionList.h"

#include "conditions/ConditionsStrings.h"
#include "platform/MessageFormat.h"
#include "platform/Reporter.h"
#include "project/Season.h"

namespace ashvale {

// Produces the texts for a list of burning hours per season: one row per entry with its season
// name and setting, and a title for the entry being edited. Both are computed from the referenced
// entries at each call, so they follow later edits.
CDistributionList::CDistributionList(std::vector<CBurnHoursInfo>& entries, const CSeason& seasons)
    : m_entries(entries), m_seasons(seasons) {}

std::vector<std::pair<std::string, std::string>> CDistributionList::Rows() const {
    std::vector<std::pair<std::string, std::string>> rows;
    for (const CBurnHoursInfo& e : m_entries) {
        std::string name;
        if (!m_seasons.NameOfCode(e.m_nSeason, name)) name = StringPrintf("%d", e.m_nSeason);
        // The constant is shown only while the distribution is switched off.
        rows.emplace_back(name, e.m_bUseDistribution ? ConditionsText(IDS_COND_DISTRIBUTION)
                                                     : StringPrintf("%d", e.m_nConstant));
    }
    return rows;
}

std::string CDistributionList::EntryTitle(int index) const {
    std::string name;
    // An index outside the list leaves the name empty, and the title is still built.
    if (index >= 0 && index < static_cast<int>(m_entries.size()))
        m_seasons.NameOfCode(m_entries[static_cast<size_t>(index)].m_nSeason, name);
    return FormatMessage(ConditionsText(IDS_COND_SEASON_BURN_HOURS_TITLE), {name});
}

}  // namespace ashvale
