// Ashvale tests - sending a landscape to the engine
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/CaldrixComponent.h"
#include "engine/LandscapeSetup.h"
#include "landscape/FuelLookup.h"
#include "landscape/LandscapeGrids.h"
#include "outputs/MockEngine.h"
#include "platform/Paths.h"
#include "platform/Reporter.h"

namespace ashvale {
namespace {

using ::testing::_;
using ::testing::InSequence;
using ::testing::NiceMock;
using ::testing::Return;
using ::testing::StrictMock;
using test::MockEngine;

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
        paths.firebreakWidths.fill(100.0);
        {
            InSequence order;
            EXPECT_CALL(engine, ImportFuelsLookup("/t/lut"));
            EXPECT_CALL(engine, ImportFuelGrid("", "/t/fuel.ASC"));
            if (!c.elevation.empty())
                EXPECT_CALL(engine, ImportElevationSlopeAspect("", c.elevation));
            if (c.vectorSlot >= 0) {
                const std::string name = "Vector " + std::to_string(c.vectorSlot);
                paths.vectorBases[static_cast<size_t>(c.vectorSlot)] = "/t/ASVv";
                EXPECT_CALL(engine, Import_Vector(name, "/t/ASVv.shp"));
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
    EXPECT_EQ(reporter.Messages()[0], "ImportFuelGrid Err = -2147024809 : The parameter is incorrect.");

    failed = false;
    CRecordingReporter quiet;
    EXPECT_FALSE(ImportLandscape(nullptr, paths, quiet, true, true, failed));  // no engine instance
    EXPECT_TRUE(failed);
    EXPECT_TRUE(quiet.Messages().empty());

    failed = false;
    paths.projection.clear();
    EXPECT_FALSE(ImportLandscape(&engine, paths, reporter, false, true, failed));  // silently
    EXPECT_TRUE(failed);
    EXPECT_EQ(reporter.Messages().size(), 1u);
}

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
    CFuelGrid_tag& fuel = *landscape.m_fuelGrid.m_pRaster;
    fuel.InitGrid(3, 2, 500000.0, 6000000.0, 100.0, -9999);
    fuel.m_cells = {2, 2, 31, 101, 2, -9999};
    const std::string prj = "PROJCS[\"test\"]";
    landscape.m_aProjectionContents.assign(prj.begin(), prj.end());

    std::string importedFuelGrid;
    SetEngineFactory([&]() -> std::unique_ptr<caldrix::IEngine> {
        auto engine = std::make_unique<NiceMock<MockEngine>>();
        EXPECT_CALL(*engine, Initialize());
        EXPECT_CALL(*engine, ImportFuelGrid("", _)).WillOnce([&](const std::string&, const std::string& path) {
            importedFuelGrid = path;
        });
        EXPECT_CALL(*engine, ImportElevationSlopeAspect(_, _)).Times(0);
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

    // the temporary files: lookup table, projection and integer fuel grid share one base
    EXPECT_EQ(importedFuelGrid, names.m_csTempFuelGrid);
    EXPECT_EQ(WithoutExtension(names.m_csTempFuelGrid), WithoutExtension(names.m_csTempProjection));
    EXPECT_TRUE(FileExists(names.m_csTempLookupTable));
    EXPECT_TRUE(FileExists(names.m_csTempFuelGrid));
    EXPECT_TRUE(names.m_csTempElevation.empty());
    EXPECT_TRUE(names.m_csTempElevationProjection.empty());
    CAsciiGrid back;
    ASSERT_EQ(back.ReadGrid(names.m_csTempFuelGrid), CAsciiGrid::kReadOk);
    EXPECT_EQ(back.m_cells, fuel.m_cells);

    // a second set-up replaces the files of the first
    const TempFileNames first = names;
    EXPECT_EQ(SendLandscapeToEngine(c), 1);
    EXPECT_FALSE(FileExists(first.m_csTempFuelGrid));
    EXPECT_FALSE(FileExists(first.m_csTempLookupTable));
    DeleteTemporaryFiles(names);
    EXPECT_FALSE(FileExists(first.m_csTempFuelGrid));
    SetEngineFactory(nullptr);
}

}  // namespace
}  // namespace ashvale
