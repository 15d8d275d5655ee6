// Ashvale - caldrix: ESRI ASCII cells read from the text against GDAL's reading of the same file
#include "caldrix/AsciiGridCells.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gdal.h>
#include <gtest/gtest.h>

namespace {

// Checks ReadAsciiGridCells against GDAL: both read the same file and the floats must agree bit
// for bit. ReadWithGdal gives the expected cells and the grid size, which the text reader takes as
// input. When the reader declines a file it returns false and leaves the cells empty. The first
// test goes through small texts that it must take or decline, the second through a grid of a
// million cells.
struct Case {
    const char* name;
    const char* text;
    bool fast;  // whether the text reader takes the file (otherwise GDAL's reading is left to it)
};

// Returns the cells row by row, converted to float. A file that GDAL cannot open or read gives an
// empty vector; if the open fails, `columns` and `rows` keep the caller's values.
std::vector<float> ReadWithGdal(const std::string& path, int& columns, int& rows)
{
    GDALAllRegister();
    std::vector<float> cells;
    GDALDatasetH ds = GDALOpen(path.c_str(), GA_ReadOnly);
    if (!ds)
        return cells;
    columns = GDALGetRasterXSize(ds);
    rows = GDALGetRasterYSize(ds);
    cells.resize(static_cast<size_t>(columns) * static_cast<size_t>(rows));
    if (GDALRasterIO(GDALGetRasterBand(ds, 1), GF_Read, 0, 0, columns, rows, cells.data(), columns, rows,
                     GDT_Float32, 0, 0) != CE_None)
        cells.clear();
    GDALClose(ds);
    return cells;
}

TEST(AsciiGridCells, ReadsEveryCellAsGdalDoes)
{
    // Among the files taken, some test rounding: 16777217 is 2^24 + 1, which float cannot hold,
    // and becomes 16777216. The declined ones include a grid with 3 of its 4 cells.
    const Case cases[] = {
        {"corner", "ncols 3\nnrows 2\nxllcorner 0\nyllcorner 0\ncellsize 10\nNODATA_value -9999\n1 2 3\n4 -9999 6\n",
         true},
        {"center, mixed case, other order",
         "NROWS 2\r\nNCols 2\r\nXLLCENTER 5\r\nyllCenter 5\r\nCELLSIZE 10\r\n0.1 2.5e1\r\n-0.0 .75\r\n", true},
        {"no nodata, rows wrapped, tabs", "ncols 4\nnrows 1\nxllcorner 0\nyllcorner 0\ncellsize 1\n1\t2\n3\n  4", true},
        {"digits past float precision",
         "ncols 2\nnrows 1\nxllcorner 0\nyllcorner 0\ncellsize 1\n0.1000000000000000055511151231257827 16777217\n",
         true},
        {"fifteen and sixteen digits, exponents",
         "ncols 6\nnrows 1\nxllcorner 0\nyllcorner 0\ncellsize 1\n0.123456789012345 1.234567890123456 "
         "99999.9999999999 -1e-3 2E5 -0\n",
         true},
        {"numbers after the last cell", "ncols 1\nnrows 1\nxllcorner 0\nyllcorner 0\ncellsize 1\n7 8 9\n", true},
        {"leading plus", "ncols 2\nnrows 1\nxllcorner 0\nyllcorner 0\ncellsize 1\n+1 2\n", false},
        {"decimal comma", "ncols 2\nnrows 1\nxllcorner 0\nyllcorner 0\ncellsize 1\n1,5 2\n", false},
        {"too few cells", "ncols 2\nnrows 2\nxllcorner 0\nyllcorner 0\ncellsize 1\n1 2 3\n", false},
        {"junk token", "ncols 2\nnrows 1\nxllcorner 0\nyllcorner 0\ncellsize 1\n1 x2\n", false},
    };
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "ashvale_ascii_cells";
    std::filesystem::create_directories(dir);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = (dir / "grid.asc").string();
        std::ofstream(path, std::ios::binary) << c.text;
        int columns = 0, rows = 0;
        const std::vector<float> expected = ReadWithGdal(path, columns, rows);
        std::vector<float> cells;
        const bool fast = caldrix::ReadAsciiGridCells(path, columns, rows, cells);
        ASSERT_EQ(fast, c.fast);
        if (!fast) {
            EXPECT_TRUE(cells.empty());
            continue;
        }
        // The sizes must match first, or memcmp would read past the shorter vector.
        ASSERT_EQ(cells.size(), expected.size());
        // Comparing bytes tells -0.0 from 0.0, which == on floats would not.
        EXPECT_EQ(std::memcmp(cells.data(), expected.data(), cells.size() * sizeof(float)), 0);
    }
    std::filesystem::remove_all(dir);
}

TEST(AsciiGridCells, LargeGridSplitIntoBlocksMatchesGdal)
{
    // Big enough to be parsed by several threads, with numbers of varying width at every block edge.
    const int columns = 1000, rows = 1000;
    std::string text = "ncols 1000\nnrows 1000\nxllcorner 100\nyllcorner 200\ncellsize 30\nNODATA_value -9999\n";
    unsigned state = 12345;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            // Unsigned arithmetic wraps by definition, so the fixed seed gives the same text at
            // each run.
            state = state * 1103515245u + 12345u;
            char number[32];
            // The top four bits pick the form: 6 of their 16 values give a whole number from -100
            // to 4899, the rest a decimal from 0.000 to about 1073, so the widths vary from 1 to 8
            // characters.
            if ((state >> 28) % 3 == 0)
                std::snprintf(number, sizeof number, "%d ", static_cast<int>(state >> 16) % 5000 - 100);
            else
                std::snprintf(number, sizeof number, "%.3f ", static_cast<double>(state >> 12) / 977.0);
            text += number;
        }
        text += '\n';
    }
    const std::string path = (std::filesystem::temp_directory_path() / "ashvale_ascii_cells_large.asc").string();
    std::ofstream(path, std::ios::binary) << text;
    int gdalColumns = 0, gdalRows = 0;
    const std::vector<float> expected = ReadWithGdal(path, gdalColumns, gdalRows);
    std::vector<float> cells;
    ASSERT_TRUE(caldrix::ReadAsciiGridCells(path, columns, rows, cells));
    ASSERT_EQ(cells.size(), expected.size());
    EXPECT_EQ(std::memcmp(cells.data(), expected.data(), cells.size() * sizeof(float)), 0);
    std::remove(path.c_str());
}

}  // namespace
