// Ashvale - caldrix fire-growth engine
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace caldrix {
struct GridCells;
}

namespace caldrix::landscape {

/// A single-band raster read through GDAL: its frame and its cells as doubles, rows from the
/// BOTTOM edge (cell = row * columns + column), NODATA cells flagged.
struct RasterFile {
    int columns = 0;
    int rows = 0;
    double cellSize = 0.0;    ///< m (square cells)
    double xll = 0.0;         ///< map x of the lower-left corner
    double yll = 0.0;         ///< map y of the lower-left corner
    std::string projection;   ///< WKT, empty when the file has none
    std::vector<double> values;
    std::vector<unsigned char> nodata;  ///< 1 = NODATA

    /// Reads the file; Error E_INVALIDARG naming the file when GDAL cannot read it or its cells
    /// are not square.
    static RasterFile Read(const std::string& path);

    /// Row `row` (from the bottom) of the cells, to read them column by column.
    struct Row {
        const double* values;
        const unsigned char* flags;
        double Value(std::size_t column) const { return values[column]; }
        bool NoData(std::size_t column) const { return flags[column] != 0; }
    };
    Row RowAt(std::size_t row) const
    {
        const std::size_t first = row * static_cast<std::size_t>(columns);
        return {values.data() + first, nodata.data() + first};
    }
    const RasterFile& Frame() const { return *this; }

    /// True when the other raster has this one's columns, rows and cell size and its corner lies
    /// within a hundredth of a cell of this one's.
    bool SameFrame(const RasterFile& other) const;
};

/// A grid in memory read as RasterFile reads an ESRI ASCII grid (with its projection file) holding it:
/// the same frame, projection, values and NODATA, the frame and projection made the way GDAL makes them
/// of such a file, the cells seen in place (not copied) by index from the bottom row. The grid's cells
/// must outlive the view.
class GridCellsView {
public:
    /// Errors as RasterFile::Read's, naming grid.name.
    explicit GridCellsView(const GridCells& grid);

    /// Row `row` (from the bottom) of the cells, as RasterFile::RowAt.
    struct Row {
        const float* cells;
        double nodata;
        double Value(std::size_t column) const { return cells[column]; }
        bool NoData(std::size_t column) const
        {
            const double value = cells[column];
            return value == nodata || value != value;  // NaN too
        }
    };
    Row RowAt(std::size_t row) const { return {m_cells + (m_southUp ? row : m_lastRow - row) * m_columns, m_nodata}; }
    /// A cell of this value is NODATA.
    bool IsNoData(double value) const { return value == m_nodata || value != value; }
    const RasterFile& Frame() const { return m_frame; }  ///< without values

private:
    RasterFile m_frame;
    const float* m_cells = nullptr;
    std::size_t m_columns = 1, m_lastRow = 0;
    bool m_southUp = false;
    double m_nodata = 0.0;
};

/// Registers GDAL's drivers once per process (thread-safe).
void EnsureGdal();

}  // namespace caldrix::landscape
