// Replication: numbered names, the log, the refusal of an unsaved project, names restored afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/AppStrings.h"
#include "app/Replication.h"
#include "platform/Reporter.h"
#include "platform/TimeFormat.h"
#include "project/ModelSetting.h"

using namespace ashvale;
using namespace ashvale::app;

namespace {

// The tests run the replication code with its launcher and reporter replaced by recorders, so no
// process starts. PrepareReplicateNames, ApplyReplicateNames and RestoreNames work on one
// CModelSetting and are called in that order: the plain names are numbered for a replicate and put
// back afterwards. RunReplication does this for a whole series, writing a project copy through
// `writeProject` for each launch. The launcher below reads the job during the call and reports the
// same outcome each time, so the tests can compare the jobs with the files written.
class RecordingLauncher : public IProcessLauncher {
public:
    ChildOutcome RunAndWait(const std::vector<std::string>& argv) override {
        jobs.push_back(ReadBatchJob(argv.at(1)));
        return {true, 0, true, 0};
    }
    std::vector<std::string> jobs;
};

// Covers the kinds of name that numbering must tell apart: with an extension, without one (tfc90),
// set but switched off (off.asc), and not set at all, such as m_csBurnIterationFile.
CModelSetting Outputs() {
    CModelSetting s;
    s.m_csBPMapFile = "C:\\r\\bp.asc";
    s.m_csStatisticsFile = "C:\\r\\stats.csv";
    s.m_csPerimeterFile = "C:\\r\\FF.shp";
    s.m_advFI.m_bAverage = 1;
    s.m_advFI.m_csAverageFile = "C:\\r\\fi_mean.asc";
    s.m_advFI.m_csMinimumFile = "C:\\r\\off.asc";  // switched off: never numbered
    s.m_advTFC.m_bPercentile3 = 1;
    s.m_advTFC.m_csPercentile3File = "C:\\r\\tfc90";
    return s;
}

// The number is padded to the digits of the replicate count, not of the index: 12 replicates give
// _01, 10000 give _00007. It goes before the extension, or at the end of a name that has none.
TEST(Replication, numbered_names_by_count) {
    struct Case {
        int replicates, index;
        const char *bpMap, *project, *noExtension;
    } cases[] = {
        {5, 3, "C:\\r\\bp_3.asc", "C:\\p\\x_3.asv", "C:\\r\\tfc90_3"},
        {12, 1, "C:\\r\\bp_01.asc", "C:\\p\\x_01.asv", "C:\\r\\tfc90_01"},
        {100, 1, "C:\\r\\bp_001.asc", "C:\\p\\x_001.asv", "C:\\r\\tfc90_001"},
        {100, 100, "C:\\r\\bp_100.asc", "C:\\p\\x_100.asv", "C:\\r\\tfc90_100"},
        {10000, 7, "C:\\r\\bp_00007.asc", "C:\\p\\x_00007.asv", "C:\\r\\tfc90_00007"},
    };
    for (const Case& c : cases) {
        CModelSetting s = Outputs();
        s.m_nReplicates = c.replicates;
        PrepareReplicateNames(s, "C:\\p\\x.asv");
        ApplyReplicateNames(s, c.index);
        EXPECT_EQ(s.m_csBPMapFile, c.bpMap);
        EXPECT_EQ(s.m_csReplicateProject, c.project);
        EXPECT_EQ(s.m_advTFC.m_csPercentile3File, c.noExtension);
        EXPECT_EQ(s.m_advFI.m_csMinimumFile, "C:\\r\\off.asc");
        EXPECT_TRUE(s.m_csBurnIterationFile.empty());  // not set: stays empty
        RestoreNames(s);
        EXPECT_EQ(s.m_csBPMapFile, "C:\\r\\bp.asc");
        EXPECT_EQ(s.m_csPerimeterFile, "C:\\r\\FF.shp");
        EXPECT_EQ(s.m_csReplicateProject, c.project);  // keeps the last numbered name
    }
    // An .asv ending is dropped whatever its case; another extension stays in the log's name.
    EXPECT_EQ(ReplicationLogPathFor("/p/x.ASV"), "/p/x.Replicate.log");
    EXPECT_EQ(ReplicationLogPathFor("/p/x.prj"), "/p/x.prj.Replicate.log");
}

TEST(Replication, runs_every_replicate_and_restores_the_names) {
    const auto dir = std::filesystem::temp_directory_path() / ("ashvale_repl_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string project = (dir / "x.asv").string();

    CModelSetting s = Outputs();
    s.m_csBPMapFile = (dir / "bp.asc").string();
    s.m_nReplicates = 12;
    RecordingLauncher launcher;
    CRecordingReporter reporter;
    std::vector<std::string> written;
    ReplicationInputs in;
    in.projectPath = project;
    in.settings = &s;
    in.reporter = &reporter;
    in.environment.executable = "/bin/ashvale";
    in.environment.launcher = &launcher;
    // A clock that stands still makes the start, run and end times equal, so one formatted time
    // serves for the whole expected log.
    in.environment.clock = [] { return std::time_t{1700000000}; };
    // Captures `s` by reference and notes the map name at the moment of writing, which shows that
    // the names were numbered before the copy was saved. It creates a real file so that the later
    // deletion can be checked.
    in.writeProject = [&](const std::string& path) {
        written.push_back(path + " " + s.m_csBPMapFile);
        std::ofstream(path) << "project";
    };
    ASSERT_TRUE(RunReplication(in));

    ASSERT_EQ(written.size(), 12u);
    EXPECT_EQ(written[0], (dir / "x_01.asv").string() + " " + (dir / "bp_01.asc").string());
    EXPECT_EQ(written[11], (dir / "x_12.asv").string() + " " + (dir / "bp_12.asc").string());
    EXPECT_EQ(launcher.jobs.front(), (dir / "x_01.asv").string());
    EXPECT_FALSE(std::filesystem::exists(dir / "x_05.asv"));  // each copy is deleted after its run
    EXPECT_EQ(s.m_csBPMapFile, (dir / "bp.asc").string());
    EXPECT_EQ(s.m_nReplicates, 12);
    EXPECT_TRUE(reporter.Messages().empty());
    EXPECT_EQ(reporter.WaitCursorDepth(), 0);

    std::ifstream logFile(dir / "x.Replicate.log");
    std::stringstream log;
    log << logFile.rdbuf();
    const std::string t = FormatLogTime(1700000000);
    EXPECT_EQ(log.str().rfind("Replication start time: " + t + "\nSimulation: " + (dir / "x_01.asv").string(), 0), 0u);
    EXPECT_NE(log.str().find("Run completed at " + t + " with code 0.\nReplication complete at: " + t + "\n"),
              std::string::npos);
    std::filesystem::remove_all(dir);
}

TEST(Replication, unsaved_project_is_refused) {
    CModelSetting s = Outputs();
    s.m_nReplicates = 3;
    RecordingLauncher launcher;
    CRecordingReporter reporter;
    ReplicationInputs in;
    // projectPath is left empty, which is what marks the project as unsaved.
    in.settings = &s;
    in.reporter = &reporter;
    in.environment.launcher = &launcher;
    in.writeProject = [](const std::string&) { FAIL() << "nothing is written"; };
    EXPECT_FALSE(RunReplication(in));
    EXPECT_EQ(reporter.Messages(), std::vector<std::string>{AppText(IDS_APP_REPLICATION_SAVE_FIRST)});
    EXPECT_TRUE(launcher.jobs.empty());
    EXPECT_EQ(s.m_csBPMapFile, "C:\\r\\bp.asc");
}

}  // namespace

TEST(Replication, dialog_number_is_a_whole_number_from_2_to_99999) {
    // An expected 0 stands for a refusal. Blanks around the number are accepted, while a minus
    // sign, an exponent or a trailing letter refuses the whole text; 99999 passes and 100000 does
    // not.
    const std::vector<std::pair<std::string, int>> cases = {
        {"2", 2}, {" 12 ", 12}, {"99999", 99999}, {"1", 0}, {"100000", 0}, {"", 0}, {"-5", 0}, {"1e3", 0}, {"7x", 0},
    };
    for (const auto& [text, expected] : cases) {
        int value = 0;
        EXPECT_EQ(ashvale::app::ParseReplicates(text, value), expected != 0) << text;
        if (expected) {
            EXPECT_EQ(value, expected) << text;
        }
    }
    // A count outside 2 to 99999 is replaced by 100 as the starting value; 12 is kept.
    EXPECT_EQ(ashvale::app::InitialReplicates(0), 100);
    EXPECT_EQ(ashvale::app::InitialReplicates(1), 100);
    EXPECT_EQ(ashvale::app::InitialReplicates(12), 12);
    EXPECT_EQ(ashvale::app::InitialReplicates(100000), 100);
}
