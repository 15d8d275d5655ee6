// The landscape set: fuel and elevation grids, the mapped-inputs OK, zone grids, properties, records.
#include <gtest/gtest.h>

#include "LandscapeFixtures.h"
#include "landscape/FuelLookup.h"
#include "landscape/LandscapeGrids.h"
#include "landscape/LandscapeProperties.h"
#include "landscape/MappedInputs.h"
#include "landscape/ZoneGridLoader.h"
#include "platform/Archive.h"
#include "platform/Reporter.h"
#include "project/ZoneLookup.h"

using namespace ashvale;
using ashvale::test::AsciiGrid;
using ashvale::test::TempDir;
using ashvale::test::WriteText;

namespace {

// Written unchanged to the .prj files of this test program and compared byte for byte with what
// the landscape stores, so both sides must use this one constant.
const char* kWkt =
    "PROJCS[\"NAD83 / UTM zone 11N\",GEOGCS[\"NAD83\",DATUM[\"North_American_Datum_1983\",SPHEROID[\"GRS 1980\","
    "6378137,298.257222101]],PRIMEM[\"Greenwich\",0],UNIT[\"degree\",0.0174532925199433]],"
    "PROJECTION[\"Transverse_Mercator\"],PARAMETER[\"latitude_of_origin\",0],PARAMETER[\"central_meridian\",-117],"
    "PARAMETER[\"scale_factor\",0.9996],PARAMETER[\"false_easting\",500000],PARAMETER[\"false_northing\",0],"
    "UNIT[\"metre\",1]]";

// Common ground of the tests: a 4 x 3 fuel grid with corner 1000, 2000 and cell size 100, covering
// 400 x 300. The folder is declared first and so destroyed last, after the landscape that was
// loaded from it.
struct Fixture {
    TempDir dir;
    CFuelLookup lookup;
    CRecordingReporter reporter;
    CLandscapeGrids landscape;
    Fixture()
    {
        // Without the default entries each fuel code in the grid would lack a lookup entry and
        // loading would be refused.
        lookup.LoadDefaults();
        // 4 x 3 fuel grid: C-2, water, non-fuel, NODATA and one cell holding -9999.5.
        WriteText(dir.Path("fuel.asc"), AsciiGrid({{2, 2, 102, 101}, {-9999, 3, 3, 1}, {-9999.5, 2, 31, 2}}));
        // Deliberately not named after fuel.asc: GDAL takes a .prj with the grid's own base name
        // as its reference system, and fuel.asc has to stay a grid without one.
        WriteText(dir.Path("other.prj"), kWkt);
    }
    std::string P(const std::string& name) const { return dir.Path(name); }
};

// Builds the fields in their declared order. The last one stays empty, which the success test sees
// as weatherZonePresent 0.
MappedInputs Fields(const std::string& fuel, const std::string& projection, const std::string& elevation = "",
                    const std::string& fireZones = "")
{
    return {fuel, projection, elevation, fireZones, ""};
}

}  // namespace

// Follows the result codes of LoadFuelGrid: 1 for a loaded grid, -3 for a code without a lookup
// entry, -1 for a file that is not there. The same grid object is loaded again and again, so the
// test also shows what a refused load does to earlier contents.
TEST(FuelGridLoad, values_nodata_and_missing_lookup_entries)
{
    Fixture f;
    CFuelGrid& fuel = f.landscape.m_fuelGrid;
    ASSERT_EQ(fuel.LoadFuelGrid(f.P("fuel.asc"), f.lookup, f.reporter), 1);
    // First appearance row by row; -9999 and -9999.5 truncate to NODATA and need no entry.
    EXPECT_EQ(fuel.m_aValues, (std::vector<int32_t>{2, 102, 101, 3, 1, 31}));
    EXPECT_TRUE(f.reporter.Messages().empty());

    WriteText(f.P("odd.asc"), AsciiGrid({{2, 77}}));
    EXPECT_EQ(fuel.LoadFuelGrid(f.P("odd.asc"), f.lookup, f.reporter), -3);
    // The object held the good fuel.asc before this call, so a refused load must drop the previous
    // grid and not leave it in place.
    EXPECT_FALSE(fuel.HasFuelGrid());
    ASSERT_EQ(f.reporter.Messages().size(), 1u);
    EXPECT_EQ(f.reporter.Messages()[0], "Value found in FBP System fuel grid (77) not found in FBP System fuels "
                                        "lookup table.\n" + f.P("odd.asc"));
    EXPECT_EQ(fuel.LoadFuelGrid(f.P("none.asc"), f.lookup, f.reporter), -1);

    // A grid read in several pieces: values still in order of first appearance, and the first missing
    // value of the grid reported, not the first one met by a piece.
    struct Case {
        // Cells are counted row by row from the top left over 400 columns, the order in which
        // first appearance is judged.
        std::vector<std::pair<size_t, double>> cells;  // cell, value; every other cell holds 2
        std::vector<int32_t> values;                 // expected, empty when refused
        int missing;
    };
    // The cells are listed out of order on purpose. Sorted, the first case meets 2 at cell 0, 1 at
    // 70000, 3 at 70001 and 31 at 150000, which gives {2, 1, 3, 31}. In the second, 88 at cell
    // 80000 comes before 77 at 150000, so 88 is the one to report.
    const Case cases[] = {
        {{{150000, 31}, {100000, 3}, {70000, 1}, {70001, 3}, {149999, 1}}, {2, 1, 3, 31}, 0},
        {{{150000, 77}, {80000, 88}, {10, 1}}, {}, 88},
    };
    for (const Case& c : cases) {
        std::vector<std::vector<double>> rows(400, std::vector<double>(400, 2.0));
        // Turns the cell number into row and column: 70001 becomes row 175, column 1, and 149999
        // becomes row 374, column 399, the last cell before 150000 starts row 375.
        for (const auto& [cell, value] : c.cells) rows[cell / 400][cell % 400] = value;
        WriteText(f.P("big.asc"), AsciiGrid(rows));
        // A new reporter for each case, because f.reporter already holds messages from the loads
        // above and the count below must be exact.
        CRecordingReporter reporter;
        EXPECT_EQ(fuel.LoadFuelGrid(f.P("big.asc"), f.lookup, reporter), c.values.empty() ? -3 : 1);
        // After the refused case this expects an empty list, although the case before it left four
        // values in the same object.
        EXPECT_EQ(fuel.m_aValues, c.values);
        if (c.missing) {
            ASSERT_EQ(reporter.Messages().size(), 1u);
            // The brackets are part of the search, so digits in the path that the message also
            // carries cannot pass for the code.
            EXPECT_NE(reporter.Messages()[0].find("(" + std::to_string(c.missing) + ")"), std::string::npos);
        }
    }
}

// Runs AcceptMappedInputs over accepted and refused field sets. A refusal must give exactly one
// message and leave neither an elevation grid nor the send flag behind.
TEST(MappedInputs, ok_sequence_messages)
{
    struct Case {
        const char* what;
        MappedInputs fields;
        const char* message;  // empty: accepted
    };
    Fixture f;
    // The corner is off by 0.2 with cells of 100, which is 0.002 of a cell and tolerated. The next
    // file is off by 50, half a cell, and must be refused although its size and cell size agree.
    WriteText(f.P("elev.asc"), AsciiGrid({{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}}, 1000.2, 2000.0));
    WriteText(f.P("elev_far.asc"), AsciiGrid({{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}}, 1050.0, 2000.0));
    // A fuel grid with its companion projection file.
    WriteText(f.P("Proj.asc"), AsciiGrid({{2, 2}}));
    // On a file system that tells letter case apart these are two files with the same text: GDAL
    // finds the first beside Proj.asc, while the second lets a case name a path that differs only
    // in case.
    WriteText(f.P("Proj.prj"), kWkt);
    WriteText(f.P("proj.prj"), kWkt);
    // The two ways a projection file can fail: notes.prj is no reference system at all, while
    // lambert.prj is a valid one that contradicts the UTM system Proj.asc brings along.
    WriteText(f.P("notes.prj"), "UTM 11, metres");
    WriteText(f.P("lambert.prj"), "EPSG:3978");

    const Case cases[] = {
        {"no fuel grid", Fields("", f.P("other.prj")), "FBP System fuel grid file is not specified."},
        {"no projection", Fields(f.P("fuel.asc"), ""), "Projection file is not specified."},
        {"missing fuel grid", Fields(f.P("nofuel.asc"), f.P("other.prj")),
         "Unable to find FBP System fuel grid \n"},
        {"accepted with elevation a five-hundredth of a cell off", Fields(f.P("fuel.asc"), f.P("other.prj"), f.P("elev.asc")),
         ""},
        {"elevation elsewhere", Fields(f.P("fuel.asc"), f.P("other.prj"), f.P("elev_far.asc")),
         "Elevation grid must have same cell size and extents as FBP System fuel grid."},
        {"missing elevation", Fields(f.P("fuel.asc"), f.P("other.prj"), f.P("noelev.asc")),
         "Unable to find elevation grid \n"},
        {"companion projection", Fields(f.P("Proj.asc"), f.P("Proj.prj")), ""},
        // a second projection file is refused only when it says something else than the grid
        {"another projection file of the same system", Fields(f.P("Proj.asc"), f.P("other.prj")), ""},
        {"companion differing in letter case", Fields(f.P("Proj.asc"), f.P("proj.prj")), ""},
        {"another projection file of another system", Fields(f.P("Proj.asc"), f.P("lambert.prj")),
         "Two sources of projection information. Please remove one.\nThe fuel grid "},
        {"projection file that is no reference system", Fields(f.P("fuel.asc"), f.P("notes.prj")),
         "The projection file does not hold a coordinate reference system that GDAL reads:\n"},
        {"missing projection file", Fields(f.P("fuel.asc"), f.P("none.prj")),
         "The projection file does not hold a coordinate reference system that GDAL reads:\n"},
        {"grid that carries its own reference system, no projection file", Fields(f.P("Proj.asc"), ""), ""},
    };
    for (const Case& c : cases) {
        CRecordingReporter reporter;
        // Each case starts from an empty landscape, so the checks after a refusal cannot see a
        // grid accepted by an earlier case.
        CLandscapeGrids landscape;
        ZoneGridChoice zones;
        const bool ok = AcceptMappedInputs(c.fields, landscape, f.lookup, reporter, zones);
        EXPECT_EQ(ok, std::string(c.message).empty()) << c.what;
        if (!ok) {
            ASSERT_EQ(reporter.Messages().size(), 1u) << c.what;
            // Only the beginning is compared, since the expected texts stop before variable parts
            // such as file paths. A message shorter than expected fails the comparison, because
            // substr cuts at the end of the text.
            EXPECT_EQ(reporter.Messages()[0].substr(0, std::string(c.message).size()), c.message) << c.what;
            EXPECT_FALSE(landscape.HasElevationGrid()) << c.what;
            EXPECT_EQ(landscape.m_bSendToEngine, 0);
        }
        // Checked for accepted and refused cases alike: each early return has to give back the
        // wait cursor it took.
        EXPECT_EQ(reporter.WaitCursorDepth(), 0) << c.what;
    }
    // The projection rule's two sides: a path all in capitals matches its companion in any case.
    EXPECT_EQ(NormalisedProjectionPath("/D/FUEL.ASC"), "/d/fuel");
    EXPECT_EQ(NormalisedProjectionPath("/d/fuel.prj"), "/d/fuel");
    // Mixed case loses only its extension. "/D/Fuel" therefore stays different from "/d/fuel",
    // whereas the all-capitals path above becomes equal to it.
    EXPECT_EQ(NormalisedProjectionPath("/D/Fuel.asc"), "/D/Fuel");
}

TEST(MappedInputs, success_stores_paths_values_and_contents)
{
    Fixture f;
    WriteText(f.P("elev.asc"), AsciiGrid({{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}}, 1000.2, 2000.0));
    ZoneGridChoice zones;
    // No fz.asc is written here, yet the fields are accepted and its path is stored: acceptance
    // does not depend on the zone file being there. Reading it is left to LoadZoneGrids.
    ASSERT_TRUE(AcceptMappedInputs(Fields(f.P("fuel.asc"), f.P("other.prj"), f.P("elev.asc"), f.P("fz.asc")),
                                   f.landscape, f.lookup, f.reporter, zones));
    const CFuelGrid& fuel = f.landscape.m_fuelGrid;
    // LoadFuelGrid alone lists 2, 102, 101, 3, 1, 31 for this file. Acceptance takes out 102 and
    // 101 and keeps the order of the rest.
    EXPECT_EQ(fuel.m_aValues, (std::vector<int32_t>{2, 3, 1, 31}));  // water and non-fuel removed
    EXPECT_EQ(fuel.m_csTitle, "FBP System fuel grid");
    EXPECT_EQ(f.landscape.m_csProjectionTitle, "Projection file");
    EXPECT_EQ(f.landscape.m_csElevationTitle, "Elevation");
    // Compared exactly, not within a tolerance: the elevation file says 1000.2 and the stored
    // corner must be the fuel grid's 1000.
    EXPECT_EQ(f.landscape.m_pElevation->m_xllcorner, fuel.m_pRaster->m_xllcorner);  // took the fuel corner
    EXPECT_EQ(f.landscape.m_bSendToEngine, 1);
    // The contents are raw bytes without a closing zero; an extra byte at the end would make the
    // strings differ.
    EXPECT_EQ(std::string(f.landscape.m_aProjectionContents.begin(), f.landscape.m_aProjectionContents.end()), kWkt);
    EXPECT_EQ(zones.fireZonePresent, 1);
    EXPECT_EQ(zones.fireZonePath, f.P("fz.asc"));
    EXPECT_EQ(zones.weatherZonePresent, 0);
    EXPECT_EQ(CheckLookupBeforeImport(f.lookup), "");
    EXPECT_EQ(CheckLookupBeforeImport(CFuelLookup()),
              "FBP System fuel lookup table must be present before importing grids.");
    EXPECT_EQ(FirebreakButtonLabel(0), "Vectorized firebreaks (none)");
    EXPECT_EQ(FirebreakButtonLabel(3), "Vectorized firebreaks (3)");
}

// Calls LoadZoneGrids five times on the same fuel raster and slots. The order matters: the first
// call changes fuel cells, and the later ones rely on that having been done.
TEST(ZoneGrids, kept_removed_and_masking)
{
    Fixture f;
    ASSERT_EQ(f.landscape.m_fuelGrid.LoadFuelGrid(f.P("fuel.asc"), f.lookup, f.reporter), 1);
    // A borrowed pointer: m_fuelGrid keeps ownership, so the fuel grid must not be loaded again
    // while this is in use.
    CFuelGrid_tag* fuel = f.landscape.m_fuelGrid.m_pRaster.get();
    CZoneLookup fireZones, weatherZones;
    fireZones.Add("North", 1);
    fireZones.Add("South", 2);
    weatherZones.Add("Coast", 5);
    // NODATA lies at columns 2 and 3 of the first row and columns 1 and 2 of the second. The fuel
    // grid holds 102, 101, 3 and 3 there, so four cells are masked; water and non-fuel count as
    // data too.
    const std::vector<std::vector<double>> zoneCells = {{5, 5, -9999, -9999}, {5, -9999, -9999, 5}, {5, 5, 5, 5}};
    WriteText(f.P("wx.asc"), AsciiGrid(zoneCells));
    WriteText(f.P("fz_tenth.asc"), AsciiGrid({{1, 1, 1, 1}, {1, 1, 1, 1}, {2, 2, 2, 2}}, 1010.0));
    // The code 9 is in neither entry of fireZones, which knows 1 and 2, while the geometry fits.
    // The grid is thus refused for its value alone.
    WriteText(f.P("fz_bad.asc"), AsciiGrid({{1, 1, 1, 1}, {1, 1, 1, 1}, {2, 2, 9, 2}}));
    WriteText(f.P("fz_ok.asc"), AsciiGrid({{1, 1, 1, 1}, {1, 1, 1, 1}, {2, 2, 2, 2}}, 1000.5));

    std::unique_ptr<CZoneGrid> wxRaster, fzRaster;
    int32_t wxOn = 1, fzOn = 1;
    std::string wxPath = f.P("wx.asc"), fzPath = f.P("fz_tenth.asc");
    // The slots refer to the local variables instead of copying them: results of a call show up in
    // wxRaster or fzOn, and a new fzPath is picked up by the next call. The locals must outlive
    // the slots.
    ZoneGridSlot wx{wxRaster, wxOn, wxPath, weatherZones};
    ZoneGridSlot fz{fzRaster, fzOn, fzPath, fireZones};

    LoadZoneGrids(fuel, wx, fz, f.reporter, false);
    ASSERT_NE(wxRaster, nullptr);
    // Not the zone code, which is 5 in this lookup.
    EXPECT_EQ(wx.defaultZone, 1);
    EXPECT_EQ(fzRaster, nullptr);
    EXPECT_EQ(fzOn, 0);
    EXPECT_EQ(fz.defaultZone, -1);
    // Four zone NODATA cells over fuel data, one over fuel NODATA already.
    std::vector<std::string> expected = {
        "Some data cells in the FBP System fuels grid had NODATA in Weather zone grid. Ashvale replaced the fuel "
        "grid data with NODATA values; 4 changes were made. Ashvale will now proceed normally.",
        "The geographic parameters of the fire zone grid do not match the fuel grid.  Ashvale is removing the fire "
        "zone grid. \n"
        "  grid            columns  rows  cell size  lower-left corner  reference system\n"
        "  fuel grid       4        3     100        1000, 2000         none\n"
        "  fire zone grid  4        3     100        1010, 2000         none (taken as the fuel grid's)\n"
        "A copy that fits the fuel grid: gdalwarp -te 1000 2000 1400 2300 -tr 100 100 -r near " + fzPath + " " +
            fzPath.substr(0, fzPath.size() - 4) + "_fit.tif"};
    // Comparing the whole list fixes the number and order of messages, weather before fire. The
    // extent in the suggested command follows from the fuel grid: 1000 + 4 * 100 = 1400 and 2000 +
    // 3 * 100 = 2300.
    EXPECT_EQ(f.reporter.Messages(), expected);

    // Again without reading the fuel grid: nothing left to mask, nothing reported; bad codes removed.
    CRecordingReporter second;
    // Removing the grid cleared the switch, so it has to be set again before each further attempt.
    fzOn = 1;
    fzPath = f.P("fz_bad.asc");
    LoadZoneGrids(fuel, wx, fz, second, false);
    EXPECT_EQ(second.Messages(), std::vector<std::string>{"Invalid value in fire zone grid."});
    EXPECT_EQ(fzOn, 0);

    CRecordingReporter third;
    fzOn = 1;
    fzPath = f.P("fz_ok.asc");  // a two-hundredth of a cell off: kept, on the fuel grid's corner
    LoadZoneGrids(fuel, wx, fz, third, false);
    ASSERT_NE(fzRaster, nullptr);
    EXPECT_EQ(fzRaster->m_xllcorner, fuel->m_xllcorner);
    EXPECT_EQ(fz.defaultZone, 2);
    EXPECT_TRUE(third.Messages().empty());

    CRecordingReporter batch;  // batch: removed silently
    fzOn = 1;
    fzPath = f.P("missing.asc");
    LoadZoneGrids(fuel, wx, fz, batch, true);
    EXPECT_EQ(fzOn, 0);
    EXPECT_TRUE(batch.Messages().empty());
    // The same missing file once more, now with the batch argument false: the grid is switched off
    // either way, and only the message differs.
    CRecordingReporter shown;
    fzOn = 1;
    LoadZoneGrids(fuel, wx, fz, shown, false);
    EXPECT_EQ(shown.Messages(), std::vector<std::string>{"Unable to read fire zone grid."});
}

TEST(LandscapeProperties, texts_and_time_zone_rule)
{
    Fixture f;
    // Must be asked before the fuel grid is loaded. An empty landscape gives zeros with one
    // decimal, a loaded one sizes with two.
    LandscapePropertyTexts none = LandscapePropertiesOf(f.landscape);
    EXPECT_EQ(none.cellSize, "0.0, 0.0");
    EXPECT_EQ(none.columnsRows, "0, 0");
    EXPECT_EQ(none.gridSize, "0.0, 0.0");
    ASSERT_EQ(f.landscape.m_fuelGrid.LoadFuelGrid(f.P("fuel.asc"), f.lookup, f.reporter), 1);
    f.landscape.m_dLatitude = 51.25;
    const LandscapePropertyTexts texts = LandscapePropertiesOf(f.landscape);
    EXPECT_EQ(texts.cellSize, "100.00, 100.00");
    EXPECT_EQ(texts.columnsRows, "4, 3");
    // Columns and rows times the cell size: 4 * 100 and 3 * 100.
    EXPECT_EQ(texts.gridSize, "400.00, 300.00");
    // Five decimals, padded on the left to ten characters.
    EXPECT_EQ(texts.latitude, "  51.25000");
    EXPECT_EQ(CheckTimeZoneChoice(0), "Please select a time zone before continuing.");
    EXPECT_EQ(CheckTimeZoneChoice(3), "");
    // A negative choice falls back to 0, the value CheckTimeZoneChoice refuses, so the user is
    // still asked to select one.
    EXPECT_EQ(TimeZoneListIndex(-1), 0);
}

// Writes the block and reads it into an empty landscape in both forms. Paths, titles and numbers
// travel in either; grid cells and file contents are expected only with transport on.
TEST(LandscapeRecord, block_round_trips_in_both_forms)
{
    Fixture f;
    WriteText(f.P("elev.asc"), AsciiGrid({{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}}));
    ZoneGridChoice zones;
    ASSERT_TRUE(AcceptMappedInputs(Fields(f.P("fuel.asc"), f.P("other.prj"), f.P("elev.asc")), f.landscape, f.lookup,
                                   f.reporter, zones));
    // Only the firebreak at index 2 is filled, so the reader must also keep its position among the
    // empty ones. The widths and degrees used are exact in binary, which allows comparison without
    // a tolerance.
    f.landscape.m_aFirebreaks[2].m_csPath = "c:\\fb\\road.shp";
    f.landscape.m_aFirebreaks[2].m_fWidth = 12.5f;
    f.landscape.m_aFirebreaks[2].m_aShp = {1, 2, 3};
    f.landscape.m_aFirebreaks[2].m_aPrj = {4};
    f.landscape.m_dLongitude = -117.5;

    for (bool transport : {false, true}) {
        std::vector<uint8_t> bytes;
        {
            CArchive ar = CArchive::ToMemory(bytes);
            f.landscape.SerializeBlock(ar, 30, transport);
            // Closed before the bytes are read back, so that the buffer is complete when its data
            // and size are taken.
            ar.Close();
        }
        CLandscapeGrids read;
        CArchive in = CArchive::FromMemory(bytes.data(), bytes.size());
        read.SerializeBlock(in, 30, transport);
        // The reader must consume exactly what the writer produced; a field written but not read
        // would leave bytes over, even if the values checked below were right.
        EXPECT_EQ(in.Remaining(), 0u);
        EXPECT_EQ(read.m_fuelGrid.m_csPath, f.P("fuel.asc"));
        EXPECT_EQ(read.m_csElevationTitle, "Elevation");
        EXPECT_EQ(read.m_aFirebreaks[2].m_csPath, "c:\\fb\\road.shp");
        EXPECT_EQ(read.m_aFirebreaks[2].m_fWidth, 12.5f);
        EXPECT_EQ(read.m_dLongitude, -117.5);
        EXPECT_EQ(read.HasFuelGrid(), transport);
        // The other form has no fuel grid after reading, so the raster pointers are followed only
        // in here.
        if (transport) {
            EXPECT_EQ(read.m_fuelGrid.m_pRaster->m_cells, f.landscape.m_fuelGrid.m_pRaster->m_cells);
            EXPECT_EQ(read.m_fuelGrid.m_aValues, f.landscape.m_fuelGrid.m_aValues);
            EXPECT_EQ(read.m_aProjectionContents, f.landscape.m_aProjectionContents);
            EXPECT_EQ(read.m_pElevation->m_cells, f.landscape.m_pElevation->m_cells);
            EXPECT_EQ(read.m_aFirebreaks[2].m_aShp, (std::vector<uint8_t>{1, 2, 3}));
            EXPECT_EQ(read.m_aFirebreaks[2].m_aPrj, (std::vector<uint8_t>{4}));
        }
    }
}
