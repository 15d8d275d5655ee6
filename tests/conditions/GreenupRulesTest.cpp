// Ashvale - tests of green-up rules, grass curing and the diurnal parameters
#include <gtest/gtest.h>

#include "conditions/CuringDialog.h"
#include "conditions/DiurnalParameters.h"
#include "conditions/DiurnalWeatherDlg.h"
#include "conditions/GreenupRulesDialog.h"
#include "conditions/OptBurningCondDialog.h"
#include "platform/Archive.h"
#include "platform/Reporter.h"
#include "project/Season.h"
#include "project/SelectListInfo.h"
#include "project/ZoneLookup.h"

namespace ashvale {
namespace {

// Rule sets are given the addresses of seasons and zones, so a Dictionary is declared before them
// in each test and is destroyed after them. The ids 3, 4 for seasons and 2, 5 for zones are what
// the rules below refer to.
struct Dictionary {
    CSeason seasons;
    CZoneLookup zones;
    Dictionary() {
        seasons.Add("Spring", 3, "04/15");
        seasons.Add("Summer", 4, "07/15");
        zones.Add("Zone A", 2);
        zones.Add("Zone B", 5);
    }
};

TEST(GreenupRules, editor_conflicts_follow_the_lookup_order) {
    Dictionary d;
    CRecordingReporter reporter;
    {
        CGreenupRules rules(&d.seasons, &d.zones);
        CGreenupRulesDialog dlg(rules);
        // The arguments are season id, zone id and a flag, where -1 stands for all and the flag is
        // 0 for green-up on and 1 for off.
        EXPECT_TRUE(dlg.AddRule(-1, 2, 0, reporter));   // green, no season, zone 2
        EXPECT_FALSE(dlg.AddRule(3, 2, 1, reporter));   // leafless season 3 zone 2: found via the first
        EXPECT_EQ(reporter.Messages().back(), "Green-up rule conflicts with existing green-up rule.");
        // Zone 5 is not covered by the zone 2 rule, so this is accepted. Repeating it exactly
        // gives a different message from a rule that contradicts an existing one.
        EXPECT_TRUE(dlg.AddRule(3, 5, 0, reporter));
        EXPECT_FALSE(dlg.AddRule(3, 5, 0, reporter));
        EXPECT_EQ(reporter.Messages().back(), "This rule already exists.");
        dlg.OnOK();
        // Four rules were tried and two refused. Refused rules leave nothing behind, so OnOK hands
        // over just two.
        EXPECT_EQ(rules.Count(), 2);
    }
    {
        // exact leafless rule first, then green for all zones of the season: both accepted
        CGreenupRules rules(&d.seasons, &d.zones);
        CGreenupRulesDialog dlg(rules);
        EXPECT_TRUE(dlg.AddRule(3, 2, 1, reporter));
        // A new rule is checked against what a lookup of its own season and zone finds. Looking up
        // season 3 with all zones does not reach the exact zone 2 rule, so the opposite flag is no
        // conflict. In the reverse order, looking up season 3, zone 2 does reach the all-zones
        // rule, and the exact rule is refused.
        EXPECT_TRUE(dlg.AddRule(3, -1, 0, reporter));
        dlg.OnOK();
        bool off = false;
        ASSERT_TRUE(rules.FindGreenup(3, 2, off));
        EXPECT_TRUE(off);  // the exact rule wins
        ASSERT_TRUE(rules.FindGreenup(3, 5, off));
        EXPECT_FALSE(off);
        // Neither rule covers season 4, so the lookup reports that it found nothing, which differs
        // from finding a rule with green-up on.
        EXPECT_FALSE(rules.FindGreenup(4, 5, off));
        // the other order refuses the exact rule
        CGreenupRules other(&d.seasons, &d.zones);
        CGreenupRulesDialog dlg2(other);
        EXPECT_TRUE(dlg2.AddRule(3, -1, 0, reporter));
        EXPECT_FALSE(dlg2.AddRule(3, 2, 1, reporter));
        // a cancelled dialog leaves the rule set unchanged
        EXPECT_TRUE(other.IsEmpty());
    }
}

TEST(GreenupRules, texts_and_record) {
    Dictionary d;
    CGreenupRules rules(&d.seasons, &d.zones);
    // The key is the six rule values joined by commas, with season second, zone fifth and the flag
    // last. It must be built from the same values as the rule, because the map is searched by this
    // text below.
    rules.AddRule(CGreenupRules::MakeKey(1, 3, -1, -1, 2, 1), 1, 3, -1, -1, 2, 1);
    rules.AddRule(CGreenupRules::MakeKey(1, -1, -1, -1, 2, 0), 1, -1, -1, -1, 2, 0);
    rules.AddRule(CGreenupRules::MakeKey(1, -1, -1, -1, -1, 0), 1, -1, -1, -1, -1, 0);
    EXPECT_EQ(CGreenupRules::MakeKey(1, 3, -1, -1, 2, 0), "1,3,-1,-1,2,0");
    // Ids are turned into names through the dictionary, and a field of -1 adds no text, so the
    // all/all rule ends at the colon.
    EXPECT_EQ(rules.RuleText(rules.m_mapRules.at("1,3,-1,-1,2,1")), "Green-up off: Spring, Zone A");
    EXPECT_EQ(rules.RuleText(rules.m_mapRules.at("1,-1,-1,-1,2,0")), "Green-up on: Zone A");
    EXPECT_EQ(rules.RuleText(rules.m_mapRules.at("1,-1,-1,-1,-1,0")), "Green-up on:");
    // Starting from true shows that the lookup itself writes false.
    bool off = true;
    EXPECT_TRUE(rules.FindGreenup(-1, -1, off));  // the all/all rule answers only for -1 asked
    EXPECT_FALSE(off);

    std::vector<uint8_t> bytes;
    {
        CArchive ar = CArchive::ToMemory(bytes);
        rules.Serialize(ar);
        ar.Close();
    }
    CArchive in = CArchive::FromMemory(bytes.data(), bytes.size());
    CGreenupRules read(&d.seasons, &d.zones);
    // The same Serialize reads or writes depending on how the archive was opened. Equal reports
    // show that the rules survive, and zero bytes remaining shows that the reader takes exactly
    // what the writer stored.
    read.Serialize(in);
    EXPECT_EQ(read.ReportText(), rules.ReportText());
    EXPECT_EQ(read.m_mapRules.at("1,3,-1,-1,2,1").m_nSeason, 3);
    EXPECT_EQ(in.Remaining(), 0u);
}

TEST(CuringDialog, fills_checks_and_rebuilds) {
    Dictionary d;
    d.seasons.Add("Fall", 5, "10/01");
    CRecordingReporter reporter;
    std::vector<_tag_seasonvalue_Struct> curing;
    double load = 3.5;
    CCuringDialog dlg(curing, load, d.seasons);
    // Open adds one value per season straight into the caller's list, which is why three entries
    // exist before OnOK. Row 2 is Fall, the third season added.
    dlg.Open();
    ASSERT_EQ(curing.size(), 3u);  // kept even when the dialog is cancelled
    EXPECT_TRUE(dlg.OnCancel(reporter));
    EXPECT_EQ(dlg.m_aRows[2].second, "60");
    EXPECT_EQ(dlg.m_csFuelLoad, "3.50");
    struct Case { const char* value; const char* fuel; std::string message; };
    // Only the Fall row and the fuel load change between cases. A sign or a decimal point counts
    // as not numeric, so -5 gets the numeric message while 101 gets the range message. Curing
    // accepts both 0 and 100, but a load of 0 is refused.
    const Case cases[] = {
        {"101", "3.5", "The value specified for percent curing in Fall is not valid.\n Enter a value between 0 and 100."},
        {"7.5", "3.5", "The value specified for Fall is not valid. Please enter a numeric value."},
        {"-5", "3.5", "The value specified for Fall is not valid. Please enter a numeric value."},
        {"", "3.5", "Please enter a value for Fall."},
        {"100", "0", "The value specified for fuel load is not valid.\n Please enter a value greater than zero."},
        {"0", "0.35", ""},
    };
    // An empty message marks the case that must succeed. It has to stay last, because the checks
    // after the loop read the 0 and 0.35 it stores.
    for (const Case& c : cases) {
        dlg.m_aRows[2].second = c.value;
        dlg.m_csFuelLoad = c.fuel;
        bool ok = dlg.OnOK(reporter);
        EXPECT_EQ(ok, c.message.empty()) << c.value;
        if (!ok) {
            EXPECT_EQ(reporter.Messages().back(), c.message);
        }
    }
    EXPECT_EQ(curing[2].m_nSeason, 5);
    EXPECT_EQ(curing[2].m_nValue, 0);
    EXPECT_DOUBLE_EQ(load, 0.35);
    EXPECT_TRUE(CCuringDialog::MatchesSeasons(curing, d.seasons));
    d.seasons.Add("Winter", 6, "01/01");
    EXPECT_FALSE(CCuringDialog::MatchesSeasons(curing, d.seasons));
    // Reopening does not make up for the season added since: the list still lacks a usable Winter
    // value, so OnOK refuses.
    dlg.Open();
    EXPECT_FALSE(dlg.OnOK(reporter));
    EXPECT_EQ(reporter.Messages().back(), "There must be values for every season.");
}

TEST(DiurnalWeatherDlg, defaults_changed_mark_and_block_record) {
    CSelectListInfo s;
    CDiurnalWeatherDlg dlg;
    dlg.Open(s);
    EXPECT_EQ(dlg.m_nMethod, 0);
    EXPECT_EQ(dlg.m_adValues, (std::array<double, 6>{-0.77, 2.8, -2.2, 1.0, 1.24, -3.59}));
    // Accepting untouched defaults leaves the adjusted mark at 0; changing the method and one
    // parameter below sets it to 1.
    dlg.OnOK(s);
    EXPECT_EQ(s.m_bHourlyAdjust, 0);
    dlg.SetMethod(1);
    dlg.SetValue(4, 1.5);
    dlg.OnOK(s);
    EXPECT_EQ(s.m_bHourlyAdjust, 1);
    EXPECT_EQ(s.m_nFfmcMethod, 1);

    std::vector<uint8_t> bytes;
    {
        CArchive ar = CArchive::ToMemory(bytes);
        CDiurnalParameters::SerializeBlock(ar, s);
        // With the mark at 0 the second block is a single byte, with no method or parameters after
        // it.
        s.m_bHourlyAdjust = 0;
        CDiurnalParameters::SerializeBlock(ar, s);
        ar.Close();
    }
    // The first block takes 1 byte for the mark, 4 for the method and 48 for six doubles. The last
    // byte is the whole second block.
    EXPECT_EQ(bytes.size(), 1u + 4u + 48u + 1u);
    CArchive in = CArchive::FromMemory(bytes.data(), bytes.size());
    CSelectListInfo r;
    CDiurnalParameters::SerializeBlock(in, r);
    EXPECT_EQ(r.m_nFfmcMethod, 1);
    EXPECT_DOUBLE_EQ(r.m_adHourlyParams[4], 1.5);

    // the specialized dialog clears the adjusted flag whenever it finds the switch off
    COptBurningCondDialog opt;
    opt.Open(r);
    EXPECT_EQ(r.m_bHourlyAdjust, 0);
    EXPECT_EQ(COptBurningCondDialog::DiurnalButtonCaption(false), "Use diurnal fire weather");
    // A count of 0 is shown as the word none, other counts as the number.
    EXPECT_EQ(COptBurningCondDialog::WindDirectionCaption(0), "Wind direction grids (none)");
    EXPECT_EQ(COptBurningCondDialog::WindSpeedCaption(3), "Wind speed grids (3)");
}

}  // namespace
}  // namespace ashvale
