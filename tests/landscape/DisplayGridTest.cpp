// Cell colours of every grid class and the legend values.
#include <gtest/gtest.h>

#include "landscape/ElevationGrid.h"
#include "landscape/FuelGrid_tag.h"
#include "landscape/FuelLookup.h"
#include "landscape/ZoneGrid.h"
#include "project/ZoneLookup.h"

using namespace ashvale;

TEST(CellColour, fuel_grid_uses_the_lookup_table)
{
    CFuelLookup lookup;
    lookup.LoadDefaults();
    CFuelGrid_tag fuel("", &lookup);
    fuel.m_nodata = -9999.0;
    EXPECT_EQ(fuel.CellColour(-9999.0f), 0xFFFFFFu);
    EXPECT_EQ(fuel.CellColour(2.0f), RGB(34, 102, 51));
    EXPECT_EQ(fuel.CellColour(2.9f), RGB(34, 102, 51));  // truncated
    EXPECT_EQ(fuel.CellColour(77.0f), RGB(0, 0, 0));     // no entry
    EXPECT_EQ(RGB(34, 102, 51), 0x336622u);               // red in the low byte
}

TEST(CellColour, zone_grid_colours_by_position_in_the_list)
{
    CZoneLookup zones;
    for (int i = 0; i < 18; ++i)
        zones.Add("z", 100 + i);
    CZoneGrid grid("", &zones);
    grid.m_nodata = -1.0;
    EXPECT_EQ(grid.CellColour(-1.0f), RGB(0, 0, 0));
    EXPECT_EQ(grid.CellColour(-1.5f), RGB(0, 0, 0));  // NODATA tested on the truncated value
    EXPECT_EQ(grid.CellColour(100.0f), RGB(255, 80, 80));
    EXPECT_EQ(grid.CellColour(115.0f), RGB(0, 53, 0));
    EXPECT_EQ(grid.CellColour(116.0f), RGB(255, 80, 80));  // beyond the table: from its start again
}

TEST(CellColour, elevation_grey_levels_and_legend)
{
    CElevationGrid elev;
    elev.m_nodata = -9999.0;
    elev.m_minValue = -20.5;  // raised to 0
    elev.m_maxValue = 255.9;
    elev.PrepareLegend();
    EXPECT_EQ(elev.m_nLow, 0);
    EXPECT_EQ(elev.m_nHigh, 255);
    EXPECT_EQ(elev.CellColour(-9999.0f), RGB(0, 0, 0));
    EXPECT_EQ(elev.CellColour(100.0f), RGB(100, 100, 100));
    EXPECT_EQ(elev.CellColour(256.0f), RGB(0, 0, 0));  // modulo 256
    EXPECT_EQ(elev.LegendValues(), (std::array<int, 10>{255, 229, 204, 178, 153, 127, 102, 76, 51, 0}));

    CElevationGrid flat;  // a flat grid has no scale rather than a division by zero
    flat.m_minValue = flat.m_maxValue = 300.0;
    flat.PrepareLegend();
    EXPECT_EQ(flat.CellColour(300.0f), RGB(0, 0, 0));
}

TEST(CellColour, bitmap_is_built_once)
{
    CFuelLookup lookup;
    lookup.LoadDefaults();
    CFuelGrid_tag fuel("", &lookup);
    fuel.InitGrid(2, 1, 0, 0, 1, -9999);
    fuel.m_cells = {1.0f, -9999.0f};
    ASSERT_EQ(fuel.Bitmap(), (std::vector<COLORREF>{RGB(209, 255, 115), 0xFFFFFFu}));
    fuel.m_cells[0] = 2.0f;
    EXPECT_EQ(fuel.Bitmap()[0], RGB(209, 255, 115));  // cached
    fuel.DiscardBitmap();
    EXPECT_EQ(fuel.Bitmap()[0], RGB(34, 102, 51));
}
