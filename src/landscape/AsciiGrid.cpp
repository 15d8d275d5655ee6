// Ashvale - landscape
#include "landscape/AsciiGrid.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <mutex>
#include <vector>

#include <gdal.h>

#include "landscape/SideBySide.h"
#include "platform/Archive.h"

namespace ashvale {

// Covers what a grid does in memory and in a project archive, without touching a raster file:
// copying and comparing geometry, masking, filling and serializing. The header members and the
// flat cell buffer are shared state with no lock. A geometry-only copy has the first without the
// second, so the methods that walk cells go by the buffer's size or make it match the header.
void EnsureGdalRegistered()
{
    static std::once_flag once;
    std::call_once(once, [] { GDALAllRegister(); });
}

int32_t TruncateCell(double value)
{
    // Casting a double outside the int32 range is undefined, so the check comes first. Its bounds
    // lie one beyond the range because truncation brings fractions back in: 2147483647.9 passes
    // and gives 2147483647.
    if (!(value > -2147483649.0 && value < 2147483648.0))  // also false for NaN
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

CAsciiGrid::CAsciiGrid() = default;

CAsciiGrid::CAsciiGrid(const std::string& fileName, const CZoneLookup* valueCheck)
    : m_fileName(fileName), m_valueCheck(valueCheck)
{
}

CAsciiGrid::CAsciiGrid(const CAsciiGrid& other, GeometryOnly)
    : m_ncols(other.m_ncols),
      m_nrows(other.m_nrows),
      m_xllcorner(other.m_xllcorner),
      m_yllcorner(other.m_yllcorner),
      m_cellsize(other.m_cellsize),
      m_nodata(other.m_nodata),
      m_geoTransform(other.m_geoTransform),
      m_projection(other.m_projection),
      m_csBandDescription(other.m_csBandDescription),
      m_csBandUnit(other.m_csBandUnit)
{
}

CAsciiGrid::~CAsciiGrid() = default;

int CAsciiGrid::ReadGrid(const std::string& fileName)
{
    m_fileName = fileName;
    return ReadGrid();
}

bool CAsciiGrid::GeometryDiffers(const CAsciiGrid& other)
{
    if (m_ncols != other.m_ncols || m_nrows != other.m_nrows || m_cellsize != other.m_cellsize)
        return true;
    // With cells of 30 the tolerance is 0.3: a corner at 1000.2 matches one at 1000.0 and is then
    // moved there, so the comparison can change this grid.
    const double tolerance = m_cellsize / 100.0;
    if (std::fabs(m_xllcorner - other.m_xllcorner) > tolerance ||
        std::fabs(m_yllcorner - other.m_yllcorner) > tolerance)
        return true;
    m_xllcorner = other.m_xllcorner;
    m_yllcorner = other.m_yllcorner;
    return false;
}

int CAsciiGrid::MaskNoData(const CAsciiGrid& other)
{
    const size_t n = std::min(m_cells.size(), other.m_cells.size());
    const float nodata = static_cast<float>(m_nodata);
    // Pieces side by side, each counting its own changes.
    const size_t pieces = std::min<size_t>(n / 65536 + 1, 4 * size_t{SideBySideThreads()});
    std::vector<int> changes(pieces, 0);
    // A piece writes only its own cells and its own slot of changes, so no lock is needed. 200,000
    // cells give 200000 / 65536 + 1 = 4 pieces of 50,000, if the thread cap allows.
    RunSideBySide(pieces, [&](size_t piece) {
        int changed = 0;
        for (size_t i = n * piece / pieces; i < n * (piece + 1) / pieces; ++i) {
            // Each grid is tested against its own NODATA value; the mask is written with this
            // grid's.
            if (other.IsNoData(other.m_cells[i]) && !IsNoData(m_cells[i])) {
                m_cells[i] = nodata;
                ++changed;
            }
        }
        changes[piece] = changed;
    });
    int changed = 0;
    for (int c : changes)
        changed += c;
    m_changedCount = changed;
    return changed;
}

void CAsciiGrid::InitGrid(int32_t ncols, int32_t nrows, double xll, double yll, double cellsize, int32_t nodata)
{
    // Negative sizes count as zero. A buffer with the right number of cells keeps its values: 10 x
    // 20 made again as 20 x 10 still has its 200.
    const size_t n = static_cast<size_t>(std::max(ncols, 0)) * static_cast<size_t>(std::max(nrows, 0));
    // A buffer of another size would no longer match the header: make a new one then.
    if (m_cells.empty() || m_cells.size() != n) {
        float filler;
        std::memset(&filler, 0x01, sizeof filler);
        m_cells.assign(n, filler);
    }
    m_ncols = ncols;
    m_nrows = nrows;
    m_xllcorner = xll;
    m_yllcorner = yll;
    m_cellsize = cellsize;
    m_nodata = nodata;
}

namespace {

void SwapFloatsIfBigEndian([[maybe_unused]] float* cells, [[maybe_unused]] size_t n)
{
    // Archive cells are little-endian, so on a little-endian machine this body is compiled out.
    if constexpr (std::endian::native == std::endian::big) {
        for (size_t i = 0; i < n; ++i) {
            uint32_t bits;
            std::memcpy(&bits, &cells[i], 4);
            bits = __builtin_bswap32(bits);
            std::memcpy(&cells[i], &bits, 4);
        }
    }
}

}  // namespace

void CAsciiGrid::SerializeGrid(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteInt32(m_ncols);
        ar.WriteInt32(m_nrows);
        ar.WriteDouble(m_xllcorner);
        ar.WriteDouble(m_yllcorner);
        ar.WriteDouble(m_cellsize);
        ar.WriteDouble(m_nodata);
        std::vector<float> cells = m_cells;
        // A grid without its cells still writes a record of the size its header announces.
        cells.resize(CellCount(), static_cast<float>(m_nodata));
        SwapFloatsIfBigEndian(cells.data(), cells.size());
        ar.WriteBytes(cells.data(), cells.size() * sizeof(float));
        return;
    }
    m_ncols = ar.ReadInt32();
    m_nrows = ar.ReadInt32();
    m_xllcorner = ar.ReadDouble();
    m_yllcorner = ar.ReadDouble();
    m_cellsize = ar.ReadDouble();
    m_nodata = ar.ReadDouble();
    m_cells.clear();
    // Tested before CellCount, whose casts would turn a negative size into a huge one.
    if (m_ncols < 0 || m_nrows < 0)
        ar.ThrowBadSchema("negative grid size");
    const uint64_t n = CellCount();
    // Checked before the buffer is allocated, so that a damaged header fails here: 1000 x 1000
    // cells need 4,000,000 bytes left.
    if (ar.Remaining() < n * sizeof(float))
        throw CArchiveException(CArchiveException::endOfFile, ar.FileName(), "grid cells cut short");
    m_cells.resize(n);
    ar.ReadBytes(m_cells.data(), n * sizeof(float));
    SwapFloatsIfBigEndian(m_cells.data(), m_cells.size());
    for (float v : m_cells) {
        const double d = v;
        if (d < m_minValue)
            m_minValue = d;
        if (d > m_maxValue)
            m_maxValue = d;
    }
}

}  // namespace ashvale
