// Committed units go back to the worker that made them: each is destroyed on its maker's thread,
// none twice, none left behind when the workers end.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "simulation/ReturnToMaker.h"
#include "simulation/WorkerLoop.h"

using namespace ashvale;

namespace {

struct Counts {
    std::atomic<int> destroyed{0}, elsewhere{0};
};

/// Counts its destruction, and whether it happened off the thread that made it (before `until`).
struct Tracked {
    Counts* counts = nullptr;
    std::thread::id madeOn = std::this_thread::get_id();
    const std::atomic<bool>* workersOn = nullptr;
    Tracked(Counts& c, const std::atomic<bool>& on) : counts(&c), workersOn(&on) {}
    Tracked(Tracked&& other) noexcept : counts(other.counts), madeOn(other.madeOn), workersOn(other.workersOn) {
        other.counts = nullptr;  // a moved-from unit owns nothing
    }
    Tracked& operator=(Tracked&&) = delete;
    ~Tracked() {
        if (!counts) return;
        ++counts->destroyed;
        if (*workersOn && madeOn != std::this_thread::get_id()) ++counts->elsewhere;
    }
};

}  // namespace

TEST(ReturnToMaker, units_are_freed_by_their_makers_and_none_is_left) {
    constexpr int kWorkers = 4, kUnits = 2000;
    CReturnToMaker<Tracked> spent;
    spent.Reset(kWorkers);
    Counts counts;
    std::atomic<bool> workersOn{true};
    std::mutex commitLock;
    struct Made {
        int maker;
        Tracked unit;
    };
    std::vector<Made> pending;  // committed in batches by whichever worker comes by
    RunOnWorkers(kWorkers, 0, kUnits, [&](int, int worker) {
        spent.FreeReturned(worker);
        Made made{worker, Tracked(counts, workersOn)};
        std::lock_guard lock(commitLock);
        pending.push_back(std::move(made));
        if (pending.size() < 4) return;
        for (Made& m : pending) spent.Return(m.maker, std::move(m.unit));
        pending.clear();
    });
    workersOn = false;
    for (Made& m : pending) spent.Return(m.maker, std::move(m.unit));
    pending.clear();
    EXPECT_GT(counts.destroyed.load(), 0);
    EXPECT_EQ(counts.elsewhere.load(), 0);
    spent.FreeAll();
    EXPECT_EQ(counts.destroyed.load(), kUnits);
}
