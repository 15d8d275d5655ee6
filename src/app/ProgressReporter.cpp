// Ashvale - application shell: the reporter of head-less runs
#include "app/ProgressReporter.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace ashvale::app {

CProgressReporter::CProgressReporter(bool bar) : m_bar(bar) {}

CProgressReporter::~CProgressReporter() {
    Finish();
}

void CProgressReporter::Finish() {
    std::lock_guard lock(m_mutex);
    if (m_lineOpen) std::fputc('\n', stderr);
    m_lineOpen = false;
}

void CProgressReporter::MessageBox(const std::string& text, Kind kind) {
    std::lock_guard lock(m_mutex);
    if (m_lineOpen) std::fputc('\n', stderr);
    m_lineOpen = false;
    const char* label = kind == Kind::Error ? "error: " : kind == Kind::Warning ? "warning: " : "";
    std::fprintf(stderr, "ashvale: %s%s\n", label, text.c_str());
    std::fflush(stderr);
}

bool CProgressReporter::ParseProgress(const std::string& text, long& done, long& total) {
    long numbers[2];
    int found = 0;
    for (size_t i = 0; i < text.size() && found < 2;) {
        if (std::isdigit(static_cast<unsigned char>(text[i]))) {
            numbers[found++] = std::strtol(text.c_str() + i, nullptr, 10);
            while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
        } else {
            ++i;
        }
    }
    if (found < 2 || numbers[1] <= 0) return false;
    done = numbers[0];
    total = numbers[1];
    return true;
}

void CProgressReporter::SetStatusText(const std::string& text) {
    if (!m_bar) return;
    long done = 0, total = 0;
    if (!ParseProgress(text, done, total)) return;
    std::lock_guard lock(m_mutex);
    const int permille = static_cast<int>(1000 * std::min(done, total) / total);
    if (permille == m_lastPermille) return;
    m_lastPermille = permille;
    constexpr int kWidth = 40;
    const int filled = permille * kWidth / 1000;
    std::string bar(static_cast<size_t>(filled), '#');
    bar.resize(kWidth, '.');
    std::fprintf(stderr, "\r[%s] %5.1f%%  %ld/%ld", bar.c_str(), permille / 10.0, done, total);
    std::fflush(stderr);
    m_lineOpen = true;
}

}  // namespace ashvale::app
