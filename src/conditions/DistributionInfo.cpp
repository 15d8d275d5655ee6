// Ashvale - burning conditions
#include "conditions/DistributionInfo.h"

#include "platform/Archive.h"

namespace ashvale {

// Saves or loads the base table record followed by three 32-bit integers, which must be read in
// exactly the order they are written.
void CDistributionInfo::Serialize(CArchive& ar) {
    CPercentTable::Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteInt32(1);
        ar.WriteInt32(m_bUseDistribution);
        ar.WriteInt32(m_nConstant);
    } else {
        ar.ReadInt32();
        m_bUseDistribution = ar.ReadInt32();
        m_nConstant = ar.ReadInt32();
    }
}

}  // namespace ashvale
