// Ashvale tests - the run log's settings report
#include <gtest/gtest.h>

#include "conditions/SpreadDayInfo.h"
#include "engine/FireGrowthModule.h"
#include "project/Cause.h"
#include "project/ModelSetting.h"
#include "project/Season.h"
#include "project/SelectListInfo.h"
#include "project/ZoneLookup.h"
#include "simulation/RunLogReport.h"

namespace ashvale {
namespace {

// The smallest project the report can describe. The inputs hold pointers to the members, so a test
// may change settings or zones after construction and the next report shows it; a copied Project
// would still read the original's members.
struct Project {
    Project() : fireGrowth(seasons, fireZones)
    {
        seasons.Add("Spring", 1, "05/01");
        seasons.Add("Summer", 2, "07/15");
        causes.Add("Lightning", 1);
        fireZones.Add("North", 4);
        weatherZones.Add("DEFWEATHER", -1);
        // The curing is reset from the season list, so this comes after both seasons are in. The
        // module itself was constructed while that list was still empty.
        fireGrowth.ResetCuring(seasons);
        CSpreadDayInfo days;
        days.m_nConstant = 2;
        spreadDays.push_back(days);
        settings.m_csBPMapFile = "/runs/bp.asc";
        settings.m_csStatisticsFile = "/runs/stats.csv";
        settings.m_nIterations = 30;
        // An interval of -1 means auto-save is off; the conditional test shows that 0 is reported
        // the same way.
        settings.m_nAutoSaveInterval = -1;
        in.engineVersion = "Caldrix 1.0.0";
        in.engineVersionDetail = "built today";
        in.projectPath = "/runs/p.asv";
        in.seasons = &seasons;
        in.causes = &causes;
        in.fireZones = &fireZones;
        in.weatherZones = &weatherZones;
        in.fuelGridPath = "/data/fuel.asc";
        in.projectionPath = "/data/fuel.prj";
        in.cellSize = 100.0;
        in.columns = 3;
        in.rows = 2;
        in.timeZoneSeconds = -1;
        in.spreadDays = &spreadDays;
        in.fireGrowth = &fireGrowth;
        in.selections = &selections;
        in.settings = &settings;
        in.ignitionGridsDescription = "\t\tspatially random\n";
    }
    // Members are initialised in the order they are declared, so the seasons and fire zones must
    // stay above fireGrowth, whose constructor takes them.
    CSeason seasons;
    CCause causes;
    CZoneLookup fireZones, weatherZones;
    CFireGrowthModule fireGrowth;
    std::vector<CSpreadDayInfo> spreadDays;
    CSelectListInfo selections;
    CModelSetting settings;
    SettingsReportInputs in;
};

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// Pins the wording, tabs and blank lines of a plain project's report, since the run log carries
// this text as it is.
TEST(RunLogReport, head_dictionary_and_landscape_lines)
{
    Project p;
    const std::string r = BuildSettingsReport(p.in);
    // The match is allowed at position 0 only, so nothing may come before the version lines. The
    // engine's version and its detail are joined by a comma, and each dictionary line begins with
    // the code, not the name.
    EXPECT_EQ(r.rfind("Ashvale version:\t4.7.4, January 30, 2018\nCaldrix version:\tCaldrix 1.0.0, built today\n\n"
                      "Project:\n\t/runs/p.asv\n\nDictionary:\n\tSeasons\n\t\t1 Spring 05/01\n\t\t2 Summer 07/15\n"
                      "\tCauses\n\t\t1 Lightning\n\tFire zones\n\t\t4 North\n\nLandscape settings:\n",
                      0),
              0u)
        << r;
    EXPECT_FALSE(Contains(r, "\tWeather zones\n"));  // only the default entry: no heading
    EXPECT_TRUE(Contains(r, "\tElevation:\n\t\tnone\n"));
    // The size is the extent of the landscape and not of a cell: 3 columns and 2 rows of 100 m
    // give 300.00 and 200.00.
    EXPECT_TRUE(Contains(r, "\tColumns and rows:\n\t\t3, 2\n\tGrid size (m,m):\n\t\t300.00, 200.00\n"));
    // An offset of -1 second rounds to zero at one decimal, but the minus sign is kept, hence -0.0
    // after a space.
    EXPECT_TRUE(Contains(r, "\tTime zone offset:\n\t\t -0.0\n\nIgnitions module settings:\n"));
    EXPECT_TRUE(Contains(r, "\tIgnition locations:\n\t\tspatially random\n"
                            "\tNumber of ignitions per iteration (constant):\n\t\t1\n"));
    EXPECT_TRUE(Contains(r, "\tSpread-event day(s) for all zones constant:\n\t\t2\n"));
    EXPECT_TRUE(Contains(r, "\tWind direction grids:\n\t\tnone\n\tWind speed grids:\n\t\tnone\n"));
    EXPECT_TRUE(Contains(r, "\tGreen-up:\n\t\tno rules\n\tGrass fuel load:\n\t\t3.500000\n"));
    EXPECT_TRUE(Contains(r, "\tAuto-save:\n\t\toff\n\tRandom control:\n\t\tdo a new run\n"));
    EXPECT_TRUE(Contains(r, "\tOutput map format:\n\t\tPercentage (burn probability)\n"));
    const std::string tail = "\n\tStatistics table:\n\t\t/runs/stats.csv\n\nSpecialized outputs:\n\tFBP System outputs:\n";
    // Taking the smaller length keeps the start position from wrapping round when the report is
    // shorter than the expected tail; the comparison then fails normally instead of substr
    // throwing.
    EXPECT_EQ(r.substr(r.size() - std::min(r.size(), tail.size())), tail);  // nothing chosen: nothing listed
}

// Turns on the parts that the plain project leaves out and swaps the zones: the weather zones now
// hold a real entry, and the fire zones just the default one.
TEST(RunLogReport, conditional_blocks)
{
    Project p;
    p.weatherZones.Clear();
    p.weatherZones.Add("Coast", 7);
    p.fireZones.Clear();
    p.fireZones.Add("DEFZONE", -1);
    p.in.hasWindDirectionGrids = true;
    p.in.windDirectionGrids = {{"n.asc", 0}, {"e.asc", 90}, {"s.asc", 180}};
    p.in.seasonCauseZoneDistributionOn = true;
    p.in.seasonCauseZoneDistributionReport = "\t\ttable\n";
    // Run mode 2 takes the fires from a list. The season, cause and zone distribution is switched
    // on above, yet must stay out of the report in this mode.
    p.settings.m_nRunMode = 2;
    p.settings.IgnitionListFile() = "/lists/points.csv";
    // Choice 2 reports each stream by its own flag. Weather alone is set to repeat, so its line
    // says the same weather while fire numbers and locations are new.
    p.settings.m_nRandomChoice = 2;
    p.settings.m_bSameWeather = true;
    p.settings.m_nAutoSaveInterval = 0;
    p.settings.m_advFI.m_bAverage = 1;
    p.settings.m_advFI.m_csAverageFile = "a.asc";
    p.settings.m_advFI.m_bPercentile2 = 1;
    p.settings.m_advFI.m_nPercentile2 = 90;
    p.settings.m_advFI.m_csPercentile2File = "p.asc";
    p.settings.m_csReplayListFile = "r.csv";
    const std::string r = BuildSettingsReport(p.in);
    // The weather zones follow the causes directly in the expected text, which also proves that
    // the fire zones with their default entry got no heading.
    EXPECT_TRUE(Contains(r, "\tCauses\n\t\t1 Lightning\n\tWeather zones\n\t\t7 Coast\n\nLandscape"));
    // The list was given as /lists/points.csv, but the report names the file without its folder.
    EXPECT_TRUE(Contains(r, "\tList of fire locations: points.csv\n\nBurning"));
    EXPECT_FALSE(Contains(r, "Distribution of ignitions"));  // run mode 2
    // One unbroken text checks that the grids keep their order and that the next heading follows
    // the third one at once.
    EXPECT_TRUE(Contains(r, "\t\tFilename: n.asc Direction 0\n\t\tFilename: e.asc Direction 90\n"
                            "\t\tFilename: s.asc Direction 180\n\tWind speed grids:\n"));
    EXPECT_TRUE(Contains(r, "\t\tstreams:\n\t\tNumber of fires per iteration use new numbers.\n"
                            "\t\tIgnition locations use new locations.\n"
                            "\t\tDaily fire weather use the same weather.\n"));
    EXPECT_TRUE(Contains(r, "\tAuto-save:\n\t\toff\n"));
    EXPECT_TRUE(Contains(r, "\tFBP System outputs:\n\t\tFire intensity average table: a.asc\n"
                            "\t\tFire intensity percentile 90 table: p.asc\n\tReplay ignition list:\n\t\tr.csv\n"));

    // The same project in mode 0 now shows the table, so its absence before came from the run mode
    // and not from the switch or the text.
    p.settings.m_nRunMode = 0;
    EXPECT_TRUE(Contains(BuildSettingsReport(p.in),
                         "\tDistribution of ignitions by season, cause, and fire zone :\n\t\ttable\n\n"));
}

}  // namespace
}  // namespace ashvale
