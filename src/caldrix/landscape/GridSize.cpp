// Ashvale - caldrix fire-growth engine
#include "caldrix/GridSize.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <limits>

namespace caldrix {

namespace {

// Bytes this process may hold: physical memory, or less under a limit (ulimit -v, -d).
std::uint64_t MemoryBound() {
    std::uint64_t bound = std::numeric_limits<std::uint64_t>::max();
    const long pages = ::sysconf(_SC_PHYS_PAGES), page = ::sysconf(_SC_PAGE_SIZE);
    if (pages > 0 && page > 0) bound = static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(page);
    for (int resource : {RLIMIT_AS, RLIMIT_DATA}) {
        struct rlimit limit {};
        if (::getrlimit(resource, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
            bound = std::min<std::uint64_t>(bound, limit.rlim_cur);
    }
    return bound;
}

std::string Megabytes(double bytes) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f MB", bytes / 1e6);
    return text;
}

}  // namespace

std::string GridSizeProblem(const std::string& path, std::int64_t columns, std::int64_t rows, std::size_t bytesPerCell,
                            bool asciiText) {
    const std::string declared = "the grid \"" + path + "\" declares " + std::to_string(columns) + " x " +
                                 std::to_string(rows) + " cells";
    if (columns <= 0 || rows <= 0) return declared + ", which is no grid";
    // (both fit in 31 bits: the product and the bytes fit in 64 bits for any cell size of a reader)
    const double cells = static_cast<double>(columns) * static_cast<double>(rows);
    if (asciiText) {
        struct stat st {};
        if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
            cells > (static_cast<double>(st.st_size) + 1.0) / 2.0)
            return declared + ", more than its " + std::to_string(st.st_size) + " bytes can hold";
    }
    const double bytes = cells * static_cast<double>(bytesPerCell);
    if (const std::uint64_t bound = MemoryBound(); bytes > static_cast<double>(bound))
        return declared + ", which need " + Megabytes(bytes) + " of memory, more than the " +
               Megabytes(static_cast<double>(bound)) + " this process may use";
    return {};
}

}  // namespace caldrix
