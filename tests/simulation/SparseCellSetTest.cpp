// The iteration's set of counted cells: every cell once, across the table's growth.
#include <gtest/gtest.h>

#include <cstdint>

#include "simulation/SparseCellSet.h"

using namespace ashvale;

TEST(SparseCellSet, each_cell_goes_in_once_whatever_the_table_grows_to) {
    CSparseCellSet set;
    // Cells of neighbouring rows of a wide grid (equal low bits) and the largest index, each twice.
    const uint32_t stride = 1u << 16;
    size_t added = 0;
    for (uint32_t k = 0; k < 5000; ++k) {
        const uint32_t cell = k % 2 ? k * stride : k;
        EXPECT_TRUE(set.Insert(cell)) << cell;
        EXPECT_FALSE(set.Insert(cell)) << cell;
        ++added;
    }
    EXPECT_TRUE(set.Insert(UINT32_MAX - 1));
    EXPECT_FALSE(set.Insert(UINT32_MAX - 1));
    EXPECT_EQ(set.Size(), added + 1);
    for (uint32_t k = 0; k < 5000; ++k) EXPECT_FALSE(set.Insert(k % 2 ? k * stride : k)) << k;
}
