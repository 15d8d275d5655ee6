// Ashvale - outputs
#pragma once

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "landscape/LocaleScope.h"
#include "landscape/NumberText.h"
#include "landscape/OrderedChunkWriter.h"
#include "outputs/CellOrder.h"
#include "platform/AtomicFile.h"
#include "platform/Paths.h"
#include "platform/WriteStop.h"

namespace ashvale {

/// A table title as a column name: letters and digits in lower case, every other run of characters
/// one underscore ("Fire intensity (kW/m)" -> "fire_intensity_kw_m").
inline std::string ColumnNameOf(const std::string& title)
{
    std::string name;
    for (char c : title) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (std::isalnum(u))
            name += static_cast<char>(std::tolower(u));
        else if (!name.empty() && name.back() != '_')
            name += '_';
    }
    while (!name.empty() && name.back() == '_')
        name.pop_back();
    return name.empty() ? std::string("value") : name;
}

/// The path of a raw table's long form: "BI.csv" -> "BI_long.csv".
inline std::string TidyTablePathOf(const std::string& path)
{
    const std::string extension = ExtensionOf(path);
    return path.substr(0, path.size() - extension.size()) + "_long" + (extension.empty() ? ".csv" : extension);
}

/// Writes a raw table of a per-cell matrix to `path`: "column,\trow,\t<title>", then one line per cell,
/// columns from the left and, within a column, rows from the bottom: "<column>, <row>" and ", <value>"
/// for each value of the cell. `ranges(visit)` calls visit(c0, c1, entries) for consecutive column
/// ranges covering all columns, in order, with the values of those columns sorted by key = column ×
/// rows + row, and returns false when it could not; `append` writes one value's text and returns its
/// end. Returns whether the whole table was written (through a temporary file that replaces the old
/// table only then).
///
/// With `tidy`, the same values in a long form that data frame readers take as it is: "column,row,
/// <name>" (the title as a name: "fire_intensity_kw_m"), then one line "<column>,<row>,<value>" per
/// value; cells without values get no line.
template <typename Ranges, typename AppendValue>
bool WriteRawTableInRanges(const std::string& path, const std::string& title, int32_t rows, Ranges ranges,
                           AppendValue append, bool tidy = false)
{
    CLocaleScope cLocale;
    AtomicFile file(path);
    std::FILE* f = file.Stream();
    if (!f)
        return false;
    if (tidy)
        std::fprintf(f, "column,row,%s\n", ColumnNameOf(title).c_str());
    else
        std::fprintf(f, "%s,\t%s,\t%s\n", "column", "row", title.c_str());
    bool written = true;
    auto writeRange = [&](int32_t c0, int32_t c1, const auto& entries) {
        if (!written)
            return;
        // Made in pieces of whole columns side by side: a table holds a line for every cell of the
        // landscape and a number for every burned cell of every fire.
        const int32_t width = c1 - c0;
        const size_t pieces = std::min<size_t>(static_cast<size_t>(std::max(width, 0)), 16 * size_t{SideBySideThreads()});
        auto make = [&](size_t piece, std::string& text) {
            auto [i0, i1] = ColumnsOfPiece(piece, pieces, width);
            i0 += c0;
            i1 += c0;
            auto [next, last] = ValuesOfColumns(entries, {i0, i1}, rows);
            uint32_t key = static_cast<uint32_t>(i0) * static_cast<uint32_t>(rows);
            // made in place, the room checked before each number (their usual length is a guess)
            text.resize(static_cast<size_t>(i1 - i0) * static_cast<size_t>(rows) * 12 + (last - next) * 12 + 2 * kMaxNumberText);
            char* p = text.data();
            char* end = text.data() + text.size();
            auto room = [&](size_t n) {
                if (static_cast<size_t>(end - p) >= n)
                    return;
                const size_t used = static_cast<size_t>(p - text.data());
                text.resize(std::max(2 * text.size(), used + n));
                p = text.data() + used;
                end = text.data() + text.size();
            };
            for (int32_t i = i0; i < i1; ++i) {
                for (int32_t j = 0; j < rows; ++j, ++key) {
                    if (tidy) {
                        for (; next < last && entries[next].key == key; ++next) {
                            room(3 * kMaxNumberText + 3);
                            p = AppendInteger(p, static_cast<long long>(i) + 1);
                            *p++ = ',';
                            p = AppendInteger(p, static_cast<long long>(j) + 1);
                            *p++ = ',';
                            p = append(p, entries[next].value);
                            *p++ = '\n';
                        }
                        continue;
                    }
                    room(2 * kMaxNumberText);
                    p = AppendInteger(p, static_cast<long long>(i) + 1);
                    *p++ = ',';
                    *p++ = ' ';
                    p = AppendInteger(p, static_cast<long long>(j) + 1);
                    for (; next < last && entries[next].key == key; ++next) {
                        room(kMaxNumberText + 3);
                        *p++ = ',';
                        *p++ = ' ';
                        p = append(p, entries[next].value);
                    }
                    *p++ = '\n';
                }
            }
            text.resize(static_cast<size_t>(p - text.data()));
        };
        written = WriteChunksInOrder(f, pieces, make);
    };
    if (!ranges(writeRange) || !written) {
        if (WriteStopScope::Requested()) {
            file.Discard();  // given up for a newer write of the table: the old file stays
            return false;
        }
        return file.Abandon({});
    }
    return file.Commit();
}

/// The same for values that are all in `entries`.
template <typename Entry, typename AppendValue>
bool WriteRawTableFile(const std::string& path, const std::string& title, int32_t columns, int32_t rows,
                       const std::vector<Entry>& entries, AppendValue append)
{
    return WriteRawTableInRanges(
        path, title, rows,
        [&](auto visit) {
            visit(0, columns, entries);
            return true;
        },
        append);
}

}  // namespace ashvale
