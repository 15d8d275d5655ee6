// Every module dialog of this folder opens on a new project and on an emptied one (a project that
// failed to open), and its OK then refuses or stores without touching what the project lacks.
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

#include <functional>
#include <memory>

#include "gui/dialogs/IgnitionsDialog.h"
#include "gui/dialogs/LandscapePropertiesDialog.h"
#include "gui/dialogs/MappedInputsDialog.h"
#include "gui/dialogs/OutputsDialog.h"
#include "gui/dialogs/SimulationDialog.h"
#include "gui/GuiTestSupport.h"
#include "gui/dialogs_b/ModalDriver.h"

using namespace ashvale;
using namespace ashvale::gui;
using ashvale::test::MessageLog;

TEST(ModuleDialogsOnNewProjects, OpenAndAnswerOk) {
    using Make = std::function<std::unique_ptr<QDialog>(CASHVALEDoc&)>;
    struct Case {
        const char* name;
        Make make;
        bool accepted;  // OK of the untouched dialog
    };
    const std::vector<Case> cases = {
        {"simulation", [](CASHVALEDoc& d) { return std::make_unique<SimulationDialog>(d); }, true},
        {"mapped inputs", [](CASHVALEDoc& d) { return std::make_unique<MappedInputsDialog>(d); }, false},
        {"landscape properties", [](CASHVALEDoc& d) { return std::make_unique<LandscapePropertiesDialog>(d); }, false},
        {"ignitions", [](CASHVALEDoc& d) { return std::make_unique<IgnitionsDialog>(d); }, true},
        {"outputs", [](CASHVALEDoc& d) { return std::make_unique<OutputsDialog>(d); }, false},
    };
    for (bool emptied : {false, true}) {
        CRecordingReporter reporter;
        CASHVALEDoc doc(reporter);
        ASSERT_TRUE(doc.OnNewDocument());
        if (emptied) doc.DeleteContents();
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (emptied ? " (emptied)" : " (new)"));
            std::unique_ptr<QDialog> dialog = c.make(doc);
            MessageLog log;
            dialog->accept();
            EXPECT_EQ(dialog->result() == QDialog::Accepted, c.accepted);
            EXPECT_EQ(log.Texts().empty(), c.accepted);
        }
        // Ignition grids need the fuel grid they must match.
        IgnitionsDialog ignitions(doc);
        ignitions.GridsChoice()->setChecked(true);
        MessageLog log;
        ignitions.GridsButton()->click();
        EXPECT_EQ(log.Texts(), std::vector<std::string>{"FBP System fuel grid must be imported first."});
    }
}
