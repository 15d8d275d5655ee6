// Ashvale - burning conditions
#pragma once

#include <string>
#include <vector>

#include "conditions/GreenupRules.h"

namespace ashvale {

class IReporter;

/// The rules of the "Green-up rules" dialog and of its "Add green-up rule" editor, without windows:
/// the dialog edits a working copy of the module's rule set; OK copies it back.
class CGreenupRulesDialog {
public:
    /// `rules` is the module's rule set (not owned).
    explicit CGreenupRulesDialog(CGreenupRules& rules);

    /// The listed texts, in listing order.
    std::vector<std::string> ListTexts() const;
    /// OK of the editor with season s (-1 = none), fire zone z (-1 = all) and off flag f (1 = leafless):
    /// refused as a conflict when FindGreenup finds a rule with the other flag, refused when the rule
    /// exists, otherwise added and listed at the end.
    bool AddRule(int season, int zone, int off, IReporter& reporter);
    /// Deletes the listed rules at these positions.
    void DeleteRules(std::vector<int> positions);
    void DeleteAll();
    bool CanDelete() const { return !m_aListed.empty(); }
    /// OK: copies the working copy into the module's set (nothing to do when it was and is empty).
    void OnOK();

    CGreenupRules m_working;

private:
    CGreenupRules& m_rules;
    bool m_bWasEmpty;
    std::vector<std::string> m_aListed;  ///< keys in listing order
};

}  // namespace ashvale
