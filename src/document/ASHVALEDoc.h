// Ashvale - project document
#pragma once

#include <array>
#include <cstdint>
#include <ctime>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include <caldrix/IEngine.h>

#include "conditions/SpatialWindWD.h"
#include "conditions/SpreadDayInfo.h"
#include "conditions/WeatherCondition.h"
#include "conditions/WeatherInfo.h"
#include "engine/CaldrixComponent.h"
#include "engine/FireGrowthModule.h"
#include "engine/LandscapeSetup.h"
#include "ignitions/EscapedFire.h"
#include "ignitions/FireNumTable.h"
#include "ignitions/FuelRules.h"
#include "ignitions/IgnitionLocation.h"
#include "ignitions/IgnitionManager.h"
#include "ignitions/IgnitionRulesInfo.h"
#include "landscape/FuelLookup.h"
#include "landscape/LandscapeGrids.h"
#include "landscape/ZoneGrid.h"
#include "platform/Reporter.h"
#include "platform/RunLog.h"
#include "project/Cause.h"
#include "project/ModelSetting.h"
#include "project/Season.h"
#include "project/SelectListInfo.h"
#include "project/ZoneLookup.h"
#include "simulation/RunRecord.h"
#include "simulation/DataCollector.h"
#include "simulation/RunCommand.h"

namespace ashvale {

class CArchive;
class IReporter;

/// Receives the numbered notifications the document sends while a project is read (the desktop's
/// views implement it).
class IDocumentViews {
public:
    virtual ~IDocumentViews() = default;
    virtual void OnDocumentNotification(int hint) = 0;
};

/// The project document: the one aggregate of a burn-probability project. It owns the dictionary,
/// the landscape, the ignition inputs, the burning conditions, the fire growth settings, the
/// simulation and output settings, the simulation engine object of the current run, the run log and
/// the names of the temporary files the project made. One document lives for the whole process;
/// New and Open empty it (DeleteContents) and refill it.
class CASHVALEDoc {
public:
    static constexpr int kTimeZoneCount = 31;
    static constexpr int kProjectVersion = 30;

    /// `reporter` shows the document's messages; it must outlive the document.
    explicit CASHVALEDoc(IReporter& reporter);
    ~CASHVALEDoc();
    CASHVALEDoc(const CASHVALEDoc&) = delete;
    CASHVALEDoc& operator=(const CASHVALEDoc&) = delete;

    /// A new, empty project titled "New Project" with the default lookup table.
    bool OnNewDocument();
    /// Empties the project (temporary files deleted by the rules of ordinary and transport projects).
    void DeleteContents();
    /// Reads a project (or, for ".asvb", a batch job file); a damaged file leaves an empty project.
    bool OnOpenDocument(const std::string& path);
    /// Writes the project to a file (plain archive).
    bool OnSaveDocument(const std::string& path);
    /// The project record.
    void Serialize(CArchive& ar);

    bool IsModified() const { return m_bModified; }
    void SetModifiedFlag(bool modified = true) { m_bModified = modified; }
    const std::string& GetPathName() const { return m_csPathName; }
    void SetPathName(const std::string& path) { m_csPathName = path; }
    const std::string& GetTitle() const { return m_csTitle; }
    void SetTitle(const std::string& title) { m_csTitle = title; }

    /// Writes the landscape's temporary files and loads them into a fresh engine instance.
    /// 1 on success, 0 otherwise (runs are then refused).
    int SendLandscapeToEngine(bool hasMainWindow = true);
    /// Rebuilds the weather-zone and fire-zone rasters from their files (a raster that does not fit is
    /// dropped with its message) and hands them to the ignition table.
    void LoadZoneRasters();
    /// The Run command. Returns the run's result (0 when a check refused to run).
    int OnRun();
    /// Runs this project and `alt` in lockstep (CDataCollector::RunPaired), each through its own Run
    /// command: its checks, grass variants, run log and run record. Returns the first failure (0 when a
    /// project's checks refused the run), else 1.
    int OnRunPaired(CASHVALEDoc& alt, IPairedRunObserver& observer);
    /// The messages of the Run command's checks of the project's settings that it would fail now
    /// (dictionary lists, fuel grid, fire weather list, curing entries, output names and clashes),
    /// in the order the run checks them; empty when none fails. Nothing is run or written.
    std::vector<std::string> RunCheckFailures() const;
    /// The names of the dictionary's empty lists, joined by ", " ("Fire zones"); empty when none is.
    std::string EmptyDictionaryLists() const;
    /// Empty, or the message that the fuel grid has no burnable cell (every cell NODATA, water or
    /// non-fuel): no fire could start anywhere.
    std::string UnburnableLandscape() const;
    /// Every file the project reads: the project file, grids, projection, firebreaks, tables, lists.
    std::vector<std::string> InputFiles() const;
    /// Empty when no output of a run would overwrite an input or another output; else the message that
    /// names both files.
    std::string OutputPathClash() const;
    /// The folders of every output the run writes (the run log's among them), each once.
    std::vector<std::string> OutputFolders() const;
    /// True when files can be made in `folder` (`made`: the folder exists, a file is made there and
    /// removed; else the folder or, when not made yet, the nearest one above it that exists is
    /// writable); else false with the folder at fault and the system's reason.
    static bool FolderWritable(const std::string& folder, std::string& why, bool made = false);
    /// The settings report at the head of the run log.
    std::string BuildSettingsReport() const;
    /// The run log's list of the inputs that were replaced (empty when none was).
    std::string SubstitutionsReport() const;

    /// The engine instance of the loaded landscape (null before a landscape was sent).
    caldrix::IEngine* Engine() const { return m_engine.Engine(); }
    CCaldrixComponent& EngineComponent() { return m_engine; }
    IReporter& Reporter() const { return m_reporter; }
    /// The inputs of the open project that could not be read whole and were replaced (what by what),
    /// in the order they were met; empty for a project read whole.
    std::vector<std::string> Substitutions() const { return m_reporter.Substitutions(); }
    /// With it set, an unattended run (a batch job) of a project with substitutions is refused.
    bool m_bStrict = false;
    /// The project a batch job file named (set while the job runs).
    std::string m_csBatchProjectPath;
    void SetViews(IDocumentViews* views) { m_pViews = views; }
    void SetRunResultViews(IRunResultViews* views) { m_pRunViews = views; }
    /// Sends a view notification (none while unattended, except 550).
    void Notify(int hint);
    /// What loading a wind grid set needs of the project: the fuel grid, the projection, the batch
    /// switch and the run's error log.
    CSpatialWindWD::Context WindGridContext() const;

    // dictionary
    CSeason m_seasons;
    CCause m_causes;
    CZoneLookup m_fireZones;
    CZoneLookup m_weatherZones;
    // ignitions
    CEscapedFire m_escapedFire;
    std::unique_ptr<CZoneGrid> m_pFireZoneGrid;
    std::unique_ptr<CZoneGrid> m_pWeatherZoneGrid;
    CFuelLookup m_fuelLookup;
    CIgnitionManager m_ignitionGrids;
    CIgnitionLocation m_ignitionTable;
    CDataCollector m_collector;
    std::unique_ptr<CFuelRules> m_pIgnitionRules;
    std::unique_ptr<CFireGrowthModule> m_pFireGrowth;
    CLandscapeGrids m_landscape;
    CWeatherCondition m_weather;  ///< its option is the project's m_settings.m_bIgnoreUnusedWeatherColumns
    std::string m_csWeatherFileName;  ///< path of the list loaded into m_weather
    CFireNumTable m_fireNumTable;
    std::unique_ptr<CSpatialWindWD> m_pWindDirGrids;    ///< "WDsec"; null without direction grids
    std::unique_ptr<CSpatialWindWD> m_pWindSpeedGrids;  ///< "WSsec"; null without speed grids
    std::array<int32_t, kTimeZoneCount> m_aTimeZoneOffsets{};
    int32_t m_nTimeZone = -1;
    CSelectListInfo m_selections;
    std::vector<std::unique_ptr<CWeatherInfo>> m_aWeatherFiles;
    std::vector<CSpreadDayInfo> m_aSpreadDays;
    std::vector<std::unique_ptr<CIgnitionRulesInfo>> m_aRuleFiles;
    CModelSetting m_settings;
    RunLog m_runLog;
    uint8_t m_bBatch = 0;
    int32_t m_bTransport = 0;

    // temporary files
    TempFileNames m_tempFiles;
    std::string m_csTempWeatherZoneGrid;
    std::string m_csTempFireZoneGrid;

    // engine version texts (read once at start-up)
    std::string m_csEngineVersion;
    std::string m_csEngineVersionDetail;
    /// Engine threads per worker and workers of a run (process control).
    int m_nWorkers = 1;
    /// Fires drawn from the run's four shared streams in the order the workers reach them.
    bool m_bSharedStreamOrder = false;
    /// The run log's times and progress lines in the user's language too (English by default).
    bool m_bRunLogInLanguage = false;
    /// Writes the run's report after a run that completed, when the output settings ask for one
    /// (m_bRunReport); the application sets it, as the report is drawn above this layer.
    std::function<void(CASHVALEDoc&)> m_writeRunReport;
    int m_nEngineThreads = 1;
    /// Bytes the per-cell values of a run's outputs may hold in memory (0: no limit).
    uint64_t m_nOutputMemoryBudget = 0;
    /// What the project's inputs hold that a run would not stop for but a user would want to know (a
    /// grid in another reference system, a latitude the FBP System was not made for, no elevation, a
    /// time zone far from the landscape's, weather records no fire uses...), one text each.
    std::vector<std::string> ProjectWarnings() const;
    /// Starts working out the landscape's location that ProjectWarnings checks, beside what follows.
    void StartLandscapeLocation() const;

private:
    void DeleteProjectTemporaryFiles();
    bool ReimportWeatherList();
    CSimulationInputs SimulationInputs();
    /// The Run command with `simulate` as its simulation (the run loop of one or of two projects).
    int RunCommand(const std::function<int(CSimulationInputs&)>& simulate);
    /// Writes what the run needs to be done again beside its run log.
    /// The run's input files with their sizes and checksums, read on a thread of their own.
    std::future<CRunRecord> ReadRunInputs() const;
    void WriteRunRecord(const std::string& runLogPath, const CSimulationInputs& in, int result, CRunRecord inputs) const;

    /// Shows the document's messages through the reporter it was given, and keeps the inputs that
    /// were replaced while the project was read.
    mutable CNotingReporter m_reporter;
    IDocumentViews* m_pViews = nullptr;
    IRunResultViews* m_pRunViews = nullptr;
    CCaldrixComponent m_engine;
    std::string m_csPathName;
    std::string m_csTitle;
    bool m_bModified = false;
};

}  // namespace ashvale
