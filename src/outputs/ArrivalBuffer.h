// Ashvale - outputs
#pragma once

#include <atomic>
#include <cstddef>
#include <mutex>
#include <utility>
#include <vector>

namespace ashvale {

/// Values that have arrived for an output but are not in it yet. They are appended here in the run's
/// order under a lock of its own, so a fire's values never wait for a write of the output, which holds
/// the output's lock for as long as it formats and writes its files; the output takes what has arrived
/// when it is written, or earlier when a worker finds the buffer due and the output free (so the
/// buffer stays small).
template <typename T>
class CArrivalBuffer {
public:
    /// Values beyond which an adder tries to hand the arrivals over to the output.
    static constexpr size_t kHandOverSize = size_t{1} << 16;

    /// Appends `values` in their order; true when the buffer has grown past kHandOverSize.
    bool Add(const std::vector<T>& values)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_values.insert(m_values.end(), values.begin(), values.end());
        m_size.store(m_values.size(), std::memory_order_relaxed);
        return m_values.size() >= kHandOverSize;
    }
    bool Add(const T& value)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_values.push_back(value);
        m_size.store(m_values.size(), std::memory_order_relaxed);
        return m_values.size() >= kHandOverSize;
    }

    /// Everything that has arrived, in arrival order; the buffer is left empty.
    std::vector<T> Take()
    {
        std::vector<T> taken;
        std::lock_guard<std::mutex> lock(m_mutex);
        taken.swap(m_values);
        m_size.store(0, std::memory_order_relaxed);
        return taken;
    }

    /// True when the buffer has grown past kHandOverSize (without its lock: a hint).
    bool Due() const { return m_size.load(std::memory_order_relaxed) >= kHandOverSize; }

    void Clear() { Take(); }

private:
    std::mutex m_mutex;
    std::vector<T> m_values;
    std::atomic<size_t> m_size{0};
};

}  // namespace ashvale
