// Ashvale - burning conditions
#pragma once

#include <string>

#include "conditions/SpreadDayInfo.h"

namespace ashvale {

class IReporter;

/// The spread-event day dialog of one fire zone, working on a copy of its entry.
class CSpreadEventsDialog {
public:
    /// Radio value and number field from the entry.
    void Open(const CSpreadDayInfo& entry);
    /// OK: value 1 needs a table; value 0 a number of digits greater than 0. Stores the switch and,
    /// when the field holds digits only, the constant. False keeps the dialog open.
    bool OnOK(CSpreadDayInfo& entry, IReporter& reporter);

    int m_nRadio = 0;
    std::string m_csNumber;
    bool m_bFocusNumber = false;
};

}  // namespace ashvale
