// Ashvale - simulation run
#pragma once

#include <mutex>
#include <utility>
#include <vector>

#include "platform/SpinLock.h"

namespace ashvale {

/// Gives objects back to the worker that made them, to be destroyed on its own thread. The memory of a
/// fire's results comes from its worker's allocator arena; freed on the thread that commits it, each
/// free took that arena's lock while its worker was allocating from it for the next fire (at 15
/// workers, three futex calls per fire and every fire's growth slower). Each worker frees what came
/// back between its units; what is left when the workers have ended goes with FreeAll.
template <typename T>
class CReturnToMaker {
public:
    void Reset(int workers) { m_bins = std::vector<Bin>(static_cast<size_t>(workers > 0 ? workers : 0)); }

    /// Hands `item` back to worker `maker`; an item of no known maker is left with the caller.
    void Return(int maker, T&& item) {
        if (maker < 0 || static_cast<size_t>(maker) >= m_bins.size()) return;
        Bin& bin = m_bins[static_cast<size_t>(maker)];
        std::lock_guard lock(bin.lock);
        bin.items.push_back(std::move(item));
    }

    /// Destroys what came back to `worker`; called on that worker's thread.
    void FreeReturned(int worker) {
        if (worker < 0 || static_cast<size_t>(worker) >= m_bins.size()) return;
        Bin& bin = m_bins[static_cast<size_t>(worker)];
        std::vector<T> taken;
        {
            std::lock_guard lock(bin.lock);
            if (bin.items.empty()) return;
            taken.swap(bin.items);
        }
        taken.clear();
        std::lock_guard lock(bin.lock);  // the bin keeps its room for the next ones
        if (bin.items.empty()) bin.items.swap(taken);
    }

    void FreeAll() {
        for (size_t k = 0; k < m_bins.size(); ++k) FreeReturned(static_cast<int>(k));
    }

private:
    struct alignas(64) Bin {  // a cache line each: the workers' bins are written from any thread
        CSpinLock lock;
        std::vector<T> items;
    };
    std::vector<Bin> m_bins;
};

}  // namespace ashvale
