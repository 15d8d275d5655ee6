// Ashvale - burning conditions
#include "conditions/SpreadZone.h"

#include "conditions/ConditionsStrings.h"
#include "platform/MessageFormat.h"
#include "platform/Reporter.h"
#include "project/ZoneLookup.h"

namespace ashvale {

// Pairs the project's spread-day entries with its fire zones by position, entry i belonging to
// zone i. Rows must run again after the zones change, since it also writes the current codes into
// the entries.
CSpreadZone::CSpreadZone(std::vector<CSpreadDayInfo>& entries, const CZoneLookup& fireZones)
    : m_entries(entries), m_fireZones(fireZones) {}

std::vector<std::pair<std::string, std::string>> CSpreadZone::Rows() {
    std::vector<std::pair<std::string, std::string>> rows;
    for (size_t i = 0; i < m_entries.size(); ++i) {
        CSpreadDayInfo& e = m_entries[i];
        int32_t code = 0;
        // An entry keeps its old code when the dictionary has none at this position.
        if (m_fireZones.CodeAt(static_cast<int>(i), code)) e.m_nFireZone = code;
        rows.emplace_back(m_fireZones.NameAt(static_cast<int>(i)),
                          e.m_bUseDistribution ? ConditionsText(IDS_COND_DISTRIBUTION) : StringPrintf("%d", e.m_nConstant));
    }
    return rows;
}

std::string CSpreadZone::EntryTitle(int index) const {
    return FormatMessage(ConditionsText(IDS_COND_ZONE_SPREAD_DAYS_TITLE), {m_fireZones.NameAt(index)});
}

bool CSpreadZone::OnOK(IReporter& reporter) const {
    for (size_t i = 0; i < m_entries.size(); ++i) {
        // An empty table matters only when the entry uses its distribution; one with a constant
        // passes. The search ends at the first fault, so one message appears per attempt.
        if (m_entries[i].m_bUseDistribution && m_entries[i].IsEmpty()) {
            reporter.MessageBox(FormatMessage(ConditionsText(IDS_COND_ZONE_NOT_INITIALIZED),
                                              {m_fireZones.NameAt(static_cast<int>(i))}));
            return false;
        }
    }
    return true;
}

}  // namespace ashvale
