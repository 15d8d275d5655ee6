// A run is evidence: the demo project with every output on and auto-saves gives the same files
// whatever the number of workers that computed it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "app/ChildProcess.h"
#include "support/RunOutputFiles.h"

using namespace ashvale::app;
namespace fs = std::filesystem;

namespace {

using Outputs = std::map<std::string, std::string>;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}


class ReproducibleRun : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        root = fs::temp_directory_path() / ("ashvale_repro_" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
        ASSERT_EQ(Run({"demo", (root / "demo").string(), "--size", "60", "--iterations", "30"}).exitCode, 0);
        project = (root / "demo" / "demo.asv").string();
    }
    static void TearDownTestSuite() { fs::remove_all(root); }

    static ChildOutcome Run(std::vector<std::string> args);
    static Outputs RunWith(std::vector<std::string> extra) {
        std::vector<std::string> args{"run", project};
        args.insert(args.end(), extra.begin(), extra.end());
        const ChildOutcome run = Run(args);
        EXPECT_EQ(run.exitCode, 0);
        return ashvale::test::ReadRunOutputs(root / "demo" / "outputs");
    }

    static fs::path root;
    static std::string project;
};

ChildOutcome ReproducibleRunRun(std::vector<std::string> args);
ChildOutcome ReproducibleRun::Run(std::vector<std::string> args) { return ReproducibleRunRun(std::move(args)); }
fs::path ReproducibleRun::root;
std::string ReproducibleRun::project;

ChildOutcome ReproducibleRunRun(std::vector<std::string> args) {
    args.insert(args.begin(), ASHVALE_BINARY);
    CSpawnLauncher launcher;
    return launcher.RunAndWait(args);
}

void ExpectSameFiles(const Outputs& expected, const Outputs& actual, const std::string& what) {
    ASSERT_EQ(expected.size(), actual.size()) << what;
    for (const auto& [name, text] : expected) {
        auto it = actual.find(name);
        ASSERT_NE(it, actual.end()) << what << ": " << name;
        EXPECT_TRUE(it->second == text) << what << ": " << name << " differs";
    }
}

}  // namespace

TEST_F(ReproducibleRun, one_two_and_eight_workers_write_the_same_files) {
    const Outputs one = RunWith({"--threads", "1"});
    ASSERT_GT(one.size(), 10u);
    ASSERT_GT(one.at("statistics.csv").size(), 500u);
    for (const char* workers : {"2", "8"}) ExpectSameFiles(one, RunWith({"--threads", workers}), workers);
}

// The demo project set to draw new seeds at every run ("Do a new run").
std::string NewRunProject(const fs::path& root, const std::string& project) {
    const fs::path json = root / "newrun.json", newProject = root / "demo" / "newrun.asv";
    if (fs::exists(newProject)) return newProject.string();
    EXPECT_EQ(ReproducibleRunRun({"project", "dump", project, "-o", json.string()}).exitCode, 0);
    std::string text = ReadFile(json);
    const size_t at = text.find("\"redo_last_run\"");
    EXPECT_NE(at, std::string::npos);
    if (at == std::string::npos) return {};
    text.replace(at, 15, "\"new_run\"");
    std::ofstream(json) << text;
    EXPECT_EQ(ReproducibleRunRun({"project", "create", json.string(), "-o", newProject.string()}).exitCode, 0);
    return newProject.string();
}

// A project that draws new seeds at every run: the record of a run gives them back, and the run redone
// from it writes the same files, even when started within the same second.
TEST_F(ReproducibleRun, a_run_redone_from_its_record_writes_the_same_files) {
    const std::string saved = project;
    project = NewRunProject(root, project);
    const Outputs first = RunWith({"--threads", "4"});
    const fs::path record = root / "first.run.json";
    fs::copy_file(root / "demo" / "outputs" / "bp.run.json", record, fs::copy_options::overwrite_existing);
    ExpectSameFiles(first, RunWith({"--threads", "2", "--seeds-from", record.string()}), "redone");
    project = saved;
}

// Replicates of a new-run project started one right after the other draw apart (they once shared the
// clock's second and so their seeds), and each is redone exactly from its own record.
TEST_F(ReproducibleRun, replicates_started_together_differ_and_each_is_redone_from_its_record) {
    const std::string saved = project;
    project = NewRunProject(root, project);
    const fs::path outputs = root / "demo" / "outputs";
    ASSERT_EQ(Run({"replicate", project, "12", "--quiet"}).exitCode, 0);
    std::set<std::string> maps;
    for (int k = 1; k <= 12; ++k) {
        char name[16];
        std::snprintf(name, sizeof name, "bp_%02d", k);
        const std::string map = ReadFile(outputs / (std::string(name) + ".asc"));
        ASSERT_FALSE(map.empty()) << name;
        maps.insert(map);
        if (k % 4 == 1) {  // a few redone: each gives back exactly its replicate's map
            ASSERT_EQ(Run({"run", project, "--quiet", "--seeds-from",
                           (outputs / (std::string(name) + ".run.json")).string()}).exitCode, 0);
            EXPECT_TRUE(ReadFile(outputs / "bp.asc") == map) << name << " redone differs";
        }
    }
    EXPECT_EQ(maps.size(), 12u);
    project = saved;
}
