// Ashvale - outputs
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace ashvale {

/// Puts entries [from, end) of `values`, which arrived in any order, in the order of their cell keys
/// (all below `keyCount`), keeping their arrival order within a cell. A counting sort: its time grows
/// with the entries and the cells, where a comparison sort's grows with n log n. `Entry` has a `key`
/// member.
template <typename Entry>
void GroupByCell(std::vector<Entry>& values, size_t from, uint32_t keyCount)
{
    const size_t n = values.size() - from;
    const auto first = values.begin() + static_cast<std::ptrdiff_t>(from);
    if (n < keyCount / 4) {  // few entries for the grid: the counts would cost more than the sort
        std::stable_sort(first, values.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
        return;
    }
    std::vector<uint32_t> start(static_cast<size_t>(keyCount) + 1, 0);
    for (auto e = first; e != values.end(); ++e)
        ++start[e->key + 1];
    for (size_t c = 1; c < start.size(); ++c)
        start[c] += start[c - 1];
    std::vector<Entry> ordered(n);
    for (auto e = first; e != values.end(); ++e)
        ordered[start[e->key]++] = *e;
    std::copy(ordered.begin(), ordered.end(), first);
}

}  // namespace ashvale
