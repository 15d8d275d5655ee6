// Ashvale - burning conditions
#pragma once

#include <string>
#include <vector>

#include "conditions/SpreadDayInfo.h"

namespace ashvale {

class CZoneLookup;
class IReporter;

/// The rules of the "Spread-event days by zone" list and of its entry dialog ("Spread-event day(s)
/// per zone", `CSpreadEventsDialog` below), without windows.
class CSpreadZone {
public:
    /// `entries` and `fireZones` are the project's (not owned).
    CSpreadZone(std::vector<CSpreadDayInfo>& entries, const CZoneLookup& fireZones);

    /// Refreshes every entry's fire zone from the dictionary and gives (zone name, "Distribution" or the
    /// constant) per entry.
    std::vector<std::pair<std::string, std::string>> Rows();
    /// The entry dialog's title, "%1 fire zone spread-event days".
    std::string EntryTitle(int index) const;
    /// OK: the first entry using an empty distribution is named in "Fire zone "%1" not initialized.
    /// Please click on it." and the list stays open.
    bool OnOK(IReporter& reporter) const;

private:
    std::vector<CSpreadDayInfo>& m_entries;
    const CZoneLookup& m_fireZones;
};
}  // namespace ashvale
