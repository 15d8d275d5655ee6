// Ashvale - desktop front end: hours of burning per day of one season
#include "gui/dialogs/BurnHoursDialog.h"

#include <QLineEdit>
#include <QVBoxLayout>

#include "gui/GuiStrings.h"
#include "gui/dialogs/BurningConditionsDialogStrings.h"
#include "gui/dialogs/DialogButtons.h"
#include "conditions/ConditionsStrings.h"
#include "widgets/DistributionChoice.h"
#include "widgets/DistributionEditor.h"

namespace ashvale::gui {

// Opens the rules object on the season's entry, shows its values in the choice control, and writes
// the widgets back into the rules before each use of them, in EditDistribution and in accept. The
// entry is a reference to the caller's object and must outlive the dialog; a caller that wants
// Cancel to change nothing has to pass a copy.
BurnHoursDialog::BurnHoursDialog(CBurnHoursInfo& entry, const QString& title, const QString& folder, QWidget* parent)
    : QDialog(parent), m_entry(entry), m_reporter(this), m_folder(folder),
      m_choice(new widgets::DistributionChoice(BurningText(IDS_BC_USE_SPACE), BurningText(IDS_FGD_HOURS_PER_DAY_SEASON),
                                               BurningText(IDS_FGD_SEASON_DISTRIBUTION), {}, this)) {
    setWindowTitle(title);
    m_rules.Open(entry);
    HoursField()->setText(FromCore(m_rules.m_csHours));
    // Only the value 1 selects the distribution; any other value, 2 for example, falls back to the
    // constant at index 0.
    m_choice->SetChoice(m_rules.m_nRadio == 1 ? 1 : 0);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_choice);
    layout->addWidget(OkCancelButtons(this));
    connect(m_choice, &widgets::DistributionChoice::DistributionClicked, this, &BurnHoursDialog::EditDistribution);
}

// The index is the same number as the rules' m_nRadio: 0 for the constant, 1 for the distribution.
QRadioButton* BurnHoursDialog::ConstantRadio() const { return m_choice->Radio(0); }
QRadioButton* BurnHoursDialog::DistributionRadio() const { return m_choice->Radio(1); }
QLineEdit* BurnHoursDialog::HoursField() const { return m_choice->NumberField(); }
QPushButton* BurnHoursDialog::DistributionButton() const { return m_choice->DistributionButton(); }

// The number is taken from the field first, so that the rules hold what is on screen now, not what
// was loaded at opening, when PrepareDistribution runs. The callback works on the entry it is
// passed.
void BurnHoursDialog::EditDistribution() {
    m_rules.m_csHours = ToCore(HoursField()->text().trimmed());
    const std::function<void(CBurnHoursInfo&)> firstRow = [this](CBurnHoursInfo& copy) { m_rules.PrepareDistribution(copy); };
    widgets::EditDistribution(this, m_entry,
                              {FromCore(ConditionsText(IDS_COND_DAILY_BURN_HOURS_DISTRIBUTION)),
                               FromCore(ConditionsText(IDS_COND_HOURS)), FromCore(ConditionsText(IDS_COND_PERCENT)),
                               m_folder},
                              m_reporter, firstRow);
}

void BurnHoursDialog::accept() {
    m_rules.m_nRadio = m_choice->Choice();
    m_rules.m_csHours = ToCore(HoursField()->text().trimmed());
    // The choice and the hours must both be in the rules before this call. When it returns false
    // the dialog stays open with the user's input still in place.
    if (!m_rules.OnOK(m_entry, m_reporter)) return;
    QDialog::accept();
}

}  // namespace ashvale::gui
