// The project file: the current layout written and read back, its refusals, and older versions read
// from fixtures written in their own layouts.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "platform/Archive.h"
#include "platform/Reporter.h"
#include "document/ASHVALEDoc.h"
#include "document/ProjectFile.h"

using namespace ashvale;
namespace fs = std::filesystem;

namespace {

// Saves projects, opens them again and compares both their members and their raw bytes, which
// Bytes reads whole from disk. Each test works in the directory of its fixture, where Fill gives a
// project known values and Write and FuelGrid make input files. For older versions WriteLegacy
// puts the items on disk in the order of that version, and OnOpenDocument has to turn them into
// the current members. LandscapeFlagOffset and Int32At pick single numbers out of a saved file, so
// a change of the layout also touches the offsets and sizes counted by hand here.
std::vector<uint8_t> Bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// GoogleTest makes a new fixture object for each test, so neither the directory nor the reporter's
// messages carry over from one test to the next.
class ProjectFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep tests that run at the same time in separate
        // processes out of each other's files.
        dir = fs::temp_directory_path() / ("ashvale_pf_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids are reused, so leftovers of an aborted run may lie under the same name and
        // are cleared first.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string Write(const std::string& name, const std::string& text) {
        const std::string p = (dir / name).string();
        // The stream is a temporary that closes at the end of this statement, so the text is
        // written out before the caller gets the path.
        std::ofstream(p) << text;
        return p;
    }
    // A 4 x 3 fuel grid of C-2 with one water cell, and its projection file.
    std::string FuelGrid() {
        // This text is 31 characters long, the size expected for the projection contents after a
        // project with this grid is opened.
        Write("fuel.prj", "PROJCS[\"NAD_1983_UTM_Zone_15N\"]");
        return Write("fuel.asc",
                     "ncols 4\nnrows 3\nxllcorner 500000\nyllcorner 5400000\ncellsize 100\nNODATA_value -9999\n"
                     "2 2 2 2\n2 102 2 2\n2 2 2 2\n");
    }
    // A project without a landscape: dictionary, distributions, weather list, settings, selections.
    void Fill(CASHVALEDoc& doc) {
        // Has to come first: it provides the one spread-day entry that front() returns and the
        // fire growth object used further down.
        doc.OnNewDocument();
        doc.m_seasons.Add("Spring", 1, "05/15");
        doc.m_seasons.Add("Summer", 2, "07/15");
        doc.m_seasons.SetPath("/dic/a.dic");
        doc.m_causes.Add("Lightning", 1);
        doc.m_fireZones.Add("West", 10);
        doc.m_weatherZones.Add("DEFWEATHER", -1);
        doc.m_nTimeZone = -21600;
        doc.m_fireNumTable.AppendRow(0, 40.0);
        doc.m_fireNumTable.AppendRow(2, 60.0);
        doc.m_aSpreadDays.front().m_nConstant = 3;
        auto weather = std::make_unique<CWeatherInfo>();
        weather->SetPath("/wx/list.csv");
        doc.m_aWeatherFiles.push_back(std::move(weather));
        doc.m_pFireGrowth->ResetCuring(doc.m_seasons);
        doc.m_pFireGrowth->ResetBurnHours();
        doc.m_selections.m_bHourlyAdjust = 1;
        doc.m_selections.m_nFfmcMethod = 1;
        // Six different values, so that a swapped or dropped item would show after reading back.
        doc.m_selections.m_adHourlyParams = {-0.7, 2.5, -2.0, 1.1, 1.2, -3.5};
        doc.m_selections.m_nWeatherSelectionMethod = 1;
        doc.m_settings.m_nIterations = 250;
        doc.m_settings.m_csBPMapFile = "/out/bp.asc";
        doc.m_settings.m_advFI.m_bAverage = 1;
        doc.m_settings.m_advFI.m_csAverageFile = "/out/fi.asc";
    }

    fs::path dir;
    CRecordingReporter reporter;
};

TEST_F(ProjectFileTest, version_30_written_and_read_back_gives_the_same_file) {
    const fs::path first = dir / "first.asv", second = dir / "second.asv";
    {
        CASHVALEDoc doc(reporter);
        Fill(doc);
        ASSERT_TRUE(doc.OnSaveDocument(first.string()));
    }
    // A second document that Fill never touched, so the values checked below come from the file.
    CASHVALEDoc doc(reporter);
    ASSERT_TRUE(doc.OnOpenDocument(first.string()));
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.m_nTimeZone, -21600);
    EXPECT_EQ(doc.m_seasons.Path(), "/dic/a.dic");
    EXPECT_EQ(doc.m_selections.m_adHourlyParams[5], -3.5);
    EXPECT_EQ(doc.m_fireNumTable.Count(), 2);
    EXPECT_EQ(doc.m_settings.m_nIterations, 250);
    ASSERT_TRUE(doc.OnSaveDocument(second.string()));
    // Comparing the bytes also covers the stored items that have no check of their own above.
    EXPECT_EQ(Bytes(first), Bytes(second));
}

TEST_F(ProjectFileTest, a_project_with_a_fuel_grid_is_stable_from_the_second_save) {
    const std::string fuel = FuelGrid();
    const fs::path a = dir / "a.asv", b = dir / "b.asv", c = dir / "c.asv";
    {
        CASHVALEDoc doc(reporter);
        Fill(doc);
        ASSERT_EQ(doc.m_landscape.m_fuelGrid.LoadFuelGrid(fuel, doc.m_fuelLookup, reporter), CFuelGrid::kLoadOk);
        doc.m_landscape.m_fuelGrid.m_csPath = fuel;
        doc.m_landscape.m_fuelGrid.m_csTitle = "fuel";
        doc.m_landscape.m_csProjectionPath = (dir / "fuel.prj").string();
        doc.m_landscape.m_dLatitude = 48.7;
        ASSERT_TRUE(doc.OnSaveDocument(a.string()));
    }
    // File a is saved from a project put together by hand, b and c from projects that were opened
    // from a file. Only b and c have to match; a may differ from both.
    for (const auto& [from, to] : {std::pair{a, b}, std::pair{b, c}}) {
        CASHVALEDoc doc(reporter);
        ASSERT_TRUE(doc.OnOpenDocument(from.string()));
        ASSERT_TRUE(doc.m_landscape.HasFuelGrid()) << ::testing::PrintToString(reporter.Messages());
        EXPECT_EQ(doc.m_landscape.m_aProjectionContents.size(), 31u);
        ASSERT_TRUE(doc.OnSaveDocument(to.string()));
    }
    EXPECT_EQ(Bytes(b), Bytes(c));
}

TEST_F(ProjectFileTest, versions_out_of_range_and_damaged_files_leave_a_new_empty_project) {
    struct Case {
        const char* what;
        std::function<void(CArchive&)> body;
        size_t cut = 0;  // > 0: the file is cut to this many bytes
    } cases[] = {
        {"version 0", [](CArchive& ar) { ar << int32_t{0}; }},
        {"version 31", [](CArchive& ar) { ar << int32_t{31}; }},
        {"cut short", nullptr, 40},
    };
    const fs::path good = dir / "good.asv";
    {
        CASHVALEDoc doc(reporter);
        Fill(doc);
        ASSERT_TRUE(doc.OnSaveDocument(good.string()));
    }
    for (const Case& c : cases) {
        const fs::path p = dir / "bad.asv";
        if (c.body) {
            CArchive ar = CArchive::OpenForStore(p.string());
            c.body(ar);
            ar.Close();
        } else {
            auto bytes = Bytes(good);
            // Version and ignition grid header take 4 bytes each, so a cut at 40 leaves 32 bytes
            // of the fuel lookup record and the file ends in the middle of it.
            bytes.resize(c.cut);
            std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                     static_cast<std::streamsize>(bytes.size()));
        }
        CASHVALEDoc doc(reporter);
        Fill(doc);  // a project being edited
        EXPECT_FALSE(doc.OnOpenDocument(p.string())) << c.what;
        EXPECT_EQ(doc.GetTitle(), "New Project") << c.what;
        // Fill added two seasons before the open, so an empty list shows that the edited project
        // was dropped, not kept.
        EXPECT_TRUE(doc.m_seasons.IsEmpty()) << c.what;
        // One spread-day entry and a rules object are what OnNewDocument sets up. DeleteContents
        // alone would leave no entry and a null pointer, so these two checks tell a new project
        // from a merely emptied one.
        EXPECT_EQ(doc.m_aSpreadDays.size(), 1u) << c.what;
        EXPECT_NE(doc.m_pIgnitionRules, nullptr) << c.what;
    }
    // An empty file is an empty project, without error.
    std::ofstream(dir / "empty.asv").close();
    CASHVALEDoc doc(reporter);
    // The reporter is shared with the failed opens above, so the count is taken beforehand and
    // must not grow.
    const size_t messages = reporter.Messages().size();
    EXPECT_TRUE(doc.OnOpenDocument((dir / "empty.asv").string()));
    EXPECT_EQ(reporter.Messages().size(), messages);
    EXPECT_FALSE(doc.IsModified());
}

// Offsets of the items in front of the landscape block: version, ignition grid header, lookup record.
size_t LandscapeFlagOffset(CASHVALEDoc& doc) {
    // The lookup record is measured by writing it to memory, so the offset stays right when the
    // fuel table changes.
    std::vector<uint8_t> lookup;
    CArchive ar = CArchive::ToMemory(lookup);
    doc.m_fuelLookup.SerializeVersioned(ar, 30);
    // The last 4 bytes are the time zone, which stands between the lookup record and the landscape
    // flag. The sum holds only for a project without automatic ignition grids: with one, the
    // header also has columns and rows and takes 12 bytes instead of 4.
    return 4 + 4 + lookup.size() + 4;
}

int32_t Int32At(const std::vector<uint8_t>& bytes, size_t offset) {
    int32_t v;
    // Copying the bytes works at an offset that is not a multiple of four, where reading through a
    // cast pointer might not. The caller has to make sure that four bytes are left at the offset.
    std::memcpy(&v, bytes.data() + offset, 4);
    return v;
}

TEST_F(ProjectFileTest, landscape_less_project_and_seasons_without_causes) {
    CASHVALEDoc doc(reporter);
    doc.OnNewDocument();
    doc.m_seasons.Add("Spring", 1, "05/15");  // seasons but no causes
    const fs::path p = dir / "p.asv";
    ASSERT_TRUE(doc.OnSaveDocument(p.string()));
    const auto bytes = Bytes(p);
    const size_t at = LandscapeFlagOffset(doc);
    EXPECT_EQ(Int32At(bytes, at), 0);      // no landscape flag, no block
    EXPECT_EQ(Int32At(bytes, at + 4), 1);  // the dictionary block follows at once
    // The 8 covers the two flags; a short string is stored as one length byte and its characters.
    // The sum is 8 + 1 + 4 + 7 + 4 + 6 = 30 bytes: flags, empty path, season count, "Spring", its
    // number and "05/15".
    const size_t causes = at + 8 + 1 + 4 + (1 + 6) + 4 + (1 + 5);  // path "", seasons record
    EXPECT_EQ(Int32At(bytes, causes), 0);                           // an empty cause list
    // An empty list is a single zero of four bytes, so the next list starts 4 bytes on.
    EXPECT_EQ(Int32At(bytes, causes + 4), 0);                       // no fire zones
    EXPECT_EQ(Int32At(bytes, causes + 8), 0);                       // no weather zones

    CASHVALEDoc back(reporter);
    ASSERT_TRUE(back.OnOpenDocument(p.string()));
    EXPECT_EQ(back.m_seasons.Count(), 1);
    EXPECT_TRUE(back.m_causes.IsEmpty());
    EXPECT_FALSE(back.m_landscape.HasFuelGrid());
}

TEST_F(ProjectFileTest, automatic_ignition_grids_are_not_stored) {
    const std::string fuel = FuelGrid();
    const std::string weights = Write("ign.asc", "ncols 4\nnrows 3\nxllcorner 500000\nyllcorner 5400000\ncellsize 100\n"
                                                 "NODATA_value -9999\n1 1 1 1\n1 0 1 1\n1 1 1 5\n");
    CASHVALEDoc doc(reporter);
    Fill(doc);
    ASSERT_EQ(doc.m_landscape.m_fuelGrid.LoadFuelGrid(fuel, doc.m_fuelLookup, reporter), CFuelGrid::kLoadOk);
    // The grid covers season 1 and cause 1, Spring and Lightning in Fill. It goes in before
    // AddRandomGrids, which then has only Summer with Lightning left to supply.
    const int index = doc.m_ignitionGrids.InsertGrid(weights, "spring_lightning", 1, 1);
    ASSERT_EQ(doc.m_ignitionGrids.Grid(index).ReadGrid(weights), CAsciiGrid::kReadOk);
    doc.m_ignitionGrids.AddRandomGrids(doc.m_seasons, doc.m_causes, *doc.m_landscape.m_fuelGrid.m_pRaster);
    ASSERT_EQ(doc.m_ignitionGrids.Count(), 2);  // summer x lightning was made automatically
    const fs::path p = dir / "p.asv";
    ASSERT_TRUE(doc.OnSaveDocument(p.string()));
    const auto bytes = Bytes(p);
    EXPECT_EQ(Int32At(bytes, 4), 1);  // header: an automatic grid exists, with its columns and rows
    EXPECT_EQ(Int32At(bytes, 8), 4);
    EXPECT_EQ(Int32At(bytes, 12), 3);

    CASHVALEDoc back(reporter);
    ASSERT_TRUE(back.OnOpenDocument(p.string()));
    // Only the grid that came from a file returns; the automatic one left just its mark in the
    // header.
    ASSERT_EQ(back.m_ignitionGrids.Count(), 1);
    EXPECT_EQ(back.m_ignitionGrids.Grid(0).m_csName, "spring_lightning");
    EXPECT_EQ(back.m_ignitionGrids.Grid(0).m_bActive, 1);
}

// Writes a project of an older version item by item, in that version's own layout.
struct LegacyProject {
    int version;
    std::string fuel, projection, firebreak, fireNumbers, spreadDays;
    // This member and the next have defaults, so a brace list may end after spreadDays.
    int32_t ignitionsConstant = 1;
    std::string rulesFile = {};
};

// The order of the writes is the file layout, and each test of V marks where an item came in or
// went out. The document made here only supplies the lookup table, fire growth and settings
// records. An item that its version does not store is skipped even when the caller gives it, as
// the firebreak is for version 11.
void WriteLegacy(const std::string& path, const LegacyProject& p, IReporter& reporter) {
    CASHVALEDoc doc(reporter);
    doc.OnNewDocument();
    const int V = p.version;
    CArchive ar = CArchive::OpenForStore(path);
    // The zero after the version is the ignition grid header: no automatic grid, so no columns and
    // rows follow.
    ar << int32_t{V} << int32_t{0};
    doc.m_fuelLookup.SerializeVersioned(ar, V);
    // The offset is in seconds: -5 hours × 3600 = -18000.
    if (V >= 23) ar << int32_t{-18000};
    ar << int32_t{1} << p.fuel << std::string("fuel") << p.projection;
    if (V <= 10) ar << int32_t{0};  // no elevation entry
    if (V >= 12) {
        ar << std::string() << std::string();  // no elevation grid
        // The type of a literal decides how many bytes are stored: 50.0f takes four, a plain 50.0
        // would take eight and shift all that follows.
        ar << p.firebreak << 50.0f;
        if (V >= 17)
            for (int i = 0; i < 4; ++i) ar << std::string() << 100.0f;
    }
    // The third number is the default elevation, which the test for versions 27 and 28 expects
    // back as 350.
    if (V >= 23) ar << 49.0 << -93.0 << 350.0;
    ar << int32_t{1} << std::string("/dic/old.dic");
    ar << int32_t{1} << std::string("Summer") << int32_t{2} << std::string("07/15");  // seasons
    ar << int32_t{1} << std::string("Human") << int32_t{3};                           // causes
    // Fire zones have a flag in front of their count: 1 for present, then 2 zones. The single zero
    // for the weather zones below is that flag saying there are none.
    ar << int32_t{1} << int32_t{2} << std::string("North") << int32_t{7} << std::string("South") << int32_t{8};
    ar << int32_t{0};  // no weather zones
    ar << int32_t{0};  // no ignition grids
    if (V >= 9) {
        CFuelRules().Serialize(ar);
    } else {  // references to rules files; the first cannot be read
        ar << int32_t{1} << p.rulesFile << std::string("rules");
    }
    if (V < 30) {  // the list of fire-number files
        ar << int32_t{p.fireNumbers.empty() ? 0 : 1};
        if (!p.fireNumbers.empty()) ar << p.fireNumbers << std::string("numbers");
    }
    // Neither a switch nor a zone is stored in this form, so the reader has to supply both.
    if (V < 10) {  // entries of that time always use their distribution, zones by position
        ar << int32_t{1} << p.spreadDays << std::string("days");
    } else if (V < 29) {  // spread-event day entries: North by distribution, South constant 2
        ar << int32_t{2};
        // The first number is 1 for a constant and 0 for a distribution, the reverse of
        // m_bUseDistribution; the second is the constant itself. South below stores 1 and 2 and is
        // read back with m_bUseDistribution 0 and m_nConstant 2.
        ar << p.spreadDays << std::string("days") << int32_t{0} << int32_t{1};
        // Before version 15 the zone number is missing, so the reader takes the zone at the same
        // position in the list: the first entry gets 7, the second 8.
        if (V >= 15) ar << int32_t{7};
        ar << std::string() << std::string() << int32_t{1} << int32_t{2};
        if (V >= 15) ar << int32_t{8};
    } else {
        std::vector<CSpreadDayInfo> days(1);
        days[0].m_nConstant = 4;
        CSpreadDayInfo::SerializeArray(ar, days);
    }
    ar << int32_t{0};  // no weather files
    doc.m_pFireGrowth->Serialize(ar);
    // From version 18 the version number is repeated in front of the settings, the selections and
    // the ignition table.
    if (V >= 18) ar << int32_t{V};
    doc.m_settings.Serialize(ar, false);
    if (V >= 18) ar << int32_t{V};
    CSelectListInfo selections;
    selections.m_nIgnitionsConstant = p.ignitionsConstant;
    // Set for all versions, so that the 0 expected after reading version 8 has to come from the
    // reader.
    selections.m_bSpreadDaysByZone = 1;
    SerializeSelections(ar, selections);
    if (V >= 18) ar << int32_t{V};
    if (V >= 18) {
        CIgnitionLocation().SerializeVersioned(ar, 30);
    } else {  // the ignition table record of version 8 to 13: strings, switches, cell size, no rows
        ar << std::string() << std::string() << std::string() << int32_t{0} << int32_t{0} << int32_t{0}
           << std::string() << 0.0 << int32_t{0};
    }
    if (V >= 13) ar << int32_t{0} << int32_t{0};  // no wind grids
    // Closed before returning, because the caller opens the same file next.
    ar.Close();
}

TEST_F(ProjectFileTest, older_versions_read_as_their_layouts_say) {
    const std::string fuel = FuelGrid();
    const std::string projection = (dir / "fuel.prj").string();
    const std::string numbers = Write("numbers.csv", "fire_per_yr,pct,cum_pct\n1,50,50\n3,50,100\n");
    const std::string days = Write("days.csv", "sp_ev_days,pct,cum_pct\n1,70,70\n2,30,100\n");
    // The files beside the shapefile have known lengths, 3 bytes for fb.shx and 12 for fb.prj,
    // which the slot checks below rely on.
    const std::string firebreak = Write("fb.shp", "shp-bytes");
    Write("fb.shx", "shx");
    Write("fb.dbf", "dbf");
    Write("fb.prj", "PROJCS[\"fb\"]");

    {  // version 11: fuel grid, title and projection only; zones of the spread days by position
        const std::string p = (dir / "v11.asv").string();
        WriteLegacy(p, {11, fuel, projection, firebreak, numbers, days}, reporter);
        CASHVALEDoc doc(reporter);
        ASSERT_TRUE(doc.OnOpenDocument(p));
        EXPECT_TRUE(doc.m_landscape.HasFuelGrid());
        EXPECT_TRUE(doc.m_landscape.m_csElevationPath.empty());
        // The path handed to WriteLegacy was not written, since firebreaks are stored from version
        // 12 on.
        EXPECT_FALSE(doc.m_landscape.m_aFirebreaks[0].IsUsed());
        EXPECT_EQ(doc.m_landscape.m_dLatitude, 0.0);
        EXPECT_EQ(doc.m_nTimeZone, -1);  // kept from before the open
        // The project file holds only the path of numbers.csv; the two rows are read from that
        // file during the open.
        EXPECT_EQ(doc.m_fireNumTable.Count(), 2);
        ASSERT_EQ(doc.m_aSpreadDays.size(), 2u);
        EXPECT_EQ(doc.m_aSpreadDays[0].m_nFireZone, 7);
        EXPECT_EQ(doc.m_aSpreadDays[0].Count(), 2);
        EXPECT_EQ(doc.m_aSpreadDays[1].m_nFireZone, 8);
        EXPECT_EQ(doc.m_aSpreadDays[1].m_bUseDistribution, 0);
        EXPECT_EQ(doc.m_aSpreadDays[1].m_nConstant, 2);
    }
    {  // version 8: an unreadable rules file leaves no restrictions; spread days no longer by zone
        const std::string p = (dir / "v8.asv").string();
        LegacyProject legacy{8, fuel, projection, "", numbers, days};
        legacy.rulesFile = (dir / "gone.rul").string();
        WriteLegacy(p, legacy, reporter);
        CASHVALEDoc doc(reporter);
        // A missing rules file must not make the open fail: the reference is kept with its path,
        // and the rules object exists but is empty.
        ASSERT_TRUE(doc.OnOpenDocument(p));
        ASSERT_EQ(doc.m_aRuleFiles.size(), 1u);
        EXPECT_EQ(doc.m_aRuleFiles[0]->m_csPath, legacy.rulesFile);
        ASSERT_NE(doc.m_pIgnitionRules, nullptr);
        EXPECT_TRUE(doc.m_pIgnitionRules->IsEmpty());
        // The file has one entry for two fire zones. It takes the first zone, 7, and its
        // distribution is switched on although the file stores no switch.
        ASSERT_EQ(doc.m_aSpreadDays.size(), 1u);
        EXPECT_EQ(doc.m_aSpreadDays[0].m_bUseDistribution, 1);
        EXPECT_EQ(doc.m_aSpreadDays[0].m_nFireZone, 7);
        EXPECT_EQ(doc.m_selections.m_bSpreadDaysByZone, 0);
    }
    for (int V : {27, 28}) {  // firebreak projection contents from version 28
        const std::string p = (dir / ("v" + std::to_string(V) + ".asv")).string();
        WriteLegacy(p, {V, fuel, projection, firebreak, numbers, days}, reporter);
        CASHVALEDoc doc(reporter);
        ASSERT_TRUE(doc.OnOpenDocument(p)) << V;
        const CFirebreakSlot& slot = doc.m_landscape.m_aFirebreaks[0];
        EXPECT_EQ(slot.m_csPath, firebreak);
        EXPECT_EQ(slot.m_fWidth, 50.0f);
        EXPECT_EQ(slot.m_aShx.size(), 3u);
        // WriteLegacy stores no projection bytes for the firebreak, so they are read from fb.prj
        // during the open: 12 for version 28 and none for 27.
        EXPECT_EQ(slot.m_aPrj.size(), V >= 28 ? 12u : 0u) << V;
        EXPECT_EQ(doc.m_nTimeZone, -18000);
        EXPECT_EQ(doc.m_landscape.m_dDefaultElevation, 350.0);
    }
    {  // version 29: no fire-number rows gives the one row (constant, 100, 100); spread days as array
        const std::string p = (dir / "v29.asv").string();
        LegacyProject legacy{29, fuel, projection, "", "", ""};
        // With no file of fire numbers in the list, the one row is built from this constant: 3
        // fires at 100 percent, cumulative 100.
        legacy.ignitionsConstant = 3;
        WriteLegacy(p, legacy, reporter);
        CASHVALEDoc doc(reporter);
        ASSERT_TRUE(doc.OnOpenDocument(p));
        ASSERT_EQ(doc.m_fireNumTable.Count(), 1);
        EXPECT_EQ(doc.m_fireNumTable.m_aEntries[0].m_nValue, 3);
        EXPECT_EQ(doc.m_fireNumTable.m_aEntries[0].m_dPercent, 100.0);
        EXPECT_EQ(doc.m_fireNumTable.m_aEntries[0].m_dCumPercent, 100.0);
        ASSERT_EQ(doc.m_aSpreadDays.size(), 1u);
        EXPECT_EQ(doc.m_aSpreadDays[0].m_nConstant, 4);
    }
}

TEST_F(ProjectFileTest, batch_job_extension_in_any_case_is_never_read_as_a_project) {
    const fs::path project = dir / "p.asv";
    {
        CASHVALEDoc doc(reporter);
        Fill(doc);
        ASSERT_TRUE(doc.OnSaveDocument(project.string()));
    }
    // The job names a project that does not exist: the unattended instance asks to quit with -1.
    const fs::path job = dir / "JOB.ASVB";
    {
        CArchive ar = CArchive::OpenForStore(job.string());
        // A job file starts with the path of the project to run, as a plain string without a
        // version number in front.
        ar << (dir / "missing.asv").string();
        ar.Close();
    }
    CBatchReporter batch;
    CASHVALEDoc doc(batch);
    // The open reports success although the project is missing; the failure reaches the caller
    // only through the quit request and its code.
    EXPECT_TRUE(doc.OnOpenDocument(job.string()));
    EXPECT_TRUE(batch.QuitRequested());
    EXPECT_EQ(batch.QuitCode(), -1);
    EXPECT_TRUE(doc.m_bBatch);
}

}  // namespace

TEST_F(ProjectFileTest, run_options_travel_in_a_block_written_only_when_set) {
    CASHVALEDoc doc(reporter);
    Fill(doc);
    const fs::path without = dir / "without.asv", with = dir / "with.asv", again = dir / "again.asv";
    // This save without any option is the yardstick for the sizes and bytes compared below.
    ASSERT_TRUE(doc.OnSaveDocument(without.string()));
    doc.m_settings.m_csBPPrecisionFile = "/out/bp_precision.tif";
    doc.m_settings.m_dUntilPrecision = 1.5;
    ASSERT_TRUE(doc.OnSaveDocument(with.string()));
    const auto plain = Bytes(without), extended = Bytes(with);
    // the same file with the block after it: tag, schema, path, target, then the output options (run
    // report, intensity classes' form, the count of their limits and the five limits, behaviour table)
    // and the three switches
    ASSERT_EQ(extended.size(),
              plain.size() + 4 + 4 + 1 + doc.m_settings.m_csBPPrecisionFile.size() + 8 + 4 + 4 + 4 + 5 * 8 + 4 + 3);
    // The size check above is fatal, so extended is at least as long as plain here and std::equal,
    // which takes no end for the second range, stays inside it.
    EXPECT_TRUE(std::equal(plain.begin(), plain.end(), extended.begin()));

    CASHVALEDoc back(reporter);
    ASSERT_TRUE(back.OnOpenDocument(with.string()));
    EXPECT_EQ(back.m_settings.m_csBPPrecisionFile, "/out/bp_precision.tif");
    EXPECT_EQ(back.m_settings.m_dUntilPrecision, 1.5);
    // an output option alone writes the block too
    doc.m_settings.m_csBPPrecisionFile.clear();
    // Path and target go back to their off values, leaving the intensity classes as the one reason
    // to write the block.
    doc.m_settings.m_dUntilPrecision = 0;
    doc.m_settings.m_nIntensityClasses = 1;
    const fs::path classes = dir / "classes.asv";
    ASSERT_TRUE(doc.OnSaveDocument(classes.string()));
    ASSERT_TRUE(back.OnOpenDocument(classes.string()));
    EXPECT_EQ(back.m_settings.m_nIntensityClasses, 1);
    // a file without the block leaves them off, also after a project that had them
    ASSERT_TRUE(back.OnOpenDocument(without.string()));
    EXPECT_TRUE(back.m_settings.m_csBPPrecisionFile.empty());
    EXPECT_EQ(back.m_settings.m_dUntilPrecision, 0.0);
    EXPECT_EQ(back.m_settings.m_nIntensityClasses, 0);
    ASSERT_TRUE(back.OnSaveDocument(again.string()));
    // A project read without the block must not gain one when saved, even though this document had
    // options set before.
    EXPECT_EQ(Bytes(again), plain);

    // the switches of the block: alone they write it too, and read back they reach the weather list
    CASHVALEDoc alone(reporter);
    // Filled with the same values as the first project, so that plain.size() can serve as the base
    // length here too.
    Fill(alone);
    alone.m_settings.m_bIgnoreUnusedWeatherColumns = true;
    alone.m_settings.m_bTidyTables = true;
    const fs::path switches = dir / "switches.asv";
    ASSERT_TRUE(alone.OnSaveDocument(switches.string()));
    // The block takes 76 bytes here, against 97 with the 21 characters of the precision path; the
    // empty path still costs its length byte.
    EXPECT_EQ(Bytes(switches).size(), plain.size() + 4 + 4 + 1 + 8 + 4 + 4 + 4 + 5 * 8 + 4 + 3);
    ASSERT_TRUE(back.OnOpenDocument(switches.string()));
    EXPECT_TRUE(back.m_settings.m_bIgnoreUnusedWeatherColumns);
    // The settings store the switch, but the weather list has its own copy, which the open has to
    // set as well.
    EXPECT_TRUE(back.m_weather.m_bIgnoreUnusedColumns);
    EXPECT_TRUE(back.m_settings.m_bTidyTables);
    // This switch was left off, so reading it back as false shows that the three are not mixed up.
    EXPECT_FALSE(back.m_settings.m_bRunLogForAnyMapExtension);
}
