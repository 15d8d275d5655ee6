// Ashvale - burning conditions
#include "conditions/SpreadDaysTable.h"

#include "conditions/ConditionsStrings.h"
#include "platform/Archive.h"

namespace ashvale {

// Reads and writes a bare table of day values with their percentages, and supplies the column
// names and title the table needs.
void CSpreadDaysTable::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar.WriteInt64(static_cast<int64_t>(m_aEntries.size()));
        for (const PercentEntry& e : m_aEntries) {
            ar.WriteInt32(e.m_nValue);
            ar.WriteDouble(e.m_dPercent);
            ar.WriteDouble(e.m_dCumPercent);
        }
        return;
    }
    int64_t n = ar.ReadInt64();
    // A row takes 20 bytes, 4 for the value and 8 for each double, so 100 remaining bytes allow at
    // most 5 rows. The check comes before the vector is allocated.
    if (n < 0 || static_cast<uint64_t>(n) > ar.Remaining() / 20) ar.ThrowBadSchema("spread days row count");
    std::vector<PercentEntry> rows(static_cast<size_t>(n));
    for (PercentEntry& e : rows) {
        e.m_nValue = ar.ReadInt32();
        e.m_dPercent = ar.ReadDouble();
        e.m_dCumPercent = ar.ReadDouble();
    }
    // Replaces the table once all rows are read.
    m_aEntries = std::move(rows);
}

bool CSpreadDaysTable::AcceptField(int column, double x, int& value, double& percent, double& cumulative) {
    return AcceptByVocabulary(column, x, {"sp_ev_days", "j_prop"}, 1, value, percent, cumulative);
}

std::string CSpreadDaysTable::ColumnTitle() const { return ConditionsText(IDS_COND_DAYS); }

}  // namespace ashvale
