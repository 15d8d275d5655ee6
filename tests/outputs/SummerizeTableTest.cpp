// Ashvale tests - fire statistics table and replay list
#include <gtest/gtest.h>

#include "outputs/OutputsFixtures.h"
#include "outputs/RealPoint.h"
#include "outputs/SummerizeTable.h"

namespace ashvale {
namespace {

using test::ReadText;
using test::TempDir;
using test::WriteText;

// Builds a record whose other fields are fixed, so rows differ only in number, iteration, hours
// and areas. `areas` holds one value per fuel name given to the table, in the same order and
// including the non-fuel entry.
std::unique_ptr<FireRecord> Record(int number, int iteration, std::vector<int> hours, std::vector<double> areas)
{
    auto r = std::make_unique<FireRecord>();
    r->m_nNumber = number;
    r->m_nIteration = iteration;
    r->m_dMapX = 1.5;
    r->m_dMapY = -2.25;
    r->m_nCause = 1;
    r->m_nSeason = 2;
    r->m_nFireZone = -1;
    r->m_nWeatherZone = 3;
    // The count is taken before the next line moves `hours` away; afterwards its size could no
    // longer be relied on. Hours {4, 6} give 2 here, and the table sums them to 10 in hrs_burning.
    r->m_nSpreadDays = static_cast<int>(hours.size());
    r->m_aHours = std::move(hours);
    r->m_nIgnitionFuel = 12;
    r->m_dArea = 4.0;
    r->m_aAreaByFuel = std::move(areas);
    return r;
}

TEST(SummerizeTable, sorted_by_iteration_without_non_fuel_column)
{
    TempDir dir;
    CSummerizeTable table({"C-2", "Non-fuel", "O-1a"});
    // Iterations arrive as 2, 1, 2, 1 and the rows come out as fires 2, 4, 1, 3, so fires of one
    // iteration keep their order. Areas {1.0, 0.0, 3.0} print as 1.00,3.00 because the middle one
    // belongs to Non-fuel, while tot_ab comes from m_dArea and not from their sum.
    table.Add(Record(1, 2, {4, 6}, {1.0, 0.0, 3.0}));
    table.Add(Record(2, 1, {}, {0.5, 0.0, 0.25}));  // no spread-event days: 0 hours
    table.Add(Record(3, 2, {1}, {0.0, 0.0, 0.0}));
    table.Add(Record(4, 1, {2}, {0.0, 0.0, 0.0}));
    ASSERT_EQ(table.Count(), 4);
    const std::string path = dir.File("stats.csv");
    ASSERT_TRUE(table.Write(path));
    EXPECT_EQ(ReadText(path),
              "fire,iteration,x_coord,y_coord,cause,season,zone,wx_zone,sp_event,hrs_burning,ign_fuel,tot_ab,"
              "C-2,O-1a\n"
              "2,1,1.500000,-2.250000,1,2,-1,3,0,0,12,4.000000,0.50,0.25\n"
              "4,1,1.500000,-2.250000,1,2,-1,3,1,2,12,4.000000,0.00,0.00\n"
              "1,2,1.500000,-2.250000,1,2,-1,3,2,10,12,4.000000,1.00,3.00\n"
              "3,2,1.500000,-2.250000,1,2,-1,3,1,1,12,4.000000,0.00,0.00\n");
    EXPECT_FALSE(table.Write(dir.File("missing/folder/stats.csv")));
}

// A run's table of many thousand fires is written in pieces made side by side: the file holds every
// record once, in the table's order, as the text of the whole table gives it.
TEST(SummerizeTable, a_large_table_is_written_whole_and_in_order)
{
    TempDir dir;
    CSummerizeTable table({"C-2", "O-1a"});
    constexpr int kFires = 10000;  // a few pieces
    // Integer division puts fires 1 and 2 in iteration 1, 3 and 4 in iteration 2, so sorting
    // leaves the numbers ascending, which the loop below relies on.
    for (int k = 1; k <= kFires; ++k) table.Add(Record(k, (k + 1) / 2, {k % 9}, {0.01 * k, 1.0}));
    const std::string path = dir.File("stats.csv");
    ASSERT_TRUE(table.Write(path));
    const std::string text = ReadText(path);
    EXPECT_EQ(text, table.Text());
    size_t at = text.find('\n') + 1;  // after the header
    for (int k = 1; k <= kFires; ++k) {
        // The comma is part of the comparison so that fire 1 does not match a row starting with
        // 10.
        ASSERT_EQ(text.compare(at, std::to_string(k).size() + 1, std::to_string(k) + ","), 0) << "fire " << k;
        at = text.find('\n', at) + 1;
    }
    // A lost final newline would make find return npos, and adding 1 wraps to 0, which fails here.
    EXPECT_EQ(at, text.size());
}

TEST(ReplayList, round_trip_and_the_accepted_line_forms)
{
    TempDir dir;
    const std::string path = dir.File("replay.csv");
    // The spread seed 4000000000 is above the signed 32-bit maximum of 2147483647, so it survives
    // only if written and read as unsigned.
    ASSERT_TRUE(WriteReplayList(path, {{10.5, 20.25, 7u, 4000000000u, 3}}));
    EXPECT_EQ(ReadText(path), "x_coord, y_coord, wseed, sseed, season\n10.500000, 20.250000, 7, 4000000000, 3\n");
    std::vector<CRealPoint> points;
    ASSERT_TRUE(ReadReplayList(path, points));
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0].m_nSpreadSeed, 4000000000u);
    EXPECT_EQ(points[0].m_nSeason, 3);

    struct Case {
        const char* text;
        bool ok;
        size_t count;
    };
    const Case cases[] = {
        {"x,y\n1.0,2.0\n3,4\n", true, 2},               // two columns: seeds 0, season -1
        {"x,y\n1.0,2.0\n\n", false, 0},                 // a blank line at the end fails
        {"x,y\n1,2,3,4\n", false, 0},                   // four fields
        {"x,y\n", true, 0},
    };
    // `points` is reused on purpose: the counts hold only if each read drops the earlier points,
    // even when it fails.
    for (const Case& c : cases) {
        WriteText(path, c.text);
        std::string error;
        EXPECT_EQ(ReadReplayList(path, points, &error), c.ok) << c.text;
        EXPECT_EQ(points.size(), c.count) << c.text;
        if (!c.ok) {
            EXPECT_NE(error.find("line"), std::string::npos) << error;
        }
    }
    WriteText(path, "x,y\n1.0,2.0\n");
    ASSERT_TRUE(ReadReplayList(path, points));
    EXPECT_EQ(points[0].m_nWeatherSeed, 0u);
    EXPECT_EQ(points[0].m_nSeason, -1);
    // A file that cannot be opened is a failure, unlike one with just a header, which is a valid
    // empty list.
    EXPECT_FALSE(ReadReplayList(dir.File("none.csv"), points));
}

}  // namespace
}  // namespace ashvale
