// Ashvale - platform layer: large objects freed on a thread of their own
#pragma once

#include <memory>
#include <system_error>
#include <thread>
#include <vector>

namespace ashvale {

/// Frees what it is given on threads of its own, while the caller goes on: the results a run leaves
/// (millions of per-cell values with every output) took milliseconds to free at the start of the
/// next run in the same process. Wait() (and the destructor) waits until everything given is freed.
class CFreedBeside {
public:
    CFreedBeside() = default;
    CFreedBeside(const CFreedBeside&) = delete;
    CFreedBeside& operator=(const CFreedBeside&) = delete;
    ~CFreedBeside() { Wait(); }

    template <typename T>
    void Free(std::unique_ptr<T> old) {
        if (!old) return;
        m_threads.reserve(m_threads.size() + 1);
        try {
            m_threads.emplace_back([held = std::move(old)]() mutable { held.reset(); });
        } catch (const std::system_error&) {
            // no thread to be had: the failed start has freed it here
        }
    }

    void Wait() {
        for (std::thread& t : m_threads) t.join();
        m_threads.clear();
    }

private:
    std::vector<std::thread> m_threads;
};

}  // namespace ashvale
