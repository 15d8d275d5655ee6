// The perimeter shapefile, checked with OGR's own ogrinfo, and the firebreak slots.
#include <gtest/gtest.h>

#include <gdal.h>
#include <ogr_api.h>
#include <ogr_srs_api.h>

#include "LandscapeFixtures.h"
#include "landscape/FirebreakRules.h"
#include "landscape/FuelLookup.h"
#include "landscape/GdalHandles.h"
#include "landscape/RingParts.h"
#include "landscape/ShapeFile.h"
#include "platform/Reporter.h"

using namespace ashvale;
using ashvale::test::TempDir;
using ashvale::test::ToolOutput;
using ashvale::test::WriteText;

namespace {

PerimeterAttributes Fire(int number, double area)
{
    PerimeterAttributes a;
    a.number = number;
    a.iteration = 3;
    a.mapX = 1050.5;
    a.mapY = 2075.25;
    a.cause = 2;
    a.season = 1;
    a.fireZone = 4;
    a.weatherZone = 5;
    a.spreadDays = 2;
    // Two spread days of 4 and 6 hours; the layer holds their sum, 10, in hrs_burnin.
    a.hours = {4, 6};
    a.ignitionFuel = 2;
    a.area = area;
    a.areaByFuel = {area - 1.0, 0.0, 1.0, 0.25};
    return a;
}

// Runs the three steps of one feature in the order the writer needs: attributes, then the ring,
// then the write. The && chain stops at the first step that fails, so a false result means that
// the later steps did not run.
bool WriteSquare(CShapeFile& shp, const PerimeterAttributes& fire, const std::vector<int32_t>& values,
                 const CFuelLookup& lookup, IReporter& reporter)
{
    const double x[] = {0, 100, 100, 0};  // open ring: closed on writing
    const double y[] = {0, 0, 100, 100};
    return shp.BeginFeature(fire, values, lookup) && shp.AddRing(4, x, y) && shp.WriteFeature(reporter);
}

}  // namespace

TEST(ShapeFile, perimeters_open_in_ogrinfo_with_their_fields)
{
    TempDir dir;
    CFuelLookup lookup;
    lookup.LoadDefaults();
    // Grid value 9 gets the same short name, C-2, as the default entry for value 2, which puts two
    // columns of one name into the layer.
    ASSERT_TRUE(lookup.AddEntry(9, 9, "Spruce too", "C-2", 0, 0, 0, 0, 200));
    // C-2, non-fuel (no field), M-1 (05 PC) cut to 10 characters, a second C-2.
    const std::vector<int32_t> values = {2, 101, 405, 9};
    // Other shapefiles in the folder, and an old FF layer to be replaced.
    CShapeFile other;
    // This layer shares its folder with FF.shp. It is closed before FF is opened and looked up
    // again at the end, to show that replacing one layer leaves its neighbour in place.
    ASSERT_TRUE(other.Open(dir.Path("keep.shp"), values, lookup));
    ASSERT_TRUE(other.Close());
    CShapeFile old;
    // The old layer has no fuel columns and holds a single fire, number 99. If opening FF later
    // added to it instead of replacing it, the feature count would be 3 and fire 99 would still be
    // listed.
    ASSERT_TRUE(old.Open(dir.Path("FF.shp"), {}, lookup));
    CRecordingReporter reporter;
    ASSERT_TRUE(WriteSquare(old, Fire(99, 1), {}, lookup, reporter));
    ASSERT_TRUE(old.Close());

    CShapeFile shp;
    ASSERT_TRUE(shp.Open(dir.Path("FF.shp"), values, lookup));
    // The refused second call must also leave the open layer usable, because both squares are
    // written through the same object afterwards.
    EXPECT_FALSE(shp.Open(dir.Path("FF.shp"), values, lookup));  // already open
    ASSERT_TRUE(WriteSquare(shp, Fire(1, 12.5), values, lookup, reporter));
    ASSERT_TRUE(WriteSquare(shp, Fire(2, 30.0), values, lookup, reporter));
    ASSERT_TRUE(shp.Flush());
    // The layer has to be closed before ogrinfo runs, since that is a separate process which sees
    // only what has reached the disk.
    ASSERT_TRUE(shp.Close());
    // One reporter served the old layer and both new squares, so an empty list covers all three
    // writes.
    EXPECT_TRUE(reporter.Messages().empty());

    const std::string info = ToolOutput("ogrinfo -al " + dir.Path("FF.shp"));
    EXPECT_NE(info.find("Layer name: FF"), std::string::npos) << info;
    EXPECT_NE(info.find("Geometry: Polygon"), std::string::npos);
    EXPECT_NE(info.find("Feature Count: 2"), std::string::npos) << info;
    // Only the name and the start of the type are matched; the width and precision that ogrinfo
    // prints after them are left open. "M-1 (05 PC" has lost its closing bracket because a DBF
    // field name holds at most 10 characters.
    for (const char* field : {"fire: Integer", "iteration: Integer", "column: Real", "row: Real", "cause: Integer",
                              "season: Integer", "zone: Integer", "wx_zone: Integer", "sp_event: Integer",
                              "hrs_burnin: Integer", "ign_fuel: Integer", "tot_ab: Real", "C-2: Real",
                              "M-1 (05 PC: Real"})
        EXPECT_NE(info.find(field), std::string::npos) << field;
    EXPECT_EQ(info.find("Non-fuel"), std::string::npos);
    EXPECT_EQ(info.find("fire (Integer) = 99"), std::string::npos);  // the old layer is gone
    EXPECT_NE(info.find("hrs_burnin (Integer) = 10"), std::string::npos);
    EXPECT_NE(info.find("tot_ab (Real) = 12.5"), std::string::npos);
    EXPECT_NE(info.find("column (Real) = 1050.5"), std::string::npos);
    // With value 9 written into the same column, fire 1 would show 0.25 here instead of 12.5 - 1 =
    // 11.5.
    EXPECT_NE(info.find("C-2 (Real) = 11.5"), std::string::npos);  // each C-2 value keeps its own field
    EXPECT_NE(info.find("M-1 (05 PC (Real) = 1"), std::string::npos);
    // The square went in counter-clockwise with four points. It comes back clockwise, as the
    // shapefile format stores outer rings, and with the first point repeated to close it.
    EXPECT_NE(info.find("POLYGON ((0 0,0 100,100 100,100 0,0 0))"), std::string::npos);
    EXPECT_NE(ToolOutput("ogrinfo -so " + dir.Path("keep.shp")).find("keep (Polygon)"), std::string::npos);
}

TEST(ShapeFile, folder_path_and_failures)
{
    TempDir dir;
    CFuelLookup lookup;
    lookup.LoadDefaults();
    CShapeFile shp;
    EXPECT_FALSE(shp.BeginFeature(Fire(1, 2), {}, lookup));  // not open
    // Closing with no layer open is reported as a failure, not passed over as a success.
    EXPECT_FALSE(shp.Close());
    // A path in a folder that does not exist yet: the folder is created.
    ASSERT_TRUE(shp.Open(dir.Path("new/perims.shp"), {2}, lookup));
    ASSERT_TRUE(shp.Close());
    // Reading the layer back proves that the missing folder was created and that the layer takes
    // its name from the file, without the extension.
    EXPECT_NE(ToolOutput("ogrinfo -so " + dir.Path("new/perims.shp")).find("perims (Polygon)"), std::string::npos);
    WriteText(dir.Path("file"), "x");
    // The object is used again after a successful Close. This time the parent "file" is a regular
    // file, so no folder can be made of it and Open must return false.
    EXPECT_FALSE(shp.Open(dir.Path("file/sub.shp"), {}, lookup));
}

// The layer is written in the format its extension names, with the landscape's reference system, or
// refused, and flushed in each; a fire whose burned cells touch only at a corner is still a valid polygon.
TEST(ShapeFile, format_by_extension_reference_system_and_valid_polygons)
{
    TempDir dir;
    CFuelLookup lookup;
    lookup.LoadDefaults();
    struct Case {
        const char* name;
        const char* driver;  // empty: refused
    };
    const Case cases[] = {{"p.shp", "ESRI Shapefile"}, {"p.gpkg", "GPKG"},    {"p.GeoJSON", "GeoJSON"},
                          {"p.fgb", "FlatGeobuf"},     {"p.kml", ""},         {"p.csv", ""}};
    // Two cells that meet at one corner, traced as one ring through that corner twice.
    const double x[] = {0, 100, 100, 200, 200, 100, 100, 0};
    const double y[] = {0, 0, 100, 100, 200, 200, 100, 100};
    for (const Case& c : cases) {
        const std::string path = dir.Path(c.name);
        EXPECT_EQ(CShapeFile::DriverFor(path), c.driver) << c.name;
        CShapeFile shp;
        const bool opened = shp.Open(path, {2}, lookup, "EPSG:3978");
        ASSERT_EQ(opened, std::string(c.driver) != "") << c.name;
        if (!opened)
            continue;
        CRecordingReporter reporter;
        ASSERT_TRUE(shp.BeginFeature(Fire(1, 2.0), {2}, lookup) && shp.AddRing(8, x, y) && shp.WriteFeature(reporter))
            << c.name;
        // An auto-save's flush succeeds in every format (a FlatGeobuf file only appears at its close).
        EXPECT_TRUE(shp.Flush()) << c.name;
        ASSERT_TRUE(shp.Close());

        const char* drivers[] = {c.driver, nullptr};
        GdalDatasetPtr ds(GDALOpenEx(path.c_str(), GDAL_OF_VECTOR, drivers, nullptr, nullptr));
        ASSERT_TRUE(ds) << c.name;
        OGRLayerH layer = GDALDatasetGetLayer(ds.get(), 0);
        ASSERT_TRUE(layer) << c.name;
        OGRSpatialReferenceH srs = OGR_L_GetSpatialRef(layer);
        ASSERT_TRUE(srs) << c.name;
        OGRSpatialReferenceH atlas = OSRNewSpatialReference(nullptr);
        OSRImportFromEPSG(atlas, 3978);
        EXPECT_TRUE(OSRIsSame(srs, atlas)) << c.name;
        OSRRelease(atlas);
        OGRFeatureH feature = OGR_L_GetNextFeature(layer);
        ASSERT_TRUE(feature) << c.name;
        OGRGeometryH g = OGR_F_GetGeometryRef(feature);
        EXPECT_TRUE(OGR_G_IsValid(g)) << c.name;
        EXPECT_DOUBLE_EQ(OGR_G_Area(g), 20000.0) << c.name;
        OGR_F_Destroy(feature);
    }
}

TEST(Firebreaks, widths_and_companion_files)
{
    TempDir dir;
    WriteText(dir.Path("road.shp"), "S");
    WriteText(dir.Path("road.shx"), "X");
    WriteText(dir.Path("road.dbf"), "D");
    // The trail has no .shp and no .dbf, the road no .prj, and the contents differ from file to
    // file, so a companion loaded into the wrong member shows up.
    WriteText(dir.Path("trail.shx"), "TX");
    WriteText(dir.Path("trail.prj"), "TP");

    struct Case {
        const char* width;
        bool accepted;
    };
    // Both limits are themselves accepted: 0.01 and 500 pass, while 0.009 falls just below. Text
    // that is not a number is refused like a number out of range.
    const Case cases[] = {{"0", false}, {"600", false}, {"0.01", true}, {"500", true}, {"0.009", false},
                          {"abc", false}, {"12.5", true}, {"", false}};
    for (const Case& c : cases) {
        // Fresh rows on each turn keep one case's width out of the next. The width goes into row 3
        // while the other rows keep what they had, so the check has to look beyond the first row.
        FirebreakRows rows = FirebreakRowsOf(CLandscapeGrids());
        EXPECT_EQ(rows[0].width, "100");
        rows[3].width = c.width;
        EXPECT_EQ(ValidateFirebreakRows(rows).empty(), c.accepted) << c.width;
    }
    CLandscapeGrids landscape;
    FirebreakRows rows = FirebreakRowsOf(landscape);
    rows[0].width = "0";
    // This test has given no path yet, so the width alone is enough to refuse the rows. The
    // refusal comes back as the message text, and an empty text means acceptance.
    EXPECT_EQ(AcceptFirebreakRows(rows, landscape), "Please enter a number between 0.01 and 500.");

    // Replaces path and width together; the "0" left from the refused attempt would otherwise fail
    // the whole set again.
    rows[0] = {dir.Path("road.shp"), "25"};
    rows[2] = {dir.Path("trail"), "5"};  // no extension: companions are the path plus the extension
    ASSERT_EQ(AcceptFirebreakRows(rows, landscape), "");
    // Slots 0 and 2 are filled with a gap between them, so the result is the number of firebreaks
    // and not the highest index plus one, which would be 3.
    EXPECT_EQ(landscape.FirebreakCount(), 2);
    const CFirebreakSlot& road = landscape.m_aFirebreaks[0];
    EXPECT_EQ(road.m_fWidth, 25.0f);
    EXPECT_EQ(road.m_aShp, (std::vector<uint8_t>{'S'}));
    EXPECT_EQ(road.m_aDbf, (std::vector<uint8_t>{'D'}));
    EXPECT_TRUE(road.m_aPrj.empty());  // unreadable: empty contents
    const CFirebreakSlot& trail = landscape.m_aFirebreaks[2];
    EXPECT_EQ(trail.CompanionPath(".shx"), dir.Path("trail.shx"));
    EXPECT_EQ(trail.m_aShx, (std::vector<uint8_t>{'T', 'X'}));
    EXPECT_EQ(trail.m_aPrj, (std::vector<uint8_t>{'T', 'P'}));
    // A missing .shp does not stop the rows from being accepted; its contents just stay empty, as
    // with the other companions.
    EXPECT_TRUE(trail.m_aShp.empty());
}

// A fire's outline as the engine traces it (outer rings, each followed by its holes) becomes a
// valid shape without GEOS rebuilding it: parts that meet at a corner, and an unburned cell that
// reaches the outside only through a corner, which the outer ring goes round and comes back from.
TEST(ShapeFile, traced_outlines_become_valid_shapes_of_their_burned_area)
{
    using Ring = CShapeFile::Ring;
    struct Case {
        const char* name;
        std::vector<Ring> rings;
        double area;
        // The holes are summed over the parts of a case, so the last case has one hole in each of
        // its two parts.
        int parts, holes;
    };
    // Outer rings run clockwise in the first two cases and counter-clockwise in the last two, with
    // separate hole rings running the other way, so direction alone does not tell a ring's role.
    // In the third case the 300 by 300 block loses a corner cell and the cell behind it: 90000 -
    // 20000 = 70000. The pinched-off loop through (100, 100) has to become a hole, though it
    // arrives as part of the outer ring.
    const Case cases[] = {
        {"two cells meeting at a corner, a ring each",
         {{{0, 0}, {0, 100}, {100, 100}, {100, 0}}, {{100, 100}, {100, 200}, {200, 200}, {200, 100}}},
         20000.0, 2, 0},
        {"a lake inside",
         {{{0, 0}, {0, 300}, {300, 300}, {300, 0}}, {{100, 100}, {200, 100}, {200, 200}, {100, 200}}},
         80000.0, 1, 1},
        {"an unburned cell open to the outside at one corner",
         {{{100, 0}, {300, 0}, {300, 300}, {0, 300}, {0, 100}, {100, 100}, {100, 200}, {200, 200}, {200, 100},
           {100, 100}}},
         70000.0, 1, 1},
        {"that cell, and a second part at a corner with its own lake",
         {{{100, 0}, {300, 0}, {300, 300}, {0, 300}, {0, 100}, {100, 100}, {100, 200}, {200, 200}, {200, 100},
           {100, 100}},
          {{300, 300}, {600, 300}, {600, 600}, {300, 600}},
          {{400, 400}, {400, 500}, {500, 500}, {500, 400}}},
         70000.0 + 80000.0, 2, 2},
    };
    // Builds a multipolygon from the sorted parts. OGR takes the first ring added to a polygon as
    // its exterior, so each part must list its outer ring first. The points go in as given, and no
    // ring is closed here.
    auto geometryOf = [](const std::vector<PolygonRings>& parts) {
        OGRGeometryH multi = OGR_G_CreateGeometry(wkbMultiPolygon);
        for (const PolygonRings& part : parts) {
            OGRGeometryH polygon = OGR_G_CreateGeometry(wkbPolygon);
            for (const RingPoints& points : part) {
                OGRGeometryH ring = OGR_G_CreateGeometry(wkbLinearRing);
                for (const auto& [x, y] : points)
                    OGR_G_AddPoint_2D(ring, x, y);
                OGR_G_AddGeometryDirectly(polygon, ring);
            }
            // The "Directly" calls hand ownership to the parent, which leaves the caller only the
            // multipolygon to destroy.
            OGR_G_AddGeometryDirectly(multi, polygon);
        }
        return multi;
    };
    TempDir dir;
    CFuelLookup lookup;
    lookup.LoadDefaults();
    CShapeFile shp;
    ASSERT_TRUE(shp.Open(dir.Path("p.shp"), {2}, lookup, "EPSG:3978"));
    for (const Case& c : cases) {
        // the parts as they are sorted, before any repair
        const std::vector<PolygonRings> parts = PolygonsOfOutline(c.rings);
        EXPECT_EQ(static_cast<int>(parts.size()), c.parts) << c.name;
        int holes = 0;
        // One ring of each part is its outline, and the rest count as holes.
        for (const PolygonRings& part : parts)
            holes += static_cast<int>(part.size()) - 1;
        EXPECT_EQ(holes, c.holes) << c.name;
        // Checking the parts here, ahead of the layer's own preparation, keeps a wrong sorting
        // from being hidden by a later repair.
        OGRGeometryH sorted = geometryOf(parts);
        EXPECT_TRUE(OGR_G_IsValid(sorted)) << c.name;
        EXPECT_DOUBLE_EQ(OGR_G_Area(sorted), c.area) << c.name;
        OGR_G_DestroyGeometry(sorted);
        // and as the layer stores them
        const std::string wkb = shp.PreparedShape(c.rings);
        OGRGeometryH g = nullptr;
        // PreparedShape returns the shape as WKB bytes, so it can be checked without writing a
        // feature. OGR allocates a new geometry from them, which is destroyed at the end of each
        // turn.
        ASSERT_EQ(OGR_G_CreateFromWkb(wkb.data(), nullptr, &g, static_cast<int>(wkb.size())), OGRERR_NONE) << c.name;
        EXPECT_TRUE(OGR_G_IsValid(g)) << c.name;
        EXPECT_DOUBLE_EQ(OGR_G_Area(g), c.area) << c.name;
        OGR_G_DestroyGeometry(g);
    }
    shp.Close();
}
