// The Ignitions module dialog and its sub-dialogs on the demo project.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include <fstream>

#include "gui/dialogs/EscapedFireDialog.h"
#include "gui/dialogs/AddIgnitionGridDialog.h"
#include "gui/dialogs/IgnitionGridsDialog.h"
#include "gui/dialogs/IgnitionRulesDialog.h"
#include "gui/dialogs/RuleEditorDialog.h"
#include "gui/dialogs/IgnitionTableImport.h"
#include "gui/dialogs/IgnitionsDialog.h"
#include "gui/GuiTestSupport.h"
#include "gui/dialogs_b/ModalDriver.h"
#include "widgets/FileNameField.h"

using namespace ashvale;
using namespace ashvale::gui;
using ashvale::test::DemoDocument;
using ashvale::test::MessageLog;

namespace {

// Casts the open modal window to the dialog type the test expects; another type, or no window,
// records a failure and gives null. It uses EXPECT because the ASSERT macros work only in
// functions that return void.
template <class D>
D* Modal(QWidget* modal) {
    auto* dialog = qobject_cast<D*>(modal);
    EXPECT_NE(dialog, nullptr);
    return dialog;
}

}  // namespace

// Checks the state read from the demo project, then which controls a list of locations switches
// off, and last that the distribution button opens its own dialog.
TEST(IgnitionsDialogs, ModuleOpensWithTheProjectsChoices) {
    DemoDocument demo;
    CASHVALEDoc& doc = demo.Doc();
    IgnitionsDialog dialog(doc);
    EXPECT_TRUE(dialog.GridsChoice()->isChecked());
    // The demo project has four ignition grids; later tests in this file count on the same number.
    EXPECT_EQ(dialog.GridsButton()->text(), "Ignition grids (4)");
    EXPECT_TRUE(dialog.DistributionChoice()->isChecked());
    EXPECT_TRUE(dialog.DistributionButton()->isEnabled());
    EXPECT_FALSE(dialog.ConstantEdit()->isEnabled());
    // The expected text follows the project's rule count, so the check holds with or without
    // rules: none gives "(none)", three would give "(3)".
    EXPECT_EQ(dialog.RestrictionsButton()->text(), QString::fromStdString(
                                                       doc.m_pIgnitionRules->IsEmpty() ? "Ignition restrictions (none)"
                                                                                       : "Ignition restrictions (" +
                                                                                             std::to_string(doc.m_pIgnitionRules->Count()) + ")"));
    // A list of locations fixes everything else.
    dialog.ListChoice()->setChecked(true);
    for (QWidget* w : std::initializer_list<QWidget*>{dialog.GridsButton(), dialog.ConstantChoice(),
                                                      dialog.DistributionButton(), dialog.RestrictionsButton(),
                                                      dialog.EscapedFiresBox()})
        EXPECT_FALSE(w->isEnabled());
    EXPECT_TRUE(dialog.ListField()->isEnabled());

    // The answer has to be set up before the click, because a modal dialog holds click() until it
    // is closed. The reject() is what lets the test go on.
    test::WhenModal([](QWidget* modal) {
        EXPECT_EQ(modal->windowTitle(), "Distribution of number of ignitions");
        qobject_cast<QDialog*>(modal)->reject();
    });
    // The list choice disabled the distribution button, and click() does nothing on a disabled
    // button, so the grids are chosen again first.
    dialog.GridsChoice()->setChecked(true);
    dialog.DistributionButton()->click();
}

// Runs in stages on one project: refused input changes nothing, Cancel changes nothing, an
// accepted list sets the list mode, and accepted random locations with a constant undo that mode.
// Each stage relies on the state the one before it left.
TEST(IgnitionsDialogs, ModuleOkChecksTheConstantAndTheLocationList) {
    DemoDocument demo;
    CASHVALEDoc& doc = demo.Doc();
    const std::string missing = demo.InputFolder() + "/no_such_list.csv";
    struct Case {
        int location;  // 0 random, 1 grids, 2 list
        QString constant, list;
        std::string message;
    };
    const std::string constantMessage = "The number of ignitions per iteration must be an integer greater than zero.";
    // The constant must be a plain positive integer: zero, a negative number, a leading space, a
    // decimal point and an empty text are all refused with the same message. The two list cases
    // leave the constant blank as well but expect only the message about the list, so the constant
    // is not checked in that mode.
    const std::vector<Case> refused = {
        {0, "0", "", constantMessage},   {0, "-3", "", constantMessage}, {0, " 5", "", constantMessage},
        {0, "5.0", "", constantMessage}, {0, "", "", constantMessage},   {2, "", "", "List of fire locations name is blank"},
        {2, "", QString::fromStdString(missing), "Errors found in file " + missing + "."},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.message);
        // A new dialog for each case starts again from the project, so no input of an earlier case
        // is carried over.
        IgnitionsDialog dialog(doc);
        (c.location == 2 ? dialog.ListChoice() : dialog.RandomButton())->setChecked(true);
        dialog.ConstantChoice()->setChecked(true);
        dialog.ConstantEdit()->setText(c.constant);
        dialog.ListField()->SetFileName(c.list);
        MessageLog log;
        dialog.accept();
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        // Comparing the whole list also proves that exactly one message was shown.
        EXPECT_EQ(log.Texts(), std::vector<std::string>{c.message});
        // The refused choices must not reach the project: its four grids, its distribution and its
        // run mode stay as they were.
        EXPECT_EQ(doc.m_ignitionGrids.Count(), 4);
        EXPECT_EQ(doc.m_selections.m_bIgnitionsByDistribution, 1);
        EXPECT_EQ(doc.m_settings.m_nRunMode, 0);
    }
    {
        // Uses the same choices that are accepted at the end of this test, so only the reject()
        // can explain why the project keeps its grids and distribution.
        IgnitionsDialog cancelled(doc);
        cancelled.RandomButton()->setChecked(true);
        cancelled.ConstantChoice()->setChecked(true);
        cancelled.ConstantEdit()->setText("12");
        cancelled.reject();
    }
    EXPECT_EQ(doc.m_ignitionGrids.Count(), 4);
    EXPECT_EQ(doc.m_selections.m_bIgnitionsByDistribution, 1);

    // A readable list of locations: one fire per listed location.
    const std::string list = demo.InputFolder() + "/locations.csv";
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the dialog reads it.
    std::ofstream(list) << "x_coord, y_coord, wseed, sseed, season\n500.0, 600.0, 1, 2, 1\n";
    {
        IgnitionsDialog listed(doc);
        listed.ListChoice()->setChecked(true);
        listed.ListField()->SetFileName(QString::fromStdString(list));
        listed.accept();
        ASSERT_EQ(listed.result(), QDialog::Accepted);
    }
    // Run mode 2 goes together with the path of the list. The last stage expects both to be reset,
    // to 0 and an empty path.
    EXPECT_EQ(doc.m_settings.m_nRunMode, 2);
    EXPECT_EQ(doc.m_settings.IgnitionListFile(), list);

    // A new dialog must read the list choice back from the project, which shows that the accepted
    // choice was stored and not just kept in the window.
    IgnitionsDialog dialog(doc);
    EXPECT_TRUE(dialog.ListChoice()->isChecked());
    dialog.RandomButton()->setChecked(true);
    dialog.ConstantChoice()->setChecked(true);
    dialog.ConstantEdit()->setText("12");
    // Unticking this box does two things on OK, both checked below: the use flag becomes 0 and the
    // stored distribution is emptied.
    dialog.EscapedFiresBox()->setChecked(false);
    dialog.accept();
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(doc.m_selections.m_nIgnitionsConstant, 12);
    EXPECT_EQ(doc.m_selections.m_bIgnitionsByDistribution, 0);
    // Accepting random locations removes the grids from the project, not only the choice to use
    // them.
    EXPECT_TRUE(doc.m_ignitionGrids.IsEmpty());
    EXPECT_EQ(doc.m_ignitionTable.m_bUseEscapedFires, 0);
    EXPECT_TRUE(doc.m_escapedFire.IsEmpty());
    EXPECT_EQ(doc.m_settings.m_nRunMode, 0);
    EXPECT_TRUE(doc.m_settings.IgnitionListFile().empty());
}

// The add dialog is tested alone first, for its file check and default name, and then through the
// grid list, which refuses a pair of season and cause it already holds.
TEST(IgnitionsDialogs, GridListRefusesASecondGridOfOneSeasonAndCause) {
    DemoDocument demo;
    CASHVALEDoc& doc = demo.Doc();
    const QString grid = QString::fromStdString(demo.InputFolder() + "/ign_spring_human.asc");
    {
        AddIgnitionGridDialog add(doc.m_seasons, doc.m_causes);
        MessageLog log;
        // The same dialog is used again after the refusal, so a refused OK must leave it ready for
        // further input.
        add.accept();
        EXPECT_EQ(log.Texts(), std::vector<std::string>{"No file name is specified."});
        add.FileField()->SetFileName(grid);
        add.accept();
        EXPECT_EQ(add.Choice().m_csName, "ign_spring_human");  // an empty name is the file's
    }
    IgnitionGridsDialog grids(doc);
    ASSERT_EQ(grids.List()->topLevelItemCount(), 4);
    EXPECT_EQ(grids.List()->topLevelItem(0)->text(1), "Spring");
    MessageLog log;
    // The season list is left at its first entry. The message names the season and cause as the
    // reason for the refusal, and the list must still have its four rows.
    test::WhenModal([grid](QWidget* modal) {
        auto* add = Modal<AddIgnitionGridDialog>(modal);
        add->FileField()->SetFileName(grid);
        add->CauseList()->setCurrentIndex(1);  // Spring, Human: already listed
        add->accept();
    });
    grids.AddButton()->click();
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"The ignition grid for (Spring,Human) has already been selected."});
    EXPECT_EQ(grids.List()->topLevelItemCount(), 4);

    // Delete all, then OK: the project has no grids; Cancel would have kept them.
    grids.DeleteAllButton()->click();
    EXPECT_FALSE(grids.DeleteButton()->isEnabled());
    // Deleting changes only the dialog's own list. The project keeps its four grids until accept()
    // writes the empty list back.
    EXPECT_EQ(doc.m_ignitionGrids.Count(), 4);
    grids.accept();
    EXPECT_TRUE(doc.m_ignitionGrids.IsEmpty());
}

// Unlike the grid list, this dialog changes the rules of the project at once, so Cancel has to put
// the earlier rules back. The test covers a refused duplicate, that restoring, and a rule set kept
// apart from the project's.
TEST(IgnitionsDialogs, RestrictionsRefuseDuplicatesAndCancelRestores) {
    DemoDocument demo;
    CASHVALEDoc& doc = demo.Doc();
    // Starting without rules makes the counts below exact and ensures that the only duplicate is
    // the one added here. It must happen before the dialog is built, which then starts with its
    // delete button disabled.
    doc.m_pIgnitionRules->ClearRules();
    // Entry 0 stands for no restriction in these lists, so index 2 is the second season or cause.
    // In the add grid dialog, which has no such entry, Human is at index 1.
    const auto addSummerHuman = [](QWidget* modal) {
        auto* editor = Modal<RuleEditorDialog>(modal);
        EXPECT_EQ(editor->FuelList()->itemText(0), "All");
        editor->SeasonList()->setCurrentIndex(2);  // Summer
        editor->CauseList()->setCurrentIndex(2);   // Human
        editor->accept();
    };
    IgnitionRulesDialog rules(doc);
    EXPECT_FALSE(rules.DeleteAllButton()->isEnabled());
    test::WhenModal(addSummerHuman);
    rules.AddButton()->click();
    ASSERT_EQ(rules.List()->topLevelItemCount(), 1);
    // Only the season and the cause are named, since the other choices stay at "All". The space at
    // the end is part of the expected text.
    EXPECT_EQ(rules.List()->topLevelItem(0)->text(0), "No ignitions : Summer cause - Human ");
    MessageLog log;
    // Each click opens a new editor and needs an answer of its own, set up beforehand.
    test::WhenModal(addSummerHuman);
    rules.AddButton()->click();
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"This rule is already in the list."});
    rules.accept();
    EXPECT_EQ(doc.m_pIgnitionRules->Count(), 1);

    // Follows one rule through the dialog: deleting takes the project's count from 1 to 0 at once,
    // and reject() brings it back to 1.
    IgnitionRulesDialog again(doc);
    again.DeleteAllButton()->click();
    EXPECT_TRUE(doc.m_pIgnitionRules->IsEmpty());  // edited in place
    again.reject();
    EXPECT_EQ(doc.m_pIgnitionRules->Count(), 1);

    // A rules file of an old project is edited under its own titles, apart from the project's rules.
    CFuelRules file(&doc.m_seasons, &doc.m_causes, &doc.m_fuelLookup, &doc.m_fireZones);
    // The dialog now edits `file` instead of the project's rules. The last argument selects the
    // title: true for creating a file, false for editing one. The added rule must raise the count
    // of `file` to 1 while the project stays at 1.
    IgnitionRulesDialog creating(doc, file, true);
    EXPECT_EQ(creating.windowTitle(), "Create an ignition rules file");
    test::WhenModal(addSummerHuman);
    creating.AddButton()->click();
    creating.accept();
    EXPECT_EQ(file.Count(), 1);
    EXPECT_EQ(doc.m_pIgnitionRules->Count(), 1);
    EXPECT_EQ(IgnitionRulesDialog(doc, file, false).windowTitle(), "Editing ignition rules file");
}

TEST(IgnitionsDialogs, TheDistributionBoxSetsItsUseAndTheButtonOpensTheEditor) {
    DemoDocument demo;
    CASHVALEDoc& doc = demo.Doc();
    // The flag has to be cleared before the dialog is built, so that the box starts unticked and
    // one click ticks it.
    doc.m_ignitionTable.m_bUseEscapedFires = 0;
    IgnitionsDialog dialog(doc);
    bool opened = false;
    // Notes whether any modal window is open when the answer runs; with none open, `opened` stays
    // false.
    test::WhenModal([&opened](QWidget* modal) { opened = modal != nullptr; });
    dialog.EscapedFiresBox()->click();
    // Lets the waiting answer run although no dialog was opened. Otherwise it could still be
    // pending when the next one is set up and run during the second click.
    QApplication::processEvents();
    EXPECT_FALSE(opened) << "ticking the box opened the editor";
    EXPECT_TRUE(dialog.EscapedFiresBox()->isChecked());
    test::WhenModal([&opened](QWidget* modal) { opened = qobject_cast<EscapedFireDialog*>(modal) != nullptr; });
    // The button is looked up by its object name, which has to stay in step with the dialog.
    dialog.findChild<QPushButton*>("editEscapedFires")->click();
    EXPECT_TRUE(opened);
}

// Enters refused and incomplete percentages first, then completes the sum in the same dialog. The
// project's distribution must stay empty until the sum is 100.
TEST(IgnitionsDialogs, EscapedFiresNeedAHundredPercent) {
    DemoDocument demo;
    CASHVALEDoc& doc = demo.Doc();
    // Cleared before the dialog is built, so that all rows start without a percentage and the sums
    // below come from this test alone.
    doc.m_escapedFire.Clear();
    EscapedFireDialog dialog(doc);
    // 2 seasons x 2 causes x 2 fire zones
    ASSERT_EQ(dialog.List()->topLevelItemCount(), 8);
    EXPECT_EQ(dialog.List()->topLevelItem(0)->text(2), "West");
    MessageLog log;
    // The first two entries are refused, one as no number and one as above 100, each with its own
    // message. Only the 60 counts, so OK finds a sum of 60 and adds the third message.
    dialog.EditPercent(0, "abc");
    dialog.EditPercent(0, "100.5");
    dialog.EditPercent(0, "60");
    dialog.accept();
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"Invalid floating point value", "Out of range percentage value",
                                                      "Error: cumulative percentage not equal to 100.0"}));
    EXPECT_EQ(dialog.SumField()->text(), " 60.0000");
    EXPECT_TRUE(doc.m_escapedFire.IsEmpty());
    EXPECT_TRUE(dialog.ClearsUseBox());
    // Row 7 is the last of the eight rows, and 60 + 40 makes the 100 that OK requires.
    dialog.EditPercent(7, "40");
    dialog.accept();
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    double percent = 0;
    // The numbers count from 1, so 2, 2, 2 is the second season, cause and zone, the combination
    // in the last row, where the 40 was entered.
    ASSERT_TRUE(doc.m_escapedFire.FindPercent(2, 2, 2, percent));
    EXPECT_EQ(percent, 40.0);
}

TEST(IgnitionsDialogs, IgnitionTableImportChecksTheFileAgainstTheGrids) {
    DemoDocument demo;
    CASHVALEDoc& doc = demo.Doc();
    const std::string header = "season,cause,row,column,zone,wx_zone,pct,cum_pct\n";
    struct Case {
        std::string contents;
        bool imported;
        std::string message;
    };
    // The demo grid has 100 rows and 120 columns with a cell size of 100. Counted from zero, row
    // 99 and column 119 are its last cell, so the first table fits, while a highest row of 9
    // points to a grid of 10 rows. Season 7 does not exist, as the project has two seasons.
    const std::vector<Case> cases = {
        {"m_cellsize 100\n" + header + "1,1,99,119,1,1,100,100\n", true, ""},
        {"m_cellsize 50\n" + header + "1,1,99,119,1,1,100,100\n", false,
         "Cell size in ignition table does not match cell size of ignition grid(s)."},
        {"m_cellsize 100\n" + header + "1,1,9,119,1,1,100,100\n", false,
         "Rows and columns in ignition table do not match size of ignition grid(s)."},
        {"m_cellsize 100\n" + header + "7,1,99,119,1,1,100,100\n", false,
         "Unable to import ignition table due to invalid value(s)."},
    };
    const std::string path = demo.InputFolder() + "/table.csv";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Opening the stream empties the file of the case before, and the temporary closes it
        // before the import reads it.
        std::ofstream(path) << c.contents;
        widgets::FileChooserScope chooser([&](const widgets::FileChooserSpec& spec, const QString&) {
            EXPECT_EQ(spec.title, "Import ignition table");
            return QStringList{QString::fromStdString(path)};
        });
        MessageLog log;
        EXPECT_EQ(ImportIgnitionTable(doc, nullptr), c.imported);
        EXPECT_EQ(log.Texts(), c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message});
        // The first case stores the path and the second already expects an empty name, so a
        // refused import also drops the table that was imported earlier. The order of the cases
        // makes this visible.
        EXPECT_EQ(doc.m_ignitionTable.m_csTableFile, c.imported ? path : std::string());
    }
    // No chooser scope is alive here: the missing grids must be reported before a file is asked
    // for.
    doc.m_ignitionGrids.ClearGrids();
    MessageLog log;
    EXPECT_FALSE(ImportIgnitionTable(doc, nullptr));
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"No ignition grids have been imported or generated."});
}

// Makes pictures of the dialogs in both languages and checks no values.
TEST(Screenshots, IgnitionsDialogs) {
    DemoDocument demo;
    CASHVALEDoc& doc = demo.Doc();
    // Gives the restrictions window a row to show when the project has no rules. The key is made
    // from the same six numbers that are passed after it, and the two must agree.
    if (doc.m_pIgnitionRules->IsEmpty()) doc.m_pIgnitionRules->AddRule(CFuelRules::MakeKey(0, 2, 2, -1, -1, -1), 0, 2, 2, -1, -1, -1);
    for (Language language : {Language::English, Language::French}) {
        // The scope must begin before the dialogs are built, so that they are built in the
        // language of this pass.
        test::LanguageScope scope(language);
        IgnitionsDialog module(doc);
        test::SaveScreenshot(module, "ignitions");
        IgnitionGridsDialog grids(doc);
        test::SaveScreenshot(grids, "ignition_grids");
        AddIgnitionGridDialog add(doc.m_seasons, doc.m_causes);
        test::SaveScreenshot(add, "add_ignition_grid");
        IgnitionRulesDialog rules(doc);
        test::SaveScreenshot(rules, "ignition_restrictions");
        RuleEditorDialog editor(MakeRuleEditorChoices(doc.m_fuelLookup, doc.m_seasons, doc.m_causes, doc.m_fireZones));
        test::SaveScreenshot(editor, "add_ignition_restriction");
        EscapedFireDialog escaped(doc);
        test::SaveScreenshot(escaped, "escaped_fires");
    }
}
