// Tests of the Run command's checks, grass variants and run-log bracket.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/Paths.h"
#include "platform/Reporter.h"
#include "platform/RunLog.h"
#include "platform/StringTable.h"
#include "simulation/RunCommand.h"
#include "simulation/SimulationStrings.h"
#include "support/RecordingEngine.h"

using namespace ashvale;

namespace {

// Reads the whole file in one go. A file that can't be opened gives an empty string, so a log that
// was never written shows up as a failed text comparison and not as an exception.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Inputs that pass all the checks of OnRun, so that a test changes just the one thing it is about.
// The inputs point at the fixture's own members and the simulation stub captures this, so a
// fixture must stay where it was built: a copy would still report to the first one's members.
struct RunFixture {
    CRecordingReporter reporter;
    RunLog log;
    test::RecordingEngine engine;
    std::map<int, std::string> o1a, o1b;
    CRunCommandInputs in;
    int simulations = 0;

    // The result is what the stubbed simulation returns; 1 is a normal completion, negative codes
    // are stops and errors.
    explicit RunFixture(int result = 1) {
        in.reporter = &reporter;
        in.dictionaryHasEmptyList = false;
        in.hasFuelGrid = true;
        in.hasWeatherList = true;
        in.reimportWeatherList = [] { return true; };
        in.weatherListPath = "/data/wx.csv";
        // Three seasons but two different percentages, as the grass variant test needs. The number
        // of entries has to agree with seasonCount below, or the curing check refuses the run.
        in.curing = {{1, 60}, {2, 60}, {3, 80}};
        in.seasonCount = 3;
        in.o1aVariants = &o1a;
        in.o1bVariants = &o1b;
        in.engine = &engine;
        // The run log's path is derived from the map's, so putting the test's name in the map file
        // gives each test its own log to read back.
        const std::string test = testing::UnitTest::GetInstance()->current_test_info()->name();
        in.bpMapFile = testing::TempDir() + "/" + test + "_Run_BP.ASC";
        in.statisticsFile = testing::TempDir() + "/stats.csv";
        in.runLog = &log;
        in.buildSettingsReport = [] { return std::string("REPORT\n"); };
        in.runSimulation = [this, result](const std::string&, std::time_t) {
            // The counter tells a run that was refused by a check (0) from one that got as far as
            // the simulation (1).
            ++simulations;
            return result;
        };
        std::time_t t = 1000000;
        // Each reading is 65 seconds after the one before: 1000065, then 1000130. Start and end
        // taken from successive readings therefore give an elapsed time of 0:00:01:05, whatever
        // the real clock says. The lambda is mutable because it advances its own copy of t.
        in.clock = [t]() mutable { return t += 65; };
    }
};

}  // namespace

// The log lands beside the map in the map's own letter case (a folder "Study/" is not "study/").
TEST(RunCommand, run_log_path_rule) {
    // An .asc extension in either case is replaced by .log. Other extensions are kept and .log is
    // added behind them, and a blank map name falls back to a fixed file name.
    EXPECT_EQ(RunLogPathFor("C:\\out\\bp.ASC"), "C:\\out\\bp.log");
    EXPECT_EQ(RunLogPathFor("C:\\out\\bp.tif"), "C:\\out\\bp.tif.log");
    EXPECT_EQ(RunLogPathFor(""), "newproject.log");
    EXPECT_EQ(RunLogPathFor("/Data/Study/BP.asc"), "/Data/Study/BP.log");
    // the option names a GeoTIFF map's run log as an ASCII one's
    EXPECT_EQ(RunLogPathFor("C:\\out\\bp.tif", true), "C:\\out\\bp.log");
    EXPECT_EQ(RunLogPathFor("/Data/BP.TIFF", true), "/Data/BP.log");
    // The option covers the .tif and .TIFF names above; another extension such as .img still gets
    // .log appended.
    EXPECT_EQ(RunLogPathFor("/Data/bp.img", true), "/Data/bp.img.log");
}

// A run in French: the closing lines stay English as they always were, unless the option asks for the
// whole log in the user's language; the times keep their form.
TEST(RunCommand, closing_block_in_the_users_language_with_the_option) {
    // The string table is one shared instance, so the language is put back to English before
    // anything is compared. The last comparison below depends on that, and so do later tests that
    // expect English messages.
    CStringTable::Instance().SetLanguage(Language::French);
    const std::string english = RunClosingBlock(0, 65, 1, false);
    const std::string french = RunClosingBlock(0, 65, 1, true);
    CStringTable::Instance().SetLanguage(Language::English);
    // Searching backwards from position 0 can only match at the very start, so this is a "begins
    // with" test. The time after the label is left out of the comparison.
    EXPECT_EQ(english.rfind("Simulation start time: \t", 0), 0u) << english;
    EXPECT_NE(english.find("Total elapsed time: \t0:00:01:05\n"), std::string::npos) << english;
    EXPECT_EQ(french.rfind("Heure de début de la simulation : \t", 0), 0u) << french;
    EXPECT_NE(french.find("Temps écoulé total : \t0:00:01:05\n"), std::string::npos) << french;
    EXPECT_EQ(RunClosingBlock(0, 65, 1, true), RunClosingBlock(0, 65, 1, false));  // in English: no change
}

// Each failing check shows its message attended; in batch the later checks quit with -1.
TEST(RunCommand, checks_in_order_with_batch_behaviour) {
    struct Case {
        const char* name;
        std::function<void(CRunCommandInputs&)> spoil;
        int message;
        bool batchQuits;
    };
    const Case cases[] = {
        {"dictionary", [](CRunCommandInputs& in) { in.dictionaryHasEmptyList = true; }, IDS_DICTIONARY_EMPTY, false},
        {"fuel grid", [](CRunCommandInputs& in) { in.hasFuelGrid = false; }, IDS_FUEL_GRID_FIRST, false},
        {"engine", [](CRunCommandInputs& in) { in.engineFailed = true; }, IDS_ENGINE_FAILED, false},
        {"weather", [](CRunCommandInputs& in) { in.hasWeatherList = false; }, IDS_NO_WEATHER_LIST, false},
        {"ignition table",
         [](CRunCommandInputs& in) {
             // Both settings are needed: the table is marked as out of date so that the run has to
             // generate it, and then the generator fails.
             in.ignitionTableCurrent = false;
             in.generateIgnitionTable = [] { return false; };
         },
         IDS_IGNITION_TABLE_FAILED, true},
        {"curing", [](CRunCommandInputs& in) { in.seasonCount = 4; }, IDS_CURING_INCONSISTENT, true},
        {"map name", [](CRunCommandInputs& in) { in.bpMapFile.clear(); }, IDS_MAP_NAME_BLANK, true},
        {"statistics name", [](CRunCommandInputs& in) { in.statisticsFile.clear(); }, IDS_STATISTICS_NAME_BLANK,
         true},
    };
    for (const Case& c : cases) {
        for (bool batch : {false, true}) {
            // A new fixture for every case and mode, because messages, engine calls and the quit
            // request would otherwise carry over from the previous pass.
            RunFixture f;
            c.spoil(f.in);
            f.in.batch = batch;
            EXPECT_EQ(OnRun(f.in), 0) << c.name;
            EXPECT_EQ(f.simulations, 0) << c.name;
            EXPECT_TRUE(f.engine.calls.empty()) << c.name << ": nothing may reach the engine";
            if (batch) {
                EXPECT_TRUE(f.reporter.Messages().empty()) << c.name;
                EXPECT_EQ(f.reporter.QuitRequested(), c.batchQuits) << c.name;
                if (c.batchQuits) {
                    EXPECT_EQ(f.reporter.QuitCode(), -1);
                }
            } else {
                // Stops the test here if there is no message, since the next line reads the first
                // element.
                ASSERT_EQ(f.reporter.Messages().size(), 1u) << c.name;
                EXPECT_EQ(f.reporter.Messages()[0], SimulationText(c.message)) << c.name;
            }
        }
    }
}

TEST(RunCommand, weather_import_failure_names_the_log) {
    RunFixture f;
    f.in.reimportWeatherList = [] { return false; };
    OnRun(f.in);
    ASSERT_EQ(f.reporter.Messages().size(), 1u);
    EXPECT_EQ(f.reporter.Messages()[0], "Unable to import fire weather list.  See /data/wx.csv.log for details.");
}

// Seasons 1 and 2 share 60 % and season 3 has 80 %, so two percentages times two grass types make
// four clones, not six. The comparison also fixes their order: 60 before 80, and O-1a before O-1b
// within each. Afterwards as many filters and fuel types are deleted as were cloned, and both
// variant maps are empty again.
TEST(RunCommand, one_grass_variant_per_curing_percent_and_cleanup) {
    RunFixture f;
    EXPECT_EQ(OnRun(f.in), 1);
    std::vector<std::string> clones;
    for (const std::string& call : f.engine.calls)
        if (call.rfind("FuelType_Clone", 0) == 0) clones.push_back(call);
    EXPECT_EQ(clones, (std::vector<std::string>{"FuelType_Clone O-1a O-1a_60", "FuelType_Clone O-1b O-1b_60",
                                                "FuelType_Clone O-1a O-1a_80", "FuelType_Clone O-1b O-1b_80"}));
    EXPECT_EQ(f.engine.Count("Filter_Delete"), 4);
    EXPECT_EQ(f.engine.Count("FuelType_Delete"), 4);
    EXPECT_TRUE(f.o1a.empty());
    EXPECT_TRUE(f.o1b.empty());
}

TEST(RunCommand, engine_errors_in_variants_are_dropped) {
    RunFixture f;
    // Makes the engine double fail on cloning. The run must go on to the simulation and return its
    // result without showing a message.
    f.engine.failOn = "FuelType_Clone";
    EXPECT_EQ(OnRun(f.in), 1);
    EXPECT_EQ(f.simulations, 1);
    EXPECT_TRUE(f.reporter.Messages().empty());
}

TEST(RunCommand, stopped_run_still_closes_the_log) {
    RunFixture f(-8);
    EXPECT_EQ(OnRun(f.in), -8);
    const std::string log = ReadFile(RunLogPathFor(f.in.bpMapFile));
    EXPECT_EQ(log.rfind("REPORT\n\nSimulation start time: \t", 0), 0u) << log;
    // The start time stands in the log twice: once in the opening part, which ends in dots, and
    // again at the head of the closing block.
    EXPECT_NE(log.find(" . . .\nSimulation start time: \t"), std::string::npos) << log;
    EXPECT_NE(log.find("Total elapsed time: \t0:00:01:05\nSimulation stopped by user pressing F5 key.\n"),
              std::string::npos)
        << log;
    ASSERT_EQ(f.reporter.Messages().size(), 1u);
    EXPECT_EQ(f.reporter.Messages()[0], "Simulation stopped by user pressing F5 key.");
}

TEST(RunCommand, success_hands_paths_to_views_and_batch_failure_quits) {
    struct Views : IRunResultViews {
        std::string shown;
        int hint = 0;
        void ShowRunResults(const std::string& s, const std::string& name, const std::string& bp) override {
            // The map is reduced to its file name, while the statistics path is recorded in full,
            // followed by the separate name argument.
            shown = s + "|" + name + "|" + FileNameOf(bp);
        }
        void UpdateAllViews(int h) override { hint = h; }
    } views;
    RunFixture ok;
    ok.in.views = &views;
    EXPECT_EQ(OnRun(ok.in), 1);
    EXPECT_EQ(views.shown, ok.in.statisticsFile + "|stats.csv|" + FileNameOf(ok.in.bpMapFile));
    EXPECT_EQ(views.hint, 300);

    RunFixture failed(-1);
    failed.in.batch = true;
    EXPECT_EQ(OnRun(failed.in), -1);
    EXPECT_TRUE(failed.reporter.Messages().empty());
    EXPECT_EQ(failed.reporter.QuitCode(), -1);
}

TEST(RunCommand, result_messages) {
    struct Case {
        int result;
        const char* message;
    };
    const Case cases[] = {
        {1, "Simulation completed normally."},
        {-1, "Unable to continue simulation due to errors from Caldrix."},
        {-2, "Unable to continue simulation due to error(s) found in the fire weather list."},
        {-3, "Unable to continue simulation due to error(s) with wind grids."},
        {-4, "Exceeded maximum number of tries to get fire of minimum size."},
        {-5, "Unable to continue simulation due to errors creating temporary files."},
        {-6, "Unable to continue simulation due to errors in the spread day calculation."},
        {-7, "Unable to continue simulation due to errors in the ignition table."},
        {-8, "Simulation stopped by user pressing F5 key."},
        {-99, "General failure of simulation."},
        {0, "General failure of simulation."},
    };
    // Both -99 and 0 get the general failure text, so a zero result must not be taken for success.
    for (const Case& c : cases) EXPECT_EQ(ResultMessage(c.result), c.message) << c.result;
}
