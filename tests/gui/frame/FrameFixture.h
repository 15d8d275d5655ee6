// Ashvale - desktop front end tests: a main window on a project, with its message boxes recorded
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <QTreeWidgetItem>

#include <memory>
#include <string>
#include <vector>

#include "gui/GuiTestSupport.h"
#include "gui/GuiReporter.h"
#include "gui/LeftView.h"
#include "gui/MainFrame.h"
#include "gui/MessageBoxes.h"

namespace ashvale::test {

/// Every message box of the test, answered with `answer` when it asks a question (a yes/no question
/// takes Cancel for No).
class RecordedMessages {
public:
    RecordedMessages()
        : m_scope(
              [this](const std::string& text, IReporter::Kind) {
                  m_texts.push_back(text);
                  return m_answer == gui::Answer::Yes;
              },
              [this](const std::string& text) {
                  m_texts.push_back(text);
                  return m_answer;
              }) {}
    const std::vector<std::string>& Texts() const { return m_texts; }
    void Answer(bool yes) { m_answer = yes ? gui::Answer::Yes : gui::Answer::No; }
    void Answer(gui::Answer answer) { m_answer = answer; }
    void Clear() { m_texts.clear(); }

private:
    std::vector<std::string> m_texts;
    gui::Answer m_answer = gui::Answer::No;
    gui::MessageSinkScope m_scope;
};

/// The main window on a new project, as the program starts without a file.
struct Window {
    gui::CGuiReporter reporter;
    CASHVALEDoc doc{reporter};
    std::unique_ptr<gui::CMainFrame> frame;

    Window() {
        doc.OnNewDocument();
        frame = std::make_unique<gui::CMainFrame>(doc, reporter);
    }
    gui::CLeftView& Tree() { return frame->Tree(); }
    QTreeWidgetItem* Node(gui::TreeNode node) { return frame->Tree().NodeItem(node); }
    /// Waits (with the window live) until the run ends; false when it did not end within the limit.
    bool WaitForRun(int limitMs = 300000) {
        QElapsedTimer timer;
        timer.start();
        while (frame->IsRunning() && timer.elapsed() < limitMs)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QCoreApplication::processEvents();
        return !frame->IsRunning();
    }
};

inline QStringList ChildTexts(const QTreeWidgetItem* item) {
    QStringList texts;
    for (int i = 0; i < item->childCount(); ++i) texts << item->child(i)->text(0);
    return texts;
}

/// The child of a node whose text begins with `prefix` (null when there is none).
inline QTreeWidgetItem* ChildStartingWith(QTreeWidgetItem* item, const QString& prefix) {
    for (int i = 0; i < item->childCount(); ++i)
        if (item->child(i)->text(0).startsWith(prefix)) return item->child(i);
    return nullptr;
}

}  // namespace ashvale::test
