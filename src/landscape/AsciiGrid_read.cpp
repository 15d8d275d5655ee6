// Ashvale - landscape: reading a grid through GDAL
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include <cpl_conv.h>

#include "caldrix/AsciiGridCells.h"
#include "caldrix/GridSize.h"
#include "landscape/AsciiGrid.h"
#include "landscape/GdalHandles.h"
#include "landscape/SideBySide.h"
#include "platform/Paths.h"
#include "project/ZoneLookup.h"

namespace ashvale {

namespace {

bool IsAsciiGrid(GDALDatasetH dataset)
{
    return EQUAL(GDALGetDriverShortName(GDALGetDatasetDriver(dataset)), "AAIGrid");
}

// Opening an ESRI ASCII grid, GDAL reads the whole file to choose between integer and real cells,
// unless it is told the type. The program reads the cells itself, so the grid is opened as one of
// integers, without that read. The type changes nothing else the program takes from GDAL but the
// NODATA value of a grid GDAL would read as real, which it rounds to 32 bits: where that rounding could
// change the value, the grid is opened again the usual way.
GdalDatasetPtr OpenTypeUnread(const std::string& path)
{
    const char* option = "AAIGRID_DATATYPE";
    const std::string previous = CPLGetThreadLocalConfigOption(option, "");
    CPLSetThreadLocalConfigOption(option, "Int32");
    GdalDatasetPtr dataset(GDALOpen(path.c_str(), GA_ReadOnly));
    CPLSetThreadLocalConfigOption(option, previous.empty() ? nullptr : previous.c_str());
    if (dataset && IsAsciiGrid(dataset.get()) && GDALGetRasterCount(dataset.get()) >= 1) {
        const double nodata = GDALGetRasterNoDataValue(GDALGetRasterBand(dataset.get(), 1), nullptr);
        if (!std::isnan(nodata) && static_cast<double>(static_cast<float>(nodata)) != nodata)
            dataset.reset();
    }
    return dataset;
}

// The smallest and largest data values of a piece of a grid.
struct Extremes {
    double minValue = 0.0, maxValue = 0.0;
    bool any = false, badValue = false;
};

// The extremes of the data cells of [begin, end), NODATA and NaN left out: among equal extremes (0 and
// -0) the first in buffer order, as a cell-by-cell scan keeps it. Eight cells at a time (the vectors
// compile to the machine's SIMD instructions), blanks and NODATA taking no part.
Extremes ExtremesOf(const float* begin, const float* end, double nodata)
{
    using Floats = float __attribute__((vector_size(32)));
    using Mask = int __attribute__((vector_size(32)));
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    // A float cell equals a NODATA value that a float cannot hold never.
    const bool nodataIsFloat = static_cast<double>(static_cast<float>(nodata)) == nodata;
    const float flag = static_cast<float>(nodata);
    auto isData = [&](float v) { return v == v && !(nodataIsFloat && v == flag); };
    Floats low = kInfinity - Floats{}, high = -kInfinity - Floats{};
    Mask seen = Mask{};
    const float* p = begin;
    for (; end - p >= 8; p += 8) {
        Floats v;
        std::memcpy(&v, p, sizeof v);
        Mask data = (v == v) & (nodataIsFloat ? (v != flag) : (v == v));
        seen |= data;
        low = (data & (v < low)) ? v : low;
        high = (data & (v > high)) ? v : high;
    }
    Extremes e;
    float lowest = kInfinity, highest = -kInfinity;
    for (int k = 0; k < 8; ++k) {
        e.any = e.any || seen[k] != 0;
        lowest = std::min(lowest, low[k]);
        highest = std::max(highest, high[k]);
    }
    for (; p < end; ++p) {
        if (!isData(*p))
            continue;
        e.any = true;
        lowest = std::min(lowest, *p);
        highest = std::max(highest, *p);
    }
    if (!e.any)
        return e;
    // A zero extreme takes the sign of the first zero among the data.
    if (lowest == 0.0f || highest == 0.0f) {
        const float* zero = std::find_if(begin, end, [&](float v) { return v == 0.0f && isData(v); });
        if (lowest == 0.0f)
            lowest = *zero;
        if (highest == 0.0f)
            highest = *zero;
    }
    e.minValue = lowest;
    e.maxValue = highest;
    return e;
}

// True when every data cell of [begin, end), truncated, is a code of the zone list.
bool AllCodes(const float* begin, const float* end, double nodata, const CZoneLookup& zones)
{
    int32_t lastCode = 0;
    bool lastKnown = zones.HasCode(lastCode);
    for (const float* p = begin; p < end; ++p) {
        const double d = *p;
        if (d == nodata)
            continue;
        const int32_t code = TruncateCell(d);
        if (code != lastCode) {
            lastCode = code;
            lastKnown = zones.HasCode(code);
        }
        if (!lastKnown)
            return false;
    }
    return true;
}

}  // namespace

namespace {

// GDAL's reason for its last failure, or `otherwise`.
std::string GdalReason(const char* otherwise)
{
    const char* reason = CPLGetLastErrorMsg();
    return reason && *reason ? reason : otherwise;
}

}  // namespace

int CAsciiGrid::ReadGrid()
{
    EnsureGdalRegistered();
    CGdalQuietErrors quiet;
    CPLErrorReset();
    const std::string path = NativePath(m_fileName);
    m_readError.clear();
    auto fail = [this](int result, std::string why) {
        m_readError = std::move(why);
        return result;
    };
    GdalDatasetPtr dataset = OpenTypeUnread(path);
    bool typeRead = false;  // opened the usual way, GDAL's choice of the cells' type made
    if (!dataset) {
        dataset.reset(GDALOpen(path.c_str(), GA_ReadOnly));
        typeRead = true;
    }
    if (!dataset)
        return fail(kReadCannotOpen, GdalReason("GDAL cannot open it"));
    if (GDALGetRasterCount(dataset.get()) < 1)
        return fail(kReadCannotOpen, "it holds no raster band");

    // The header is kept only once the whole read has succeeded, so that a failed read never leaves
    // a header that does not match the cells.
    const char* wkt = GDALGetProjectionRef(dataset.get());
    std::string projection = wkt ? wkt : "";
    const int32_t ncols = GDALGetRasterXSize(dataset.get());
    const int32_t nrows = GDALGetRasterYSize(dataset.get());
    std::array<double, 6> transform{};
    if (GDALGetGeoTransform(dataset.get(), transform.data()) != CE_None)
        return fail(kReadNoGeoTransform, "it has no geotransform");
    // The cells a header declares are checked before any is allocated: a few bytes may declare
    // billions. (Held as 32-bit floats; no more than half of an ASCII grid's bytes are cells.)
    const bool isAscii = IsAsciiGrid(dataset.get());
    if (std::string why = caldrix::GridSizeProblem(path, ncols, nrows, sizeof(float), isAscii); !why.empty())
        return fail(kReadCannotOpen, std::move(why));

    const double nodata = GDALGetRasterNoDataValue(GDALGetRasterBand(dataset.get(), 1), nullptr);
    std::vector<float> cells;
    // ESRI ASCII cells are parsed straight from the text: GDAL's own read of a large grid is slow. A
    // grid the text reader leaves to GDAL is read with the cells' type GDAL chooses.
    if (!isAscii || !caldrix::ReadAsciiGridCells(path, ncols, nrows, cells)) {
        if (isAscii && !typeRead) {
            dataset.reset(GDALOpen(path.c_str(), GA_ReadOnly));
            if (!dataset || GDALGetRasterCount(dataset.get()) < 1)
                return fail(kReadCannotOpen, GdalReason("GDAL cannot open it"));
        }
        cells.assign(static_cast<size_t>(ncols) * static_cast<size_t>(nrows), 0.0f);
        if (!cells.empty() && GDALRasterIO(GDALGetRasterBand(dataset.get(), 1), GF_Read, 0, 0, ncols, nrows,
                                           cells.data(), ncols, nrows, GDT_Float32, 0, 0) != CE_None)
            return fail(kReadCannotOpen, GdalReason("its cells cannot be read"));
    }

    // Exact statistics of the data cells (every cell visited, NODATA and NaN left out), computed here
    // rather than by GDAL so that no statistics side file is written next to the user's raster; with
    // the zone check. Pieces side by side; the smallest and largest of their extremes are the grid's.
    const size_t count = cells.size();
    const size_t pieces = std::min<size_t>(count / 65536 + 1, 4 * size_t{SideBySideThreads()});
    std::vector<Extremes> extremes(pieces);
    const CZoneLookup* valueCheck = m_valueCheck;
    RunSideBySide(pieces, [&](size_t piece) {
        const size_t from = count * piece / pieces, to = count * (piece + 1) / pieces;
        if (valueCheck && !AllCodes(cells.data() + from, cells.data() + to, nodata, *valueCheck))
            extremes[piece].badValue = true;
        else
            extremes[piece] = ExtremesOf(cells.data() + from, cells.data() + to, nodata);
    });
    double minValue = 0.0, maxValue = 0.0;
    bool any = false;
    for (const Extremes& e : extremes) {
        if (e.badValue)
            return fail(kReadBadValue, "a value is not a code of the zone list");
        if (!e.any)
            continue;
        minValue = any ? std::min(minValue, e.minValue) : e.minValue;
        maxValue = any ? std::max(maxValue, e.maxValue) : e.maxValue;
        any = true;
    }

    m_projection = std::move(projection);
    m_ncols = ncols;
    m_nrows = nrows;
    m_geoTransform = transform;
    m_xllcorner = transform[0];
    m_yllcorner = transform[3] + nrows * transform[5];
    m_cellsize = transform[1];
    m_nodata = nodata;
    if (any) {
        m_minValue = minValue;
        m_maxValue = maxValue;
    }
    m_cells = std::move(cells);
    return kReadOk;
}

}  // namespace ashvale
