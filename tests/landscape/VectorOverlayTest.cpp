// The shapes drawn over the map: every ring and line of a vector file, and the points of a table.
#include <gtest/gtest.h>

#include <ogrsf_frmts.h>

#include <fstream>

#include "landscape/AsciiGrid.h"
#include "landscape/VectorOverlay.h"
#include "support/TestFiles.h"

using namespace ashvale;
using ashvale::test::TempFolder;

// Builds a GeoPackage with OGR holding one feature each of polygon, line and point type, then
// reads it back through ReadVectorShapes. The layer is of unknown geometry type so that it can
// hold the three kinds together.
TEST(VectorOverlay, reads_every_ring_line_and_point_of_a_vector_file) {
    TempFolder folder;
    const std::string path = folder.Path("shapes.gpkg");
    EnsureGdalRegistered();
    {
        GDALDriver* driver = GetGDALDriverManager()->GetDriverByName("GPKG");
        ASSERT_NE(driver, nullptr);
        GDALDataset* ds = driver->Create(path.c_str(), 0, 0, 0, GDT_Unknown, nullptr);
        ASSERT_NE(ds, nullptr);
        OGRLayer* layer = ds->CreateLayer("shapes", nullptr, wkbUnknown, nullptr);
        // The multipolygon has two triangles, the second with a triangular hole. Each ring repeats
        // its first point at the end, so a three-cornered ring counts four points.
        for (const char* wkt : {"MULTIPOLYGON(((0 0,10 0,10 10,0 0)),((20 20,30 20,30 30,20 20),(22 21,28 21,28 27,22 21)))",
                                "LINESTRING(5 5,6 6,7 5)", "POINT(3 4)"}) {
            OGRFeature feature(layer->GetLayerDefn());
            OGRGeometry* geometry = nullptr;
            ASSERT_EQ(OGRGeometryFactory::createFromWkt(wkt, nullptr, &geometry), OGRERR_NONE);
            // Hands ownership of the geometry to the feature, which frees it when it goes out of
            // scope at the end of each pass.
            feature.SetGeometryDirectly(geometry);
            ASSERT_EQ(layer->CreateFeature(&feature), OGRERR_NONE);
        }
        // Closing the dataset writes out what is still buffered and must come before the file is
        // read below.
        GDALClose(ds);
    }
    VectorShapes shapes;
    std::string error;
    ASSERT_TRUE(ReadVectorShapes(path, shapes, error)) << error;
    ASSERT_EQ(shapes.lines.size(), 4u);  // three rings (one a hole) and the line
    EXPECT_EQ(shapes.lines[0].size(), 4u);
    // Index 2 is the hole, which starts at (22, 21): rings come out in file order, with a
    // polygon's outer ring ahead of its holes.
    EXPECT_DOUBLE_EQ(shapes.lines[2][0].x, 22.0);
    EXPECT_EQ(shapes.lines[3].size(), 3u);
    ASSERT_EQ(shapes.points.size(), 1u);
    EXPECT_DOUBLE_EQ(shapes.points[0].y, 4.0);

    EXPECT_FALSE(ReadVectorShapes(folder.Path("missing.shp"), shapes, error));
    EXPECT_NE(error.find("missing.shp"), std::string::npos) << error;
}

TEST(VectorOverlay, reads_the_points_of_a_table_by_its_column_names) {
    TempFolder folder;
    const std::string path = folder.Path("statistics.csv");
    // The temporary stream is destroyed at the end of this statement, so the file is complete and
    // closed before it is read. The third row has a blank before its y value, which must still
    // parse.
    std::ofstream(path) << "fire,iteration,x_coord,y_coord,cause\n1,1,552290.000000,5502328.000000,1\n"
                           "2,1,not a number,5,1\n3,2,541272.5, 5499086.0,2\n";
    std::vector<MapPoint> points;
    std::string error;
    ASSERT_TRUE(ReadTablePoints(path, "x_coord", "y_coord", points, error)) << error;
    ASSERT_EQ(points.size(), 2u);  // the row without a number is skipped
    EXPECT_DOUBLE_EQ(points[1].x, 541272.5);
    EXPECT_DOUBLE_EQ(points[1].y, 5499086.0);
    // The column name has to match in full: "x" is not accepted for "x_coord".
    EXPECT_FALSE(ReadTablePoints(path, "x", "y_coord", points, error));
    EXPECT_NE(error.find("no column x"), std::string::npos) << error;
}
