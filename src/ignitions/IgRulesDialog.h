// Ashvale - ignitions
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "ignitions/FuelRules.h"

namespace ashvale {

class CCause;
class CFuelLookup;
class CSeason;
class CZoneLookup;
class IReporter;

/// One entry of a list of the "Add ignition restriction" editor: the code it stands for (-1 = "All")
/// and the text shown.
using RuleChoice = std::pair<int32_t, std::string>;

/// The four lists of the "Add ignition restriction" editor, each starting with "All" (-1).
struct RuleEditorChoices {
    /// One entry per lookup entry in the editor's order, showing its FBP fuel type, or its descriptive
    /// name when the fuel type is "non-fuel"; the code is the grid value.
    std::vector<RuleChoice> fuels;
    std::vector<RuleChoice> seasons;
    std::vector<RuleChoice> causes;
    /// The fire zones, without a zone of code -1 (the default entry of a project without zones).
    std::vector<RuleChoice> zones;
};
RuleEditorChoices MakeRuleEditorChoices(const CFuelLookup& lookup, const CSeason& seasons, const CCause& causes,
                                        const CZoneLookup& fireZones);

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
