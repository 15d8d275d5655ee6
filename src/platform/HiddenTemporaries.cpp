// Ashvale - platform layer
#include "platform/HiddenTemporaries.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <random>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace ashvale {

namespace {

// Names, makes and clears the hidden temporaries that writers keep beside their targets. A claim
// is a shared flock on the folder itself, and the clean-up asks for the exclusive lock without
// waiting, so it goes ahead only when no claim is held. Leftovers are recognised by the form of
// their name alone, so TemporaryNameFor and IsTemporaryName must change together. A writer takes
// its claim before it makes a temporary, or a clean-up could remove it as a leftover.
constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr size_t kRandomLength = 8;
constexpr char kMarker[] = ".tmp";

std::string FolderPath(const std::string& folder) {
    return folder.empty() ? std::string(".") : folder;
}

int OpenFolder(const std::string& folder) {
    return ::open(FolderPath(folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

bool IsLetterOrDigit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

}  // namespace

std::string TemporaryNameFor(const std::string& folder, const std::string& name, const std::string& extension) {
    // One generator for each thread, seeded at its first use, so drawing a name needs no lock.
    thread_local std::mt19937_64 random = [] {
        std::random_device seed;
        return std::mt19937_64((static_cast<uint64_t>(seed()) << 32) ^ seed() ^ static_cast<uint64_t>(::getpid()));
    }();
    std::string suffix(kRandomLength, 'x');
    // The -1 leaves out the array's closing zero, which must not get into a name.
    for (char& c : suffix) c = kLetters[random() % (sizeof(kLetters) - 1)];
    return folder + "." + name + "." + suffix + kMarker + extension;
}

bool IsTemporaryName(const std::string& name) {
    // ".<name>.<8 letters or digits>.tmp", then nothing or an extension: the marker may occur more
    // than once (".x.tmp.12345678.tmp"), so every place is tried.
    const size_t markerLength = std::strlen(kMarker);
    if (name.empty() || name[0] != '.') return false;
    for (size_t at = name.find(kMarker, 1); at != std::string::npos; at = name.find(kMarker, at + 1)) {
        const size_t end = at + markerLength;
        if (end != name.size() && name[end] != '.') continue;
        // At least 10 characters must precede the marker, so the index below cannot wrap and the
        // dot found is not the leading one. In ".a.12345678.tmp" the marker is at 11 and the dot
        // before the letters at 2.
        if (at < kRandomLength + 2 || name[at - kRandomLength - 1] != '.') continue;
        bool random = true;
        for (size_t k = at - kRandomLength; k < at && random; ++k) random = IsLetterOrDigit(name[k]);
        if (random) return true;
    }
    return false;
}

CFolderClaim::CFolderClaim(const std::string& folder) : m_fd(OpenFolder(folder)) {
    if (m_fd < 0) return;
    int result;
    // Waits while a clean-up holds the exclusive lock; a signal that interrupts the wait only
    // starts it again.
    while ((result = ::flock(m_fd, LOCK_SH)) != 0 && errno == EINTR) {
    }
    if (result != 0) {
        ::close(m_fd);
        // Marks the claim as empty, so that the destructor does not close the descriptor a second
        // time.
        m_fd = -1;
    }
}

CFolderClaim::~CFolderClaim() {
    if (m_fd >= 0) ::close(m_fd);  // (which ends the lock)
}

std::string CreateTemporaryFolder(const std::string& folder, const std::string& name, int& error) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string candidate = TemporaryNameFor(folder, name);
        // mkdir tests and creates in one step, so two writers cannot both get the same folder; a
        // name already taken leads to another draw.
        if (::mkdir(candidate.c_str(), 0777) == 0) return candidate;
        if (errno != EEXIST) {
            error = errno;
            return {};
        }
    }
    error = EEXIST;
    return {};
}

bool RemoveLeftovers(const std::string& folder) {
    const int fd = OpenFolder(folder);
    if (fd < 0) return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {  // a writer is at work: its temporaries are not leftovers
        ::close(fd);
        return false;
    }
    // closedir() closes the descriptor it was given. The duplicate shares the lock with fd, which
    // therefore holds it until the removals are done.
    const int listing = ::dup(fd);
    DIR* dir = listing >= 0 ? ::fdopendir(listing) : nullptr;
    if (!dir) {
        if (listing >= 0) ::close(listing);
        ::close(fd);
        return false;
    }
    // Names are gathered first, so that the folder does not change while it is being read.
    std::vector<std::string> leftovers;
    while (const dirent* entry = ::readdir(dir))
        if (IsTemporaryName(entry->d_name)) leftovers.emplace_back(entry->d_name);
    ::closedir(dir);
    std::error_code ignored;  // (a read-only folder keeps them: nothing to be done there)
    for (const std::string& name : leftovers)
        std::filesystem::remove_all(std::filesystem::path(FolderPath(folder)) / name, ignored);
    ::close(fd);
    // True even if some removals failed, so RemoveLeftoversOnce will not try this folder again.
    return true;
}

void RemoveLeftoversOnce(const std::string& folder) {
    // By the folder's name: one folder named two ways is merely cleared twice.
    static std::mutex mutex;
    static std::set<std::string> cleared;
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (cleared.count(folder)) return;
    }
    // Runs without the mutex, so a slow clean-up does not hold up writers in other folders. A
    // failure is not noted, and the next call tries again.
    if (!RemoveLeftovers(folder)) return;
    std::lock_guard<std::mutex> lock(mutex);
    cleared.insert(folder);
}

}  // namespace ashvale
