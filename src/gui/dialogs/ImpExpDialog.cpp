// Ashvale - desktop front end: the "Import/Export Ashvale transport file" dialog
#include "gui/dialogs/ImpExpDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "gui/dialogs/AppDialogStrings.h"
#include "gui/dialogs/DialogButtons.h"
#include "widgets/FileNameField.h"

namespace ashvale::gui {

namespace {

/// Import opens an existing file, Export chooses a file to write.
widgets::FileChooserSpec TransportChooser(bool import) {
    widgets::FileChooserSpec spec;
    spec.title = DialogText(IDS_IMPEXP_CHOOSER_TITLE);
    spec.filters = widgets::FileFiltersFromText(DialogText(IDS_IMPEXP_FILTER));
    spec.defaultExtension = QStringLiteral("ASVT");
    spec.kind = import ? widgets::FileChooserSpec::Kind::Open : widgets::FileChooserSpec::Kind::Save;
    return spec;
}

}  // namespace

// Import is the starting state in two places that must agree: the field is built with the open
// chooser, and m_import is checked before its signal is connected. Another default would need both
// changed.
CImpExpDialog::CImpExpDialog(QWidget* parent)
    : QDialog(parent), m_import(new QRadioButton(DialogText(IDS_IMPEXP_IMPORT), this)),
      m_export(new QRadioButton(DialogText(IDS_IMPEXP_EXPORT), this)),
      m_file(new widgets::FileNameField(TransportChooser(true), this)) {
    setWindowTitle(DialogText(IDS_IMPEXP_TITLE));
    auto* layout = new QVBoxLayout(this);
    auto* radios = new QHBoxLayout;
    radios->addWidget(m_import);
    radios->addWidget(m_export);
    radios->addStretch();
    layout->addLayout(radios);
    m_import->setChecked(true);
    // Radios with the same parent exclude each other, so this one signal covers both directions:
    // true arrives on a switch to Import and false on a switch to Export.
    connect(m_import, &QRadioButton::toggled, this, [this](bool import) { m_file->SetChooser(TransportChooser(import)); });
    layout->addWidget(new QLabel(DialogText(IDS_IMPEXP_FILE), this));
    m_file->Edit()->setMinimumWidth(360);
    layout->addWidget(m_file);
    layout->addWidget(MakeDialogButtons(this));
}

// False means Export, since one of the two radios is checked from the constructor on.
bool CImpExpDialog::IsImport() const {
    return m_import->isChecked();
}

QLineEdit* CImpExpDialog::Field() const {
    return m_file->Edit();
}

// Returned as the field gives it; no spaces are trimmed here.
QString CImpExpDialog::FilePath() const {
    return m_file->FileName();
}

}  // namespace ashvale::gui
