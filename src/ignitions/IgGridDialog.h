// Ashvale - ignitions
#pragma once

#include <string>

namespace ashvale {

class CCause;
class CSeason;

/// The rules of the "Add ignition grid" dialog: a file, a name and a season and a cause chosen from the
/// dictionary lists (positions in dictionary order, -1 for no choice).
class CIgGridDialog {
public:
    /// Empty on success (an empty name then becomes the file name without folder and extension, and
    /// the codes are set); otherwise the message of the first failing check.
    std::string OnOK(const CSeason& seasons, const CCause& causes);

    std::string m_csFileName;
    std::string m_csName;
    int m_nSeasonIndex = 0;
    int m_nCauseIndex = 0;
    int m_nSeason = 0;
    int m_nCause = 0;
};

}  // namespace ashvale
