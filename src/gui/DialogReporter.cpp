// Ashvale - desktop front end: the core's reporter interface over the program's message boxes
#include "gui/DialogReporter.h"

#include "gui/GuiStrings.h"
#include "gui/MessageBoxes.h"

namespace ashvale::gui {

void CDialogReporter::MessageBox(const std::string& text, Kind kind) {
    ShowMessage(m_parent, FromCore(text), kind);
}

bool CDialogReporter::AskYesNo(const std::string& text) {
    return gui::AskYesNo(m_parent, FromCore(text));
}

}  // namespace ashvale::gui
