// Ashvale - desktop front end: hours of burning per day of one season
#include "app/gui/dialogs/BurnHoursDialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/gui/GuiStrings.h"
#include "app/gui/dialogs/BurningConditionsDialogStrings.h"
#include "app/gui/dialogs/DialogButtons.h"
#include "conditions/ConditionsStrings.h"
#include "widgets/DistributionEditor.h"

namespace ashvale::gui {

// Edits the burning hours of one season, either as a constant number or as a distribution. The
// m_rules object loads the entry first, the widgets are filled from it, and on OK the widget
// values go back into it for OnOK to check and store. The distribution button opens a separate
// editor on the entry, and only the controls of the selected choice are enabled.
BurnHoursDialog::BurnHoursDialog(CBurnHoursInfo& entry, const QString& title, const QString& folder, QWidget* parent)
    : QDialog(parent), m_entry(entry), m_reporter(this), m_folder(folder),
      m_constant(new QRadioButton(BurningText(IDS_BC_USE_SPACE), this)),
      m_distribution(new QRadioButton(this)),
      m_hours(new QLineEdit(this)),
      m_hoursLabel(new QLabel(BurningText(IDS_FGD_HOURS_PER_DAY_SEASON), this)),
      m_button(new QPushButton(BurningText(IDS_FGD_SEASON_DISTRIBUTION), this)) {
    setWindowTitle(title);
    m_rules.Open(entry);
    m_hours->setText(FromCore(m_rules.m_csHours));
    m_hours->setMaximumWidth(60);
    (m_rules.m_nRadio == 1 ? m_distribution : m_constant)->setChecked(true);
    auto* grid = new QGridLayout;
    grid->addWidget(m_constant, 0, 0);
    grid->addWidget(m_hours, 0, 1);
    grid->addWidget(m_hoursLabel, 0, 2);
    grid->addWidget(m_distribution, 1, 0);
    grid->addWidget(m_button, 1, 1, 1, 2);
    grid->setColumnStretch(2, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(OkCancelButtons(this));
    // The two radio buttons exclude each other, so a change of either one toggles m_constant and
    // one connection is enough. The initial selection was made before this connection, which is
    // why UpdateEnabling is also called directly below.
    connect(m_constant, &QRadioButton::toggled, this, &BurnHoursDialog::UpdateEnabling);
    connect(m_button, &QPushButton::clicked, this, &BurnHoursDialog::EditDistribution);
    UpdateEnabling();
}

void BurnHoursDialog::UpdateEnabling() {
    const bool constant = m_constant->isChecked();
    m_hours->setEnabled(constant);
    m_hoursLabel->setEnabled(constant);
    m_button->setEnabled(!constant);
}

void BurnHoursDialog::EditDistribution() {
    // The typed hours must reach m_rules before the editor opens, because firstRow calls
    // PrepareDistribution on that same object.
    m_rules.m_csHours = ToCore(m_hours->text().trimmed());
    // The callback captures `this` and prepares the entry it is handed, not m_entry directly.
    const std::function<void(CBurnHoursInfo&)> firstRow = [this](CBurnHoursInfo& copy) { m_rules.PrepareDistribution(copy); };
    widgets::EditDistribution(this, m_entry,
                              {FromCore(ConditionsText(IDS_COND_DAILY_BURN_HOURS_DISTRIBUTION)),
                               FromCore(ConditionsText(IDS_COND_HOURS)), FromCore(ConditionsText(IDS_COND_PERCENT)),
                               m_folder},
                              m_reporter, firstRow);
}

void BurnHoursDialog::accept() {
    m_rules.m_nRadio = m_distribution->isChecked() ? 1 : 0;
    m_rules.m_csHours = ToCore(m_hours->text().trimmed());
    // When OnOK refuses the values the dialog stays open with the user's input intact.
    if (!m_rules.OnOK(m_entry, m_reporter)) return;
    QDialog::accept();
}

}  // namespace ashvale::gui
