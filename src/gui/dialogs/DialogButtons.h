// Ashvale - desktop front end: the OK and Cancel buttons of the program's dialogs
#pragma once

#include <QString>

class QDialog;
#include <QDialogButtonBox>

namespace ashvale::gui {

/// OK (labelled `okText`, "OK" when empty) and Cancel in the program's language, wired to the
/// dialog's accept() and reject().
QDialogButtonBox* MakeDialogButtons(QDialog* dialog, const QString& okText = {});
/// An OK (and, unless `okOnly`, Cancel) button row wired to the dialog's accept and reject.
QDialogButtonBox* OkCancelButtons(QDialog* dialog, bool okOnly = false);

}  // namespace ashvale::gui
