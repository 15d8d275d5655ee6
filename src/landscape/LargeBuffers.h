// Ashvale - landscape: memory for grid-sized arrays
#pragma once

#include <sys/mman.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "landscape/SideBySide.h"

namespace ashvale {

/// Resizes a vector that is about to hold `count` elements (new ones value-initialised), asking the
/// system for its memory in huge pages where it has them: an array of a large grid's cells then costs
/// a few dozen page faults instead of tens of thousands. The system clears each new page where it is
/// first touched: the new memory is touched side by side first, so that the resize itself only has to
/// fill memory that is already there.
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
        ::madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);  // advice only: failure is harmless
#endif
    // raw storage of the allocation, past the elements there are
    unsigned char* const bytes = reinterpret_cast<unsigned char*>(values.data() + values.size());
    const std::size_t length = (count - values.size()) * sizeof(T);
    if (length >= (std::size_t{16} << 20)) {
        constexpr std::size_t kPiece = std::size_t{4} << 20;
        RunSideBySide((length + kPiece - 1) / kPiece, [=](std::size_t piece) {
            for (std::size_t at = piece * kPiece; at < std::min(length, (piece + 1) * kPiece); at += 4096)
                bytes[at] = 0;
        });
    }
    values.resize(count);
}

}  // namespace ashvale
