// Ashvale - platform layer
#include "platform/SameFile.h"

#include <filesystem>
#include <sys/stat.h>

#include "platform/Paths.h"

namespace ashvale {

namespace {

std::string Resolved(const std::string& path) {
    std::error_code ec;
    std::filesystem::path p = std::filesystem::weakly_canonical(std::filesystem::absolute(NativePath(path), ec), ec);
    return ec ? NativePath(path) : p.lexically_normal().string();
}

}  // namespace

bool SameFile(const std::string& a, const std::string& b) {
    if (a.empty() || b.empty()) return false;
    struct stat sa {}, sb {};
    if (::stat(NativePath(a).c_str(), &sa) == 0 && ::stat(NativePath(b).c_str(), &sb) == 0)
        return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    return Resolved(a) == Resolved(b);
}

std::optional<PathClash> FindPathClash(const std::vector<std::string>& inputs, const std::vector<std::string>& outputs,
                                       bool outputsMayShare) {
    for (size_t k = 0; k < outputs.size(); ++k) {
        if (outputs[k].empty()) continue;
        for (const std::string& input : inputs)
            if (SameFile(outputs[k], input)) return PathClash{outputs[k], input, true};
        for (size_t e = 0; !outputsMayShare && e < k; ++e)
            if (SameFile(outputs[k], outputs[e])) return PathClash{outputs[k], outputs[e], false};
    }
    return std::nullopt;
}

}  // namespace ashvale
