// Ashvale - burning conditions
#include "conditions/OptBurningCondDialog.h"

#include "conditions/ConditionsStrings.h"
#include "platform/MessageFormat.h"
#include "project/SelectListInfo.h"

namespace ashvale {

// Supplies the captions of the wind grid buttons and carries the diurnal switch between the
// selections and the dialog. Open and SetDiurnal take the switch, and OnOK stores it.
std::string COptBurningCondDialog::WindDirectionCaption(int count) {
    return count > 0 ? FormatMessage(ConditionsText(IDS_COND_WD_GRIDS_COUNT), {int64_t{count}})
                     : ConditionsText(IDS_COND_WD_GRIDS_NONE);
}

std::string COptBurningCondDialog::WindSpeedCaption(int count) {
    return count > 0 ? FormatMessage(ConditionsText(IDS_COND_WS_GRIDS_COUNT), {int64_t{count}})
                     : ConditionsText(IDS_COND_WS_GRIDS_NONE);
}

std::string COptBurningCondDialog::DiurnalButtonCaption(bool on) {
    return ConditionsText(on ? IDS_COND_ADJUST_DIURNAL : IDS_COND_USE_DIURNAL);
}

void COptBurningCondDialog::Open(CSelectListInfo& s) { SetDiurnal(s.m_bDiurnalWeather != 0, s); }

void COptBurningCondDialog::SetDiurnal(bool on, CSelectListInfo& s) {
    m_bDiurnal = on;
    // Takes effect at once and not in OnOK. Open comes through here too, and switching back on
    // does not set the flag again.
    if (!on) s.m_bHourlyAdjust = 0;
}

void COptBurningCondDialog::OnOK(CSelectListInfo& s) const { s.m_bDiurnalWeather = m_bDiurnal ? 1 : 0; }

}  // namespace ashvale
