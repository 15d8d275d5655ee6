// Commands that create files never overwrite or write through what is already there unless told to,
// and report what they could not do with a non-zero exit status.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/ChildProcess.h"
#include "support/TestFiles.h"

using namespace ashvale::app;
namespace fs = std::filesystem;
using ashvale::test::ReadText;

namespace {

class CommandSafetyTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        root = fs::temp_directory_path() / ("ashvale_cmdsafety_" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
        ASSERT_EQ(Run({"demo", (root / "demo").string(), "--size", "50", "--iterations", "2"}).exitCode, 0);
        transport = (root / "demo.asvT").string();
        ASSERT_EQ(Run({"transport", "export", (root / "demo" / "demo.asv").string(), transport}).exitCode, 0);
    }
    static void TearDownTestSuite() { fs::remove_all(root); }

    static ChildOutcome Run(std::vector<std::string> args) {
        args.insert(args.begin(), ASHVALE_BINARY);
        CSpawnLauncher launcher;
        return launcher.RunAndWait(args);
    }

    static fs::path root;
    static std::string transport;
};

fs::path CommandSafetyTest::root;
std::string CommandSafetyTest::transport;

TEST_F(CommandSafetyTest, transport_import_writes_nothing_through_a_planted_link) {
    const fs::path into = root / "import";
    fs::create_directories(into);
    const std::string victim = (root / "victim.asc").string();
    std::ofstream(victim) << "precious";
    fs::create_symlink(victim, into / "p_fuel.asc");
    fs::create_symlink(victim, into / "p.asv");
    const std::string project = (into / "p.asv").string();

    const ChildOutcome refused = Run({"transport", "import", transport, project});
    EXPECT_NE(refused.exitCode, 0);
    EXPECT_EQ(ReadText(victim), "precious");

    const ChildOutcome forced = Run({"transport", "import", transport, project, "--force"});
    EXPECT_EQ(forced.exitCode, 0);
    EXPECT_EQ(ReadText(victim), "precious");
    EXPECT_FALSE(fs::is_symlink(into / "p_fuel.asc"));
    EXPECT_FALSE(fs::is_symlink(project));
    EXPECT_GT(fs::file_size(into / "p_fuel.asc"), 100u);
    // the imported inputs are ordinary files of the user, not private temporary ones
    const mode_t mask = ::umask(0);
    ::umask(mask);
    struct stat st {};
    ASSERT_EQ(::stat((into / "p_fuel.asc").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0666u & ~mask);
    EXPECT_EQ(Run({"run", project}).exitCode, 0);
}

TEST_F(CommandSafetyTest, jobs_that_cannot_be_done_fail_cleanly) {
    // an empty batch job file runs nothing: that is a failure
    const std::string empty = (root / "empty.asvb").string();
    std::ofstream(empty).close();
    const ChildOutcome job = Run({empty});
    EXPECT_TRUE(job.exitAvailable);
    EXPECT_NE(job.exitCode, 0);

    // a demo whose outputs folder cannot be made: a message and status 1, not an abort
    const fs::path blocked = root / "blocked";
    fs::create_directories(blocked);
    std::ofstream(blocked / "outputs").close();
    const ChildOutcome demo = Run({"demo", blocked.string(), "--size", "50"});
    EXPECT_TRUE(demo.exitAvailable);
    EXPECT_EQ(demo.exitCode, 1);
}

// Every sub-command refuses an output that is one of its inputs, however it is spelled: the same
// name, another spelling of it, a link to it. It fails and the input keeps every byte.
TEST_F(CommandSafetyTest, no_sub_command_writes_over_its_own_input) {
    const fs::path demo = root / "demo";
    const fs::path work = root / "own_input";
    fs::create_directories(work / "sub");
    const std::string fbpTable = (work / "fbp.csv").string(), fwiTable = (work / "fwi.csv").string();
    std::ofstream(fbpTable) << "ID,FUELTYPE,FFMC,BUI,WS,WD,GS\n1,C2,90,60,20,0,0\n";
    std::ofstream(fwiTable) << "lat,long,mon,day,temp,rh,ws,prec\n55,-120,7,1,25,30,10,0\n";
    const std::string project = (demo / "demo.asv").string(), json = (work / "demo.json").string();
    ASSERT_EQ(ashvale::test::RunCapturing({ASHVALE_BINARY, "project", "dump", project, "-o", json}).exitCode, 0);
    const std::string fuels = (demo / "fuels.asc").string(), projection = (demo / "fuels.prj").string();
    // A batch job file is the project's path with "b": this list is the one for demo.asv.
    const std::string list = (demo / "demo.asvb").string();
    std::ofstream(list) << project << "\n";

    struct Case {
        std::vector<std::string> args;  ///< "OUT" stands for the output
        std::string input;              ///< the input that OUT names
    };
    const Case cases[] = {
        {{"fbp", fbpTable, "-o", "OUT"}, fbpTable},
        {{"fwi", fwiTable, "-o", "OUT"}, fwiTable},
        {{"render", fuels, "OUT"}, fuels},
        {{"render", fuels, "OUT"}, projection},  // the grid's projection is read with it
        {{"project", "dump", project, "-o", "OUT"}, project},
        {{"project", "dump", project, "-o", "OUT"}, fuels},  // a file the project reads
        {{"project", "create", json, "-o", "OUT"}, json},
        {{"project", "create", json, "-o", "OUT"}, fuels},
        {{"transport", "export", project, "OUT"}, project},
        {{"transport", "export", project, "OUT"}, (demo / "fire_weather.csv").string()},
        {{"transport", "import", transport, "OUT", "--force"}, transport},
        {{"grow", "--fuel", fuels, "--ignition", "522500,5482500", "--ffmc", "90", "--bui", "60", "--ws", "20", "--wd",
          "0", "--arrival", "OUT"},
         fuels},
        {{"grow", "--fuel", fuels, "--ignition", "522500,5482500", "--ffmc", "90", "--bui", "60", "--ws", "20", "--wd",
          "0", "--perimeter", "OUT"},
         projection},
        {{"batch", "OUT", "--force"}, list},  // its job file would be the list itself
    };
    for (const Case& c : cases) {
        const fs::path input(c.input);
        const fs::path link = work / ("link_to_" + input.filename().string());
        fs::remove(link);
        fs::create_symlink(input, link);
        const std::string spellings[] = {
            c.input, (input.parent_path() / ".." / input.parent_path().filename() / input.filename()).string(),
            link.string()};
        for (const std::string& out : spellings) {
            std::vector<std::string> args{ASHVALE_BINARY};
            for (const std::string& a : c.args) args.push_back(a == "OUT" ? out : a);
            SCOPED_TRACE(c.args[0] + " " + c.args[1] + " -> " + out);
            const std::string before = ReadText(c.input);
            const auto outcome = ashvale::test::RunCapturing(args);
            EXPECT_NE(outcome.exitCode, 0) << outcome.output;
            EXPECT_NE(outcome.output.find(fs::path(c.input).filename().string()), std::string::npos) << outcome.output;
            EXPECT_TRUE(ReadText(c.input) == before) << c.input << " changed";
            EXPECT_FALSE(fs::is_symlink(out) && !fs::exists(out));
        }
    }
}

// A calculator's output that cannot be written whole fails with the system's reason.
TEST_F(CommandSafetyTest, a_calculator_output_on_a_full_disk_fails_with_the_reason) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    const std::string table = (root / "fbp_full.csv").string();
    std::ofstream(table) << "ID,FUELTYPE,FFMC,BUI,WS,WD,GS\n1,C2,90,60,20,0,0\n";
    const auto outcome = ashvale::test::RunCapturing({ASHVALE_BINARY, "fbp", table, "-o", "/dev/full"});
    EXPECT_EQ(outcome.exitCode, 2);
    EXPECT_NE(outcome.output.find("No space left on device"), std::string::npos) << outcome.output;
}

}  // namespace
