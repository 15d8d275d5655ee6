// Ashvale - tests of the number of ignitions and the distribution of escaped fires
#include <gtest/gtest.h>

#include "support/TestFiles.h"
#include "ignitions/EscFireDistDlg.h"
#include "ignitions/EscapedFire.h"
#include "ignitions/FireNumTable.h"
#include "ignitions/IgnitionModDialog.h"
#include "ignitions/IgnitionManager.h"
#include "platform/Archive.h"
#include "platform/Reporter.h"
#include "project/Cause.h"
#include "project/Season.h"
#include "project/SelectListInfo.h"
#include "project/ZoneLookup.h"

namespace ashvale {
namespace {

using test::TempFolder;

// Runs ImportFile over small distribution files and pins its result codes, then checks that a
// stored percentage can be looked up and how closely a sum must reach 100.
TEST(EscapedFire, import_results) {
    TempFolder dir;
    const std::vector<int> seasons{1, 2, 3}, causes{1, 2}, oneZone{5}, noZones{-1};
    std::string six;
    // Builds six rows, one for each of three seasons with two causes. s * c is 6 just for season
    // 3, cause 2, so five rows of 16.666667 make 83.333335 and the last adds 16.666665, giving
    // exactly 100.000000.
    for (int s = 1; s <= 3; ++s)
        for (int c = 1; c <= 2; ++c)
            six += std::to_string(s) + "," + std::to_string(c) + ",5," + (s * c == 6 ? "16.666665" : "16.666667") + "\n";
    struct Case { std::string text; std::vector<int> zones; int result; };
    // Result 1 is a stored distribution. The extra row with season 9 carries 0 percent, so the sum
    // is still 100 and the -3 comes from the row itself. The substr case cuts the text after the
    // fifth row, which leaves 83.333335 and gives -2. Zone 7 is not in the list passed in and
    // gives -1, while an empty file gives 0.
    const Case cases[] = {
        {"season,cause,zone,esc_fires\n" + six, oneZone, 1},
        {"season,cause,zone,esc_fires\n" + six + "9,1,5,0\n", oneZone, -3},     // 7th row, unknown season
        {"season,cause,zone,esc_fires\n" + six.substr(0, six.rfind('\n', six.size() - 2) + 1), oneZone, -2},
        {"season,cause,zone,esc_fires,other\n1,1,5,100,0\n", oneZone, -4},
        {"saison,cause,z_incendie\n1,1,5\n1,2,5\n2,1,5\n2,2,5\n3,1,5\n3,2,5\n", oneZone, -2},  // no percent column
        {"saison,cause,z_incendie\n" + six, oneZone, -4},                       // a field without a name
        {"season,cause,zone,esc_fires\n1,1,7,100\n", oneZone, -1},
        {"Season;Cause;Zone;Feux_Echap\n" + six, noZones, 1},                    // zone 5 stored as -1
        {"", oneZone, 0},
    };
    for (const Case& c : cases) {
        CEscapedFire d;
        EXPECT_EQ(d.ImportFile(dir.Write("e.csv", c.text), seasons, causes, c.zones), c.result) << c.text;
        // A rejected import must leave nothing behind: the object holds entries only when the
        // result is 1.
        EXPECT_EQ(d.IsEmpty(), c.result != 1);
    }
    CEscapedFire d;
    ASSERT_EQ(d.ImportFile(dir.Write("e.csv", "season,cause,zone,esc_fires\n" + six), seasons, causes, noZones), 1);
    double pct = 0;
    // The rows name zone 5, but the import had -1 as its single zone, so the lookup has to ask for
    // -1.
    EXPECT_TRUE(d.FindPercent(3, 2, -1, pct));
    EXPECT_DOUBLE_EQ(pct, 16.666665);
    // three thirds: 33.333333 + 33.333333 + 33.333334 passes, 33.33 x 3 does not
    EXPECT_EQ(d.ImportFile(dir.Write("t.csv", "season,cause,esc_fires\n1,1,33.333333\n2,1,33.333333\n3,1,33.333334\n"),
                           seasons, {1}, noZones),
              1);
    // These percentages do add up to 100. The -3 comes from the fourth row, which repeats season
    // 1, cause 1 where three seasons and one cause allow three combinations.
    EXPECT_EQ(d.ImportFile(dir.Write("t.csv", "season,cause,esc_fires\n1,1,33.33\n2,1,33.33\n3,1,33.34\n1,1,0\n"),
                           seasons, {1}, noZones),
              -3);
    EXPECT_EQ(d.ImportFile(dir.Write("t.csv", "season,cause,esc_fires\n1,1,-10\n2,1,60\n3,1,50\n"), seasons, {1},
                           noZones),
              1);  // negative percents are not checked
    EXPECT_EQ(CEscapedFire::ResultMessage(-2, "e.csv"),
              "The sum of percentages in the distribution of fires by season, cause and fire zone table \"e.csv\" is not 100.");
}

// Follows a distribution from the editor into the project, through an archive and into a report.
// The ignition count table is checked at the end, with the same report wording for data without a
// file.
TEST(EscapedFire, record_report_and_editor) {
    CSeason seasons;
    seasons.Add("Spring", 1, "05/01");
    CCause causes;
    causes.Add("Human", 1);
    causes.Add("Lightning", 2);
    CZoneLookup zones;
    zones.Add("DEFZONE", -1);
    CEscapedFire project;
    CRecordingReporter reporter;
    // The project is still empty, so the dialog fills its working copy with one row for each
    // season, cause and zone: 1 x 2 x 1 = 2 rows, starting at 0 percent.
    CEscFireDistDlg dlg(project, seasons, causes, zones);
    ASSERT_EQ(dlg.m_working.Count(), 2);
    EXPECT_EQ(dlg.RowTexts(1), (std::vector<std::string>{"Spring", "Lightning", "-1", "  0.0000"}));
    // Text that is not a number and a number above 100 are refused with different messages, so the
    // order of the two checks shows in what the user reads.
    EXPECT_FALSE(dlg.EditPercent(0, "abc", reporter));
    EXPECT_EQ(reporter.Messages().back(), "Invalid floating point value");
    EXPECT_FALSE(dlg.EditPercent(0, "100.5", reporter));
    EXPECT_EQ(reporter.Messages().back(), "Out of range percentage value");
    EXPECT_TRUE(dlg.EditPercent(0, "33.33", reporter));
    EXPECT_TRUE(dlg.EditPercent(1, "66.66", reporter));
    EXPECT_FALSE(dlg.OnOK(reporter));  // 99.99
    EXPECT_EQ(reporter.Messages().back(), "Error: cumulative percentage not equal to 100.0");
    EXPECT_TRUE(dlg.OnCancel());
    // The dialog is used again after OnCancel, and row 0 still holds its 33.33. Without it the new
    // 66.67 could not bring the sum to 100 and OnOK would refuse.
    EXPECT_TRUE(dlg.EditPercent(1, "66.67", reporter));
    EXPECT_TRUE(dlg.OnOK(reporter));
    EXPECT_EQ(project.Count(), 2);

    std::vector<uint8_t> bytes;
    {
        CArchive ar = CArchive::ToMemory(bytes);
        project.Serialize(ar);
        ar.Close();
    }
    // The two entries take 20 bytes each, which fits three 4-byte codes and an 8-byte percentage.
    // A change to this total means that records already saved no longer have the same layout.
    EXPECT_EQ(bytes.size(), 4u + 8u + 2u * 20u + 1u);
    CArchive in = CArchive::FromMemory(bytes.data(), bytes.size());
    CEscapedFire read;
    read.Serialize(in);
    // The report comes from the object that was read back, so it also proves that codes and
    // percentages survive the archive. It prints codes, not the names Spring or Human.
    EXPECT_EQ(read.ReportText("\t"),
              "\tOriginating file: Data entered manually\n\tSeason\tCause\tFire zone\tPercent\n"
              "\t1\t1\t-1\t\t33.330\n\t1\t2\t-1\t\t66.670\n");

    CFireNumTable fires;
    // A single row gives 0 ignitions the whole 100 percent, so a draw of 50 has to return 0. Zero
    // is a valid count here, unlike in the constant field of the ignition dialog.
    fires.SetRows({{0, 100.0}});
    EXPECT_EQ(fires.Sample(50), 0);
    EXPECT_EQ(fires.ReportText(""), "Originating file: Data entered manually\nIgnitions\tPercent\n0\t100.000\n");
}

TEST(IgnitionModDialog, constant_and_locations) {
    // The constant must be a whole number above zero written in digits alone: a leading blank or a
    // decimal point is enough to refuse it.
    for (auto [text, ok] : {std::pair{"12", true}, std::pair{"0", false}, std::pair{"-3", false},
                            std::pair{" 5", false}, std::pair{"5.0", false}})
        EXPECT_EQ(CIgnitionModDialog::ConstantIsValid(text), ok) << text;
    CIgnitionManager grids;
    CSelectListInfo selections;
    CEscapedFire esc;
    // The distribution, the use flag and the replay name start out filled, so that the checks
    // after the successful OnOK can show that they were reset.
    esc.m_aEntries.push_back({1, 1, -1, 100.0});
    int use = 1;
    std::string replay = "old.csv";
    CRecordingReporter reporter;
    CIgnitionModDialog dlg;
    dlg.m_nLocation = CIgnitionModDialog::kGrids;
    dlg.m_csConstant = "3";
    EXPECT_FALSE(dlg.OnOK(grids, selections, esc, use, replay, {}, reporter));
    EXPECT_EQ(reporter.Messages().back(), "Please import ignition grids before continuing.");
    dlg.m_nLocation = CIgnitionModDialog::kList;
    EXPECT_FALSE(dlg.OnOK(grids, selections, esc, use, replay, {}, reporter));
    EXPECT_EQ(reporter.Messages().back(), "List of fire locations name is blank");
    dlg.m_csListFile = "fires.csv";
    // The list is judged by the function passed in. Returning false stands for a file with errors,
    // and OnOK then reports the file name and refuses.
    EXPECT_FALSE(dlg.OnOK(grids, selections, esc, use, replay, [](const std::string&) { return false; }, reporter));
    EXPECT_EQ(reporter.Messages().back(), "Errors found in file fires.csv.");
    dlg.m_nLocation = CIgnitionModDialog::kRandom;
    // The list file name is still set and no checking function is passed, yet OnOK succeeds: the
    // list is examined only when the location is kList.
    EXPECT_TRUE(dlg.OnOK(grids, selections, esc, use, replay, {}, reporter));
    EXPECT_EQ(selections.m_nIgnitionsConstant, 3);
    EXPECT_EQ(replay, "");
    EXPECT_EQ(use, 0);
    EXPECT_TRUE(esc.IsEmpty());  // not ticked: the distribution is cleared
    EXPECT_EQ(CIgnitionModDialog::GridsButtonCaption(grids), "Ignition grids (none)");
}

}  // namespace
}  // namespace ashvale
