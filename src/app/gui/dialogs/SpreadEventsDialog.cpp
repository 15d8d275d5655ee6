// Ashvale - desktop front end: spread-event days of one fire zone
#include "app/gui/dialogs/SpreadEventsDialog.h"

#include <QDialogButtonBox>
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

// Edits the spread-event days of one entry, either as a constant number or as a distribution.
// Open() loads the entry into m_rules, the widgets are filled from there, and accept() copies them
// back and lets OnOK() check them against the same entry. The distribution is edited in a separate
// dialog that works on m_entry.
SpreadEventsDialog::SpreadEventsDialog(CSpreadDayInfo& entry, const QString& title, const QString& folder,
                                       QWidget* parent)
    : QDialog(parent), m_entry(entry), m_reporter(this), m_folder(folder),
      m_constant(new QRadioButton(BurningText(IDS_BC_USE_SPACE), this)),
      m_distribution(new QRadioButton(this)),
      m_number(new QLineEdit(this)),
      m_button(new QPushButton(BurningText(IDS_BC_ZONE_DISTRIBUTION), this)) {
    setWindowTitle(title);
    // This must come before the widgets are filled, since the number's text and the radio choice
    // are read from m_rules.
    m_rules.Open(entry);
    m_number->setText(FromCore(m_rules.m_csNumber));
    m_number->setMaximumWidth(60);
    (m_rules.m_nRadio == 1 ? m_distribution : m_constant)->setChecked(true);

    auto* grid = new QGridLayout;
    grid->addWidget(m_constant, 0, 0);
    grid->addWidget(m_number, 0, 1);
    grid->addWidget(new QLabel(BurningText(IDS_BC_DAYS_PER_FIRE_ZONE), this), 0, 2);
    grid->addWidget(m_distribution, 1, 0);
    grid->addWidget(m_button, 1, 1, 1, 2);
    grid->setColumnStretch(2, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(OkCancelButtons(this));

    // One connection covers both directions: the two buttons exclude each other, so checking the
    // distribution unchecks the constant and fires its toggled signal as well.
    connect(m_constant, &QRadioButton::toggled, this, &SpreadEventsDialog::UpdateEnabling);
    connect(m_button, &QPushButton::clicked, this, &SpreadEventsDialog::EditDistribution);
    // The starting choice was set before the signal was connected, so the enabled states have to
    // be worked out once by hand.
    UpdateEnabling();
}

void SpreadEventsDialog::UpdateEnabling() {
    const bool constant = m_constant->isChecked();
    m_number->setEnabled(constant);
    m_button->setEnabled(!constant);
}

void SpreadEventsDialog::EditDistribution() {
    widgets::EditDistribution(this, m_entry,
                              {FromCore(ConditionsText(IDS_COND_SPREAD_DAYS_DISTRIBUTION_TITLE)),
                               FromCore(ConditionsText(IDS_COND_DAYS)), FromCore(ConditionsText(IDS_COND_PERCENT)),
                               m_folder},
                              m_reporter);
}

void SpreadEventsDialog::accept() {
    // The values mirror those read in the constructor: 1 is the distribution, 0 the constant.
    m_rules.m_nRadio = m_distribution->isChecked() ? 1 : 0;
    m_rules.m_csNumber = ToCore(m_number->text());
    if (!m_rules.OnOK(m_entry, m_reporter)) {
        // OnOK() sets this flag when the number is what has to be corrected; in either case a
        // refusal keeps the dialog open.
        if (m_rules.m_bFocusNumber) m_number->setFocus();
        return;
    }
    QDialog::accept();
}

}  // namespace ashvale::gui
