// The hidden temporaries of killed writers are cleared by later writers; those of live writers and
// every other file stay.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "platform/AtomicFile.h"
#include "platform/HiddenTemporaries.h"
#include "platform/TextFile.h"
#include "support/TestFiles.h"

using namespace ashvale;
namespace fs = std::filesystem;

namespace {

// The id of a process that has ended: what a killed writer's temporaries carry.
std::string EndedProcess() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return std::to_string(child);
}

}  // namespace

TEST(HiddenTemporaries, names_of_temporaries_and_of_other_files) {
    const std::string made = TemporaryNameFor("out/", "bp", ".asc");
    EXPECT_EQ(made.rfind("out/.bp.ashvale-" + std::to_string(::getpid()) + "-", 0), 0u) << made;
    EXPECT_TRUE(IsTemporaryName(fs::path(made).filename().string())) << made;
    EXPECT_EQ(TemporaryMaker(fs::path(made).filename().string()), ::getpid());
    struct Case {
        const char* name;
        bool temporary;
    };
    const Case cases[] = {
        {".bp.ashvale-12-Ab12Cd.tmp.asc", true},     {".FF.shp.ashvale-7-Zz12Yy.tmp", true},
        {".x.tmp.ashvale-9-Ab12Cd.tmp.prj", true},   {".bp.ashvale-12-Ab12C.tmp.asc", false},
        {".bp.ashvale--Ab12Cd.tmp.asc", false},      {"bp.ashvale-12-Ab12Cd.tmp.asc", false},
        {".ashvale-12-Ab12Cd.tmp", false},           {".bp.ashvale-12-Ab12Cd.tmpx", false},
        {".FF.shp.layer", false},                    {".hidden", false},
        {"notes.tmp", false},
        // a user's files named like temporaries of another program
        {".photos.20240101.tmp", false},             {".report.draft123.tmp.docx", false},
        {".bp.Ab12Cd34.tmp.asc", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsTemporaryName(c.name), c.temporary) << c.name;

    // A target name as long as the system allows still gets a temporary name the system accepts.
    test::TempFolder folder;
    const std::string longName(250, 'n');
    const std::string longTemp = TemporaryNameFor(folder.Path(""), longName, ".asc");
    EXPECT_LE(fs::path(longTemp).filename().string().size(), 255u);
    EXPECT_TRUE(IsTemporaryName(fs::path(longTemp).filename().string()));
    ASSERT_TRUE(WriteTextFile(folder.Path(longName + ".asc"), "grid\n"));
    EXPECT_EQ(test::ReadText(folder.Path(longName + ".asc")), "grid\n");
}

TEST(HiddenTemporaries, leftovers_go_once_no_writer_claims_the_folder) {
    const std::string ended = EndedProcess();
    const std::string leftovers[] = {".bp.ashvale-" + ended + "-Ab12Cd.tmp.asc", ".bp.ashvale-" + ended + "-Ab12Cd.tmp.prj",
                                     ".FF.shp.ashvale-" + ended + "-Zz12Yy.tmp", ".FF.shx.ashvale-" + ended + "-Qq12Ww.tmp"};
    auto leave = [&leftovers](const test::TempFolder& folder) {  // what a killed writer leaves
        folder.Write(leftovers[0], "half a grid");
        folder.Write(leftovers[1], "its projection");
        fs::create_directory(folder.Path(leftovers[2]));
        folder.Write(leftovers[2] + "/FF.dbf", "half a layer");
        fs::create_symlink(".FF.shp.layer/FF.shx", folder.Path(leftovers[3]));
    };
    // What is not this program's, or not left behind: a user's look-alikes (a folder too), and the
    // temporary of a writer that is still at work in another process.
    const std::string alive = ".fi.asc.ashvale-" + std::to_string(::getppid()) + "-Xy12Zw.tmp";
    auto leaveOthers = [&alive](const test::TempFolder& folder) {
        fs::create_directories(folder.Path(".photos.20240101.tmp/2024"));
        folder.Write(".photos.20240101.tmp/2024/a.jpg", "photo");
        folder.Write(".report.draft123.tmp.docx", "draft");
        folder.Write(".bp.Ab12Cd34.tmp.asc", "an older program's");
        folder.Write(alive, "being written");
    };
    const std::string others[] = {".photos.20240101.tmp/2024/a.jpg", ".report.draft123.tmp.docx",
                                  ".bp.Ab12Cd34.tmp.asc", alive};
    auto present = [](const test::TempFolder& folder, const std::string& name) {
        return fs::symlink_status(folder.Path(name)).type() != fs::file_type::not_found;
    };
    const std::string kept[] = {".hidden", "notes.tmp", "bp.asc"};

    // The first file written into a folder by this process clears it, as a run clears what a killed
    // run left there; other files stay.
    test::TempFolder folder;
    leave(folder);
    leaveOthers(folder);
    for (const std::string& name : kept) folder.Write(name, name);
    ASSERT_TRUE(WriteTextFile(folder.Path("statistics.csv"), "table\n"));
    for (const std::string& name : leftovers) EXPECT_FALSE(present(folder, name)) << name;
    for (const std::string& name : others) EXPECT_TRUE(present(folder, name)) << name;
    for (const std::string& name : kept) EXPECT_EQ(test::ReadText(folder.Path(name)), name);

    // Later ones leave the folder alone; and no clearing touches it while a writer is at work (in
    // this process or another).
    leave(folder);
    AtomicFile live(folder.Path("fi_mean.asc"));
    ASSERT_TRUE(live.IsOpen());
    for (const std::string& name : leftovers) EXPECT_TRUE(present(folder, name)) << name;
    EXPECT_FALSE(RemoveLeftovers(folder.Path("")));
    EXPECT_TRUE(fs::exists(live.TempPath()));
    for (const std::string& name : leftovers) EXPECT_TRUE(present(folder, name)) << name;
    live.Write("grid");
    ASSERT_TRUE(live.Commit());
    EXPECT_TRUE(RemoveLeftovers(folder.Path("")));
    for (const std::string& name : leftovers) EXPECT_FALSE(present(folder, name)) << name;
    for (const std::string& name : kept) EXPECT_EQ(test::ReadText(folder.Path(name)), name);
    EXPECT_EQ(test::ReadText(folder.Path("fi_mean.asc")), "grid");
}
