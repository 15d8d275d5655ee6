// Ashvale - burning conditions
#pragma once

#include <vector>

#include "conditions/DistributionInfo.h"

namespace ashvale {

/// Hours of burning per spread-event day of the fires of one season (or of every season for the
/// first entry of the fire growth module): a constant or a distribution of hours, values at least 1.
class CBurnHoursInfo : public CDistributionInfo {
public:
    /// The distribution record, then schema 1 (read and not used) and the season code.
    void Serialize(CArchive& ar) override;
    /// Value columns "burn_hours" / "hours" / "h_prop" (at least 1), "pct", "cum_pct".
    bool AcceptField(int column, double x, int& value, double& percent, double& cumulative) override;
    std::string ColumnTitle() const override;

    /// Table, switch, constant and season.
    void CopyEntry(const CBurnHoursInfo& other);

    /// Reads the burning-hour record of old fire growth records (schema 7 and lower): switch (non-zero
    /// = distribution), constant, season, and with the switch on a 64-bit row count and the rows.
    void ReadOldRecord(CArchive& ar);

    /// Array record: the archive's element count, then each entry's record. Loading replaces the array.
    static void SerializeArray(CArchive& ar, std::vector<CBurnHoursInfo>& entries);

    int m_nSeason = -1;
};

}  // namespace ashvale
