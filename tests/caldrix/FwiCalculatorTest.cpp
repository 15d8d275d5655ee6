// Ashvale - caldrix tests: the daily FWI System against the standard test sequence, and the
// calculator's sequences and errors.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "caldrix/Calculators.h"
#include "caldrix/Fwi.h"

namespace {

std::vector<std::string> Split(const std::string& line, char delimiter) {
    std::vector<std::string> fields;
    std::stringstream in(line);
    for (std::string field; std::getline(in, field, delimiter);) fields.push_back(field);
    return fields;
}

std::vector<std::vector<std::string>> ReadRows(std::istream& in, char delimiter) {
    std::vector<std::vector<std::string>> rows;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) rows.push_back(Split(line, delimiter));
    }
    return rows;
}

// Reference digits as printed: half a unit of the last digit shown.
double HalfLastDigit(const std::string& text) {
    const auto dot = text.find('.');
    const int decimals = dot == std::string::npos ? 0 : static_cast<int>(text.size() - dot - 1);
    return 0.5 * std::pow(10.0, -decimals) + 1e-12;
}

// The 48-day calibration sequence of Van Wagner and Pickett (1985), from the standard start-up
// codes, run through the calculator exactly as an analyst would (semicolon-separated input).
TEST(FwiCalculator, reproduces_standard_test_sequence) {
    const std::string folder = std::string(ASHVALE_SHARED_DATA) + "/real/cffdrs-r-test-weather/";
    std::ifstream input(folder + "test_fwi.csv", std::ios::binary);
    std::ifstream expectedFile(folder + "fwi_01.csv", std::ios::binary);
    if (!input || !expectedFile) GTEST_SKIP() << "no standard FWI sequence under " << folder;
    std::ostringstream out, err;
    const int status = caldrix::RunFwiCalculator(input, out, err, {});
    EXPECT_EQ(status, 0) << err.str();
    std::istringstream result(out.str());
    const auto actual = ReadRows(result, ',');
    const auto expected = ReadRows(expectedFile, ',');
    ASSERT_EQ(actual.size(), 49u);
    ASSERT_EQ(expected.size(), 49u);
    const std::vector<std::string> names{"FFMC", "DMC", "DC", "ISI", "BUI", "FWI", "DSR"};
    ASSERT_EQ(actual[0].size(), 9u + names.size());
    for (std::size_t c = 0; c < names.size(); ++c) ASSERT_EQ(actual[0][9 + c], names[c]);
    for (std::size_t r = 1; r < expected.size(); ++r) {
        for (std::size_t c = 0; c < names.size(); ++c) {
            const std::string& want = expected[r][9 + c];
            const double tolerance = std::max(HalfLastDigit(want), 5e-4 * std::fabs(std::stod(want)));
            EXPECT_NEAR(std::stod(actual[r][9 + c]), std::stod(want), tolerance) << "day " << r << " " << names[c];
        }
    }
}

// Rows with the same id form one sequence; a row's own previous codes replace the carried ones;
// a failed row is reported with its number and id and breaks only its own sequence.
TEST(FwiCalculator, sequences_by_id_and_errors) {
    const std::string input =
        "id,lat,long,mon,day,temp,rh,ws,prec,ffmc_prev,dmc_prev,dc_prev\n"
        "a,50,-100,6,1,25,30,15,0,,,\n"
        "b,50,-100,6,1,25,30,15,0,90,30,300\n"
        "a,50,-100,6,2,25,30,15,0,,,\n"
        "b,50,-100,6,2,25,-5,15,0,,,\n"
        "b,50,-100,6,3,25,30,15,0,,,\n"
        "b,50,-100,6,4,25,30,15,0,88,20,200\n";
    std::istringstream in(input);
    std::ostringstream out, err;
    EXPECT_EQ(caldrix::RunFwiCalculator(in, out, err, {}), 1);
    EXPECT_NE(err.str().find("row 4 (line 5, id \"b\"): rh -5 is outside"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("row 5 (line 6, id \"b\"): the previous day"), std::string::npos) << err.str();
    std::istringstream result(out.str());
    const auto rows = ReadRows(result, ',');
    ASSERT_EQ(rows.size(), 5u);  // header, a1, b1, a2, b4

    caldrix::NoonWeather weather{25, 30, 15, 0, 6, 50};
    const caldrix::FwiDay a1 = caldrix::ComputeFwiDay(caldrix::kStartupCodes, weather);
    const caldrix::FwiDay a2 = caldrix::ComputeFwiDay({a1.ffmc, a1.dmc, a1.dc}, weather);
    const caldrix::FwiDay b1 = caldrix::ComputeFwiDay({90, 30, 300}, weather);
    const caldrix::FwiDay b4 = caldrix::ComputeFwiDay({88, 20, 200}, weather);
    auto value = [&](std::size_t row, std::size_t column) { return std::stod(rows[row][12 + column]); };
    EXPECT_DOUBLE_EQ(value(1, 0), a1.ffmc);
    EXPECT_DOUBLE_EQ(value(2, 2), b1.dc);
    EXPECT_DOUBLE_EQ(value(3, 1), a2.dmc);  // carried at full precision, not b's codes
    EXPECT_DOUBLE_EQ(value(4, 5), b4.fwi);
    EXPECT_EQ(rows[3][0], "a");
}

// Latitude adjustment: south of the equator in January the DMC dries faster than the northern
// table says; without the adjustment both hemispheres agree.
TEST(FwiCalculator, latitude_adjustment_switch) {
    caldrix::NoonWeather south{25, 30, 15, 0, 1, -40};
    caldrix::NoonWeather north = south;
    north.latitude = 50;
    EXPECT_GT(caldrix::DailyDmc(10, south), caldrix::DailyDmc(10, north));
    EXPECT_GT(caldrix::DailyDc(100, south), caldrix::DailyDc(100, north));
    EXPECT_DOUBLE_EQ(caldrix::DailyDmc(10, south, false), caldrix::DailyDmc(10, north, false));
    EXPECT_DOUBLE_EQ(caldrix::DailyDc(100, south, false), caldrix::DailyDc(100, north, false));
}

// Hourly FFMC: drying towards equilibrium in dry air, wetting in rain, no cap at 101, and the
// calculator carries the value from hour to hour with the time step.
TEST(FwiCalculator, hourly_ffmc) {
    const double dry = caldrix::HourlyFfmc(85, {30, 20, 10, 0});
    EXPECT_GT(dry, 85);
    EXPECT_LT(caldrix::HourlyFfmc(85, {15, 90, 5, 2.0}), 85);
    EXPECT_GT(caldrix::HourlyFfmc(100.5, {60, 5, 20, 0}, 24), 101);  // equilibrium below 0 in very hot air
    EXPECT_LT(caldrix::HourlyFfmc(85, {30, 20, 10, 0}, 0.5), dry);

    std::istringstream in("temp,rh,ws,prec,time_step\n30,20,10,0,\n30,20,10,0,2\n");
    std::ostringstream out, err;
    caldrix::FwiCalculatorOptions options;
    options.hourly = true;
    options.start.ffmc = 85;
    ASSERT_EQ(caldrix::RunFwiCalculator(in, out, err, options), 0) << err.str();
    std::istringstream result(out.str());
    const auto rows = ReadRows(result, ',');
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].back(), "HFFMC");
    EXPECT_DOUBLE_EQ(std::stod(rows[1].back()), dry);
    EXPECT_DOUBLE_EQ(std::stod(rows[2].back()), caldrix::HourlyFfmc(dry, {30, 20, 10, 0}, 2));
}

}  // namespace
