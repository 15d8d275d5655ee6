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

// The demo writes over nothing of the user's in its folder unless told to.
TEST_F(CommandSafetyTest, demo_refuses_a_folder_holding_its_files_unless_forced) {
    const fs::path dir = root / "users_folder";
    for (const char* name : {"fuels.asc", "demo.asv", "fuels.prj"}) {
        SCOPED_TRACE(name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::ofstream(dir / name) << "the user's own";
        const auto refused = ashvale::test::RunCapturing({ASHVALE_BINARY, "demo", dir.string(), "--size", "50"});
        EXPECT_EQ(refused.exitCode, 1);
        EXPECT_NE(refused.output.find((dir / name).string()), std::string::npos) << refused.output;
        EXPECT_EQ(ReadText((dir / name).string()), "the user's own");
        EXPECT_FALSE(fs::exists(dir / (std::string(name) == "demo.asv" ? "fuels.asc" : "demo.asv")));
    }
    EXPECT_EQ(Run({"demo", dir.string(), "--size", "50", "--force"}).exitCode, 0);
    EXPECT_NE(ReadText((dir / "fuels.prj").string()), "the user's own");
}

// AddressSanitizer reserves terabytes of address space for its shadow memory: a build with it cannot
// run under an address-space limit.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSpaceLimits = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSpaceLimits = false;
#else
constexpr bool kAddressSpaceLimits = true;
#endif
#else
constexpr bool kAddressSpaceLimits = true;
#endif

// Changes a path of the project's text form (the first "key": "..." of it) and builds the project,
// under an address-space limit in KiB when one is given (and the build can run under one).
ashvale::test::CommandOutcome CreateWith(const std::string& json, const std::string& key, const std::string& path,
                                         const fs::path& project, int limitKb = 0) {
    std::string text = ReadText(json);
    const std::string quoted = "\"" + key + "\": \"";
    const size_t at = text.find(quoted);
    if (at == std::string::npos) return {};
    const size_t end = text.find('"', at + quoted.size());
    text = text.substr(0, at + quoted.size()) + path + text.substr(end);
    // beside the source, whose paths below its folder are relative to it
    const std::string changed = (fs::path(json).parent_path() / (project.filename().string() + ".json")).string();
    std::ofstream(changed) << text;
    if (!kAddressSpaceLimits) limitKb = 0;
    const std::string limit = "ulimit -v " + (limitKb > 0 ? std::to_string(limitKb) : std::string("unlimited"));
    return ashvale::test::RunCapturing({"/bin/sh", "-c", limit + " && exec \"$0\" \"$@\"", ASHVALE_BINARY, "project",
                                        "create", changed, "-o", project.string()});
}

// A few bytes declaring billions of cells are refused from the header, with the file and the size,
// wherever the grid is read; under a small memory limit nothing runs out of memory.
TEST_F(CommandSafetyTest, a_grid_declaring_more_cells_than_it_holds_is_refused_before_any_is_allocated) {
    const fs::path demo = root / "demo";
    const std::string header = "ncols 60000\nnrows 60000\nxllcorner 0\nyllcorner 0\ncellsize 1\nnodata_value -9\n1 2\n";
    ASSERT_EQ(header.size(), 79u);
    const std::string big = (root / "big.asc").string();
    std::ofstream(big) << header;
    const std::string json = (root / "big_source.json").string();
    ASSERT_EQ(ashvale::test::RunCapturing({ASHVALE_BINARY, "project", "dump", (demo / "demo.asv").string(), "-o", json})
                  .exitCode,
              0);
    auto expectRefused = [&](const ashvale::test::CommandOutcome& o, const fs::path& grid) {
        EXPECT_EQ(o.exitCode, 1) << o.output;
        EXPECT_NE(o.output.find(grid.string() + "\" declares 60000 x 60000 cells, more than its 79 bytes can hold"),
                  std::string::npos)
            << o.output;
        EXPECT_EQ(o.output.find("bad_alloc"), std::string::npos) << o.output;
    };
    expectRefused(CreateWith(json, "fuel_grid", big, root / "big.asv", 2000000), big);
    EXPECT_FALSE(fs::exists(root / "big.asv"));

    // a raster of another format holds its cells compressed: the bound is the memory (here 2 GB)
    const std::string tiff = (root / "big.tif").string();
    if (kAddressSpaceLimits && ashvale::test::RunCapturing({"gdal_create", "-of", "GTiff", "-ot", "Float32", "-outsize", "40000", "40000",
                                     "-co", "TILED=YES", "-co", "SPARSE_OK=YES", "-a_ullr", "0", "40000", "40000", "0",
                                     tiff})
            .exitCode == 0) {
        const auto o = CreateWith(json, "fuel_grid", tiff, root / "tiff.asv", 2000000);
        EXPECT_EQ(o.exitCode, 1) << o.output;
        EXPECT_NE(o.output.find(tiff + "\" declares 40000 x 40000 cells, which need 6400 MB of memory, more than the 2048 MB"),
                  std::string::npos)
            << o.output;
    }

    // a project whose fuel grid became such a file, run under a 2 GB address-space limit
    fs::copy_file(big, demo / "fuels.asc", fs::copy_options::overwrite_existing);
    expectRefused(ashvale::test::RunCapturing({"/bin/sh", "-c",
                                               kAddressSpaceLimits ? "ulimit -v 2000000 && exec \"$0\" \"$@\""
                                                                   : "exec \"$0\" \"$@\"",
                                               ASHVALE_BINARY, "run", "-q", (demo / "demo.asv").string()}),
                  demo / "fuels.asc");
}

// What is wrong is said, with the file: a bad batch job file, a grid that is there but is no grid, a
// landscape where nothing can burn; the run log names the project by its full path.
TEST_F(CommandSafetyTest, bad_inputs_are_named_with_what_is_wrong) {
    const fs::path demo = root / "demo";
    const fs::path jobs = root / "jobs";
    fs::create_directories(jobs / "folder.asvb");
    auto job = [&](const std::string& name, const std::string& bytes) {
        std::ofstream(jobs / name, std::ios::binary) << bytes;
        return (jobs / name).string();
    };
    auto pathRecord = [](const std::string& path) { return std::string(1, static_cast<char>(path.size())) + path; };
    const std::string self = (jobs / "self.asvb").string();
    struct Case {
        std::string job;
        const char* what;
    } cases[] = {
        {job("empty.asvb", ""), "is empty"},
        {job("cut.asvb", pathRecord((demo / "demo.asv").string()).substr(0, 12)), "ends before the project path"},
        {job("random.asvb", std::string("\x03\x8f\xc1\x07\x99\x10\xfe\x42\x00\x13", 10)), "is not a batch job file"},
        {(jobs / "folder.asvb").string(), "is a folder"},
        {job("self.asvb", pathRecord(self)), "is the job file itself"},
        {job("gone.asvb", pathRecord((jobs / "nothing.asv").string())), "No such file or directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.job);
        const auto outcome = ashvale::test::RunCapturing({ASHVALE_BINARY, c.job});
        EXPECT_EQ(outcome.exitCode, 255);
        EXPECT_NE(outcome.output.find(fs::path(c.job).filename().string()), std::string::npos) << outcome.output;
        EXPECT_NE(outcome.output.find(c.what), std::string::npos) << outcome.output;
    }

    const std::string json = (root / "source.json").string();
    ASSERT_EQ(ashvale::test::RunCapturing({ASHVALE_BINARY, "project", "dump", (demo / "demo.asv").string(), "-o", json})
                  .exitCode,
              0);
    std::ofstream(root / "not_a_grid.asc") << "this is no grid\n";
    const auto malformed = CreateWith(json, "fuel_grid", (root / "not_a_grid.asc").string(), root / "malformed.asv");
    EXPECT_EQ(malformed.exitCode, 1);
    EXPECT_NE(malformed.output.find("fuel grid " + (root / "not_a_grid.asc").string() + " cannot be read: "),
              std::string::npos)
        << malformed.output;
    EXPECT_EQ(malformed.output.find("Unable to find"), std::string::npos) << malformed.output;
    const auto missing = CreateWith(json, "fuel_grid", (root / "no_such_grid.asc").string(), root / "missing.asv");
    EXPECT_NE(missing.output.find("Unable to find FBP System fuel grid"), std::string::npos) << missing.output;

    // every cell NODATA
    std::string nothing = "ncols 50\nnrows 50\nxllcorner 520000\nyllcorner 5480000\ncellsize 100\nNODATA_value -9999\n";
    for (int r = 0; r < 50; ++r) {
        for (int c = 0; c < 50; ++c) nothing += "-9999 ";
        nothing += "\n";
    }
    fs::create_directories(root / "bare");
    std::ofstream(root / "bare" / "fuels.asc") << nothing;
    const fs::path bare = root / "bare" / "bare.asv";
    const auto created = CreateWith(json, "fuel_grid", (root / "bare" / "fuels.asc").string(), bare);
    EXPECT_EQ(created.exitCode, 0) << created.output;
    EXPECT_NE(created.output.find("has no burnable cell"), std::string::npos) << created.output;
    const auto run = ashvale::test::RunCapturing({ASHVALE_BINARY, "run", "-q", bare.string()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("fuels.asc has no burnable cell"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("ignition table"), std::string::npos) << run.output;

    // a project run by its name from its own folder
    ASSERT_EQ(ashvale::test::RunCapturing({"/bin/sh", "-c", "cd \"$0\" && exec \"$1\" run -q demo.asv", demo.string(),
                                           ASHVALE_BINARY})
                  .exitCode,
              0);
    EXPECT_NE(ReadText((demo / "outputs" / "bp.log").string()).find("Project:\n\t" + (demo / "demo.asv").string() + "\n"),
              std::string::npos);
}

}  // namespace
