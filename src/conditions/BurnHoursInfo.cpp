// Ashvale - burning conditions
#include "conditions/BurnHoursInfo.h"

#include "conditions/ConditionsStrings.h"
#include "platform/Archive.h"

namespace ashvale {

void CBurnHoursInfo::Serialize(CArchive& ar) {
    // The base record comes first in the archive, and loading must take the fields in the order
    // they were written.
    CDistributionInfo::Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteInt32(1);
        ar.WriteInt32(m_nSeason);
    } else {
        ar.ReadInt32();
        m_nSeason = ar.ReadInt32();
    }
}

bool CBurnHoursInfo::AcceptField(int column, double x, int& value, double& percent, double& cumulative) {
    return AcceptByVocabulary(column, x, {"burn_hours", "hours", "h_prop"}, 1, value, percent, cumulative);
}

std::string CBurnHoursInfo::ColumnTitle() const { return ConditionsText(IDS_COND_HOURS); }

void CBurnHoursInfo::CopyEntry(const CBurnHoursInfo& other) {
    // The switch, constant and season are assigned one by one after CopyFrom, so a field added to
    // this class has to be added here too.
    CopyFrom(other);
    m_bUseDistribution = other.m_bUseDistribution;
    m_nConstant = other.m_nConstant;
    m_nSeason = other.m_nSeason;
}

void CBurnHoursInfo::ReadOldRecord(CArchive& ar) {
    Clear();
    m_csFileName.clear();
    int32_t flag = ar.ReadInt32();
    m_nConstant = ar.ReadInt32();
    m_nSeason = ar.ReadInt32();
    m_bUseDistribution = flag != 0 ? 1 : 0;
    // With the switch off the record ends here; no row count follows.
    if (flag == 0) return;
    int64_t n = ar.ReadInt64();
    // A row takes 4 + 8 + 8 = 20 bytes, so 100 bytes left allow at most 5 rows. The negative test
    // must precede the unsigned cast.
    if (n < 0 || static_cast<uint64_t>(n) > ar.Remaining() / 20) ar.ThrowBadSchema("burning-hour row count");
    for (int64_t i = 0; i < n; ++i) {
        PercentEntry e;
        e.m_nValue = ar.ReadInt32();
        e.m_dPercent = ar.ReadDouble();
        e.m_dCumPercent = ar.ReadDouble();
        m_aEntries.push_back(e);
    }
}

void CBurnHoursInfo::SerializeArray(CArchive& ar, std::vector<CBurnHoursInfo>& entries) {
    if (ar.IsStoring()) {
        ar.WriteCount(entries.size());
        for (CBurnHoursInfo& e : entries) e.Serialize(ar);
        return;
    }
    uint64_t n = ar.ReadCount();
    // Bounds the count before the vector is sized by it: 400 bytes left allow at most 10 entries.
    if (n > ar.Remaining() / 40) ar.ThrowBadSchema("burning-hour entries");
    // Loading goes into a local vector, so entries keeps its old content if a record throws.
    std::vector<CBurnHoursInfo> read(static_cast<size_t>(n));
    for (CBurnHoursInfo& e : read) e.Serialize(ar);
    entries = std::move(read);
}

}  // namespace ashvale
