// Ashvale - simulation run: a run shared by several processes, and the bytes of a finished unit

#include <algorithm>
#include <atomic>
#include <cstring>
#include <functional>
#include <mutex>
#include <system_error>
#include <thread>
#include <type_traits>

#include "project/ModelSetting.h"
#include "simulation/DataCollector.h"
#include "simulation/WorkerLoop.h"

namespace ashvale {

namespace {

// Plain values and vectors of plain values, in the byte order of the machines of one run.
class ByteWriter {
public:
    explicit ByteWriter(std::string& bytes) : m_bytes(bytes) {}
    template <typename T>
    void Put(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        m_bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
    }
    template <typename T>
    void PutVector(const std::vector<T>& values) {
        static_assert(std::is_trivially_copyable_v<T>);
        Put(static_cast<uint64_t>(values.size()));
        m_bytes.append(reinterpret_cast<const char*>(values.data()), values.size() * sizeof(T));
    }
    template <typename A, typename B>
    void PutVector(const std::vector<std::pair<A, B>>& values) {
        Put(static_cast<uint64_t>(values.size()));
        for (const auto& [a, b] : values) Put(a), Put(b);
    }

private:
    std::string& m_bytes;
};

class ByteReader {
public:
    explicit ByteReader(const std::string& bytes) : m_bytes(bytes) {}
    bool AtEnd() const { return m_at == m_bytes.size(); }
    template <typename T>
    bool Get(T& value) {
        if (m_bytes.size() - m_at < sizeof value) return false;
        std::memcpy(&value, m_bytes.data() + m_at, sizeof value);
        m_at += sizeof value;
        return true;
    }
    template <typename T>
    bool GetVector(std::vector<T>& values) {
        uint64_t n = 0;
        if (!Get(n) || n > (m_bytes.size() - m_at) / sizeof(T)) return false;
        values.resize(static_cast<size_t>(n));
        if (n > 0)  // an empty vector may have no storage to copy into
            std::memcpy(values.data(), m_bytes.data() + m_at, static_cast<size_t>(n) * sizeof(T));
        m_at += static_cast<size_t>(n) * sizeof(T);
        return true;
    }
    template <typename A, typename B>
    bool GetVector(std::vector<std::pair<A, B>>& values) {
        uint64_t n = 0;
        if (!Get(n) || n > (m_bytes.size() - m_at) / (sizeof(A) + sizeof(B))) return false;
        values.resize(static_cast<size_t>(n));
        for (auto& [a, b] : values)
            if (!Get(a) || !Get(b)) return false;
        return true;
    }

private:
    const std::string& m_bytes;
    size_t m_at = 0;
};

struct RecordScalars {
    int32_t number, iteration;
    double gridX, gridY, mapX, mapY;
    int32_t cause, season, fireZone, weatherZone, spreadDays, ignitionFuel;
    double area;
};

}  // namespace

void CDataCollector::EncodeUnit(std::string& bytes, int64_t index, const Unit& unit) {
    ByteWriter w(bytes);
    w.Put(index);
    w.Put(static_cast<uint8_t>(unit.tooManyTries | unit.stopsRun << 1 | unit.grown << 2));
    w.PutVector(unit.replay);
    w.Put(static_cast<uint64_t>(unit.fires.size()));
    for (const FireOutputs& fire : unit.fires) {
        const FireRecord& r = fire.record;
        w.Put(RecordScalars{r.m_nNumber, r.m_nIteration, r.m_dGridX, r.m_dGridY, r.m_dMapX, r.m_dMapY, r.m_nCause,
                            r.m_nSeason, r.m_nFireZone, r.m_nWeatherZone, r.m_nSpreadDays, r.m_nIgnitionFuel, r.m_dArea});
        w.PutVector(r.m_aHours);
        w.PutVector(r.m_aAreaByFuel);
        w.PutVector(fire.bpCells);
        w.PutVector(fire.marked);
        w.PutVector(fire.behaviours);
        w.Put(fire.summary);
        w.Put(static_cast<uint8_t>(fire.perimeter));
        w.Put(static_cast<uint64_t>(fire.rings.size()));
        for (const IPerimeterSink::Ring& ring : fire.rings) w.PutVector(ring);
    }
    // a paired run's alternative follows its base's unit
    w.Put(static_cast<uint8_t>(unit.partner ? 1 : 0));
    if (unit.partner) {
        w.PutVector(unit.bothBurned);
        w.PutVector(unit.pairing);
        EncodeUnit(bytes, index, *unit.partner);
    }
}

bool CDataCollector::DecodeUnits(const std::string& bytes, const UnitCommitter& each) {
    ByteReader r(bytes);
    // One unit with its partner, if it has one.
    std::function<bool(int64_t&, Unit&)> read = [&](int64_t& index, Unit& unit) {
        uint8_t flags = 0;
        uint64_t fires = 0;
        if (!r.Get(index) || !r.Get(flags) || !r.GetVector(unit.replay) || !r.Get(fires)) return false;
        unit.tooManyTries = flags & 1;
        unit.stopsRun = flags & 2;
        unit.grown = flags & 4;
        for (uint64_t k = 0; k < fires; ++k) {
            FireOutputs fire;
            FireRecord& rec = fire.record;
            RecordScalars v{};
            uint8_t perimeter = 0;
            uint64_t rings = 0;
            if (!r.Get(v) || !r.GetVector(rec.m_aHours) || !r.GetVector(rec.m_aAreaByFuel) ||
                !r.GetVector(fire.bpCells) || !r.GetVector(fire.marked) || !r.GetVector(fire.behaviours) ||
                !r.Get(fire.summary) || !r.Get(perimeter) || !r.Get(rings))
                return false;
            rec.m_nNumber = v.number, rec.m_nIteration = v.iteration;
            rec.m_dGridX = v.gridX, rec.m_dGridY = v.gridY, rec.m_dMapX = v.mapX, rec.m_dMapY = v.mapY;
            rec.m_nCause = v.cause, rec.m_nSeason = v.season, rec.m_nFireZone = v.fireZone;
            rec.m_nWeatherZone = v.weatherZone, rec.m_nSpreadDays = v.spreadDays;
            rec.m_nIgnitionFuel = v.ignitionFuel, rec.m_dArea = v.area;
            fire.perimeter = perimeter != 0;
            fire.rings.resize(static_cast<size_t>(std::min<uint64_t>(rings, bytes.size())));
            for (IPerimeterSink::Ring& ring : fire.rings)
                if (!r.GetVector(ring)) return false;
            unit.fires.push_back(std::move(fire));
        }
        uint8_t partner = 0;
        if (!r.Get(partner)) return false;
        if (partner) {
            int64_t partnerIndex = 0;
            unit.partner = std::make_unique<Unit>();
            if (!r.GetVector(unit.bothBurned) || !r.GetVector(unit.pairing) || !read(partnerIndex, *unit.partner))
                return false;
        }
        return true;
    };
    while (!r.AtEnd()) {
        int64_t index = 0;
        Unit unit;
        if (!read(index, unit)) return false;
        each(index, std::move(unit));
    }
    return true;
}

void CDataCollector::SharedLoop(const CSimulationInputs& in, int total, const UnitRunner& run,
                                const UnitCommitter& commit) {
    const CMpiGroup& group = *m_pGroup;
    const int interval = in.settings->m_nAutoSaveInterval;
    // Without auto-saves a precision target is checked at fixed steps: the stretches end there, so that
    // a run that reaches its target stops growing fires soon after.
    const int check = PrecisionCheckInterval(*in.settings);
    const int stretch = interval >= 1 ? interval : check > 0 ? check : std::max(total, 1);
    // Process 0 commits a stretch (and writes its auto-save) on a thread of its own while every
    // process, itself included, grows the next one. -1: the results arrived whole.
    std::thread committer;
    std::vector<std::string> committing;  // the bytes of the stretch being committed, by process
    std::atomic<int> damaged{-1};
    auto finishCommits = [&] {
        if (committer.joinable()) committer.join();
        if (damaged >= 0) group.Abort("the results of process " + std::to_string(damaged + 1) + " arrived damaged", 3);
    };
    for (int first = 0; first < total; first += stretch) {
        const int last = std::min(total, first + stretch);
        // This process's units of the stretch, encoded as they end.
        std::string mine;
        std::mutex mineLock;
        RunOnWorkers(std::max(1, in.workers), first, last, [&](int index) {
            if (index % group.Size() != group.Rank() || !RunOn()) return;
            const Unit unit = run(index);
            std::string bytes;
            EncodeUnit(bytes, index, unit);
            std::lock_guard lock(mineLock);
            mine += bytes;
        });
        std::vector<std::string> gathered = group.GatherToRoot(mine);
        std::string().swap(mine);
        // The run log's entries of the other processes, in process order.
        std::vector<std::string> entries, partnerEntries;
        if (group.Size() > 1) entries = group.GatherToRoot(m_errorLog.TakeHeld());
        // (and those of a paired run's alternative, for its own log)
        if (group.Size() > 1 && m_pPartner) partnerEntries = group.GatherToRoot(m_pPartner->m_errorLog.TakeHeld());
        // A stop or a failure in any process ends the stretch loop of every process (a failure found
        // while a stretch is committed stops them a stretch or two later; what they grew then is not
        // committed).
        const std::vector<int> on = group.AllGather(RunOn() ? 1 : 0);
        finishCommits();  // the stretches are committed in order
        for (size_t rank = 1; rank < entries.size(); ++rank) m_errorLog.WriteEntries(entries[rank]);
        for (size_t rank = 1; rank < partnerEntries.size(); ++rank) m_pPartner->m_errorLog.WriteEntries(partnerEntries[rank]);
        committing = std::move(gathered);
        auto commitStretch = [this, &commit, &damaged, &committing] {
            for (size_t rank = 0; rank < committing.size(); ++rank) {
                if (!DecodeUnits(committing[rank], [&](int64_t index, Unit&& unit) { m_commits.HandOver(index, std::move(unit), commit); })) {
                    damaged = static_cast<int>(rank);
                    return;
                }
                std::string().swap(committing[rank]);  // the bytes of each process go as soon as they are read
            }
        };
        try {
            committer = std::thread(commitStretch);
        } catch (const std::system_error&) {
            commitStretch();  // no thread to be had: here and now
        }
        if (std::find(on.begin(), on.end(), 0) != on.end()) break;
    }
    finishCommits();
    // Every process returns the run's result: the first failure, in process order.
    std::lock_guard lock(m_flagsLock);
    const std::vector<int> results = group.AllGather(m_nResult);
    for (int r : results)
        if (r < 0) {
            m_nResult = r;
            break;
        }
    m_bRunOn = false;
}

}  // namespace ashvale
