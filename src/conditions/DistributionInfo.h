// Ashvale - burning conditions
#pragma once

#include "conditions/PercentTable.h"

namespace ashvale {

/// A percent table with a switch between drawing from the table and using one constant. Abstract: the
/// concrete classes add their key (a season or a fire zone) and their column vocabulary.
class CDistributionInfo : public CPercentTable {
public:
    /// The table record, then schema 1 (read and not used), the switch and the constant.
    void Serialize(CArchive& ar) override;

    /// The number for a drawn percentage: Sample(x) when the distribution is on, else the constant.
    int Draw(double x) const { return m_bUseDistribution ? Sample(x) : m_nConstant; }
    /// The largest number this setting can give: Sample(100) with the distribution, else the constant.
    int Largest() const { return m_bUseDistribution ? Sample(100.0) : m_nConstant; }

    int m_bUseDistribution = 0;
    int m_nConstant = 0;
};

}  // namespace ashvale
