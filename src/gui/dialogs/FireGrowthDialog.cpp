// Ashvale - desktop front end: the fire growth module dialog
#include "gui/dialogs/FireGrowthDialog.h"

#include <filesystem>

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "gui/DialogReporter.h"
#include "gui/GuiStrings.h"
#include "gui/MessageBoxes.h"
#include "gui/dialogs/BurnHoursListDialog.h"
#include "gui/dialogs/BurningConditionsDialogStrings.h"
#include "gui/dialogs/DialogButtons.h"
#include "gui/dialogs/GrassParametersDialog.h"
#include "gui/dialogs/GreenupRulesDialog.h"
#include "conditions/ConditionsStrings.h"
#include "conditions/DelimitedTextReader.h"
#include "conditions/GreenupRules.h"
#include "document/ASHVALEDoc.h"
#include "widgets/DistributionChoice.h"
#include "widgets/DistributionEditor.h"

namespace ashvale::gui {

namespace {
// The project's module; an emptied project gets a new project's one first.
CFireGrowthModule& ModuleOf(CASHVALEDoc& doc) {
    // The module is created in the project itself, not in the dialog. accept() can therefore
    // dereference m_pFireGrowth without a check, and the new module stays in the project after
    // Cancel.
    if (!doc.m_pFireGrowth) doc.m_pFireGrowth = std::make_unique<CFireGrowthModule>(doc.m_seasons, doc.m_fireZones);
    return *doc.m_pFireGrowth;
}
}  // namespace

// ModuleOf() runs in the initialiser list, so a module exists before m_rules is built from it.
// From then on the widgets and sub-dialogs work on Working(), and the project's module is passed
// again only in accept(). The reporter is kept as a member because EditDistribution() needs one
// each time it opens the editor.
FireGrowthDialog::FireGrowthDialog(CASHVALEDoc& doc, QWidget* parent)
    : QDialog(parent), m_doc(doc), m_rules(ModuleOf(doc), doc.m_seasons, doc.m_fireZones),
      m_reporter(std::make_unique<CDialogReporter>(this)) {
    setWindowTitle(BurningText(IDS_FGD_TITLE));
    m_stopAtEdge = new QCheckBox(BurningText(IDS_FGD_STOP_AT_EDGE), this);
    m_stopAtEdge->setChecked(Working().m_bStopAtPlotEdge != 0);

    auto* hoursBox = new QGroupBox(BurningText(IDS_FGD_HOURS_GROUP), this);
    auto* hoursLayout = new QVBoxLayout(hoursBox);
    m_hours = new widgets::DistributionChoice(BurningText(IDS_BC_USE_SPACE), BurningText(IDS_FGD_HOURS_PER_DAY),
                                              BurningText(IDS_FGD_HOURS_DISTRIBUTION), BurningText(IDS_FGD_HOURS_BY_SEASON),
                                              hoursBox);
    hoursLayout->addWidget(m_hours);
    HoursField()->setText(QString::number(m_rules.InitialHours()));
    // Done before the signals are connected below, so nothing raised while the opening state is
    // set can reach ChangeChoice().
    m_hours->SetChoice(m_rules.InitialChoice());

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

    connect(m_hours, &widgets::DistributionChoice::ChoiceClicked, this,
            [this](int choice) { m_rules.ChangeChoice(static_cast<CFireGrowthDialogRules::Choice>(choice)); });
    connect(m_hours, &widgets::DistributionChoice::DistributionClicked, this, &FireGrowthDialog::EditDistribution);
    connect(m_hours, &widgets::DistributionChoice::ByKeyClicked, this, &FireGrowthDialog::EditBySeason);
    connect(m_grass, &QPushButton::clicked, this, &FireGrowthDialog::EditGrass);
    connect(m_greenup, &QPushButton::clicked, this, &FireGrowthDialog::EditGreenup);
}

QRadioButton* FireGrowthDialog::HoursRadio(int choice) const { return m_hours->Radio(choice); }
QLineEdit* FireGrowthDialog::HoursField() const { return m_hours->NumberField(); }
QPushButton* FireGrowthDialog::DistributionButton() const { return m_hours->DistributionButton(); }
QPushButton* FireGrowthDialog::BySeasonButton() const { return m_hours->ByKeyButton(); }

// Defined here and not in the header, where CDialogReporter is only declared: unique_ptr needs the
// complete type to delete it.
FireGrowthDialog::~FireGrowthDialog() = default;

QString FireGrowthDialog::ProjectFolder() const {
    // A project without a path gives an empty folder. Otherwise the file name is cut off:
    // /maps/north/a.prj gives /maps/north.
    if (m_doc.GetPathName().empty()) return {};
    return FromCore(std::filesystem::path(m_doc.GetPathName()).parent_path().string());
}

int FireGrowthDialog::Hours() const {
    long long value = 0;
    // Unreadable text, negative numbers and numbers above 1000 all give 0. The upper limit also
    // keeps the cast to int in range. This is not the check for a valid day: 30 comes back as 30,
    // and callers must test the hours themselves.
    if (!CDelimitedTextReader::ReadInteger(ToCore(HoursField()->text().trimmed()), value) || value < 0 || value > 1000)
        return 0;
    return static_cast<int>(value);
}

void FireGrowthDialog::EditDistribution() {
    const int hours = Hours();
    // Hours from 1 to 24 are passed on as typed and anything else becomes 6: 12 stays 12, while 30
    // or an empty field gives 6. The call comes before front() is taken below, since front() needs
    // at least one element.
    m_rules.PrepareDistribution(hours >= 1 && hours <= 24 ? hours : 6);
    widgets::EditDistribution(this, Working().m_aBurnHours.front(),
                              {FromCore(ConditionsText(IDS_COND_DAILY_BURN_HOURS_DISTRIBUTION)),
                               FromCore(ConditionsText(IDS_COND_HOURS)), FromCore(ConditionsText(IDS_COND_PERCENT)),
                               ProjectFolder()},
                              *m_reporter);
}

void FireGrowthDialog::EditBySeason() {
    // Gets the whole set of burn hours, where EditDistribution() edits just the first entry. The
    // result of exec() is not needed, as this dialog has no display of its own to refresh.
    BurnHoursListDialog dialog(Working().m_aBurnHours, m_doc.m_seasons, ProjectFolder(), this);
    dialog.exec();
}

void FireGrowthDialog::EditGrass() {
    // Works on the module copy, so even after OK in the sub-dialog the project changes only when
    // this dialog is accepted too.
    GrassParametersDialog dialog(Working().m_aCuring, Working().m_dGrassFuelLoad, m_doc.m_seasons, this);
    dialog.exec();
}

void FireGrowthDialog::EditGreenup() {
    GreenupRulesDialog dialog(*Working().m_pGreenupRules, m_doc.m_seasons, m_doc.m_fireZones, this);
    dialog.exec();
}

void FireGrowthDialog::accept() {
    // The text is checked only when the constant is chosen. With a distribution or seasons
    // selected, a leftover such as "abc" in the hours field does not block OK.
    const std::string parse = m_hours->Choice() == CFireGrowthDialogRules::kConstant
                                  ? CFireGrowthDialogRules::CheckHoursText(ToCore(HoursField()->text()))
                                  : std::string();
    // A refused text is reported as it is and Accept() is not called, so the project's module is
    // not touched. Otherwise Accept() gets the choice, the hours, the edge setting and the
    // project's module, and an empty message from it means the dialog may close. For choices other
    // than the constant, Hours() may pass 0 here.
    const std::string message = !parse.empty() ? parse : m_rules.Accept(static_cast<CFireGrowthDialogRules::Choice>(m_hours->Choice()), Hours(),
                                               m_stopAtEdge->isChecked(), *m_doc.m_pFireGrowth);
    if (!message.empty()) {
        ShowMessage(this, FromCore(message));
        if (m_hours->Choice() == 0) HoursField()->setFocus();
        return;
    }
    QDialog::accept();
}

}  // namespace ashvale::gui
