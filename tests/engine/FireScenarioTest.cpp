// Tests of one fire's scenario: dates, burning periods, the weather stream and the engine calls.
#include <gtest/gtest.h>

#include <cstdio>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "conditions/WeatherRecords.h"
#include "engine/FireGrowthModule.h"
#include "engine/FireScenario.h"
#include "engine/RunDiagnostics.h"
#include "platform/TempFiles.h"
#include "project/Season.h"
#include "project/SelectListInfo.h"
#include "project/ZoneLookup.h"
#include "support/RecordingEngine.h"

using namespace ashvale;

// The start is 16 less half the hours, rounded up, and the end is the start plus the hours. For 7
// hours that is 16 - 4 = 12 to 19, so an odd hour falls before 16:00. Zero hours give an empty
// period, 16 to 16.
TEST(FireScenario, burning_periods_are_centred_on_1600) {
    struct Case {
        int hours, start, end;
    };
    for (const Case& c : {Case{8, 12, 20}, Case{7, 12, 19}, Case{1, 15, 16}, Case{6, 13, 19}, Case{0, 16, 16}}) {
        int start = 0, end = 0;
        BurningPeriod(c.hours, start, end);
        EXPECT_EQ(start, c.start) << c.hours;
        EXPECT_EQ(end, c.end) << c.hours;
    }
}

TEST(FireScenario, dates_without_leap_years_roll_into_the_next_year) {
    const FireDate start{2026, 12, 30};
    EXPECT_EQ(ScenarioStartTime(start), "2026-12-30T00:00:00");
    // The first day counts as one of the three: 30 December, 31 December and 1 January. The end is
    // the last second of the last day.
    EXPECT_EQ(ScenarioEndTime(start, 3), "2027-01-01T23:59:59");
    // 2028 is a leap year, yet the day after 28 February is 1 March, since the calendar used here
    // has no 29 February.
    EXPECT_EQ(ScenarioEndTime(FireDate{2028, 2, 28}, 2), "2028-03-01T23:59:59");
    int month = 0, day = 0;
    EXPECT_TRUE(ParseMedianDate("06/15", month, day));
    EXPECT_EQ(month * 100 + day, 615);
    // The refused texts are 29 February, a month above 12, a missing day, a missing month and a
    // wrong separator.
    for (const char* bad : {"2/29", "13/1", "3/", "/3", "3-1"}) EXPECT_FALSE(ParseMedianDate(bad, month, day)) << bad;
}

TEST(FireScenario, hourly_stream_repeats_each_day_for_24_hours) {
    DailyWeatherRecord a, b;
    a.m_dTemp = 25.5, a.m_dRH = 30, a.m_dWD = 270.4, a.m_dWS = 20, a.m_dPrec = 2.4, a.m_dFFMC = 90;
    a.m_dDMC = 40, a.m_dDC = 300, a.m_dBUI = 60, a.m_dISI = 10, a.m_dFWI = 25;
    b = a;
    b.m_dTemp = 18;
    FireWeather weather;
    // The weather holds pointers to the records and not copies, so the records have to outlive it.
    weather.daily = {&a, &b};
    const std::string text = WeatherStreamText(weather, FireDate{2026, 12, 31});
    EXPECT_EQ(text.rfind("hourly  hour  temp  rh  wd  ws  precip  ffmc  dmc  dc  BUI  HISI  HFWI\n", 0), 0u);
    // The day's rain is spread evenly, 2.4 / 24 = 0.1000 for each hour, while the other values
    // repeat unchanged. The direction 270.4 is written without decimals as 270.
    EXPECT_NE(text.find("\n31/12/2026 0 25.50 30.00 270 20.00 0.1000 90.00 40.00 300.00 60.00 10.00 25.00\n"),
              std::string::npos)
        << text.substr(0, 200);
    EXPECT_NE(text.find("\n01/01/2027 23 18.00 "), std::string::npos);
    // One header line and 24 lines for each of the two days.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1 + 48);

    DiurnalWeatherRecord m;
    m.m_dMinTemp = 8, m.m_dMaxTemp = 24, m.m_dRH = 35, m.m_dMinWS = 5, m.m_dMaxWS = 20, m.m_dWD = 225;
    FireWeather minMax;
    minMax.diurnal = true;
    minMax.minMax = {&m};
    // Minimum and maximum weather gives one line a day and no date. Rain was never set on the
    // record and appears as 0.00.
    EXPECT_EQ(WeatherStreamText(minMax, FireDate{2026, 7, 1}),
              "daily min_temp max_temp rh precip min_ws max_ws wd\n 8.00 24.00 35.00 0.00 5.00 20.00 225\n");
}

// Each value of an hourly line is written as printf writes it ("%.2f", "%.0f" for the direction,
// "%.4f" for the hour's rain), also halfway cases, negative zero and long numbers.
TEST(FireScenario, hourly_values_are_written_as_printf_writes_them) {
    for (double v : {0.125, 2.675, 0.005, -0.0, -1.005, 1e-9, 89.995, 1234567.891, 0.5, 1.5, 2.5, 359.5, 1e40}) {
        DailyWeatherRecord r;
        r.m_dTemp = r.m_dRH = r.m_dWD = r.m_dWS = r.m_dFFMC = r.m_dDMC = r.m_dDC = r.m_dBUI = r.m_dISI = r.m_dFWI = v;
        // Multiplying by 24 makes the hour's rain come out near v. The expected text divides the
        // stored product again, because v * 24 / 24 need not give back exactly v.
        r.m_dPrec = v * 24.0;
        FireWeather weather;
        weather.daily = {&r};
        const std::string text = WeatherStreamText(weather, FireDate{2026, 7, 1});
        char expected[2048];
        // The leading newline ties the match to the start of a line. The first temperature, 0.125,
        // is an exact tie at two decimals, so taking the expected text from snprintf avoids fixing
        // a rounding rule here.
        std::snprintf(expected, sizeof expected, "\n01/07/2026 0 %.2f %.2f %.0f %.2f %.4f %.2f %.2f %.2f %.2f %.2f %.2f\n",
                      v, v, v, v, r.m_dPrec / 24.0, v, v, v, v, v, v);
        EXPECT_NE(text.find(expected), std::string::npos) << v << "\n" << text.substr(0, 300);
    }
}

namespace {

// Everything one fire needs, with a recording engine in place of the real one. The context and the
// weather point at other members of the same object, so it must stay where it was built: a moved
// fixture would still point into the old one.
struct ScenarioFixture {
    CSeason seasons;
    CZoneLookup zones;
    std::unique_ptr<CFireGrowthModule> module;
    CSelectListInfo selections;
    test::RecordingEngine engine;
    CRunErrorLog log;
    FireScenarioContext context;
    DailyWeatherRecord day;
    FireWeather weather;

    ScenarioFixture() {
        seasons.Add("Spring", 1, "5/15");
        zones.Add("All", -1);
        module = std::make_unique<CFireGrowthModule>(seasons, zones);
        context.engine = &engine;
        context.selections = &selections;
        context.fireGrowth = module.get();
        context.errorLog = &log;
        context.year = 2026;
        day.m_dFFMC = 91, day.m_dDC = 310, day.m_dDMC = 45;
        weather.daily = {&day, &day, &day};
    }
    // Runs one fire that starts on 30 December 2026, with one entry in hours for each day it
    // burns. Season 1 and zone -1 are the codes added in the constructor. The result is 0 on
    // success and -1 when an engine call fails.
    int Run(std::vector<int> hours) {
        FireIgnition fire{10.5, 20.25, 1, -1, std::move(hours)};
        int fuel = 0;
        return RunCaldrixCom(context, "SC7", fire, fuel, "12/30", weather, [](const std::string&) { return 1; });
    }
};

}  // namespace

TEST(FireScenario, engine_calls_of_a_three_day_fire) {
    ScenarioFixture f;
    EXPECT_EQ(f.Run({8, 7, 1}), 0);
    // The whole text of a call has to match, arguments included, not just its name.
    auto has = [&](const std::string& call) {
        return std::find(f.engine.calls.begin(), f.engine.calls.end(), call) != f.engine.calls.end();
    };
    EXPECT_TRUE(has("Scenario_SetTime SC7 2026-12-30T00:00:00 2027-01-01T23:59:59"));
    // The three days carry the indices 0 to 2, and their hours 8, 7 and 1 become the periods 12 to
    // 20, 12 to 19 and 15 to 16.
    EXPECT_TRUE(has("Scenario_SetDefaultBurnCondition SC7 0 1 12 20 0 100 0"));
    EXPECT_TRUE(has("Scenario_SetDefaultBurnCondition SC7 1 1 12 19 0 100 0"));
    EXPECT_TRUE(has("Scenario_SetDefaultBurnCondition SC7 2 1 15 16 0 100 0"));
    EXPECT_TRUE(has("WxStream_SetAttribute SC7 SC7 10544 1"));
    // The next three values are the FFMC, DC and DMC of the fixture's day, in that order, with DC
    // ahead of DMC.
    EXPECT_TRUE(has("WxStream_SetAttribute SC7 SC7 10510 91"));
    EXPECT_TRUE(has("WxStream_SetAttribute SC7 SC7 10511 310"));
    EXPECT_TRUE(has("WxStream_SetAttribute SC7 SC7 10512 45"));
    EXPECT_TRUE(has("Scenario_SetOption SC7 11 1"));
    EXPECT_EQ(f.engine.Count("Scenario_InsertFilter"), 0) << "no wind grids, no curing variants";
    EXPECT_TRUE(has("Scenario_Delete SC7"));
}

TEST(FireScenario, only_the_wind_speed_set_inserts_only_its_filter) {
    ScenarioFixture f;
    f.context.windSpeedGrids = true;
    EXPECT_EQ(f.Run({4}), 0);
    EXPECT_EQ(f.engine.Count("Scenario_InsertFilter SC7 WSsec 0"), 1);
    EXPECT_EQ(f.engine.Count("Scenario_InsertFilter SC7 WDsec 0"), 0);
}

TEST(FireScenario, zero_curing_inserts_no_grass_variant) {
    ScenarioFixture f;
    // Both tables map a curing percentage to a filter name. They do have an entry for 0, so the
    // missing filter in the first run comes from the rule for zero curing and not from a failed
    // lookup.
    std::map<int, std::string> o1a{{0, "O-1a_0"}, {60, "O-1a_60"}}, o1b{{0, "O-1b_0"}, {60, "O-1b_60"}};
    f.context.o1aVariants = &o1a;
    f.context.o1bVariants = &o1b;
    f.module->m_aCuring = {{1, 0}};
    EXPECT_EQ(f.Run({4}), 0);
    EXPECT_EQ(f.engine.Count("Scenario_InsertFilter"), 0);
    f.module->m_aCuring = {{1, 60}};
    // The same fixture runs twice, so the calls of the first run are dropped before the second is
    // counted.
    f.engine.calls.clear();
    EXPECT_EQ(f.Run({4}), 0);
    EXPECT_EQ(f.engine.Count("Scenario_InsertFilter SC7 O-1a_60 0"), 1);
    EXPECT_EQ(f.engine.Count("Scenario_InsertFilter SC7 O-1b_60 0"), 1);
}

TEST(FireScenario, an_engine_error_fails_the_fire_and_still_cleans_up) {
    ScenarioFixture f;
    f.engine.failOn = "Simulate";
    EXPECT_EQ(f.Run({4}), -1);
    EXPECT_EQ(f.engine.Count("Scenario_Delete SC7"), 1);
    EXPECT_EQ(f.engine.Count("WxStation_Delete SC7"), 1);
}

// The engine reads the fire's weather stream through the path it is given, during the import; no
// stream file is left in the temporary folder afterwards.
TEST(FireScenario, the_engine_reads_the_stream_by_path_and_no_file_is_left_behind) {
    // Counts the files in the temporary folder whose names start with wx_. The test compares the
    // counts before and after the run, so files that were already there do no harm.
    auto streamFiles = [] {
        int n = 0;
        for (const auto& entry : std::filesystem::directory_iterator(TempFolder()))
            if (entry.path().filename().string().rfind("wx_", 0) == 0) ++n;
        return n;
    };
    const int before = streamFiles();
    ScenarioFixture f;
    std::string read;
    // The hook reads the file while the import call is being made, because the file is gone once
    // the run is over. If no import is made, the text stays empty and the comparison below fails.
    f.engine.onCall = [&](const std::string& call) {
        const std::string prefix = "WxStream_Import SC7 SC7 ";
        if (call.rfind(prefix, 0) != 0) return;
        std::ifstream in(call.substr(prefix.size()));
        std::stringstream text;
        text << in.rdbuf();
        read = text.str();
    };
    EXPECT_EQ(f.Run({8, 7, 1}), 0);
    EXPECT_EQ(read, WeatherStreamText(f.weather, FireDate{2026, 12, 30}));
    EXPECT_EQ(streamFiles(), before);
}
