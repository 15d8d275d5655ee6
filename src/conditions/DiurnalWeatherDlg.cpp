// Ashvale - burning conditions
#include "conditions/DiurnalWeatherDlg.h"

#include <cstddef>

#include "conditions/DiurnalParameters.h"
#include "project/SelectListInfo.h"

namespace ashvale {

// Holds the dialog's own copy of the diurnal method and six values between Open and OnOK. Open
// fills it from the selections or the defaults, edits change the copy and set the changed mark,
// and OnOK writes to the selections according to that mark.
void CDiurnalWeatherDlg::Open(const CSelectListInfo& s) {
    if (s.m_bHourlyAdjust) {
        m_nMethod = s.m_nFfmcMethod;
        m_adValues = s.m_adHourlyParams;
        m_bChanged = false;
    } else {
        Defaults();
    }
}

void CDiurnalWeatherDlg::SetValue(int index, double value) {
    // An index outside 0 to 5 is dropped before the mark is set, so it does not count as an edit.
    if (index < 0 || index >= 6) return;
    m_adValues[static_cast<std::size_t>(index)] = value;
    m_bChanged = true;
}

void CDiurnalWeatherDlg::SetMethod(int method) {
    m_nMethod = method;
    m_bChanged = true;
}

void CDiurnalWeatherDlg::Defaults() {
    m_nMethod = 0;
    m_adValues = CDiurnalParameters::kDefaults;
    m_bChanged = false;
}

void CDiurnalWeatherDlg::OnOK(CSelectListInfo& s) const {
    s.m_bHourlyAdjust = m_bChanged ? 1 : 0;
    if (!m_bChanged) return;
    s.m_nFfmcMethod = m_nMethod;
    s.m_adHourlyParams = m_adValues;
}

}  // namespace ashvale
