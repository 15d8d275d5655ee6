// Ashvale - outputs
#include "outputs/RunOutputs.h"
#include "outputs/OutputSettings.h"

#include "landscape/ShapeFile.h"

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <future>
#include <system_error>
#include <vector>

#include "caldrix/IEngine.h"
#include "landscape/AsciiGrid.h"
#include "landscape/ShapeFile.h"
#include "landscape/SideBySide.h"
#include "outputs/FireRecord.h"
#include "outputs/InOrderWriter.h"
#include "outputs/OutputsStrings.h"
#include "platform/MessageFormat.h"
#include "platform/OwnThread.h"
#include "platform/Paths.h"
#include "platform/Reporter.h"
#include "platform/TextFile.h"
#include "platform/WriteStop.h"
#include "project/ModelSetting.h"

namespace ashvale {

namespace {

const CAdvFileCollection& Collection(const CModelSetting& s, FbpVariable v)
{
    switch (v) {
    case FbpVariable::FI: return s.m_advFI;
    case FbpVariable::ROS: return s.m_advROS;
    case FbpVariable::CFC: return s.m_advCFC;
    case FbpVariable::SFC: return s.m_advSFC;
    case FbpVariable::CFB: return s.m_advCFB;
    case FbpVariable::TFC: return s.m_advTFC;
    }
    return s.m_advFI;
}

int AllocationMessage(FbpVariable v)
{
    switch (v) {
    case FbpVariable::FI: return IDS_ALLOC_FI;
    case FbpVariable::ROS: return IDS_ALLOC_ROS;
    case FbpVariable::CFC: return IDS_ALLOC_CFC;
    case FbpVariable::SFC: return IDS_ALLOC_SFC;
    case FbpVariable::CFB: return IDS_ALLOC_CFB;
    case FbpVariable::TFC: return IDS_ALLOC_TFC;
    }
    return IDS_ALLOC_FI;
}

// Statistics that need the values themselves rather than a running summary.
bool NeedsValues(const CAdvFileCollection& c)
{
    return c.m_bRaw || c.m_bMedian || c.m_bPercentile1 || c.m_bPercentile2 || c.m_bPercentile3;
}

// Each output that keeps every value (the burn iteration table, the specialised outputs with a median,
// percentile or raw table) gets an equal share of the budget; 0 = no budget.
uint64_t BudgetShare(const CModelSetting& s, uint64_t budget)
{
    uint64_t keepers = s.m_csBurnIterationFile.empty() ? 0 : 1;
    for (int k = 0; k < kFbpVariableCount; ++k) {
        const CAdvFileCollection& c = Collection(s, static_cast<FbpVariable>(k));
        keepers += c.HasSelection() && NeedsValues(c);
    }
    return budget == 0 ? 0 : std::max<uint64_t>(budget / std::max<uint64_t>(keepers, 1), 1);
}


}  // namespace

const char* FbpVariableTitle(FbpVariable v)
{
    switch (v) {
    case FbpVariable::FI: return "Fire intensity (kW/m)";
    case FbpVariable::ROS: return "Rate of spread (m/min)";
    case FbpVariable::CFC: return "Crown fuel consumption (kg/m^2)";
    case FbpVariable::SFC: return "Surface fuel consumption (kg/m^2)";
    case FbpVariable::CFB: return "Crown fraction burned (percent)";
    case FbpVariable::TFC: return "Total fuel consumption (kg/m^2)";
    }
    return "";
}

int FbpVariableValueIndex(FbpVariable v)
{
    switch (v) {
    case FbpVariable::FI: return CellBehaviour::kFI;
    case FbpVariable::ROS: return CellBehaviour::kROS;
    case FbpVariable::CFC: return CellBehaviour::kCFC;
    case FbpVariable::SFC: return CellBehaviour::kSFC;
    case FbpVariable::CFB: return CellBehaviour::kCFB;
    case FbpVariable::TFC: return CellBehaviour::kTFC;
    }
    return 0;
}

CRunOutputs::CRunOutputs() = default;

CRunOutputs::~CRunOutputs()
{
    ClosePerimeters();
}

bool CRunOutputs::AnySpecialisedOn() const
{
    for (bool on : m_abVariable)
        if (on)
            return true;
    return false;
}

void CRunOutputs::Prepare(const CModelSetting& settings, const CAsciiGrid& fuelGrid, IReporter* reporter,
                          uint64_t memoryBudget, bool storesValues)
{
    // Every write makes grids and text blocks of megabytes and frees them: they go back to the system
    // when freed rather than staying with the process for the rest of the run (by default the
    // allocator keeps blocks of that size once some have been freed; trimming its heaps afterwards
    // holds up every thread that allocates).
    static std::once_flag largeBlocksMapped;
    std::call_once(largeBlocksMapped, [] { mallopt(M_MMAP_THRESHOLD, 1 << 20); });
    ClosePerimeters();
    m_pSettings = &settings;
    m_pFuelGrid = &fuelGrid;
    const int32_t columns = fuelGrid.m_ncols, rows = fuelGrid.m_nrows;

    m_bBurnIteration = false;
    m_bBurnIterationsHeld = false;
    m_abHeld = {};
    m_burnIterations.Allocate(0, 0);  // frees the previous run's values
    m_burnArrivals.Clear();
    for (auto& arrivals : m_aArrivals)
        arrivals.Clear();
    // Values that arrive while an output is held by its save count against the budget too: beyond a
    // quarter of the output's share (never below a few hand-overs) they wait on disk.
    const uint64_t arrivalShare = BudgetShare(settings, memoryBudget) / 4;
    auto spillLimit = [&](size_t valueBytes) -> size_t {
        if (memoryBudget == 0)
            return 0;
        return std::max<size_t>(static_cast<size_t>(arrivalShare / valueBytes), 4 * CArrivalBuffer<CellArrival>::kHandOverSize);
    };
    m_burnArrivals.SetSpillLimit(spillLimit(sizeof(BurnArrival)));
    for (auto& arrivals : m_aArrivals)
        arrivals.SetSpillLimit(spillLimit(sizeof(CellArrival)));
    if (!settings.m_csBurnIterationFile.empty() && !storesValues) {
        m_bBurnIteration = true;
    } else if (!settings.m_csBurnIterationFile.empty()) {
        m_bBurnIteration = m_burnIterations.Allocate(columns, rows, nullptr, BudgetShare(settings, memoryBudget));
        if (!m_bBurnIteration && reporter)
            reporter->MessageBox(OutputsText(IDS_ALLOC_BURN_ITERATION));
    }
    const uint64_t share = BudgetShare(settings, memoryBudget);
    for (int k = 0; k < kFbpVariableCount; ++k) {
        const FbpVariable v = static_cast<FbpVariable>(k);
        const CAdvFileCollection& c = Collection(settings, v);
        m_abVariable[k] = false;
        m_aMatrix[k].Allocate(0, 0);
        if (!c.HasSelection())
            continue;
        if (!storesValues) {
            m_abVariable[k] = true;
            continue;
        }
        m_abVariable[k] = m_aMatrix[k].Allocate(columns, rows, NeedsValues(c), nullptr, share);
        if (!m_abVariable[k] && reporter)
            reporter->MessageBox(OutputsText(AllocationMessage(v)));
    }
    m_fireBehaviours.Clear();
    m_bFireBehaviourTable = settings.m_bFireBehaviourTable != 0 && !settings.m_csStatisticsFile.empty();
    m_intensityClasses.Allocate(0, 0, {});
    m_bIntensityClasses = settings.m_nIntensityClasses != CIntensityClasses::kOff;
    if (m_bIntensityClasses && storesValues) {
        m_bIntensityClasses = m_intensityClasses.Allocate(columns, rows, settings.m_adIntensityLimits);
        if (!m_bIntensityClasses && reporter)
            reporter->MessageBox(OutputsText(IDS_ALLOC_INTENSITY_CLASSES));
    }
}

bool CRunOutputs::OpenPerimeters(std::unique_ptr<IPerimeterSink> sink, const std::string& projectionText,
                                 IReporter* reporter)
{
    std::lock_guard<std::mutex> lock(m_perimeterMutex);
    const std::string path = m_pSettings ? m_pSettings->m_csPerimeterFile : std::string();
    if (!sink) {
        if (reporter)
            reporter->MessageBox(FormatMessage(OutputsText(IDS_OPEN_SHAPEFILE), {path}));
        return false;
    }
    m_pPerimeters = std::move(sink);
    m_pFeatureWriter = std::make_unique<CInOrderWriter>();
    // A shapefile's reference system is the ".prj" beside it; the other formats hold theirs.
    if (!path.empty() && CShapeFile::DriverFor(path) == "ESRI Shapefile")
        WriteTextFile(ReplaceExtension(path, ".prj"), projectionText);
    return true;
}

void CRunOutputs::AddBurnIteration(int32_t i, int32_t j, int32_t iteration)
{
    if (m_bBurnIteration)
        m_burnArrivals.Add(BurnArrival{i, j, iteration});
}

void CRunOutputs::AddBurnIterations(const std::vector<std::pair<int32_t, int32_t>>& cells, int32_t iteration)
{
    if (!m_bBurnIteration || cells.empty())
        return;
    m_burnArrivals.AddMade(cells.size(), [&](size_t c) { return BurnArrival{cells[c].first, cells[c].second, iteration}; });
}

void CRunOutputs::AddCellBehaviour(int32_t i, int32_t j, const CellBehaviour& values)
{
    AddCellBehaviours({{i, j}}, {values});
}

void CRunOutputs::AddCellBehaviours(const std::vector<std::pair<int32_t, int32_t>>& cells,
                                    const std::vector<CellBehaviour>& values)
{
    const size_t n = std::min(cells.size(), values.size());
    for (int k = 0; k < kFbpVariableCount; ++k) {
        if (!m_abVariable[k])
            continue;
        const int index = FbpVariableValueIndex(static_cast<FbpVariable>(k));
        m_aArrivals[k].AddMade(n, [&](size_t c) {
            return CellArrival{cells[c].first, cells[c].second, static_cast<float>(values[c].values[index])};
        });
    }
    if (m_bIntensityClasses && m_intensityClasses.IsAllocated()) {
        std::lock_guard<std::mutex> lock(m_intensityMutex);
        for (size_t c = 0; c < n; ++c)
            m_intensityClasses.Add(cells[c].first, cells[c].second, values[c].values[CellBehaviour::kFI]);
    }
}

void CRunOutputs::AddFireBehaviour(int fire, int iteration, const FireBehaviour& behaviour)
{
    if (m_bFireBehaviourTable)
        m_fireBehaviours.Add(fire, iteration, behaviour);
}

void CRunOutputs::SettleWhereDue()
{
    if (m_bBurnIteration && m_burnArrivals.Due())
        TrySettleBurnIterations();
    for (int k = 0; k < kFbpVariableCount; ++k)
        if (m_abVariable[k] && m_aArrivals[k].Due())
            TrySettleMatrix(k);
}

void CRunOutputs::SettleBurnIterations()
{
    m_burnArrivals.Take([this](const std::vector<BurnArrival>& arrivals) {
        for (const BurnArrival& a : arrivals)
            m_burnIterations.Append(a.i, a.j, a.iteration);
    });
}

void CRunOutputs::SettleMatrix(int k)
{
    m_aArrivals[k].Take([this, k](const std::vector<CellArrival>& arrivals) {
        for (const CellArrival& a : arrivals)
            m_aMatrix[k].InsertSorted(a.i, a.j, a.value);
    });
}

void CRunOutputs::TrySettleBurnIterations()
{
    std::unique_lock<std::mutex> lock(m_burnIterationMutex, std::try_to_lock);
    if (lock.owns_lock() && !m_bBurnIterationsHeld)
        SettleBurnIterations();
}

void CRunOutputs::TrySettleMatrix(int k)
{
    std::unique_lock<std::mutex> lock(m_aMatrixMutex[k], std::try_to_lock);
    if (lock.owns_lock() && !m_abHeld[k])
        SettleMatrix(k);
}

const CMatrix3DFlt& CRunOutputs::Matrix(FbpVariable v)
{
    const int k = static_cast<int>(v);
    std::lock_guard<std::mutex> lock(m_aMatrixMutex[k]);
    SettleMatrix(k);
    return m_aMatrix[k];
}

const CMatrix3DInt& CRunOutputs::BurnIterations()
{
    std::lock_guard<std::mutex> lock(m_burnIterationMutex);
    SettleBurnIterations();
    return m_burnIterations;
}

bool CRunOutputs::WritePerimeter(caldrix::IEngine& engine, const std::string& scenario, const FireRecord& record,
                                 IReporter* reporter)
{
    if (!m_pPerimeters)
        return true;
    // Everything is read from the engine first, outside the perimeter lock, so an engine error leaves
    // no half-written feature.
    return WritePerimeterRings(record, ReadPerimeter(engine, scenario), reporter);
}

std::vector<IPerimeterSink::Ring> CRunOutputs::ReadPerimeter(caldrix::IEngine& engine, const std::string& scenario)
{
    // The final front is the last part of the engine's stored vertices.
    const int count = engine.Perimeter_GetCount(scenario);
    const int total = engine.Perimeter_GetTotal(scenario);
    const int first = total - count;
    std::vector<IPerimeterSink::Ring> rings;
    IPerimeterSink::Ring ring;
    for (int i = 0; i < count; ++i) {
        double x = 0.0, y = 0.0;
        engine.Perimeter_GetVertex(scenario, first + i, x, y);
        if (x == -1.0) {
            if (!ring.empty()) {
                ring.push_back(ring.front());
                rings.push_back(std::move(ring));
            }
            ring.clear();
            continue;
        }
        engine.Grid_ConvertUnits(6, x, y);
        ring.emplace_back(x, y);
    }
    if (!ring.empty())
        rings.push_back(std::move(ring));  // left open: added without a closing point
    return rings;
}

std::string CRunOutputs::PreparePerimeter(const std::vector<IPerimeterSink::Ring>& rings) const
{
    // The sink is opened before the fires start and closed after the last: no lock to read it.
    return m_pPerimeters ? m_pPerimeters->PrepareShape(rings) : std::string();
}

bool CRunOutputs::WritePerimeterRings(const FireRecord& record, const std::vector<IPerimeterSink::Ring>& rings,
                                      IReporter* reporter, std::string preparedShape)
{
    if (!preparedShape.empty() && m_pFeatureWriter) {
        // Stored on the writer's thread, in the order of the calls.
        m_pFeatureWriter->Post([this, record, preparedShape = std::move(preparedShape)] {
            std::lock_guard<std::mutex> lock(m_perimeterMutex);
            if (m_pPerimeters)
                m_pPerimeters->WriteShape(record, preparedShape);
        });
        return true;
    }
    if (m_pFeatureWriter)
        m_pFeatureWriter->Drain();  // the features before this one first
    std::lock_guard<std::mutex> lock(m_perimeterMutex);
    if (!m_pPerimeters)
        return true;
    if (!preparedShape.empty())
        return m_pPerimeters->WriteShape(record, preparedShape);
    bool ok = m_pPerimeters->BeginFeature(record);
    for (const auto& r : rings) {
        if (!m_pPerimeters->AddRing(r)) {
            ok = false;
            if (reporter)
                reporter->MessageBox(OutputsText(IDS_ADD_FIRE_FRONT));
        }
    }
    return m_pPerimeters->EndFeature() && ok;
}

void CRunOutputs::WriteOutputs(const std::vector<CRealPoint>* replay)
{
    if (!m_pSettings || !m_pFuelGrid)
        return;
    // The perimeters and the replay list are files of their own, written beside the per-cell files.
    RunSideBySide(2, [&](size_t k) {
        if (k == 0)
            WritePerCellFiles(true);
        else
            WritePerimetersAndReplay(replay);
    });
}

std::future<void> CRunOutputs::StartSavingPerCell()
{
    if (!m_pSettings || !m_pFuelGrid)
        return {};
    // What has arrived goes in now, each output's side by side (after a save that held them, the
    // values of hundreds of fires, in the commits); each output is then held, so that the values of
    // the fires that follow wait in its buffer until its files are written.
    RunSideBySide(kFbpVariableCount + 1, [this](size_t output) {
        if (output == kFbpVariableCount) {
            if (!m_bBurnIteration)
                return;
            std::lock_guard<std::mutex> lock(m_burnIterationMutex);
            SettleBurnIterations();
            m_bBurnIterationsHeld = true;
            return;
        }
        const int k = static_cast<int>(output);
        if (!m_abVariable[k])
            return;
        std::lock_guard<std::mutex> lock(m_aMatrixMutex[k]);
        SettleMatrix(k);
        m_abHeld[k] = true;
    });
    m_stopSaving.store(false);
    return StartOnOwnThread([this] {
        WriteStopScope scope(&m_stopSaving);
        WritePerCellFiles(false);
    });
}

void CRunOutputs::StopSavingPerCell()
{
    m_stopSaving.store(true);
}

void CRunOutputs::WritePerCellFiles(bool settle)
{
    // Every table and grid is a file of its own, written under the lock of its own values: the
    // burn iteration table and each variable's grids and raw table are written side by side, on the
    // helper threads of side-by-side work (a bounded set, shared with the pieces of each file; a few
    // dozen threads of their own each took memory of their own and cores from the fires).
    std::vector<std::function<void()>> writes;
    if (m_bBurnIteration) {
        writes.push_back([this, settle] {
            std::lock_guard<std::mutex> lock(m_burnIterationMutex);
            if (settle)
                SettleBurnIterations();
            m_burnIterations.m_csTitle = OutputsText(IDS_TITLE_BURN_ITERATIONS);
            m_burnIterations.m_csPath = m_pSettings->m_csBurnIterationFile;
            if (!WriteStopScope::Requested()) m_burnIterations.WriteRawTable();
            if (m_pSettings->m_bTidyTables && !WriteStopScope::Requested()) m_burnIterations.WriteRawTable(true);
            m_bBurnIterationsHeld = false;
        });
    }
    for (int k = 0; k < kFbpVariableCount; ++k) {
        if (!m_abVariable[k])
            continue;
        writes.push_back([this, k, settle] {
            const CAdvFileCollection& c = Collection(*m_pSettings, static_cast<FbpVariable>(k));
            std::lock_guard<std::mutex> lock(m_aMatrixMutex[k]);
            if (settle)
                SettleMatrix(k);
            CMatrix3DFlt& matrix = m_aMatrix[k];
            if (WriteStopScope::Requested()) {
                m_abHeld[k] = false;
                return;
            }
            // Sorted once here, the values are only read by the raw table and the grids, side by side.
            matrix.SortValues();
            // the title names the raw table's values and the grids' bands
            matrix.m_csTitle = OutputsText(IDS_TITLE_FI + k);
            if (c.m_bRaw)
                matrix.m_csPath = c.m_csRawFile;
            const bool tidy = m_pSettings->m_bTidyTables;
            RunSideBySide(c.m_bRaw ? 2 : 1, [&](size_t part) {
                if (part == 1) {
                    matrix.WriteRawTable();
                    if (tidy && !WriteStopScope::Requested()) matrix.WriteRawTable(true);
                } else {
                    matrix.WriteStatisticGrids(*m_pFuelGrid, c);
                }
            });
            m_abHeld[k] = false;
        });
    }
    if (m_bIntensityClasses && m_intensityClasses.IsAllocated()) {
        writes.push_back([this] {
            if (WriteStopScope::Requested()) return;
            std::lock_guard<std::mutex> lock(m_intensityMutex);
            std::string error;
            m_intensityClasses.Write(SpecialisedBase(m_pSettings->m_csBPMapFile), m_pSettings->m_nIntensityClasses,
                                     *m_pFuelGrid, m_nIterations.load(), error);
        });
    }
    RunSideBySide(writes.size(), [&writes](size_t k) { writes[k](); });
}

void CRunOutputs::WritePerimetersAndReplay(const std::vector<CRealPoint>* replay)
{
    if (!m_pSettings)
        return;
    if (m_pFeatureWriter)
        m_pFeatureWriter->Drain();
    {
        std::lock_guard<std::mutex> lock(m_perimeterMutex);
        if (m_pPerimeters)
            m_pPerimeters->Flush();
    }
    if (replay && !m_pSettings->m_csReplayListFile.empty())
        WriteReplayList(m_pSettings->m_csReplayListFile, *replay);
    if (m_bFireBehaviourTable)
        m_fireBehaviours.Write(CFireBehaviourTable::PathFor(m_pSettings->m_csStatisticsFile));
}

void CRunOutputs::ClosePerimeters()
{
    m_pFeatureWriter.reset();  // every feature handed over is stored
    std::lock_guard<std::mutex> lock(m_perimeterMutex);
    if (m_pPerimeters) {
        m_pPerimeters->Close();
        m_pPerimeters.reset();
    }
}

}  // namespace ashvale
