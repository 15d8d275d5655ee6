// Ashvale - desktop front end: the ignition restrictions list
#include "gui/dialogs/IgnitionRulesDialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "gui/DialogReporter.h"
#include "gui/GuiStrings.h"
#include "gui/dialogs/DialogButtons.h"
#include "gui/dialogs/EditableList.h"
#include "gui/dialogs/ModuleDialogStrings.h"
#include "gui/dialogs/RuleEditorDialog.h"
#include "document/ASHVALEDoc.h"
#include "ignitions/IgnitionsStrings.h"

namespace ashvale::gui {

// Edits a set of ignition restrictions shown as one text per row, and supplies the project's own
// set, making it when the document's pointer is null so that callers can work with a plain
// reference. Both public constructors end in the private one, which builds the list and fills it.
// Add and the two deletes change the set through m_rules and then refill the list from it.
// reject() undoes these edits, while OK has nothing left to store.
CFuelRules& ProjectRules(CASHVALEDoc& doc) {
    if (!doc.m_pIgnitionRules)
        doc.m_pIgnitionRules = std::make_unique<CFuelRules>(&doc.m_seasons, &doc.m_causes, &doc.m_fuelLookup, &doc.m_fireZones);
    return *doc.m_pIgnitionRules;
}

IgnitionRulesDialog::IgnitionRulesDialog(CASHVALEDoc& doc, QWidget* parent)
    : IgnitionRulesDialog(doc, ProjectRules(doc), IDS_DA_IR_CAPTION, parent) {}

// The caption id selects the int overload; passing `creating` itself on would pick this same
// constructor again.
IgnitionRulesDialog::IgnitionRulesDialog(CASHVALEDoc& doc, CFuelRules& rules, bool creating, QWidget* parent)
    : IgnitionRulesDialog(doc, rules, creating ? IDS_DA_IR_CREATE_FILE_CAPTION : IDS_DA_IR_EDIT_FILE_CAPTION, parent) {}

IgnitionRulesDialog::IgnitionRulesDialog(CASHVALEDoc& doc, CFuelRules& rules, int titleId, QWidget* parent)
    : QDialog(parent), m_doc(doc), m_rules(rules) {
    setWindowTitle(DialogText(titleId));
    auto* layout = new QVBoxLayout(this);
    m_list = new EditableList({DialogText(IDS_DA_IR_COLUMN)}, this);
    m_list->List()->header()->setStretchLastSection(true);  // the one column is as wide as the list
    layout->addWidget(m_list);
    layout->addWidget(OkCancelButtons(this));
    connect(m_list->AddButton(), &QPushButton::clicked, this, &IgnitionRulesDialog::Add);
    connect(m_list->DeleteButton(), &QPushButton::clicked, this, &IgnitionRulesDialog::DeleteSelected);
    connect(m_list->DeleteAllButton(), &QPushButton::clicked, this, &IgnitionRulesDialog::DeleteAll);
    Rebuild();
}

QTreeWidget* IgnitionRulesDialog::List() const { return m_list->List(); }
QPushButton* IgnitionRulesDialog::AddButton() const { return m_list->AddButton(); }
QPushButton* IgnitionRulesDialog::DeleteButton() const { return m_list->DeleteButton(); }
QPushButton* IgnitionRulesDialog::DeleteAllButton() const { return m_list->DeleteAllButton(); }

void IgnitionRulesDialog::Rebuild() {
    std::vector<QStringList> rows;
    for (const std::string& text : m_rules.ListTexts()) rows.push_back({FromCore(text)});
    m_list->SetRows(rows);
}

void IgnitionRulesDialog::Add() {
    RuleEditorDialog editor(
        MakeRuleEditorChoices(m_doc.m_fuelLookup, m_doc.m_seasons, m_doc.m_causes, m_doc.m_fireZones), this);
    if (editor.exec() != QDialog::Accepted) return;
    CDialogReporter reporter(this);
    // A refused rule leaves the set as it was, so the rows are rebuilt only on success.
    if (m_rules.AddRule(editor.Season(), editor.Cause(), editor.Fuel(), editor.Zone(), reporter)) Rebuild();
}

void IgnitionRulesDialog::DeleteSelected() {
    // Rules are picked by row number, so the rows must be rebuilt after a change to keep their
    // order equal to that of ListTexts().
    m_rules.DeleteRules(m_list->SelectedRows());
    Rebuild();
}

void IgnitionRulesDialog::DeleteAll() {
    m_rules.DeleteAll();
    Rebuild();
}

void IgnitionRulesDialog::reject() {
    // Runs before the dialog closes, so a caller that reads the rules after exec() sees the
    // restored ones. Escape and the window's close button also arrive here.
    m_rules.OnCancel();
    QDialog::reject();
}

}  // namespace ashvale::gui
