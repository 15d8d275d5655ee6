// Ashvale - landscape: reading a grid through GDAL
#include <cmath>

#include "caldrix/AsciiGridCells.h"
#include "landscape/AsciiGrid.h"
#include "landscape/GdalHandles.h"
#include "platform/Paths.h"
#include "project/ZoneLookup.h"

namespace ashvale {

int CAsciiGrid::ReadGrid()
{
    EnsureGdalRegistered();
    CGdalQuietErrors quiet;
    GdalDatasetPtr dataset(GDALOpen(NativePath(m_fileName).c_str(), GA_ReadOnly));
    if (!dataset || GDALGetRasterCount(dataset.get()) < 1)
        return kReadCannotOpen;
    GDALDatasetH ds = dataset.get();

    // The header is kept only once the whole read has succeeded, so that a failed read never leaves
    // a header that does not match the cells.
    const char* wkt = GDALGetProjectionRef(ds);
    std::string projection = wkt ? wkt : "";
    const int32_t ncols = GDALGetRasterXSize(ds);
    const int32_t nrows = GDALGetRasterYSize(ds);
    std::array<double, 6> transform{};
    if (GDALGetGeoTransform(ds, transform.data()) != CE_None)
        return kReadNoGeoTransform;

    GDALRasterBandH band = GDALGetRasterBand(ds, 1);
    const double nodata = GDALGetRasterNoDataValue(band, nullptr);
    std::vector<float> cells;
    // ESRI ASCII cells are parsed straight from the text: GDAL's own read of a large grid is slow.
    const bool isAscii = EQUAL(GDALGetDriverShortName(GDALGetDatasetDriver(ds)), "AAIGrid");
    if (!isAscii || !caldrix::ReadAsciiGridCells(NativePath(m_fileName), ncols, nrows, cells)) {
        cells.assign(static_cast<size_t>(ncols) * static_cast<size_t>(nrows), 0.0f);
        if (!cells.empty() &&
            GDALRasterIO(band, GF_Read, 0, 0, ncols, nrows, cells.data(), ncols, nrows, GDT_Float32, 0, 0) != CE_None)
            return kReadCannotOpen;
    }

    // Exact statistics of the data cells (every cell visited, NODATA and NaN left out), computed here
    // rather than by GDAL so that no statistics side file is written next to the user's raster.
    double minValue = 0.0, maxValue = 0.0;
    bool any = false;
    for (float v : cells) {
        const double d = v;
        if (d == nodata || std::isnan(d))
            continue;
        if (!any) {
            minValue = maxValue = d;
            any = true;
        } else {
            if (d < minValue)
                minValue = d;
            if (d > maxValue)
                maxValue = d;
        }
    }

    if (m_valueCheck) {
        for (float v : cells) {
            if (static_cast<double>(v) == nodata)
                continue;
            if (!m_valueCheck->HasCode(TruncateCell(v)))
                return kReadBadValue;
        }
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
