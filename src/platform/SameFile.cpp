// Ashvale - platform layer
#include "platform/SameFile.h"

#include <filesystem>
#include <sys/stat.h>

#include "platform/Paths.h"

namespace ashvale {

namespace {

// Decides whether paths lead to the same file and finds the first clash among lists of them. A
// FileIdentity looks its path up on disk once, and Same then compares two identities without going
// back to the disk. FindPathClash builds the identities first, then compares each output with the
// inputs and the earlier outputs.
std::string Resolved(const std::string& path) {
    std::error_code ec;
    std::filesystem::path p = std::filesystem::weakly_canonical(std::filesystem::absolute(NativePath(path), ec), ec);
    return ec ? NativePath(path) : p.lexically_normal().string();
}

// What SameFile compares of a path, found once: a run checks every pair of its outputs.
struct FileIdentity {
    bool empty = true;
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    std::string resolved;

    explicit FileIdentity(const std::string& path) : empty(path.empty()) {
        // An empty path skips the lookup and matches nothing, not even another empty path.
        if (empty) return;
        struct stat st {};
        exists = ::stat(NativePath(path).c_str(), &st) == 0;
        device = st.st_dev;
        inode = st.st_ino;
        resolved = Resolved(path);
    }
    bool Same(const FileIdentity& other) const {
        if (empty || other.empty) return false;
        // Device and inode settle it when both files exist, which catches hard links whose
        // resolved names differ.
        if (exists && other.exists) return device == other.device && inode == other.inode;
        return resolved == other.resolved;
    }
};

}  // namespace

bool SameFile(const std::string& a, const std::string& b) {
    return FileIdentity(a).Same(FileIdentity(b));
}

std::optional<PathClash> FindPathClash(const std::vector<std::string>& inputs, const std::vector<std::string>& outputs,
                                       bool outputsMayShare) {
    std::vector<FileIdentity> in, out;
    for (const std::string& path : inputs) in.emplace_back(path);
    for (const std::string& path : outputs) out.emplace_back(path);
    for (size_t k = 0; k < outputs.size(); ++k) {
        if (outputs[k].empty()) continue;
        for (size_t i = 0; i < inputs.size(); ++i)
            if (out[k].Same(in[i])) return PathClash{outputs[k], inputs[i], true};
        // e stays below k, so each pair is compared once: outputs A, B, A clash at k = 2, e = 0.
        for (size_t e = 0; !outputsMayShare && e < k; ++e)
            if (out[k].Same(out[e])) return PathClash{outputs[k], outputs[e], false};
    }
    return std::nullopt;
}

}  // namespace ashvale
