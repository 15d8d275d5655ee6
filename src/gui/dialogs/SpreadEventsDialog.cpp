// Ashvale - desktop front end: spread-event days of one fire zone
#include "gui/dialogs/SpreadEventsDialog.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QVBoxLayout>

#include "gui/GuiStrings.h"
#include "gui/dialogs/BurningConditionsDialogStrings.h"
#include "gui/dialogs/DialogButtons.h"
#include "conditions/ConditionsStrings.h"
#include "widgets/DistributionChoice.h"
#include "widgets/DistributionEditor.h"

namespace ashvale::gui {

// Edits the spread-event days of a fire zone as a constant number or as a distribution. Opening
// copies the entry into m_rules and from there into the widgets; accept takes the opposite path
// and lets m_rules check and store the result. The distribution goes round m_rules: its button
// opens an editor directly on m_entry.
SpreadEventsDialog::SpreadEventsDialog(CSpreadDayInfo& entry, const QString& title, const QString& folder,
                                       QWidget* parent)
    : QDialog(parent), m_entry(entry), m_reporter(this), m_folder(folder),
      m_choice(new widgets::DistributionChoice(BurningText(IDS_BC_USE_SPACE), BurningText(IDS_BC_DAYS_PER_FIRE_ZONE),
                                               BurningText(IDS_BC_ZONE_DISTRIBUTION), {}, this)) {
    setWindowTitle(title);
    m_rules.Open(entry);
    NumberField()->setText(FromCore(m_rules.m_csNumber));
    // Only 1 selects the distribution; any other stored value, such as 0 or 2, shows the constant.
    m_choice->SetChoice(m_rules.m_nRadio == 1 ? 1 : 0);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_choice);
    layout->addWidget(OkCancelButtons(this));
    connect(m_choice, &widgets::DistributionChoice::DistributionClicked, this, &SpreadEventsDialog::EditDistribution);
}

QRadioButton* SpreadEventsDialog::ConstantRadio() const { return m_choice->Radio(0); }
QRadioButton* SpreadEventsDialog::DistributionRadio() const { return m_choice->Radio(1); }
QLineEdit* SpreadEventsDialog::NumberField() const { return m_choice->NumberField(); }
QPushButton* SpreadEventsDialog::DistributionButton() const { return m_choice->DistributionButton(); }

void SpreadEventsDialog::EditDistribution() {
    // The editor gets the entry itself, and Cancel in this dialog has no step that restores it. A
    // caller that needs a way back passes a copy, as SpreadZoneDialog::EditZone does.
    widgets::EditDistribution(this, m_entry,
                              {FromCore(ConditionsText(IDS_COND_SPREAD_DAYS_DISTRIBUTION_TITLE)),
                               FromCore(ConditionsText(IDS_COND_DAYS)), FromCore(ConditionsText(IDS_COND_PERCENT)),
                               m_folder},
                              m_reporter);
}

void SpreadEventsDialog::accept() {
    // OnOK judges the members of m_rules, not the widgets, so both must be brought up to date
    // first.
    m_rules.m_nRadio = m_choice->Choice();
    m_rules.m_csNumber = ToCore(NumberField()->text());
    if (!m_rules.OnOK(m_entry, m_reporter)) {
        // A refused OK leaves the dialog open, and the focus moves only when the rules point to
        // the number.
        if (m_rules.m_bFocusNumber) NumberField()->setFocus();
        return;
    }
    QDialog::accept();
}

}  // namespace ashvale::gui
