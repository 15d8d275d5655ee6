// Ashvale - platform: the files that come with the program (its modules and helper executables)
#include "platform/ProgramFiles.h"

#include <unistd.h>

#include <climits>
#include <filesystem>

namespace ashvale {

// Finds the program's companion files from the running executable's own location, which
// ExecutablePath reads anew on each call. readlink adds no terminating null, so the string is
// built from the returned length.
std::string ExecutablePath() {
    char buffer[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
    return n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string();
}

std::string BesideExecutable(const std::string& name) {
    const std::string executable = ExecutablePath();
    // With the executable's path unknown, the bare name is returned.
    return executable.empty() ? name : (std::filesystem::path(executable).parent_path() / name).string();
}

std::vector<std::string> ModuleCandidates(const std::string& name) {
    namespace fs = std::filesystem;
    std::vector<std::string> candidates;
    const std::string executable = ExecutablePath();
    if (!executable.empty()) {
        const fs::path folder = fs::path(executable).parent_path();
        candidates.push_back((folder / name).string());
        // Removes ".." steps by text alone, without looking at the disk.
        candidates.push_back((folder / ASHVALE_INSTALLED_MODULES / name).lexically_normal().string());
    }
    const std::string built = (fs::path(ASHVALE_BUILT_MODULES) / name).string();
    // An executable running from the build folder already has this path first, so it is not listed
    // twice.
    if (candidates.empty() || candidates.front() != built) candidates.push_back(built);
    return candidates;
}

}  // namespace ashvale
