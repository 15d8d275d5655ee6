// What a run leaves beside its map tells how that map was made: inputs replaced while the project was
// read are listed (and refused with --strict); a run that leaves no results of its own keeps the earlier
// run's log and record in place; a stopped run says which iteration the files on disk hold.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "support/TestFiles.h"

namespace fs = std::filesystem;

namespace {

using Outcome = ashvale::test::CommandOutcome;

std::string Quoted(const fs::path& p) {
    return "'" + p.string() + "'";
}

Outcome Ashvale(const std::string& arguments) {
    return ashvale::test::RunShell(Quoted(ASHVALE_BINARY) + " " + arguments);
}

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

class RunEvidenceTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("ashvale_evidence_" + std::to_string(::getpid()));
        fs::remove_all(root);
        ASSERT_EQ(Ashvale("demo " + Quoted(root / "demo") + " --size 50 --iterations 6").exitCode, 0);
        project = root / "demo" / "demo.asv";
        outputs = root / "demo" / "outputs";
    }
    void TearDown() override { fs::remove_all(root); }

    /// The demo's text form with `edit` applied, made into the project `name` beside the demo.
    fs::path Variant(const std::string& name, const std::function<void(nlohmann::ordered_json&)>& edit) {
        const fs::path json = root / (name + ".json"), made = root / "demo" / (name + ".asv");
        EXPECT_EQ(Ashvale("project dump " + Quoted(project) + " -o " + Quoted(json)).exitCode, 0);
        nlohmann::ordered_json j = nlohmann::ordered_json::parse(Read(json));
        edit(j);
        std::ofstream(json) << j.dump(2);
        const Outcome created = Ashvale("project create " + Quoted(json) + " -o " + Quoted(made));
        EXPECT_EQ(created.exitCode, 0) << created.output;
        return made;
    }

    fs::path root, project, outputs;
};

}  // namespace

// A project whose weather zone grid can no longer be read runs, as it always did, without it; the
// replacement is in the run log, the run record and the summary, and each of run, batch and replicate
// refuses it with --strict.
TEST_F(RunEvidenceTest, replaced_inputs_are_reported_and_refused_when_strict) {
    std::ofstream(root / "demo" / "weather_zones.asc") << "ncols 5\nnrows garbage\n";
    const std::string replaced = "The weather zone grid " + (root / "demo" / "weather_zones.asc").string() + " is left out";

    const Outcome run = Ashvale("run " + Quoted(project) + " --quiet");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(Has(run.output, "the run used replaced inputs")) << run.output;
    EXPECT_TRUE(Has(run.output, replaced)) << run.output;
    const std::string log = Read(outputs / "bp.log");
    EXPECT_TRUE(Has(log, "Inputs replaced because they could not be read whole:\n\t")) << log;
    EXPECT_TRUE(Has(log, replaced));
    const auto record = nlohmann::json::parse(Read(outputs / "bp.run.json"));
    ASSERT_EQ(record["substitutions"].size(), 1u);
    EXPECT_TRUE(Has(record["substitutions"][0].get<std::string>(), replaced));

    const std::string map = Read(outputs / "bp.asc");
    std::ofstream(root / "list.txt") << project.string() << "\n";
    struct Case {
        std::string arguments, says;
    } cases[] = {
        {"run " + Quoted(project) + " --quiet --strict", "--strict: "},
        {"batch " + Quoted(root / "list.txt") + " --quiet --strict", "not run (strict)"},
        {"replicate " + Quoted(project) + " 2 --quiet --strict", "--strict: "},
    };
    for (const Case& c : cases) {
        const Outcome strict = Ashvale(c.arguments);
        EXPECT_NE(strict.exitCode, 0) << c.arguments << "\n" << strict.output;
        EXPECT_TRUE(Has(strict.output, c.says) && Has(strict.output, replaced)) << c.arguments << "\n" << strict.output;
    }
    EXPECT_EQ(Read(outputs / "bp.asc"), map);  // nothing ran
    EXPECT_FALSE(fs::exists(outputs / "bp_1.asc"));
}

// A run that ends before leaving any result keeps the earlier run's log and record beside its map (a
// later --seeds-from would otherwise redo the failed run) and writes its own under the failed run's name.
TEST_F(RunEvidenceTest, a_run_that_leaves_no_results_keeps_the_record_of_the_map_on_disk) {
    ASSERT_EQ(Ashvale("run " + Quoted(project) + " --quiet").exitCode, 0);
    const std::string map = Read(outputs / "bp.asc"), log = Read(outputs / "bp.log"),
                      record = Read(outputs / "bp.run.json");
    // Every fire below the minimum size: the run ends after 101 tries, before any auto-save.
    const fs::path failing = Variant("failing", [](nlohmann::ordered_json& j) {
        j["simulation"]["minimum_fire_size_ha"] = 1e9;
        j["simulation"]["auto_save_interval"] = -1;
    });
    const Outcome run = Ashvale("run " + Quoted(failing) + " --quiet");
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(Has(run.output, "bp.failed.log")) << run.output;
    EXPECT_EQ(Read(outputs / "bp.asc"), map);
    EXPECT_EQ(Read(outputs / "bp.log"), log);
    EXPECT_EQ(Read(outputs / "bp.run.json"), record);
    EXPECT_TRUE(Has(Read(outputs / "bp.failed.log"), "Simulation start time:"));
    EXPECT_EQ(nlohmann::json::parse(Read(outputs / "bp.failed.run.json"))["result"], -4);
    for (const auto& e : fs::directory_iterator(outputs))
        EXPECT_NE(e.path().filename().string()[0], '.') << "left behind: " << e.path();
}

// Ctrl-C after an auto-save: stderr says the files on disk hold that auto-save and are partial, and
// the run's record says so too.
TEST_F(RunEvidenceTest, a_stopped_run_says_which_iteration_the_files_hold) {
    const fs::path slow = Variant("slow", [](nlohmann::ordered_json& j) {
        j["simulation"]["iterations"] = 200000;
        j["simulation"]["auto_save_interval"] = 5;
    });
    fs::remove_all(outputs);
    const std::string errors = (root / "stderr.txt").string();
    const char* argv[] = {ASHVALE_BINARY, "run", slow.c_str(), "--quiet", "--threads", "2", nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, ASHVALE_BINARY, &actions, nullptr, const_cast<char**>(argv), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    for (int k = 0; k < 600 && !fs::exists(outputs / "bp.asc"); ++k)  // the first auto-save
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ::kill(pid, SIGTERM);
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 0);
    const std::string said = Read(errors);
    EXPECT_TRUE(Has(said, "stopped: the output files hold the results up to iteration ")) << said;
    EXPECT_TRUE(Has(said, "of 200000 (the last auto-save); they are partial")) << said;
    const auto record = nlohmann::json::parse(Read(outputs / "bp.run.json"));
    EXPECT_EQ(record["result"], -8);
    EXPECT_EQ(record["partial"], true);
    const int held = record["files_hold_iteration"];
    EXPECT_TRUE(held > 0 && held % 5 == 0) << held;
    EXPECT_TRUE(Has(said, "iteration " + std::to_string(held) + " of")) << said;
    EXPECT_TRUE(Has(Read(outputs / "bp.log"), "Simulation stopped")) << Read(outputs / "bp.log");
}

// An output that is a FIFO would block the run for ever (a stop request could not end it): it is
// refused before the run; a device named by its /dev path, such as /dev/null, is written as asked.
TEST_F(RunEvidenceTest, outputs_that_are_not_files_are_refused_unless_named_in_dev) {
    ASSERT_EQ(::mkfifo((outputs / "statistics.csv").c_str(), 0644), 0);
    const Outcome refused = Ashvale("run " + Quoted(project) + " --quiet");
    EXPECT_NE(refused.exitCode, 0);
    EXPECT_TRUE(Has(refused.output, (outputs / "statistics.csv").string() + " is a FIFO (named pipe), not a regular file"))
        << refused.output;
    EXPECT_FALSE(fs::exists(outputs / "bp.asc"));

    const fs::path devNull = Variant("devnull", [](nlohmann::ordered_json& j) { j["outputs"]["statistics"] = "/dev/null"; });
    const Outcome written = Ashvale("run " + Quoted(devNull) + " --quiet");
    EXPECT_EQ(written.exitCode, 0) << written.output;
    EXPECT_TRUE(fs::exists(outputs / "bp.asc"));
}
