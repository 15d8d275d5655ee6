// Ashvale - desktop front end tests: the messages the module dialogs show, and answers to the dialogs
// they open
#pragma once

#include <QApplication>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

#include "app/gui/MessageBoxes.h"

namespace ashvale::test {

/// Collects every message box text while alive; questions are answered with `answer`.
class MessageLog {
public:
    explicit MessageLog(bool answer = true)
        : m_scope([this, answer](const std::string& text, IReporter::Kind) {
              m_texts.push_back(text);
              return answer;
          }) {}
    const std::vector<std::string>& Texts() const { return m_texts; }
    void Clear() { m_texts.clear(); }

private:
    std::vector<std::string> m_texts;
    gui::MessageSinkScope m_scope;
};

/// Runs `answer` on the next modal dialog of type D once it is shown (call just before the action that
/// opens it). The answer must close the dialog (accept() or reject()).
template <class D>
void WhenModal(std::function<void(D&)> answer) {
    QTimer::singleShot(0, [answer]() {
        if (auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget())) answer(*dialog);
    });
}

}  // namespace ashvale::test
