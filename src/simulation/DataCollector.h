// Ashvale - simulation run
#pragma once

#include <atomic>
#include <cstdint>
#include <ctime>
#include <functional>
#include <future>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/RunDiagnostics.h"
#include "outputs/BPMap.h"
#include "outputs/BPPrecision.h"
#include "outputs/FireRecord.h"
#include "outputs/RealPoint.h"
#include "outputs/RunOutputs.h"
#include "outputs/SummerizeTable.h"
#include "platform/FreedBeside.h"
#include "simulation/ConvergenceStats.h"
#include "simulation/MpiGroup.h"
#include "simulation/OrderedCommits.h"
#include "simulation/PairedRun.h"
#include "simulation/RandomStream.h"
#include "simulation/ReturnToMaker.h"
#include "simulation/SparseCellSet.h"

namespace caldrix {
class IEngine;
}

namespace ashvale {

class CAsciiGrid;
class CDealtUnits;
class CUnitOutbox;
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
    /// Draws every fire from the run's four shared streams in the order the workers reach them (the
    /// same fires as before only on one worker), instead of from streams of each iteration or listed
    /// fire of its own.
    bool sharedStreamOrder = false;
    bool runLogInLanguage = false;  ///< option: progress lines in the user's language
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
    /// Iterations between two checks of a precision target when auto-save is off.
    static constexpr int kPrecisionCheckStep = 100;
    /// Iterations between two checks of the precision target of `settings` (its auto-save interval,
    /// else kPrecisionCheckStep); 0 when the run has no target (none set, or run mode 2). The checks
    /// are made as the iterations are committed in order, so a run ends at the same iteration on any
    /// number of workers and processes.
    static int PrecisionCheckInterval(const CModelSetting& settings);

    CDataCollector();
    virtual ~CDataCollector();

    /// Runs the simulation; returns the run's result (1 success, negative failure codes).
    int Run(CSimulationInputs& inputs);
    /// Runs this project (the base) and `alt` (the alternative) in lockstep, run mode 0: iteration i of
    /// both draws from the same per-iteration streams (the alternative takes the base's seeds), and
    /// fire k of the alternative repeats fire k of the base (its ignition point, season, cause, zones,
    /// weather and spread seeds) wherever the alternative's landscape lets it. Each collector writes
    /// its own outputs; `observer` receives both runs' iteration in order. Returns the first failure of
    /// the two, else 1.
    int RunPaired(CSimulationInputs& in, CDataCollector& alt, CSimulationInputs& altIn, IPairedRunObserver& observer);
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
    /// What this run left in the output files: the iteration (or listed fire) of its last auto-save,
    /// -1 before any; and whether its final outputs were written (or their writing was tried).
    int m_nSavedIteration = -1;
    bool m_bFinalOutputsWritten = false;
    /// Whether the last run left results of its own in the output files (an auto-save or its end).
    bool LeftOwnResults() const { return m_bFinalOutputsWritten || m_nSavedIteration >= 0; }
    std::atomic<int> m_nScenarioCounter{0};  ///< names each fire's engine objects
    int m_nReplayCursor = 0;
    double m_dMinFireSize = 0.0;
    std::string m_csStatus;
    /// The BP precision at each auto-save (or check of the target) and at the end, when the run writes
    /// the precision grid or has a precision target.
    std::vector<BPPrecisionSummary> m_aPrecision;
    /// The iteration at which the precision target was reached and the run stopped (0: it was not).
    int m_nPrecisionStop = 0;

    RandomStream m_rngMaster, m_rngFireNumber, m_rngLocation, m_rngWeather, m_rngSpreadDays;

    /// Installed by the application: creates the perimeter shapefile writer for a path (null when it
    /// cannot be created).
    std::function<std::unique_ptr<IPerimeterSink>(const std::string& path)> m_perimeterFactory;
    /// The clock of the run (tests replace it).
    std::function<std::time_t()> m_clock = [] { return std::time(nullptr); };
    /// The seed of the master stream that draws a new run's stream seeds: the system's entropy mixed
    /// with a fine clock and the process id, so that runs started in the same second (replicates,
    /// batch runs of copies) draw apart. The seeds it gives are stored, so every run can be redone.
    std::function<uint32_t()> m_masterSeed = FreshMasterSeed;

private:
    /// Cells already counted in the BP map during the current iteration (buffer indices).
    struct IterationMask {
        CSparseCellSet cells;
    };
    struct FireDraw;
    /// The streams one iteration draws its fires from (its own, or the run's shared ones).
    struct UnitStreams {
        RandomStream fireNumber, location, weather, spread;
        bool own = true;
    };
    /// What a grown fire leaves for its commit: its record and everything it adds to the outputs.
    struct FireOutputs {
        FireRecord record;
        std::vector<uint32_t> bpCells;  ///< cells it adds to the BP maps (buffer indices)
        std::vector<std::pair<int32_t, int32_t>> marked;  ///< cells for the per-cell outputs
        std::vector<CellBehaviour> behaviours;             ///< per marked cell, when a specialised output is on
        FireBehaviour summary;  ///< over all its burned cells, when the per-fire behaviour table is on
        std::vector<IPerimeterSink::Ring> rings;
        std::string shape;  ///< its feature's shape, made on the fire's worker (empty: made when written)
        bool perimeter = false;
        uint32_t weatherSeed = 0, spreadSeed = 0;  ///< what a paired run's alternative repeats
    };
    /// A finished iteration (run mode 0) or listed fire (run mode 2), waiting for its turn.
    struct Unit {
        std::vector<FireOutputs> fires;
        std::vector<CRealPoint> replay;
        bool tooManyTries = false;
        bool stopsRun = false;  ///< the run stopped in it: nothing after it is committed
        bool grown = true;      ///< false: stopped before its fire (a listed fire), not counted
        int maker = -1;         ///< the worker that grew it, which frees it after its commit
        // paired runs (the base's unit carries the alternative's)
        std::unique_ptr<Unit> partner;
        std::vector<uint32_t> bothBurned;  ///< cells both burned in the iteration
        std::vector<int32_t> pairing;      ///< per fire of the partner: an Unpaired value
    };
    using UnitRunner = std::function<Unit(int index)>;
    using UnitCommitter = std::function<void(int64_t index, Unit&& unit)>;

    // run phases
    void SeedStreams(CModelSetting& settings);
    void SendRunAttributes(const CSimulationInputs& in);
    void PrepareRunOutputs(const CSimulationInputs& in);
    void BeginRun(CSimulationInputs& in);
    int EndRun(const CSimulationInputs& in, int result);
    int IterationLoop(CSimulationInputs& in);
    void PrepareIterations(const CSimulationInputs& in);
    int FinishIterations();
    Unit RunPairedIteration(const CSimulationInputs& in, CDataCollector& alt, const CSimulationInputs& altIn, int iteration);
    void CommitPaired(const CSimulationInputs& in, CDataCollector& alt, const CSimulationInputs& altIn, int64_t index,
                      Unit& unit, IPairedRunObserver& observer);
    int FireListLoop(CSimulationInputs& in);
    /// Adds a unit's fires to the maps, tables and outputs in the order one worker gives them (fire
    /// numbers included) and auto-saves when it is due. Run by one worker at a time.
    /// `pairWith`: the base's fires of the iteration, repeated by this run (the alternative of a paired
    /// run), with why each fire could not be in `pairing`.
    Unit RunIteration(const CSimulationInputs& in, int iteration, const std::vector<FireOutputs>* pairWith = nullptr,
                      std::vector<int32_t>* pairing = nullptr);
    Unit RunListedFire(const CSimulationInputs& in, int position);
    /// The loop of a run shared by several processes: process 0 deals the units, the workers of every
    /// process grow those they are dealt and send them to process 0 as they end, which commits them in
    /// order (and auto-saves) as they arrive; a stop in any process ends them all.
    void SharedLoop(const CSimulationInputs& in, int total, const UnitRunner& run, const UnitCommitter& commit);
    /// A process other than 0: asks for units for its `workers` while there are any, sends its
    /// finished units and run log entries on until its workers have ended, and stops them when
    /// process 0 says so.
    void SendShare(CUnitOutbox& outbox, CDealtUnits& dealt, int workers);
    /// Process 0: deals units [next, total) to the others as they ask, commits theirs as they arrive,
    /// until every one has ended; tells them to stop at a stop here or in any of them.
    void ReceiveShares(const UnitCommitter& commit, std::atomic<int>& next, int total);
    /// Units [0, total) grown by this process's workers (or shared with the other processes, above),
    /// each taking the next as soon as it is free, and committed in order with `commitUnit`.
    void RunUnits(const CSimulationInputs& in, int total, const UnitRunner& run,
                  const std::function<void(int64_t, Unit&)>& commitUnit);
    static void EncodeUnit(std::string& bytes, int64_t index, const Unit& unit);
    /// Decodes the units of `bytes` one after the other; false when the bytes are not whole units.
    static bool DecodeUnits(const std::string& bytes, const UnitCommitter& each);
    void CommitIteration(const CSimulationInputs& in, int64_t index, Unit& unit);
    void CommitListedFire(const CSimulationInputs& in, int64_t index, Unit& unit);
    void CommitFire(FireOutputs& fire, CBPMap* half, IReporter* reporter);
    /// `last`: a save point that may be the run's last, written whatever is still being written;
    /// `final`: the run's last for certain, which gives up the files of the save before that are still
    /// being written (it writes every one of them).
    void AutoSave(const CSimulationInputs& in, int completed, bool last, bool final);
    void AutoSaveListMode(const CSimulationInputs& in, int completed);
    void WriteFinalOutputs(const CSimulationInputs& in);
    /// Summarises the map's precision into m_aPrecision, writes the precision grid when `writeGrid`
    /// and it is asked for, and appends the summary's line to the run log.
    void SavePrecision(const CSimulationInputs& in, bool writeGrid);
    /// At a check point of a precision target (committer only): stops the run when it is reached.
    void CheckPrecisionTarget(const CSimulationInputs& in, int committed, bool summarised);
    static void WriteSideBySide(std::initializer_list<std::function<void()>> writes);
    void SettleArrivals();
    void AwaitPerCellSave();  ///< the files of the auto-save before are written
    bool PerCellSaveRunning() const;  ///< the files of the auto-save before are still being written
    std::string ProgressLine(int completed, int total, const char* unit, bool inLanguage = false) const;

    // one fire
    void SeedUnitStreams(UnitStreams& streams, uint64_t unit) const;
    int DrawFireCount(const CSimulationInputs& in, UnitStreams& streams);
    void DrawFireSeeds(UnitStreams& streams, FireDraw& draw);
    /// `pairWith`: the base's fire to repeat (null: a fire of its own); `repeated` tells whether it was.
    int SimulateFire(const CSimulationInputs& in, int iteration, UnitStreams& streams, IterationMask* mask,
                     FireOutputs& fire, std::vector<CRealPoint>& replay, const FireOutputs* pairWith = nullptr,
                     bool* repeated = nullptr);
    /// True when this run's landscape lets a fire start where `base` started.
    bool CanRepeatIgnition(const CSimulationInputs& in, const FireRecord& base) const;
    int SimulateListedFire(const CSimulationInputs& in, int position, FireOutputs& fire);
    int DrawFireConditions(const CSimulationInputs& in, FireDraw& draw, FireRecord& record);
    int GrowFire(const CSimulationInputs& in, FireDraw& draw, IterationMask* mask, FireOutputs& fire);
    bool CollectIgnitionPoint(const CSimulationInputs& in, RandomStream& location, FireRecord& record);
    int CollectFireResults(const CSimulationInputs& in, IterationMask* mask, FireOutputs& fire,
                           const std::string& scenario);
    /// Run mode 2: which record of the list each fire takes, walked once in list order before the
    /// fires (a point outside the grid passes to the next record); -1 from the fire whose misses
    /// exceed the number of records.
    void AssignListedPoints(const CSimulationInputs& in);
    void SetStop(int result);
    /// Starts the workers' part of a run: run on, result 1.
    void Publish();
    bool RunOn();

    CDebugTrace m_trace;
    CRunErrorLog m_errorLog;
    std::vector<uint8_t> m_burnable;  ///< per cell of the fuel grid, top row first
    /// The per-cell outputs of the last auto-save, written beside the commits that follow it.
    std::future<void> m_perCellSave;
    COrderedCommits<Unit> m_commits;
    CReturnToMaker<Unit> m_spent;  ///< committed units on their way back to their workers
    const CMpiGroup* m_pGroup = &CMpiGroup::World();
    bool m_bCollectPerimeters = false;  ///< fires read their perimeters (the shapefile is open on process 0)
    bool m_bCommitsStopped = false;  ///< a committed unit stopped the run (committer only)
    CDataCollector* m_pPartner = nullptr;  ///< the alternative of the paired run under way (the base's only)
    struct ListedPoint {
        int record = -1;  ///< index into m_aReplay, -1: too many misses
        double x = 0.0, y = 0.0;  ///< grid units
    };
    std::vector<ListedPoint> m_aListedPoints;

    // shared run flags (flags lock; the workers read m_bRunOn before each fire, without it)
    std::mutex m_flagsLock;
    std::atomic<bool> m_bRunOn{true};
    int m_nResult = 1;

    // named locks, each a leaf: none is held while another is taken
    std::mutex m_streamsLock, m_statusLock;
    int m_nTracedFires = 0;
    CFreedBeside m_freed;  ///< what the run before left, being freed (waited for at the end of each run)
};

}  // namespace ashvale
