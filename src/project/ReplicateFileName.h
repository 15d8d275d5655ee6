// Ashvale - project model
#pragma once

#include <string>

namespace ashvale {

/// Base and extension of one output path of a replication, so that numbered copies can be named.
class CReplicateFileName {
public:
    virtual ~CReplicateFileName() = default;

    /// Splits a path: the extension runs from the last "." of the last path component (dot included,
    /// empty when that component has none); the base is the rest.
    void Split(const std::string& path);
    /// base + "_" + index with at least `digits` digits, zero-padded, + extension.
    std::string NumberedName(int index, int digits) const;
    /// base + extension.
    std::string PlainName() const { return m_csBase + m_csExtension; }

    std::string m_csBase;
    std::string m_csExtension;
};

}  // namespace ashvale
