// Ashvale - caldrix fire-growth engine
// Internal pieces of the FBP System shared by the head-fire evaluation and the full prediction.
#pragma once

#include <cmath>

#include "caldrix/FuelCode.h"

namespace caldrix::fbp {

/// Exact FFMC coefficient 250 x 59.5 / 101 (not the rounded 147.2).
inline constexpr double kFfmcCoefficient = 250.0 * 59.5 / 101.0;

/// Fine fuel moisture content, percent, of an FFMC (FWI 1 inverted).
inline double MoistureFromFfmc(double ffmc) {
    return kFfmcCoefficient * (101.0 - ffmc) / (59.5 + ffmc);
}

/// FFMC of a fine fuel moisture content (FWI 10).
inline double FfmcFromMoisture(double moisture) {
    return 59.5 * (250.0 - moisture) / (kFfmcCoefficient + moisture);
}

/// FFMC function of the ISI, ST-X-3 45 / FWI 25.
inline double FfmcFunction(double moisture) {
    return 91.9 * std::exp(-0.1386 * moisture) * (1.0 + std::pow(moisture, 5.31) / 4.93e7);
}

/// FBP wind function, ST-X-3 53 and 53a (km/h).
inline double FbpWindFunction(double windSpeed) {
    return windSpeed >= 40.0 ? 12.0 * (1.0 - std::exp(-0.0818 * (windSpeed - 28.0)))
                             : std::exp(0.05039 * windSpeed);
}

/// True for fuels without a crown layer, whose FMC (and D0) is 0.
inline bool HasNoFoliarMoisture(FuelCode code) {
    switch (code) {
    case FuelCode::D1: case FuelCode::D2: case FuelCode::S1: case FuelCode::S2: case FuelCode::S3:
    case FuelCode::O1a: case FuelCode::O1b:
        return true;
    default:
        return false;
    }
}

/// Crown base height, m: the override, the C-6 stand formula, or the fuel's default (ST-X-3 table 8).
double CrownBaseHeight(const FuelType& fuel);

/// Crown fuel load, kg/m²: the override or the fuel's default.
double CrownFuelLoad(const FuelType& fuel);

/// Crown fraction burned at surface spread rate `rss` above the critical `rso` (ST-X-3 58).
inline double CrownFractionBurned(double rss, double rso) {
    return rss > rso ? 1.0 - std::exp(-0.23 * (rss - rso)) : 0.0;
}

/// Crown fuel consumption, kg/m² (GLC-X-10 66a-66c).
inline double CrownFuelConsumption(const FuelType& fuel, double cfl, double cfb) {
    switch (fuel.code) {
    case FuelCode::M1: case FuelCode::M2: return fuel.percentConifer / 100.0 * cfl * cfb;
    case FuelCode::M3: case FuelCode::M4: return fuel.percentDeadFir / 100.0 * cfl * cfb;
    default: return cfl * cfb;
    }
}

}  // namespace caldrix::fbp
