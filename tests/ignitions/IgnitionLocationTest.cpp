// Ashvale - tests of the ignition table and the ignition grids
#include <cmath>
#include <map>

#include <gtest/gtest.h>

#include "support/TestFiles.h"
#include "ignitions/EscapedFire.h"
#include "ignitions/IgnitionLocation.h"
#include "ignitions/IgnitionManager.h"
#include "landscape/ZoneGrid.h"
#include "platform/Archive.h"
#include "platform/Reporter.h"
#include "project/Cause.h"
#include "project/Season.h"
#include "project/ZoneLookup.h"

namespace ashvale {
namespace {

/// A grid of the given geometry whose cells (top row first) are `values`.
template <class Grid>
void Fill(Grid& g, int cols, int rows, double cellsize, std::vector<float> values) {
    // Only the header and the buffer are set, and the number of values is not compared with cols x
    // rows: the geometry checks further down pass no cells at all.
    g.m_ncols = cols;
    g.m_nrows = rows;
    g.m_cellsize = cellsize;
    // Every grid filled here has the same lower left corner, so two grids differ in place only
    // when a test moves one by hand.
    g.m_xllcorner = 1000.0;
    g.m_yllcorner = 2000.0;
    g.m_nodata = -9999.0;
    g.m_cells = std::move(values);
}

// The caller gets the ownership and hands it on to InsertGrid. The names are fixed and no file is
// read; they come back in the text of DescribeGrids.
std::unique_ptr<CIgnitionGrid> Weights(int season, int cause, int cols, int rows, double cellsize,
                                       std::vector<float> values) {
    auto g = std::make_unique<CIgnitionGrid>("w.asc", "w", season, cause);
    Fill(*g, cols, rows, cellsize, std::move(values));
    return g;
}

// Codes run from 1, with the names S1, S2... and C1, C2..., so a name in an expected text gives
// its code directly. The seasons all share one start date.
struct Dictionary {
    CSeason seasons;
    CCause causes;
    Dictionary(int nSeasons, int nCauses) {
        for (int s = 1; s <= nSeasons; ++s) seasons.Add("S" + std::to_string(s), s, "05/01");
        for (int c = 1; c <= nCauses; ++c) causes.Add("C" + std::to_string(c), c);
    }
};

// Two seasons by two causes make four pairs of 25 percent, each spread over the 6 cells of the
// fuel grid.
TEST(IgnitionLocation, automatic_grids_give_every_pair_the_same_share) {
    Dictionary d(2, 2);
    CAsciiGrid fuel;
    Fill(fuel, 3, 2, 100.0, std::vector<float>(6, 1.0f));
    CIgnitionManager grids;
    grids.AddRandomGrids(d.seasons, d.causes, fuel);
    ASSERT_EQ(grids.Count(), 4);
    // The list is ordered by season, then by cause: place 1 is season 1 with cause 2, not season 2
    // with cause 1.
    EXPECT_EQ(grids.Grid(1).m_csName, "random_S1_C2");
    grids.ActivateAll();
    CIgnitionLocation table;
    CEscapedFire none;
    CRecordingReporter reporter;
    // No zone grids, so the cells are in the default zones, here -1; an empty distribution leaves
    // the shares to the weights alone.
    ASSERT_TRUE(table.BuildTable(&grids, nullptr, -1, nullptr, -1, &none, reporter));
    ASSERT_EQ(table.m_aSeasons.size(), 2u);
    for (const SeasonNode& s : table.m_aSeasons)
        for (const CauseNode& c : s.m_aCauses) {
            ASSERT_EQ(c.m_adCumulative.size(), 6u);
            // A node's lower bound is the running total after its first cell, not before it, so
            // one step is taken off to find where the node starts: for the second pair 29.17 -
            // 4.17 = 25.
            double previous = c.m_dLower - (c.m_adCumulative[1] - c.m_adCumulative[0]);
            for (double cum : c.m_adCumulative) {
                EXPECT_NEAR(cum - previous, 25.0 / 6.0, 1e-9);
                previous = cum;
            }
        }
    // x picks the pair by quarter and the cell inside it; rows are counted from the bottom
    IgnitionDraw draw = table.SampleCell(26.0);
    // The second pair covers 25 to 50 and its first cell ends at 29.17, so 26 falls in that cell.
    EXPECT_TRUE(draw.m_bFound);
    EXPECT_EQ(draw.m_nSeason, 1);
    EXPECT_EQ(draw.m_nCause, 2);
    EXPECT_EQ(draw.m_nColumn, 0);
    EXPECT_EQ(draw.m_nRow, 1);  // first cell of the buffer is the top row
    // The upper end still belongs to the table: 100 gives the last cell of the last pair, which is
    // in the bottom row.
    draw = table.SampleCell(100.0);
    EXPECT_EQ(draw.m_nSeason, 2);
    EXPECT_EQ(draw.m_nCause, 2);
    EXPECT_EQ(draw.m_nColumn, 2);
    EXPECT_EQ(draw.m_nRow, 0);
    // Without a zone grid the draw carries the default fire zone given to the build.
    EXPECT_EQ(draw.m_nFireZone, -1);
}

TEST(IgnitionLocation, distribution_shares_fires_whatever_the_weight_sums) {
    CIgnitionManager grids;
    grids.InsertGrid(Weights(1, 1, 2, 1, 100.0, {4.0f, 6.0f}));        // sum 10
    grids.InsertGrid(Weights(1, 2, 2, 1, 100.0, {-9999.0f, 1000.0f}));  // sum 1000, one NODATA cell
    grids.ActivateAll();
    CEscapedFire dist;
    // Season, cause, zone, percent; the zone -1 matches the default zone given to the build. By
    // weights alone the second grid would take about 99 percent of the fires.
    dist.m_aEntries = {{1, 1, -1, 70.0}, {1, 2, -1, 30.0}};
    CIgnitionLocation table;
    CRecordingReporter reporter;
    ASSERT_TRUE(table.BuildTable(&grids, nullptr, -1, nullptr, -1, &dist, reporter));
    const SeasonNode& s = table.m_aSeasons.at(0);
    ASSERT_EQ(s.m_aCauses.size(), 2u);
    EXPECT_NEAR(s.m_aCauses[0].m_dUpper, 70.0, 1e-9);
    EXPECT_NEAR(s.m_aCauses[0].m_adCumulative[0], 28.0, 1e-9);  // 4/10 of 70
    EXPECT_NEAR(s.m_aCauses[1].m_adCumulative[0], 70.0, 1e-9);  // the NODATA cell adds nothing
    EXPECT_NEAR(s.m_aCauses[1].m_dUpper, 100.0, 1e-9);
    EXPECT_EQ(table.SampleCell(69.9).m_nCause, 1);
    EXPECT_EQ(table.SampleCell(70.1).m_nCause, 2);
    // The NODATA cell in column 0 has the same running total as the node before it, 70, so no x
    // above 70 can fall in it.
    EXPECT_EQ(table.SampleCell(70.1).m_nColumn, 1);

    // a combination missing from the distribution in the default zone fails the build
    dist.m_aEntries = {{1, 1, -1, 100.0}};
    EXPECT_FALSE(table.BuildTable(&grids, nullptr, -1, nullptr, -1, &dist, reporter));
    // The build that failed also drops the table of the successful one before it, so no draw can
    // come from old shares.
    EXPECT_FALSE(table.TableExists());
}

TEST(IgnitionLocation, zero_weights_and_x_zero) {
    CIgnitionManager grids;
    // The running totals are 0, 50 and 100. A draw takes the first cell whose total is at least x:
    // 0 stops at the first cell, 1e-7 already at the second, and 100.5 finds none.
    grids.InsertGrid(Weights(1, 1, 3, 1, 100.0, {0.0f, 5.0f, 5.0f}));
    grids.ActivateAll();
    CEscapedFire none;
    CIgnitionLocation table;
    CRecordingReporter reporter;
    ASSERT_TRUE(table.BuildTable(&grids, nullptr, -1, nullptr, -1, &none, reporter));
    IgnitionDraw draw = table.SampleCell(0.0);
    EXPECT_TRUE(draw.m_bFound);
    EXPECT_EQ(draw.m_nColumn, 0);  // the zero-weight first cell, only at exactly 0
    EXPECT_EQ(table.SampleCell(1e-7).m_nColumn, 1);
    EXPECT_FALSE(table.SampleCell(100.5).m_bFound);

    CIgnitionManager zero;
    // A negative weight counts as 0 and does not lower the sum, so this grid has nothing to share
    // out.
    zero.InsertGrid(Weights(1, 1, 2, 1, 100.0, {-1.0f, 0.0f}));
    zero.ActivateAll();
    EXPECT_FALSE(table.BuildTable(&zero, nullptr, -1, nullptr, -1, &none, reporter));
    EXPECT_EQ(reporter.Messages().back(),
              "Every cell of the ignition grids has a weight of 0: no ignition can be drawn.");
}

TEST(IgnitionLocation, coarse_ignition_grid_takes_the_zone_of_its_block) {
    // zone grid 6 x 6 at 10 m, ignition grid 2 x 2 at 30 m (factor 3); each 3 x 3 block one zone
    CZoneLookup zoneList;
    for (int z = 1; z <= 4; ++z) zoneList.Add("Z" + std::to_string(z), z);
    CZoneGrid zones;
    std::vector<float> z(36);
    for (int row = 0; row < 6; ++row)
        for (int col = 0; col < 6; ++col) {
            // Cells are stored from the top row, blocks counted from the bottom: rows 0 to 2 give
            // 1, rows 3 to 5 give 0.
            int blockFromBottom = (5 - row) / 3;
            // Zones number the blocks from the lower left: the top left block is 1 + 1 * 2 + 0 =
            // 3, the bottom right one 1 + 0 + 1 = 2.
            z[static_cast<size_t>(row * 6 + col)] = static_cast<float>(1 + blockFromBottom * 2 + col / 3);
        }
    Fill(zones, 6, 6, 10.0, z);
    CIgnitionManager grids;
    grids.InsertGrid(Weights(1, 1, 2, 2, 30.0, {1.0f, 2.0f, 3.0f, 4.0f}));
    grids.ActivateAll();
    CEscapedFire dist;
    // Each ignition cell is alone in its zone, so it takes the whole 25 percent and its weight
    // cancels out. Shared by weight, the totals would be 10, 30, 60 and 100 instead.
    for (int zone = 1; zone <= 4; ++zone) dist.m_aEntries.push_back({1, 1, zone, 25.0});
    CIgnitionLocation table;
    CRecordingReporter reporter;
    ASSERT_TRUE(table.BuildTable(&grids, &zones, 4, nullptr, -1, &dist, reporter));
    // every zone gets its quarter: the zones of the build follow the blocks
    const std::vector<double>& cum = table.m_aSeasons[0].m_aCauses[0].m_adCumulative;
    for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(cum[i], 25.0 * static_cast<double>(i + 1), 1e-9);
    // One x for each cell in buffer order. The first, 10, falls in the top left cell, row 1 and
    // column 0 of the draw, so its zone must be 1 + 1 * 2 + 0 = 3.
    for (double x : {10.0, 30.0, 60.0, 90.0}) {
        IgnitionDraw draw = table.SampleCell(x);
        ASSERT_TRUE(draw.m_bFound);
        EXPECT_EQ(draw.m_nFireZone, 1 + draw.m_nRow * 2 + draw.m_nColumn) << x;
    }
}

// The table as the build is specified, from stored rows: one row per cell of every active grid, each
// step a pass over the rows. The build must give the same nodes bit for bit. Zone grids of the
// ignition grids' own geometry only.
bool TableFromRows(const CIgnitionManager& grids, const CZoneGrid* zones, int defaultZone, const CEscapedFire& dist,
                   std::vector<SeasonNode>& seasons) {
    struct Row {
        int8_t season, cause, zone;
        // Holds three things in turn: the weight, its percent of all weights, and with a
        // distribution the cell's final share.
        double p;
    };
    // Codes are compared as signed 8-bit numbers, the default zone too: a zone of 300 would become
    // 44 on both sides of the comparison.
    auto code8 = [](int v) { return static_cast<int8_t>(v); };
    // Different combinations can share a key when a zone is outside 0 to 99: season 1, cause 1,
    // zone 99 gives 10199, and so does season 1, cause 2, zone -1. Their weights are then summed
    // together and they have one percent.
    auto key = [](const Row& r) { return r.season * 10000 + r.cause * 100 + r.zone; };
    std::vector<Row> rows;
    double S = 0.0;
    // Grids in list order and cells in buffer order: the sums are of doubles, so another order
    // could change the last bits.
    for (int g = 0; g < grids.Count(); ++g) {
        const CIgnitionGrid& grid = grids.Grid(g);
        if (!grid.m_bActive) continue;
        for (size_t d = 0; d < grid.m_cells.size(); ++d) {
            const float v = grid.m_cells[d];
            // A cell without weight still gets its row, so that the place in the running totals
            // remains the place in the grid's buffer.
            const double w = (grid.IsNoData(v) || v < 0.0f) ? 0.0 : static_cast<double>(v);
            const int zone = zones ? static_cast<int>(zones->m_cells[d]) : defaultZone;
            rows.push_back({code8(grid.m_nSeason), code8(grid.m_nCause), code8(zone), w});
            S += w;
        }
    }
    // Written as a negation so that a sum that is not a number fails as well.
    if (!(S > 0.0)) return false;
    std::map<int, double> T;
    for (Row& r : rows) {
        r.p = r.p / S * 100.0;
        // The total of each key, in percent of all weights; the distribution step divides by it.
        T[key(r)] += r.p;
    }
    if (!dist.IsEmpty()) {
        std::map<int, double> P;
        std::map<int, bool> seen;
        double Q = 0.0;
        for (const Row& r : rows) {
            if (seen[key(r)]) continue;
            // Marked before the lookup, so each key is looked up once and adds once to Q. When two
            // combinations share a key, the codes of the first row met decide the percent.
            seen[key(r)] = true;
            double percent = 0.0;
            if (dist.FindPercent(r.season, r.cause, r.zone, percent)) {
                P[key(r)] = percent;
                Q += percent;
            } else if (r.zone == code8(defaultZone)) {
                // A percent missing in the default zone fails the build; in another zone the
                // combination only goes without fires.
                return false;
            }
        }
        if (!(Q > 0.0)) return false;
        for (Row& r : rows) {
            const auto p = P.find(key(r));
            const double t = T[key(r)];
            // The key's percent, scaled by the sum of those found, is split by weight: for 70 of
            // 100 and a cell with 4 of the key's 10, 0.7 * 0.4 * 100 = 28. A key whose weights are
            // all 0 gets nothing, which avoids 0 / 0.
            r.p = (p != P.end() && t != 0.0) ? (p->second / Q) * (r.p / t) * 100.0 : 0.0;
        }
    }
    double running = 0.0;
    for (size_t i = 0; i < rows.size(); ++i) {
        running += rows[i].p;
        // Only neighbouring rows are compared, so a node holds a run of rows: two grids of the
        // same season and cause, one after the other, go into one cause node.
        const bool newSeason = i == 0 || rows[i].season != rows[i - 1].season;
        if (newSeason) {
            seasons.emplace_back().m_nSeason = rows[i].season;
            seasons.back().m_dLower = running;
        }
        // The season is tested too, since a new season may begin with the cause the last one ended
        // with.
        if (newSeason || rows[i].cause != rows[i - 1].cause) {
            seasons.back().m_aCauses.emplace_back().m_nCause = rows[i].cause;
            seasons.back().m_aCauses.back().m_dLower = running;
        }
        CauseNode& c = seasons.back().m_aCauses.back();
        c.m_adCumulative.push_back(running);
        // Overwritten at every row, so both upper bounds end as the total after the node's last
        // cell.
        c.m_dUpper = seasons.back().m_dUpper = running;
    }
    return true;
}

TEST(IgnitionLocation, build_gives_the_table_of_its_rows_bit_for_bit) {
    struct Case {
        const char* name;
        bool zoned;
        bool distribution;
        // Also the expected outcome: the build must succeed exactly when this is false.
        bool missingInDefaultZone;  // a combination of the default zone has no percent: the build fails
    };
    const Case cases[] = {
        {"weights only", false, false, false},
        {"zones, no distribution", true, false, false},
        {"zones and a distribution, one zone left out", true, true, false},
        {"no zones, a distribution", false, true, false},
        {"a default-zone combination missing", true, true, true},
    };
    const int cols = 7, rows = 5;
    const size_t cells = static_cast<size_t>(cols * rows);
    // A fixed start and unsigned arithmetic, which wraps around, give the same numbers in every
    // run. The state goes on from case to case, so adding or moving a case changes the data of
    // those after it.
    unsigned state = 2024;
    auto next = [&state] { return (state = state * 1103515245u + 12345u) >> 16; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CIgnitionManager grids;
        // season 1 twice for cause 2 (one cause node of two grids), an inactive grid, season 3 after 2,
        // odd weights, NODATA and negative cells
        const int pairs[][3] = {{1, 1, 1}, {1, 2, 1}, {1, 2, 1}, {2, 1, 0}, {2, 3, 1}, {3, 1, 1}};
        for (const auto& pair : pairs) {
            std::vector<float> w(cells);
            for (float& v : w) {
                const unsigned r = next();
                // The tests are tried in order: 22 gives NODATA, 26 gives -2.5, 1005 gives 5 / 7.
                // Sevenths are mostly inexact in binary, so a changed order of summing can show in
                // the last bits.
                v = r % 11 == 0 ? -9999.0f : r % 13 == 0 ? -2.5f : static_cast<float>(r % 1000) / 7.0f;
            }
            // Activated at once by the place returned, because a later insertion can move the
            // grids already in the list.
            const int index = grids.InsertGrid(Weights(pair[0], pair[1], cols, rows, 100.0, w));
            if (pair[2]) grids.ActivateGrid(index);
        }
        // zone codes 1, 2, 99 and -1: season s cause 1 zone 99 shares its key with cause 2 zone -1
        CZoneGrid zones;
        std::vector<float> z(cells);
        for (float& v : z) v = static_cast<float>(std::vector<int>{1, 2, 99, -1}[next() % 4]);
        Fill(zones, cols, rows, 100.0, z);
        // Zone 4 is on no cell, so combinations without a percent are merely left out; zone 1 is
        // on the grid, so there a missing percent must fail the build.
        const int defaultZone = !c.zoned ? -1 : c.missingInDefaultZone ? 1 : 4;
        CEscapedFire dist;
        if (c.distribution) {
            // Zone 2 is never listed, so its cells get no share in the zoned cases.
            for (int season = 1; season <= 3; ++season)
                for (int cause = 1; cause <= 3; ++cause)
                    for (int zone : {1, 99, -1}) {
                        if (c.zoned && zone == 99 && cause == 2) continue;  // left out: no share
                        if (c.missingInDefaultZone && !c.zoned && season == 3) continue;
                        // Percents from 1 to 50 that need not add up to 100: the build divides
                        // them by their sum.
                        dist.m_aEntries.push_back({season, cause, zone, static_cast<double>(next() % 50 + 1)});
                    }
            // The first entry is season 1, cause 1, zone 1: a combination of the default zone of
            // this case.
            if (c.missingInDefaultZone && c.zoned) dist.m_aEntries.erase(dist.m_aEntries.begin());
        }
        const CZoneGrid* zoneGrid = c.zoned ? &zones : nullptr;
        std::vector<SeasonNode> expected;
        const bool built = TableFromRows(grids, zoneGrid, defaultZone, dist, expected);
        // The reference's own outcome is checked first, so that two builds failing alike cannot
        // pass for agreement.
        ASSERT_EQ(built, !c.missingInDefaultZone);
        CIgnitionLocation table;
        CRecordingReporter reporter;
        ASSERT_EQ(table.BuildTable(&grids, zoneGrid, defaultZone, nullptr, -1, &dist, reporter), built);
        ASSERT_EQ(table.m_aSeasons.size(), built ? expected.size() : 0u);
        for (size_t s = 0; s < expected.size() && built; ++s) {
            const SeasonNode& a = table.m_aSeasons[s];
            const SeasonNode& b = expected[s];
            EXPECT_EQ(a.m_nSeason, b.m_nSeason);
            // Exact equality on purpose: a rewrite of the build that sums in another order can
            // fail here though its shares are right within rounding.
            EXPECT_EQ(a.m_dLower, b.m_dLower);
            EXPECT_EQ(a.m_dUpper, b.m_dUpper);
            ASSERT_EQ(a.m_aCauses.size(), b.m_aCauses.size());
            for (size_t k = 0; k < b.m_aCauses.size(); ++k) {
                EXPECT_EQ(a.m_aCauses[k].m_nCause, b.m_aCauses[k].m_nCause);
                EXPECT_EQ(a.m_aCauses[k].m_dLower, b.m_aCauses[k].m_dLower);
                EXPECT_EQ(a.m_aCauses[k].m_dUpper, b.m_aCauses[k].m_dUpper);
                EXPECT_EQ(a.m_aCauses[k].m_adCumulative, b.m_aCauses[k].m_adCumulative);  // exact doubles
            }
        }
    }
}

TEST(IgnitionLocation, record_round_trip_and_old_rows) {
    CIgnitionManager grids;
    grids.InsertGrid(Weights(1, 1, 2, 1, 100.0, {1.0f, 3.0f}));
    // The weights add up to 6, so the totals are 16.7, 66.7, 83.3 and 100; the draws below reach
    // all four cells.
    grids.InsertGrid(Weights(2, 1, 2, 1, 100.0, {1.0f, 1.0f}));
    grids.ActivateAll();
    CEscapedFire none;
    CIgnitionLocation table;
    CRecordingReporter reporter;
    ASSERT_TRUE(table.BuildTable(&grids, nullptr, -1, nullptr, -1, &none, reporter));
    table.m_csFireZoneGridFile = "c:\\fz.asc";
    table.m_bUseEscapedFires = 1;
    std::vector<uint8_t> bytes;
    {
        CArchive ar = CArchive::ToMemory(bytes);
        table.SerializeVersioned(ar, 30);
        ar.Close();
    }
    CArchive in = CArchive::FromMemory(bytes.data(), bytes.size());
    CIgnitionLocation read;
    read.SerializeVersioned(in, 30);
    // Nothing left over: the reader takes exactly the bytes the writer put out, so a field added
    // on one side only shows here.
    EXPECT_EQ(in.Remaining(), 0u);
    EXPECT_EQ(read.m_csFireZoneGridFile, "c:\\fz.asc");
    EXPECT_EQ(read.m_bUseEscapedFires, 1);
    read.SetZoneGrids(nullptr, -1, nullptr, -1);
    EXPECT_FALSE(read.SampleCell(50.0).m_bFound);  // no grid list bound yet
    // The record does not bring the grid list along; it must be bound again before a table that
    // was read can be drawn from.
    read.SetGridList(&grids);
    for (double x : {0.0, 20.0, 40.0, 70.0, 99.0}) {
        IgnitionDraw a = table.SampleCell(x), b = read.SampleCell(x);
        EXPECT_EQ(a.m_nSeason, b.m_nSeason);
        EXPECT_EQ(a.m_nColumn, b.m_nColumn);
    }

    // version 15 rows: 24 bytes each; version 13 rows: 40 bytes each
    for (int version : {15, 13}) {
        std::vector<uint8_t> old;
        {
            CArchive ar = CArchive::ToMemory(old);
            ar.WriteString("t.csv");
            ar.WriteString("");
            ar.WriteString("");
            ar.WriteInt32(0);
            ar.WriteInt32(0);
            ar.WriteInt32(0);
            ar.WriteString("");
            ar.WriteDouble(100.0);
            // The row count: one row follows, in the layout of its version.
            ar.WriteInt32(1);
            if (version == 15) {
                // Two 16-bit numbers, four 8-bit ones and the two doubles below: 4 + 4 + 16 = 24
                // bytes. The other layout has six 32-bit numbers: 24 + 16 = 40.
                ar.WriteInt16(4); ar.WriteInt16(5); ar.WriteInt8(2); ar.WriteInt8(3); ar.WriteInt8(7); ar.WriteInt8(8);
            } else {
                for (int v : {4, 5, 2, 3, 7, 0}) ar.WriteInt32(v);
            }
            ar.WriteDouble(100.0);
            ar.WriteDouble(100.0);
            ar.Close();
        }
        CArchive oldIn = CArchive::FromMemory(old.data(), old.size());
        CIgnitionLocation r;
        r.SerializeVersioned(oldIn, version);
        EXPECT_EQ(oldIn.Remaining(), 0u);
        ASSERT_EQ(r.m_aRows.size(), 1u);
        EXPECT_EQ(r.m_aRows[0].m_nColumn, 5);
        EXPECT_EQ(r.m_aRows[0].m_nSeason, 3);
        // In the 40-byte row the weather zone comes from the fifth number, 7, and not from the 0
        // after it.
        EXPECT_EQ(r.m_aRows[0].m_nWeatherZone, version == 15 ? 8 : 7);
        // Rows of an old record are kept as rows; they do not make a built table.
        EXPECT_FALSE(r.TableExists());
    }
}

TEST(IgnitionLocation, import_table_file) {
    test::TempFolder dir;
    Dictionary d(1, 1);
    CZoneLookup fz, wz;
    fz.Add("DEFZONE", -1);
    wz.Add("DEFWEATHER", -1);
    CIgnitionManager grids;
    grids.InsertGrid(Weights(1, 1, 2, 1, 100.0, {1.0f, 1.0f}));
    const std::string header = "season,cause,row,column,zone,wx_zone,pct,cum_pct\n";
    struct Case { std::string text; int result; };
    // In order: accepted with the keyword in capitals; another cell size; no keyword line; one row
    // for a grid of two cells; a cause not in the dictionary. The last column, -65535, would
    // become 1 in 16 bits.
    const Case cases[] = {
        {"M_CELLSIZE 100\n" + header + "1,1,0,0,-1,-1,50,50\n1,1,0,1,-1,-1,50,100\n", 1},
        {"m_cellsize,100.5\n" + header + "1,1,0,0,-1,-1,50,50\n", -2},
        {"cellsize 100\n" + header, 0},
        {"m_cellsize 100\n" + header + "1,1,0,0,-1,-1,50,50\n", -3},
        {"m_cellsize 100\n" + header + "1,9,0,0,-1,-1,50,50\n1,1,0,1,-1,-1,50,100\n", -1},
        // cells outside the grid: a huge column (no overflow of the size check), a negative one that a
        // 16-bit column would turn into a cell of the grid
        {"m_cellsize 100\n" + header + "1,1,0,0,-1,-1,50,50\n1,1,0,99999999999,-1,-1,50,100\n", -3},
        {"m_cellsize 100\n" + header + "1,1,0,0,-1,-1,50,50\n1,1,0,-65535,-1,-1,50,100\n1,1,0,1,-1,-1,0,100\n", -3},
    };
    for (const Case& c : cases) {
        CIgnitionLocation table;
        EXPECT_EQ(table.ImportTableCsv(dir.Write("t.csv", c.text), grids, d.seasons, d.causes, fz, wz), c.result)
            << c.text;
        if (c.result == 1) {
            EXPECT_EQ(table.m_aRows.size(), 2u);
            EXPECT_FALSE(table.TableExists());
        }
    }
    EXPECT_EQ(CIgnitionLocation::ImportResultMessage(-2),
              "Cell size in ignition table does not match cell size of ignition grid(s).");
}

TEST(IgnitionManager, order_automatic_grids_and_checks) {
    CIgnitionManager grids;
    // Inserted first but with the higher cause, so it must end up behind the next one.
    grids.InsertGrid("b.asc", "b", 1, 2);
    grids.InsertGrid("a.asc", "a", 1, 1);
    EXPECT_EQ(grids.Grid(0).m_nCause, 1);
    // InsertGrid returns the place taken: season 0 sorts before both grids.
    EXPECT_EQ(grids.InsertGrid("c.asc", "c", 0, 5), 0);

    Dictionary d(2, 3);
    CAsciiGrid fuel;
    Fill(fuel, 4, 4, 10.0, std::vector<float>(16, 1.0f));
    CIgnitionManager one;
    // One of the six pairs is already imported, so only five automatic grids are added and the
    // imported one stays in its place by season and cause.
    one.InsertGrid(Weights(2, 1, 4, 4, 10.0, std::vector<float>(16, 1.0f)));
    one.AddRandomGrids(d.seasons, d.causes, fuel);
    ASSERT_EQ(one.Count(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(one.Grid(i).m_nSeason, 1 + i / 3);
        EXPECT_EQ(one.Grid(i).m_nCause, 1 + i % 3);
    }
    EXPECT_EQ(one.CountImportedGrids(), 1);
    one.InsertGrid("x.asc", "x", 9, 9);  // an imported grid never goes behind an automatic one
    // Codes 9 and 9 would sort last, but place 0 holds an automatic grid, so the imported one goes
    // before it.
    EXPECT_EQ(one.Grid(0).m_csName, "x");
    one.RemoveRandomGrids();
    EXPECT_EQ(one.Count(), 2);

    // factor 2 from a cell size of 2.5 times the fuel's
    struct Case { int cols, rows; double cellsize; double xll; std::vector<std::string> messages; };
    const std::string extent = "Ignition grids must have the same extent as the FBP System fuel grid.";
    // The fuel grid is 4 x 4 at 10: 25 gives a factor of 2, so 2 x 2 fits by cell count though 50
    // is not 40, and 1 x 1 does not. Cells of 5 are refused for their size alone, and a corner
    // moved by 1 for its extent.
    const Case cases[] = {
        {2, 2, 25.0, 1000.0, {}},
        {1, 1, 25.0, 1000.0, {extent}},
        {8, 8, 5.0, 1000.0,
         {"Ignition grids cell size must be larger than or equal to the FBP System fuel grid cell size."}},
        {2, 2, 25.0, 1001.0, {extent}},
    };
    for (const Case& c : cases) {
        CIgnitionManager m;
        m.InsertGrid(Weights(1, 1, c.cols, c.rows, c.cellsize, {}));
        m.Grid(0).m_xllcorner = c.xll;
        // each message as it always was, followed by the two grids side by side and a command that fits
        std::vector<std::string> messages = m.CheckGrids(fuel);
        for (std::string& text : messages) {
            EXPECT_NE(text.find("\n  ignition grid  "), std::string::npos) << text;
            // The bounds are the fuel grid's, not the ignition grid's: 1000 + 4 * 10 = 1040 and
            // 2000 + 4 * 10 = 2040.
            EXPECT_NE(text.find("gdalwarp -te 1000 2000 1040 2040 -tr 10 10 -r near"), std::string::npos) << text;
            text.erase(text.find('\n'));
        }
        EXPECT_EQ(messages, c.messages) << c.cellsize << " " << c.cols;
        // The yes-or-no check must agree with the messages: it is true exactly when there are
        // none.
        EXPECT_EQ(m.MatchesFuelGrid(fuel), c.messages.empty());
    }
    CIgnitionManager pair;
    pair.InsertGrid(Weights(1, 1, 2, 2, 25.0, {}));
    pair.InsertGrid(Weights(1, 2, 2, 2, 20.0, {}));
    EXPECT_EQ(pair.CheckGrids(fuel)[0], "Ignition grids must have the same resolution.");
    // With the cell sizes made equal, the difference in rows becomes the first message.
    pair.Grid(1).m_cellsize = 25.0;
    pair.Grid(1).m_nrows = 3;
    EXPECT_EQ(pair.CheckGrids(fuel)[0], "Ignition grids must have the same extent.");
    pair.ActivateAll();
    // One line for each grid: the season and cause by their dictionary names, then the grid's name
    // and file.
    EXPECT_EQ(pair.DescribeGrids(d.seasons, d.causes), "\t\tS1 C1 w w.asc\n\t\tS1 C2 w w.asc\n");
}

}  // namespace
}  // namespace ashvale
