// Batch runs: the list, the job file, the second instance's exit codes and the batch log.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "app/AppStrings.h"
#include "app/BatchRun.h"
#include "platform/Reporter.h"
#include "platform/TimeFormat.h"

using namespace ashvale;
using namespace ashvale::app;

namespace {

// Checks a batch run from its list file to its log without starting the program in most tests. The
// fixture gives each test a scratch folder, a fixed clock and a fake launcher; RunBatch writes a
// job file for a listed project, and the fake reads that file to pick the exit code it returns.
// The tests then compare the log text, the launcher's recorded calls and the reporter's messages.
// Tests of child processes, and of one that cannot start, use the real CSpawnLauncher instead.
std::string Slurp(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

/// Plays the second instance: reads the job file it is given and answers with the exit code set for
/// the project it names.
class FakeLauncher : public IProcessLauncher {
public:
    ChildOutcome RunAndWait(const std::vector<std::string>& argv) override {
        calls.push_back(argv);
        ChildOutcome o;
        o.started = true;
        o.exitAvailable = true;
        // The job has to be read during the call, since RunBatch deletes it once the run ends;
        // at() throws if no job path was passed.
        const std::string project = ReadBatchJob(argv.at(1));
        auto it = exitCodes.find(project);
        // A project without an entry keeps the default exit code of ChildOutcome, which the log
        // test sees as 0.
        if (it != exitCodes.end()) o.exitCode = it->second;
        return o;
    }
    std::map<std::string, int> exitCodes;
    std::vector<std::vector<std::string>> calls;
};

class BatchRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep tests that run at the same time out of each
        // other's folders.
        dir = std::filesystem::temp_directory_path() /
              ("ashvale_batch_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        env.executable = "/opt/ashvale/bin/ashvale";
        env.launcher = &launcher;
        // With time standing still, start, run and completion lines all carry one known time, so a
        // whole log can be compared as text.
        env.clock = [] { return std::time_t{1700000000}; };
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // The temporary stream closes at the end of its statement, so the text is on disk before the
    // path is returned. A folder within name must already exist.
    std::string Make(const std::string& name, const std::string& text = "x") {
        std::string p = (dir / name).string();
        std::ofstream(p) << text;
        return p;
    }

    std::filesystem::path dir;
    FakeLauncher launcher;
    BatchEnvironment env;
    CRecordingReporter reporter;
};

// A .txt ending in either case is replaced by .log, while another extension stays and .log follows
// it. Job names just gain a "b".
TEST(BatchRunNames, log_and_job_names) {
    EXPECT_EQ(BatchLogPathFor("/b/list.txt"), "/b/list.log");
    EXPECT_EQ(BatchLogPathFor("/b/LIST.TXT"), "/b/LIST.log");
    EXPECT_EQ(BatchLogPathFor("/b/list.csv"), "/b/list.csv.log");
    EXPECT_EQ(BatchLogPathFor("/b/list"), "/b/list.log");
    EXPECT_EQ(BatchJobPathFor("/p/x.asv"), "/p/x.asvb");
}

TEST_F(BatchRunTest, log_lines_of_good_missing_blank_and_failing_entries) {
    const std::string good = Make("good.asv");
    const std::string failing = Make("fails.asv");
    const std::string missing = (dir / "missing.asv").string();
    launcher.exitCodes[failing] = -1;
    // CRLF line endings, a blank line, and a last line without a line feed.
    const std::string list = Make("LIST.TXT", good + "\r\n" + missing + "\n\n" + failing);

    // False comes from the missing and blank entries, not from the exit code -1, as the next test
    // shows.
    EXPECT_FALSE(RunBatch(list, env, reporter));

    const std::string t = FormatLogTime(1700000000);
    const std::string expected = "Starting batch: " + list + "\nstart time: " + t + "\n" +
                                 "Simulation: " + good + " at " + t + "\nRun completed at " + t + " with code 0.\n" +
                                 "Simulation: " + missing + " at " + t + "\n\t*** Error: input file does not exist\n" +
                                 "Simulation:  at " + t + "\n\t*** Error: input file does not exist\n" +
                                 "Simulation: " + failing + " at " + t + "\nRun completed at " + t +
                                 " with code -1.\n\t*** Errors were detected ***\n" + "Batch complete at: " + t + "\n";
    EXPECT_EQ(Slurp((dir / "LIST.log").string()), expected);
    // Four lines give two launches: the missing file and the blank line are logged as errors
    // without reaching the launcher.
    ASSERT_EQ(launcher.calls.size(), 2u);
    EXPECT_EQ(launcher.calls[0], (std::vector<std::string>{env.executable, good + "b"}));
    EXPECT_FALSE(std::filesystem::exists(good + "b"));  // job files are deleted after the run
    EXPECT_EQ(reporter.Messages(), std::vector<std::string>{AppText(IDS_APP_BATCH_ERRORS)});
}

TEST_F(BatchRunTest, a_failing_run_alone_is_still_a_normal_completion) {
    const std::string failing = Make("fails.asv");
    launcher.exitCodes[failing] = -1;
    EXPECT_TRUE(RunBatch(Make("list.txt", failing + "\n"), env, reporter));
    EXPECT_NE(Slurp((dir / "list.log").string()).find("\t*** Errors were detected ***\n"), std::string::npos);
    EXPECT_EQ(reporter.Messages(), std::vector<std::string>{AppText(IDS_APP_BATCH_NORMAL)});
}

TEST_F(BatchRunTest, missing_list_and_unstartable_instance) {
    const std::string t = FormatLogTime(1700000000);
    const std::string list = (dir / "none.txt").string();
    EXPECT_FALSE(RunBatch(list, env, reporter));
    // The log is created even when the list cannot be opened, and it ends at the error with no
    // completion line.
    EXPECT_EQ(Slurp((dir / "none.log").string()),
              "Starting batch: " + list + "\nstart time: " + t + "\nError opening batch file\n");

    CSpawnLauncher real;
    env.launcher = &real;
    env.executable = (dir / "no-such-program").string();
    const std::string project = Make("p.asv");
    CBatchLog log;
    log.Create((dir / "entry.log").string());
    EXPECT_FALSE(RunProjectEntry(project, log, env));
    EXPECT_EQ(Slurp(log.Path()), "Simulation: " + project + " at " + t + "\nCreateProcess failed (2)\n");
    EXPECT_TRUE(std::filesystem::exists(project + "b"));  // left behind, as the run could not start
}

TEST_F(BatchRunTest, a_long_path_is_one_entry_and_an_existing_job_file_is_kept_unless_allowed) {
    std::filesystem::create_directories(dir / std::string(200, 'd'));
    // The entry is 200 + 1 + 104 = 305 characters below dir, yet each name in it stays under the
    // usual 255-byte limit of a file name.
    const std::string longPath = Make(std::string(200, 'd') + "/" + std::string(100, 'p') + ".asv");
    const std::string taken = Make("taken.asv");
    const std::string someoneElses = Make("taken.asvb", "not a job");
    const std::string list = Make("list.txt", longPath + "\n" + taken + "\n");

    EXPECT_FALSE(RunBatch(list, env, reporter));
    // Only the long path was launched; the second project was refused because its job file name
    // was taken.
    ASSERT_EQ(launcher.calls.size(), 1u);
    EXPECT_EQ(launcher.calls[0].at(1), longPath + "b");
    EXPECT_EQ(Slurp(someoneElses), "not a job");
    EXPECT_NE(Slurp((dir / "list.log").string()).find("\t*** Error: " + someoneElses + " exists"), std::string::npos);

    env.overwriteJobFiles = true;  // the user said yes
    EXPECT_TRUE(RunBatch(list, env, reporter));
    // The fake's calls add up over both runs: one from the first, two from the second.
    EXPECT_EQ(launcher.calls.size(), 3u);
}

// The exit byte 255 reads as -1 and 3 stays 3. A child killed by a signal has started but has no
// exit status, so the code in that row is not compared.
TEST(ChildProcess, exit_status_is_read_as_a_signed_byte) {
    CSpawnLauncher launcher;
    struct Case {
        const char* script;
        bool available;
        int code;
    } cases[] = {{"exit 0", true, 0}, {"exit 255", true, -1}, {"exit 3", true, 3}, {"kill -9 $$", false, 0}};
    for (const Case& c : cases) {
        ChildOutcome o = launcher.RunAndWait({"/bin/sh", "-c", c.script});
        EXPECT_TRUE(o.started) << c.script;
        EXPECT_EQ(o.exitAvailable, c.available) << c.script;
        if (c.available) {
            EXPECT_EQ(o.exitCode, c.code) << c.script;
        }
    }
    // Arguments reach the child unchanged: no shell sees them.
    ChildOutcome o = launcher.RunAndWait({"/bin/sh", "-c", "test \"$1\" = 'a b;$(x)' && exit 7", "sh", "a b;$(x)"});
    // The word "sh" becomes $0 and the odd text $1; 7 is returned only if the text arrived whole,
    // as a failed test would give 1.
    EXPECT_EQ(o.exitCode, 7);
}

TEST(BatchJob, job_file_holds_the_project_path) {
    const std::string job = (std::filesystem::temp_directory_path() / "ashvale_job_test.asvb").string();
    // The space would cut the path short if it were read word by word, and %d would be altered if
    // it served as a printf format.
    WriteBatchJob(job, "C:\\p\\x y%d.asv");
    EXPECT_EQ(ReadBatchJob(job), "C:\\p\\x y%d.asv");
    std::filesystem::remove(job);
}

}  // namespace
