// Reading, comparing, masking and writing grids.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>

#include "LandscapeFixtures.h"
#include <gdal.h>

#include "landscape/AsciiGrid.h"
#include "landscape/NumberText.h"
#include "platform/Archive.h"
#include "project/ZoneLookup.h"

using namespace ashvale;
using ashvale::test::AsciiGrid;
using ashvale::test::ReadText;
using ashvale::test::RunTool;
using ashvale::test::TempDir;
using ashvale::test::ToolOutput;
using ashvale::test::WriteText;

namespace {

// InitGrid sets the size and corner, and the rest is then overwritten. The caller must pass ncols
// * nrows cells, top row first, because nothing here checks the length of the vector.
CAsciiGrid MemoryGrid(int ncols, int nrows, std::vector<float> cells, double cellsize = 100.0, double nodata = -9999.0)
{
    CAsciiGrid grid;
    grid.InitGrid(ncols, nrows, 1000.0, 2000.0, cellsize, static_cast<int32_t>(nodata));
    // InitGrid was handed the NODATA value cut to a 32-bit integer, so a fractional one such as
    // 0.1 would have become 0. Setting the field again keeps the full double.
    grid.m_nodata = nodata;
    grid.m_cells = std::move(cells);
    // InitGrid leaves the geotransform alone, so it is filled here in GDAL's order. The origin is
    // the top left corner: with 2 rows of 100 the top edge lies at 2000 + 2 * 100 = 2200, and the
    // row step is negative because rows run downwards.
    grid.m_geoTransform = {1000.0, cellsize, 0.0, 2000.0 + nrows * cellsize, 0.0, -cellsize};
    return grid;
}

}  // namespace

// The expected text pins down spacing, decimals and line ends. The integer form cuts towards zero
// (2.9 gives 2, -2.9 gives -2), the real form pads to eight characters with two decimals, and both
// print the cell size 25.4 as 25.
TEST(AsciiGridWrite, ascii_text_is_byte_exact)
{
    TempDir dir;
    CAsciiGrid grid = MemoryGrid(2, 2, {2.9f, -2.9f, -9999.0f, 0.0f}, 25.4);
    // Only the corner fields change here, while the geotransform still says 1000 and 2000. The
    // expected 1.5 and 2.25 therefore prove that the header is built from the fields.
    grid.m_xllcorner = 1.5;
    grid.m_yllcorner = 2.25;

    ASSERT_TRUE(grid.WriteAsciiInt(dir.Path("int.asc")));
    EXPECT_EQ(ReadText(dir.Path("int.asc")),
              "ncols   2\nnrows   2\nxllcorner  1.5000000000\nyllcorner  2.2500000000\ncellsize  25\n"
              "NODATA_value  -9999\n2 -2 \n-9999 0 \n");

    ASSERT_TRUE(grid.WriteAsciiReal(dir.Path("real.asc")));
    EXPECT_EQ(ReadText(dir.Path("real.asc")),
              "ncols   2\nnrows   2\nxllcorner  1.5000000000\nyllcorner  2.2500000000\ncellsize  25\n"
              "NODATA_value  -9999.000000\n    2.90    -2.90 \n-9999.00     0.00 \n");

    // The folder does not exist, so the file cannot be created and the writer must report that
    // instead of raising.
    EXPECT_FALSE(grid.WriteAsciiInt(dir.Path("no/such/folder.asc")));
    // On Linux this device opens normally and fails each write with "no space left". Buffered
    // output may meet that error only when it is flushed or closed, so the result has to cover
    // those steps too.
    EXPECT_FALSE(grid.WriteAsciiReal("/dev/full"));  // a full disk is no success
    // A geometry-only copy has a size but no cells, and the writer must refuse it rather than put
    // out a header with no rows or read past an empty vector.
    CAsciiGrid noCells(grid, CAsciiGrid::GeometryOnly{});
    EXPECT_FALSE(noCells.WriteAsciiReal(dir.Path("empty.asc")));
}

// The writers' number text against printf itself: ties (rounded to even on the exact binary value),
// values that round across a digit, negative zero and negatives that round to zero, values wider than
// the field, the largest and the subnormal floats, and a sample of float bit patterns of every size.
TEST(AsciiGridWrite, numbers_are_the_text_printf_gives)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // 0.125 and 0.375 are exact in binary and so true ties at two decimals: to even they give 0.12
    // and 0.38. A decimal such as 2.675 has no exact float, so its stored value decides the
    // direction.
    std::vector<float> cells = {0.125f,    0.375f,   2.675f,    -0.005f,   0.005f,   0.015f,   1.005f,   -0.0f,
                                -0.001f,   -0.004999f, 0.0f,    2.5f,      -2.5f,    99.995f,  999.995f, 99999.995f,
                                1e7f,      -1e7f,    12345678.f, 123456.79f, -99999.99f, 3.4028235e38f, -3.4028235e38f,
                                1e-40f,    -1e-45f,  0.0078125f, 4.5e-7f,   -2.9f,    2.9f,     -9999.0f, 65535.5f,
                                2147483648.f, -2147483904.f, 1e10f,  inf,      -inf,     nan,      -nan};
    // The fixed seed repeats the same sample on each run with the same standard library, so a
    // failure can be reproduced.
    std::mt19937 random(20260101);
    std::uniform_int_distribution<uint32_t> bits;
    std::uniform_int_distribution<int> thousandths(-2000000, 2000000);
    for (int k = 0; k < 140000; ++k) {  // enough cells for a grid written in pieces side by side
        // Random bits reach tiny and huge exponents alike, which a uniform range of values would
        // hardly do. Patterns that are infinite or NaN become 1, as those are already in the fixed
        // list.
        float v = std::bit_cast<float>(bits(random));
        cells.push_back(std::isfinite(v) ? v : 1.0f);
        // Three decimals put many values next to a rounding border of the two-decimal text, for
        // example 1.005 or -0.015.
        cells.push_back(static_cast<float>(thousandths(random)) / 1000.0f);
    }

    // The extra bytes leave room for the space that AppendGridReal adds and for the closing zero
    // that snprintf writes.
    char mine[kMaxNumberText + 8];
    char theirs[kMaxNumberText + 8];
    for (float v : cells) {
        const double d = v;
        std::snprintf(theirs, sizeof theirs, "%8.2f", d);
        // The Append functions return the end of what they wrote, and the string is built from
        // that range, so no closing zero is needed. ASSERT stops at the first mismatch instead of
        // reporting thousands, and the hexfloat output shows the exact value that failed.
        ASSERT_EQ(std::string(mine, AppendFixed(mine, d, 2, 8)), theirs) << std::hexfloat << d;
        ASSERT_EQ(std::string(mine, AppendGridReal(mine, v)), std::string(theirs) + ' ') << std::hexfloat << d;
        std::snprintf(theirs, sizeof theirs, "%f", d);
        ASSERT_EQ(std::string(mine, AppendFixed(mine, d, 6)), theirs) << std::hexfloat << d;
        ASSERT_EQ(std::string(mine, AppendRawReal(mine, v)), theirs) << std::hexfloat << d;
    }
    // doubles beyond a float's precision, ties among them
    for (double d : {1e10 + 0.125, 1e10 + 0.375, 0.0000005, 1.0000005, 2.0 / 3.0, 1e300, -1e-300,
                     std::numeric_limits<double>::max(), std::numeric_limits<double>::denorm_min()}) {
        // 1e10 + 0.125 is still exact as a double, though neighbouring floats are 1024 apart at
        // that size. It is a true tie and must end in .12, which a detour through float would
        // lose.
        std::snprintf(theirs, sizeof theirs, "%8.2f", d);
        EXPECT_EQ(std::string(mine, AppendFixed(mine, d, 2, 8)), theirs) << d;
        std::snprintf(theirs, sizeof theirs, "%f", d);
        EXPECT_EQ(std::string(mine, AppendFixed(mine, d, 6)), theirs) << d;
    }
    // The values include both ends of the 32-bit range and 4294967296, which would turn into 0 if
    // it were narrowed to 32 bits.
    for (long long n : {0LL, -1LL, 7LL, -2147483648LL, 2147483647LL, 4294967296LL}) {
        std::snprintf(theirs, sizeof theirs, "%lld", n);
        EXPECT_EQ(std::string(mine, AppendInteger(mine, n)), theirs) << n;
    }

    // Whole files of several pieces, rows of an odd length: the text printf would have written; with
    // runs of the cells no fire reached (whole rows, runs across row ends, a negative zero among them).
    for (int k = 0; k < 3000; ++k)
        cells.push_back(k % 23 < 16 ? 0.0f : k % 23 == 19 ? -0.0f : 0.25f * static_cast<float>(k));
    // The zero runs are 16 cells long, so in rows of 7 each covers at least one whole row wherever
    // it starts. As 23 is no multiple of 7, the runs start in shifting columns.
    const int ncols = 7;
    // The integer division drops an unfinished last row, so that the grid is a full rectangle: 20
    // cells would become 14.
    cells.resize(cells.size() / ncols * ncols);
    const int nrows = static_cast<int>(cells.size()) / ncols;
    std::string real, integer;
    for (int r = 0; r < nrows; ++r) {
        for (int c = 0; c < ncols; ++c) {
            const float v = cells[static_cast<size_t>(r * ncols + c)];
            std::snprintf(theirs, sizeof theirs, "%8.2f ", static_cast<double>(v));
            real += theirs;
            // TruncateCell is used because the list holds infinities, NaN and values beyond an
            // int, for which a plain cast is undefined. This loop therefore checks the text, while
            // the cutting of 2.9 to 2 is checked in the byte-exact test.
            std::snprintf(theirs, sizeof theirs, "%d ", TruncateCell(v));
            integer += theirs;
        }
        real += '\n';
        integer += '\n';
    }
    TempDir dir;
    const CAsciiGrid grid = MemoryGrid(ncols, nrows, cells);
    ASSERT_TRUE(grid.WriteAsciiReal(dir.Path("real.asc")));
    ASSERT_TRUE(grid.WriteAsciiInt(dir.Path("int.asc")));
    const std::string header = "ncols   7\nnrows   " + std::to_string(nrows) +
                               "\nxllcorner  1000.0000000000\nyllcorner  2000.0000000000\ncellsize  100\n";
    // The strings are compared inside EXPECT_TRUE on purpose: EXPECT_EQ would print and compare
    // megabytes of text on a failure.
    EXPECT_TRUE(ReadText(dir.Path("real.asc")) == header + "NODATA_value  -9999.000000\n" + real);
    EXPECT_TRUE(ReadText(dir.Path("int.asc")) == header + "NODATA_value  -9999\n" + integer);
}

// The ending .tif in upper, lower or mixed case selects GeoTIFF. Anything else gives ASCII,
// including .tiff, no extension, and a .tif that is not at the end of the name.
TEST(AsciiGridWrite, extension_chooses_the_format)
{
    struct Case {
        const char* name;
        bool tiff;
    };
    const Case cases[] = {{"a.tif", true},   {"b.TIF", true},   {"c.Tif", true}, {"d.tiff", false},
                          {"e.TIFF", false}, {"f.asc", false}, {"g", false},     {"h.tif.asc", false}};
    TempDir dir;
    const CAsciiGrid grid = MemoryGrid(2, 1, {1.0f, 2.0f});
    for (const Case& c : cases) {
        for (bool integer : {true, false}) {
            // The prefix gives the integer and real files separate names, so neither check can
            // pass on a file left by the other.
            const std::string path = dir.Path(std::string(integer ? "i_" : "r_") + c.name);
            ASSERT_TRUE(integer ? grid.WriteIntGrid(path) : grid.WriteRealGrid(path)) << path;
            const std::string head = ReadText(path).substr(0, 4);
            // These four bytes open a little-endian TIFF. The length 4 must be given, as the last
            // byte is zero and a plain C string would stop before it.
            EXPECT_EQ(head == std::string("II*\0", 4), c.tiff) << path;
            EXPECT_EQ(head == "ncol", !c.tiff) << path;
        }
    }
}

TEST(AsciiGridRead, files_written_by_gdal_tools_read_back_and_round_trip)
{
    TempDir dir;
    WriteText(dir.Path("src.asc"), AsciiGrid({{1, 2, 3}, {-9999, 5, 6}}, 500.0, 700.0, 30.0));
    // GDAL's own tools make the input, so the reader is tested on files that the program did not
    // write. The ASCII file is made from the GeoTIFF, so both hold the same Int16 cells.
    ASSERT_EQ(RunTool("gdal_translate -of GTiff -ot Int16 " + dir.Path("src.asc") + " " + dir.Path("gdal.tif")), 0);
    ASSERT_EQ(RunTool("gdal_translate -of AAIGrid " + dir.Path("gdal.tif") + " " + dir.Path("gdal.asc")), 0);

    for (const std::string name : {"gdal.tif", "gdal.asc"}) {
        CAsciiGrid grid(dir.Path(name));
        ASSERT_EQ(grid.ReadGrid(), CAsciiGrid::kReadOk) << name;
        EXPECT_EQ(grid.m_ncols, 3);
        EXPECT_EQ(grid.m_nrows, 2);
        EXPECT_DOUBLE_EQ(grid.m_xllcorner, 500.0);
        EXPECT_DOUBLE_EQ(grid.m_yllcorner, 700.0);
        EXPECT_DOUBLE_EQ(grid.m_cellsize, 30.0);
        EXPECT_DOUBLE_EQ(grid.m_nodata, -9999.0);
        EXPECT_EQ(grid.m_cells, (std::vector<float>{1, 2, 3, -9999, 5, 6}));
        EXPECT_DOUBLE_EQ(grid.m_minValue, 1.0);  // NODATA left out of the statistics
        EXPECT_DOUBLE_EQ(grid.m_maxValue, 6.0);

        // Written back in both forms and read again: the same grid.
        for (const std::string out : {"back.tif", "back.asc"}) {
            // The file name picks the format, so each input is written back as GeoTIFF and as
            // ASCII. Whole-number cells lose nothing in the integer writer, which is why the cells
            // can be compared exactly.
            ASSERT_TRUE(grid.WriteIntGrid(dir.Path(out)));
            CAsciiGrid again(dir.Path(out));
            ASSERT_EQ(again.ReadGrid(), CAsciiGrid::kReadOk) << out;
            EXPECT_EQ(again.m_cells, grid.m_cells) << out;
            EXPECT_DOUBLE_EQ(again.m_xllcorner, 500.0) << out;
            EXPECT_DOUBLE_EQ(again.m_yllcorner, 700.0) << out;
            EXPECT_DOUBLE_EQ(again.m_nodata, -9999.0) << out;
        }
    }

    // The GeoTIFF carries the program's tags, LZW compression and the band types asked for.
    CAsciiGrid grid(dir.Path("gdal.tif"));
    ASSERT_EQ(grid.ReadGrid(), CAsciiGrid::kReadOk);
    ASSERT_TRUE(grid.WriteIntGrid(dir.Path("int16.tif")));
    ASSERT_TRUE(grid.WriteRealGrid(dir.Path("float32.tif")));
    // gdalinfo reads the tags independently of the program's own reader. For the date only its
    // presence is checked, since its value depends on when the test runs.
    const std::string info = ToolOutput("gdalinfo " + dir.Path("int16.tif"));
    EXPECT_NE(info.find("TIFFTAG_SOFTWARE=Ashvale"), std::string::npos) << info;
    EXPECT_NE(info.find("TIFFTAG_DATETIME="), std::string::npos);
    EXPECT_NE(info.find("COMPRESSION=LZW"), std::string::npos);
    EXPECT_NE(info.find("Type=Int16"), std::string::npos);
    EXPECT_NE(ToolOutput("gdalinfo " + dir.Path("float32.tif")).find("Type=Float32"), std::string::npos);
}

TEST(AsciiGridRead, result_codes_and_the_zone_value_check)
{
    TempDir dir;
    CZoneLookup zones;
    zones.Add("North", 1);
    zones.Add("South", 2);
    // The known codes are 1 and 2. NODATA cells are exempt from the check, otherwise this file
    // would fail on its -9999.
    WriteText(dir.Path("good.asc"), AsciiGrid({{1, 2}, {-9999, 2.7}}));
    WriteText(dir.Path("bad.asc"), AsciiGrid({{1, 2}, {3, -9999}}));
    // A raster GDAL reads but that has no georeferencing.
    WriteText(dir.Path("plain.pgm"), std::string("P5\n2 2\n255\n") + std::string("\x01\x02\x01\x02", 4));

    CAsciiGrid good(dir.Path("good.asc"), &zones);
    EXPECT_EQ(good.ReadGrid(), CAsciiGrid::kReadOk);  // 2.7 truncates to the code 2

    CAsciiGrid grid(dir.Path("good.asc"), &zones);
    ASSERT_EQ(grid.ReadGrid(), CAsciiGrid::kReadOk);
    const std::vector<float> before = grid.m_cells;
    // The code 3 is not in the lookup, so the whole read is rejected although the other cells are
    // valid.
    EXPECT_EQ(grid.ReadGrid(dir.Path("bad.asc")), CAsciiGrid::kReadBadValue);
    // The pixels of this image are 1 and 2, both known codes, so the missing georeferencing is the
    // only reason for the refusal.
    EXPECT_EQ(grid.ReadGrid(dir.Path("plain.pgm")), CAsciiGrid::kReadNoGeoTransform);
    EXPECT_EQ(grid.ReadGrid(dir.Path("missing.asc")), CAsciiGrid::kReadCannotOpen);
    EXPECT_EQ(grid.m_cells, before);  // failed reads keep the grid as it was
    EXPECT_EQ(grid.m_ncols, 2);
}

// ESRI ASCII grids read as GDAL reads them, whatever their cells and NODATA: the same NODATA value
// (rounded to 32 bits where GDAL takes the cells as reals) and the same cells, also for a grid the
// program's own text reader leaves to GDAL.
TEST(AsciiGridRead, ascii_grids_give_gdals_nodata_and_cells)
{
    const char* header = "ncols 3\nnrows 1\nxllcorner 0\nyllcorner 0\ncellsize 10\n";
    const struct Case {
        const char* name;
        const char* rest;
    } cases[] = {
        {"integers", "NODATA_value -9999\n1 -9999 3\n"},
        {"reals, whole NODATA", "NODATA_value -9999\n1.5 -9999 3\n"},
        {"NODATA with decimals", "NODATA_value 0.1\n0.1 2 3\n"},
        {"NODATA beyond a float's digits, real cells", "NODATA_value -2147483647\n-2147483647 2.5 3\n"},
        {"big NODATA, integer cells", "NODATA_value 123456789\n123456789 2 3\n"},
        {"no NODATA", "1 2.25 3\n"},
        {"a token the text reader leaves to GDAL", "NODATA_value -9999\n1.5 +2.5 3\n"},
        {"integers and a token left to GDAL", "NODATA_value -9999\n1 +2 3\n"},
    };
    TempDir dir;
    // GDAL's drivers have to be registered before GDALOpen can recognise a file, and here GDAL is
    // called directly before any grid is read.
    EnsureGdalRegistered();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.Path("grid.asc");
        WriteText(path, std::string(header) + c.rest);
        GDALDatasetH ds = GDALOpen(path.c_str(), GA_ReadOnly);
        ASSERT_NE(ds, nullptr);
        GDALRasterBandH band = GDALGetRasterBand(ds, 1);
        const double nodata = GDALGetRasterNoDataValue(band, nullptr);
        std::vector<float> cells(3);
        // GDAL converts the cells to Float32, the type of m_cells, so both sides round alike:
        // 123456789 becomes 123456792 in each.
        ASSERT_EQ(GDALRasterIO(band, GF_Read, 0, 0, 3, 1, cells.data(), 3, 1, GDT_Float32, 0, 0), CE_None);
        GDALClose(ds);
        CAsciiGrid grid(path);
        ASSERT_EQ(grid.ReadGrid(), CAsciiGrid::kReadOk);
        // Comparing bits demands the identical double, with no tolerance and no mixing up of 0 and
        // -0.
        EXPECT_EQ(std::bit_cast<uint64_t>(grid.m_nodata), std::bit_cast<uint64_t>(nodata)) << grid.m_nodata;
        EXPECT_EQ(grid.m_cells, cells);
    }
}

// The statistics are those of the data cells, NODATA left out, the first of equal extremes kept (0
// before -0 when 0 comes first), whatever the grid's size.
TEST(AsciiGridRead, statistics_of_the_data_cells)
{
    struct Case {
        const char* name;
        std::string nodata;
        std::vector<std::string> cells;
        double minValue, maxValue;  // expected, sign of zero included
    };
    // zeros in places that a reading eight cells at a time meets in another order
    std::vector<std::string> positive(70001, "3.5"), negative(70001, "-3.5");
    // The -0 at index 1 comes before the 0 at index 8. In blocks of eight, index 8 falls in the
    // first position and index 1 in the second, so joining the positions in order would meet 0
    // first and keep the wrong sign.
    for (auto* cells : {&positive, &negative}) {
        (*cells)[1] = "-0";
        (*cells)[8] = "0";
    }
    // The extreme sits in the last full block of eight: 70001 is 8 * 8750 + 1, which also leaves
    // one cell over for the remainder.
    positive[69999] = "7.25";
    negative[69999] = "-7.25";
    const Case cases[] = {
        {"plain", "-9999", {"5", "-9999", "2", "9"}, 2, 9},
        {"0 first, then -0", "-9999", {"0", "-0", "1"}, 0.0, 1},
        {"-0 first, then 0", "-9999", {"4", "-0", "0"}, -0.0, 4},
        {"NODATA a float cannot hold", "0.1", {"0.1", "0.5", "-1"}, -1, 0.5},
        {"many cells, -0 before 0, the smallest", "-9999", positive, -0.0, 7.25},
        {"many cells, -0 before 0, the largest", "-9999", negative, -7.25, -0.0},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = "ncols " + std::to_string(c.cells.size()) + "\nnrows 1\nxllcorner 0\nyllcorner 0\ncellsize 1\n";
        text += "NODATA_value " + c.nodata + "\n";
        for (const std::string& cell : c.cells) text += cell + " ";
        WriteText(dir.Path("stats.asc"), text + "\n");
        CAsciiGrid grid(dir.Path("stats.asc"));
        ASSERT_EQ(grid.ReadGrid(), CAsciiGrid::kReadOk);
        // 0.0 == -0.0 is true for doubles, so only the bits can show which of the two zeros was
        // kept.
        EXPECT_EQ(std::bit_cast<uint64_t>(grid.m_minValue), std::bit_cast<uint64_t>(c.minValue)) << grid.m_minValue;
        EXPECT_EQ(std::bit_cast<uint64_t>(grid.m_maxValue), std::bit_cast<uint64_t>(c.maxValue)) << grid.m_maxValue;
    }
}

TEST(AsciiGridRead, undefined_nodata_takes_gdal_default)
{
    TempDir dir;
    WriteText(dir.Path("src.asc"), AsciiGrid({{0, 0.5}, {-9999, 3}}));
    // The option removes the NODATA mark but leaves the cells as they are, so -9999 stays in the
    // file as an ordinary value.
    ASSERT_EQ(RunTool("gdal_translate -a_nodata none -ot Float32 -of GTiff " + dir.Path("src.asc") + " " +
                      dir.Path("nn.tif")),
              0);
    CAsciiGrid grid(dir.Path("nn.tif"));
    ASSERT_EQ(grid.ReadGrid(), CAsciiGrid::kReadOk);
    // GDAL reports 0 for a GeoTIFF band without NODATA; only cells holding exactly 0 count as NODATA.
    EXPECT_EQ(grid.m_nodata, 0.0);
    EXPECT_EQ(grid.m_cells, (std::vector<float>{0.0f, 0.5f, -9999.0f, 3.0f}));
    // The first cell is a real 0 in the source, yet it counts as NODATA once the band's value is
    // reported as 0. The 0.5 must not, which would happen if cells were cut to integers before
    // comparing.
    EXPECT_TRUE(grid.IsNoData(grid.m_cells[0]));
    EXPECT_FALSE(grid.IsNoData(grid.m_cells[1]));
    EXPECT_FALSE(grid.IsNoData(grid.m_cells[2]));
    EXPECT_DOUBLE_EQ(grid.m_minValue, -9999.0);  // -9999 is plain data here
}

// With cells of 100 the corner may be off by up to 1.0, that limit included. The cell size gets no
// such margin: a difference of 1e-10 already makes the grids differ.
TEST(AsciiGridGeometry, within_a_hundredth_of_a_cell_is_the_same_grid)
{
    struct Case {
        const char* what;
        int ncols;
        double cellsize, dx, dy;
        bool differs;
    };
    const Case cases[] = {
        {"identical", 3, 100.0, 0.0, 0.0, false},
        {"shifted a two-hundredth", 3, 100.0, 0.5, -0.5, false},
        {"shifted exactly a hundredth", 3, 100.0, 1.0, 0.0, false},
        {"shifted a tenth in x", 3, 100.0, 10.0, 0.0, true},
        {"shifted a tenth in y", 3, 100.0, 0.0, -10.0, true},
        {"cell size differs in the tenth decimal", 3, 100.0000000001, 0.0, 0.0, true},
        {"column count differs", 4, 100.0, 0.0, 0.0, true},
    };
    for (const Case& c : cases) {
        CAsciiGrid fuel = MemoryGrid(3, 2, std::vector<float>(6, 1.0f));
        // Both grids are built anew for each case, because GeometryDiffers may move the corner of
        // the grid it is called on.
        CAsciiGrid other = MemoryGrid(c.ncols, 2, std::vector<float>(static_cast<size_t>(c.ncols) * 2, 1.0f), c.cellsize);
        other.m_xllcorner += c.dx;
        other.m_yllcorner += c.dy;
        EXPECT_EQ(other.GeometryDiffers(fuel), c.differs) << c.what;
        if (!c.differs) {  // takes the fuel grid's corner exactly
            // The match is exact, so the small shift is gone afterwards and does not carry over
            // into later comparisons.
            EXPECT_EQ(other.m_xllcorner, fuel.m_xllcorner) << c.what;
            EXPECT_EQ(other.m_yllcorner, fuel.m_yllcorner) << c.what;
        }
    }
}

TEST(AsciiGridMask, counts_only_cells_that_change)
{
    CAsciiGrid fuel = MemoryGrid(3, 2, {1, 2, -9999, 4, 5, 6});
    // This mask has its own NODATA value, -1, at cells 0, 2 and 3. The masked fuel cells must get
    // the fuel grid's -9999, not the -1 of the mask.
    CAsciiGrid zone = MemoryGrid(3, 2, {-1, 7, -1, -1, 7, 7}, 100.0, -1.0);
    EXPECT_EQ(fuel.MaskNoData(zone), 2);  // cell 2 was NODATA already
    EXPECT_EQ(fuel.m_changedCount, 2);
    EXPECT_EQ(fuel.m_cells, (std::vector<float>{-9999, 2, -9999, -9999, 5, 6}));
    // A second pass finds nothing left to change. The count starts again at zero on each call
    // instead of adding up.
    EXPECT_EQ(fuel.MaskNoData(zone), 0);
    EXPECT_EQ(fuel.m_changedCount, 0);
}

TEST(AsciiGridMemory, init_grid_fills_every_byte_with_one)
{
    CAsciiGrid grid;
    // Recognisable values are planted first, so that the last check can tell whether InitGrid
    // touched the geotransform.
    grid.m_geoTransform = {9, 9, 9, 9, 9, 9};
    grid.InitGrid(4, 3, 10.0, 20.0, 50.0, -9999);
    ASSERT_EQ(grid.m_cells.size(), 12u);
    uint32_t bits;
    // memcpy reads the raw bits of the float without breaking the aliasing rules. Four bytes of 1
    // make a tiny positive number, so fresh cells are neither 0 nor NODATA.
    std::memcpy(&bits, &grid.m_cells[7], 4);
    EXPECT_EQ(bits, 0x01010101u);
    EXPECT_GT(grid.m_cells[0], 0.0f);
    EXPECT_EQ(grid.m_cells[0], grid.m_cells[11]);
    EXPECT_DOUBLE_EQ(grid.m_nodata, -9999.0);
    EXPECT_EQ(grid.m_geoTransform[0], 9.0);  // left alone
}

TEST(AsciiGridRecord, round_trip_and_statistics_widened_not_reset)
{
    CAsciiGrid grid = MemoryGrid(2, 2, {5.5f, -9999.0f, 7.0f, 8.0f});
    std::vector<uint8_t> bytes;
    {
        // The archive's direction decides whether SerializeGrid writes or reads. It is closed
        // before the bytes are used, so that nothing is still held back in the archive.
        CArchive ar = CArchive::ToMemory(bytes);
        grid.SerializeGrid(ar);
        ar.Close();
    }
    // The last 16 bytes are the four cells at 4 bytes each, and the fixed part before them takes
    // 40.
    ASSERT_EQ(bytes.size(), 8u + 32u + 16u);

    CAsciiGrid read;
    // These limits lie inside the range of the cells, so reading has to widen both: 6.0 falls to
    // -9999 and 7.5 rises to 8.
    read.m_minValue = 6.0;
    read.m_maxValue = 7.5;
    CArchive in = CArchive::FromMemory(bytes.data(), bytes.size());
    read.SerializeGrid(in);
    EXPECT_EQ(read.m_cells, grid.m_cells);
    EXPECT_EQ(read.m_ncols, 2);
    EXPECT_DOUBLE_EQ(read.m_xllcorner, 1000.0);
    EXPECT_DOUBLE_EQ(read.m_minValue, -9999.0);  // NODATA counts too
    EXPECT_DOUBLE_EQ(read.m_maxValue, 8.0);

    CAsciiGrid cut;
    // Two bytes less cuts the last cell in half, so the fixed part still reads well and the
    // failure comes only in the cell data.
    CArchive shortIn = CArchive::FromMemory(bytes.data(), bytes.size() - 2);
    // A plain try block is used because the cause inside the exception matters too, and
    // EXPECT_THROW would check only its type.
    try {
        cut.SerializeGrid(shortIn);
        FAIL() << "a record cut short must raise";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
    }
}
