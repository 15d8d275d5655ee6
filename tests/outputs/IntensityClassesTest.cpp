// Intensity class probabilities of burned cells: the classes, their files, and what never burned.
#include <gtest/gtest.h>

#include <gdal_priv.h>

#include <cmath>

#include "landscape/AsciiGrid.h"
#include "outputs/IntensityClasses.h"
#include "support/TestFiles.h"

using namespace ashvale;
using ashvale::test::TempFolder;

namespace {

// A 3 x 2 landscape of 100 m cells.
CAsciiGrid Geometry() {
    CAsciiGrid g;
    g.InitGrid(3, 2, 500000, 5000000, 100, -9999);
    // The top edge is the lower-left corner plus two rows of 100 m: 5,000,000 + 200. The negative
    // row step makes the rows of the written rasters run from north to south, which the cell
    // indices in the tests rely on.
    g.m_geoTransform = {500000, 100, 0, 5000200, 0, -100};
    g.m_projection = R"(PROJCS["NAD83 / UTM zone 15N",GEOGCS["NAD83",DATUM["North_American_Datum_1983",SPHEROID["GRS 1980",6378137,298.257222101]],PRIMEM["Greenwich",0],UNIT["degree",0.0174532925199433]],PROJECTION["Transverse_Mercator"],PARAMETER["latitude_of_origin",0],PARAMETER["central_meridian",-93],PARAMETER["scale_factor",0.9996],PARAMETER["false_easting",500000],PARAMETER["false_northing",0],UNIT["metre",1],AUTHORITY["EPSG","26915"]])";
    return g;
}

// Reads one whole band, numbered from 1 as in GDAL, with its values converted to float. A file
// that does not open records a test failure and yields an empty vector.
std::vector<float> Band(const std::string& path, int band) {
    GDALDataset* ds = static_cast<GDALDataset*>(GDALOpen(path.c_str(), GA_ReadOnly));
    EXPECT_NE(ds, nullptr) << path;
    if (!ds) return {};
    std::vector<float> v(static_cast<size_t>(ds->GetRasterXSize() * ds->GetRasterYSize()));
    EXPECT_EQ(ds->GetRasterBand(band)->RasterIO(GF_Read, 0, 0, ds->GetRasterXSize(), ds->GetRasterYSize(), v.data(),
                                                 ds->GetRasterXSize(), ds->GetRasterYSize(), GDT_Float32, 0, 0),
              CE_None);
    GDALClose(ds);
    return v;
}

}  // namespace

TEST(IntensityClasses, canadian_classes_and_byram_flame_length) {
    CIntensityClasses c;
    // One cell is enough, since ClassOf depends on the limits and not on the grid.
    ASSERT_TRUE(c.Allocate(1, 1, DefaultIntensityClassLimits()));
    struct Case {
        double intensity;
        size_t cls;
    };
    // A limit belongs to the class above it: 9.9 is in class 0 and 10 in class 1, 3,999 in class 3
    // and 4,000 in class 4. Five limits make six classes, the last one open at the top.
    for (const Case& k : {Case{0, 0}, Case{9.9, 0}, Case{10, 1}, Case{499, 1}, Case{500, 2}, Case{2000, 3},
                          Case{3999, 3}, Case{4000, 4}, Case{10000, 5}, Case{60000, 5}})
        EXPECT_EQ(c.ClassOf(k.intensity), k.cls) << k.intensity;
    EXPECT_EQ(IntensityClassName(DefaultIntensityClassLimits(), 0), "< 10 kW/m");
    EXPECT_EQ(IntensityClassName(DefaultIntensityClassLimits(), 3), "2000-4000 kW/m");
    EXPECT_EQ(IntensityClassName(DefaultIntensityClassLimits(), 5), ">= 10000 kW/m");
    EXPECT_NEAR(ByramFlameLength(1000), 0.0775 * std::pow(1000.0, 0.46), 1e-12);  // about 1.8 m
    EXPECT_EQ(ByramFlameLength(0), 0);
    // The check returns its complaint as text, and an empty string means the limits are accepted.
    // Equal neighbours are refused, as the class between them would be empty.
    EXPECT_EQ(CheckIntensityClassLimits({100, 100}), "class limits must rise: 100 follows 100");
    EXPECT_EQ(CheckIntensityClassLimits({-1}), "class limit -1 is not above 0");
    EXPECT_EQ(CheckIntensityClassLimits({5, 50}), "");
}

TEST(IntensityClasses, probabilities_of_a_burned_cell_add_to_one_and_unburned_cells_are_nodata) {
    CIntensityClasses c;
    ASSERT_TRUE(c.Allocate(3, 2, DefaultIntensityClassLimits()));
    // cell (0, 1) (north-west): three fires, of 5, 700 and 12,000 kW/m; cell (2, 0): one of 3,000
    c.Add(0, 1, 5);
    c.Add(0, 1, 700);
    c.Add(0, 1, 12000);
    c.Add(2, 0, 3000);
    // If this were counted or written out of bounds, the sums and NODATA checks below would show
    // it or the run would break.
    c.Add(7, 7, 100);  // outside: ignored
    TempFolder folder;
    std::string error;
    // The same counts are written in both forms, so Write must leave them as they were, and the
    // expected figures differ only in their tolerance.
    for (int32_t form : {CIntensityClasses::kGeoTiff, CIntensityClasses::kAsciiGrids}) {
        const std::string base = folder.Path(form == CIntensityClasses::kGeoTiff ? "tif_" : "asc_");
        // The 4 is the number of iterations, the divisor of the burn probability in the hazard
        // grid.
        ASSERT_TRUE(c.Write(base, form, Geometry(), 4, error)) << error;
        // The paths list the class output first, then the flame length grid and last the hazard
        // grid. The tests below count from the end because the number of class files depends on
        // the form.
        const std::vector<std::string> paths = CIntensityClasses::FilePaths(base, form, c.ClassCount());
        // percent; an ASCII grid holds two decimals
        const double e = form == CIntensityClasses::kGeoTiff ? 1e-4 : 0.006;
        std::vector<std::vector<float>> classes;
        // A GeoTIFF keeps the six classes as bands of one file, while the ASCII form has one
        // single-band file per class.
        for (int k = 0; k < 6; ++k)
            classes.push_back(form == CIntensityClasses::kGeoTiff ? Band(paths[0], k + 1) : Band(paths[static_cast<size_t>(k)], 1));
        // rows north to south: index 0 is cell (0, 1), index 5 is cell (2, 0)
        for (size_t cell = 0; cell < 6; ++cell) {
            // Summed over the classes, rounding adds up: three shares of 33.33 give 99.99 in the
            // ASCII form, which is why the tolerance is doubled.
            double sum = 0;
            for (const auto& band : classes) sum += band[cell];
            if (cell == 0 || cell == 5) EXPECT_NEAR(sum, 100.0, 2 * e) << cell;
            else for (const auto& band : classes) EXPECT_EQ(band[cell], -9999.0f) << cell;
        }
        // The fires of 5, 700 and 12,000 kW/m fall in classes 0, 2 and 5, one of three each. The
        // shares are of the fires that burned the cell, not of the iterations.
        EXPECT_NEAR(classes[0][0], 100.0 / 3, e);
        EXPECT_NEAR(classes[2][0], 100.0 / 3, e);
        EXPECT_NEAR(classes[5][0], 100.0 / 3, e);
        EXPECT_EQ(classes[3][5], 100.0f);
        const std::vector<float> flame = Band(paths[paths.size() - 2], 1);
        // The expected value is the mean of the three flame lengths, not the flame length of the
        // mean intensity; the two differ because the formula is not linear.
        EXPECT_NEAR(flame[0], (ByramFlameLength(5) + ByramFlameLength(700) + ByramFlameLength(12000)) / 3, e);
        EXPECT_EQ(flame[1], -9999.0f);
        // burn probability (3 of 4 iterations, 1 of 4) x P(class >= 4)
        const std::vector<float> hazard = Band(paths.back(), 1);
        // Classes count from 1 here, so class 4 begins at 2,000 kW/m. The first cell has one fire
        // of three above that: 75 percent x 1/3 = 25. The other cell burned once in four
        // iterations, at 3,000: 25 percent x 1 = 25.
        EXPECT_NEAR(hazard[0], 75.0 / 3, e);
        EXPECT_NEAR(hazard[5], 25.0, e);
        // An unburned cell has a hazard of zero, whereas its class shares and flame length are
        // NODATA because they are conditional on burning.
        EXPECT_EQ(hazard[1], 0.0f);
    }
    // the GeoTIFF's bands say what they hold, and it carries the landscape's reference system
    GDALDataset* ds = static_cast<GDALDataset*>(GDALOpen(folder.Path("tif_HFIClasses.tif").c_str(), GA_ReadOnly));
    ASSERT_NE(ds, nullptr);
    EXPECT_EQ(ds->GetRasterCount(), 6);
    // GDAL band 4 is class index 3, and the class number in the description also counts from 1.
    EXPECT_STREQ(ds->GetRasterBand(4)->GetDescription(), "P(HFI class 4: 2000-4000 kW/m | burned), percent");
    EXPECT_NE(std::string(ds->GetProjectionRef()).find("UTM zone 15N"), std::string::npos);
    GDALClose(ds);
}
