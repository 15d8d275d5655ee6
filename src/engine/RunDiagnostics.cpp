// Ashvale - engine interface
#include "engine/RunDiagnostics.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdarg>

#include "platform/Folders.h"
#include "platform/Paths.h"
#include "platform/RunLog.h"

namespace ashvale {

// Keeps a run's two diagnostic outputs, the debug trace and the error log, each behind its own
// mutex. A trace opens only for a map title starting with an underscore: "_test" qualifies, "test"
// or an empty title does not. Writers check the atomic flag first, then the file pointer under the
// lock. The error log either appends entries to its file or gathers them in memory while held, and
// echoes what goes through Write to the trace.
bool CDebugTrace::OpenFor(const std::string& bpMapFile, const std::string& path) {
    Close();
    const std::string title = FileTitleOf(bpMapFile);
    if (title.empty() || title[0] != '_') return false;
    // Only in a folder of this user's own, and never through a link planted at the file's name.
    std::string folder = FolderOf(path);
    if (!folder.empty()) folder.pop_back();
    if (!MakePrivateFolder(folder.empty() ? "." : folder)) return false;
    std::lock_guard lock(m_mutex);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    m_file = fd < 0 ? nullptr : ::fdopen(fd, "w");
    // When fdopen fails it does not take over the descriptor, so it is closed here.
    if (!m_file && fd >= 0) ::close(fd);
    if (m_file) std::setvbuf(m_file, nullptr, _IONBF, 0);
    m_on.store(m_file != nullptr, std::memory_order_release);
    return m_file != nullptr;
}

void CDebugTrace::Close() {
    std::lock_guard lock(m_mutex);
    m_on.store(false, std::memory_order_release);
    if (m_file) std::fclose(m_file);
    m_file = nullptr;
}

void CDebugTrace::Write(const std::string& text) {
    if (!IsOn()) return;
    std::lock_guard lock(m_mutex);
    // Checked again because Close may have run between the flag test and the lock.
    if (m_file) std::fwrite(text.data(), 1, text.size(), m_file);
}

void CDebugTrace::Printf(const char* format, ...) {
    if (!IsOn()) return;
    std::lock_guard lock(m_mutex);
    if (!m_file) return;
    va_list args;
    va_start(args, format);
    std::vfprintf(m_file, format, args);
    va_end(args);
}

void CRunErrorLog::Write(const std::string& tag, const std::string& text) {
    const std::string entry = tag + " " + text + "\n";
    std::lock_guard lock(m_mutex);
    if (m_bHeld) m_held += entry;
    else if (!m_path.empty()) AppendToFile(m_path, entry);
    // Runs with the log's lock held, so the lock order is log, then trace; held entries are echoed
    // too.
    if (m_trace) m_trace->Write(entry);
}

void CRunErrorLog::Hold(bool held) {
    std::lock_guard lock(m_mutex);
    // Releasing the hold writes nothing; entries already gathered stay until TakeHeld.
    m_bHeld = held;
}

std::string CRunErrorLog::TakeHeld() {
    std::lock_guard lock(m_mutex);
    std::string held;
    held.swap(m_held);
    return held;
}

void CRunErrorLog::WriteEntries(const std::string& entries) {
    if (entries.empty()) return;
    std::lock_guard lock(m_mutex);
    if (m_bHeld) m_held += entries;
    else if (!m_path.empty()) AppendToFile(m_path, entries);
}

}  // namespace ashvale
