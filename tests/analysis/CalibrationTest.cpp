// The comparison with history on small hand-made tables: classes, splits, seasons and the minimum size.
#include <gtest/gtest.h>

#include "analysis/Calibration.h"

using namespace ashvale::analysis;

namespace {

FireOutcome Fire(double size, int period, int season, int cause, int zone) {
    FireOutcome f;
    f.size = size;
    f.period = period;
    f.season = season;
    f.cause = cause;
    f.fireZone = zone;
    return f;
}

const SplitComparison* Find(const CalibrationResult& r, Scope scope, int code) {
    for (const SplitComparison& c : r.splits)
        if (c.scope == scope && c.code == code) return &c;
    return nullptr;
}

}  // namespace

TEST(Calibration, classes_splits_and_seasons_of_a_hand_made_table) {
    CalibrationInput in;
    in.iterations = 2;
    in.minFireSize = 1;
    in.dictionary.seasons = {{1, "Spring"}, {2, "Summer"}};
    in.dictionary.causes = {{1, "Lightning"}, {2, "Human"}};
    // the run: 2 iterations; the fire of 0.5 ha is below the minimum
    in.simulated = {Fire(5, 1, 1, 1, kNoValue), Fire(50, 1, 2, 1, kNoValue), Fire(500, 2, 2, 2, kNoValue),
                    Fire(20000, 2, 2, 1, kNoValue), Fire(0.5, 1, 1, 1, kNoValue)};
    // history: 3 years (2000 has no fire), causes but no seasons; 0.2 ha is below the minimum
    in.history.hasYear = in.history.hasCause = true;
    in.history.fires = {Fire(8, 1999, kNoValue, 1, kNoValue), Fire(2000, 2001, kNoValue, 2, kNoValue),
                        Fire(0.2, 2001, kNoValue, 2, kNoValue)};
    const CalibrationResult r = Calibrate(in);
    EXPECT_EQ(r.simulatedBelowMinimum, 1u);
    EXPECT_EQ(r.historicalBelowMinimum, 1u);

    const SplitComparison& all = r.splits.front();
    EXPECT_EQ(all.scope, Scope::All);
    EXPECT_EQ(all.simulated.fires, 4u);
    EXPECT_DOUBLE_EQ(all.simulated.area, 20555);
    // one fire in each of < 10, 10-100, 100-1,000 and >= 10,000 ha
    const std::array<double, kSizeClassCount> shares{25, 25, 25, 0, 25};
    for (size_t k = 0; k < kSizeClassCount; ++k) EXPECT_DOUBLE_EQ(all.simulated.fireShare[k], shares[k]) << k;
    EXPECT_NEAR(all.simulated.areaShare[4], 20000 * 100.0 / 20555, 1e-9);
    EXPECT_DOUBLE_EQ(all.historical.fireShare[0], 50);
    EXPECT_DOUBLE_EQ(all.historical.fireShare[3], 50);
    EXPECT_DOUBLE_EQ(all.simulated.p50, 275);
    EXPECT_DOUBLE_EQ(all.simulated.largest, 20000);
    // per fire season: iterations 2 and 2 fires; history 1, 0, 1 fires over 1999-2001
    EXPECT_DOUBLE_EQ(all.simulatedPeriods.firesMean, 2);
    EXPECT_DOUBLE_EQ(all.simulatedPeriods.firesSd, 0);
    EXPECT_EQ(all.historicalPeriods.periods, 3);
    EXPECT_DOUBLE_EQ(all.historicalPeriods.firesMean, 2.0 / 3);
    EXPECT_NEAR(all.historicalPeriods.firesSd, std::sqrt(1.0 / 3), 1e-12);
    EXPECT_NEAR(all.historicalPeriods.areaMean, 2008.0 / 3, 1e-9);
    EXPECT_FALSE(all.tested);  // too few fires for the tests

    // splits only where both sides have the column: causes, not seasons
    EXPECT_EQ(Find(r, Scope::Season, 1), nullptr);
    const SplitComparison* lightning = Find(r, Scope::Cause, 1);
    ASSERT_NE(lightning, nullptr);
    EXPECT_EQ(lightning->name, "Lightning");
    EXPECT_EQ(lightning->simulated.fires, 3u);
    EXPECT_EQ(lightning->historical.fires, 1u);
    EXPECT_DOUBLE_EQ(lightning->historicalPeriods.firesMean, 1.0 / 3);
    const SplitComparison* human = Find(r, Scope::Cause, 2);
    ASSERT_NE(human, nullptr);
    EXPECT_DOUBLE_EQ(human->simulated.mean, 500);
    EXPECT_EQ(r.splits.size(), 3u);

    // every figure is in the table of figures
    const std::string csv = CalibrationCsv(r);
    EXPECT_EQ(csv.rfind("scope,code,name,measure,simulated,historical,two_sample\n", 0), 0u);
    EXPECT_NE(csv.find("all,,whole landscape,fires_pct_ge10000,25,0,\n"), std::string::npos) << csv;
    EXPECT_NE(csv.find("cause,2,Human,fires,1,1,\n"), std::string::npos) << csv;
    EXPECT_NE(csv.find("all,,whole landscape,seasons,2,3,\n"), std::string::npos) << csv;
}

TEST(Calibration, findings_name_the_departing_tail_and_what_to_adjust) {
    CalibrationInput in;
    in.iterations = 100;
    // history: sizes 1..200 ha; the run: the same with every fourth fire 30 times larger
    for (int i = 0; i < 200; ++i) {
        in.history.fires.push_back(Fire(1 + i, kNoValue, 1, 1, kNoValue));
        in.simulated.push_back(Fire((1 + i) * (i % 4 == 0 ? 30 : 1), 1 + i % 100, 1, 1, kNoValue));
    }
    const CalibrationResult r = Calibrate(in);
    ASSERT_TRUE(r.splits.front().tested);
    EXPECT_LT(r.splits.front().ks.p, 0.001);
    EXPECT_EQ(KsLine(r).rfind("fire sizes: KS D = 0.", 0), 0u) << KsLine(r);
    std::string all;
    for (const std::string& f : r.findings) all += f + "\n";
    EXPECT_NE(all.find("simulated fire sizes depart from history"), std::string::npos) << all;
    EXPECT_NE(all.find("ha or more; history has none that large; KS p < 0.001"), std::string::npos) << all;
    EXPECT_NE(all.find("fewer spread-event days or fewer hours of burning"), std::string::npos) << all;
}

TEST(Calibration, numbers_read_in_the_current_language) {
    EXPECT_EQ(FormatNumber(1234567.891, 2), "1,234,567.89");
    EXPECT_EQ(FormatNumber(-1234, 0), "-1,234");
    EXPECT_EQ(PText(0.0004), "< 0.001");
    EXPECT_EQ(PText(0.0342), "= 0.034");
}
