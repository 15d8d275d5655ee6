// Ashvale - tests of the ignition grid dialogs
#include <gtest/gtest.h>

#include "support/TestFiles.h"
#include "ignitions/IgGridDialog.h"
#include "ignitions/IgnitionGridsDialog.h"
#include "platform/Reporter.h"
#include "project/Cause.h"
#include "project/Season.h"

namespace ashvale {
namespace {

// Covers the dialog for one grid, which resolves list positions to codes, and then the dialog for
// the set, which collects grids and reads their files on OnOK before changing the project.
TEST(IgnitionGridsDialog, add_duplicate_read_and_replace) {
    test::TempFolder dir;
    CSeason seasons;
    seasons.Add("Spring", 1, "05/01");
    CCause causes;
    causes.Add("Human", 1);
    causes.Add("Lightning", 2);

    CIgGridDialog entry;
    // OnOK returns the error text, and an empty text means success. The file name is checked
    // before the cause.
    EXPECT_EQ(entry.OnOK(seasons, causes), "No file name is specified.");
    // No file of this name is written. This dialog accepts the path without opening it.
    entry.m_csFileName = dir.Path("human_spring.asc");
    entry.m_nCauseIndex = -1;
    EXPECT_EQ(entry.OnOK(seasons, causes), "Unable to resolve cause.");
    EXPECT_EQ(entry.m_csName, "human_spring");  // an empty name takes the file's
    // The index is a position counted from 0, so 1 selects Lightning, whose code is 2.
    entry.m_nCauseIndex = 1;
    EXPECT_EQ(entry.OnOK(seasons, causes), "");
    EXPECT_EQ(entry.m_nCause, 2);

    std::string grid = dir.Write("w.asc", "ncols 2\nnrows 2\nxllcorner 0\nyllcorner 0\ncellsize 100\n"
                                          "NODATA_value -9999\n1 2\n3 4\n");
    CAsciiGrid fuel;
    // The grid covers 2 x 100 = 200 units a side and the fuel grid 4 x 50 = 200, so the extents
    // agree with two fuel cells to one ignition cell.
    fuel.m_ncols = fuel.m_nrows = 4;
    fuel.m_cellsize = 50.0;
    CIgnitionManager project;
    CRecordingReporter reporter;
    CIgnitionGridsDialog dlg(project, seasons, causes);
    EXPECT_TRUE(dlg.AddGrid(grid, "mine", 1, 2, reporter));
    // A duplicate is judged by season and cause; the different name does not help.
    EXPECT_FALSE(dlg.AddGrid(grid, "again", 1, 2, reporter));
    EXPECT_EQ(reporter.Messages().back(), "The ignition grid for (Spring,Lightning) has already been selected.");
    EXPECT_TRUE(dlg.AddGrid(dir.Path("missing.asc"), "gone", 1, 1, reporter));
    EXPECT_FALSE(dlg.OnOK(fuel, reporter));
    EXPECT_EQ(reporter.Messages().back(), "Unable to read the ignition grid " + dir.Path("missing.asc") + ".");
    EXPECT_TRUE(project.IsEmpty());  // unchanged until a good OK
    // Row 0 is the missing grid although it was added second: its cause 1 sorts before cause 2.
    dlg.DeleteRows({0});
    ASSERT_TRUE(dlg.OnOK(fuel, reporter));
    ASSERT_EQ(project.Count(), 1);
    EXPECT_EQ(project.Grid(0).m_csName, "mine");
    EXPECT_EQ(project.Grid(0).m_bActive, 1);
    // Index 3 is the last cell of the bottom row, which shows that the values were loaded and not
    // just the header.
    EXPECT_FLOAT_EQ(project.Grid(0).m_cells[3], 4.0f);
}

}  // namespace
}  // namespace ashvale
