// Ashvale - desktop front end: the OK/Cancel row of the burning conditions and fire growth dialogs
#pragma once

class QDialog;
#include <QDialogButtonBox>

namespace ashvale::gui {

/// An OK (and, unless `okOnly`, Cancel) button row wired to the dialog's accept and reject, with the
/// texts of the current language.
QDialogButtonBox* OkCancelButtons(QDialog* dialog, bool okOnly = false);

}  // namespace ashvale::gui
