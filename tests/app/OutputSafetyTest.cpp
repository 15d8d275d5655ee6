// Outputs never destroy and never lie: a full disk or a read-only output folder fails the run with the
// file named and the old outputs intact; an output that is an input is refused; a run killed at any
// moment leaves only files that read.
#include <gtest/gtest.h>

#include <sys/mount.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

namespace fs = std::filesystem;

namespace {

struct Outcome {
    int exitCode = -1;
    std::string output;  ///< stdout and stderr
};

Outcome Shell(const std::string& command) {
    Outcome o;
    std::FILE* p = ::popen((command + " 2>&1").c_str(), "r");
    if (!p) return o;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) o.output.append(buffer, n);
    const int status = ::pclose(p);
    o.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return o;
}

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

    /// Moves the outputs onto a small file system of their own; false where this process may not mount.
    bool MountSmallFileSystem(const char* options) {
        const fs::path saved = root / "saved";
        fs::rename(outputs, saved);
        fs::create_directory(outputs);
        if (::mount("tmpfs", outputs.c_str(), "tmpfs", 0, options) != 0) {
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
};

TEST_F(OutputSafetyTest, a_full_disk_fails_the_run_names_the_file_and_keeps_the_old_outputs) {
    Outcome run;
    const bool mountable = MountSmallFileSystem("size=1m");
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
        if (!MountSmallFileSystem("size=4m")) GTEST_SKIP() << "root without mount: permissions do not stop it";
        ASSERT_EQ(::mount("tmpfs", outputs.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=4m"), 0);
    } else {
        fs::permissions(outputs, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
    }
    const Outcome run = Run();
    EXPECT_NE(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("bp.asc: "), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("BP map: "), std::string::npos);
    ExpectOldOutputsIntact();
}

}  // namespace
