// Ashvale - desktop front end: the "Simulation" module dialog
#include "gui/dialogs/SimulationDialog.h"

#include <algorithm>

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "gui/DialogReporter.h"
#include "gui/GuiStrings.h"
#include "gui/dialogs/DialogButtons.h"
#include "gui/dialogs/ModuleDialogStrings.h"
#include "gui/dialogs/RandomStreamDialog.h"
#include "document/ASHVALEDoc.h"

namespace ashvale::gui {

namespace {

// Puts a window around the rules object m_rules, which holds the entries as text and does the
// checking. Entries travel from the widgets to the rules in ReadFields, are checked there, and
// return through ShowFields; only accept hands over the document's settings for storing. The rules
// also receive the fuel grid's cell size when the dialog opens, or 0 when no fuel raster is
// loaded.
double FuelCellSize(const CASHVALEDoc& doc) {
    const auto& raster = doc.m_landscape.m_fuelGrid.m_pRaster;
    return raster ? raster->m_cellsize : 0.0;
}

}  // namespace

SimulationDialog::SimulationDialog(CASHVALEDoc& doc, QWidget* parent)
    : QDialog(parent), m_doc(doc), m_rules(doc.m_settings, FuelCellSize(doc)) {
    setWindowTitle(DialogText(IDS_DA_SIM_CAPTION));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    m_iterations = new QLineEdit(this);
    m_minFireSize = new QLineEdit(this);
    m_autoSave = new QCheckBox(DialogText(IDS_DA_SIM_AUTOSAVE), this);
    m_interval = new QLineEdit(this);
    m_every = new QLabel(DialogText(IDS_DA_SIM_EVERY), this);
    m_iterationsText = new QLabel(DialogText(IDS_DA_SIM_ITERATIONS), this);
    for (QLineEdit* edit : {m_iterations, m_minFireSize, m_interval}) edit->setMaximumWidth(90);
    grid->addWidget(new QLabel(DialogText(IDS_DA_SIM_LENGTH), this), 0, 0);
    grid->addWidget(m_iterations, 0, 1);
    grid->addWidget(new QLabel(DialogText(IDS_DA_SIM_ITERATIONS_UNIT), this), 0, 2);
    grid->addWidget(new QLabel(DialogText(IDS_DA_SIM_MIN_FIRE_SIZE), this), 1, 0);
    grid->addWidget(m_minFireSize, 1, 1);
    grid->addWidget(new QLabel(DialogText(IDS_DA_SIM_HA), this), 1, 2);
    layout->addLayout(grid);
    auto* autoSave = new QHBoxLayout;
    autoSave->addWidget(m_autoSave);
    autoSave->addWidget(m_every);
    autoSave->addWidget(m_interval);
    autoSave->addWidget(m_iterationsText);
    autoSave->addStretch();
    layout->addLayout(autoSave);

    auto* group = new QGroupBox(DialogText(IDS_DA_SIM_RANDOM_GROUP), this);
    auto* groupLayout = new QVBoxLayout(group);
    // The group exists for its idToggled signal and for the ids given below, which match the
    // values of m_nRandomChoice.
    auto* choices = new QButtonGroup(this);
    m_choice[0] = new QRadioButton(DialogText(IDS_DA_SIM_REDO), group);
    m_choice[1] = new QRadioButton(DialogText(IDS_DA_SIM_NEW), group);
    // This choice has no text of its own; the random streams button beside it acts as its label.
    m_choice[2] = new QRadioButton(group);
    m_streams = new QPushButton(DialogText(IDS_DA_SIM_CONTROL_STREAMS), group);
    groupLayout->addWidget(m_choice[0]);
    groupLayout->addWidget(m_choice[1]);
    auto* third = new QHBoxLayout;
    third->addWidget(m_choice[2]);
    third->addWidget(m_streams);
    third->addStretch();
    groupLayout->addLayout(third);
    for (int k = 0; k < 3; ++k) choices->addButton(m_choice[k], k);
    layout->addWidget(group);
    layout->addWidget(OkCancelButtons(this));

    // The opening state is set before any signal is connected, so no slot runs while it is
    // incomplete; UpdateEnabling is called by hand instead, after the check marks it reads are in
    // place.
    ShowFields();
    m_autoSave->setChecked(m_rules.m_bAutoSave);
    // A stored choice outside the range still selects a button: -1 acts as 0 and 5 as 2.
    m_choice[std::clamp(m_rules.m_nRandomChoice, 0, 2)]->setChecked(true);
    m_iterations->setEnabled(m_rules.m_bIterationsEditable);
    UpdateEnabling();

    // clicked (not toggled): only the user's tick runs the check, not the opening state.
    connect(m_autoSave, &QCheckBox::clicked, this, &SimulationDialog::OnAutoSaveToggled);
    // Switching choices emits this twice, once for the button going off and once for the one
    // coming on; UpdateEnabling only reads the current state, so the repeat does no more.
    connect(choices, &QButtonGroup::idToggled, this, [this](int, bool) { UpdateEnabling(); });
    connect(m_streams, &QPushButton::clicked, this, &SimulationDialog::OpenRandomStreams);
}

// Copies the widgets into the rules and must run before any check, which would otherwise judge
// older entries. Surrounding blanks are dropped from the texts.
void SimulationDialog::ReadFields() {
    m_rules.m_csIterations = ToCore(m_iterations->text().trimmed());
    m_rules.m_csMinFireSize = ToCore(m_minFireSize->text().trimmed());
    m_rules.m_csAutoSaveInterval = ToCore(m_interval->text().trimmed());
    m_rules.m_bAutoSave = m_autoSave->isChecked();
    // Anything but the first two buttons counts as the third choice, matching the ids 0 to 2.
    m_rules.m_nRandomChoice = m_choice[0]->isChecked() ? 0 : m_choice[1]->isChecked() ? 1 : 2;
}

void SimulationDialog::ShowFields() {
    m_iterations->setText(FromCore(m_rules.m_csIterations));
    m_minFireSize->setText(FromCore(m_rules.m_csMinFireSize));
    m_interval->setText(FromCore(m_rules.m_csAutoSaveInterval));
}

void SimulationDialog::UpdateEnabling() {
    const bool autoSave = m_autoSave->isChecked();
    m_interval->setEnabled(autoSave);
    m_every->setEnabled(autoSave);
    m_iterationsText->setEnabled(autoSave);
    // The streams can be set only while the third choice is selected; the flags already answered
    // stay in the rules if the user moves to another choice.
    m_streams->setEnabled(m_choice[2]->isChecked());
}

// Relies on the rules having just run a check and left the failing field in m_nFocus; any other
// value leaves the focus where it is.
void SimulationDialog::FocusFailingField() {
    switch (m_rules.m_nFocus) {
        case CSimulationDialog::kMinFireSize: m_minFireSize->setFocus(); break;
        case CSimulationDialog::kIterations: m_iterations->setFocus(); break;
        case CSimulationDialog::kAutoSaveInterval: m_interval->setFocus(); break;
        default: break;
    }
}

void SimulationDialog::OnAutoSaveToggled(bool on) {
    // Only ticking the box needs a check; unticking goes straight to the enabling.
    if (on) {
        ReadFields();
        CDialogReporter reporter(this);
        const bool valid = m_rules.OnAutoSaveChecked(reporter);
        // Shown again whatever the outcome, so the fields match the texts that the rules hold
        // after the check.
        ShowFields();
        if (!valid) {
            // setChecked doesn't emit clicked, so taking the tick back doesn't run this slot
            // again. The rules pick up the cleared state at the next ReadFields.
            m_autoSave->setChecked(false);
            FocusFailingField();
        }
    }
    UpdateEnabling();
}

void SimulationDialog::OpenRandomStreams() {
    RandomStreamDialog streams(m_rules.m_abSame, this);
    // Cancelling keeps the earlier answers. Accepted ones go to the rules first, and reach OnOK
    // with the other entries.
    if (streams.exec() == QDialog::Accepted) m_rules.m_abSame = streams.Answers();
}

void SimulationDialog::accept() {
    ReadFields();
    CDialogReporter reporter(this);
    // The rules both check and store; on false the dialog stays open with the focus on the field
    // they name.
    const bool stored = m_rules.OnOK(m_doc.m_settings, reporter);
    ShowFields();
    if (!stored) {
        FocusFailingField();
        return;
    }
    QDialog::accept();
}

}  // namespace ashvale::gui
