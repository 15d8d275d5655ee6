// Ashvale - burning conditions
#include "conditions/DiurnalParameters.h"

#include "platform/Archive.h"
#include "project/SelectListInfo.h"

namespace ashvale {

// Saves and loads the optional diurnal settings and picks the set that applies. An unadjusted
// record is the flag byte alone, an adjusted one takes 1 + 4 + 6 * 8 = 53 bytes, so both branches
// must keep the same order and the same early return.
void CDiurnalParameters::SerializeBlock(CArchive& ar, CSelectListInfo& s) {
    if (ar.IsStoring()) {
        ar.WriteByte(s.m_bHourlyAdjust ? 1 : 0);
        if (!s.m_bHourlyAdjust) return;
        ar.WriteInt32(s.m_nFfmcMethod);
        for (double v : s.m_adHourlyParams) ar.WriteDouble(v);
        return;
    }
    s.m_bHourlyAdjust = ar.ReadByte() ? 1 : 0;
    // Method and values keep what they held before, so they mean nothing until the flag is
    // checked, as Effective does.
    if (!s.m_bHourlyAdjust) return;
    s.m_nFfmcMethod = ar.ReadInt32();
    for (double& v : s.m_adHourlyParams) v = ar.ReadDouble();
}

void CDiurnalParameters::Effective(const CSelectListInfo& s, int& method, std::array<double, 6>& params) {
    if (s.m_bHourlyAdjust) {
        method = s.m_nFfmcMethod;
        params = s.m_adHourlyParams;
    } else {
        method = 0;
        params = kDefaults;
    }
}

}  // namespace ashvale
