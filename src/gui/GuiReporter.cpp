// Ashvale - desktop front end: how the program talks to its user from inside the window
#include "gui/GuiReporter.h"

#include <QApplication>
#include <QCursor>
#include <QThread>

#include "gui/GuiStrings.h"
#include "gui/MessageBoxes.h"

namespace ashvale::gui {

// Carries messages, status texts and cursor changes from whichever thread calls to the window's
// thread, where Qt allows widgets to be touched. Questions and message boxes block the caller
// until the user has answered, while cursor changes coming from another thread are posted. The
// status text is shared between threads under m_mutex and announced by a signal.
CGuiReporter::CGuiReporter(QObject* parent) : QObject(parent) {}

template <typename F>
void CGuiReporter::OnWindowThread(F&& f) {
    // A blocking queued call to one's own thread would deadlock, so the window's thread runs f
    // directly. Since the caller waits in both cases, f may capture its locals by reference.
    if (QThread::currentThread() == thread())
        f();
    else
        QMetaObject::invokeMethod(this, std::forward<F>(f), Qt::BlockingQueuedConnection);
}

void CGuiReporter::MessageBox(const std::string& text, Kind kind) {
    OnWindowThread([&] {
        // The wait cursor of a long command must not hide the box's buttons.
        const bool waiting = QApplication::overrideCursor() != nullptr;
        if (waiting) QApplication::setOverrideCursor(Qt::ArrowCursor);
        ShowMessage(m_parent, FromCore(text), kind);
        if (waiting) QApplication::restoreOverrideCursor();
    });
}

bool CGuiReporter::AskYesNo(const std::string& text) {
    bool answer = false;
    OnWindowThread([&] { answer = gui::AskYesNo(m_parent, FromCore(text)); });
    return answer;
}

void CGuiReporter::SetStatusText(const std::string& text) {
    const QString status = FromCore(text);
    {
        std::lock_guard lock(m_mutex);
        m_status = status;
    }
    // Sent after the lock is gone, so a slot may call StatusText, which takes the same mutex.
    emit statusTextChanged(status);
}

QString CGuiReporter::StatusText() const {
    std::lock_guard lock(m_mutex);
    return m_status;
}

void CGuiReporter::BeginWaitCursor() {
    QMetaObject::invokeMethod(this, [] { QApplication::setOverrideCursor(Qt::WaitCursor); }, Qt::AutoConnection);
}

void CGuiReporter::EndWaitCursor() {
    QMetaObject::invokeMethod(this, [] {
        if (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    }, Qt::AutoConnection);
}

}  // namespace ashvale::gui
