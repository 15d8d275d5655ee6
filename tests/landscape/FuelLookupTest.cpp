// The fuel lookup table: default table, table files, project record and the editor's rebuild.
#include <gtest/gtest.h>

#include "LandscapeFixtures.h"
#include "landscape/FuelLookup.h"
#include "landscape/FuelLookupEditor.h"
#include "platform/Archive.h"
#include "platform/Reporter.h"

using namespace ashvale;
using ashvale::test::ReadText;
using ashvale::test::TempDir;
using ashvale::test::WriteText;

// Exercises the fuel table through its built-in defaults, text tables, archive records and the
// rebuild from editor rows. The usual path is to fill a table, push it through one format and look
// the entries up again by grid value with Find. StoreRecord supplies the archive bytes for the two
// record tests, and files are written into a temporary folder that lives as long as its test. Each
// test builds its own tables, so the tests do not depend on each other's order.
TEST(FuelLookupDefaults, holds_the_141_entries_in_order)
{
    CFuelLookup lookup;
    lookup.LoadDefaults();
    ASSERT_EQ(lookup.Count(), 141);
    // Fewer fuel types than entries, because several entries share one: grid values 100 and 105
    // are both "Non-fuel".
    EXPECT_EQ(CFuelLookup::ValidFuelTypes().size(), 136u);
    EXPECT_EQ(CFuelLookup::ColumnSynonyms().size(), 39u);

    struct Case {
        int value;
        const char* fuelType;
        const char* name;
        COLORREF colour;
        int order;
    };
    // The order is the position in the table, not the grid value. The M-1 percentages show it: 405
    // is at 27, and 450, nine steps of 5 further on, is at 27 + 9 = 36. The last row, 995, is at
    // 140, the end of 141 entries counted from 0.
    const Case cases[] = {
        {1, "C-1", "C-1 Spruce-Lichen Woodland", RGB(209, 255, 115), 0},
        {22, "S-2", "S-2 White Spruce / Balsam Slash", RGB(247, 104, 161), 11},
        {31, "O-1a", "O-1a Matted Grass", RGB(255, 255, 190), 13},
        {100, "Non-fuel", "Not Available", RGB(255, 255, 255), 21},
        {105, "Non-fuel", "Vegetated Non-Fuel", RGB(204, 204, 204), 26},
        {405, "M-1 (05 PC)", "M-1 Boreal Mixedwood - Leafless (05% Conifer)", RGB(255, 211, 127), 27},
        {450, "M-1 (50 PC)", "M-1 Boreal Mixedwood - Leafless (50% Conifer)", RGB(255, 211, 127), 36},
        {795, "M-3 (95 PDF)", "M-3 Dead Balsam Fir Mixedwood - Leafless (95% Dead Fir)", RGB(99, 0, 0), 102},
        {995, "M-3/M-4 (95 PDF)", "M-3/M-4 Dead Balsam Fir Mixedwood (95% Dead Fir)", RGB(99, 0, 0), 140},
    };
    for (const Case& c : cases) {
        const _tag_fuel_Struct* e = lookup.Find(c.value);
        ASSERT_NE(e, nullptr) << c.value;
        EXPECT_EQ(e->m_csFuelType, c.fuelType);
        EXPECT_EQ(e->m_csDescriptiveName, c.name);
        EXPECT_EQ(e->m_colour, c.colour) << c.value;
        EXPECT_EQ(e->m_nOrder, c.order) << c.value;
        EXPECT_EQ(e->m_nExportValue, c.value);
    }
    // A negative hue has to survive, so the field must stay signed and must not be limited to
    // 0..255.
    EXPECT_EQ(lookup.Find(22)->m_nHue, -272);
    EXPECT_EQ(lookup.m_nWaterValue, 102);
    EXPECT_EQ(lookup.m_nNonFuelValue, 101);
    // A value without an entry, such as 7777, counts as no fuel, just like the entry for water.
    EXPECT_TRUE(lookup.IsFuel(450));
    EXPECT_FALSE(lookup.IsFuel(102));
    EXPECT_FALSE(lookup.IsFuel(7777));
    EXPECT_EQ(lookup.m_aColumns, CFuelLookup::DefaultColumns());
}

TEST(FuelLookupImport, headers_synonyms_and_refusals)
{
    struct Case {
        const char* what;
        const char* text;
        // 1 means imported, -2 means the contents were refused, and -1 means there was nothing to
        // import, as with an empty or missing file.
        int result;
    };
    // The row "8,,C-3" shows how empty fields behave: the gap is skipped, so C-3 lands in
    // descriptive_name and no fuel type is left for the row, which refuses the whole file.
    const Case cases[] = {
        {"synonyms, missing columns", "Grid Value, Agency, FBP, red, green, blue\n5,Pine,d-2,1,2,3\n", 1},
        {"French synonyms, quotes and tabs", "\"val_grille\"\t\"comb_pci\"\n7,C-7\n", 1},
        {"grid value twice", "grid_value,Grid Value,fuel_type\n1,2,C-1\n", -2},
        {"unknown header text", "grid_value,fuel_type,colour\n1,C-1,3\n", -2},
        {"07 percent of conifer", "grid_value,fuel_type\n1,M-1 (07 PC)\n", -2},
        {"unknown fuel type", "grid_value,fuel_type\n1,C-9\n", -2},
        {"grid value 5 twice", "grid_value,fuel_type\n5,C-1\n5,C-2\n", -2},
        {"an empty name moves the fuel type left", "grid_value,descriptive_name,fuel_type\n8,,C-3\n", -2},
        {"empty file", "", -1},
    };
    TempDir dir;
    for (const Case& c : cases) {
        WriteText(dir.Path("t.lut"), c.text);
        CFuelLookup lookup;
        // The table starts out full, so the IsEmpty check below proves that a refused import also
        // drops the entries that were there before.
        lookup.LoadDefaults();
        EXPECT_EQ(lookup.ImportLut(dir.Path("t.lut")), c.result) << c.what;
        if (c.result != 1) {
            EXPECT_TRUE(lookup.IsEmpty()) << c.what;  // never half filled
            EXPECT_NE(lookup.LastImportError().find(dir.Path("t.lut")), std::string::npos) << c.what;
        }
    }
    CFuelLookup lookup;
    EXPECT_EQ(lookup.ImportLut(dir.Path("missing.lut")), -1);
}

TEST(FuelLookupImport, field_conversions_and_special_entries)
{
    TempDir dir;
    // The text mixes CRLF line ends, a blank line between rows, blanks around a name and a stray
    // ";," after the last number. The import has to accept all of these.
    WriteText(dir.Path("t.csv"),
              "Grid Value,Agency,FBP,red,green,blue\r\n"
              "5, Jack pine ,d-2,300,-1,7;,\r\n"
              "\r\n"
              "9,water,Non-fuel,1,2,3\r\n"
              "40,Grass,o-1A,0,0,0\r\n");
    CFuelLookup lookup;
    ASSERT_EQ(lookup.ImportLut(dir.Path("t.csv")), 1) << lookup.LastImportError();
    // Columns are kept under their standard names, not as the file spelled them: Agency becomes
    // descriptive_name and FBP becomes fuel_type.
    EXPECT_EQ(lookup.m_aColumns,
              (std::vector<std::string>{"grid_value", "descriptive_name", "fuel_type", "r", "g", "b"}));
    const _tag_fuel_Struct* pine = lookup.Find(5);
    ASSERT_NE(pine, nullptr);
    EXPECT_EQ(pine->m_csDescriptiveName, "Jack pine");
    EXPECT_EQ(pine->m_csFuelType, "d-2");  // kept as written
    // Green is -1 in the file and its low 8 bits give 255; the blue field "7;" is read as 7.
    EXPECT_EQ(pine->m_colour, RGB(44, 255, 7));  // 300 kept in 8 bits is 44
    // Columns that the file lacks leave zero. The export value does not fall back to the grid
    // value 5.
    EXPECT_EQ(pine->m_nExportValue, 0);
    EXPECT_EQ(pine->m_nHue, 0);
    // The water entry is recognised by its name, here in lower case, and both its grid value and
    // its colour are taken over.
    EXPECT_EQ(lookup.m_nWaterValue, 9);
    EXPECT_EQ(lookup.m_waterColour, RGB(1, 2, 3));
    EXPECT_EQ(lookup.m_nO1aValue, 40);  // compared without letter case
    // The order counts entries and not lines: the blank line takes no number, so the third entry
    // gets 2.
    EXPECT_EQ(lookup.Find(40)->m_nOrder, 2);
}

TEST(FuelLookupExport, engine_format_and_round_trip)
{
    TempDir dir;
    CFuelLookup lookup;
    // The export value 20 differs from the grid value 2, so swapped columns would show in the text
    // below.
    ASSERT_TRUE(lookup.AddEntry(2, 20, "C-2 Boreal Spruce", "C-2", RGB(34, 102, 51), 95, 128, 68, 0));
    ASSERT_TRUE(lookup.AddEntry(102, 102, "Water", "Non-fuel", RGB(115, 223, 255), 138, 255, 185, 1));
    ASSERT_TRUE(lookup.ExportLut(dir.Path("out.lut")));
    // Each line, the header included, ends with a comma, and the order has no column of its own.
    EXPECT_EQ(ReadText(dir.Path("out.lut")),
              "grid_value,export_value,descriptive_name,fuel_type,r,g,b,h,s,l,\n"
              "2,20,C-2 Boreal Spruce,C-2,34,102,51,95,128,68,\n"
              "102,102,Water,Non-fuel,115,223,255,138,255,185,\n");
    // The folder does not exist; the export reports failure instead of creating it.
    EXPECT_FALSE(lookup.ExportLut(dir.Path("no/folder/out.lut")));

    CFuelLookup defaults, again;
    defaults.LoadDefaults();
    ASSERT_TRUE(defaults.ExportLut(dir.Path("default.lut")));
    ASSERT_EQ(again.ImportLut(dir.Path("default.lut")), 1) << again.LastImportError();
    ASSERT_EQ(again.Count(), 141);
    for (const _tag_fuel_Struct* e : defaults.EntriesInOrder()) {
        const _tag_fuel_Struct* r = again.Find(e->m_nGridValue);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->m_csDescriptiveName, e->m_csDescriptiveName);
        EXPECT_EQ(r->m_colour, e->m_colour);
        EXPECT_EQ(r->m_nHue, e->m_nHue);
        // The file holds no order, so this matches only if rows are written in table order and
        // numbered again as they are read.
        EXPECT_EQ(r->m_nOrder, e->m_nOrder);
    }
}

namespace {

// Stores the table in the layout of the given version and returns the bytes. The archive writes
// into the vector by reference, so it is closed before the vector is returned.
std::vector<uint8_t> StoreRecord(CFuelLookup& lookup, int version)
{
    std::vector<uint8_t> bytes;
    CArchive ar = CArchive::ToMemory(bytes);
    lookup.SerializeVersioned(ar, version);
    ar.Close();
    return bytes;
}

}  // namespace

TEST(FuelLookupRecord, round_trips_at_every_layout_and_names_fix_fuel_types)
{
    // Three layouts: 20 has neither columns nor orders, 25 has the columns only, and 30 has both.
    for (int version : {20, 25, 30}) {
        CFuelLookup lookup;
        lookup.m_csFileName = "c:\\data\\agency.lut";
        // Order 7 puts this entry behind the other three, whose orders are 0, 1 and 2. As the
        // fourth entry it has the running number 3, which is what layouts without stored orders
        // give back.
        ASSERT_TRUE(lookup.AddEntry(7, 70, "Pine", "C-7", RGB(1, 2, 3), 4, 5, 6, 7));
        ASSERT_TRUE(lookup.AddEntry(9, 9, "WATER", "Non-fuel", RGB(9, 9, 9), 0, 0, 0, 0));
        ASSERT_TRUE(lookup.AddEntry(50, 50, "Meadow", "O-1B", RGB(0, 0, 0), 0, 0, 0, 1));
        ASSERT_TRUE(lookup.AddEntry(60, 60, "Unknown", "C-1", RGB(0, 0, 0), 0, 0, 0, 2));
        lookup.m_aColumns = {"grid_value", "fuel_type"};
        const std::vector<uint8_t> bytes = StoreRecord(lookup, version);

        CFuelLookup read;
        read.Clear();
        CRecordingReporter reporter;
        CArchive in = CArchive::FromMemory(bytes.data(), bytes.size());
        read.SerializeVersioned(in, version, &reporter);
        // The reader must consume exactly what was written, or whatever follows in the archive
        // would be read from the wrong place.
        EXPECT_EQ(in.Remaining(), 0u) << version;
        EXPECT_TRUE(reporter.Messages().empty()) << version;
        EXPECT_EQ(read.m_csFileName, "c:\\data\\agency.lut");
        EXPECT_EQ(read.m_aColumns, version > 20 ? lookup.m_aColumns : CFuelLookup::DefaultColumns()) << version;
        ASSERT_EQ(read.Count(), 4);
        // The entry was stored as C-1; the name "Unknown" overrides that on reading.
        EXPECT_EQ(read.Find(60)->m_csFuelType, "Non-fuel");
        EXPECT_EQ(read.Find(7)->m_nExportValue, 70);
        EXPECT_EQ(read.Find(7)->m_colour, RGB(1, 2, 3));
        // Orders are stored from version 26; before, the running entry number stands in.
        EXPECT_EQ(read.Find(7)->m_nOrder, version > 25 ? 7 : 3) << version;
        EXPECT_EQ(read.m_nWaterValue, 9);
        EXPECT_EQ(read.m_nO1bValue, 50);
    }
}

TEST(FuelLookupRecord, unusable_record_falls_back_to_the_default_table)
{
    // An entry with a fuel type that is not valid, then an entry behind it that must still be consumed.
    CFuelLookup bad;
    ASSERT_TRUE(bad.AddEntry(1, 1, "A", "C-1", 0, 0, 0, 0, 0));
    ASSERT_TRUE(bad.AddEntry(2, 2, "B", "C-2", 0, 0, 0, 0, 1));
    std::vector<uint8_t> bytes = StoreRecord(bad, 30);
    // Replace the stored fuel type "C-1" by "Z-1".
    const std::string needle = "C-1";
    // Entry A is stored first, so the first match is its fuel type. Changing one letter keeps the
    // text length, so the rest of the record stays readable.
    auto it = std::search(bytes.begin(), bytes.end(), needle.begin(), needle.end());
    ASSERT_NE(it, bytes.end());
    *it = 'Z';
    bytes.push_back(0xAB);  // a byte of the next record

    CFuelLookup read;
    read.Clear();
    CRecordingReporter reporter;
    CArchive in = CArchive::FromMemory(bytes.data(), bytes.size());
    read.SerializeVersioned(in, 30, &reporter);
    // Only the extra byte is left: the reader goes on through entry B after the bad one, and the
    // next record starts where it should.
    EXPECT_EQ(in.Remaining(), 1u);
    // The good entry B is not kept either; the default table replaces the whole record.
    EXPECT_EQ(read.Count(), 141);
    ASSERT_EQ(reporter.Messages().size(), 1u);
    EXPECT_EQ(reporter.Messages()[0],
              "An error occurred while loading the user supplied fuel lookup table.  Ashvale will use the default "
              "lookup table instead.");

    CFuelLookup empty;
    std::vector<uint8_t> none = StoreRecord(empty, 30);
    CFuelLookup fromEmpty;
    fromEmpty.Clear();
    CArchive in2 = CArchive::FromMemory(none.data(), none.size());
    // A record without entries also leads to the default table, and the reporter may be null.
    fromEmpty.SerializeVersioned(in2, 30, nullptr);
    EXPECT_EQ(fromEmpty.Count(), 141);
}

TEST(FuelLookupEditor, rebuild_checks_duplicates_and_follows_special_entries)
{
    CFuelLookup lookup;
    lookup.LoadDefaults();
    std::vector<FuelEditorRow> rows = FuelEditorRowsOf(lookup);
    ASSERT_EQ(rows.size(), 141u);
    // Codes are padded on the left to six characters.
    EXPECT_EQ(rows[0].code, "     1");

    std::vector<FuelEditorRow> twice = rows;
    // Row 0 holds "     1", so the duplicate is found only if codes are compared as numbers and
    // not as text.
    twice[1].code = "1";
    EXPECT_EQ(RebuildFuelLookup(twice, lookup), "Input error: Grid number 1 appears more than once.");
    EXPECT_NE(lookup.Find(2), nullptr);  // unchanged

    // Renumbering water and O-1b checks that the remembered special values move with their
    // entries.
    for (FuelEditorRow& row : rows) {
        if (row.entry.m_csDescriptiveName == "Water")
            row.code = "777";
        if (row.entry.m_csFuelType == "O-1b")
            row.code = "332";
    }
    // The row has a colour of its own beside the entry, and the rebuild must take that one.
    rows[0].colour = RGB(1, 1, 1);
    EXPECT_EQ(RebuildFuelLookup(rows, lookup), "");
    EXPECT_EQ(lookup.Count(), 141);
    EXPECT_EQ(lookup.m_nWaterValue, 777);
    EXPECT_EQ(lookup.m_nO1bValue, 332);
    EXPECT_EQ(lookup.Find(1)->m_colour, RGB(1, 1, 1));
    EXPECT_EQ(lookup.Find(102), nullptr);
}
