// Ashvale - desktop front end: the green-up rules dialog
#include "gui/dialogs/GreenupRulesDialog.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/GuiStrings.h"
#include "gui/dialogs/BurningConditionsDialogStrings.h"
#include "gui/dialogs/DialogButtons.h"
#include "gui/dialogs/GreenupEditorDialog.h"

namespace ashvale::gui {

// Shows the green-up rules as a list and sends every change to m_rules, while the list itself is
// just a view. Refresh rebuilds that view after a change, which keeps list rows equal to the
// positions that DeleteRules receives. Edits are handed back by OnOK in accept, so a cancelled
// dialog never reaches that step. The season and zone dictionaries are held by reference and must
// outlive the dialog.
GreenupRulesDialog::GreenupRulesDialog(CGreenupRules& rules, const CSeason& seasons, const CZoneLookup& fireZones,
                                       QWidget* parent)
    : QDialog(parent), m_rules(rules), m_seasons(seasons), m_fireZones(fireZones), m_reporter(this),
      m_list(new QListWidget(this)), m_delete(new QPushButton(BurningText(IDS_FGD_DELETE), this)),
      m_deleteAll(new QPushButton(BurningText(IDS_FGD_DELETE_ALL), this)) {
    setWindowTitle(BurningText(IDS_FGD_GREENUP_TITLE));
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setMinimumSize(340, 160);
    auto* listBox = new QGroupBox(BurningText(IDS_FGD_GREENUP_LIST), this);
    auto* listLayout = new QVBoxLayout(listBox);
    listLayout->addWidget(m_list);
    auto* add = new QPushButton(BurningText(IDS_FGD_ADD), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(add);
    buttons->addWidget(m_delete);
    buttons->addWidget(m_deleteAll);
    buttons->addStretch(1);
    // Buttons in a dialog are auto-default, so Enter would otherwise press whichever of these has
    // the focus.
    for (QPushButton* b : {add, m_delete, m_deleteAll}) b->setAutoDefault(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(BurningText(IDS_FGD_GREENUP_NOTE), this));
    layout->addWidget(listBox, 1);
    layout->addLayout(buttons);
    layout->addWidget(OkCancelButtons(this));
    connect(add, &QPushButton::clicked, this, &GreenupRulesDialog::AddRule);
    connect(m_delete, &QPushButton::clicked, this, &GreenupRulesDialog::DeleteSelected);
    connect(m_deleteAll, &QPushButton::clicked, this, &GreenupRulesDialog::DeleteAll);
    Refresh();
}

void GreenupRulesDialog::Refresh() {
    // Clearing the list also drops the selection. Delete can thus be enabled with nothing
    // selected, a case DeleteSelected handles itself.
    m_list->clear();
    for (const std::string& text : m_rules.ListTexts()) m_list->addItem(FromCore(text));
    m_delete->setEnabled(m_rules.CanDelete());
    m_deleteAll->setEnabled(m_rules.CanDelete());
}

void GreenupRulesDialog::AddRule() {
    GreenupEditorDialog editor(m_seasons, m_fireZones, this);
    if (editor.exec() != QDialog::Accepted) return;
    // The choices are read while the editor is still alive. If the rule is not added, the list and
    // its selection stay as they were.
    if (m_rules.AddRule(editor.Season(), editor.Zone(), editor.Off(), m_reporter)) Refresh();
}

void GreenupRulesDialog::DeleteSelected() {
    std::vector<int> positions;
    // Positions are gathered before anything is deleted and are not sorted here: selected rows 1
    // and 4 may be passed as 4, 1.
    for (QListWidgetItem* item : m_list->selectedItems()) positions.push_back(m_list->row(item));
    if (positions.empty()) return;
    m_rules.DeleteRules(positions);
    Refresh();
}

void GreenupRulesDialog::DeleteAll() {
    m_rules.DeleteAll();
    Refresh();
}

void GreenupRulesDialog::accept() {
    m_rules.OnOK();
    QDialog::accept();
}

}  // namespace ashvale::gui
