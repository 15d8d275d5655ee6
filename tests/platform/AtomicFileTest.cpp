// Files replaced whole or not at all: the old content survives every failure, links are replaced
// rather than written through, and a failure names the file and the system's reason.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/resource.h>

#include "platform/AtomicFile.h"
#include "platform/TextFile.h"
#include "support/TestFiles.h"

using namespace ashvale;
using ashvale::test::ReadText;

namespace {

/// Lowers the largest file size this process may write, so that a write fails as on a full disk.
class FileSizeLimit {
public:
    // Lowers only the soft limit and leaves the hard one as it was, so that the destructor can
    // raise it again without special rights. The old limit is read first because it is both the
    // base of the new one and what gets restored.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        // By default SIGXFSZ ends the process when a write passes the limit. Once it is ignored,
        // the write fails with an error code instead, and the code under test can report it.
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_saved;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // The limit goes back before the signal handler, so the process is never under the low limit
    // with the default, fatal handling in force.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_handler);
    }

private:
    rlimit m_saved{};
    void (*m_handler)(int) = nullptr;
};

// Counts the direct entries of the folder, hidden ones too, so a leftover temporary whose name
// begins with a dot would raise the count.
size_t FilesIn(const std::string& folder) {
    size_t n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++n;
    return n;
}

}  // namespace

TEST(AtomicFile, replaces_the_target_whole_and_leaves_no_temporary) {
    test::TempFolder folder;
    const std::string target = folder.Write("bp.asc", "old");
    // The two rounds cover both ways of writing, through Write and through the stdio stream,
    // against the same target.
    for (bool stream : {false, true}) {
        AtomicFile file(target);
        ASSERT_TRUE(file.IsOpen()) << file.Error();
        // The temporary must lie in the target's own folder, because a rename is atomic only
        // within one file system.
        EXPECT_EQ(std::filesystem::path(file.TempPath()).parent_path(), std::filesystem::path(target).parent_path());
        EXPECT_EQ(std::filesystem::path(file.TempPath()).extension(), ".asc");
        if (stream)
            std::fputs("new by stream", file.Stream());
        else
            file.Write("new");
        EXPECT_EQ(ReadText(target), "old") << "a reader sees the old file until the commit";
        ASSERT_TRUE(file.Commit()) << file.Error();
        EXPECT_EQ(ReadText(target), stream ? "new by stream" : "new");
        // One entry means that the target is there and the temporary has gone.
        EXPECT_EQ(FilesIn(folder.Path("")), 1u);
        // Puts "old" back, so the stream round starts from the same content as the first.
        ASSERT_TRUE(WriteTextFile(target, "old"));
    }
}

TEST(AtomicFile, a_link_at_the_target_is_replaced_not_followed) {
    test::TempFolder folder;
    const std::string victim = folder.Write("fuel.asc", "input");
    const std::string target = folder.Path("out.asc");
    // out.asc is now a link to fuel.asc. Opening the target for writing would follow it and
    // overwrite the input.
    std::filesystem::create_symlink(victim, target);
    ASSERT_TRUE(WriteTextFile(target, "output"));
    EXPECT_EQ(ReadText(victim), "input");
    EXPECT_FALSE(std::filesystem::is_symlink(target));
    EXPECT_EQ(ReadText(target), "output");
}

TEST(AtomicFile, a_failed_write_keeps_the_old_file_and_says_why) {
    test::TempFolder folder;
    const std::string target = folder.Write("statistics.csv", "old table");
    // 65536 bytes against a limit of 4096, so neither way of writing can finish.
    const std::string big(64 * 1024, 'x');
    struct Case {
        const char* name;
        bool (*write)(const std::string& path, const std::string& text, std::string* error);
    };
    const Case cases[] = {
        {"whole text", [](const std::string& p, const std::string& t, std::string* e) { return WriteTextFile(p, t, e); }},
        {"stdio stream",
         [](const std::string& p, const std::string& t, std::string* e) {
             AtomicFile file(p);
             // The results of fputc are not looked at, so Commit alone has to notice that the
             // stream failed and return false.
             for (char c : t) std::fputc(c, file.Stream());
             bool ok = file.Commit();
             *e = file.Error();
             return ok;
         }},
    };
    for (const Case& c : cases) {
        std::string error;
        bool ok;
        {
            // The limit lives only in this block. The checks below, and any output the test
            // framework writes, run with the normal limit again.
            FileSizeLimit limit(4096);
            ok = c.write(target, big, &error);
        }
        EXPECT_FALSE(ok) << c.name;
        EXPECT_EQ(ReadText(target), "old table") << c.name;
        // The expected text is the target's path, not the temporary's, followed by the system's
        // message for EFBIG.
        EXPECT_EQ(error, target + ": File too large") << c.name;
        EXPECT_EQ(FilesIn(folder.Path("")), 1u) << c.name << ": the temporary file is removed";
    }
}

TEST(AtomicFile, errors_name_the_file_and_the_reason) {
    test::TempFolder folder;
    const std::string missing = folder.Path("no/such/folder/bp.asc");
    std::string error;
    EXPECT_FALSE(WriteTextFile(missing, "x", &error));
    EXPECT_EQ(error, missing + ": No such file or directory");

    // a device is written in place, never replaced by a file
    EXPECT_FALSE(WriteTextFile("/dev/full", "x", &error));
    // Every write to /dev/full fails with ENOSPC, which gives a full disk without filling one.
    EXPECT_EQ(error, "/dev/full: No space left on device");
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
    EXPECT_TRUE(WriteTextFile("/dev/null", "x"));
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));

    const std::string asFolder = folder.Path("sub");
    std::filesystem::create_directory(asFolder);
    EXPECT_FALSE(WriteTextFile(asFolder, "x", &error));
    EXPECT_EQ(error, asFolder + ": Is a directory");
    EXPECT_TRUE(std::filesystem::is_directory(asFolder));
}

TEST(AtomicFile, discarded_or_abandoned_files_leave_the_target_alone) {
    test::TempFolder folder;
    const std::string target = folder.Write("perimeters.dbf", "old");
    {
        // Neither committed nor discarded: the destructor at the end of the block has to drop the
        // temporary.
        AtomicFile file(target);
        file.Write("half");
    }
    {
        AtomicFile file(target);
        file.Write("half");
        file.Discard();
        // After Discard there is nothing left to put in place, so Commit reports failure instead
        // of replacing the target.
        EXPECT_FALSE(file.Commit());
    }
    EXPECT_EQ(ReadText(target), "old");
    EXPECT_EQ(FilesIn(folder.Path("")), 1u);
}
