// Ashvale - caldrix fire-growth engine
#include "landscape/Landscape.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "caldrix/IEngine.h"
#include "landscape/RasterFile.h"

namespace caldrix::landscape {

std::vector<std::uint8_t> ChessboardDistance(int columns, int rows, const std::vector<unsigned char>& differs) {
    const std::size_t count = static_cast<std::size_t>(columns) * rows;
    std::vector<int> distance(count);
    auto at = [&](int c, int r) -> int {
        if (c < 0 || r < 0 || c >= columns || r >= rows) return 255;  // the edge is no border: nothing lies beyond
        return distance[static_cast<std::size_t>(r) * columns + c];
    };
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const std::size_t cell = static_cast<std::size_t>(r) * columns + c;
            if (differs[cell]) {
                distance[cell] = 0;
                continue;
            }
            const int best = std::min({at(c - 1, r), at(c - 1, r - 1), at(c, r - 1), at(c + 1, r - 1)});
            distance[cell] = std::min(best + 1, 255);
        }
    }
    for (int r = rows - 1; r >= 0; --r) {
        for (int c = columns - 1; c >= 0; --c) {
            const std::size_t cell = static_cast<std::size_t>(r) * columns + c;
            if (distance[cell] == 0) continue;
            const int best = std::min({at(c + 1, r), at(c + 1, r + 1), at(c, r + 1), at(c - 1, r + 1)});
            distance[cell] = std::min(distance[cell], std::min(best + 1, 255));
        }
    }
    return std::vector<std::uint8_t>(distance.begin(), distance.end());
}

Landscape Landscape::ReadFuelGrid(const std::string& path, const FuelTable& table) {
    const RasterFile raster = RasterFile::Read(path);
    static std::atomic<std::uint64_t> serials{0};
    Landscape land;
    land.serial = ++serials;
    land.columns = raster.columns;
    land.rows = raster.rows;
    land.cellSize = raster.cellSize;
    land.xll = raster.xll;
    land.yll = raster.yll;
    land.projection = raster.projection;
    const std::size_t count = raster.values.size();
    land.fuel.resize(count);
    for (std::size_t cell = 0; cell < count; ++cell) {
        if (raster.nodata[cell]) {
            land.fuel[cell] = kNoFuel;
            continue;
        }
        const double value = raster.values[cell];
        const int code = static_cast<int>(std::lround(value));
        const int type = table.TypeOfGridValue(code);
        if (type < 0 || value != code) {
            const int row = raster.rows - 1 - static_cast<int>(cell / raster.columns);
            throw Error(E_INVALIDARG_CODE, "Fuel code " + std::to_string(code) + " of the grid \"" + path +
                                               "\" (row " + std::to_string(row + 1) + ", column " +
                                               std::to_string(cell % raster.columns + 1) +
                                               ") is not in the fuel lookup table");
        }
        land.fuel[cell] = static_cast<std::uint16_t>(type);
    }
    // Uniform-fuel radius: distance to the nearest cell of a different fuel (or NODATA, or the edge).
    std::vector<unsigned char> differs(count, 0);
    for (int r = 0; r < land.rows; ++r) {
        for (int c = 0; c < land.columns; ++c) {
            const std::size_t cell = static_cast<std::size_t>(r) * land.columns + c;
            const std::uint16_t here = land.fuel[cell];
            bool edge = here == kNoFuel;
            if (c + 1 < land.columns && land.fuel[cell + 1] != here) edge = true;
            if (c > 0 && land.fuel[cell - 1] != here) edge = true;
            if (r + 1 < land.rows && land.fuel[cell + land.columns] != here) edge = true;
            if (r > 0 && land.fuel[cell - land.columns] != here) edge = true;
            differs[cell] = edge;  // the first cell of its fuel next to another counts as a border
        }
    }
    land.uniformRadius = ChessboardDistance(land.columns, land.rows, differs);
    return land;
}

void Landscape::ReadElevation(const std::string& path, double defaultElevation) {
    const RasterFile raster = RasterFile::Read(path);
    RasterFile frame;
    frame.columns = columns;
    frame.rows = rows;
    frame.cellSize = cellSize;
    frame.xll = xll;
    frame.yll = yll;
    if (!frame.SameFrame(raster)) {
        throw Error(E_INVALIDARG_CODE, "The elevation grid \"" + path + "\" does not match the fuel grid's frame");
    }
    const std::size_t count = raster.values.size();
    std::vector<float> elevation(count);
    std::vector<float> valid;
    valid.reserve(count);
    for (std::size_t cell = 0; cell < count; ++cell) {
        elevation[cell] = raster.nodata[cell] ? static_cast<float>(defaultElevation)
                                              : static_cast<float>(raster.values[cell]);
        if (!raster.nodata[cell]) valid.push_back(elevation[cell]);
    }
    if (valid.empty()) {
        medianElevation = 0.0;
    } else {
        const std::size_t middle = valid.size() / 2;
        std::nth_element(valid.begin(), valid.begin() + middle, valid.end());
        medianElevation = valid[middle];
        if (valid.size() % 2 == 0) {
            const float lower = *std::max_element(valid.begin(), valid.begin() + middle);
            medianElevation = 0.5 * (static_cast<double>(lower) + valid[middle]);
        }
    }
    slope.assign(count, 0.0f);
    aspect.assign(count, 0.0f);
    // Horn's method on the 3 x 3 window; neighbours beyond the edge or NODATA take the centre value.
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const std::size_t cell = static_cast<std::size_t>(r) * columns + c;
            if (raster.nodata[cell]) continue;
            const double z0 = elevation[cell];
            auto z = [&](int dc, int dr) -> double {
                const int cc = c + dc, rr = r + dr;
                if (cc < 0 || rr < 0 || cc >= columns || rr >= rows) return z0;
                const std::size_t n = static_cast<std::size_t>(rr) * columns + cc;
                return raster.nodata[n] ? z0 : static_cast<double>(elevation[n]);
            };
            // Rows count upwards, so dr = +1 is the northern neighbour.
            const double east = (z(1, 1) + 2 * z(1, 0) + z(1, -1)) - (z(-1, 1) + 2 * z(-1, 0) + z(-1, -1));
            const double north = (z(-1, 1) + 2 * z(0, 1) + z(1, 1)) - (z(-1, -1) + 2 * z(0, -1) + z(1, -1));
            const double dzdx = east / (8.0 * cellSize), dzdy = north / (8.0 * cellSize);
            const double gradient = std::hypot(dzdx, dzdy);
            slope[cell] = static_cast<float>(100.0 * gradient);
            if (gradient > 0.0) {
                // The slope faces downhill: against the gradient.
                double azimuth = std::atan2(-dzdx, -dzdy) * 180.0 / M_PI;
                if (azimuth < 0.0) azimuth += 360.0;
                if (azimuth >= 360.0) azimuth -= 360.0;
                aspect[cell] = static_cast<float>(azimuth);
            }
        }
    }
}

std::size_t Landscape::MemoryBytes() const {
    return fuel.capacity() * 2 + uniformRadius.capacity() + (slope.capacity() + aspect.capacity()) * 4;
}

}  // namespace caldrix::landscape
