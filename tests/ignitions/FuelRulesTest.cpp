// Ashvale - tests of the ignition restrictions
#include <gtest/gtest.h>

#include "ignitions/FuelRules.h"
#include "ignitions/IgRulesDialog.h"
#include "landscape/FuelLookup.h"
#include "platform/Archive.h"
#include "platform/Reporter.h"
#include "project/Cause.h"
#include "project/Season.h"
#include "project/ZoneLookup.h"

namespace ashvale {
namespace {

// A project's lists with a rule set bound to them. The rules receive the addresses before the
// constructor body fills the lists, so names and codes are looked up when needed, not at binding.
// The lists must live as long as the rules.
struct Project {
    CSeason seasons;
    CCause causes;
    CFuelLookup lookup;
    CZoneLookup zones;
    CFuelRules rules{&seasons, &causes, &lookup, &zones};
    Project() {
        seasons.Add("Spring", 1, "05/01");
        seasons.Add("Summer", 2, "07/01");
        causes.Add("Human", 1);
        causes.Add("Lightning", 2);
        zones.Add("North", 3);
        lookup.LoadDefaults();  // grid value 2 is C-2
    }
};

// Checks how -1 acts as a wildcard in a rule and that rules added in the dialog take effect on the
// project's rules at once, with no OnOK in between.
TEST(FuelRules, all_fuel_rule_and_matching) {
    Project p;
    CRecordingReporter reporter;
    EXPECT_FALSE(p.rules.IsRestricted(1, 1, 2, 3));  // no rules, nothing restricted
    CIgRulesDialog dlg(p.rules);
    ASSERT_TRUE(dlg.AddRule(-1, -1, 2, -1, reporter));
    // Season 7 and zones -1 and 9 are not in the project's lists. They are restricted all the
    // same, because a -1 in the rule matches whatever code is asked for.
    for (int season : {1, 2, 7})
        for (int cause : {1, 2})
            for (int zone : {3, -1, 9}) EXPECT_TRUE(p.rules.IsRestricted(season, cause, 2, zone));
    EXPECT_FALSE(p.rules.IsRestricted(1, 1, 3, 3));
    EXPECT_FALSE(dlg.AddRule(-1, -1, 2, -1, reporter));
    EXPECT_EQ(reporter.Messages().back(), "This rule is already in the list.");

    // Here the fuel is the wildcard and the other three are fixed. Fuel 5 in zone 3 is restricted
    // for cause 1, while cause 2 differs in one field and so escapes the rule.
    ASSERT_TRUE(dlg.AddRule(1, 1, -1, 3, reporter));
    EXPECT_TRUE(p.rules.IsRestricted(1, 1, 5, 3));
    EXPECT_FALSE(p.rules.IsRestricted(1, 2, 5, 3));
    EXPECT_EQ(CIgRulesDialog::ButtonCaption(p.rules), "Ignition restrictions (2)");
}

TEST(FuelRules, describe_validate_record_and_cancel) {
    Project p;
    // The key is built from the same six values that are passed after it. The two must agree,
    // since RemoveRule later finds a rule by rebuilding its key.
    p.rules.AddRule(CFuelRules::MakeKey(0, 1, 1, 2, -1, -1), 0, 1, 1, 2, -1, -1);
    EXPECT_EQ(p.rules.Describe(p.rules.m_mapRules.begin()->second), "No ignitions C-2 : Spring cause - Human ");
    p.rules.AddRule(CFuelRules::MakeKey(0, -1, -1, -1, 3, -1), 0, -1, -1, -1, 3, -1);
    EXPECT_TRUE(p.rules.Validate());  // "All" fuel passes
    // Season 9 is not in the list, so one bad rule makes the whole set invalid. It is removed
    // before fuel 999 is tried, so that each failure has a single cause.
    p.rules.AddRule(CFuelRules::MakeKey(0, 9, -1, -1, -1, -1), 0, 9, -1, -1, -1, -1);
    EXPECT_FALSE(p.rules.Validate());
    p.rules.RemoveRule(CFuelRules::MakeKey(0, 9, -1, -1, -1, -1));
    p.rules.AddRule(CFuelRules::MakeKey(0, -1, -1, 999, -1, -1), 0, -1, -1, 999, -1, -1);
    EXPECT_FALSE(p.rules.Validate());
    p.rules.RemoveRule(CFuelRules::MakeKey(0, -1, -1, 999, -1, -1));

    std::vector<uint8_t> bytes;
    {
        CArchive ar = CArchive::ToMemory(bytes);
        p.rules.Serialize(ar);
        ar.Close();
    }
    Project q;
    CArchive in = CArchive::FromMemory(bytes.data(), bytes.size());
    q.rules.Serialize(in);
    EXPECT_EQ(q.rules.ReportText(), p.rules.ReportText());
    // The North rule was added second but is printed first, so the report does not follow the
    // order of adding. The names come from q's own lists, as the archive was read into a separate
    // project.
    EXPECT_EQ(q.rules.ReportText(), "\t\tNo ignitions : zone - North\n\t\tNo ignitions C-2 : Spring cause - Human \n");

    CIgRulesDialog dlg(q.rules);
    // DeleteAll empties the project's rules straight away. OnCancel must therefore put back the
    // two rules that were there when the dialog was opened.
    dlg.DeleteAll();
    EXPECT_TRUE(q.rules.IsEmpty());
    dlg.OnCancel();
    EXPECT_EQ(q.rules.Count(), 2);
}

// Checks the choices offered when a rule is edited: each list begins with All, whose value -1 is
// the wildcard that the rules match on.
TEST(FuelRules, editor_lists_start_with_all) {
    CSeason seasons;
    seasons.Add("Spring", 1, "05/01");
    CCause causes;
    causes.Add("Human", 1);
    CZoneLookup zones;
    zones.Add("DEFZONE", -1);
    zones.Add("North", 3);
    CFuelLookup lookup;
    // Listed in the editor's order, not by grid value; a non-fuel shows its descriptive name.
    ASSERT_TRUE(lookup.AddEntry(7, 7, "Boreal spruce", "C-2", 0, 0, 0, 0, 1));
    ASSERT_TRUE(lookup.AddEntry(101, 101, "Rock", "Non-fuel", 0, 0, 0, 0, 2));
    // Added last but expected first among the fuels, so the choices do not keep the order in which
    // the entries were added.
    ASSERT_TRUE(lookup.AddEntry(3, 3, "Jack pine", "C-3", 0, 0, 0, 0, 0));
    const RuleEditorChoices c = MakeRuleEditorChoices(lookup, seasons, causes, zones);
    EXPECT_EQ(c.fuels, (std::vector<RuleChoice>{{-1, "All"}, {3, "C-3"}, {7, "C-2"}, {101, "Rock"}}));
    EXPECT_EQ(c.seasons, (std::vector<RuleChoice>{{-1, "All"}, {1, "Spring"}}));
    EXPECT_EQ(c.causes, (std::vector<RuleChoice>{{-1, "All"}, {1, "Human"}}));
    // DEFZONE has the code -1, which All already uses, so it gets no choice of its own.
    EXPECT_EQ(c.zones, (std::vector<RuleChoice>{{-1, "All"}, {3, "North"}}));
}

}  // namespace
}  // namespace ashvale
