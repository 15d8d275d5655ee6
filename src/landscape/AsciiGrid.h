// Ashvale - landscape
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace ashvale {

class CArchive;
class CZoneLookup;

/// A raster of the program: header, projection and one flat buffer of 32-bit float cells, top row
/// first (cell of row i, column j is m_cells[i * m_ncols + j]). Grids are read through GDAL (any
/// raster format GDAL reads) and written as ESRI ASCII grids or GeoTIFF. A cell is NODATA when its
/// value, widened to double, equals m_nodata exactly.
///
/// Copying a grid copies everything, cells included; the geometry-only copy is the constructor taking
/// CAsciiGrid::GeometryOnly. A grid has no lock: during a run worker threads only read cells.
class CAsciiGrid {
public:
    /// Result codes of ReadGrid.
    enum ReadResult { kReadOk = 1, kReadBadValue = 0, kReadCannotOpen = -1, kReadNoGeoTransform = -2 };

    struct GeometryOnly {};

    /// An empty grid with an empty file name.
    CAsciiGrid();
    /// A grid to be read from a file; `valueCheck` (not owned, may be null) is the zone list that every
    /// data value must belong to. Nothing is read yet.
    explicit CAsciiGrid(const std::string& fileName, const CZoneLookup* valueCheck = nullptr);
    /// A copy of another grid's geometry: columns, rows, corner, cell size, NODATA, geotransform,
    /// projection and band description. The value check and the cells are not copied; the copy has no cells.
    CAsciiGrid(const CAsciiGrid& other, GeometryOnly);
    CAsciiGrid(const CAsciiGrid&) = default;
    CAsciiGrid& operator=(const CAsciiGrid&) = default;
    CAsciiGrid(CAsciiGrid&&) noexcept = default;
    CAsciiGrid& operator=(CAsciiGrid&&) noexcept = default;
    virtual ~CAsciiGrid();

    /// Reads m_fileName: kReadOk, kReadBadValue (a data value is not a code of m_valueCheck),
    /// kReadCannotOpen, kReadNoGeoTransform. On failure the previous cells stay as they were.
    int ReadGrid();
    /// Sets the file name and reads it.
    int ReadGrid(const std::string& fileName);
    /// Why the last ReadGrid failed, as the reader found it (GDAL's reason, a header declaring more
    /// cells than the file or the memory holds, a value not in the zone list); empty after a success.
    const std::string& ReadError() const { return m_readError; }

    /// True when the grids differ in columns, rows, exact cell size, or a corner coordinate by more
    /// than a hundredth of a cell. When they do not differ this grid takes the other's corner.
    bool GeometryDiffers(const CAsciiGrid& other);
    /// Sets to NODATA every cell of this grid that holds data where the other grid (same size) holds
    /// NODATA; the count is kept in m_changedCount and returned.
    int MaskNoData(const CAsciiGrid& other);

    /// Integer grid: GeoTIFF Int16 when the extension is ".TIF" in any letter case, else ASCII.
    bool WriteIntGrid(const std::string& path) const;
    /// Real grid: GeoTIFF Float32 when the extension is ".TIF" in any letter case, else ASCII.
    bool WriteRealGrid(const std::string& path) const;
    /// The same with each cell written as `shown` makes it (the cells themselves unchanged, no copy of
    /// them made for an ASCII grid).
    bool WriteRealGrid(const std::string& path, const std::function<float(float)>& shown) const;
    /// The files a reader or a writer of the raster at `path` touches: the raster and, unless it is a
    /// GeoTIFF (which carries its projection inside), the ".prj" beside it, which GDAL reads with an
    /// ASCII grid and the program writes beside every ASCII grid.
    static std::vector<std::string> FilesOf(const std::string& path);
    /// Writes m_projection into the ".prj" beside an ASCII grid at `gridPath`, so that GIS tools place
    /// it (a GeoTIFF carries it inside). True when nothing is to be written.
    bool WriteProjectionBeside(const std::string& gridPath) const;
    /// The numbers of the header the ASCII writers print, as a reader of the file gets them back: the
    /// corner to ten decimals, the cell size to a whole number.
    struct AsciiHeader {
        double xllcorner = 0.0;
        double yllcorner = 0.0;
        double cellsize = 0.0;
    };
    AsciiHeader HeaderAsWritten() const;
    bool WriteAsciiInt(const std::string& path) const;
    bool WriteAsciiReal(const std::string& path) const;
    bool WriteGeoTiffInt16(const std::string& path) const;
    bool WriteGeoTiffFloat32(const std::string& path) const;

    /// Project-file record: ncols, nrows (int32), xll, yll, cellsize, nodata (float64), then the cells
    /// (float32, buffer order). Archive errors raise the archive's exception.
    void SerializeGrid(CArchive& ar);

    /// Makes a grid in memory: when there is no cell buffer yet, allocates one whose bytes are all 0x01
    /// (every cell the same small positive value); then sets the header. Geotransform and projection
    /// are left alone.
    void InitGrid(int32_t ncols, int32_t nrows, double xll, double yll, double cellsize, int32_t nodata);

    bool HasCells() const { return !m_cells.empty(); }
    size_t CellCount() const { return static_cast<size_t>(m_ncols) * static_cast<size_t>(m_nrows); }
    bool IsNoData(float value) const { return static_cast<double>(value) == m_nodata; }
    float CellAt(int32_t row, int32_t col) const
    {
        return m_cells[static_cast<size_t>(row) * static_cast<size_t>(m_ncols) + static_cast<size_t>(col)];
    }
    float& CellAt(int32_t row, int32_t col)
    {
        return m_cells[static_cast<size_t>(row) * static_cast<size_t>(m_ncols) + static_cast<size_t>(col)];
    }

    std::string m_fileName;
    int32_t m_ncols = 0;
    int32_t m_nrows = 0;
    double m_xllcorner = 0.0;
    double m_yllcorner = 0.0;
    double m_cellsize = 0.0;
    double m_minValue = 9999.0;
    double m_maxValue = 0.0;
    double m_nodata = 0.0;
    std::array<double, 6> m_geoTransform{0.0, 1.0, 0.0, 0.0, 0.0, -1.0};
    const CZoneLookup* m_valueCheck = nullptr;  ///< not owned
    std::vector<float> m_cells;                 ///< empty = no cell buffer
    int32_t m_changedCount = 0;
    std::string m_projection;
    /// What a GeoTIFF's band holds and its unit ("burn probability", "%"), for GIS readers; none when empty.
    std::string m_csBandDescription;
    std::string m_csBandUnit;

private:
    std::string m_readError;
};

/// Calls GDALAllRegister() once per process; every GDAL/OGR use of the program goes through it.
void EnsureGdalRegistered();

/// A cell value truncated toward zero to an integer, as integer grids are read (fuel and zone codes).
/// NaN and values beyond the int32 range give INT32_MIN, which is no code of any table.
int32_t TruncateCell(double value);

}  // namespace ashvale
