// Ashvale - burning conditions
#include "conditions/SpreadEventsDialog.h"

#include "conditions/ConditionsStrings.h"
#include "conditions/DelimitedTextReader.h"
#include "platform/MessageFormat.h"
#include "platform/Reporter.h"

namespace ashvale {

// Carries an entry's switch and constant into the dialog's fields and back again after checking
// them; a refused OK leaves the entry untouched.
void CSpreadEventsDialog::Open(const CSpreadDayInfo& entry) {
    m_nRadio = entry.m_bUseDistribution ? 1 : 0;
    m_csNumber = StringPrintf("%d", entry.m_nConstant);
}

bool CSpreadEventsDialog::OnOK(CSpreadDayInfo& entry, IReporter& reporter) {
    m_bFocusNumber = false;
    // Nine digits reach at most 999999999, which fits an int, so std::stoi cannot overflow.
    bool digits = CDelimitedTextReader::IsDigitsOnly(m_csNumber) && m_csNumber.size() <= 9;
    // With the distribution chosen, unusable text is no error and the old constant is kept.
    int number = digits ? std::stoi(m_csNumber) : entry.m_nConstant;
    if (m_nRadio == 1 && entry.IsEmpty()) {
        reporter.MessageBox(ConditionsText(IDS_COND_TABLE_EMPTY));
        return false;
    }
    if (m_nRadio == 0 && (!digits || number <= 0)) {
        reporter.MessageBox(ConditionsText(IDS_COND_SPREAD_DAYS_POSITIVE));
        m_bFocusNumber = true;
        return false;
    }
    entry.m_bUseDistribution = m_nRadio;
    entry.m_nConstant = number;
    return true;
}

}  // namespace ashvale
