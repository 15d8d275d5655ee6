// Ashvale - landscape: reading a grid through GDAL
#include <algorithm>
#include <cmath>
#include <string>

#include <cpl_conv.h>

#include "caldrix/AsciiGridCells.h"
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

}  // namespace

int CAsciiGrid::ReadGrid()
{
    EnsureGdalRegistered();
    CGdalQuietErrors quiet;
    const std::string path = NativePath(m_fileName);
    GdalDatasetPtr dataset = OpenTypeUnread(path);
    bool typeRead = false;  // opened the usual way, GDAL's choice of the cells' type made
    if (!dataset) {
        dataset.reset(GDALOpen(path.c_str(), GA_ReadOnly));
        typeRead = true;
    }
    if (!dataset || GDALGetRasterCount(dataset.get()) < 1)
        return kReadCannotOpen;

    // The header is kept only once the whole read has succeeded, so that a failed read never leaves
    // a header that does not match the cells.
    const char* wkt = GDALGetProjectionRef(dataset.get());
    std::string projection = wkt ? wkt : "";
    const int32_t ncols = GDALGetRasterXSize(dataset.get());
    const int32_t nrows = GDALGetRasterYSize(dataset.get());
    std::array<double, 6> transform{};
    if (GDALGetGeoTransform(dataset.get(), transform.data()) != CE_None)
        return kReadNoGeoTransform;

    const double nodata = GDALGetRasterNoDataValue(GDALGetRasterBand(dataset.get(), 1), nullptr);
    std::vector<float> cells;
    // ESRI ASCII cells are parsed straight from the text: GDAL's own read of a large grid is slow. A
    // grid the text reader leaves to GDAL is read with the cells' type GDAL chooses.
    const bool isAscii = IsAsciiGrid(dataset.get());
    if (!isAscii || !caldrix::ReadAsciiGridCells(path, ncols, nrows, cells)) {
        if (isAscii && !typeRead) {
            dataset.reset(GDALOpen(path.c_str(), GA_ReadOnly));
            if (!dataset || GDALGetRasterCount(dataset.get()) < 1)
                return kReadCannotOpen;
        }
        cells.assign(static_cast<size_t>(ncols) * static_cast<size_t>(nrows), 0.0f);
        if (!cells.empty() && GDALRasterIO(GDALGetRasterBand(dataset.get(), 1), GF_Read, 0, 0, ncols, nrows,
                                           cells.data(), ncols, nrows, GDT_Float32, 0, 0) != CE_None)
            return kReadCannotOpen;
    }

    // Exact statistics of the data cells (every cell visited, NODATA and NaN left out), computed here
    // rather than by GDAL so that no statistics side file is written next to the user's raster. Pieces
    // side by side; the smallest and largest of their extremes are the grid's.
    struct Extremes {
        double minValue = 0.0, maxValue = 0.0;
        bool any = false, badValue = false;
    };
    const size_t count = cells.size();
    const size_t pieces = std::min<size_t>(count / 65536 + 1, 4 * size_t{SideBySideThreads()});
    std::vector<Extremes> extremes(pieces);
    const CZoneLookup* valueCheck = m_valueCheck;
    RunSideBySide(pieces, [&](size_t piece) {
        Extremes e;
        int32_t lastCode = 0;
        bool lastKnown = valueCheck && valueCheck->HasCode(lastCode);
        const float* values = cells.data();
        for (size_t i = count * piece / pieces; i < count * (piece + 1) / pieces; ++i) {
            const double d = values[i];
            if (d == nodata)
                continue;
            // every data value must be a code of the zone list, when there is one
            if (valueCheck) {
                const int32_t code = TruncateCell(d);
                if (code != lastCode) {
                    lastCode = code;
                    lastKnown = valueCheck->HasCode(code);
                }
                if (!lastKnown) {
                    e.badValue = true;
                    break;
                }
            }
            if (std::isnan(d))
                continue;
            if (!e.any) {
                e.minValue = e.maxValue = d;
                e.any = true;
            } else {
                e.minValue = std::min(e.minValue, d);
                e.maxValue = std::max(e.maxValue, d);
            }
        }
        extremes[piece] = e;
    });
    double minValue = 0.0, maxValue = 0.0;
    bool any = false;
    for (const Extremes& e : extremes) {
        if (e.badValue)
            return kReadBadValue;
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
