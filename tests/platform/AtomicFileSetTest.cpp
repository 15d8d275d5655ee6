// Files that are read together are replaced together: a writer killed at any moment leaves the names
// of one published state, never a mix; a finished one leaves plain files and nothing hidden.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/AtomicFileSet.h"
#include "support/TestFiles.h"

using namespace ashvale;
namespace fs = std::filesystem;

namespace {

const char* const kNames[] = {"FF.shp", "FF.shx", "FF.dbf"};
const std::vector<std::string> kExtensions = {".shp", ".shx", ".dbf", ".cpg"};  // (of a shapefile)

/// Fills the staging folder with state `n`: each file names its state, their sizes change, and the
/// .cpg is there in odd states only.
void Stage(const AtomicFileSet& set, int n) {
    const std::string state = "state " + std::to_string(n) + " ";
    for (const char* name : kNames) std::ofstream(set.StagingFolder() + "/" + name) << state << std::string(n % 7 * 100, 'x');
    const std::string cpg = set.StagingFolder() + "/FF.cpg";
    if (n % 2)
        std::ofstream(cpg) << state;
    else
        fs::remove(cpg);
}

int StateIn(const std::string& text) {
    return text.rfind("state ", 0) == 0 ? std::atoi(text.c_str() + 6) : -1;
}

/// The state that the names in the folder give (-1: no .shp), or a description of the mix they give.
std::string StateOf(const test::TempFolder& folder, int& state) {
    state = fs::exists(folder.Path("FF.shp")) ? StateIn(test::ReadText(folder.Path("FF.shp"))) : -1;
    std::string mix;
    for (const char* name : {"FF.shx", "FF.dbf", "FF.cpg"}) {
        const bool there = fs::exists(folder.Path(name));
        const int its = there ? StateIn(test::ReadText(folder.Path(name))) : -1;
        const bool optional = std::string(name) == "FF.cpg" || state < 0;
        if ((there || !optional) && its != state)
            mix += std::string(name) + (there ? " of state " + std::to_string(its) : " missing") + "; ";
    }
    return mix.empty() ? mix : "FF.shp of state " + std::to_string(state) + ", " + mix;
}

std::string HiddenEntries(const test::TempFolder& folder) {
    std::string names;
    for (const auto& entry : fs::directory_iterator(folder.Path("")))
        if (entry.path().filename().string()[0] == '.') names += entry.path().filename().string() + " ";
    return names;
}

/// A writer that goes on publishing states from `first` on, and sometimes finishes its set and
/// starts the next one, until it is killed.
[[noreturn]] void PublishUntilKilled(const std::string& target, int first) {
    for (int n = first; n < first + 100000;) {
        AtomicFileSet set(target, kExtensions);
        for (int k = 0; k < 3; ++k) {
            Stage(set, n++);
            if (!set.Publish()) ::_exit(2);
        }
        Stage(set, n++);
        if (!set.Commit()) ::_exit(3);
    }
    ::_exit(0);
}

/// Finishes the set with state `n` in a process of its own, as a run of the program does (a process
/// clears a folder of leftovers once).
[[noreturn]] void Finish(const std::string& target, int n) {
    AtomicFileSet set(target, kExtensions);
    Stage(set, n);
    ::_exit(set.Commit() ? 0 : 3);
}

/// The exit status of a child process that ran `work`; -signal when a signal ended it.
template <typename Work>
int InChild(Work work, int killAfterMicroseconds = -1) {
    const pid_t pid = ::fork();
    if (pid == 0) work();
    if (pid < 0) return -1000;
    if (killAfterMicroseconds >= 0) {
        ::usleep(static_cast<useconds_t>(killAfterMicroseconds));
        ::kill(pid, SIGKILL);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFSIGNALED(status) ? -WTERMSIG(status) : WEXITSTATUS(status);
}

}  // namespace

TEST(AtomicFileSet, published_states_switch_whole_and_finish_as_plain_files) {
    test::TempFolder folder;
    const std::string target = folder.Path("FF.shp");
    int state = 0;
    {
        AtomicFileSet old(target, kExtensions);  // a finished set to replace
        Stage(old, 1);
        ASSERT_TRUE(old.Commit()) << old.Error();
    }
    {
        AtomicFileSet set(target, kExtensions);
        ASSERT_TRUE(set.IsOpen()) << set.Error();
        EXPECT_EQ(set.StagingPath(), set.StagingFolder() + "/FF.shp");
        for (int n : {2, 3}) {
            Stage(set, n);
            EXPECT_EQ(StateOf(folder, state), "");
            EXPECT_EQ(state, n - 1) << "a reader sees the state published before";
            ASSERT_TRUE(set.Publish()) << set.Error();
            EXPECT_EQ(StateOf(folder, state), "");
            EXPECT_EQ(state, n);
            EXPECT_EQ(fs::read_symlink(folder.Path("FF.shx")), ".FF.shp.layer/FF.shx");
            EXPECT_EQ(fs::exists(folder.Path("FF.cpg")), n % 2 == 1);
        }
        Stage(set, 4);
        ASSERT_TRUE(set.Commit()) << set.Error();
        EXPECT_FALSE(set.IsOpen());
        EXPECT_TRUE(set.Commit());
        EXPECT_FALSE(set.Publish());
    }
    EXPECT_EQ(StateOf(folder, state), "");
    EXPECT_EQ(state, 4);
    for (const char* name : kNames) EXPECT_FALSE(fs::is_symlink(folder.Path(name))) << name;
    EXPECT_FALSE(fs::exists(fs::symlink_status(folder.Path("FF.cpg"))));
    EXPECT_EQ(HiddenEntries(folder), "");

    {  // a writer that stops without finishing keeps what it published last
        AtomicFileSet set(target, kExtensions);
        Stage(set, 5);
        ASSERT_TRUE(set.Publish());
        Stage(set, 6);
    }
    EXPECT_EQ(StateOf(folder, state), "");
    EXPECT_EQ(state, 5);
    EXPECT_EQ(HiddenEntries(folder), ".FF.shp.layer ");
}

TEST(AtomicFileSet, one_file_is_replaced_as_a_file_and_failures_name_the_target) {
    test::TempFolder folder;
    const std::string target = folder.Write("p.gpkg", "old");
    {
        AtomicFileSet set(target, kExtensions);
        std::ofstream(set.StagingPath()) << "new";
        std::ofstream(set.StagingPath() + "-wal") << "working";
        EXPECT_EQ(test::ReadText(target), "old");
        ASSERT_TRUE(set.Publish()) << set.Error();
        EXPECT_EQ(test::ReadText(target), "new");
        EXPECT_FALSE(fs::is_symlink(target));
        std::ofstream(set.StagingPath()) << "final";
        ASSERT_TRUE(set.Commit()) << set.Error();
    }
    EXPECT_EQ(test::ReadText(target), "final");
    EXPECT_FALSE(fs::exists(target + "-wal"));
    EXPECT_EQ(HiddenEntries(folder), "");

    AtomicFileSet missing(folder.Path("no/such/FF.shp"));
    EXPECT_FALSE(missing.IsOpen());
    EXPECT_EQ(missing.Error(), folder.Path("no/such/FF.shp") + ": No such file or directory");
    AtomicFileSet empty(folder.Path("FF.shp"));
    EXPECT_FALSE(empty.Commit()) << "a library that wrote nothing";
    EXPECT_EQ(empty.Error(), folder.Path("FF.shp") + ": No such file or directory");
    EXPECT_FALSE(fs::exists(folder.Path("FF.shp")));
}

TEST(AtomicFileSet, a_writer_killed_at_any_moment_leaves_one_whole_state) {
    test::TempFolder folder;
    const std::string target = folder.Path("FF.shp");
    ASSERT_EQ(InChild([&] { Finish(target, 1); }), 0);
    std::mt19937 random(20261218);
    std::uniform_int_distribution<int> delay(0, 15000);  // microseconds: a few states of a writer
    int last = 0;
    for (int kill = 1; kill <= 40; ++kill) {
        const int us = delay(random);
        SCOPED_TRACE("killed after " + std::to_string(us) + " us");
        ASSERT_EQ(InChild([&] { PublishUntilKilled(target, kill * 1000000); }, us), -SIGKILL)
            << "the writer failed before it was killed";
        int state = -1;
        ASSERT_EQ(StateOf(folder, state), "");
        EXPECT_GE(state, last) << "a published state never goes back";
        last = state;
    }
    // The next writer clears what the killed ones left and finishes as plain files.
    ASSERT_EQ(InChild([&] { Finish(target, 98); }), 0);
    int state = -1;
    EXPECT_EQ(StateOf(folder, state), "");
    EXPECT_EQ(state, 98);
    EXPECT_FALSE(fs::exists(fs::symlink_status(folder.Path("FF.cpg"))));
    EXPECT_EQ(HiddenEntries(folder), "");
}
