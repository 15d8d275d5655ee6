// Ashvale - burning conditions
#pragma once

#include <string>
#include <vector>

#include "conditions/BurnHoursInfo.h"

namespace ashvale {

class CSeason;
class IReporter;

/// The rules of the "Hours per day of burning by season" list and of its entry dialog ("Burn hours per
/// season", `CDistributionInfoDlg` below), without windows.
class CDistributionList {
public:
    /// `entries` (the fire growth module's) and `seasons` are not owned.
    CDistributionList(std::vector<CBurnHoursInfo>& entries, const CSeason& seasons);

    /// (season name, "Distribution" or the constant) per entry.
    std::vector<std::pair<std::string, std::string>> Rows() const;
    /// The entry dialog's title, "%1 season hours per day of burning".
    std::string EntryTitle(int index) const;

private:
    std::vector<CBurnHoursInfo>& m_entries;
    const CSeason& m_seasons;
};
}  // namespace ashvale
