// The real landscapes of the shared data folder load as fuel grids with the default lookup table.
#include <gtest/gtest.h>

#include <filesystem>

#include "LandscapeFixtures.h"
#include "landscape/FuelLookup.h"
#include "landscape/LandscapeGrids.h"
#include "platform/Reporter.h"

using namespace ashvale;
namespace fs = std::filesystem;

namespace {

// Every folder under real/ that holds a fuel grid "Forest.asc" and an "elevation.asc".
std::vector<fs::path> RealLandscapes()
{
    std::vector<fs::path> found;
    const fs::path real = fs::path(ASHVALE_SHARED_DATA) / "real";
    std::error_code ec;
    if (!fs::is_directory(real, ec))
        return found;
    for (const auto& entry : fs::recursive_directory_iterator(real, ec))
        if (entry.path().filename() == "Forest.asc" && fs::exists(entry.path().parent_path() / "elevation.asc"))
            found.push_back(entry.path().parent_path());
    std::sort(found.begin(), found.end());
    return found;
}

}  // namespace

TEST(RealLandscapes, load_with_the_default_lookup_table)
{
    const std::vector<fs::path> landscapes = RealLandscapes();
    if (landscapes.empty())
        GTEST_SKIP() << "no real landscapes under " << ASHVALE_SHARED_DATA;
    CFuelLookup lookup;
    lookup.LoadDefaults();
    for (const fs::path& folder : landscapes) {
        CRecordingReporter reporter;
        CLandscapeGrids landscape;
        CFuelGrid& fuel = landscape.m_fuelGrid;
        ASSERT_EQ(fuel.LoadFuelGrid((folder / "Forest.asc").string(), lookup, reporter), 1) << folder;
        const CFuelGrid_tag& raster = *fuel.m_pRaster;
        EXPECT_DOUBLE_EQ(raster.m_cellsize, 100.0) << folder;
        EXPECT_DOUBLE_EQ(raster.m_nodata, -9999.0);
        EXPECT_DOUBLE_EQ(raster.m_minValue, 1.0);
        EXPECT_DOUBLE_EQ(raster.m_maxValue, 102.0);
        EXPECT_GT(raster.m_ncols, 400);
        for (int32_t value : fuel.m_aValues)
            EXPECT_NE(lookup.Find(value), nullptr) << value;
        EXPECT_NE(std::find(fuel.m_aValues.begin(), fuel.m_aValues.end(), 102), fuel.m_aValues.end());

        // The elevation grid either shares the fuel grid's geometry or is refused for it.
        const int elevation = landscape.LoadElevationGrid((folder / "elevation.asc").string(), reporter);
        EXPECT_TRUE(elevation == 1 || elevation == CLandscapeGrids::kElevGeometryDiffers) << folder;
        if (elevation == 1) {
            EXPECT_GE(landscape.m_pElevation->m_minValue, 300.0);
            EXPECT_LE(landscape.m_pElevation->m_maxValue, 3000.0);
        } else {
            // The one landscape whose fuel header has a corner of another sign.
            EXPECT_NE(raster.m_xllcorner, -1620000.0) << folder;
        }

        // Written back as an integer grid and read again: the same cells.
        ashvale::test::TempDir dir;
        ASSERT_TRUE(raster.WriteIntGrid(dir.Path("fuel.tif")));
        CAsciiGrid again(dir.Path("fuel.tif"));
        ASSERT_EQ(again.ReadGrid(), 1);
        EXPECT_EQ(again.m_cells, raster.m_cells) << folder;
    }
}
