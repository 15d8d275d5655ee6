// Ashvale - tests of the spread-event day and hours-of-burning dialog rules
#include <gtest/gtest.h>

#include "support/TestFiles.h"
#include "conditions/BurningConditionsMod.h"
#include "conditions/DistributionInfoDlg.h"
#include "conditions/SpreadEventsDialog.h"
#include "conditions/SpreadZone.h"
#include "platform/Paths.h"
#include "platform/Reporter.h"
#include "project/Season.h"
#include "project/SelectListInfo.h"
#include "project/ZoneLookup.h"

namespace ashvale {
namespace {

// Holds the parts that the dialog module is built from. The module works on these very objects, as
// the tests read its changes back from days, files and selections, so a Project has to outlive the
// modules it hands out. It starts with one spread-day entry for the whole area.
struct Project {
    std::vector<CSpreadDayInfo> days = std::vector<CSpreadDayInfo>(1);
    CSelectListInfo selections;
    std::vector<CWeatherInfo> files;
    CWeatherCondition weather;
    CSeason seasons;
    CZoneLookup fireZones;
    CZoneLookup weatherZones;
    Project() {
        seasons.Add("Spring", 1, "05/01");
        // Three fire zones make a rebuild by zone visible as three entries. The weather table has
        // just the -1 entry, which stands for a project without weather zones.
        for (int z : {10, 20, 30}) fireZones.Add("FZ" + std::to_string(z), z);
        weatherZones.Add("DEFWEATHER", -1);
        days[0].m_nConstant = 2;
    }
    CBurningConditionsMod Module() {
        return CBurningConditionsMod(days, selections, files, weather, seasons, fireZones, weatherZones);
    }
};

TEST(BurningConditionsMod, radio_rebuilds_entries_and_ok_checks) {
    test::TempFolder dir;
    CRecordingReporter reporter;
    Project p;
    CBurningConditionsMod mod = p.Module();
    mod.Open();
    // Choice 2 rebuilds the list with one entry per fire zone, each starting from the former
    // constant of 2. Choice 0 shrinks it to a single entry again.
    mod.OnRadio(2);
    ASSERT_EQ(p.days.size(), 3u);
    EXPECT_EQ(p.days[2].m_nFireZone, 30);
    EXPECT_EQ(p.days[2].m_nConstant, 2);
    mod.OnRadio(0);
    EXPECT_EQ(p.days.size(), 1u);

    // The weather file is checked before the number, so this message comes first. A file has to be
    // named before the loop below can reach the number check.
    EXPECT_FALSE(mod.OnOK(reporter));
    EXPECT_EQ(reporter.Messages().back(), "No file name is specified for fire weather list.");
    mod.m_csWeatherFile = dir.Write("wx.csv", "season,temp\n1,20\n1,21\n");
    // The text has to be a plain whole number above zero: trailing letters, a leading blank, a
    // decimal point and an empty field are all refused, and the focus returns to the field.
    for (const char* bad : {"3a", "0", " 5", "5.0", ""}) {
        mod.m_csNumber = bad;
        EXPECT_FALSE(mod.OnOK(reporter)) << bad;
        EXPECT_EQ(mod.m_focus, CBurningConditionsMod::Focus::NumberField);
    }
    EXPECT_EQ(reporter.Messages().back(),
              "The number of spread-event days per fire must be an integer greater than zero.");
    mod.m_csNumber = "12";  // needs 12 records: the check fails but the choice is kept
    EXPECT_TRUE(mod.OnOK(reporter));
    EXPECT_EQ(p.days[0].m_nConstant, 12);
    EXPECT_EQ(reporter.Messages().back(),
              "Errors were detected in the fire weather list.  See " + mod.m_csWeatherFile + ".log for details.");
    ASSERT_EQ(p.files.size(), 1u);
    EXPECT_EQ(p.files[0].m_csName, "wx");

    // a project by zone made with two fire zones, dictionary now with three
    p.days.resize(2);
    // Open still selects choice 2 from the stored flag, but OnOK compares two entries with three
    // zones and refuses until the button is clicked, which rebuilds the list.
    p.selections.m_bSpreadDaysByZone = 1;
    mod.Open();
    EXPECT_EQ(mod.m_nRadio, 2);
    EXPECT_FALSE(mod.OnOK(reporter));
    EXPECT_EQ(reporter.Messages().back(),
              "Please click on the \"Different spread-event day(s) by fire zone\" button.");

    // the global distribution editor starts with the number field at 100 percent
    mod.OnRadio(1);
    // The number field becomes the first row of the copy, so 4 turns into one row of 4 days at 100
    // percent.
    mod.m_csNumber = "4";
    CSpreadDayInfo copy = mod.GlobalDistributionCopy();
    ASSERT_EQ(copy.Count(), 1);
    EXPECT_EQ(copy.m_aEntries[0].m_nValue, 4);
    EXPECT_DOUBLE_EQ(copy.TotalPercent(), 100.0);
}

TEST(SpreadZone, zone_rows_and_entry_dialog) {
    CRecordingReporter reporter;
    Project p;
    CBurningConditionsMod mod = p.Module();
    mod.OnRadio(2);
    // A distribution flag without rows is what counts as not initialized. The zone list shows
    // "Distribution" for it all the same, and only OnOK refuses it.
    p.days[1].m_bUseDistribution = 1;
    CSpreadZone list(p.days, p.fireZones);
    auto rows = list.Rows();
    EXPECT_EQ(rows[1], (std::pair<std::string, std::string>{"FZ20", "Distribution"}));
    EXPECT_EQ(rows[0].second, "2");
    EXPECT_FALSE(list.OnOK(reporter));
    EXPECT_EQ(reporter.Messages().back(), "Fire zone \"FZ20\" not initialized.  Please click on it.");
    EXPECT_EQ(list.EntryTitle(1), "FZ20 fire zone spread-event days");

    CSpreadEventsDialog dlg;
    CSpreadDayInfo copy;
    // The entry dialog works on a copy, and the zone list sees the result only after CopyEntry
    // brings it back below.
    copy.CopyEntry(p.days[1]);
    dlg.Open(copy);
    EXPECT_EQ(dlg.m_nRadio, 1);
    EXPECT_FALSE(dlg.OnOK(copy, reporter));
    EXPECT_EQ(reporter.Messages().back(), "The table is empty.  Please add your data.");
    // Choice 0 takes the number field in place of the table, so the empty table no longer matters
    // but 0 is still refused.
    dlg.m_nRadio = 0;
    dlg.m_csNumber = "0";
    EXPECT_FALSE(dlg.OnOK(copy, reporter));
    dlg.m_csNumber = "5";
    EXPECT_TRUE(dlg.OnOK(copy, reporter));
    p.days[1].CopyEntry(copy);
    EXPECT_TRUE(list.OnOK(reporter));
}

TEST(DistributionInfoDlg, hours_range_and_table) {
    CRecordingReporter reporter;
    CBurnHoursInfo entry;
    entry.m_nConstant = 6;
    CDistributionInfoDlg dlg;
    dlg.Open(entry);
    // The hours have to be a number within one day, so 25, 0 and plain text all fail.
    for (const char* bad : {"25", "0", "x"}) {
        dlg.m_csHours = bad;
        EXPECT_FALSE(dlg.OnOK(entry, reporter)) << bad;
    }
    dlg.m_csHours = "8";
    dlg.m_nRadio = 1;
    EXPECT_FALSE(dlg.OnOK(entry, reporter));
    EXPECT_EQ(reporter.Messages().back(), "The table is empty.  Please add your data.");
    // The table is seeded from the hours field and not from the stored constant: a draw gives 8,
    // where the entry held 6.
    dlg.PrepareDistribution(entry);
    EXPECT_EQ(entry.Sample(100), 8);
    EXPECT_TRUE(dlg.OnOK(entry, reporter));
    // The constant is stored too, even though the distribution is the active choice.
    EXPECT_EQ(entry.m_nConstant, 8);
    EXPECT_EQ(entry.m_bUseDistribution, 1);
}

}  // namespace
}  // namespace ashvale
