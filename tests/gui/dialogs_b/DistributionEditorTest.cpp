// Ashvale - desktop front end tests: the percent-table editor and its entry dialog
#include "widgets/DistributionEditor.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "gui/dialogs_b/ModalDriver.h"
#include "gui/DialogReporter.h"
#include "conditions/ConditionsStrings.h"
#include "conditions/SpreadDayInfo.h"
#include "support/TestFiles.h"
#include "widgets/DistributionEntryDialog.h"
#include "widgets/FileNameField.h"
#include "gui/GuiTestSupport.h"

namespace ashvale::test {
namespace {

using widgets::DistributionEditor;
using widgets::DistributionEditorTexts;
using widgets::DistributionEntryDialog;

// In order: the window title, the header of the value column, the header of the percent column,
// and the folder the file chooser starts in. The tests below read each of them back.
const DistributionEditorTexts kTexts{"Global spread-event day(s)", "Days", "Percent", "/tmp"};

// Fills the entry dialog that the next modal loop shows, then presses its OK (or Cancel when number
// is null).
void AnswerEntry(const char* number, const char* percent) {
    // Must be queued before the call that opens the entry dialog, since that call blocks until the
    // dialog closes. The captures are by value because the callback runs after AnswerEntry has
    // returned.
    WhenModal([=](QWidget* w) {
        auto* entry = qobject_cast<DistributionEntryDialog*>(w);
        ASSERT_NE(entry, nullptr);
        if (!number) return entry->reject();
        entry->NumberField()->setText(number);
        entry->PercentField()->setText(percent);
        entry->accept();
        // Without this reject a refused entry would stay open and the modal loop would never end,
        // so the test would hang instead of failing.
        if (entry->isVisible()) entry->reject();  // refused: the test reads the message
    });
}

// Reads both columns in display order, the trailing blank row included, which is why expected
// lists end with a "   " entry.
std::vector<std::pair<QString, QString>> Listed(const DistributionEditor& editor) {
    std::vector<std::pair<QString, QString>> rows;
    for (int i = 0; i < editor.List()->topLevelItemCount(); ++i)
        rows.emplace_back(editor.List()->topLevelItem(i)->text(0), editor.List()->topLevelItem(i)->text(1));
    return rows;
}

// 60 + 40 makes exactly 100, so the unedited rows pass the total check at OK, and the totals
// expected below can be worked out from these two figures.
CSpreadDayInfo TwoRows() {
    CSpreadDayInfo t;
    t.SetRows({{2, 60.0}, {3, 40.0}});
    return t;
}

TEST(DistributionEditor, opens_with_rows_an_empty_row_and_the_total) {
    CSpreadDayInfo table = TwoRows();
    gui::CDialogReporter reporter(nullptr);
    DistributionEditor editor(table, kTexts, reporter);
    EXPECT_EQ(editor.windowTitle(), "Global spread-event day(s)");
    EXPECT_EQ(editor.List()->headerItem()->text(0), "Days");
    EXPECT_EQ(editor.List()->headerItem()->text(1), "Percent");
    using R = std::pair<QString, QString>;
    // Cells are compared as padded text: values right-aligned to four characters, percents to
    // eight with four decimals. The blank row shows three spaces and no percent.
    EXPECT_EQ(Listed(editor), (std::vector<R>{{"   2", " 60.0000"}, {"   3", " 40.0000"}, {"   ", ""}}));
    EXPECT_EQ(editor.TotalField()->text(), "100.0000");
    // The first row is current from the start; the key test relies on this when it sends Delete
    // without selecting anything.
    EXPECT_EQ(editor.List()->indexOfTopLevelItem(editor.List()->currentItem()), 0);
}

// Each case: an action on the two-row table (60 % of 2 days, 40 % of 3) and the listed values and
// total after it.
TEST(DistributionEditor, row_editing_keeps_the_list_and_total_in_step) {
    struct Case {
        const char* name;
        std::function<void(DistributionEditor&)> act;
        // Only the value column is listed here; the percents are covered by the total. Editing row
        // 1 to 5 days at 10 % gives 60 + 10 = 70, for example.
        std::vector<QString> values;
        QString total;
    };
    // InsertAtSelection and DeleteSelection work on the list's current item, while EditRow is
    // given its row, so only the insert and delete cases need this.
    auto select = [](DistributionEditor& e, int row) { e.List()->setCurrentItem(e.List()->topLevelItem(row)); };
    // Totals above 100 are legal while editing: adding 5 % on the blank row gives 105, inserting 1
    // % gives 101. The sum is only enforced at OK. An insert goes above the current row, so with
    // row 1 selected the order becomes 2, 7, 3.
    const Case cases[] = {
        {"edit a row", [](DistributionEditor& e) { AnswerEntry("5", "10"); e.EditRow(1); },
         {"   2", "   5", "   "}, " 70.0000"},
        {"add on the empty row", [](DistributionEditor& e) { AnswerEntry("9", "5"); e.EditRow(2); },
         {"   2", "   3", "   9", "   "}, "105.0000"},
        {"cancel on the empty row adds nothing", [](DistributionEditor& e) { AnswerEntry(nullptr, nullptr); e.EditRow(2); },
         {"   2", "   3", "   "}, "100.0000"},
        {"cancel keeps an edited row", [](DistributionEditor& e) { AnswerEntry(nullptr, nullptr); e.EditRow(0); },
         {"   2", "   3", "   "}, "100.0000"},
        {"insert above the selection", [select](DistributionEditor& e) { select(e, 1); AnswerEntry("7", "1"); e.InsertAtSelection(); },
         {"   2", "   7", "   3", "   "}, "101.0000"},
        {"insert then cancel", [select](DistributionEditor& e) { select(e, 1); AnswerEntry(nullptr, nullptr); e.InsertAtSelection(); },
         {"   2", "   3", "   "}, "100.0000"},
        {"a refused entry changes nothing", [](DistributionEditor& e) { AnswerEntry("0", "10"); e.EditRow(0); },
         {"   2", "   3", "   "}, "100.0000"},
        {"delete the selected row", [select](DistributionEditor& e) { select(e, 0); e.DeleteSelection(); },
         {"   3", "   "}, " 40.0000"},
        {"delete on the empty row", [select](DistributionEditor& e) { select(e, 2); e.DeleteSelection(); },
         {"   2", "   3", "   "}, "100.0000"},
        {"remove all", [](DistributionEditor& e) { e.RemoveAll(); }, {"   "}, "  0.0000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MessageLog messages;
        // Table and editor are rebuilt for each case, so no case depends on the rows another one
        // left behind.
        CSpreadDayInfo table = TwoRows();
        gui::CDialogReporter reporter(nullptr);
        DistributionEditor editor(table, kTexts, reporter);
        c.act(editor);
        std::vector<QString> values;
        for (const auto& row : Listed(editor)) values.push_back(row.first);
        EXPECT_EQ(values, c.values);
        EXPECT_EQ(editor.TotalField()->text(), c.total);
        EXPECT_EQ(table.Count(), 2) << "nothing reaches the table before OK";
    }
}

TEST(DistributionEditor, keys_insert_and_delete_rows) {
    CSpreadDayInfo table = TwoRows();
    gui::CDialogReporter reporter(nullptr);
    DistributionEditor editor(table, kTexts, reporter);
    editor.List()->setFocus();
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    // sendEvent delivers at once and does not take ownership, so the event can live on the stack
    // and the total can be read on the next line. Row 0 goes with its 60 %, leaving 40.
    QApplication::sendEvent(editor.List(), &del);
    EXPECT_EQ(editor.TotalField()->text(), " 40.0000");
    // The new row is expected in front of the remaining 3-day row, so that row must have become
    // current after the delete. The total returns to 40 + 60 = 100.
    AnswerEntry("4", "60");
    QKeyEvent ins(QEvent::KeyPress, Qt::Key_Insert, Qt::NoModifier);
    QApplication::sendEvent(editor.List(), &ins);
    EXPECT_EQ(Listed(editor).front().first, "   4");
    EXPECT_EQ(editor.TotalField()->text(), "100.0000");
}

TEST(DistributionEditor, entry_dialog_shows_the_first_failed_check_and_stays_open) {
    MessageLog messages;
    gui::CDialogReporter reporter(nullptr);
    DistributionEntryDialog entry("Days", "", "", reporter);
    entry.NumberField()->setText("3");
    entry.PercentField()->setText("101");
    // Shown without a modal loop, so accept() can be called directly and isVisible() tells a
    // refusal from a close.
    entry.show();
    entry.accept();
    EXPECT_EQ(messages.Last(), "Error: percent out of range");
    EXPECT_TRUE(entry.isVisible());
    EXPECT_NE(entry.result(), QDialog::Accepted);
    entry.PercentField()->setText("12.5");
    entry.accept();
    EXPECT_EQ(entry.result(), QDialog::Accepted);
    // A successful OK rewrites the fields in the list's own layout: "3" becomes "   3" and "12.5"
    // becomes " 12.5000".
    EXPECT_EQ(entry.NumberField()->text(), "   3");
    EXPECT_EQ(entry.PercentField()->text(), " 12.5000");
}

TEST(DistributionEditor, ok_refuses_a_total_off_100_and_stores_listed_rows_otherwise) {
    MessageLog messages;
    CSpreadDayInfo table = TwoRows();
    // Set so that the last check can show that OK replaces the rows but keeps the table's file
    // name.
    table.m_csFileName = "kept.csv";
    gui::CDialogReporter reporter(nullptr);
    DistributionEditor editor(table, kTexts, reporter);
    editor.show();
    // 60 + 39.9999 = 99.9999 misses 100 by the smallest step four decimals can show, so a
    // tolerance of that size in the total check would break this test.
    AnswerEntry("3", "39.9999");
    editor.EditRow(1);
    editor.accept();
    EXPECT_EQ(messages.Last(), "Error: cumulative percentage not equal to 100.0");
    EXPECT_TRUE(editor.isVisible());
    // The list already shows 39.9999, but the refused OK must leave the table's own 40 in place.
    EXPECT_DOUBLE_EQ(table.m_aEntries[1].m_dPercent, 40.0);
    AnswerEntry("8", "40");
    editor.EditRow(1);
    editor.accept();
    EXPECT_EQ(editor.result(), QDialog::Accepted);
    ASSERT_EQ(table.Count(), 2);
    EXPECT_EQ(table.m_aEntries[1].m_nValue, 8);
    // The list has no cumulative column, yet the stored rows carry one: 60 for the first, 60 + 40
    // = 100 for the last.
    EXPECT_DOUBLE_EQ(table.m_aEntries[1].m_dCumPercent, 100.0);
    EXPECT_EQ(table.m_csFileName, "kept.csv");
}

TEST(DistributionEditor, load_from_a_file_uses_the_csv_chooser_and_reports_a_bad_file) {
    TempFolder dir;
    // The good file mixes a semicolon header with comma rows and has zeros for the cumulative
    // column, and it must still load as 25 and 75. The bad file's percent adds up to 100, so its
    // refusal cannot come from the total.
    const std::string good = dir.Write("days.csv", "SP_EV_DAYS;pct;cum_pct\n1,25,0\n4,75,0\n");
    const std::string bad = dir.Write("hours.csv", "hours,pct\n12,100\n");
    MessageLog messages;
    CSpreadDayInfo table = TwoRows();
    gui::CDialogReporter reporter(nullptr);
    DistributionEditor editor(table, {"Distribution of spread-event days ", "Days", "Percent", QString::fromStdString(dir.Path(""))}, reporter);

    QString chosen;
    // Stands in for the file chooser while this object lives. It captures chosen by reference, so
    // assigning that string between loads changes the answer; an empty string acts as Cancel.
    widgets::FileChooserScope chooser([&](const widgets::FileChooserSpec& spec, const QString& start) {
        EXPECT_EQ(spec.title, "Distribution of spread-event days ");
        EXPECT_EQ(widgets::QtFilterText(spec.filters), "CSV (*.csv);;(*.*)");
        EXPECT_EQ(spec.defaultExtension, "csv");
        EXPECT_EQ(spec.kind, widgets::FileChooserSpec::Kind::Open);
        EXPECT_EQ(start.toStdString(), dir.Path(""));
        return chosen.isEmpty() ? QStringList{} : QStringList{chosen};
    });
    editor.LoadFromFile();  // cancelled: the list stays
    EXPECT_EQ(editor.TotalField()->text(), "100.0000");

    chosen = QString::fromStdString(good);
    editor.LoadFromFile();
    using R = std::pair<QString, QString>;
    EXPECT_EQ(Listed(editor), (std::vector<R>{{"   1", " 25.0000"}, {"   4", " 75.0000"}, {"   ", ""}}));
    EXPECT_TRUE(messages.Texts().empty());

    chosen = QString::fromStdString(bad);
    editor.LoadFromFile();
    EXPECT_EQ(messages.Last(), "Errors found in file " + bad + ".");
    // Unlike Cancel, a bad file empties the list: the 25 and 75 rows from the previous load are
    // gone and only the blank row remains.
    EXPECT_EQ(Listed(editor), (std::vector<R>{{"   ", ""}}));
    EXPECT_EQ(editor.TotalField()->text(), "  0.0000");
}

TEST(DistributionEditor, edit_distribution_copies_only_the_table_back_on_ok) {
    gui::CDialogReporter reporter(nullptr);
    CSpreadDayInfo table;
    table.m_nConstant = 4;
    table.m_nFireZone = 7;
    // Prepares the copy that the editor opens on, here one row of 4 days at 100 %. It also sets
    // the use switch on that copy, which lets the checks at the end prove that only the rows
    // travel back.
    auto firstRow = std::function<void(CSpreadDayInfo&)>([](CSpreadDayInfo& copy) {
        copy.m_bUseDistribution = 1;
        copy.SetRows({{copy.m_nConstant, 100.0}});
    });

    WhenModal([](QWidget* w) {
        auto* editor = qobject_cast<DistributionEditor*>(w);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->List()->topLevelItem(0)->text(0), "   4");
        EXPECT_EQ(editor->TotalField()->text(), "100.0000");
        editor->reject();
    });
    EXPECT_FALSE(widgets::EditDistribution(nullptr, table, kTexts, reporter, firstRow));
    // The editor did show a row, but after Cancel the caller's table must still have none.
    EXPECT_TRUE(table.IsEmpty());

    // A handler answers one modal loop, so the second call needs its own. The prepared row already
    // totals 100 and passes OK unedited.
    WhenModal([](QWidget* w) { qobject_cast<DistributionEditor*>(w)->accept(); });
    EXPECT_TRUE(widgets::EditDistribution(nullptr, table, kTexts, reporter, firstRow));
    ASSERT_EQ(table.Count(), 1);
    EXPECT_EQ(table.m_aEntries[0].m_nValue, 4);
    EXPECT_EQ(table.m_bUseDistribution, 0) << "the switch is the owner's to set";
    EXPECT_EQ(table.m_nFireZone, 7);
}

TEST(Screenshots, DistributionEditor) {
    DemoDocument demo;
    gui::CDialogReporter reporter(nullptr);
    ASSERT_FALSE(demo.Doc().m_aSpreadDays.empty());
    CSpreadDayInfo table = demo.Doc().m_aSpreadDays.front();
    // Gives the picture some rows, adding up to 100, when the demo's first entry has none. The
    // table is a copy, so the demo document keeps its own.
    if (table.IsEmpty()) table.SetRows({{1, 50.0}, {2, 30.0}, {3, 20.0}});
    for (Language language : {Language::English, Language::French}) {
        LanguageScope scope(language);
        // The texts are looked up here and handed over as plain strings, so the dialogs have to be
        // built anew inside each language scope.
        DistributionEditor editor(table, {QString::fromStdString(ConditionsText(IDS_COND_GLOBAL_SPREAD_DAYS)), QString::fromStdString(ConditionsText(IDS_COND_DAYS)),
                                           QString::fromStdString(ConditionsText(IDS_COND_PERCENT)), "/tmp"},
                                  reporter);
        SaveScreenshot(editor, "distribution_editor");
        DistributionEntryDialog entry(QString::fromStdString(ConditionsText(IDS_COND_DAYS)), "   2", " 60.0000", reporter);
        SaveScreenshot(entry, "distribution_entry");
    }
}

}  // namespace
}  // namespace ashvale::test
