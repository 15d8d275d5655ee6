// A run with a precision target stops at a check point, the same one on any number of workers, and is a
// complete run; with the options off the run log says nothing of precision.
#include <gtest/gtest.h>

#include "simulation/RunCommand.h"
#include "support/SmallLandscapeProject.h"
#include "support/TestFiles.h"

using namespace ashvale;
using ashvale::test::SmallLandscapeProject;

namespace {

// Runs a small project whose cells take the fuel code that C2 returns, and reads back what the run
// left behind. RunWithTarget sets the options before OnRun, then copies the iteration count of the
// BP map and the texts of the log, map, table and record into a StoppedRun, so that runs can be
// compared after their projects are gone. The tests cover a target that is reached, one that is
// not, and a run with the options off.
int C2(int, int) { return 2; }

struct StoppedRun {
    int iterations = 0;  ///< of the BP map
    std::string log, bp, stats, record;
};

StoppedRun RunWithTarget(const std::string& name, int workers, int autoSave, double target, bool grid = true) {
    SmallLandscapeProject p(name, 30, C2, 2000, 2, 45);
    CModelSetting& s = p.doc.m_settings;
    s.m_nAutoSaveInterval = autoSave;
    s.m_dUntilPrecision = target;
    // With grid false no precision map is asked for, so the target is tried on its own.
    if (grid) s.m_csBPPrecisionFile = p.dir + "/bp_precision.asc";
    p.doc.m_nWorkers = workers;
    // EXPECT and not ASSERT, because the fatal macros return without a value, which a function
    // returning StoppedRun cannot do.
    EXPECT_EQ(p.doc.OnRun(), 1);
    StoppedRun r;
    r.iterations = p.doc.m_collector.m_pBPMap->m_nIterations;
    r.log = test::ReadText(RunLogPathFor(s.m_csBPMapFile));
    r.bp = test::ReadText(s.m_csBPMapFile);
    r.stats = test::ReadText(s.m_csStatisticsFile);
    r.record = test::ReadText(p.dir + "/bp.run.json");
    if (grid) {
        EXPECT_FALSE(test::ReadText(s.m_csBPPrecisionFile).empty());
    }
    return r;
}

}  // namespace

TEST(PrecisionStop, the_run_ends_at_the_same_check_point_on_any_number_of_workers) {
    for (int autoSave : {50, -1}) {
        const int step = autoSave > 0 ? autoSave : 100;  // without auto-save: fixed steps of 100
        const StoppedRun one = RunWithTarget("stop1_" + std::to_string(autoSave), 1, autoSave, 3.0);
        ASSERT_GT(one.iterations, 0);
        // 2000 is itself a multiple of 50 and of 100, so the remainder check below would also pass
        // for a run that never stopped early; this line rules that out.
        EXPECT_LT(one.iterations, 2000) << "the target stops the run early";
        EXPECT_EQ(one.iterations % step, 0) << one.iterations;
        const std::string reached = "Precision target reached: the run stopped after iteration " +
                                    std::to_string(one.iterations) + " of 2000";
        EXPECT_NE(one.log.find(reached), std::string::npos) << one.log;
        EXPECT_NE(one.log.find("Simulation completed normally."), std::string::npos);
        EXPECT_NE(one.log.find("BP precision after " + std::to_string(one.iterations) + " iterations"), std::string::npos);
        EXPECT_NE(one.record.find("\"ended\": \"precision_target_reached\""), std::string::npos) << one.record;
        EXPECT_NE(one.record.find("\"ended_at_iteration\": " + std::to_string(one.iterations)), std::string::npos);
        // a complete run: the final map and table hold exactly the iterations up to the stop
        const StoppedRun eight = RunWithTarget("stop8_" + std::to_string(autoSave), 8, autoSave, 3.0);
        EXPECT_EQ(eight.iterations, one.iterations);
        // Map and table are compared as text, so one differing digit between one and eight workers
        // fails the test.
        EXPECT_EQ(eight.bp, one.bp);
        EXPECT_EQ(eight.stats, one.stats);
    }
}

TEST(PrecisionStop, a_target_never_reached_runs_to_the_end_and_says_so) {
    const StoppedRun r = RunWithTarget("unreached", 2, 500, 0.001, false);
    EXPECT_EQ(r.iterations, 2000);
    EXPECT_NE(r.log.find("Precision target of 0.001 percentage points not reached in 2000 iterations"), std::string::npos)
        << r.log;
}

TEST(PrecisionStop, without_the_options_the_log_says_nothing_of_precision) {
    SmallLandscapeProject p("off", 30, C2, 200, 2, 45);
    p.doc.m_settings.m_nAutoSaveInterval = 50;
    ASSERT_EQ(p.doc.OnRun(), 1);
    const std::string log = test::ReadText(RunLogPathFor(p.doc.m_settings.m_csBPMapFile));
    // Leaving out the first letter makes the search match both "Precision" and "precision".
    EXPECT_EQ(log.find("recision"), std::string::npos) << log;
    EXPECT_EQ(test::ReadText(p.dir + "/bp.run.json").find("precision"), std::string::npos);
    EXPECT_TRUE(p.doc.m_collector.m_aPrecision.empty());
}
