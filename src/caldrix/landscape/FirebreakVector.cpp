// Ashvale - caldrix fire-growth engine
#include "landscape/FirebreakVector.h"

#include <algorithm>
#include <cmath>

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include "caldrix/IEngine.h"
#include "landscape/Landscape.h"
#include "landscape/RasterFile.h"

namespace caldrix::landscape {
namespace {

// Turns the shapes of a vector file into grid cells on demand. Read() flattens the geometries into
// point lists in map units, and Raster() later scales these to a landscape's grid, marks cells
// along the lines and then inside the polygons, and finishes the raster before sharing it. Polygon
// rings are kept twice: among the lines for the band along the boundary, and among the polygons
// for the interior fill. The mutex guards the width and the cached rasters, which are dropped when
// another landscape is asked for.
void Collect(const OGRGeometry* geometry, std::vector<std::vector<FirebreakVector::Point>>& lines,
             std::vector<std::vector<std::vector<FirebreakVector::Point>>>& polygons) {
    if (!geometry) return;
    const OGRwkbGeometryType type = wkbFlatten(geometry->getGeometryType());
    auto ringOf = [](const OGRSimpleCurve* curve) {
        std::vector<FirebreakVector::Point> points;
        for (int i = 0; i < curve->getNumPoints(); ++i) points.push_back({curve->getX(i), curve->getY(i)});
        return points;
    };
    if (type == wkbLineString || type == wkbLinearRing) {
        lines.push_back(ringOf(geometry->toSimpleCurve()));
    } else if (type == wkbPolygon) {
        const OGRPolygon* polygon = geometry->toPolygon();
        std::vector<std::vector<FirebreakVector::Point>> rings;
        for (const OGRLinearRing* ring : *polygon) {
            rings.push_back(ringOf(ring));
            lines.push_back(rings.back());
        }
        polygons.push_back(std::move(rings));
    } else if (OGR_GT_IsSubClassOf(type, wkbGeometryCollection)) {
        const OGRGeometryCollection* collection = geometry->toGeometryCollection();
        for (const OGRGeometry* part : *collection) Collect(part, lines, polygons);
    }
}

double SegmentDistance(double px, double py, double ax, double ay, double bx, double by) {
    const double dx = bx - ax, dy = by - ay;
    const double length2 = dx * dx + dy * dy;
    // A segment of zero length would divide by zero; t = 0 makes it the distance to its first
    // point. Clamping t below measures to the nearer end when the foot of the perpendicular falls
    // outside the segment.
    double t = length2 > 0.0 ? ((px - ax) * dx + (py - ay) * dy) / length2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

// Every cell the segment passes through (grid units).
void Supercover(FirebreakRaster& raster, double ax, double ay, double bx, double by) {
    const double length = std::hypot(bx - ax, by - ay);
    // Samples lie at most a quarter of a cell apart: a length of 2.5 cells gives 10 steps and 11
    // points. The minimum of 1 avoids dividing by zero for a segment without length.
    const int steps = std::max(1, static_cast<int>(std::ceil(length * 4.0)));
    for (int i = 0; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        // Floor, not a bare cast: -0.3 must become -1, which Mark() drops, where truncation would
        // mark column 0.
        raster.Mark(static_cast<int>(std::floor(ax + t * (bx - ax))), static_cast<int>(std::floor(ay + t * (by - ay))));
    }
}

}  // namespace

std::unique_ptr<FirebreakVector> FirebreakVector::Read(const std::string& name, const std::string& path) {
    EnsureGdal();
    // GDAL's own messages are silenced for the open alone; a failure is reported by the Error
    // below.
    CPLPushErrorHandler(CPLQuietErrorHandler);
    GDALDataset* opened = static_cast<GDALDataset*>(GDALOpenEx(path.c_str(), GDAL_OF_VECTOR, nullptr, nullptr, nullptr));
    CPLPopErrorHandler();
    if (!opened) {
        throw Error(E_INVALIDARG_CODE, "Cannot read the firebreak vector \"" + path + "\"");
    }
    std::unique_ptr<GDALDataset> dataset(opened);
    auto vector = std::make_unique<FirebreakVector>();
    vector->m_name = name;
    for (OGRLayer* layer : dataset->GetLayers()) {
        layer->ResetReading();
        while (OGRFeature* feature = layer->GetNextFeature()) {
            // The geometry belongs to the feature, so its points are copied out before the feature
            // is destroyed. A feature without geometry adds nothing.
            Collect(feature->GetGeometryRef(), vector->m_lines, vector->m_polygons);
            OGRFeature::DestroyFeature(feature);
        }
    }
    // Testing the lines is enough for polygons too, since Collect() puts their rings here as well.
    // A file of points alone ends up in this error.
    if (vector->m_lines.empty()) {
        throw Error(E_INVALIDARG_CODE, "The firebreak vector \"" + path + "\" holds no line or polygon");
    }
    return vector;
}

void FirebreakVector::SetWidth(double cells) {
    // Written as a negated comparison so that NaN is refused too; it could not serve as a key of
    // m_rasters. Zero is allowed and leaves lines marked by the cells they run through.
    if (!(cells >= 0.0) || !std::isfinite(cells)) {
        throw Error(E_INVALIDARG_CODE, "Firebreak width " + std::to_string(cells) + " cells is not valid");
    }
    std::lock_guard lock(m_mutex);
    m_width = cells;
}

double FirebreakVector::Width() const {
    std::lock_guard lock(m_mutex);
    return m_width;
}

std::shared_ptr<const FirebreakRaster> FirebreakVector::Raster(const Landscape& land) {
    // Held during the whole build, so scenarios asking at the same time wait and then share one
    // raster instead of each building it.
    std::lock_guard lock(m_mutex);
    if (m_rastersLandscape != land.serial) {
        m_rasters.clear();
        m_rastersLandscape = land.serial;
    }
    auto found = m_rasters.find(m_width);
    if (found != m_rasters.end()) return found->second;
    auto raster = std::make_shared<FirebreakRaster>(land.columns, land.rows, m_width * land.cellSize);
    const double half = 0.5 * m_width;
    auto toGrid = [&](const Point& p) { return Point{(p.x - land.xll) / land.cellSize, (p.y - land.yll) / land.cellSize}; };
    for (const auto& line : m_lines) {
        for (std::size_t i = 0; i + 1 < line.size(); ++i) {
            const Point a = toGrid(line[i]), b = toGrid(line[i + 1]);
            Supercover(*raster, a.x, a.y, b.x, b.y);
            // Bounds the cells worth testing, with one cell to spare. For a width of 2 and a
            // vertical line at x = 5.5 the columns tried are 3 to 8, and the centres within 1 are
            // those of columns 4, 5 and 6.
            const int c0 = static_cast<int>(std::floor(std::min(a.x, b.x) - half - 1));
            const int c1 = static_cast<int>(std::ceil(std::max(a.x, b.x) + half + 1));
            const int r0 = static_cast<int>(std::floor(std::min(a.y, b.y) - half - 1));
            const int r1 = static_cast<int>(std::ceil(std::max(a.y, b.y) + half + 1));
            for (int r = std::max(r0, 0); r <= std::min(r1, land.rows - 1); ++r) {
                for (int c = std::max(c0, 0); c <= std::min(c1, land.columns - 1); ++c) {
                    if (SegmentDistance(c + 0.5, r + 0.5, a.x, a.y, b.x, b.y) <= half) raster->Mark(c, r);
                }
            }
        }
        // A line of one point has no segment for the loop above, so its cell is marked here.
        if (line.size() == 1) {
            const Point a = toGrid(line[0]);
            raster->Mark(static_cast<int>(std::floor(a.x)), static_cast<int>(std::floor(a.y)));
        }
    }
    // Polygon interiors: cell centres inside (even-odd over all rings), row by row.
    for (const auto& polygon : m_polygons) {
        for (int r = 0; r < land.rows; ++r) {
            const double y = r + 0.5;
            std::vector<double> crossings;
            for (const auto& ring : polygon) {
                for (std::size_t i = 0; i + 1 < ring.size(); ++i) {
                    const Point a = toGrid(ring[i]), b = toGrid(ring[i + 1]);
                    // The strict test on both ends counts a vertex lying exactly on y for one of
                    // two edges that continue through it, which keeps the crossings paired. It
                    // also skips horizontal edges, so the division is never by zero.
                    if ((a.y > y) != (b.y > y)) crossings.push_back(a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y));
                }
            }
            std::sort(crossings.begin(), crossings.end());
            // Each pair bounds a stretch inside. An outer ring crossed at 2.0 and 9.0 with a hole
            // from 4.2 to 6.1 gives columns 2 to 3 and 6 to 8.
            for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
                const int c0 = std::max(0, static_cast<int>(std::ceil(crossings[i] - 0.5)));
                const int c1 = std::min(land.columns - 1, static_cast<int>(std::floor(crossings[i + 1] - 0.5)));
                for (int c = c0; c <= c1; ++c) raster->Mark(c, r);
            }
        }
    }
    raster->Finish();
    m_rasters[m_width] = raster;
    return raster;
}

}  // namespace caldrix::landscape
