// Ashvale - platform layer
#include "platform/RunLog.h"

#include <cstdio>

#include "platform/Paths.h"

namespace ashvale {

// Writes log text by opening, appending to and closing the file within one call. RunLog adds a
// path and an on/off flag under a mutex; Open must come first, since Append writes nothing yet
// returns true until then.
bool AppendToFile(const std::string& path, const std::string& text) {
    if (path.empty()) return false;
    std::FILE* f = std::fopen(NativePath(path).c_str(), "ab");
    if (!f) return false;
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    // fclose stands first so that it runs even after a short write; it can itself fail while
    // flushing.
    ok = std::fclose(f) == 0 && ok;
    return ok;
}

void RunLog::Open(const std::string& path) {
    std::lock_guard lock(m_mutex);
    m_path = path;
    m_enabled = true;
    DeleteFileQuietly(path);
}

bool RunLog::Append(const std::string& text) {
    std::lock_guard lock(m_mutex);
    if (!m_enabled) return true;
    return AppendToFile(m_path, text);
}

void RunLog::Disable() {
    std::lock_guard lock(m_mutex);
    m_enabled = false;
}

}  // namespace ashvale
