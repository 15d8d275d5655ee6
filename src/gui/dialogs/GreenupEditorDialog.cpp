// Ashvale - desktop front end: the editor of one green-up rule
#include "gui/dialogs/GreenupEditorDialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

#include "gui/GuiStrings.h"
#include "gui/dialogs/BurningConditionsDialogStrings.h"
#include "gui/dialogs/DialogButtons.h"
#include "conditions/ConditionsStrings.h"
#include "project/Season.h"
#include "project/ZoneLookup.h"

namespace ashvale::gui {

// Collects the choices for one green-up rule and keeps them nowhere but in its widgets. The season
// and zone codes are attached to the list entries as data, and Season, Zone and Off read the
// current state when called. The caller must therefore ask while the dialog still exists.
GreenupEditorDialog::GreenupEditorDialog(const CSeason& seasons, const CZoneLookup& fireZones, QWidget* parent)
    : QDialog(parent), m_season(new QComboBox(this)), m_zone(new QComboBox(this)) {
    setWindowTitle(BurningText(IDS_FGD_ADD_RULE_TITLE));
    auto* stateBox = new QGroupBox(BurningText(IDS_FGD_GREENUP_GROUP), this);
    auto* stateLayout = new QHBoxLayout(stateBox);
    m_green = new QRadioButton(BurningText(IDS_FGD_GREEN), stateBox);
    m_leafless = new QRadioButton(BurningText(IDS_FGD_LEAFLESS), stateBox);
    stateLayout->addWidget(m_green);
    stateLayout->addWidget(m_leafless);
    stateLayout->addStretch(1);
    // The two radio buttons share a parent and so exclude each other; checking one here means
    // exactly one is set from the start.
    m_leafless->setChecked(true);

    // The first entry added becomes the current one, so an untouched list yields -1; the same
    // holds for the zones below.
    m_season->addItem(FromCore(ConditionsText(IDS_COND_SEASON_NONE)), -1);
    for (const SeasonEntry& s : seasons.Entries()) m_season->addItem(FromCore(s.name), s.code);
    m_zone->addItem(FromCore(ConditionsText(IDS_COND_ZONE_ALL)), -1);
    for (int i = 0; i < fireZones.Count(); ++i) {
        int32_t code = -1;
        fireZones.CodeAt(i, code);
        // The position i serves just for the lookup. A zone at position 0 with code 7 makes Zone()
        // return 7.
        m_zone->addItem(FromCore(fireZones.NameAt(i)), code);
    }
    auto* form = new QFormLayout;
    form->addRow(FromCore(ConditionsText(IDS_COND_SEASON)), m_season);
    form->addRow(BurningText(IDS_FGD_ZONE), m_zone);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(stateBox);
    layout->addLayout(form);
    layout->addWidget(OkCancelButtons(this));
}

int GreenupEditorDialog::Season() const { return m_season->currentData().toInt(); }

int GreenupEditorDialog::Zone() const { return m_zone->currentData().toInt(); }

int GreenupEditorDialog::Off() const { return m_leafless->isChecked() ? 1 : 0; }

}  // namespace ashvale::gui
