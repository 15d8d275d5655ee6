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

}  // namespace
