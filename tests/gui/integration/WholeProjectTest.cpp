// A whole project built with the window alone, from New to a finished run: every input goes in
// through the project tree, its menus and the module dialogs, filled and accepted as a user does.
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include <algorithm>
#include <filesystem>
#include <string>

#include <caldrix/Engine.h>

#include "app/DemoInputs.h"
#include "gui/ASHVALEView.h"
#include "gui/FileChoosers.h"
#include "widgets/FileNameField.h"
#include "gui/PictureView.h"
#include "gui/dialogs/AddIgnitionGridDialog.h"
#include "gui/dialogs/BurnHoursDialog.h"
#include "gui/dialogs/BurnHoursListDialog.h"
#include "gui/dialogs/BurningConditionsDialog.h"
#include "gui/dialogs/FireGrowthDialog.h"
#include "gui/dialogs/IgnitionGridsDialog.h"
#include "gui/dialogs/IgnitionsDialog.h"
#include "gui/dialogs/LandscapePropertiesDialog.h"
#include "gui/dialogs/MappedInputsDialog.h"
#include "gui/dialogs/OutputsDialog.h"
#include "gui/dialogs/SimulationDialog.h"
#include "engine/CaldrixComponent.h"
#include "gui/dialogs_b/ModalDriver.h"
#include "gui/frame/FrameFixture.h"
#include "gui/integration/FillAndAccept.h"
#include "widgets/DistributionEditor.h"
#include "widgets/DistributionListControl.h"
#include "widgets/FileNameField.h"

namespace ashvale::test {
namespace {

using gui::TreeNode;

/// Runs the command `index` of the context menu of a tree node, as the user picks it.
void PickFromMenu(Window& w, TreeNode node, int index) {
    std::unique_ptr<QMenu> menu = w.Tree().ContextMenuFor(w.Node(node));
    ASSERT_NE(menu, nullptr);
    menu->actions().value(index)->trigger();
}

QString Q(const std::string& text) { return QString::fromStdString(text); }

/// The place of a season or cause code in its dictionary list (the order of the dialogs' lists).
template <typename List>
int IndexOfCode(const List& list, int code) {
    for (int i = 0; i < list.Count(); ++i)
        if (list.CodeAt(i) == code) return i;
    return -1;
}

TEST(WholeProject, BuiltWithTheWindowFromNewToTheBPMapOfARun) {
    SetEngineFactory([]() -> std::unique_ptr<caldrix::IEngine> { return caldrix::CreateEngine(); });
    TempFolder folder;
    app::DemoInputFiles files;
    std::string error;
    ASSERT_TRUE(app::WriteDemoInputs(folder.Path("inputs"), app::DemoSize{80, 60, 100.0}, files, error)) << error;
    const std::string bpMap = folder.Path("bp.asc");
    const std::string statistics = folder.Path("statistics.csv");

    MessageLog messages;
    Window w;
    ASSERT_TRUE(w.frame->NewDocument());

    // Dictionary: imported through the tree's Dictionary menu.
    {
        widgets::FileChooserScope chooser([&files](const widgets::FileChooserSpec&, const QString&) { return QStringList{Q(files.dictionary)}; });
        PickFromMenu(w, TreeNode::Dictionary, 1);
    }
    ASSERT_GT(w.doc.m_seasons.Count(), 0);
    ASSERT_GT(w.doc.m_fireZones.Count(), 0);

    // The fuel lookup table: the demo's is the program's own default table.
    PickFromMenu(w, TreeNode::Lookup, 2);

    // Mapped inputs; their OK opens the landscape properties, which must be confirmed (no Cancel).
    FillAndAccept<gui::MappedInputsDialog>([&files](gui::MappedInputsDialog& d) {
        d.FuelField()->SetFileName(Q(files.fuelGrid));
        d.ProjectionField()->SetFileName(Q(files.projection));
        d.ElevationField()->SetFileName(Q(files.elevationGrid));
        d.FireZoneField()->SetFileName(Q(files.fireZoneGrid));
        d.WeatherZoneField()->SetFileName(Q(files.weatherZoneGrid));
    });
    bool cancelOffered = true;
    FillAndAccept<gui::LandscapePropertiesDialog>([&cancelOffered](gui::LandscapePropertiesDialog& d) {
        cancelOffered = d.CancelButton()->isEnabled();
        d.ElevationEdit()->setText("420");
        d.TimeZoneList()->setCurrentIndex(6);
    });
    w.Tree().ActOn(w.Node(TreeNode::MappedInputs));
    EXPECT_FALSE(cancelOffered);
    ASSERT_TRUE(w.doc.m_landscape.HasFuelGrid()) << messages.Last();
    EXPECT_NE(w.doc.m_pFireZoneGrid, nullptr);
    EXPECT_NE(w.doc.m_pWeatherZoneGrid, nullptr);
    EXPECT_EQ(w.doc.m_landscape.m_dDefaultElevation, 420.0);
    EXPECT_NE(w.doc.m_nTimeZone, -1);
    EXPECT_TRUE(ChildTexts(w.Node(TreeNode::Properties)).contains("Default elevation (m) 420"));
    EXPECT_TRUE(ChildTexts(w.Node(TreeNode::MappedInputs)).first().startsWith("FBP System fuels = "));
    EXPECT_EQ(w.frame->View().Picture().Shown(), gui::CPictureView::Map::Fuel);

    // Ignitions: the demo's ignition grids (one per season and cause) added one by one, a constant
    // number of fires per iteration.
    FillAndAccept<gui::IgnitionsDialog>([&](gui::IgnitionsDialog& d) {
        d.GridsChoice()->click();
        FillAndAccept<gui::IgnitionGridsDialog>([&](gui::IgnitionGridsDialog& grids) {
            for (const app::DemoInputFiles::IgnitionGrid& g : files.ignitionGrids) {
                FillAndAccept<gui::AddIgnitionGridDialog>([&](gui::AddIgnitionGridDialog& add) {
                    add.NameEdit()->setText(Q(g.name));
                    add.SeasonList()->setCurrentIndex(IndexOfCode(w.doc.m_seasons, g.season));
                    add.CauseList()->setCurrentIndex(IndexOfCode(w.doc.m_causes, g.cause));
                    add.FileField()->SetFileName(Q(g.path));
                });
                grids.AddButton()->click();
            }
            EXPECT_EQ(grids.List()->topLevelItemCount(), static_cast<int>(files.ignitionGrids.size()));
        });
        d.GridsButton()->click();
        d.ConstantChoice()->click();
        d.ConstantEdit()->setText("2");
    });
    w.Tree().ActOn(w.Node(TreeNode::Ignitions));
    ASSERT_EQ(w.doc.m_ignitionGrids.Count(), static_cast<int>(files.ignitionGrids.size())) << messages.Last();
    const QStringList ignitionLines = ChildTexts(w.Node(TreeNode::Ignitions));
    EXPECT_EQ(ignitionLines.value(0), "Imported ignition grids");
    EXPECT_EQ(ignitionLines.value(1), "Number of ignitions = 2 per iteration");

    // Burning conditions: the demo's fire weather list, and its spread-event days table loaded in
    // the distribution editor.
    FillAndAccept<gui::BurningConditionsDialog>([&files](gui::BurningConditionsDialog& d) {
        d.WeatherFile()->SetFileName(Q(files.weatherList));
        d.MethodRadio(0)->click();
        d.DurationRadio(1)->click();
        FillAndAccept<widgets::DistributionEditor>([&files](widgets::DistributionEditor& editor) {
            widgets::FileChooserScope chooser(
                [&files](const widgets::FileChooserSpec&, const QString&) { return QStringList{Q(files.spreadDays)}; });
            editor.LoadButton()->click();
            EXPECT_EQ(editor.TotalField()->text().toDouble(), 100.0);
        });
        d.DistributionButton()->click();
    });
    w.Tree().ActOn(w.Node(TreeNode::BurningConditions));
    ASSERT_EQ(w.doc.m_aWeatherFiles.size(), 1u);
    EXPECT_EQ(w.doc.m_aWeatherFiles.front()->m_csPath, files.weatherList);
    EXPECT_NE(ChildStartingWith(w.Node(TreeNode::BurningConditions), "Distribution of spread-event days = table"),
              nullptr)
        << ChildTexts(w.Node(TreeNode::BurningConditions)).join("|").toStdString();

    // Fire growth: hours of burning by season, each season's table of the demo loaded in its editor.
    FillAndAccept<gui::FireGrowthDialog>([&files](gui::FireGrowthDialog& d) {
        d.HoursRadio(2)->click();
        FillAndAccept<gui::BurnHoursListDialog>([&files](gui::BurnHoursListDialog& list) {
            ASSERT_EQ(list.List()->topLevelItemCount(), static_cast<int>(files.burnHours.size()));
            for (int i = 0; i < list.List()->topLevelItemCount(); ++i) {
                const QString table = Q(files.burnHours[static_cast<size_t>(i)]);
                FillAndAccept<gui::BurnHoursDialog>([table](gui::BurnHoursDialog& season) {
                    season.DistributionRadio()->click();
                    FillAndAccept<widgets::DistributionEditor>([table](widgets::DistributionEditor& editor) {
                        widgets::FileChooserScope chooser(
                            [table](const widgets::FileChooserSpec&, const QString&) { return QStringList{table}; });
                        editor.LoadButton()->click();
                    });
                    season.DistributionButton()->click();
                });
                emit list.List()->itemClicked(list.List()->topLevelItem(i), 0);  // a click on the season's row
                EXPECT_EQ(list.List()->ValueText(i), "Distribution");
            }
        });
        d.BySeasonButton()->click();
    });
    w.Tree().ActOn(w.Node(TreeNode::FireGrowth));
    EXPECT_EQ(ChildTexts(w.Node(TreeNode::FireGrowth)).value(0), "Spring Distribution of hours per day of burning")
        << ChildTexts(w.Node(TreeNode::FireGrowth)).join("|").toStdString();

    FillAndAccept<gui::SimulationDialog>([](gui::SimulationDialog& d) { d.IterationsEdit()->setText("20"); });
    w.Tree().ActOn(w.Node(TreeNode::Simulation));
    EXPECT_EQ(ChildTexts(w.Node(TreeNode::Simulation)).first(), "Length of run = 20 iterations");

    FillAndAccept<gui::OutputsDialog>([&](gui::OutputsDialog& d) {
        d.BPMapField()->SetFileName(Q(bpMap));
        d.StatisticsField()->SetFileName(Q(statistics));
    });
    w.Tree().ActOn(w.Node(TreeNode::Outputs));
    EXPECT_NE(ChildStartingWith(w.Node(TreeNode::Outputs), "BP map = bp.asc"), nullptr);
    EXPECT_TRUE(w.doc.IsModified());
    EXPECT_TRUE(messages.Texts().empty()) << messages.Last();

    // Run, from the File menu.
    QAction* run = nullptr;
    for (QAction* action : w.frame->findChildren<QAction*>())
        if (action->text() == "&Run") run = action;
    ASSERT_NE(run, nullptr);
    run->trigger();
    ASSERT_TRUE(w.frame->IsRunning() || w.frame->LastRunResult() == 1) << messages.Last();
    ASSERT_TRUE(w.WaitForRun());
    EXPECT_EQ(w.frame->LastRunResult(), 1) << messages.Last();
    EXPECT_EQ(w.frame->View().Picture().Shown(), gui::CPictureView::Map::BPMap);
    EXPECT_EQ(w.frame->View().Picture().ShownGrid(), w.doc.m_collector.m_pBPMap.get());
    EXPECT_TRUE(std::filesystem::is_regular_file(bpMap));
    EXPECT_TRUE(std::filesystem::is_regular_file(statistics));
    // One line per fire under the column names: 20 iterations of 2 fires.
    const std::string table = ReadText(statistics);
    EXPECT_EQ(std::count(table.begin(), table.end(), '\n'), 41) << table.substr(0, 400);

    // Saved from the window and opened again, the project shows the same tree (but for Properties:
    // opening loads the landscape into the engine, which sets the default elevation to the grid's
    // median elevation).
    const QString saved = Q(folder.Path("whole.asv"));
    {
        widgets::FileChooserScope chooser([&saved](const widgets::FileChooserSpec&, const QString&) { return QStringList{saved}; });
        ASSERT_TRUE(w.frame->Save());
    }
    Window reopened;
    ASSERT_TRUE(reopened.frame->OpenDocument(saved));
    for (TreeNode node : {TreeNode::MappedInputs, TreeNode::Ignitions, TreeNode::BurningConditions,
                          TreeNode::FireGrowth, TreeNode::Simulation, TreeNode::Outputs})
        EXPECT_EQ(ChildTexts(reopened.Node(node)), ChildTexts(w.Node(node))) << static_cast<int>(node);
    EXPECT_TRUE(messages.Texts().empty()) << messages.Last();
}

}  // namespace
}  // namespace ashvale::test
