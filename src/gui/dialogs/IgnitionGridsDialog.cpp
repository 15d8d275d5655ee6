// Ashvale - desktop front end: the "Ignition grids" dialog
#include "gui/dialogs/IgnitionGridsDialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "gui/DialogReporter.h"
#include "gui/GuiStrings.h"
#include "gui/dialogs/AddIgnitionGridDialog.h"
#include "gui/dialogs/DialogButtons.h"
#include "gui/dialogs/EditableList.h"
#include "gui/dialogs/ModuleDialogStrings.h"
#include "gui/dialogs/ProportionalColumns.h"
#include "document/ASHVALEDoc.h"
#include "ignitions/IgnitionsStrings.h"

namespace ashvale::gui {

// Lists the ignition grids of a working set held by m_rules and rebuilds the list from it after
// additions and deletions. Row numbers in the list serve as positions in that set, so a change to
// the set must be followed by Rebuild. The outcome is settled in accept: a set with grids goes
// through OnOK together with the fuel grid, while an empty one clears the document's grids
// directly.
IgnitionGridsDialog::IgnitionGridsDialog(CASHVALEDoc& doc, QWidget* parent)
    : QDialog(parent), m_doc(doc), m_rules(doc.m_ignitionGrids, doc.m_seasons, doc.m_causes) {
    setWindowTitle(DialogText(IDS_DA_IG_GRIDS_CAPTION));
    auto* layout = new QVBoxLayout(this);
    m_list = new EditableList({DialogText(IDS_DA_IG_GRID_COLUMN), DialogText(IDS_IGN_SEASON), DialogText(IDS_IGN_CAUSE)},
                              this);
    new ProportionalColumns(m_list->List(), {4, 3, 3});  // two fifths for the name, three tenths each
    layout->addWidget(m_list);
    layout->addWidget(OkCancelButtons(this));
    connect(m_list->AddButton(), &QPushButton::clicked, this, &IgnitionGridsDialog::Add);
    connect(m_list->DeleteButton(), &QPushButton::clicked, this, &IgnitionGridsDialog::DeleteSelected);
    connect(m_list->DeleteAllButton(), &QPushButton::clicked, this, &IgnitionGridsDialog::DeleteAll);
    Rebuild();
}


QTreeWidget* IgnitionGridsDialog::List() const { return m_list->List(); }
QPushButton* IgnitionGridsDialog::AddButton() const { return m_list->AddButton(); }
QPushButton* IgnitionGridsDialog::DeleteButton() const { return m_list->DeleteButton(); }
QPushButton* IgnitionGridsDialog::DeleteAllButton() const { return m_list->DeleteAllButton(); }

void IgnitionGridsDialog::Rebuild() {
    std::vector<QStringList> rows;
    for (const std::vector<std::string>& row : m_rules.Rows()) {
        QStringList texts;
        for (const std::string& text : row) texts << FromCore(text);
        rows.push_back(texts);
    }
    m_list->SetRows(rows);
}

void IgnitionGridsDialog::Add() {
    AddIgnitionGridDialog add(m_doc.m_seasons, m_doc.m_causes, this);
    if (add.exec() != QDialog::Accepted) return;
    // A reference into the add dialog, valid just until this method returns.
    const CIgGridDialog& c = add.Choice();
    CDialogReporter reporter(this);
    // The list is rebuilt only when AddGrid returns true; otherwise it keeps its rows and
    // selection.
    if (m_rules.AddGrid(c.m_csFileName, c.m_csName, c.m_nSeason, c.m_nCause, reporter)) Rebuild();
}

void IgnitionGridsDialog::DeleteSelected() {
    m_rules.DeleteRows(m_list->SelectedRows());
    Rebuild();
}

void IgnitionGridsDialog::DeleteAll() {
    m_rules.DeleteAll();
    Rebuild();
}

void IgnitionGridsDialog::accept() {
    // Only a set with grids needs the fuel grid, so a project without one can still have its
    // ignition grids emptied.
    if (!m_rules.m_working.IsEmpty()) {
        const auto& fuel = m_doc.m_landscape.m_fuelGrid.m_pRaster;
        if (!fuel) return;  // the module refuses to open this dialog without a fuel grid
        CDialogReporter reporter(this);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // The result is kept in a variable so that the cursor is restored on both outcomes. Qt
        // stacks override cursors, and each one set needs its own restore.
        const bool accepted = m_rules.OnOK(*fuel, reporter);
        QApplication::restoreOverrideCursor();
        // A refusal leaves the dialog open, so the grids can be changed and OK pressed again.
        if (!accepted) return;
    } else {
        m_doc.m_ignitionGrids.ClearGrids();
    }
    QDialog::accept();
}

}  // namespace ashvale::gui
