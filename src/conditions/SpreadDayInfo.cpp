// Ashvale - burning conditions
#include "conditions/SpreadDayInfo.h"

#include "conditions/ConditionsStrings.h"
#include "platform/Archive.h"

namespace ashvale {

// Stores the spread-event days of a fire zone as a distribution record followed by the zone code,
// and whole arrays of such entries as a count and their records. Reading must follow the order of
// writing exactly.
void CSpreadDayInfo::Serialize(CArchive& ar) {
    CDistributionInfo::Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteInt32(1);
        ar.WriteInt32(m_nFireZone);
    } else {
        ar.ReadInt32();
        m_nFireZone = ar.ReadInt32();
    }
}

bool CSpreadDayInfo::AcceptField(int column, double x, int& value, double& percent, double& cumulative) {
    return AcceptByVocabulary(column, x, {"sp_ev_days", "j_prop"}, 1, value, percent, cumulative);
}

std::string CSpreadDayInfo::ColumnTitle() const { return ConditionsText(IDS_COND_DAYS); }

// CopyFrom brings the table; the other three members are assigned here.
void CSpreadDayInfo::CopyEntry(const CSpreadDayInfo& other) {
    CopyFrom(other);
    m_bUseDistribution = other.m_bUseDistribution;
    m_nConstant = other.m_nConstant;
    m_nFireZone = other.m_nFireZone;
}

void CSpreadDayInfo::SerializeArray(CArchive& ar, std::vector<CSpreadDayInfo>& entries) {
    if (ar.IsStoring()) {
        ar.WriteCount(entries.size());
        for (CSpreadDayInfo& e : entries) e.Serialize(ar);
        return;
    }
    // With 400 bytes remaining, at most 10 entries are accepted.
    uint64_t n = ar.ReadCount();
    // every record holds at least 40 bytes; refuse a count the data cannot hold
    if (n > ar.Remaining() / 40) ar.ThrowBadSchema("spread-event day entries");
    std::vector<CSpreadDayInfo> read(static_cast<size_t>(n));
    for (CSpreadDayInfo& e : read) e.Serialize(ar);
    // The caller's entries are replaced after the whole array has been read, so an exception on
    // the way leaves them unchanged.
    entries = std::move(read);
}

}  // namespace ashvale
