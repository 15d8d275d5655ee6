// Ashvale tests - output file names and the outputs dialogs' rules
#include <gtest/gtest.h>

#include <cstdio>

#include "outputs/OutputSettings.h"
#include "outputs/OutputsFixtures.h"
#include "platform/Paths.h"
#include "project/ModelSetting.h"

namespace ashvale {
namespace {

using test::TempDir;

// Checks how output file names are derived and how the outputs dialogs pass their choices to a
// CModelSetting. Names grow in steps from the burn probability map path: the base drops an
// extension, a variable adds its letters, and a statistic adds its suffix. The specialised dialogs
// follow an open, edit and accept path, in which an Open function fills a plain state from the
// settings, the test changes it, and the Accept function stores it back. Where a dialog can refuse
// its input, an empty string means it was accepted and any other text is the message for the user.
TEST(OutputSettings, default_names_from_the_bp_map_path)
{
    struct Case {
        const char* bp;
        const char* base;
    };
    // Only a dot in the last path component starts an extension. The dot in "runs.old" therefore
    // survives with either kind of separator, while "bp.asc" and "bp.tif" both become "bp".
    for (Case c : {Case{"C:\\runs\\bp.asc", "C:\\runs\\bp"}, {"C:\\runs.old\\bp", "C:\\runs.old\\bp"},
                   {"/runs.old/bp", "/runs.old/bp"}, {"/runs/bp.tif", "/runs/bp"}})
        EXPECT_EQ(SpecialisedBase(c.bp), c.base) << c.bp;
    const std::string base = SpecialisedBase("C:\\runs\\bp.asc");
    EXPECT_EQ(DefaultBurnIterationFile(base), "C:\\runs\\bpBI.csv");
    EXPECT_EQ(DefaultPerimeterFile(base), "C:\\runs\\bpFF.shp");
    EXPECT_EQ(DefaultReplayFile(base), "C:\\runs\\bp_Replay.csv");
    const std::string fi = VariableBase(base, FbpVariable::FI);
    EXPECT_EQ(DefaultStatisticFile(fi, Statistic::Average), "C:\\runs\\bpFIAvg.asc");
    EXPECT_EQ(DefaultStatisticFile(fi, Statistic::Raw), "C:\\runs\\bpFIRaw.csv");
    EXPECT_EQ(DefaultStatisticFile(fi, Statistic::Percentile2), "C:\\runs\\bpFIPer2.asc");
    // The ticked form stops at the suffix, "bpFIMed", where the default form would go on to add an
    // extension as it does for the average above.
    EXPECT_EQ(TickedStatisticFile(fi, Statistic::Median), "C:\\runs\\bpFIMed");
    EXPECT_EQ(AdvFileDialogTitle(FbpVariable::FI), "Fire intensity statistic selection");
}

TEST(OutputSettings, specialised_outputs_caption)
{
    CModelSetting s;
    EXPECT_EQ(SpecializedOutputsCaption(s), "Specialized outputs (none)");
    s.m_csReplayListFile = "r.csv";
    EXPECT_EQ(SpecializedOutputsCaption(s), "Specialized outputs (Replay)");
    s.m_csReplayListFile.clear();
    // Setting one statistic flag is enough for the FBP entry, even with no file name beside it.
    // The burn and replay entries depend on their file names instead.
    s.m_advFI.m_bAverage = 1;
    s.m_csBurnIterationFile = "bi.csv";
    EXPECT_EQ(SpecializedOutputsCaption(s), "Specialized outputs (FBP, Burn)");
}

TEST(OutputSettings, outputs_dialog_ok)
{
    TempDir dir;
    CModelSetting s;
    EXPECT_EQ(AcceptOutputDialog("", "x", false, s), "No file name is specified for the burn probability map.");
    EXPECT_EQ(AcceptOutputDialog("x", "", false, s), "No file name is specified for the statistics table.");
    // a folder below a file can never be made
    std::fclose(std::fopen(dir.File("plain").c_str(), "w"));
    const std::string bad = dir.File("plain/folder/bp.asc");
    EXPECT_EQ(AcceptOutputDialog(bad, dir.File("s.csv"), false, s), "Could not create specified file : '" + bad + "'.");
    // A refused map name must not reach the settings, so the earlier choice, here blank, is still
    // in place.
    EXPECT_TRUE(s.m_csBPMapFile.empty());
    EXPECT_EQ(AcceptOutputDialog(dir.File("bp.asc"), dir.File("s.csv"), true, s), "");
    // Titles are the file names without folder and extension, so "bp.asc" gives "bp" and "s.csv"
    // gives "s".
    EXPECT_EQ(s.m_csBPMapTitle, "bp");
    EXPECT_EQ(s.m_csStatisticsTitle, "s");
    EXPECT_EQ(s.m_bBPMapAsCount, 1);
    // choosing names writes nothing; a folder that does not exist yet is made by the run
    EXPECT_FALSE(FileExists(dir.File("bp.asc")));
    EXPECT_EQ(AcceptOutputDialog(dir.File("new/folder/bp.asc"), dir.File("s.csv"), false, s), "");
    EXPECT_FALSE(FileExists(dir.File("new")));
    EXPECT_EQ(CheckOutputNames(CModelSetting()),
              "The output map filename is blank.  Please open the outputs dialog box.");
}

TEST(OutputSettings, specialised_outputs_dialog_open_and_ok)
{
    CModelSetting s;
    s.m_advROS.m_bAverage = 1;
    s.m_advROS.m_csAverageFile = "a.asc";
    s.m_csReplayListFile = "keep.csv";
    // Opening ticks each output that the settings already use. An unused one stays unticked but is
    // offered a default name built from the base, while the replay list keeps its own name rather
    // than "/runs/bp_Replay.csv".
    AdvOutputState state = OpenAdvOutput(s, "/runs/bp");
    EXPECT_TRUE(state.variables[static_cast<int>(FbpVariable::ROS)]);
    EXPECT_FALSE(state.burnIterations);
    EXPECT_EQ(state.burnIterationFile, "/runs/bpBI.csv");
    EXPECT_TRUE(state.replay);
    EXPECT_EQ(state.replayFile, "keep.csv");

    state.variables[static_cast<int>(FbpVariable::ROS)] = false;  // unticking clears every ROS choice
    state.perimeters = true;
    AcceptAdvOutput(state, s);
    EXPECT_FALSE(s.m_advROS.HasSelection());
    EXPECT_TRUE(s.m_advROS.m_csAverageFile.empty());
    EXPECT_EQ(s.m_csPerimeterFile, "/runs/bpFF.shp");
    // The state still carries the proposed name "/runs/bpBI.csv", but an unticked output is stored
    // as blank, since a name alone would switch it on.
    EXPECT_TRUE(s.m_csBurnIterationFile.empty());
    // opening the file selection again offers the defaults
    const AdvFileState files = OpenAdvFileDialog(s.m_advROS, "/runs/bpROS");
    EXPECT_EQ(files.files[static_cast<int>(Statistic::Average)], "/runs/bpROSAvg.asc");
}

TEST(OutputSettings, percentile_fields)
{
    struct Case {
        const char* text;
        const char* message;
        int stored;
    };
    const Case cases[] = {
        {"12abc", "Percentile field 2 contains an invalid value 'abc'.\nPlease enter an integer from 1 to 100.", 12},
        {"150", "Percentile field 2 is out of range.\nPlease enter an integer from 1 to 100.", 150},
        {"0", "", 0},
        {"37.9", "", 37},
    };
    for (const Case& c : cases) {
        CAdvFileCollection files;
        // Percentile 3 starts switched on with a value and a path, so that the checks below can
        // tell which of the three an unticked box changes.
        files.m_bPercentile3 = 1;
        files.m_nPercentile3 = 80;
        files.m_csPercentile3File = "p3.asc";
        AdvFileState state = OpenAdvFileDialog(files, "b");
        state.ticked[static_cast<int>(Statistic::Percentile3)] = false;
        state.ticked[static_cast<int>(Statistic::Median)] = true;
        state.ticked[static_cast<int>(Statistic::Percentile2)] = true;
        // The texts count from zero, so index 1 is the field that the messages call 2.
        state.percentileTexts[1] = c.text;
        EXPECT_EQ(AcceptAdvFileDialog(state, files), c.message) << c.text;
        // The parsed number is stored even when the field is refused: "12abc" leaves 12 from its
        // leading digits, and "150" leaves 150.
        EXPECT_EQ(files.m_nPercentile2, c.stored) << c.text;
        EXPECT_EQ(files.m_bMedian, 1);  // stored before the check
        EXPECT_EQ(files.m_csMedianFile, "bMed.asc");
        // unticked: switched off once the fields before it passed, its value and path kept
        EXPECT_EQ(files.m_bPercentile3, *c.message ? 1 : 0) << c.text;
        EXPECT_EQ(files.m_nPercentile3, 80);
        EXPECT_EQ(files.m_csPercentile3File, "p3.asc");
    }
}

}  // namespace
}  // namespace ashvale
