// Ashvale - caldrix tests: weather streams of both forms the program writes, their attributes,
// the diurnal model and the errors that name the line.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "caldrix/Diurnal.h"
#include "caldrix/Fwi.h"
#include "caldrix/IEngine.h"
#include "caldrix/WeatherStream.h"

namespace {

using caldrix::WeatherStream;

/// An hourly stream written exactly as the program writes one: every hour of each day carries
/// the day's noon weather and codes.
std::string HourlyStreamText(int days, int firstDay = 14, int month = 6, int year = 2026) {
    std::string text = "hourly  hour  temp  rh  wd  ws  precip  ffmc  dmc  dc  BUI  HISI  HFWI\n";
    char line[256];
    for (int d = 0; d < days; ++d) {
        for (int hour = 0; hour < 24; ++hour) {
            std::snprintf(line, sizeof line, "%02d/%02d/%04d %d ", firstDay + d, month, year, hour);
            text += line;
            std::snprintf(line, sizeof line, "%.2f %.2f %.0f %.2f %.4f %.2f %.2f %.2f %.2f %.2f %.2f\n", 24.0 + d,
                          30.0, 270.0, 15.0, d == 1 ? 0.5 : 0.0, 90.0, 40.0, 300.0, 55.0, 9.0, 20.0);
            text += line;
        }
    }
    return text;
}

/// A min/max stream as the program writes it: the date part is empty, so each line starts with a blank.
std::string DailyStreamText() {
    return "daily min_temp max_temp rh precip min_ws max_ws wd\n"
           " 8.00 26.00 28.00 0.00 3.00 18.00 225\n"
           " 10.00 29.00 22.00 0.00 5.00 24.00 270\n"
           " 12.00 22.00 45.00 6.00 2.00 12.00 90\n";
}

caldrix::StreamContext Edmonton() {
    caldrix::StreamContext context;
    context.latitude = 53.55;
    context.longitude = -113.5;
    context.elevation = 670;
    context.utcOffsetHours = -7.0;
    context.startDate = caldrix::CivilTime{2026, 6, 14};
    return context;
}

int32_t ErrorCode(const std::function<void()>& action, std::string* message = nullptr) {
    try {
        action();
    } catch (const caldrix::Error& error) {
        if (message) *message = error.what();
        return error.code();
    }
    return 0;
}

// A file on disk is read like the program's own temporary file; as given (no hourly adjustment)
// every hour keeps the file's codes.
TEST(WeatherStream, hourly_form_as_given) {
    const auto path = std::filesystem::temp_directory_path() / "wx_caldrix_hourly_test.txt";
    std::ofstream(path) << HourlyStreamText(2);
    WeatherStream stream = WeatherStream::Read(path.string());
    std::filesystem::remove(path);
    EXPECT_FALSE(stream.IsDaily());
    EXPECT_EQ(stream.StartTime(), "2026-06-14T00:00:00");
    EXPECT_EQ(stream.EndTime(), "2026-06-15T23:59:59");
    stream.SetAttribute(caldrix::kNoHourlyAdjustment, 1);
    stream.Prepare(Edmonton());
    ASSERT_EQ(stream.Hours().size(), 48u);
    const caldrix::HourlyWeather& h = stream.Hours()[30];
    EXPECT_DOUBLE_EQ(h.temperature, 25.0);
    EXPECT_DOUBLE_EQ(h.windDirection, 270.0);
    EXPECT_DOUBLE_EQ(h.precipitation, 0.5);
    EXPECT_DOUBLE_EQ(h.ffmc, 90.0);
    EXPECT_DOUBLE_EQ(h.isi, 9.0);
    EXPECT_DOUBLE_EQ(h.bui, 55.0);
    EXPECT_DOUBLE_EQ(h.fwi, 20.0);
}

// With Van Wagner's hourly method (10540) the FFMC runs hour by hour from the starting FFMC
// (10510); Lawson's method (10542) falls back to the same equation; ISI and FWI follow the FFMC.
TEST(WeatherStream, hourly_ffmc_recomputed_from_start_value) {
    for (int method : {caldrix::kVanWagnerHourlyFfmc, caldrix::kLawsonHourlyFfmc}) {
        WeatherStream stream = WeatherStream::Parse(HourlyStreamText(2), "memory");
        stream.SetAttribute(method, 1);
        stream.SetAttribute(caldrix::kStartFfmc, 80);
        stream.Prepare(Edmonton());
        double ffmc = 80;
        for (std::size_t i = 0; i < 48; ++i) {
            const auto& h = stream.Hours()[i];
            ffmc = caldrix::HourlyFfmc(ffmc, {h.temperature, h.relativeHumidity, h.windSpeed, h.precipitation});
            ASSERT_DOUBLE_EQ(h.ffmc, ffmc) << i;
            ASSERT_DOUBLE_EQ(h.isi, caldrix::InitialSpreadIndex(ffmc, 15.0));
            ASSERT_DOUBLE_EQ(h.fwi, caldrix::FireWeatherIndex(h.isi, 55.0));
        }
        EXPECT_GT(stream.Hours()[20].ffmc, 80);  // dried in the warm, dry afternoon
        EXPECT_EQ(stream.HourlyFfmcMethod(), "Van Wagner");
    }
}

// A min/max stream without dates takes consecutive days from the start date; the curves peak in
// the afternoon and bottom out near sunrise, the humidity moves against the temperature, the
// hourly FFMC starts at 10515 at hour 10514, and the daily codes advance from the start-up values.
TEST(WeatherStream, daily_form_from_start_date) {
    WeatherStream stream = WeatherStream::Parse(DailyStreamText(), "memory");
    EXPECT_TRUE(stream.IsDaily());
    EXPECT_EQ(ErrorCode([&] { (void)stream.StartTime(); }), caldrix::E_FAIL_CODE);  // no date yet
    stream.SetAttribute(caldrix::kVanWagnerHourlyFfmc, 1);
    stream.SetAttribute(caldrix::kStartHourlyFfmcHour, 16);
    stream.SetAttribute(caldrix::kStartHourlyFfmc, 89);
    stream.Prepare(Edmonton());
    EXPECT_EQ(stream.StartTime(), "2026-06-14T00:00:00");
    EXPECT_EQ(stream.EndTime(), "2026-06-16T23:59:59");
    const auto& hours = stream.Hours();
    ASSERT_EQ(hours.size(), 72u);

    int warmest = 0, coolest = 0;
    for (int i = 0; i < 24; ++i) {
        if (hours[24 + i].temperature > hours[24 + warmest].temperature) warmest = i;
        if (hours[24 + i].temperature < hours[24 + coolest].temperature) coolest = i;
    }
    EXPECT_GE(warmest, 14);
    EXPECT_LE(warmest, 18);
    EXPECT_GE(coolest, 3);
    EXPECT_LE(coolest, 6);
    EXPECT_LE(hours[24 + warmest].temperature, 29.0 + 1e-9);
    EXPECT_GT(hours[24 + coolest].relativeHumidity, hours[24 + warmest].relativeHumidity);
    EXPECT_NEAR(hours[24 + warmest].relativeHumidity, 22.0, 1.0);  // the day's humidity is the afternoon's
    for (const auto& h : hours) {
        EXPECT_GE(h.windSpeed, 0.0);
        EXPECT_LE(h.relativeHumidity, 100.0);
    }
    EXPECT_DOUBLE_EQ(hours[16].ffmc, 89.0);
    EXPECT_DOUBLE_EQ(hours[17].ffmc, caldrix::HourlyFfmc(89.0, {hours[17].temperature, hours[17].relativeHumidity,
                                                                 hours[17].windSpeed, hours[17].precipitation}));
    EXPECT_DOUBLE_EQ(hours[30].windDirection, 270.0);
    EXPECT_DOUBLE_EQ(hours[50].precipitation, 0.25);  // 6 mm spread over the day
    EXPECT_GT(hours[0].dmc, caldrix::kStartupCodes.dmc);
    EXPECT_GT(hours[30].dc, hours[0].dc);
    EXPECT_DOUBLE_EQ(hours[30].bui, caldrix::BuildupIndex(hours[30].dmc, hours[30].dc));
}

// Min/max lines may carry a DD/MM/YYYY date instead; a file dated without leap years (as the
// program dates its weather) that skips 29 February repeats 28 February.
TEST(WeatherStream, dated_lines_and_leap_day) {
    WeatherStream dated = WeatherStream::Parse("daily min_temp max_temp rh precip min_ws max_ws wd\n"
                                               "27/02/2028 1.00 9.00 40.00 0.00 3.00 10.00 180\n"
                                               "28/02/2028 2.00 10.00 40.00 0.00 3.00 10.00 180\n"
                                               "01/03/2028 3.00 11.00 40.00 0.00 3.00 10.00 180\n",
                                               "memory");
    EXPECT_EQ(dated.StartTime(), "2028-02-27T00:00:00");
    EXPECT_EQ(dated.EndTime(), "2028-03-01T23:59:59");  // four days: 29 February filled
    dated.Prepare(Edmonton());
    EXPECT_EQ(dated.Hours().size(), 96u);

    std::string text = HourlyStreamText(1, 28, 2, 2028) + HourlyStreamText(1, 1, 3, 2028).substr(72);
    WeatherStream hourly = WeatherStream::Parse(text, "memory");
    EXPECT_EQ(hourly.EndTime(), "2028-03-01T23:59:59");
}

// Every malformed stream is refused with E_INVALIDARG and a message naming the source and line.
TEST(WeatherStream, errors_name_the_line) {
    const std::string header = "hourly  hour  temp  rh  wd  ws  precip  ffmc  dmc  dc  BUI  HISI  HFWI\n";
    const std::string good = "14/06/2026 0 20.00 30.00 270 15.00 0.0000 90.00 40.00 300.00 55.00 9.00 20.00\n";
    struct Case {
        std::string text, message;
    };
    const std::vector<Case> cases{
        {"temp rh ws\n", "wx.txt: line 1: not a weather stream header"},
        {header + good + "14/06/2026 1 20.00 thirty 270 15 0 90 40 300 55 9 20\n", "line 3: \"thirty\" (rh)"},
        {header + good + "14/06/2026 2 20 30 270 15 0 90 40 300 55 9 20\n", "line 3: gap in the hours"},
        {header + good + good, "line 3: hour 2026-06-14T00:00:00 is out of order"},
        {header + "31/02/2026 0 20 30 270 15 0 90 40 300 55 9 20\n", "line 2: \"31/02/2026\" is not a DD/MM/YYYY"},
        {header + "14/06/2026 0 20 130 270 15 0 90 40 300 55 9 20\n", "line 2: rh 130 is outside [0, 100]"},
        {header + "14/06/2026 0 20 30 270 15 0 90 40\n", "line 2: expected a date, an hour and 11 values"},
        {header, "has a header but no weather"},
        {"daily min_temp max_temp rh precip min_ws max_ws wd\n 1 2 3 4 5 6\n", "line 2: expected an optional date"},
        {"daily min_temp max_temp rh precip min_ws max_ws wd\n01/06/2026 1 9 40 0 3 10 180\n"
         "03/06/2026 1 9 40 0 3 10 180\n",
         "line 3: gap in the days"},
    };
    for (const Case& c : cases) {
        std::string message;
        EXPECT_EQ(ErrorCode([&] { (void)WeatherStream::Parse(c.text, "wx.txt"); }, &message), caldrix::E_INVALIDARG_CODE)
            << c.message;
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
    }

    WeatherStream stream = WeatherStream::Parse(DailyStreamText(), "wx.txt");
    EXPECT_EQ(ErrorCode([&] { stream.SetAttribute(10513, 1); }), caldrix::E_INVALIDARG_CODE);
    EXPECT_EQ(ErrorCode([&] { stream.SetAttribute(caldrix::kStartFfmc, 120); }), caldrix::E_INVALIDARG_CODE);
    EXPECT_EQ(ErrorCode([&] { stream.Prepare({}); }), caldrix::E_INVALIDARG_CODE);  // no dates, no start date
    EXPECT_EQ(ErrorCode([&] { (void)WeatherStream::Read("/nonexistent/wx.txt"); }), caldrix::E_INVALIDARG_CODE);
}

// Sunrise and sunset for Edmonton at the June solstice (about 04:03 and 21:06 MST).
TEST(Diurnal, sun_times) {
    const caldrix::SunTimes sun = caldrix::ComputeSunTimes(2026, 172, 53.55, -113.5, -7.0);
    EXPECT_NEAR(sun.sunrise, 4.05, 0.2);
    EXPECT_NEAR(sun.sunset, 21.1, 0.2);
    const caldrix::SunTimes winter = caldrix::ComputeSunTimes(2026, 355, 53.55, -113.5, -7.0);
    EXPECT_LT(winter.sunset - winter.sunrise, 8.0);
    EXPECT_NEAR(caldrix::RelativeHumidityFromDewPoint(20.0, caldrix::DewPoint(20.0, 35.0)), 35.0, 1e-9);
}

}  // namespace
