// Ashvale - outputs
#pragma once

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <stdexcept>
#include <utility>
#include <vector>

#include "outputs/AnonymousTempFile.h"

namespace ashvale {

/// Values that have arrived for an output but are not in it yet. They are appended here in the run's
/// order under a lock of its own, so a fire's values never wait for a write of the output, which holds
/// the output's lock for as long as it formats and writes its files; the output takes what has arrived
/// when it is written, or earlier when a worker finds the buffer due and the output free (so the
/// buffer stays small). While nothing takes them (an output held by its auto-save, whose files take
/// seconds on a long run) the values beyond a limit go on in an anonymous temporary file, so that the
/// fires of those seconds do not hold hundreds of megabytes; `T` is trivially copyable.
template <typename T>
class CArrivalBuffer {
public:
    /// Values beyond which an adder tries to hand the arrivals over to the output.
    static constexpr size_t kHandOverSize = size_t{1} << 16;

    CArrivalBuffer() = default;
    ~CArrivalBuffer() { CloseSpill(m_spill); }
    CArrivalBuffer(const CArrivalBuffer&) = delete;
    CArrivalBuffer& operator=(const CArrivalBuffer&) = delete;

    /// Values the buffer holds in memory before it writes them to disk; 0 = no limit.
    void SetSpillLimit(size_t values)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_spillLimit = values;
    }

    /// Appends `make(0)` … `make(count - 1)` in that order, made in place (a fire's values, in its
    /// commit); true when the buffer has grown past kHandOverSize.
    template <typename Make>
    bool AddMade(size_t count, Make make)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (size_t k = 0; k < count; ++k)
            m_values.push_back(make(k));
        return Added();
    }
    bool Add(const T& value)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_values.push_back(value);
        return Added();
    }

    /// Calls `use(values)` with everything that has arrived, in arrival order, one piece after the
    /// other (those from disk first), and leaves the buffer empty. One taker at a time (the output's
    /// lock). The buffer goes on in the memory of the values taken the time before: started anew each
    /// time, it grew by copying itself a dozen times over, inside the commits.
    template <typename Use>
    void Take(Use use)
    {
        Spill spilled;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_values.swap(m_taken);
            m_size.store(0, std::memory_order_relaxed);
            std::swap(spilled, m_spill);
        }
        if (spilled.fd >= 0) {
            ReadBack(spilled, use);
            CloseSpill(spilled);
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
        Spill spilled;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_values.clear();
            m_size.store(0, std::memory_order_relaxed);
            std::swap(spilled, m_spill);
        }
        CloseSpill(spilled);
    }

private:
    struct Spill {
        int fd = -1;
        uint64_t count = 0;  ///< values in the file, in arrival order
    };

    // Under the lock, after an append.
    bool Added()
    {
        if (m_spillLimit > 0 && m_values.size() >= m_spillLimit && WriteOut())
            m_values.clear();  // the memory stays for the next ones
        const size_t size = static_cast<size_t>(m_spill.count) + m_values.size();
        m_size.store(size, std::memory_order_relaxed);
        return size >= kHandOverSize;
    }

    // Appends the values in memory to the file; false (nothing kept of them there) when the disk
    // refuses, and they stay in memory.
    bool WriteOut()
    {
        if (m_spill.fd < 0 && (m_spill.fd = OpenAnonymousTempFile("ASVarrivals")) < 0)
            return false;
        const char* data = reinterpret_cast<const char*>(m_values.data());
        const size_t bytes = m_values.size() * sizeof(T);
        const off_t at = static_cast<off_t>(m_spill.count * sizeof(T));
        for (size_t done = 0; done < bytes;) {
            const ssize_t n = ::pwrite(m_spill.fd, data + done, bytes - done, at + static_cast<off_t>(done));
            if (n <= 0)
                return false;
            done += static_cast<size_t>(n);
        }
        m_spill.count += m_values.size();
        return true;
    }

    template <typename Use>
    static void ReadBack(const Spill& spilled, Use& use)
    {
        constexpr uint64_t kPiece = kHandOverSize * 4;
        std::vector<T> piece;
        for (uint64_t first = 0; first < spilled.count; first += kPiece) {
            piece.resize(static_cast<size_t>(std::min(kPiece, spilled.count - first)));
            char* data = reinterpret_cast<char*>(piece.data());
            const size_t bytes = piece.size() * sizeof(T);
            const off_t at = static_cast<off_t>(first * sizeof(T));
            for (size_t done = 0; done < bytes;) {
                const ssize_t n = ::pread(spilled.fd, data + done, bytes - done, at + static_cast<off_t>(done));
                if (n <= 0)
                    throw std::runtime_error("the values kept in a temporary file while an output was saved "
                                             "could not be read back");
                done += static_cast<size_t>(n);
            }
            use(static_cast<const std::vector<T>&>(piece));
        }
    }

    static void CloseSpill(Spill& spill)
    {
        if (spill.fd >= 0)
            ::close(spill.fd);
        spill = Spill{};
    }

    std::mutex m_mutex;
    std::vector<T> m_values;
    std::vector<T> m_taken;  // the taker's: the values being taken, then the buffer's next memory
    Spill m_spill;           // values beyond the limit, before those in memory
    size_t m_spillLimit = 0;
    std::atomic<size_t> m_size{0};
};

}  // namespace ashvale
