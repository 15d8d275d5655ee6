// Ashvale - engine interface
#include "engine/RunDiagnostics.h"

#include <cstdarg>

#include "platform/Paths.h"
#include "platform/RunLog.h"

namespace ashvale {

bool CDebugTrace::OpenFor(const std::string& bpMapFile, const std::string& path) {
    Close();
    const std::string title = FileTitleOf(bpMapFile);
    if (title.empty() || title[0] != '_') return false;
    std::lock_guard lock(m_mutex);
    m_file = std::fopen(path.c_str(), "w");
    if (m_file) std::setvbuf(m_file, nullptr, _IONBF, 0);
    return m_file != nullptr;
}

void CDebugTrace::Close() {
    std::lock_guard lock(m_mutex);
    if (m_file) std::fclose(m_file);
    m_file = nullptr;
}

void CDebugTrace::Write(const std::string& text) {
    std::lock_guard lock(m_mutex);
    if (m_file) std::fwrite(text.data(), 1, text.size(), m_file);
}

void CDebugTrace::Printf(const char* format, ...) {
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
    if (!m_path.empty()) AppendToFile(m_path, entry);
    if (m_trace) m_trace->Write(entry);
}

}  // namespace ashvale
