// The hidden temporaries of killed writers are cleared by later writers; those of live writers and
// every other file stay.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/AtomicFile.h"
#include "platform/HiddenTemporaries.h"
#include "platform/TextFile.h"
#include "support/TestFiles.h"

using namespace ashvale;
namespace fs = std::filesystem;

TEST(HiddenTemporaries, names_of_temporaries_and_of_other_files) {
    const std::string made = TemporaryNameFor("out/", "bp", ".asc");
    EXPECT_EQ(made.rfind("out/.bp.", 0), 0u) << made;
    EXPECT_TRUE(IsTemporaryName(fs::path(made).filename().string())) << made;
    struct Case {
        const char* name;
        bool temporary;
    };
    const Case cases[] = {
        {".bp.Ab12Cd34.tmp.asc", true},   {".FF.shp.Zz12Yy34.tmp", true},  {".x.tmp.Ab12Cd34.tmp.prj", true},
        {".bp.Ab12Cd3.tmp.asc", false},    {".bp.Ab12-d34.tmp.asc", false}, {"bp.Ab12Cd34.tmp.asc", false},
        {".Ab12Cd34.tmp", false},          {".bp.Ab12Cd34.tmpx", false},    {".FF.shp.layer", false},
        {".hidden", false},                {"notes.tmp", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsTemporaryName(c.name), c.temporary) << c.name;
}

TEST(HiddenTemporaries, leftovers_go_once_no_writer_claims_the_folder) {
    const std::string leftovers[] = {".bp.Ab12Cd34.tmp.asc", ".bp.Ab12Cd34.tmp.prj", ".FF.shp.Zz12Yy34.tmp",
                                     ".FF.shx.Qq12Ww34.tmp"};
    auto leave = [&leftovers](const test::TempFolder& folder) {  // what a killed writer leaves
        folder.Write(leftovers[0], "half a grid");
        folder.Write(leftovers[1], "its projection");
        fs::create_directory(folder.Path(leftovers[2]));
        folder.Write(leftovers[2] + "/FF.dbf", "half a layer");
        fs::create_symlink(".FF.shp.layer/FF.shx", folder.Path(leftovers[3]));
    };
    auto present = [](const test::TempFolder& folder, const std::string& name) {
        return fs::symlink_status(folder.Path(name)).type() != fs::file_type::not_found;
    };
    const std::string kept[] = {".hidden", "notes.tmp", "bp.asc"};

    // The first file written into a folder by this process clears it, as a run clears what a killed
    // run left there; other files stay.
    test::TempFolder folder;
    leave(folder);
    for (const std::string& name : kept) folder.Write(name, name);
    ASSERT_TRUE(WriteTextFile(folder.Path("statistics.csv"), "table\n"));
    for (const std::string& name : leftovers) EXPECT_FALSE(present(folder, name)) << name;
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
