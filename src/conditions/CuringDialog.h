// Ashvale - burning conditions
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "conditions/SeasonValue.h"

namespace ashvale {

class CSeason;
class IReporter;

/// The rules of the "Grass parameters" dialog (percent curing per season and the grass fuel load of
/// the O-1 fuel types) without its window, and the check a run makes of the curing values. The data
/// is the fire growth module's, passed in by reference (not owned).
class CCuringDialog {
public:
    CCuringDialog(std::vector<_tag_seasonvalue_Struct>& curing, double& fuelLoad, const CSeason& seasons);

    /// Lists one row per curing entry (season name, "%d"); with no entries first creates one per season
    /// at 60 percent (kept even if the dialog is cancelled). The fuel load shows as "%.2lf".
    void Open();
    /// OK: one row per season, every value digits only and at most 100, fuel load above 0; then the
    /// entries are rebuilt from the rows. False (after the first message) keeps the dialog open.
    bool OnOK(IReporter& reporter);
    /// Cancel is refused while the entries do not match the seasons.
    bool OnCancel(IReporter& reporter) const;

    /// True when there is exactly one entry for every season of the dictionary.
    static bool MatchesSeasons(const std::vector<_tag_seasonvalue_Struct>& curing, const CSeason& seasons);
    /// The percent of the first entry of that season, or -1.
    static int CuringOfSeason(const std::vector<_tag_seasonvalue_Struct>& curing, int season);

    std::vector<std::pair<std::string, std::string>> m_aRows;  ///< season name, percent text
    std::string m_csFuelLoad;

private:
    std::vector<_tag_seasonvalue_Struct>& m_curing;
    double& m_fuelLoad;
    const CSeason& m_seasons;
};

}  // namespace ashvale
