// Ashvale - desktop front end: the "Add ignition grid" dialog
#include "gui/dialogs/AddIgnitionGridDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "gui/DialogReporter.h"
#include "gui/GuiStrings.h"
#include "gui/dialogs/DialogButtons.h"
#include "gui/dialogs/ModuleChoosers.h"
#include "gui/dialogs/ModuleDialogStrings.h"
#include "ignitions/IgnitionsStrings.h"
#include "project/Cause.h"
#include "project/Season.h"
#include "widgets/FileNameField.h"

namespace ashvale::gui {

// Asks for an ignition grid file, its name, and the season and cause it applies to. The
// constructor fills the two lists from the project's entries, accept copies the fields into
// m_rules and lets it check them, and the caller then reads the result through Choice. The seasons
// and causes are kept by reference, so they must outlive the dialog.
AddIgnitionGridDialog::AddIgnitionGridDialog(const CSeason& seasons, const CCause& causes, QWidget* parent)
    : QDialog(parent), m_seasons(seasons), m_causes(causes) {
    setWindowTitle(DialogText(IDS_DA_IG_ADD_GRID_CAPTION));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    m_name = new QLineEdit(this);
    m_season = new QComboBox(this);
    for (const SeasonEntry& e : seasons.Entries()) m_season->addItem(FromCore(e.name));
    m_cause = new QComboBox(this);
    for (const CodeEntry& e : causes.Entries()) m_cause->addItem(FromCore(e.name));
    m_file = new widgets::FileNameField(OpenChooser(IDS_DA_IG_GRID_TITLE, GridAndCsvFilters("*.ASC"), "ASC"), this);
    m_file->setMinimumWidth(380);
    form->addRow(DialogText(IDS_DA_IG_GRID_NAME), m_name);
    form->addRow(DialogText(IDS_IGN_SEASON), m_season);
    form->addRow(DialogText(IDS_IGN_CAUSE), m_cause);
    form->addRow(DialogText(IDS_DA_IG_FILENAME), m_file);
    layout->addLayout(form);
    layout->addWidget(OkCancelButtons(this));
}

void AddIgnitionGridDialog::accept() {
    m_rules.m_csFileName = ToCore(m_file->FileName().trimmed());
    m_rules.m_csName = ToCore(m_name->text().trimmed());
    // The lists were filled in entry order, so the row is the entry's position, or -1 when the
    // list is empty.
    m_rules.m_nSeasonIndex = m_season->currentIndex();
    m_rules.m_nCauseIndex = m_cause->currentIndex();
    const std::string message = m_rules.OnOK(m_seasons, m_causes);
    // A message means the input was refused. Returning before QDialog::accept keeps the dialog
    // open with the fields as typed.
    if (!message.empty()) {
        CDialogReporter(this).MessageBox(message);
        return;
    }
    QDialog::accept();
}

}  // namespace ashvale::gui
