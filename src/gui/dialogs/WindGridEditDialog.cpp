// Ashvale - desktop front end: one wind grid's file and speed
#include "gui/dialogs/WindGridEditDialog.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "gui/GuiStrings.h"
#include "gui/MessageBoxes.h"
#include "gui/dialogs/BurningConditionsDialogStrings.h"
#include "gui/dialogs/DialogButtons.h"
#include "conditions/WindGridEditDlg.h"
#include "widgets/FileNameField.h"

namespace ashvale::gui {

// Edits the file name and speed of a wind grid row as plain text. The texts come in by value and
// are read back through FileName and Speed, so the row itself is changed by the caller, and only
// after an accepted exec(). The rules for valid input are in CWindGridEditDlg::Check, which accept
// consults.
WindGridEditDialog::WindGridEditDialog(const QString& title, const QString& fileName, const QString& speed,
                                       QWidget* parent)
    : QDialog(parent), m_speed(new QLineEdit(speed, this)) {
    setWindowTitle(title);
    widgets::FileChooserSpec chooser;
    chooser.title = BurningText(IDS_BC_WIND_BROWSE_TITLE);
    chooser.filters = {{BurningText(IDS_BC_ASCII_GRID_FILES), "*.ASC"}, {BurningText(IDS_BC_CSV_FILES), "*.csv"}};
    chooser.defaultExtension = "ASC";
    // Created in the body rather than the initialiser list, because the chooser settings must be
    // complete first.
    m_file = new widgets::FileNameField(chooser, this);
    m_file->SetFileName(fileName);
    m_speed->setMaximumWidth(80);
    auto* form = new QFormLayout;
    form->addRow(BurningText(IDS_BC_WIND_FILE_NAME), m_file);
    form->addRow(BurningText(IDS_BC_WIND_SPEED), m_speed);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(OkCancelButtons(this));
}

QString WindGridEditDialog::FileName() const { return m_file->FileName(); }

QString WindGridEditDialog::Speed() const { return m_speed->text(); }

void WindGridEditDialog::accept() {
    // The check reads through the same two getters as the caller, so the caller receives exactly
    // the text that passed. A non-empty message is shown and leaves the dialog open with the input
    // intact.
    const std::string message = CWindGridEditDlg::Check(ToCore(FileName()), ToCore(Speed()));
    if (!message.empty()) {
        ShowMessage(this, FromCore(message));
        return;
    }
    QDialog::accept();
}

}  // namespace ashvale::gui
