// Ashvale - application shell: the demo project
#include "app/DemoProject.h"

#include <filesystem>

#include "landscape/MappedInputs.h"
#include "landscape/ZoneGridLoader.h"
#include "platform/Archive.h"
#include "platform/Reporter.h"
#include "project/DictionaryFile.h"
#include "document/ASHVALEDoc.h"

namespace ashvale::app {

namespace {

// Collects the messages the project's own rules show while the demo is assembled.
class CollectingReporter : public CQuitState {
public:
    // Joins the messages with line feeds, so that WriteDemoProject can add the reasons for a
    // refusal to its error text.
    void MessageBox(const std::string& text, Kind) override { messages += (messages.empty() ? "" : "\n") + text; }
    void SetStatusText(const std::string&) override {}
    std::string messages;
};

// `out` is put straight in front of the names, so it must be empty or end with a slash: "outputs/"
// and "fi" give "outputs/fi_mean.asc". Without `raw` the raw file name is left as it was.
void AllStatistics(CAdvFileCollection& c, const std::string& out, const std::string& name, bool raw) {
    c.m_bAverage = c.m_bMinimum = c.m_bMaximum = c.m_bMedian = 1;
    c.m_csAverageFile = out + name + "_mean.asc";
    c.m_csMinimumFile = out + name + "_min.asc";
    c.m_csMaximumFile = out + name + "_max.asc";
    c.m_csMedianFile = out + name + "_median.asc";
    c.m_bPercentile1 = c.m_bPercentile2 = 1;
    c.m_csPercentile1File = out + name + "_p50.asc";
    // The percentile and the number in the file name are set separately and have to be kept alike.
    c.m_nPercentile1 = 50;
    c.m_csPercentile2File = out + name + "_p90.asc";
    c.m_nPercentile2 = 90;
    c.m_bRaw = raw ? 1 : 0;
    if (raw) c.m_csRawFile = out + name + "_raw.csv";
}

}  // namespace

void SwitchEveryOutputOn(CModelSetting& s, const std::string& outputFolder) {
    // Adds the slash that the names below rely on: "outputs" becomes "outputs/". An empty folder
    // stays empty, which gives relative names instead of files in the root folder.
    const std::string out = outputFolder.empty() || outputFolder.back() == '/' ? outputFolder : outputFolder + "/";
    s.m_csBPMapFile = out + "bp.asc";
    s.m_csBPMapTitle = "bp";
    s.m_csStatisticsFile = out + "statistics.csv";
    s.m_csStatisticsTitle = "statistics";
    s.m_csBurnIterationFile = out + "BI.csv";
    s.m_csPerimeterFile = out + "FF.shp";
    s.m_csReplayListFile = out + "_Replay.csv";
    AllStatistics(s.m_advFI, out, "fi", true);
    AllStatistics(s.m_advROS, out, "ros", false);
    AllStatistics(s.m_advCFC, out, "cfc", false);
    AllStatistics(s.m_advSFC, out, "sfc", false);
    AllStatistics(s.m_advCFB, out, "cfb", false);
    AllStatistics(s.m_advTFC, out, "tfc", false);
}

// Fills the document from the input files in a fixed order: the dictionary first, since the curing
// values, the zone grids and the burn hours are set up from its seasons and zones, then the
// landscape, ignitions, burning conditions and settings. On a failure it returns at once and
// leaves the document partly filled, so the caller must not save it.
bool AssembleDemoProject(CASHVALEDoc& doc, const DemoInputFiles& files, const DemoOptions& options,
                         const std::string& outputFolder, std::string& error) {
    IReporter& reporter = doc.Reporter();
    const std::string out = outputFolder.empty() || outputFolder.back() == '/' ? outputFolder : outputFolder + "/";
    auto fail = [&](const std::string& what) {
        error = what;
        return false;
    };
    doc.OnNewDocument();
    try {
        ImportDictionaryFile(files.dictionary, {doc.m_seasons, doc.m_causes, doc.m_fireZones, doc.m_weatherZones});
    } catch (const CArchiveException& e) {
        return fail(std::string("dictionary: ") + e.what());
    }
    // Has to follow the import, because the curing entries are reset for the seasons just read.
    doc.m_pFireGrowth->ResetCuring(doc.m_seasons);
    doc.m_pFireGrowth->ResetBurnHours();

    // The landscape, through the mapped-inputs rules.
    MappedInputs fields;
    fields.fuelPath = files.fuelGrid;
    fields.projectionPath = files.projection;
    fields.elevationPath = files.elevationGrid;
    fields.fireZonePath = files.fireZoneGrid;
    fields.weatherZonePath = files.weatherZoneGrid;
    ZoneGridChoice zones;
    if (!AcceptMappedInputs(fields, doc.m_landscape, doc.m_fuelLookup, reporter, zones))
        return fail("the landscape grids were refused");
    // The accepted paths and flags go into the ignition table before the two slots are built from
    // these same members.
    doc.m_ignitionTable.m_csFireZoneGridFile = zones.fireZonePath;
    doc.m_ignitionTable.m_bFireZoneGrid = zones.fireZonePresent;
    doc.m_ignitionTable.m_csWeatherZoneGridFile = zones.weatherZonePath;
    doc.m_ignitionTable.m_bWeatherZoneGrid = zones.weatherZonePresent;
    ZoneGridSlot weather{doc.m_pWeatherZoneGrid, doc.m_ignitionTable.m_bWeatherZoneGrid,
                         doc.m_ignitionTable.m_csWeatherZoneGridFile, doc.m_weatherZones};
    ZoneGridSlot fire{doc.m_pFireZoneGrid, doc.m_ignitionTable.m_bFireZoneGrid,
                      doc.m_ignitionTable.m_csFireZoneGridFile, doc.m_fireZones};
    LoadZoneGrids(doc.m_landscape.m_fuelGrid.m_pRaster.get(), weather, fire, reporter, false);
    // The outcome of the loading is read from the grid pointers: one that is still null means its
    // zone grid was not taken.
    if (!doc.m_pFireZoneGrid || !doc.m_pWeatherZoneGrid) return fail("the zone grids were refused");
    doc.m_landscape.m_dLatitude = 49.45;
    doc.m_landscape.m_dLongitude = -92.70;
    doc.m_landscape.m_dDefaultElevation = 420.0;
    doc.m_nTimeZone = -6 * 3600;  // CST

    // Ignition grids by season and cause.
    for (const DemoInputFiles::IgnitionGrid& g : files.ignitionGrids) {
        // The index returned by the insertion is used to reach the new grid, and the grid is
        // activated only once its file has been read.
        const int index = doc.m_ignitionGrids.InsertGrid(g.path, g.name, g.season, g.cause);
        CIgnitionGrid& grid = doc.m_ignitionGrids.Grid(index);
        if (grid.ReadGrid(g.path) != CAsciiGrid::kReadOk) return fail("cannot read " + g.path);
        grid.m_fileName = g.path;
        doc.m_ignitionGrids.ActivateGrid(index);
    }

    // Burning conditions.
    if (!doc.m_fireNumTable.ImportFile(files.fireNumbers)) return fail("cannot read " + files.fireNumbers);
    doc.m_selections.m_bIgnitionsByDistribution = 1;
    // Needs at least one entry in the list; front() on an empty vector is undefined.
    CSpreadDayInfo& days = doc.m_aSpreadDays.front();
    if (!days.ImportFile(files.spreadDays)) return fail("cannot read " + files.spreadDays);
    days.m_bUseDistribution = 1;
    days.m_nConstant = 1;
    auto weatherInfo = std::make_unique<CWeatherInfo>();
    weatherInfo->SetPath(files.weatherList);
    doc.m_aWeatherFiles.push_back(std::move(weatherInfo));
    doc.m_selections.m_nWeatherListIndex = 0;
    doc.m_selections.m_nWeatherSelectionMethod = 0;

    CFireGrowthModule& growth = *doc.m_pFireGrowth;
    growth.m_bSameHoursAllSeasons = 0;
    // Emptied first, so that the list ends up with just the entries imported here, one per season.
    growth.m_aBurnHours.clear();
    // Seasons and files are paired by position, not by code, and the loop ends with the shorter
    // list. The first season gets the spring table and the second the summer table, each entry
    // then taking its season's own code.
    for (int i = 0; i < doc.m_seasons.Count() && i < static_cast<int>(files.burnHours.size()); ++i) {
        CBurnHoursInfo hours;
        const std::string& file = files.burnHours[static_cast<size_t>(i)];
        if (!hours.ImportFile(file)) return fail("cannot read " + file);
        hours.m_bUseDistribution = 1;
        hours.m_nConstant = 6;
        hours.m_nSeason = doc.m_seasons.CodeAt(i);
        growth.m_aBurnHours.push_back(std::move(hours));
    }
    // Season 1, spring, gets 60 and every other season 85.
    for (auto& curing : growth.m_aCuring) curing.m_nValue = curing.m_nSeason == 1 ? 60 : 85;

    // The simulation and every output.
    CModelSetting& s = doc.m_settings;
    s.m_nIterations = options.iterations;
    s.m_dMinFireSize = 1.0;
    // Saves about five times per run: 100 iterations give an interval of 20. With fewer than 5 the
    // division yields 0, which is raised to 1.
    s.m_nAutoSaveInterval = std::max(1, options.iterations / 5);
    // The stored seeds, reused by every stream: every run of the demo draws the same fires.
    s.m_nRandomChoice = 0;
    s.m_bSameFireNumber = s.m_bSameLocation = s.m_bSameWeather = s.m_bSameSpreadDays = true;
    s.m_nSeedFireNumber = 20180130;
    s.m_nSeedLocation = 7113;
    s.m_nSeedWeather = 4242;
    s.m_nSeedSpreadDays = 99991;
    SwitchEveryOutputOn(s, out);

    return true;
}

std::vector<std::string> DemoProjectFiles(const std::string& dir) {
    std::vector<std::string> files = DemoInputFilesIn(dir).All();
    std::error_code ec;
    // The project file must stay last, because WriteDemoProject takes its path with back().
    files.push_back((std::filesystem::absolute(dir, ec) / "demo.asv").string());
    return files;
}

// Writes the inputs first, since assembling the project reads them back from disk, then creates
// the output folder, fills a document and saves it. A failure at any step returns false with
// `error` set, and files already written stay.
bool WriteDemoProject(const std::string& dirText, const DemoOptions& options, std::string& projectPath,
                      std::string& error) {
    DemoInputFiles files;
    if (!WriteDemoInputs(dirText, options.size, files, error)) return false;
    std::error_code ec;
    const std::filesystem::path dir = std::filesystem::absolute(dirText, ec);
    std::filesystem::create_directories(dir / "outputs", ec);
    if (ec || !std::filesystem::is_directory(dir / "outputs")) {
        error = "cannot create the folder " + (dir / "outputs").string() + (ec ? ": " + ec.message() : "");
        return false;
    }

    // Declared before the document, which is given this reporter, so that it is destroyed after
    // it.
    CollectingReporter reporter;
    CASHVALEDoc doc(reporter);
    doc.m_bBatch = 1;  // assembled unattended: the engine is not needed to write the file
    if (!AssembleDemoProject(doc, files, options, (dir / "outputs").string(), error)) {
        // Turns "the landscape grids were refused" into a text that also carries the messages
        // shown on the way.
        if (!reporter.messages.empty()) error += ": " + reporter.messages;
        return false;
    }
    // Set before saving, so the caller has the path even when the save fails; after an earlier
    // failure it is unchanged.
    projectPath = DemoProjectFiles(dirText).back();
    if (!doc.OnSaveDocument(projectPath)) {
        error = "cannot write " + projectPath;
        return false;
    }
    return true;
}

}  // namespace ashvale::app
