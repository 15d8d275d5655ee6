// Ashvale - landscape: writing a grid as an ESRI ASCII grid or a GeoTIFF
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <charconv>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>
#include <string_view>

#include "landscape/AsciiGrid.h"
#include "landscape/GdalHandles.h"
#include "landscape/LocaleScope.h"
#include "landscape/NumberText.h"
#include "landscape/OrderedChunkWriter.h"
#include "platform/AtomicFile.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"
#include "platform/WriteStop.h"

namespace ashvale {

namespace {

// Writes a grid as ASCII text or GeoTIFF, chosen by the path's extension or by calling a writer
// directly. The ASCII writers end in WriteAscii, which takes a cell-writing function and the ready
// text of a zero cell; the GeoTIFF writers end in WriteGeoTiff, which takes the band type. Both
// refuse a grid with fewer cells than its header declares and write through an AtomicFile finished
// by Commit. The ".prj" of an ASCII grid is a separate step that the grid writers do not call.
bool IsGeoTiffPath(const std::string& path)
{
    return ToUpper(ExtensionOf(path)) == ".TIF";
}

// The ASCII header's numbers: printf's "%.<decimals>lf" in the C locale.
std::string HeaderNumber(double value, int decimals)
{
    // to_chars ignores the locale and adds no terminating null, so the string ends at written.ptr.
    // 30.0 with no decimals gives "30"; a number too long for the buffer gives "nan".
    char text[kMaxNumberText];
    const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    return written.ec == std::errc() ? std::string(text, written.ptr) : std::string("nan");
}

// WriteAscii and HeaderAsWritten share these two, so the numbers HeaderAsWritten returns stay
// those in the file: a cell size of 29.97 is 30 in both.
constexpr int kCornerDecimals = 10;
constexpr int kCellSizeDecimals = 0;

double ReadBack(const std::string& number)
{
    double value = 0.0;
    std::from_chars(number.data(), number.data() + number.size(), value);
    return value;
}

}  // namespace

CAsciiGrid::AsciiHeader CAsciiGrid::HeaderAsWritten() const
{
    return {ReadBack(HeaderNumber(m_xllcorner, kCornerDecimals)), ReadBack(HeaderNumber(m_yllcorner, kCornerDecimals)),
            ReadBack(HeaderNumber(m_cellsize, kCellSizeDecimals))};
}

std::vector<std::string> CAsciiGrid::FilesOf(const std::string& path)
{
    if (path.empty())
        return {};
    if (IsGeoTiffPath(path))
        return {path};
    return {path, ReplaceExtension(path, ".prj")};
}

bool CAsciiGrid::WriteProjectionBeside(const std::string& gridPath) const
{
    if (m_projection.empty() || IsGeoTiffPath(gridPath))
        return true;
    return WriteTextFile(ReplaceExtension(gridPath, ".prj"), m_projection);
}

bool CAsciiGrid::WriteIntGrid(const std::string& path) const
{
    return IsGeoTiffPath(path) ? WriteGeoTiffInt16(path) : WriteAsciiInt(path);
}

bool CAsciiGrid::WriteRealGrid(const std::string& path) const
{
    return IsGeoTiffPath(path) ? WriteGeoTiffFloat32(path) : WriteAsciiReal(path);
}

namespace {

// Both ASCII writers: the six header lines, then one line per row. `zeroCell` is the text writeCell
// gives a cell of +0.0 (with its blank): the cells no fire reached, most of a run's grids, are copied
// in runs of that text.
template <typename CellWriter>
bool WriteAscii(const CAsciiGrid& grid, const std::string& path, bool integer, std::string_view zeroCell,
                CellWriter writeCell)
{
    if (grid.m_cells.size() < grid.CellCount())
        return false;
    CLocaleScope cLocale;
    AtomicFile file(path);
    FILE* f = file.Stream();
    if (!f)
        return false;
    std::fprintf(f, "ncols   %d\n", grid.m_ncols);
    std::fprintf(f, "nrows   %d\n", grid.m_nrows);
    std::fprintf(f, "xllcorner  %s\n", HeaderNumber(grid.m_xllcorner, kCornerDecimals).c_str());
    std::fprintf(f, "yllcorner  %s\n", HeaderNumber(grid.m_yllcorner, kCornerDecimals).c_str());
    std::fprintf(f, "cellsize  %s\n", HeaderNumber(grid.m_cellsize, kCellSizeDecimals).c_str());
    // An integer grid's NODATA goes through the same truncation as its cells, so a NODATA cell and
    // the header show the same number.
    if (integer)
        std::fprintf(f, "NODATA_value  %d\n", TruncateCell(grid.m_nodata));
    else
        std::fprintf(f, "NODATA_value  %lf\n", grid.m_nodata);

    // Each cell followed by a blank (the cell writer's), each row by a newline; the rows are made in
    // pieces of about 32,000 cells, side by side on a large grid, and written in order.
    const size_t ncols = static_cast<size_t>(grid.m_ncols), nrows = static_cast<size_t>(grid.m_nrows);
    // A grid 1000 columns wide gets 32768 / 1000 = 32 rows a piece, and 100 such rows make (100 +
    // 31) / 32 = 4 pieces, the last of 4 rows. Beyond 32,768 columns a piece is one row; the inner
    // max avoids dividing by zero columns.
    const size_t rowsPerPiece = std::max<size_t>(1, 32768 / std::max<size_t>(ncols, 1));
    const size_t pieces = (nrows + rowsPerPiece - 1) / rowsPerPiece;
    auto makeRows = [&](size_t piece, std::string& text) {
        const size_t first = piece * rowsPerPiece, last = std::min(nrows, first + rowsPerPiece);
        text.resize((last - first) * (ncols * 10 + 1));
        // An offset rather than a pointer, since a resize may move the text.
        size_t used = 0;
        for (size_t i = first; i < last; ++i) {
            const float* row = grid.m_cells.data() + i * ncols;
            for (size_t j = 0; j < ncols;) {
                size_t zeros = 0;
                // Comparing bits matches +0.0 alone: -0.0 has its sign bit set and goes to
                // writeCell, which may print it differently from zeroCell.
                while (j + zeros < ncols && std::bit_cast<uint32_t>(row[j + zeros]) == 0)
                    ++zeros;
                if (zeros > 0) {
                    if (text.size() < used + zeros * zeroCell.size())
                        text.resize(2 * text.size() + zeros * zeroCell.size());
                    for (size_t k = 0; k < zeros; ++k, used += zeroCell.size())
                        std::memcpy(text.data() + used, zeroCell.data(), zeroCell.size());
                    j += zeros;
                    continue;
                }
                // writeCell gets a bare pointer and no limit, so the room must be there before the
                // call.
                if (text.size() < used + kMaxNumberText + 2)
                    text.resize(2 * text.size() + kMaxNumberText + 2);
                used = static_cast<size_t>(writeCell(text.data() + used, row[j]) - text.data());
                ++j;
            }
            if (text.size() < used + 1)
                text.resize(used + 1);
            text[used++] = '\n';
        }
        text.resize(used);
    };
    // 2^18 is 262,144 cells: a 512 x 512 grid uses the threads, a 500 x 500 one does not.
    const unsigned threads = grid.CellCount() >= (size_t{1} << 18) ? SideBySideThreads() : 1;
    // Both conditions count: a stop requested after the last piece was written does not throw away
    // a finished grid, and a failure without a stop goes on to Commit.
    if (!WriteChunksInOrder(f, pieces, makeRows, threads) && WriteStopScope::Requested()) {
        file.Discard();  // given up for a newer write of the grid: the old file stays
        return false;
    }
    return file.Commit();  // a failed write shows in the stream, with the system's reason
}

}  // namespace

bool CAsciiGrid::WriteAsciiInt(const std::string& path) const
{
    // Cells are truncated, not rounded: 3.9 is written as 3. The "0 " must stay equal to what this
    // function writes for 0.0, blank included, because WriteAscii copies it instead of calling.
    return WriteAscii(*this, path, true, "0 ", [](char* out, float v) {
        char* end = AppendInteger(out, TruncateCell(v));
        *end++ = ' ';
        return end;
    });
}

// Zero takes four spaces, 0.00 and a blank, nine characters that must match what AppendGridReal
// writes for 0.0.
bool CAsciiGrid::WriteAsciiReal(const std::string& path) const
{
    // "%8.2f "
    return WriteAscii(*this, path, false, "    0.00 ", [](char* out, float v) { return AppendGridReal(out, v); });
}

bool CAsciiGrid::WriteRealGrid(const std::string& path, const std::function<float(float)>& shown) const
{
    if (IsGeoTiffPath(path)) {
        // GDAL takes the cells as one buffer, so the shown values need a grid of their own, with
        // this one's header, projection and band texts.
        CAsciiGrid copy(*this, GeometryOnly{});
        copy.m_cells.resize(m_cells.size());
        std::transform(m_cells.begin(), m_cells.end(), copy.m_cells.begin(), shown);
        return copy.WriteGeoTiffFloat32(path);
    }
    char zero[kMaxNumberText + 2];
    // The text for zero is made once, so shown must give the same answer for 0.0 each time, and on
    // a large grid it must bear calls from several threads. It also gets the NODATA cells while
    // the header keeps m_nodata, so it must return that value unchanged for them to read as
    // NODATA.
    const std::string_view zeroCell(zero, static_cast<size_t>(AppendGridReal(zero, shown(0.0f)) - zero));
    return WriteAscii(*this, path, false, zeroCell, [&shown](char* out, float v) { return AppendGridReal(out, shown(v)); });
}

namespace {

bool WriteGeoTiff(const CAsciiGrid& grid, const std::string& path, GDALDataType type, bool checkBand)
{
    // GDALRasterIO below reads ncols x nrows floats without knowing the buffer's length, so a
    // short one would be read past its end.
    if (grid.m_cells.size() < grid.CellCount())
        return false;
    EnsureGdalRegistered();
    CGdalQuietErrors quiet;
    GDALDriverH driver = GDALGetDriverByName("GTiff");
    if (!driver)
        return false;
    // GDAL writes the file by name: it writes the temporary one, which replaces the grid when complete.
    AtomicFile file(path);
    if (!file.IsOpen())
        return false;
    CPLErrorReset();
    const char* options[] = {"COMPRESS=LZW", nullptr};
    GdalDatasetPtr dataset(GDALCreate(driver, file.TempPath().c_str(), grid.m_ncols, grid.m_nrows, 1, type,
                                      const_cast<char**>(options)));
    if (!dataset)
        return file.Abandon(CPLGetLastErrorMsg());
    GDALDatasetH ds = dataset.get();

    char stamp[32] = "";
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (!localtime_r(&now, &local) || std::strftime(stamp, sizeof stamp, "%Y:%m:%d %H:%M:%S", &local) == 0)
        stamp[0] = '\0';
    const std::string software = "TIFFTAG_SOFTWARE=Ashvale";
    const std::string datetime = std::string("TIFFTAG_DATETIME=") + stamp;
    const char* metadata[] = {software.c_str(), datetime.c_str(), nullptr};
    if (GDALSetMetadata(ds, const_cast<char**>(metadata), nullptr) != CE_None)
        return file.Abandon(CPLGetLastErrorMsg());

    std::array<double, 6> transform = grid.m_geoTransform;
    GDALSetGeoTransform(ds, transform.data());
    if (GDALSetProjection(ds, grid.m_projection.c_str()) != CE_None)
        return file.Abandon(CPLGetLastErrorMsg());

    GDALRasterBandH band = GDALGetRasterBand(ds, 1);
    // what the band holds, as GIS tools show it
    if (!grid.m_csBandDescription.empty()) GDALSetDescription(band, grid.m_csBandDescription.c_str());
    if (!grid.m_csBandUnit.empty()) GDALSetRasterUnitType(band, grid.m_csBandUnit.c_str());
    const CPLErr nodataResult = GDALSetRasterNoDataValue(band, grid.m_nodata);
    const CPLErr writeResult =
        GDALRasterIO(band, GF_Write, 0, 0, grid.m_ncols, grid.m_nrows, const_cast<float*>(grid.m_cells.data()),
                     grid.m_ncols, grid.m_nrows, GDT_Float32, 0, 0);
    // A failed cell write ends either kind of file, a refused NODATA value only the Int16 one.
    if (writeResult != CE_None || (checkBand && nodataResult != CE_None))
        return file.Abandon(CPLGetLastErrorMsg());
    // Closing writes what GDAL still holds; a failure there shows only as a recorded error.
    CPLErrorReset();
    // Closed before Commit, since the temporary file is complete only once GDAL has let go of it.
    dataset.reset();
    if (CPLGetLastErrorType() >= CE_Failure)
        return file.Abandon(CPLGetLastErrorMsg());
    return file.Commit();
}

}  // namespace

bool CAsciiGrid::WriteGeoTiffInt16(const std::string& path) const
{
    return WriteGeoTiff(*this, path, GDT_Int16, true);
}

bool CAsciiGrid::WriteGeoTiffFloat32(const std::string& path) const
{
    return WriteGeoTiff(*this, path, GDT_Float32, false);
}

}  // namespace ashvale
