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
#include "app/gui/dialogs/ModuleChoosers.h"
#include "app/gui/dialogs/DialogButtons.h"
#include "app/gui/dialogs/EditableList.h"
#include "app/gui/dialogs/ModuleDialogStrings.h"
#include "app/gui/dialogs/ProportionalColumns.h"
#include "document/ASHVALEDoc.h"
#include "ignitions/IgnitionsStrings.h"

namespace ashvale::gui {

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
    m_rules.m_nSeasonIndex = m_season->currentIndex();
    m_rules.m_nCauseIndex = m_cause->currentIndex();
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
    const CIgGridDialog& c = add.Choice();
    CDialogReporter reporter(this);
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
    if (!m_rules.m_working.IsEmpty()) {
        const auto& fuel = m_doc.m_landscape.m_fuelGrid.m_pRaster;
        if (!fuel) return;  // the module refuses to open this dialog without a fuel grid
        CDialogReporter reporter(this);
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
