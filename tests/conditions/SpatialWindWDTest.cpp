// Ashvale - tests of the spatial wind grids
#include <gtest/gtest.h>

#include "support/TestFiles.h"
#include "conditions/SpatialWindDlg.h"
#include "conditions/WindGridEditDlg.h"
#include "landscape/AsciiGrid.h"
#include "platform/Archive.h"
#include "platform/Paths.h"
#include "platform/Reporter.h"
#include "support/RecordingEngine.h"

namespace ashvale {
namespace {

using test::TempFolder;

/// An ESRI ASCII grid of 2 x 2 cells at 100 m with its lower-left corner at (xll, 5000).
std::string Grid(const TempFolder& dir, const std::string& name, double xll, const char* rows) {
    // Only the x corner, the rows and the name vary, so a mismatch with FuelGrid() comes from xll
    // alone. The rows text must hold two lines of two values to agree with ncols and nrows.
    return dir.Write(name, "ncols 2\nnrows 2\nxllcorner " + std::to_string(xll) +
                               "\nyllcorner 5000\ncellsize 100\nNODATA_value -9999\n" + rows);
}

// Only the geometry is set, because that is what a wind grid is matched against. Shape, cell size
// and y corner equal what Grid() writes, so a wind grid written with xll 1000 fits exactly.
CAsciiGrid FuelGrid() {
    CAsciiGrid fuel;
    fuel.m_ncols = 2;
    fuel.m_nrows = 2;
    fuel.m_cellsize = 100.0;
    fuel.m_xllcorner = 1000.0;
    fuel.m_yllcorner = 5000.0;
    return fuel;
}

TEST(SpatialWindWD, sectors_and_bulk_import_names) {
    struct Case { int degrees; int sector; };
    // Sectors are 45 degrees wide and centred on the multiples of 45, counted clockwise from
    // north. Sector 0 therefore lies on both sides of north: 22 is still 0 and 23 is 1, while 337
    // is 7 and 338 wraps to 0, as does 360.
    for (Case c : {Case{0, 0}, Case{22, 0}, Case{23, 1}, Case{67, 1}, Case{68, 2}, Case{337, 7}, Case{338, 0},
                   Case{360, 0}})
        EXPECT_EQ(CSpatialWindWD::SectorOfDirection(c.degrees), c.sector) << c.degrees;
    EXPECT_EQ(CSpatialWindWD::SectorName(7), "Northwest");

    TempFolder dir;
    // The files are empty because the import goes by name alone: direction in degrees, speed, cell
    // size, then ang or vel. With the direction filter only the first two count. The vel file
    // holds speeds, "x" is no number for a speed, and notes.txt does not have the form.
    for (const char* name : {"dem_0_20_100m_ang.asc", "dem_45_20_100m_ang.asc", "dem_45_20_100m_vel.asc",
                             "dem_90_x_100m_ang.asc", "notes.txt"})
        dir.Write(name, "");
    CSpatialWindWD set(CSpatialWindWD::kDirectionFilter);
    CSpatialWindDlg dlg(set);
    EXPECT_EQ(dlg.BulkImport(dir.Path("")), 2);
    // A file lands in the row of its sector, not in the next free row: 0 degrees gives row 0 and
    // 45 degrees row 1. Row 2 would belong to the 90 degree file, which was passed over, so it
    // stays empty.
    EXPECT_EQ(FileNameOf(dlg.m_aRows[0].m_csFileName), "dem_0_20_100m_ang.asc");
    EXPECT_EQ(FileNameOf(dlg.m_aRows[1].m_csFileName), "dem_45_20_100m_ang.asc");
    EXPECT_EQ(dlg.m_aRows[1].m_csSpeed, "20");
    EXPECT_TRUE(dlg.m_aRows[2].m_csFileName.empty());
    // The rows are text of the dialog until OnOK turns them into the counted entries of the set
    // that the dialog was built on.
    dlg.OnOK();
    EXPECT_EQ(set.m_nCount, 2);
    EXPECT_EQ(set.m_aSector[1], 1);
    EXPECT_EQ(set.m_aSpeed[1], 20);

    // The speed filter takes the vel file from the same folder. It goes to row 1 for its 45
    // degrees although row 0 has no file.
    CSpatialWindWD speeds(CSpatialWindWD::kSpeedFilter);
    CSpatialWindDlg speedDlg(speeds);
    EXPECT_EQ(speedDlg.BulkImport(dir.Path("")), 1);
    EXPECT_FALSE(speedDlg.m_aRows[1].m_csFileName.empty());

    // Check returns the message to show, or an empty string when the entry is accepted. A speed of
    // 0 is accepted.
    EXPECT_EQ(CWindGridEditDlg::Check("", "5"), "Please enter a filename for the wind grid file.");
    EXPECT_EQ(CWindGridEditDlg::Check("a.asc", "-5"), "Please enter a positive integer value for wind speed.");
    EXPECT_EQ(CWindGridEditDlg::Check("a.asc", ""), "Please enter a positive integer value for wind speed.");
    EXPECT_EQ(CWindGridEditDlg::Check("a.asc", "0"), "");
}

TEST(SpatialWindWD, range_and_geometry_checks) {
    TempFolder dir;
    CAsciiGrid fuel = FuelGrid();
    struct Case {
        const char* filter;
        double xll;
        const char* cells;
        // 0 means read and fitting, -2 a cell value out of range and -3 a geometry that differs
        // from the fuel grid; the file that cannot be read, further down, gives -1.
        int result;
        std::string message;  // with %1 for the path
    };
    // Both limits belong to the range: 200 passes as a speed and 201 does not, 360 passes as a
    // direction and -1 does not. The corner may be off by a hundredth of the 100 m cell, which is
    // 1 m, so 1000.9 (0.9 m off) is accepted and 1001.5 (1.5 m off) is refused.
    const Case cases[] = {
        {CSpatialWindWD::kSpeedFilter, 1000.0, "0 200\n10 20\n", 0, ""},
        {CSpatialWindWD::kSpeedFilter, 1000.0, "0 201\n10 20\n", -2, "Out of range data value in wind speed grid: %1"},
        {CSpatialWindWD::kDirectionFilter, 1000.0, "-1 20\n10 20\n", -2,
         "Out of range data value in wind direction grid: %1"},
        {CSpatialWindWD::kDirectionFilter, 1000.0, "360 0\n10 20\n", 0, ""},
        {CSpatialWindWD::kDirectionFilter, 1000.9, "1 2\n3 4\n", 0, ""},   // within a hundredth of a cell
        {CSpatialWindWD::kDirectionFilter, 1001.5, "1 2\n3 4\n", -3,
         "The geographic parameters of the wind grid \"%1\" do not match the fuels grid."},
    };
    int n = 0;
    for (const Case& c : cases) {
        // A new file name for each case keeps the path in the expected message specific to that
        // case.
        std::string path = Grid(dir, "g" + std::to_string(n++) + ".asc", c.xll, c.cells);
        CSpatialWindWD set(c.filter);
        // The set is filled by hand, without the dialog. m_nCount says how many leading entries of
        // the parallel arrays are in use, so it has to be set along with them.
        set.m_nCount = 1;
        set.m_aFileName[0] = path;
        set.m_aSpeed[0] = 20;
        // A reporter of its own for each case makes sure that the last message comes from this
        // case and not from an earlier one.
        CRecordingReporter reporter;
        EXPECT_EQ(set.ReadAndCheck(fuel, reporter, false), c.result) << path;
        if (c.result < 0) {
            std::string expected = c.message;
            expected.replace(expected.find("%1"), 2, path);
            // the message as it always was, then (for a grid that does not fit) both grids side by side
            EXPECT_EQ(reporter.Messages().back().substr(0, expected.size()), expected);
            if (c.result == -3) {
                EXPECT_NE(reporter.Messages().back().find("\n  wind grid  "), std::string::npos);
            }
        } else {
            // For the case at 1000.9 this shows that a tolerated offset is removed and not just
            // ignored, so later steps see the same corner as the fuel grid's.
            EXPECT_EQ(set.m_aGrid[0]->m_xllcorner, 1000.0);  // snapped to the fuel grid's corner
        }
    }
    CSpatialWindWD missing(CSpatialWindWD::kDirectionFilter);
    missing.m_nCount = 1;
    missing.m_aFileName[0] = dir.Path("none.asc");
    CRecordingReporter reporter;
    EXPECT_EQ(missing.ReadAndCheck(fuel, reporter, false), -1);
    EXPECT_EQ(reporter.Messages().back(), "Error reading this wind grid: " + dir.Path("none.asc"));
    // The last argument marks a batch run. The result is still -1, but the message count stays at
    // the one from the call before.
    EXPECT_EQ(missing.ReadAndCheck(fuel, reporter, true), -1);
    EXPECT_EQ(reporter.Messages().size(), 1u);  // not shown in a batch run
}

TEST(SpatialWindWD, load_into_engine_and_failures) {
    TempFolder dir;
    CAsciiGrid fuel = FuelGrid();
    CSpatialWindWD::Context context;
    context.fuelGrid = &fuel;
    context.projection = "PROJCS[\"test\"]";
    // The log is shared by the blocks below and is not cleared between them. Since its first entry
    // has to be the failed import of the second block, the successful load before it must log
    // nothing.
    std::vector<std::string> log;
    context.errorLog = [&log](const std::string& tag, const std::string& text) { log.push_back(tag + "|" + text); };

    // Each call writes the two source grids again and returns a new set owned by the caller, so no
    // block depends on what an earlier load did to its set. The grids are for sectors 0 and 2,
    // both at speed 20.
    auto makeSet = [&] {
        auto set = std::make_unique<CSpatialWindWD>(CSpatialWindWD::kDirectionFilter);
        set->m_nCount = 2;
        set->m_aFileName[0] = Grid(dir, "n.asc", 1000.0, "1 2\n3 4\n");
        set->m_aSector[0] = 0;
        set->m_aSpeed[0] = 20;
        set->m_aFileName[1] = Grid(dir, "e.asc", 1000.0, "90 91\n92 93\n");
        set->m_aSector[1] = 2;
        set->m_aSpeed[1] = 20;
        return set;
    };
    {
        test::RecordingEngine engine;
        // The engine answers that it already has the sector, which makes the load remove the old
        // one before it imports the new grid.
        engine.numbers["Filter_WxLandscape_HasSector"] = 1;
        CRecordingReporter reporter;
        auto set = makeSet();
        ASSERT_EQ(set->LoadIntoEngine(engine, context, reporter), 0);
        // A recorded call is its name followed by its arguments: filter, sector and speed. The
        // direction is passed as the sector number, so the grid for 90 degrees appears as 2.
        EXPECT_EQ(engine.Count("Filter_WxLandscape_RemoveSector WDsec 0 20"), 1);
        EXPECT_EQ(engine.Count("Filter_WxLandscapeWD_Import WDsec 2 20"), 1);
        EXPECT_EQ(engine.Count("Filter_WxLandscape_SetTimeSpan WDsec 00:00:00 23:59:59"), 1);
        // The times are set once for the filter and not once per grid, although two grids are
        // loaded.
        EXPECT_EQ(engine.Count("Filter_Wx_SetTime"), 1);
        EXPECT_EQ(set->m_nTempCount, 0);
        EXPECT_EQ(set->m_nCount, 2);
        for (const std::string& c : engine.calls)
            if (c.rfind("Filter_WxLandscapeWD_Import", 0) == 0) {
                // The path is the last argument of the recorded call, so it is whatever follows
                // the last blank and must not contain a blank itself. It names a temporary copy,
                // not the source grid that makeSet() wrote.
                std::string path = c.substr(c.rfind(' ') + 1);
                EXPECT_TRUE(EndsWithNoCase(path, ".ASC"));
                EXPECT_FALSE(FileExists(path));  // removed once the engine has them
            }
    }
    {
        test::RecordingEngine engine;
        engine.failOn = "Filter_WxLandscapeWD_Import";
        CRecordingReporter reporter;
        // The project's set is owned through this pointer, and null stands for a project without
        // wind grids. Apply receives it by reference, so it can fill, replace or clear it.
        std::unique_ptr<CSpatialWindWD> project;
        auto working = makeSet();
        EXPECT_FALSE(CSpatialWindDlg::Apply(project, *working, &engine, context, reporter));
        EXPECT_EQ(project, nullptr);  // a set that fails to load is removed
        EXPECT_EQ(reporter.Messages().back(), "One or more of the wind direction grids could not be loaded by Caldrix.");
        ASSERT_EQ(log.size(), 2u);
        // rfind with position 0 can match only at the start of the text, so this is a test for a
        // prefix. What follows in the entry is a path that differs from run to run.
        EXPECT_EQ(log[0].rfind("Filter_WxLandscapeWD_Import |CaldrixCOM Error = -2147467259 : failure of "
                               "Filter_WxLandscapeWD_Import\n\tFilter Name WDsec, Direction 0, Velocity 20, Filename: ",
                               0),
                  0u)
            << log[0];
        size_t copied = log[0].find("\tFiles copied to ");
        ASSERT_NE(copied, std::string::npos);
        // 17 is the length of "\tFiles copied to ", so the path starts there and ends before the
        // next blank.
        std::string copy = log[0].substr(copied + 17, log[0].find(' ', copied + 17) - copied - 17);
        EXPECT_TRUE(FileExists(copy));  // kept for inspection
        // Dropping the four characters of the extension gives the base name that the grid copy and
        // its .PRJ file share. A failed import leaves these files in place, so the test has to
        // delete them itself.
        std::string base = copy.substr(0, copy.size() - 4);
        for (const std::string& f : {copy, base + ".PRJ", base}) DeleteFileQuietly(f);
    }
    {
        test::RecordingEngine engine;
        // The failure now comes from setting the time and not from a grid. The load reports it
        // with its own code, -3, and empties the set, so the caller is not left with grids that
        // have no time span.
        engine.failOn = "Filter_Wx_SetTime";
        CRecordingReporter reporter;
        auto set = makeSet();
        EXPECT_EQ(set->LoadIntoEngine(engine, context, reporter), -3);
        EXPECT_EQ(reporter.Messages().back(), "Error setting wind grid time span.");
        EXPECT_EQ(set->m_nCount, 0);
        EXPECT_EQ(log.back().rfind("Filter Times|", 0), 0u);
    }
    {
        // clearing every row removes the project's set
        test::RecordingEngine engine;
        CRecordingReporter reporter;
        // The dialog works on a copy, and the project's own set is not touched until Apply.
        // DeleteAll followed by OnOK leaves the copy with no entries, which Apply takes as the
        // wish to have no set at all.
        std::unique_ptr<CSpatialWindWD> project = makeSet();
        CSpatialWindWD working(CSpatialWindWD::kDirectionFilter);
        working.CopyFrom(*project);
        CSpatialWindDlg dlg(working);
        dlg.DeleteAll();
        dlg.OnOK();
        EXPECT_TRUE(CSpatialWindDlg::Apply(project, working, &engine, context, reporter));
        EXPECT_EQ(project, nullptr);
    }
    {
        // before a landscape is loaded there is no engine: the set is kept as chosen, unread
        CRecordingReporter reporter;
        std::unique_ptr<CSpatialWindWD> project;
        auto working = makeSet();
        // A path that cannot be read shows that Apply does not open the grids without an engine:
        // reading it would have failed and left a message.
        working->m_aFileName[0] = "/no/such/grid.asc";
        EXPECT_TRUE(CSpatialWindDlg::Apply(project, *working, nullptr, context, reporter));
        ASSERT_NE(project, nullptr);
        EXPECT_EQ(project->m_nCount, working->m_nCount);
        EXPECT_EQ(project->m_aFileName[0], "/no/such/grid.asc");
        EXPECT_TRUE(reporter.Messages().empty());
    }
}

// The third argument of Serialize chooses a transport record, which carries the grids themselves.
// Reading one writes each grid to a temporary file that belongs to the set, while a plain record
// keeps just the names.
TEST(SpatialWindWD, record_of_a_transport_file_writes_temporary_grids) {
    TempFolder dir;
    CSpatialWindWD set(CSpatialWindWD::kSpeedFilter);
    set.m_nCount = 1;
    set.m_aFileName[0] = Grid(dir, "s.asc", 1000.0, "1.5 2\n3 4\n");
    set.m_aSector[0] = 5;
    set.m_aSpeed[0] = 30;
    std::vector<uint8_t> plain, transport;
    {
        CArchive ar = CArchive::ToMemory(plain);
        set.Serialize(ar, 30, false);
        ar.Close();
        CArchive at = CArchive::ToMemory(transport);
        set.Serialize(at, 30, true);
        at.Close();
    }
    CArchive in = CArchive::FromMemory(plain.data(), plain.size());
    CSpatialWindWD a(CSpatialWindWD::kSpeedFilter);
    a.Serialize(in, 30, false);
    EXPECT_EQ(a.m_aFileName[0], set.m_aFileName[0]);
    EXPECT_EQ(a.m_aSector[0], 5);
    // Declared outside the block so that the path outlives the set that owns the file. The set is
    // destroyed at the closing brace, and its file must be gone after that.
    std::string temp;
    {
        CArchive tin = CArchive::FromMemory(transport.data(), transport.size());
        CSpatialWindWD b(CSpatialWindWD::kSpeedFilter);
        b.Serialize(tin, 30, true);
        // The record has to be consumed to its last byte, or whatever follows it in an archive
        // would be read from the wrong place.
        EXPECT_EQ(tin.Remaining(), 0u);
        temp = b.m_aFileName[0];
        EXPECT_NE(temp, set.m_aFileName[0]);
        CAsciiGrid copy(temp);
        ASSERT_EQ(copy.ReadGrid(), CAsciiGrid::kReadOk);
        EXPECT_NEAR(copy.m_cells[0], 1.5, 1e-6);
    }
    EXPECT_FALSE(FileExists(temp));  // removed with the set

    // Two grids, as other programs write them: both names, then both sector and speed pairs.
    std::vector<uint8_t> two;
    {
        CArchive ar = CArchive::ToMemory(two);
        ar.WriteInt32(2);
        ar.WriteString("west.asc");
        ar.WriteString("north.asc");
        // Sector and speed follow grid by grid after both names: 6 and 20 belong to west.asc, 0
        // and 25 to north.asc. A single grid cannot show this order, since name, sector and speed
        // come out the same either way. Neither file exists, so a plain record is read without
        // opening the grids.
        for (int32_t v : {6, 20, 0, 25}) ar.WriteInt32(v);
        ar.Close();
    }
    CArchive twoIn = CArchive::FromMemory(two.data(), two.size());
    CSpatialWindWD d(CSpatialWindWD::kDirectionFilter);
    d.Serialize(twoIn, 30, false);
    EXPECT_EQ(twoIn.Remaining(), 0u);
    ASSERT_EQ(d.m_nCount, 2);
    EXPECT_EQ(d.m_aFileName[1], "north.asc");
    EXPECT_EQ(d.m_aSector[0], 6);
    EXPECT_EQ(d.m_aSpeed[0], 20);
    EXPECT_EQ(d.m_aSector[1], 0);
    EXPECT_EQ(d.m_aSpeed[1], 25);
    std::vector<uint8_t> again;
    {
        CArchive ar = CArchive::ToMemory(again);
        d.Serialize(ar, 30, false);
        ar.Close();
    }
    // Writing the set again must give the same bytes, which ties the writer to the layout built by
    // hand above.
    EXPECT_EQ(again, two);

    // The version 18 record has another layout: a count, a name and one number for each grid, then
    // a closing string. Its entries are not taken over, so the count is 0, but it must still be
    // read through to its end.
    std::vector<uint8_t> old;
    {
        CArchive ar = CArchive::ToMemory(old);
        ar.WriteInt32(2);
        for (int i = 0; i < 2; ++i) {
            ar.WriteString("x");
            ar.WriteInt32(3);
        }
        ar.WriteString("y");
        ar.Close();
    }
    CArchive oin = CArchive::FromMemory(old.data(), old.size());
    CSpatialWindWD c;
    c.Serialize(oin, 18, false);
    EXPECT_EQ(c.m_nCount, 0);
    EXPECT_EQ(oin.Remaining(), 0u);
}

}  // namespace
}  // namespace ashvale
