// Ashvale tests - sending a landscape to the engine
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "caldrix/GridCells.h"
#include "engine/CaldrixComponent.h"
#include "engine/LandscapeSetup.h"
#include "landscape/FuelLookup.h"
#include "landscape/LandscapeGrids.h"
#include "outputs/MockEngine.h"
#include "platform/Paths.h"
#include "platform/Reporter.h"
#include "platform/TempFiles.h"

namespace ashvale {
namespace {

using ::testing::_;
using ::testing::InSequence;
using ::testing::NiceMock;
using ::testing::Return;
using ::testing::StrictMock;
using test::MockEngine;

// Each row of the table describes a landscape, and the expected engine calls are built from it.
// The strict mock fails on a call that was not announced, which is what proves that absent parts
// are not sent.
TEST(LandscapeSetup, import_sends_only_what_the_landscape_has)
{
    struct Case {
        const char* name;
        std::string elevation;
        int vectorSlot;  // -1 = none
        double cellSize;
        bool widthSet;
    };
    const Case cases[] = {
        {"no elevation, no vectors", "", -1, 100.0, false},
        {"elevation and vector 3", "/t/elev.ASC", 3, 50.0, true},
        {"cell size 0: no width", "", 0, 0.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StrictMock<MockEngine> engine;
        LandscapeImportPaths paths;
        paths.lookup = "/t/lut";
        paths.projection = "/t/fuel.PRJ";
        paths.fuelGrid = "/t/fuel.ASC";
        paths.elevation = c.elevation;
        // Widths reach the engine in cells, not in ground units: 100 with a cell size of 50 gives
        // 2. With cell size 0 no width is sent, as there is nothing to divide by.
        paths.firebreakWidths.fill(100.0);
        {
            // The sequence applies to the expectations created inside this block. It still binds
            // the calls, although they are made after the block has ended.
            InSequence order;
            EXPECT_CALL(engine, ImportFuelsLookup("/t/lut"));
            EXPECT_CALL(engine, ImportFuelGrid("", "/t/fuel.ASC"));
            if (!c.elevation.empty())
                EXPECT_CALL(engine, ImportElevationSlopeAspect("", c.elevation));
            if (c.vectorSlot >= 0) {
                const std::string name = "Vector " + std::to_string(c.vectorSlot);
                // The path is a base name without extension, and the import adds .shp to it.
                paths.vectorBases[static_cast<size_t>(c.vectorSlot)] = "/t/ASVv";
                EXPECT_CALL(engine, Import_Vector(name, "/t/ASVv.shp"));
                // The cell size is asked from the engine only when there is a vector to size.
                EXPECT_CALL(engine, Grid_GetAttribute(10005)).WillOnce(Return(c.cellSize));
                if (c.widthSet)
                    EXPECT_CALL(engine, Vector_SetWidth(name, 100.0 / c.cellSize));
            }
        }
        CRecordingReporter reporter;
        bool failed = false;
        EXPECT_TRUE(ImportLandscape(&engine, paths, reporter, false, true, failed));
        EXPECT_FALSE(failed);
        EXPECT_TRUE(reporter.Messages().empty());
    }
}

// No lookup path is set and no lookup import is expected, so an empty path has to skip that step.
// The thrown error then stops the import before the elevation.
TEST(LandscapeSetup, first_engine_error_ends_the_import_with_its_message)
{
    StrictMock<MockEngine> engine;
    LandscapeImportPaths paths;
    paths.projection = "p.PRJ";
    paths.fuelGrid = "f.ASC";
    paths.elevation = "e.ASC";  // never reached
    EXPECT_CALL(engine, ImportFuelGrid("", "f.ASC"))
        .WillOnce([](const std::string&, const std::string&) {
            throw caldrix::Error(caldrix::E_INVALIDARG_CODE, "fuel code 77 is not in the lookup table");
        });
    CRecordingReporter reporter;
    bool failed = false;
    EXPECT_FALSE(ImportLandscape(&engine, paths, reporter, false, true, failed));
    EXPECT_TRUE(failed);
    ASSERT_EQ(reporter.Messages().size(), 1u);
    // The message is built from the name of the failing call, the error code and the general text
    // for that code. The detail in the thrown error, about fuel code 77, does not appear in it.
    EXPECT_EQ(reporter.Messages()[0], "ImportFuelGrid Err = -2147024809 : The parameter is incorrect.");

    // Set back to false before each further call, so that the true expected afterwards comes from
    // that call.
    failed = false;
    CRecordingReporter quiet;
    EXPECT_FALSE(ImportLandscape(nullptr, paths, quiet, true, true, failed));  // no engine instance
    EXPECT_TRUE(failed);
    EXPECT_TRUE(quiet.Messages().empty());

    failed = false;
    // Without a projection the import fails before it reaches the engine, whose only expected call
    // is already used up. The reporter still holds just the first message.
    paths.projection.clear();
    EXPECT_FALSE(ImportLandscape(&engine, paths, reporter, false, true, failed));  // silently
    EXPECT_TRUE(failed);
    EXPECT_EQ(reporter.Messages().size(), 1u);
}

// The conversion works in place, from radians to degrees, and takes the remainder of the longitude
// by 180, so -190 becomes -10. The pair 1000, 1000 is left as it is and not converted.
TEST(LandscapeSetup, grid_location_in_degrees)
{
    const double pi = 3.141592653589793;
    double lat = 50.0 * pi / 180.0, lon = -190.0 * pi / 180.0;
    ConvertGridLocation(lat, lon);
    EXPECT_NEAR(lat, 50.0, 1e-9);
    EXPECT_NEAR(lon, -10.0, 1e-9);  // fmod keeps the sign
    lat = lon = 1000.0;
    ConvertGridLocation(lat, lon);
    EXPECT_EQ(lat, 1000.0);
    EXPECT_EQ(lon, 1000.0);
}

TEST(LandscapeSetup, send_writes_files_loads_a_fresh_engine_and_reads_back_the_location)
{
    CFuelLookup lookup;
    lookup.LoadDefaults();
    CLandscapeGrids landscape;
    landscape.m_fuelGrid.m_pRaster = std::make_unique<CFuelGrid_tag>();
    // The landscape owns the raster, and this reference is used to compare cells after both
    // set-ups, so the raster must not be replaced in between.
    CFuelGrid_tag& fuel = *landscape.m_fuelGrid.m_pRaster;
    fuel.InitGrid(3, 2, 500000.0, 6000000.0, 100.0, -9999);
    fuel.m_cells = {2, 2, 31, 101, 2, -9999};
    landscape.m_fuelGrid.m_csPath = "/data/fuel.asc";
    const std::string prj = "PROJCS[\"test\"]";
    landscape.m_aProjectionContents.assign(prj.begin(), prj.end());

    // What the engine receives is copied out here, because the mock belongs to the component and
    // the grid it is handed only refers to cells kept elsewhere.
    std::vector<float> importedCells;
    std::string importedName, importedProjection;
    // Runs once for each set-up and gives every new engine its own expectations. The second set-up
    // therefore needs a new engine: a second import into the first would break its limit of one
    // call.
    SetEngineFactory([&]() -> std::unique_ptr<caldrix::IEngine> {
        auto engine = std::make_unique<NiceMock<MockEngine>>();
        EXPECT_CALL(*engine, Initialize());
        EXPECT_CALL(*engine, ImportFuelGrid(_, _)).Times(0);  // the grid goes over in memory
        EXPECT_CALL(*engine, ImportFuelGridCells(_)).WillOnce([&](const caldrix::GridCells& grid) {
            importedCells.assign(grid.cells.begin(), grid.cells.end());
            importedName = grid.name;
            importedProjection = grid.projectionFile;
        });
        EXPECT_CALL(*engine, ImportElevationSlopeAspectCells(_)).Times(0);
        // In degrees these are about 28.65 and -114.59. The remainder by 180 leaves such a
        // longitude unchanged.
        EXPECT_CALL(*engine, GetGridLLCLocation(_, _)).WillOnce([](double& lat, double& lon) {
            lat = 0.5;
            lon = -2.0;
        });
        EXPECT_CALL(*engine, Grid_GetAttribute(10102)).WillOnce(Return(812.0));
        {
            InSequence order;
            EXPECT_CALL(*engine, Filter_WxLandscape_Reset("WDsec", 0));
            EXPECT_CALL(*engine, Filter_WxLandscape_Reset("WDsec", 1));
            EXPECT_CALL(*engine, Filter_WxLandscape_Reset("WSsec", 0));
            EXPECT_CALL(*engine, Filter_WxLandscape_Reset("WSsec", 1));
        }
        return engine;
    });

    CCaldrixComponent component;
    // Starts as true, so the false expected after the call shows that a successful set-up clears
    // the flag.
    bool failed = true;
    TempFileNames names;
    CRecordingReporter reporter;
    int cleared = 0, removedSpeed = 0;
    LandscapeSetupContext c;
    c.component = &component;
    c.engineFailed = &failed;
    c.tempFiles = &names;
    c.landscape = &landscape;
    c.fuelLookup = &lookup;
    c.reporter = &reporter;
    c.clearIgnitionTable = [&] { ++cleared; };
    // Reporting failure here leads to the removal callback and the one message, yet the set-up as
    // a whole still returns 1.
    c.importWindSpeedGrids = [](caldrix::IEngine&) { return false; };
    c.removeWindSpeedGrids = [&] { ++removedSpeed; };

    EXPECT_EQ(SendLandscapeToEngine(c), 1);
    EXPECT_FALSE(failed);
    EXPECT_EQ(cleared, 1);
    EXPECT_EQ(removedSpeed, 1);
    ASSERT_EQ(reporter.Messages().size(), 1u);
    EXPECT_EQ(reporter.Messages()[0], "Ashvale could not use these wind speed grids and is removing them.");
    EXPECT_NEAR(landscape.m_dLatitude, 0.5 * 180.0 / 3.141592653589793, 1e-9);
    EXPECT_NEAR(landscape.m_dLongitude, std::fmod(-2.0 * 180.0 / 3.141592653589793, 180.0), 1e-9);
    EXPECT_EQ(landscape.m_dDefaultElevation, 812.0);
    EXPECT_EQ(importedCells, fuel.m_cells);
    EXPECT_EQ(importedName, "/data/fuel.asc");
    EXPECT_EQ(importedProjection, prj);

    // the temporary files: lookup table and projection; no copy of the grid unless asked for
    EXPECT_TRUE(FileExists(names.m_csTempLookupTable));
    EXPECT_TRUE(FileExists(names.m_csTempProjection));
    EXPECT_TRUE(names.m_csTempFuelGrid.empty());
    EXPECT_TRUE(names.m_csTempElevation.empty());
    EXPECT_TRUE(names.m_csTempElevationProjection.empty());

    // a second set-up replaces the files of the first; asked for, the integer copy of the fuel grid
    // shares the projection's base
    const TempFileNames first = names;
    c.writeGridCopies = true;
    // Emptied so that the comparison below can only pass if the second engine was sent the cells
    // as well.
    importedCells.clear();
    EXPECT_EQ(SendLandscapeToEngine(c), 1);
    EXPECT_EQ(importedCells, fuel.m_cells);
    EXPECT_FALSE(FileExists(first.m_csTempLookupTable));
    EXPECT_FALSE(FileExists(first.m_csTempProjection));
    EXPECT_EQ(WithoutExtension(names.m_csTempFuelGrid), WithoutExtension(names.m_csTempProjection));
    CAsciiGrid back;
    ASSERT_EQ(back.ReadGrid(names.m_csTempFuelGrid), CAsciiGrid::kReadOk);
    EXPECT_EQ(back.m_cells, fuel.m_cells);
    const TempFileNames second = names;
    DeleteTemporaryFiles(names);
    EXPECT_FALSE(FileExists(second.m_csTempFuelGrid));
    // The factory refers to local variables of this test, so it has to be taken out before they go
    // out of scope.
    SetEngineFactory(nullptr);
}

// The engine gets a grid as its ESRI ASCII integer copy reads back: the header's numbers as the copy
// prints them, cells and NODATA truncated.
TEST(LandscapeSetup, grids_go_to_the_engine_as_their_integer_copies_read)
{
    struct Case {
        const char* name;
        double xll, yll, cellSize, nodata;
        std::vector<float> cells;
        bool sentInPlace;  // whole numbers: the grid's own cells go, not a copy
    };
    // Truncation goes toward zero: 2.7 becomes 2, -3.5 becomes -3 and 0.9 becomes 0. In the last
    // case NODATA -9999.5 turns into -9999, and so does the ordinary cell -9999.2, which then
    // reads as NODATA too.
    const Case cases[] = {
        {"whole numbers", 500000.0, 6000000.0, 100.0, -9999.0, {2, 31, -9999, 101}, true},
        {"corner past ten decimals, cell size rounded", 500000.123456789012, 5999999.99999999999, 25.5, -9999.0,
         {2.7f, -3.5f, 1e6f, -9999.0f}, false},
        {"real NODATA and a cell that truncates to it", 12.5, -7.25, 30.4, -9999.5, {-9999.5f, -9999.2f, 0.9f, 7},
         false},
    };
    // The process id in the name keeps test processes that run at the same time from writing the
    // same file.
    const std::string path = TempFolder() + "/ashvale_engine_cells_" + std::to_string(::getpid()) + ".asc";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CAsciiGrid grid;
        grid.InitGrid(2, 2, c.xll, c.yll, c.cellSize, 0);
        grid.m_nodata = c.nodata;
        grid.m_cells = c.cells;
        // Storage for the truncated cells when the grid's own cannot be sent. The result only
        // refers to its cells, so this vector and the grid both have to live as long as it is
        // used.
        std::vector<float> cells;
        const caldrix::GridCells sent = EngineGridCells(grid, "/in/grid.asc", "PROJCS[\"x\"]", cells);
        ASSERT_TRUE(grid.WriteIntGrid(path));
        CAsciiGrid copy;
        ASSERT_EQ(copy.ReadGrid(path), CAsciiGrid::kReadOk);
        EXPECT_EQ(sent.name, "/in/grid.asc");
        EXPECT_EQ(sent.projectionFile, "PROJCS[\"x\"]");
        EXPECT_EQ(sent.columns, copy.m_ncols);
        EXPECT_EQ(sent.rows, copy.m_nrows);
        EXPECT_EQ(sent.xllCorner, copy.m_geoTransform[0]);
        // The copy keeps its top edge where the engine's grid has the lower corner, so the height
        // is added first. For the first case that is 6000000 + 2 * 100 = 6000200.
        EXPECT_EQ(sent.yllCorner + sent.rows * sent.cellSize, copy.m_geoTransform[3]);
        EXPECT_EQ(sent.cellSize, copy.m_geoTransform[1]);
        EXPECT_EQ(sent.nodata, copy.m_nodata);
        EXPECT_EQ(std::vector<float>(sent.cells.begin(), sent.cells.end()), copy.m_cells);
        // Equal addresses mean that no copy was made, which is expected only when header and cells
        // are whole numbers already.
        EXPECT_EQ(sent.cells.data() == grid.m_cells.data(), c.sentInPlace);
    }
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace ashvale
