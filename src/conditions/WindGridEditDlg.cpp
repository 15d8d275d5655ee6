// Ashvale - burning conditions
#include "conditions/WindGridEditDlg.h"

#include "conditions/ConditionsStrings.h"
#include "conditions/DelimitedTextReader.h"

namespace ashvale {

std::string CWindGridEditDlg::Check(const std::string& fileName, const std::string& speed) {
    // The file name is tested first, so with both fields wrong only its message is returned.
    // Whether the file exists is not tested here.
    if (fileName.empty()) return ConditionsText(IDS_COND_WIND_NO_FILENAME);
    if (!CDelimitedTextReader::IsDigitsOnly(speed)) return ConditionsText(IDS_COND_WIND_SPEED_INVALID);
    return {};
}

}  // namespace ashvale
