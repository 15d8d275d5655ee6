// Ashvale - simulation run
#pragma once

#include <atomic>
#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/RunDiagnostics.h"
#include "outputs/BPMap.h"
#include "outputs/FireRecord.h"
#include "outputs/RealPoint.h"
#include "outputs/RunOutputs.h"
#include "outputs/SummerizeTable.h"
#include "simulation/ConvergenceStats.h"
#include "simulation/RandomStream.h"

namespace caldrix {
class IEngine;
}

namespace ashvale {

class CAsciiGrid;
class CFireGrowthModule;
class CModelSetting;
class CSelectListInfo;
class CSpreadDayInfo;
class CWeatherCondition;
class IReporter;

/// Where an ignition-table draw put a fire: a block of the table's own grid and the fire's zones,
/// cause and season.
struct IgnitionTableCell {
    int blockRow = 0;     ///< from the bottom
    int blockColumn = 0;
    int weatherZone = -1;
    int fireZone = -1;
    int cause = -1;
    int season = 0;
};

/// Everything a run reads. Pointers are not owned and must outlive the run; the input objects are
/// read-only during the run (only the stream seeds in `settings` are written back). The ignition
/// table, restrictions and fire-number distribution are reached through callables so that the run
/// depends only on what it asks of them.
struct CSimulationInputs {
    CModelSetting* settings = nullptr;
    const CSelectListInfo* selections = nullptr;
    caldrix::IEngine* engine = nullptr;
    IReporter* reporter = nullptr;  ///< status texts (unless quiet)

    // landscape
    const CAsciiGrid* fuelGrid = nullptr;
    std::vector<int32_t> fuelCodes;  ///< distinct fuel codes of the fuel grid, in value order
    std::vector<std::string> fuelNames;  ///< names of those codes for the statistics table
    const CAsciiGrid* fireZoneGrid = nullptr;     ///< may be null
    const CAsciiGrid* weatherZoneGrid = nullptr;  ///< may be null
    bool hasFireZones = false;     ///< the dictionary has fire zones
    bool hasWeatherZones = false;  ///< the dictionary has weather zones
    std::string projectionText;
    double latitude = 0.0;
    double longitude = 0.0;
    double defaultElevation = 0.0;
    int32_t timeZone = -1;  ///< seconds

    // fuels
    std::function<bool(int32_t code)> isBurnable;
    int32_t nonFuelCode = -1;
    int32_t waterCode = -1;
    BPMapFuelColours fuelColours;
    const std::map<int, std::string>* o1aVariants = nullptr;
    const std::map<int, std::string>* o1bVariants = nullptr;

    // ignitions
    /// Samples the number of fires per iteration at a percentage (distribution setting on).
    std::function<int(double percent)> sampleFireNumber;
    /// Turns an ignition-table percentage into a table cell; false when the table fails.
    std::function<bool(double percent, IgnitionTableCell& cell)> sampleIgnitionTable;
    double ignitionTableCellSize = 0.0;  ///< metres
    /// True when restrictions forbid an ignition of (season, cause, fuel, fire zone); may be empty.
    std::function<bool(int season, int cause, int fuel, int fireZone)> isRestricted;

    // burning conditions
    const CWeatherCondition* weather = nullptr;
    const std::vector<CSpreadDayInfo>* spreadDays = nullptr;
    const CFireGrowthModule* fireGrowth = nullptr;
    /// Median date "M/D" of a season code (empty when unknown).
    std::function<std::string(int season)> medianDate;
    int firstSeason = 0;  ///< first season of the dictionary (mode-2 records without one)
    bool windDirectionGrids = false;
    bool windSpeedGrids = false;

    // process control
    int workers = 1;
    int engineThreads = 1;
    /// Writes a progress line to the run log.
    std::function<void(const std::string&)> appendRunLog;
};

/// The simulation engine of a project: the random streams, the Monte-Carlo loop over iterations
/// (run mode 0) or over a list of ignition locations (run mode 2), the per-fire draws, the growth of
/// every fire by the fire-growth engine, the accumulation of burned cells and the outputs. One per
/// project; a run replaces its maps and tables and leaves them for the views.
class CDataCollector {
public:
    static constexpr int kMaxFireTries = 100;

    CDataCollector();
    virtual ~CDataCollector();

    /// Runs the simulation; returns the run's result (1 success, negative failure codes).
    int Run(CSimulationInputs& inputs);
    /// Back to the idle state of a new project.
    void Reset();

    // State set by the Run command before a run.
    bool m_bEngineFailed = false;
    bool m_bQuiet = false;
    /// Bytes the per-cell values of the outputs may hold in memory before they go to disk (0: no limit).
    uint64_t m_nOutputMemoryBudget = 0;
    std::string m_csErrorLog;
    std::time_t m_runStart = 0;

    // Results of the last run (the views read them).
    std::unique_ptr<CBPMap> m_pBPMap, m_pBPMapOdd, m_pBPMapEven, m_pBPMapPrevious;
    std::unique_ptr<CSummerizeTable> m_pSummary;
    std::unique_ptr<CRunOutputs> m_pOutputs;
    std::vector<CRealPoint> m_aReplay;
    CConvergenceStats m_convergence;
    int m_nFireCount = 0;
    int m_nScenarioCounter = 0;
    int m_nReplayCursor = 0;
    double m_dMinFireSize = 0.0;
    std::string m_csStatus;

    RandomStream m_rngMaster, m_rngFireNumber, m_rngLocation, m_rngWeather, m_rngSpreadDays;

    /// Installed by the application: creates the perimeter shapefile writer for a path (null when it
    /// cannot be created).
    std::function<std::unique_ptr<IPerimeterSink>(const std::string& path)> m_perimeterFactory;
    /// The clock of the run (tests replace it).
    std::function<std::time_t()> m_clock = [] { return std::time(nullptr); };

private:
    /// Cells already counted in the BP map during the current iteration (buffer indices).
    struct IterationMask {
        std::unordered_set<uint32_t> cells;
    };
    struct FireDraw;

    // run phases
    void SeedStreams(CModelSetting& settings);
    void SendRunAttributes(const CSimulationInputs& in);
    void PrepareRunOutputs(const CSimulationInputs& in);
    int IterationLoop(CSimulationInputs& in);
    int FireListLoop(CSimulationInputs& in);
    /// Writes the fire statistics table while the fires go on.
    void WriteSummaryTable(const std::string& path);
    /// Called with `bpMap` holding the BP map lock: takes what the auto-save writes from the maps, lets
    /// the BP map lock go and writes the files while the other workers grow their fires.
    void AutoSave(const CSimulationInputs& in, int completed, std::unique_lock<std::mutex>& bpMap);
    void AutoSaveListMode(const CSimulationInputs& in, int completed);
    void WriteFinalOutputs(const CSimulationInputs& in);
    std::string ProgressLine(int completed, int total, const char* unit) const;

    // one fire
    int DrawFireCount(const CSimulationInputs& in);
    int SimulateFire(const CSimulationInputs& in, int iteration, IterationMask* mask, FireRecord& record);
    int SimulateListedFire(const CSimulationInputs& in, FireRecord& record);
    int DrawFireConditions(const CSimulationInputs& in, FireDraw& draw, FireRecord& record);
    int GrowFire(const CSimulationInputs& in, FireDraw& draw, IterationMask* mask, FireRecord& record);
    bool CollectIgnitionPoint(const CSimulationInputs& in, RandomStream& location, FireRecord& record);
    int CollectFireResults(const CSimulationInputs& in, IterationMask* mask, FireRecord& record,
                           const std::string& scenario);
    void SetStop(int result);
    void SynchroniseWithWorkers();

    CDebugTrace m_trace;
    CRunErrorLog m_errorLog;
    std::vector<uint8_t> m_burnable;  ///< per cell of the fuel grid, top row first

    // shared run flags (flags lock)
    std::mutex m_flagsLock;
    bool m_bRunOn = true;
    int m_nResult = 1;

    // named locks
    std::mutex m_streamsLock, m_statusLock, m_replayLock, m_summaryLock, m_bpMapLock, m_fireCounterLock,
        m_scenarioCounterLock, m_fireIndexLock, m_replayCursorLock, m_autoSaveLock, m_outputsLock;
    std::atomic<int> m_nFireIndex{0};
    int m_nTracedFires = 0;
};

}  // namespace ashvale
