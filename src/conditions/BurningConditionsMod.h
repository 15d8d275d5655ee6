// Ashvale - burning conditions
#pragma once

#include <string>
#include <vector>

#include "conditions/SpreadDayInfo.h"
#include "conditions/WeatherCondition.h"
#include "conditions/WeatherInfo.h"

namespace ashvale {

class CSeason;
class CSelectListInfo;
class CZoneLookup;
class IReporter;

/// The rules of the "Burning conditions module" dialog without its window: the fire weather list, its
/// selection method and the spread-event days ("Fire duration"). The data is the project's, passed in
/// by reference (not owned); the radio buttons change the spread-event day entries at once, as the
/// dialog always did.
class CBurningConditionsMod {
public:
    /// Controls that a failed OK gives the focus to.
    enum class Focus { None, WeatherFile, NumberField, ByZoneButton };

    CBurningConditionsMod(std::vector<CSpreadDayInfo>& spreadDays, CSelectListInfo& selections,
                          std::vector<CWeatherInfo>& weatherFiles, CWeatherCondition& weather,
                          const CSeason& seasons, const CZoneLookup& fireZones, const CZoneLookup& weatherZones);

    /// Radio value, number field, file field and selection method as the dialog opens.
    void Open();
    /// A click on a radio button: 2 resizes the entries to the fire zones (copies of entry 0 with the
    /// zones' codes); 0 and 1 keep a copy of entry 0 only.
    void OnRadio(int value);
    /// The working copy for "Distribution of spread-event day(s)": entry 0, and when its table is empty
    /// one row of the number field (or the constant) at 100 percent.
    CSpreadDayInfo GlobalDistributionCopy() const;
    /// After OK of the table editor: only the table part goes back into entry 0.
    void StoreGlobalDistribution(const CSpreadDayInfo& copy);
    /// OK: file name present, spread-event days stored, list checked (a failing check is reported with
    /// its log but the choice is kept). False when the dialog stays open; `m_focus` then names the control.
    bool OnOK(IReporter& reporter);

    /// Season code -> position in the dictionary.
    static CWeatherCondition::SeasonMap SeasonMapOf(const CSeason& seasons);

    int m_nRadio = 0;
    std::string m_csNumber;
    std::string m_csWeatherFile;
    int m_nSelectionMethod = 0;
    Focus m_focus = Focus::None;

private:
    std::vector<CSpreadDayInfo>& m_spreadDays;
    CSelectListInfo& m_selections;
    std::vector<CWeatherInfo>& m_weatherFiles;
    CWeatherCondition& m_weather;
    const CSeason& m_seasons;
    const CZoneLookup& m_fireZones;
    const CZoneLookup& m_weatherZones;
};

}  // namespace ashvale
