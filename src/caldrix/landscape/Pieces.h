// Ashvale - caldrix fire-growth engine
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <system_error>
#include <thread>
#include <vector>

#include <sched.h>
#include <sys/mman.h>

namespace caldrix::landscape {

/// Cores this process may run on (its affinity), at least 1: the threads worth starting for work that
/// is split in pieces.
inline unsigned UsableCores()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
        return static_cast<unsigned>(CPU_COUNT(&set));
    return std::max(1u, std::thread::hardware_concurrency());
}

/// Calls `work(piece)` for pieces 0 … count − 1 on up to UsableCores() threads, this one included;
/// pieces go out in order as threads come free. Returns when every piece is done. Where no thread can
/// be started, this thread does the rest.
template <typename Work>
void ForEachPiece(std::size_t count, Work&& work)
{
    std::atomic<std::size_t> next{0};
    auto loop = [&] {
        for (std::size_t piece; (piece = next.fetch_add(1, std::memory_order_relaxed)) < count;)
            work(piece);
    };
    std::vector<std::jthread> helpers;
    const std::size_t wanted = std::min<std::size_t>(UsableCores(), count);
    try {
        for (std::size_t t = 1; t < wanted; ++t)
            helpers.emplace_back(loop);
    } catch (const std::system_error&) {
    }
    loop();
}

/// Splits [0, count) into ranges of about `grain` and calls `work(begin, end)` for each, side by side.
template <typename Work>
void ForEachRange(std::size_t count, std::size_t grain, Work&& work)
{
    grain = std::max<std::size_t>(grain, 1);
    const std::size_t pieces = (count + grain - 1) / grain;
    ForEachPiece(pieces, [&](std::size_t piece) {
        work(piece * grain, std::min(count, (piece + 1) * grain));
    });
}

/// Resizes a vector that is about to get `count` elements (new ones value-initialised), asking the
/// system for its memory in huge pages where it has them: a grid's worth of cells then costs a few
/// dozen page faults instead of tens of thousands. The system clears each new page where it is first
/// touched: the new memory is touched side by side first, so that the resize itself only has to fill
/// memory that is already there.
template <typename T>
void ResizeOnHugePages(std::vector<T>& values, std::size_t count)
{
    if (count <= values.size()) {
        values.resize(count);
        return;
    }
    values.reserve(count);
#ifdef MADV_HUGEPAGE
    constexpr std::uintptr_t kHuge = std::uintptr_t{2} << 20;
    const auto first = reinterpret_cast<std::uintptr_t>(values.data());
    const std::uintptr_t from = (first + kHuge - 1) & ~(kHuge - 1);
    const std::uintptr_t to = (first + count * sizeof(T)) & ~(kHuge - 1);
    if (to > from)
        ::madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);  // only advice: failure is harmless
#endif
    // raw storage of the allocation, past the elements there are
    unsigned char* const bytes = reinterpret_cast<unsigned char*>(values.data() + values.size());
    const std::size_t length = (count - values.size()) * sizeof(T);
    if (length >= (std::size_t{16} << 20)) {
        ForEachRange(length, std::size_t{4} << 20, [bytes](std::size_t begin, std::size_t end) {
            for (std::size_t at = begin; at < end; at += 4096)
                bytes[at] = 0;
        });
    }
    values.resize(count);
}

}  // namespace caldrix::landscape
