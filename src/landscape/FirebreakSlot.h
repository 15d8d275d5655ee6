// Ashvale - landscape
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ashvale {

/// One of the five vector firebreak slots of the landscape: a polygon or line shapefile with a width
/// in metres, and the bytes of its four files so that transport files can carry them.
class CFirebreakSlot {
public:
    static constexpr float kDefaultWidth = 100.0f;
    static constexpr float kMinWidth = 0.01f;
    static constexpr float kMaxWidth = 500.0f;

    bool IsUsed() const { return !m_csPath.empty(); }
    /// Empties the path and the contents; the width goes back to 100 m.
    void Reset();
    /// Reads the four files of the slot's path: the ".shp" from the path itself, the others from the
    /// path without its last four characters when they are ".shp" (in any letter case), otherwise from
    /// the whole path with the extension appended. ".prj" is read only when `withProjection`. A file
    /// that cannot be read gives empty contents; an empty path gives empty contents throughout.
    void ReadContents(bool withProjection = true);
    /// The path of one companion file (extension given with its dot, e.g. ".dbf").
    std::string CompanionPath(const std::string& extension) const;

    std::string m_csPath;
    float m_fWidth = kDefaultWidth;
    std::vector<uint8_t> m_aShp;
    std::vector<uint8_t> m_aShx;
    std::vector<uint8_t> m_aDbf;
    std::vector<uint8_t> m_aPrj;
};

/// The whole contents of a file; empty when it cannot be read.
std::vector<uint8_t> ReadFileBytes(const std::string& path);

}  // namespace ashvale
