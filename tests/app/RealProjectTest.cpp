// An analyst's first project on a real landscape, through the command line as a new user builds it: the
// Revelstoke fuel and elevation grids (100 m, placed in Canada Atlas Lambert), real weather, the project
// text form with relative paths and outputs in a folder that does not exist yet. Every projection form
// runs; every output carries its reference system; every perimeter is valid. Then the first mistakes
// users make, each with the message it gets.
#include <gtest/gtest.h>

#include <cpl_conv.h>
#include <cpl_minixml.h>
#include <gdal.h>
#include <ogr_api.h>
#include <ogr_srs_api.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/RealLandscape.h"

namespace fs = std::filesystem;
using namespace ashvale::test::real;

namespace {

// The exit code stays -1 when the program could not be started or did not end in a normal exit, so
// a test that expects 0 fails in those cases too.
struct Outcome {
    int exitCode = -1;
    std::string out, err;
};

// Runs the program in `folder` with `args` (test-made words without quotes).
Outcome Ashvale(const fs::path& folder, const std::string& args) {
    Outcome o;
    const fs::path err = folder / "stderr.txt";
    // The cd comes first so that relative paths in args resolve inside the folder, and && keeps
    // the program from running elsewhere if the cd fails. ASHVALE_BINARY must be a string literal,
    // since it is joined to its neighbours at compile time. The single quotes allow spaces in the
    // paths, but not a quote.
    const std::string command =
        "cd '" + folder.string() + "' && '" ASHVALE_BINARY "' " + args + " 2>'" + err.string() + "'";
    // popen gives only standard output; standard error goes to a file of its own, so messages can
    // be compared exactly without output mixed in.
    std::FILE* p = ::popen(command.c_str(), "r");
    if (!p) return o;
    char buffer[4096];
    // Reads until fread returns 0, so the pipe is drained before pclose waits for the child.
    // Appending by length keeps partial blocks and zero bytes.
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, p)) > 0;) o.out.append(buffer, n);
    const int status = ::pclose(p);
    // pclose returns a wait status, not the exit code, and WEXITSTATUS has a meaning only when
    // WIFEXITED holds.
    o.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // Read only after pclose, when the program has ended and its messages are complete. The shell
    // truncates stderr.txt at each start, so nothing remains from an earlier call in the same
    // folder.
    std::ifstream in(err);
    std::stringstream s;
    s << in.rdbuf();
    o.err = s.str();
    return o;
}

// Replaces the whole file and, in binary mode, keeps line ends as given. The unnamed stream is
// destroyed at the end of the statement, so the file is closed before a following Ashvale call
// reads it. The folder must exist; a failure is not reported here.
void Write(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Exports EPSG:3978 as WKT. The format argument is the complete GDAL option, such as
// "FORMAT=WKT1_ESRI", not just the name of the dialect. A failed export gives an empty string.
std::string Wkt(const char* format, bool multiline) {
    OGRSpatialReferenceH atlas = OSRNewSpatialReference(nullptr);
    OSRImportFromEPSG(atlas, 3978);
    const char* options[] = {format, multiline ? "MULTILINE=YES" : "MULTILINE=NO", nullptr};
    char* text = nullptr;
    OSRExportToWktEx(atlas, &text, options);
    std::string wkt = text ? text : "";
    // GDAL allocates the text, so it must be released with CPLFree, after the copy into wkt has
    // been made.
    CPLFree(text);
    OSRRelease(atlas);
    return wkt;
}

// Compares the meaning and not the text, because the same system reads differently in each WKT
// dialect. Null or empty WKT, which is what an output without a reference system gives, counts as
// false.
bool IsAtlasLambert(const char* wkt) {
    if (!wkt || !*wkt) return false;
    OGRSpatialReferenceH read = OSRNewSpatialReference(wkt);
    OGRSpatialReferenceH atlas = OSRNewSpatialReference(nullptr);
    OSRImportFromEPSG(atlas, 3978);
    // The handle is null when the WKT cannot be parsed, so it is tested before the comparison and
    // again before its release.
    const bool same = read && OSRIsSame(read, atlas);
    if (read) OSRRelease(read);
    OSRRelease(atlas);
    return same;
}

// Gives each test its own folder with writable copies of the two grids and a weather list, so
// tests can damage their inputs without touching the shared data or each other.
class RealProject : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping leaves SetUp at once and the test body does not run, but TearDown still does,
        // with dir empty.
        if (!Available()) GTEST_SKIP() << "no shared real data";
        GDALAllRegister();
        // The process id and the test name together keep tests that run at the same time in
        // separate folders.
        dir = fs::temp_directory_path() / ("ashvale_real_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A process that was killed never reached TearDown, and its id can come round again, so
        // leftovers are cleared before the copy, which would throw on an existing file.
        fs::remove_all(dir);
        fs::create_directories(dir);
        for (const char* grid : {"Forest.asc", "elevation.asc"}) {
            fs::copy_file(kLandscape / grid, dir / grid);
            // The copy can take over the mode of a read-only source; without the added write
            // permission a test could not overwrite its own grid.
            fs::permissions(dir / grid, fs::perms::owner_write, fs::perm_options::add);
        }
        Write(dir / "wx.csv", WeatherList());
    }
    void TearDown() override {
        // The error_code overload reports failures through ec instead of throwing, so a failed
        // clean-up does not fail the test.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    fs::path dir;
};

}  // namespace

TEST_F(RealProject, every_projection_form_runs_and_every_output_carries_its_reference_system) {
    struct Form {
        const char* name;
        std::string text;
        // Serves twice: it goes into the project text, and it is the number of perimeters expected
        // in fires.gpkg.
        int iterations;
    };
    // All forms describe the same system, EPSG:3978, so one set of checks holds for each of them.
    const Form forms[] = {
        // as `gdalsrsinfo -o wkt_esri EPSG:3978` writes it (ArcGIS's form, over several lines): the long run
        {"ESRI WKT", "\n" + Wkt("FORMAT=WKT1_ESRI", true) + "\n", 300},
        {"WKT1 on one line", Wkt("FORMAT=WKT1", false), 10},
        {"WKT1 pretty-printed", Wkt("FORMAT=WKT1", true), 10},
        {"WKT2", Wkt("FORMAT=WKT2_2019", true), 10},
        {"PROJ string", "+proj=lcc +lat_0=49 +lon_0=-95 +lat_1=49 +lat_2=77 +x_0=0 +y_0=0 +datum=NAD83 +units=m",
         10},
        {"EPSG code", "EPSG:3978\n", 10},
    };
    for (const Form& form : forms) {
        SCOPED_TRACE(form.name);
        // Clears the outputs of the previous form. Otherwise the check that creating a project
        // writes nothing would fail, and old maps could stand in for those of this run.
        fs::remove_all(dir / "Study");
        Write(dir / "Forest.prj", form.text);
        Write(dir / "rev.json", ProjectText("Forest.asc", "Forest.prj", form.iterations));
        // From the second form on, rev.asv exists already, hence --force.
        const Outcome created = Ashvale(dir, "project create rev.json -o rev.asv --force");
        ASSERT_EQ(created.exitCode, 0) << created.err;
        // Warnings also go to standard error with exit code 0, so an empty text shows that this
        // form of the projection raised none.
        EXPECT_EQ(created.err, "");
        EXPECT_FALSE(fs::exists(dir / "Study"));  // creating a project writes no output
        const Outcome run = Ashvale(dir, "run rev.asv --threads 2");
        ASSERT_EQ(run.exitCode, 0) << run.err;

        // The grid location is Revelstoke's south-west corner (about 50.2 N, 118.3 W), not 1000/1000.
        std::ifstream logFile(dir / "Study/bp.log");  // beside the map, in the folder's own letter case
        ASSERT_TRUE(logFile);
        std::string log((std::istreambuf_iterator<char>(logFile)), {});
        // The label is 13 characters long: a tab, the nine of "Latitude:", a line end and two
        // tabs. Adding 13 to its position lands on the number, and stod stops at the first
        // character that does not belong to it.
        const size_t at = log.find("\tLatitude:\n\t\t");
        ASSERT_NE(at, std::string::npos);
        EXPECT_NEAR(std::stod(log.substr(at + 13)), 50.24, 0.01);
        EXPECT_EQ(log.find("Err ="), std::string::npos);

        // The ASCII grid format has no field for a reference system; GDAL takes it from a
        // companion file such as a .prj. The two .asc maps therefore pass only if the run wrote
        // one beside them, while the GeoTIFF carries its own.
        for (const char* grid : {"bp.asc", "fi_mean.tif", "ros_max.asc"}) {
            GDALDatasetH ds = GDALOpen((dir / "Study" / grid).c_str(), GA_ReadOnly);
            ASSERT_TRUE(ds) << grid;
            // The WKT string belongs to the dataset, so it is compared before GDALClose.
            EXPECT_TRUE(IsAtlasLambert(GDALGetProjectionRef(ds))) << grid;
            GDALClose(ds);
        }
        // Limits the open to the GeoPackage driver, so a file of another format under this name is
        // not accepted. The list must end with a null pointer.
        const char* vector[] = {"GPKG", nullptr};
        GDALDatasetH fires = GDALOpenEx((dir / "Study/fires.gpkg").c_str(), GDAL_OF_VECTOR, vector, nullptr, nullptr);
        ASSERT_TRUE(fires);
        OGRLayerH layer = GDALDatasetGetLayer(fires, 0);
        ASSERT_TRUE(layer);
        char* layerWkt = nullptr;
        // A layer without a reference system leaves layerWkt null, and IsAtlasLambert then answers
        // false.
        OSRExportToWkt(OGR_L_GetSpatialRef(layer), &layerWkt);
        EXPECT_TRUE(IsAtlasLambert(layerWkt));
        CPLFree(layerWkt);
        int features = 0, invalid = 0;
        // Each feature read is owned by the caller, so the loop's step destroys it before the next
        // one is fetched. The geometry is only borrowed from the feature and must not be freed.
        for (OGRFeatureH f; (f = OGR_L_GetNextFeature(layer)) != nullptr; OGR_F_Destroy(f)) {
            ++features;
            // OGR_G_IsValid relies on GEOS; with a GDAL built without it, the answer is false for
            // every geometry and this test fails.
            if (!OGR_G_IsValid(OGR_F_GetGeometryRef(f))) ++invalid;
        }
        EXPECT_EQ(features, form.iterations);  // one fire each
        EXPECT_EQ(invalid, 0);
        GDALClose(fires);
    }

    // A GeoTIFF fuel grid that carries its own reference system needs no projection file.
    GDALDatasetH ascii = GDALOpen((dir / "Forest.asc").c_str(), GA_ReadOnly);
    ASSERT_TRUE(ascii);
    GDALDatasetH tif =
        GDALCreateCopy(GDALGetDriverByName("GTiff"), (dir / "fuel.tif").c_str(), ascii, FALSE, nullptr, nullptr, nullptr);
    ASSERT_TRUE(tif);
    OGRSpatialReferenceH atlas = OSRNewSpatialReference(nullptr);
    OSRImportFromEPSG(atlas, 3978);
    // Set explicitly, so the reference system in fuel.tif does not depend on what GDAL found
    // beside Forest.asc.
    GDALSetSpatialRef(tif, atlas);
    OSRRelease(atlas);
    // Closing writes the GeoTIFF out in full, which must happen before the program opens it as its
    // fuel grid.
    GDALClose(tif);
    GDALClose(ascii);
    fs::remove_all(dir / "Study");
    // The projection argument is empty, so the reference system has to come from fuel.tif itself.
    Write(dir / "rev.json", ProjectText("fuel.tif", "", 10));
    const Outcome created = Ashvale(dir, "project create rev.json -o rev.asv --force");
    ASSERT_EQ(created.exitCode, 0) << created.err;
    const Outcome run = Ashvale(dir, "run rev.asv --threads 2");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    GDALDatasetH bp = GDALOpen((dir / "Study/bp.asc").c_str(), GA_ReadOnly);
    ASSERT_TRUE(bp);
    EXPECT_TRUE(IsAtlasLambert(GDALGetProjectionRef(bp)));
    GDALClose(bp);
}

// The first mistakes: each refused, with the message that names the fault, and nothing saved.
TEST_F(RealProject, first_mistakes_get_messages_that_name_the_fault) {
    Write(dir / "Forest.prj", "EPSG:3978\n");
    std::string header = "season,temp,rh,ws,wd,prec,ffmc,dmc,dc,bui,isi,fwi\n";
    // Cuts the header off by its length, which requires WeatherList to begin with exactly the
    // header above. The cases can then join these rows to a header of their own.
    const std::string rows = WeatherList().substr(header.size());
    const std::string good = ProjectText("Forest.asc", "Forest.prj", 10);
    // Changes the first match in a fresh copy of the good text, so each case holds a single
    // mistake. The searched text must occur: otherwise find returns npos and replace throws.
    auto replaced = [&good](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    // The expected messages name files by full path, although the commands are given relative
    // ones.
    const std::string list = (dir / "wx.csv").string();
    struct Case {
        const char* what;
        // A function rather than ready text, because the files may only be written after the loop
        // has restored the good inputs.
        std::function<void()> make;  // writes the files of the mistake
        const char* command;
        std::string message;         // stderr, exactly
    };
    const Case cases[] = {
        {"a grid of another size",
         [&] {
             // the elevation grid without its last row
             std::ifstream in(kLandscape / "elevation.asc");
             std::string grid((std::istreambuf_iterator<char>(in)), {});
             // The header is lowered along with the rows, so the file stays consistent in itself
             // and only its size differs from the fuel grid. The 9 is the length of "nrows" with
             // its tab and three digits.
             grid.replace(grid.find("nrows\t726"), 9, "nrows\t725");
             // Starting at size - 2 skips the line end that closes the file, so rfind finds the
             // one before the last row. With "a\nb\n", of size 4, the search starts at 2, finds 1,
             // and erasing from 2 leaves "a\n".
             grid.erase(grid.rfind('\n', grid.size() - 2) + 1);
             Write(dir / "elevation.asc", grid);
             // The extent in the expected gdalwarp command is that of the fuel grid: -1620000 +
             // 539 x 100 = -1566100 and 438000 + 726 x 100 = 510600.
             Write(dir / "rev.json", good);
         },
         "project create rev.json -o rev.asv",
         "landscape: Elevation grid must have same cell size and extents as FBP System fuel grid.\n"
         "  grid            columns  rows  cell size  lower-left corner  reference system\n"
         "  fuel grid       539      726   100        -1620000, 438000   NAD83 / Canada Atlas Lambert (EPSG:3978)\n"
         "  elevation grid  539      725   100        -1620000, 438000   none (taken as the fuel grid's)\n"
         "A copy that fits the fuel grid: gdalwarp -te -1620000 438000 -1566100 510600 -tr 100 100 -s_srs EPSG:3978 "
         "-t_srs EPSG:3978 -r bilinear " + (dir / "elevation.asc").string() + " " + (dir / "elevation_fit.tif").string() +
             "\n"},
        {"a missing weather column",
         [&] {
             // The row lacks the wind direction value as well, so header and row both have 11
             // fields and the missing column is the only fault.
             Write(dir / "wx.csv", "season,temp,rh,ws,prec,ffmc,dmc,dc,bui,isi,fwi\n1,20,40,10,0,90,40,300,60,8,20\n");
             Write(dir / "rev.json", good);
         },
         "project create rev.json -o rev.asv",
         "burning_conditions.weather_lists[0]: Errors were detected in the fire weather list.  See " + list +
             ".log for details.\nThe fire weather list has no column \"wd\" (wind direction, degrees the wind blows "
             "from).\n"},
        {"a misspelt header",
         [&] {
             // One misspelling brings two complaints: "tmep" is not a known column, and "temp" is
             // then missing.
             Write(dir / "wx.csv", "season,tmep,rh,ws,wd,prec,ffmc,dmc,dc,bui,isi,fwi\n" + rows);
             Write(dir / "rev.json", good);
         },
         "project create rev.json -o rev.asv",
         "burning_conditions.weather_lists[0]: Errors were detected in the fire weather list.  See " + list +
             ".log for details.\nUnknown column \"tmep\" in the header of the fire weather list; did you mean "
             "\"temp\"?\nThe fire weather list has no column \"temp\" (temperature, °C).\n"},
        {"a bad weather row, by the file's own line",
         [&] {
             Write(dir / "wx.csv", header + "1,20,40,10,180,0,90,40,300,60,8,20\n1,20,140,10,180,0,90,40,300,60,8,20\n");
             Write(dir / "rev.json", good);
         },
         "project create rev.json -o rev.asv",
         "burning_conditions.weather_lists[0]: Errors were detected in the fire weather list.  See " + list +
             ".log for details.\nError 1 at line 3: invalid weather data value\n\t1,20,140,10,180,0,90,40,300,60,8,20\n"
             "\trh 140 is outside 0 to 100\n"},
        {"a wrong path",
         [&] { Write(dir / "rev.json", replaced("\"Forest.asc\"", "\"Forest.ascii\"")); },
         "project create rev.json -o rev.asv",
         "landscape: Unable to find FBP System fuel grid \n" + (dir / "Forest.ascii").string() + "\n"},
        {"a projection file that is none",
         [&] {
             // The file exists, so the refusal has to come from its content and not from the path.
             Write(dir / "notes.prj", "Canada Atlas Lambert, metres\n");
             Write(dir / "rev.json", replaced("\"Forest.prj\"", "\"notes.prj\""));
         },
         "project create rev.json -o rev.asv",
         "landscape: The projection file does not hold a coordinate reference system that GDAL reads:\n" +
             (dir / "notes.prj").string() + "\n"},
        {"an unknown key",
         [&] { Write(dir / "rev.json", replaced("\"iterations\"", "\"iteratons\"")); },
         "project create rev.json -o rev.asv",
         "simulation.iteratons: unknown key; did you mean \"iterations\"?\n"},
        {"an empty project text",
         [&] { Write(dir / "rev.json", "{}\n"); },
         "project create rev.json -o rev.asv",
         "rev.json: the text holds no project (an empty object); 'ashvale project dump PROJECT.asv' writes a "
         "complete one to start from\n"},
        {"the text form given to run",
         [&] { Write(dir / "rev.json", good); },
         "run rev.json",
         "ashvale run: rev.json is the text form of a project, not a project file; make one first with\n"
         "  ashvale project create rev.json -o PROJECT.asv\nthen run PROJECT.asv\n"},
        {"a perimeter format that is none",
         [&] { Write(dir / "rev.json", replaced("fires.gpkg", "fires.kml")); },
         "project create rev.json -o rev.asv",
         "outputs.perimeters: \"" + (dir / "Study/fires.kml").string() +
             "\": the perimeters are written as a shapefile (.shp), GeoPackage (.gpkg), GeoJSON (.geojson) or "
             "FlatGeobuf (.fgb); the extension names none of them\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, a project file left by an earlier case would make the last check of the
        // loop fail for the wrong case.
        fs::remove(dir / "rev.asv");
        fs::copy_file(kLandscape / "elevation.asc", dir / "elevation.asc", fs::copy_options::overwrite_existing);
        Write(dir / "wx.csv", header + rows);
        // Must follow the restoring of the grid and the weather list, which would otherwise undo
        // the mistake. Every case writes rev.json itself, and none of them changes Forest.prj.
        c.make();
        const Outcome o = Ashvale(dir, c.command);
        EXPECT_NE(o.exitCode, 0);
        // The exact comparison also catches a program that never started: its exit code of -1
        // passes the check above, but its message is empty.
        EXPECT_EQ(o.err, c.message);
        EXPECT_FALSE(fs::exists(dir / "rev.asv"));
    }
    // JSON that is not JSON names the file.
    Write(dir / "rev.json", good.substr(0, good.size() - 3));
    const Outcome o = Ashvale(dir, "project create rev.json -o rev.asv --force");
    EXPECT_NE(o.exitCode, 0);
    // rfind with position 0 looks only at the start of the text, which makes this a test for a
    // prefix. What follows the colon is left open.
    EXPECT_EQ(o.err.rfind("rev.json: not a JSON text: ", 0), 0u) << o.err;
}

// What a run would not stop for but the user should know, told by project create and in the run log.
TEST_F(RealProject, sanity_warnings_name_what_looks_wrong) {
    Write(dir / "Forest.prj", "EPSG:3978\n");
    const std::string good = ProjectText("Forest.asc", "Forest.prj", 2);
    // Takes the text by value, so calls can be nested: below, the inner one changes the time zone
    // and the outer one removes the elevation grid from its result.
    auto replaced = [](std::string text, const std::string& from, const std::string& to) {
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    // the landscape at -118 degrees on the central time zone, without its elevation, and weather of a
    // season the dictionary does not have
    Write(dir / "rev.json", replaced(replaced(good, "\"time_zone\": \"-08:00\"", "\"time_zone\": \"-06:00\""),
                                     "\"elevation_grid\": \"elevation.asc\", ", ""));
    // One row is appended, so the 1 in the expected "(lines: 1)" is a count of rows and not a
    // position in the file.
    Write(dir / "wx.csv", WeatherList() + "7,20,40,10,180,0,90,40,300,60,8,20\n");
    Outcome o = Ashvale(dir, "project create rev.json -o rev.asv --force");
    ASSERT_EQ(o.exitCode, 0) << o.err;
    EXPECT_NE(o.err.find("warning: The fire weather list has records of season 7, which the dictionary does not have (lines: 1)"),
              std::string::npos) << o.err;
    // At 15 degrees an hour, -06:00 belongs to longitude -90, some 28 degrees from the landscape,
    // while -08:00 belongs to -120. The text stops at "-11" so that the remaining digits stay
    // open.
    EXPECT_NE(o.err.find("warning: The project's time zone -06:00 is far from the landscape's longitude -11"),
              std::string::npos) << o.err;
    EXPECT_NE(o.err.find("warning: The project has no elevation grid: the terrain is flat at"), std::string::npos) << o.err;
    o = Ashvale(dir, "run rev.asv --quiet");
    ASSERT_EQ(o.exitCode, 0) << o.err;
    std::ifstream log(dir / "Study/bp.log");
    const std::string text((std::istreambuf_iterator<char>(log)), {});
    // The log writes the warnings with a tab and a capital letter, unlike standard error, so the
    // searched texts differ from those above.
    EXPECT_NE(text.find("\tWarning: The project's time zone -06:00"), std::string::npos) << text;
    EXPECT_NE(text.find("\tWarning: The fire weather list has records of season 7"), std::string::npos) << text;

    // a UTM projection file on Lambert coordinates puts the landscape near the equator; an elevation
    // grid in another system; the same system under its code passes silently
    Write(dir / "wx.csv", WeatherList());
    // Read as UTM, the corner's northing of 438000 m lies only about 4 degrees from the equator,
    // far below the 40 degrees where the expected range begins.
    Write(dir / "Forest.prj", "EPSG:26911\n");
    // ESRI WKT carries no EPSG code, yet the warning expected below names EPSG:3978, so the
    // program has to recognise the system from its definition.
    Write(dir / "elevation.prj", Wkt("FORMAT=WKT1_ESRI", false));
    Write(dir / "rev.json", good);
    o = Ashvale(dir, "project create rev.json -o rev.asv --force");
    ASSERT_EQ(o.exitCode, 0) << o.err;
    EXPECT_NE(o.err.find("warning: The landscape lies at latitude "), std::string::npos) << o.err;
    EXPECT_NE(o.err.find("(reference system NAD83 / UTM zone 11N (EPSG:26911)), outside the 40 to 70 degrees north"),
              std::string::npos) << o.err;
    EXPECT_NE(o.err.find("warning: The elevation grid " + (dir / "elevation.asc").string() +
                         " is in NAD83 / Canada Atlas Lambert (EPSG:3978), the fuel grid in NAD83 / UTM zone 11N "
                         "(EPSG:26911)"),
              std::string::npos) << o.err;
    // elevation.prj stays in its ESRI form while the fuel grid goes back to the code. The empty
    // standard error then shows that the two count as one system.
    Write(dir / "Forest.prj", "EPSG:3978\n");
    o = Ashvale(dir, "project create rev.json -o rev.asv --force");
    ASSERT_EQ(o.exitCode, 0) << o.err;
    EXPECT_EQ(o.err, "");
}

// A first project without hand edits: `project new` writes the text form, `project create` reads it
// and the run runs. The projection may be given as a reference system rather than a file, and the
// weather list option travels through the project file.
TEST_F(RealProject, a_first_project_from_project_new) {
    Write(dir / "wx.csv", "date,season,temp,rh,ws,wd,prec,ffmc,dmc,dc,bui,isi,fwi\n" +
                              [] {
                                  std::string rows;
                                  // Stopping at 9 keeps the day to one digit, so every date with
                                  // its comma is 11 characters long; the removal further down
                                  // relies on that.
                                  for (int d = 1; d <= 9; ++d)
                                      rows += "2024-07-0" + std::to_string(d) + ",1,25,30,20,270,0,92,80,400,90,12,30\n";
                                  return rows;
                              }());
    Outcome o = Ashvale(dir, "project new --fuel Forest.asc --elevation elevation.asc --weather wx.csv -o first.json");
    ASSERT_EQ(o.exitCode, 1) << o.err;  // no reference system anywhere yet
    Write(dir / "atlas.prj", "EPSG:3978\n");
    o = Ashvale(dir, "project new --fuel Forest.asc --elevation elevation.asc --weather wx.csv --prj atlas.prj -o first.json");
    // the date column is refused, by name, with the way out
    ASSERT_EQ(o.exitCode, 1) << o.err;
    EXPECT_NE(o.err.find("columns it does not use: \"date\""), std::string::npos) << o.err;

    std::ifstream in(dir / "wx.csv");
    std::string text((std::istreambuf_iterator<char>(in)), {});
    // Each pass erases one date: the nine characters searched for, the digit of the day and the
    // comma. The loop ends when none is left, and the 5 below removes "date," from the header.
    for (size_t at; (at = text.find("2024-07-0")) != std::string::npos;) text.erase(at, 11);
    text.erase(0, 5);
    Write(dir / "wx.csv", text);
    // Needs no --force, although an existing first.json is refused below, so this also shows that
    // the two failed calls left no file behind.
    o = Ashvale(dir, "project new --fuel Forest.asc --elevation elevation.asc --weather wx.csv --prj atlas.prj -o first.json");
    ASSERT_EQ(o.exitCode, 0) << o.err;
    std::ifstream json(dir / "first.json");
    std::string form((std::istreambuf_iterator<char>(json)), {});
    EXPECT_NE(form.find("\"fuel_grid\": \"Forest.asc\""), std::string::npos);  // moves with its folder
    // The longitude of about -118.3 divided by 15 degrees an hour gives -7.9, which rounds to -8.
    EXPECT_NE(form.find("\"time_zone\": \"-08:00\""), std::string::npos);      // Revelstoke's, by the sun
    o = Ashvale(dir, "project new --fuel Forest.asc --weather wx.csv --prj atlas.prj -o first.json");
    EXPECT_EQ(o.exitCode, 1);
    EXPECT_NE(o.err.find("first.json exists (--force overwrites it)"), std::string::npos) << o.err;

    // the projection as a reference system: kept in the fuel grid's companion file
    form.replace(form.find("\"projection\": \"atlas.prj\""), 25, "\"projection\": \"EPSG:3978\"");
    form.replace(form.find("\"weather_lists\""), 15, "\"weather_list_options\": {\"ignore_unused_columns\": true},\n    \"weather_lists\"");
    Write(dir / "first.json", form);
    o = Ashvale(dir, "project create first.json -o first.asv");
    ASSERT_EQ(o.exitCode, 0) << o.err;
    // This notice comes with exit code 0. No Forest.prj was in the folder before, so the program
    // creates it here.
    EXPECT_EQ(o.err, "landscape.projection: the reference system EPSG:3978 is kept in " + (dir / "Forest.prj").string() +
                         ", beside the fuel grid\n");
    o = Ashvale(dir, "run first.asv --quiet");
    ASSERT_EQ(o.exitCode, 0) << o.err;
    EXPECT_TRUE(fs::exists(dir / "outputs/bp.asc"));
    o = Ashvale(dir, "project dump first.asv");
    EXPECT_NE(o.out.find("\"ignore_unused_columns\": true"), std::string::npos);
}

// Every output as GIS users read it: GeoTIFF bands say what they hold, a QGIS style beside each map and
// the perimeter layer, whole field names in a GeoPackage; with the options, tables of values per cell in
// a long form and the run log of a GeoTIFF map named as that of an ASCII one.
TEST_F(RealProject, every_output_opens_styled_in_gis) {
    Write(dir / "Forest.prj", "EPSG:3978\n");
    std::string text = ProjectText("Forest.asc", "Forest.prj", 10);
    // Edits text in place, so the changes below add up. As find must succeed, a change in the
    // wording of ProjectText makes replace throw.
    auto replace = [&text](const std::string& from, const std::string& to) { text.replace(text.find(from), from.size(), to); };
    replace("\"bp_map\": \"Study/bp.asc\"", "\"bp_map\": \"Study/bp.tif\"");
    // Only the opening of the object is replaced: the new keys go before it and "raw" becomes its
    // first member. The trailing comma joins it to the members already there.
    replace("\"fire_intensity\": {", "\"tidy_tables\": true, \"run_log_for_any_map_extension\": true,\n"
                                     "              \"burn_iterations\": \"Study/BI.csv\",\n"
                                     "              \"fire_intensity\": {\"raw\": {\"on\": true, \"path\": \"Study/fi_raw.csv\"}, ");
    Write(dir / "rev.json", text);
    Outcome o = Ashvale(dir, "project create rev.json -o rev.asv");
    ASSERT_EQ(o.exitCode, 0) << o.err;
    o = Ashvale(dir, "run rev.asv --quiet");
    ASSERT_EQ(o.exitCode, 0) << o.err;
    const fs::path study = dir / "Study";
    EXPECT_TRUE(fs::exists(study / "bp.log"));
    EXPECT_FALSE(fs::exists(study / "bp.tif.log"));

    struct Band {
        const char* grid;
        const char* description;
        const char* unit;
    };
    for (const Band& b : {Band{"bp.tif", "burn probability, %", "%"},
                          Band{"fi_mean.tif", "fire intensity, kW/m (average)", "kW/m"}}) {
        GDALDatasetH ds = GDALOpen((study / b.grid).c_str(), GA_ReadOnly);
        ASSERT_TRUE(ds) << b.grid;
        // GDAL counts bands from 1. The band and the strings read from it belong to the dataset,
        // so the comparisons come before GDALClose.
        GDALRasterBandH band = GDALGetRasterBand(ds, 1);
        EXPECT_STREQ(GDALGetDescription(band), b.description);
        EXPECT_STREQ(GDALGetRasterUnitType(band), b.unit);
        GDALClose(ds);
    }
    struct Style {
        const char* file;
        const char* element;  // what the style draws with
        int items;            // colour classes
    };
    for (const Style& s : {Style{"bp.qml", "rasterrenderer", 12}, Style{"fi_mean.qml", "rasterrenderer", 5},
                           Style{"ros_max.qml", "rasterrenderer", 5}, Style{"fires.qml", "renderer-v2", 0}}) {
        std::ifstream in(study / s.file);
        const std::string xml((std::istreambuf_iterator<char>(in)), {});
        // Returns null for XML that is not well formed, so the assertion below also checks the
        // syntax of the style.
        CPLXMLNode* root = CPLParseXMLString(xml.c_str());
        ASSERT_TRUE(root) << s.file;
        // The leading "=" makes the search include the siblings of the first node; a declaration
        // or document type before the qgis element would otherwise hide it.
        const CPLXMLNode* qgis = CPLSearchXMLNode(root, "=qgis");
        ASSERT_TRUE(qgis) << s.file;
        EXPECT_TRUE(CPLSearchXMLNode(const_cast<CPLXMLNode*>(qgis), s.element)) << s.file;
        int items = 0;
        // The space after "item" keeps an enclosing "items" element from being counted. Stepping
        // one past each match is what ends the loop.
        for (size_t at = 0; (at = xml.find("<item ", at)) != std::string::npos; ++at) ++items;
        EXPECT_EQ(items, s.items) << s.file;
        CPLDestroyXMLNode(root);
    }
    const char* vector[] = {"GPKG", nullptr};
    GDALDatasetH fires = GDALOpenEx((study / "fires.gpkg").c_str(), GDAL_OF_VECTOR, vector, nullptr, nullptr);
    ASSERT_TRUE(fires);
    OGRFeatureDefnH fields = OGR_L_GetLayerDefn(GDALDatasetGetLayer(fires, 0));
    // The index is -1 for an unknown field. At 11 characters, hrs_burning is one longer than a
    // shapefile allows, so it shows that names are not cut here.
    EXPECT_GE(OGR_FD_GetFieldIndex(fields, "hrs_burning"), 0);
    GDALClose(fires);

    // the long forms: a header and one line of three fields per value
    for (const char* table : {"BI_long.csv", "fi_raw_long.csv"}) {
        std::ifstream in(study / table);
        std::string line;
        ASSERT_TRUE(std::getline(in, line)) << table;
        EXPECT_EQ(line, std::string(table) == "BI_long.csv" ? "column,row,iterations_burned" : "column,row,fire_intensity_kw_m");
        int lines = 0;
        while (std::getline(in, line)) {
            ++lines;
            EXPECT_EQ(std::count(line.begin(), line.end(), ','), 2) << table << ": " << line;
        }
        // Without this, a table with nothing but its header would pass, since the loop would have
        // no line to check.
        EXPECT_GT(lines, 0) << table;
    }
}
