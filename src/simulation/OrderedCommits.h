// Ashvale - simulation run
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <utility>

#include "platform/SpinLock.h"

namespace ashvale {

/// Puts units of work that end in any order (iterations, or fires of a list) back in their order.
/// A worker hands its finished unit over and goes back to work; the first worker that finds the
/// next unit in order commits it and every following one that is there, one at a time, with no lock
/// held, so a commit may write files while the others go on growing fires. Units after a gap wait
/// for it; units never handed over (a stopped run) leave everything after them uncommitted. The lock
/// is held only to file or take a unit (its node made and freed outside it): every worker takes it
/// once per unit.
template <typename Unit>
class COrderedCommits {
public:
    void Reset(int64_t first = 0) {
        std::map<int64_t, Unit> old;
        std::lock_guard lock(m_lock);
        old.swap(m_waiting);
        m_next = first;
        m_committing = false;
    }

    /// Hands unit `index` over; commits what is next in order with `commit(index, Unit&&)` unless another
    /// worker is committing (which then takes this unit too).
    template <typename Commit>
    void HandOver(int64_t index, Unit unit, Commit&& commit) {
        std::map<int64_t, Unit> one;
        one.emplace(index, std::move(unit));
        auto node = one.extract(one.begin());
        std::unique_lock lock(m_lock);
        m_waiting.insert(std::move(node));
        if (m_committing) return;
        m_committing = true;
        for (auto it = m_waiting.find(m_next); it != m_waiting.end(); it = m_waiting.find(m_next)) {
            auto next = m_waiting.extract(it);
            const int64_t at = m_next++;
            lock.unlock();
            commit(at, std::move(next.mapped()));
            next = {};  // the unit goes before the lock is taken again
            lock.lock();
        }
        m_committing = false;
    }

    /// The units committed so far (the index of the next one). Also orders everything the commits
    /// wrote before what the caller does next.
    int64_t Committed() {
        std::lock_guard lock(m_lock);
        return m_next;
    }

    /// Units handed over after a gap, not committed.
    size_t Waiting() {
        std::lock_guard lock(m_lock);
        return m_waiting.size();
    }

private:
    CSpinLock m_lock;
    std::map<int64_t, Unit> m_waiting;
    int64_t m_next = 0;
    bool m_committing = false;
};

}  // namespace ashvale
