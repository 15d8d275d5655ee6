// Ashvale - desktop front end tests: the fire growth module dialog and its sub-dialogs
#include "gui/dialogs/FireGrowthDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "gui/dialogs/BurnHoursDialog.h"
#include "gui/dialogs/BurnHoursListDialog.h"
#include "gui/dialogs/BurningConditionsDialog.h"
#include "gui/dialogs/GrassParametersDialog.h"
#include "gui/dialogs/GreenupEditorDialog.h"
#include "gui/dialogs/GreenupRulesDialog.h"
#include "conditions/GreenupRules.h"
#include "gui/GuiTestSupport.h"
#include "gui/dialogs_b/ModalDriver.h"
#include "gui/dialogs_b/SharedDemoTest.h"
#include "widgets/DistributionEditor.h"
#include "widgets/DistributionListControl.h"
#include "widgets/FileNameField.h"

namespace ashvale::test {
namespace {

using gui::FireGrowthDialog;

// Each test starts from the demo's fire growth module as opened.
class FireGrowth : public SharedDemoTest {
protected:
    // The tests share one document, so the module is copied aside before each of them; otherwise
    // values accepted in one test would show up in the next.
    void SetUp() override {
        m_saved = std::make_unique<CFireGrowthModule>(Doc().m_seasons, Doc().m_fireZones);
        m_saved->CopyFrom(Module());
    }
    // GoogleTest also runs this after a fatal assertion in the body, so a failed test still hands
    // back the module as it found it.
    void TearDown() override { Module().CopyFrom(*m_saved); }
    static CFireGrowthModule& Module() { return *Doc().m_pFireGrowth; }
    int SeasonCount() const { return Doc().m_seasons.Count(); }

    std::unique_ptr<CFireGrowthModule> m_saved;
};

TEST_F(FireGrowth, opens_with_the_projects_values) {
    // Has to come before the dialog is built, since the check box is expected to show the value
    // straight after construction.
    Module().m_bStopAtPlotEdge = 1;
    FireGrowthDialog dialog(Doc());
    EXPECT_EQ(dialog.windowTitle(), "Fire growth module");
    EXPECT_TRUE(dialog.StopAtEdge()->isChecked());
    // the demo keeps one distribution of hours per season
    EXPECT_TRUE(dialog.HoursRadio(2)->isChecked());
    // The hours choices are 0 for a constant, 1 for one distribution and 2 for hours by season.
    // Only the control belonging to the chosen one is enabled, though the disabled field still
    // shows its 6.
    EXPECT_TRUE(dialog.BySeasonButton()->isEnabled());
    EXPECT_FALSE(dialog.DistributionButton()->isEnabled());
    EXPECT_FALSE(dialog.HoursField()->isEnabled());
    EXPECT_EQ(dialog.HoursField()->text(), "6");
}

TEST_F(FireGrowth, a_refused_ok_stores_nothing) {
    struct Case {
        int choice;
        const char* hours;
        std::string message;
    };
    // 0 and 25 lie just outside the range of 1 to 24. The last case enters a valid 6 with choice
    // 1, so its message can only come from the empty table.
    const Case cases[] = {
        {0, "25", "Please enter an integer between 1 and 24."},
        {0, "0", "Please enter an integer between 1 and 24."},
        {0, "x", "Please enter an integer."},  // read as an integer field first
        {1, "6", "The table is empty.  Please add your data."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hours);
        MessageLog messages;
        FireGrowthDialog dialog(Doc());
        dialog.show();
        dialog.HoursRadio(c.choice)->click();
        // The demo's entries hold rows, so the table must be emptied by hand to reach this
        // message. Working() is the dialog's own set of values, not yet the module's.
        if (c.choice == 1) dialog.Working().m_aBurnHours.front().Clear();
        dialog.HoursField()->setText(c.hours);
        dialog.StopAtEdge()->setChecked(true);
        dialog.accept();
        EXPECT_EQ(messages.Last(), c.message);
        EXPECT_TRUE(dialog.isVisible());
        // A refusal is all or nothing: the edge box was changed validly, yet it is not stored
        // either, and the module still has one entry per season rather than the single one of
        // choices 0 and 1.
        EXPECT_EQ(Module().m_bSameHoursAllSeasons, 0);
        EXPECT_EQ(static_cast<int>(Module().m_aBurnHours.size()), SeasonCount());
        EXPECT_EQ(Module().m_bStopAtPlotEdge, 0);
    }
}

TEST_F(FireGrowth, ok_stores_a_constant_and_cancel_nothing) {
    {
        // The same three edits are made twice and only the closing call differs, so the two halves
        // compare Cancel with OK directly.
        FireGrowthDialog dialog(Doc());
        dialog.HoursRadio(0)->click();
        dialog.HoursField()->setText("8");
        dialog.StopAtEdge()->setChecked(true);
        dialog.reject();
    }
    EXPECT_EQ(Module().m_bSameHoursAllSeasons, 0);
    EXPECT_EQ(Module().m_bStopAtPlotEdge, 0);
    FireGrowthDialog dialog(Doc());
    dialog.HoursRadio(0)->click();
    dialog.HoursField()->setText("8");
    dialog.StopAtEdge()->setChecked(true);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(Module().m_bSameHoursAllSeasons, 1);
    // A constant for all seasons collapses the list from one entry per season to a single entry,
    // with its distribution switched off.
    ASSERT_EQ(Module().m_aBurnHours.size(), 1u);
    EXPECT_EQ(Module().m_aBurnHours.front().m_nConstant, 8);
    EXPECT_EQ(Module().m_aBurnHours.front().m_bUseDistribution, 0);
    EXPECT_EQ(Module().m_bStopAtPlotEdge, 1);
}

TEST_F(FireGrowth, by_season_choice_copies_the_first_entry_to_every_season) {
    FireGrowthDialog dialog(Doc());
    // Going to the constant first cuts the working list to one entry, so the return to choice 2
    // has to fill it again instead of finding the old entries.
    dialog.HoursRadio(0)->click();
    ASSERT_EQ(dialog.Working().m_aBurnHours.size(), 1u);
    dialog.HoursRadio(2)->click();
    ASSERT_EQ(static_cast<int>(dialog.Working().m_aBurnHours.size()), SeasonCount());
    for (int k = 0; k < SeasonCount(); ++k) {
        const CBurnHoursInfo& e = dialog.Working().m_aBurnHours[static_cast<size_t>(k)];
        // The copies differ from the first entry in their season code, which must follow the order
        // of the season list; the row count shows that the distribution came along.
        EXPECT_EQ(e.m_nSeason, Doc().m_seasons.CodeAt(k));
        EXPECT_EQ(e.Count(), dialog.Working().m_aBurnHours.front().Count());
    }
}

TEST_F(FireGrowth, distribution_of_an_empty_table_starts_with_the_hours_field) {
    FireGrowthDialog dialog(Doc());
    dialog.HoursRadio(0)->click();
    dialog.HoursField()->setText("9");
    dialog.HoursRadio(1)->click();
    // Switching to choice 1 may keep rows from the demo. Only an empty table is started from the
    // hours field, so the rows are removed before the editor opens.
    dialog.Working().m_aBurnHours.front().Clear();
    WhenModal([](QWidget* w) {
        auto* editor = qobject_cast<widgets::DistributionEditor*>(w);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->windowTitle(), "Daily burning hours distribution");
        EXPECT_EQ(editor->List()->headerItem()->text(0), "Hours");
        EXPECT_EQ(editor->List()->topLevelItem(0)->text(0), "   9");
        editor->accept();
    });
    dialog.EditDistribution();
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(Module().m_aBurnHours.size(), 1u);
    EXPECT_EQ(Module().m_aBurnHours.front().m_bUseDistribution, 1);
    // With 9 hours as the only row, at 100 %, a draw at the very top of the percent scale must
    // still land on it.
    EXPECT_EQ(Module().m_aBurnHours.front().Sample(100.0), 9);
}

TEST_F(FireGrowth, season_list_and_its_entry_dialog) {
    // A copy, so the module stays out of this test. The list dialog edits this vector in place,
    // and an accepted season shows in it at once, without an OK on the list.
    std::vector<CBurnHoursInfo> entries = Module().m_aBurnHours;
    gui::BurnHoursListDialog list(entries, Doc().m_seasons, "");
    const std::string first = Doc().m_seasons.Entries().front().name;
    EXPECT_EQ(list.List()->KeyText(0).toStdString(), first);
    EXPECT_EQ(list.List()->ValueText(0), "Distribution");

    struct Case {
        const char* hours;
        std::string message;
    };
    // The accepted case has to stay last: the entries are shared by the cases, and storing 7 turns
    // the first season into a constant, after which the check that its distribution radio is set
    // would fail.
    const Case cases[] = {
        {"25", "Please enter an integer between 1 and 24."},
        {"0", "Please enter an integer between 1 and 24."},
        {"7", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hours);
        MessageLog messages;
        // Capturing by reference is fine here because EditSeason runs the callback before the
        // case's locals go out of scope.
        WhenModal([&](QWidget* w) {
            auto* season = qobject_cast<gui::BurnHoursDialog*>(w);
            ASSERT_NE(season, nullptr);
            EXPECT_EQ(season->windowTitle().toStdString(), first + " season hours per day of burning");
            EXPECT_TRUE(season->DistributionRadio()->isChecked());
            season->ConstantRadio()->click();
            season->HoursField()->setText(c.hours);
            season->accept();
            // Closes a refused dialog, as otherwise EditSeason would never return.
            if (season->isVisible()) season->reject();
        });
        list.EditSeason(0);
        EXPECT_EQ(messages.Last(), c.message);
        if (c.message.empty()) {
            EXPECT_EQ(entries[0].m_nConstant, 7);
            EXPECT_EQ(list.List()->ValueText(0), "7");
        } else {
            EXPECT_EQ(entries[0].m_bUseDistribution, 1) << "a refused entry leaves the season as it was";
        }
    }
}

TEST_F(FireGrowth, season_entry_refuses_a_distribution_without_rows) {
    CBurnHoursInfo entry;
    // Starts as a constant without rows. Choosing the distribution radio does not create a row, so
    // OK is refused until the editor, which offers the constant 5 as its first row, has been
    // accepted.
    entry.m_nConstant = 5;
    MessageLog messages;
    gui::BurnHoursDialog dialog(entry, "s", "");
    dialog.show();
    dialog.DistributionRadio()->click();
    dialog.accept();
    EXPECT_EQ(messages.Last(), "The table is empty.  Please add your data.");
    WhenModal([](QWidget* w) {
        auto* editor = qobject_cast<widgets::DistributionEditor*>(w);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->List()->topLevelItem(0)->text(0), "   5");
        editor->accept();
    });
    dialog.EditDistribution();
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(entry.m_bUseDistribution, 1);
    // The single row of 5 covers the whole scale, so a draw at 100 returns the former constant.
    EXPECT_EQ(entry.Sample(100.0), 5);
}

TEST_F(FireGrowth, grass_parameters_checks) {
    const std::string first = Doc().m_seasons.Entries().front().name;
    struct Case {
        const char* percent;
        const char* load;
        std::string message;
    };
    // Curing must be a whole number without sign: "7.5" and "-5" get the not-numeric message,
    // while "101" can be read and fails on the range. Both limits, 0 and 100, are accepted. The
    // zero fuel load is paired with a valid 100, so that the curing check cannot hide it.
    const Case cases[] = {
        {"", "3.50", "Please enter a value for " + first + "."},
        {"7.5", "3.50", "The value specified for " + first + " is not valid. Please enter a numeric value."},
        {"-5", "3.50", "The value specified for " + first + " is not valid. Please enter a numeric value."},
        {"101", "3.50", "The value specified for percent curing in " + first + " is not valid.\n Enter a value between 0 and 100."},
        {"100", "0", "The value specified for fuel load is not valid.\n Please enter a value greater than zero."},
        {"0", "0.35", ""},
        {"100", "3.5", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        // Values and load are set afresh for each case because an accepted dialog writes into
        // both.
        std::vector<_tag_seasonvalue_Struct> curing = Module().m_aCuring;
        double load = 3.5;
        MessageLog messages;
        gui::GrassParametersDialog dialog(curing, load, Doc().m_seasons);
        dialog.show();
        // Column 1 holds the value and row 0 is the first season, which is why the expected
        // messages carry that season's name.
        dialog.List()->item(0, 1)->setText(c.percent);
        dialog.FuelLoadField()->setText(c.load);
        dialog.accept();
        EXPECT_EQ(messages.Last(), c.message);
        EXPECT_EQ(dialog.result() == QDialog::Accepted, c.message.empty());
        if (c.message.empty()) {
            EXPECT_EQ(curing.front().m_nValue, std::stoi(c.percent));
            EXPECT_DOUBLE_EQ(load, std::stod(c.load));
        }
    }
}

TEST_F(FireGrowth, grass_parameters_fill_an_empty_list_and_refuse_cancel_on_a_mismatch) {
    // An empty list is filled by the dialog's constructor, one entry per season and 60 in the
    // first, directly in the caller's vector.
    std::vector<_tag_seasonvalue_Struct> curing;
    double load = 3.5;
    {
        gui::GrassParametersDialog dialog(curing, load, Doc().m_seasons);
        EXPECT_EQ(dialog.List()->rowCount(), SeasonCount());
        EXPECT_EQ(dialog.List()->item(0, 1)->text(), "60");
        EXPECT_EQ(dialog.FuelLoadField()->text(), "3.50");
        dialog.reject();
    }
    EXPECT_EQ(static_cast<int>(curing.size()), SeasonCount()) << "the filled entries stay after Cancel";
    // One entry short is a different state from empty: the list is not filled up again, and even
    // Cancel is refused until the counts agree.
    curing.pop_back();
    MessageLog messages;
    gui::GrassParametersDialog dialog(curing, load, Doc().m_seasons);
    dialog.show();
    dialog.reject();
    EXPECT_EQ(messages.Last(), "There must be values for every season.");
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(FireGrowth, greenup_rules_refuse_conflicts_and_repeats) {
    const int season = Doc().m_seasons.CodeAt(0);
    int32_t zone = -1;
    Doc().m_fireZones.CodeAt(1, zone);
    CGreenupRules& rules = *Module().m_pGreenupRules;
    // Starts from no rules, so that the counts and row positions below depend only on what this
    // test adds.
    rules.ClearRules();
    MessageLog messages;
    gui::GreenupRulesDialog dialog(rules, Doc().m_seasons, Doc().m_fireZones);
    EXPECT_FALSE(dialog.DeleteButton()->isEnabled());
    EXPECT_FALSE(dialog.DeleteAllButton()->isEnabled());
    // choose green or leafless, a season (-1: none) and a zone (-1: all) in the editor, then OK
    auto add = [&](bool leafless, int s, int z) {
        WhenModal([=](QWidget* w) {
            auto* editor = qobject_cast<gui::GreenupEditorDialog*>(w);
            ASSERT_NE(editor, nullptr);
            EXPECT_TRUE(editor->LeaflessRadio()->isChecked());
            EXPECT_EQ(editor->SeasonList()->itemText(0), "none");
            EXPECT_EQ(editor->ZoneList()->itemText(0), "All");
            (leafless ? editor->LeaflessRadio() : editor->GreenRadio())->setChecked(true);
            // findData looks up the stored code, not the position, so -1 selects "none" here and
            // "All" in the zone list. A code that is not in the list would leave the box without a
            // selection.
            editor->SeasonList()->setCurrentIndex(editor->SeasonList()->findData(s));
            editor->ZoneList()->setCurrentIndex(editor->ZoneList()->findData(z));
            editor->accept();
        });
        dialog.AddRule();
    };
    // First comes a green rule for one zone without a season. A leafless rule for a season in that
    // zone contradicts it, and the same green rule again is reported as a repeat. Neither adds a
    // row.
    add(false, -1, zone);
    EXPECT_EQ(dialog.List()->count(), 1);
    EXPECT_TRUE(dialog.DeleteButton()->isEnabled());
    add(true, season, zone);
    EXPECT_EQ(messages.Last(), "Green-up rule conflicts with existing green-up rule.");
    add(false, -1, zone);
    EXPECT_EQ(messages.Last(), "This rule already exists.");
    // A leafless rule for all zones is accepted beside the green rule for a single zone, so the
    // conflict check does not treat the two as overlapping.
    add(true, season, -1);
    ASSERT_EQ(dialog.List()->count(), 2);
    EXPECT_EQ(dialog.List()->item(1)->text().toStdString(),
              "Green-up off: " + Doc().m_seasons.Entries().front().name);
    EXPECT_TRUE(rules.IsEmpty()) << "nothing reaches the module before OK";
    // Removes the green rule, so the leafless one is what OK stores.
    dialog.List()->item(0)->setSelected(true);
    dialog.DeleteSelected();
    EXPECT_EQ(dialog.List()->count(), 1);
    dialog.accept();
    EXPECT_EQ(rules.Count(), 1);
    // Starts as false, so the true expected below has to come from the rule that was found.
    bool off = false;
    EXPECT_TRUE(rules.FindGreenup(season, -1, off));
    EXPECT_TRUE(off);
}

TEST(NewProjectDialogs, open_with_a_new_projects_values) {
    CRecordingReporter reporter;
    CASHVALEDoc doc(reporter);
    // Gives the document its starting values; the dialogs are opened only after it has succeeded.
    ASSERT_TRUE(doc.OnNewDocument());
    {
        FireGrowthDialog dialog(doc);
        EXPECT_TRUE(dialog.HoursRadio(0)->isChecked());
        // A new project starts with a constant of 6 hours, unlike the demo with its hours by
        // season, and these values pass OK without any edit.
        EXPECT_EQ(dialog.HoursField()->text(), "6");
        EXPECT_FALSE(dialog.StopAtEdge()->isChecked());
        dialog.accept();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(doc.m_pFireGrowth->m_aBurnHours.front().m_nConstant, 6);
    }
    MessageLog messages;
    gui::BurningConditionsDialog dialog(doc);
    EXPECT_TRUE(dialog.WeatherFile()->FileName().isEmpty());
    EXPECT_TRUE(dialog.DurationRadio(0)->isChecked());
    EXPECT_TRUE(dialog.NumberField()->isEnabled());
    // Here the untouched starting values are not enough: without a weather file name OK is refused
    // and no weather file is added to the document.
    dialog.accept();
    EXPECT_EQ(messages.Last(), "No file name is specified for fire weather list.");
    EXPECT_TRUE(doc.m_aWeatherFiles.empty());
}

TEST(Screenshots, FireGrowthDialogs) {
    DemoDocument demo;
    CASHVALEDoc& doc = demo.Doc();
    for (Language language : {Language::English, Language::French}) {
        LanguageScope scope(language);
        FireGrowthDialog dialog(doc);
        SaveScreenshot(dialog, "fire_growth");
        gui::BurnHoursListDialog list(dialog.Working().m_aBurnHours, doc.m_seasons, "");
        SaveScreenshot(list, "hours_by_season");
        // A copy, so the season dialog works on an entry of its own and not on the one in the
        // list.
        CBurnHoursInfo entry = dialog.Working().m_aBurnHours.front();
        gui::BurnHoursDialog season(entry, QString::fromStdString(doc.m_seasons.Entries().front().name), "");
        SaveScreenshot(season, "hours_of_season");
        gui::GrassParametersDialog grass(dialog.Working().m_aCuring, dialog.Working().m_dGrassFuelLoad, doc.m_seasons);
        SaveScreenshot(grass, "grass_parameters");
        CGreenupRules& rules = *dialog.Working().m_pGreenupRules;
        int32_t zone = -1;
        doc.m_fireZones.CodeAt(0, zone);
        // The key is made from the same six values that are then passed to the rule itself, so a
        // change to one group must be made in the other. The added rule gives the picture a row to
        // show.
        rules.AddRule(CGreenupRules::MakeKey(1, doc.m_seasons.CodeAt(0), -1, -1, zone, 1), 1, doc.m_seasons.CodeAt(0),
                      -1, -1, zone, 1);
        gui::GreenupRulesDialog greenup(rules, doc.m_seasons, doc.m_fireZones);
        SaveScreenshot(greenup, "greenup_rules");
        gui::GreenupEditorDialog editor(doc.m_seasons, doc.m_fireZones);
        SaveScreenshot(editor, "greenup_rule_entry");
    }
}

}  // namespace
}  // namespace ashvale::test
