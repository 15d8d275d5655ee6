// Ashvale - caldrix fire-growth engine
#include "landscape/Landscape.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <limits>
#include <type_traits>
#include <cmath>
#include <future>
#include <tuple>
#include <utility>

#include "caldrix/IEngine.h"
#include "landscape/GridLocation.h"
#include "landscape/Pieces.h"
#include "landscape/RasterFile.h"

namespace caldrix::landscape {

namespace {

// Sorts floats as unsigned integers: negative values reversed below the positive ones (-0 counts as 0).
std::uint32_t SortKey(float value) {
    const std::uint32_t bits = value == 0.0f ? 0u : std::bit_cast<std::uint32_t>(value);
    return (bits & 0x80000000u) ? ~bits : (bits | 0x80000000u);
}

float FromSortKey(std::uint32_t key) {
    return std::bit_cast<float>((key & 0x80000000u) ? (key & 0x7FFFFFFFu) : ~key);
}

// An elevation grid row by row from the bottom: each row's values (floats) and which values are
// NODATA. `Rows` has Row(r) and IsNoData(value).

// The values of the cells that are not NODATA whose sort key has the `high` 16 bits, as counts by the
// low 16 bits (`all` counts by the high 16 bits of every key instead); rows side by side.
template <typename Rows>
std::vector<std::uint64_t> KeyCounts(const Rows& grid, std::size_t columns, std::size_t rows, bool all,
                                     std::uint32_t high) {
    const std::size_t pieces = std::min<std::size_t>(UsableCores(), rows / 16 + 1);
    std::vector<std::vector<std::uint32_t>> partial(pieces, std::vector<std::uint32_t>(65536, 0));
    ForEachPiece(pieces, [&](std::size_t piece) {
        std::vector<std::uint32_t>& counts = partial[piece];
        for (std::size_t r = rows * piece / pieces; r < rows * (piece + 1) / pieces; ++r) {
            const float* values = grid.Row(r);
            for (std::size_t c = 0; c < columns; ++c) {
                if (grid.IsNoData(values[c])) continue;
                const std::uint32_t key = SortKey(values[c]);
                if (all)
                    ++counts[key >> 16];
                else if ((key >> 16) == high)
                    ++counts[key & 0xFFFFu];
            }
        }
    });
    std::vector<std::uint64_t> total(65536, 0);
    for (const auto& counts : partial)
        for (std::size_t k = 0; k < 65536; ++k) total[k] += counts[k];
    return total;
}

// The bucket holding the value of `rank` (from 0) and the rank within it.
std::uint32_t BucketOf(const std::vector<std::uint64_t>& counts, std::uint64_t& rank) {
    std::uint32_t bucket = 0;
    while (rank >= counts[bucket]) rank -= counts[bucket++];
    return bucket;
}

// The median of the values of the cells that are not NODATA: the middle one, or the mean of the two
// middle ones of an even count; 0 without data. Found by counting sort keys, side by side, rather than
// by partially sorting a copy: the same value, at a fraction of the time for a large grid. A value of
// a rank (from 0) has its sort key's high half from the counts of every key's high half, its low half
// from the counts of the keys of that high half (one count for both middle values when they share it).
template <typename Rows>
double MedianOfData(const Rows& grid, std::size_t columns, std::size_t rows) {
    const std::vector<std::uint64_t> highCounts = KeyCounts(grid, columns, rows, true, 0);
    std::uint64_t data = 0;
    for (std::uint64_t n : highCounts) data += n;
    if (data == 0) return 0.0;
    const std::uint64_t middle = data / 2;
    std::uint64_t upperRank = middle, lowerRank = data % 2 != 0 ? middle : middle - 1;
    const std::uint32_t upperHigh = BucketOf(highCounts, upperRank);
    const std::uint32_t lowerHigh = BucketOf(highCounts, lowerRank);
    const std::vector<std::uint64_t> upperCounts = KeyCounts(grid, columns, rows, false, upperHigh);
    const std::vector<std::uint64_t> lowerCounts =
        lowerHigh == upperHigh ? upperCounts : KeyCounts(grid, columns, rows, false, lowerHigh);
    const float upper = FromSortKey((upperHigh << 16) | BucketOf(upperCounts, upperRank));
    if (data % 2 != 0) return upper;
    const float lower = FromSortKey((lowerHigh << 16) | BucketOf(lowerCounts, lowerRank));
    return 0.5 * (static_cast<double>(lower) + upper);
}

// Elevations held by the landscape's import itself, NaN where NODATA.
struct HeldRows {
    const float* values;
    std::size_t columns;
    const float* Row(std::size_t r) const { return values + r * columns; }
    static bool IsNoData(float value) { return value != value; }
};

// Elevations seen in the grid in memory.
struct ViewRows {
    const GridCellsView& view;
    const float* Row(std::size_t r) const { return view.RowAt(r).cells; }
    bool IsNoData(float value) const { return view.IsNoData(value); }
};

// Slope (percent) and aspect (the azimuth the slope faces, degrees; left alone on flat ground) of the
// rises `east` and `north` of Horn's window over `run` (8 cell sizes). Remembered by rise: the rises of
// whole-metre elevations are whole numbers, so a landscape has few distinct pairs of them, and each
// pair's slope and aspect are worked out once (the same values, without the trigonometry every time).
class SlopeMemo {
public:
    void SlopeAndAspect(double east, double north, double run, float& slope, float& aspect) {
        const std::uint64_t a = std::bit_cast<std::uint64_t>(east), b = std::bit_cast<std::uint64_t>(north);
        Entry& entry = m_entries[((a * 0x9E3779B97F4A7C15ull) ^ (b * 0xC2B2AE3D27D4EB4Full)) >> (64 - kBits)];
        if (!entry.used || entry.east != a || entry.north != b) {
            const double dzdx = east / run, dzdy = north / run;
            const double gradient = std::hypot(dzdx, dzdy);
            entry.slope = static_cast<float>(100.0 * gradient);
            entry.flat = !(gradient > 0.0);
            if (!entry.flat) {
                // The slope faces downhill: against the gradient.
                double azimuth = std::atan2(-dzdx, -dzdy) * 180.0 / M_PI;
                if (azimuth < 0.0) azimuth += 360.0;
                if (azimuth >= 360.0) azimuth -= 360.0;
                entry.aspect = static_cast<float>(azimuth);
            }
            entry.east = a;
            entry.north = b;
            entry.used = true;
        }
        slope = entry.slope;
        if (!entry.flat) aspect = entry.aspect;
    }

private:
    static constexpr int kBits = 12;
    struct Entry {
        std::uint64_t east = 0, north = 0;
        float slope = 0.0f, aspect = 0.0f;
        bool flat = true, used = false;
    };
    std::vector<Entry> m_entries = std::vector<Entry>(std::size_t{1} << kBits);
};

}  // namespace

namespace {

// The smallest of a row's cells c - 1, c and c + 1, cells beyond the row's ends counting 255.
int LowestOfThree(const std::uint8_t* row, int c, int columns) {
    int lowest = row[c];
    if (c > 0) lowest = std::min<int>(lowest, row[c - 1]);
    if (c + 1 < columns) lowest = std::min<int>(lowest, row[c + 1]);
    return lowest;
}

// One pass of the chessboard distance along a row: each cell from the one before it in the pass
// (`step` +1 west to east, -1 back) and the three beside it in `other`, the row passed before (null:
// none, beyond the edge). `first` (forward) sets the cells: 0 where they differ; the backward pass
// only lowers them.
void ChamferRow(std::uint8_t* row, const std::uint8_t* other, const unsigned char* differs, int columns, bool first) {
    const int step = first ? 1 : -1;
    const int start = first ? 0 : columns - 1;
    int previous = 255;  // the cell before the first of the pass lies beyond the edge
    for (int k = 0, c = start; k < columns; ++k, c += step) {
        if (first ? differs[c] != 0 : row[c] == 0) {
            row[c] = 0;
            previous = 0;
            continue;
        }
        int best = previous;
        if (other) {
            const bool inner = c > 0 && c + 1 < columns;
            best = std::min(best, inner ? std::min({int{other[c - 1]}, int{other[c]}, int{other[c + 1]}})
                                        : LowestOfThree(other, c, columns));
        }
        const int value = first ? std::min(best + 1, 255) : std::min<int>(row[c], std::min(best + 1, 255));
        row[c] = static_cast<std::uint8_t>(value);
        previous = value;
    }
}

// The two passes of the chessboard distance over `rows` rows as if nothing lay beyond them (cells of
// `differs` and `out` from the first of those rows): forward from the first row, then back.
void ChamferRows(int columns, int rows, const unsigned char* differs, std::uint8_t* out) {
    const std::size_t width = static_cast<std::size_t>(columns);
    for (int r = 0; r < rows; ++r)
        ChamferRow(out + r * width, r > 0 ? out + (r - 1) * width : nullptr, differs + r * width, columns, true);
    for (int r = rows - 1; r >= 0; --r)
        ChamferRow(out + r * width, r + 1 < rows ? out + (r + 1) * width : nullptr, nullptr, columns, false);
}

}  // namespace

std::vector<std::uint8_t> ChessboardDistance(int columns, int rows, const std::vector<unsigned char>& differs) {
    const std::size_t count = static_cast<std::size_t>(columns) * rows;
    // Distances are capped at 255, so a byte holds each (a sum is made in int before the cap).
    std::vector<std::uint8_t> distance;
    ResizeOnHugePages(distance, count);
    // A capped distance depends only on the cells within 255 rows: bands of rows are worked out side
    // by side, each over 255 rows more on either side, and keep their own rows.
    constexpr int kReach = 255;
    const int bands = std::max(1, std::min(static_cast<int>(UsableCores()), rows / (2 * kReach + 2)));
    if (bands == 1) {
        ChamferRows(columns, rows, differs.data(), distance.data());
        return distance;
    }
    const std::size_t width = static_cast<std::size_t>(columns);
    ForEachPiece(static_cast<std::size_t>(bands), [&](std::size_t band) {
        const int first = static_cast<int>(static_cast<std::size_t>(rows) * band / bands);
        const int last = static_cast<int>(static_cast<std::size_t>(rows) * (band + 1) / bands);
        const int from = std::max(0, first - kReach), to = std::min(rows, last + kReach);
        std::vector<std::uint8_t> rowsAround(static_cast<std::size_t>(to - from) * width);
        ChamferRows(columns, to - from, differs.data() + static_cast<std::size_t>(from) * width, rowsAround.data());
        std::copy_n(rowsAround.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(first - from) * width),
                    static_cast<std::size_t>(last - first) * width,
                    distance.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(first) * width));
    });
    return distance;
}

Landscape Landscape::ReadFuelGrid(const std::string& path, const FuelTable& table) {
    return FromFuelGrid(RasterFile::Read(path), table, path);
}

Landscape Landscape::FromFuelGrid(const RasterFile& raster, const FuelTable& table, const std::string& name) {
    return FuelGridOf(raster, table, name);
}

Landscape Landscape::FromFuelGrid(const GridCellsView& grid, const FuelTable& table, const std::string& name) {
    return FuelGridOf(grid, table, name);
}

// Cells: RasterFile or GridCellsView, read through Frame(), Value(cell) and NoData(cell).
template <typename Cells>
Landscape Landscape::FuelGridOf(const Cells& cells, const FuelTable& table, const std::string& name) {
    const RasterFile& raster = cells.Frame();
    static std::atomic<std::uint64_t> serials{0};
    Landscape land;
    land.serial = ++serials;
    land.columns = raster.columns;
    land.rows = raster.rows;
    land.cellSize = raster.cellSize;
    land.xll = raster.xll;
    land.yll = raster.yll;
    land.projection = raster.projection;
    // The corner's location beside the cells' work (PROJ takes a while to start in a process).
    auto locate = [projection = land.projection, x = land.xll, y = land.yll] {
        std::pair<double, double> location;
        GeographicLocation(projection, x, y, location.first, location.second);
        return location;
    };
    std::future<std::pair<double, double>> corner = std::async(std::launch::async | std::launch::deferred, locate);
    const std::size_t count = static_cast<std::size_t>(raster.columns) * static_cast<std::size_t>(raster.rows);
    ResizeOnHugePages(land.fuel, count);
    // Rows side by side; each piece stops at its first code missing from the table, and the first such
    // cell of the grid is the one named.
    const std::size_t width = static_cast<std::size_t>(raster.columns);
    std::atomic<std::size_t> firstMissing{count};
    ForEachRange(static_cast<std::size_t>(raster.rows), 16, [&](std::size_t firstRow, std::size_t lastRow) {
        int lastCode = 0, lastType = table.TypeOfGridValue(0);  // neighbouring cells mostly share a code
        for (std::size_t r = firstRow; r < lastRow; ++r) {
            const auto row = cells.RowAt(r);
            std::uint16_t* fuel = land.fuel.data() + r * width;
            for (std::size_t c = 0; c < width; ++c) {
                if (row.NoData(c)) {
                    fuel[c] = kNoFuel;
                    continue;
                }
                const double value = row.Value(c);
                const int code = static_cast<int>(std::lround(value));
                if (code != lastCode) {
                    lastCode = code;
                    lastType = table.TypeOfGridValue(code);
                }
                if (lastType < 0 || value != code) {
                    const std::size_t cell = r * width + c;
                    for (std::size_t seen = firstMissing; cell < seen && !firstMissing.compare_exchange_weak(seen, cell);) {
                    }
                    return;
                }
                fuel[c] = static_cast<std::uint16_t>(lastType);
            }
        }
    });
    if (const std::size_t cell = firstMissing; cell < count) {
        const int code = static_cast<int>(std::lround(cells.RowAt(cell / width).Value(cell % width)));
        const int row = raster.rows - 1 - static_cast<int>(cell / raster.columns);
        throw Error(E_INVALIDARG_CODE, "Fuel code " + std::to_string(code) + " of the grid \"" + name + "\" (row " +
                                           std::to_string(row + 1) + ", column " +
                                           std::to_string(cell % raster.columns + 1) +
                                           ") is not in the fuel lookup table");
    }
    // Uniform-fuel radius: distance to the nearest cell of a different fuel (or NODATA, or the edge).
    std::vector<unsigned char> differs;
    ResizeOnHugePages(differs, count);
    ForEachRange(static_cast<std::size_t>(land.rows), 64, [&](std::size_t firstRow, std::size_t lastRow) {
        for (int r = static_cast<int>(firstRow); r < static_cast<int>(lastRow); ++r) {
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
    });
    land.uniformRadius = ChessboardDistance(land.columns, land.rows, differs);
    std::tie(land.cornerLatitude, land.cornerLongitude) = corner.get();
    return land;
}

void Landscape::ReadElevation(const std::string& path, double defaultElevation) {
    SetElevation(ElevationOf(RasterFile::Read(path), defaultElevation, path));
}

ElevationLayer Landscape::ElevationOf(const RasterFile& raster, double defaultElevation,
                                      const std::string& name) const {
    return LayerOf(raster, defaultElevation, name);
}

ElevationLayer Landscape::ElevationOf(const GridCellsView& grid, double defaultElevation,
                                      const std::string& name) const {
    return LayerOf(grid, defaultElevation, name);
}

void Landscape::SetElevation(ElevationLayer layer) {
    slope = std::move(layer.slope);
    aspect = std::move(layer.aspect);
    medianElevation = layer.medianElevation;
}

template <typename Cells>
ElevationLayer Landscape::LayerOf(const Cells& cells, double defaultElevation, const std::string& name) const {
    const RasterFile& raster = cells.Frame();
    RasterFile frame;
    frame.columns = columns;
    frame.rows = rows;
    frame.cellSize = cellSize;
    frame.xll = xll;
    frame.yll = yll;
    if (!frame.SameFrame(raster)) {
        throw Error(E_INVALIDARG_CODE, "The elevation grid \"" + name + "\" does not match the fuel grid's frame");
    }
    // No elevation of a NODATA cell is ever used: its slope stays 0, and Horn's window of a neighbour
    // takes the neighbour's own elevation in its place. So the default elevation is not needed here.
    (void)defaultElevation;
    if constexpr (std::is_same_v<Cells, GridCellsView>) {
        return LayerOfRows(ViewRows{cells});
    } else {
        // The elevations as floats, NaN where NODATA, from the raster's doubles.
        const std::size_t count = static_cast<std::size_t>(raster.columns) * static_cast<std::size_t>(raster.rows);
        std::vector<float> elevation;
        ResizeOnHugePages(elevation, count);
        const std::size_t width = static_cast<std::size_t>(raster.columns);
        ForEachRange(static_cast<std::size_t>(raster.rows), 16, [&](std::size_t firstRow, std::size_t lastRow) {
            for (std::size_t r = firstRow; r < lastRow; ++r) {
                const auto row = cells.RowAt(r);
                for (std::size_t c = 0, cell = r * width; c < width; ++c, ++cell)
                    elevation[cell] = row.NoData(c) ? std::numeric_limits<float>::quiet_NaN()
                                                    : static_cast<float>(row.Value(c));
            }
        });
        return LayerOfRows(HeldRows{elevation.data(), width});
    }
}

template <typename Rows>
ElevationLayer Landscape::LayerOfRows(const Rows& grid) const {
    const std::size_t count = static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows);
    ElevationLayer layer;
    layer.medianElevation = MedianOfData(grid, static_cast<std::size_t>(columns), static_cast<std::size_t>(rows));
    std::vector<float>& slope = layer.slope;
    std::vector<float>& aspect = layer.aspect;
    ResizeOnHugePages(slope, count);
    ResizeOnHugePages(aspect, count);
    // Horn's method on the 3 x 3 window; neighbours beyond the edge or NODATA take the centre value.
    // Rows side by side: each cell depends on the elevations only.
    const double run = 8.0 * cellSize;
    ForEachRange(static_cast<std::size_t>(rows), 32, [&](std::size_t firstRow, std::size_t lastRow) {
        SlopeMemo memo;
        for (int r = static_cast<int>(firstRow); r < static_cast<int>(lastRow); ++r) {
            // the rows south of, at and north of r (rows count upwards); null beyond the edge
            const float* south = r > 0 ? grid.Row(static_cast<std::size_t>(r - 1)) : nullptr;
            const float* here = grid.Row(static_cast<std::size_t>(r));
            const float* north = r + 1 < rows ? grid.Row(static_cast<std::size_t>(r + 1)) : nullptr;
            for (int c = 0; c < columns; ++c) {
                if (grid.IsNoData(here[c])) continue;
                const double z0 = here[c];
                auto z = [&](int dc, const float* row) -> double {
                    const int cc = c + dc;
                    if (!row || cc < 0 || cc >= columns || grid.IsNoData(row[cc])) return z0;
                    return static_cast<double>(row[cc]);
                };
                const double east =
                    (z(1, north) + 2 * z(1, here) + z(1, south)) - (z(-1, north) + 2 * z(-1, here) + z(-1, south));
                const double rise =
                    (z(-1, north) + 2 * z(0, north) + z(1, north)) - (z(-1, south) + 2 * z(0, south) + z(1, south));
                const std::size_t cell = static_cast<std::size_t>(r) * columns + c;
                memo.SlopeAndAspect(east, rise, run, slope[cell], aspect[cell]);
            }
        }
    });
    return layer;
}

std::size_t Landscape::MemoryBytes() const {
    return fuel.capacity() * 2 + uniformRadius.capacity() + (slope.capacity() + aspect.capacity()) * 4;
}

}  // namespace caldrix::landscape
