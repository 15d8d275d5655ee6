// Ashvale - desktop front end: the OK and Cancel buttons of the program's dialogs
#include "app/gui/dialogs/DialogButtons.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

#include "app/gui/dialogs/AppDialogStrings.h"

namespace ashvale::gui {

// Builds the OK and Cancel buttons for a dialog, with an optional text of its own for OK.
QDialogButtonBox* MakeDialogButtons(QDialog* dialog, const QString& okText) {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(okText.isEmpty() ? DialogText(IDS_DLG_OK) : okText);
    buttons->button(QDialogButtonBox::Cancel)->setText(DialogText(IDS_DLG_CANCEL));
    // QDialog::accept is virtual, so a dialog that overrides it gets its own version called, and
    // can refuse to close by not calling the base one.
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

}  // namespace ashvale::gui
