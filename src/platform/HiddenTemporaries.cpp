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
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace ashvale {

namespace {

constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr size_t kRandomLength = 6;
constexpr char kSignature[] = ".ashvale-";
constexpr char kMarker[] = ".tmp";
constexpr size_t kNameMax = 255;  // bytes of one file name on the usual file systems

std::string FolderPath(const std::string& folder) {
    return folder.empty() ? std::string(".") : folder;
}

int OpenFolder(const std::string& folder) {
    return ::open(FolderPath(folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

bool IsLetterOrDigit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// `name` cut to at most `bytes`, never inside a UTF-8 character.
std::string CutName(const std::string& name, size_t bytes) {
    if (name.size() <= bytes) return name;
    size_t end = bytes;
    while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0u) == 0x80u) --end;
    return name.substr(0, end);
}

// Whether the process that made a temporary is gone: no such process (one of another user that is
// alive answers EPERM and counts as alive).
bool ProcessGone(long pid) {
    if (pid <= 0 || pid == static_cast<long>(::getpid())) return false;
    return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

}  // namespace

std::string TemporaryNameFor(const std::string& folder, const std::string& name, const std::string& extension) {
    thread_local std::mt19937_64 random = [] {
        std::random_device seed;
        return std::mt19937_64((static_cast<uint64_t>(seed()) << 32) ^ seed() ^ static_cast<uint64_t>(::getpid()));
    }();
    std::string suffix(kRandomLength, 'x');
    for (char& c : suffix) c = kLetters[random() % (sizeof(kLetters) - 1)];
    const std::string signature = kSignature + std::to_string(::getpid()) + "-" + suffix + kMarker + extension;
    // A long target name is cut so that the temporary is still a name the system accepts.
    const size_t room = kNameMax > signature.size() + 2 ? kNameMax - signature.size() - 1 : 1;
    return folder + "." + CutName(name, room) + signature;
}

long TemporaryMaker(const std::string& name) {
    // ".<name>.ashvale-<process id>-<6 letters or digits>.tmp", then nothing or an extension; the
    // signature is looked for from the end, as the name may hold anything.
    if (name.size() < 2 || name[0] != '.') return 0;
    const size_t signatureLength = std::strlen(kSignature), markerLength = std::strlen(kMarker);
    for (size_t at = name.rfind(kSignature); at != std::string::npos && at >= 1;
         at = at == 0 ? std::string::npos : name.rfind(kSignature, at - 1)) {
        size_t k = at + signatureLength;
        const size_t digits = k;
        while (k < name.size() && name[k] >= '0' && name[k] <= '9') ++k;
        if (k == digits || k - digits > 10 || k >= name.size() || name[k] != '-') continue;
        const size_t randomStart = k + 1;
        if (randomStart + kRandomLength + markerLength > name.size()) continue;
        bool random = true;
        for (size_t r = randomStart; r < randomStart + kRandomLength && random; ++r) random = IsLetterOrDigit(name[r]);
        const size_t marker = randomStart + kRandomLength;
        if (!random || name.compare(marker, markerLength, kMarker) != 0) continue;
        const size_t end = marker + markerLength;
        if (end != name.size() && name[end] != '.') continue;
        if (at < 2) continue;  // no target name before the signature
        return std::stol(name.substr(digits, k - digits));
    }
    return 0;
}

bool IsTemporaryName(const std::string& name) {
    return TemporaryMaker(name) > 0;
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
    const int listing = ::dup(fd);
    DIR* dir = listing >= 0 ? ::fdopendir(listing) : nullptr;
    if (!dir) {
        if (listing >= 0) ::close(listing);
        ::close(fd);
        return false;
    }
    // Only this program's temporaries (by their signature), of this user, whose process is gone.
    std::vector<std::string> leftovers;
    const uid_t user = ::geteuid();
    while (const dirent* entry = ::readdir(dir)) {
        struct stat st {};
        if (ProcessGone(TemporaryMaker(entry->d_name)) && ::fstatat(fd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 &&
            st.st_uid == user)
            leftovers.emplace_back(entry->d_name);
    }
    ::closedir(dir);
    std::error_code ignored;  // (a read-only folder keeps them: nothing to be done there)
    for (const std::string& name : leftovers)
        std::filesystem::remove_all(std::filesystem::path(FolderPath(folder)) / name, ignored);
    ::close(fd);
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
