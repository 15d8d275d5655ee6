// Ashvale tests - per-cell outputs of a run and the perimeter hand-over
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <mutex>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "outputs/FireRecord.h"
#include "outputs/InOrderWriter.h"
#include "outputs/MockEngine.h"
#include "outputs/OutputsFixtures.h"
#include "outputs/RawTableWriter.h"
#include "outputs/RunOutputs.h"
#include "platform/OwnThread.h"
#include "platform/Reporter.h"
#include "platform/WriteFailures.h"
#include "platform/WriteStop.h"
#include "project/ModelSetting.h"

namespace ashvale {
namespace {

using ::testing::_;
using ::testing::DoAll;
using ::testing::Return;
using ::testing::SetArgReferee;
using test::ReadText;
using test::TempDir;

// Records what the perimeter writer receives.
class RecordingSink : public IPerimeterSink {
public:
    // The log lives outside the sink because the sink is handed over in a unique_ptr. The test can
    // then still read the results and change refuseRings afterwards.
    struct Log {
        int features = 0;
        std::vector<Ring> rings;
        int flushes = 0;
        // Makes AddRing report failure, which drives the error path of WritePerimeter.
        bool refuseRings = false;
    };
    // Keeps a reference only, so the log must outlive the sink.
    explicit RecordingSink(Log& log) : m_log(log) {}
    bool BeginFeature(const FireRecord&) override { ++m_log.features; return true; }
    bool AddRing(const Ring& ring) override
    {
        // The ring is recorded before the answer is given, so a refused ring also appears in the
        // log.
        m_log.rings.push_back(ring);
        return !m_log.refuseRings;
    }
    bool EndFeature() override { return true; }
    void Flush() override { ++m_log.flushes; }
    void Close() override {}

private:
    Log& m_log;
};

TEST(RunOutputs, perimeter_of_two_rings_and_an_open_one)
{
    TempDir dir;
    CModelSetting settings;
    settings.m_csPerimeterFile = dir.File("bpFF.shp");
    const CAsciiGrid fuel = test::MakeGrid(5, 5);
    CRunOutputs outputs;
    outputs.Prepare(settings, fuel, nullptr);
    RecordingSink::Log log;
    CRecordingReporter reporter;
    // Opening takes ownership of the sink and also writes the projection text to a .prj file that
    // shares the shapefile's base name.
    ASSERT_TRUE(outputs.OpenPerimeters(std::make_unique<RecordingSink>(log), "PROJCS[\"x\"]", &reporter));
    EXPECT_EQ(ReadText(dir.File("bpFF.prj")), "PROJCS[\"x\"]");

    // stored vertices: 2 of an older front, then the final front: ring (0,0) (1,0) (1,1) | ring (3,3) (4,3) | (2,2)
    const std::vector<std::pair<double, double>> stored = {{9, 9}, {-1, 0}, {0, 0}, {1, 0}, {1, 1}, {-1, 0},
                                                           {3, 3}, {4, 3},  {-1, 0}, {2, 2}};
    test::MockEngine engine;
    // The final front has 8 of the 10 stored vertices, so reading has to start at index 10 - 8 =
    // 2. The count includes the (-1, 0) entries, which separate rings and are not points.
    EXPECT_CALL(engine, Perimeter_GetCount("SC1")).WillOnce(Return(8));
    EXPECT_CALL(engine, Perimeter_GetTotal("SC1")).WillOnce(Return(10));
    EXPECT_CALL(engine, Perimeter_GetVertex("SC1", _, _, _))
        .WillRepeatedly([&](const std::string&, int i, double& x, double& y) {
            // Indices 0 and 1 belong to the older front, and asking for either of them fails the
            // test.
            ASSERT_GE(i, 2);
            x = stored[static_cast<size_t>(i)].first;
            y = stored[static_cast<size_t>(i)].second;
        });
    // grid -> map: x * 100 + 1000, y * 100 + 2000
    EXPECT_CALL(engine, Grid_ConvertUnits(6, _, _)).WillRepeatedly([](int, double& x, double& y) {
        // Converts in place through the references, so grid point (1, 1) becomes map point (1100,
        // 2100).
        x = x * 100 + 1000;
        y = y * 100 + 2000;
    });

    FireRecord record;
    ASSERT_TRUE(outputs.WritePerimeter(engine, "SC1", record, &reporter));
    EXPECT_EQ(log.features, 1);
    // The separators at indices 5 and 8 split the final front into runs of three, two and one
    // vertices.
    ASSERT_EQ(log.rings.size(), 3u);
    using Ring = IPerimeterSink::Ring;
    EXPECT_EQ(log.rings[0], (Ring{{1000, 2000}, {1100, 2000}, {1100, 2100}, {1000, 2000}}));  // closed
    // Closing repeats the first point at the end, so the two stored vertices become three points.
    EXPECT_EQ(log.rings[1], (Ring{{1300, 2300}, {1400, 2300}, {1300, 2300}}));
    EXPECT_EQ(log.rings[2], (Ring{{1200, 2200}}));  // left open: no closing point

    // The sink reads this flag through its reference at each call, so the change takes effect
    // although outputs now owns the sink.
    log.refuseRings = true;
    log.rings.clear();
    // Count and total are equal here, so there is no older front to skip and both vertices are
    // used.
    EXPECT_CALL(engine, Perimeter_GetCount("SC2")).WillOnce(Return(2));
    EXPECT_CALL(engine, Perimeter_GetTotal("SC2")).WillOnce(Return(2));
    // Argument positions count from zero: the scenario name is 0, the index 1, x is 2 and y is 3.
    // Both vertices therefore come back as (1, 1).
    EXPECT_CALL(engine, Perimeter_GetVertex("SC2", _, _, _))
        .WillRepeatedly(DoAll(SetArgReferee<2>(1.0), SetArgReferee<3>(1.0)));
    EXPECT_FALSE(outputs.WritePerimeter(engine, "SC2", record, &reporter));
    EXPECT_EQ(reporter.Messages().back(), "Cannot add fire front to shapefile.");

    // A null sink stands for a writer that could not be created. The message takes its path from
    // the settings given to Prepare, as no path is passed here.
    EXPECT_FALSE(outputs.OpenPerimeters(nullptr, "", &reporter));
    EXPECT_EQ(reporter.Messages().back(), "Could not open shapefile '" + settings.m_csPerimeterFile + "'");
}

TEST(RunOutputs, cells_reach_the_outputs_that_are_on_and_are_written)
{
    TempDir dir;
    CModelSetting settings;
    settings.m_csBurnIterationFile = dir.File("bpBI.csv");
    settings.m_csReplayListFile = dir.File("bp_Replay.csv");
    // Raw output has to keep each value that arrives, unlike the maximum chosen for CFB below, so
    // the two variables exercise both ways of collecting.
    settings.m_advROS.m_bRaw = 1;
    settings.m_advROS.m_csRawFile = dir.File("bpROSRaw.csv");
    settings.m_advCFB.m_bMaximum = 1;
    settings.m_advCFB.m_csMaximumFile = dir.File("bpCFBMax.asc");
    const CAsciiGrid fuel = test::MakeGrid(2, 1);

    CRunOutputs outputs;
    // Prepare comes after the choices are complete, because it decides from them which outputs
    // collect anything.
    outputs.Prepare(settings, fuel, nullptr);
    EXPECT_TRUE(outputs.BurnIterationOn());
    EXPECT_TRUE(outputs.VariableOn(FbpVariable::ROS));
    EXPECT_TRUE(outputs.VariableOn(FbpVariable::CFB));
    EXPECT_FALSE(outputs.VariableOn(FbpVariable::FI));
    EXPECT_TRUE(outputs.CollectsPerCell());
    EXPECT_FALSE(outputs.Matrix(FbpVariable::CFB).KeepsValues());  // maximum only: a summary suffices

    CellBehaviour a, b;
    a.values = {1.5, 100, 0, 0.5, 20, 0.25, 0.75};  // ROS, FI, -, SFC, CFB, CFC, TFC
    b.values = {0.5, 300, 0, 0.5, 80, 0.25, 0.75};
    // Both behaviours go to the same cell, column 1 and row 0, so that cell receives two values
    // per variable and the other cell none.
    outputs.AddCellBehaviours({{1, 0}, {1, 0}}, {a, b});
    outputs.AddBurnIteration(1, 0, 3);
    outputs.AddBurnIteration(0, 0, 1);
    outputs.WriteOutputs(nullptr);
    // Columns and rows are written counting from 1, and a cell without values still gets its line.
    // The second cell lists 0.5 before 1.5 although 1.5 was added first, so the values come out in
    // ascending order.
    EXPECT_EQ(ReadText(settings.m_advROS.m_csRawFile),
              "column,\trow,\tRate of spread (m/min)\n1, 1\n2, 1, 0.500000, 1.500000\n");
    EXPECT_EQ(ReadText(settings.m_csBurnIterationFile), "column,\trow,\tIterations burned\n1, 1, 1\n2, 1, 3\n");
    CAsciiGrid cfb;
    ASSERT_EQ(cfb.ReadGrid(settings.m_advCFB.m_csMaximumFile), CAsciiGrid::kReadOk);
    // The larger of 20 and 80 is kept. CellAt takes the row first, so (0, 1) is the cell that was
    // filled as column 1, row 0.
    EXPECT_FLOAT_EQ(cfb.CellAt(0, 1), 80.0f);
    EXPECT_FALSE(test::ReadText(settings.m_csReplayListFile).size());  // no list given

    const std::vector<CRealPoint> replay = {{1, 2, 3, 4, 5}};
    // Writing again with a list produces the replay file that the first call left out.
    outputs.WriteOutputs(&replay);
    EXPECT_EQ(ReadText(settings.m_csReplayListFile),
              "x_coord, y_coord, wseed, sseed, season\n1.000000, 2.000000, 3, 4, 5\n");
}

// An auto-save's per-cell files, written beside the fires that follow it, hold the values that had
// arrived when it began and none of those that arrive while it writes; the next write has them all.
TEST(RunOutputs, a_save_written_beside_later_fires_holds_only_the_values_before_it)
{
    TempDir dir;
    CModelSetting settings;
    settings.m_csBurnIterationFile = dir.File("bpBI.csv");
    settings.m_advROS.m_bRaw = 1;
    settings.m_advROS.m_csRawFile = dir.File("bpROSRaw.csv");
    const CAsciiGrid fuel = test::MakeGrid(2, 1);
    CRunOutputs outputs;
    outputs.Prepare(settings, fuel, nullptr);

    CellBehaviour early, late;
    // The early and late values differ and go to different cells, so a late arrival that slipped
    // into the save would show up as text on the second line.
    early.values = {1.5, 0, 0, 0, 0, 0, 0};
    late.values = {9.0, 0, 0, 0, 0, 0, 0};
    // enough arrivals that each later fire's values would be taken in at once if the save let them
    constexpr int kLater = 1 << 17;
    outputs.AddCellBehaviours({{0, 0}}, {early});
    outputs.AddBurnIteration(0, 0, 1);
    // The save covers what was added before this call. The loop below starts at once and keeps
    // adding while the files may still be being written.
    std::future<void> save = outputs.StartSavingPerCell();
    for (int k = 0; k < kLater; ++k) {
        outputs.AddCellBehaviours({{1, 0}}, {late});
        outputs.AddBurnIteration(1, 0, 2);
    }
    // Waits for the save to end before its files are read, and rethrows an exception if the future
    // holds one.
    save.get();
    // The second cell's line ends after its coordinates, which shows that no 9.0 got in.
    EXPECT_EQ(ReadText(settings.m_advROS.m_csRawFile),
              "column,\trow,\tRate of spread (m/min)\n1, 1, 1.500000\n2, 1\n");
    EXPECT_EQ(ReadText(settings.m_csBurnIterationFile), "column,\trow,\tIterations burned\n1, 1, 1\n2, 1\n");

    outputs.WriteOutputs(nullptr);
    // Values that arrived during the save are held for later, not dropped: 1 early value and
    // 131072 late ones make 131073.
    EXPECT_EQ(outputs.Matrix(FbpVariable::ROS).ValueCount(), uint64_t{1} + kLater);
}

// A write asked to stop (an auto-save overtaken by the run's last save point) gives its file up: the
// old file stays as it was, whole, no temporary is left beside it and no write failure is reported;
// the request reaches the work started on threads of their own; without it the same write succeeds.
TEST(WriteStop, a_stopped_write_leaves_the_old_file_and_reports_no_failure)
{
    struct Entry {
        uint32_t key;
        float value;
    };
    const CAsciiGrid grid = test::MakeGrid(700, 600, 2.5f);  // pieces side by side
    const std::vector<Entry> entries = {{0, 1.5f}, {3, 2.0f}};
    const struct {
        const char* name;
        std::function<bool(const std::string&)> write;
    } cases[] = {
        {"real.asc", [&](const std::string& path) { return grid.WriteAsciiReal(path); }},
        {"int.asc", [&](const std::string& path) { return grid.WriteAsciiInt(path); }},
        {"raw.csv",
         [&](const std::string& path) {
             return WriteRawTableFile(path, "Rate of spread (m/min)", 2, 2, entries,
                                      [](char* p, float v) { return AppendRawReal(p, v); });
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = dir.File(c.name);
        test::WriteText(path, "the save before");
        CWriteFailureWatch watch;
        std::atomic<bool> stop{true};
        {
            WriteStopScope scope(&stop);
            EXPECT_TRUE(StartOnOwnThread([] { return WriteStopScope::Requested(); }).get());
            EXPECT_FALSE(StartOnOwnThread([&] { return c.write(path); }).get());
            EXPECT_FALSE(c.write(path));
        }
        EXPECT_EQ(ReadText(path), "the save before");
        EXPECT_TRUE(watch.Failures().empty());
        size_t files = 0;
        for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(path).parent_path()))
            files += entry.is_regular_file();
        EXPECT_EQ(files, size_t{1});

        EXPECT_FALSE(StartOnOwnThread([] { return WriteStopScope::Requested(); }).get());
        stop = false;
        WriteStopScope scope(&stop);
        EXPECT_TRUE(c.write(path));
        EXPECT_NE(ReadText(path), "the save before");
    }
}

// A per-cell save told to stop as soon as it starts leaves each file as one save or the other wrote
// it, never part of one; the write of every output that follows has all the values.
TEST(RunOutputs, a_stopped_save_leaves_each_file_whole_and_the_next_write_complete)
{
    TempDir dir;
    CModelSetting settings;
    settings.m_csBurnIterationFile = dir.File("bpBI.csv");
    settings.m_advROS.m_bRaw = 1;
    settings.m_advROS.m_csRawFile = dir.File("bpROSRaw.csv");
    settings.m_advROS.m_bMaximum = 1;
    settings.m_advROS.m_csMaximumFile = dir.File("bpROSMax.asc");
    const CAsciiGrid fuel = test::MakeGrid(600, 500);
    CRunOutputs outputs;
    outputs.Prepare(settings, fuel, nullptr);
    CellBehaviour first, second;
    first.values = {1.5, 0, 0, 0, 0, 0, 0};
    second.values = {9.0, 0, 0, 0, 0, 0, 0};
    const std::string paths[] = {settings.m_csBurnIterationFile, settings.m_advROS.m_csRawFile,
                                 settings.m_advROS.m_csMaximumFile};
    auto texts = [&] {
        std::vector<std::string> t;
        for (const std::string& p : paths) t.push_back(ReadText(p));
        return t;
    };
    outputs.AddCellBehaviours({{0, 0}}, {first});
    outputs.AddBurnIteration(0, 0, 1);
    outputs.StartSavingPerCell().get();
    const std::vector<std::string> before = texts();
    outputs.AddCellBehaviours({{599, 499}}, {second});
    outputs.AddBurnIteration(599, 499, 2);

    CWriteFailureWatch watch;
    std::future<void> save = outputs.StartSavingPerCell();
    outputs.StopSavingPerCell();
    save.get();
    const std::vector<std::string> stopped = texts();
    outputs.WriteOutputs(nullptr);
    const std::vector<std::string> complete = texts();
    EXPECT_TRUE(watch.Failures().empty());
    for (size_t k = 0; k < stopped.size(); ++k) {
        SCOPED_TRACE(paths[k]);
        EXPECT_NE(before[k], complete[k]);
        EXPECT_TRUE(stopped[k] == before[k] || stopped[k] == complete[k]);
    }
}

// The perimeter writer stores what the commits hand it in their order, and a flush (an auto-save)
// waits for every feature handed over before it.
TEST(InOrderWriter, writes_run_in_the_order_posted_and_drain_waits_for_them)
{
    std::vector<int> done;
    // Guards the list, which the posted jobs fill while the test may be reading it.
    std::mutex lock;
    {
        CInOrderWriter writer;
        for (int k = 0; k < 200; ++k)
            writer.Post([&done, &lock, k] {
                // Jobs 0, 50, 100 and 150 are slowed down, so that later jobs would overtake them
                // if the writer ran jobs side by side.
                if (k % 50 == 0)
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                std::lock_guard<std::mutex> hold(lock);
                done.push_back(k);
            });
        writer.Drain();
        // Declared after the writer, so it is destroyed first at the end of the block. That order
        // matters: the last job needs this lock, and the writer's destructor waits for that job,
        // so holding the lock any longer would block both.
        std::lock_guard<std::mutex> hold(lock);
        ASSERT_EQ(done.size(), 200u);
        for (int k = 0; k < 200; ++k)
            EXPECT_EQ(done[static_cast<size_t>(k)], k);
        // The pause makes it likely that this job is still pending when the block ends, which
        // leaves the waiting to the destructor.
        writer.Post([&done, &lock] {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            std::lock_guard<std::mutex> hold(lock);
            done.push_back(-1);
        });
    }  // ending the writer waits for what was posted
    // Read without the lock, because the writer has ended and no job can touch the list any more.
    EXPECT_EQ(done.back(), -1);
}

}  // namespace
}  // namespace ashvale
