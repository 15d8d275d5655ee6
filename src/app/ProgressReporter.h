// Ashvale - application shell: the reporter of head-less runs
#pragma once

#include <mutex>
#include <string>

#include "platform/Reporter.h"

namespace ashvale::app {

/// Reports an unattended run on the command line: messages go to stderr; questions are answered no;
/// status texts that tell "N of M" are drawn as a progress bar when stderr is a terminal (and dropped
/// otherwise, so logs stay clean).
class CProgressReporter : public CQuitState {
public:
    explicit CProgressReporter(bool bar);
    ~CProgressReporter() override;
    void MessageBox(const std::string& text, Kind kind) override;
    void SetStatusText(const std::string& text) override;
    /// Ends the bar's line.
    void Finish();

    /// The first two whole numbers of a text ("iteration 3 of 50" -> 3, 50); false without two.
    static bool ParseProgress(const std::string& text, long& done, long& total);

private:
    std::mutex m_mutex;
    bool m_bar;
    bool m_lineOpen = false;
    int m_lastPermille = -1;
};

}  // namespace ashvale::app
