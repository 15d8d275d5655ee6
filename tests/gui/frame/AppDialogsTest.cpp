// The application dialogs, driven through their widgets: each refuses a bad value with its message
// and stores what its OK stores.
#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/ProgramVersion.h"
#include "FrameFixture.h"
#include "app/ProcessControl.h"
#include "gui/ASHVALEView.h"
#include "gui/NodeDialogs.h"
#include "gui/PictureView.h"
#include "gui/dialogs/AboutDialog.h"
#include "gui/dialogs/BatchJobDialog.h"
#include "gui/dialogs/DictionaryDialog.h"
#include "gui/dialogs/FuelLookupDialog.h"
#include "gui/dialogs/ImpExpDialog.h"
#include "gui/dialogs/ProcessControlDialog.h"
#include "gui/dialogs/ReplicationDialog.h"
#include "widgets/FileNameField.h"

namespace ashvale::test {
namespace {

using gui::TreeNode;

/// Runs `act` on the modal dialog that the next exec() opens (the dialog is the active modal widget
/// once its event loop runs).
template <typename Dialog, typename F>
void WhenDialogOpens(F act) {
    // A zero timer fires once an event loop runs, which here is the one inside the dialog's
    // exec(). This must therefore be called before the command that opens the dialog. `act` is
    // copied into the timer's function, but whatever it captured by reference must still exist
    // when the command runs.
    QTimer::singleShot(0, [act] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        // The cast gives null both when no modal window is open and when it is of another type.
        // The assertion leaves this callback, not the test, whose remaining checks still run.
        ASSERT_NE(dialog, nullptr);
        act(*dialog);
        // A dialog that refused its OK is still visible; without this its exec() would not return
        // and the test would hang.
        if (dialog->isVisible()) dialog->reject();
    });
}

// accept() is called directly, without exec(). result() starts as Rejected, so a refused value
// leaves it there; the good value has to come last, because an accepted result would hide a later
// refusal.
TEST(AppDialogs, ReplicationRefusesNumbersOutsideItsRange) {
    RecordedMessages messages;
    gui::CReplicationDialog dialog(0, true);
    EXPECT_EQ(dialog.Field()->text(), "100");
    // 1 and 100000 lie just outside the range 2 to 99999; the other two are not numbers at all.
    for (const char* bad : {"1", "100000", "ten", ""}) {
        // Cleared on each pass so that the comparison below also proves exactly one message per
        // bad value.
        messages.Clear();
        dialog.Field()->setText(bad);
        dialog.accept();
        EXPECT_EQ(dialog.result(), QDialog::Rejected) << bad;
        EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Please enter an integer between 2 and 99999."}) << bad;
    }
    dialog.Field()->setText("12");
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Replicates(), 12);
    EXPECT_TRUE(dialog.Flag());
}

// The number is stored before the command checks for a saved file: the new project has none, so
// the run is refused, yet 12 remains in the settings.
TEST(AppDialogs, ReplicationOfAnUnsavedProjectIsRefusedAfterStoringTheNumber) {
    RecordedMessages messages;
    Window w;
    WhenDialogOpens<gui::CReplicationDialog>([](gui::CReplicationDialog& d) {
        d.Field()->setText("12");
        d.accept();
    });
    w.frame->RunReplicationCommand();
    EXPECT_EQ(w.doc.m_settings.m_nReplicates, 12);
    EXPECT_EQ(messages.Texts(),
              std::vector<std::string>{"Please save the current ASV file before running replication."});
}

// The first pass lists one real project and one path that does not exist, and must end with the
// error message. The second rewrites the list with the real project alone and must end normally.
TEST(AppDialogs, BatchRunFromTheWindowRunsEveryListedProject) {
    RecordedMessages messages;
    DemoDocument demo(60, 50, 3);
    TempFolder folder;
    // The second pass writes to the same file name, so this path stays right for both passes.
    const std::string list = folder.Write("list.txt", demo.ProjectPath() + "\n" + folder.Path("nowhere.asv") + "\n");
    Window w;
    w.frame->SetExecutable(ASHVALE_BINARY);
    for (const bool withMissing : {true, false}) {
        if (!withMissing) folder.Write("list.txt", demo.ProjectPath() + "\n");
        messages.Clear();
        WhenDialogOpens<gui::CBatchJob>([&list](gui::CBatchJob& d) {
            d.Field()->setText(QString::fromStdString(list));
            d.accept();
        });
        w.frame->RunBatchCommand();
        // Comparing the whole list shows that a batch ends in a single message, even when one of
        // its projects is missing.
        EXPECT_EQ(messages.Texts(), std::vector<std::string>{withMissing ? "Batch job complete with ERRORS."
                                                                          : "Batch job normal completion."});
        // The batch's progress text goes once the batch has ended.
        EXPECT_EQ(w.frame->StatusPane().text(), "Ready");
    }
    // The log is looked for beside the list, under the list's name with the extension log. If it
    // can't be opened the text stays empty and the search below fails.
    std::ifstream log(folder.Path("list.log"));
    std::stringstream text;
    text << log.rdbuf();
    EXPECT_NE(text.str().find("Run completed at "), std::string::npos) << text.str();
}

// Choosing button 0 must have three effects: level 0 in the settings, one worker and one engine
// thread in the open document.
TEST(AppDialogs, ProcessControlStoresTheLevelAndAppliesIt) {
    Window w;
    WhenDialogOpens<gui::CDialogProcessControl>([](gui::CDialogProcessControl& d) {
        d.Button(0)->setChecked(true);
        d.accept();
    });
    w.frame->RunProcessControl();
    // Read through a new settings object, so the level must have reached the stored settings and
    // not just the dialog. These are the tests' own settings, in the folder that XDG_CONFIG_HOME
    // names.
    EXPECT_EQ(app::CAppSettings().Throttle(), 0);
    EXPECT_EQ(w.doc.m_nWorkers, 1);
    EXPECT_EQ(w.doc.m_nEngineThreads, 1);
    gui::CDialogProcessControl reopened(app::CAppSettings().Throttle());
    EXPECT_TRUE(reopened.Button(0)->isChecked());
    // A stored level outside the known ones must still leave a button checked: 7 selects button 2.
    gui::CDialogProcessControl outOfRange(7);
    EXPECT_TRUE(outOfRange.Button(2)->isChecked());
}

TEST(AppDialogs, AboutShowsTheProgramAndEngineVersions) {
    gui::CAboutDlg dialog("caldrix 1.0", "build 7");
    // the program's own version, as --version and the run log give it
    EXPECT_EQ(dialog.findChild<QLabel*>("version")->text().toStdString(),
              "Ashvale version " + ProgramVersion() + ", " + ProgramReleaseDate());
    // The two constructor texts are joined with a comma; a build text in this form is shown as
    // given.
    EXPECT_EQ(dialog.findChild<QLabel*>("engine")->text(), "caldrix 1.0, build 7");
    // The engine's build line reads in the window's language.
    const std::string built = "built Jan  5 2027 with GCC 12.2.0, GDAL 3.6.2";
    // The temporary dialog lives until the end of the statement, so the label found in it is valid
    // while its text is copied.
    EXPECT_EQ(gui::CAboutDlg("Caldrix 1.0.0", built).findChild<QLabel*>("engine")->text().toStdString(),
              "Caldrix 1.0.0, " + built);
    // Begins after the English checks and holds to the end of the test. The date "Jan  5 2027"
    // must turn into "5 janv. 2027" and the words around it into French, while the compiler and
    // library versions stay as they are. The two spaces before the 5 are how the compiler's
    // __DATE__ pads a one-digit day.
    LanguageScope french(Language::French);
    EXPECT_EQ(gui::CAboutDlg("Caldrix 1.0.0", built).findChild<QLabel*>("engine")->text().toStdString(),
              "Caldrix 1.0.0, compilé le 5 janv. 2027 avec GCC 12.2.0, GDAL 3.6.2");
}

// Uses one dialog for both halves: a refused OK must leave the document untouched and the dialog
// usable, and the corrected lists are then stored by a second OK.
TEST(AppDialogs, DictionaryRefusesABlankSeasonNameAndStoresOnOk) {
    RecordedMessages messages;
    DemoDocument demo;
    CASHVALEDoc& doc = demo.Doc();
    const int seasons = doc.m_seasons.Count();
    gui::CDictionaryDialog dialog(doc);
    QTableWidget* list = dialog.List(0);
    ASSERT_EQ(list->rowCount(), seasons + 1) << "each list ends with a blank row";
    // Kept for two uses: to compare with the stored name after the refusal, and to put the row
    // right before the second OK.
    const QString name = list->item(0, 0)->text();
    // Spaces alone must count as blank, not just an empty cell.
    list->item(0, 0)->setText("   ");
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"One of the season names is blank."});
    std::string stored;
    // Reads the document and not the list, whose first row now differs from it.
    doc.m_seasons.NameOfCode(doc.m_seasons.CodeAt(0), stored);
    EXPECT_EQ(stored, name.toStdString()) << "nothing stored";

    // Without the name put back, the second OK would be refused for the same reason.
    list->item(0, 0)->setText(name);
    QTableWidget* causes = dialog.List(1);
    // With n causes the list has n + 1 rows, so this is row n, the blank one. Filling it must make
    // n + 2 rows, which is `last` + 2.
    const int last = causes->rowCount() - 1;
    // The table takes ownership of the item. No event loop runs before the count is checked, so
    // the new blank row has to be added in direct response to this change.
    causes->setItem(last, 0, new QTableWidgetItem("Railway"));
    EXPECT_EQ(causes->rowCount(), last + 2) << "typing into the blank row adds one below";
    // Column 1 holds the code. `last` still points at the Railway row, since the new blank row
    // went below it.
    causes->setItem(last, 1, new QTableWidgetItem("77"));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    std::string cause;
    // Looked up by the typed code, which shows that name and code were stored as one entry.
    EXPECT_TRUE(doc.m_causes.NameOfCode(77, cause));
    EXPECT_EQ(cause, "Railway");
}

TEST(AppDialogs, FuelLookupRefusesAGridNumberTwiceAndExportsOnSave) {
    RecordedMessages messages;
    TempFolder folder;
    const QString path = QString::fromStdString(folder.Path("edited.lut"));
    // Stands in for the file chooser and answers with `path`; it must stay alive until the last
    // accept(), which asks where to export the edited table.
    widgets::FileChooserScope chooser([&path](const widgets::FileChooserSpec&, const QString&) { return QStringList{path}; });
    Window w;
    gui::CFLookupDialog dialog(w.doc);
    QTableWidget* list = dialog.List();
    ASSERT_GT(list->rowCount(), 2);
    const QString second = list->item(1, 1)->text();
    // Gives row 1 the grid number of row 0, the duplicate that OK must refuse.
    list->item(1, 1)->setText(list->item(0, 1)->text());
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    // Ends the test here unless there is exactly one message, because the next line reads element
    // 0.
    ASSERT_EQ(messages.Texts().size(), 1u);
    // rfind() with position 0 tests for a prefix. The rest of the message is left open, since it
    // depends on the number in the first row.
    EXPECT_EQ(messages.Texts()[0].rfind("Input error: Grid number ", 0), 0u) << messages.Texts()[0];
    EXPECT_FALSE(w.doc.IsModified());

    list->item(1, 1)->setText(second);
    // With the duplicate undone, a changed colour is the edit that remains to be saved.
    dialog.SetRowColour(0, RGB(1, 2, 3));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(QFileInfo::exists(path));
    EXPECT_EQ(w.doc.m_fuelLookup.m_csFileName, path.toStdString());
    EXPECT_TRUE(w.doc.IsModified());
    // Row 0 of the list is expected to be the first entry in the table's own order, so the colour
    // set there is looked for here.
    const _tag_fuel_Struct* first = w.doc.m_fuelLookup.EntriesInOrder().front();
    EXPECT_EQ(first->m_colour, RGB(1, 2, 3));
}

// Exports the demo project to a transport file, empties the window with a new project and imports
// the file again, so that whatever the window then shows must have come from the transport file.
TEST(AppDialogs, TransportExportThenImportReopensTheProject) {
    RecordedMessages messages;
    TempFolder folder;
    const std::string transport = folder.Path("moved.asvT");
    DemoDocument demo;
    Window w;
    ASSERT_TRUE(w.frame->OpenDocument(QString::fromStdString(demo.ProjectPath())));
    // Taken after the project was opened, so that the comparison at the end shows whether the
    // export or the import added an entry.
    const QStringList recent = w.frame->RecentFiles();
    WhenDialogOpens<gui::CImpExpDialog>([&transport](gui::CImpExpDialog& d) {
        // Import is the dialog's initial choice, which is why the export has to be selected here
        // and the second dialog below just sets the file name.
        EXPECT_TRUE(d.ImportButton()->isChecked());
        d.ExportButton()->setChecked(true);
        d.Field()->setText(QString::fromStdString(transport));
        d.accept();
    });
    w.frame->RunImportExport();
    ASSERT_TRUE(std::filesystem::exists(transport));

    ASSERT_TRUE(w.frame->NewDocument());
    // The node must be empty first, or the count after the import would prove nothing.
    EXPECT_EQ(w.Node(TreeNode::MappedInputs)->childCount(), 0);
    WhenDialogOpens<gui::CImpExpDialog>([&transport](gui::CImpExpDialog& d) {
        d.Field()->setText(QString::fromStdString(transport));
        d.accept();
    });
    w.frame->RunImportExport();
    EXPECT_GT(w.Node(TreeNode::MappedInputs)->childCount(), 0);
    EXPECT_EQ(w.frame->windowTitle(), "moved.asvT - Ashvale");
    EXPECT_EQ(w.frame->RecentFiles(), recent) << "a transport file is not a recent file";
    EXPECT_TRUE(messages.Texts().empty());
    // The imported fuel grid is drawn in the lookup table's colours (it was drawn all black).
    const CFuelGrid_tag* fuel = w.doc.m_landscape.m_fuelGrid.m_pRaster.get();
    ASSERT_NE(fuel, nullptr);
    // Compares addresses: the view must show the document's own imported grid, not an earlier one
    // or a copy.
    EXPECT_EQ(w.frame->View().Picture().ShownGrid(), fuel);
    COLORREF expected = 0;
    const float cell = fuel->m_cells[0];
    // The cell holds a float, so it is truncated to a whole grid number before the table is asked
    // for its colour.
    ASSERT_TRUE(w.doc.m_fuelLookup.ColourOf(TruncateCell(cell), expected));
    // If the expected colour were black, an all-black picture would pass the comparison below.
    EXPECT_NE(expected, RGB(0, 0, 0));
    EXPECT_EQ(fuel->Bitmap()[0], expected);
}

// The folder does not exist, so the file can be neither read nor created, and both directions must
// give the same message with the full path in it.
TEST(AppDialogs, TransportFileThatCannotBeOpenedIsNamedInTheMessage) {
    RecordedMessages messages;
    const std::string path = "/nonexistent-folder/project.asvT";
    for (bool import : {true, false}) {
        messages.Clear();
        // A new window on each pass keeps the import's outcome from affecting the export.
        Window w;
        WhenDialogOpens<gui::CImpExpDialog>([&](gui::CImpExpDialog& d) {
            (import ? d.ImportButton() : d.ExportButton())->setChecked(true);
            d.Field()->setText(QString::fromStdString(path));
            d.accept();
        });
        w.frame->RunImportExport();
        EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Can not open Ashvale transport file: '" + path + "'"})
            << (import ? "import" : "export");
    }
}

// The commands depend on each other in this order: the export writes the file that the import at
// the end reads back, after the deletion has emptied the dictionary in between.
TEST(AppDialogs, DictionaryCommandsOfTheTree) {
    RecordedMessages messages;
    TempFolder folder;
    const QString dic = QString::fromStdString(folder.Path("words.dic"));
    // The same answer serves the export and the later import, so both use one file.
    widgets::FileChooserScope chooser([&dic](const widgets::FileChooserSpec&, const QString&) { return QStringList{dic}; });
    DemoDocument demo;
    Window w;
    ASSERT_TRUE(w.frame->OpenDocument(QString::fromStdString(demo.ProjectPath())));
    const int seasons = w.doc.m_seasons.Count();
    gui::RunTreeCommand(gui::TreeCommand::ExportDictionary, w.doc, w.frame.get());
    ASSERT_TRUE(QFileInfo::exists(dic));

    // Deleting asks a question first. It is answered no and then yes, so the refusal is checked
    // while there is still something to delete.
    messages.Answer(false);
    gui::RunTreeCommand(gui::TreeCommand::DeleteDictionary, w.doc, w.frame.get());
    EXPECT_EQ(w.doc.m_seasons.Count(), seasons) << "no to a question keeps the dictionary";
    messages.Answer(true);
    gui::RunTreeCommand(gui::TreeCommand::DeleteDictionary, w.doc, w.frame.get());
    EXPECT_TRUE(w.doc.m_seasons.IsEmpty());

    gui::RunTreeCommand(gui::TreeCommand::ImportDictionary, w.doc, w.frame.get());
    // Compared with the count taken before the export, so the seasons must survive the trip
    // through the file.
    EXPECT_EQ(w.doc.m_seasons.Count(), seasons);
    EXPECT_TRUE(w.doc.IsModified());
}

// A failed import must report its message and leave the table empty; the default table is then
// loaded into the same document, which marks it as modified.
TEST(AppDialogs, FuelLookupCommandsOfTheTree) {
    RecordedMessages messages;
    TempFolder folder;
    const QString missing = QString::fromStdString(folder.Path("missing.lut"));
    widgets::FileChooserScope chooser([&missing](const widgets::FileChooserSpec&, const QString&) { return QStringList{missing}; });
    Window w;
    gui::RunTreeCommand(gui::TreeCommand::ImportLookup, w.doc, w.frame.get());
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Failed to import FBP System fuel lookup table."});
    EXPECT_TRUE(w.doc.m_fuelLookup.IsEmpty());
    gui::RunTreeCommand(gui::TreeCommand::UseDefaultLookup, w.doc, w.frame.get());
    EXPECT_EQ(w.doc.m_fuelLookup.Count(), 141);
    EXPECT_TRUE(w.doc.IsModified());
}

}  // namespace
}  // namespace ashvale::test
