// Ashvale - burning conditions
#include "conditions/DistributionInfoDlg.h"

#include "conditions/ConditionsStrings.h"
#include "conditions/DelimitedTextReader.h"
#include "platform/MessageFormat.h"
#include "platform/Reporter.h"

namespace ashvale {

namespace {
// Lets the user choose between a fixed number of burning hours and a distribution for one entry.
// Open fills the fields, PrepareDistribution gives an empty table a starting row, and OnOK writes
// the choice into the entry.
bool ReadHours(const std::string& text, int& hours) {
    long long v = 0;
    if (!CDelimitedTextReader::ReadInteger(text, v) || v < 1 || v > 24) return false;
    hours = static_cast<int>(v);
    return true;
}
}  // namespace

void CDistributionInfoDlg::Open(const CBurnHoursInfo& entry) {
    m_nRadio = entry.m_bUseDistribution ? 1 : 0;
    m_csHours = StringPrintf("%d", entry.m_nConstant);
}

void CDistributionInfoDlg::PrepareDistribution(CBurnHoursInfo& copy) const {
    if (!copy.IsEmpty()) return;
    int hours = copy.m_nConstant;
    // The result is ignored on purpose: ReadHours writes only on success, so an invalid field
    // leaves the entry's constant as the row's number.
    ReadHours(m_csHours, hours);
    copy.m_aEntries.push_back(PercentEntry{hours, 100.0, 100.0});
}

bool CDistributionInfoDlg::OnOK(CBurnHoursInfo& entry, IReporter& reporter) {
    int hours = 0;
    if (!ReadHours(m_csHours, hours)) {
        reporter.MessageBox(ConditionsText(IDS_COND_HOURS_RANGE));
        return false;
    }
    // Stored before the table check, so an entry refused for an empty table already holds the new
    // constant and switch.
    entry.m_nConstant = hours;
    if (m_nRadio == 1) {
        entry.m_bUseDistribution = 1;
        if (entry.IsEmpty()) {
            reporter.MessageBox(ConditionsText(IDS_COND_TABLE_EMPTY));
            return false;
        }
    } else {
        entry.m_bUseDistribution = 0;
    }
    return true;
}

}  // namespace ashvale
