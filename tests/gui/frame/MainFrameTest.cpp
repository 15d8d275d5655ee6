// The main window: the project tree after New and after opening a project, the map pane, the file
// commands and a run started and stopped from the window.
#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QSplitter>
#include <QTextBrowser>
#include <QUrl>

#include <fstream>
#include <functional>
#include <sstream>

#include "FrameFixture.h"
#include "gui/ASHVALEView.h"
#include "document/ViewHints.h"
#include "gui/HelpWindow.h"
#include "gui/PictureView.h"
#include "simulation/RunCommand.h"
#include "widgets/FileNameField.h"

namespace ashvale::test {
namespace {

using gui::TreeNode;

// Nine nodes are checked through the table; the Landscape and Modules headings, seen only in the
// top-level check, make up the eleven. The values are those of an untouched document, so a changed
// default setting shows up here first.
TEST(MainFrame, NewProjectShowsElevenNodesWithOnlyPropertiesAndSimulationLines) {
    Window w;
    const std::vector<std::pair<TreeNode, QStringList>> expected = {
        {TreeNode::Dictionary, {}},
        {TreeNode::Lookup, {}},
        {TreeNode::MappedInputs, {}},
        {TreeNode::Properties,
         {"Latitude 0.00000; Longitude 0.00000", "Default elevation (m) 0", "Time zone offset: none"}},
        {TreeNode::Ignitions, {}},
        {TreeNode::BurningConditions, {}},
        {TreeNode::FireGrowth, {}},
        {TreeNode::Simulation,
         {"Length of run = 1 iterations", "Minimum fire size = 0.00 ha", "Random control = do a new run"}},
        {TreeNode::Outputs, {}},
    };
    // Whole lists are compared, so an extra, missing or reordered line fails, and an empty list
    // means the node must have no children. The streamed number tells which node failed.
    for (const auto& [node, lines] : expected) EXPECT_EQ(ChildTexts(w.Node(node)), lines) << static_cast<int>(node);
    const QStringList top = {"Dictionary", "Landscape", "Modules", "Simulation", "Outputs"};
    QStringList shown;
    // Collected in display order, so moving a top-level heading fails the comparison as well as
    // renaming it.
    for (int i = 0; i < w.Tree().topLevelItemCount(); ++i) shown << w.Tree().topLevelItem(i)->text(0);
    EXPECT_EQ(shown, top);
    EXPECT_EQ(w.frame->windowTitle(), "New Project - Ashvale");
}

// The language scope is set up before the window, so the tree is built with French already active.
// Being declared first, it is also undone last, after the window is gone.
TEST(MainFrame, FrenchTreeShowsFrenchTexts) {
    LanguageScope french(Language::French);
    Window w;
    EXPECT_EQ(w.Node(TreeNode::Dictionary)->text(0), "Dictionnaire");
    EXPECT_EQ(w.Node(TreeNode::BurningConditions)->text(0), "Conditions de brûlage");
    EXPECT_EQ(ChildTexts(w.Node(TreeNode::Simulation)).first(), "Durée de la simulation = 1 itérations");
    EXPECT_EQ(ChildTexts(w.Node(TreeNode::Properties)).last(), "Décalage horaire : aucun");
}

TEST(MainFrame, OpeningTheDemoProjectFillsEveryNode) {
    RecordedMessages messages;
    DemoDocument demo;
    Window w;
    // The later checks read lines that only an opened project has, so a failed open ends the test
    // here.
    ASSERT_TRUE(w.frame->OpenDocument(QString::fromStdString(demo.ProjectPath())));
    const QStringList mapped = ChildTexts(w.Node(TreeNode::MappedInputs));
    // Calling first() on an empty list is not allowed, so the list is checked with an assertion
    // before it is used.
    ASSERT_FALSE(mapped.isEmpty());
    EXPECT_TRUE(mapped.first().startsWith("FBP System fuels = ")) << mapped.join("|").toStdString();
    for (TreeNode node : {TreeNode::Properties, TreeNode::Ignitions, TreeNode::BurningConditions, TreeNode::FireGrowth,
                          TreeNode::Simulation, TreeNode::Outputs})
        EXPECT_GT(w.Node(node)->childCount(), 0) << static_cast<int>(node);
    // The helper gives a null pointer when no child has the prefix, so only the start of the line
    // matters and not the file name or value after it.
    EXPECT_NE(ChildStartingWith(w.Node(TreeNode::Outputs), "BP map = "), nullptr);
    EXPECT_NE(ChildStartingWith(w.Node(TreeNode::BurningConditions), "Fire weather list = "), nullptr);
    EXPECT_TRUE(w.frame->windowTitle().endsWith(" - Ashvale"));
    EXPECT_FALSE(w.frame->windowTitle().startsWith("New Project"));
    // The project just opened must head the recent list, held as an absolute path. With an empty
    // list value(0) gives an empty string, so the check fails instead of reading past the end.
    EXPECT_EQ(w.frame->RecentFiles().value(0), QFileInfo(QString::fromStdString(demo.ProjectPath())).absoluteFilePath());
    EXPECT_TRUE(messages.Texts().empty());
}

// Grids are compared by address: the pane must show the very object the document holds, not an
// equal copy.
TEST(MainFrame, ClickingAMapLineShowsThatGrid) {
    RecordedMessages messages;
    DemoDocument demo;
    Window w;
    ASSERT_TRUE(w.frame->OpenDocument(QString::fromStdString(demo.ProjectPath())));
    gui::CPictureView& picture = w.frame->View().Picture();
    QTreeWidgetItem* mapped = w.Node(TreeNode::MappedInputs);
    struct Case {
        QString prefix;
        const CDisplayGrid* grid;
    };
    // The pointers are taken after the project is opened, because they must name the grids held by
    // the loaded document. They are borrowed and hold only while the document keeps those grids.
    const std::vector<Case> cases = {
        {"Elevation = ", w.doc.m_landscape.m_pElevation.get()},
        {"FBP System fuels = ", w.doc.m_landscape.m_fuelGrid.m_pRaster.get()},
        {"Fire zones = ", w.doc.m_pFireZoneGrid.get()},
        {"Weather zones = ", w.doc.m_pWeatherZoneGrid.get()},
    };
    for (const Case& c : cases) {
        QTreeWidgetItem* item = ChildStartingWith(mapped, c.prefix);
        if (!item) continue;  // the demo may have no raster of that kind
        // A line in the tree promises a grid, so a line present with no grid behind it is a
        // failure, unlike a missing line, which is skipped.
        ASSERT_NE(c.grid, nullptr) << c.prefix.toStdString();
        w.Tree().ActOn(item);
        EXPECT_EQ(picture.ShownGrid(), c.grid) << c.prefix.toStdString();
    }
    // The BP map line before any run shows nothing new.
    const CDisplayGrid* before = picture.ShownGrid();
    w.Tree().ActOn(ChildStartingWith(w.Node(TreeNode::Outputs), "BP map = "));
    EXPECT_EQ(picture.ShownGrid(), before);
    EXPECT_TRUE(messages.Texts().empty());
}

// A new project has neither a fuel grid nor dictionary entries, so each of these nodes refuses
// before a dialog opens.
TEST(MainFrame, NodeGuardsRefuseWithTheirMessage) {
    RecordedMessages messages;
    Window w;
    struct Case {
        TreeNode node;
        std::string message;
    };
    const std::vector<Case> cases = {
        {TreeNode::Simulation, "FBP System fuel grid must be imported first."},
        {TreeNode::Ignitions, "Dictionary is empty."},
        {TreeNode::FireGrowth, "Dictionary is empty."},
    };
    for (const Case& c : cases) {
        // Cleared on each pass so that the count of one below belongs to this node alone.
        messages.Clear();
        w.Tree().ActOn(w.Node(c.node));
        ASSERT_EQ(messages.Texts().size(), 1u) << static_cast<int>(c.node);
        EXPECT_EQ(messages.Texts()[0], c.message);
    }
    // The lookup table is emptied by hand to bring about the refusal of the mapped inputs node.
    w.doc.m_fuelLookup.Clear();
    messages.Clear();
    w.Tree().ActOn(w.Node(TreeNode::MappedInputs));
    EXPECT_EQ(messages.Texts(),
              std::vector<std::string>{"FBP System fuel lookup table must be present before importing grids."});
}

TEST(MainFrame, DeleteDictionaryIsOfferedOnlyWithAllFourLists) {
    RecordedMessages messages;
    Window w;
    // The menu is built afresh on each call, so the answer reflects the document at that moment.
    // The entry is found by position: value(3) is the fourth action, so inserting one ahead of it
    // changes what is tested.
    auto deleteEnabled = [&w] {
        std::unique_ptr<QMenu> menu = w.Tree().ContextMenuFor(w.Node(TreeNode::Dictionary));
        return menu->actions().value(3)->isEnabled();
    };
    EXPECT_FALSE(deleteEnabled());
    DemoDocument demo;
    ASSERT_TRUE(w.frame->OpenDocument(QString::fromStdString(demo.ProjectPath())));
    EXPECT_TRUE(deleteEnabled());
    EXPECT_EQ(w.Tree().ContextMenuFor(w.Node(TreeNode::Lookup))->actions().size(), 3);
    // A node without a context menu gives a null pointer, not an empty menu.
    EXPECT_EQ(w.Tree().ContextMenuFor(w.Node(TreeNode::Simulation)), nullptr);
}

TEST(MainFrame, NewAsksToSaveAModifiedProject) {
    RecordedMessages messages;
    Window w;
    w.doc.SetModifiedFlag();
    // The answer is queued before the command because the prompt appears inside NewDocument. False
    // declines the save, yet the command still goes ahead and leaves an unmodified document.
    messages.Answer(false);
    EXPECT_TRUE(w.frame->NewDocument());
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Save changes to New Project?"});
    EXPECT_FALSE(w.doc.IsModified());
}

TEST(MainFrame, CancelAtTheSavePromptKeepsTheModifiedProject) {
    DemoDocument demo;
    // Open is given a second real project, so that its false result comes from Cancel and not from
    // a file that cannot be opened.
    DemoDocument other;
    const QString otherPath = QString::fromStdString(other.ProjectPath());
    struct Case {
        const char* command;
        // A std::function is used because the Open case captures the path; a plain function
        // pointer could not hold that lambda.
        std::function<bool(gui::CMainFrame&)> run;
    };
    const Case cases[] = {
        {"New", [](gui::CMainFrame& f) { return f.NewDocument(); }},
        {"Open", [&](gui::CMainFrame& f) { return f.OpenDocument(otherPath); }},
        {"Exit", [](gui::CMainFrame& f) { return f.close(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // Messages and window are new for each command, so neither a prompt nor a changed state
        // carries over to the next case.
        RecordedMessages messages;
        Window w;
        ASSERT_TRUE(w.frame->OpenDocument(QString::fromStdString(demo.ProjectPath())));
        const std::string title = w.doc.GetTitle();
        w.doc.SetModifiedFlag();
        messages.Answer(gui::Answer::Cancel);
        // All three commands report Cancel as false; for Exit, close() returns false when the
        // window does not accept the close event.
        EXPECT_FALSE(c.run(*w.frame));
        EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Save changes to " + title + "?"});
        // The path shows that the first project is still loaded, and the flag below that its
        // unsaved change was not dropped.
        EXPECT_EQ(w.doc.GetPathName(), demo.ProjectPath());
        EXPECT_TRUE(w.doc.IsModified());
    }
}

TEST(MainFrame, SaveAsWritesTheProjectAndRetitlesTheWindow) {
    RecordedMessages messages;
    TempFolder folder;
    const QString path = QString::fromStdString(folder.Path("saved.asv"));
    // Only a request to save gets the path. Any other kind of chooser gets an empty list, so the
    // project would not be written and the checks below would fail.
    widgets::FileChooserScope chooser([&path](const widgets::FileChooserSpec& spec, const QString&) {
        return spec.kind == widgets::FileChooserSpec::Kind::Save ? QStringList{path} : QStringList{};
    });
    Window w;
    w.doc.SetModifiedFlag();
    ASSERT_TRUE(w.frame->Save());  // a project never saved goes through Save As
    EXPECT_TRUE(QFileInfo::exists(path));
    EXPECT_EQ(w.frame->windowTitle(), "saved.asv - Ashvale");
    EXPECT_FALSE(w.doc.IsModified());
}

TEST(MainFrame, RunFromTheWindowShowsTheBPMapAfterwards) {
    RecordedMessages messages;
    DemoDocument demo(120, 100, 4);
    Window w;
    ASSERT_TRUE(w.frame->OpenDocument(QString::fromStdString(demo.ProjectPath())));
    ASSERT_TRUE(w.frame->StartRun());
    // Qt reports a child widget as not visible while its window is hidden, so the last alternative
    // covers a window that is not on screen.
    EXPECT_TRUE(w.frame->Progress().isVisible() || w.frame->IsRunning() || !w.frame->isVisible());
    EXPECT_FALSE(w.frame->StartRun());  // one run at a time
    ASSERT_TRUE(w.WaitForRun());
    EXPECT_EQ(w.frame->LastRunResult(), 1);
    EXPECT_EQ(w.frame->View().Picture().Shown(), gui::CPictureView::Map::BPMap);
    // The pane must switch by itself to the map held by the run's collector; no tree line is acted
    // on in this test.
    EXPECT_EQ(w.frame->View().Picture().ShownGrid(), w.doc.m_collector.m_pBPMap.get());
    EXPECT_EQ(w.frame->StatusPane().text(), "Ready");
    // The one refusal seen is the second Run while the first was on.
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"A run is in progress; stop it first (F5)."});
}

TEST(MainFrame, ARunStoppedFromTheWindowWritesTheStoppedClosingBlock) {
    RecordedMessages messages;
    // The run must still be going when the stop is requested, hence 100000 where the test above
    // passes 4.
    DemoDocument demo(120, 100, 100000);
    Window w;
    ASSERT_TRUE(w.frame->OpenDocument(QString::fromStdString(demo.ProjectPath())));
    ASSERT_TRUE(w.frame->StartRun());
    // Wait until the loop reports its iterations in pane 0 (the window stays live meanwhile).
    QElapsedTimer timer;
    timer.start();
    // Both signs are needed: the " of " text shows that iterations are being reported, and a
    // progress value of 2 that enough are done for the part-run map checked below. At a value of 1
    // the loop goes on. Events are processed in slices of up to 20 ms so that the window keeps
    // updating, and the wait ends after 120 seconds at the latest.
    while ((!w.frame->StatusPane().text().contains(" of ") || w.frame->Progress().value() < 2) &&
           timer.elapsed() < 120000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_GT(w.frame->Progress().maximum(), 1);
    w.frame->RequestStop();
    ASSERT_TRUE(w.WaitForRun());
    // A stopped run ends with -8, where a completed one gives 1.
    EXPECT_EQ(w.frame->LastRunResult(), -8);
    // The pane shows the part of the run that was done, marked as such (the demo has no auto-save).
    const CBPMap* map = w.doc.m_collector.m_pBPMap.get();
    // The null check comes first because the map is dereferenced here and in the note check below.
    ASSERT_TRUE(map && map->m_nIterations >= 2);
    EXPECT_EQ(w.frame->View().Picture().ShownGrid(), map);
    EXPECT_EQ(w.frame->View().Picture().PartRunNote().toStdString(),
              "Part-run map: stopped at iteration " + std::to_string(map->m_nIterations) + " — not written");
    // The log path is derived from the BP map file name in the settings. If the log cannot be
    // opened the text stays empty and both searches fail.
    std::ifstream log(RunLogPathFor(w.doc.m_settings.m_csBPMapFile));
    std::stringstream text;
    text << log.rdbuf();
    EXPECT_NE(text.str().find("Total elapsed time: \t"), std::string::npos);
    EXPECT_NE(text.str().find("Simulation stopped by user pressing F5 key.\n"), std::string::npos);
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Simulation stopped by user pressing F5 key."});
}

TEST(MainFrame, HelpTopicsAndTheTutorialOpenTheShippedHelpAndItIsSearchable) {
    for (Language language : {Language::English, Language::French}) {
        LanguageScope scope(language);
        RecordedMessages messages;
        Window w;
        // The help folder is looked up from the program's path, so the test points the window at
        // the built program.
        w.frame->SetExecutable(ASHVALE_BINARY);
        ASSERT_TRUE(w.frame->ShowHelp("index.md"));
        // The reference is kept over the second ShowHelp call, so the test relies on the same help
        // window being used again.
        gui::CHelpWindow& help = *w.frame->HelpWindow();
        EXPECT_TRUE(help.isVisible());
        const QString index = help.Browser().toPlainText();
        EXPECT_TRUE(index.startsWith(language == Language::French ? "Aide d'Ashvale" : "Ashvale help")) << index.toStdString();
        // The contents lead to the other pages: a link is followed as a page, not shown as its source.
        help.Browser().setSource(QUrl("map.md"));
        EXPECT_TRUE(help.Browser().toPlainText().startsWith(language == Language::French ? "Le volet de la carte"
                                                                                          : "The map pane"))
            << help.Browser().toPlainText().left(80).toStdString();
        ASSERT_TRUE(w.frame->ShowHelp("tutorial.md"));
        EXPECT_TRUE(help.Browser().source().toLocalFile().endsWith((language == Language::French ? "fr" : "en") +
                                                                    QStringLiteral("/tutorial.md")));
        // A hit is left selected in the browser, which is how the next line reads it back; a
        // search without a hit returns false.
        EXPECT_TRUE(help.FindNext("F5"));
        EXPECT_EQ(help.Browser().textCursor().selectedText(), "F5");
        EXPECT_FALSE(help.FindNext("no such words in the help"));
        EXPECT_TRUE(messages.Texts().empty());
    }
}

TEST(MainFrame, TreeLinesShowWholeOnHoverAndTheWindowMarksAModifiedProject) {
    RecordedMessages messages;
    DemoDocument demo(120, 100, 4);
    {
        // The inner block destroys this window before the next one is built, so the width can only
        // reach the second window by being stored.
        Window w;
        ASSERT_TRUE(w.frame->OpenDocument(QString::fromStdString(demo.ProjectPath())));
        EXPECT_EQ(w.frame->windowTitle(), "demo.asv - Ashvale");
        // The time zone line keeps its tabs and line breaks; its tooltip reads on one line.
        QTreeWidgetItem* zone = ChildStartingWith(w.Node(TreeNode::Properties), "\tTime zone offset:");
        ASSERT_NE(zone, nullptr);
        EXPECT_TRUE(zone->text(0).contains('\n'));
        // simplified() turns each run of tabs and line breaks into one space and trims the ends.
        EXPECT_EQ(zone->toolTip(0), zone->text(0).simplified());
        QTreeWidgetItem* fuels = w.Node(TreeNode::MappedInputs)->child(0);
        EXPECT_EQ(fuels->toolTip(0), fuels->text(0));
        // A change not yet saved is marked in the title until the project is saved.
        w.doc.SetModifiedFlag(true);
        // The title is read after this notification, which tells the window that the document has
        // changed.
        w.doc.Notify(kHintSimulation);
        EXPECT_EQ(w.frame->windowTitle(), "demo.asv* - Ashvale");
        ASSERT_TRUE(w.frame->Save());
        EXPECT_EQ(w.frame->windowTitle(), "demo.asv - Ashvale");
        // The tree pane's width is remembered for the next window.
        w.frame->show();
        // The layout must have run before the splitter's width is used to work out the second
        // pane's size.
        QApplication::processEvents();
        auto* splitter = w.frame->findChild<QSplitter*>();
        ASSERT_NE(splitter, nullptr);
        splitter->setSizes({333, splitter->width() - 333});
        // setSizes() does not emit this signal, so it is sent by hand as if the user had dragged
        // the handle to 333.
        emit splitter->splitterMoved(333, 1);
    }
    Window again;
    again.frame->show();
    QApplication::processEvents();
    EXPECT_EQ(again.frame->findChild<QSplitter*>()->sizes().value(0), 333);
}

TEST(MainFrame, AMissingHelpFileIsNamedInTheMessage) {
    RecordedMessages messages;
    Window w;
    // With the variable removed, the folder follows from the program's path:
    // /nonexistent/bin/ashvale leads to /nonexistent/bin/help/en/index.md, with en for the
    // language in force.
    qunsetenv("ASHVALE_HELP_DIR");
    w.frame->SetExecutable("/nonexistent/bin/ashvale");
    EXPECT_FALSE(w.frame->ShowHelp("index.md"));
    ASSERT_EQ(messages.Texts().size(), 1u);
    EXPECT_NE(messages.Texts()[0].find("/nonexistent/bin/help/en/index.md"), std::string::npos) << messages.Texts()[0];
}

}  // namespace
}  // namespace ashvale::test
