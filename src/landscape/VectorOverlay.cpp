// Ashvale - landscape: vector shapes drawn over a map (fire perimeters, firebreaks, ignition points)
#include "landscape/VectorOverlay.h"

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "landscape/AsciiGrid.h"
#include "landscape/GdalHandles.h"

namespace ashvale {

namespace {

// Flattens one geometry into the shapes, calling itself for rings and for the parts of
// collections, so a multipolygon with two parts of one ring each adds two separate lines. Results
// are appended and nothing is cleared. The null test covers features that carry no geometry.
void AddGeometry(const OGRGeometry* g, VectorShapes& shapes) {
    if (!g) return;
    // Flattening drops the Z and M variants of the type, so a 3D point takes the same case as a 2D
    // one and its height is ignored.
    switch (wkbFlatten(g->getGeometryType())) {
        case wkbPoint: {
            const auto* p = g->toPoint();
            shapes.points.push_back({p->getX(), p->getY()});
            break;
        }
        case wkbLineString:
        case wkbLinearRing: {
            const auto* line = g->toSimpleCurve();
            std::vector<MapPoint> points;
            points.reserve(static_cast<size_t>(line->getNumPoints()));
            for (int i = 0; i < line->getNumPoints(); ++i) points.push_back({line->getX(i), line->getY(i)});
            shapes.lines.push_back(std::move(points));
            break;
        }
        case wkbPolygon: {
            const auto* polygon = g->toPolygon();
            // Outer rings and holes alike become lines; nothing records which was which.
            for (const OGRLinearRing* ring : *polygon) AddGeometry(ring, shapes);
            break;
        }
        case wkbMultiPoint:
        case wkbMultiLineString:
        case wkbMultiPolygon:
        case wkbGeometryCollection: {
            const auto* collection = g->toGeometryCollection();
            for (const OGRGeometry* part : *collection) AddGeometry(part, shapes);
            break;
        }
        // Other types, such as curves, add nothing and are no error.
        default: break;
    }
}

// Splits at every comma and trims blanks, tabs and the carriage return of CRLF files. Empty fields
// keep their place, except after a final comma: "a,,b" gives three fields, "a," only one.
std::vector<std::string> SplitCsv(const std::string& line) {
    std::vector<std::string> fields;
    std::stringstream in(line);
    std::string field;
    while (std::getline(in, field, ',')) {
        const size_t a = field.find_first_not_of(" \t\r"), b = field.find_last_not_of(" \t\r");
        fields.push_back(a == std::string::npos ? std::string() : field.substr(a, b - a + 1));
    }
    return fields;
}

}  // namespace

bool ReadVectorShapes(const std::string& path, VectorShapes& shapes, std::string& error) {
    // The drivers must be registered before GDAL can open a file.
    EnsureGdalRegistered();
    CGdalQuietErrors quiet;
    GDALDataset* ds = GDALDataset::Open(path.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY);
    if (!ds) {
        error = path + ": " + CPLGetLastErrorMsg();
        return false;
    }
    for (OGRLayer* layer : ds->GetLayers()) {
        layer->ResetReading();
        while (OGRFeature* feature = layer->GetNextFeature()) {
            // The geometry still belongs to the feature, so its coordinates are copied before the
            // feature is destroyed.
            AddGeometry(feature->GetGeometryRef(), shapes);
            OGRFeature::DestroyFeature(feature);
        }
    }
    GDALClose(ds);
    return true;
}

bool ReadTablePoints(const std::string& path, const std::string& xColumn, const std::string& yColumn,
                     std::vector<MapPoint>& points, std::string& error) {
    std::ifstream in(path);
    std::string line;
    if (!in || !std::getline(in, line)) {
        error = path + ": cannot be read";
        return false;
    }
    const std::vector<std::string> header = SplitCsv(line);
    // The header's size stands for "not found", since no valid index reaches it. Names must match
    // exactly, and the last of equal names wins.
    size_t xi = header.size(), yi = header.size();
    for (size_t i = 0; i < header.size(); ++i) {
        if (header[i] == xColumn) xi = i;
        if (header[i] == yColumn) yi = i;
    }
    if (xi == header.size() || yi == header.size()) {
        error = path + ": no column " + (xi == header.size() ? xColumn : yColumn);
        return false;
    }
    while (std::getline(in, line)) {
        const std::vector<std::string> fields = SplitCsv(line);
        // Skips rows too short to hold both columns: with indexes 1 and 4, a row needs five
        // fields.
        if (fields.size() <= std::max(xi, yi)) continue;
        char* endX = nullptr;
        char* endY = nullptr;
        const double x = std::strtod(fields[xi].c_str(), &endX);
        const double y = std::strtod(fields[yi].c_str(), &endY);
        // An end pointer still at the start means no number was read, as for an empty field. Text
        // after a number is accepted: "12abc" gives 12.
        if (endX == fields[xi].c_str() || endY == fields[yi].c_str()) continue;
        points.push_back({x, y});
    }
    return true;
}

}  // namespace ashvale
