// A new project filled through the module dialogs alone, from the demo's input files, runs and
// writes its BP map.
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include <filesystem>
#include <fstream>

#include <caldrix/Engine.h>

#include "app/DemoInputs.h"
#include "gui/dialogs/BurningConditionsDialog.h"
#include "gui/dialogs/FireGrowthDialog.h"
#include "gui/dialogs/IgnitionsDialog.h"
#include "gui/dialogs/LandscapePropertiesDialog.h"
#include "gui/dialogs/MappedInputsDialog.h"
#include "gui/dialogs/OutputsDialog.h"
#include "gui/dialogs/SimulationDialog.h"
#include "document/DictionaryCommands.h"
#include "gui/GuiTestSupport.h"
#include "gui/dialogs_b/ModalDriver.h"
#include "widgets/FileNameField.h"

using namespace ashvale;
using namespace ashvale::gui;
using ashvale::test::MessageLog;

// Fills a new project through one dialog after another, runs it with the caldrix engine and judges
// the run by the files it leaves. All dialogs work on the same document, so each stored answer
// feeds the final run. The dictionary is imported first, the landscape goes to the engine right
// after the grids are stored, and the output names are set last. Each dialog's result is checked
// with an ASSERT, because a refused dialog would make the later results meaningless.
TEST(ModuleDialogsRun, NewProjectThroughTheDialogsRunsAndWritesItsMap) {
    SetEngineFactory([]() -> std::unique_ptr<caldrix::IEngine> { return caldrix::CreateEngine(); });
    test::TempFolder folder;
    app::DemoInputFiles files;
    std::string error;
    ASSERT_TRUE(app::WriteDemoInputs(folder.Path("inputs"), {60, 50, 100.0}, files, error)) << error;
    const auto q = [](const std::string& path) { return QString::fromStdString(path); };

    CRecordingReporter reporter;
    CASHVALEDoc doc(reporter);
    ASSERT_TRUE(doc.OnNewDocument());
    ASSERT_TRUE(ImportDictionary(doc, files.dictionary));  // the dictionary's own command
    MessageLog log;

    MappedInputsDialog mapped(doc);
    mapped.FuelField()->SetFileName(q(files.fuelGrid));
    mapped.ProjectionField()->SetFileName(q(files.projection));
    mapped.ElevationField()->SetFileName(q(files.elevationGrid));
    mapped.FireZoneField()->SetFileName(q(files.fireZoneGrid));
    mapped.WeatherZoneField()->SetFileName(q(files.weatherZoneGrid));
    // Calling accept() directly stands for the OK button without an event loop; result() then
    // tells whether the dialog took its values, and the log holds the message if it did not.
    mapped.accept();
    ASSERT_EQ(mapped.result(), QDialog::Accepted) << log.Last();
    doc.LoadZoneRasters();  // what the tree's command does after the dialog's OK
    ASSERT_EQ(doc.SendLandscapeToEngine(), 1);

    LandscapePropertiesDialog properties(doc, nullptr, false);
    properties.TimeZoneList()->setCurrentIndex(6);
    properties.accept();
    ASSERT_EQ(properties.result(), QDialog::Accepted) << log.Last();

    IgnitionsDialog ignitions(doc);
    ignitions.RandomButton()->setChecked(true);
    ignitions.ConstantChoice()->setChecked(true);
    // Two fires per iteration; the line count at the end depends on this number.
    ignitions.ConstantEdit()->setText("2");
    ignitions.accept();
    ASSERT_EQ(ignitions.result(), QDialog::Accepted) << log.Last();

    BurningConditionsDialog burning(doc);
    burning.WeatherFile()->SetFileName(q(files.weatherList));
    burning.accept();
    ASSERT_EQ(burning.result(), QDialog::Accepted) << log.Last();

    FireGrowthDialog growth(doc);
    growth.accept();
    ASSERT_EQ(growth.result(), QDialog::Accepted) << log.Last();

    SimulationDialog simulation(doc);
    simulation.IterationsEdit()->setText("3");
    simulation.accept();
    ASSERT_EQ(simulation.result(), QDialog::Accepted) << log.Last();

    const std::string bp = folder.Path("out") + "/bp.asc";
    const std::string statistics = folder.Path("out") + "/stats.csv";
    std::filesystem::create_directories(folder.Path("out"));
    OutputsDialog outputs(doc);
    outputs.BPMapField()->SetFileName(q(bp));
    outputs.StatisticsField()->SetFileName(q(statistics));
    outputs.accept();
    ASSERT_EQ(outputs.result(), QDialog::Accepted) << log.Last();

    EXPECT_EQ(doc.OnRun(), 1) << (reporter.Messages().empty() ? log.Last() : reporter.Messages().back());
    // This overload of file_size throws when the file is missing, so an absent map fails the test
    // as well as an empty one.
    EXPECT_GT(std::filesystem::file_size(bp), 0u);
    // Two fires in each of the three iterations, one line each below the header.
    std::ifstream table(statistics);
    int lines = 0;
    // Blank lines are not counted, so a trailing one does not change the total.
    for (std::string line; std::getline(table, line);) lines += line.empty() ? 0 : 1;
    // One header plus 3 iterations times 2 fires gives 7 lines; the 3 and the 2 are the texts
    // typed above, so change them together.
    EXPECT_EQ(lines, 1 + 3 * 2);
}
