// Ashvale - platform layer
#include "platform/Folders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

namespace ashvale {

namespace {

// Picks the debug trace's place from the environment and makes folders private to the user. An
// XDG_STATE_HOME or HOME that is unset or not absolute is passed over, which ends at a per-user
// folder under /tmp.
std::string StateFolder() {
    if (const char* state = std::getenv("XDG_STATE_HOME"); state && *state == '/') return state;
    if (const char* home = std::getenv("HOME"); home && *home == '/') return std::string(home) + "/.local/state";
    return "/tmp/ashvale-" + std::to_string(::getuid());
}

}  // namespace

std::string DebugTracePath() {
    return StateFolder() + "/ashvale/sim.log";
}

bool MakePrivateFolder(const std::string& folder) {
    if (folder.empty()) return false;
    // Starting at 1 skips a leading "/": "/a/b" makes "/a", then "/a/b".
    for (size_t slash = folder.find('/', 1); ; slash = folder.find('/', slash + 1)) {
        const std::string part = folder.substr(0, slash);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
        if (slash == std::string::npos) break;
    }
    // EEXIST was accepted above for a file or link too, so what now stands there is checked.
    struct stat st {};
    return ::lstat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
           (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

}  // namespace ashvale
