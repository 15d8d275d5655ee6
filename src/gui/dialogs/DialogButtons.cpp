// Ashvale - desktop front end: the OK and Cancel buttons of the program's dialogs
#include "gui/dialogs/DialogButtons.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

#include "widgets/WidgetStrings.h"

namespace ashvale::gui {

namespace {

// Both public functions build their button row here, differing only in label and in whether Cancel
// is present. The box is a child of the dialog, which deletes it.
QDialogButtonBox* Buttons(QDialog* dialog, const QString& okText, bool okOnly) {
    auto* buttons = new QDialogButtonBox(okOnly ? QDialogButtonBox::Ok : QDialogButtonBox::Ok | QDialogButtonBox::Cancel,
                                         dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(okText.isEmpty() ? widgets::WidgetText(widgets::IDS_WGT_OK) : okText);
    // button() returns null for a button that was not added, so Cancel is labelled only when it
    // exists.
    if (!okOnly) buttons->button(QDialogButtonBox::Cancel)->setText(widgets::WidgetText(widgets::IDS_WGT_CANCEL));
    // accept() and reject() are virtual, so a dialog's own override runs.
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

}  // namespace

QDialogButtonBox* MakeDialogButtons(QDialog* dialog, const QString& okText) {
    return Buttons(dialog, okText, false);
}

QDialogButtonBox* OkCancelButtons(QDialog* dialog, bool okOnly) {
    return Buttons(dialog, {}, okOnly);
}

}  // namespace ashvale::gui
