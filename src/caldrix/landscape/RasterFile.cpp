// Ashvale - caldrix fire-growth engine
#include "landscape/RasterFile.h"

#include <cmath>
#include <memory>
#include <mutex>

#include <gdal_priv.h>

#include "caldrix/AsciiGridCells.h"
#include "caldrix/IEngine.h"

namespace caldrix::landscape {

void EnsureGdal() {
    static std::once_flag once;
    std::call_once(once, [] { GDALAllRegister(); });
}

RasterFile RasterFile::Read(const std::string& path) {
    EnsureGdal();
    struct Closer {
        void operator()(GDALDataset* dataset) const { GDALClose(dataset); }
    };
    CPLPushErrorHandler(CPLQuietErrorHandler);
    std::unique_ptr<GDALDataset, Closer> dataset(
        static_cast<GDALDataset*>(GDALOpen(path.c_str(), GA_ReadOnly)));
    CPLPopErrorHandler();
    if (!dataset) {
        throw Error(E_INVALIDARG_CODE, "Cannot read the grid \"" + path + "\"");
    }
    RasterFile raster;
    raster.columns = dataset->GetRasterXSize();
    raster.rows = dataset->GetRasterYSize();
    double transform[6] = {0, 1, 0, 0, 0, -1};
    dataset->GetGeoTransform(transform);
    if (transform[2] != 0.0 || transform[4] != 0.0 || transform[1] <= 0.0 ||
        std::abs(std::abs(transform[5]) - transform[1]) > 1e-6 * transform[1]) {
        throw Error(E_INVALIDARG_CODE, "The grid \"" + path + "\" does not have square, north-up cells");
    }
    raster.cellSize = transform[1];
    raster.xll = transform[0];
    raster.yll = transform[3] + transform[5] * raster.rows;
    if (transform[5] > 0.0) {
        raster.yll = transform[3];
    }
    const char* wkt = dataset->GetProjectionRef();
    raster.projection = wkt ? wkt : "";
    if (raster.columns <= 0 || raster.rows <= 0) {
        throw Error(E_INVALIDARG_CODE, "The grid \"" + path + "\" has no cells");
    }
    GDALRasterBand* band = dataset->GetRasterBand(1);
    int hasNodata = 0;
    const double nodata = band->GetNoDataValue(&hasNodata);
    const std::size_t count = static_cast<std::size_t>(raster.columns) * static_cast<std::size_t>(raster.rows);
    std::vector<double> topDown;
    // ESRI ASCII cells are parsed straight from the text (GDAL reads them as 32-bit floats too).
    std::vector<float> asciiCells;
    if (EQUAL(dataset->GetDriver()->GetDescription(), "AAIGrid") &&
        ReadAsciiGridCells(path, raster.columns, raster.rows, asciiCells)) {
        topDown.assign(asciiCells.begin(), asciiCells.end());
    } else {
        topDown.resize(count);
        if (band->RasterIO(GF_Read, 0, 0, raster.columns, raster.rows, topDown.data(), raster.columns, raster.rows,
                           GDT_Float64, 0, 0) != CE_None) {
            throw Error(E_INVALIDARG_CODE, "Cannot read the cells of the grid \"" + path + "\"");
        }
    }
    raster.values.resize(count);
    raster.nodata.assign(count, 0);
    for (int r = 0; r < raster.rows; ++r) {
        const int sourceRow = transform[5] > 0.0 ? r : raster.rows - 1 - r;
        for (int c = 0; c < raster.columns; ++c) {
            const double value = topDown[static_cast<std::size_t>(sourceRow) * raster.columns + c];
            const std::size_t cell = static_cast<std::size_t>(r) * raster.columns + c;
            raster.values[cell] = value;
            if ((hasNodata && value == nodata) || std::isnan(value)) {
                raster.nodata[cell] = 1;
            }
        }
    }
    return raster;
}

bool RasterFile::SameFrame(const RasterFile& other) const {
    return columns == other.columns && rows == other.rows &&
           std::abs(cellSize - other.cellSize) <= 1e-6 * cellSize &&
           std::abs(xll - other.xll) <= 0.01 * cellSize && std::abs(yll - other.yll) <= 0.01 * cellSize;
}

}  // namespace caldrix::landscape
