// Lists of historical fires as agencies keep them: what is read, what is ignored, what is refused.
#include <gtest/gtest.h>

#include "analysis/FireHistory.h"
#include "support/TestFiles.h"

using namespace ashvale::analysis;
using ashvale::test::TempFolder;

namespace {

// Names and codes the lists below are resolved against. Each kind has only codes 1 and 2, so a
// cause of 3 or a season "Autumn" must be refused.
RunDictionary Dictionary() {
    RunDictionary d;
    d.seasons = {{1, "Spring"}, {2, "Summer"}};
    d.causes = {{1, "Lightning"}, {2, "Human"}};
    d.fireZones = {{1, "West"}, {2, "East"}};
    return d;
}

}  // namespace

// The text also carries a byte order mark, semicolon separators, CRLF line ends and a quoted field
// with a semicolon inside; none of these may shift a column or spoil the first header name.
TEST(FireHistory, columns_in_any_case_with_codes_or_names_and_unknown_columns_ignored) {
    TempFolder folder;
    const std::string path = folder.Write("h.csv",
                                          "\xEF\xBB\xBFYEAR;Size_HA;Season;cause;Zone;Agency\r\n"
                                          "1995;12.5;spring;1;2;\"ON; north\"\r\n"
                                          "1996;300;2;HUMAN;West;x\r\n"
                                          "\r\n"
                                          "1996;7;;lightning;;\r\n");
    FireHistory h;
    std::string error;
    ASSERT_TRUE(ReadFireHistory(path, Dictionary(), h, error)) << error;
    // Four lines follow the header, but the blank one is not a fire. The assertion stops the test
    // here, as the checks below index up to fires[2].
    ASSERT_EQ(h.fires.size(), 3u);
    // A flag tells that the column exists, not that every fire has a value: the third fire has
    // neither season nor zone.
    EXPECT_TRUE(h.hasYear && h.hasSeason && h.hasCause && h.hasFireZone);
    EXPECT_FALSE(h.hasWeatherZone);
    EXPECT_EQ(h.fires[0].size, 12.5);
    EXPECT_EQ(h.fires[0].period, 1995);
    EXPECT_EQ(h.fires[0].season, 1);
    EXPECT_EQ(h.fires[0].fireZone, 2);
    EXPECT_EQ(h.fires[1].cause, 2);
    EXPECT_EQ(h.fires[1].fireZone, 1);
    EXPECT_EQ(h.fires[2].season, kNoValue);  // an empty field: not known for that fire
    EXPECT_EQ(h.fires[2].cause, 1);
    // One warning for the column, not one per row; columns count from 1.
    ASSERT_EQ(h.warnings.size(), 1u);
    EXPECT_NE(h.warnings[0].find("column 6 'Agency'"), std::string::npos) << h.warnings[0];
}

TEST(FireHistory, a_bad_value_is_refused_with_its_line_and_column) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"size,season\n10,1\nten,1\n", ":3: column 1 (size): 'ten' is not a fire size in hectares"},
        {"size,season\n10,1\n-4,1\n", ":3: column 1 (size): '-4' is not a fire size in hectares"},
        {"size,season\n10,Autumn\n", ":2: column 2 (season): 'Autumn' is no season of the run's dictionary (1 Spring, 2 Summer)"},
        {"size,cause\n10,3\n", ":2: column 2 (cause): '3' is no cause"},
        {"year,size\n19x5,3\n", ":2: column 1 (year): '19x5' is not a year"},
        {"season,cause\n1,1\n", ":1: no column of fire sizes in hectares"},
        {"size\n", "no fires after the header line"},
        {"size,zone\n5,\n,1\n", ":3: column 1 (size): no fire size"},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        const std::string path = folder.Write("h.csv", c.text);
        FireHistory h;
        std::string error;
        EXPECT_FALSE(ReadFireHistory(path, Dictionary(), h, error)) << c.text;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        // rfind from position 0 matches only at the very start.
        EXPECT_EQ(error.rfind(path, 0), 0u) << error;  // the message names the file
    }
}
