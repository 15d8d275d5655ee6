// Ashvale - burning conditions
#pragma once

#include <string>

namespace ashvale {

/// The rules of the "Item entry" dialog that edits one row of a percent table: a number and a
/// percent, checked on OK in a fixed order.
class CDistEntryDlg {
public:
    /// Checks the two field texts. Empty on success (the number and percent are stored, and the texts
    /// are rewritten as "%4d" and "%8.4lf"); otherwise the message of the first failing check.
    std::string OnOK();

    std::string m_csNumber;
    std::string m_csPercent;
    int m_nValue = 0;
    double m_dPercent = 0.0;
};

}  // namespace ashvale
