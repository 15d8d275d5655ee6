// Ashvale - desktop front end: the burning conditions module dialog
#include "app/gui/dialogs/BurningConditionsDialog.h"

#include <filesystem>

#include <QApplication>
#include <QButtonGroup>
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
#include "app/gui/dialogs/BurningConditionsDialogStrings.h"
#include "app/gui/dialogs/DialogButtons.h"
#include "app/gui/dialogs/SpecializedWeatherDialog.h"
#include "app/gui/dialogs/SpreadZoneDialog.h"
#include "app/gui/dialogs/StatusWindowReporter.h"
#include "conditions/ConditionsStrings.h"
#include "document/ASHVALEDoc.h"
#include "widgets/DistributionEditor.h"
#include "widgets/FileNameField.h"

namespace ashvale::gui {

// Edits the weather file, the way weather is selected and the duration of fires. The spread days
// and the first weather file are copied from the document, and m_rules works on these copies
// together with other document data. Widgets are filled from m_rules after Open, and user actions
// write back into it before its methods are called. On OK, accept lets the rules check everything
// and only then copies the spread days and weather files into the document; Cancel leaves those
// two lists as the copies found them.
BurningConditionsDialog::BurningConditionsDialog(CASHVALEDoc& doc, QWidget* parent)
    : QDialog(parent), m_doc(doc), m_spreadDays(doc.m_aSpreadDays), m_reporter(std::make_unique<CStatusWindowReporter>(this)) {
    setWindowTitle(BurningText(IDS_BC_TITLE));
    // An empty list or a null first entry leaves m_weatherFiles empty, so the rules start without
    // a weather file. The entry is copied by value, which keeps edits away from the document until
    // accept.
    if (!doc.m_aWeatherFiles.empty() && doc.m_aWeatherFiles.front()) m_weatherFiles.push_back(*doc.m_aWeatherFiles.front());
    // The rules are built on the dialog's working members, so m_spreadDays and m_weatherFiles have
    // to be filled before this point.
    m_rules = std::make_unique<CBurningConditionsMod>(m_spreadDays, doc.m_selections, m_weatherFiles, doc.m_weather,
                                                      doc.m_seasons, doc.m_fireZones, doc.m_weatherZones);
    // Must run before the widgets are created, since they take their starting values from the
    // fields of m_rules.
    m_rules->Open();

    // fire weather list
    const QString list = FromCore(ConditionsText(IDS_COND_WX_LIST));
    widgets::FileChooserSpec chooser;
    chooser.title = BurningText(IDS_BC_WEATHER_BROWSE_TITLE);
    chooser.filters = {{list + "(*.csv)", "*.csv"}, {list + "(*.txt)", "*.txt"}};
    chooser.defaultExtension = "csv";
    chooser.startFolder = ProjectFolder();
    m_weatherFile = new widgets::FileNameField(chooser, this);
    m_weatherFile->SetFileName(FromCore(m_rules->m_csWeatherFile));
    auto* weatherBox = new QGroupBox(BurningText(IDS_BC_WEATHER_GROUP), this);
    auto* weatherLayout = new QVBoxLayout(weatherBox);
    weatherLayout->addWidget(m_weatherFile);
    auto* methodBox = new QGroupBox(BurningText(IDS_BC_SELECTION_METHOD), this);
    auto* methodLayout = new QHBoxLayout(methodBox);
    m_method[0] = new QRadioButton(BurningText(IDS_BC_RANDOM), methodBox);
    m_method[1] = new QRadioButton(BurningText(IDS_BC_SEQUENTIAL), methodBox);
    methodLayout->addWidget(m_method[0]);
    methodLayout->addWidget(m_method[1]);
    methodLayout->addStretch(1);
    // Only the value 1 selects the sequential button; any other value shows random.
    m_method[m_rules->m_nSelectionMethod == 1 ? 1 : 0]->setChecked(true);
    weatherLayout->addWidget(methodBox);

    // fire duration
    auto* durationBox = new QGroupBox(BurningText(IDS_BC_FIRE_DURATION), this);
    auto* grid = new QGridLayout(durationBox);
    auto* group = new QButtonGroup(this);
    m_duration[0] = new QRadioButton(BurningText(IDS_BC_USE), durationBox);
    m_duration[1] = new QRadioButton(durationBox);
    m_duration[2] = new QRadioButton(durationBox);
    // The button ids equal the array positions, so the id that idClicked delivers can be used
    // directly as m_nRadio: 0 for the number, 1 for the distribution and 2 for the zones.
    for (int i = 0; i < 3; ++i) group->addButton(m_duration[i], i);
    m_number = new QLineEdit(FromCore(m_rules->m_csNumber), durationBox);
    m_number->setMaximumWidth(60);
    m_numberLabel = new QLabel(BurningText(IDS_BC_DAYS_PER_FIRE), durationBox);
    m_distribution = new QPushButton(BurningText(IDS_BC_DAYS_DISTRIBUTION), durationBox);
    m_byZone = new QPushButton(BurningText(IDS_BC_DAYS_BY_ZONE), durationBox);
    grid->addWidget(m_duration[0], 0, 0);
    grid->addWidget(m_number, 0, 1);
    grid->addWidget(m_numberLabel, 0, 2);
    grid->addWidget(m_duration[1], 1, 0);
    grid->addWidget(m_distribution, 1, 1, 1, 2);
    grid->addWidget(m_duration[2], 2, 0);
    grid->addWidget(m_byZone, 2, 1, 1, 2);
    grid->setColumnStretch(2, 1);
    // m_nRadio is used as an index without a check and must be 0, 1 or 2 after Open.
    m_duration[m_rules->m_nRadio]->setChecked(true);

    m_specialized = new QPushButton(BurningText(IDS_BC_SPECIALIZED), this);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_specialized);
    bottom->addStretch(1);
    bottom->addWidget(OkCancelButtons(this));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(weatherBox);
    layout->addWidget(durationBox);
    layout->addLayout(bottom);

    // idClicked reports user clicks and not setChecked, so OnRadio does not run for the initial
    // selection.
    connect(group, &QButtonGroup::idClicked, this, &BurningConditionsDialog::OnDurationRadio);
    connect(m_distribution, &QPushButton::clicked, this, &BurningConditionsDialog::EditDistribution);
    connect(m_byZone, &QPushButton::clicked, this, &BurningConditionsDialog::EditByZone);
    connect(m_specialized, &QPushButton::clicked, this, &BurningConditionsDialog::EditSpecialized);
    UpdateEnabling();
}

BurningConditionsDialog::~BurningConditionsDialog() = default;

QString BurningConditionsDialog::ProjectFolder() const {
    // A project without a path has no folder, and the choosers then get an empty start folder.
    if (m_doc.GetPathName().empty()) return {};
    return FromCore(std::filesystem::path(m_doc.GetPathName()).parent_path().string());
}

void BurningConditionsDialog::UpdateEnabling() {
    // Enabling follows m_rules and not the buttons, so m_nRadio must be current before this is
    // called. With the value 1, for instance, only the distribution button is usable and the
    // number and its label are grey.
    const int value = m_rules->m_nRadio;
    m_number->setEnabled(value == 0);
    m_numberLabel->setEnabled(value == 0);
    m_distribution->setEnabled(value == 1);
    m_byZone->setEnabled(value == 2);
}

void BurningConditionsDialog::OnDurationRadio(int value) {
    // The rules take the new choice first because UpdateEnabling reads it back from them.
    m_rules->OnRadio(value);
    UpdateEnabling();
}

void BurningConditionsDialog::EditDistribution() {
    // The number is handed over before the copy is requested, so that the rules hold what the user
    // has typed by then.
    m_rules->m_csNumber = ToCore(m_number->text());
    CSpreadDayInfo copy = m_rules->GlobalDistributionCopy();
    const widgets::DistributionEditorTexts texts{FromCore(ConditionsText(IDS_COND_GLOBAL_SPREAD_DAYS)),
                                                 FromCore(ConditionsText(IDS_COND_DAYS)),
                                                 FromCore(ConditionsText(IDS_COND_PERCENT)), ProjectFolder()};
    // The editor changes a local copy, and a result of false drops it, leaving the rules as they
    // were.
    if (widgets::RunDistributionEditor(this, copy, texts, *m_reporter)) m_rules->StoreGlobalDistribution(copy);
}

void BurningConditionsDialog::EditByZone() {
    // Gets the dialog's own spread days, so zone edits also wait for OK here before they reach the
    // document.
    SpreadZoneDialog dialog(m_spreadDays, m_doc.m_fireZones, ProjectFolder(), this);
    dialog.exec();
}

void BurningConditionsDialog::EditSpecialized() {
    // Unlike the zone dialog this one gets the document itself, so what it stores there does not
    // pass through the working copies or accept.
    SpecializedWeatherDialog dialog(m_doc, this);
    dialog.exec();
}

// Collects the fields into m_rules, has them checked and then updates the document. The duration
// choice is not read here, because OnDurationRadio has kept it up to date with each click.
void BurningConditionsDialog::accept() {
    m_rules->m_csWeatherFile = ToCore(m_weatherFile->FileName().trimmed());
    m_rules->m_csNumber = ToCore(m_number->text());
    m_rules->m_nSelectionMethod = m_method[1]->isChecked() ? 1 : 0;
    if (!m_rules->OnOK(*m_reporter)) {
        // On refusal the rules name the control at fault, and the focus goes there while the
        // dialog stays open. The return keeps the two lists below from being copied.
        switch (m_rules->m_focus) {
            case CBurningConditionsMod::Focus::WeatherFile: m_weatherFile->Edit()->setFocus(); break;
            case CBurningConditionsMod::Focus::NumberField: m_number->setFocus(); break;
            case CBurningConditionsMod::Focus::ByZoneButton: m_byZone->setFocus(); break;
            case CBurningConditionsMod::Focus::None: break;
        }
        return;
    }
    m_doc.m_aSpreadDays = m_spreadDays;
    // The list is rebuilt with new CWeatherInfo objects, so pointers taken from the old list do
    // not refer to the new entries.
    m_doc.m_aWeatherFiles.clear();
    for (const CWeatherInfo& info : m_weatherFiles) m_doc.m_aWeatherFiles.push_back(std::make_unique<CWeatherInfo>(info));
    QDialog::accept();
}

}  // namespace ashvale::gui
