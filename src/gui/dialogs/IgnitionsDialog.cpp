// Ashvale - desktop front end: the "Ignitions" module dialog
#include "gui/dialogs/IgnitionsDialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "gui/DialogReporter.h"
#include "gui/GuiStrings.h"
#include "gui/dialogs/EscapedFireDialog.h"
#include "gui/dialogs/ModuleChoosers.h"
#include "gui/dialogs/IgnitionGridsDialog.h"
#include "gui/dialogs/IgnitionRulesDialog.h"
#include "gui/dialogs/DialogButtons.h"
#include "gui/dialogs/ModuleDialogStrings.h"
#include "document/ASHVALEDoc.h"
#include "ignitions/IgRulesDialog.h"
#include "ignitions/IgnitionModDialog.h"
#include "ignitions/IgnitionsStrings.h"
#include "outputs/RealPoint.h"
#include "platform/Paths.h"
#include "widgets/DistributionEditor.h"
#include "widgets/FileNameField.h"

namespace ashvale::gui {

// Shows the document's ignition settings and stores the choices made here in accept(), once
// CIgnitionModDialog has agreed to them. The location and number radios and the escaped fires box
// feed UpdateEnabling, which leaves usable just the controls that belong to the current choice.
// The buttons open further dialogs on the same document, so grids and restrictions accepted there
// stay even when this dialog is cancelled. UpdateCaptions rereads the document after those two,
// because their button texts depend on it.
IgnitionsDialog::IgnitionsDialog(CASHVALEDoc& doc, QWidget* parent) : QDialog(parent), m_doc(doc) {
    setWindowTitle(DialogText(IDS_IGN_IGNITIONS));
    auto* layout = new QVBoxLayout(this);

    auto* locations = new QGroupBox(DialogText(IDS_DA_IG_LOCATIONS), this);
    auto* locationsLayout = new QGridLayout(locations);
    m_random = new QRadioButton(DialogText(IDS_DA_IG_RANDOM), locations);
    // This radio has no text of its own: the button beside it carries the caption, which
    // UpdateCaptions fills in. The distribution radio further down is labelled by its button in
    // the same way.
    m_gridsChoice = new QRadioButton(locations);
    m_grids = new QPushButton(locations);
    m_listChoice = new QRadioButton(DialogText(IDS_DA_IG_LIST), locations);
    m_listFile = new widgets::FileNameField(OpenChooser(IDS_DA_IG_LIST_TITLE, CsvAndTextFilters(), "csv"), locations);
    m_listFile->SetFileName(FromCore(doc.m_settings.IgnitionListFile()));
    m_listFile->setMinimumWidth(360);
    locationsLayout->addWidget(m_random, 0, 0, 1, 2);
    locationsLayout->addWidget(m_gridsChoice, 1, 0);
    locationsLayout->addWidget(m_grids, 1, 1);
    locationsLayout->addWidget(m_listChoice, 2, 0, 1, 2);
    locationsLayout->addWidget(m_listFile, 3, 1);
    locationsLayout->setColumnStretch(1, 1);
    auto* locationGroup = new QButtonGroup(this);
    locationGroup->addButton(m_random, CIgnitionModDialog::kRandom);
    locationGroup->addButton(m_gridsChoice, CIgnitionModDialog::kGrids);
    locationGroup->addButton(m_listChoice, CIgnitionModDialog::kList);
    // button() gives null for an id that is not in the group, so InitialLocation must return one
    // of the three ids registered just above.
    locationGroup->button(CIgnitionModDialog::InitialLocation(doc.m_settings.m_nRunMode == 2, doc.m_ignitionGrids))
        ->setChecked(true);
    layout->addWidget(locations);

    auto* number = new QGroupBox(DialogText(IDS_DA_IG_NUMBER_GROUP), this);
    auto* numberLayout = new QGridLayout(number);
    m_constantChoice = new QRadioButton(DialogText(IDS_DA_IG_CONSTANT), number);
    m_constant = new QLineEdit(QString::number(doc.m_selections.m_nIgnitionsConstant), number);
    m_constant->setMaximumWidth(90);
    m_distributionChoice = new QRadioButton(number);
    m_distribution = new QPushButton(DialogText(IDS_IGN_NUMBER_DISTRIBUTION_TITLE), number);
    numberLayout->addWidget(m_constantChoice, 0, 0);
    numberLayout->addWidget(m_constant, 0, 1, Qt::AlignLeft);
    numberLayout->addWidget(m_distributionChoice, 1, 0);
    numberLayout->addWidget(m_distribution, 1, 1);
    numberLayout->setColumnStretch(1, 1);
    auto* numberGroup = new QButtonGroup(this);
    numberGroup->addButton(m_constantChoice, 0);
    numberGroup->addButton(m_distributionChoice, 1);
    (doc.m_selections.m_bIgnitionsByDistribution ? m_distributionChoice : m_constantChoice)->setChecked(true);
    layout->addWidget(number);

    m_restrictions = new QPushButton(this);
    layout->addWidget(m_restrictions);
    auto* escaped = new QHBoxLayout;
    m_escaped = new QCheckBox(DialogText(IDS_IGN_ESC_CAPTION), this);
    m_escaped->setChecked(doc.m_ignitionTable.m_bUseEscapedFires != 0);
    m_escapedEdit = new QPushButton(DialogText(IDS_DA_IG_EDIT_DISTRIBUTION), this);
    m_escapedEdit->setObjectName("editEscapedFires");
    escaped->addWidget(m_escaped);
    escaped->addStretch();
    escaped->addWidget(m_escapedEdit);
    layout->addLayout(escaped);
    layout->addWidget(OkCancelButtons(this));

    // The radios and the box were checked before any signal was connected, so the first captions
    // and enabled states have to be set by hand.
    UpdateCaptions();
    UpdateEnabling();
    // A change of radio emits this twice, for the button switched off and for the one switched on.
    // UpdateEnabling reads the present state afresh, so the repeated call changes nothing.
    connect(locationGroup, &QButtonGroup::idToggled, this, [this](int, bool) { UpdateEnabling(); });
    connect(numberGroup, &QButtonGroup::idToggled, this, [this](int, bool) { UpdateEnabling(); });
    connect(m_grids, &QPushButton::clicked, this, &IgnitionsDialog::OpenIgnitionGrids);
    connect(m_distribution, &QPushButton::clicked, this, &IgnitionsDialog::OpenNumberDistribution);
    connect(m_restrictions, &QPushButton::clicked, this, &IgnitionsDialog::OpenRestrictions);
    connect(m_escapedEdit, &QPushButton::clicked, this, &IgnitionsDialog::OpenEscapedFires);
    // The box sets the use of the distribution; its button opens the editor.
    connect(m_escaped, &QCheckBox::toggled, this, [this] { UpdateEnabling(); });
}

// Random is the fallback when neither of the other radios is checked. The result is one of the
// CIgnitionModDialog ids, which UpdateEnabling compares and accept() hands on to RunModeOf.
int IgnitionsDialog::Location() const {
    return m_listChoice->isChecked() ? CIgnitionModDialog::kList
           : m_gridsChoice->isChecked() ? CIgnitionModDialog::kGrids
                                        : CIgnitionModDialog::kRandom;
}

void IgnitionsDialog::UpdateEnabling() {
    const int location = Location();
    // A list brings its own locations, so the number, restriction and escaped fires controls apply
    // to the other two choices only. For example, with grids, a constant number and the box
    // unchecked, the grids button, the constant, both number radios, the restrictions and the box
    // are enabled, while the list file and both distribution buttons are not.
    const bool drawn = location != CIgnitionModDialog::kList;
    m_grids->setEnabled(location == CIgnitionModDialog::kGrids);
    m_listFile->setEnabled(location == CIgnitionModDialog::kList);
    m_constantChoice->setEnabled(drawn);
    m_distributionChoice->setEnabled(drawn);
    m_constant->setEnabled(drawn && m_constantChoice->isChecked());
    m_distribution->setEnabled(drawn && m_distributionChoice->isChecked());
    m_restrictions->setEnabled(drawn);
    m_escaped->setEnabled(drawn);
    m_escapedEdit->setEnabled(drawn && m_escaped->isChecked());
}

void IgnitionsDialog::UpdateCaptions() {
    m_grids->setText(FromCore(CIgnitionModDialog::GridsButtonCaption(m_doc.m_ignitionGrids)));
    // Goes through ProjectRules, so merely opening this dialog gives a project without
    // restrictions an empty set.
    m_restrictions->setText(FromCore(CIgRulesDialog::ButtonCaption(ProjectRules(m_doc))));
}

void IgnitionsDialog::OpenIgnitionGrids() {
    if (!m_doc.m_landscape.HasFuelGrid()) {
        CDialogReporter(this).MessageBox(IgnitionsText(IDS_IGN_FUEL_GRID_FIRST));
        return;
    }
    // Done on the document's own list before the grids dialog takes its copy, so the removal
    // stands even after Cancel. That is why the captions are refreshed whatever the outcome.
    m_doc.m_ignitionGrids.RemoveRandomGrids();
    IgnitionGridsDialog grids(m_doc, this);
    if (grids.exec() == QDialog::Accepted) m_doc.SetModifiedFlag();
    UpdateCaptions();
}

void IgnitionsDialog::OpenNumberDistribution() {
    widgets::DistributionEditorTexts texts;
    texts.title = DialogText(IDS_IGN_NUMBER_DISTRIBUTION_TITLE);
    texts.valueTitle = DialogText(IDS_DA_IG_IGNITIONS_COLUMN);
    texts.percentTitle = DialogText(IDS_IGN_PERCENT);
    texts.folder = FromCore(FolderOf(m_doc.GetPathName()));
    CDialogReporter reporter(this);
    // The editor is given the document's own table. The button's caption is fixed, so no
    // UpdateCaptions is needed afterwards.
    widgets::EditDistribution(this, m_doc.m_fireNumTable, texts, reporter);
}

void IgnitionsDialog::OpenRestrictions() {
    IgnitionRulesDialog rules(m_doc, this);
    // The rules dialog edits in place and leaves the modified flag to its caller. After Cancel the
    // old rules are back, so the flag is not set.
    if (rules.exec() == QDialog::Accepted) m_doc.SetModifiedFlag();
    UpdateCaptions();
}

void IgnitionsDialog::OpenEscapedFires() {
    EscapedFireDialog editor(m_doc, this);
    // ClearsUseBox is asked only when the editor was not accepted. Clearing the box here matters
    // because accept() takes the use of the distribution from it.
    if (editor.exec() != QDialog::Accepted && editor.ClearsUseBox()) m_escaped->setChecked(false);
    UpdateEnabling();
}

void IgnitionsDialog::accept() {
    CIgnitionModDialog rules;
    rules.m_nLocation = Location();
    rules.m_nNumberChoice = m_distributionChoice->isChecked() ? 1 : 0;
    rules.m_csConstant = ToCore(m_constant->text());
    rules.m_bUseEscapedFires = m_escaped->isChecked();
    rules.m_csListFile = ToCore(m_listFile->FileName().trimmed());
    // Lets OnOK try out a list file: the points go into a local vector and are dropped, and only
    // the outcome of the read is passed back.
    const auto loadList = [](const std::string& path) {
        std::vector<CRealPoint> points;
        return ReadReplayList(NativePath(path), points);
    };
    // OnOK works on this copy, so a refused OK leaves the flag in the ignition table untouched.
    int useEscapedFires = m_doc.m_ignitionTable.m_bUseEscapedFires;
    CDialogReporter reporter(this);
    if (!rules.OnOK(m_doc.m_ignitionGrids, m_doc.m_selections, m_doc.m_escapedFire, useEscapedFires,
                    m_doc.m_settings.IgnitionListFile(), loadList, reporter)) {
        // OnOK was handed the document's grid list, on which the grids caption depends, so the
        // caption is refreshed while the dialog stays open.
        UpdateCaptions();
        return;
    }
    m_doc.m_ignitionTable.m_bUseEscapedFires = useEscapedFires;
    // The run mode follows the location radio and is stored only after OnOK has agreed, so a
    // refused choice does not alter it.
    m_doc.m_settings.m_nRunMode = CIgnitionModDialog::RunModeOf(rules.m_nLocation);
    QDialog::accept();
}

}  // namespace ashvale::gui
