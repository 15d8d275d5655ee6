// Ashvale - caldrix fire-growth engine
#include "landscape/WindGridFilter.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "caldrix/CivilTime.h"
#include "caldrix/IEngine.h"
#include "landscape/Landscape.h"
#include "landscape/RasterFile.h"

namespace caldrix::landscape {
namespace {

// Keeps wind grids by sector and speed, with the time limits on their use, and finds the grid that
// suits a given wind. Import reads a raster, checks it against the landscape's frame and stores it
// as floats. The date and time-of-day spans limit only AppliesAt; Select looks at the grids alone,
// so a caller that wants the spans respected has to ask both. The text helpers throw on input they
// refuse, before the setters change any state.
int ParseTimeOfDay(const std::string& text) {
    int h = 0, m = 0, s = 0;
    char extra = 0;
    // The trailing %c catches text after the seconds: "12:30:15x" reads four fields and is
    // refused, while "12:30" reads two and leaves the seconds at 0.
    const int read = std::sscanf(text.c_str(), "%d:%d:%d%c", &h, &m, &s, &extra);
    if (read < 2 || read > 3 || h < 0 || h > 24 || m < 0 || m > 59 || s < 0 || s > 59) {
        throw Error(E_INVALIDARG_CODE, "Bad time of day \"" + text + "\"");
    }
    return h * 3600 + m * 60 + s;
}

std::int64_t ParseDateTime(std::string text) {
    if (text.size() > 10 && text[10] == ' ') text[10] = 'T';
    // A bare date means its midnight, so as the exclusive end in SetDates it leaves that whole day
    // out.
    if (text.size() == 10) text += "T00:00:00";
    const auto time = ParseIsoTime(text);
    if (!time) throw Error(E_INVALIDARG_CODE, "Bad date and time \"" + text + "\"");
    return SecondsSinceEpoch(*time);
}

}  // namespace

int WindGridFilter::SectorOf(double direction) {
    double d = std::fmod(direction, 360.0);
    if (d < 0) d += 360.0;
    // Adding half a sector centres each one on its direction, and the modulo folds the top back to
    // north: 350 gives floor(372.5 / 45) = 8, then 0.
    return static_cast<int>(std::floor((d + 22.5) / 45.0)) % 8;
}

void WindGridFilter::Import(int sector, int speed, const std::string& path, const Landscape& land) {
    if (sector < 0 || sector > 7) {
        throw Error(E_INVALIDARG_CODE, "Wind sector " + std::to_string(sector) + " is not 0-7");
    }
    if (speed < 0) {
        throw Error(E_INVALIDARG_CODE, "Wind speed " + std::to_string(speed) + " of a wind grid is negative");
    }
    if (land.CellCount() == 0) {
        throw Error(E_FAIL_CODE, "No fuel grid has been imported before the wind grid \"" + path + "\"");
    }
    const RasterFile raster = RasterFile::Read(path);
    RasterFile frame;
    frame.columns = land.columns;
    frame.rows = land.rows;
    frame.cellSize = land.cellSize;
    frame.xll = land.xll;
    frame.yll = land.yll;
    if (!frame.SameFrame(raster)) {
        throw Error(E_INVALIDARG_CODE, "The wind grid \"" + path + "\" does not match the fuel grid's frame");
    }
    auto grid = std::make_shared<std::vector<float>>(raster.values.size());
    for (std::size_t i = 0; i < raster.values.size(); ++i) {
        // NODATA cells become NaN and skip the range test, so a marker such as -9999 does not fail
        // the import.
        const double value = raster.nodata[i] ? std::numeric_limits<double>::quiet_NaN() : raster.values[i];
        if (!raster.nodata[i]) {
            const bool bad = m_kind == Kind::Direction ? (value < 0.0 || value > 360.0) : value < 0.0;
            if (bad) {
                throw Error(E_INVALIDARG_CODE, "Value " + std::to_string(value) + " out of range in the wind grid \"" +
                                                   path + "\"");
            }
        }
        (*grid)[i] = static_cast<float>(value);
    }
    // Stored only after every cell has passed, so a failed import leaves an earlier grid for this
    // key in place.
    m_grids[{sector, speed}] = std::move(grid);
}

void WindGridFilter::RemoveSector(int sector, int speed) {
    m_grids.erase({sector, speed});
}

bool WindGridFilter::HasSector(int sector) const {
    for (const auto& [key, grid] : m_grids) {
        if (key.first == sector) return true;
    }
    return false;
}

void WindGridFilter::Reset(int mode) {
    if (mode == 0) {
        m_timeOfDay.reset();
        m_dates.reset();
    } else if (mode == 1) {
        m_grids.clear();
    } else {
        throw Error(E_INVALIDARG_CODE, "Unknown wind filter reset mode " + std::to_string(mode));
    }
}

void WindGridFilter::SetTimeOfDay(const std::string& start, const std::string& end) {
    m_timeOfDay = std::make_pair(ParseTimeOfDay(start), ParseTimeOfDay(end));
}

void WindGridFilter::SetDates(const std::string& start, const std::string& end) {
    const std::int64_t first = ParseDateTime(start), last = ParseDateTime(end);
    if (last < first) {
        throw Error(E_INVALIDARG_CODE, "Wind filter dates end (" + end + ") before they start (" + start + ")");
    }
    m_dates = std::make_pair(first, last);
}

bool WindGridFilter::AppliesAt(std::int64_t seconds) const {
    if (m_dates && (seconds < m_dates->first || seconds >= m_dates->second)) return false;
    if (m_timeOfDay) {
        std::int64_t ofDay = seconds % 86400;
        if (ofDay < 0) ofDay += 86400;
        const auto [from, to] = *m_timeOfDay;
        // A start later than the end means a span over midnight: 22:00 to 06:00 is 79200 to 21600,
        // and 01:00 (3600) lies inside by the second test.
        const bool inside = from <= to ? (ofDay >= from && ofDay <= to) : (ofDay >= from || ofDay <= to);
        if (!inside) return false;
    }
    return true;
}

WindGridFilter::Grid WindGridFilter::Select(int sector, double windSpeed, int& gridSpeed) const {
    Grid best;
    double bestGap = std::numeric_limits<double>::infinity();
    for (const auto& [key, grid] : m_grids) {
        if (key.first != sector) continue;
        const double gap = std::abs(key.second - windSpeed);
        // Speeds of a sector come in rising order and the test is strict, so the lower one keeps a
        // tie: at wind 15, grids for 10 and 20 both have gap 5 and 10 stays.
        if (gap < bestGap) {
            bestGap = gap;
            best = grid;
            gridSpeed = key.second;
        }
    }
    return best;
}

}  // namespace caldrix::landscape
