// Ashvale - simulation run: a run shared by several processes
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <initializer_list>
#include <iterator>
#include <mutex>
#include <system_error>
#include <thread>

#include "simulation/DataCollector.h"
#include "simulation/DealtUnits.h"
#include "simulation/UnitOutbox.h"
#include "simulation/WorkerLoop.h"

namespace ashvale {

namespace {

// Process 0 receives the others' results and requests under one tag (in the order each process sent
// them); it answers a request for units under a second, and tells each process once, under a third,
// to grow no more units: at a stop, or when that process has ended.
constexpr int kResultsTag = 7;
constexpr int kStopTag = 8;
constexpr int kDealTag = 9;

// The last byte of a message to process 0 says what it carries.
enum ResultsKind : char {
    kUnits = 'u',       // finished units, encoded
    kLogEntries = 'l',  // run log entries
    kPartnerLog = 'p',  // run log entries of a paired run's alternative
    kWant = 'w',        // a request for more units; before it, the workers of the process (int32)
    kEnd = 'e',         // the process has sent everything; one byte before it: 1, or 0 when it stopped of itself
};

// The units that arrived from the other processes, committed in turn on a thread of process 0's own
// so that the thread talking to the others is always free to deal units.
class CArrivals {
public:
    void Add(int from, std::string bytes) {
        {
            std::lock_guard lock(m_lock);
            m_waiting.emplace_back(from, std::move(bytes));
        }
        m_arrived.notify_one();
    }
    void Close() {
        {
            std::lock_guard lock(m_lock);
            m_bClosed = true;
        }
        m_arrived.notify_one();
    }
    /// The next arrival (its process, its bytes); false once closed and every one taken.
    bool Take(int& from, std::string& bytes) {
        std::unique_lock lock(m_lock);
        m_arrived.wait(lock, [this] { return m_bClosed || !m_waiting.empty(); });
        if (m_waiting.empty()) return false;
        from = m_waiting.front().first;
        bytes = std::move(m_waiting.front().second);
        m_waiting.pop_front();
        return true;
    }

private:
    std::mutex m_lock;
    std::condition_variable m_arrived;
    std::deque<std::pair<int, std::string>> m_waiting;
    bool m_bClosed = false;
};

std::string Words(std::initializer_list<int32_t> words) {
    std::string bytes(words.size() * sizeof(int32_t), '\0');
    std::memcpy(bytes.data(), std::data(words), bytes.size());
    return bytes;
}

}  // namespace

void CDataCollector::SharedLoop(const CSimulationInputs& in, int total, const UnitRunner& run,
                                const UnitCommitter& commit) {
    const CMpiGroup& group = *m_pGroup;
    const int workers = std::max(1, in.workers);
    m_spent.Reset(0);  // units are freed where they are committed
    // Process 0 deals the units: its own workers take the next one as they get free, the others
    // receive short ranges of them when they ask (so a process slowed by its commits, or by a busier
    // machine, grows fewer). The workers grow on threads of their own while this thread, the one that
    // talks to the other processes, sends the finished units on as they end; process 0 commits its
    // own as they end and the others' as they arrive, all in order, so the commits and auto-saves go
    // on beside the fires of every process.
    // Fires drawn from the shared streams in the order the workers reach them depend on which process
    // grows which unit: there every process takes every Size()-th unit, as it always did.
    const bool dealing = !in.sharedStreamOrder;
    std::atomic<int> next{0};  // process 0: the first unit not dealt; the others, not dealing: their next
    CDealtUnits dealt;         // the others: the units dealt to them
    CUnitOutbox outbox;
    auto take = [&]() -> int {
        if (!dealing) {
            const int index = group.Rank() + next.fetch_add(1) * group.Size();
            return index < total ? index : -1;
        }
        if (!group.IsRoot()) return dealt.Take();
        const int index = next.fetch_add(1);
        return index < total ? index : -1;
    };
    auto grow = [&] {
        RunOnWorkers(workers, 0, workers, [&](int) {
            for (int index = take(); index >= 0; index = take()) {
                if (!RunOn()) continue;
                Unit unit = run(index);
                if (group.IsRoot()) {
                    m_commits.HandOver(index, std::move(unit), commit);
                    continue;
                }
                std::string bytes;
                EncodeUnit(bytes, index, unit);
                outbox.Add(bytes);
            }
        });
        outbox.Close();
    };
    std::thread growing;
    try {
        growing = std::thread(grow);
    } catch (const std::system_error&) {
        // No thread to be had: this process grows the units it takes now (process 0: all of them
        // unless the others take some first; the others: none, and ask for none).
        dealt.Close();
        grow();
    }
    if (group.IsRoot()) ReceiveShares(commit, next, total);
    else SendShare(outbox, dealt, growing.joinable() && dealing ? workers : 0);
    if (growing.joinable()) growing.join();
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

void CDataCollector::SendShare(CUnitOutbox& outbox, CDealtUnits& dealt, int workers) {
    const CMpiGroup& group = *m_pGroup;
    auto send = [&group](std::string bytes, ResultsKind kind) {
        if (bytes.empty() && kind != kEnd) return;
        bytes += kind;
        group.Send(0, kResultsTag, bytes);
    };
    bool asking = false;    // a request for units is unanswered
    bool dealtAll = false;  // process 0 has no more units to deal
    bool stopped = false;   // process 0 said to grow no more
    for (bool closed = false; !closed;) {
        // A new range is asked for while the workers still have four units each to go on with, so
        // they do not wait for the answer on a busy machine (none by a process that has no workers,
        // or has stopped).
        if (!asking && !dealtAll && RunOn() && dealt.Left() < 4 * workers) {
            send(Words({workers}), kWant);
            asking = true;
        }
        send(outbox.Take(std::chrono::milliseconds(2), closed), kUnits);
        send(m_errorLog.TakeHeld(), kLogEntries);
        if (m_pPartner) send(m_pPartner->m_errorLog.TakeHeld(), kPartnerLog);
        if (asking && group.Waiting(kDealTag, 0) >= 0) {
            const std::string deal = group.Receive(0, kDealTag);
            int32_t first = 0, count = 0;
            if (deal.size() == 2 * sizeof(int32_t)) {
                std::memcpy(&first, deal.data(), sizeof first);
                std::memcpy(&count, deal.data() + sizeof first, sizeof count);
            }
            asking = false;
            if (count > 0) dealt.Add(first, count);
            else dealtAll = true;
        }
        if (!stopped && group.Waiting(kStopTag, 0) >= 0) {
            group.Receive(0, kStopTag);
            stopped = true;
            m_bRunOn = false;  // the fires under way end; their units still go to process 0
        }
        if ((dealtAll || !RunOn()) && !asking) dealt.Close();
    }
    send(std::string(1, RunOn() || stopped ? 1 : 0), kEnd);
    if (!stopped) group.Receive(0, kStopTag);
}

void CDataCollector::ReceiveShares(const UnitCommitter& commit, std::atomic<int>& next, int total) {
    const CMpiGroup& group = *m_pGroup;
    std::vector<char> told(static_cast<size_t>(group.Size()), 0), ended(told);
    told[0] = ended[0] = 1;
    auto tell = [&](int rank) {
        if (told[static_cast<size_t>(rank)]) return;
        group.Send(rank, kStopTag, std::string());
        told[static_cast<size_t>(rank)] = 1;
    };
    auto damaged = [&group](int rank) {
        group.Abort("the results of process " + std::to_string(rank + 1) + " arrived damaged", 3);
    };
    CArrivals arrivals;
    std::atomic<int> damagedFrom{-1};
    auto commitArrivals = [&] {
        int from = 0;
        for (std::string bytes; arrivals.Take(from, bytes);)
            if (damagedFrom < 0 &&
                !DecodeUnits(bytes, [&](int64_t index, Unit&& unit) { m_commits.HandOver(index, std::move(unit), commit); }))
                damagedFrom = from;
    };
    std::thread committer;
    try {
        committer = std::thread(commitArrivals);
    } catch (const std::system_error&) {
        // no thread to be had: the arrivals are committed once every process has ended
    }
    for (int open = group.Size() - 1; open > 0;) {
        if (damagedFrom >= 0) damaged(damagedFrom);
        // A stop here (a failure, Ctrl-C, the precision target) or in any process ends them all.
        if (!RunOn())
            for (int rank = 1; rank < group.Size(); ++rank) tell(rank);
        const int from = group.Waiting(kResultsTag);
        if (from < 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            continue;
        }
        std::string bytes = group.Receive(from, kResultsTag);
        if (bytes.empty() || ended[static_cast<size_t>(from)]) damaged(from);
        const char kind = bytes.back();
        bytes.pop_back();
        switch (kind) {
        case kUnits: arrivals.Add(from, std::move(bytes)); break;
        case kLogEntries: m_errorLog.WriteEntries(bytes); break;
        case kPartnerLog:
            if (m_pPartner) m_pPartner->m_errorLog.WriteEntries(bytes);
            break;
        case kWant: {
            // A range of about a quarter of each process's share of what is left, at most eight per
            // worker of the asking process: large enough to keep its workers busy between two
            // requests, small enough that the processes end together.
            int32_t theirWorkers = 1;
            if (bytes.size() != sizeof theirWorkers) damaged(from);
            std::memcpy(&theirWorkers, bytes.data(), sizeof theirWorkers);
            const int left = std::max(0, total - next.load());
            const int count = std::clamp(left / (4 * group.Size()), 1, 8 * std::max(1, theirWorkers));
            const int first = RunOn() ? next.fetch_add(count) : total;
            group.Send(from, kDealTag, Words({first, first < total ? std::min(count, total - first) : 0}));
            break;
        }
        case kEnd:
            if (bytes.size() != 1) damaged(from);
            if (bytes[0] == 0) m_bRunOn = false;
            ended[static_cast<size_t>(from)] = 1;
            --open;
            tell(from);
            break;
        default: damaged(from);
        }
    }
    arrivals.Close();
    if (committer.joinable()) committer.join();
    else commitArrivals();
    if (damagedFrom >= 0) damaged(damagedFrom);
}

}  // namespace ashvale
