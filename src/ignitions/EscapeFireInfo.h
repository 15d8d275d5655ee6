// Ashvale - ignitions
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ashvale {

/// What older project files kept of a fire-number distribution: its file name, a second text and the
/// file's bytes. Filled by the project loader and handed to the fire-number table's import; no record
/// of its own.
class CEscapeFireInfo {
public:
    std::string m_csFileName;
    std::string m_csText;
    std::vector<uint8_t> m_aFileBytes;
};

}  // namespace ashvale
