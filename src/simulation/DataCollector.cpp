// Ashvale - simulation run
#include "simulation/DataCollector.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <iterator>

#include <caldrix/IEngine.h>

#include "engine/CaldrixComponent.h"
#include "landscape/AsciiGrid.h"
#include "landscape/SideBySide.h"
#include "platform/Folders.h"
#include "platform/MessageFormat.h"
#include "platform/Paths.h"
#include "platform/Reporter.h"
#include "platform/RunLog.h"
#include "platform/StopRequest.h"
#include "platform/TextFile.h"
#include "platform/TimeFormat.h"
#include "project/ModelSetting.h"
#include "project/SelectListInfo.h"
#include "simulation/SimulationStrings.h"
#include "simulation/WorkerLoop.h"

namespace ashvale {

namespace {

int DecimalDigits(int n) {
    int digits = 1;
    for (n = std::abs(n); n >= 10; n /= 10) ++digits;
    return digits;
}

void WriteMapProjection(const std::string& bpMapFile, const std::string& projection) {
    WriteTextFile(ReplaceExtension(bpMapFile, ".prj"), projection);
}

/// A cleared map for the run on `fuel`, in the memory of `old` when there is one (the run before, in
/// the same process): its pages are there already, while a new block's are cleared by the system one
/// by one as they are first touched (a millisecond for three maps of 400,000 cells).
std::unique_ptr<CBPMap> ClearedMap(std::unique_ptr<CBPMap> old, const CAsciiGrid& fuel, const BPMapFuelColours& colours) {
    auto map = std::make_unique<CBPMap>(fuel, colours);
    if (old) map->m_cells.swap(old->m_cells);
    old.reset();
    map->Clear();
    return map;
}

}  // namespace

CDataCollector::CDataCollector() = default;
CDataCollector::~CDataCollector() = default;

void CDataCollector::Reset() {
    AwaitPerCellSave();
    m_pBPMap.reset();
    m_pBPMapOdd.reset();
    m_pBPMapEven.reset();
    m_pBPMapPrevious.reset();
    m_pSummary.reset();
    m_pOutputs.reset();
    m_aReplay.clear();
    m_convergence.Clear();
    m_nFireCount = m_nScenarioCounter = m_nReplayCursor = 0;
    m_bEngineFailed = false;
    m_trace.Close();
}

void CDataCollector::SeedStreams(CModelSetting& s) {
    m_rngMaster.Seed(m_masterSeed());
    struct Stream {
        RandomStream& stream;
        int32_t& seed;
        bool same;
    };
    Stream streams[] = {{m_rngFireNumber, s.m_nSeedFireNumber, s.m_bSameFireNumber},
                        {m_rngLocation, s.m_nSeedLocation, s.m_bSameLocation},
                        {m_rngWeather, s.m_nSeedWeather, s.m_bSameWeather},
                        {m_rngSpreadDays, s.m_nSeedSpreadDays, s.m_bSameSpreadDays}};
    // The master stream is drawn four times whatever the flags, so that a new seed of a later stream
    // does not depend on which earlier streams reuse theirs.
    for (Stream& st : streams) {
        const uint32_t word = m_rngMaster.Next();
        if (!st.same) st.seed = static_cast<int32_t>(word);
        st.stream.Seed(static_cast<uint32_t>(st.seed));
    }
    // The processes of a shared run all draw with process 0's seeds.
    if (m_pGroup->Size() > 1) {
        std::vector<uint32_t> seeds;
        for (Stream& st : streams) seeds.push_back(static_cast<uint32_t>(st.seed));
        m_pGroup->Broadcast(seeds);
        for (size_t k = 0; k < 4; ++k) {
            streams[k].seed = static_cast<int32_t>(seeds[k]);
            streams[k].stream.Seed(seeds[k]);
        }
    }
}

void CDataCollector::SendRunAttributes(const CSimulationInputs& in) {
    try {
        in.engine->Grid_SetAttribute(10100, in.defaultElevation);
        in.engine->Grid_SetAttribute(10201, 0);
        in.engine->Grid_SetAttribute(10200, in.timeZone);
    } catch (const caldrix::Error& e) {
        m_errorLog.Write("SetGridDefaultElevation/SetGridTIMEZONE", EngineErrorText(e));
    }
}

void CDataCollector::PrepareRunOutputs(const CSimulationInputs& in) {
    const CModelSetting& s = *in.settings;
    m_freed.Free(std::move(m_pOutputs));  // the run before's values
    m_pOutputs = std::make_unique<CRunOutputs>();
    // Process 0 of a shared run keeps and writes every value; the others only send theirs.
    m_pOutputs->Prepare(s, *in.fuelGrid, m_bQuiet ? nullptr : in.reporter, m_nOutputMemoryBudget, m_pGroup->IsRoot());
    m_bCollectPerimeters = !s.m_csPerimeterFile.empty() && m_perimeterFactory;
    // Process 0 of a shared run writes every file.
    if (m_bCollectPerimeters && m_pGroup->IsRoot())
        m_pOutputs->OpenPerimeters(m_perimeterFactory(s.m_csPerimeterFile), in.projectionText,
                                   m_bQuiet ? nullptr : in.reporter);
}

void CDataCollector::SetStop(int result) {
    std::lock_guard lock(m_flagsLock);
    m_bRunOn = false;
    m_nResult = result;
}

void CDataCollector::Publish() {
    // The workers read the flag (RunOn) before they read anything of the run, so everything set up
    // here is visible to them, also for race checkers.
    std::lock_guard lock(m_flagsLock);
    m_nResult = 1;
    m_bRunOn.store(true, std::memory_order_release);
}

bool CDataCollector::RunOn() {
    return m_bRunOn.load(std::memory_order_acquire);
}

int CDataCollector::Run(CSimulationInputs& in) {
    BeginRun(in);
    const int result = in.settings->m_nRunMode == 2 ? FireListLoop(in) : IterationLoop(in);
    return EndRun(in, result);
}

void CDataCollector::BeginRun(CSimulationInputs& in) {
    CModelSetting& s = *in.settings;
    CStopRequest::Clear();
    m_nFireCount = 0;
    m_aPrecision.clear();
    m_nPrecisionStop = 0;
    m_nSavedIteration = -1;
    m_bFinalOutputsWritten = false;
    m_errorLog.SetPath(m_csErrorLog);
    // The other processes of a shared run send their entries to process 0 with their results.
    m_errorLog.Hold(!m_pGroup->IsRoot());
    if (m_trace.OpenFor(s.m_csBPMapFile, DebugTracePath()))
        m_trace.Printf("Sim start: i=%d f=%d\n", s.m_nIterations, in.selections->m_nIgnitionsConstant);
    m_errorLog.SetTrace(m_trace.IsOn() ? &m_trace : nullptr);
    m_nScenarioCounter = 0;
    m_nTracedFires = 0;
    m_dMinFireSize = s.m_dMinFireSize;
    s.ApplyRandomChoice();
    SeedStreams(s);
    SendRunAttributes(in);

    const CAsciiGrid& fuel = *in.fuelGrid;
    // Whether a cell can burn depends on its fuel code only, and a landscape has few codes: each piece
    // asks the question once per code, keeping the answers in a small table by the code's low bits (a
    // mixed landscape changes code from one cell to the next at every other cell).
    m_burnable.assign(fuel.CellCount(), 0);
    if (in.isBurnable) {
        // in pieces side by side: a large landscape has tens of millions of cells
        constexpr size_t kPiece = size_t{1} << 16;
        RunSideBySide((m_burnable.size() + kPiece - 1) / kPiece, [&](size_t piece) {
            struct Answer {
                int32_t code;
                uint8_t burnable;
                bool asked;
            };
            std::array<Answer, 256> answers{};
            const size_t end = std::min(m_burnable.size(), (piece + 1) * kPiece);
            for (size_t i = piece * kPiece; i < end; ++i) {
                const float v = fuel.m_cells[i];
                if (fuel.IsNoData(v)) continue;
                const int32_t code = static_cast<int32_t>(v);
                Answer& answer = answers[static_cast<uint32_t>(code) & 255u];
                if (!answer.asked || answer.code != code) answer = {code, static_cast<uint8_t>(in.isBurnable(code) ? 1 : 0), true};
                m_burnable[i] = answer.burnable;
            }
        });
    }
}

int CDataCollector::EndRun(const CSimulationInputs& in, int result) {
    const CModelSetting& s = *in.settings;
    const bool autoSaveOn = s.m_nAutoSaveInterval >= 1;
    // A run stopped at its precision target ended at one of its auto-saves, when it has them.
    const int last = m_nPrecisionStop > 0 ? m_nPrecisionStop : s.m_nIterations;
    const bool finalOutputs = result >= 0 && m_pGroup->IsRoot() && !(autoSaveOn && last % s.m_nAutoSaveInterval == 0);
    // The final outputs write every file of the last auto-save again: what it has not written yet is
    // given up. Otherwise the last auto-save is whole before the run ends, however it ends.
    if (finalOutputs && m_perCellSave.valid() && m_pOutputs) m_pOutputs->StopSavingPerCell();
    AwaitPerCellSave();
    if (result >= 0 && m_pGroup->IsRoot()) {
        m_pBPMap->m_bAsCount = s.m_bBPMapAsCount != 0;
        if (finalOutputs) WriteFinalOutputs(in);
        if (in.appendRunLog) {
            if (m_nPrecisionStop > 0)
                in.appendRunLog(StringPrintf("Precision target reached: the run stopped after iteration %d of %d, every burned "
                                             "cell's 95%% half-width being below %g percentage points.\n",
                                             m_nPrecisionStop, s.m_nIterations, s.m_dUntilPrecision));
            else if (PrecisionCheckInterval(s) > 0 && !m_aPrecision.empty())
                in.appendRunLog(StringPrintf("Precision target of %g percentage points not reached in %d iterations (%lld "
                                             "cells at or above it).\n",
                                             s.m_dUntilPrecision, s.m_nIterations,
                                             static_cast<long long>(m_aPrecision.back().aboveTarget)));
        }
        m_bFinalOutputsWritten = true;
        // The map's projection goes beside it after every completed run, also when the last auto-save
        // wrote the final map (auto-saves write no projection).
        WriteMapProjection(s.m_csBPMapFile, in.projectionText);
    }
    if (m_pOutputs) m_pOutputs->ClosePerimeters();
    m_errorLog.SetTrace(nullptr);
    m_trace.Close();
    m_freed.Wait();
    return result;
}

void CDataCollector::SeedUnitStreams(UnitStreams& streams, uint64_t unit) const {
    // Each iteration draws from four streams of its own, seeded from the run's four stored seeds and
    // the iteration's number only (UnitStreamSeed), so that it draws the same fires on any worker, in
    // any process and whatever ran before it.
    streams.own = true;
    streams.fireNumber.Seed(UnitStreamSeed(m_rngFireNumber.StoredSeed(), 0, unit));
    streams.location.Seed(UnitStreamSeed(m_rngLocation.StoredSeed(), 1, unit));
    streams.weather.Seed(UnitStreamSeed(m_rngWeather.StoredSeed(), 2, unit));
    streams.spread.Seed(UnitStreamSeed(m_rngSpreadDays.StoredSeed(), 3, unit));
}

int CDataCollector::IterationLoop(CSimulationInputs& in) {
    PrepareIterations(in);
    Publish();
    RunUnits(in, in.settings->m_nIterations, [this, &in](int iteration) { return RunIteration(in, iteration); },
             [this, &in](int64_t index, Unit& unit) { CommitIteration(in, index, unit); });
    return FinishIterations();
}

void CDataCollector::PrepareIterations(const CSimulationInputs& in) {
    const CModelSetting& s = *in.settings;
    // The three maps side by side (a new block of memory is cleared by the system page by page).
    std::unique_ptr<CBPMap>* maps[] = {&m_pBPMap, &m_pBPMapOdd, &m_pBPMapEven};
    RunSideBySide(3, [&](size_t k) { *maps[k] = ClearedMap(std::move(*maps[k]), *in.fuelGrid, in.fuelColours); });
    m_pBPMap->m_csFileName = s.m_csBPMapFile;
    m_pBPMapPrevious.reset();
    m_convergence.Clear();
    m_aReplay.clear();
    m_freed.Free(std::move(m_pSummary));  // the run before's fires
    m_pSummary = std::make_unique<CSummerizeTable>(in.fuelNames);
    PrepareRunOutputs(in);

    m_bCommitsStopped = false;
    m_commits.Reset();
    m_trace.Write("S");
}

int CDataCollector::FinishIterations() {
    m_commits.Committed();  // every commit's writes before what follows
    m_pBPMap->m_bFinished = true;
    std::lock_guard lock(m_flagsLock);
    return m_nResult;
}

int CDataCollector::RunPaired(CSimulationInputs& in, CDataCollector& alt, CSimulationInputs& altIn,
                              IPairedRunObserver& observer) {
    BeginRun(in);
    // The alternative draws with the base's four seeds, each iteration from streams of its own.
    CModelSetting& a = *altIn.settings;
    a.m_nSeedFireNumber = static_cast<int32_t>(m_rngFireNumber.StoredSeed());
    a.m_nSeedLocation = static_cast<int32_t>(m_rngLocation.StoredSeed());
    a.m_nSeedWeather = static_cast<int32_t>(m_rngWeather.StoredSeed());
    a.m_nSeedSpreadDays = static_cast<int32_t>(m_rngSpreadDays.StoredSeed());
    a.m_nRandomChoice = 0;  // redo: every "same" flag set
    in.sharedStreamOrder = altIn.sharedStreamOrder = false;
    alt.BeginRun(altIn);
    PrepareIterations(in);
    alt.PrepareIterations(altIn);
    alt.Publish();
    Publish();
    m_pPartner = &alt;
    RunUnits(in, in.settings->m_nIterations,
             [&](int iteration) { return RunPairedIteration(in, alt, altIn, iteration); },
             [&](int64_t index, Unit& unit) { CommitPaired(in, alt, altIn, index, unit, observer); });
    m_pPartner = nullptr;
    int result = FinishIterations();
    int altResult = alt.FinishIterations();
    // a failure of either run ends both
    if (result >= 0 && altResult < 0) result = altResult;
    if (altResult >= 0 && result < 0) altResult = result;
    result = EndRun(in, result);
    altResult = alt.EndRun(altIn, altResult);
    return result < 0 ? result : altResult;
}

CDataCollector::Unit CDataCollector::RunPairedIteration(const CSimulationInputs& in, CDataCollector& alt,
                                                        const CSimulationInputs& altIn, int iteration) {
    Unit unit = RunIteration(in, iteration);
    if (!unit.stopsRun && alt.RunOn())
        unit.partner = std::make_unique<Unit>(alt.RunIteration(altIn, iteration, &unit.fires, &unit.pairing));
    if (!unit.partner || unit.partner->stopsRun) {
        // Either run's stop or failure ends both (the failure of the alternative is the base's too).
        int result = 1;
        {
            std::lock_guard lock(alt.m_flagsLock);
            result = alt.m_nResult;
        }
        if (result < 0) SetStop(result);
        std::lock_guard lock(m_flagsLock);
        m_bRunOn = false;
        unit.stopsRun = true;
    }
    if (!unit.partner) return unit;
    // The cells each run burned in the iteration: every cell of a fire's list is a first burn of it.
    std::vector<uint32_t> base, other;
    for (const FireOutputs& f : unit.fires) base.insert(base.end(), f.bpCells.begin(), f.bpCells.end());
    for (const FireOutputs& f : unit.partner->fires) other.insert(other.end(), f.bpCells.begin(), f.bpCells.end());
    std::sort(base.begin(), base.end());
    std::sort(other.begin(), other.end());
    std::set_intersection(base.begin(), base.end(), other.begin(), other.end(), std::back_inserter(unit.bothBurned));
    return unit;
}

void CDataCollector::CommitPaired(const CSimulationInputs& in, CDataCollector& alt, const CSimulationInputs& altIn,
                                  int64_t index, Unit& unit, IPairedRunObserver& observer) {
    if (unit.partner && !m_bCommitsStopped && !alt.m_bCommitsStopped && !unit.stopsRun) {
        PairedIteration pi;
        pi.iteration = static_cast<int>(index) + 1;
        pi.bothBurned = &unit.bothBurned;
        const std::vector<FireOutputs>& b = unit.fires;
        const std::vector<FireOutputs>& a = unit.partner->fires;
        for (size_t k = 0; k < std::max(b.size(), a.size()); ++k) {
            PairedFire f;
            f.fire = static_cast<int>(k) + 1;
            if (k < b.size()) {
                f.baseNumber = m_nFireCount + f.fire;
                f.baseX = b[k].record.m_dMapX, f.baseY = b[k].record.m_dMapY, f.baseArea = b[k].record.m_dArea;
                pi.baseArea += f.baseArea;
            }
            if (k < a.size()) {
                f.altNumber = alt.m_nFireCount + f.fire;
                f.altX = a[k].record.m_dMapX, f.altY = a[k].record.m_dMapY, f.altArea = a[k].record.m_dArea;
                pi.altArea += f.altArea;
                f.pairing = k < unit.pairing.size() ? static_cast<Unpaired>(unit.pairing[k]) : Unpaired::kOnlyInAlternative;
            } else {
                f.pairing = Unpaired::kOnlyInBase;
            }
            pi.fires.push_back(f);
        }
        observer.OnIteration(pi);
    }
    CommitIteration(in, index, unit);
    if (unit.partner) alt.CommitIteration(altIn, index, *unit.partner);
}

void CDataCollector::RunUnits(const CSimulationInputs& in, int total, const UnitRunner& run,
                              const std::function<void(int64_t, Unit&)>& commitUnit) {
    // After its commit a unit goes back to the worker that grew it, to be freed there.
    auto commit = [this, &commitUnit](int64_t index, Unit&& unit) {
        commitUnit(index, unit);
        m_spent.Return(unit.maker, std::move(unit));
    };
    if (m_pGroup->Size() > 1) {
        SharedLoop(in, total, run, commit);
        return;
    }
    const int workers = std::max(1, in.workers);
    m_spent.Reset(workers);
    RunOnWorkers(workers, 0, total, [&](int index, int worker) {
        m_spent.FreeReturned(worker);
        if (!RunOn()) return;
        Unit unit = run(index);
        unit.maker = worker;
        m_commits.HandOver(index, std::move(unit), commit);
    });
    m_spent.FreeAll();
}

CDataCollector::Unit CDataCollector::RunIteration(const CSimulationInputs& in, int iteration,
                                                  const std::vector<FireOutputs>* pairWith, std::vector<int32_t>* pairing) {
    const int iterations = in.settings->m_nIterations;
    m_trace.Write("j");
    UnitStreams streams;
    if (in.sharedStreamOrder) streams.own = false;
    else SeedUnitStreams(streams, static_cast<uint64_t>(iteration));
    // Cells burned by the iteration's fires so far: a cell counts once per iteration however many
    // of its fires burn it. Kept sparse, so an iteration costs what its fires burn.
    IterationMask mask;
    Unit unit;
    const int fires = DrawFireCount(in, streams);
    if (!m_bQuiet) {
        std::lock_guard lock(m_statusLock);
        m_csStatus = FormatMessage(SimulationText(IDS_SIMULATING_ITERATION),
                                   {int64_t{iteration + 1}, int64_t{iterations}, int64_t{fires}});
        m_trace.Write(m_csStatus);
        if (in.reporter) in.reporter->SetStatusText(m_csStatus);
    }
    int tries = 0;
    // A paired run's alternative repeats the base's fire k until it has to draw one of its own.
    bool repeatable = true;
    for (int k = 1; k <= fires;) {
        if (!RunOn()) {
            unit.stopsRun = true;
            break;
        }
        if (CStopRequest::Consume()) {
            SetStop(-8);
            unit.stopsRun = true;
            break;
        }
        FireOutputs fire;
        const FireOutputs* base =
            pairWith && repeatable && static_cast<size_t>(k) <= pairWith->size() ? &(*pairWith)[static_cast<size_t>(k - 1)] : nullptr;
        bool repeated = false;
        const int outcome = SimulateFire(in, iteration, streams, &mask, fire, unit.replay, base, &repeated);
        if (outcome == 0) {
            m_trace.Write(" RPC done ");
            if (pairing) {
                Unpaired why = Unpaired::kPaired;
                if (static_cast<size_t>(k) > pairWith->size()) why = Unpaired::kOnlyInAlternative;
                else if (!repeatable) why = Unpaired::kBelowMinimumSize;
                else if (!repeated) why = Unpaired::kIgnitionCannotBurn;
                pairing->push_back(static_cast<int32_t>(why));
            }
            repeatable = true;
            unit.fires.push_back(std::move(fire));
            m_trace.Write(" ATT done ");
            tries = 0;
            ++k;
        } else if (outcome == -4) {
            ++tries;
            // the base's fire did not grow here: the next try is a fire of this run's own
            if (repeated) repeatable = false;
            const FireRecord& record = fire.record;
            m_trace.Printf("\nUnsuccessful RunCaldrixCOM attempt %d for iteration %d, fire number %d at %lf, %lf\n",
                           tries, iteration + 1, k, record.m_dGridX, record.m_dGridY);
            m_trace.Printf("\tIgnition Fuel %d \n", record.m_nIgnitionFuel);
            m_trace.Printf("\tBurned Area %lf \n", record.m_dArea);
            if (tries > kMaxFireTries) {
                SetStop(-4);
                m_trace.Printf("%d unsuccessful attempts\n", tries);
                unit.tooManyTries = unit.stopsRun = true;
                break;
            }
        } else {
            SetStop(outcome);
            unit.stopsRun = true;
            break;
        }
    }
    SettleArrivals();
    return unit;
}

void CDataCollector::SettleArrivals() {
    // The commits only append each fire's per-cell values; they are taken into the outputs here, on
    // the workers, beside the commits.
    if (m_pOutputs) m_pOutputs->SettleWhereDue();
}

void CDataCollector::CommitFire(FireOutputs& fire, CBPMap* half, IReporter* reporter) {
    FireRecord& record = fire.record;
    record.m_nNumber = ++m_nFireCount;
    m_pBPMap->AddBurns(fire.bpCells);
    if (half) half->AddBurns(fire.bpCells);
    if (m_pOutputs && !fire.marked.empty()) {
        if (m_pOutputs->BurnIterationOn()) m_pOutputs->AddBurnIterations(fire.marked, record.m_nIteration);
        if (m_pOutputs->CollectsBehaviours() && fire.behaviours.size() == fire.marked.size())
            m_pOutputs->AddCellBehaviours(fire.marked, fire.behaviours);
    }
    if (m_pOutputs && m_pOutputs->FireBehaviourTableOn())
        m_pOutputs->AddFireBehaviour(record.m_nNumber, record.m_nIteration, fire.summary);
    if (fire.perimeter && m_pOutputs && m_pOutputs->PerimetersOpen())
        m_pOutputs->WritePerimeterRings(record, fire.rings, reporter, std::move(fire.shape));
    m_pSummary->Add(std::make_unique<FireRecord>(std::move(record)));
}

void CDataCollector::CommitIteration(const CSimulationInputs& in, int64_t, Unit& unit) {
    if (m_bCommitsStopped) return;
    const CModelSetting& s = *in.settings;
    const int count = m_pBPMap->m_nIterations + 1;
    CBPMap* half = (count % 2 != 0 ? m_pBPMapOdd : m_pBPMapEven).get();
    for (FireOutputs& fire : unit.fires) CommitFire(fire, half, m_bQuiet ? nullptr : in.reporter);
    m_aReplay.insert(m_aReplay.end(), unit.replay.begin(), unit.replay.end());
    m_pBPMap->m_nIterations = count;
    half->m_nIterations++;
    m_bCommitsStopped = unit.stopsRun;
    const bool autoSave = s.m_nAutoSaveInterval >= 1 && (count % s.m_nAutoSaveInterval == 0 || unit.tooManyTries);
    // A run that may stop at its precision target ends at one of its save points: none is passed by.
    if (autoSave) {
        const bool final = count == s.m_nIterations || unit.tooManyTries || unit.stopsRun;
        AutoSave(in, count, final || PrecisionCheckInterval(s) > 0, final);
    }
    if (const int check = PrecisionCheckInterval(s); check > 0 && count % check == 0)
        CheckPrecisionTarget(in, count, autoSave);
}

int CDataCollector::PrecisionCheckInterval(const CModelSetting& s) {
    if (!(s.m_dUntilPrecision > 0.0) || s.m_nRunMode == 2) return 0;
    return s.m_nAutoSaveInterval >= 1 ? s.m_nAutoSaveInterval : kPrecisionCheckStep;
}

void CDataCollector::CheckPrecisionTarget(const CSimulationInputs& in, int committed, bool summarised) {
    const CModelSetting& s = *in.settings;
    if (m_bCommitsStopped || committed >= s.m_nIterations) return;  // the run ends here anyway
    if (!summarised) SavePrecision(in, false);
    if (m_aPrecision.empty() || !m_aPrecision.back().Reached(s.m_dUntilPrecision)) return;
    // Precise enough: nothing after this iteration is committed, and the workers start no new one.
    // The run is complete: it ends with its result and writes every final output.
    m_nPrecisionStop = committed;
    m_bCommitsStopped = true;
    std::lock_guard lock(m_flagsLock);
    m_bRunOn = false;
}

void CDataCollector::SavePrecision(const CSimulationInputs& in, bool writeGrid) {
    const CModelSetting& s = *in.settings;
    if (!s.HasRunOptions()) return;
    m_aPrecision.push_back(SummarisePrecision(*m_pBPMap, s.m_dUntilPrecision));
    if (writeGrid && !s.m_csBPPrecisionFile.empty()) WriteBPPrecisionGrid(*m_pBPMap, m_burnable, s.m_csBPPrecisionFile);
    if (in.appendRunLog) in.appendRunLog(PrecisionLogLine(m_aPrecision.back(), s.m_dUntilPrecision));
}

void CDataCollector::AssignListedPoints(const CSimulationInputs& in) {
    const CAsciiGrid& fuel = *in.fuelGrid;
    const int total = static_cast<int>(m_aReplay.size());
    m_aListedPoints.assign(static_cast<size_t>(total), ListedPoint{});
    int cursor = 0;
    for (int position = 0; position < total; ++position) {
        ListedPoint& listed = m_aListedPoints[static_cast<size_t>(position)];
        for (int misses = 0; misses <= total; ++misses) {
            if (cursor >= total) cursor = 0;
            const int k = cursor++;
            double x = m_aReplay[static_cast<size_t>(k)].m_dX, y = m_aReplay[static_cast<size_t>(k)].m_dY;
            try {
                in.engine->Grid_ConvertUnits(1, x, y);
            } catch (const caldrix::Error& e) {
                m_errorLog.Write("Grid_ConvertUnits", EngineErrorText(e));
                continue;
            }
            if (x >= 0 && y >= 0 && x < fuel.m_ncols && y < fuel.m_nrows) {
                listed = {k, x, y};
                break;
            }
        }
        if (listed.record < 0) return;  // the fires from here on stop the run
    }
}

int CDataCollector::FireListLoop(CSimulationInputs& in) {
    const CModelSetting& s = *in.settings;
    std::string error;
    if (!ReadReplayList(s.IgnitionListFile(), m_aReplay, &error)) {
        m_errorLog.Write("ReadReplayList", error);
        return -99;
    }
    const int total = static_cast<int>(m_aReplay.size());
    m_pBPMap = ClearedMap(std::move(m_pBPMap), *in.fuelGrid, in.fuelColours);
    m_pBPMap->m_csFileName = s.m_csBPMapFile;
    m_pBPMapOdd.reset();
    m_pBPMapEven.reset();
    m_pBPMapPrevious.reset();
    m_freed.Free(std::move(m_pSummary));  // the run before's fires
    m_pSummary = std::make_unique<CSummerizeTable>(in.fuelNames);
    PrepareRunOutputs(in);
    AssignListedPoints(in);

    m_nReplayCursor = 0;
    m_bCommitsStopped = false;
    m_commits.Reset();
    if (!m_bQuiet && in.reporter) {
        m_csStatus = StringPrintf(SimulationText(IDS_SIMULATION_COMPLETE_ON).c_str(), 0, total);
        in.reporter->SetStatusText(m_csStatus);
    }

    // Every worker takes the next fire of the list as soon as it is free; the fires are committed in
    // list order.
    Publish();
    RunUnits(in, total, [this, &in](int position) { return RunListedFire(in, position); },
             [this, &in](int64_t index, Unit& unit) { CommitListedFire(in, index, unit); });
    m_nReplayCursor = static_cast<int>(m_commits.Committed() % std::max(total, 1));
    m_pBPMap->m_bFinished = true;
    std::lock_guard lock(m_flagsLock);
    return m_nResult;
}

CDataCollector::Unit CDataCollector::RunListedFire(const CSimulationInputs& in, int position) {
    Unit unit;
    // A stop ends the list early; the fires grown before it are a valid result and are written.
    if (CStopRequest::Consume()) {
        std::lock_guard lock(m_flagsLock);
        m_bRunOn = false;
        unit.stopsRun = true;
        unit.grown = false;
        return unit;
    }
    FireOutputs fire;
    const int outcome = SimulateListedFire(in, position, fire);
    if (outcome == 0) {
        unit.fires.push_back(std::move(fire));
    } else if (outcome == -2 || outcome == -6 || outcome == -7 || outcome == -99) {
        SetStop(outcome);
        unit.stopsRun = true;
    }
    // Engine failures skip the fire and the list goes on.
    SettleArrivals();
    return unit;
}

void CDataCollector::CommitListedFire(const CSimulationInputs& in, int64_t index, Unit& unit) {
    if (m_bCommitsStopped) return;
    if (!unit.grown) {
        m_bCommitsStopped = true;
        return;
    }
    const CModelSetting& s = *in.settings;
    // The map counts fires: each fire of the list is one trial of every cell.
    ++m_pBPMap->m_nIterations;
    for (FireOutputs& fire : unit.fires) CommitFire(fire, nullptr, m_bQuiet ? nullptr : in.reporter);
    m_bCommitsStopped = unit.stopsRun;
    const int completed = static_cast<int>(index) + 1;
    if (!m_bQuiet && in.reporter) {
        std::lock_guard lock(m_statusLock);
        m_csStatus = StringPrintf(SimulationText(IDS_SIMULATION_COMPLETE_ON).c_str(), completed,
                                  static_cast<int>(m_aReplay.size()));
        in.reporter->SetStatusText(m_csStatus);
    }
    if (s.m_nAutoSaveInterval >= 1 && completed % s.m_nAutoSaveInterval == 0) AutoSaveListMode(in, completed);
}

std::string CDataCollector::ProgressLine(int completed, int total, const char* unit, bool inLanguage) const {
    const std::time_t now = m_clock();
    const float fraction = total > 0 ? static_cast<float>(completed) / static_cast<float>(total) : 1.0f;
    const int percent = static_cast<int>(fraction * 100.0f);
    std::time_t estimate = now;
    if (completed > 0)
        estimate = m_runStart + static_cast<std::time_t>(static_cast<double>(now - m_runStart) / fraction);
    return StringPrintf(RunLogText(IDS_LOG_PROGRESS, inLanguage).c_str(), FormatLogTime(now).c_str(), percent,
                        DecimalDigits(total), completed, unit, total, FormatLogTime(estimate).c_str());
}

void CDataCollector::AutoSave(const CSimulationInputs& in, int completed, bool last, bool final) {
    // Run by the committing worker with exactly the first `completed` iterations committed; the others
    // go on growing fires and hand theirs over meanwhile.
    const CModelSetting& s = *in.settings;
    m_trace.Write("m");
    if (!last && PerCellSaveRunning()) {
        // The files of the save before are still being written: waiting for them would hold up the
        // commits, and so every worker, while the next save would overwrite this one's files anyway.
        // This save point adds its convergence row and lets its files be written by the next one
        // (the run's last save point is always written, after the save before it).
        m_convergence.AddRow(m_clock(), *m_pBPMap, m_pBPMapPrevious.get(), *m_pBPMapOdd, *m_pBPMapEven, m_burnable,
                             m_nFireCount);
        m_pBPMapPrevious = std::make_unique<CBPMap>(*m_pBPMap);
        if (in.appendRunLog) in.appendRunLog(ProgressLine(completed, s.m_nIterations, "iterations"));
        m_trace.Write("p");
        return;
    }
    // The run's last save writes every file of the save before again: what that has not written yet
    // is given up rather than waited for.
    if (final && m_perCellSave.valid()) m_pOutputs->StopSavingPerCell();
    AwaitPerCellSave();
    // The per-cell files, the longest part, go first: they are written beside the fires, and beside
    // the rest of this save.
    m_pOutputs->SetIterations(m_pBPMap->m_nIterations);
    m_perCellSave = m_pOutputs->StartSavingPerCell();
    WriteSideBySide({[&] {
                         m_convergence.AddRow(m_clock(), *m_pBPMap, m_pBPMapPrevious.get(), *m_pBPMapOdd,
                                              *m_pBPMapEven, m_burnable, m_nFireCount);
                         m_pBPMapPrevious = std::make_unique<CBPMap>(*m_pBPMap);
                         m_convergence.WriteFile(s.m_csBPMapFile);
                     },
                     [&] { m_pBPMap->Save(s.m_csBPMapFile, s.m_bBPMapAsCount != 0); },
                     [&] { m_pSummary->Write(s.m_csStatisticsFile); },
                     [&] { m_pOutputs->WritePerimetersAndReplay(&m_aReplay); }});
    m_nSavedIteration = completed;
    if (in.appendRunLog) in.appendRunLog(ProgressLine(completed, s.m_nIterations,
                                                        RunLogText(IDS_LOG_ITERATIONS, in.runLogInLanguage).c_str(),
                                                        in.runLogInLanguage));
    SavePrecision(in, true);
    m_trace.Write("t");
}

void CDataCollector::AutoSaveListMode(const CSimulationInputs& in, int completed) {
    const CModelSetting& s = *in.settings;
    AwaitPerCellSave();
    WriteSideBySide({[&] { m_pBPMap->Save(s.m_csBPMapFile, s.m_bBPMapAsCount != 0); },
                     [&] { m_pSummary->Write(s.m_csStatisticsFile); },
                     [&] { m_pOutputs->WritePerimetersAndReplay(nullptr); }});
    m_pOutputs->SetIterations(m_pBPMap->m_nIterations);
    m_perCellSave = m_pOutputs->StartSavingPerCell();
    m_nSavedIteration = completed;
    if (in.appendRunLog) in.appendRunLog(ProgressLine(completed, static_cast<int>(m_aReplay.size()),
                                                        RunLogText(IDS_LOG_FIRES, in.runLogInLanguage).c_str(),
                                                        in.runLogInLanguage));
    SavePrecision(in, true);
}

void CDataCollector::WriteFinalOutputs(const CSimulationInputs& in) {
    const CModelSetting& s = *in.settings;
    const bool convergence = s.m_nRunMode != 2;
    AwaitPerCellSave();
    m_pOutputs->SetIterations(m_pBPMap->m_nIterations);
    WriteSideBySide({[&] {
                         if (!convergence) return;
                         m_convergence.AddRow(m_clock(), *m_pBPMap, m_pBPMapPrevious.get(), *m_pBPMapOdd,
                                              *m_pBPMapEven, m_burnable, m_nFireCount);
                         if (s.m_nAutoSaveInterval >= 1) m_convergence.WriteFile(s.m_csBPMapFile);
                     },
                     [&] { m_pBPMap->Save(s.m_csBPMapFile, s.m_bBPMapAsCount != 0); },
                     [&] { m_pSummary->Write(s.m_csStatisticsFile); },
                     [&] { m_pOutputs->WriteOutputs(convergence ? &m_aReplay : nullptr); }});
    SavePrecision(in, true);
}

bool CDataCollector::PerCellSaveRunning() const {
    return m_perCellSave.valid() && m_perCellSave.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
}

void CDataCollector::AwaitPerCellSave() {
    if (m_perCellSave.valid()) m_perCellSave.get();
}

void CDataCollector::WriteSideBySide(std::initializer_list<std::function<void()>> writes) {
    // Each file of a save reads only what the commits made, and nothing commits meanwhile: the files
    // are made and written side by side (each waits for the disk on its own).
    const std::vector<std::function<void()>> list(writes);
    RunSideBySide(list.size(), [&list](size_t k) { list[k](); });
}

}  // namespace ashvale
