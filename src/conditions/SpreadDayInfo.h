// Ashvale - burning conditions
#pragma once

#include <vector>

#include "conditions/DistributionInfo.h"

namespace ashvale {

/// Spread-event days of the fires of one fire zone (or of every fire zone for entry 0): a constant or
/// a distribution of days, values at least 1.
class CSpreadDayInfo : public CDistributionInfo {
public:
    /// The distribution record, then schema 1 (read and not used) and the fire zone code.
    void Serialize(CArchive& ar) override;
    /// Value columns "sp_ev_days" / "j_prop" (at least 1), "pct", "cum_pct".
    bool AcceptField(int column, double x, int& value, double& percent, double& cumulative) override;
    std::string ColumnTitle() const override;

    /// Table, switch, constant and fire zone.
    void CopyEntry(const CSpreadDayInfo& other);

    /// Array record: the archive's element count, then each entry's record. Loading replaces the array.
    static void SerializeArray(CArchive& ar, std::vector<CSpreadDayInfo>& entries);

    int m_nFireZone = -1;
};

}  // namespace ashvale
