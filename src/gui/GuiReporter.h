// Ashvale - desktop front end: how the program talks to its user from inside the window
#pragma once

#include <mutex>
#include <string>

#include <QObject>
#include <QString>

#include "platform/Reporter.h"

class QWidget;

namespace ashvale::gui {

/// The window's reporter: message boxes through the program's message boxes, status texts for pane 0
/// of the status bar and the wait cursor. Calls may come from a run's worker threads: a message box
/// then waits on the window's thread for the user's answer; status texts and the cursor are posted.
class CGuiReporter : public QObject, public CQuitState {
    Q_OBJECT
public:
    explicit CGuiReporter(QObject* parent = nullptr);

    /// The window message boxes are shown over (may be null).
    void SetParentWidget(QWidget* parent) { m_parent = parent; }

    void MessageBox(const std::string& text, Kind kind) override;
    bool AskYesNo(const std::string& text) override;
    void SetStatusText(const std::string& text) override;
    void BeginWaitCursor() override;
    void EndWaitCursor() override;

    /// The last status text.
    QString StatusText() const;

signals:
    void statusTextChanged(const QString& text);

private:
    template <typename F>
    void OnWindowThread(F&& f);

    QWidget* m_parent = nullptr;
    mutable std::mutex m_mutex;
    QString m_status;
};

}  // namespace ashvale::gui
