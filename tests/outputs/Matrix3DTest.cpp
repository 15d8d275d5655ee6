// Ashvale tests - per-cell output matrices
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "landscape/AsciiGrid.h"
#include "outputs/Matrix3DFlt.h"
#include "outputs/Matrix3DInt.h"
#include "outputs/OutputsFixtures.h"
#include "project/AdvFileCollection.h"

namespace ashvale {
namespace {

using test::MakeGrid;
using test::ReadText;
using test::TempDir;

// Statistics are read, more values are added and statistics are read again, so the matrix has to
// bring a cell back into order after each change.
TEST(Matrix3DFlt, cell_statistics_of_unsorted_arrivals)
{
    CMatrix3DFlt m;
    ASSERT_TRUE(m.Allocate(3, 2));
    for (float v : {4.0f, 1.0f, 3.0f, 2.0f})
        ASSERT_TRUE(m.InsertSorted(1, 1, v));
    m.InsertSorted(0, 0, 5.0f);

    EXPECT_EQ(m.CellCount(1, 1), 4);
    EXPECT_FLOAT_EQ(m.CellSum(1, 1), 10.0f);
    EXPECT_FLOAT_EQ(m.CellMinimum(1, 1), 1.0f);
    EXPECT_FLOAT_EQ(m.CellMaximum(1, 1), 4.0f);
    // With an even count the median is the mean of the two middle values, here 2 and 3.
    EXPECT_FLOAT_EQ(m.CellMedian(1, 1), 2.5f);
    struct Case {
        int p;
        float expected;
    };
    // Percentiles interpolate between ranks 0 to n - 1. For 25 the position is 0.25 x 3 = 0.75,
    // which lies between 1 and 2 and gives 1.75; for 50 it is 1.5, giving 2.5. A percentile
    // outside 0 to 100 returns -1.
    for (Case c : {Case{25, 1.75f}, {0, 1.0f}, {100, 4.0f}, {50, 2.5f}, {150, -1.0f}, {-1, -1.0f}})
        EXPECT_FLOAT_EQ(m.CellPercentile(1, 1, c.p), c.expected) << "p = " << c.p;
    // one value: every statistic is that value
    for (int p : {0, 10, 50, 99, 100})
        EXPECT_FLOAT_EQ(m.CellPercentile(0, 0, p), 5.0f);
    EXPECT_FLOAT_EQ(m.CellMedian(0, 0), 5.0f);
    // empty cells
    EXPECT_EQ(m.CellCount(2, 0), 0);
    // The two answers for an empty cell differ: the minimum is 0, but a percentile is -1, so a
    // caller must check the count to tell an empty cell from one that holds zeros.
    EXPECT_FLOAT_EQ(m.CellMinimum(2, 0), 0.0f);
    EXPECT_FLOAT_EQ(m.CellPercentile(2, 0, 50), -1.0f);

    // values arriving after a read are merged into the sorted cells
    m.InsertSorted(1, 1, 0.5f);
    m.InsertSorted(1, 1, 9.0f);
    EXPECT_FLOAT_EQ(m.CellMinimum(1, 1), 0.5f);
    EXPECT_FLOAT_EQ(m.CellMaximum(1, 1), 9.0f);
    // The cell now holds 0.5, 1, 2, 3, 4 and 9, so the middle pair and the median stay as they
    // were while both ends moved.
    EXPECT_FLOAT_EQ(m.CellMedian(1, 1), 2.5f);

    // Without Allocate there are no cells, and an insert is refused with false instead of being
    // stored.
    CMatrix3DFlt never;
    EXPECT_FALSE(never.InsertSorted(0, 0, 1.0f));
    // Columns run from 0 to 2 here, so 3 is the first one out of range.
    EXPECT_FALSE(m.InsertSorted(3, 0, 1.0f));
}

TEST(Matrix3DFlt, raw_table_lists_columns_then_rows_from_the_bottom)
{
    TempDir dir;
    CMatrix3DFlt m;
    ASSERT_TRUE(m.Allocate(2, 1));
    // The larger value goes in first; the table must list the two in rising order.
    m.InsertSorted(1, 0, 7.25f);
    m.InsertSorted(1, 0, 3.5f);
    m.m_csPath = dir.File("raw.csv");
    m.m_csTitle = "Fire intensity (kW/m)";
    ASSERT_TRUE(m.WriteRawTable());
    // Columns and rows count from 1 in the file. A cell without values still gets its line,
    // holding just the coordinates.
    EXPECT_EQ(ReadText(m.m_csPath), "column,\trow,\tFire intensity (kW/m)\n1, 1\n2, 1, 3.500000, 7.250000\n");
    // On Linux this device opens normally but fails each write for lack of space, so the table has
    // to notice an error in writing or flushing, not just in opening.
    m.m_csPath = "/dev/full";
    EXPECT_FALSE(m.WriteRawTable());

    CMatrix3DFlt big;
    // With more than one row the order becomes visible: the rows of a column are listed together
    // before the next column starts.
    ASSERT_TRUE(big.Allocate(3, 2));
    big.InsertSorted(2, 1, 1.0f);
    big.InsertSorted(0, 1, 2.0f);
    big.m_csPath = dir.File("raw32.csv");
    big.m_csTitle = "t";
    ASSERT_TRUE(big.WriteRawTable());
    EXPECT_EQ(ReadText(big.m_csPath),
              "column,\trow,\tt\n1, 1\n1, 2, 2.000000\n2, 1\n2, 2\n3, 1\n3, 2, 1.000000\n");
}

TEST(Matrix3DFlt, statistic_grids_put_zero_where_nothing_or_only_zeros_burned)
{
    TempDir dir;
    const CAsciiGrid fuel = MakeGrid(3, 2);
    CAdvFileCollection files;
    files.m_bAverage = 1;
    files.m_csAverageFile = dir.File("avg.asc");
    files.m_bMaximum = 1;
    files.m_csMaximumFile = dir.File("max.asc");
    files.m_bPercentile1 = 1;
    files.m_nPercentile1 = 25;
    files.m_csPercentile1File = dir.File("p25.asc");

    CMatrix3DFlt m;
    ASSERT_TRUE(m.Allocate(3, 2));
    // These are the values of the first test, so the same 2.5, 4 and 1.75 are expected, this time
    // after a trip through a file.
    for (float v : {4.0f, 1.0f, 3.0f, 2.0f})
        m.InsertSorted(0, 0, v);  // bottom-left cell
    m.InsertSorted(2, 1, 0.0f);   // top-right: burned, all values 0
    m.InsertSorted(2, 1, 0.0f);
    // The fuel grid supplies the geometry of the output, and just the statistics switched on in
    // the collection have a file name here.
    ASSERT_TRUE(m.WriteStatisticGrids(fuel, files));

    CAsciiGrid avg, max, p25;
    ASSERT_EQ(avg.ReadGrid(files.m_csAverageFile), CAsciiGrid::kReadOk);
    ASSERT_EQ(max.ReadGrid(files.m_csMaximumFile), CAsciiGrid::kReadOk);
    ASSERT_EQ(p25.ReadGrid(files.m_csPercentile1File), CAsciiGrid::kReadOk);
    // buffer order is top row first: the bottom-left cell is row 1, column 0
    EXPECT_FLOAT_EQ(avg.CellAt(1, 0), 2.5f);
    EXPECT_FLOAT_EQ(max.CellAt(1, 0), 4.0f);
    EXPECT_FLOAT_EQ(p25.CellAt(1, 0), 1.75f);
    for (const CAsciiGrid* g : {&avg, &max, &p25}) {
        EXPECT_FLOAT_EQ(g->CellAt(0, 2), 0.0f);  // only zeros
        EXPECT_FLOAT_EQ(g->CellAt(0, 0), 0.0f);  // never burned: 0, not NODATA
    }
}

TEST(Matrix3DFlt, summary_mode_gives_the_same_average_minimum_maximum)
{
    TempDir dir;
    const CAsciiGrid fuel = MakeGrid(4, 3);
    CAdvFileCollection files;
    files.m_bAverage = files.m_bMinimum = files.m_bMaximum = 1;
    CMatrix3DFlt full, summary;
    ASSERT_TRUE(full.Allocate(4, 3, true));
    // The last argument chooses whether single values are kept. With false the matrix can still
    // give count, average, minimum and maximum, but nothing that needs a ranking or a list.
    ASSERT_TRUE(summary.Allocate(4, 3, false));
    for (int k = 0; k < 40; ++k) {
        // Walks the 12 cells in turn. Forty values make three full rounds and four more, so the
        // cells of row 0 get four values and the others three.
        const int i = k % 4, j = (k / 4) % 3;
        // The remainder takes values from 0 to 10 in a scattered order, so minimum and maximum do
        // not simply arrive first or last.
        const float v = static_cast<float>((k * 37) % 11) + 0.5f;
        full.InsertSorted(i, j, v);
        summary.InsertSorted(i, j, v);
    }
    // Changes the file names in the shared collection before each write; the tag keeps the two
    // sets of files apart.
    auto write = [&](const CMatrix3DFlt& m, const std::string& tag) {
        files.m_csAverageFile = dir.File(tag + "avg.asc");
        files.m_csMinimumFile = dir.File(tag + "min.asc");
        files.m_csMaximumFile = dir.File(tag + "max.asc");
        EXPECT_TRUE(m.WriteStatisticGrids(fuel, files));
    };
    write(full, "f");
    write(summary, "s");
    for (const char* s : {"avg.asc", "min.asc", "max.asc"})
        EXPECT_EQ(ReadText(dir.File(std::string("f") + s)), ReadText(dir.File(std::string("s") + s))) << s;
    EXPECT_EQ(summary.ValueCount(), 40u);
    EXPECT_FLOAT_EQ(summary.CellMedian(0, 0), -1.0f);  // no values kept to rank
    // A raw table lists single values, which this mode does not hold, so the write must report
    // failure.
    EXPECT_FALSE(summary.WriteRawTable());
}

// A matrix over its memory budget spills its values to disk in sorted runs: every output it writes,
// and every cell statistic, is the same as without a budget, byte for byte, whatever the reads between.
TEST(Matrix3DFlt, values_spilled_over_the_budget_give_the_same_outputs)
{
    TempDir dir;
    const int columns = 30, rows = 20;
    const CAsciiGrid fuel = MakeGrid(columns, rows);
    CAdvFileCollection files;
    files.m_bAverage = files.m_bMinimum = files.m_bMaximum = files.m_bMedian = files.m_bPercentile1 = 1;
    files.m_nPercentile1 = 90;
    // A budget of 0 means no limit, so the first matrix is the reference. A budget of 1 byte does
    // not spill value by value, because runs have a least size.
    const uint64_t budgets[] = {0, 1, 64 * 1024};  // none, a run every 1024 values, a few runs
    std::vector<std::unique_ptr<CMatrix3DFlt>> matrices;
    for (uint64_t budget : budgets) {
        matrices.push_back(std::make_unique<CMatrix3DFlt>());
        ASSERT_TRUE(matrices.back()->Allocate(columns, rows, true, nullptr, budget));
    }
    // The fixed seed repeats the same sequence in each test run. Each draw is made once and given
    // to the three matrices, so they receive identical values in identical order.
    std::mt19937 random(11);
    for (int batch : {500, 9000, 1, 20000}) {
        for (int k = 0; k < batch; ++k) {
            const int i = static_cast<int>(random() % columns), j = static_cast<int>(random() % rows);
            // Values are eighths from -20 to 104.875, which a float holds exactly. Sums of this
            // size are exact too, so adding in another order, as merging runs from disk may do,
            // cannot change them. Negative values are included on purpose of coverage, as a
            // minimum starting from 0 would show.
            const float v = static_cast<float>(random() % 1000) / 8.0f - 20.0f;
            for (auto& m : matrices)
                m->InsertSorted(i, j, v);
        }
        // reads in between, then more values
        for (auto& m : matrices) {
            // The matrices are read after each batch, when part of the values may be on disk and
            // part in memory. Cell (29, 19) is the last of the grid.
            EXPECT_EQ(m->CellCount(3, 4), matrices[0]->CellCount(3, 4));
            EXPECT_EQ(m->CellMedian(3, 4), matrices[0]->CellMedian(3, 4));
            EXPECT_EQ(m->CellPercentile(29, 19, 25), matrices[0]->CellPercentile(29, 19, 25));
            EXPECT_EQ(m->CellSum(0, 0), matrices[0]->CellSum(0, 0));
            EXPECT_EQ(m->ValueCount(), matrices[0]->ValueCount());
        }
    }
    EXPECT_EQ(matrices[0]->SpilledValueCount(), 0u);
    // The batches add to 29,501 values. Runs of 1,024 fit 28 times, which puts 28,672 on disk and
    // leaves 829 in memory.
    EXPECT_GT(matrices[1]->SpilledValueCount(), 28000u);
    EXPECT_GT(matrices[2]->SpilledValueCount(), 20000u);
    // Each matrix writes its files under its own index as prefix, so prefix 0 marks the reference
    // files that the others are compared with.
    for (size_t b = 0; b < matrices.size(); ++b) {
        const std::string tag = std::to_string(b);
        matrices[b]->m_csPath = dir.File(tag + "raw.csv");
        matrices[b]->m_csTitle = "Fire intensity (kW/m)";
        ASSERT_TRUE(matrices[b]->WriteRawTable());
        files.m_csAverageFile = dir.File(tag + "avg.asc");
        files.m_csMinimumFile = dir.File(tag + "min.asc");
        files.m_csMaximumFile = dir.File(tag + "max.asc");
        files.m_csMedianFile = dir.File(tag + "med.asc");
        files.m_csPercentile1File = dir.File(tag + "p90.asc");
        ASSERT_TRUE(matrices[b]->WriteStatisticGrids(fuel, files));
    }
    for (size_t b = 1; b < matrices.size(); ++b)
        for (const char* f : {"raw.csv", "avg.asc", "min.asc", "max.asc", "med.asc", "p90.asc"})
            EXPECT_TRUE(ReadText(dir.File("0" + std::string(f))) == ReadText(dir.File(std::to_string(b) + f)))
                << "budget " << budgets[b] << ": " << f;
}

TEST(Matrix3DInt, keeps_arrival_order_within_a_cell_across_writes)
{
    TempDir dir;
    CMatrix3DInt m;
    ASSERT_TRUE(m.Allocate(2, 2));
    m.Append(1, 0, 7);
    m.Append(0, 1, 2);
    m.Append(1, 0, 3);
    // The 7 stays ahead of the 3: unlike the float matrix, this one does not sort by value.
    EXPECT_EQ(m.CellValues(1, 0), (std::vector<int32_t>{7, 3}));
    m.Append(1, 0, 5);  // after a read
    m.Append(1, 0, 1);
    EXPECT_EQ(m.CellValues(1, 0), (std::vector<int32_t>{7, 3, 5, 1}));
    m.m_csPath = dir.File("bi.csv");
    m.m_csTitle = "Iterations burned";
    ASSERT_TRUE(m.WriteRawTable());
    // The file shows the four values of cell (1, 0) in order of arrival, including the two added
    // after the first read.
    EXPECT_EQ(ReadText(m.m_csPath), "column,\trow,\tIterations burned\n1, 1\n1, 2, 2\n2, 1, 7, 3, 5, 1\n2, 2\n");
    EXPECT_FALSE(m.Append(2, 0, 1));
}

// The burn iteration table over its budget: each cell's iterations keep their arrival order across
// the runs on disk, and the table is the same.
TEST(Matrix3DInt, values_spilled_over_the_budget_keep_their_order)
{
    TempDir dir;
    CMatrix3DInt plain, spilled;
    ASSERT_TRUE(plain.Allocate(7, 5));
    ASSERT_TRUE(spilled.Allocate(7, 5, nullptr, 1));  // a run every 1024 values
    std::mt19937 random(2);
    // The value is the arrival number itself, so any two values exchanged within a cell would show
    // up in the comparison.
    for (int k = 0; k < 6000; ++k) {
        const int i = static_cast<int>(random() % 7), j = static_cast<int>(random() % 5);
        plain.Append(i, j, k);
        spilled.Append(i, j, k);
        // Reads at k = 0, 2500 and 5000: once with a single value in the matrix and twice after
        // runs have gone to disk, with more values following each time.
        if (k % 2500 == 0) {
            EXPECT_EQ(spilled.CellValues(i, j), plain.CellValues(i, j));
        }
    }
    EXPECT_EQ(spilled.CellValues(6, 4), plain.CellValues(6, 4));
    EXPECT_EQ(spilled.ValueCount(), 6000u);
    plain.m_csPath = dir.File("plain.csv");
    spilled.m_csPath = dir.File("spilled.csv");
    plain.m_csTitle = spilled.m_csTitle = "Iterations burned";
    ASSERT_TRUE(plain.WriteRawTable());
    ASSERT_TRUE(spilled.WriteRawTable());
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing both tables in full.
    EXPECT_TRUE(ReadText(plain.m_csPath) == ReadText(spilled.m_csPath));
}

// Values arriving in batches between reads, of a few values (sorted on arrival), of more values than
// the grid has cells (counted into place) and of hundreds of thousands (counted into place in pieces
// side by side, which must keep each cell's arrival order): every cell's values against a plain
// reference, and the raw tables, made in pieces side by side, line for line.
TEST(Matrix3D, batches_large_and_small_keep_every_cell_in_order)
{
    TempDir dir;
    const int columns = 20, rows = 10;
    CMatrix3DFlt flt;
    CMatrix3DInt integer;
    ASSERT_TRUE(flt.Allocate(columns, rows));
    ASSERT_TRUE(integer.Allocate(columns, rows));
    // The reference keeps a plain vector per cell, filled by the same draws as the matrices.
    std::map<std::pair<int, int>, std::vector<float>> floats;
    std::map<std::pair<int, int>, std::vector<int32_t>> ints;
    std::mt19937 random(5);
    int next = 0;
    // The grid has 200 cells, so 7, 3 and 1 are small batches, 300 and 900 exceed the cell count,
    // and 400,000 is the large one. Small batches follow larger ones to test merging into cells
    // already in order.
    for (int batch : {7, 300, 3, 900, 400000, 1}) {
        for (int k = 0; k < batch; ++k) {
            const int i = static_cast<int>(random() % columns), j = static_cast<int>(random() % rows);
            // Just 50 different values occur, so cells hold many duplicates, and sorting must keep
            // each copy.
            const float v = static_cast<float>(random() % 50) / 4.0f;
            flt.InsertSorted(i, j, v);
            // The counter rises here and the reference below stores the same number, so the
            // integers again record the order of arrival.
            integer.Append(i, j, ++next);
            floats[{i, j}].push_back(v);
            ints[{i, j}].push_back(next);
        }
        for (const auto& [cell, values] : ints)
            ASSERT_EQ(integer.CellValues(cell.first, cell.second), values) << batch;
        for (auto& [cell, values] : floats) {
            // Sorting the reference in place is harmless to later batches, which append and sort
            // again. After the last batch the vectors are left sorted, as the expected table text
            // below needs them.
            std::sort(values.begin(), values.end());
            ASSERT_EQ(flt.CellCount(cell.first, cell.second), static_cast<int>(values.size()));
            ASSERT_FLOAT_EQ(flt.CellMinimum(cell.first, cell.second), values.front());
            ASSERT_FLOAT_EQ(flt.CellMedian(cell.first, cell.second), MedianOfSorted(values.data(), values.size()));
        }
    }
    std::string fltText = "column,\trow,\tv\n", intText = "column,\trow,\tv\n";
    for (int i = 0; i < columns; ++i) {
        for (int j = 0; j < rows; ++j) {
            const std::string cell = std::to_string(i + 1) + ", " + std::to_string(j + 1);
            fltText += cell;
            intText += cell;
            char text[32];
            // Indexing the map creates an empty vector for a cell that got no value, so such a
            // cell adds only its coordinates to the line.
            for (float v : floats[{i, j}]) {
                // Six decimals match the table's number form: 12.25 becomes ", 12.250000", well
                // within the 32 characters.
                std::snprintf(text, sizeof text, ", %f", static_cast<double>(v));
                fltText += text;
            }
            for (int32_t v : ints[{i, j}])
                intText += ", " + std::to_string(v);
            fltText += '\n';
            intText += '\n';
        }
    }
    flt.m_csTitle = integer.m_csTitle = "v";
    flt.m_csPath = dir.File("flt.csv");
    integer.m_csPath = dir.File("int.csv");
    ASSERT_TRUE(flt.WriteRawTable());
    ASSERT_TRUE(integer.WriteRawTable());
    EXPECT_TRUE(ReadText(flt.m_csPath) == fltText);
    EXPECT_TRUE(ReadText(integer.m_csPath) == intText);
}

}  // namespace
}  // namespace ashvale
