// Ashvale - ignitions
#pragma once

#include <string>

namespace ashvale {

/// A rules file listed by project files before version 9 (`m_aRuleFiles`): its path and name. The file
/// is a plain archive holding one ignition restrictions record.
class CIgnitionRulesInfo {
public:
    std::string m_csPath;
    std::string m_csName;
};

}  // namespace ashvale
