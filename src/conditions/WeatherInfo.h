// Ashvale - burning conditions
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ashvale {

class CArchive;

/// A fire weather list chosen for the project: its path and name, and in transport files its bytes.
class CWeatherInfo {
public:
    /// Path and name; in a transport file also the file's bytes. Storing a transport record reads the
    /// file when the bytes are not held yet; loading one writes the bytes to a new temporary file
    /// (prefix "ASV") and points the path at it. Throws the archive's
    /// exception when the temporary file cannot be written.
    void Serialize(CArchive& ar, bool transport);
    /// Sets the path and the name (the file name without folder and extension).
    void SetPath(const std::string& path);

    std::string m_csPath;
    std::string m_csName;
    std::vector<uint8_t> m_aFileBytes;
};

}  // namespace ashvale
