// Ashvale - desktop front end: the "Specialized outputs" dialog
#include "gui/dialogs/BehaviourOutputsDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/GuiStrings.h"
#include "gui/dialogs/ModuleChoosers.h"
#include "gui/dialogs/DialogButtons.h"
#include "gui/dialogs/ModuleDialogStrings.h"
#include "gui/dialogs/StatisticSelectionDialog.h"
#include "landscape/LandscapeStrings.h"
#include "outputs/OutputSettings.h"
#include "outputs/OutputsStrings.h"
#include "project/ModelSetting.h"

namespace ashvale::gui {

namespace {

/// The check box texts of the variables ("Fire intensity (kW/m)", ...), in FbpVariable order.
int VariableTitleId(FbpVariable v) { return IDS_TITLE_FI + static_cast<int>(v); }

}  // namespace

// Loads the output state once through OpenAdvOutput, shows it in check boxes and file fields, and
// leaves it to accept to gather the widgets into a new state and hand that to AcceptAdvOutput.
// SelectFiles is the exception: it works on the variable's file collection inside the settings,
// not on a copy made here. The settings are held by reference and must outlive the dialog, while
// the base name is copied.
BehaviourOutputsDialog::BehaviourOutputsDialog(CModelSetting& settings, const std::string& base, QWidget* parent)
    : QDialog(parent), m_settings(settings), m_base(base) {
    setWindowTitle(DialogText(IDS_DA_ADV_CAPTION));
    const AdvOutputState state = OpenAdvOutput(settings, base);
    auto* layout = new QVBoxLayout(this);

    auto* fbp = new QGroupBox(DialogText(IDS_DA_ADV_FBP_GROUP), this);
    auto* fbpLayout = new QGridLayout(fbp);
    // This list sets only the order of the rows on screen; the widgets are stored under the enum
    // value of each variable. UpdateEnabling and accept walk all kFbpVariableCount slots without a
    // null check, so a variable left out here would leave a null pointer for them to follow.
    const FbpVariable shown[] = {FbpVariable::FI, FbpVariable::ROS, FbpVariable::SFC,
                                 FbpVariable::CFC, FbpVariable::TFC, FbpVariable::CFB};
    int row = 0;
    for (FbpVariable v : shown) {
        const int k = static_cast<int>(v);
        m_variables[k] = new QCheckBox(DialogText(VariableTitleId(v)), fbp);
        m_variables[k]->setChecked(state.variables[k]);
        m_selectFiles[k] = new QPushButton(DialogText(IDS_DA_ADV_SELECT_FILES), fbp);
        fbpLayout->addWidget(m_variables[k], row, 0);
        fbpLayout->addWidget(m_selectFiles[k], row, 1);
        ++row;
        // Connected after setChecked on purpose: toggled also fires for changes made by code, and
        // UpdateEnabling touches every box and field, most of which do not exist yet at this
        // point.
        connect(m_variables[k], &QCheckBox::toggled, this, &BehaviourOutputsDialog::UpdateEnabling);
        // The variable is captured by value because the loop variable is gone by the time the
        // button is clicked.
        connect(m_selectFiles[k], &QPushButton::clicked, this, [this, v]() { SelectFiles(v); });
    }
    layout->addWidget(fbp);

    auto* files = new QGridLayout;
    // Builds one row of box and file field. The last two parameters are references to the member
    // pointers, so the call itself sets m_perimeters, m_perimeterFile and the others; they must be
    // set before offerDefault and UpdateEnabling use them below.
    auto addFile = [&](int label, int title, QList<widgets::FileFilter> filters, const QString& ext, bool ticked,
                       const std::string& path, QCheckBox*& box, widgets::FileNameField*& field) {
        box = new QCheckBox(DialogText(label), this);
        box->setChecked(ticked);
        field = new widgets::FileNameField(SaveChooser(title, std::move(filters), ext), this);
        field->SetFileName(FromCore(path));
        field->setMinimumWidth(400);
        // The row count is the index just past the last row, so each call appends its own row and
        // the calls below fix the order on screen.
        const int r = files->rowCount();
        files->addWidget(box, r, 0);
        files->addWidget(field, r, 1);
        connect(box, &QCheckBox::toggled, this, &BehaviourOutputsDialog::UpdateEnabling);
    };
    addFile(IDS_DA_ADV_PERIMETERS, IDS_DA_ADV_PERIMETERS_TITLE, {{DialogText(IDS_SHP_FIREBREAK_FILTER), "*.shp"}},
            "shp", state.perimeters, state.perimeterFile, m_perimeters, m_perimeterFile);
    addFile(IDS_DA_ADV_BURN, IDS_DA_ADV_BURN_TITLE, CsvFilter(), "csv", state.burnIterations, state.burnIterationFile,
            m_burn, m_burnFile);
    addFile(IDS_DA_ADV_REPLAY, IDS_DA_ADV_REPLAY_TITLE, CsvFilter(), "csv", state.replay, state.replayFile, m_replay,
            m_replayFile);
    layout->addLayout(files);
    layout->addWidget(OkCancelButtons(this));

    // A box ticked over an empty field offers the default name.
    auto offerDefault = [this](QCheckBox* box, widgets::FileNameField* field, std::string name) {
        // Being connected after the stored ticks were set, this reacts only to later changes: a
        // box that opens ticked over an empty field stays empty. A field holding only blanks
        // counts as empty, a path already typed is kept, and unticking leaves the text alone. The
        // name is captured by value, as the lambda outlives the constructor.
        connect(box, &QCheckBox::toggled, this, [field, name](bool on) {
            if (on && field->FileName().trimmed().isEmpty()) field->SetFileName(FromCore(name));
        });
    };
    offerDefault(m_perimeters, m_perimeterFile, DefaultPerimeterFile(base));
    offerDefault(m_burn, m_burnFile, DefaultBurnIterationFile(base));
    offerDefault(m_replay, m_replayFile, DefaultReplayFile(base));
    // No toggled signal has reached UpdateEnabling so far, so the starting state has to be set
    // once by hand, now that all the widgets exist.
    UpdateEnabling();
}

// Recomputes every button and field from its box rather than only the one that changed, so it can
// run after any toggle in any order. Disabling a field does not clear it: its text returns to use
// when the box is ticked again.
void BehaviourOutputsDialog::UpdateEnabling() {
    for (int k = 0; k < kFbpVariableCount; ++k) m_selectFiles[k]->setEnabled(m_variables[k]->isChecked());
    m_perimeterFile->setEnabled(m_perimeters->isChecked());
    m_burnFile->setEnabled(m_burn->isChecked());
    m_replayFile->setEnabled(m_replay->isChecked());
}

// The answer of the selection dialog is not looked at; the box follows what the collection holds
// afterwards. If nothing is selected, the box is unticked, its toggled signal runs UpdateEnabling
// and the select button goes grey until the user ticks the box again.
void BehaviourOutputsDialog::SelectFiles(FbpVariable v) {
    CAdvFileCollection& files = VariableFiles(m_settings, v);
    StatisticSelectionDialog selection(files, v, VariableBase(m_base, v), this);
    selection.exec();
    m_variables[static_cast<int>(v)]->setChecked(files.HasSelection());
}

// Copies every widget into a fresh state, including the paths of unticked boxes, and leaves it to
// AcceptAdvOutput to decide what is stored. The settings are updated before QDialog::accept, so
// they are current when exec returns to the caller.
void BehaviourOutputsDialog::accept() {
    AdvOutputState state;
    for (int k = 0; k < kFbpVariableCount; ++k) state.variables[k] = m_variables[k]->isChecked();
    state.perimeters = m_perimeters->isChecked();
    state.perimeterFile = ToCore(m_perimeterFile->FileName().trimmed());
    state.burnIterations = m_burn->isChecked();
    state.burnIterationFile = ToCore(m_burnFile->FileName().trimmed());
    state.replay = m_replay->isChecked();
    state.replayFile = ToCore(m_replayFile->FileName().trimmed());
    AcceptAdvOutput(state, m_settings);
    QDialog::accept();
}

}  // namespace ashvale::gui
