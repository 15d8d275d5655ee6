// Ashvale - caldrix fire-growth engine
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "landscape/FirebreakRaster.h"

namespace caldrix::landscape {

class Landscape;

/// A firebreak vector read with OGR: its lines and polygons in map units and its width. The cells
/// it covers are rasterised once per width and shared by every scenario that adds it. Thread-safe.
class FirebreakVector {
public:
    struct Point {
        double x, y;
    };

    /// Reads every line and polygon of the file (Error E_INVALIDARG naming the file).
    static std::unique_ptr<FirebreakVector> Read(const std::string& name, const std::string& path);

    const std::string& Name() const { return m_name; }
    void SetWidth(double cells);
    double Width() const;

    /// The cells of the firebreak on this landscape at the current width: every cell whose centre
    /// lies within half the width of a line or of a polygon's boundary, every cell a line passes
    /// through (so that a break narrower than a cell still closes), and every cell whose centre is
    /// inside a polygon.
    std::shared_ptr<const FirebreakRaster> Raster(const Landscape& landscape);

private:
    std::string m_name;
    std::vector<std::vector<Point>> m_lines;     // lines and polygon rings
    std::vector<std::vector<std::vector<Point>>> m_polygons;
    mutable std::mutex m_mutex;
    double m_width = 1.0;  // cells
    std::map<double, std::shared_ptr<const FirebreakRaster>> m_rasters;  // of one landscape
    std::uint64_t m_rastersLandscape = 0;  // its serial
};

}  // namespace caldrix::landscape
