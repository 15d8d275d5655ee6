// Ashvale - caldrix fire-growth engine
#include "landscape/RasterFile.h"

#include <cmath>
#include <memory>
#include <mutex>

#include <cpl_string.h>
#include <gdal_priv.h>
#include <ogr_spatialref.h>

#include "caldrix/AsciiGridCells.h"
#include "caldrix/GridCells.h"
#include "caldrix/GridSize.h"
#include "caldrix/IEngine.h"
#include "landscape/Pieces.h"

namespace caldrix::landscape {

namespace {

// The frame of a geotransform; Error E_INVALIDARG naming the grid unless its cells are square and
// north up.
RasterFile FrameOf(const std::string& name, int columns, int rows, const double transform[6], std::string projection)
{
    if (transform[2] != 0.0 || transform[4] != 0.0 || transform[1] <= 0.0 ||
        std::abs(std::abs(transform[5]) - transform[1]) > 1e-6 * transform[1]) {
        throw Error(E_INVALIDARG_CODE, "The grid \"" + name + "\" does not have square, north-up cells");
    }
    RasterFile raster;
    raster.columns = columns;
    raster.rows = rows;
    raster.cellSize = transform[1];
    raster.xll = transform[0];
    raster.yll = transform[3] + transform[5] * raster.rows;
    if (transform[5] > 0.0) {
        raster.yll = transform[3];
    }
    raster.projection = std::move(projection);
    if (raster.columns <= 0 || raster.rows <= 0) {
        throw Error(E_INVALIDARG_CODE, "The grid \"" + name + "\" has no cells");
    }
    return raster;
}

// The cells, given top row first, stored rows from the bottom (from the top when the pixel height is
// positive) with their NODATA flags; rows side by side.
template <typename Cell>
void StoreCells(RasterFile& raster, const Cell* topDown, bool hasNodata, double nodata, bool southUp)
{
    const std::size_t columns = static_cast<std::size_t>(raster.columns);
    const std::size_t count = columns * static_cast<std::size_t>(raster.rows);
    ResizeOnHugePages(raster.values, count);
    ResizeOnHugePages(raster.nodata, count);
    ForEachRange(static_cast<std::size_t>(raster.rows), 64, [&](std::size_t first, std::size_t last) {
        for (std::size_t r = first; r < last; ++r) {
            const std::size_t sourceRow = southUp ? r : static_cast<std::size_t>(raster.rows) - 1 - r;
            const Cell* source = topDown + sourceRow * columns;
            double* values = raster.values.data() + r * columns;
            unsigned char* flags = raster.nodata.data() + r * columns;
            for (std::size_t c = 0; c < columns; ++c) {
                const double value = source[c];
                values[c] = value;
                flags[c] = (hasNodata && value == nodata) || std::isnan(value);
            }
        }
    });
}

// The lines of a text, as GDAL loads a projection file: ended by "\n", "\r\n" or "\r".
CPLStringList Lines(const std::string& text)
{
    CPLStringList lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos)
            end = text.size();
        lines.AddString(text.substr(start, end - start).c_str());
        start = end;
        if (start < text.size() && text[start] == '\r')
            ++start;
        if (start < text.size() && text[start] == '\n')
            ++start;
    }
    return lines;
}

// The value of the first line starting with `field`, as GDAL reads the old ESRI projection files.
std::string FieldOf(const CPLStringList& lines, const char* field)
{
    for (int i = 0; i < lines.size(); ++i) {
        if (EQUALN(lines[i], field, strlen(field))) {
            const CPLStringList tokens(CSLTokenizeString(lines[i]));
            return tokens.size() > 1 ? tokens[1] : "";
        }
    }
    return "";
}

}  // namespace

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
    double transform[6] = {0, 1, 0, 0, 0, -1};
    dataset->GetGeoTransform(transform);
    const char* wkt = dataset->GetProjectionRef();
    RasterFile raster =
        FrameOf(path, dataset->GetRasterXSize(), dataset->GetRasterYSize(), transform, wkt ? wkt : "");
    GDALRasterBand* band = dataset->GetRasterBand(1);
    int hasNodata = 0;
    const double nodata = band->GetNoDataValue(&hasNodata);
    const std::size_t count = static_cast<std::size_t>(raster.columns) * static_cast<std::size_t>(raster.rows);
    // The cells a header declares are checked before any is allocated: a few bytes may declare billions.
    // (Held as a double and a flag, read as a float from text or a double from GDAL.)
    const bool ascii = EQUAL(dataset->GetDriver()->GetDescription(), "AAIGrid");
    if (std::string why = GridSizeProblem(path, raster.columns, raster.rows, 2 * sizeof(double) + 1, ascii);
        !why.empty()) {
        why[0] = 'T';  // "The grid ..."
        throw Error(E_INVALIDARG_CODE, why);
    }
    // ESRI ASCII cells are parsed straight from the text (GDAL reads them as 32-bit floats too).
    std::vector<float> asciiCells;
    if (ascii &&
        ReadAsciiGridCells(path, raster.columns, raster.rows, asciiCells)) {
        StoreCells(raster, asciiCells.data(), hasNodata != 0, nodata, transform[5] > 0.0);
        return raster;
    }
    std::vector<double> topDown(count);
    if (band->RasterIO(GF_Read, 0, 0, raster.columns, raster.rows, topDown.data(), raster.columns, raster.rows,
                       GDT_Float64, 0, 0) != CE_None) {
        throw Error(E_INVALIDARG_CODE, "Cannot read the cells of the grid \"" + path + "\"");
    }
    StoreCells(raster, topDown.data(), hasNodata != 0, nodata, transform[5] > 0.0);
    return raster;
}

GridCellsView::GridCellsView(const GridCells& grid) {
    // GDAL's frame of an ESRI ASCII grid: the top edge from the lower-left corner and the rows.
    double transform[6] = {grid.xllCorner, grid.cellSize, 0.0, grid.yllCorner + grid.rows * grid.cellSize,
                           0.0, -grid.cellSize};
    // The projection file as GDAL reads it beside an ASCII grid; a geographic one in seconds of arc
    // ("Units DS") scales the frame to degrees.
    std::string projection;
    if (!grid.projectionFile.empty()) {
        EnsureGdal();
        const CPLStringList lines = Lines(grid.projectionFile);
        OGRSpatialReference srs;
        srs.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
        CPLPushErrorHandler(CPLQuietErrorHandler);
        const bool known = srs.importFromESRI(const_cast<char**>(lines.List())) == OGRERR_NONE;
        CPLPopErrorHandler();
        if (known) {
            if (srs.IsGeographic() && EQUAL(FieldOf(lines, "Units").c_str(), "DS")) {
                for (double& term : transform)
                    term /= 3600.0;
            }
            char* wkt = nullptr;
            if (srs.exportToWkt(&wkt) == OGRERR_NONE && wkt)
                projection = wkt;
            CPLFree(wkt);
        }
    }
    m_frame = FrameOf(grid.name, grid.columns, grid.rows, transform, std::move(projection));
    const std::size_t count = static_cast<std::size_t>(m_frame.columns) * static_cast<std::size_t>(m_frame.rows);
    if (grid.cells.size() < count) {
        throw Error(E_INVALIDARG_CODE, "Cannot read the cells of the grid \"" + grid.name + "\"");
    }
    m_cells = grid.cells.data();
    m_columns = static_cast<std::size_t>(m_frame.columns);
    m_lastRow = static_cast<std::size_t>(m_frame.rows) - 1;
    m_southUp = transform[5] > 0.0;
    m_nodata = grid.nodata;
}

bool RasterFile::SameFrame(const RasterFile& other) const {
    return columns == other.columns && rows == other.rows &&
           std::abs(cellSize - other.cellSize) <= 1e-6 * cellSize &&
           std::abs(xll - other.xll) <= 0.01 * cellSize && std::abs(yll - other.yll) <= 0.01 * cellSize;
}

}  // namespace caldrix::landscape
