// Ashvale - platform layer
#include "platform/TempFiles.h"

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace ashvale {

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
    int fd = mkstemp(buffer.data());
    if (fd < 0) return {};
    close(fd);
    return std::string(buffer.data());
}

}  // namespace ashvale
