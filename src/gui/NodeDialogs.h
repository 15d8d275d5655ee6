// Ashvale - desktop front end: the one place where the project tree opens dialogs
#pragma once

#include <functional>
#include <memory>

#include "gui/LeftView.h"

class QDialog;
class QWidget;

namespace ashvale {
class CASHVALEDoc;
}

namespace ashvale::gui {

/// The module dialog of a tree node, filled from the project (null when that dialog is not part of
/// this program yet).
std::unique_ptr<QDialog> MakeModuleDialog(TreeNode node, CASHVALEDoc& doc, QWidget* parent);

/// While alive, the module dialogs come from `make` instead of MakeModuleDialog (tests drive the
/// frame's side of a dialog with dialogs of their own).
class ModuleDialogScope {
public:
    using Make = std::function<std::unique_ptr<QDialog>(TreeNode node, CASHVALEDoc& doc, QWidget* parent)>;
    explicit ModuleDialogScope(Make make);
    ~ModuleDialogScope();
    ModuleDialogScope(const ModuleDialogScope&) = delete;
    ModuleDialogScope& operator=(const ModuleDialogScope&) = delete;

private:
    Make m_previous;
};

/// Opens the dialog of a tree node: its guard first (a refusal shows its message), then the dialog,
/// and after its OK the project's modified flag, the notifications and the status texts that belong
/// to that node. Returns true when the dialog was accepted.
bool OpenNodeDialog(TreeNode node, CASHVALEDoc& doc, QWidget* parent);

/// A command of the Dictionary or fuel lookup context menu, with its file choosers, questions and
/// notifications.
void RunTreeCommand(TreeCommand command, CASHVALEDoc& doc, QWidget* parent);

}  // namespace ashvale::gui
