// Ashvale - caldrix fire-growth engine
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "landscape/FuelTable.h"

namespace caldrix::landscape {

class GridCellsView;
struct RasterFile;

/// What an elevation grid adds to a landscape: per cell slope (percent) and aspect (degrees), and the
/// median elevation.
struct ElevationLayer {
    std::vector<float> slope, aspect;
    double medianElevation = 0.0;
};

/// The imported landscape: the fuel grid's frame and, per cell (rows from the bottom edge,
/// cell = row * columns + column), the fuel type, the radius of uniform fuel around the cell and,
/// with an elevation grid, slope and aspect. 11 bytes per cell. Read-only once
/// imported; shared by every fire.
class Landscape {
public:
    static constexpr std::uint16_t kNoFuel = 0xFFFF;  ///< NODATA cell

    /// Reads the fuel grid; every code must be in the table (Error E_INVALIDARG naming the code).
    static Landscape ReadFuelGrid(const std::string& path, const FuelTable& table);
    /// The landscape of a fuel grid already read or in memory (`name` is its file, for the messages).
    static Landscape FromFuelGrid(const RasterFile& raster, const FuelTable& table, const std::string& name);
    static Landscape FromFuelGrid(const GridCellsView& grid, const FuelTable& table, const std::string& name);
    /// Reads an elevation grid of the fuel grid's frame; slope (percent) and aspect (azimuth the
    /// slope faces, degrees) by Horn's method. NODATA cells take `defaultElevation` and slope 0.
    void ReadElevation(const std::string& path, double defaultElevation);
    /// What an elevation grid already read or in memory gives this landscape (Error E_INVALIDARG
    /// naming `name` when it does not have the fuel grid's frame); the landscape is not changed.
    ElevationLayer ElevationOf(const RasterFile& raster, double defaultElevation, const std::string& name) const;
    ElevationLayer ElevationOf(const GridCellsView& grid, double defaultElevation, const std::string& name) const;
    /// Takes the layer's slope, aspect and median elevation.
    void SetElevation(ElevationLayer layer);

    int columns = 0;
    int rows = 0;
    double cellSize = 0.0;
    double xll = 0.0, yll = 0.0;
    std::string projection;
    std::vector<std::uint16_t> fuel;          ///< fuel type index or kNoFuel
    std::vector<std::uint8_t> uniformRadius;  ///< chessboard distance to the nearest cell of another fuel, capped
    std::vector<float> slope, aspect;  ///< percent, degrees; empty without an elevation grid
    double medianElevation = 0.0;
    /// The lower-left corner's latitude and longitude, radians, through PROJ; 1000 and 1000 when the
    /// grid has no projection or it cannot be transformed.
    double cornerLatitude = 1000.0, cornerLongitude = 1000.0;
    std::uint64_t serial = 0;  ///< distinct for every fuel grid imported in the process

    bool HasElevation() const { return !slope.empty(); }
    std::size_t CellCount() const { return fuel.size(); }
    std::size_t MemoryBytes() const;

private:
    template <typename Cells>
    static Landscape FuelGridOf(const Cells& cells, const FuelTable& table, const std::string& name);
    template <typename Cells>
    ElevationLayer LayerOf(const Cells& cells, double defaultElevation, const std::string& name) const;
    template <typename Rows>
    ElevationLayer LayerOfRows(const Rows& grid) const;
};

/// Chessboard distance transform: for each cell the distance to the nearest cell where `differs`
/// is true (cells beyond the grid count as differing at distance 1 past the edge), capped at 255.
std::vector<std::uint8_t> ChessboardDistance(int columns, int rows, const std::vector<unsigned char>& differs);

}  // namespace caldrix::landscape
