// Ashvale - simulation run
#include "simulation/DataCollector.h"

#include <omp.h>

#include <cmath>

#include <caldrix/IEngine.h>

#include "engine/CaldrixComponent.h"
#include "landscape/AsciiGrid.h"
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

}  // namespace

CDataCollector::CDataCollector() = default;
CDataCollector::~CDataCollector() = default;

void CDataCollector::Reset() {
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
    m_rngMaster.Seed(static_cast<uint32_t>(m_clock()));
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
    m_pOutputs = std::make_unique<CRunOutputs>();
    m_pOutputs->Prepare(s, *in.fuelGrid, m_bQuiet ? nullptr : in.reporter, m_nOutputMemoryBudget);
    if (!s.m_csPerimeterFile.empty() && m_perimeterFactory)
        m_pOutputs->OpenPerimeters(m_perimeterFactory(s.m_csPerimeterFile), in.projectionText,
                                   m_bQuiet ? nullptr : in.reporter);
}

void CDataCollector::SynchroniseWithWorkers() {
    // The parallel loop's closing barrier already orders the workers' writes before what follows; taking
    // each lock once more makes that order visible to race checkers, which do not see the run time's
    // barriers.
    for (std::mutex* m : {&m_flagsLock, &m_streamsLock, &m_statusLock, &m_replayLock, &m_summaryLock,
                          &m_bpMapLock, &m_fireCounterLock, &m_scenarioCounterLock, &m_fireIndexLock,
                          &m_replayCursorLock, &m_autoSaveLock, &m_outputsLock}) {
        std::lock_guard lock(*m);
    }
}

void CDataCollector::SetStop(int result) {
    std::lock_guard lock(m_flagsLock);
    m_bRunOn = false;
    m_nResult = result;
}

int CDataCollector::Run(CSimulationInputs& in) {
    CModelSetting& s = *in.settings;
    CStopRequest::Clear();
    m_nFireCount = 0;
    m_errorLog.SetPath(m_csErrorLog);
    if (m_trace.OpenFor(s.m_csBPMapFile, DebugTracePath()))
        m_trace.Printf("Sim start: i=%d f=%d\n", s.m_nIterations, in.selections->m_nIgnitionsConstant);
    m_errorLog.SetTrace(m_trace.IsOn() ? &m_trace : nullptr);
    m_nScenarioCounter = 0;
    m_nTracedFires = 0;
    m_dMinFireSize = s.m_dMinFireSize;
    SeedStreams(s);
    SendRunAttributes(in);

    const CAsciiGrid& fuel = *in.fuelGrid;
    m_burnable.assign(fuel.CellCount(), 0);
    for (size_t i = 0; i < m_burnable.size(); ++i) {
        const float v = fuel.m_cells[i];
        m_burnable[i] = !fuel.IsNoData(v) && in.isBurnable && in.isBurnable(static_cast<int32_t>(v));
    }

    const int result = s.m_nRunMode == 2 ? FireListLoop(in) : IterationLoop(in);
    if (result >= 0) {
        m_pBPMap->m_bAsCount = s.m_bBPMapAsCount != 0;
        const bool autoSaveOn = s.m_nAutoSaveInterval >= 1;
        if (!(autoSaveOn && s.m_nIterations % s.m_nAutoSaveInterval == 0)) WriteFinalOutputs(in);
        // The map's projection goes beside it after every completed run, also when the last auto-save
        // wrote the final map (auto-saves write no projection).
        WriteMapProjection(s.m_csBPMapFile, in.projectionText);
    }
    if (m_pOutputs) m_pOutputs->ClosePerimeters();
    m_errorLog.SetTrace(nullptr);
    m_trace.Close();
    return result;
}

int CDataCollector::IterationLoop(CSimulationInputs& in) {
    const CModelSetting& s = *in.settings;
    m_pBPMap = std::make_unique<CBPMap>(*in.fuelGrid, in.fuelColours);
    m_pBPMap->Clear();
    m_pBPMap->m_csFileName = s.m_csBPMapFile;
    m_pBPMapOdd = std::make_unique<CBPMap>(*m_pBPMap);
    m_pBPMapEven = std::make_unique<CBPMap>(*m_pBPMap);
    m_pBPMapPrevious.reset();
    m_convergence.Clear();
    m_aReplay.clear();
    m_pSummary = std::make_unique<CSummerizeTable>(in.fuelNames);
    PrepareRunOutputs(in);

    m_bRunOn = true;
    m_nResult = 1;
    const int iterations = s.m_nIterations;
    const bool autoSaveOn = s.m_nAutoSaveInterval >= 1;
    m_trace.Write("S");

#pragma omp parallel for schedule(dynamic, 1) num_threads(in.workers > 0 ? in.workers : 1)
    for (int iteration = 0; iteration < iterations; ++iteration) {
        {
            std::lock_guard lock(m_flagsLock);
            if (!m_bRunOn) continue;
        }
        m_trace.Write("j");
        // Cells burned by the iteration's fires so far: a cell counts once per iteration however many
        // of its fires burn it. Kept sparse, so an iteration costs what its fires burn.
        IterationMask mask;
        const int fires = DrawFireCount(in);
        if (!m_bQuiet) {
            std::lock_guard lock(m_statusLock);
            m_csStatus = FormatMessage(SimulationText(IDS_SIMULATING_ITERATION),
                                       {int64_t{iteration + 1}, int64_t{iterations}, int64_t{fires}});
            m_trace.Write(m_csStatus);
            if (in.reporter) in.reporter->SetStatusText(m_csStatus);
        }
        int tries = 0;
        for (int k = 1; k <= fires;) {
            {
                std::lock_guard lock(m_flagsLock);
                if (!m_bRunOn) break;
            }
            if (CStopRequest::Consume()) {
                SetStop(-8);
                break;
            }
            FireRecord record;
            const int outcome = SimulateFire(in, iteration, &mask, record);
            if (outcome == 0) {
                m_trace.Write(" RPC done ");
                {
                    std::lock_guard lock(m_summaryLock);
                    m_pSummary->Add(std::make_unique<FireRecord>(std::move(record)));
                }
                m_trace.Write(" ATT done ");
                tries = 0;
                ++k;
            } else if (outcome == -4) {
                ++tries;
                m_trace.Printf("\nUnsuccessful RunCaldrixCOM attempt %d for iteration %d, fire number %d at %lf, %lf\n",
                               tries, iteration + 1, k, record.m_dGridX, record.m_dGridY);
                m_trace.Printf("\tIgnition Fuel %d \n", record.m_nIgnitionFuel);
                m_trace.Printf("\tBurned Area %lf \n", record.m_dArea);
                if (tries > kMaxFireTries) {
                    SetStop(-4);
                    m_trace.Printf("%d unsuccessful attempts\n", tries);
                    break;
                }
            } else {
                SetStop(outcome);
                break;
            }
        }
        {
            std::unique_lock lock(m_bpMapLock);
            const int count = ++m_pBPMap->m_nIterations;
            (count % 2 != 0 ? m_pBPMapOdd : m_pBPMapEven)->m_nIterations++;
            if (autoSaveOn && (count % s.m_nAutoSaveInterval == 0 || tries > kMaxFireTries)) AutoSave(in, count, lock);
        }
    }

    SynchroniseWithWorkers();
    m_pBPMap->m_bFinished = true;
    return m_nResult;
}

int CDataCollector::FireListLoop(CSimulationInputs& in) {
    const CModelSetting& s = *in.settings;
    std::string error;
    if (!ReadReplayList(s.IgnitionListFile(), m_aReplay, &error)) {
        m_errorLog.Write("ReadReplayList", error);
        return -99;
    }
    const int total = static_cast<int>(m_aReplay.size());
    m_pBPMap = std::make_unique<CBPMap>(*in.fuelGrid, in.fuelColours);
    m_pBPMap->Clear();
    m_pBPMap->m_csFileName = s.m_csBPMapFile;
    m_pBPMapOdd.reset();
    m_pBPMapEven.reset();
    m_pBPMapPrevious.reset();
    m_pSummary = std::make_unique<CSummerizeTable>(in.fuelNames);
    PrepareRunOutputs(in);

    m_bRunOn = true;
    m_nResult = 1;
    m_nReplayCursor = 0;
    m_nFireIndex = 0;
    const bool autoSaveOn = s.m_nAutoSaveInterval >= 1;
    const int workers = in.workers > 0 ? in.workers : 1;

    while (true) {
        {
            std::lock_guard lock(m_flagsLock);
            if (!m_bRunOn) break;
        }
        const int started = m_nFireIndex.load();
        if (started >= total) break;
        // A stop ends the list early; the fires grown so far are a valid result and are written.
        if (CStopRequest::Consume()) break;
        if (!m_bQuiet && in.reporter) {
            std::lock_guard lock(m_statusLock);
            m_csStatus = StringPrintf(SimulationText(IDS_SIMULATION_COMPLETE_ON).c_str(), started, total);
            in.reporter->SetStatusText(m_csStatus);
        }
#pragma omp parallel num_threads(workers)
        {
            int index;
            {
                std::lock_guard lock(m_fireIndexLock);
                index = m_nFireIndex++;
            }
            if (index < total) {
                // The map counts fires: each fire of the list is one trial of every cell.
                {
                    std::lock_guard lock(m_bpMapLock);
                    ++m_pBPMap->m_nIterations;
                }
                FireRecord record;
                const int outcome = SimulateListedFire(in, record);
                if (outcome == 0) {
                    std::lock_guard lock(m_summaryLock);
                    m_pSummary->Add(std::make_unique<FireRecord>(std::move(record)));
                } else if (outcome == -2 || outcome == -6 || outcome == -7 || outcome == -99) {
                    SetStop(outcome);
                }
                // Engine failures skip the fire and the list goes on.
                if (autoSaveOn && (index + 1) % s.m_nAutoSaveInterval == 0) AutoSaveListMode(in, index + 1);
            }
        }
    }
    SynchroniseWithWorkers();
    m_pBPMap->m_bFinished = true;
    return m_nResult;
}

std::string CDataCollector::ProgressLine(int completed, int total, const char* unit) const {
    const std::time_t now = m_clock();
    const float fraction = total > 0 ? static_cast<float>(completed) / static_cast<float>(total) : 1.0f;
    const int percent = static_cast<int>(fraction * 100.0f);
    std::time_t estimate = now;
    if (completed > 0)
        estimate = m_runStart + static_cast<std::time_t>(static_cast<double>(now - m_runStart) / fraction);
    return StringPrintf("As of: %s %3d%% complete (%*d %s of %d completed).  Estimated completion: %s\n",
                        FormatLogTime(now).c_str(), percent, DecimalDigits(total), completed, unit, total,
                        FormatLogTime(estimate).c_str());
}

void CDataCollector::AutoSave(const CSimulationInputs& in, int completed, std::unique_lock<std::mutex>& bpMap) {
    const CModelSetting& s = *in.settings;
    // Taken before the BP map lock is let go, so that auto-saves write in the order of their counts
    // (the last one may be the run's final output).
    std::lock_guard autoSave(m_autoSaveLock);
    m_trace.Write("m");
    const std::time_t now = m_clock();
    int fires;
    {
        std::lock_guard lock(m_fireCounterLock);
        fires = m_nFireCount;
    }
    m_convergence.AddRow(now, *m_pBPMap, m_pBPMapPrevious.get(), *m_pBPMapOdd, *m_pBPMapEven, m_burnable, fires);
    // The copy kept for the next convergence row is also the map this auto-save writes; only the
    // next auto-save replaces it, under the auto-save lock held here.
    m_pBPMapPrevious = std::make_unique<CBPMap>(*m_pBPMap);
    bpMap.unlock();

    m_pBPMapPrevious->Save(s.m_csBPMapFile, s.m_bBPMapAsCount != 0);
    m_convergence.WriteFile(s.m_csBPMapFile);
    if (in.appendRunLog) in.appendRunLog(ProgressLine(completed, s.m_nIterations, "iterations"));
    m_trace.Write("t");
    WriteSummaryTable(s.m_csStatisticsFile);
    // The fires go on adding to the replay list while the outputs are written: they are written with
    // a copy of it.
    std::vector<CRealPoint> replay;
    {
        std::lock_guard lock(m_replayLock);
        replay = m_aReplay;
    }
    std::lock_guard lock(m_outputsLock);
    m_pOutputs->WriteOutputs(&replay);
}

void CDataCollector::AutoSaveListMode(const CSimulationInputs& in, int completed) {
    const CModelSetting& s = *in.settings;
    // The BP map lock is taken before the auto-save lock, in the same order as the iteration mode's
    // auto-save, and the map is saved from a copy made under it.
    std::unique_lock bpMap(m_bpMapLock);
    std::lock_guard autoSave(m_autoSaveLock);
    const CBPMap snapshot(*m_pBPMap);
    bpMap.unlock();
    snapshot.Save(s.m_csBPMapFile, s.m_bBPMapAsCount != 0);
    if (in.appendRunLog) in.appendRunLog(ProgressLine(completed, static_cast<int>(m_aReplay.size()), "fires"));
    WriteSummaryTable(s.m_csStatisticsFile);
    std::lock_guard lock(m_outputsLock);
    m_pOutputs->WriteOutputs(nullptr);
}

void CDataCollector::WriteSummaryTable(const std::string& path) {
    // The file is written outside the lock that every fire takes when it ends: creating it may wait
    // for the disk.
    std::string text;
    {
        std::lock_guard lock(m_summaryLock);
        text = m_pSummary->Text();
    }
    WriteTextFile(path, text);
}

void CDataCollector::WriteFinalOutputs(const CSimulationInputs& in) {
    const CModelSetting& s = *in.settings;
    m_pSummary->Write(s.m_csStatisticsFile);
    if (s.m_nRunMode != 2)
        m_convergence.AddRow(m_clock(), *m_pBPMap, m_pBPMapPrevious.get(), *m_pBPMapOdd, *m_pBPMapEven, m_burnable,
                             m_nFireCount);
    m_pBPMap->Save(s.m_csBPMapFile, s.m_bBPMapAsCount != 0);
    if (s.m_nRunMode != 2 && s.m_nAutoSaveInterval >= 1) m_convergence.WriteFile(s.m_csBPMapFile);
    m_pOutputs->WriteOutputs(s.m_nRunMode != 2 ? &m_aReplay : nullptr);
}

}  // namespace ashvale
