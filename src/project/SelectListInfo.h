// Ashvale - project model
#pragma once

#include <array>
#include <cstdint>

namespace ashvale {

class CArchive;

/// The module option selections of a project: how ignitions and spread-event days are chosen, the
/// weather list in use and its selection method, and the diurnal weather settings.
class CSelectListInfo {
public:
    /// Every field to its default.
    void Reset() { *this = CSelectListInfo(); }

    int32_t m_bSpreadDaysByZone = 0;
    int32_t m_nReservedC = 0;
    int32_t m_nSpreadDaysConstant = 1;
    int32_t m_bIgnitionsByDistribution = 0;
    int32_t m_nReservedA = 0;
    int32_t m_nIgnitionsConstant = 1;
    int32_t m_nWeatherListIndex = 0;
    int32_t m_nWeatherSelectionMethod = 0;
    int32_t m_bDiurnalWeather = 0;
    int32_t m_nReservedB = -1;
    uint8_t m_bHourlyAdjust = 0;
    int32_t m_nFfmcMethod = 0;
    /// temperature alpha, beta, gamma; wind alpha, beta, gamma
    std::array<double, 6> m_adHourlyParams{};
};

}  // namespace ashvale
