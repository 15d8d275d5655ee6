// Ashvale - project document: the Run command and the settings report
#include <algorithm>
#include <filesystem>
#include <functional>
#include <future>
#include <system_error>
#include <vector>

#include "conditions/DiurnalParameters.h"
#include "conditions/GreenupRules.h"
#include "engine/CaldrixComponent.h"
#include "outputs/PerimeterShapeFile.h"
#include "platform/Paths.h"
#include "platform/MessageFormat.h"
#include "platform/OwnThread.h"
#include "platform/ProgramVersion.h"
#include "platform/Reporter.h"
#include "document/ASHVALEDoc.h"

#include <future>
#include <system_error>
#include "simulation/MpiGroup.h"
#include "document/DocumentStrings.h"
#include "simulation/SimulationStrings.h"
#include "landscape/LandscapeStrings.h"
#include "project/DictionaryStrings.h"
#include "simulation/RunRecord.h"
#include "simulation/RunLogReport.h"
#include "simulation/RunCommand.h"
#include "document/ProjectFileStrings.h"

namespace ashvale {

namespace {

std::string FuelTypeName(const CFuelLookup& lookup, int32_t code) {
    // FuelTypeOf's own result is not looked at; a code it writes no name for gives an empty
    // string.
    std::string name;
    lookup.FuelTypeOf(code, name);
    return name;
}

// The first zone code of a list (-1 for an empty list).
int32_t FirstCode(const CZoneLookup& zones) {
    // The preset -1 is what an empty list returns. A list that starts with the entry -1 gives the
    // same answer, which is why HasZones tests for emptiness first.
    int32_t code = -1;
    zones.CodeAt(0, code);
    return code;
}

// The lookup table's answer to "is this code a fuel?", asked once per code of the table: the run asks
// it of every cell of the fuel grid, and the table does not change during a run.
std::function<bool(int32_t)> BurnableCodes(const CFuelLookup& lookup) {
    // The returned function owns its data and keeps no reference to the lookup. It is a snapshot,
    // so a change to the table needs a new call.
    std::vector<int32_t> fuels;
    for (const _tag_fuel_Struct* entry : lookup.EntriesInOrder())
        if (lookup.IsFuel(entry->m_nGridValue)) fuels.push_back(entry->m_nGridValue);
    // Sorted order gives the lowest and highest code at the two ends, and binary_search depends on
    // it.
    std::sort(fuels.begin(), fuels.end());
    const int32_t low = fuels.empty() ? 0 : fuels.front();
    // Worked in 64 bits because the distance between two 32-bit codes may not fit in 32. The fuels
    // 1, 3 and 7 give low 1 and span 7; no fuels give span 0.
    const int64_t span = fuels.empty() ? 0 : int64_t{fuels.back()} - low + 1;
    // Beyond 1,048,576 codes from lowest to highest, a table with a byte per code would grow too
    // large for what it holds, so the sorted list is searched instead.
    if (span > (int64_t{1} << 20))
        return [fuels](int32_t code) { return std::binary_search(fuels.begin(), fuels.end(), code); };
    // One byte per code, so at most 1 MiB. With no fuels the table is empty and each code is
    // answered with false.
    std::vector<unsigned char> burnable(static_cast<size_t>(span), 0);
    for (int32_t code : fuels) burnable[static_cast<size_t>(code - low)] = 1;
    // With the fuels 1, 3 and 7, bytes 0, 2 and 6 are set. Code 3 looks at byte 2 and is a fuel,
    // code 5 finds byte 4 clear, and codes 0 and 9 give positions -1 and 8, which the range tests
    // turn away before the table is read.
    return [burnable = std::move(burnable), low](int32_t code) {
        const int64_t at = int64_t{code} - low;
        return at >= 0 && at < static_cast<int64_t>(burnable.size()) && burnable[static_cast<size_t>(at)] != 0;
    };
}

// A zone list holding only the entry -1 means "no zones".
bool HasZones(const CZoneLookup& zones) {
    // The entry -1 beside other codes still counts as having zones; it must stand alone to mean
    // none.
    return !zones.IsEmpty() && !(zones.Count() == 1 && FirstCode(zones) == -1);
}

}  // namespace

// Much of the result is pointers into this document and functions that capture it, so the document
// has to outlive it and the objects pointed to must not be replaced during the run. The method is
// not const because it also writes the projection onto the fuel raster.
CSimulationInputs CASHVALEDoc::SimulationInputs() {
    CSimulationInputs in;
    in.settings = &m_settings;
    in.selections = &m_selections;
    in.engine = m_engine.Engine();
    in.reporter = &m_reporter;

    const CAsciiGrid* fuel = m_landscape.m_fuelGrid.m_pRaster.get();
    in.fuelGrid = fuel;
    in.fuelCodes = m_landscape.m_fuelGrid.m_aValues;
    // fuelNames runs parallel to fuelCodes: the name at an index belongs to the code at the same
    // index.
    for (int32_t code : in.fuelCodes) in.fuelNames.push_back(FuelTypeName(m_fuelLookup, code));
    // A zone grid that is loaded but switched off is passed as null. generateIgnitionTable in
    // RunCommand applies the same test, so the ignition table and the simulation agree on which
    // zones are in use.
    in.fireZoneGrid = m_ignitionTable.m_bFireZoneGrid ? m_pFireZoneGrid.get() : nullptr;
    in.weatherZoneGrid = m_ignitionTable.m_bWeatherZoneGrid ? m_pWeatherZoneGrid.get() : nullptr;
    in.hasFireZones = HasZones(m_fireZones);
    in.hasWeatherZones = HasZones(m_weatherZones);
    in.projectionText = m_landscape.ProjectionText();
    // Every grid of the outputs is made from the fuel raster and carries its reference system.
    if (m_landscape.m_fuelGrid.m_pRaster) m_landscape.m_fuelGrid.m_pRaster->m_projection = in.projectionText;
    in.latitude = m_landscape.m_dLatitude;
    in.longitude = m_landscape.m_dLongitude;
    in.defaultElevation = m_landscape.m_dDefaultElevation;
    in.timeZone = m_nTimeZone;

    in.isBurnable = BurnableCodes(m_fuelLookup);
    in.nonFuelCode = m_fuelLookup.m_nNonFuelValue;
    in.waterCode = m_fuelLookup.m_nWaterValue;
    in.fuelColours.m_nNonFuelCode = m_fuelLookup.m_nNonFuelValue;
    in.fuelColours.m_nWaterCode = m_fuelLookup.m_nWaterValue;
    m_fuelLookup.ColourOf(m_fuelLookup.m_nNonFuelValue, in.fuelColours.m_nonFuelColour);
    m_fuelLookup.ColourOf(m_fuelLookup.m_nWaterValue, in.fuelColours.m_waterColour);
    in.o1aVariants = &m_fuelLookup.m_mapO1aVariants;
    in.o1bVariants = &m_fuelLookup.m_mapO1bVariants;

    in.sampleFireNumber = [this](double percent) { return m_fireNumTable.Sample(percent); };
    // Copies a draw into the caller's cell. When the table finds nothing, the function returns
    // false and the cell keeps its earlier contents.
    in.sampleIgnitionTable = [this](double percent, IgnitionTableCell& cell) {
        const IgnitionDraw draw = m_ignitionTable.SampleCell(percent);
        if (!draw.m_bFound) return false;
        cell.blockRow = draw.m_nRow;
        cell.blockColumn = draw.m_nColumn;
        cell.weatherZone = draw.m_nWeatherZone;
        cell.fireZone = draw.m_nFireZone;
        cell.cause = draw.m_nCause;
        cell.season = draw.m_nSeason;
        return true;
    };
    in.ignitionTableCellSize = m_ignitionTable.m_cellsize;
    // Without rules isRestricted stays an empty std::function, which throws when called, so its
    // user has to test it first.
    if (m_pIgnitionRules && !m_pIgnitionRules->IsEmpty()) {
        // The function holds a bare pointer; m_pIgnitionRules keeps ownership and must not be
        // reset while the inputs are in use.
        const CFuelRules* rules = m_pIgnitionRules.get();
        in.isRestricted = [rules](int season, int cause, int fuelCode, int zone) {
            return rules->IsRestricted(season, cause, fuelCode, zone);
        };
    }

    in.weather = &m_weather;
    in.spreadDays = &m_aSpreadDays;
    in.fireGrowth = m_pFireGrowth.get();
    in.medianDate = [this](int season) {
        std::string date;
        m_seasons.MedianDateOfCode(season, date);
        return date;
    };
    // The test keeps CodeAt from being asked for the first entry of an empty list; 0 stands in for
    // it.
    in.firstSeason = m_seasons.IsEmpty() ? 0 : m_seasons.CodeAt(0);
    in.windDirectionGrids = m_pWindDirGrids != nullptr;
    in.windSpeedGrids = m_pWindSpeedGrids != nullptr;

    // The engine grows each fire on one thread (its Dijkstra front is one sequence of arrivals, and the
    // part of a fire that could go side by side, the fire behaviour of its cells, is about a quarter of
    // it), so the engine threads process control grants each worker go to more fires at once: a run
    // uses workers x engine threads cores, and its results do not depend on how many fires grow at once.
    in.workers = std::max(1, m_nWorkers) * std::max(1, m_nEngineThreads);
    in.sharedStreamOrder = m_bSharedStreamOrder;
    in.runLogInLanguage = m_bRunLogInLanguage;
    // The threads are already multiplied into `workers` and are passed here separately as well.
    // With 4 workers and 2 engine threads, `workers` is 8 and this is 2; a setting of zero or less
    // counts as 1 in both.
    in.engineThreads = std::max(1, m_nEngineThreads);
    in.appendRunLog = [this](const std::string& text) { m_runLog.Append(text); };
    return in;
}

namespace {

// Makes the folder of every output the run writes (and so of the run log beside the map), so that a
// project whose output folder does not exist yet still writes everything it names.
void MakeOutputFolders(const std::vector<std::string>& folders) {
    // An existing folder is no error. A failure is not reported here: checkOutputPaths probes the
    // same folders with FolderWritable and puts the reason into its message.
    for (const std::string& folder : folders) {
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
    }
}

}  // namespace

// An empty result means that none of the four lists is empty. Otherwise the names come in the
// fixed order below, joined by commas, as in "seasons, fire zones" for two empty lists.
std::string CASHVALEDoc::EmptyDictionaryLists() const {
    std::string names;
    auto add = [&names](bool empty, const std::string& name) {
        if (empty) names += (names.empty() ? "" : ", ") + name;
    };
    add(m_seasons.IsEmpty(), DictionaryText(IDS_DICT_SEASONS));
    add(m_causes.IsEmpty(), DictionaryText(IDS_DICT_CAUSES));
    add(m_fireZones.IsEmpty(), DictionaryText(IDS_DICT_FIRE_ZONE_LIST));
    add(m_weatherZones.IsEmpty(), DictionaryText(IDS_DICT_WEATHER_ZONE_LIST));
    return names;
}

// Returns a message when no value of the fuel grid is anything but water or non-fuel; the first
// other value ends the search. A missing grid gives an empty string, since RunCheckFailures and
// RunCommand report that case separately.
std::string CASHVALEDoc::UnburnableLandscape() const {
    if (!m_landscape.HasFuelGrid()) return {};
    for (const int32_t value : m_landscape.m_fuelGrid.m_aValues)
        if (value != m_fuelLookup.m_nWaterValue && value != m_fuelLookup.m_nNonFuelValue) return {};
    return FormatMessage(LandscapeText(IDS_LAND_NO_BURNABLE_CELL), {m_landscape.m_fuelGrid.m_csPath});
}

// Collects each failure instead of stopping at the first, so the user can mend them together.
// Nothing on disk is created, and folders are not probed; that happens in checkOutputPaths when a
// run is started.
std::vector<std::string> CASHVALEDoc::RunCheckFailures() const {
    std::vector<std::string> failures;
    const std::string empty = EmptyDictionaryLists();
    if (!empty.empty())
        failures.push_back(SimulationText(IDS_DICTIONARY_EMPTY) + " " +
                           FormatMessage(SimulationText(IDS_DICTIONARY_EMPTY_LISTS), {empty}));
    if (!m_landscape.HasFuelGrid()) failures.push_back(SimulationText(IDS_FUEL_GRID_FIRST));
    if (const std::string unburnable = UnburnableLandscape(); !unburnable.empty()) failures.push_back(unburnable);
    if (m_aWeatherFiles.empty()) failures.push_back(SimulationText(IDS_NO_WEATHER_LIST));
    // Curing needs one value per season: three seasons with two curing values fail here. A project
    // without fire growth has no curing to compare.
    if (m_pFireGrowth && m_pFireGrowth->m_aCuring.size() != static_cast<size_t>(m_seasons.Count()))
        failures.push_back(SimulationText(IDS_CURING_INCONSISTENT));
    if (m_settings.m_csBPMapFile.empty()) failures.push_back(SimulationText(IDS_MAP_NAME_BLANK));
    if (m_settings.m_csStatisticsFile.empty()) failures.push_back(SimulationText(IDS_STATISTICS_NAME_BLANK));
    if (const std::string clash = OutputPathClash(); !clash.empty()) failures.push_back(clash);
    return failures;
}

int CASHVALEDoc::OnRun() {
    return RunCommand([this](CSimulationInputs& in) { return m_collector.Run(in); });
}

int CASHVALEDoc::OnRunPaired(CASHVALEDoc& alt, IPairedRunObserver& observer) {
    // Stays 0 when the base's command ends before its simulation step, so the alternative is not
    // started at all, and also when the alternative's own command returns 0.
    int altCommand = 0;
    // Control goes from the base's command to its simulation step, there into the alternative's
    // command, and from that one's simulation step into RunPaired. Both sets of inputs are alive
    // at that point because the calls are nested.
    const int result = RunCommand([&](CSimulationInputs& in) {
        // The alternative's Run command runs inside the base's: both logs bracket the one paired loop.
        altCommand = alt.RunCommand([&](CSimulationInputs& altIn) {
            return m_collector.RunPaired(in, alt.m_collector, altIn, observer);
        });
        // When the alternative's command returns 0 there is no paired result to hand on, and the
        // base's log gets -100 in its place.
        return altCommand == 0 ? -100 : altCommand;  // (a general failure in the base's log)
    });
    // In that case the caller sees 0, not whatever the base's command made of -100. If the
    // alternative returned 1, the base's own result is passed on.
    return altCommand == 0 ? 0 : result;
}

// Fills a record of values and callbacks and hands it to the free function OnRun, which decides
// when to call them. Plain values are fixed here, before the command starts, while a callback sees
// the document as it is when called. `simulate` is captured by reference, which holds because
// OnRun finishes before this method returns.
int CASHVALEDoc::RunCommand(const std::function<int(CSimulationInputs&)>& simulate) {
    // Worked out once, so the folders made here and those probed by checkOutputPaths are the same
    // list.
    const std::vector<std::string> folders = OutputFolders();
    MakeOutputFolders(folders);
    CRunCommandInputs run;
    run.batch = m_bBatch != 0;
    run.reporter = &m_reporter;
    run.views = m_pRunViews;
    run.dictionaryHasEmptyList =
        m_seasons.IsEmpty() || m_causes.IsEmpty() || m_fireZones.IsEmpty() || m_weatherZones.IsEmpty();
    run.emptyDictionaryLists = EmptyDictionaryLists();
    run.hasFuelGrid = m_landscape.HasFuelGrid();
    run.unburnableLandscape = UnburnableLandscape();
    // True if the collector has noted an engine failure or there is no engine at all.
    run.engineFailed = m_collector.m_bEngineFailed || !m_engine;
    run.hasWeatherList = !m_aWeatherFiles.empty();
    run.ignitionTableCurrent = m_ignitionTable.TableExists();
    // Grids are added first and activated afterwards, so the new random grids are active too when
    // BuildTable reads them.
    run.generateIgnitionTable = [this] {
        // Automatic grids for every season and cause without one, every grid active.
        if (m_landscape.HasFuelGrid())
            m_ignitionGrids.AddRandomGrids(m_seasons, m_causes, *m_landscape.m_fuelGrid.m_pRaster);
        m_ignitionGrids.ActivateAll();
        const CZoneGrid* fireZoneGrid = m_ignitionTable.m_bFireZoneGrid ? m_pFireZoneGrid.get() : nullptr;
        const CZoneGrid* weatherZoneGrid = m_ignitionTable.m_bWeatherZoneGrid ? m_pWeatherZoneGrid.get() : nullptr;
        // Without a zone grid every cell is in zone -1; with one, the default zone is the number of zones.
        const int defaultFireZone = fireZoneGrid ? m_fireZones.Count() : -1;
        const int defaultWeatherZone = weatherZoneGrid ? m_weatherZones.Count() : -1;
        // With a fire zone grid and three zones listed, the default fire zone is 3; with no grid
        // it is -1.
        return m_ignitionTable.BuildTable(&m_ignitionGrids, fireZoneGrid, defaultFireZone, weatherZoneGrid,
                                          defaultWeatherZone,
                                          &m_escapedFire, m_reporter);
    };
    // A negative index, as for no selection, is taken as 0. With two files, -1 picks the first,
    // while 5 gives an empty path instead of reading past the end. BuildSettingsReport repeats
    // this rule, and the two have to stay alike for the report to name the same file.
    const size_t weatherIndex = static_cast<size_t>(std::max(0, m_selections.m_nWeatherListIndex));
    run.weatherListPath = weatherIndex < m_aWeatherFiles.size() ? m_aWeatherFiles[weatherIndex]->m_csPath : "";
    run.reimportWeatherList = [this] { return ReimportWeatherList(); };
    // A callback and not a value, so that the text is read after any import that
    // reimportWeatherList has done.
    run.weatherListReport = [this] { return m_weather.m_csCheckReport; };
    // Without fire growth the curing list stays empty and the grass fuel load keeps the value it
    // was constructed with.
    if (m_pFireGrowth) {
        for (const _tag_seasonvalue_Struct& entry : m_pFireGrowth->m_aCuring)
            run.curing.emplace_back(entry.m_nSeason, entry.m_nValue);
        run.grassFuelLoad = m_pFireGrowth->m_dGrassFuelLoad;
    }
    run.seasonCount = static_cast<size_t>(m_seasons.Count());
    run.o1aEngineName = FuelTypeName(m_fuelLookup, m_fuelLookup.m_nO1aValue);
    run.o1bEngineName = FuelTypeName(m_fuelLookup, m_fuelLookup.m_nO1bValue);
    run.o1aVariants = &m_fuelLookup.m_mapO1aVariants;
    run.o1bVariants = &m_fuelLookup.m_mapO1bVariants;
    run.engine = m_engine.Engine();
    run.bpMapFile = m_settings.m_csBPMapFile;
    run.runLogForAnyMapExtension = m_settings.m_bRunLogForAnyMapExtension;
    run.runLogInLanguage = m_bRunLogInLanguage;
    run.statisticsFile = m_settings.m_csStatisticsFile;
    // An output folder that cannot be written is found now, not when the run's outputs are written.
    run.checkOutputPaths = [this, folders] {
        // A path clash takes precedence. Once there is a problem, the test below skips the
        // remaining folders, so a single message comes back; an empty one means the outputs can be
        // written.
        std::string problem = OutputPathClash();
        for (const std::string& folder : folders) {
            std::string why;
            if (problem.empty() && !FolderWritable(folder, why, true))
                problem = FormatMessage(DocumentText(IDS_WARN_OUTPUT_FOLDER), {folder, why});
        }
        return problem;
    };
    // Process 0 of a run shared by several processes writes every file, the run log included.
    const CMpiGroup& processes = CMpiGroup::World();
    run.runLog = processes.IsRoot() ? &m_runLog : nullptr;
    run.buildSettingsReport = [this] { return BuildSettingsReport() + SubstitutionsReport(); };
    run.leftOwnResults = [this] { return m_collector.LeftOwnResults(); };
    // Prepares the collector, builds the inputs, starts the checksums, simulates, and then writes
    // the run record. The collector has to be set up before `simulate`, which runs it.
    run.runSimulation = [this, &processes, &simulate](const std::string& runLogPath, std::time_t start) {
        // Processes other than the root get an empty path, in keeping with the null run log above.
        m_collector.m_csErrorLog = processes.IsRoot() ? runLogPath : std::string();
        m_collector.m_runStart = start;
        m_collector.m_bQuiet = m_bBatch != 0;
        m_collector.m_nOutputMemoryBudget = m_nOutputMemoryBudget;
        // The layer is opened when the factory is called, not here. In batch mode it gets no
        // reporter.
        m_collector.m_perimeterFactory = [this](const std::string& path) {
            return OpenPerimeterShapeFile(path, m_landscape.m_fuelGrid.m_aValues, m_fuelLookup,
                                          m_bBatch ? nullptr : &m_reporter, m_landscape.ProjectionText());
        };
        // Built inside the callback, so it takes the ignition table, weather and rules as they
        // stand when the simulation starts, not as they were when the command was given.
        CSimulationInputs in = SimulationInputs();
        // The inputs' checksums are read beside the run, as the run starts.
        std::future<CRunRecord> inputs;
        // On other processes the future stays without a state, and get() must not be called on it;
        // the write below is therefore under the same test.
        if (processes.IsRoot()) inputs = ReadRunInputs();
        const int result = simulate(in);
        // get() waits until the input files have been read, so a short run may pause here. The
        // record is written whatever the result, and the result is stored in it.
        if (processes.IsRoot()) WriteRunRecord(runLogPath, in, result, inputs.get());
        return result;
    };
    const int result = ashvale::OnRun(run);
    // A run report needs four things: result 1, the option, the root process and a report writer
    // that has been set.
    if (result == 1 && m_settings.m_bRunReport && processes.IsRoot() && m_writeRunReport) m_writeRunReport(*this);
    return result;
}

// The path list is built on the calling thread and the files are read on another. It names the
// main file of a grid or shape layer, not the side files that InputFiles adds. Unset paths, such
// as those of unused firebreak slots, are passed on as they are.
std::future<CRunRecord> CASHVALEDoc::ReadRunInputs() const {
    std::vector<std::string> paths{m_csPathName, m_landscape.m_fuelGrid.m_csPath, m_landscape.m_csProjectionPath,
                                   m_landscape.m_csElevationPath};
    if (m_ignitionTable.m_bFireZoneGrid) paths.push_back(m_ignitionTable.m_csFireZoneGridFile);
    if (m_ignitionTable.m_bWeatherZoneGrid) paths.push_back(m_ignitionTable.m_csWeatherZoneGridFile);
    for (const auto& firebreak : m_landscape.m_aFirebreaks) paths.push_back(firebreak.m_csPath);
    for (int i = 0; i < m_ignitionGrids.Count(); ++i) paths.push_back(m_ignitionGrids.Grid(i).m_csPath);
    if (m_pIgnitionRules) paths.push_back(m_pIgnitionRules->m_csFileName);
    for (const auto& weather : m_aWeatherFiles) paths.push_back(weather->m_csPath);
    for (const CSpatialWindWD* winds : {m_pWindDirGrids.get(), m_pWindSpeedGrids.get()})
        if (winds)
            for (int i = 0; i < winds->m_nCount; ++i) paths.push_back(winds->m_aFileName[static_cast<size_t>(i)]);
    if (m_settings.m_nRunMode == 2) paths.push_back(m_settings.IgnitionListFile());
    // The list is captured by copy, so the reading thread does not touch the document while the
    // simulation uses it.
    auto read = [paths] {
        CRunRecord record;
        for (const std::string& path : paths) record.AddInput(path);
        return record;
    };
    return StartOnOwnThread(read);
}

// `record` arrives with the inputs already in it and is completed here. Call this after the
// simulation: the precision values, the saved iteration and the choice of file name come from the
// collector's state at the end of a run.
void CASHVALEDoc::WriteRunRecord(const std::string& runLogPath, const CSimulationInputs& in, int result,
                                 CRunRecord record) const {
    record.programVersion = "ashvale " + ProgramVersion();
    record.TakeSettings(m_settings);
    record.sharedStreamOrder = in.sharedStreamOrder;
    // This is the product of workers and engine threads from SimulationInputs, so 4 workers with 2
    // threads are recorded as 8.
    record.workers = in.workers;
    record.processes = CMpiGroup::World().Size();
    record.result = result;
    // Without run options the precision fields keep their initial values, and what the collector
    // holds for them is not recorded.
    if (m_settings.HasRunOptions()) {
        record.precisionOn = true;
        record.precisionGrid = m_settings.m_csBPPrecisionFile;
        record.precisionTarget = m_settings.m_dUntilPrecision;
        record.precision = m_collector.m_aPrecision;
        record.precisionStop = m_collector.m_nPrecisionStop;
    }
    record.substitutions = Substitutions();
    const bool ownResults = m_collector.LeftOwnResults();
    // The saved iteration matters when the final outputs were not written; otherwise the field is
    // left alone.
    if (!m_collector.m_bFinalOutputsWritten) record.savedIteration = m_collector.m_nSavedIteration;
    // The record beside the map tells how that map was made: a run that left none of its results
    // keeps an earlier run's record there and writes its own under the failed run's name.
    const std::string path = RunRecordPathFor(runLogPath);
    // A run with results of its own writes beside the map, replacing a record already there. One
    // without results does so too if no record exists yet; if one does, the failed run's name is
    // used.
    record.Write(ownResults || !FileExists(path) ? path : RunRecordPathFor(FailedRunLogPathFor(runLogPath)));
}

// With no substitutions the text is empty, so the settings report it is appended to gains no bare
// heading. Otherwise it is a blank line, the heading, and one tabbed line for each substitution.
std::string CASHVALEDoc::SubstitutionsReport() const {
    const std::vector<std::string> substitutions = Substitutions();
    if (substitutions.empty()) return {};
    std::string text = "\n" + ProjectFileText(IDS_PF_SUBSTITUTIONS_HEADING) + "\n";
    for (const std::string& line : substitutions) text += "\t" + line + "\n";
    return text;
}

std::string CASHVALEDoc::BuildSettingsReport() const {
    // Holds pointers into the document beside copied values, so it must be used up before the
    // document changes; here it lives no longer than this call.
    SettingsReportInputs r;
    r.programVersion = ProgramVersion();
    r.programDate = ProgramReleaseDate();
    r.engineVersion = m_csEngineVersion;
    r.engineVersionDetail = m_csEngineVersionDetail;
    // the project's full path, however it was named when opened ("demo.asv" from its own folder)
    if (!m_csPathName.empty()) {
        std::error_code ec;
        // The error-code form does not throw, and on failure the path is shown as it was given.
        // lexically_normal works on the text alone, without following symbolic links:
        // "../demo.asv" opened from "/work/run" is shown as "/work/demo.asv".
        const std::filesystem::path full = std::filesystem::absolute(NativePath(m_csPathName), ec);
        r.projectPath = ec ? m_csPathName : full.lexically_normal().string();
    }
    r.seasons = &m_seasons;
    r.causes = &m_causes;
    r.fireZones = &m_fireZones;
    r.weatherZones = &m_weatherZones;
    r.fuelGridPath = m_landscape.m_fuelGrid.m_csPath;
    r.projectionPath = m_landscape.m_csProjectionPath;
    r.elevationPath = m_landscape.m_csElevationPath;
    // A zone grid that is switched off is reported as having no path, even if the project still
    // names one.
    r.fireZoneGridPath = m_ignitionTable.m_bFireZoneGrid ? m_ignitionTable.m_csFireZoneGridFile : "";
    r.weatherZoneGridPath = m_ignitionTable.m_bWeatherZoneGrid ? m_ignitionTable.m_csWeatherZoneGridFile : "";
    // The report's array sets the number of slots, so the landscape must have at least as many.
    for (size_t i = 0; i < r.firebreaks.size(); ++i)
        r.firebreaks[i] = {m_landscape.m_aFirebreaks[i].m_csPath, m_landscape.m_aFirebreaks[i].m_fWidth};
    r.latitude = m_landscape.m_dLatitude;
    r.longitude = m_landscape.m_dLongitude;
    r.defaultElevation = m_landscape.m_dDefaultElevation;
    // Without a loaded raster the cell size, columns and rows keep their initial values.
    if (const CAsciiGrid* fuel = m_landscape.m_fuelGrid.m_pRaster.get()) {
        r.cellSize = fuel->m_cellsize;
        r.columns = fuel->m_ncols;
        r.rows = fuel->m_nrows;
    }
    r.timeZoneSeconds = m_nTimeZone;
    r.ignitionGridsDescription = m_ignitionGrids.DescribeGrids(m_seasons, m_causes);
    if (m_pIgnitionRules) {
        r.ignitionRulesFileName = m_pIgnitionRules->m_csFileName;
        r.ignitionRulesReport = m_pIgnitionRules->ReportText();
    }
    if (m_selections.m_bIgnitionsByDistribution) r.fireNumberTableReport = m_fireNumTable.ReportText("\t\t");
    // Run mode 2 takes its ignitions from a list, so the distribution counts as off there even
    // when the project has it turned on. The table's text is passed either way.
    r.seasonCauseZoneDistributionOn = m_ignitionTable.m_bUseEscapedFires && m_settings.m_nRunMode != 2;
    r.seasonCauseZoneDistributionReport = m_escapedFire.ReportText("\t\t");
    const size_t weatherIndex = static_cast<size_t>(std::max(0, m_selections.m_nWeatherListIndex));
    r.weatherListPath = weatherIndex < m_aWeatherFiles.size() ? m_aWeatherFiles[weatherIndex]->m_csPath : "";
    r.spreadDays = &m_aSpreadDays;
    // The number beside each file depends on the kind of set: the sector for wind directions, the
    // speed for wind speeds. File names and numbers are matched by index.
    auto windLines = [](const CSpatialWindWD& set) {
        std::vector<WindGridLine> lines;
        for (int i = 0; i < set.m_nCount; ++i)
            lines.push_back({set.m_aFileName[static_cast<size_t>(i)],
                             set.IsDirectionSet() ? set.m_aSector[static_cast<size_t>(i)] : set.m_aSpeed[static_cast<size_t>(i)]});
        return lines;
    };
    // The flag is kept apart from the lines, so a set that holds no grids can be told from having
    // no set.
    r.hasWindDirectionGrids = m_pWindDirGrids != nullptr;
    if (m_pWindDirGrids) r.windDirectionGrids = windLines(*m_pWindDirGrids);
    r.hasWindSpeedGrids = m_pWindSpeedGrids != nullptr;
    if (m_pWindSpeedGrids) r.windSpeedGrids = windLines(*m_pWindSpeedGrids);
    r.fireGrowth = m_pFireGrowth.get();
    if (m_pFireGrowth && m_pFireGrowth->m_pGreenupRules) r.greenupReport = m_pFireGrowth->m_pGreenupRules->ReportText();
    r.selections = &m_selections;
    r.settings = &m_settings;
    // The qualifier is needed: inside this method the plain name would find the member function,
    // not the free one that formats the inputs.
    std::string report = ashvale::BuildSettingsReport(r);
    // The engine has no tables of Lawson's diurnal FFMC: a run that asks for it gets Van Wagner's hourly
    // equation, and its log says so.
    int method = 0;
    // Effective fills both the method and its parameters; the parameters are needed for the call
    // but are not used here.
    std::array<double, 6> params{};
    CDiurnalParameters::Effective(m_selections, method, params);
    if (method == 1) report += DocumentText(IDS_LAWSON_STANDS_IN);
    // Warnings come last, after the settings and the note on the diurnal method, with one
    // formatted entry for each. RunCommand then adds the substitutions behind them.
    for (const std::string& warning : ProjectWarnings()) report += FormatMessage(DocumentText(IDS_WARN_LINE), {warning});
    return report;
}

}  // namespace ashvale
