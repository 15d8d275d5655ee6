// Tests of the Simulation dialog's checks and of what its OK stores.
#include <gtest/gtest.h>

#include "platform/Reporter.h"
#include "project/ModelSetting.h"
#include "simulation/SimulationDialog.h"
#include "simulation/SimulationStrings.h"

using namespace ashvale;

namespace {

// An auto-save interval of -1 means that auto-save is off. The fields not set here keep the
// defaults of CModelSetting.
CModelSetting Settings(int iterations, double minFireSize, int autoSave) {
    CModelSetting s;
    s.m_nIterations = iterations;
    s.m_dMinFireSize = minFireSize;
    s.m_nAutoSaveInterval = autoSave;
    return s;
}

}  // namespace

TEST(SimulationDialog, OpensWithTheOneCellSmallestFireSize) {
    // A 100 m cell is one hectare: a stored 0.5 shows as 1.00; a larger stored size shows as it is.
    EXPECT_EQ(CSimulationDialog(Settings(10, 0.5, -1), 100.0).m_csMinFireSize, "1.00");
    // Sizes are shown with two decimals, so what the field displays can differ slightly from the
    // stored value.
    EXPECT_EQ(CSimulationDialog(Settings(10, 2.345, -1), 100.0).m_csMinFireSize, "2.35");
    // A stored interval of 5 opens the dialog with auto-save ticked; there is no separate stored
    // flag to set.
    const CSimulationDialog d(Settings(25, 0.0, 5), 100.0);
    EXPECT_TRUE(d.m_bAutoSave);
    EXPECT_EQ(d.m_csAutoSaveInterval, "5");
    EXPECT_EQ(d.m_csIterations, "25");
    CModelSetting list = Settings(10, 0, -1);
    // In run mode 2 the fires come from an ignition list, so the iterations field is locked.
    list.m_nRunMode = 2;
    EXPECT_FALSE(CSimulationDialog(list, 100.0).m_bIterationsEditable);
}

TEST(SimulationDialog, RefusesEachBadFieldWithItsMessage) {
    struct Case {
        const char* minFireSize;
        const char* iterations;
        bool autoSave;
        const char* interval;
        // A list, because one OK can report several fields: with size and iterations both blank,
        // both messages appear, in the order of the checks.
        std::vector<std::string> messages;
        // When several fields fail, the focus ends on the last of them, as in the case with two
        // blanks, where it is the iterations field.
        int focus;
    };
    const std::vector<Case> cases = {
        {"", "10", false, "", {"The minimum fire size cannot be blank. Please enter 1.00 or greater."},
         CSimulationDialog::kMinFireSize},
        {"0.99", "10", false, "", {"The minimum fire size cannot be less than 1.00 ha."}, CSimulationDialog::kMinFireSize},
        {"1", "", false, "", {"The number of iterations is not specified."}, CSimulationDialog::kIterations},
        {"1", "0", false, "", {"The number of iterations must be an integer greater than zero."},
         CSimulationDialog::kIterations},
        {"1", "-4", false, "", {"The number of iterations must be an integer greater than zero."},
         CSimulationDialog::kIterations},
        {"", "", false, "",
         {"The minimum fire size cannot be blank. Please enter 1.00 or greater.",
          "The number of iterations is not specified."},
         CSimulationDialog::kIterations},
        {"1", "25", true, "0", {"The number of iterations for auto-save must be greater than 1."},
         CSimulationDialog::kAutoSaveInterval},
        {"1", "25", true, "30", {"The number of iterations for auto-save must be less than the total number of iterations."},
         CSimulationDialog::kAutoSaveInterval},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.minFireSize) + "|" + c.iterations + "|" + c.interval);
        // No case types 7 iterations or a size of 3.0, so if a refused OK stored anything, the
        // last two expectations would notice.
        CModelSetting stored = Settings(7, 3.0, -1);
        CSimulationDialog d(stored, 100.0);
        d.m_csMinFireSize = c.minFireSize;
        d.m_csIterations = c.iterations;
        d.m_bAutoSave = c.autoSave;
        d.m_csAutoSaveInterval = c.interval;
        CRecordingReporter reporter;
        EXPECT_FALSE(d.OnOK(stored, reporter));
        EXPECT_EQ(reporter.Messages(), c.messages);
        EXPECT_EQ(d.m_nFocus, c.focus);
        EXPECT_EQ(stored.m_nIterations, 7);
        EXPECT_EQ(stored.m_dMinFireSize, 3.0);
    }
}

// The proposal is a whole-number division by ten that never goes below 1: 25 gives 2, 1000 gives
// 100, and 7 would give 0 but is raised to 1.
TEST(SimulationDialog, TickingAutoSaveProposesATenthOfTheRun) {
    const std::vector<std::pair<const char*, const char*>> cases = {{"25", "2"}, {"7", "1"}, {"9", "1"}, {"10", "1"},
                                                                     {"1000", "100"}};
    for (const auto& [iterations, interval] : cases) {
        CSimulationDialog d(Settings(1, 0, -1), 100.0);
        // The proposal must follow the text in the field. The stored setting still says 1
        // iteration, which would give 1 in every case.
        d.m_csIterations = iterations;
        CRecordingReporter reporter;
        EXPECT_TRUE(d.OnAutoSaveChecked(reporter));
        EXPECT_EQ(d.m_csAutoSaveInterval, interval) << iterations;
    }
    CSimulationDialog d(Settings(1, 0, -1), 100.0);
    // Without a number of iterations there is nothing to take a tenth of, so the call fails and
    // the tick is taken off again.
    d.m_csIterations = "";
    CRecordingReporter reporter;
    EXPECT_FALSE(d.OnAutoSaveChecked(reporter));
    EXPECT_FALSE(d.m_bAutoSave);
}

TEST(SimulationDialog, OkStoresTheSettingsAndTheSeedChoice) {
    // Choice 0 sets all four "same" flags and choice 1 clears them, whatever the answers are;
    // their answers are the opposite of the expected result to prove it. Only choice 2 stores the
    // answers one by one.
    struct Case {
        int choice;
        std::array<bool, 4> answers;
        std::array<bool, 4> stored;
    };
    const std::vector<Case> cases = {
        {0, {false, false, false, false}, {true, true, true, true}},
        {1, {true, true, true, true}, {false, false, false, false}},
        {2, {true, false, true, false}, {true, false, true, false}},
    };
    for (const Case& c : cases) {
        CModelSetting s = Settings(10, 0, -1);
        CSimulationDialog d(s, 100.0);
        d.m_csMinFireSize = "2.5";
        d.m_csIterations = "25";
        d.m_bAutoSave = true;
        d.m_csAutoSaveInterval = "25";  // equal to the run's length is allowed
        d.m_nRandomChoice = c.choice;
        d.m_abSame = c.answers;
        CRecordingReporter reporter;
        ASSERT_TRUE(d.OnOK(s, reporter));
        EXPECT_TRUE(reporter.Messages().empty());
        EXPECT_EQ(s.m_dMinFireSize, 2.5);
        EXPECT_EQ(s.m_nIterations, 25);
        EXPECT_EQ(s.m_nAutoSaveInterval, 25);
        EXPECT_EQ(s.m_nRandomChoice, c.choice);
        // This order of the flags matches the order of m_abSame in the dialog: fire number,
        // location, weather, spread days.
        const std::array<bool, 4> stored = {s.m_bSameFireNumber, s.m_bSameLocation, s.m_bSameWeather,
                                            s.m_bSameSpreadDays};
        EXPECT_EQ(stored, c.stored) << c.choice;
    }
    // The settings start with auto-save on at 3. Unticking it has to overwrite that with -1, or
    // the next dialog would open with it ticked again.
    CModelSetting s = Settings(10, 0, 3);
    CSimulationDialog d(s, 100.0);
    d.m_bAutoSave = false;
    CRecordingReporter reporter;
    ASSERT_TRUE(d.OnOK(s, reporter));
    EXPECT_EQ(s.m_nAutoSaveInterval, -1);
}

TEST(SimulationDialog, PrecisionTargetIsCheckedAndStored) {
    CModelSetting settings;
    settings.m_nIterations = 1000;
    // A stored target above zero opens the dialog with the box ticked, and 0 stands for no target.
    settings.m_dUntilPrecision = 2.5;
    CSimulationDialog dialog(settings, 100.0);
    EXPECT_TRUE(dialog.m_bUntilPrecision);
    EXPECT_EQ(dialog.m_csUntilPrecision, "2.5");
    CRecordingReporter reporter;
    // Zero and negative values, one that is too large, a number with text behind it and a blank
    // field are all refused with the same range message.
    for (const char* bad : {"0", "-1", "101", "2x", ""}) {
        dialog.m_csUntilPrecision = bad;
        EXPECT_FALSE(dialog.OnOK(settings, reporter)) << bad;
        EXPECT_EQ(dialog.m_nFocus, CSimulationDialog::kUntilPrecision) << bad;
        // The reporter is shared by all passes and its messages pile up, so the newest one is
        // compared. An empty list has to stop the test first, because back() on it is undefined.
        ASSERT_FALSE(reporter.Messages().empty());
        EXPECT_EQ(reporter.Messages().back(), SimulationText(IDS_UNTIL_PRECISION_RANGE)) << bad;
    }
    EXPECT_EQ(settings.m_dUntilPrecision, 2.5);  // nothing stored by a refused OK
    // Fractions below 1 are accepted, so the lower limit is above zero but not 1.
    dialog.m_csUntilPrecision = "0.75";
    ASSERT_TRUE(dialog.OnOK(settings, reporter));
    EXPECT_EQ(settings.m_dUntilPrecision, 0.75);
    dialog.m_bUntilPrecision = false;  // unticked: no target, whatever the field holds
    dialog.m_csUntilPrecision = "junk";
    // The field is checked only while the box is ticked; otherwise this text would be refused just
    // as "2x" was.
    ASSERT_TRUE(dialog.OnOK(settings, reporter));
    EXPECT_EQ(settings.m_dUntilPrecision, 0.0);
}
