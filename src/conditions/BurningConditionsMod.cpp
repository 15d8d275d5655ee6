// Ashvale - burning conditions
#include "conditions/BurningConditionsMod.h"

#include "conditions/ConditionsStrings.h"
#include "conditions/DelimitedTextReader.h"
#include "platform/MessageFormat.h"
#include "platform/Reporter.h"
#include "project/Season.h"
#include "project/SelectListInfo.h"
#include "project/ZoneLookup.h"

namespace ashvale {

namespace {
/// The number of a field of digits only, or -1.
long long DigitsValue(const std::string& text) {
    // Nine digits at most keep the value within 999999999, so stoll cannot overflow and the
    // callers' casts to int are exact.
    if (!CDelimitedTextReader::IsDigitsOnly(text) || text.size() > 9) return -1;
    return std::stoll(text);
}
}  // namespace

CBurningConditionsMod::CBurningConditionsMod(std::vector<CSpreadDayInfo>& spreadDays, CSelectListInfo& selections,
                                             std::vector<CWeatherInfo>& weatherFiles, CWeatherCondition& weather,
                                             const CSeason& seasons, const CZoneLookup& fireZones,
                                             const CZoneLookup& weatherZones)
    : m_spreadDays(spreadDays),
      m_selections(selections),
      m_weatherFiles(weatherFiles),
      m_weather(weather),
      m_seasons(seasons),
      m_fireZones(fireZones),
      m_weatherZones(weatherZones) {
    // The other methods call front() without a check, so at least one entry must exist.
    if (m_spreadDays.empty()) m_spreadDays.resize(1);
}

void CBurningConditionsMod::Open() {
    m_csWeatherFile = m_weatherFiles.empty() ? std::string() : m_weatherFiles.front().m_csPath;
    m_nSelectionMethod = m_selections.m_nWeatherSelectionMethod;
    const CSpreadDayInfo& first = m_spreadDays.front();
    m_csNumber = StringPrintf("%d", first.m_nConstant);
    // The by-zone setting takes precedence over the first entry's distribution switch.
    if (m_selections.m_bSpreadDaysByZone == 1) m_nRadio = 2;
    else if (first.m_bUseDistribution) m_nRadio = 1;
    else m_nRadio = 0;
}

void CBurningConditionsMod::OnRadio(int value) {
    m_nRadio = value;
    // A separate copy is needed because resize may move the entries it would otherwise refer to.
    CSpreadDayInfo first;
    first.CopyEntry(m_spreadDays.front());
    if (value == 2) {
        int zones = m_fireZones.Count();
        // At least one entry stays even without fire zones, for the sake of front(). With three
        // zones there are entries 0 to 2, each starting as a copy of the first and then given its
        // own zone code.
        m_spreadDays.resize(static_cast<size_t>(std::max(zones, 1)));
        for (size_t j = 1; j < m_spreadDays.size(); ++j) m_spreadDays[j].CopyEntry(first);
        for (int j = 0; j < zones; ++j) {
            int32_t code = -1;
            m_fireZones.CodeAt(j, code);
            m_spreadDays[static_cast<size_t>(j)].m_nFireZone = code;
        }
    } else {
        m_spreadDays.resize(1);
    }
}

// Gives a table with at least one row and leaves the stored entry as it is. An empty table becomes
// a single row at 100 %: the text "7" yields the value 7 with 100 and 100. If the text is not a
// usable number, the stored constant is taken.
CSpreadDayInfo CBurningConditionsMod::GlobalDistributionCopy() const {
    CSpreadDayInfo copy;
    copy.CopyEntry(m_spreadDays.front());
    if (copy.IsEmpty()) {
        long long n = DigitsValue(m_csNumber);
        int value = n >= 0 ? static_cast<int>(n) : m_spreadDays.front().m_nConstant;
        copy.m_aEntries.push_back(PercentEntry{value, 100.0, 100.0});
    }
    return copy;
}

void CBurningConditionsMod::StoreGlobalDistribution(const CSpreadDayInfo& copy) {
    m_spreadDays.front().CopyFrom(copy);
}

// Checks the input, applies the radio choice, then runs the weather file check. A false return
// sets m_focus to the field to correct and comes before m_weather and the file list are touched.
bool CBurningConditionsMod::OnOK(IReporter& reporter) {
    m_focus = Focus::None;
    if (m_csWeatherFile.empty()) {
        reporter.MessageBox(ConditionsText(IDS_COND_WX_NO_FILE_NAME));
        m_focus = Focus::WeatherFile;
        return false;
    }
    CSpreadDayInfo& first = m_spreadDays.front();
    if (m_nRadio == 1) {
        m_selections.m_bSpreadDaysByZone = 0;
        first.m_bUseDistribution = 1;
    } else if (m_nRadio == 2) {
        // By-zone mode needs an entry for each zone, which OnRadio(2) creates. One entry against
        // five zones is refused.
        if (static_cast<int>(m_spreadDays.size()) < m_fireZones.Count()) {
            reporter.MessageBox(ConditionsText(IDS_COND_CLICK_BY_ZONE_BUTTON));
            m_focus = Focus::ByZoneButton;
            return false;
        }
        m_selections.m_bSpreadDaysByZone = 1;
    } else {
        long long n = DigitsValue(m_csNumber);
        // Covers both a zero and the -1 that DigitsValue returns for text it does not accept.
        if (n <= 0) {
            reporter.MessageBox(ConditionsText(IDS_COND_SPREAD_DAYS_POSITIVE));
            m_focus = Focus::NumberField;
            return false;
        }
        m_selections.m_bSpreadDaysByZone = 0;
        first.m_bUseDistribution = 0;
        first.m_nConstant = static_cast<int>(n);
    }

    reporter.SetStatusText(ConditionsText(IDS_COND_WX_CHECKING));
    CWeatherCondition::SeasonMap seasons = SeasonMapOf(m_seasons);
    // Results of an earlier file are dropped before the new check fills the object.
    m_weather.Clear();
    // A result of 0 brings up a message naming the log but does not stop the method: the path is
    // still stored below and the return value is true.
    if (m_weather.CheckFile(m_csWeatherFile, seasons, m_weatherZones, m_selections.m_bDiurnalWeather != 0,
                            m_spreadDays) == 0)
        reporter.MessageBox(FormatMessage(ConditionsText(IDS_COND_WX_ERRORS_DETECTED), {m_csWeatherFile + ".log"}));
    reporter.SetStatusText(ConditionsText(IDS_COND_READY));

    // Makes sure there is a first entry for SetPath.
    if (m_weatherFiles.empty()) m_weatherFiles.emplace_back();
    m_weatherFiles.front().SetPath(m_csWeatherFile);
    m_selections.m_nWeatherListIndex = 0;
    m_selections.m_nWeatherSelectionMethod = m_nSelectionMethod;
    return true;
}

CWeatherCondition::SeasonMap CBurningConditionsMod::SeasonMapOf(const CSeason& seasons) {
    CWeatherCondition::SeasonMap map;
    // Maps season code to list position. emplace keeps an existing key, so for a repeated code the
    // first position stays.
    for (int i = 0; i < seasons.Count(); ++i) map.emplace(seasons.CodeAt(i), i);
    return map;
}

}  // namespace ashvale
