// Ashvale - caldrix fire-growth engine
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "caldrix/Fbp.h"
#include "caldrix/WeatherStream.h"
#include "growth/CellModel.h"
#include "landscape/FirebreakRaster.h"
#include "landscape/Landscape.h"
#include "landscape/WindGridFilter.h"

namespace caldrix::scenario {

/// Everything a prepared scenario's fire reads: the landscape, the scenario's fuels (filters and
/// green-up applied), its firebreaks, its hourly weather on the timeline, the FMC of each day and
/// its wind grids. Built by Scenario_Prepare; then used by one thread at a time (the one growing
/// the scenario's fire), which is why its memo of rates may change during growth.
class ScenarioModel final : public growth::CellModel {
public:
    struct Fuel {
        FuelType fuel;
        bool burns = false;
    };

    std::shared_ptr<const landscape::Landscape> landscape;
    std::vector<int> keyOfType;     ///< fuel type index -> effective fuel index, or -1 (cannot burn)
    std::vector<Fuel> fuels;        ///< effective fuels
    std::vector<std::shared_ptr<const landscape::FirebreakRaster>> firebreaks;
    std::vector<HourlyWeather> hours;     ///< weather of timeline hour h (burning hours are filled)
    std::vector<double> fmcOfDay;         ///< FMC of timeline day d
    std::int64_t firstHourSeconds = 0;    ///< seconds since 1970 of timeline hour 0
    bool slopeEffect = false;
    bool buiEffect = true;
    std::shared_ptr<const landscape::WindGridFilter> windDirections, windSpeeds;

    /// Fills the memo layout and the grower's cell look-ups; call once after the fields above are set
    /// (and again after changing them).
    void Finish();

    void Rates(std::uint32_t cell, int hour, growth::CellRates& rates) const override;
    bool SameConditions(int a, int b) const override;

private:
    int FirebreakFreeRadius(std::uint32_t cell, int radius) const override;
    double CoveringFirebreakWidth(std::uint32_t cell) const override;

    struct HourWind {
        landscape::WindGridFilter::Grid directions, speeds;
        double speedScale = 1.0;
    };
    void Evaluate(const FuelType& fuel, const SpreadBase* base, const SpreadConditions& conditions,
                  growth::CellRates& rates) const;

    bool m_uniformTerrain = true;   // rates depend on fuel and hour only
    std::vector<HourWind> m_wind;   // per hour
    mutable std::vector<growth::CellRates> m_memo;  // [hour * fuels + key], for uniform terrain
    mutable std::vector<unsigned char> m_memoSet;
    // Otherwise the parts of the evaluation made per fuel and hour, found by [hour * fuels + key].
    mutable std::vector<int> m_baseOf;
    mutable std::vector<SpreadBase> m_bases;
};

}  // namespace caldrix::scenario
