// Ashvale - desktop front end: the core's reporter interface over the program's message boxes
#pragma once

#include "platform/Reporter.h"

class QWidget;

namespace ashvale::gui {

/// Hands the messages of the dialog rules (and of the shared controls) to ShowMessage/AskYesNo, over
/// `parent`, so that tests answer them through a MessageSinkScope. Status texts are dropped: a dialog
/// has no status bar.
class CDialogReporter : public CQuitState {
public:
    explicit CDialogReporter(QWidget* parent) : m_parent(parent) {}
    void MessageBox(const std::string& text, Kind kind = Kind::Warning) override;
    bool AskYesNo(const std::string& text) override;
    void SetStatusText(const std::string&) override {}

protected:
    QWidget* Parent() const { return m_parent; }

private:
    QWidget* m_parent;  // not owned; may be null
};

}  // namespace ashvale::gui
