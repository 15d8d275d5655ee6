// Ashvale - command line tests: `ashvale grow`
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gdal_priv.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <ogrsf_frmts.h>

#include "app/commands/GrowCommand.h"

namespace ashvale::app {
namespace {

// Runs the grow command in-process on a small synthetic fuel grid and checks its exit status, its
// JSON summary and the raster and vector files it writes. SetUp builds the grid in a temporary
// folder and fills a valid set of options; a test then changes what it needs and passes them to
// RunGrow with two string streams for output and errors. Results are read back through GDAL and
// compared with the summary's cell count, which ties the outputs together. GoogleTest builds a new
// fixture for every test, so changed options do not carry over, and TearDown removes the folder.
class GrowCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's folder.
        m_dir = std::filesystem::temp_directory_path() / ("grow_test_" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_dir);
        // 100 x 80 cells of 20 m, C-2 (code 2 of the default table) with a small lake inside the fire, beside its head run.
        std::ofstream grid(Path("fuel.asc"));
        grid << "ncols 100\nnrows 80\nxllcorner 300000\nyllcorner 5500000\ncellsize 20\nNODATA_value -9999\n";
        // Rows are written from the north down, as the ASCII grid format expects, so r counts from
        // the south like the ignition's row below. The half-open ranges make a lake of 4 x 3 = 12
        // cells.
        for (int r = 79; r >= 0; --r) {
            for (int c = 0; c < 100; ++c) grid << ((c >= 45 && c < 49 && r >= 43 && r < 46) ? 102 : 2) << ' ';
            grid << '\n';
        }
        options.fuel = Path("fuel.asc");
        // The half cell puts the point at a cell centre: x = 300610 is column 30, and y = 5500810
        // is row 40 from the south. The lake begins 15 columns east and 3 rows north of it.
        options.ignitionX = 300000 + 30.5 * 20;  // map units
        options.ignitionY = 5500000 + 40.5 * 20;
        options.ffmc = 90;
        options.bui = 60;
        options.windSpeed = 20;
        options.windDirection = 270;
        options.start = "2026-07-01";
        options.hours = 1;
        // Without acceleration the head moves at its steady rate from the start, which the head
        // distance check relies on.
        options.acceleration = false;
        options.json = true;
    }
    void TearDown() override {
        // The error_code overload keeps a failed removal from throwing out of TearDown.
        std::error_code ignored;
        std::filesystem::remove_all(m_dir, ignored);
    }
    std::string Path(const std::string& name) const { return (m_dir / name).string(); }

    GrowOptions options;

private:
    std::filesystem::path m_dir;
};

// A constant-weather fire with the built-in lookup table: the summary, the arrival raster and the
// perimeter (an outer ring and the water hole) agree with each other.
TEST_F(GrowCommandTest, writes_summary_arrival_raster_and_perimeter) {
    options.arrival = Path("arrival.tif");
    options.perimeter = Path("perimeter.geojson");
    std::ostringstream out, err;
    ASSERT_EQ(RunGrow(options, out, err), 0) << err.str();
    const nlohmann::json summary = nlohmann::json::parse(out.str());
    const int cells = summary.at("cells");
    EXPECT_GT(cells, 200);
    // A cell is 20 m x 20 m = 400 m², or 0.04 ha, so 250 cells would give 10 ha.
    EXPECT_DOUBLE_EQ(summary.at("area_ha").get<double>(), cells * 0.04);
    const double ros = summary.at("ros_head"), lb = summary.at("lb");
    EXPECT_GT(lb, 1.5);
    // One hour at a constant rate in metres per minute covers 60 x ros metres; the 3 % leaves room
    // for the cell-based spread.
    EXPECT_NEAR(summary.at("head_distance_m").get<double>() / (60.0 * ros), 1.0, 0.03);
    EXPECT_GT(summary.at("length_m").get<double>(), summary.at("breadth_m").get<double>());
    EXPECT_GT(ros, summary.at("ros_back").get<double>());

    GDALAllRegister();
    std::unique_ptr<GDALDataset> raster(static_cast<GDALDataset*>(GDALOpen(options.arrival.c_str(), GA_ReadOnly)));
    ASSERT_TRUE(raster);
    // The buffer has the grid's own size, so RasterIO copies cell for cell without resampling and
    // the burned count stays exact.
    std::vector<float> minutes(100 * 80);
    ASSERT_EQ(raster->GetRasterBand(1)->RasterIO(GF_Read, 0, 0, 100, 80, minutes.data(), 100, 80, GDT_Float32, 0, 0),
              CE_None);
    int burned = 0;
    for (const float m : minutes) {
        if (m != -9999.0f) {
            ++burned;
            EXPECT_LE(m, 15 * 60 + 60);  // from ignition at midnight to the end of the 15:00 window
        }
    }
    EXPECT_EQ(burned, cells);

    std::unique_ptr<GDALDataset> vector(
        static_cast<GDALDataset*>(GDALOpenEx(options.perimeter.c_str(), GDAL_OF_VECTOR, nullptr, nullptr, nullptr)));
    ASSERT_TRUE(vector);
    OGRLayer* layer = vector->GetLayer(0);
    std::unique_ptr<OGRFeature> feature(layer->GetNextFeature());
    ASSERT_TRUE(feature);
    // The geometry still belongs to the feature, so feature must outlive shape and polygon. The
    // downcast relies on the writer storing a multipolygon even for a single part.
    const OGRMultiPolygon* shape = feature->GetGeometryRef()->toMultiPolygon();
    ASSERT_EQ(shape->getNumGeometries(), 1);
    const OGRPolygon* polygon = shape->getGeometryRef(0);
    EXPECT_EQ(polygon->getNumInteriorRings(), 1);
    // get_Area subtracts interior rings, so the match also checks the hole's size: counting the 12
    // lake cells as burned would add 4800 m².
    EXPECT_NEAR(polygon->get_Area(), cells * 400.0, 1e-6);
}

// An ASCII raster and a shapefile are written whole like every output: the raster's projection beside
// the raster (GDAL writes it beside the temporary name), the layer's files all at once, and nothing
// hidden left behind; a second fire replaces the first.
TEST_F(GrowCommandTest, ascii_raster_and_shapefile_replace_the_old_ones_whole) {
    // GDAL takes the projection of fuel.asc from the .prj of the same base name. The temporary
    // stream closes at the end of the statement, so the text is on disk before RunGrow reads it.
    std::ofstream(Path("fuel.prj"))
        << "PROJCS[\"NAD_1983_UTM_Zone_15N\",GEOGCS[\"GCS_North_American_1983\",DATUM[\"D_North_American_1983\","
           "SPHEROID[\"GRS_1980\",6378137.0,298.257222101]],PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\","
           "0.0174532925199433]],PROJECTION[\"Transverse_Mercator\"],PARAMETER[\"False_Easting\",500000.0],"
           "PARAMETER[\"False_Northing\",0.0],PARAMETER[\"Central_Meridian\",-93.0],PARAMETER[\"Scale_Factor\","
           "0.9996],PARAMETER[\"Latitude_Of_Origin\",0.0],UNIT[\"Meter\",1.0]]";
    // A stale projection file is planted where the new one belongs; if it survived, the
    // Transverse_Mercator check below would fail.
    std::ofstream(Path("arrival.prj")) << "old";
    options.arrival = Path("arrival.asc");
    options.perimeter = Path("fire.shp");
    GDALAllRegister();
    // The second pass runs with the first pass's files in place, and its longer fire should give
    // another cell count, so leftover attributes would show up in the "cells" field.
    for (int hours : {1, 3}) {
        options.hours = hours;
        std::ostringstream out, err;
        ASSERT_EQ(RunGrow(options, out, err), 0) << err.str();
        const int cells = nlohmann::json::parse(out.str()).at("cells");

        std::unique_ptr<GDALDataset> raster(static_cast<GDALDataset*>(GDALOpen(options.arrival.c_str(), GA_ReadOnly)));
        ASSERT_TRUE(raster);
        EXPECT_NE(std::string(raster->GetProjectionRef()).find("Transverse_Mercator"), std::string::npos) << hours;
        std::unique_ptr<GDALDataset> vector(static_cast<GDALDataset*>(
            GDALOpenEx(options.perimeter.c_str(), GDAL_OF_VECTOR, nullptr, nullptr, nullptr)));
        ASSERT_TRUE(vector);
        OGRLayer* layer = vector->GetLayer(0);
        EXPECT_EQ(layer->GetFeatureCount(), 1);
        ASSERT_TRUE(layer->GetSpatialRef()) << hours;
        std::unique_ptr<OGRFeature> feature(layer->GetNextFeature());
        ASSERT_TRUE(feature);
        EXPECT_EQ(feature->GetFieldAsInteger("cells"), cells) << hours;

        std::string hidden;
        // Path("") names the test folder itself.
        for (const auto& entry : std::filesystem::directory_iterator(Path("")))
            if (entry.path().filename().string()[0] == '.') hidden += entry.path().filename().string() + " ";
        EXPECT_EQ(hidden, "") << hours;
        EXPECT_FALSE(std::filesystem::is_symlink(options.perimeter));
    }
}

// Bad inputs end with status 1 and a message naming the problem.
TEST_F(GrowCommandTest, bad_inputs_fail_with_a_message) {
    struct Case {
        const char* what;
        // Applied to a copy of the valid options, so a case differs from a working run in one
        // setting and does not affect the next case.
        std::function<void(GrowOptions&)> change;
        const char* message;
    };
    const Case cases[] = {
        {"ignition outside", [](GrowOptions& o) { o.ignitionX = 0; }, "outside the fuel grid"},
        {"missing fuel grid", [](GrowOptions& o) { o.fuel += ".missing"; }, "Cannot read the grid"},
        {"bad date", [](GrowOptions& o) { o.start = "2026-13-01"; }, "--start"},
    };
    for (const Case& c : cases) {
        GrowOptions changed = options;
        c.change(changed);
        std::ostringstream out, err;
        // EXPECT rather than ASSERT lets the remaining cases run after a failure, with c.what
        // telling which one failed.
        EXPECT_EQ(RunGrow(changed, out, err), 1) << c.what;
        EXPECT_NE(err.str().find(c.message), std::string::npos) << c.what << ": " << err.str();
    }
}

}  // namespace
}  // namespace ashvale::app
