// Projection texts in the forms GIS tools write, read back as the one-line form written beside grids.
#include <gtest/gtest.h>

#include <gdal.h>
#include <ogr_spatialref.h>

#include "LandscapeFixtures.h"
#include "landscape/AsciiGrid.h"
#include "landscape/GdalHandles.h"
#include "landscape/ProjectionText.h"

using namespace ashvale;
using ashvale::test::AsciiGrid;
using ashvale::test::TempDir;
using ashvale::test::WriteText;

namespace {

// Checks that NormalisedProjection turns projection texts of several forms into one line of WKT
// that GDAL, finding it beside a grid, reads as the same reference system, and that it returns an
// empty text for anything else. Export produces the multi-line WKT inputs; it copies GDAL's string
// before freeing it and gives an empty text if there is none.
std::string Export(const OGRSpatialReference& srs, const char* format)
{
    const char* options[] = {format, "MULTILINE=YES", nullptr};
    char* text = nullptr;
    srs.exportToWkt(&text, options);
    std::string result = text ? text : "";
    CPLFree(text);
    return result;
}

}  // namespace

TEST(NormalisedProjection, every_form_gdal_reads_places_the_grid)
{
    OGRSpatialReference atlas;
    ASSERT_EQ(atlas.importFromEPSG(3978), OGRERR_NONE);
    char* proj4 = nullptr;
    atlas.exportToProj4(&proj4);
    // Copied first, because GDAL's buffer is freed on the next line.
    const std::string proj(proj4);
    CPLFree(proj4);
    struct Case {
        const char* form;
        std::string text;
    };
    const Case cases[] = {
        {"WKT1 pretty-printed", Export(atlas, "FORMAT=WKT1")},
        // as `gdalsrsinfo -o wkt_esri` writes it: a blank first line, then the text over several lines
        {"ESRI WKT", "\n" + Export(atlas, "FORMAT=WKT1_ESRI") + "\n\n"},
        {"WKT2", Export(atlas, "FORMAT=WKT2_2019")},
        {"PROJ string", proj},
        {"EPSG code", "EPSG:3978\n"},
    };
    TempDir dir;
    WriteText(dir.Path("g.asc"), AsciiGrid({{1, 2}}, -1620000.0, 438000.0));
    for (const Case& c : cases) {
        const std::string wkt = NormalisedProjection(c.text);
        ASSERT_FALSE(wkt.empty()) << c.form;
        EXPECT_EQ(wkt.find('\n'), std::string::npos) << c.form;
        // The name has to match g.asc, as GDAL finds the projection through the shared base name.
        // Each case overwrites the file and opens the grid anew.
        WriteText(dir.Path("g.prj"), wkt);
        EnsureGdalRegistered();
        GdalDatasetPtr ds(GDALOpen(dir.Path("g.asc").c_str(), GA_ReadOnly));
        ASSERT_TRUE(ds) << c.form;
        OGRSpatialReference read;
        ASSERT_EQ(read.importFromWkt(GDALGetProjectionRef(ds.get())), OGRERR_NONE) << c.form;
        // The systems are compared by meaning, since their texts may differ between forms.
        EXPECT_TRUE(read.IsSame(&atlas)) << c.form;
    }
}

TEST(NormalisedProjection, texts_that_are_no_reference_system)
{
    TempDir dir;
    // The file holds a valid code, but the test passes its path: the argument must be taken as
    // text and never opened as a file.
    WriteText(dir.Path("elsewhere.prj"), "EPSG:3978");
    for (const std::string& text : {std::string(), std::string("\n \n"), std::string("Lambert, metres"),
                                    std::string("PROJCS[\"broken\""), dir.Path("elsewhere.prj")})
        EXPECT_EQ(NormalisedProjection(text), "") << text;
}

// The run's checks ask for the landscape's centre that loading the landscape started to work out on a
// thread of its own: the answer must be the point's whatever was asked before, beside or not.
TEST(GeographicPoint, answers_worked_out_beside_are_those_of_the_point_asked)
{
    struct Case {
        const char* what;
        std::string text;
        double x, y;
        bool beside;
        bool ok;
        double latitude, longitude;  // degrees, within 0.05 (when ok)
    };
    const Case cases[] = {
        {"UTM 11N on its central meridian", "EPSG:26911", 500000.0, 5540000.0, false, true, 50.0, -117.0},
        {"the same, started beside", "EPSG:26911", 500000.0, 5540000.0, true, true, 50.0, -117.0},
        {"another point of the same system, beside", "EPSG:26911", 500000.0, 4430000.0, true, true, 40.0, -117.0},
        {"a geographic system", "EPSG:4326", -120.5, 51.25, true, true, 51.25, -120.5},
        {"the first point again", "EPSG:26911", 500000.0, 5540000.0, false, true, 50.0, -117.0},
        {"no system, beside", "Lambert, metres", 1.0, 2.0, true, false, 0.0, 0.0},
        {"no system", "", 1.0, 2.0, false, false, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        if (c.beside)
            StartGeographicPoint(c.text, c.x, c.y);
        double latitude = -999.0, longitude = -999.0;
        EXPECT_EQ(GeographicPoint(c.text, c.x, c.y, latitude, longitude), c.ok) << c.what;
        if (!c.ok) {
            EXPECT_EQ(latitude, -999.0) << c.what;  // left as it was
            continue;
        }
        EXPECT_NEAR(latitude, c.latitude, 0.05) << c.what;
        EXPECT_NEAR(longitude, c.longitude, 0.05) << c.what;
    }
}

// A project's projection file is normalised beside the reading of its grids: what is asked afterwards
// is that text's answer, also when another text was started meanwhile.
TEST(NormalisedProjection, texts_started_beside_give_their_own_answer)
{
    const std::string texts[] = {"EPSG:3978\n", "EPSG:26911", "Lambert, metres", ""};
    std::vector<std::string> direct;
    for (const std::string& text : texts) direct.push_back(NormalisedProjection(text));
    ASSERT_NE(direct[0], direct[1]);
    for (size_t k = 0; k < std::size(texts); ++k) {
        StartNormalisedProjection(texts[k]);
        EXPECT_EQ(NormalisedProjection(texts[k]), direct[k]) << texts[k];
        // started, then another text asked first
        StartNormalisedProjection(texts[(k + 1) % std::size(texts)]);
        EXPECT_EQ(NormalisedProjection(texts[k]), direct[k]) << texts[k];
    }
}
