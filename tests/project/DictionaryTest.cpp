// The dictionary: lists, ".dic" files, the completeness check and the rules of the dictionary dialog.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "platform/Archive.h"
#include "platform/Reporter.h"
#include "platform/TempFiles.h"
#include "project/Cause.h"
#include "project/DictionaryFile.h"
#include "project/DictionaryRules.h"
#include "project/Season.h"
#include "project/ZoneLookup.h"

using namespace ashvale;

namespace {

// The four lists that the dictionary functions take together. What is stored through Lists() shows
// up in these members, so the object must outlive the lists it hands out.
struct Dictionary {
    CSeason seasons;
    CCause causes;
    CZoneLookup fireZones;
    CZoneLookup weatherZones;
    DictionaryLists Lists() { return {seasons, causes, fireZones, weatherZones}; }
};

// The smallest rows that pass the check: seasons and causes are required, zones may be left out.
// Each test changes its own copy.
DictionaryRows ValidRows()
{
    DictionaryRows rows;
    rows.seasons = {{"Spring", "1", "05/15"}, {"Summer", "2", "7/31"}};
    rows.causes = {{"Lightning", "1", ""}, {"Human", "2", ""}};
    return rows;
}

}  // namespace

TEST(DictionaryMedianDate, validity)
{
    struct Case {
        const char* date;
        bool valid;
    };
    // A date is month/day without a year, so 2/29 is refused because it does not exist in every
    // year. One or two digits are accepted, but blanks, signs, other separators and a third part
    // are not. 99999999999 does not fit in 32 bits and has to be refused, not wrapped round to
    // some valid month.
    const Case cases[] = {{"2/29", false}, {"3/0", false},  {"13/1", false},  {"3/", false},   {"/3", false},
                          {"3-1", false},  {"1/2/3", false}, {"02/28", true}, {"12/31", true}, {"4/31", false},
                          {"0/5", false},  {" 1/5", false},  {"1/+5", false}, {"", false},     {"01/01", true},
                          {"99999999999/1", false}};
    for (const Case& c : cases)
        EXPECT_EQ(IsValidMedianDate(c.date), c.valid) << '"' << c.date << '"';
}

TEST(DictionaryRules, first_failure_in_list_order)
{
    // The check stops at the first failure and returns its message; an empty message means the
    // rows are valid. A wholly blank row counts as no row, whereas a row filled in only partly is
    // an error.
    struct Case {
        const char* what;
        std::function<void(DictionaryRows&)> change;
        const char* message;
    };
    const Case cases[] = {
        {"valid", [](DictionaryRows&) {}, ""},
        {"no seasons", [](DictionaryRows& r) { r.seasons.clear(); }, "No seasons are specified."},
        {"only the blank row", [](DictionaryRows& r) { r.seasons = {{"", "", ""}}; }, "No seasons are specified."},
        {"season name of blanks", [](DictionaryRows& r) { r.seasons[1].name = "   "; },
         "One of the season names is blank."},
        {"season code empty", [](DictionaryRows& r) { r.seasons[0].code = ""; }, "One of the season codes is blank."},
        {"season code -1", [](DictionaryRows& r) { r.seasons[0].code = "-1"; },
         "One of the season codes is not numeric."},
        {"season date empty", [](DictionaryRows& r) { r.seasons[0].medianDate = ""; },
         "One of the season median dates is blank."},
        {"season date 2/29", [](DictionaryRows& r) { r.seasons[0].medianDate = "2/29"; },
         "One of the season median dates is invalid."},
        {"seasons fail before causes",
         [](DictionaryRows& r) {
             // Two failures at once: the missing causes must not hide the bad season code, since
             // seasons are checked first.
             r.causes.clear();
             r.seasons[0].code = "x";
         },
         "One of the season codes is not numeric."},
        {"no causes", [](DictionaryRows& r) { r.causes.clear(); }, "No causes are specified."},
        {"cause name blank", [](DictionaryRows& r) { r.causes[0].name = ""; }, "One of the cause names is blank."},
        {"cause code 1.5", [](DictionaryRows& r) { r.causes[0].code = "1.5"; },
         "One of the cause codes is not numeric."},
        {"fire zone code blank", [](DictionaryRows& r) { r.fireZones = {{"North", "", ""}}; },
         "One of the fire zone codes is blank."},
        {"weather zone name blank", [](DictionaryRows& r) { r.weatherZones = {{" ", "3", ""}}; },
         "One of the weather zone names is blank."},
        {"weather zone code -1", [](DictionaryRows& r) { r.weatherZones = {{"W", "-1", ""}}; },
         "One of the weather zone codes is not numeric."},
    };
    for (const Case& c : cases) {
        // Fresh rows for each case, so one change cannot leak into the next.
        DictionaryRows rows = ValidRows();
        c.change(rows);
        EXPECT_EQ(ValidateDictionaryRows(rows), c.message) << c.what;
    }
}

TEST(DictionaryRules, storing_adds_default_zones_that_the_dialog_hides)
{
    Dictionary d;
    // An earlier entry that must be gone afterwards, since accepting rows replaces the lists and
    // does not add to them.
    d.fireZones.Add("old", 9);
    DictionaryRows rows = ValidRows();
    rows.seasons[0].name = " Spring ";  // blanks stay in the stored name
    // "007" is stored as the number 7 and so comes back as "7". The blank row is dropped, which
    // leaves one weather zone.
    rows.weatherZones = {{"Coast", "007", ""}, {"", "", ""}};
    ASSERT_EQ(AcceptDictionaryRows(rows, d.Lists()), "");
    ASSERT_EQ(d.seasons.Count(), 2);
    EXPECT_EQ(d.seasons.Entries()[0].name, " Spring ");
    EXPECT_EQ(d.seasons.CodeAt(1), 2);
    ASSERT_EQ(d.fireZones.Count(), 1);
    // No fire zones were given, so a single default entry takes the place of the old one.
    EXPECT_EQ(d.fireZones.NameAt(0), "DEFZONE");
    EXPECT_TRUE(d.fireZones.HasOnlyDefault());
    ASSERT_EQ(d.weatherZones.Count(), 1);
    EXPECT_EQ(d.weatherZones.Entries()[0].code, 7);

    // The way back to the dialog: the default fire zone is left out, so the user sees an empty
    // list, while the median date returns as it was typed.
    const DictionaryRows shown = DictionaryRowsOf(d.seasons, d.causes, d.fireZones, d.weatherZones);
    EXPECT_TRUE(shown.fireZones.empty());
    EXPECT_EQ(shown.weatherZones[0].code, "7");
    EXPECT_EQ(shown.seasons[1].medianDate, "7/31");

    // A failing OK stores nothing.
    DictionaryRows bad = ValidRows();
    bad.causes.clear();
    EXPECT_EQ(AcceptDictionaryRows(bad, d.Lists()), "No causes are specified.");
    // Still the two causes from the accepted rows: the check runs before anything is stored.
    EXPECT_EQ(d.causes.Count(), 2);
}

TEST(DictionaryLists, lookups)
{
    Dictionary d;
    d.seasons.Add("Spring", 1, "05/15");
    // The same code as the entry before it, to show that a lookup by code returns the first match
    // in list order.
    d.seasons.Add("Spring2", 1, "06/15");
    d.causes.Add("Lightning", 4);
    std::string text;
    // The lists treat a bad index differently: seasons return -1, causes throw, and zones return
    // false. A caller cannot handle them all in one way.
    EXPECT_EQ(d.seasons.CodeAt(5), -1);
    EXPECT_TRUE(d.seasons.MedianDateOfCode(1, text));
    EXPECT_EQ(text, "05/15");  // first match
    EXPECT_FALSE(d.seasons.NameOfCode(3, text));
    EXPECT_EQ(d.seasons.CodeOfName("spring"), -1);  // letter case counts
    EXPECT_EQ(d.seasons.CodeOfName("Spring2"), 1);
    EXPECT_THROW(d.causes.CodeAt(1), std::invalid_argument);
    int32_t code = 0;
    EXPECT_FALSE(d.fireZones.CodeAt(0, code));
    // An empty zone list also counts as having only the default.
    EXPECT_TRUE(d.fireZones.HasOnlyDefault());
    d.seasons.SetPath("a.dic");
    d.seasons.Clear();
    EXPECT_EQ(d.seasons.Path(), "a.dic");  // the path stays
}

TEST(DictionaryFile, round_trip_and_completeness)
{
    // MakeTempFile creates a file of its own, and the ".dic" name is a second one beside it. Both
    // are removed at the end.
    const std::string path = MakeTempFile("ASV") + ".dic";
    Dictionary d;
    d.seasons.Add("Spring", 1, "05/15");
    d.causes.Add("Lightning", 4);
    d.fireZones.Add("North", 3);
    ExportDictionaryFile(path, d.Lists());
    // seasons (count, name, code, date), causes, fire zones, weather zones (count 0)
    EXPECT_EQ(std::filesystem::file_size(path), 4u + 7 + 4 + 6 + 4 + 10 + 4 + 4 + 6 + 4 + 4);

    Dictionary read;
    // Import must clear the list first; otherwise this entry would remain beside "Lightning".
    read.causes.Add("stale", 1);
    ImportDictionaryFile(path, read.Lists());
    EXPECT_EQ(read.seasons.Path(), path);
    ASSERT_EQ(read.causes.Count(), 1);
    EXPECT_EQ(read.causes.Entries()[0].name, "Lightning");
    EXPECT_EQ(read.fireZones.Entries()[0].code, 3);
    EXPECT_TRUE(read.weatherZones.IsEmpty());

    // Import accepts an empty weather zone list, but the completeness check does not. One default
    // entry is enough to satisfy it.
    CRecordingReporter reporter;
    EXPECT_FALSE(CheckDictionaryComplete(read.seasons, read.causes, read.fireZones, read.weatherZones, &reporter));
    EXPECT_EQ(reporter.Messages(), std::vector<std::string>{"Dictionary is empty."});
    read.weatherZones.Add("DEFWEATHER", -1);
    EXPECT_TRUE(CheckDictionaryComplete(read.seasons, read.causes, read.fireZones, read.weatherZones, &reporter));
    Dictionary noCauses;
    noCauses.seasons.Add("S", 1, "1/1");
    // The reporter may be null; the result is then the only sign of failure.
    EXPECT_FALSE(CheckDictionaryComplete(noCauses.seasons, noCauses.causes, read.fireZones, read.weatherZones, nullptr));

    // A file cut short raises the archive's error; the lists are then partly read.
    std::filesystem::resize_file(path, 20);
    // The cut at 20 bytes falls inside the first season: count 4, name 7 and code 4 make 15, and
    // the date needs bytes 16 to 21, so its last character is missing.
    Dictionary cut;
    try {
        ImportDictionaryFile(path, cut.Lists());
        FAIL() << "a short file must raise";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
    }
    // A file that cannot be opened raises the same exception type as a short one, so callers need
    // only one handler.
    EXPECT_THROW(ImportDictionaryFile(path + ".missing", cut.Lists()), CArchiveException);
    std::filesystem::remove(path);
    // Taking off the four characters of ".dic" gives the name that MakeTempFile returned.
    std::filesystem::remove(path.substr(0, path.size() - 4));
}
