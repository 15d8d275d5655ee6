// Ashvale - project model
#include "project/ReplicateFileName.h"

#include "platform/MessageFormat.h"
#include "platform/Paths.h"

namespace ashvale {

// Splits an output path so that a number can go before the extension: "out/map.tif" with index 7
// and 3 digits becomes "out/map_007.tif".
void CReplicateFileName::Split(const std::string& path) {
    m_csExtension = ExtensionOf(path);
    m_csBase = path.substr(0, path.size() - m_csExtension.size());
}

std::string CReplicateFileName::NumberedName(int index, int digits) const {
    return m_csBase + StringPrintf("_%.*d", digits, index) + m_csExtension;
}

}  // namespace ashvale
