// Ashvale - landscape: memory for grid-sized arrays
#pragma once

#include <sys/mman.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ashvale {

/// Resizes a vector that is about to hold `count` elements (new ones value-initialised), asking the
/// system for its memory in huge pages where it has them: an array of a large grid's cells then costs
/// a few dozen page faults instead of tens of thousands.
template <typename T>
void ResizeOnHugePages(std::vector<T>& values, std::size_t count)
{
    values.reserve(count);
#ifdef MADV_HUGEPAGE
    constexpr std::uintptr_t kHuge = std::uintptr_t{2} << 20;
    const auto first = reinterpret_cast<std::uintptr_t>(values.data());
    const std::uintptr_t from = (first + kHuge - 1) & ~(kHuge - 1);
    const std::uintptr_t to = (first + count * sizeof(T)) & ~(kHuge - 1);
    if (to > from)
        ::madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);  // advice only: failure is harmless
#endif
    values.resize(count);
}

}  // namespace ashvale
