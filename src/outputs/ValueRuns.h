// Ashvale - outputs
#pragma once

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "outputs/AnonymousTempFile.h"

namespace ashvale {

/// The per-cell values of a matrix that no longer fit its memory budget: sorted runs written to one
/// anonymous temporary file (removed from the folder as soon as it is opened, so it disappears with
/// the process however that ends). Each run remembers where each column starts, so that the values of a
/// range of columns can be read back from every run without reading the rest. `Entry` has a `key`
/// member (column × rows + row) and is trivially copyable.
template <typename Entry>
class CValueRuns {
public:
    CValueRuns() = default;
    ~CValueRuns() { Clear(); }
    CValueRuns(const CValueRuns&) = delete;
    CValueRuns& operator=(const CValueRuns&) = delete;

    void Clear()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
        m_runs.clear();
        m_end = 0;
    }
    bool Empty() const { return m_runs.empty(); }
    uint64_t Count() const
    {
        uint64_t n = 0;
        for (const Run& r : m_runs)
            n += r.columnStart.back();
        return n;
    }

    /// Appends `sorted` (in cell order) as one run. False when the disk refused it; nothing is then kept
    /// of it and the caller keeps its values in memory.
    bool Write(const std::vector<Entry>& sorted, int32_t columns, int32_t rows)
    {
        if (m_fd < 0 && !Open())
            return false;
        const size_t bytes = sorted.size() * sizeof(Entry);
        const char* data = reinterpret_cast<const char*>(sorted.data());
        for (size_t done = 0; done < bytes;) {
            const ssize_t n = ::pwrite(m_fd, data + done, bytes - done, static_cast<off_t>(m_end + done));
            if (n <= 0)
                return false;
            done += static_cast<size_t>(n);
        }
        Run run;
        run.offset = m_end;
        run.columnStart.resize(static_cast<size_t>(columns) + 1);
        for (int32_t c = 0; c <= columns; ++c)
            run.columnStart[static_cast<size_t>(c)] = StartOfColumn(sorted, c, rows);
        m_end += bytes;
        m_runs.push_back(std::move(run));
        return true;
    }

    /// Number of values of the columns [c0, c1) over all runs.
    uint64_t CountOfColumns(int32_t c0, int32_t c1) const
    {
        uint64_t n = 0;
        for (const Run& r : m_runs)
            n += r.columnStart[static_cast<size_t>(c1)] - r.columnStart[static_cast<size_t>(c0)];
        return n;
    }

    /// Appends the values of the columns [c0, c1) of every run, run after run, to `out`, and the
    /// position where each run's part begins to `parts`. False on a read error.
    bool ReadColumns(int32_t c0, int32_t c1, std::vector<Entry>& out, std::vector<size_t>& parts) const
    {
        for (const Run& r : m_runs) {
            const uint64_t first = r.columnStart[static_cast<size_t>(c0)];
            const uint64_t count = r.columnStart[static_cast<size_t>(c1)] - first;
            parts.push_back(out.size());
            const size_t at = out.size();
            out.resize(at + count);
            char* data = reinterpret_cast<char*>(out.data() + at);
            const size_t bytes = count * sizeof(Entry);
            const uint64_t offset = r.offset + first * sizeof(Entry);
            for (size_t done = 0; done < bytes;) {
                const ssize_t n = ::pread(m_fd, data + done, bytes - done, static_cast<off_t>(offset + done));
                if (n <= 0)
                    return false;
                done += static_cast<size_t>(n);
            }
        }
        return true;
    }

    /// Position of the first entry of column `c` in entries sorted in cell order.
    static uint64_t StartOfColumn(const std::vector<Entry>& sorted, int32_t c, int32_t rows)
    {
        const uint32_t key = static_cast<uint32_t>(c) * static_cast<uint32_t>(rows);
        return static_cast<uint64_t>(std::lower_bound(sorted.begin(), sorted.end(), key,
                                                      [](const Entry& e, uint32_t k) { return e.key < k; }) -
                                     sorted.begin());
    }

private:
    struct Run {
        uint64_t offset = 0;                ///< bytes into the file
        std::vector<uint64_t> columnStart;  ///< entries before each column; last = entries of the run
    };

    bool Open()
    {
        m_fd = OpenAnonymousTempFile("ASVvalues");
        return m_fd >= 0;
    }

    int m_fd = -1;
    uint64_t m_end = 0;
    std::vector<Run> m_runs;
};

/// Calls visit(c0, c1, entries) for consecutive ranges of columns covering [from, to), in order, with
/// the values of those columns from the runs and from `memory` (sorted in cell order) merged in cell
/// order by `less`; a range holds at most `limit` values (at least one column). Equal entries keep the
/// order of the runs, then memory: the order in which they were added. False on a read error.
template <typename Entry, typename Less, typename Visit>
bool VisitInColumnRanges(const CValueRuns<Entry>& runs, const std::vector<Entry>& memory, int32_t from, int32_t to,
                         int32_t rows, uint64_t limit, Less less, Visit visit)
{
    if (runs.Empty()) {  // everything is in memory, in order: no copy
        visit(from, to, memory);
        return true;
    }
    // Ranges of at most `limit` values from the runs and memory together (at least one column), and
    // never many more than a few million, so that several outputs written side by side stay small.
    limit = std::min<uint64_t>(limit, uint64_t{1} << 22);
    auto inMemory = [&](int32_t c0, int32_t c1) {
        return CValueRuns<Entry>::StartOfColumn(memory, c1, rows) - CValueRuns<Entry>::StartOfColumn(memory, c0, rows);
    };
    std::vector<Entry> merged;
    std::vector<size_t> parts;
    for (int32_t c0 = from; c0 < to;) {
        int32_t c1 = c0 + 1;
        uint64_t n = runs.CountOfColumns(c0, c1) + inMemory(c0, c1);
        while (c1 < to) {
            const uint64_t next = runs.CountOfColumns(c1, c1 + 1) + inMemory(c1, c1 + 1);
            if (n + next > limit)
                break;
            n += next;
            ++c1;
        }
        merged.clear();
        parts.clear();
        if (!runs.ReadColumns(c0, c1, merged, parts))
            return false;
        const auto m0 = CValueRuns<Entry>::StartOfColumn(memory, c0, rows);
        const auto m1 = CValueRuns<Entry>::StartOfColumn(memory, c1, rows);
        parts.push_back(merged.size());
        merged.insert(merged.end(), memory.begin() + static_cast<std::ptrdiff_t>(m0),
                      memory.begin() + static_cast<std::ptrdiff_t>(m1));
        // each part is sorted: merge them one after the other (a stable merge)
        for (size_t p = 1; p < parts.size(); ++p) {
            const size_t end = p + 1 < parts.size() ? parts[p + 1] : merged.size();
            std::inplace_merge(merged.begin(), merged.begin() + static_cast<std::ptrdiff_t>(parts[p]),
                               merged.begin() + static_cast<std::ptrdiff_t>(end), less);
        }
        visit(c0, c1, merged);
        c0 = c1;
    }
    return true;
}

}  // namespace ashvale
