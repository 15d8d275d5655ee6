// Ashvale - platform layer
#include "platform/TempFiles.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace ashvale {

// Reserves unique names in the temporary folder, fills companion files beside them and removes
// both again. The folder is looked up on each call, so TMPDIR must stay unchanged between
// MakeTempFile and DeleteTemporaryCopy for the name to be recognised.
std::string TempFolder() {
    const char* dir = std::getenv("TMPDIR");
    struct stat st {};
    if (dir && *dir && stat(dir, &st) == 0 && S_ISDIR(st.st_mode)) {
        std::string folder = dir;
        while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
        return folder;
    }
    return "/tmp";
}

std::string MakeTempFile(const std::string& prefix) {
    std::string pattern = TempFolder() + "/" + prefix + "XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    // mkstemp replaces the six X characters in place, hence the writable, null-terminated buffer.
    int fd = mkstemp(buffer.data());
    if (fd < 0) return {};
    close(fd);
    return std::string(buffer.data());
}

bool WriteNewFile(const std::string& path, std::string_view bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    bool ok = true;
    while (ok && !bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        // A signal that interrupts the write before any byte is written only causes a retry.
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) bytes.remove_prefix(static_cast<size_t>(n));
    }
    // close comes first so that the descriptor is released even after a failed write.
    return ::close(fd) == 0 && ok;
}

void DeleteTemporaryCopy(const std::string& path) {
    if (path.empty()) return;
    ::unlink(path.c_str());
    const size_t slash = path.rfind('/'), dot = path.rfind('.');
    if (slash == std::string::npos || dot == std::string::npos || dot < slash) return;
    const std::string base = path.substr(0, dot);
    // For "/tmp/ASVx1.PRJ" the base is "/tmp/ASVx1"; it passes when the temporary folder is
    // "/tmp".
    if (path.substr(0, slash) != TempFolder() || base.compare(slash + 1, 3, "ASV") != 0) return;
    for (const char* extension : {".ASC", ".PRJ", ".asc", ".prj", ".shp", ".shx", ".dbf", ".csv"}) {
        struct stat st {};
        if (::lstat((base + extension).c_str(), &st) == 0) return;  // a companion still uses the name
    }
    ::unlink(base.c_str());
}

}  // namespace ashvale
