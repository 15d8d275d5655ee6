// Ashvale - platform layer
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ashvale {

/// True when the two paths name one file, through any spelling ("a/../b", "\\" or "/"), symbolic link
/// or hard link. Paths of files that do not exist yet compare by their resolved folders and names.
bool SameFile(const std::string& a, const std::string& b);

/// The first output that is one of the inputs, or (unless `outputsMayShare`) the same file as an
/// earlier output, with the path it clashes with and whether that one is an input. Empty paths are
/// skipped.
struct PathClash {
    std::string output;
    std::string other;
    bool otherIsInput = false;
};
std::optional<PathClash> FindPathClash(const std::vector<std::string>& inputs, const std::vector<std::string>& outputs,
                                       bool outputsMayShare = false);

}  // namespace ashvale
