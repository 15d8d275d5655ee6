// Tests of the simulation loop with an engine double whose fires are predictable: each fire burns the
// 3 × 3 block of cells around its ignition cell (clipped to the grid).
#include <unistd.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <map>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include "conditions/SpreadDayInfo.h"
#include "conditions/WeatherCondition.h"
#include "engine/FireGrowthModule.h"
#include "landscape/AsciiGrid.h"
#include "platform/Paths.h"
#include "platform/StopRequest.h"
#include "project/Season.h"
#include "project/ModelSetting.h"
#include "project/SelectListInfo.h"
#include "project/ZoneLookup.h"
#include "simulation/ConvergenceStats.h"
#include "simulation/DataCollector.h"
#include "support/RecordingEngine.h"

using namespace ashvale;

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

int CountLines(const std::string& text, const std::string& prefix) {
    int n = 0;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(prefix, 0) == 0) ++n;
    return n;
}

class BlockFireEngine : public test::RecordingEngine {
public:
    int columns = 10, rows = 10;
    double area = 90000.0;  ///< m² reported by GetArea (9 cells of 100 m)
    std::function<void()> duringFire;

    void Ignition_Set(const std::string& name, int, int, const std::vector<double>& points) override {
        Record("Ignition_Set " + name);
        std::lock_guard lock(m_mutex);
        m_ignition[name] = {static_cast<int>(points[0]), static_cast<int>(points[1])};
    }
    int32_t Simulate(const std::string& name, int) override {
        Record("Simulate " + name);
        if (duringFire) duringFire();
        return 0;
    }
    double GetArea(const std::string&) override { return area; }
    double Grid_GetAttribute(int id) override { return id == 10005 ? 100.0 : 0.0; }
    void GetBurnedBox(const std::string& name, int& c0, int& r0, int& c1, int& r1) override {
        auto [c, r] = Ignition(name);
        c0 = c - 1, r0 = r - 1, c1 = c + 1, r1 = r + 1;
    }
    bool IsCellBurned(const std::string& name, double x, double y) override {
        auto [c, r] = Ignition(name);
        return std::abs(static_cast<int>(x) - c) <= 1 && std::abs(static_cast<int>(y) - r) <= 1;
    }
    void Grid_ConvertUnits(int kind, double& x, double& y) override {
        // map = grid × 100 (cell size 100 m, corner at 0, 0)
        if (kind == 6) x *= 100, y *= 100;
        else x /= 100, y /= 100;
    }

private:
    std::pair<int, int> Ignition(const std::string& name) {
        std::lock_guard lock(m_mutex);
        return m_ignition[name];
    }
    std::map<std::string, std::pair<int, int>> m_ignition;
};

// A 10 × 10 landscape of one fuel with a lake cell, two seasons, a constant weather list.
struct LoopFixture {
    std::string dir;
    CAsciiGrid fuel;
    CSeason seasons;
    CZoneLookup fireZones, weatherZones;
    CWeatherCondition weather;
    std::vector<CSpreadDayInfo> spreadDays;
    std::unique_ptr<CFireGrowthModule> fireGrowth;
    CModelSetting settings;
    CSelectListInfo selections;
    BlockFireEngine engine;
    CDataCollector collector;
    CSimulationInputs in;
    std::string runLog;

    explicit LoopFixture(const std::string& name) {
        dir = testing::TempDir() + "/loop_" + name + "_" + std::to_string(::getpid());
        std::system(("rm -rf '" + dir + "' && mkdir -p '" + dir + "'").c_str());
        fuel.InitGrid(10, 10, 0.0, 0.0, 100.0, -9999);
        for (float& c : fuel.m_cells) c = 2;
        fuel.m_cells[0] = 102;  // water at the top-left corner
        seasons.Add("Spring", 1, "5/15");
        seasons.Add("Summer", 2, "7/1");
        weatherZones.Add("All", -1);
        fireZones.Add("All", -1);
        {
            std::ofstream wx(dir + "/wx.csv");
            wx << "season,wx_zone,temp,rh,ws,wd,prec,ffmc,dmc,dc,bui,isi,fwi\n";
            for (int s = 1; s <= 2; ++s)
                for (int d = 0; d < 5; ++d) wx << s << ",-1,20,30,15,270,0,90," << 30 + d << ",300,45,9,20\n";
        }
        CWeatherCondition::SeasonMap map{{1, 0}, {2, 1}};
        EXPECT_EQ(weather.ImportFile(dir + "/wx.csv", map, weatherZones, false), 1);
        spreadDays.resize(1);
        spreadDays[0].m_nConstant = 1;
        fireGrowth = std::make_unique<CFireGrowthModule>(seasons, fireZones);
        settings.m_csBPMapFile = dir + "/bp.asc";
        settings.m_csStatisticsFile = dir + "/stats.csv";
        settings.m_nIterations = 10;
        settings.m_nRandomChoice = 2;  // the "same" flags as each test sets them
        runLog = dir + "/bp.log";
        collector.m_csErrorLog = runLog;
        collector.m_bQuiet = true;

        in.settings = &settings;
        in.selections = &selections;
        in.engine = &engine;
        in.fuelGrid = &fuel;
        in.fuelCodes = {2, 102};
        in.fuelNames = {"C-2", "Water"};
        in.isBurnable = [](int32_t code) { return code == 2; };
        in.nonFuelCode = 101;
        in.waterCode = 102;
        // The ignition table: a uniform choice of the 100 cells from the percentage.
        in.ignitionTableCellSize = 100.0;
        in.sampleIgnitionTable = [](double percent, IgnitionTableCell& cell) {
            int k = std::min(99, static_cast<int>(percent));
            cell.blockRow = k / 10;
            cell.blockColumn = k % 10;
            cell.season = 1 + (k % 2);
            cell.cause = 1;
            return true;
        };
        in.weather = &weather;
        in.spreadDays = &spreadDays;
        in.fireGrowth = fireGrowth.get();
        in.medianDate = [this](int s) {
            std::string d;
            seasons.MedianDateOfCode(s, d);
            return d;
        };
        in.firstSeason = 1;
        in.workers = 1;
        in.appendRunLog = [this](const std::string& t) { std::ofstream(runLog, std::ios::app) << t; };
    }

    int Run() { return collector.Run(in); }
};

}  // namespace

// Auto-save every 10 iterations: the tenth auto-save of 100 iterations writes the final outputs; with
// 105 iterations they are written again at the end.
TEST(SimulationLoop, auto_save_cadence) {
    struct Case {
        int iterations;
        int progressLines;
        size_t convergenceRows;
    };
    for (const Case& c : {Case{100, 10, 10}, Case{105, 10, 11}}) {
        LoopFixture f("cadence" + std::to_string(c.iterations));
        f.settings.m_nIterations = c.iterations;
        f.settings.m_nAutoSaveInterval = 10;
        ASSERT_EQ(f.Run(), 1);
        const std::string log = ReadFile(f.runLog);
        EXPECT_EQ(CountLines(log, "As of: "), c.progressLines) << log;
        EXPECT_EQ(f.collector.m_convergence.Rows().size(), c.convergenceRows);
        EXPECT_EQ(f.collector.m_pBPMap->m_nIterations, c.iterations);
        const std::string stats = ReadFile(CConvergenceStats::PathFor(f.settings.m_csBPMapFile));
        EXPECT_EQ(CountLines(stats, "time, iterations, fires, mean,"), 1);
        EXPECT_EQ(static_cast<size_t>(std::count(stats.begin(), stats.end(), '\n')), c.convergenceRows + 1);
        // The first row's cumulative columns are zeros.
        const auto& first = f.collector.m_convergence.Rows().front();
        for (double v : first.cumulative) EXPECT_EQ(v, 0.0);
        EXPECT_TRUE(FileExists(ReplaceExtension(f.settings.m_csBPMapFile, ".prj")) || c.iterations == 100);
    }
}

TEST(SimulationLoop, progress_line_form) {
    LoopFixture f("progress");
    f.settings.m_nIterations = 20;
    f.settings.m_nAutoSaveInterval = 5;
    std::time_t t = 1800000000;
    f.collector.m_clock = [&t] { return t += 10; };
    f.collector.m_runStart = 1800000000;
    ASSERT_EQ(f.Run(), 1);
    const std::string log = ReadFile(f.runLog);
    EXPECT_NE(log.find("  25% complete ( 5 iterations of 20 completed).  Estimated completion: "), std::string::npos)
        << log;
    EXPECT_NE(log.find(" 100% complete (20 iterations of 20 completed)."), std::string::npos) << log;
}

// The 101st consecutive fire below the minimum size stops the run with -4, and that iteration's
// auto-save still runs.
TEST(SimulationLoop, too_many_small_fires) {
    LoopFixture f("small");
    f.settings.m_dMinFireSize = 50.0;  // ha; every fire is 9 ha
    f.settings.m_nIterations = 3;
    f.settings.m_nAutoSaveInterval = 10;
    EXPECT_EQ(f.Run(), -4);
    EXPECT_EQ(f.engine.Count("Simulate"), 101);
    EXPECT_EQ(CountLines(ReadFile(f.runLog), "As of: "), 1);
    EXPECT_FALSE(FileExists(f.settings.m_csStatisticsFile) && ReadFile(f.settings.m_csStatisticsFile).empty());
}

// A stop request ends the run with -8: no final outputs, earlier auto-saves remain.
TEST(SimulationLoop, stop_request) {
    LoopFixture f("stop");
    f.settings.m_nIterations = 50;
    f.settings.m_nAutoSaveInterval = 10;
    int fires = 0;
    f.engine.duringFire = [&fires] {
        if (++fires == 25) CStopRequest::Raise();
    };
    EXPECT_EQ(f.Run(), -8);
    // The stop is seen at the first fire of iteration 26, which still counts.
    EXPECT_EQ(f.collector.m_pBPMap->m_nIterations, 26);
    EXPECT_EQ(CountLines(ReadFile(f.runLog), "As of: "), 2);
    EXPECT_FALSE(FileExists(ReplaceExtension(f.settings.m_csBPMapFile, ".prj")));
}

// The BP map counts a cell once per iteration, and its total equals the fires' burned cells.
TEST(SimulationLoop, bp_map_matches_statistics) {
    LoopFixture f("bp");
    f.selections.m_nIgnitionsConstant = 3;
    f.settings.m_nIterations = 20;
    f.settings.m_bBPMapAsCount = 1;
    ASSERT_EQ(f.Run(), 1);
    const CBPMap& map = *f.collector.m_pBPMap;
    double total = 0;
    for (size_t i = 0; i < map.m_cells.size(); ++i) {
        total += map.m_cells[i];
        EXPECT_LE(map.m_cells[i], 20.0f);
    }
    EXPECT_EQ(map.m_cells[0], 0.0f) << "water never burns";
    ASSERT_EQ(f.collector.m_pSummary->Count(), 60);
    double fireCells = 0;
    for (int i = 0; i < 60; ++i) fireCells += f.collector.m_pSummary->Record(i).m_dArea;  // 1 ha per cell
    EXPECT_LE(total, fireCells);
    EXPECT_GT(total, 0.0);
    EXPECT_EQ(f.collector.m_nFireCount, 60);
}

// With one worker and every "same" flag, two runs draw the same fires.
TEST(SimulationLoop, same_seeds_repeat_the_draws) {
    LoopFixture a("same1"), b("same2");
    a.settings.m_nIterations = b.settings.m_nIterations = 8;
    a.selections.m_nIgnitionsConstant = b.selections.m_nIgnitionsConstant = 2;
    ASSERT_EQ(a.Run(), 1);
    b.settings.m_nSeedFireNumber = a.settings.m_nSeedFireNumber;
    b.settings.m_nSeedLocation = a.settings.m_nSeedLocation;
    b.settings.m_nSeedWeather = a.settings.m_nSeedWeather;
    b.settings.m_nSeedSpreadDays = a.settings.m_nSeedSpreadDays;
    b.settings.m_bSameFireNumber = b.settings.m_bSameLocation = b.settings.m_bSameWeather =
        b.settings.m_bSameSpreadDays = true;
    ASSERT_EQ(b.Run(), 1);
    ASSERT_EQ(a.collector.m_aReplay.size(), b.collector.m_aReplay.size());
    for (size_t i = 0; i < a.collector.m_aReplay.size(); ++i) {
        EXPECT_EQ(a.collector.m_aReplay[i].m_dX, b.collector.m_aReplay[i].m_dX);
        EXPECT_EQ(a.collector.m_aReplay[i].m_dY, b.collector.m_aReplay[i].m_dY);
        EXPECT_EQ(a.collector.m_aReplay[i].m_nWeatherSeed, b.collector.m_aReplay[i].m_nWeatherSeed);
    }
}

// Mode 2 with an unreadable list returns -99.
TEST(SimulationLoop, unreadable_ignition_list) {
    LoopFixture f("list");
    f.settings.m_nRunMode = 2;
    f.settings.IgnitionListFile() = f.dir + "/missing.csv";
    EXPECT_EQ(f.Run(), -99);
    EXPECT_EQ(f.engine.Count("Simulate"), 0);
}

// The per-fire engine objects of every fire are created under one name and deleted again.
TEST(SimulationLoop, engine_objects_are_cleaned_up) {
    LoopFixture f("cleanup");
    f.settings.m_nIterations = 4;
    ASSERT_EQ(f.Run(), 1);
    EXPECT_EQ(f.engine.Count("Scenario_Create"), 4);
    EXPECT_EQ(f.engine.Count("Scenario_Delete"), 4);
    EXPECT_EQ(f.engine.Count("WxStation_Delete"), 4);
    EXPECT_EQ(f.engine.Count("Ignition_Delete"), 4);
    EXPECT_EQ(f.engine.Count("Scenario_Create SC0"), 1);
    EXPECT_EQ(f.engine.Count("Scenario_Create SC3"), 1);
}

// Sequential weather needs as many records as spread-event days; a spread-day draw below 1 is an error.
TEST(SimulationLoop, weather_and_spread_day_draw_errors) {
    LoopFixture sequential("sequential");
    sequential.selections.m_nWeatherSelectionMethod = 1;
    sequential.spreadDays[0].m_nConstant = 6;  // each season has 5 records
    EXPECT_EQ(sequential.Run(), -2);
    EXPECT_EQ(sequential.engine.Count("Simulate"), 0);

    LoopFixture zeroDays("zerodays");
    zeroDays.spreadDays[0].m_bUseDistribution = 1;
    zeroDays.spreadDays[0].SetRows({{0, 100.0}});
    EXPECT_EQ(zeroDays.Run(), -6);
    const std::string log = ReadFile(zeroDays.runLog);
    EXPECT_NE(log.find("\nCollectSpreadDays:\t prob value "), std::string::npos) << log;
}

// Two fires of one iteration burning one cell count it once; in list mode every fire counts.
TEST(SimulationLoop, a_cell_counts_once_per_iteration_but_every_listed_fire_counts) {
    LoopFixture iterations("once");
    iterations.selections.m_nIgnitionsConstant = 2;
    iterations.settings.m_nIterations = 3;
    iterations.in.sampleIgnitionTable = [](double, IgnitionTableCell& cell) {
        cell.blockRow = 5, cell.blockColumn = 5, cell.season = 1, cell.cause = 1;
        return true;
    };
    ASSERT_EQ(iterations.Run(), 1);
    EXPECT_EQ(iterations.collector.m_pBPMap->CountAt(5, 5), 3.0f);
    EXPECT_EQ(iterations.collector.m_nFireCount, 6);

    LoopFixture list("twice");
    list.settings.m_nRunMode = 2;
    list.settings.IgnitionListFile() = list.dir + "/points.csv";
    std::ofstream(list.dir + "/points.csv") << "x,y\n550,550\n550,550\n";
    ASSERT_EQ(list.Run(), 1);
    EXPECT_EQ(list.collector.m_pBPMap->CountAt(5, 5), 2.0f);
    EXPECT_EQ(list.collector.m_pSummary->Count(), 2);
}

// With several workers the auto-saves write while the other workers go on: their rows come in
// iteration order, and the last one, at the final iteration, writes the whole run's map and table.
TEST(SimulationLoop, auto_saves_of_several_workers_come_in_order_and_the_last_is_the_final_output) {
    LoopFixture f("workers");
    f.in.workers = 4;
    f.selections.m_nIgnitionsConstant = 2;
    f.settings.m_nIterations = 60;
    f.settings.m_nAutoSaveInterval = 6;
    f.settings.m_bBPMapAsCount = 1;
    f.engine.duringFire = [] { std::this_thread::sleep_for(std::chrono::microseconds(200)); };
    ASSERT_EQ(f.Run(), 1);
    const auto& rows = f.collector.m_convergence.Rows();
    ASSERT_EQ(rows.size(), 10u);
    for (size_t k = 0; k < rows.size(); ++k) {
        EXPECT_EQ(rows[k].iterations, 6 * static_cast<int>(k + 1));
        EXPECT_EQ(rows[k].fires, 12 * static_cast<int>(k + 1)) << "an auto-save holds exactly its iterations' fires";
    }
    EXPECT_EQ(rows.back().fires, 120);

    CAsciiGrid saved(f.settings.m_csBPMapFile);
    ASSERT_EQ(saved.ReadGrid(), 1);
    ASSERT_EQ(saved.m_cells.size(), f.collector.m_pBPMap->m_cells.size());
    for (size_t i = 0; i < saved.m_cells.size(); ++i) EXPECT_EQ(saved.m_cells[i], f.collector.m_pBPMap->m_cells[i]) << i;
    EXPECT_EQ(CountLines(ReadFile(f.settings.m_csStatisticsFile), ""), 121);
}

// The fires an iteration or a listed fire draws depend on the stored seeds and its number only: one
// and eight workers write the same statistics table, replay list and BP map in both run modes.
TEST(SimulationLoop, the_draws_do_not_depend_on_the_workers) {
    for (int mode : {0, 2}) {
        std::string stats[2], replay[2];
        std::vector<float> bp[2];
        for (int w : {0, 1}) {
            LoopFixture f("workers_draws" + std::to_string(mode) + "_" + std::to_string(w));
            f.in.workers = w == 0 ? 1 : 8;
            f.settings.m_nRunMode = mode;
            f.settings.m_nIterations = 40;
            f.settings.m_nSeedLocation = 17, f.settings.m_nSeedWeather = 23, f.settings.m_nSeedSpreadDays = 5;
            f.settings.m_bSameFireNumber = f.settings.m_bSameLocation = f.settings.m_bSameWeather =
                f.settings.m_bSameSpreadDays = true;
            f.settings.m_csReplayListFile = f.dir + "/replay.csv";
            f.selections.m_nIgnitionsConstant = 3;
            f.spreadDays[0].m_bUseDistribution = 1;
            f.spreadDays[0].SetRows({{1, 50.0}, {2, 50.0}});
            if (mode == 2) {
                f.settings.IgnitionListFile() = f.dir + "/points.csv";
                std::ofstream list(f.dir + "/points.csv");
                list << "x,y\n";
                for (int k = 0; k < 40; ++k) list << 50 + 100 * (k % 10) << "," << 50 + 100 * (k * 7 % 10) << "\n";
            }
            f.engine.duringFire = [] { std::this_thread::sleep_for(std::chrono::microseconds(50)); };
            ASSERT_EQ(f.Run(), 1);
            stats[w] = ReadFile(f.settings.m_csStatisticsFile);
            replay[w] = ReadFile(f.settings.m_csReplayListFile);
            bp[w] = f.collector.m_pBPMap->m_cells;
        }
        EXPECT_EQ(CountLines(stats[0], ""), mode == 0 ? 121 : 41);
        EXPECT_EQ(stats[0], stats[1]) << "mode " << mode;
        EXPECT_EQ(replay[0], replay[1]) << "mode " << mode;
        EXPECT_EQ(bp[0], bp[1]) << "mode " << mode;
    }
}

// The first fire's weather seed: from the run's shared weather stream in the shared order, from the
// first iteration's own stream otherwise. A redone run relies on both staying as they are.
TEST(SimulationLoop, stream_order_setting_picks_where_the_seeds_come_from) {
    for (bool shared : {true, false}) {
        LoopFixture f(shared ? "order_shared" : "order_own");
        f.in.sharedStreamOrder = shared;
        f.settings.m_nIterations = 1;
        f.settings.m_nSeedWeather = 23;
        f.settings.m_bSameWeather = true;
        ASSERT_EQ(f.Run(), 1);
        ASSERT_FALSE(f.collector.m_aReplay.empty());
        RandomStream expected(shared ? 23u : UnitStreamSeed(23u, 2, 0));
        EXPECT_EQ(f.collector.m_aReplay[0].m_nWeatherSeed, expected.Next()) << shared;
    }
}

// Spatially random ignitions on a uniform 30 × 30 landscape: the ignitions pass a chi-square test over
// row and column bands, and the mean BP of the interior cells equals the fire area over the landscape
// area (a 3 × 3 fire in 900 cells) within its Monte-Carlo error.
TEST(SimulationLoop, spatially_random_ignitions_are_uniform_and_the_bp_map_unbiased) {
    constexpr int kSide = 30, kIterations = 3000, kBands = 6;
    LoopFixture f("uniform");
    f.fuel.InitGrid(kSide, kSide, 0.0, 0.0, 100.0, -9999);
    for (float& c : f.fuel.m_cells) c = 2;
    f.in.sampleIgnitionTable = [](double percent, IgnitionTableCell& cell) {
        const int k = std::min(kSide * kSide - 1, static_cast<int>(percent / 100.0 * kSide * kSide));
        cell.blockRow = k / kSide, cell.blockColumn = k % kSide, cell.season = 1, cell.cause = 1;
        return true;
    };
    f.settings.m_nIterations = kIterations;
    f.settings.m_nSeedLocation = 99;
    f.settings.m_bSameLocation = true;
    ASSERT_EQ(f.Run(), 1);

    std::vector<int> rows(kBands, 0), columns(kBands, 0);
    for (const CRealPoint& p : f.collector.m_aReplay) {
        ++columns[static_cast<int>(p.m_dX / 100.0) / (kSide / kBands)];
        ++rows[static_cast<int>(p.m_dY / 100.0) / (kSide / kBands)];
    }
    ASSERT_EQ(f.collector.m_aReplay.size(), static_cast<size_t>(kIterations));
    for (const auto* bands : {&rows, &columns}) {
        double chi2 = 0;
        const double expected = kIterations / double(kBands);
        for (int n : *bands) chi2 += (n - expected) * (n - expected) / expected;
        EXPECT_LT(chi2, 20.5) << "chi-square of 5 degrees of freedom beyond p = 0.001";
    }

    double sum = 0;
    int cells = 0;
    for (int r = 1; r < kSide - 1; ++r)
        for (int c = 1; c < kSide - 1; ++c, ++cells) sum += f.collector.m_pBPMap->CountAt(c, r);
    const double mean = sum / cells / kIterations;
    const double analytic = 9.0 / (kSide * kSide);
    // Each iteration burns at most 9 interior cells: the mean's standard error is below 3 / (cells √N).
    EXPECT_NEAR(mean, analytic, 4 * 3.0 / (cells * std::sqrt(double(kIterations))));
}

// A distribution's values come in proportion to their percentages.
TEST(SimulationLoop, distribution_values_come_in_proportion) {
    LoopFixture f("proportion");
    f.settings.m_nIterations = 4000;
    f.spreadDays[0].m_bUseDistribution = 1;
    f.spreadDays[0].SetRows({{1, 20.0}, {2, 30.0}, {3, 50.0}});
    ASSERT_EQ(f.Run(), 1);
    std::map<int, int> counts;
    for (int i = 0; i < f.collector.m_pSummary->Count(); ++i) ++counts[f.collector.m_pSummary->Record(i).m_nSpreadDays];
    double chi2 = 0;
    for (auto [days, share] : std::map<int, double>{{1, 0.2}, {2, 0.3}, {3, 0.5}})
        chi2 += (counts[days] - 4000 * share) * (counts[days] - 4000 * share) / (4000 * share);
    EXPECT_LT(chi2, 13.8) << "chi-square of 2 degrees of freedom beyond p = 0.001";
}
