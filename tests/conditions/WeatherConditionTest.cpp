// Ashvale - tests of the fire weather list
#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "support/TestFiles.h"
#include "conditions/SpreadDayInfo.h"
#include "conditions/WeatherCondition.h"
#include "platform/Paths.h"
#include "platform/Reporter.h"
#include "project/ZoneLookup.h"

namespace ashvale {
namespace {

using test::ReadText;
using test::TempFolder;

// Maps each season code to its position in the list, so {1, 2} gives 1 -> 0 and 2 -> 1. A code
// given twice would keep the later position.
CWeatherCondition::SeasonMap Seasons(std::initializer_list<int> codes) {
    CWeatherCondition::SeasonMap map;
    int i = 0;
    for (int c : codes) map[c] = i++;
    return map;
}

// Code -1 is the default weather zone. A lookup that holds only this one stands for a project
// without weather zones, and the tests below use it to make wx_zone unnecessary.
CZoneLookup Zones(std::initializer_list<int> codes) {
    CZoneLookup z;
    for (int c : codes) z.Add(c == -1 ? "DEFWEATHER" : "zone" + std::to_string(c), c);
    return z;
}

// A single entry with a fixed number of spread days. CheckFile takes from it how many records each
// season and zone must have.
std::vector<CSpreadDayInfo> ConstantDays(int days) {
    std::vector<CSpreadDayInfo> v(1);
    v[0].m_nConstant = days;
    return v;
}

const char* kHeader = "season,wx_zone,temp,rh,ws,wd,prec,ffmc,dmc,dc,bui,isi,fwi\n";

// A real daily weather series (48 days of 1985) rewritten as a fire weather list: April is season 1,
// May season 2.
TEST(WeatherCondition, real_daily_list_checks_clean_and_loads) {
    std::string source = std::string(ASHVALE_SHARED_DATA) + "/real/cffdrs-r-test-weather/fwi_01.csv";
    std::ifstream in(source);
    // The series lies outside the test's own folder, so the test is skipped and not failed where
    // it is absent.
    if (!in) GTEST_SKIP() << "no shared weather data at " << source;
    TempFolder dir;
    std::ostringstream list;
    list << kHeader;
    std::string line;
    std::getline(in, line);  // LONG,LAT,YR,MON,DAY,TEMP,RH,WS,PREC,FFMC,DMC,DC,ISI,BUI,FWI,DSR
    int rows = 0;
    while (std::getline(in, line)) {
        std::vector<std::string> f;
        std::stringstream ss(line);
        for (std::string cell; std::getline(ss, cell, ',');) f.push_back(cell);
        // The last field used is number 14, so 15 fields are enough and shorter lines are left
        // out. They are not counted in rows either.
        if (f.size() < 15) continue;
        // Months up to April become season 1 and later ones season 2.
        int season = std::stoi(f[3]) <= 4 ? 1 : 2;
        // Zone -1 and wind direction 0 are filled in because the source has neither. BUI (field
        // 13) is written before ISI (field 12), since the list's header has them the other way
        // round from the source.
        list << season << ",-1," << f[5] << "," << f[6] << "," << f[7] << ",0," << f[8] << "," << f[9] << ","
             << f[10] << "," << f[11] << "," << f[13] << "," << f[12] << "," << f[14] << "\n";
        ++rows;
    }
    std::string path = dir.Write("wx.csv", list.str());
    CWeatherCondition wx;
    CZoneLookup zones = Zones({-1});
    // Three spread days mean that each of the two seasons needs at least three records. On failure
    // the log is printed, as it names the line and the value.
    ASSERT_EQ(wx.CheckFile(path, Seasons({1, 2}), zones, false, ConstantDays(3)), 1)
        << ReadText(path + ".log");
    EXPECT_FALSE(FileExists(path + ".log"));
    ASSERT_EQ(wx.ImportFile(path, Seasons({1, 2}), zones, false), 1);
    EXPECT_EQ(wx.Count(), rows);
    // The two seasons together must give the number of rows written, which shows that no record
    // was dropped or filed under another zone.
    EXPECT_EQ(wx.CountRecords(1, -1) + wx.CountRecords(2, -1), rows);
    for (const DailyWeatherRecord& r : wx.m_aRecords) {
        EXPECT_EQ(r.m_nZone, -1);
        // Above 40 km/h the import puts its own ISI in place of the file's, so this confirms that
        // the series keeps its ISI values.
        EXPECT_LE(r.m_dWS, 40.0);  // no high-wind replacement in this series
    }
}

TEST(WeatherCondition, check_log_lines) {
    TempFolder dir;
    struct Case {
        const char* name;
        std::string body;
        std::initializer_list<int> seasons;
        std::initializer_list<int> zones;
        // The number of records that each pair of season and zone needs.
        int days;
        std::string log;
    };
    // The three records differ only in season and zone: 1 and 1, 2 and 1, 1 and 2.
    const std::string rec1 = "1,1,20,40,10,180,0,90,40,300,60,8,20\n";
    const std::string rec2 = "2,1,20,40,10,180,0,90,40,300,60,8,20\n";
    const std::string rec3 = "1,2,20,40,10,180,0,90,40,300,60,8,20\n";
    const Case cases[] = {
        {"season", rec1 + rec2, {1, 2, 3}, {1}, 1, "The fire weather list does not contain data for season 3\n"},
        {"zone", rec1 + rec2, {1, 2}, {1, 2}, 1, "The fire weather list does not contain data for zone 2\n"},
        {"few", rec1 + rec1 + rec3 + rec2 + rec2, {1, 2}, {1, 2}, 2,
         "The fire weather list does not contain enough records for season 1 and weather zone 2.  It has 1 "
         "records and needs 2.\n"
         "The fire weather list does not contain enough records for season 2 and weather zone 2.  It has 0 "
         "records and needs 2.\n"},
        {"field", "\n" + rec1 + "1,1,20,40,10,180,0,90,40,300,60,8,20,99\n" + "1,1,20,140,10,180,0,90,40,300,60,8,20\n",
         {1}, {1}, 1,
         "Error 1 at line 4: invalid weather data value\n\t1,1,20,40,10,180,0,90,40,300,60,8,20,99\n"
         "\t14 fields for 13 columns\n"
         "Error 2 at line 5: invalid weather data value\n\t1,1,20,140,10,180,0,90,40,300,60,8,20\n"
         "\trh 140 is outside 0 to 100\n"},
        {"text", rec1 + "1,1,abc,40,10,180,0,90,40,300,60,8,20\n", {1}, {1}, 1,
         "Error 1 at line 3: invalid weather data value\n\t1,1,abc,40,10,180,0,90,40,300,60,8,20\n"
         "\ttemp \"abc\" is not a number\n"},
        {"ranges", "1,1,20,40,10,180,0,0,40,300,60,8,20\n1,1,-60,40,-1,180,0,90,40,300,60,8,20", {1}, {1}, 1,
         "Error 1 at line 2: invalid weather data value\n\t1,1,20,40,10,180,0,0,40,300,60,8,20\n"
         "\tffmc 0 is outside above 0 to 101\n"
         "Error 2 at line 3: invalid weather data value\n\t1,1,-60,40,-1,180,0,90,40,300,60,8,20\n"
         "\ttemp -60 is outside -50 to 60; ws -1 is outside 0 or more\n"},
        // a line longer than the 127-character buffer is read whole, and its error has its own number
        {"long", "1,1,20.000000000000000000000000000,40.000000000000000000000000000,10.0000000000000000000000,"
                 "180.000000000000000000000000,0,90,40,300,60,8,20\n1,1,20,40,10,180,0,90,40,300,60,8\n",
         {1}, {1}, 1, "Error 1 at line 3: invalid weather data value\n\t1,1,20,40,10,180,0,90,40,300,60,8\n"
         "\t12 fields for 13 columns\n"},
    };
    for (const Case& c : cases) {
        // The log is written next to the list as its path plus .log, so a file name for each case
        // keeps the logs apart.
        std::string path = dir.Write(std::string(c.name) + ".csv", kHeader + c.body);
        CZoneLookup zones = Zones(c.zones);
        CWeatherCondition wx;
        EXPECT_EQ(wx.CheckFile(path, Seasons(c.seasons), zones, false, ConstantDays(c.days)), 0) << c.name;
        // The whole log is compared, so the wording, the order of the messages and the error
        // numbers are all fixed by this test.
        EXPECT_EQ(ReadText(path + ".log"), c.log) << c.name;
    }
    CWeatherCondition wx;
    CZoneLookup zones = Zones({1});
    // a list that is not there leaves no log; the check keeps the message with the system's reason
    EXPECT_EQ(wx.CheckFile(dir.Path("missing.csv"), Seasons({1}), zones, false, ConstantDays(1)), 0);
    EXPECT_FALSE(FileExists(dir.Path("missing.csv.log")));
    EXPECT_EQ(wx.m_csCheckReport,
              "Error opening fire weather list " + dir.Path("missing.csv") + "\n\tNo such file or directory\n");
}

// The header names every column the fire growth needs, each under a known name; the log names the
// column that is missing or misspelt (once, not once per line).
TEST(WeatherCondition, header_must_name_every_column_it_needs) {
    TempFolder dir;
    struct Case {
        const char* name;
        std::string header;
        std::initializer_list<int> zones;
        // Selects the form of the list with lowest and highest temperature and wind, which needs
        // other columns than the daily form.
        bool diurnal;
        std::string log;  // empty: the check passes
    };
    // A misspelt name gives two messages, one for the unknown column and one for the column that
    // is then missing. Unused columns are named together in file order. The wx_zone column is
    // needed only when the lookup has real zones, so the list with French column names passes
    // without it under zone -1.
    const Case cases[] = {
        {"no wind direction", "season,wx_zone,temp,rh,ws,prec,ffmc,dmc,dc,bui,isi,fwi", {1}, false,
         "The fire weather list has no column \"wd\" (wind direction, degrees the wind blows from).\n"},
        {"misspelt", "season,wx_zone,tmep,rh,ws,wd,prec,ffmc,dmc,dc,bui,isi,fwi", {1}, false,
         "Unknown column \"tmep\" in the header of the fire weather list; did you mean \"temp\"?\n"
         "The fire weather list has no column \"temp\" (temperature, °C).\n"},
        {"unused", "date,season,wx_zone,temp,rh,ws,wd,prec,ffmc,dmc,dc,bui,isi,fwi,station,dsr", {1}, false,
         "The fire weather list has columns it does not use: \"date\", \"station\", \"dsr\".  Remove them, or "
         "turn on \"Ignore columns the list does not use\" (\"ignore_unused_columns\": true in "
         "\"weather_list_options\" of the project's text form).\n"},
        {"no zone with zones", "season,temp,rh,ws,wd,prec,ffmc,dmc,dc,bui,isi,fwi", {1}, false,
         "The fire weather list has no column \"wx_zone\" (weather zone code).\n"},
        {"no zone without zones", "saison,temp,hr,vv,dv,prec,icl,ih,is,icd,ipi,ifm", {-1}, false, ""},
        {"min and max without the highest wind", "season,wx_zone,min_temp,max_temp,rh,min_ws,wd,prec", {1}, true,
         "The fire weather list has no column \"max_ws\" (highest wind speed of the day, km/h).\n"},
    };
    for (const Case& c : cases) {
        // The records are built to fit the header: as many values as it has columns, each of them
        // 1, which is within range everywhere. A failure can then come only from the header, and
        // the second record would expose a message repeated for each line.
        const size_t columns = std::count(c.header.begin(), c.header.end(), ',') + 1;
        std::string row = "1";
        for (size_t i = 1; i < columns; ++i) row += ",1";
        std::string path = dir.Write(std::string(c.name) + ".csv", c.header + "\n" + row + "\n" + row + "\n");
        CZoneLookup zones = Zones(c.zones);
        CWeatherCondition wx;
        // An empty expected log means that the check must return 1. Such a check leaves no log
        // file, and ReadText is expected to give an empty text for it.
        EXPECT_EQ(wx.CheckFile(path, Seasons({1}), zones, c.diurnal, ConstantDays(1)), c.log.empty() ? 1 : 0)
            << c.name;
        EXPECT_EQ(ReadText(path + ".log"), c.log) << c.name;
    }
}

// Lists as weather tools and spreadsheets write them.
TEST(WeatherCondition, lists_as_agencies_keep_them) {
    TempFolder dir;
    CZoneLookup zones = Zones({1});
    const std::string rec = "1,1,20,40,10,180,0,90,40,300,60,8,20\n";
    {  // a byte-order mark before the header is no part of the first column's name
        CWeatherCondition wx;
        // The three bytes are the UTF-8 byte-order mark. Left in place they would become part of
        // the first name, and "season" would not be recognised. Check and import both read the
        // header, so both are tried.
        std::string path = dir.Write("bom.csv", "\xEF\xBB\xBF" + std::string(kHeader) + rec);
        EXPECT_EQ(wx.CheckFile(path, Seasons({1}), zones, false, ConstantDays(1)), 1);
        ASSERT_EQ(wx.ImportFile(path, Seasons({1}), zones, false), 1);
        EXPECT_EQ(wx.m_aHeaders.front(), "season");
    }
    {  // the option skips the columns the list does not use, with one warning; a misspelling stays refused
        const std::string path = dir.Write("fwi.csv", "id,date,season,wx_zone,temp,rh,ws,wd,prec,ffmc,dmc,dc,bui,isi,"
                                                      "fwi,dsr\n7,2024-06-01,1,1,20,40,10,180,0,90,40,300,60,8,20,9.5\n"
                                                      "7,2024-06-02,1,1,21,41,10,180,0,90,40,300,60,8,20,9.5\n");
        CWeatherCondition wx;
        // The option is off at first, so the same file that passes below is refused here.
        EXPECT_EQ(wx.CheckFile(path, Seasons({1}), zones, false, ConstantDays(1)), 0);
        wx.m_bIgnoreUnusedColumns = true;
        EXPECT_EQ(wx.CheckFile(path, Seasons({1}), zones, false, ConstantDays(2)), 1);
        ASSERT_EQ(wx.m_aCheckWarnings.size(), 1u);
        EXPECT_EQ(wx.m_aCheckWarnings[0], "Columns the fire weather list does not use are skipped: \"id\", \"date\", \"dsr\".");
        // Warnings go to the log even though the check passes, so a log beside the list does not
        // by itself mean that the list was refused.
        EXPECT_EQ(ReadText(path + ".log"), wx.m_aCheckWarnings[0] + "\n");
        ASSERT_EQ(wx.ImportFile(path, Seasons({1}), zones, false), 1);
        ASSERT_EQ(wx.Count(), 2);
        // Taken from the second record, where temp is the fifth field and rh the sixth. The import
        // must place values by column name, because the skipped id and date columns shift the
        // positions.
        EXPECT_DOUBLE_EQ(wx.m_aRecords[1].m_dTemp, 21.0);
        EXPECT_DOUBLE_EQ(wx.m_aRecords[1].m_dRH, 41.0);
        // The option is still on here and covers the date column, but "tmep" is close to a known
        // name. It is refused, as skipping it would lose the temperatures.
        const std::string misspelt = dir.Write("tmep.csv", "date,season,wx_zone,tmep,rh,ws,wd,prec,ffmc,dmc,dc,bui,isi,"
                                                           "fwi\n1,1,1,20,40,10,180,0,90,40,300,60,8,20\n");
        EXPECT_EQ(wx.CheckFile(misspelt, Seasons({1}), zones, false, ConstantDays(1)), 0);
        EXPECT_NE(ReadText(misspelt + ".log").find("did you mean \"temp\""), std::string::npos);
    }
    {  // semicolons and decimal commas: one message, not one per line
        std::string body = "season;wx_zone;temp;rh;ws;wd;prec;ffmc;dmc;dc;bui;isi;fwi\n";
        // Fifty records make a message per line easy to tell from a single one for the whole file.
        // The decimal commas would also split the values at the wrong places if the commas were
        // taken as separators.
        for (int i = 0; i < 50; ++i) body += "1;1;20,5;40;10;180;0;90,2;40;300;60;8,1;20\n";
        const std::string path = dir.Write("fr.csv", body);
        CWeatherCondition wx;
        EXPECT_EQ(wx.CheckFile(path, Seasons({1}), zones, false, ConstantDays(1)), 0);
        const std::string log = ReadText(path + ".log");
        EXPECT_EQ(log.find("Error"), std::string::npos) << log;
        EXPECT_NE(log.find("semicolons and writes numbers with decimal commas"), std::string::npos) << log;
    }
    {  // records of seasons and zones the dictionary does not have are dropped, with a warning each
        // One record is usable, two have the unknown season 3 and one the unknown zone 9, which
        // gives the line counts 2 and 1 in the warnings. The check still passes, because the
        // usable record meets the need of one spread day.
        const std::string path = dir.Write("codes.csv", std::string(kHeader) + rec + "3,1,20,40,10,180,0,90,40,300,60,8,20\n" +
                                                            "3,1,20,40,10,180,0,90,40,300,60,8,20\n" +
                                                            "1,9,20,40,10,180,0,90,40,300,60,8,20\n");
        CWeatherCondition wx;
        EXPECT_EQ(wx.CheckFile(path, Seasons({1}), zones, false, ConstantDays(1)), 1);
        // Warnings about seasons come before those about zones, and the log repeats them in the
        // same order, one per line.
        const std::vector<std::string> expected{
            "The fire weather list has records of season 3, which the dictionary does not have (lines: 2): no fire "
            "burns under them.",
            "The fire weather list has records of weather zone 9, which the dictionary does not have (lines: 1): no "
            "fire burns under them."};
        EXPECT_EQ(wx.m_aCheckWarnings, expected);
        EXPECT_EQ(ReadText(path + ".log"), expected[0] + "\n" + expected[1] + "\n");
        ASSERT_EQ(wx.ImportFile(path, Seasons({1}), zones, false), 1);
        // The import leaves out the same three records that the check warned about.
        EXPECT_EQ(wx.Count(), 1);
    }
}

TEST(WeatherCondition, load_before_a_run) {
    TempFolder dir;
    CZoneLookup zones = Zones({-1});
    // Refused on two grounds: most of the needed columns are absent, and 99 is above the highest
    // temperature accepted, 60.
    std::string bad = dir.Write("bad.csv", "season,temp\n1,99\n");
    // One object goes through the failed loads and then the good one, so a failure must not keep
    // it from loading another list.
    CWeatherCondition wx;
    CRecordingReporter shown;
    EXPECT_FALSE(wx.LoadForRun(bad, Seasons({1}), zones, false, ConstantDays(1), shown, false));
    EXPECT_EQ(shown.Messages().back(), "Unable to import fire weather list.  See " + bad + ".log for details.");
    // The status text has to return to "Ready" after a failure as well, or the program would seem
    // to be still loading.
    EXPECT_EQ(shown.StatusTexts().back(), "Ready");
    const std::string missing = dir.Path("none.csv");
    EXPECT_FALSE(wx.LoadForRun(missing, Seasons({1}), zones, false, ConstantDays(1), shown, false));
    // No log is written for a list that cannot be opened, so the reason is added to the message
    // itself.
    EXPECT_EQ(shown.Messages().back(), "Unable to import fire weather list.  See " + missing + ".log for details.\n"
                                       "Error opening fire weather list " + missing + "\n\tNo such file or directory");
    CRecordingReporter batch;
    EXPECT_FALSE(wx.LoadForRun(bad, Seasons({1}), zones, false, ConstantDays(1), batch, true));
    EXPECT_TRUE(batch.Messages().empty());
    // Nobody is there to read a message in a batch run, so the failure is passed on as the exit
    // code and no message is shown.
    EXPECT_EQ(batch.QuitCode(), -1);
    // The wx_zone column can be left out because the lookup holds only zone -1.
    std::string good = dir.Write("good.csv", "season,temp,rh,ws,wd,prec,ffmc,dmc,dc,bui,isi,fwi\n"
                                             "1,20,40,10,180,0,90,40,300,60,8,20\n");
    EXPECT_TRUE(wx.LoadForRun(good, Seasons({1}), zones, false, ConstantDays(1), shown, false));
    EXPECT_EQ(wx.m_csFileName, good);
    EXPECT_EQ(wx.Count(), 1);
}

TEST(WeatherCondition, largest_spread_days_of_a_distribution_sets_the_needed_records) {
    TempFolder dir;
    std::string body = kHeader;
    // Six records for the one season and zone are compared with a need of 3, then 7, then 6.
    for (int i = 0; i < 6; ++i) body += "1,5,20,40,10,180,0,90,40,300,60,8,20\n";
    std::string path = dir.Write("weather.csv", body);
    std::vector<CSpreadDayInfo> days(2);
    days[0].m_nConstant = 2;
    days[1].m_bUseDistribution = 1;
    // The need is the larger of the fixed 2 days and the draw at 100 percent, which comes from the
    // last row. Here that is 3, although the row before it says 7, so six records are enough.
    days[1].SetRows({{7, 50.0}, {3, 50.0}});  // last row gives the largest draw
    CZoneLookup zones = Zones({5});
    CWeatherCondition wx;
    EXPECT_EQ(wx.CheckFile(path, Seasons({1}), zones, false, days), 1);  // Sample(100) is 3 here
    // With the rows exchanged the last one gives 7, one more than the six records.
    days[1].SetRows({{3, 50.0}, {7, 50.0}});
    EXPECT_EQ(wx.CheckFile(path, Seasons({1}), zones, false, days), 0);
    EXPECT_EQ(ReadText(path + ".log"),
              "The fire weather list does not contain enough records for season 1 and weather zone 5.  It has 6 "
              "records and needs 7.\n");
    // A need of 6 is just met. The entries are compared and not added up, as 2 + 6 would ask for
    // eight records.
    days[1].SetRows({{3, 50.0}, {6, 50.0}});
    EXPECT_EQ(wx.CheckFile(path, Seasons({1}), zones, false, days), 1);
    // The failed check before this one left a log at the same path. A check that passes without
    // warnings must remove it, or an outdated log would remain beside a good list.
    EXPECT_FALSE(FileExists(path + ".log"));
}

TEST(WeatherCondition, import_ranges_high_wind_and_lookups) {
    TempFolder dir;
    CZoneLookup none = Zones({-1});
    CZoneLookup two = Zones({1, 2});
    // FFMC must be above 0 and at most 101
    for (auto [ffmc, ok] : {std::pair{"0", false}, std::pair{"101", true}, std::pair{"101.1", false}}) {
        // Two columns are enough for the import: the demand for a full set of columns belongs to
        // CheckFile, while value ranges are tested here too.
        std::string path = dir.Write("f.csv", std::string("season,ffmc\n1,") + ffmc + "\n");
        CWeatherCondition wx;
        EXPECT_EQ(wx.ImportFile(path, Seasons({1}), none, false), ok ? 1 : 0) << ffmc;
    }
    // columns in any order, others left out
    {
        // The first record is fwi 12, isi 5, zone 2, season 1, temp 18. The other two are dropped
        // for zone 9 and season 7 without making the import fail. Columns that are absent, such as
        // dmc, stay 0.
        std::string path = dir.Write("o.csv", "fwi,isi,wx_zone,season,temp\n12,5,2,1,18\n3,4,9,1,18\n4,4,1,7,18\n");
        CWeatherCondition wx;
        ASSERT_EQ(wx.ImportFile(path, Seasons({1}), two, false), 1);
        ASSERT_EQ(wx.Count(), 1);  // zone 9 and season 7 dropped
        EXPECT_DOUBLE_EQ(wx.m_aRecords[0].m_dFWI, 12.0);
        EXPECT_DOUBLE_EQ(wx.m_aRecords[0].m_dDMC, 0.0);
    }
    // wind speed 40 keeps the file's ISI; 40.5 gets the high-wind ISI
    {
        // The limit itself still keeps the file's value; only speeds above 40 are recalculated.
        std::string path = dir.Write("w.csv", "season,ws,ffmc,isi\n1,40,90,5\n1,40.5,90,5\n");
        CWeatherCondition wx;
        ASSERT_EQ(wx.ImportFile(path, Seasons({1}), none, false), 1);
        EXPECT_DOUBLE_EQ(wx.m_aRecords[0].m_dISI, 5.0);
        // The expected ISI is worked out from the moisture m that belongs to FFMC 90: m is 147.2 *
        // 11 / 149.5, about 10.83, which makes fF about 20.6. With a wind factor fW of about 7.68
        // the ISI is about 32.9, far from the 5 in the file, so a record left unchanged cannot
        // pass. The usual exponential wind factor gives about 33.0.
        double m = 147.2 * (101 - 90.0) / (59.5 + 90.0);
        double fF = 91.9 * std::exp(-0.1386 * m) * (1 + std::pow(m, 5.31) / 4.93e7);
        double fW = 12 * (1 - std::exp(-0.0818 * (40.5 - 28)));
        EXPECT_NEAR(wx.m_aRecords[1].m_dISI, 0.208 * fW * fF, 1e-9);
        // the high-wind form joins the standard one near 40 km/h
        EXPECT_NEAR(wx.m_aRecords[1].m_dISI, 0.208 * std::exp(0.05039 * 40.5) * fF, 1.5);
    }
    // without weather zones every record gets -1; the lookups wrap around
    {
        // The zone codes 4, 4 and 8 are ignored because the lookup has only -1, so both records of
        // season 1 fall under one zone.
        std::string path = dir.Write("z.csv", "season,wx_zone,temp\n1,4,1\n2,4,2\n1,8,3\n");
        CWeatherCondition wx;
        ASSERT_EQ(wx.ImportFile(path, Seasons({1, 2}), none, false), 1);
        EXPECT_EQ(wx.CountRecords(1, -1), 2);
        // The last argument counts from 1 among the records of that season and zone. Season 1 has
        // temperatures 1 and 3, so number 2 gives 3, passing over the season 2 record between
        // them, and number 3 starts again at 1.
        EXPECT_DOUBLE_EQ(wx.FindRecord(-1, 1, 2)->m_dTemp, 3.0);
        EXPECT_DOUBLE_EQ(wx.FindRecord(-1, 1, 3)->m_dTemp, 1.0);
        // A season without records gives null; there is nothing to wrap around to, so callers have
        // to test the result.
        EXPECT_EQ(wx.FindRecord(-1, 3, 1), nullptr);
    }
}

TEST(WeatherCondition, min_max_list) {
    TempFolder dir;
    CZoneLookup zones = Zones({1});
    const char* header = "season,wx_zone,min_temp,max_temp,rh,min_ws,max_ws,wd,prec\n";
    CWeatherCondition wx;
    std::string good = dir.Write("g.csv", std::string(header) + "1,1,5,20,40,3,15,180,0\n1,1,6,21,45,2,12,200,0\n");
    // Two spread days are just covered by the two records of season 1 and zone 1.
    EXPECT_EQ(wx.CheckFile(good, Seasons({1}), zones, true, ConstantDays(2)), 1);
    ASSERT_EQ(wx.ImportFile(good, Seasons({1}), zones, true), 1);
    EXPECT_EQ(wx.CountRecords(1, 1), 2);
    EXPECT_DOUBLE_EQ(wx.FindDiurnalRecord(1, 1, 2)->m_dMaxWS, 12.0);
    // Records of the min/max form are reached only through FindDiurnalRecord; the lookup for daily
    // records finds none of them.
    EXPECT_EQ(wx.FindRecord(1, 1, 1), nullptr);
    std::string unknown = dir.Write("u.csv", std::string(header) + "1,1,5,20,40,3,15,180,0\n1,3,6,21,45,2,12,200,0\n");
    // An unknown zone makes the whole import fail with -1 here, while the daily form drops such a
    // record and returns 1. Nothing is kept, not even the first record, whose zone is known.
    EXPECT_EQ(wx.ImportFile(unknown, Seasons({1}), zones, true), -1);
    EXPECT_EQ(wx.Count(), 0);
    // A highest temperature of 70 is out of range. That gives 0 and not -1, so a caller can tell a
    // bad value from an unknown zone.
    std::string refused = dir.Write("r.csv", std::string(header) + "1,1,5,70,40,3,15,180,0\n");
    EXPECT_EQ(wx.ImportFile(refused, Seasons({1}), zones, true), 0);
}

}  // namespace
}  // namespace ashvale
