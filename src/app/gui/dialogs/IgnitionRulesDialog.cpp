// Ashvale - desktop front end: the ignition restrictions list and its "Add ignition restriction" editor
#include "app/gui/dialogs/IgnitionRulesDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/gui/DialogReporter.h"
#include "app/gui/GuiStrings.h"
#include "app/gui/dialogs/ModuleDialogStrings.h"
#include "document/ASHVALEDoc.h"
#include "ignitions/IgnitionsStrings.h"

namespace ashvale::gui {

namespace {

// Lists the project's ignition restrictions and lets the user add or delete them. The editor
// offers four combo boxes that carry codes as item data, and its getters return those codes to
// Add(), which passes them to m_rules. After a change the list is redrawn from m_rules, which also
// decides whether the delete buttons are enabled. Changes act on the project's rules at once, so
// OK merely closes the dialog, while reject() has to undo them.
QComboBox* ChoiceList(const std::vector<RuleChoice>& choices, QWidget* parent) {
    auto* list = new QComboBox(parent);
    for (const auto& [code, text] : choices) list->addItem(FromCore(text), code);
    list->setCurrentIndex(0);
    return list;
}

}  // namespace

RuleEditorDialog::RuleEditorDialog(const RuleEditorChoices& choices, QWidget* parent) : QDialog(parent) {
    setWindowTitle(DialogText(IDS_DA_IR_EDITOR_CAPTION));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(DialogText(IDS_DA_IR_EDITOR_TEXT), this));
    auto* form = new QFormLayout;
    m_fuel = ChoiceList(choices.fuels, this);
    m_season = ChoiceList(choices.seasons, this);
    m_cause = ChoiceList(choices.causes, this);
    m_zone = ChoiceList(choices.zones, this);
    form->addRow(DialogText(IDS_DA_IR_FUEL), m_fuel);
    form->addRow(DialogText(IDS_IGN_SEASON), m_season);
    form->addRow(DialogText(IDS_IGN_CAUSE), m_cause);
    form->addRow(DialogText(IDS_DA_IR_ZONE), m_zone);
    layout->addLayout(form);
    layout->addWidget(OkCancelButtons(this));
}

// The four getters read the code stored with the entry, not its position: an entry with code -1
// gives -1 wherever it stands in the list.
int RuleEditorDialog::Fuel() const { return m_fuel->currentData().toInt(); }
int RuleEditorDialog::Season() const { return m_season->currentData().toInt(); }
int RuleEditorDialog::Cause() const { return m_cause->currentData().toInt(); }
int RuleEditorDialog::Zone() const { return m_zone->currentData().toInt(); }

IgnitionRulesDialog::IgnitionRulesDialog(CASHVALEDoc& doc, QWidget* parent, int titleId)
    : QDialog(parent), m_doc(doc), m_rules(*doc.m_pIgnitionRules) {
    // A titleId of 0 stands for "none given" and selects the default caption.
    setWindowTitle(DialogText(titleId ? titleId : IDS_DA_IR_CAPTION));
    auto* layout = new QVBoxLayout(this);
    m_list = new QTreeWidget(this);
    m_list->setColumnCount(1);
    m_list->setHeaderLabels({DialogText(IDS_DA_IR_COLUMN)});
    m_list->setRootIsDecorated(false);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->header()->setStretchLastSection(true);
    m_list->setMinimumSize(420, 200);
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
    connect(m_add, &QPushButton::clicked, this, &IgnitionRulesDialog::Add);
    connect(m_delete, &QPushButton::clicked, this, &IgnitionRulesDialog::DeleteSelected);
    connect(m_deleteAll, &QPushButton::clicked, this, &IgnitionRulesDialog::DeleteAll);
    Rebuild();
}

void IgnitionRulesDialog::Rebuild() {
    m_list->clear();
    for (const std::string& text : m_rules.ListTexts()) m_list->addTopLevelItem(new QTreeWidgetItem({FromCore(text)}));
    // The buttons follow the state of the rules rather than the count of rows, so this must be
    // asked again after each change; Add() and both delete methods do so by calling Rebuild().
    m_delete->setEnabled(m_rules.CanDelete());
    m_deleteAll->setEnabled(m_rules.CanDelete());
}

void IgnitionRulesDialog::Add() {
    // The choices are built anew from the document's tables at each call, so the editor offers the
    // fuels, seasons, causes and zones as they are now. The temporary lives just until the
    // constructor returns, which is enough because the combo boxes have taken their texts and
    // codes by then.
    RuleEditorDialog editor(
        MakeRuleEditorChoices(m_doc.m_fuelLookup, m_doc.m_seasons, m_doc.m_causes, m_doc.m_fireZones), this);
    if (editor.exec() != QDialog::Accepted) return;
    CDialogReporter reporter(this);
    // AddRule() takes season, cause, fuel, zone, while the editor shows the fuel first. All four
    // are plain ints, so a swapped pair would still compile.
    if (m_rules.AddRule(editor.Season(), editor.Cause(), editor.Fuel(), editor.Zone(), reporter)) Rebuild();
}

void IgnitionRulesDialog::DeleteSelected() {
    std::vector<int> rows;
    // Positions are taken while the items still exist and before any rule is removed; they match
    // the order of ListTexts(), from which Rebuild() made the rows.
    for (QTreeWidgetItem* item : m_list->selectedItems()) rows.push_back(m_list->indexOfTopLevelItem(item));
    m_rules.DeleteRules(rows);
    Rebuild();
}

void IgnitionRulesDialog::DeleteAll() {
    m_rules.DeleteAll();
    Rebuild();
}

// Cancel, Escape and the window's close button all end here in Qt. The rules are put back before
// the base class closes the dialog, so whoever opened it finds them restored once exec() returns.
void IgnitionRulesDialog::reject() {
    m_rules.OnCancel();
    QDialog::reject();
}

}  // namespace ashvale::gui
