// Ashvale - burning conditions
#pragma once

#include <string>

#include "conditions/BurnHoursInfo.h"

namespace ashvale {

class IReporter;

/// The hours-of-burning dialog of one season, working on a copy of its entry.
class CDistributionInfoDlg {
public:
    void Open(const CBurnHoursInfo& entry);
    /// The working copy for "Use a distribution of hours for this season": when the table is empty it
    /// receives one row of the hours field at 100 percent.
    void PrepareDistribution(CBurnHoursInfo& copy) const;
    /// OK: the hours field must be an integer from 1 to 24; the constant takes it; value 1 needs a table.
    bool OnOK(CBurnHoursInfo& entry, IReporter& reporter);

    int m_nRadio = 0;
    std::string m_csHours;
};

}  // namespace ashvale
