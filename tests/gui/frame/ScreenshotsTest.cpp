// Pictures of the main window and of the application dialogs, in English and in French, written when
// ASHVALE_SCREENSHOTS names a folder (scripts/screenshots.sh); otherwise each test only builds and
// fills its window.
#include <QApplication>
#include <QPainter>
#include <QAction>
#include <QComboBox>
#include <QDockWidget>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <QToolBar>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "FrameFixture.h"
#include "gui/RunPlotsPane.h"
#include "app/ProjectText.h"
#include "gui/HelpWindow.h"
#include "support/RealLandscape.h"
#include "gui/ASHVALEView.h"
#include "gui/GuiStrings.h"
#include "gui/PictureView.h"
#include "gui/ProjectTreeLines.h"
#include "gui/dialogs/AboutDialog.h"
#include "gui/dialogs/BatchJobDialog.h"
#include "gui/dialogs/DictionaryDialog.h"
#include "gui/dialogs/FuelLookupDialog.h"
#include "gui/dialogs/ImpExpDialog.h"
#include "gui/dialogs/ProcessControlDialog.h"
#include "gui/dialogs/ReplicationDialog.h"

namespace ashvale::test {
namespace {

// Each test makes a LanguageScope before its window, so that the window's texts are built in that
// language; as the earlier local, the scope is also destroyed after the window.
constexpr Language kLanguages[] = {Language::English, Language::French};

/// The main window on the demo project, at the size a user would see it.
struct DemoWindow {
    // Members are built in this order and destroyed in reverse: the recorder is there before the
    // project and the window, and the project outlives the window that opened it.
    RecordedMessages messages;
    DemoDocument demo{240, 180, 25};
    Window w;
    DemoWindow() {
        w.frame->setMinimumSize(1100, 720);
        w.frame->show();
        // An EXPECT, since the ASSERT macros return from their function and cannot be used in a
        // constructor; when the project does not open, the test still goes on with the window.
        EXPECT_TRUE(w.frame->OpenDocument(QString::fromStdString(demo.ProjectPath())));
        QApplication::processEvents();
    }
};

/// Writes the main window with a dialog drawn over its middle, as when the dialog is open.
void SaveWindowWithDialog(QWidget& window, QWidget& dialog, const std::string& name) {
    // Unset and empty both mean no pictures: the function returns before the dialog is shown, and
    // the test has only built it.
    const char* dir = std::getenv("ASHVALE_SCREENSHOTS");
    if (!dir || !*dir) return;
    dialog.show();
    dialog.adjustSize();
    QApplication::processEvents();
    // A grab paints this widget and its children only. The dialog is a window of its own and is
    // missing from it, so it is grabbed apart and painted in.
    QPixmap picture = window.grab();
    // The dialog with a plain title bar of its own (the pictures are made without a window manager).
    const QPixmap content = dialog.grab();
    // The 26 extra pixels are the title bar: a dialog of 400 x 300 gives 400 x 326. A new pixmap
    // has undefined contents, which the fill of its whole rectangle replaces.
    QPixmap top(content.width(), content.height() + 26);
    {
        // The block ends this painter before the pixmap is drawn on the window's picture; the next
        // block does the same before the picture is saved.
        QPainter bar(&top);
        bar.fillRect(top.rect(), QColor(60, 72, 92));
        QFont font = dialog.font();
        font.setBold(true);
        bar.setFont(font);
        bar.setPen(Qt::white);
        bar.drawText(QRect(10, 0, top.width() - 20, 26), Qt::AlignVCenter | Qt::AlignLeft, dialog.windowTitle());
        bar.drawPixmap(0, 26, content);
    }
    {
        QPainter painter(&picture);
        // On a window picture of 1100 x 720, a dialog of 400 x 326 starts at (350, 197). One
        // larger than the window gets a negative start and is cut at the edges.
        const QPoint at((picture.width() - top.width()) / 2, (picture.height() - top.height()) / 2);
        // The shadow goes first, 4 pixels right and down, so that the dialog covers all of it but
        // a strip along its right and bottom edges.
        painter.fillRect(QRect(at + QPoint(4, 4), top.size()), QColor(0, 0, 0, 60));
        painter.drawPixmap(at, top);
        painter.setPen(QColor(90, 90, 90));
        // A one-pixel pen outlines one pixel more than the rectangle's width and height; taking 1
        // off keeps the frame on the dialog's outermost pixels.
        painter.drawRect(QRect(at, top.size()).adjusted(0, 0, -1, -1));
    }
    // The caller's LanguageScope must still be alive here: the suffix keeps the French picture
    // from replacing the English one.
    const char* suffix = CStringTable::Instance().CurrentLanguage() == Language::French ? "_fr" : "_en";
    EXPECT_TRUE(picture.save(QString::fromStdString(std::string(dir) + "/" + name + suffix + ".png")));
    dialog.hide();
}

TEST(Screenshots, MainWindowFuelGrid) {
    for (Language language : kLanguages) {
        LanguageScope scope(language);
        DemoWindow d;
        EXPECT_NE(d.w.frame->View().Picture().ShownGrid(), nullptr);
        SaveScreenshot(*d.w.frame, "main_window_fuel_grid");
    }
}

TEST(Screenshots, MainWindowElevationAndZoneGrids) {
    for (Language language : kLanguages) {
        LanguageScope scope(language);
        DemoWindow d;
        QTreeWidgetItem* mapped = d.w.Node(gui::TreeNode::MappedInputs);
        // The prefixes are fetched inside the language loop, since they are matched against tree
        // lines built in the language of the pass.
        const struct {
            QString prefix;
            const char* picture;
        } lines[] = {{gui::FromCore(gui::ElevationPrefix()), "main_window_elevation"},
                     {gui::FromCore(gui::ZonePrefix(true)), "main_window_fire_zones"}};
        for (const auto& line : lines) {
            QTreeWidgetItem* item = ChildStartingWith(mapped, line.prefix);
            ASSERT_NE(item, nullptr) << line.prefix.toStdString();
            d.w.Tree().ActOn(item);
            EXPECT_NE(d.w.frame->View().Picture().ShownGrid(), nullptr);
            SaveScreenshot(*d.w.frame, line.picture);
        }
    }
}

TEST(Screenshots, MainWindowBPMapAfterRun) {
    for (Language language : kLanguages) {
        LanguageScope scope(language);
        DemoWindow d;
        ASSERT_TRUE(d.w.frame->StartRun());
        ASSERT_TRUE(d.w.WaitForRun());
        EXPECT_EQ(d.w.frame->LastRunResult(), 1);
        // The same pointer, not equal cells: the view has turned to the collector's own BP map
        // with nothing chosen after the run.
        EXPECT_EQ(d.w.frame->View().Picture().ShownGrid(), d.w.doc.m_collector.m_pBPMap.get());
        SaveScreenshot(*d.w.frame, "main_window_bp_map");
    }
}

TEST(Screenshots, MainWindowRunPlots) {
    for (Language language : kLanguages) {
        LanguageScope scope(language);
        DemoWindow d;
        // A save every tenth of the run: 25 iterations give an interval of 2. Under 10 iterations
        // the division gives 0, which is raised to 1.
        d.w.doc.m_settings.m_nAutoSaveInterval = std::max(1, d.w.doc.m_settings.m_nIterations / 10);
        ASSERT_TRUE(d.w.frame->StartRun());
        ASSERT_TRUE(d.w.WaitForRun());
        QApplication::processEvents();
        // The action toggles: it opens the panel because the panel starts hidden, and a second
        // trigger would close it.
        d.w.frame->RunPlotsPanel().toggleViewAction()->trigger();
        d.w.frame->RunPlots().Reload();
        // The deduced pairs hold const char*, so both have one type, as the braced list needs,
        // though the literals differ in length.
        for (auto [tab, name] : {std::pair{1, "main_window_run_plots_convergence"}, std::pair{3, "main_window_run_plots_sizes"}}) {
            d.w.frame->RunPlots().Tabs().setCurrentIndex(tab);
            QApplication::processEvents();
            SaveScreenshot(*d.w.frame, name);
        }
    }
}

/// Ticks a checkable action of the map toolbar (by its object name).
void TickMapAction(gui::CMainFrame& frame, const char* name) {
    QAction* action = frame.View().MapToolBar().findChild<QAction*>(name);
    if (!action) action = frame.View().findChild<QAction*>(name);
    // This returns from the helper only; the calling test goes on after the failure.
    ASSERT_NE(action, nullptr) << name;
    // Unlike trigger(), this leaves an action that is already ticked as it is.
    action->setChecked(true);
}

TEST(Screenshots, MainWindowZoomedBPMapWithPerimetersAndIdentify) {
    for (Language language : kLanguages) {
        LanguageScope scope(language);
        DemoWindow d;
        d.w.frame->setMinimumSize(1280, 800);
        ASSERT_TRUE(d.w.frame->StartRun());
        ASSERT_TRUE(d.w.WaitForRun());
        gui::CPictureView& map = d.w.frame->View().Picture();
        TickMapAction(*d.w.frame, "perimeters");
        TickMapAction(*d.w.frame, "ignitions");
        // One point, left of and below the middle of the map area, serves the zoom, the click and
        // the move, so the cursor ends where the click was made.
        const QPoint at = map.MapArea().center() + QPoint(-60, 20);
        map.ZoomAt(2.5, at);
        QTest::mouseClick(&map, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseMove(&map, at);
        EXPECT_TRUE(d.w.frame->IdentifyPanel().isVisible());
        SaveScreenshot(*d.w.frame, "main_window_bp_zoomed_identify");
    }
}

TEST(Screenshots, MainWindowRealLandscapeWithFittedClasses) {
    if (!real::Available()) GTEST_SKIP() << "no shared real data";
    SetEngineFactory([]() -> std::unique_ptr<caldrix::IEngine> { return caldrix::CreateEngine(); });
    for (Language language : kLanguages) {
        LanguageScope scope(language);
        RecordedMessages messages;
        // A new folder for each language: copy_file throws when its target exists.
        TempFolder folder;
        const std::filesystem::path dir = folder.Path("");
        for (const char* grid : {"Forest.asc", "elevation.asc"}) {
            std::filesystem::copy_file(real::kLandscape / grid, dir / grid);
            // A copy can take over a read-only source's permissions; the write permission is added
            // to the others, not put in their place.
            std::filesystem::permissions(dir / grid, std::filesystem::perms::owner_write,
                                         std::filesystem::perm_options::add);
        }
        // Each temporary stream is closed at the end of its statement, so the files are complete
        // before the project that names them is loaded.
        std::ofstream(dir / "Forest.prj") << "EPSG:3978\n";
        std::ofstream(dir / "wx.csv") << real::WeatherList();
        ProjectJson json;
        std::vector<std::string> problems;
        // Enough iterations for a map worth classing when the pictures are made; a short run otherwise.
        const char* pictures = std::getenv("ASHVALE_SCREENSHOTS");
        const int iterations = pictures && *pictures ? 6000 : 30;
        ASSERT_TRUE(ParseProjectText(real::ProjectText("Forest.asc", "Forest.prj", iterations), "rev.json", json, problems));
        // Changed after parsing and before loading, so that the document gets it: 30 iterations of
        // 3 fires make 90.
        json["ignitions"]["number_of_ignitions"]["constant"] = 3;
        Window w;
        w.frame->setMinimumSize(1100, 720);
        w.frame->show();
        ASSERT_TRUE(ProjectFromJson(json, w.doc, problems, dir.string())) << (problems.empty() ? "" : problems[0]);
        const std::string project = (dir / "revelstoke.asv").string();
        ASSERT_TRUE(w.doc.OnSaveDocument(project));
        ASSERT_TRUE(w.frame->OpenDocument(QString::fromStdString(project)));
        ASSERT_TRUE(w.frame->StartRun());
        ASSERT_TRUE(w.WaitForRun());
        ASSERT_EQ(w.frame->LastRunResult(), 1) << (messages.Texts().empty() ? "" : messages.Texts()[0]);
        w.frame->View().ClassesChoice().setCurrentIndex(2);  // quantiles of burned cells
        QApplication::processEvents();
        SaveScreenshot(*w.frame, "main_window_real_fitted_classes");
    }
}

TEST(Screenshots, HelpWindow) {
    for (Language language : kLanguages) {
        LanguageScope scope(language);
        RecordedMessages messages;
        Window w;
        w.frame->SetExecutable(ASHVALE_BINARY);
        ASSERT_TRUE(w.frame->ShowHelp("map.md"));
        QApplication::processEvents();
        // The box only shows the word in the picture; the search is the call that follows, which
        // is given the word itself.
        w.frame->HelpWindow()->FindBox().setText("quantiles");
        w.frame->HelpWindow()->FindNext("quantiles");
        SaveScreenshot(*w.frame->HelpWindow(), "help_window");
    }
}

TEST(Screenshots, MainWindowWithDictionaryDialog) {
    for (Language language : kLanguages) {
        LanguageScope scope(language);
        DemoWindow d;
        // The dialog has the frame as parent but lives on the stack: declared after the window, it
        // is destroyed first, and the frame never deletes it.
        gui::CDictionaryDialog dialog(d.w.doc, d.w.frame.get());
        SaveWindowWithDialog(*d.w.frame, dialog, "main_window_dialog");
    }
}

TEST(Screenshots, ApplicationDialogs) {
    for (Language language : kLanguages) {
        LanguageScope scope(language);
        DemoDocument demo;
        {
            // The engine's version texts, as start-up reads them.
            std::unique_ptr<caldrix::IEngine> engine = caldrix::CreateEngine();
            // The texts are read between Initialize and UnInitialize, and the engine, declared
            // first, outlives the dialog that was given them.
            engine->Initialize();
            gui::CAboutDlg about(engine->GetTextAttribute(205), engine->GetTextAttribute(206));
            engine->UnInitialize();
            SaveScreenshot(about, "about_dialog");
        }
        {
            // Each dialog has its own block, so it is gone before the next is built; none is run
            // with exec(), which would wait for a user.
            gui::CBatchJob batch;
            SaveScreenshot(batch, "batch_dialog");
        }
        {
            gui::CReplicationDialog replication(0, false);
            SaveScreenshot(replication, "replication_dialog");
        }
        {
            gui::CDialogProcessControl process(1);
            SaveScreenshot(process, "process_control_dialog");
        }
        {
            gui::CImpExpDialog transport;
            SaveScreenshot(transport, "import_export_dialog");
        }
        {
            gui::CDictionaryDialog dictionary(demo.Doc());
            SaveScreenshot(dictionary, "dictionary_dialog");
        }
        {
            gui::CFLookupDialog lookup(demo.Doc());
            EXPECT_GT(lookup.List()->rowCount(), 0);
            SaveScreenshot(lookup, "fuel_lookup_dialog");
        }
    }
}

}  // namespace
}  // namespace ashvale::test
