// Ashvale - landscape: vector shapes drawn over a map (fire perimeters, firebreaks, ignition points)
#pragma once

#include <string>
#include <vector>

namespace ashvale {

/// A point in map coordinates.
struct MapPoint {
    double x = 0.0;
    double y = 0.0;
};

/// The outlines of a vector file: every polygon ring and every line of every feature, in map
/// coordinates, plus its points.
struct VectorShapes {
    std::vector<std::vector<MapPoint>> lines;
    std::vector<MapPoint> points;
};

/// Reads every feature of every layer of a vector file that OGR opens (a shapefile, GeoPackage, ...).
/// False with `error` naming the file and GDAL's reason when it cannot be opened.
bool ReadVectorShapes(const std::string& path, VectorShapes& shapes, std::string& error);
/// Reads the points of a comma-separated table whose header names the columns `xColumn` and
/// `yColumn` (the fire statistics table: x_coord, y_coord). Rows whose values are not numbers are
/// skipped. False with `error` when the file cannot be read or lacks a column.
bool ReadTablePoints(const std::string& path, const std::string& xColumn, const std::string& yColumn,
                     std::vector<MapPoint>& points, std::string& error);

}  // namespace ashvale
