// Clean-ups and companions touch only what the program made: a run and a transport import keep a
// user's files that look like temporaries (in the output folder and in the temporary folder) and a
// user's own QGIS style beside an output, and an import leaves nothing of its own in the temporary
// folder.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {

std::string Quoted(const fs::path& p) {
    return "'" + p.string() + "'";
}

int Ashvale(const std::string& arguments, const fs::path& temporaryFolder) {
    const std::string command =
        "TMPDIR=" + Quoted(temporaryFolder) + " " + Quoted(ASHVALE_BINARY) + " " + arguments + " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A user's files named as other programs name their temporaries.
void PlantLookAlikes(const fs::path& folder) {
    fs::create_directories(folder / ".photos.20240101.tmp" / "2024");
    std::ofstream(folder / ".photos.20240101.tmp" / "2024" / "a.jpg") << "photo";
    std::ofstream(folder / ".report.draft123.tmp.docx") << "draft";
}

void ExpectLookAlikes(const fs::path& folder) {
    EXPECT_TRUE(fs::exists(folder / ".photos.20240101.tmp" / "2024" / "a.jpg")) << folder;
    EXPECT_TRUE(fs::exists(folder / ".report.draft123.tmp.docx")) << folder;
}

}  // namespace

TEST(CleanUp, runs_and_imports_keep_the_users_look_alike_files_and_leave_nothing_behind) {
    const fs::path root = fs::temp_directory_path() / ("ashvale_cleanup_" + std::to_string(::getpid()));
    fs::remove_all(root);
    const fs::path temporary = root / "tmp", demo = root / "demo";
    fs::create_directories(temporary);
    ASSERT_EQ(Ashvale("demo " + Quoted(demo) + " --size 50 --iterations 3", temporary), 0);
    PlantLookAlikes(demo / "outputs");
    PlantLookAlikes(temporary);
    // the user's own QGIS style of the BP map, saved where QGIS saves a layer's default style
    const std::string mine = "<!DOCTYPE qgis>\n<qgis version=\"3.22.0\"><!-- my classes --></qgis>\n";
    std::ofstream(demo / "outputs" / "bp.qml") << mine;

    ASSERT_EQ(Ashvale("run " + Quoted(demo / "demo.asv") + " --quiet", temporary), 0);
    ExpectLookAlikes(demo / "outputs");
    std::ifstream style(demo / "outputs" / "bp.qml");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(style), {}), mine);
    std::ifstream ours(demo / "outputs" / "FF.qml");  // the program's own, written beside the perimeters
    EXPECT_NE(std::string(std::istreambuf_iterator<char>(ours), {}).find("written by Ashvale"), std::string::npos);
    ASSERT_EQ(Ashvale("transport export " + Quoted(demo / "demo.asv") + " " + Quoted(root / "t.asvT"), temporary), 0);
    ASSERT_EQ(Ashvale("transport import " + Quoted(root / "t.asvT") + " " + Quoted(root / "imported.asv"), temporary), 0);
    ExpectLookAlikes(temporary);

    std::string left;
    for (const auto& e : fs::directory_iterator(temporary)) {
        const std::string name = e.path().filename().string();
        if (name != ".photos.20240101.tmp" && name != ".report.draft123.tmp.docx") left += name + " ";
    }
    EXPECT_EQ(left, "") << "left in the temporary folder";
    fs::remove_all(root);
}
