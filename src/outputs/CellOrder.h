// Ashvale - outputs
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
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

/// The columns [first, end) of piece `piece` of `pieces` near-equal pieces of `columns` columns, for
/// work done in pieces side by side.
inline std::pair<int32_t, int32_t> ColumnsOfPiece(size_t piece, size_t pieces, int32_t columns)
{
    auto first = [&](size_t p) {
        return static_cast<int32_t>(p * static_cast<size_t>(columns) / std::max<size_t>(pieces, 1));
    };
    return {first(piece), first(piece + 1)};
}

/// The positions [begin, end) in `values`, in cell order (key = column × rows + row), of the values of
/// the columns [first, end).
template <typename Entry>
std::pair<size_t, size_t> ValuesOfColumns(const std::vector<Entry>& values, std::pair<int32_t, int32_t> columns,
                                          int32_t rows)
{
    auto at = [&](int32_t column) {
        const uint32_t key = static_cast<uint32_t>(column) * static_cast<uint32_t>(rows);
        return static_cast<size_t>(std::lower_bound(values.begin(), values.end(), key,
                                                    [](const Entry& e, uint32_t k) { return e.key < k; }) -
                                   values.begin());
    };
    return {at(columns.first), at(columns.second)};
}

}  // namespace ashvale
