// Ashvale - ignitions
#include "ignitions/IgRulesDialog.h"

#include <algorithm>

#include "ignitions/IgnitionsStrings.h"
#include "landscape/FuelLookup.h"
#include "platform/Paths.h"
#include "project/Cause.h"
#include "project/Season.h"
#include "project/ZoneLookup.h"
#include "platform/MessageFormat.h"
#include "platform/Reporter.h"

namespace ashvale {

// Edits the project's rule set in place while keeping a copy of the map for Cancel. The listed
// keys give rows their positions: existing rules come in key order, new ones at the end. Each edit
// must change the map and the key list together, because ListTexts looks every listed key up with
// at(), which throws for a missing one.
CIgRulesDialog::CIgRulesDialog(CFuelRules& rules) : m_rules(rules), m_copy(rules.m_mapRules) {
    for (const auto& [key, r] : rules.m_mapRules) m_aListed.push_back(key);
}

std::vector<std::string> CIgRulesDialog::ListTexts() const {
    std::vector<std::string> texts;
    for (const std::string& key : m_aListed) texts.push_back(m_rules.Describe(m_rules.m_mapRules.at(key)));
    return texts;
}

bool CIgRulesDialog::AddRule(int season, int cause, int fuel, int zone, IReporter& reporter) {
    std::string key = CFuelRules::MakeKey(0, season, cause, fuel, zone, -1);
    if (m_rules.HasKey(key)) {
        reporter.MessageBox(IgnitionsText(IDS_IGN_RULE_EXISTS));
        return false;
    }
    m_rules.AddRule(key, 0, season, cause, fuel, zone, -1);
    m_aListed.push_back(key);
    return true;
}

void CIgRulesDialog::DeleteRules(std::vector<int> positions) {
    // Positions are handled from highest to lowest, without duplicates, so an erased row never
    // shifts one still to be deleted: {1, 3, 1} removes row 3, then row 1.
    std::sort(positions.rbegin(), positions.rend());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    for (int p : positions) {
        if (p < 0 || p >= static_cast<int>(m_aListed.size())) continue;
        m_rules.RemoveRule(m_aListed[static_cast<size_t>(p)]);
        m_aListed.erase(m_aListed.begin() + p);
    }
}

void CIgRulesDialog::DeleteAll() {
    m_rules.ClearRules();
    m_aListed.clear();
}

// Only the rule map goes back; the listed keys keep the edited state, so take the listing from a
// newly built dialog afterwards.
void CIgRulesDialog::OnCancel() { m_rules.m_mapRules = m_copy; }

RuleEditorChoices MakeRuleEditorChoices(const CFuelLookup& lookup, const CSeason& seasons, const CCause& causes,
                                        const CZoneLookup& fireZones) {
    // The -1 is the same wildcard the rules use, so a chosen code can go to AddRule unchanged.
    const RuleChoice all{-1, IgnitionsText(IDS_IGN_ALL)};
    RuleEditorChoices c;
    c.fuels = c.seasons = c.causes = c.zones = {all};
    for (const _tag_fuel_Struct* e : lookup.EntriesInOrder())
        c.fuels.emplace_back(e->m_nGridValue,
                             EqualsNoCase(e->m_csFuelType, "non-fuel") ? e->m_csDescriptiveName : e->m_csFuelType);
    for (const SeasonEntry& e : seasons.Entries()) c.seasons.emplace_back(e.code, e.name);
    for (const CodeEntry& e : causes.Entries()) c.causes.emplace_back(e.code, e.name);
    // A zone of code -1 would duplicate "All", which already stands for -1 at the head of the
    // list.
    for (const CodeEntry& e : fireZones.Entries())
        if (e.code != -1) c.zones.emplace_back(e.code, e.name);
    return c;
}

std::string CIgRulesDialog::ButtonCaption(const CFuelRules& rules) {
    return rules.IsEmpty() ? IgnitionsText(IDS_IGN_RESTRICTIONS_NONE)
                           : FormatMessage(IgnitionsText(IDS_IGN_RESTRICTIONS_COUNT), {int64_t{rules.Count()}});
}

}  // namespace ashvale
