// Outputs never destroy and never lie: a full disk or a read-only output folder fails the run with the
// file named and the old outputs intact; an output that is an input is refused; a run killed at any
// moment leaves only files that read.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cpl_error.h>
#include <gdal.h>
#include <ogr_api.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <chrono>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "support/TestFiles.h"

namespace fs = std::filesystem;

namespace {

using Outcome = ashvale::test::CommandOutcome;
const auto Shell = ashvale::test::RunShell;

std::string Quoted(const fs::path& p) {
    return "'" + p.string() + "'";
}

std::string Binary() {
    return Quoted(ASHVALE_BINARY);
}

std::map<std::string, std::string> FilesOf(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::directory_iterator(folder)) {
        if (!e.is_regular_file()) continue;
        std::ifstream in(e.path(), std::ios::binary);
        files[e.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return files;
}

class OutputSafetyTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("ashvale_safety_" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
        ASSERT_EQ(Shell(Binary() + " demo " + Quoted(root / "demo") + " --size 50 --iterations 4").exitCode, 0);
        project = root / "demo" / "demo.asv";
        outputs = root / "demo" / "outputs";
        ASSERT_EQ(Run().exitCode, 0);  // the previous run's outputs, which must survive
        before = FilesOf(outputs);
        before.erase("bp.log");  // the run log is rewritten by every run
    }
    void TearDown() override {
        if (mounted) ::umount2(outputs.c_str(), MNT_DETACH);
        std::error_code ec;
        fs::permissions(outputs, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(root, ec);
    }

    Outcome Run(const std::string& prefix = "") {
        return Shell(prefix + Binary() + " run " + Quoted(project) + " --threads 2");
    }

    /// Moves the outputs onto a file system of their own, just large enough for them (and a little);
    /// false where this process may not mount.
    bool MountSmallFileSystem() {
        const fs::path saved = root / "saved";
        fs::rename(outputs, saved);
        fs::create_directory(outputs);
        uintmax_t bytes = 0;
        for (const auto& e : fs::directory_iterator(saved)) bytes += 4096 + (e.is_regular_file() ? e.file_size() : 0);
        options = "size=" + std::to_string(bytes + (256 << 10));
        if (::mount("tmpfs", outputs.c_str(), "tmpfs", 0, options.c_str()) != 0) {
            fs::remove(outputs);
            fs::rename(saved, outputs);
            return false;
        }
        mounted = true;
        for (const auto& e : fs::directory_iterator(saved)) fs::copy(e.path(), outputs / e.path().filename());
        return true;
    }

    void ExpectOldOutputsIntact() {
        std::map<std::string, std::string> after = FilesOf(outputs);
        for (const auto& [name, bytes] : before) {
            ASSERT_TRUE(after.count(name)) << name;
            EXPECT_TRUE(after[name] == bytes) << name << " changed";
        }
    }

    fs::path root, project, outputs;
    std::map<std::string, std::string> before;
    bool mounted = false;
    std::string options;  ///< of the small file system
};

TEST_F(OutputSafetyTest, a_full_disk_fails_the_run_names_the_file_and_keeps_the_old_outputs) {
    Outcome run;
    const bool mountable = MountSmallFileSystem();
    if (mountable) {
        Shell("dd if=/dev/zero of=" + Quoted(outputs / "filler") + " bs=4k");  // fill what is left
        run = Run();
    } else {
        // No mount here: a file size limit of 16 kB fails the grids (the small tables still fit) with
        // the error a full disk gives them.
        run = Run("trap '' XFSZ; ulimit -f 32; ");
        before = {{"bp.asc", before["bp.asc"]}};
    }
    EXPECT_NE(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find(mountable ? "bp.asc: No space left on device" : "bp.asc: File too large"),
              std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("BP map: "), std::string::npos);
    ExpectOldOutputsIntact();
    if (!mountable) {  // (on the full disk the run log itself has no room)
        EXPECT_NE(Shell("cat " + Quoted(outputs / "bp.log")).output.find("Simulation outputs could not be written."),
                  std::string::npos);
    }
}

TEST_F(OutputSafetyTest, a_read_only_output_folder_fails_the_run_and_keeps_the_old_outputs) {
    if (::geteuid() == 0) {
        if (!MountSmallFileSystem()) GTEST_SKIP() << "root without mount: permissions do not stop it";
        ASSERT_EQ(::mount("tmpfs", outputs.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, options.c_str()), 0);
    } else {
        fs::permissions(outputs, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
    }
    // found before the first iteration, naming the folder and the system's reason
    const Outcome run = Run();
    EXPECT_NE(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("The output folder " + outputs.string() + " cannot be written (" + outputs.string() +
                              ": "),
              std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("BP map: "), std::string::npos);
    ExpectOldOutputsIntact();
}

TEST_F(OutputSafetyTest, an_output_that_is_an_input_or_another_output_is_refused) {
    const fs::path demo = root / "demo";
    const std::string json = Shell(Binary() + " project dump " + Quoted(project)).output;
    fs::create_symlink(demo / "fire_weather.csv", demo / "weather_link.csv");
    struct Case {
        const char* key;      // output setting changed
        std::string path;     // its new path
        const char* victim;   // the file it must not overwrite
    };
    const Case cases[] = {
        {"bp_map", (demo / "outputs" / ".." / "fuels.asc").string(), "fuels.asc"},
        {"statistics", (demo / "weather_link.csv").string(), "fire_weather.csv"},
        {"statistics", (demo / "outputs" / "BI.csv").string(), "outputs/BI.csv"},
        // every file the project reads, distributions, dictionary and companions included
        {"bp_map", (demo / "spread_days.csv").string(), "spread_days.csv"},
        {"statistics", (demo / "burn_hours_summer.csv").string(), "burn_hours_summer.csv"},
        {"statistics", (demo / "demo.dic").string(), "demo.dic"},
        {"burn_iterations", (demo / "elevation.prj").string(), "elevation.prj"},
        {"replay_list", (demo / "fire_zones.prj").string(), "fire_zones.prj"},
        // every file the run writes beside an output
        {"statistics", (demo / "outputs" / "bp.log").string(), "outputs/bp.log"},
        {"statistics", (demo / "outputs" / "bp.run.json").string(), "outputs/bp.run.json"},
        {"burn_iterations", (demo / "outputs" / "bp.prj").string(), "outputs/bp.prj"},
        {"replay_list", (demo / "outputs" / "FF.dbf").string(), "outputs/FF.dbf"},
        {"statistics", (demo / "outputs" / "fi_mean.prj").string(), "outputs/fi_mean.prj"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const std::string key = std::string("\"") + c.key + "\": \"";
        const size_t at = json.find(key);
        ASSERT_NE(at, std::string::npos);
        const size_t end = json.find('"', at + key.size());
        std::ofstream(root / "changed.json") << json.substr(0, at + key.size()) + c.path + json.substr(end);
        const std::string victim = Shell("cat " + Quoted(demo / c.victim)).output;
        const Outcome created =
            Shell(Binary() + " project create " + Quoted(root / "changed.json") + " -o " + Quoted(root / "changed.asv") + " --force");
        EXPECT_NE(created.exitCode, 0);
        EXPECT_NE(created.output.find(c.path), std::string::npos) << created.output;
        EXPECT_FALSE(fs::exists(root / "changed.asv"));
        EXPECT_EQ(Shell("cat " + Quoted(demo / c.victim)).output, victim);
    }

    // A link made after the project was saved: the run itself refuses before writing anything.
    const std::string key = "\"bp_map\": \"";
    const size_t at = json.find(key);
    const size_t end = json.find('"', at + key.size());
    const fs::path later = demo / "outputs" / "later.asc";
    std::ofstream(root / "later.json") << json.substr(0, at + key.size()) + later.string() + json.substr(end);
    ASSERT_EQ(Shell(Binary() + " project create " + Quoted(root / "later.json") + " -o " + Quoted(project) + " --force").exitCode, 0);
    fs::remove(later);  // (the outputs check leaves it empty)
    fs::create_symlink(demo / "fuels.asc", later);
    const std::string fuels = Shell("cat " + Quoted(demo / "fuels.asc")).output;
    const Outcome run = Run();
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.output.find("later.asc is the input file " + (demo / "fuels.asc").string()), std::string::npos)
        << run.output;
    EXPECT_EQ(Shell("cat " + Quoted(demo / "fuels.asc")).output, fuels);
}

std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

uint32_t BigEndian32(const std::string& b, size_t at) {
    uint32_t v = 0;
    for (size_t k = 0; k < 4; ++k) v = (v << 8) | static_cast<unsigned char>(b[at + k]);
    return v;
}

uint32_t LittleEndian32(const std::string& b, size_t at) {
    uint32_t v = 0;
    for (size_t k = 4; k-- > 0;) v = (v << 8) | static_cast<unsigned char>(b[at + k]);
    return v;
}

/// Why the files of a shapefile are not of one state: the .shp and .shx as long as their headers say,
/// as many .dbf records as .shx entries. OGR reads a mixed set without a word when the .dbf is the
/// longer one.
std::string MixedShapefile(const fs::path& shp) {
    const std::string main = Bytes(shp), index = Bytes(fs::path(shp).replace_extension(".shx")),
                      table = Bytes(fs::path(shp).replace_extension(".dbf"));
    if (main.size() < 100 || index.size() < 100 || table.size() < 32)
        return "sizes .shp " + std::to_string(main.size()) + ", .shx " + std::to_string(index.size()) + ", .dbf " +
               std::to_string(table.size());
    if (BigEndian32(main, 24) * 2ull != main.size()) return ".shp shorter or longer than its header says";
    if (BigEndian32(index, 24) * 2ull != index.size()) return ".shx shorter or longer than its header says";
    const size_t entries = (index.size() - 100) / 8;
    if (LittleEndian32(table, 4) != entries)
        return ".dbf has " + std::to_string(LittleEndian32(table, 4)) + " records, .shx " + std::to_string(entries);
    return "";
}

/// Why a finished output file would not read: empty when GDAL/OGR (grids, shapefiles) or a line
/// reader (tables: whole lines only) reads it completely. GDAL's own reason comes with its failures.
std::string Unreadable(const fs::path& file) {
    const std::string ext = file.extension().string();
    CPLPushErrorHandler(CPLQuietErrorHandler);
    CPLErrorReset();
    auto because = [](const std::string& what) {
        const std::string gdal = CPLGetLastErrorMsg();
        CPLPopErrorHandler();
        return gdal.empty() || what.empty() ? what : what + " (" + gdal + ")";
    };
    if (ext == ".asc" || ext == ".tif") {
        GDALDatasetH ds = GDALOpenEx(file.c_str(), GDAL_OF_RASTER | GDAL_OF_READONLY, nullptr, nullptr, nullptr);
        if (!ds) return because("GDAL cannot open it");
        const int columns = GDALGetRasterXSize(ds), rows = GDALGetRasterYSize(ds);
        std::vector<float> cells(static_cast<size_t>(columns) * static_cast<size_t>(rows));
        const CPLErr read = GDALRasterIO(GDALGetRasterBand(ds, 1), GF_Read, 0, 0, columns, rows, cells.data(), columns,
                                         rows, GDT_Float32, 0, 0);
        GDALClose(ds);
        return because(read == CE_None ? "" : "its cells cannot be read");
    }
    if (ext == ".shp") {
        GDALDatasetH ds = GDALOpenEx(file.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY, nullptr, nullptr, nullptr);
        if (!ds) return because("OGR cannot open it");
        OGRLayerH layer = GDALDatasetGetLayer(ds, 0);
        long n = 0;
        OGRFeatureH f = nullptr;
        OGR_L_ResetReading(layer);
        while ((f = OGR_L_GetNextFeature(layer)) != nullptr) {
            ++n;
            OGR_F_Destroy(f);
        }
        const long announced = static_cast<long>(OGR_L_GetFeatureCount(layer, TRUE));
        GDALClose(ds);
        if (n != announced)
            return because("announces " + std::to_string(announced) + " features, reads " + std::to_string(n));
        return because(MixedShapefile(file));
    }
    CPLPopErrorHandler();
    if (ext == ".csv") {
        const std::string text = Bytes(file);
        return !text.empty() && text.back() == '\n' ? "" : "it ends inside a line";
    }
    return "";
}

/// The folder's entries, hidden ones too, with their sizes and where links point: what a failure saw.
std::string Listing(const fs::path& folder) {
    std::string lines;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec)) {
        lines += "  " + e.path().filename().string();
        if (e.is_symlink(ec)) lines += " -> " + fs::read_symlink(e.path(), ec).string();
        if (e.is_directory(ec)) lines += "/";
        else if (e.is_regular_file(ec)) lines += " " + std::to_string(fs::file_size(e.path(), ec)) + " bytes";
        lines += "\n";
    }
    return lines;
}

TEST_F(OutputSafetyTest, a_run_killed_at_any_moment_leaves_only_files_that_read) {
    GDALAllRegister();
    const fs::path demo = root / "long";
    ASSERT_EQ(Shell(Binary() + " demo " + Quoted(demo) + " --size 100 --iterations 60").exitCode, 0);
    const std::string longProject = (demo / "demo.asv").string();
    std::mt19937 random(20261218);
    std::uniform_int_distribution<int> delay(20, 1200);  // milliseconds: from set-up to the last auto-saves
    for (int kill = 0; kill < 6; ++kill) {
        const int ms = delay(random);
        SCOPED_TRACE("killed after " + std::to_string(ms) + " ms");
        const char* argv[] = {ASHVALE_BINARY, "run", longProject.c_str(), "--threads", "2", nullptr};
        pid_t pid = 0;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        ASSERT_EQ(posix_spawn(&pid, ASHVALE_BINARY, &actions, nullptr, const_cast<char**>(argv), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        std::error_code none;  // killed before the run made its output folder: nothing to read
        for (const auto& e : fs::directory_iterator(demo / "outputs", none)) {
            if (!e.is_regular_file() || e.path().filename().string()[0] == '.') continue;  // hidden: unfinished
            EXPECT_EQ(Unreadable(e.path()), "") << e.path() << " in\n" << Listing(demo / "outputs");
        }
    }
    // The next run clears the hidden files and folders that the killed ones left unfinished.
    ASSERT_EQ(Shell(Binary() + " run " + Quoted(longProject) + " --threads 2").exitCode, 0);
    std::string hidden;
    for (const auto& e : fs::directory_iterator(demo / "outputs"))
        if (e.path().filename().string()[0] == '.') hidden += e.path().filename().string() + " ";
    EXPECT_EQ(hidden, "") << Listing(demo / "outputs");
}

}  // namespace
