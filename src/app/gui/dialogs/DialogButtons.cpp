// Ashvale - desktop front end: the OK/Cancel row of the burning conditions and fire growth dialogs
#include "app/gui/dialogs/DialogButtons.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

#include "widgets/WidgetStrings.h"

namespace ashvale::gui {

QDialogButtonBox* OkCancelButtons(QDialog* dialog, bool okOnly) {
    auto* buttons = new QDialogButtonBox(okOnly ? QDialogButtonBox::Ok : QDialogButtonBox::Ok | QDialogButtonBox::Cancel,
                                         dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(widgets::WidgetText(widgets::IDS_WGT_OK));
    if (!okOnly) buttons->button(QDialogButtonBox::Cancel)->setText(widgets::WidgetText(widgets::IDS_WGT_CANCEL));
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

}  // namespace ashvale::gui
