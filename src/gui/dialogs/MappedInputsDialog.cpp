// Ashvale - desktop front end: the "Mapped inputs" dialog
#include "gui/dialogs/MappedInputsDialog.h"

#include <algorithm>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/DialogReporter.h"
#include "gui/GuiStrings.h"
#include "gui/dialogs/ModuleChoosers.h"
#include "gui/dialogs/FirebreakDialog.h"
#include "gui/dialogs/DialogButtons.h"
#include "gui/dialogs/ModuleDialogStrings.h"
#include "document/ASHVALEDoc.h"
#include "landscape/LandscapeStrings.h"
#include "landscape/MappedInputs.h"

namespace ashvale::gui {

namespace {

/// The views' notification of changed firebreaks (the tree's firebreak lines).
constexpr int kFirebreaksChanged = 555;

// The field starts with the path the document holds, so OK without any edits sends the same paths
// through accept() again.
widgets::FileNameField* Field(const widgets::FileChooserSpec& spec, const std::string& path, QWidget* parent) {
    auto* field = new widgets::FileNameField(spec, parent);
    field->SetFileName(FromCore(path));
    field->setMinimumWidth(420);
    return field;
}

}  // namespace

// The fuel, projection and elevation paths come from the landscape, but the two zone grid paths
// come from the ignition table, and accept() writes those back to the same place.
MappedInputsDialog::MappedInputsDialog(CASHVALEDoc& doc, QWidget* parent) : QDialog(parent), m_doc(doc) {
    setWindowTitle(DialogText(IDS_LAND_MAPPED_INPUTS_TITLE));
    const CLandscapeGrids& land = doc.m_landscape;
    const CIgnitionLocation& table = doc.m_ignitionTable;
    m_fuel = Field(OpenChooser(IDS_DA_MI_TITLE_FUEL, GridAndCsvFilters(), "asc"), land.m_fuelGrid.m_csPath, this);
    // CsvFilter() returns a list, and its first entry is taken so that it can stand beside the
    // projection filter in one list.
    m_projection = Field(OpenChooser(IDS_DA_MI_TITLE_PROJECTION,
                                     {{DialogText(IDS_DA_FILTER_PRJ), "*.PRJ"}, CsvFilter().front()}, "PRJ"),
                         land.m_csProjectionPath, this);
    m_elevation = Field(OpenChooser(IDS_DA_MI_TITLE_ELEVATION, GridAndCsvFilters(), "ASC"), land.m_csElevationPath, this);
    // A zone grid that was removed for not fitting keeps its path here, so the user sees which it was.
    m_fireZones = Field(OpenChooser(IDS_DA_MI_TITLE_FIRE_ZONE, GridAndCsvFilters(), "ASC"), table.m_csFireZoneGridFile,
                        this);
    m_weatherZones = Field(OpenChooser(IDS_DA_MI_TITLE_WEATHER_ZONE, GridAndCsvFilters(), "ASC"),
                           table.m_csWeatherZoneGridFile, this);
    m_firebreaks = new QPushButton(this);

    auto* layout = new QVBoxLayout(this);
    auto* mandatory = new QGroupBox(DialogText(IDS_DA_MI_MANDATORY), this);
    auto* mandatoryForm = new QFormLayout(mandatory);
    mandatoryForm->addRow(DialogText(IDS_DA_MI_FUELS), m_fuel);
    mandatoryForm->addRow(DialogText(IDS_DA_MI_PROJECTION), m_projection);
    layout->addWidget(mandatory);
    auto* optional = new QGroupBox(DialogText(IDS_DA_MI_OPTIONAL), this);
    auto* optionalForm = new QFormLayout(optional);
    optionalForm->addRow(DialogText(IDS_DA_MI_ELEVATION), m_elevation);
    optionalForm->addRow(DialogText(IDS_DA_MI_FIRE_ZONES), m_fireZones);
    optionalForm->addRow(DialogText(IDS_DA_MI_WEATHER_ZONES), m_weatherZones);
    optionalForm->addRow(m_firebreaks);
    layout->addWidget(optional);
    layout->addWidget(OkCancelButtons(this));

    // The button was made without text, so its first label is set here.
    UpdateFirebreaksLabel();
    connect(m_firebreaks, &QPushButton::clicked, this, &MappedInputsDialog::OpenFirebreaks);
}

void MappedInputsDialog::UpdateFirebreaksLabel() {
    const auto& firebreaks = m_doc.m_landscape.m_aFirebreaks;
    // Counts only the entries in use, so a list of five with two filled in gives a label for 2.
    const int filled = static_cast<int>(std::count_if(firebreaks.begin(), firebreaks.end(), [](const auto& s) { return s.IsUsed(); }));
    m_firebreaks->setText(FromCore(FirebreakButtonLabel(filled)));
}

void MappedInputsDialog::OpenFirebreaks() {
    FirebreakDialog firebreaks(m_doc, this);
    // Firebreaks are not among the fields accept() collects: they are edited through their own
    // dialog, and the views are told at once when it is accepted. The label is recounted after
    // Cancel as well.
    if (firebreaks.exec() == QDialog::Accepted) m_doc.Notify(kFirebreaksChanged);
    UpdateFirebreaksLabel();
}

// Collects the trimmed paths and lets AcceptMappedInputs check them against the landscape and the
// fuel lookup. When it refuses, the dialog stays open with the user's entries and the ignition
// table is left as it was.
void MappedInputsDialog::accept() {
    MappedInputs fields;
    fields.fuelPath = ToCore(m_fuel->FileName().trimmed());
    fields.projectionPath = ToCore(m_projection->FileName().trimmed());
    fields.elevationPath = ToCore(m_elevation->FileName().trimmed());
    fields.fireZonePath = ToCore(m_fireZones->FileName().trimmed());
    fields.weatherZonePath = ToCore(m_weatherZones->FileName().trimmed());
    CDialogReporter reporter(this);
    ZoneGridChoice zones;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool accepted = AcceptMappedInputs(fields, m_doc.m_landscape, m_doc.m_fuelLookup, reporter, zones);
    // Override cursors are stacked, so each one set needs one restore. It stands before the early
    // return so that a refusal does not leave the wait cursor on.
    QApplication::restoreOverrideCursor();
    if (!accepted) return;
    CIgnitionLocation& table = m_doc.m_ignitionTable;
    // The landscape was passed to AcceptMappedInputs directly, so only the zone results are copied
    // here. Path and presence are stored separately: a zone grid that did not fit can keep its
    // path while its flag is false, and the path then shows up again when the dialog is next
    // opened.
    table.m_csFireZoneGridFile = zones.fireZonePath;
    table.m_bFireZoneGrid = zones.fireZonePresent;
    table.m_csWeatherZoneGridFile = zones.weatherZonePath;
    table.m_bWeatherZoneGrid = zones.weatherZonePresent;
    QDialog::accept();
}

}  // namespace ashvale::gui
