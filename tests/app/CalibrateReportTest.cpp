// A run calibrated against histories drawn from its own fires, and its report: every picture in it
// decodes and every table holds what the run's files hold.
#include <gtest/gtest.h>

#include <cpl_string.h>
#include <cpl_vsi.h>
#include <gdal_priv.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <regex>
#include <set>

#include "analysis/CalibrationFiles.h"
#include "app/ChildProcess.h"
#include "landscape/AsciiGrid.h"
#include "plots/ChartPicture.h"
#include "support/TestFiles.h"

using namespace ashvale;
using namespace ashvale::analysis;
namespace fs = std::filesystem;

namespace {

// Makes one demo project, runs it once with the built program, and lets the tests study that run's
// files. The suite's set-up reads them into the shared run; History turns its fires into a CSV of
// past fires, which goes to StudyCalibration directly or to the calibrate and report commands.
// Pieces and GroupTables cut a finished report back into cells, to be held against the statistics
// and convergence files. The shared members are filled before the first test and just read after
// that, so the tests do not depend on their order.
class CalibrateReportTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The process id keeps test programs running at the same time out of each other's folder;
        // what an earlier process with the same id left is removed first.
        root = fs::temp_directory_path() / ("ashvale_calibrate_" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
        // 600 iterations leave History room to draw 150 different ones, a quarter of the run.
        ASSERT_EQ(Run({"demo", (root / "demo").string(), "--size", "150", "--iterations", "600"}), 0);
        ASSERT_EQ(Run({"run", (root / "demo" / "demo.asv").string(), "--quiet"}), 0);
        outputs = (root / "demo" / "outputs").string();
        // With no report here yet, the bp.report.html read later must come from the report command
        // and not from this run.
        ASSERT_FALSE(fs::exists(outputs + "/bp.report.html"));  // off, as the demo has it
        std::string error;
        ASSERT_TRUE(ReadRunFiles(outputs, "", run, error)) << error;
        ASSERT_GT(run.fires.size(), 500u);
    }
    static void TearDownTestSuite() { fs::remove_all(root); }

    // Runs the program through the shell, each argument in single quotes so that spaces in a path
    // survive. Standard output goes to stdoutFile if one is named; error output is dropped either
    // way, so a failing call shows its status and no message.
    static int Run(std::vector<std::string> args, const std::string& stdoutFile = "") {
        std::string command = "'" ASHVALE_BINARY "'";
        for (const std::string& a : args) command += " '" + a + "'";
        command += stdoutFile.empty() ? " >/dev/null 2>&1" : " >'" + stdoutFile + "' 2>/dev/null";
        const int status = std::system(command.c_str());
        // std::system returns a wait status, which has to be unpacked to get the exit status. A
        // program ended by a signal has none and gives -1, which no test here accepts.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // A history of the run's fires in `years` iterations drawn with `seed`, sizes times `factor`;
    // seasons and causes by name, in letter cases of their own.
    static std::string History(unsigned seed, int years, double factor) {
        // A fixed seed makes the draw repeatable: histories with the same seed and years but
        // factors 1 and 2 hold the same fires and differ in their sizes alone.
        std::mt19937 random(seed);
        // The set swallows repeated draws, so the loop below ends with exactly `years` different
        // iterations. It could not end if years were above run.iterations.
        std::set<int> chosen;
        std::uniform_int_distribution<int> iteration(1, run.iterations);
        while (static_cast<int>(chosen.size()) < years) chosen.insert(iteration(random));
        // Agency is a sixth column on top of the five that carry the fires' data; the calibrate
        // test expects a warning that names it.
        std::string text = "Fire_Year,SIZE_HA,season,Cause,fire_zone,Agency\n";
        // Iteration 37 becomes the year 1837. A chosen iteration without fires adds no row, so the
        // file can show fewer than `years` different years.
        for (const FireOutcome& f : run.fires)
            if (chosen.count(f.period))
                text += std::to_string(1800 + f.period) + "," + std::to_string(f.size * factor) + "," +
                        ToUpperName(NameOfCode(run.dictionary.seasons, f.season)) + "," +
                        NameOfCode(run.dictionary.causes, f.cause) + "," + std::to_string(f.fireZone) + ",MNR\n";
        // Seed and factor are both in the name, as in history_7_2.000000.csv, so the two histories
        // of one seed do not overwrite each other.
        const std::string path = (root / ("history_" + std::to_string(seed) + "_" + std::to_string(factor) + ".csv")).string();
        std::ofstream(path) << text;
        return path;
    }
    static std::string ToUpperName(std::string s) {
        for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return s;
    }

    static fs::path root;
    static std::string outputs;
    static RunFiles run;
};

fs::path CalibrateReportTest::root;
std::string CalibrateReportTest::outputs;
RunFiles CalibrateReportTest::run;

// Each piece of `text` that starts with `open` and ends before the next `close` (std::regex recurses
// through long matches and runs out of stack on a report's pictures).
std::vector<std::string> Pieces(const std::string& text, const std::string& open, const std::string& close) {
    std::vector<std::string> pieces;
    // A piece keeps its opening text but not its closing one. The search for the end starts behind
    // the opening text because that may hold the closing one itself: the pictures' opening has a
    // quote in src=" and their closing is a quote.
    for (size_t at = text.find(open); at != std::string::npos; at = text.find(open, at + 1)) {
        const size_t end = text.find(close, at + open.size());
        if (end == std::string::npos) break;
        pieces.push_back(text.substr(at, end - at));
    }
    return pieces;
}

// The cells of each table of the report that carry figures (data-value), by the table's group.
std::map<std::string, std::vector<std::vector<std::string>>> GroupTables(const std::string& html) {
    std::map<std::string, std::vector<std::vector<std::string>>> tables;
    const std::regex group(R"re(data-group="(\w+)")re"), code(R"re(<td data-code="(-?\d+)">)re"),
        value(R"re(data-value="([^"]+)")re");
    for (const std::string& table : Pieces(html, "<table class=\"groups\"", "</table>")) {
        std::smatch g;
        if (!std::regex_search(table, g, group)) continue;
        for (const std::string& row : Pieces(table, "<tr><td data-code=", "</tr>")) {
            std::smatch c;
            std::regex_search(row, c, code);
            // The row's code comes first and its data-value figures follow in page order, so
            // cells[1] is the first figure. Text shown to the reader is ignored, and with it the
            // language's way of writing numbers.
            std::vector<std::string> cells{c[1]};
            for (std::sregex_iterator v(row.begin(), row.end(), value), end; v != end; ++v) cells.push_back((*v)[1]);
            tables[g[1]].push_back(cells);
        }
    }
    return tables;
}

}  // namespace

// Twenty seeds with two factors make 40 studies. A single history can fail by chance, so the
// unchanged ones are counted and judged together, while each doubled one must be flagged on its
// own.
TEST_F(CalibrateReportTest, own_fires_pass_in_most_seeds_and_doubled_sizes_are_flagged) {
    int passed = 0;
    for (unsigned seed = 1; seed <= 20; ++seed) {
        for (double factor : {1.0, 2.0}) {
            CalibrationStudy study;
            std::string error;
            ASSERT_TRUE(StudyCalibration(run, History(seed, 150, factor), study, error)) << error;
            const SplitComparison& all = study.result.splits.front();
            // Checked before the p-value is used: a comparison that was not tested has no p-value
            // to judge.
            ASSERT_TRUE(all.tested);
            if (factor == 1.0) passed += all.ks.p > 0.05;
            else EXPECT_LT(all.ks.p, 0.001) << "seed " << seed;
        }
    }
    // history drawn from 150 of the run's own seasons: expected to pass nearly always
    EXPECT_GE(passed, 17) << passed << " of 20 seeds passed";
    // Printed on success too, so that a count sinking towards the limit of 17 shows before the
    // test fails.
    std::printf("history drawn from the run's own fires: %d of 20 seeds pass (KS p > 0.05)\n", passed);
}

TEST_F(CalibrateReportTest, calibrate_writes_its_figures_plots_and_log) {
    // Doubled sizes make the outcome certain enough to check the wording: history's fires are
    // twice the run's, so the findings must call the simulated ones too small.
    const std::string history = History(99, 150, 2.0);
    const std::string out = (root / "calibration").string();
    const std::string printed = (root / "calibrate.txt").string();
    ASSERT_EQ(Run({"calibrate", outputs, history, "-o", out}, printed), 0);
    const std::string text = test::ReadText(printed);
    EXPECT_TRUE(std::regex_search(text, std::regex(R"(^fire sizes: KS D = 0\.\d{4}, p = [0-9.e-]+\n)"))) << text;
    EXPECT_NE(text.find("simulated fire sizes depart from history"), std::string::npos) << text;
    EXPECT_NE(text.find("the simulated fires stay too small"), std::string::npos) << text;
    for (const char* name : {"calibration.csv", "findings.txt", "calibration.log"})
        EXPECT_TRUE(fs::exists(fs::path(out) / name)) << name;
    // (a build without Qt draws no charts, and says so)
    for (const char* name : {"fire_size_histogram.png", "fire_size_exceedance.png", "fires_per_season.png"})
        EXPECT_EQ(fs::exists(fs::path(out) / name), plots::CanDrawCharts()) << name;
    const std::string log = test::ReadText(out + "/calibration.log");
    EXPECT_NE(log.find(history), std::string::npos);
    EXPECT_NE(log.find(run.statisticsPath), std::string::npos);
    EXPECT_NE(log.find("Warning: " + history + ":1: column 6 'Agency'"), std::string::npos) << log;
    // a bad history loses nothing and names the place
    std::ofstream(root / "bad.csv") << "size,season\n12,1\n7,Winter\n";
    // The command refuses this history with status 1, and the next check wants no output folder
    // left from the attempt.
    EXPECT_EQ(Run({"calibrate", outputs, (root / "bad.csv").string(), "-o", (root / "bad").string()}), 1);
    EXPECT_FALSE(fs::exists(root / "bad"));
}

TEST_F(CalibrateReportTest, every_picture_of_the_report_decodes_and_every_table_matches_the_run) {
    const std::string history = History(5, 150, 1.0);
    // Without -o the report goes beside the run's outputs, where the set-up found none.
    ASSERT_EQ(Run({"report", outputs, "--history", history, "--language", "en"}), 0);
    const std::string html = test::ReadText(outputs + "/bp.report.html");
    ASSERT_FALSE(html.empty());
    EXPECT_NE(html.find("<html lang=\"en\">"), std::string::npos);

    // pictures: inline PNGs that GDAL reads; the two BP maps, two convergence charts, two of the run's
    // fire sizes and three of the calibration
    GDALAllRegister();
    int pictures = 0;
    for (const std::string& piece : Pieces(html, "<img src=\"data:image/png;base64,", "\"")) {
        // Pieces leaves the opening text on, and it must come off before decoding.
        std::string bytes = piece.substr(std::string("<img src=\"data:image/png;base64,").size());
        ++pictures;
        // Base64 turns four characters into three bytes, so the result fits in the same buffer.
        // The string keeps its old, longer size; just the first `length` bytes are the picture.
        const int length = CPLBase64DecodeInPlace(reinterpret_cast<GByte*>(bytes.data()));
        const std::string path = "/vsimem/report_picture_" + std::to_string(pictures) + ".png";
        // FALSE leaves the buffer with `bytes`, so GDAL reads straight from the string. The data
        // set has to be closed and the memory file unlinked before `bytes` goes at the end of this
        // pass.
        VSIFCloseL(VSIFileFromMemBuffer(path.c_str(), reinterpret_cast<GByte*>(bytes.data()), length, FALSE));
        GDALDataset* ds = static_cast<GDALDataset*>(GDALOpen(path.c_str(), GA_ReadOnly));
        ASSERT_NE(ds, nullptr) << "picture " << pictures;
        EXPECT_GE(ds->GetRasterXSize(), 400);
        EXPECT_GE(ds->GetRasterCount(), 3);
        GDALClose(ds);
        VSIUnlink(path.c_str());
    }
    EXPECT_EQ(pictures, plots::CanDrawCharts() ? 9 : 2);  // (the maps only, in a build without Qt)

    // the tables by season, cause and zone: what the statistics table holds
    std::vector<FireOutcome> fires;
    std::string error;
    ASSERT_TRUE(ReadStatisticsTable(run.statisticsPath, fires, error)) << error;
    const auto tables = GroupTables(html);
    for (const char* group : {"season", "cause", "fire_zone", "weather_zone"}) {
        std::map<int, std::array<double, 3>> expected;  // fires, area, largest
        for (const FireOutcome& f : fires) {
            const std::string g = group;
            const int code = g == "season" ? f.season : g == "cause" ? f.cause : g == "fire_zone" ? f.fireZone : f.weatherZone;
            // A code met for the first time starts with three zeros. Fires of 10, 20 and 60 in one
            // season give 3 fires, area 90 and largest 60, and the row must then show a mean of
            // 30.
            auto& e = expected[code];
            e[0] += 1;
            e[1] += f.size;
            e[2] = std::max(e[2], f.size);
        }
        ASSERT_TRUE(tables.count(group)) << group;
        const auto& rows = tables.at(group);
        ASSERT_EQ(rows.size(), expected.size()) << group;
        for (const auto& cells : rows) {
            ASSERT_EQ(cells.size(), 5u);
            // A code in the report that no fire has makes at() throw, which fails the test.
            const auto& e = expected.at(std::stoi(cells[0]));
            EXPECT_EQ(std::stod(cells[1]), e[0]) << group << " " << cells[0];
            EXPECT_NEAR(std::stod(cells[2]), e[1], 1e-6 * e[1]) << group;
            EXPECT_NEAR(std::stod(cells[3]), e[1] / e[0], 1e-6 * e[1]) << group;
            EXPECT_EQ(std::stod(cells[4]), e[2]) << group;
        }
    }

    // the convergence figures: the rows of the convergence file
    const std::vector<std::string> convergence = Pieces(html, "<table class=\"convergence\"", "</table>");
    ASSERT_EQ(convergence.size(), 1u);
    const std::regex value(R"re(data-value="([^"]+)")re");
    size_t r = 0;
    for (const std::string& line : Pieces(convergence[0], "<tr><td>", "</tr>")) {
        // Stops before reading past the file's rows if the report has more of them; the count
        // after the loop catches a report that has fewer.
        ASSERT_LT(r, run.convergence.size());
        std::vector<double> v;
        for (std::sregex_iterator k(line.begin(), line.end(), value), end; k != end; ++k) v.push_back(std::stod((*k)[1]));
        const ConvergenceRow& c = run.convergence[r];
        // The report shows five of the row's values, in this order. They are compared exactly, so
        // the page must hold enough digits to read back as the same doubles.
        const std::vector<double> want{double(c.iterations), double(c.fires), c.values[0], c.values[1], c.values[3],
                                       c.values[5], c.values[7]};
        EXPECT_EQ(v, want) << "convergence row " << r;
        ++r;
    }
    EXPECT_EQ(r, run.convergence.size());
    // An empty table would otherwise agree with an empty file.
    EXPECT_GE(r, 1u);

    // the run record: every input with its size and checksum
    for (const auto& in : run.record["inputs"]) {
        const std::string path = in["path"];
        EXPECT_NE(html.find("<tr><td>" + path + "</td><td class=\"n\" data-value=\"" + std::to_string(in["bytes"].get<long long>()) +
                            "\">"),
                  std::string::npos)
            << path;
        EXPECT_NE(html.find("<code>" + in["crc32"].get<std::string>() + "</code>"), std::string::npos);
    }

    // in French
    const std::string french = (root / "report-fr.html").string();
    // A path of its own keeps the English report in the outputs folder as it was.
    ASSERT_EQ(Run({"report", outputs, "--language", "fr", "-o", french}), 0);
    const std::string fr = test::ReadText(french);
    EXPECT_NE(fr.find("<html lang=\"fr\">"), std::string::npos);
    // The escapes are the UTF-8 bytes of é and û, spelled out so that the check does not hang on
    // the source file's encoding.
    EXPECT_NE(fr.find("Carte de probabilit\xC3\xA9 de br\xC3\xBBlage"), std::string::npos);
    EXPECT_EQ(fr.find("id=\"calibration\""), std::string::npos);  // no history given
}

TEST_F(CalibrateReportTest, a_run_whose_outputs_ask_for_it_writes_its_report) {
    const fs::path demo = root / "reported";
    ASSERT_EQ(Run({"demo", demo.string(), "--size", "60", "--iterations", "20"}), 0);
    const std::string text = (demo / "p.json").string();
    // Without -o the dump goes to standard output, which Run catches in p.json; the setting is
    // then changed in the text and a new project made from it.
    ASSERT_EQ(Run({"project", "dump", (demo / "demo.asv").string()}, text), 0);
    nlohmann::json j = nlohmann::json::parse(test::ReadText(text));
    j["outputs"]["run_report"] = true;
    std::ofstream(demo / "p2.json") << j.dump();
    ASSERT_EQ(Run({"project", "create", (demo / "p2.json").string(), "-o", (demo / "reported.asv").string()}), 0);
    ASSERT_EQ(Run({"run", (demo / "reported.asv").string(), "--quiet"}), 0);
    const std::string html = test::ReadText((demo / "outputs" / "bp.report.html").string());
    EXPECT_NE(html.find("<h2 id=\"record\">"), std::string::npos);
}
