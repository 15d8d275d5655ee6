// The debug trace is written only into a private folder of the user's own, never through a link; the run
// log gathers the entries of every process.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/RunDiagnostics.h"
#include "platform/Folders.h"
#include "support/TestFiles.h"

using namespace ashvale;
namespace fs = std::filesystem;

TEST(DebugTrace, folder_is_made_private_and_unsafe_folders_are_refused) {
    test::TempFolder root;
    const fs::path made = fs::path(root.Path("state")) / "ashvale";
    ASSERT_TRUE(MakePrivateFolder(made.string()));
    struct stat st {};
    ASSERT_EQ(::stat(made.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    const fs::path shared = root.Path("shared");
    fs::create_directory(shared);
    fs::permissions(shared, fs::perms::all);  // anyone may write there
    const fs::path link = root.Path("link");
    fs::create_directory_symlink(made, link);
    for (const fs::path& unsafe : {shared, link}) EXPECT_FALSE(MakePrivateFolder(unsafe.string())) << unsafe;
}

TEST(DebugTrace, a_link_planted_at_the_trace_file_is_not_followed) {
    test::TempFolder root;
    const std::string victim = root.Write("victim.txt", "keep");
    const fs::path folder = fs::path(root.Path("state")) / "ashvale";
    ASSERT_TRUE(MakePrivateFolder(folder.string()));
    fs::create_symlink(victim, folder / "sim.log");
    CDebugTrace trace;
    EXPECT_FALSE(trace.OpenFor("_bp.asc", (folder / "sim.log").string()));
    trace.Write("trace");
    EXPECT_EQ(test::ReadText(victim), "keep");

    fs::remove(folder / "sim.log");
    ASSERT_TRUE(trace.OpenFor("_bp.asc", (folder / "sim.log").string()));
    trace.Write("S");
    trace.Close();
    EXPECT_EQ(test::ReadText((folder / "sim.log").string()), "S");
}

// A process of a shared run holds its log entries until they go to process 0, which appends them
// after its own, as they were written.
TEST(RunErrorLog, held_entries_reach_the_log_of_the_process_that_writes_it) {
    const std::string path = testing::TempDir() + "/held_log_" + std::to_string(::getpid()) + ".log";
    std::remove(path.c_str());
    CRunErrorLog writer, other;
    writer.SetPath(path);
    other.Hold(true);
    writer.Write("Simulate", "Err = 1 : first");
    other.Write("Simulate", "Err = 2 : from another process");
    other.Write("GetArea", "Err = 3 : again");
    writer.WriteEntries(other.TakeHeld());
    EXPECT_EQ(other.TakeHeld(), "");  // handed over once
    writer.WriteEntries(other.TakeHeld());
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "Simulate Err = 1 : first\nSimulate Err = 2 : from another process\nGetArea Err = 3 : again\n");
    std::remove(path.c_str());
}
