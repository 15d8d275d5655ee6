// Ashvale - outputs
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <future>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "outputs/ArrivalBuffer.h"
#include "outputs/FireBehaviourTable.h"
#include "outputs/IntensityClasses.h"
#include "outputs/Matrix3DFlt.h"
#include "outputs/Matrix3DInt.h"
#include "outputs/RealPoint.h"

namespace caldrix {
class IEngine;
}

namespace ashvale {

class CAsciiGrid;
class CModelSetting;
class CInOrderWriter;
class IReporter;
struct FireRecord;

/// Where the fire perimeters go: one feature per fire made of rings of map points. The perimeter
/// shapefile writer implements it; the calls come under the run's perimeter lock.
class IPerimeterSink {
public:
    using Ring = std::vector<std::pair<double, double>>;
    virtual ~IPerimeterSink() = default;
    /// Starts the feature of a fire (its attributes come from the record).
    virtual bool BeginFeature(const FireRecord& record) = 0;
    /// Adds one ring to the current feature; false when it cannot be added.
    virtual bool AddRing(const Ring& ring) = 0;
    /// Finishes the current feature.
    virtual bool EndFeature() = 0;
    /// The costly part of a feature made from the fire's rings ahead of its turn, on any thread
    /// (nothing of the sink changes); empty when this sink makes its features from rings only.
    virtual std::string PrepareShape(const std::vector<Ring>& rings) const
    {
        (void)rings;
        return {};
    }
    /// Writes the feature of a fire whose shape PrepareShape made (in place of BeginFeature, AddRing
    /// and EndFeature).
    virtual bool WriteShape(const FireRecord& record, const std::string& shape)
    {
        (void)record, (void)shape;
        return false;
    }
    virtual void Flush() = 0;
    virtual void Close() = 0;
};

/// The specialised fire-behaviour variables, in the order the outputs are written.
enum class FbpVariable { FI = 0, ROS, CFC, SFC, CFB, TFC };
constexpr int kFbpVariableCount = 6;

/// The seven reals the engine gives for one burned cell (request 21234), in the engine's order.
struct CellBehaviour {
    enum : int { kROS = 0, kFI = 1, kUnused = 2, kSFC = 3, kCFB = 4, kCFC = 5, kTFC = 6 };
    std::array<double, 7> values{};
};

/// The per-cell outputs of one run: the burn iteration table, the six specialised fire-behaviour
/// matrices and the perimeter shapefile. Prepared at run start, filled by the fires, written at every
/// auto-save and at the end. Every output has its own lock inside this object, so worker threads may
/// call the Add and Write operations at any time. The values of the fires arrive in a buffer of each
/// output and go into the output when it is free: a write, which holds the output for as long as it
/// formats its files, never holds up the fires; it writes what had arrived when it started.
class CRunOutputs {
public:
    CRunOutputs();
    ~CRunOutputs();
    CRunOutputs(const CRunOutputs&) = delete;
    CRunOutputs& operator=(const CRunOutputs&) = delete;

    /// Run start: allocates, for the landscape's columns and rows, the burn iteration table when
    /// `m_csBurnIterationFile` is set and each specialised output that has a selection (a failed
    /// allocation shows its message and leaves that output off). Keeps a reference to `settings` and
    /// `fuelGrid` for the writes; both must outlive the run. The perimeter sink, when the settings ask
    /// for perimeters, is opened by OpenPerimeters.
    /// `memoryBudget` (bytes, 0 = none) is shared by the outputs that keep every value: beyond it
    /// their values go to disk (CMatrix3DFlt::Allocate).
    /// `storesValues` false (a process of a shared run that only grows fires and sends their values
    /// to the process that writes): the outputs are on as the settings ask, but nothing is allocated
    /// and nothing may be added or written.
    void Prepare(const CModelSetting& settings, const CAsciiGrid& fuelGrid, IReporter* reporter,
                 uint64_t memoryBudget = 0, bool storesValues = true);
    /// Opens the perimeter shapefile through `sink` (null = it could not be created: shows "Could not
    /// open shapefile '%1'" with the path) and writes the projection text beside it (".prj").
    bool OpenPerimeters(std::unique_ptr<IPerimeterSink> sink, const std::string& projectionText, IReporter* reporter);
    /// The shape of a fire's feature made from its rings, on the fire's own thread, so that the
    /// writes in fire order only store it; empty when the perimeters are not open or the sink makes
    /// its features from rings.
    std::string PreparePerimeter(const std::vector<IPerimeterSink::Ring>& rings) const;

    bool BurnIterationOn() const { return m_bBurnIteration; }
    bool VariableOn(FbpVariable v) const { return m_abVariable[static_cast<int>(v)]; }
    bool AnySpecialisedOn() const;
    /// The intensity class probabilities (an option beyond the specialised outputs) are on.
    bool IntensityClassesOn() const { return m_bIntensityClasses; }
    /// The per-fire behaviour summary (an option beside the statistics table) is on.
    bool FireBehaviourTableOn() const { return m_bFireBehaviourTable; }
    /// Adds a committed fire's row to the per-fire behaviour summary.
    void AddFireBehaviour(int fire, int iteration, const FireBehaviour& behaviour);
    /// True when the fires' per-cell behaviour values are wanted: a specialised output or the
    /// intensity classes.
    bool CollectsBehaviours() const { return AnySpecialisedOn() || m_bIntensityClasses; }
    /// True when any per-cell output is on (burn iteration table or a specialised output).
    bool CollectsPerCell() const { return m_bBurnIteration || CollectsBehaviours(); }
    /// The iterations (or passes) of the run so far, for the outputs made of burn probabilities; the
    /// run sets it before each save.
    void SetIterations(int iterations) { m_nIterations = iterations; }
    bool PerimetersOpen() const { return m_pPerimeters != nullptr; }

    /// Records that cell (i, j from the bottom) burned in `iteration`.
    void AddBurnIteration(int32_t i, int32_t j, int32_t iteration);
    /// The same for all burned cells of a fire.
    void AddBurnIterations(const std::vector<std::pair<int32_t, int32_t>>& cells, int32_t iteration);
    /// Adds the values of one burned cell to every specialised output that is on.
    void AddCellBehaviour(int32_t i, int32_t j, const CellBehaviour& values);
    /// The same for all burned cells of a fire: each output's buffer is locked once for the list.
    void AddCellBehaviours(const std::vector<std::pair<int32_t, int32_t>>& cells,
                           const std::vector<CellBehaviour>& values);

    /// Writes the final front of the scenario's fire as one feature (perimeter lock). Returns false
    /// when a ring could not be added (after showing "Cannot add fire front to shapefile." unless
    /// `reporter` is null). Engine errors propagate as caldrix::Error.
    bool WritePerimeter(caldrix::IEngine& engine, const std::string& scenario, const FireRecord& record,
                        IReporter* reporter);
    /// The rings of the final front of the scenario's fire in map units, read from the engine (no lock:
    /// a fire's perimeter can be read while it is grown and written later in the run's order).
    static std::vector<IPerimeterSink::Ring> ReadPerimeter(caldrix::IEngine& engine, const std::string& scenario);
    /// Writes `rings` as the feature of `record` (perimeter lock); false as for WritePerimeter. With
    /// the shape PreparePerimeter made of them, the feature is stored on a writer thread of its own,
    /// in the order of the calls, and the call returns at once (true; a failure is shown by the sink).
    bool WritePerimeterRings(const FireRecord& record, const std::vector<IPerimeterSink::Ring>& rings,
                             IReporter* reporter, std::string preparedShape = {});

    /// The Add functions only append a fire's values to the outputs' arrival buffers (the run commits
    /// fires one at a time, in order); this takes them into the outputs whose buffers have grown and
    /// whose lock is free. Called by the run's workers between fires, beside the commits.
    void SettleWhereDue();

    /// Auto-save and end of run: burn iteration table, the statistic grids and raw tables of the
    /// specialised outputs, perimeter flush; then the replay list when `replay` is given and
    /// `m_csReplayListFile` is set; nothing may change the list until the call returns.
    void WriteOutputs(const std::vector<CRealPoint>* replay);
    /// An auto-save's part of that which takes long, made beside the fires that follow: every value
    /// that has arrived goes into the burn iteration table and the specialised outputs now, and their
    /// files are written on threads of their own while the values of later fires wait in the arrival
    /// buffers. Ready when every file is written; the next save or write waits for it.
    std::future<void> StartSavingPerCell();
    /// Asks the save StartSavingPerCell started to give up the files it has not written yet (each
    /// stays as the save before left it), for a write of every file that follows at once: the run's
    /// last save point, or its final outputs. Its future is ready soon after.
    void StopSavingPerCell();
    /// The rest of WriteOutputs: the perimeter flush and the replay list.
    void WritePerimetersAndReplay(const std::vector<CRealPoint>* replay);
    /// Closes the perimeter shapefile.
    void ClosePerimeters();

    /// The intensity classes' counts; not while a run adds values.
    const CIntensityClasses& IntensityClasses() const { return m_intensityClasses; }
    /// For tests and the benchmarks, with every value that has arrived; not while a run adds values.
    const CMatrix3DFlt& Matrix(FbpVariable v);
    const CMatrix3DInt& BurnIterations();

private:
    struct BurnArrival {
        int32_t i, j, iteration;
    };
    struct CellArrival {
        int32_t i, j;
        float value;
    };
    // Move what has arrived into the output; the caller holds the output's lock.
    void SettleBurnIterations();
    void SettleMatrix(int k);
    // The same when the output's lock is free at once; else the next settling takes the arrivals.
    void TrySettleBurnIterations();
    void TrySettleMatrix(int k);
    // The tables and grids of the per-cell outputs; `settle` first takes in what has arrived.
    void WritePerCellFiles(bool settle);

    const CModelSetting* m_pSettings = nullptr;
    const CAsciiGrid* m_pFuelGrid = nullptr;
    bool m_bBurnIteration = false;
    std::array<bool, kFbpVariableCount> m_abVariable{};
    CMatrix3DInt m_burnIterations;
    std::array<CMatrix3DFlt, kFbpVariableCount> m_aMatrix;
    CArrivalBuffer<BurnArrival> m_burnArrivals;
    std::array<CArrivalBuffer<CellArrival>, kFbpVariableCount> m_aArrivals;
    std::unique_ptr<IPerimeterSink> m_pPerimeters;
    std::unique_ptr<CInOrderWriter> m_pFeatureWriter;  ///< stores the prepared features, while perimeters are open
    std::mutex m_burnIterationMutex;
    std::array<std::mutex, kFbpVariableCount> m_aMatrixMutex;
    // Outputs being saved with the values they had when the save began (StartSavingPerCell): no
    // settling until their files are written. Under the output's lock.
    bool m_bBurnIterationsHeld = false;
    std::array<bool, kFbpVariableCount> m_abHeld{};
    std::atomic<bool> m_stopSaving{false};  ///< the per-cell save running gives its files up
    std::mutex m_perimeterMutex;
    // The intensity classes: small counts added as each fire is committed, under their own lock.
    bool m_bIntensityClasses = false;
    CIntensityClasses m_intensityClasses;
    std::mutex m_intensityMutex;
    std::atomic<int> m_nIterations{0};
    bool m_bFireBehaviourTable = false;
    CFireBehaviourTable m_fireBehaviours;
};

/// Table header of each variable's raw table ("Fire intensity (kW/m)", ...).
const char* FbpVariableTitle(FbpVariable v);
/// Index into the engine's seven values of each variable.
int FbpVariableValueIndex(FbpVariable v);

}  // namespace ashvale
