// Ashvale - burning conditions
#include "conditions/GreenupRulesDialog.h"

#include <algorithm>

#include "conditions/ConditionsStrings.h"
#include "platform/Reporter.h"

namespace ashvale {

// Edits a private copy of the rule set and writes it back only in OnOK. m_aListed holds the keys
// in display order and must name exactly the rules in the copy, so adding and deleting change
// both. Existing rules are listed in map order, new ones at the end.
CGreenupRulesDialog::CGreenupRulesDialog(CGreenupRules& rules) : m_rules(rules), m_bWasEmpty(rules.IsEmpty()) {
    m_working.CopyFrom(rules);
    for (const auto& [key, r] : m_working.m_mapRules) m_aListed.push_back(key);
}

std::vector<std::string> CGreenupRulesDialog::ListTexts() const {
    std::vector<std::string> texts;
    for (const std::string& key : m_aListed) texts.push_back(m_working.RuleText(m_working.m_mapRules.at(key)));
    return texts;
}

bool CGreenupRulesDialog::AddRule(int season, int zone, int off, IReporter& reporter) {
    bool foundOff = false;
    // A wider rule counts too: with zone 5 leafless for season -1, adding season 2, zone 5 as
    // green is refused although no rule has that exact key.
    if (m_working.FindGreenup(season, zone, foundOff) && (foundOff ? 1 : 0) != off) {
        reporter.MessageBox(ConditionsText(IDS_COND_GREENUP_CONFLICT));
        return false;
    }
    std::string key = CGreenupRules::MakeKey(1, season, -1, -1, zone, off);
    if (m_working.HasKey(key)) {
        reporter.MessageBox(ConditionsText(IDS_COND_GREENUP_EXISTS));
        return false;
    }
    m_working.AddRule(key, 1, season, -1, -1, zone, off);
    m_aListed.push_back(key);
    return true;
}

void CGreenupRulesDialog::DeleteRules(std::vector<int> positions) {
    // Highest position first, then duplicates dropped: {1, 3, 1} becomes {3, 1}, so each erase
    // leaves the positions still to come valid.
    std::sort(positions.rbegin(), positions.rend());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    for (int p : positions) {
        if (p < 0 || p >= static_cast<int>(m_aListed.size())) continue;
        m_working.RemoveRule(m_aListed[static_cast<size_t>(p)]);
        m_aListed.erase(m_aListed.begin() + p);
    }
}

void CGreenupRulesDialog::DeleteAll() {
    m_working.ClearRules();
    m_aListed.clear();
}

void CGreenupRulesDialog::OnOK() {
    if (m_bWasEmpty && m_working.IsEmpty()) return;
    m_rules.CopyFrom(m_working);
}

}  // namespace ashvale
