// Ashvale - desktop front end: the burning conditions module dialog
#include "gui/dialogs/BurningConditionsDialog.h"

#include <filesystem>

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "gui/DialogReporter.h"
#include "gui/GuiStrings.h"
#include "gui/dialogs/BurningConditionsDialogStrings.h"
#include "gui/dialogs/DialogButtons.h"
#include "gui/dialogs/FireWeatherOptionsDialog.h"
#include "gui/dialogs/SpreadZoneDialog.h"
#include "gui/dialogs/StatusWindowReporter.h"
#include "conditions/ConditionsStrings.h"
#include "document/ASHVALEDoc.h"
#include "widgets/DistributionChoice.h"
#include "widgets/DistributionEditor.h"
#include "widgets/FileNameField.h"

namespace ashvale::gui {

namespace {
// The view notification that rebuilds the burning conditions lines of the project tree.
constexpr int kBurningConditionsChildren = 570;
}  // namespace

// Copies the spread-event days and the first weather list entry out of the document, builds the
// rules object on those copies and fills the widgets from it. The sub-dialogs for the distribution
// and the zones change only the copies, and accept writes them to the document once the rules
// agree; the specialized fire weather dialog is given the document itself. The document must
// outlive the dialog.
BurningConditionsDialog::BurningConditionsDialog(CASHVALEDoc& doc, QWidget* parent)
    : QDialog(parent), m_doc(doc), m_spreadDays(doc.m_aSpreadDays), m_reporter(std::make_unique<CStatusWindowReporter>(this)) {
    setWindowTitle(BurningText(IDS_BC_TITLE));
    // Only the first entry is edited, and an empty list or a null first entry leaves the vector
    // empty. Since accept replaces the whole document list with this vector, further entries in
    // the document do not survive an OK.
    if (!doc.m_aWeatherFiles.empty() && doc.m_aWeatherFiles.front()) m_weatherFiles.push_back(*doc.m_aWeatherFiles.front());
    // The first and third arguments are this dialog's copies; the rest are the document's own
    // objects. The rules member is declared after both vectors in the class, so it is destroyed
    // before them.
    m_rules = std::make_unique<CBurningConditionsMod>(m_spreadDays, doc.m_selections, m_weatherFiles, doc.m_weather,
                                                      doc.m_seasons, doc.m_fireZones, doc.m_weatherZones);
    // Must come before the widgets are filled, as they read the file name, number, method and
    // duration choice from the rules.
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
    // Method 1 is sequential and any other value shows as random. The two buttons exclude each
    // other because they share methodBox as parent, which also keeps them apart from the duration
    // radio buttons.
    m_method[m_rules->m_nSelectionMethod == 1 ? 1 : 0]->setChecked(true);
    weatherLayout->addWidget(methodBox);

    // fire duration
    auto* durationBox = new QGroupBox(BurningText(IDS_BC_FIRE_DURATION), this);
    auto* durationLayout = new QVBoxLayout(durationBox);
    m_duration = new widgets::DistributionChoice(BurningText(IDS_BC_USE), BurningText(IDS_BC_DAYS_PER_FIRE),
                                                 BurningText(IDS_BC_DAYS_DISTRIBUTION), BurningText(IDS_BC_DAYS_BY_ZONE),
                                                 durationBox);
    durationLayout->addWidget(m_duration);
    NumberField()->setText(FromCore(m_rules->m_csNumber));
    // The loaded choice is shown before the signals are connected below, so opening the dialog
    // cannot reach OnRadio and alter the day entries.
    m_duration->SetChoice(m_rules->m_nRadio);

    m_specialized = new QPushButton(BurningText(IDS_BC_SPECIALIZED), this);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_specialized);
    bottom->addStretch(1);
    bottom->addWidget(OkCancelButtons(this));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(weatherBox);
    layout->addWidget(durationBox);
    layout->addLayout(bottom);

    // the spread-event day entries follow a click on a radio button at once
    connect(m_duration, &widgets::DistributionChoice::ChoiceClicked, this, [this](int value) { m_rules->OnRadio(value); });
    connect(m_duration, &widgets::DistributionChoice::DistributionClicked, this, &BurningConditionsDialog::EditDistribution);
    connect(m_duration, &widgets::DistributionChoice::ByKeyClicked, this, &BurningConditionsDialog::EditByZone);
    connect(m_specialized, &QPushButton::clicked, this, &BurningConditionsDialog::EditSpecialized);
}

QRadioButton* BurningConditionsDialog::DurationRadio(int value) const { return m_duration->Radio(value); }
QLineEdit* BurningConditionsDialog::NumberField() const { return m_duration->NumberField(); }
QPushButton* BurningConditionsDialog::DistributionButton() const { return m_duration->DistributionButton(); }
QPushButton* BurningConditionsDialog::ByZoneButton() const { return m_duration->ByKeyButton(); }

// Defined here and not in the header, which only forward-declares CDialogReporter: deleting it
// through the unique_ptr needs the complete type.
BurningConditionsDialog::~BurningConditionsDialog() = default;

// Gives the folder part of the document's path, so /data/run1/area.txt yields /data/run1. A
// project with no path yet gives an empty string.
QString BurningConditionsDialog::ProjectFolder() const {
    if (m_doc.GetPathName().empty()) return {};
    return FromCore(std::filesystem::path(m_doc.GetPathName()).parent_path().string());
}

// The typed number goes to the rules first, so they are up to date when they make the copy for the
// editor. The copy is stored only if the editor reports success; otherwise it is dropped and the
// day entries stay as they were.
void BurningConditionsDialog::EditDistribution() {
    m_rules->m_csNumber = ToCore(NumberField()->text());
    CSpreadDayInfo copy = m_rules->GlobalDistributionCopy();
    const widgets::DistributionEditorTexts texts{FromCore(ConditionsText(IDS_COND_GLOBAL_SPREAD_DAYS)),
                                                 FromCore(ConditionsText(IDS_COND_DAYS)),
                                                 FromCore(ConditionsText(IDS_COND_PERCENT)), ProjectFolder()};
    if (widgets::RunDistributionEditor(this, copy, texts, *m_reporter)) m_rules->StoreGlobalDistribution(copy);
}

void BurningConditionsDialog::EditByZone() {
    // The zone dialog gets this dialog's copy of the day entries, which is why its answer is not
    // needed here: whatever it changes reaches the document only through accept.
    SpreadZoneDialog dialog(m_spreadDays, m_doc.m_fireZones, ProjectFolder(), this);
    dialog.exec();
}

void BurningConditionsDialog::EditSpecialized() {
    FireWeatherOptionsDialog dialog(m_doc, this);
    // its wind grids and switch are the project's at once, whatever this dialog's answer: the tree's
    // burning conditions lines are refreshed now
    if (dialog.exec() == QDialog::Accepted) m_doc.Notify(kBurningConditionsChildren);
}

// Moves the file name, number and method into the rules, has them checked, and only then touches
// the document's day entries and weather list. The duration choice is not read here because each
// click on its radio buttons has already gone to OnRadio.
void BurningConditionsDialog::accept() {
    m_rules->m_csWeatherFile = ToCore(m_weatherFile->FileName().trimmed());
    m_rules->m_csNumber = ToCore(NumberField()->text());
    m_rules->m_nSelectionMethod = m_method[1]->isChecked() ? 1 : 0;
    // On failure the rules name the control at fault in m_focus, which is translated to a widget
    // here; None leaves the focus where it is. The return comes before the copies are written
    // back, so the dialog stays open for a correction.
    if (!m_rules->OnOK(*m_reporter)) {
        switch (m_rules->m_focus) {
            case CBurningConditionsMod::Focus::WeatherFile: m_weatherFile->Edit()->setFocus(); break;
            case CBurningConditionsMod::Focus::NumberField: NumberField()->setFocus(); break;
            case CBurningConditionsMod::Focus::ByZoneButton: ByZoneButton()->setFocus(); break;
            case CBurningConditionsMod::Focus::None: break;
        }
        return;
    }
    m_doc.m_aSpreadDays = m_spreadDays;
    // The list is emptied first so that the edited entries replace the old ones and are not added
    // to them. Each entry becomes a newly allocated object, so a pointer to an earlier list entry
    // does not lead to its replacement.
    m_doc.m_aWeatherFiles.clear();
    for (const CWeatherInfo& info : m_weatherFiles) m_doc.m_aWeatherFiles.push_back(std::make_unique<CWeatherInfo>(info));
    QDialog::accept();
}

}  // namespace ashvale::gui
