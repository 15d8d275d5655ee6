// Ashvale - burning conditions
#pragma once

#include <string>

namespace ashvale {

/// The rules of the wind grid entry dialog: a file name and a speed of digits only.
class CWindGridEditDlg {
public:
    /// Empty when both fields are fine, else the message.
    static std::string Check(const std::string& fileName, const std::string& speed);
};

}  // namespace ashvale
