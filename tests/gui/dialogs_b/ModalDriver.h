// Ashvale - desktop front end tests: answering modal windows without blocking
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>

#include "gui/MessageBoxes.h"

namespace ashvale::test {

/// Acts on the next modal window as soon as its event loop runs: `act` receives
/// QApplication::activeModalWidget() (null when none opened) and closes it; a dialog it leaves open
/// (a failed check) is rejected, so that a test never waits on a window.
inline void WhenModal(std::function<void(QWidget*)> act) {
    QTimer::singleShot(0, [act = std::move(act)] {
        QPointer<QWidget> window = QApplication::activeModalWidget();
        act(window);
        if (auto* dialog = qobject_cast<QDialog*>(window.data()); dialog && dialog->isVisible()) dialog->reject();
    });
}

/// Every message box's text while alive; questions are answered with `answer`.
class MessageLog {
public:
    explicit MessageLog(bool answer = true)
        : m_scope([this, answer](const std::string& text, IReporter::Kind) {
              m_texts.push_back(text);
              return answer;
          }) {}
    const std::vector<std::string>& Texts() const { return m_texts; }
    std::string Last() const { return m_texts.empty() ? std::string() : m_texts.back(); }

private:
    std::vector<std::string> m_texts;
    gui::MessageSinkScope m_scope;
};

}  // namespace ashvale::test
