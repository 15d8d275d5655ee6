// Ashvale - outputs
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ashvale {

/// One record of the replay list: an ignition point in map units with the seeds of its weather and
/// spread-event day generators and its season (-1 = not given). In run mode 0 the drawn ignitions are
/// collected into a list of these; in run mode 2 the list of ignition locations is read into one.
struct CRealPoint {
    double m_dX = 0.0;
    double m_dY = 0.0;
    uint32_t m_nWeatherSeed = 0;
    uint32_t m_nSpreadSeed = 0;
    int32_t m_nSeason = -1;
};

/// Writes the replay list (the file is overwritten): the header "x_coord, y_coord, wseed, sseed,
/// season" and one line per record. False when the file cannot be created.
bool WriteReplayList(const std::string& path, const std::vector<CRealPoint>& points);

/// Reads a replay list or a list of ignition locations. The first line is a header; every following
/// line holds "x,y" (seeds 0, season -1) or "x,y,wseed,sseed,season". Lines are read in pieces of at
/// most 78 characters, as the list's reader always did. A line of any other form (a blank line too)
/// fails the whole read. On failure `points` is left empty and, when `error` is given, it names the
/// file and the line.
bool ReadReplayList(const std::string& path, std::vector<CRealPoint>& points, std::string* error = nullptr);

}  // namespace ashvale
