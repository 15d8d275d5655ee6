// The project's text form: a project written by the program, dumped, created again from the JSON and
// dumped again gives the same JSON and the same project file, and the created project runs; each
// module's values are refused with its dialog's message.
#include <unistd.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <caldrix/Engine.h>

#include "app/CommandLine.h"
#include "app/ProjectText.h"
#include "conditions/GreenupRules.h"
#include "engine/CaldrixComponent.h"
#include "landscape/ZoneGridLoader.h"
#include "platform/Paths.h"
#include "platform/Reporter.h"
#include "document/ASHVALEDoc.h"

using namespace ashvale;

namespace {

// Must stay above 15: the grids below change value at column 15 or row 15, and with 15 cells or
// fewer a side the second zone would not appear in them.
constexpr int kSize = 30;  // cells a side, 100 m cells

// Reads in binary, so that two project files can be compared byte for byte. A file that cannot be
// opened gives an empty string, not an error.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Writes an ASCII grid whose cells come from value(col, row), and a .prj with the same base name
// beside it. Header and projection are the same for each grid, so all of the fixture's grids cover
// the same cells.
void WriteGrid(const std::string& path, const std::function<double(int col, int row)>& value) {
    std::ofstream out(path);
    out << "ncols " << kSize << "\nnrows " << kSize << "\nxllcorner 500000\nyllcorner 5600000\ncellsize 100\n"
        << "NODATA_value -9999\n";
    // The format lists rows from the north down, so row 0 is the northern edge and a test such as
    // r < 15 picks the northern half.
    for (int r = 0; r < kSize; ++r) {
        for (int c = 0; c < kSize; ++c) out << value(c, r) << ' ';
        out << '\n';
    }
    std::ofstream(WithoutExtension(path) + ".prj")
        << "PROJCS[\"NAD83 / UTM zone 11N\",GEOGCS[\"NAD83\",DATUM[\"North_American_Datum_1983\",SPHEROID[\"GRS "
           "1980\",6378137,298.257222101]],PRIMEM[\"Greenwich\",0],UNIT[\"degree\",0.0174532925199433]],PROJECTION["
           "\"Transverse_Mercator\"],PARAMETER[\"latitude_of_origin\",0],PARAMETER[\"central_meridian\",-117],"
           "PARAMETER[\"scale_factor\",0.9996],PARAMETER[\"false_easting\",500000],PARAMETER[\"false_northing\",0],"
           "UNIT[\"metre\",1]]";
}

// A project with something in every module, assembled as the dialogs leave it, then saved.
struct Fixture {
    std::string dir;
    // Shared by the documents that the fixture saves and dumps, and by those the tests build on
    // it; Last() reads the newest message from it.
    CRecordingReporter reporter;

    explicit Fixture(const std::string& name) {
        // The lambda captures nothing, so the factory stays usable after this fixture is gone.
        SetEngineFactory([]() -> std::unique_ptr<caldrix::IEngine> { return caldrix::CreateEngine(); });
        // The test's name and the process id keep tests, and test programs running side by side,
        // out of each other's folders.
        dir = testing::TempDir() + "/project_text_" + name + "_" + std::to_string(::getpid());
        // Clears what an earlier process with the same id may have left. The fixture has no
        // clean-up of its own, so the folder is still there for a look after a failure.
        std::system(("rm -rf '" + dir + "' && mkdir -p '" + dir + "'").c_str());
        // Row 12 is 101 right across; elsewhere the west half is 2 and the east half 31. The
        // lookup entry renamed in SaveProject is the one for 2, and the ignition restriction there
        // names 31.
        WriteGrid(dir + "/fuel.asc", [](int c, int r) { return r == 12 ? 101 : (c < 15 ? 2 : 31); });
        // Fire zones split the grid by column and weather zones by row, so each pairing of the two
        // occurs. The codes 1 and 2 must be the ones SaveProject puts in the dictionary: a grid
        // with a code missing there is refused.
        WriteGrid(dir + "/firezone.asc", [](int c, int) { return c < 15 ? 1 : 2; });
        WriteGrid(dir + "/wxzone.asc", [](int, int r) { return r < 15 ? 1 : 2; });
        // Runs from 400 in the first cell to 400 + 29 + 29 = 458 in the last.
        WriteGrid(dir + "/elev.asc", [](int c, int r) { return 400 + c + r; });
        WriteGrid(dir + "/ign_1_1.asc", [](int c, int) { return 1 + c % 3; });
        WriteGrid(dir + "/wd_east.asc", [](int, int) { return 90; });
        std::ofstream wx(dir + "/wx.csv");
        wx << "season,wx_zone,temp,rh,ws,wd,prec,ffmc,dmc,dc,bui,isi,fwi\n";
        // Two seasons, two weather zones and six days make 24 rows. Wind speed alone changes from
        // day to day, 18 + d giving 18 to 23.
        for (int season : {1, 2})
            for (int zone : {1, 2})
                for (int d = 0; d < 6; ++d)
                    wx << season << ',' << zone << ",26,25," << 18 + d << ",250,0,91,40,320,60,11,28\n";
    }

    std::string Path(const std::string& name) const { return dir + "/" + name; }

    // Writes the project to PROJECT.asv and returns its path.
    std::string SaveProject() {
        // This document lives only for this call; what the tests see of it afterwards went through
        // the saved file.
        CASHVALEDoc doc(reporter);
        doc.m_bBatch = 1;
        // Has to come before the modules are filled: the code below uses members it does not
        // create itself, such as m_aSpreadDays[0], m_pIgnitionRules and m_pFireGrowth.
        doc.OnNewDocument();
        doc.m_seasons.Add("Spring", 1, "5/15");
        doc.m_seasons.Add("Summer", 2, "7/20");
        doc.m_seasons.SetPath(Path("dictionary.dic"));
        doc.m_causes.Add("Human", 1);
        doc.m_causes.Add("Lightning", 2);
        doc.m_fireZones.Add("West", 1);
        doc.m_fireZones.Add("East", 2);
        doc.m_weatherZones.Add("North", 1);
        doc.m_weatherZones.Add("South", 2);

        // A lookup table that differs from the built-in one: the C-2 entry is renamed.
        std::vector<_tag_fuel_Struct> entries;
        // Copies the entries out, because EntriesInOrder gives pointers to const; the copies are
        // changed and handed back as a whole table.
        for (const _tag_fuel_Struct* e : doc.m_fuelLookup.EntriesInOrder()) entries.push_back(*e);
        for (_tag_fuel_Struct& e : entries)
            if (e.m_nGridValue == 2) e.m_csDescriptiveName = "Boreal spruce on north slopes";
        // Comes before LoadFuelGrid, which is given this table. The rename is also what makes the
        // dump write fuel_lookup, since an unchanged default table is left out.
        doc.m_fuelLookup.ReplaceEntries(entries);

        CLandscapeGrids& land = doc.m_landscape;
        EXPECT_EQ(land.m_fuelGrid.LoadFuelGrid(Path("fuel.asc"), doc.m_fuelLookup, reporter), 1);
        // Path and title are filled in here, separately from the load; the path is what the dump
        // shows as landscape.fuel_grid.
        land.m_fuelGrid.m_csPath = Path("fuel.asc");
        land.m_fuelGrid.m_csTitle = "fuel";
        land.m_csProjectionPath = Path("fuel.prj");
        EXPECT_EQ(land.LoadElevationGrid(Path("elev.asc"), reporter), 1);
        land.m_csElevationPath = Path("elev.asc");
        land.m_csElevationTitle = "elevation";
        land.m_aFirebreaks[4].m_fWidth = 0.1f;  // an empty slot keeps its width
        land.m_dLatitude = 50.75;
        land.m_dLongitude = -116.25;
        land.m_dDefaultElevation = 1200;
        // Held in seconds: -7 * 3600 = -25200, which the dump writes as "-07:00".
        doc.m_nTimeZone = -7 * 3600;
        doc.m_ignitionTable.m_bFireZoneGrid = 1;
        doc.m_ignitionTable.m_csFireZoneGridFile = Path("firezone.asc");
        doc.m_ignitionTable.m_bWeatherZoneGrid = 1;
        doc.m_ignitionTable.m_csWeatherZoneGridFile = Path("wxzone.asc");

        // InsertGrid returns the index under which the grid is then read and activated, so the
        // three calls keep this order.
        const int grid = doc.m_ignitionGrids.InsertGrid(Path("ign_1_1.asc"), "spring people", 1, 1);
        doc.m_ignitionGrids.Grid(grid).ReadGrid(Path("ign_1_1.asc"));
        doc.m_ignitionGrids.ActivateGrid(grid);
        // The same six values go in twice, once to make the key and once as the rule itself, and
        // must agree.
        doc.m_pIgnitionRules->AddRule(CFuelRules::MakeKey(0, -1, 2, 31, -1, -1), 0, -1, 2, 31, -1, -1);
        // The percentages must add up to 100. The "percent sum" case turns the 60 into 50, which
        // leaves 90 and is refused.
        doc.m_fireNumTable.SetRows({{1, 60.0}, {2, 40.0}});
        doc.m_fireNumTable.m_csFileName = Path("firenum.csv");
        doc.m_selections.m_bIgnitionsByDistribution = 1;
        doc.m_selections.m_nIgnitionsConstant = 3;
        doc.m_ignitionTable.m_bUseEscapedFires = 1;
        doc.m_ignitionTable.m_csEscapedFiresFile = Path("escaped.csv");
        // Two seasons, two causes and two zones give eight entries of 12.5, together 100. The "by
        // season" case raises one to 20, making 107.5.
        for (int s : {1, 2})
            for (int c : {1, 2})
                for (int z : {1, 2}) doc.m_escapedFire.m_aEntries.push_back({s, c, z, 12.5});

        auto info = std::make_unique<CWeatherInfo>();
        info->SetPath(Path("wx.csv"));
        // The document takes ownership, so info is empty after this line and must not be used
        // again.
        doc.m_aWeatherFiles.push_back(std::move(info));
        // Method 1 appears in the dump as "sequential", and m_nFfmcMethod 1 below as "lawson".
        doc.m_selections.m_nWeatherSelectionMethod = 1;
        doc.m_selections.m_bHourlyAdjust = 1;
        doc.m_selections.m_nFfmcMethod = 1;
        doc.m_selections.m_adHourlyParams = {-0.77, 2.8, -2.2, 1.0, 1.24, -3.59};
        doc.m_aSpreadDays[0].m_nConstant = 2;
        doc.m_pWindDirGrids = std::make_unique<CSpatialWindWD>(CSpatialWindWD::kDirectionFilter);
        // The count goes with the slots filled below: one grid, in slot 0. Its sector 2 is "east"
        // in the dump. No wind speed grids are set, which the dump shows as null.
        doc.m_pWindDirGrids->m_nCount = 1;
        doc.m_pWindDirGrids->m_aFileName[0] = Path("wd_east.asc");
        doc.m_pWindDirGrids->m_aSector[0] = 2;
        doc.m_pWindDirGrids->m_aSpeed[0] = 20;

        CFireGrowthModule& growth = *doc.m_pFireGrowth;
        // Makes the curing entries from the seasons added above, so m_aCuring[1] on the next line
        // is Summer. The text form refuses a project in which a season has no curing value.
        growth.ResetCuring(doc.m_seasons);
        growth.m_aCuring[1].m_nValue = 85;
        growth.m_dGrassFuelLoad = 0.35;
        // Hours differ by season, hence one entry for Spring and one for Summer below.
        growth.m_bSameHoursAllSeasons = 0;
        growth.m_aBurnHours.clear();
        CBurnHoursInfo spring;
        spring.m_nSeason = 1;
        spring.m_nConstant = 4;
        CBurnHoursInfo summer;
        summer.m_nSeason = 2;
        summer.m_nConstant = 6;
        summer.m_bUseDistribution = 1;
        // Each row holds its own share, not a running total; the dump adds cumulative_percent,
        // which reaches 50 + 50 = 100 in the second row.
        summer.SetRows({{3, 50.0}, {5, 50.0}});
        growth.m_aBurnHours = {spring, summer};
        // Dumped as green_up "off". The "green-up conflict" case adds a copy of this rule that
        // says "on".
        growth.m_pGreenupRules->AddRule(CGreenupRules::MakeKey(1, 2, -1, -1, -1, 1), 1, 2, -1, -1, -1, 1);

        CModelSetting& s = doc.m_settings;
        s.m_nIterations = 4;
        s.m_dMinFireSize = 1.5;
        // Must be greater than 1 and less than the number of iterations, so 2 fits the 4 set
        // above; the cases try 5 and 0.
        s.m_nAutoSaveInterval = 2;
        s.m_nRandomChoice = 0;
        // All four flags go with the random choice above, which dumps as "redo_last_run"; that
        // choice would set them in any project created from the text.
        s.m_bSameFireNumber = s.m_bSameLocation = s.m_bSameWeather = s.m_bSameSpreadDays = true;
        // The four seeds differ, so a text form that mixed up two streams on the way would give a
        // created project file unlike the original.
        s.m_nSeedFireNumber = 11;
        s.m_nSeedLocation = 22;
        s.m_nSeedWeather = 33;
        s.m_nSeedSpreadDays = 44;
        s.m_csBPMapFile = Path("out/bp.asc");
        s.m_csBPMapTitle = "bp";
        s.m_csStatisticsFile = Path("out/stats.csv");
        s.m_csStatisticsTitle = "stats";
        s.m_csBurnIterationFile = Path("out/BI.csv");
        s.m_advFI.m_bAverage = 1;
        s.m_advFI.m_csAverageFile = Path("out/fi_mean.asc");
        s.m_advFI.m_bPercentile1 = 1;
        s.m_advFI.m_nPercentile1 = 90;
        s.m_advFI.m_csPercentile1File = Path("out/fi_p90.asc");
        // The outputs named above all lie in this folder, so it is made before the project is
        // saved, created again or run.
        std::system(("mkdir -p '" + Path("out") + "'").c_str());

        const std::string path = Path("project.asv");
        // EXPECT and not ASSERT: the ASSERT macros return without a value, which a function
        // returning a string cannot do. After a failed save the path is still returned.
        EXPECT_TRUE(doc.OnSaveDocument(path));
        return path;
    }

    // The JSON of a project file as `project dump` makes it.
    ProjectJson Dump(const std::string& path) {
        // Opens the file in a fresh document, so the JSON shows what was stored and nothing left
        // in memory by SaveProject.
        CASHVALEDoc doc(reporter);
        EXPECT_TRUE(doc.OnOpenDocument(path)) << Last();
        return ProjectToJson(doc);
    }

    std::string Last() const { return reporter.Messages().empty() ? "" : reporter.Messages().back(); }
};

std::string Joined(const std::vector<std::string>& messages) {
    std::string all;
    for (const std::string& m : messages) all += m + "\n";
    return all;
}

}  // namespace

// Follows one project through the chain original, JSON, created document, saved copy, JSON again,
// run. Each link feeds the next, so the steps that the rest depends on are ASSERTs and end the
// test.
TEST(ProjectText, dump_create_dump_is_stable_and_a_created_project_runs) {
    Fixture f("stable");
    const std::string original = f.SaveProject();
    const ProjectJson first = f.Dump(original);

    // Words, paths as stored and tables as arrays of objects.
    EXPECT_EQ(first["format_version"], 1);
    EXPECT_EQ(first["landscape"]["time_zone"], "-07:00");
    EXPECT_EQ(first["landscape"]["fuel_grid"], f.Path("fuel.asc"));
    EXPECT_EQ(first["burning_conditions"]["weather_selection"], "sequential");
    EXPECT_EQ(first["burning_conditions"]["hourly_adjustment"]["ffmc_method"], "lawson");
    EXPECT_EQ(first["burning_conditions"]["wind_direction_grids"][0]["sector"], "east");
    EXPECT_TRUE(first["burning_conditions"]["wind_speed_grids"].is_null());
    EXPECT_EQ(first["simulation"]["random_choice"], "redo_last_run");
    EXPECT_EQ(first["fire_growth"]["green_up_rules"][0]["green_up"], "off");
    EXPECT_EQ(first["fire_growth"]["burn_hours"][1]["distribution"]["rows"][1]["cumulative_percent"], 100.0);
    // The width is set as a float, and 0.1f widened to double is about 0.10000000149. The
    // comparison holds only if the dump writes the short decimal 0.1.
    EXPECT_EQ(first["landscape"]["firebreaks"][4]["width_m"], 0.1);
    const ProjectJson& lookup = first["landscape"]["fuel_lookup"];
    ASSERT_TRUE(lookup.is_object()) << "a changed lookup table is written";
    bool renamed = false;
    // Looks through all entries by name, so the test does not depend on the order of the table.
    for (const auto& e : lookup["entries"]) renamed = renamed || e["name"] == "Boreal spruce on north slopes";
    EXPECT_TRUE(renamed);

    CASHVALEDoc created(f.reporter);
    std::vector<std::string> messages;
    ASSERT_TRUE(ProjectFromJson(first, created, messages)) << Joined(messages);
    // Compares the finished texts, so the order of keys and the way numbers are written count as
    // well as the values.
    EXPECT_EQ(ProjectTextOf(ProjectToJson(created)), ProjectTextOf(first));

    // Saved, the created project is the file the program itself saves after opening the original (the
    // engine set-up takes the coordinates from the grids then), and it runs.
    const std::string copy = f.Path("created.asv"), resaved = f.Path("resaved.asv");
    ASSERT_TRUE(created.OnSaveDocument(copy));
    {
        CASHVALEDoc opened(f.reporter);
        ASSERT_TRUE(opened.OnOpenDocument(original));
        ASSERT_TRUE(opened.OnSaveDocument(resaved));
    }
    // Compared inside EXPECT_TRUE, so a difference does not print both files' raw bytes.
    EXPECT_TRUE(ReadFile(copy) == ReadFile(resaved)) << "the created project file differs";
    EXPECT_EQ(ProjectTextOf(f.Dump(copy)), ProjectTextOf(first));

    // Runs from the saved copy in a new document, so everything the run needs must have survived
    // both the JSON and the project file.
    CASHVALEDoc run(f.reporter);
    ASSERT_TRUE(run.OnOpenDocument(copy)) << f.Last();
    ASSERT_EQ(run.OnRun(), 1) << f.Last();
    EXPECT_TRUE(FileExists(f.Path("out/bp.asc")));
    EXPECT_TRUE(FileExists(f.Path("out/fi_p90.asc")));
    // the project asks for Lawson's diurnal FFMC, which the engine replaces: the run log says so
    EXPECT_NE(ReadFile(f.Path("out/bp.log")).find("the project asks for Lawson's diurnal method; the engine"),
              std::string::npos);
}

TEST(ProjectText, missing_keys_keep_a_new_project_and_the_default_lookup_table_is_not_written) {
    CRecordingReporter reporter;
    CASHVALEDoc fresh(reporter);
    fresh.OnNewDocument();
    CASHVALEDoc created(reporter);
    std::vector<std::string> messages;
    // The inner braces are one key and its value, so this is the object {"format_version": 1};
    // every other setting has to come from the defaults.
    ASSERT_TRUE(ProjectFromJson(ProjectJson{{"format_version", 1}}, created, messages)) << Joined(messages);
    const ProjectJson dump = ProjectToJson(created);
    EXPECT_EQ(ProjectTextOf(dump), ProjectTextOf(ProjectToJson(fresh)));
    EXPECT_FALSE(dump["landscape"].contains("fuel_lookup"));
    EXPECT_FALSE(dump["outputs"].contains("run_report"));  // named only when on
    // A new project already has one entry here, the one SaveProject changes through
    // m_aSpreadDays[0].
    EXPECT_EQ(dump["burning_conditions"]["spread_event_days"]["entries"].size(), 1u);

    // A name in 8-bit characters (a project made on another system) still dumps.
    created.m_seasons.Add("\xC9t\xE9", 1, "07/01");
    // Neither \xC9 nor \xE9 is valid UTF-8 in this place, so each becomes the replacement
    // character, the bytes EF BF BD, while the plain t between them stays.
    EXPECT_NE(ProjectTextOf(ProjectToJson(created)).find("\"name\": \"\xEF\xBF\xBDt\xEF\xBF\xBD\""), std::string::npos);
}

// Each module's values are refused with the message of its dialog (or of the text form), and nothing
// after the first refusal is looked at.
TEST(ProjectText, refusals_name_the_key_or_give_the_dialogs_message) {
    Fixture f("refusals");
    // One valid project serves all cases, so a refusal comes from the single change a case makes
    // to it.
    const ProjectJson base = f.Dump(f.SaveProject());
    struct Case {
        const char* what;
        std::function<void(ProjectJson&)> change;
        std::string expected;  // part of a message
    };
    // Some values are chosen to get past one check and fail another. 3000000000 is a whole number
    // but beyond a 32-bit int, and gets the same message as "ten". Zone code 7 is a valid
    // dictionary entry, but firezone.asc still holds 2, so the refusal names the grid.
    const Case cases[] = {
        {"format", [](ProjectJson& j) { j["format_version"] = 2; }, "format version 2 is not supported"},
        {"unknown key", [](ProjectJson& j) { j["dictionary"]["colour"] = "red"; }, "dictionary.colour: unknown key"},
        // a typo is named, with the key meant, before any check that its absence would upset
        {"typo", [](ProjectJson& j) { j["simulation"]["iteratons"] = j["simulation"]["iterations"]; },
         "simulation.iteratons: unknown key; did you mean \"iterations\"?"},
        {"typo in an element",
         [](ProjectJson& j) { j["outputs"]["fire_intensity"]["percentiles"][1]["percnt"] = 50; },
         "outputs.fire_intensity.percentiles[1].percnt: unknown key; did you mean \"percent\"?"},
        {"weather column",
         [&](ProjectJson& j) {
             // The temporary stream closes at the end of the statement, so the file is complete
             // before the project is read. Header and row both have 12 fields: the absence of wd
             // is the only thing wrong with the list.
             std::ofstream(f.Path("wx_nowd.csv")) << "season,wx_zone,temp,rh,ws,prec,ffmc,dmc,dc,bui,isi,fwi\n"
                                                     "1,1,26,25,18,0,91,40,320,60,11,28\n";
             j["burning_conditions"]["weather_lists"][0]["path"] = f.Path("wx_nowd.csv");
         },
         "burning_conditions.weather_lists[0]: Errors were detected in the fire weather list.  See " +
             f.Path("wx_nowd.csv") + ".log for details.\nThe fire weather list has no column \"wd\""},
        {"type", [](ProjectJson& j) { j["simulation"]["iterations"] = "ten"; },
         "simulation.iterations: expected a whole number"},
        {"range", [](ProjectJson& j) { j["simulation"]["iterations"] = 3000000000LL; },
         "simulation.iterations: expected a whole number"},
        {"word", [](ProjectJson& j) { j["simulation"]["run_mode"] = "fast"; },
         "simulation.run_mode: \"fast\" is not one of: iterations, single_fires, ignition_list"},
        {"median date", [](ProjectJson& j) { j["dictionary"]["seasons"][0]["median_date"] = "2/30"; },
         "One of the season median dates is invalid."},
        {"fuel grid", [&](ProjectJson& j) { j["landscape"]["fuel_grid"] = f.Path("nowhere.asc"); },
         "Unable to find FBP System fuel grid \n" + f.Path("nowhere.asc")},
        {"zone code", [&](ProjectJson& j) { j["dictionary"]["fire_zones"][1]["code"] = 7; },
         "landscape.fire_zone_grid: the zone grid " + f.Path("firezone.asc") + " was not kept"},
        {"time zone", [](ProjectJson& j) { j["landscape"]["time_zone"] = "+01:30"; },
         "landscape.time_zone: \"+01:30\" is not one of the program's time zones"},
        {"lookup", [](ProjectJson& j) { j["landscape"]["fuel_lookup"]["entries"][0]["fuel_type"] = "Z-9"; },
         "landscape.fuel_lookup.entries[0].fuel_type: \"Z-9\" is not an FBP System fuel type"},
        {"percent sum", [](ProjectJson& j) { j["ignitions"]["number_of_ignitions"]["distribution"]["rows"][0]["percent"] = 50.0; },
         "Error: cumulative percentage not equal to 100.0"},
        {"grid twice",
         [](ProjectJson& j) { j["ignitions"]["grids"].push_back(j["ignitions"]["grids"][0]); },
         "has already been selected."},
        {"grid season", [](ProjectJson& j) { j["ignitions"]["grids"][0]["season"] = 9; }, "Unable to resolve season."},
        {"rule twice",
         [](ProjectJson& j) { j["ignitions"]["restrictions"].push_back(j["ignitions"]["restrictions"][0]); },
         "This rule is already in the list."},
        {"rule code", [](ProjectJson& j) { j["ignitions"]["restrictions"][0]["cause"] = 5; },
         "ignitions.restrictions: an ignition restriction names"},
        {"by season", [](ProjectJson& j) { j["ignitions"]["by_season_cause_zone"]["entries"][0]["percent"] = 20.0; },
         "Error: cumulative percentage not equal to 100.0"},
        {"spread days", [](ProjectJson& j) { j["burning_conditions"]["spread_event_days"]["entries"][0]["constant"] = 0; },
         "spread-event days per fire must be an integer greater than zero."},
        {"wind grid", [&](ProjectJson& j) { j["burning_conditions"]["wind_direction_grids"][0]["path"] = f.Path("x.asc"); },
         "Error reading this wind grid: " + f.Path("x.asc")},
        {"hours", [](ProjectJson& j) { j["fire_growth"]["burn_hours"][0]["constant"] = 30; },
         "Please enter an integer between 1 and 24."},
        {"curing", [](ProjectJson& j) { j["fire_growth"]["grass_curing"][0]["percent"] = 120; }, "percent curing in Spring is not valid."},
        {"curing seasons", [](ProjectJson& j) { j["fire_growth"]["grass_curing"].erase(1); }, "There must be values for every season."},
        {"green-up conflict",
         [](ProjectJson& j) {
             // A copy of the existing rule with the opposite setting. An exact copy would be a
             // duplicate and not a conflict.
             ProjectJson rule = j["fire_growth"]["green_up_rules"][0];
             rule["green_up"] = "on";
             j["fire_growth"]["green_up_rules"].push_back(rule);
         },
         "conflicts with existing green-up rule."},
        {"iterations", [](ProjectJson& j) { j["simulation"]["iterations"] = 0; },
         "simulation.iterations: The number of iterations must be an integer greater than zero."},
        {"fire size", [](ProjectJson& j) { j["simulation"]["minimum_fire_size_ha"] = 0.5; },
         "The minimum fire size cannot be less than 1.00 ha."},
        {"auto-save", [](ProjectJson& j) { j["simulation"]["auto_save_interval"] = 5; },
         "The number of iterations for auto-save must be less than the total number of iterations."},
        {"auto-save of 0", [](ProjectJson& j) { j["simulation"]["auto_save_interval"] = 0; },
         "The number of iterations for auto-save must be greater than 1."},
        {"list mode", [](ProjectJson& j) { j["simulation"]["run_mode"] = "ignition_list"; }, "List of fire locations name is blank"},
        {"precision target", [](ProjectJson& j) { j["simulation"]["until_precision_pp"] = 150; },
         "simulation.until_precision_pp: The precision target must be a number of percentage points above 0"},
        {"percentile", [](ProjectJson& j) { j["outputs"]["fire_intensity"]["percentiles"][0]["percent"] = 101; },
         "Percentile field 1 is out of range."},
        {"outputs", [](ProjectJson& j) { j["outputs"]["bp_map"] = ""; }, "No file name is specified for the burn probability map."},
        {"perimeter format", [](ProjectJson& j) { j["outputs"]["perimeters"] = "/tmp/fires.kml"; },
         "outputs.perimeters: \"/tmp/fires.kml\": the perimeters are written as a shapefile"},
        {"no fuel grid",
         [](ProjectJson& j) {
             // The zone grids are switched off along with the fuel grid, so that the refusal is
             // about the projection, whose path is still set, and not about them.
             j["landscape"]["fuel_grid"] = "";
             j["landscape"]["fire_zone_grid"]["on"] = false;
             j["landscape"]["weather_zone_grid"]["on"] = false;
         },
         "landscape.projection: needs the FBP System fuel grid"},
    };
    for (const Case& c : cases) {
        // Each case changes its own copy, so no change carries over to the next.
        ProjectJson changed = base;
        c.change(changed);
        // New reporter and document for each case: a refused project may leave its document half
        // filled, and that must not reach the next one.
        CRecordingReporter reporter;
        CASHVALEDoc doc(reporter);
        std::vector<std::string> messages;
        EXPECT_FALSE(ProjectFromJson(changed, doc, messages)) << c.what;
        // Guards back() below, which is undefined on an empty vector. A failure here ends the
        // whole test, not just this case.
        ASSERT_FALSE(messages.empty()) << c.what;
        // Reading stops at the first refusal, so the last message is the one that belongs to the
        // change.
        EXPECT_NE(messages.back().find(c.expected), std::string::npos) << c.what << ": " << Joined(messages);
    }
}

// The precision grid and target, options of their own: read, kept and written only when set.
TEST(ProjectText, precision_options_are_written_only_when_set) {
    Fixture f("precision");
    ProjectJson j = f.Dump(f.SaveProject());
    // The fixture sets neither option, so both keys must be absent before the test adds them.
    EXPECT_FALSE(j["simulation"].contains("until_precision_pp"));
    EXPECT_FALSE(j["outputs"].contains("bp_precision"));
    j["simulation"]["until_precision_pp"] = 1.5;
    j["outputs"]["bp_precision"] = f.Path("bp_precision.tif");
    CRecordingReporter reporter;
    CASHVALEDoc doc(reporter);
    std::vector<std::string> messages;
    ASSERT_TRUE(ProjectFromJson(j, doc, messages)) << Joined(messages);
    EXPECT_EQ(doc.m_settings.m_dUntilPrecision, 1.5);
    EXPECT_EQ(doc.m_settings.m_csBPPrecisionFile, f.Path("bp_precision.tif"));
    const ProjectJson back = ProjectToJson(doc);
    EXPECT_EQ(back["simulation"]["until_precision_pp"], 1.5);
    EXPECT_EQ(back["outputs"]["bp_precision"], f.Path("bp_precision.tif"));
}

// The randomisation control decides the four "same" flags: redo sets them all, a new run clears them
// all, choosing per stream keeps them as written.
TEST(ProjectText, the_run_report_switch_is_read_and_written) {
    CRecordingReporter reporter;
    CASHVALEDoc doc(reporter);
    std::vector<std::string> messages;
    // Nested braces give {"outputs": {"run_report": true}} beside the version. The switch must be
    // true here, because the key is left out of the dump when it is off.
    ASSERT_TRUE(ProjectFromJson(ProjectJson{{"format_version", 1}, {"outputs", {{"run_report", true}}}}, doc, messages))
        << Joined(messages);
    EXPECT_EQ(doc.m_settings.m_bRunReport, 1);
    EXPECT_EQ(ProjectToJson(doc)["outputs"]["run_report"], true);
}

TEST(ProjectText, random_choice_sets_the_same_flags) {
    Fixture f("random_choice");
    const ProjectJson base = f.Dump(f.SaveProject());
    struct Case {
        const char* choice;
        // Value put under all four names in same_streams.
        bool written;
        // Value all four flags must have in the document afterwards.
        bool expected;
    };
    // The first two cases write the opposite of what they expect, so only the choice can bring
    // about the result. "per_stream" appears with true and with false to show that either value is
    // kept.
    for (const Case& c : {Case{"redo_last_run", false, true}, Case{"new_run", true, false}, Case{"per_stream", true, true},
                          Case{"per_stream", false, false}}) {
        ProjectJson j = base;
        j["simulation"]["random_choice"] = c.choice;
        for (const char* stream : {"fire_number", "location", "weather", "spread_days"})
            j["simulation"]["same_streams"][stream] = c.written;
        CRecordingReporter reporter;
        CASHVALEDoc doc(reporter);
        std::vector<std::string> messages;
        ASSERT_TRUE(ProjectFromJson(j, doc, messages)) << Joined(messages);
        const CModelSetting& s = doc.m_settings;
        for (bool same : {s.m_bSameFireNumber, s.m_bSameLocation, s.m_bSameWeather, s.m_bSameSpreadDays})
            EXPECT_EQ(same, c.expected) << c.choice << " " << c.written;
    }
}

TEST(ProjectText, command_line_creates_and_dumps) {
    Fixture f("command");
    const ProjectJson json = f.Dump(f.SaveProject());
    // the same text with the paths below the JSON file's folder relative to it
    ProjectJson relative = json;
    // A std::function, because the lambda has to call itself by name. It goes through objects and
    // arrays to every string and cuts the folder from those that start with it: dir/out/bp.asc
    // becomes out/bp.asc.
    std::function<void(ProjectJson&)> relate = [&](ProjectJson& j) {
        // rfind with position 0 looks only at the start of the string, so the folder's name
        // further inside a text does not count.
        if (j.is_string() && j.get<std::string>().rfind(f.dir + "/", 0) == 0)
            j = j.get<std::string>().substr(f.dir.size() + 1);
        if (j.is_structured())
            for (ProjectJson& e : j) relate(e);
    };
    relate(relative);
    ASSERT_EQ(relative["landscape"]["fuel_grid"], "fuel.asc");

    const std::string in = f.Path("in.json"), asv = f.Path("cli.asv"), out = f.Path("out.json");
    std::ofstream(in) << ProjectTextOf(json);
    std::string args[] = {"ashvale", "project", "create", in, "-o", asv, "--force"};
    // Holds pointers into the strings of args or dumpArgs, so it is filled again before a call
    // that needs other arguments. The seventh place is set only for the call with --force.
    char* argv[7];
    // Takes six of the seven arguments and so leaves out --force, which is not needed yet: the
    // folder is new and cli.asv does not exist.
    for (int i = 0; i < 6; ++i) argv[i] = args[i].data();
    ASSERT_EQ(app::RunCommandLine(6, argv), 0);
    // a dumped project moves with its folder: the paths below it are written relative to it
    std::string dumpArgs[] = {"ashvale", "project", "dump", asv, "-o", out};
    for (int i = 0; i < 6; ++i) argv[i] = dumpArgs[i].data();
    ASSERT_EQ(app::RunCommandLine(6, argv), 0);
    // The JSON that went in had full paths, yet the dump must equal the relative form, since
    // out.json and the project lie in the same folder as the inputs.
    EXPECT_EQ(ReadFile(out), ProjectTextOf(relative));

    // Relative paths are the JSON file's, whatever the working folder. An existing project file is
    // overwritten only with --force.
    std::ofstream(in) << ProjectTextOf(relative);
    // Back to the create arguments after the dump, again without --force. Now cli.asv exists, so
    // the command must refuse with status 1.
    for (int i = 0; i < 6; ++i) argv[i] = args[i].data();
    EXPECT_EQ(app::RunCommandLine(6, argv), 1);
    for (int i = 0; i < 7; ++i) argv[i] = args[i].data();
    ASSERT_EQ(app::RunCommandLine(7, argv), 0);
    CRecordingReporter reporter;
    CASHVALEDoc doc(reporter);
    ASSERT_TRUE(doc.OnOpenDocument(asv));
    // TempDir() may end in a slash, which leaves a double one in f.dir. Normalising removes it, so
    // the expected paths have the form of those resolved from the JSON file's folder.
    auto inFolder = [&](const std::string& name) { return std::filesystem::path(f.Path(name)).lexically_normal().string(); };
    EXPECT_EQ(doc.m_landscape.m_fuelGrid.m_csPath, inFolder("fuel.asc"));
    EXPECT_EQ(doc.m_aWeatherFiles[0]->m_csPath, inFolder("wx.csv"));
    // Checks a path in a subfolder as well, and one that is an output and not an input.
    EXPECT_EQ(doc.m_settings.m_csBPMapFile, inFolder("out/bp.asc"));

    // An empty object is no project.
    std::vector<std::string> messages;
    ProjectJson parsed;
    // No file p.json is needed: the text is passed in directly and the name serves the message.
    EXPECT_FALSE(ParseProjectText("{ }", "p.json", parsed, messages));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].rfind("p.json: the text holds no project (an empty object)", 0), 0u) << messages[0];

    // Bad JSON: a refusal naming the file, non-zero status, nothing written.
    std::ofstream(in) << "{\"format_version\": 1,";
    const std::string bad = f.Path("bad.asv");
    // Changing the string may move its characters, so the pointer to the old path in argv must not
    // be used any more; the loop below takes all of them afresh.
    args[5] = bad;
    for (int i = 0; i < 6; ++i) argv[i] = args[i].data();
    EXPECT_NE(app::RunCommandLine(6, argv), 0);
    // bad.asv is a name not used before in this test, so if the file exists it was this refused
    // command that wrote it.
    EXPECT_FALSE(FileExists(bad));
}
