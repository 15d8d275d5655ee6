// Ashvale - ignitions
#pragma once

#include <map>
#include <string>
#include <vector>

#include "ignitions/FuelRules.h"

namespace ashvale {

class IReporter;

/// The rules of the "Ignition rules" dialog and its "Add ignition restriction" editor, without
/// windows. The dialog edits the project's rule set directly and restores the copy taken at opening
/// on Cancel.
class CIgRulesDialog {
public:
    /// `rules` is the project's (not owned).
    explicit CIgRulesDialog(CFuelRules& rules);

    /// Listed descriptions, in listing order.
    std::vector<std::string> ListTexts() const;
    /// OK of the editor (-1 = "All" in each list): refused with "This rule is already in the list."
    /// when the key exists; otherwise added and listed.
    bool AddRule(int season, int cause, int fuel, int zone, IReporter& reporter);
    void DeleteRules(std::vector<int> positions);
    void DeleteAll();
    bool CanDelete() const { return !m_aListed.empty(); }
    void OnCancel();
    /// The module's button caption: "Ignition restrictions (%1!d!)" or "Ignition restrictions (none)".
    static std::string ButtonCaption(const CFuelRules& rules);

private:
    CFuelRules& m_rules;
    std::map<std::string, IgnitionRule> m_copy;
    std::vector<std::string> m_aListed;
};

}  // namespace ashvale
