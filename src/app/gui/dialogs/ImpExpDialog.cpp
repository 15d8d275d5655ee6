// Ashvale - desktop front end: the "Import/Export Ashvale transport file" dialog
#include "app/gui/dialogs/ImpExpDialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/gui/FileChoosers.h"
#include "app/gui/dialogs/AppDialogStrings.h"
#include "app/gui/dialogs/DialogButtons.h"
#include "app/gui/dialogs/FileFieldRow.h"

namespace ashvale::gui {

// Asks for a direction, import or export, and a transport file path, which the caller reads
// through IsImport() and FilePath() after the dialog closes. The direction also decides how the
// file chooser opens.
CImpExpDialog::CImpExpDialog(QWidget* parent)
    : QDialog(parent), m_import(new QRadioButton(DialogText(IDS_IMPEXP_IMPORT), this)),
      m_export(new QRadioButton(DialogText(IDS_IMPEXP_EXPORT), this)), m_field(new QLineEdit(this)) {
    setWindowTitle(DialogText(IDS_IMPEXP_TITLE));
    auto* layout = new QVBoxLayout(this);
    auto* radios = new QHBoxLayout;
    radios->addWidget(m_import);
    radios->addWidget(m_export);
    radios->addStretch();
    layout->addLayout(radios);
    // Radio buttons with the same parent exclude each other, so checking one is enough to give a
    // definite starting state.
    m_import->setChecked(true);
    layout->addWidget(new QLabel(DialogText(IDS_IMPEXP_FILE), this));
    // Import opens an existing file, Export chooses a file to write.
    layout->addLayout(MakeFileFieldRow(this, m_field, [this] {
        // The direction is read each time this callback runs, so a switch from Import to Export
        // applies to the next choice of a file.
        FileChoice choice;
        choice.save = !IsImport();
        choice.title = DialogText(IDS_IMPEXP_CHOOSER_TITLE);
        choice.filter = DialogText(IDS_IMPEXP_FILTER);
        choice.defaultSuffix = QStringLiteral("ASVT");
        return choice;
    }));
    layout->addWidget(MakeDialogButtons(this));
}

bool CImpExpDialog::IsImport() const {
    return m_import->isChecked();
}

QString CImpExpDialog::FilePath() const {
    // The text is returned as it stands in the field, neither trimmed nor tested for being empty.
    return m_field->text();
}

}  // namespace ashvale::gui
