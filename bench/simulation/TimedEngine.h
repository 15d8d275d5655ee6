// Ashvale - simulation benchmarks
// A timing decorator of the engine: it forwards every call to the real caldrix engine and adds up the
// time spent inside Simulate (and, when asked, inside each group of calls), and the time of each fire
// from its Scenario_Create to its Scenario_Delete, so that the production code path is the one
// measured. And the process's peak memory.
#pragma once

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include <caldrix/Engine.h>

namespace ashvale::bench {

using Clock = std::chrono::steady_clock;

/// Nanoseconds the calling thread has waited, runnable, for a core (the kernel's run-queue delay);
/// -1 where the system does not say.
inline int64_t QueuedNs() {
    thread_local int fd = ::open("/proc/thread-self/schedstat", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    char text[96];
    const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
    if (n <= 0) return -1;
    text[n] = '\0';
    long long running = 0, queued = 0;
    return std::sscanf(text, "%lld %lld", &running, &queued) == 2 ? queued : -1;
}

// ---------------------------------------------------------------------------------------------
// Timing decorator of the engine

enum Group : int { kSimulate, kSetUp, kWeather, kResults, kCleanUp, kOther, kGroupCount };
// Indexed by Group, so the order here must follow the enum. The per-fire breakdown builds its
// counter names from these and starts at index 1, which leaves out "simulate".
inline const char* const kGroupNames[kGroupCount] = {"simulate", "setup", "wx_stream", "results", "cleanup", "other"};

// Each thread adds its figures up in a slot of its own (a cache line or more, written by that thread
// only): counters shared by every worker, bumped several times per fire, were themselves a cost that
// grew with the workers. Collect() adds the slots up once the run has ended.
struct TimerSlot {
    std::array<std::atomic<int64_t>, kGroupCount> ns{};
    std::atomic<int64_t> simulateCalls{0}, fireNs{0}, betweenNs{0}, firesTimed{0}, gaps{0};
    std::atomic<int64_t> firstCreate{std::numeric_limits<int64_t>::max()}, lastDelete{0};
    // Run-queue delay of the thread at its first fire of the run, and since then up to its last fire's end.
    int64_t queuedAtFirst = -1;
    std::atomic<int64_t> queuedNs{0};
    Clock::time_point fireStart, lastEnd;
    bool ended = false;  // a fire of this thread has ended (lastEnd is set)
    std::vector<std::pair<double, double>> samples;  // (Simulate ns, burned cells) of each fire
};

/// Adds to a counter that only this thread writes (no read-modify-write shared with other threads).
inline void Bump(std::atomic<int64_t>& counter, int64_t by) {
    counter.store(counter.load(std::memory_order_relaxed) + by, std::memory_order_relaxed);
}

struct Timers {
    // The run's figures, as Collect() adds them up.
    std::array<int64_t, kGroupCount> ns{};
    int64_t simulateCalls = 0;
    // Per-fire path: from Scenario_Create to the end of Scenario_Delete of the same fire (the whole
    // scenario: set-up, weather stream, Simulate, collecting the results, clean-up), and the time a
    // worker spends between the end of one fire and the start of its next (the draws).
    int64_t fireNs = 0, betweenNs = 0, firesTimed = 0, gaps = 0;
    // Time the workers waited for a core between their first fire's start and their last fire's end
    // (the machine's other work, or more threads than cores).
    int64_t queuedNs = 0;
    // Clock readings (ns) of the run's first Scenario_Create and its last Scenario_Delete: the run's
    // head before the first fire and its tail after the last.
    int64_t firstCreate = 0, lastDelete = 0;
    std::vector<std::pair<double, double>> samples;  // Simulate time and burned cells of each fire

    std::atomic<bool> detail{false};  // time every group, not only Simulate
    std::atomic<int> generation{0};

    /// Starts a run's figures (no run going on).
    void Clear() {
        std::lock_guard lock(slotsLock);
        slots.clear();
        ++generation;
        Collect();
    }
    /// Adds the slots up (the run has ended).
    void Collect() {
        std::lock_guard lock(slotsLock);
        ns.fill(0);
        simulateCalls = fireNs = betweenNs = firesTimed = gaps = queuedNs = 0;
        firstCreate = std::numeric_limits<int64_t>::max();
        lastDelete = 0;
        samples.clear();
        for (TimerSlot& slot : slots) {
            for (int g = 0; g < kGroupCount; ++g) ns[g] += slot.ns[g].load(std::memory_order_relaxed);
            simulateCalls += slot.simulateCalls;
            fireNs += slot.fireNs;
            betweenNs += slot.betweenNs;
            firesTimed += slot.firesTimed;
            gaps += slot.gaps;
            queuedNs += slot.queuedNs;
            firstCreate = std::min<int64_t>(firstCreate, slot.firstCreate);
            lastDelete = std::max<int64_t>(lastDelete, slot.lastDelete);
            samples.insert(samples.end(), slot.samples.begin(), slot.samples.end());
        }
    }
    /// The calling thread's slot in the current run.
    TimerSlot& Mine();

private:
    std::recursive_mutex slotsLock;
    std::deque<TimerSlot> slots;  // stable addresses
};
inline Timers g_timers;

inline TimerSlot& Timers::Mine() {
    thread_local TimerSlot* t_slot = nullptr;
    thread_local int t_generation = -1;
    const int now = generation.load(std::memory_order_acquire);
    if (t_slot == nullptr || t_generation != now) {
        std::lock_guard lock(slotsLock);
        t_slot = &slots.emplace_back();
        t_generation = now;
    }
    return *t_slot;
}

class Scope {
public:
    explicit Scope(Group group) : m_group(group), m_on(group == kSimulate || g_timers.detail.load(std::memory_order_relaxed)) {
        if (m_on) m_start = Clock::now();
    }
    ~Scope() {
        if (m_on) Bump(g_timers.Mine().ns[m_group], (Clock::now() - m_start).count());
    }

private:
    Group m_group;
    bool m_on;
    Clock::time_point m_start;
};

// The block ends the Scope right after the call, so nothing that follows in the method is timed.
// The do-while form lets the macro stand as a single statement with its semicolon.
#define TIMED(group, call) \
    do {                   \
        Scope s_(group);   \
        call;              \
    } while (0)
// Expands to two statements, so it needs a braced body and has to come last in it. The Scope is
// destroyed after the return value has been made, so the whole call is inside the measured time.
#define TIMED_RETURN(group, call) \
    Scope s_(group);              \
    return call

class TimedEngine final : public caldrix::IEngine {
public:
    // Takes over the real engine, which must not be null: every method calls through it unchecked.
    explicit TimedEngine(std::unique_ptr<caldrix::IEngine> inner) : e(std::move(inner)) {}

    void Initialize() override { e->Initialize(); }
    void UnInitialize() override { e->UnInitialize(); }
    void ImportFuelsLookup(const std::string& p) override { e->ImportFuelsLookup(p); }
    void ImportFuelGrid(const std::string& u, const std::string& p) override { e->ImportFuelGrid(u, p); }
    void ImportElevationSlopeAspect(const std::string& u, const std::string& p) override {
        e->ImportElevationSlopeAspect(u, p);
    }
    void Import_Vector(const std::string& n, const std::string& p) override { e->Import_Vector(n, p); }
    void Vector_SetWidth(const std::string& n, double w) override { e->Vector_SetWidth(n, w); }
    int Vector_GetCount() override { TIMED_RETURN(kSetUp, e->Vector_GetCount()); }
    std::string Vector_GetName(int i) override { TIMED_RETURN(kSetUp, e->Vector_GetName(i)); }
    void GetGridLLCLocation(double& a, double& b) override { e->GetGridLLCLocation(a, b); }
    void ImportFuelGridCells(const caldrix::GridCells& g) override { e->ImportFuelGridCells(g); }
    void ImportElevationSlopeAspectCells(const caldrix::GridCells& g) override { e->ImportElevationSlopeAspectCells(g); }
    void Grid_SetAttribute(int id, double v) override { e->Grid_SetAttribute(id, v); }
    double Grid_GetAttribute(int id) override { TIMED_RETURN(kOther, e->Grid_GetAttribute(id)); }
    std::string GetTextAttribute(int id) override { return e->GetTextAttribute(id); }
    void Grid_ConvertUnits(int k, double& x, double& y) override { TIMED(kOther, e->Grid_ConvertUnits(k, x, y)); }
    int FuelType_GetIndex(const std::string& n) override { return e->FuelType_GetIndex(n); }
    int FuelType_Clone(const std::string& n, const std::string& m) override { return e->FuelType_Clone(n, m); }
    void FuelType_SetAttribute(int i, int id, double v) override { e->FuelType_SetAttribute(i, id, v); }
    void FuelType_Delete(int i) override { e->FuelType_Delete(i); }
    void ReplaceFilter_Create(const std::string& n) override { e->ReplaceFilter_Create(n); }
    void ReplaceFilter_Set(const std::string& n, int a, int b) override { e->ReplaceFilter_Set(n, a, b); }
    void Filter_Delete(const std::string& n) override { e->Filter_Delete(n); }
    int Filter_GetIndex(const std::string& n) override { TIMED_RETURN(kSetUp, e->Filter_GetIndex(n)); }
    void Filter_WxLandscapeWD_Import(const std::string& f, int s, int v, const std::string& u,
                                     const std::string& p) override {
        e->Filter_WxLandscapeWD_Import(f, s, v, u, p);
    }
    void Filter_WxLandscapeWS_Import(const std::string& f, int s, int v, const std::string& u,
                                     const std::string& p) override {
        e->Filter_WxLandscapeWS_Import(f, s, v, u, p);
    }
    void Filter_WxLandscape_SetTimeSpan(const std::string& f, const std::string& a, const std::string& b) override {
        e->Filter_WxLandscape_SetTimeSpan(f, a, b);
    }
    void Filter_Wx_SetTime(const std::string& f, const std::string& a, const std::string& b) override {
        e->Filter_Wx_SetTime(f, a, b);
    }
    void Filter_WxLandscape_Reset(const std::string& f, int m) override { e->Filter_WxLandscape_Reset(f, m); }
    int Filter_WxLandscape_HasSector(const std::string& f, int s) override { return e->Filter_WxLandscape_HasSector(f, s); }
    void Filter_WxLandscape_RemoveSector(const std::string& f, int s, int v) override {
        e->Filter_WxLandscape_RemoveSector(f, s, v);
    }
    void WxStation_Create(const std::string& n) override { TIMED(kSetUp, e->WxStation_Create(n)); }
    void WxStation_SetLocation(const std::string& n, double a, double b, double c) override {
        TIMED(kSetUp, e->WxStation_SetLocation(n, a, b, c));
    }
    void WxStream_Import(const std::string& s, const std::string& n, const std::string& p) override {
        TIMED(kWeather, e->WxStream_Import(s, n, p));
    }
    bool WxStream_ImportText(const std::string& s, const std::string& n, const std::string& t) override {
        TIMED_RETURN(kWeather, e->WxStream_ImportText(s, n, t));
    }
    void WxStream_SetAttribute(const std::string& s, const std::string& n, int id, double v) override {
        TIMED(kWeather, e->WxStream_SetAttribute(s, n, id, v));
    }
    void WxStream_GetTime(const std::string& s, const std::string& n, std::string& a, std::string& b) override {
        e->WxStream_GetTime(s, n, a, b);
    }
    void WxStream_Delete(const std::string& s, const std::string& n) override { TIMED(kCleanUp, e->WxStream_Delete(s, n)); }
    void WxStation_Delete(const std::string& n) override { TIMED(kCleanUp, e->WxStation_Delete(n)); }
    void Scenario_Create(const std::string& n) override {
        const Clock::time_point now = Clock::now();
        TimerSlot& mine = g_timers.Mine();
        if (mine.ended) {
            Bump(mine.betweenNs, (now - mine.lastEnd).count());
            Bump(mine.gaps, 1);
        }
        mine.fireStart = now;
        if (mine.queuedAtFirst < 0) mine.queuedAtFirst = QueuedNs();
        const int64_t stamp = now.time_since_epoch().count();
        if (stamp < mine.firstCreate.load(std::memory_order_relaxed)) mine.firstCreate.store(stamp, std::memory_order_relaxed);
        TIMED(kSetUp, e->Scenario_Create(n));
    }
    void Scenario_SetTime(const std::string& n, const std::string& a, const std::string& b) override {
        TIMED(kSetUp, e->Scenario_SetTime(n, a, b));
    }
    void Scenario_SetAttribute(const std::string& n, int id, double v) override {
        TIMED(kSetUp, e->Scenario_SetAttribute(n, id, v));
    }
    void Scenario_SetOption(const std::string& n, int id, int v) override { TIMED(kSetUp, e->Scenario_SetOption(n, id, v)); }
    void Scenario_SetDefaultBurnCondition(const std::string& n, int d, int f, int a, int b, double x, double y,
                                          double z) override {
        TIMED(kSetUp, e->Scenario_SetDefaultBurnCondition(n, d, f, a, b, x, y, z));
    }
    void Scenario_AddVector(const std::string& n, const std::string& v) override { TIMED(kSetUp, e->Scenario_AddVector(n, v)); }
    void Scenario_AddIgnition(const std::string& n, const std::string& i) override {
        TIMED(kSetUp, e->Scenario_AddIgnition(n, i));
    }
    void Scenario_AddWxStream(const std::string& n, const std::string& s, const std::string& w) override {
        TIMED(kSetUp, e->Scenario_AddWxStream(n, s, w));
    }
    void Scenario_InsertFilter(const std::string& n, const std::string& f, int p) override {
        TIMED(kSetUp, e->Scenario_InsertFilter(n, f, p));
    }
    void Scenario_GetTime(const std::string& n, std::string& a, std::string& b) override { e->Scenario_GetTime(n, a, b); }
    void Scenario_Prepare(const std::string& n) override { TIMED(kSetUp, e->Scenario_Prepare(n)); }
    int32_t Simulate(const std::string& n, int steps) override {
        const Clock::time_point start = Clock::now();
        const int32_t hr = e->Simulate(n, steps);
        const int64_t ns = (Clock::now() - start).count();
        TimerSlot& mine = g_timers.Mine();
        Bump(mine.ns[kSimulate], ns);
        Bump(mine.simulateCalls, 1);
        double cellArea = m_cellArea.load(std::memory_order_relaxed);
        if (cellArea <= 0) {
            const double size = e->Grid_GetAttribute(10005);
            m_cellArea.store(cellArea = size * size, std::memory_order_relaxed);
        }
        mine.samples.emplace_back(static_cast<double>(ns), e->GetArea(n) / cellArea);
        return hr;
    }
    void Scenario_Reset(const std::string& n) override { TIMED(kCleanUp, e->Scenario_Reset(n)); }
    void Scenario_Delete(const std::string& n) override {
        TIMED(kCleanUp, e->Scenario_Delete(n));
        const Clock::time_point now = Clock::now();
        TimerSlot& mine = g_timers.Mine();
        Bump(mine.fireNs, (now - mine.fireStart).count());
        Bump(mine.firesTimed, 1);
        mine.lastEnd = now;
        mine.ended = true;
        mine.lastDelete.store(now.time_since_epoch().count(), std::memory_order_relaxed);
        if (const int64_t queued = QueuedNs(); queued >= 0 && mine.queuedAtFirst >= 0)
            mine.queuedNs.store(queued - mine.queuedAtFirst, std::memory_order_relaxed);
    }
    void Ignition_Create(const std::string& n) override { TIMED(kSetUp, e->Ignition_Create(n)); }
    void Ignition_PutTime(const std::string& n, const std::string& t) override { TIMED(kSetUp, e->Ignition_PutTime(n, t)); }
    void Ignition_Set(const std::string& n, int t, int s, const std::vector<double>& p) override {
        TIMED(kSetUp, e->Ignition_Set(n, t, s, p));
    }
    void Ignition_Delete(const std::string& n) override { TIMED(kCleanUp, e->Ignition_Delete(n)); }
    double GetArea(const std::string& n) override { TIMED_RETURN(kResults, e->GetArea(n)); }
    void GetBurnedBox(const std::string& n, int& a, int& b, int& c, int& d) override {
        TIMED(kResults, e->GetBurnedBox(n, a, b, c, d));
    }
    bool IsCellBurned(const std::string& n, double x, double y) override { TIMED_RETURN(kResults, e->IsCellBurned(n, x, y)); }
    int GetXYParameters(const std::string& n, double x, double y, int r, std::vector<double>& v) override {
        TIMED_RETURN(kResults, e->GetXYParameters(n, x, y, r, v));
    }
    bool GetBurnedCells(const std::string& n, std::vector<BurnedCellValues>& c) override {
        TIMED_RETURN(kResults, e->GetBurnedCells(n, c));
    }
    int Perimeter_GetCount(const std::string& n) override { TIMED_RETURN(kResults, e->Perimeter_GetCount(n)); }
    int Perimeter_GetTotal(const std::string& n) override { TIMED_RETURN(kResults, e->Perimeter_GetTotal(n)); }
    void Perimeter_GetVertex(const std::string& n, int i, double& x, double& y) override {
        TIMED(kResults, e->Perimeter_GetVertex(n, i, x, y));
    }

private:
    std::unique_ptr<caldrix::IEngine> e;
    std::atomic<double> m_cellArea{0.0};
};

// ---------------------------------------------------------------------------------------------
// Memory

inline double PeakRssMB() {
    // Where this file does not exist the stream yields no lines and the result is 0.
    std::ifstream status("/proc/self/status");
    // The number starts after the six characters of "VmHWM:"; atof skips the blanks before it and
    // stops at the unit. The kernel gives kB, so a line with 204800 kB returns 200.
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
    return 0.0;
}

/// Starts a new peak: the kernel resets VmHWM to the current resident size.
inline void ResetPeakRss() {
    // Call it just before the run to be measured, or PeakRssMB still reports the highest peak of
    // earlier runs. A failed open or write goes unreported and leaves the old peak in place.
    std::ofstream("/proc/self/clear_refs") << "5";
}

}  // namespace ashvale::bench
