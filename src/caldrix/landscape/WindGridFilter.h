// Ashvale - caldrix fire-growth engine
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace caldrix::landscape {

class Landscape;

/// A wind-grid filter ("WDsec" directions or "WSsec" speeds): per wind sector (0 = North, clockwise,
/// 45 degrees each) and open wind speed, a grid of local wind directions (degrees FROM) or speeds
/// (km/h) on the fuel grid's frame, with the time of day and the dates it applies to. Not
/// thread-safe by itself: the engine guards it and scenarios take a snapshot when they are prepared.
class WindGridFilter {
public:
    enum class Kind { Direction, Speed };
    using Grid = std::shared_ptr<const std::vector<float>>;  ///< rows from the bottom edge

    explicit WindGridFilter(Kind kind) : m_kind(kind) {}
    Kind GetKind() const { return m_kind; }

    /// Reads a grid for a sector and speed (Error E_INVALIDARG naming the file for a grid that
    /// cannot be read, does not match the landscape or holds values out of range).
    void Import(int sector, int speed, const std::string& path, const Landscape& landscape);
    void RemoveSector(int sector, int speed);
    bool HasSector(int sector) const;
    /// mode 0 forgets the time spans, mode 1 removes every grid.
    void Reset(int mode);
    /// "HH:MM:SS" (or "HH:MM") times of day, end inclusive.
    void SetTimeOfDay(const std::string& start, const std::string& end);
    /// "YYYY-MM-DD HH:MM:SS" (or with a "T") date-times, end exclusive.
    void SetDates(const std::string& start, const std::string& end);

    bool Empty() const { return m_grids.empty(); }
    /// True when every grid has this number of cells (the landscape's).
    bool Fits(std::size_t cells) const {
        for (const auto& [key, grid] : m_grids) {
            if (grid->size() != cells) return false;
        }
        return true;
    }
    /// Whether the filter applies at this time (seconds since 1970 of local standard time).
    bool AppliesAt(std::int64_t seconds) const;
    /// The grid for a sector whose open speed is nearest `windSpeed` (ties: the lower), and that
    /// speed; null when the sector has none.
    Grid Select(int sector, double windSpeed, int& gridSpeed) const;

    /// Sector of a wind direction (degrees FROM): 0 for 337.5-22.5, 1 for 22.5-67.5, and so on.
    static int SectorOf(double direction);

private:
    Kind m_kind;
    std::map<std::pair<int, int>, Grid> m_grids;  // (sector, speed)
    std::optional<std::pair<int, int>> m_timeOfDay;           // seconds of the day
    std::optional<std::pair<std::int64_t, std::int64_t>> m_dates;  // seconds since 1970
};

}  // namespace caldrix::landscape
