// Ashvale - caldrix fire-growth engine
#include "scenario/ScenarioModel.h"

#include <algorithm>
#include <cmath>

namespace caldrix::scenario {

// Answers, for a cell and an hour, how fire spreads there, combining fuel, hourly weather,
// terrain, local wind grids and firebreaks. Finish runs once the public fields are filled and
// chooses between two caches. Where neither slope nor wind grids matter, whole results are kept
// per fuel and hour; otherwise only the part shared by all cells of that fuel and hour is kept.
// Rates fills these caches as it is called, although it is const, so concurrent calls on one model
// need outside locking.
void ScenarioModel::Finish() {
    static_assert(landscape::Landscape::kNoFuel == kNoType);
    SetCells(landscape->fuel.data(), keyOfType.data(), landscape->uniformRadius.data(), !firebreaks.empty());
    const bool hasWindGrids = (windDirections && !windDirections->Empty()) || (windSpeeds && !windSpeeds->Empty());
    // True when the rates depend on fuel and hour alone, which is what allows one cached result to
    // serve every cell of a fuel.
    m_uniformTerrain = !(slopeEffect && landscape->HasElevation()) && !hasWindGrids;
    m_wind.assign(hours.size(), HourWind{});
    if (hasWindGrids) {
        for (std::size_t h = 0; h < hours.size(); ++h) {
            const std::int64_t seconds = firstHourSeconds + static_cast<std::int64_t>(h) * 3600;
            const int sector = landscape::WindGridFilter::SectorOf(hours[h].windDirection);
            int speed = 0;
            if (windDirections && windDirections->AppliesAt(seconds)) {
                // Stays null when the sector has no grid, and Rates then keeps the stream's
                // direction.
                m_wind[h].directions = windDirections->Select(sector, hours[h].windSpeed, speed);
            }
            if (windSpeeds && windSpeeds->AppliesAt(seconds)) {
                m_wind[h].speeds = windSpeeds->Select(sector, hours[h].windSpeed, speed);
                // Makes up for the gap between the hour's wind and the speed the grid was made
                // for: 23 km/h on a 20 km/h grid gives 1.15, so a local 16 becomes 18.4. A grid
                // speed of 0 would divide by zero, so its values are used unscaled.
                m_wind[h].speedScale = speed > 0 ? hours[h].windSpeed / speed : 1.0;
            }
        }
    }
    if (m_uniformTerrain) {
        m_memo.assign(hours.size() * std::max<std::size_t>(fuels.size(), 1), growth::CellRates{});
        m_memoSet.assign(m_memo.size(), 0);
    } else {
        // Holds an index into m_bases per hour and fuel, -1 until Rates first needs it.
        m_baseOf.assign(hours.size() * std::max<std::size_t>(fuels.size(), 1), -1);
        m_bases.clear();
    }
}

int ScenarioModel::FirebreakFreeRadius(std::uint32_t cell, int radius) const {
    // The nearest firebreak limits the radius; without firebreaks the caller's radius comes back,
    // raised to 0 if negative.
    for (const auto& raster : firebreaks) radius = std::min(radius, raster->FreeRadius(cell));
    return std::max(radius, 0);
}

double ScenarioModel::CoveringFirebreakWidth(std::uint32_t cell) const {
    double width = 0.0;
    for (const auto& raster : firebreaks) {
        // The tiny minimum keeps a covering firebreak of zero width apart from the result 0, which
        // means that none covers the cell. Where several overlap, the widest counts.
        if (raster->Has(cell)) width = std::max(width, std::max(raster->WidthMetres(), 1e-9));
    }
    return width;
}

// Tells whether two hours give the same rates in every cell, by exact comparison of the weather
// inputs that Rates uses. Hours 23 and 24 also compare the foliar moisture of days 0 and 1. Wind
// grids are compared by pointer, so equal grids held in separate objects count as different.
bool ScenarioModel::SameConditions(int a, int b) const {
    const int count = static_cast<int>(hours.size());
    if (a == b) return true;
    if (a < 0 || b < 0 || a >= count || b >= count) return false;
    const HourlyWeather& x = hours[static_cast<std::size_t>(a)];
    const HourlyWeather& y = hours[static_cast<std::size_t>(b)];
    const HourWind& wx = m_wind[static_cast<std::size_t>(a)];
    const HourWind& wy = m_wind[static_cast<std::size_t>(b)];
    return x.ffmc == y.ffmc && x.bui == y.bui && x.windSpeed == y.windSpeed && x.windDirection == y.windDirection &&
           fmcOfDay[static_cast<std::size_t>(a / 24)] == fmcOfDay[static_cast<std::size_t>(b / 24)] &&
           wx.directions == wy.directions && wx.speeds == wy.speeds && wx.speedScale == wy.speedScale;
}

void ScenarioModel::Evaluate(const FuelType& fuel, const SpreadBase* base, const SpreadConditions& conditions,
                             growth::CellRates& rates) const {
    // With a base, only the part that depends on terrain and wind is computed; without one, the
    // whole evaluation runs from the fuel.
    const SpreadBehaviour behaviour = base != nullptr ? ComputeSpread(*base, conditions) : ComputeSpread(fuel, conditions);
    rates.ros = static_cast<float>(behaviour.ros);
    rates.bros = static_cast<float>(behaviour.bros);
    rates.lb = static_cast<float>(behaviour.lb);
    // The direction is stored as its cosine and sine, so users of the rates need no trigonometry
    // per cell.
    const double raz = behaviour.raz * M_PI / 180.0;
    rates.cosRaz = static_cast<float>(std::cos(raz));
    rates.sinRaz = static_cast<float>(std::sin(raz));
    const double alpha = AccelerationConstant(fuel.code, behaviour.cfb);
    rates.alpha = static_cast<float>(alpha);
    // An alpha of 0.07 gives 100; a zero alpha gets a very large end instead of a division by
    // zero.
    rates.accelerationEnd = static_cast<float>(alpha > 0.0 ? 7.0 / alpha : 1e9);
    rates.rso = static_cast<float>(behaviour.rso);
    rates.sfc = static_cast<float>(behaviour.sfc);
    rates.cfb = static_cast<float>(behaviour.cfb);
    rates.cfc = static_cast<float>(behaviour.cfc);
    rates.tfc = static_cast<float>(behaviour.tfc);
    rates.hfi = static_cast<float>(behaviour.hfi);
}

void ScenarioModel::Rates(std::uint32_t cell, int hour, growth::CellRates& rates) const {
    const int key = FuelKey(cell);
    // Cells without fuel and hours off the timeline get default rates, and the check also keeps
    // the table index below in range.
    if (key < 0 || hour < 0 || hour >= static_cast<int>(hours.size())) {
        rates = growth::CellRates{};
        return;
    }
    // Tables run hour by hour with one slot per fuel: with 3 fuels, hour 5 and key 2 use slot 17.
    const std::size_t memo = static_cast<std::size_t>(hour) * fuels.size() + static_cast<std::size_t>(key);
    if (m_uniformTerrain) {
        if (m_memoSet[memo]) {
            rates = m_memo[memo];
            return;
        }
    }
    const HourlyWeather& weather = hours[hour];
    SpreadConditions conditions;
    conditions.ffmc = weather.ffmc;
    conditions.bui = weather.bui;
    conditions.windSpeed = weather.windSpeed;
    conditions.windDirection = weather.windDirection;
    conditions.fmc = fmcOfDay[static_cast<std::size_t>(hour / 24)];
    conditions.buiEffect = buiEffect;
    if (slopeEffect && landscape->HasElevation()) {
        conditions.slope = landscape->slope[cell];
        conditions.aspect = landscape->aspect[cell];
    }
    const FuelType& fuel = fuels[static_cast<std::size_t>(key)].fuel;
    if (m_uniformTerrain) {
        Evaluate(fuel, nullptr, conditions, rates);
        m_memo[memo] = rates;
        m_memoSet[memo] = 1;
        return;
    }
    {
        const HourWind& wind = m_wind[static_cast<std::size_t>(hour)];
        if (wind.directions) {
            const float local = (*wind.directions)[cell];
            // NaN marks a cell without a local value, which keeps the stream's wind; direction and
            // speed fall back independently.
            if (!std::isnan(local)) conditions.windDirection = local;
        }
        if (wind.speeds) {
            const float local = (*wind.speeds)[cell];
            if (!std::isnan(local)) conditions.windSpeed = local * wind.speedScale;
        }
    }
    // The part of the evaluation that terrain and wind leave alone is made once per fuel and hour.
    if (m_baseOf[memo] < 0) {
        // An index is stored rather than a pointer because push_back may move the earlier bases.
        m_baseOf[memo] = static_cast<int>(m_bases.size());
        m_bases.push_back(PrepareSpread(fuel, conditions));
    }
    Evaluate(fuel, &m_bases[static_cast<std::size_t>(m_baseOf[memo])], conditions, rates);
}

}  // namespace caldrix::scenario
