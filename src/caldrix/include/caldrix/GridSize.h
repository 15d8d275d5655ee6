// Ashvale - caldrix fire-growth engine
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace caldrix {

/// Why the cells a raster's header declares cannot be read, checked before anything is allocated;
/// "" when they can. An ESRI ASCII grid (`asciiText`) holds at least two bytes per cell (a digit and a
/// blank), so a header declaring more cells than half the file's size is refused; and the cells, at
/// `bytesPerCell` each as the reader holds them, must fit in memory: the machine's physical memory,
/// or the process's address-space or data limit when lower. The reason names the file, the declared
/// size and the bound, for example: the grid "big.asc" declares 60000 x 60000 cells, more than its 84
/// bytes can hold.
std::string GridSizeProblem(const std::string& path, std::int64_t columns, std::int64_t rows, std::size_t bytesPerCell,
                            bool asciiText);

}  // namespace caldrix
