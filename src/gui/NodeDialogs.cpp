// Ashvale - desktop front end: the one place where the project tree opens dialogs
#include "gui/NodeDialogs.h"

#include <QDialog>

#include "gui/FileChoosers.h"
#include "gui/FrameStrings.h"
#include "gui/GuiStrings.h"
#include "gui/MessageBoxes.h"
#include "gui/dialogs/BurningConditionsDialog.h"
#include "gui/dialogs/DictionaryDialog.h"
#include "gui/dialogs/FireGrowthDialog.h"
#include "gui/dialogs/FuelLookupDialog.h"
#include "gui/dialogs/IgnitionsDialog.h"
#include "gui/dialogs/LandscapePropertiesDialog.h"
#include "gui/dialogs/MappedInputsDialog.h"
#include "gui/dialogs/OutputsDialog.h"
#include "gui/dialogs/SimulationDialog.h"
#include "document/ASHVALEDoc.h"
#include "document/DictionaryCommands.h"
#include "document/FuelLookupCommands.h"
#include "document/ViewHints.h"
#include "landscape/LandscapeStrings.h"
#include "landscape/MappedInputs.h"
#include "platform/MessageFormat.h"
#include "platform/Reporter.h"
#include "project/DictionaryFile.h"
#include "project/DictionaryStrings.h"
#include "simulation/SimulationStrings.h"

namespace ashvale::gui {

namespace {

// Runs the project tree's dialogs and commands on the document. OpenNodeDialog asks GuardAllows
// first; ExecNodeDialog then builds and runs the dialog, and after OK AfterOk marks the project as
// changed and notifies the views with the node's hint. An accepted grid import goes through
// ExecNodeDialog a second time, for the landscape properties. RunTreeCommand is a separate path
// for the dictionary and the fuel lookup, which uses neither the guard nor AfterOk.
int NodeTextId(TreeNode node) {
    switch (node) {
        case TreeNode::MappedInputs: return IDS_TREE_MAPPED_INPUTS;
        case TreeNode::Properties: return IDS_TREE_PROPERTIES;
        case TreeNode::Ignitions: return IDS_TREE_IGNITIONS;
        case TreeNode::BurningConditions: return IDS_TREE_BURNING;
        case TreeNode::FireGrowth: return IDS_TREE_FIRE_GROWTH;
        case TreeNode::Simulation: return IDS_TREE_SIMULATION;
        default: return IDS_TREE_OUTPUTS;
    }
}

// The guard before a node's dialog opens: false (its message shown) when it may not open.
bool GuardAllows(TreeNode node, CASHVALEDoc& doc, QWidget* parent) {
    // The dictionary check is handed the reporter, so nothing is shown here for it; the other two
    // refusals are shown here with ShowMessage. An empty refusal text means that the import may go
    // ahead.
    switch (node) {
        case TreeNode::Ignitions:
        case TreeNode::FireGrowth:
            return CheckDictionaryComplete(doc.m_seasons, doc.m_causes, doc.m_fireZones, doc.m_weatherZones,
                                           &doc.Reporter());
        case TreeNode::MappedInputs: {
            const std::string refusal = CheckLookupBeforeImport(doc.m_fuelLookup);
            if (refusal.empty()) return true;
            ShowMessage(parent, FromCore(refusal));
            return false;
        }
        case TreeNode::Simulation:
            if (doc.m_landscape.HasFuelGrid()) return true;
            ShowMessage(parent, FromCore(SimulationText(IDS_FUEL_GRID_FIRST)));
            return false;
        default: return true;
    }
}

// A status text for the life of the object (the previous one is not kept: these steps end in "Ready").
class StatusStep {
public:
    // The destructor sets "Ready" however the block is left, by an exception too. The reporter is
    // held by reference and must outlive the step.
    StatusStep(IReporter& reporter, const std::string& text) : m_reporter(reporter) { reporter.SetStatusText(text); }
    ~StatusStep() { m_reporter.SetStatusText(SimulationText(IDS_READY)); }

private:
    IReporter& m_reporter;
};

// While this holder is empty, ExecNodeDialog builds the real dialogs; ModuleDialogScope fills it
// and restores it.
ModuleDialogScope::Make& TestDialogs() {
    static ModuleDialogScope::Make make;
    return make;
}

// Declared ahead because AfterOk and ExecNodeDialog call each other. The recursion stops after one
// round: the import opens the properties, and their OK only sets the flag and sends a hint.
bool ExecNodeDialog(TreeNode node, CASHVALEDoc& doc, QWidget* parent, bool afterImport);

// What follows a node dialog's OK.
void AfterOk(TreeNode node, CASHVALEDoc& doc, QWidget* parent) {
    // Every accepted module dialog has changed the project: without the flag, New, Open or Exit would
    // drop those settings without asking to save them.
    doc.SetModifiedFlag();
    switch (node) {
        case TreeNode::Ignitions:
            // Cleared before the notice, so that views refreshing on the hint no longer find the
            // old table.
            if (doc.m_ignitionTable.TableExists()) doc.m_ignitionTable.ClearTable();
            doc.Notify(kHintIgnitions);
            break;
        case TreeNode::FireGrowth: doc.Notify(kHintFireGrowth); break;
        // The dialog's new fire weather entry has replaced the project's list on OK.
        case TreeNode::BurningConditions: doc.Notify(kHintBurningConditions); break;
        case TreeNode::Outputs: doc.Notify(kHintOutputs); break;
        case TreeNode::Simulation: doc.Notify(kHintSimulation); break;
        case TreeNode::Properties: doc.Notify(kHintProperties); break;
        case TreeNode::MappedInputs: {
            IReporter& reporter = doc.Reporter();
            // The wait cursor is paired by hand, unlike the status text: a return added before
            // EndWaitCursor would have to end it first.
            reporter.BeginWaitCursor();
            doc.m_ignitionTable.ClearTable();
            {
                // The inner braces end each step before the next begins. Without them the loading
                // text would stay in the status bar while the properties dialog below is open.
                StatusStep step(reporter, LandscapeText(IDS_LAND_LOADING_ZONES));
                doc.LoadZoneRasters();
            }
            {
                StatusStep step(reporter, LandscapeText(IDS_LAND_LOADING_ENGINE));
                doc.SendLandscapeToEngine();
            }
            reporter.EndWaitCursor();
            // Sent after both loads, so the views refresh from the new data, and before the
            // properties dialog, so the new map is already behind it.
            for (int hint : {kHintLandscape, kHintZoneGrids, kHintFirebreaks, kHintShowFuelGrid}) doc.Notify(hint);
            // The result is not used: the import stands whatever this dialog returns.
            ExecNodeDialog(TreeNode::Properties, doc, parent, true);
            break;
        }
        default: break;
    }
}

// The dialog of a node (the tests' stand-in while one is set), run, and after its OK what follows.
// Right after a grid import the landscape properties must be confirmed: that dialog offers no Cancel.
bool ExecNodeDialog(TreeNode node, CASHVALEDoc& doc, QWidget* parent, bool afterImport) {
    std::unique_ptr<QDialog> dialog;
    if (TestDialogs())
        dialog = TestDialogs()(node, doc, parent);
    else if (afterImport)
        dialog = std::make_unique<LandscapePropertiesDialog>(doc, parent, false);
    else
        dialog = MakeModuleDialog(node, doc, parent);
    if (!dialog) {
        ShowMessage(parent, FrameText(IDS_FRAME_NOT_BUILT).replace("%1", FrameText(NodeTextId(node))),
                    IReporter::Kind::Information);
        return false;
    }
    // A refused import may have dropped the grids it was replacing: after Cancel the tree and the map
    // show what the project holds then.
    const void* fuelBefore = doc.m_landscape.m_fuelGrid.m_pRaster.get();
    const void* elevationBefore = doc.m_landscape.m_pElevation.get();
    if (dialog->exec() != QDialog::Accepted) {
        if (node == TreeNode::MappedInputs && (doc.m_landscape.m_fuelGrid.m_pRaster.get() != fuelBefore ||
                                               doc.m_landscape.m_pElevation.get() != elevationBefore)) {
            // The project has changed despite the Cancel, so it is flagged for saving as after an
            // OK, but the zones are not loaded and the function still returns false.
            doc.SetModifiedFlag();
            for (int hint : {kHintLandscape, kHintShowFuelGrid}) doc.Notify(hint);
        }
        return false;
    }
    // The accepted dialog still exists during this call and is destroyed on return, so the import
    // dialog outlives the properties dialog opened from AfterOk.
    AfterOk(node, doc, parent);
    return true;
}

FileChoice DictionaryChoice(bool save, const std::string& initial) {
    FileChoice choice;
    choice.save = save;
    choice.title = FromCore(DictionaryText(save ? IDS_DICT_EXPORT_TITLE : IDS_DICT_IMPORT_TITLE));
    choice.filter = FromCore(DictionaryText(IDS_DICT_FILE_FILTER));
    // Without an initial path the choice starts from the pattern *.dic; both dictionary commands
    // below pass none.
    choice.initialPath = initial.empty() ? QStringLiteral("*.dic") : FromCore(initial);
    choice.defaultSuffix = QStringLiteral("dic");
    return choice;
}

}  // namespace

// The earlier maker is moved aside before the new one takes its place, so scopes may nest if they
// end in reverse order.
ModuleDialogScope::ModuleDialogScope(Make make) : m_previous(std::move(TestDialogs())) {
    TestDialogs() = std::move(make);
}

ModuleDialogScope::~ModuleDialogScope() {
    TestDialogs() = std::move(m_previous);
}

std::unique_ptr<QDialog> MakeModuleDialog(TreeNode node, CASHVALEDoc& doc, QWidget* parent) {
    // One line per node: the dialog class that edits it.
    switch (node) {
        case TreeNode::MappedInputs: return std::make_unique<MappedInputsDialog>(doc, parent);
        // Opened from the tree, this dialog gets the default for its third argument; the round
        // after an import passes false, which leaves out Cancel.
        case TreeNode::Properties: return std::make_unique<LandscapePropertiesDialog>(doc, parent);
        case TreeNode::Ignitions: return std::make_unique<IgnitionsDialog>(doc, parent);
        case TreeNode::BurningConditions: return std::make_unique<BurningConditionsDialog>(doc, parent);
        case TreeNode::FireGrowth: return std::make_unique<FireGrowthDialog>(doc, parent);
        case TreeNode::Simulation: return std::make_unique<SimulationDialog>(doc, parent);
        case TreeNode::Outputs: return std::make_unique<OutputsDialog>(doc, parent);
        default: return nullptr;
    }
}

bool OpenNodeDialog(TreeNode node, CASHVALEDoc& doc, QWidget* parent) {
    // A refusing guard stops here, before any dialog is built. False may mean a refusal, a missing
    // dialog or a Cancel, and the caller cannot tell which.
    return GuardAllows(node, doc, parent) && ExecNodeDialog(node, doc, parent, false);
}

void RunTreeCommand(TreeCommand command, CASHVALEDoc& doc, QWidget* parent) {
    switch (command) {
        case TreeCommand::EditDictionary: {
            CDictionaryDialog dialog(doc, parent);
            if (dialog.exec() != QDialog::Accepted) return;
            // The follow-up work on the document comes before the hints, so the views refresh from
            // its result. An edit also sends the zone grid hint, which import and delete do not.
            AfterDictionaryEdited(doc);
            doc.Notify(kHintZoneGrids);
            doc.Notify(kHintDictionary);
            return;
        }
        case TreeCommand::ImportDictionary: {
            const QString path = ChooseFile(parent, DictionaryChoice(false, {}));
            if (path.isEmpty()) return;
            ImportDictionary(doc, ToCore(path));
            // Sent without looking at how the import went: the views show whatever dictionary the
            // project holds now.
            doc.Notify(kHintDictionary);
            return;
        }
        case TreeCommand::ExportDictionary: {
            const QString path = ChooseFile(parent, DictionaryChoice(true, {}));
            // An empty path means that no file was chosen. Exporting sends no hint.
            if (!path.isEmpty()) ExportDictionary(doc, ToCore(path));
            return;
        }
        case TreeCommand::DeleteDictionary:
            // The question is passed in as a callback, so DeleteDictionary decides whether and
            // what to ask, and AskYesNo lets a message sink answer it. The views are notified only
            // when it returns true.
            if (DeleteDictionary(doc, [parent](const std::string& q) { return AskYesNo(parent, FromCore(q)); }))
                doc.Notify(kHintDictionary);
            return;
        case TreeCommand::EditLookup: {
            CFLookupDialog dialog(doc, parent);
            if (dialog.exec() == QDialog::Accepted) doc.Notify(kHintLookup);
            return;
        }
        case TreeCommand::ImportLookup: {
            FileChoice choice;
            choice.title = FromCore(LandscapeText(IDS_LUT_IMPORT_TITLE));
            choice.filter = FromCore(LandscapeText(IDS_LUT_IMPORT_FILTER));
            const QString path = ChooseFile(parent, choice);
            if (path.isEmpty()) return;
            ImportFuelLookup(doc, ToCore(path));
            doc.Notify(kHintLookup);
            return;
        }
        case TreeCommand::UseDefaultLookup:
            // Nothing is asked here before the default table is put in use.
            UseDefaultFuelLookup(doc);
            doc.Notify(kHintLookup);
            return;
    }
}

}  // namespace ashvale::gui
