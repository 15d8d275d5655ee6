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

    /// Appends `make(0)` … `make(count - 1)` in that order, made in place (a fire's values, in its
    /// commit); true when the buffer has grown past kHandOverSize.
    template <typename Make>
    bool AddMade(size_t count, Make make)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (size_t k = 0; k < count; ++k)
            m_values.push_back(make(k));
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

    /// Calls `use(values)` with everything that has arrived, in arrival order, and leaves the buffer
    /// empty. One taker at a time (the output's lock). The buffer goes on in the memory of the values
    /// taken the time before: started anew each time, it grew by copying itself a dozen times over,
    /// inside the commits.
    template <typename Use>
    void Take(Use use)
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_values.swap(m_taken);
            m_size.store(0, std::memory_order_relaxed);
        }
        use(static_cast<const std::vector<T>&>(m_taken));
        if (m_taken.capacity() > 4 * kHandOverSize)
            std::vector<T>().swap(m_taken);  // held long (a save): not kept at that size
        else
            m_taken.clear();
    }

    /// True when the buffer has grown past kHandOverSize (without its lock: a hint).
    bool Due() const { return m_size.load(std::memory_order_relaxed) >= kHandOverSize; }

    void Clear()
    {
        Take([](const std::vector<T>&) {});
    }

private:
    std::mutex m_mutex;
    std::vector<T> m_values;
    std::vector<T> m_taken;  // the taker's: the values being taken, then the buffer's next memory
    std::atomic<size_t> m_size{0};
};

}  // namespace ashvale
