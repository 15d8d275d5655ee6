// Ashvale - application shell: the reporter of head-less runs
#include "app/ProgressReporter.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <vector>

#include "platform/MessageFormat.h"

namespace ashvale::app {

namespace {

// The whole numbers of a text, in order.
std::vector<long> Numbers(const std::string& text) {
    std::vector<long> numbers;
    for (size_t i = 0; i < text.size();) {
        if (std::isdigit(static_cast<unsigned char>(text[i]))) {
            numbers.push_back(std::strtol(text.c_str() + i, nullptr, 10));
            while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
        } else {
            ++i;
        }
    }
    return numbers;
}

}  // namespace

CProgressReporter::CProgressReporter(ProgressStyle style, std::FILE* out, std::function<std::time_t()> clock)
    : m_style(style), m_out(out), m_clock(std::move(clock)) {}

CProgressReporter::~CProgressReporter() {
    Finish();
}

ProgressStyle CProgressReporter::StyleFor(bool quiet) {
    if (quiet) return ProgressStyle::Quiet;
    return isatty(STDERR_FILENO) != 0 ? ProgressStyle::Bar : ProgressStyle::Lines;
}

void CProgressReporter::Finish(bool complete) {
    std::lock_guard lock(m_mutex);
    // the bar of work that ended well ends full
    if (m_lineOpen && complete) DrawBar(1000, m_lastDetail);
    if (m_lineOpen) std::fputc('\n', m_out);
    m_lineOpen = false;
}

void CProgressReporter::DrawBar(int permille, const std::string& detail) {
    constexpr int kWidth = 30;
    std::string bar(static_cast<size_t>(std::max(0, permille) * kWidth / 1000), '#');
    bar.resize(kWidth, '.');
    // "\033[K" clears what a longer earlier line left on the right
    std::fprintf(m_out, "\r[%s] %5.1f%%  %s\033[K", bar.c_str(), std::max(0, permille) / 10.0, detail.c_str());
    std::fflush(m_out);
    m_lineOpen = true;
}

void CProgressReporter::MessageBox(const std::string& text, Kind kind) {
    std::lock_guard lock(m_mutex);
    if (m_lineOpen) std::fputc('\n', m_out);
    m_lineOpen = false;
    // A message box that stops the work (a check the run fails) comes as a warning box in the window;
    // here the outcome line that follows tells whether it was fatal, so only errors carry a label.
    const char* label = kind == Kind::Error ? "error: " : "";
    std::fprintf(m_out, "ashvale: %s%s\n", label, text.c_str());
    std::fflush(m_out);
}

bool CProgressReporter::ParseProgress(const std::string& text, long& done, long& total) {
    const std::vector<long> n = Numbers(text);
    if (n.size() < 2 || n[1] <= 0) return false;
    done = n[0];
    total = n[1];
    return true;
}

std::string CProgressReporter::Estimate(long done, long total) const {
    // A status names the step that starts: the steps before it are done.
    const long finished = done - m_startDone;
    const std::time_t now = m_clock();
    if (finished <= 0 || now <= m_start) return {};
    const double perStep = static_cast<double>(now - m_start) / static_cast<double>(finished);
    const std::time_t end = now + static_cast<std::time_t>(perStep * static_cast<double>(total - done + 1) + 0.5);
    std::tm local{}, today{};
    char text[32] = "";
    if (!localtime_r(&end, &local) || !localtime_r(&now, &today)) return {};
    // an end on another day carries its date, in the form of the run log's times
    const bool sameDay = local.tm_yday == today.tm_yday && local.tm_year == today.tm_year;
    if (std::strftime(text, sizeof text, sameDay ? "%H:%M:%S" : "%d-%b-%y %H:%M:%S", &local) == 0) return {};
    return text;
}

void CProgressReporter::SetStatusText(const std::string& text) {
    if (m_style == ProgressStyle::Quiet) return;
    const std::vector<long> n = Numbers(text);
    if (n.size() < 2 || n[1] <= 0) return;
    const long total = n[1];
    std::lock_guard lock(m_mutex);
    // Workers start steps side by side, so their numbers arrive in any order: the progress is the
    // count of steps begun, each counted once.
    if (!m_seen.insert(n[0]).second) return;
    const long done = std::min(static_cast<long>(m_seen.size()), total);
    if (m_seen.size() == 1) {
        m_start = m_clock();
        m_startDone = done;
    }
    if (n.size() >= 3) m_fires += n[2];  // "... with N fires": the fires drawn for the step

    std::string detail = text;
    if (n.size() >= 3) detail += StringPrintf(", %ld fires so far", m_fires);
    const std::string end = Estimate(done, total);
    if (!end.empty()) detail += ", ends about " + end;

    if (m_style == ProgressStyle::Lines) {
        // A log gets a line per percent or per second, whichever comes less often, and the last step.
        const long percent = 100 * done / total;
        const std::time_t now = m_clock();
        const bool first = m_lastLinePercent < 0;
        if (!first && done != total && (percent == m_lastLinePercent || now < m_lastLineTime + 1)) return;
        m_lastLinePercent = percent;
        m_lastLineTime = now;
        std::fprintf(m_out, "ashvale: %s\n", detail.c_str());
        std::fflush(m_out);
        return;
    }
    // The bar shows the steps done before the one that starts.
    const int permille = static_cast<int>(1000 * (done - 1) / total);
    m_lastDetail = detail;
    if (permille == m_lastPermille && end.empty()) return;
    m_lastPermille = permille;
    DrawBar(permille, detail);
}

}  // namespace ashvale::app
