// Ashvale - outputs
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "landscape/LocaleScope.h"
#include "landscape/NumberText.h"
#include "platform/Paths.h"

namespace ashvale {

/// Writes a raw table of a per-cell matrix to `path`: "column,\trow,\t<title>", then one line per cell,
/// columns from the left and, within a column, rows from the bottom: "<column>, <row>" and ", <value>"
/// for each value of the cell. `entries` are sorted by key = column × rows + row; `append` writes one
/// value's text and returns its end. Returns whether the whole table was written.
template <typename Entry, typename AppendValue>
bool WriteRawTableFile(const std::string& path, const std::string& title, int32_t columns, int32_t rows,
                       const std::vector<Entry>& entries, AppendValue append)
{
    CLocaleScope cLocale;
    std::FILE* f = std::fopen(NativePath(path).c_str(), "w");
    if (!f)
        return false;
    std::fprintf(f, "%s,\t%s,\t%s\n", "column", "row", title.c_str());
    bool ok;
    {
        CTextBlockWriter out(f);
        size_t next = 0;
        uint32_t key = 0;
        for (int32_t i = 0; i < columns; ++i) {
            for (int32_t j = 0; j < rows; ++j, ++key) {
                char* p = out.Room(2 * kMaxNumberText);
                p = AppendInteger(p, static_cast<long long>(i) + 1);
                *p++ = ',';
                *p++ = ' ';
                p = AppendInteger(p, static_cast<long long>(j) + 1);
                out.Commit(p);
                for (; next < entries.size() && entries[next].key == key; ++next) {
                    p = out.Room(kMaxNumberText + 2);
                    *p++ = ',';
                    *p++ = ' ';
                    p = append(p, entries[next].value);
                    out.Commit(p);
                }
                p = out.Room(1);
                *p++ = '\n';
                out.Commit(p);
            }
        }
        ok = out.Flush() && !std::ferror(f);
    }
    return std::fclose(f) == 0 && ok;
}

}  // namespace ashvale
