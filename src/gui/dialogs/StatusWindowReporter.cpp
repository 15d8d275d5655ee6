// Ashvale - desktop front end: a dialog's reporter that shows status texts in a small window
#include "gui/dialogs/StatusWindowReporter.h"

#include <QApplication>
#include <QLabel>

#include "gui/GuiStrings.h"
#include "conditions/ConditionsStrings.h"

namespace ashvale::gui {

// Shows each status text in a small frameless window and removes it when the ready text arrives.
CStatusWindowReporter::CStatusWindowReporter(QWidget* parent) : CDialogReporter(parent) {}

// Defined here because unique_ptr needs the complete QLabel type to delete it, and the header only
// declares the class.
CStatusWindowReporter::~CStatusWindowReporter() = default;

void CStatusWindowReporter::SetStatusText(const std::string& text) {
    if (text == ConditionsText(IDS_COND_READY)) {
        m_window.reset();
        return;
    }
    // A new text replaces the window, and the assignment deletes the previous one.
    m_window = std::make_unique<QLabel>(FromCore(text), Parent(), Qt::Tool | Qt::FramelessWindowHint);
    m_window->setMargin(16);
    m_window->setFrameStyle(QFrame::Box);
    m_window->show();
    // The caller's work may not return to the event loop for a while, so the window is given its
    // chance to paint now.
    QApplication::processEvents();
}

std::string CStatusWindowReporter::ShownText() const {
    return m_window ? ToCore(m_window->text()) : std::string();
}

}  // namespace ashvale::gui
