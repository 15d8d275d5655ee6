// Ashvale - simulation run: the bytes of a finished unit, as a process of a shared run sends it

#include <algorithm>
#include <cstring>
#include <functional>
#include <type_traits>

#include "project/ModelSetting.h"
#include "simulation/DataCollector.h"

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
    // The count goes first as eight bytes, because GetVector needs it to size its vector; an empty
    // vector is just a count of 0.
    template <typename T>
    void PutVector(const std::vector<T>& values) {
        static_assert(std::is_trivially_copyable_v<T>);
        Put(static_cast<uint64_t>(values.size()));
        m_bytes.append(reinterpret_cast<const char*>(values.data()), values.size() * sizeof(T));
    }
    // Pairs go member by member, which leaves out any padding between the two: a pair of uint32_t
    // and double takes 12 bytes here, though it usually occupies 16 in memory.
    template <typename A, typename B>
    void PutVector(const std::vector<std::pair<A, B>>& values) {
        Put(static_cast<uint64_t>(values.size()));
        for (const auto& [a, b] : values) Put(a), Put(b);
    }

private:
    std::string& m_bytes;
};

// Takes values back in the order ByteWriter put them. It keeps a reference to the string, which
// must outlive it, and m_at never passes the end, so the subtractions that give the bytes left
// cannot wrap.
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
        // Dividing the bytes left, rather than multiplying n, keeps a huge count from overflowing:
        // with 20 bytes left and 8-byte elements, 2 is accepted and 3 is refused before anything
        // is allocated.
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
        // The bound uses the packed size of a pair, as PutVector writes it, because sizeof the
        // pair may include padding.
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

// The record's fixed-size fields, gathered so that one Put and one Get move them all. Usual
// alignment leaves no gaps: 8 + 32 + 24 + 8 = 72 bytes.
struct RecordScalars {
    int32_t number, iteration;
    double gridX, gridY, mapX, mapY;
    int32_t cause, season, fireZone, weatherZone, spreadDays, ignitionFuel;
    double area;
};

}  // namespace

// Appends to bytes, so units can follow one another in one string with no count in front.
// DecodeUnits must read the fields in exactly this order.
void CDataCollector::EncodeUnit(std::string& bytes, int64_t index, const Unit& unit) {
    ByteWriter w(bytes);
    w.Put(index);
    // Three flags in one byte: stopsRun and grown without tooManyTries give 2 | 4 = 6.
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
        // The nested call appends to the same string; w holds a reference and no position of its
        // own, so the two writers agree on where the end is.
        EncodeUnit(bytes, index, *unit.partner);
    }
}

// Returns false at the first value that does not fit in the bytes left, when earlier units have
// already gone to each. Empty bytes give true with no call.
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
            // Every ring takes at least its 8-byte count, so a number of rings above bytes.size()
            // can never be met: the cap bounds the allocation, and the reads below then fail.
            fire.rings.resize(static_cast<size_t>(std::min<uint64_t>(rings, bytes.size())));
            for (IPerimeterSink::Ring& ring : fire.rings)
                if (!r.GetVector(ring)) return false;
            unit.fires.push_back(std::move(fire));
        }
        uint8_t partner = 0;
        if (!r.Get(partner)) return false;
        if (partner) {
            // The partner was encoded with its base's index, which is read here only to move past
            // it.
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

}  // namespace ashvale
