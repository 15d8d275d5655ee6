// Ashvale - desktop front end: the fire growth module dialog
#include "app/gui/dialogs/FireGrowthDialog.h"

#include <filesystem>

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/gui/DialogReporter.h"
#include "app/gui/GuiStrings.h"
#include "app/gui/MessageBoxes.h"
#include "app/gui/dialogs/BurnHoursListDialog.h"
#include "app/gui/dialogs/BurningConditionsDialogStrings.h"
#include "app/gui/dialogs/DialogButtons.h"
#include "app/gui/dialogs/GrassParametersDialog.h"
#include "app/gui/dialogs/GreenupRulesDialog.h"
#include "conditions/ConditionsStrings.h"
#include "conditions/DelimitedTextReader.h"
#include "conditions/GreenupRules.h"
#include "document/ASHVALEDoc.h"
#include "widgets/DistributionEditor.h"

namespace ashvale::gui {

// Edits the fire growth settings: stopping at the plot edge, daily burning hours, grass and
// green-up. The m_rules object is built from the document's settings, and the widgets and child
// dialogs read and change what its Working() returns. The hours come from a number, a distribution
// or a list by season, and only the controls of the chosen kind are enabled. On OK, accept passes
// the choice, the hours and the edge setting to the rules, along with the document's object to be
// updated.
FireGrowthDialog::FireGrowthDialog(CASHVALEDoc& doc, QWidget* parent)
    : QDialog(parent), m_doc(doc), m_rules(*doc.m_pFireGrowth, doc.m_seasons, doc.m_fireZones),
      m_reporter(std::make_unique<CDialogReporter>(this)) {
    setWindowTitle(BurningText(IDS_FGD_TITLE));
    m_stopAtEdge = new QCheckBox(BurningText(IDS_FGD_STOP_AT_EDGE), this);
    m_stopAtEdge->setChecked(Working().m_bStopAtPlotEdge != 0);

    auto* hoursBox = new QGroupBox(BurningText(IDS_FGD_HOURS_GROUP), this);
    auto* grid = new QGridLayout(hoursBox);
    auto* group = new QButtonGroup(this);
    m_choice[0] = new QRadioButton(BurningText(IDS_BC_USE_SPACE), hoursBox);
    m_choice[1] = new QRadioButton(hoursBox);
    m_choice[2] = new QRadioButton(hoursBox);
    // The ids match the array positions and are later cast to CFireGrowthDialogRules::Choice, so
    // the order of the buttons must agree with the values of that enum.
    for (int i = 0; i < 3; ++i) group->addButton(m_choice[i], i);
    m_hours = new QLineEdit(QString::number(m_rules.InitialHours()), hoursBox);
    m_hours->setMaximumWidth(60);
    m_hoursLabel = new QLabel(BurningText(IDS_FGD_HOURS_PER_DAY), hoursBox);
    m_distribution = new QPushButton(BurningText(IDS_FGD_HOURS_DISTRIBUTION), hoursBox);
    m_bySeason = new QPushButton(BurningText(IDS_FGD_HOURS_BY_SEASON), hoursBox);
    grid->addWidget(m_choice[0], 0, 0);
    grid->addWidget(m_hours, 0, 1);
    grid->addWidget(m_hoursLabel, 0, 2);
    grid->addWidget(m_choice[1], 1, 0);
    grid->addWidget(m_distribution, 1, 1, 1, 2);
    grid->addWidget(m_choice[2], 2, 0);
    grid->addWidget(m_bySeason, 2, 1, 1, 2);
    grid->setColumnStretch(2, 1);
    // InitialChoice is used as an index and must lie between 0 and 2.
    m_choice[m_rules.InitialChoice()]->setChecked(true);

    m_grass = new QPushButton(BurningText(IDS_FGD_GRASS), this);
    m_greenup = new QPushButton(BurningText(IDS_FGD_GREENUP), this);
    auto* more = new QHBoxLayout;
    more->addWidget(m_grass);
    more->addWidget(m_greenup);
    more->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_stopAtEdge);
    layout->addWidget(hoursBox);
    layout->addLayout(more);
    layout->addWidget(OkCancelButtons(this));

    // Only user clicks arrive here, so setting the initial button above does not call
    // ChangeChoice.
    connect(group, &QButtonGroup::idClicked, this, &FireGrowthDialog::OnChoice);
    connect(m_distribution, &QPushButton::clicked, this, &FireGrowthDialog::EditDistribution);
    connect(m_bySeason, &QPushButton::clicked, this, &FireGrowthDialog::EditBySeason);
    connect(m_grass, &QPushButton::clicked, this, &FireGrowthDialog::EditGrass);
    connect(m_greenup, &QPushButton::clicked, this, &FireGrowthDialog::EditGreenup);
    UpdateEnabling();
}

FireGrowthDialog::~FireGrowthDialog() = default;

QString FireGrowthDialog::ProjectFolder() const {
    if (m_doc.GetPathName().empty()) return {};
    return FromCore(std::filesystem::path(m_doc.GetPathName()).parent_path().string());
}

int FireGrowthDialog::Choice() const {
    // The checked button is the source of the choice, and 0 is returned if none is checked.
    for (int i = 0; i < 3; ++i)
        if (m_choice[i]->isChecked()) return i;
    return 0;
}

int FireGrowthDialog::Hours() const {
    long long value = 0;
    // Text that is no integer, a negative value or one above 1000 gives 0, so "1001" yields 0
    // while "500" yields 500. The limit also makes the cast to int lossless. Whether a value such
    // as 500 is acceptable is left to the callers.
    if (!CDelimitedTextReader::ReadInteger(ToCore(m_hours->text().trimmed()), value) || value < 0 || value > 1000)
        return 0;
    return static_cast<int>(value);
}

void FireGrowthDialog::UpdateEnabling() {
    const int choice = Choice();
    m_hours->setEnabled(choice == 0);
    m_hoursLabel->setEnabled(choice == 0);
    m_distribution->setEnabled(choice == 1);
    m_bySeason->setEnabled(choice == 2);
}

void FireGrowthDialog::OnChoice(int choice) {
    // The rules are told of the switch before the controls change, so Working() reflects the new
    // choice by the time an edit button can be pressed.
    m_rules.ChangeChoice(static_cast<CFireGrowthDialogRules::Choice>(choice));
    UpdateEnabling();
}

void FireGrowthDialog::EditDistribution() {
    const int hours = Hours();
    // The typed hours are passed on when they fit in a day, otherwise 6 is used: "12" gives 12,
    // while "30" or unreadable text gives 6.
    m_rules.PrepareDistribution(hours >= 1 && hours <= 24 ? hours : 6);
    // The first entry is the one edited, so m_aBurnHours must not be empty after
    // PrepareDistribution.
    widgets::EditDistribution(this, Working().m_aBurnHours.front(),
                              {FromCore(ConditionsText(IDS_COND_DAILY_BURN_HOURS_DISTRIBUTION)),
                               FromCore(ConditionsText(IDS_COND_HOURS)), FromCore(ConditionsText(IDS_COND_PERCENT)),
                               ProjectFolder()},
                              *m_reporter);
}

void FireGrowthDialog::EditBySeason() {
    // The season dialog gets the working hours and not the document's, while the seasons
    // themselves come from the document.
    BurnHoursListDialog dialog(Working().m_aBurnHours, m_doc.m_seasons, ProjectFolder(), this);
    dialog.exec();
}

void FireGrowthDialog::EditGrass() {
    GrassParametersDialog dialog(Working().m_aCuring, Working().m_dGrassFuelLoad, m_doc.m_seasons, this);
    dialog.exec();
}

void FireGrowthDialog::EditGreenup() {
    // The pointer is dereferenced without a check, so the working settings must hold a rules
    // object.
    GreenupRulesDialog dialog(*Working().m_pGreenupRules, m_doc.m_seasons, m_doc.m_fireZones, this);
    dialog.exec();
}

void FireGrowthDialog::accept() {
    // The choice and hours are read from the widgets at this moment. An empty message means the
    // values were accepted; any other text is the reason for refusal and is shown to the user.
    const std::string message = m_rules.Accept(static_cast<CFireGrowthDialogRules::Choice>(Choice()), Hours(),
                                               m_stopAtEdge->isChecked(), *m_doc.m_pFireGrowth);
    if (!message.empty()) {
        ShowMessage(this, FromCore(message));
        // The hours field is enabled only for choice 0, and a disabled field cannot take the
        // focus.
        if (Choice() == 0) m_hours->setFocus();
        return;
    }
    QDialog::accept();
}

}  // namespace ashvale::gui
