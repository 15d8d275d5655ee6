// Ashvale - burning conditions
#include "conditions/DistEntryDlg.h"

#include <climits>

#include "conditions/ConditionsStrings.h"
#include "conditions/DelimitedTextReader.h"
#include "platform/MessageFormat.h"

namespace ashvale {

// Checks the number first, then the percent, and stores both only when all checks pass, so a
// refused entry changes no member. The number must be from 1 to INT_MAX, tested as long long
// before it is narrowed, and the percent from 0 to 100 inclusive.
std::string CDistEntryDlg::OnOK() {
    long long number = 0;
    if (!CDelimitedTextReader::ReadInteger(m_csNumber, number) || number > INT_MAX || number < INT_MIN)
        return ConditionsText(IDS_COND_INVALID_NUMBER);
    if (number <= 0) return ConditionsText(IDS_COND_NUMBER_OUT_OF_RANGE);
    double percent = 0.0;
    if (!CDelimitedTextReader::ReadDecimal(m_csPercent, percent)) return ConditionsText(IDS_COND_INVALID_PERCENT);
    if (percent < 0.0 || percent > 100.0) return ConditionsText(IDS_COND_PERCENT_OUT_OF_RANGE);
    m_nValue = static_cast<int>(number);
    m_dPercent = percent;
    m_csNumber = StringPrintf("%4d", m_nValue);
    m_csPercent = StringPrintf("%8.4lf", m_dPercent);
    return {};
}

}  // namespace ashvale
