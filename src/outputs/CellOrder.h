// Ashvale - outputs
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "landscape/SideBySide.h"

namespace ashvale {

/// Pieces in which `n` entries are handled side by side: one for up to 2^18 entries, then one per
/// 2^17, at most four a core.
inline size_t CellWorkPieces(size_t n)
{
    return std::clamp<size_t>(n >> 17, 1, 4 * size_t{SideBySideThreads()});
}

/// Puts entries [from, end) of `values`, which arrived in any order, in the order of their cell keys
/// (all below `keyCount`), keeping their arrival order within a cell. A counting sort: its time grows
/// with the entries and the cells, where a comparison sort's grows with n log n. `Entry` has a `key`
/// member. Millions of entries (the end of a long run) are grouped side by side: pieces of the
/// arrivals first put their entries into ranges of keys, each after those of the pieces before it
/// (so a cell keeps its arrival order), then each range is sorted by cell on its own.
template <typename Entry>
void GroupByCell(std::vector<Entry>& values, size_t from, uint32_t keyCount)
{
    const size_t n = values.size() - from;
    const auto first = values.begin() + static_cast<std::ptrdiff_t>(from);
    if (n < keyCount / 4 || keyCount == 0) {  // few entries for the grid: the counts would cost more than the sort
        std::stable_sort(first, values.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
        return;
    }
    const size_t pieces = CellWorkPieces(n);
    const uint32_t width = static_cast<uint32_t>((uint64_t{keyCount} + pieces - 1) / pieces);  // keys a range
    auto rangeOf = [width](const Entry& e) { return static_cast<size_t>(e.key / width); };
    auto slice = [&](size_t p) {
        return std::pair<size_t, size_t>{from + n * p / pieces, from + n * (p + 1) / pieces};
    };

    // counts[p * pieces + r]: entries of piece p in range r, then where they go
    std::vector<size_t> counts(pieces * pieces, 0);
    RunSideBySide(pieces, [&](size_t p) {
        const auto [b, e] = slice(p);
        for (size_t i = b; i < e; ++i)
            ++counts[p * pieces + rangeOf(values[i])];
    });
    std::vector<size_t> rangeStart(pieces + 1, 0);
    for (size_t r = 0, at = 0; r < pieces; ++r) {
        rangeStart[r] = at;
        for (size_t p = 0; p < pieces; ++p) {
            const size_t c = counts[p * pieces + r];
            counts[p * pieces + r] = at;
            at += c;
        }
    }
    rangeStart[pieces] = n;
    std::vector<Entry> byRange(n);
    RunSideBySide(pieces, [&](size_t p) {
        const auto [b, e] = slice(p);
        for (size_t i = b; i < e; ++i)
            byRange[counts[p * pieces + rangeOf(values[i])]++] = values[i];
    });
    RunSideBySide(pieces, [&](size_t r) {
        const uint32_t low = static_cast<uint32_t>(r) * width;
        const uint32_t keys = std::min(width, keyCount - std::min(keyCount, low));
        std::vector<size_t> start(static_cast<size_t>(keys) + 1, 0);
        for (size_t i = rangeStart[r]; i < rangeStart[r + 1]; ++i)
            ++start[byRange[i].key - low + 1];
        start[0] = from + rangeStart[r];
        for (size_t c = 1; c < start.size(); ++c)
            start[c] += start[c - 1];
        for (size_t i = rangeStart[r]; i < rangeStart[r + 1]; ++i)
            values[start[byRange[i].key - low]++] = byRange[i];
    });
}

/// Calls `each(begin, end)` for pieces of [from, values.size()) side by side, every piece whole cells
/// (entries grouped by cell key). The pieces' bounds are found before any piece starts (`each` may
/// move the entries of its cells).
template <typename Entry, typename Each>
void ForCellPiecesSideBySide(const std::vector<Entry>& values, size_t from, Each each)
{
    const size_t n = values.size() - from;
    const size_t pieces = CellWorkPieces(n);
    std::vector<size_t> bounds(pieces + 1, values.size());
    bounds[0] = from;
    for (size_t p = 1; p < pieces; ++p) {
        size_t i = std::max(bounds[p - 1], from + n * p / pieces);
        while (i > from && i < values.size() && values[i].key == values[i - 1].key)
            ++i;
        bounds[p] = i;
    }
    RunSideBySide(pieces, [&](size_t p) {
        if (bounds[p] < bounds[p + 1])
            each(bounds[p], bounds[p + 1]);
    });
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
