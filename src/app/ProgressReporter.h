// Ashvale - application shell: the reporter of head-less runs
#pragma once

#include <cstdio>
#include <ctime>
#include <functional>
#include <mutex>
#include <set>
#include <string>

#include "platform/Reporter.h"

namespace ashvale::app {

/// How a head-less run shows its progress on stderr.
enum class ProgressStyle {
    Bar,    ///< one line redrawn in place (stderr is a terminal)
    Lines,  ///< one line per step (a log file or a pipe)
    Quiet,  ///< none (--quiet); messages still show
};

/// Reports an unattended run on the command line: messages go to stderr; questions are answered no;
/// status texts that tell "N of M" (the loop's "iteration 3 of 50 with 2 fires", the fire list's
/// "120 of 400 fires", a batch's "project 2 of 5") are drawn as progress with the steps done, the fires
/// drawn so far and the estimated end (with its date when not today). Without a terminal a line is
/// written per percent or per second, whichever is rarer, and for the last step. Other status texts
/// are dropped, so logs stay clean. Thread-safe.
class CProgressReporter : public CQuitState {
public:
    explicit CProgressReporter(ProgressStyle style, std::FILE* out = stderr,
                               std::function<std::time_t()> clock = [] { return std::time(nullptr); });
    ~CProgressReporter() override;
    void MessageBox(const std::string& text, Kind kind) override;
    void SetStatusText(const std::string& text) override;
    /// Ends the bar's line, drawn full first when the work is `complete`.
    void Finish(bool complete = false);

    /// Bar on a terminal, else lines; none when `quiet`.
    static ProgressStyle StyleFor(bool quiet);
    /// The first two whole numbers of a text ("iteration 3 of 50" -> 3, 50); false without two.
    static bool ParseProgress(const std::string& text, long& done, long& total);

private:
    std::string Estimate(long done, long total) const;
    void DrawBar(int permille, const std::string& detail);

    std::mutex m_mutex;
    ProgressStyle m_style;
    std::FILE* m_out;
    std::function<std::time_t()> m_clock;
    bool m_lineOpen = false;
    std::set<long> m_seen;      ///< the step numbers seen
    int m_lastPermille = -1;
    long m_fires = 0;           ///< fires drawn by the steps seen so far
    std::time_t m_start = 0;    ///< when the first step was seen
    long m_startDone = 0;       ///< the step seen first
    long m_lastLinePercent = -1;    ///< the percent of the last line written (lines style)
    std::time_t m_lastLineTime = 0; ///< when it was written
    std::string m_lastDetail;       ///< the text beside the bar
};

}  // namespace ashvale::app
