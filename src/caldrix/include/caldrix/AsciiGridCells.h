// Ashvale - caldrix fire-growth engine
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace caldrix {

/// Reads the cells of an ESRI ASCII grid straight from its text, as GDAL's reading of the same file
/// would give them as 32-bit floats (top row first). The header (size, corner, NODATA) still comes from
/// GDAL; this only replaces the slow cell-by-cell read. Returns false, and leaves `cells` empty, for
/// anything it does not read exactly like GDAL does (a token that is not a plain decimal number, too
/// few cells, an unreadable file): the caller then reads the file through GDAL, which reports it.
bool ReadAsciiGridCells(const std::string& path, int32_t columns, int32_t rows, std::vector<float>& cells);

}  // namespace caldrix
