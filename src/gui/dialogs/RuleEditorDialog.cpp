// Ashvale - desktop front end: the "Add ignition restriction" editor
#include "gui/dialogs/RuleEditorDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "gui/GuiStrings.h"
#include "gui/dialogs/DialogButtons.h"
#include "gui/dialogs/ModuleDialogStrings.h"
#include "ignitions/IgnitionsStrings.h"

namespace ashvale::gui {

namespace {

// Lets the user pick one fuel, season, cause and zone for a restriction. This helper turns each
// list of choices into a combo box that shows the text and carries the code as item data; the
// accessors read the code back from the selected item. Position and wording of an entry therefore
// don't affect the result, but the first entry of each list is the one preselected.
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
    // The lists must exist before the rows below can take them.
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

// The code comes from the item data, not the row number. With an empty list there is no current
// item and toInt gives 0, which differs from the -1 of "All", so each list needs at least one
// entry.
int RuleEditorDialog::Fuel() const { return m_fuel->currentData().toInt(); }
int RuleEditorDialog::Season() const { return m_season->currentData().toInt(); }
int RuleEditorDialog::Cause() const { return m_cause->currentData().toInt(); }
int RuleEditorDialog::Zone() const { return m_zone->currentData().toInt(); }

}  // namespace ashvale::gui
