// A whole run of a small project made here, grown by the caldrix engine: every output is written and
// agrees with the others, and the replay list grows the same fires again in list mode.
#include <unistd.h>
#include <gtest/gtest.h>

#include <ogrsf_frmts.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include <caldrix/Engine.h>

#include "engine/CaldrixComponent.h"
#include "landscape/AsciiGrid.h"
#include "landscape/ZoneGridLoader.h"
#include "platform/ProgramVersion.h"
#include "platform/Paths.h"
#include "platform/Reporter.h"
#include "document/ASHVALEDoc.h"
#include "simulation/ConvergenceStats.h"
#include "simulation/RunRecord.h"
#include "support/RunOutputFiles.h"

using namespace ashvale;

namespace {

constexpr int kSize = 40;  // cells a side, 100 m cells
const char* kUtm11 =
    "PROJCS[\"NAD83 / UTM zone 11N\",GEOGCS[\"NAD83\",DATUM[\"North_American_Datum_1983\",SPHEROID[\"GRS "
    "1980\",6378137,298.257222101]],PRIMEM[\"Greenwich\",0],UNIT[\"degree\",0.0174532925199433]],PROJECTION["
    "\"Transverse_Mercator\"],PARAMETER[\"latitude_of_origin\",0],PARAMETER[\"central_meridian\",-117],PARAMETER["
    "\"scale_factor\",0.9996],PARAMETER[\"false_easting\",500000],PARAMETER[\"false_northing\",0],UNIT[\"metre\",1]]";

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

void WriteGrid(const std::string& path, const std::function<int(int col, int row)>& value) {
    std::ofstream out(path);
    out << "ncols " << kSize << "\nnrows " << kSize << "\nxllcorner 500000\nyllcorner 5600000\ncellsize 100\n"
        << "NODATA_value -9999\n";
    for (int r = 0; r < kSize; ++r) {
        for (int c = 0; c < kSize; ++c) out << value(c, r) << ' ';
        out << '\n';
    }
    std::ofstream(WithoutExtension(path) + ".prj") << kUtm11;
}

// A conifer/grass landscape (top row first): C-2 in the west, O-1a in the east, a lake, a non-fuel strip.
int FuelAt(int c, int r) {
    if (c >= 18 && c < 24 && r >= 8 && r < 14) return 102;  // lake
    if (r == 30) return 101;                              // road
    return c < 20 ? 2 : 31;
}

struct ProjectFixture {
    std::string dir;
    CRecordingReporter reporter;
    CASHVALEDoc doc{reporter};

    explicit ProjectFixture(const std::string& name, EngineFactory engine = [] { return caldrix::CreateEngine(); }) {
        SetEngineFactory(std::move(engine));
        dir = testing::TempDir() + "/e2e_" + name + "_" + std::to_string(::getpid());
        std::system(("rm -rf '" + dir + "' && mkdir -p '" + dir + "'").c_str());
        doc.m_bBatch = 1;
        doc.OnNewDocument();
        doc.m_seasons.Add("Spring", 1, "5/15");
        doc.m_seasons.Add("Summer", 2, "7/20");
        doc.m_causes.Add("Human", 1);
        doc.m_causes.Add("Lightning", 2);
        doc.m_fireZones.Add("West", 1);
        doc.m_fireZones.Add("East", 2);
        doc.m_weatherZones.Add("North", 1);
        doc.m_weatherZones.Add("South", 2);
        doc.m_pFireGrowth->ResetCuring(doc.m_seasons);

        WriteGrid(dir + "/fuel.asc", FuelAt);
        WriteGrid(dir + "/firezone.asc", [](int c, int) { return c < 20 ? 1 : 2; });
        WriteGrid(dir + "/wxzone.asc", [](int, int r) { return r < 20 ? 1 : 2; });
        CLandscapeGrids& land = doc.m_landscape;
        EXPECT_EQ(land.m_fuelGrid.LoadFuelGrid(dir + "/fuel.asc", doc.m_fuelLookup, reporter), 1);
        land.m_csProjectionPath = dir + "/fuel.prj";
        land.ReadProjectionContents();
        doc.m_ignitionTable.m_bFireZoneGrid = 1;
        doc.m_ignitionTable.m_csFireZoneGridFile = dir + "/firezone.asc";
        doc.m_ignitionTable.m_bWeatherZoneGrid = 1;
        doc.m_ignitionTable.m_csWeatherZoneGridFile = dir + "/wxzone.asc";
        ZoneGridSlot weather{doc.m_pWeatherZoneGrid, doc.m_ignitionTable.m_bWeatherZoneGrid,
                             doc.m_ignitionTable.m_csWeatherZoneGridFile, doc.m_weatherZones};
        ZoneGridSlot fire{doc.m_pFireZoneGrid, doc.m_ignitionTable.m_bFireZoneGrid,
                          doc.m_ignitionTable.m_csFireZoneGridFile, doc.m_fireZones};
        LoadZoneGrids(land.m_fuelGrid.m_pRaster.get(), weather, fire, reporter, true);
        EXPECT_TRUE(doc.m_pFireZoneGrid && doc.m_pWeatherZoneGrid);

        // A daily fire weather list: hot, dry, windy days in both seasons and zones.
        {
            std::ofstream wx(dir + "/wx.csv");
            wx << "season,wx_zone,temp,rh,ws,wd,prec,ffmc,dmc,dc,bui,isi,fwi\n";
            for (int season : {1, 2})
                for (int zone : {1, 2})
                    for (int d = 0; d < 6; ++d)
                        wx << season << ',' << zone << ",26,25," << 18 + d << ',' << 220 + 10 * d << ",0,91," << 40 + d
                           << ",320," << 60 + d << ",11,28\n";
        }
        auto info = std::make_unique<CWeatherInfo>();
        info->SetPath(dir + "/wx.csv");
        doc.m_aWeatherFiles.push_back(std::move(info));
        doc.m_aSpreadDays[0].m_nConstant = 2;
        doc.m_selections.m_nIgnitionsConstant = 2;

        CModelSetting& s = doc.m_settings;
        s.m_csBPMapFile = dir + "/bp.asc";
        s.m_csStatisticsFile = dir + "/stats.csv";
        s.m_csBurnIterationFile = dir + "/BI.csv";
        s.m_csPerimeterFile = dir + "/FF.shp";
        s.m_csReplayListFile = dir + "/_Replay.csv";
        s.m_nIterations = 12;
        s.m_nAutoSaveInterval = 4;
        s.m_bBPMapAsCount = 1;
        s.m_advFI.m_bAverage = s.m_advFI.m_bMinimum = s.m_advFI.m_bMaximum = s.m_advFI.m_bMedian = 1;
        s.m_advFI.m_csAverageFile = dir + "/fi_mean.asc";
        s.m_advFI.m_csMinimumFile = dir + "/fi_min.asc";
        s.m_advFI.m_csMaximumFile = dir + "/fi_max.asc";
        s.m_advFI.m_csMedianFile = dir + "/fi_med.asc";
        s.m_advROS.m_bRaw = 1;
        s.m_advROS.m_csRawFile = dir + "/ros_raw.csv";
        doc.m_nWorkers = 2;
        EXPECT_EQ(doc.SendLandscapeToEngine(false), 1) << (reporter.Messages().empty() ? "" : reporter.Messages()[0]);
    }
};

CAsciiGrid Grid(const std::string& path) {
    CAsciiGrid grid(path);
    EXPECT_EQ(grid.ReadGrid(), 1) << path;
    return grid;
}

}  // namespace

TEST(EndToEndRun, iteration_mode_writes_consistent_outputs_and_replays) {
    ProjectFixture f("run");
    f.doc.m_bBatch = 0;
    ASSERT_EQ(f.doc.OnRun(), 1) << (f.reporter.Messages().empty() ? "" : f.reporter.Messages().back());
    const CModelSetting& s = f.doc.m_settings;
    for (const std::string& path :
         {s.m_csBPMapFile, s.m_csStatisticsFile, s.m_csBurnIterationFile, s.m_csReplayListFile, f.dir + "/bp.prj",
          CConvergenceStats::PathFor(s.m_csBPMapFile), f.dir + "/fi_mean.asc", f.dir + "/ros_raw.csv",
          f.dir + "/FF.shp", f.dir + "/bp.log"})
        EXPECT_TRUE(FileExists(path)) << path;

    // BP map: 0 on water and non-fuel; its total equals the burn iteration table (one per cell and
    // iteration), and no cell burns more often than there are iterations.
    CAsciiGrid bp = Grid(s.m_csBPMapFile);
    double total = 0;
    for (int r = 0; r < kSize; ++r)
        for (int c = 0; c < kSize; ++c) {
            const float v = bp.m_cells[static_cast<size_t>(r) * kSize + c];
            if (FuelAt(c, r) >= 101) {
                EXPECT_EQ(v, 0.0f) << c << "," << r;
            }
            EXPECT_LE(v, 12.0f);
            total += v;
        }
    EXPECT_GT(total, 0.0);
    // The burn iteration table lists, per cell, the iterations that burned it.
    const auto biLines = Lines(ReadFile(s.m_csBurnIterationFile));
    ASSERT_EQ(biLines.size(), static_cast<size_t>(kSize * kSize + 1));
    double listed = 0;
    for (size_t i = 1; i < biLines.size(); ++i) listed += std::count(biLines[i].begin(), biLines[i].end(), ',') - 1;
    EXPECT_EQ(total, listed);

    // Statistics table: 24 fires; each fire's area is within the burnable cells it could reach.
    const auto stats = Lines(ReadFile(s.m_csStatisticsFile));
    ASSERT_EQ(stats.size(), 25u);
    EXPECT_EQ(stats[0].rfind("fire,iteration,x_coord,y_coord,cause,season,zone,wx_zone,sp_event,hrs_burning,ign_fuel,tot_ab,", 0), 0u)
        << stats[0];

    // Convergence: one row per auto-save, zeros in the first row's cumulative columns.
    const auto conv = Lines(ReadFile(CConvergenceStats::PathFor(s.m_csBPMapFile)));
    ASSERT_EQ(conv.size(), 4u);
    EXPECT_NE(conv[1].find(",0.000000,0.000000,0.000000,0.000000,"), std::string::npos) << conv[1];

    // Specialised grids: minimum <= median <= maximum everywhere.
    CAsciiGrid lo = Grid(f.dir + "/fi_min.asc"), med = Grid(f.dir + "/fi_med.asc"), hi = Grid(f.dir + "/fi_max.asc");
    int burnedCells = 0;
    for (size_t i = 0; i < lo.m_cells.size(); ++i) {
        if (lo.IsNoData(lo.m_cells[i])) continue;
        ++burnedCells;
        EXPECT_LE(lo.m_cells[i], med.m_cells[i] + 1e-3f);
        EXPECT_LE(med.m_cells[i], hi.m_cells[i] + 1e-3f);
    }
    EXPECT_GT(burnedCells, 0);

    // Perimeters: one feature per fire.
    GDALAllRegister();
    GDALDataset* shp = static_cast<GDALDataset*>(GDALOpenEx((f.dir + "/FF.shp").c_str(), GDAL_OF_VECTOR, nullptr,
                                                            nullptr, nullptr));
    ASSERT_NE(shp, nullptr);
    EXPECT_EQ(shp->GetLayer(0)->GetFeatureCount(), 24);
    GDALClose(shp);

    // Run log: the report's first lines, then the bracket.
    const auto log = Lines(ReadFile(f.dir + "/bp.log"));
    ASSERT_GT(log.size(), 5u);
    // the program's own version, as --version gives it
    EXPECT_EQ(log[0], "Ashvale version:\t" + ProgramVersion() + ", " + ProgramReleaseDate());
    EXPECT_EQ(log[1].rfind("Caldrix version:\t", 0), 0u);
    EXPECT_EQ(log.back(), "Simulation completed normally.");

    // Replay the drawn ignitions in list mode: the same fires, fire for fire.
    std::vector<std::string> firstRun(stats.begin() + 1, stats.end());
    f.doc.m_settings.m_nRunMode = 2;
    f.doc.m_settings.IgnitionListFile() = s.m_csReplayListFile;
    f.doc.m_settings.m_dMinFireSize = 0;
    f.doc.m_settings.m_csStatisticsFile = f.dir + "/replayed.csv";
    f.doc.m_settings.m_csReplayListFile.clear();
    f.doc.m_settings.m_csBurnIterationFile.clear();
    f.doc.m_nWorkers = 1;
    ASSERT_EQ(f.doc.OnRun(), 1);
    const auto replayed = Lines(ReadFile(f.dir + "/replayed.csv"));
    ASSERT_EQ(replayed.size(), stats.size());
    auto field = [](const std::string& line, int k) {
        std::stringstream in(line);
        std::string v;
        for (int i = 0; i <= k; ++i) std::getline(in, v, ',');
        return v;
    };
    // Mode 0 lists fires by iteration; the replay list is in draw order, which with two workers may
    // interleave iterations, so match fires by ignition point.
    std::vector<std::tuple<std::string, std::string, std::string>> a, b;
    for (size_t i = 1; i < stats.size(); ++i) a.emplace_back(field(stats[i], 2), field(stats[i], 3), field(stats[i], 11));
    for (size_t i = 1; i < replayed.size(); ++i)
        b.emplace_back(field(replayed[i], 2), field(replayed[i], 3), field(replayed[i], 11));
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    EXPECT_EQ(a, b);
}

// The engine hands over a fire's weather as text and its burned cells all at once; an engine that
// reads streams from files only and answers cell by cell must give the same run.
class FileAndCellEngine : public caldrix::Engine {
public:
    bool WxStream_ImportText(const std::string&, const std::string&, const std::string&) override { return false; }
    bool GetBurnedCells(const std::string&, std::vector<BurnedCellValues>&) override { return false; }
};

TEST(EndToEndRun, results_at_once_and_cell_by_cell_give_the_same_outputs) {
    std::map<std::string, std::string> outputs[2];
    for (int k = 0; k < 2; ++k) {
        ProjectFixture f(k == 0 ? "at_once" : "cell_by_cell", [k]() -> std::unique_ptr<caldrix::IEngine> {
            if (k == 0) return caldrix::CreateEngine();
            return std::make_unique<FileAndCellEngine>();
        });
        CModelSetting& s = f.doc.m_settings;
        s.m_nRandomChoice = 0;  // the stored seeds, the same fires in both runs
        s.m_bSameFireNumber = s.m_bSameLocation = s.m_bSameWeather = s.m_bSameSpreadDays = true;
        f.doc.m_settings.m_advROS.m_bAverage = 1;
        f.doc.m_settings.m_advROS.m_csAverageFile = f.dir + "/ros_mean.asc";
        ASSERT_EQ(f.doc.OnRun(), 1);
        outputs[k] = test::ReadRunOutputs(f.dir);
        for (const char* input : {"fuel.asc", "fuel.prj", "firezone.asc", "firezone.prj", "wxzone.asc", "wxzone.prj", "wx.csv"})
            outputs[k].erase(input);
    }
    EXPECT_GT(outputs[0].size(), 10u);
    for (const auto& [name, text] : outputs[0]) {
        ASSERT_TRUE(outputs[1].count(name)) << name;
        EXPECT_TRUE(text == outputs[1][name]) << name;
    }
}

// Process control's engine threads per worker go to more fires at once (each fire grows on one
// thread): one worker with three engine threads runs three fires at once, with the outputs of one.
TEST(EndToEndRun, engine_threads_per_worker_grow_more_fires_at_once_with_the_same_outputs) {
    std::map<std::string, std::string> outputs[2];
    for (int k = 0; k < 2; ++k) {
        ProjectFixture f(k == 0 ? "one_thread" : "three_threads");
        f.doc.m_settings.m_nRandomChoice = 0;  // the stored seeds, the same fires in both runs
        f.doc.m_nWorkers = 1;
        f.doc.m_nEngineThreads = k == 0 ? 1 : 3;
        ASSERT_EQ(f.doc.OnRun(), 1);
        CRunRecord record;
        std::string error;
        ASSERT_TRUE(record.Read(RunRecordPathFor(f.dir + "/bp.log"), error)) << error;
        EXPECT_EQ(record.workers, k == 0 ? 1 : 3);
        outputs[k] = test::ReadRunOutputs(f.dir);
    }
    EXPECT_GT(outputs[0].size(), 10u);
    EXPECT_EQ(outputs[0], outputs[1]);
}

// An auto-save at every iteration: save points come while the per-cell files of the one before are
// still being written, which the commits do not wait for (those points leave their files to the next
// save). The run ends with the outputs of a run that saves once, and a convergence row per save point.
TEST(EndToEndRun, auto_saves_that_overlap_keep_every_convergence_row_and_the_final_outputs) {
    std::map<std::string, std::string> outputs[2];
    for (int k = 0; k < 2; ++k) {
        ProjectFixture f(k == 0 ? "save_once" : "save_every_iteration");
        CModelSetting& s = f.doc.m_settings;
        s.m_nRandomChoice = 0;  // the stored seeds, the same fires in both runs
        s.m_nAutoSaveInterval = k == 0 ? s.m_nIterations : 1;
        f.doc.m_nWorkers = 4;
        ASSERT_EQ(f.doc.OnRun(), 1);
        outputs[k] = test::ReadRunOutputs(f.dir);
        const auto rows = Lines(ReadFile(CConvergenceStats::PathFor(s.m_csBPMapFile)));
        EXPECT_EQ(rows.size(), k == 0 ? 2u : static_cast<size_t>(s.m_nIterations) + 1);
    }
    const std::string convergence = "bp_map_stats.csv";
    ASSERT_TRUE(outputs[0].count(convergence));
    outputs[0].erase(convergence);
    outputs[1].erase(convergence);
    EXPECT_GT(outputs[0].size(), 10u);
    EXPECT_EQ(outputs[0], outputs[1]);
}
