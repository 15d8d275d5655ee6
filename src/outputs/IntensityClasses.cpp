// Ashvale - outputs: head-fire-intensity class probabilities of the cells of a run
#include "outputs/IntensityClasses.h"

#include <gdal_priv.h>

#include <algorithm>
#include <cmath>
#include <new>

#include "landscape/AsciiGrid.h"
#include "platform/AtomicFile.h"
#include "platform/MessageFormat.h"
#include "platform/Paths.h"

namespace ashvale {

namespace {

// Counts, cell by cell, the fires falling in each intensity class, sums their flame lengths, and
// turns these totals into probability, mean flame length and hazard grids. Allocate must succeed
// before Add has any effect; Add then updates three arrays that share one cell index, and Write
// only reads them. FilePaths fixes the order of the output names, which Write relies on when it
// pairs grids with files. The constant below marks cells without a value, both in the arrays and
// in the files' metadata.
constexpr float kNoData = -9999.0f;

// Several bands of the geometry of `geometry` as one Float32 GeoTIFF, each band with its description.
bool WriteBands(const std::string& path, const CAsciiGrid& geometry, const std::vector<std::vector<float>>& bands,
                const std::vector<std::string>& descriptions)
{
    EnsureGdalRegistered();
    GDALDriver* driver = GetGDALDriverManager()->GetDriverByName("GTiff");
    if (!driver) return false;
    // The bands go to a temporary path, and the target name is given only by Commit once every
    // step has succeeded; the failure paths call Abandon instead.
    AtomicFile file(path);
    if (!file.IsOpen()) return false;
    char** options = CSLSetNameValue(nullptr, "COMPRESS", "DEFLATE");
    GDALDataset* ds = driver->Create(file.TempPath().c_str(), geometry.m_ncols, geometry.m_nrows,
                                     static_cast<int>(bands.size()), GDT_Float32, options);
    CSLDestroy(options);
    if (!ds) return file.Abandon(CPLGetLastErrorMsg());
    std::array<double, 6> transform = geometry.m_geoTransform;
    bool ok = ds->SetGeoTransform(transform.data()) == CE_None;
    if (!geometry.m_projection.empty()) ds->SetProjection(geometry.m_projection.c_str());
    for (size_t b = 0; b < bands.size() && ok; ++b) {
        // GDAL numbers bands from 1, the vector from 0.
        GDALRasterBand* band = ds->GetRasterBand(static_cast<int>(b) + 1);
        band->SetNoDataValue(kNoData);
        band->SetDescription(descriptions[b].c_str());
        // RasterIO takes a non-const buffer for reading and writing alike; with GF_Write it only
        // reads from it, which is why the const_cast is acceptable.
        ok = band->RasterIO(GF_Write, 0, 0, geometry.m_ncols, geometry.m_nrows, const_cast<float*>(bands[b].data()),
                            geometry.m_ncols, geometry.m_nrows, GDT_Float32, 0, 0) == CE_None;
    }
    // Closing flushes what GDAL still holds in its cache and releases the file, so it has to come
    // before Commit.
    GDALClose(ds);
    return ok ? file.Commit() : file.Abandon(CPLGetLastErrorMsg());
}

// %g drops trailing zeros and keeps six significant digits: 500 gives "500", 2.5 gives "2.5" and
// 1000000 gives "1e+06".
std::string LimitText(double v) { return StringPrintf("%g", v); }

}  // namespace

std::vector<double> DefaultIntensityClassLimits() { return {10, 500, 2000, 4000, 10000}; }

std::string IntensityClassName(const std::vector<double>& limits, size_t k)
{
    if (limits.empty()) return "all kW/m";
    if (k == 0) return "< " + LimitText(limits.front()) + " kW/m";
    if (k >= limits.size()) return ">= " + LimitText(limits.back()) + " kW/m";
    return LimitText(limits[k - 1]) + "-" + LimitText(limits[k]) + " kW/m";
}

// The guard gives 0 for zero and negative intensities, since pow of a negative base with a
// fractional exponent is NaN. An intensity of 1000 kW/m gives about 1.86 m.
double ByramFlameLength(double intensity) { return intensity > 0 ? 0.0775 * std::pow(intensity, 0.46) : 0.0; }

std::string CheckIntensityClassLimits(const std::vector<double>& limits)
{
    if (limits.empty() || limits.size() > 9) return "give from 1 to 9 class limits";
    for (size_t k = 0; k < limits.size(); ++k) {
        // Written as a negated comparison so that NaN is refused too; isfinite catches infinity.
        if (!(limits[k] > 0) || !std::isfinite(limits[k])) return "class limit " + LimitText(limits[k]) + " is not above 0";
        // Equal neighbours are refused as well: they would enclose a class no intensity can fall
        // in, and ClassOf's binary search needs ascending limits.
        if (k > 0 && !(limits[k] > limits[k - 1]))
            return "class limits must rise: " + LimitText(limits[k]) + " follows " + LimitText(limits[k - 1]);
    }
    return {};
}

bool CIntensityClasses::Allocate(int32_t columns, int32_t rows, const std::vector<double>& limits)
{
    // The size is zeroed first and set again only after all arrays exist, so a failed allocation
    // leaves IsAllocated false, even if an earlier one had succeeded.
    m_nColumns = m_nRows = 0;
    try {
        const size_t cells = static_cast<size_t>(columns) * static_cast<size_t>(rows);
        m_limits = limits;
        // One more counter per cell than there are limits, for the open class above the last; a
        // cell's counters lie next to each other.
        m_counts.assign(cells * (limits.size() + 1), 0);
        m_burned.assign(cells, 0);
        m_flameLength.assign(cells, 0.0);
    } catch (const std::bad_alloc&) {
        m_counts.clear();
        m_burned.clear();
        m_flameLength.clear();
        return false;
    }
    m_nColumns = columns;
    m_nRows = rows;
    return true;
}

size_t CIntensityClasses::ClassOf(double intensity) const
{
    // upper_bound finds the first limit strictly above the intensity, so a value equal to a limit
    // belongs to the class that starts there. With the default limits, 499 gives 1, 500 gives 2
    // and 10000 gives 5.
    return static_cast<size_t>(std::upper_bound(m_limits.begin(), m_limits.end(), intensity) - m_limits.begin());
}

void CIntensityClasses::Add(int32_t i, int32_t j, double intensity)
{
    // Cells outside the grid are ignored; before a successful Allocate the size is 0 by 0, so
    // every cell is.
    if (i < 0 || j < 0 || i >= m_nColumns || j >= m_nRows) return;
    const size_t cell = Index(i, j);
    ++m_counts[cell * ClassCount() + ClassOf(intensity)];
    ++m_burned[cell];
    // Lengths are summed rather than intensities because the formula is not linear: the mean
    // length differs from the length of the mean intensity.
    m_flameLength[cell] += ByramFlameLength(intensity);
}

// Class files come first, then flame length, then hazard. With six classes this makes three paths
// for GeoTIFF and eight for ASCII grids.
std::vector<std::string> CIntensityClasses::FilePaths(const std::string& base, int32_t form, size_t classCount)
{
    const std::string extension = form == kGeoTiff ? ".tif" : ".asc";
    std::vector<std::string> paths;
    if (form == kGeoTiff) {
        paths.push_back(base + "HFIClasses.tif");
    } else {
        for (size_t k = 0; k < classCount; ++k) paths.push_back(base + "HFIClass" + std::to_string(k + 1) + ".asc");
    }
    paths.push_back(base + "FlameLength" + extension);
    paths.push_back(base + "BPxHFI4" + extension);
    return paths;
}

bool CIntensityClasses::Write(const std::string& base, int32_t form, const CAsciiGrid& geometry, int iterations,
                              std::string& error) const
{
    // With the output off or no arrays, writing nothing counts as success.
    if (!IsAllocated() || form == kOff) return true;
    const size_t cells = m_burned.size(), classes = ClassCount();
    std::vector<std::vector<float>> bands(classes, std::vector<float>(cells, kNoData));
    std::vector<float> flame(cells, kNoData), hazard(cells, kNoData);
    for (size_t c = 0; c < cells; ++c) {
        const uint32_t burned = m_burned[c];
        if (burned == 0) {
            hazard[c] = 0.0f;  // never burned: no hazard, where the classes have no value
            continue;
        }
        uint32_t high = 0;  // fires of class 4 or above (the fourth class counted from 1)
        for (size_t k = 0; k < classes; ++k) {
            const uint32_t n = m_counts[c * classes + k];
            bands[k][c] = static_cast<float>(100.0 * n / burned);
            // k counts from 0, so 3 is the fourth class, 2000-4000 kW/m with the default limits.
            // With fewer than three limits there is no such class and the hazard stays 0.
            if (k >= 3) high += n;
        }
        flame[c] = static_cast<float>(m_flameLength[c] / burned);
        // burn probability (fires that burned the cell in distinct iterations, over the iterations) x P(class >= 4)
        const double bp = iterations > 0 ? static_cast<double>(burned) / iterations : 0.0;
        // For 1000 iterations, 20 fires in the cell and 5 of them of class 4 or above: 100 x 0.02
        // x 5 / 20 = 0.5 percent.
        hazard[c] = static_cast<float>(100.0 * bp * static_cast<double>(high) / burned);
    }
    const std::vector<std::string> paths = FilePaths(base, form, classes);
    auto writeGrid = [&](const std::string& path, std::vector<float>& values) {
        CAsciiGrid grid(geometry, CAsciiGrid::GeometryOnly{});
        grid.m_nodata = kNoData;
        // The values are moved into the grid and back again below, which avoids a second copy of
        // each band.
        grid.m_cells = std::move(values);
        const bool ok = grid.WriteRealGrid(path) && grid.WriteProjectionBeside(path);
        values = std::move(grid.m_cells);
        if (!ok) error = NativePath(path) + ": cannot write";
        return ok;
    };
    if (form == kGeoTiff) {
        std::vector<std::string> descriptions;
        for (size_t k = 0; k < classes; ++k)
            descriptions.push_back("P(HFI class " + std::to_string(k + 1) + ": " + IntensityClassName(m_limits, k) +
                                   " | burned), percent");
        if (!WriteBands(paths[0], geometry, bands, descriptions)) {
            error = NativePath(paths[0]) + ": cannot write";
            return false;
        }
    } else {
        for (size_t k = 0; k < classes; ++k)
            if (!writeGrid(paths[k], bands[k])) return false;
    }
    // The last two paths are flame length and hazard in either form. A failed flame length file
    // stops the hazard file from being tried, so the error names the first failure.
    return writeGrid(paths[paths.size() - 2], flame) && writeGrid(paths.back(), hazard);
}

}  // namespace ashvale
