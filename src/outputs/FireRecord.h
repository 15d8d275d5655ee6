// Ashvale - outputs
#pragma once

#include <vector>

namespace ashvale {

/// One simulated fire. The per-fire draw creates it (ignition, cause, season, zones, spread-event
/// days, hours of burning), the engine run completes it (burned area, area by fuel, fire number,
/// ignition fuel) and the statistics table, the perimeter shapefile and the replay list read it.
struct FireRecord {
    int m_nNumber = 0;     ///< run's fire counter after increment, given when the results are collected
    int m_nIteration = 0;  ///< 1-based iteration in run mode 0; 0 in run mode 2
    double m_dGridX = 0.0; ///< ignition x in grid units (columns from the left edge, fractional)
    double m_dGridY = 0.0; ///< ignition y in grid units (rows from the bottom edge, fractional)
    double m_dMapX = 0.0;  ///< ignition x in map units
    double m_dMapY = 0.0;  ///< ignition y in map units
    int m_nCause = -1;     ///< cause code; -1 for fires from a list of ignition locations
    int m_nSeason = 0;     ///< season code
    int m_nFireZone = -1;  ///< fire zone code, -1 when there is none
    int m_nWeatherZone = -1;  ///< weather zone code, -1 when there is none
    int m_nSpreadDays = 0;    ///< number of spread-event days
    std::vector<int> m_aHours;  ///< hours of burning of each spread-event day
    int m_nIgnitionFuel = 0;    ///< fuel code of the fuel grid cell holding the ignition
    double m_dArea = 0.0;       ///< burned area, hectares
    /// Burned hectares of each distinct fuel code of the fuel grid, in the fuel grid's value order.
    std::vector<double> m_aAreaByFuel;

    /// Sum of the hours list (0 for a fire without spread-event days).
    int TotalHours() const
    {
        int total = 0;
        for (int h : m_aHours) total += h;
        return total;
    }
};

}  // namespace ashvale
