// Ashvale - desktop front end: the "Ignition grids" list and its "Add ignition grid" dialog
#include "app/gui/dialogs/IgnitionGridsDialog.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/gui/DialogReporter.h"
#include "app/gui/GuiStrings.h"
#include "app/gui/dialogs/FileChoosers.h"
#include "app/gui/dialogs/ModuleDialogStrings.h"
#include "app/gui/dialogs/ProportionalColumns.h"
#include "document/ASHVALEDoc.h"
#include "ignitions/IgnitionsStrings.h"

namespace ashvale::gui {

// Shows the project's ignition grids by season and cause, and adds to or deletes from that list.
// The list dialog edits through m_rules, redraws from its rows after a change, and writes to the
// document on OK. Add() runs the entry dialog modally, whose accept() hands the typed values to
// its own rule object and stays open while that object returns a message. The accepted choice then
// goes to AddGrid(), which can still turn it down.
AddIgnitionGridDialog::AddIgnitionGridDialog(const CSeason& seasons, const CCause& causes, QWidget* parent)
    : QDialog(parent), m_seasons(seasons), m_causes(causes) {
    setWindowTitle(DialogText(IDS_DA_IG_ADD_GRID_CAPTION));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    m_name = new QLineEdit(this);
    m_season = new QComboBox(this);
    // Entries are added in the order of the container, so a position in the combo box is also an
    // index into seasons. accept() passes that bare index on, so sorting or filtering the list
    // here would select the wrong season; the causes below follow the same rule.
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
    // currentIndex() is a position, not a code, and is -1 when the list has no entries.
    m_rules.m_nSeasonIndex = m_season->currentIndex();
    m_rules.m_nCauseIndex = m_cause->currentIndex();
    // OnOK() answers with a message, and an empty one means the input was accepted. It gets the
    // same season and cause tables that filled the combo boxes, so the indexes still match.
    const std::string message = m_rules.OnOK(m_seasons, m_causes);
    if (!message.empty()) {
        CDialogReporter(this).MessageBox(message);
        return;
    }
    QDialog::accept();
}

IgnitionGridsDialog::IgnitionGridsDialog(CASHVALEDoc& doc, QWidget* parent)
    : QDialog(parent), m_doc(doc), m_rules(doc.m_ignitionGrids, doc.m_seasons, doc.m_causes) {
    setWindowTitle(DialogText(IDS_DA_IG_GRIDS_CAPTION));
    auto* layout = new QVBoxLayout(this);
    m_list = new QTreeWidget(this);
    m_list->setColumnCount(3);
    m_list->setHeaderLabels({DialogText(IDS_DA_IG_GRID_COLUMN), DialogText(IDS_IGN_SEASON), DialogText(IDS_IGN_CAUSE)});
    m_list->setRootIsDecorated(false);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setMinimumSize(460, 200);
    new ProportionalColumns(m_list, {4, 3, 3});  // two fifths for the name, three tenths each
    layout->addWidget(m_list);
    auto* buttons = new QHBoxLayout;
    m_add = new QPushButton(DialogText(IDS_DA_ADD), this);
    m_delete = new QPushButton(DialogText(IDS_DA_DELETE), this);
    m_deleteAll = new QPushButton(DialogText(IDS_DA_DELETE_ALL), this);
    buttons->addWidget(m_add);
    buttons->addWidget(m_delete);
    buttons->addWidget(m_deleteAll);
    buttons->addStretch();
    layout->addLayout(buttons);
    layout->addWidget(OkCancelButtons(this));
    connect(m_add, &QPushButton::clicked, this, &IgnitionGridsDialog::Add);
    connect(m_delete, &QPushButton::clicked, this, &IgnitionGridsDialog::DeleteSelected);
    connect(m_deleteAll, &QPushButton::clicked, this, &IgnitionGridsDialog::DeleteAll);
    Rebuild();
}


void IgnitionGridsDialog::Rebuild() {
    m_list->clear();
    // Rows come in the order of m_rules, and DeleteSelected() relies on this: the position of a
    // top-level item is the row number it hands back.
    for (const std::vector<std::string>& row : m_rules.Rows()) {
        QStringList texts;
        for (const std::string& text : row) texts << FromCore(text);
        m_list->addTopLevelItem(new QTreeWidgetItem(texts));
    }
    const bool any = m_list->topLevelItemCount() > 0;
    m_delete->setEnabled(any);
    m_deleteAll->setEnabled(any);
}

void IgnitionGridsDialog::Add() {
    AddIgnitionGridDialog add(m_doc.m_seasons, m_doc.m_causes, this);
    if (add.exec() != QDialog::Accepted) return;
    // The reference points into add, which lives until the end of this method, so the choice stays
    // valid after exec() has returned.
    const CIgGridDialog& c = add.Choice();
    CDialogReporter reporter(this);
    // The list is redrawn only when the grid was taken; a refusal leaves the rows and the
    // selection as they were.
    if (m_rules.AddGrid(c.m_csFileName, c.m_csName, c.m_nSeason, c.m_nCause, reporter)) Rebuild();
}

void IgnitionGridsDialog::DeleteSelected() {
    std::vector<int> rows;
    // Row numbers are collected first because Rebuild() clears the tree, which destroys the items.
    // They all refer to the list before any deletion, so they go to DeleteRows() in one call.
    for (QTreeWidgetItem* item : m_list->selectedItems()) rows.push_back(m_list->indexOfTopLevelItem(item));
    m_rules.DeleteRows(rows);
    Rebuild();
}

void IgnitionGridsDialog::DeleteAll() {
    m_rules.DeleteAll();
    Rebuild();
}

void IgnitionGridsDialog::accept() {
    // An empty working list has nothing to compare with the fuel grid, so it skips OnOK() and
    // clears the project's list directly.
    if (!m_rules.m_working.IsEmpty()) {
        const auto& fuel = m_doc.m_landscape.m_fuelGrid.m_pRaster;
        if (!fuel) return;  // the module refuses to open this dialog without a fuel grid
        CDialogReporter reporter(this);
        // Qt keeps override cursors on a stack, so this call needs exactly one restore. The
        // restore stands before the test of the result, so that a refusal, which keeps the dialog
        // open, does not leave the wait cursor on.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const bool accepted = m_rules.OnOK(*fuel, reporter);
        QApplication::restoreOverrideCursor();
        if (!accepted) return;
    } else {
        m_doc.m_ignitionGrids.ClearGrids();
    }
    QDialog::accept();
}

}  // namespace ashvale::gui
