// Ashvale - caldrix fire-growth engine
#pragma once

#include <string_view>

#include "caldrix/FuelCode.h"

namespace caldrix {

/// Fire type of the FBP System by crown fraction burned.
enum class FireType : unsigned char {
    None,          ///< non-fuel: no fire ("NA")
    Surface,       ///< CFB < 0.1 ("S")
    Intermittent,  ///< 0.1 <= CFB < 0.9 ("I")
    Crown,         ///< CFB >= 0.9 ("C")
};

/// "NA", "S", "I" or "C".
std::string_view FireTypeCode(FireType type);

/// Foliar moisture content and the date of its minimum (ST-X-3 1-8).
struct FoliarMoisture {
    double fmc = 0.0;  ///< percent
    double d0 = 0.0;   ///< day of year of minimum FMC
};

/// FMC for a location and day. latitude in degrees north; longitude in degrees (its absolute value
/// is used, so 120 W may be given as -120 or 120; values above 180 have 180 taken off first);
/// elevation in m (<= 0: not known, ST-X-3 1-2 instead of 3-4); julianDay 1-366; d0 > 0 is a given
/// date of minimum FMC (used as is), otherwise it is computed and rounded half to even.
/// Cheap enough per day, but not meant per cell: compute it once per day and location.
FoliarMoisture ComputeFoliarMoisture(double latitude, double longitude, double elevation, int julianDay,
                                     double d0 = 0.0);

/// The weather and terrain of one head-fire evaluation.
struct SpreadConditions {
    double ffmc = 0.0;           ///< Fine Fuel Moisture Code
    double bui = 0.0;            ///< Buildup Index (as observed; the BUI effect switch is below)
    double windSpeed = 0.0;      ///< 10-m open wind speed, km/h
    double windDirection = 0.0;  ///< compass degrees the wind blows FROM
    double slope = 0.0;          ///< ground slope, percent (rise / run x 100)
    double aspect = 0.0;         ///< compass degrees the slope faces (downslope direction)
    double fmc = 0.0;            ///< foliar moisture content, percent (ComputeFoliarMoisture)
    bool buiEffect = true;       ///< false: buildup effect BE = 1 (surface fuel consumption keeps the BUI)
    double isi = 0.0;            ///< > 0: use this head-fire ISI instead of computing it
};

/// Steady-state head-fire behaviour and fire shape (no acceleration).
struct SpreadBehaviour {
    double ros = 0.0;   ///< head rate of spread, m/min
    double bros = 0.0;  ///< back rate of spread, m/min
    double fros = 0.0;  ///< flank rate of spread, m/min
    double lb = 1.0;    ///< length-to-breadth ratio
    double raz = 0.0;   ///< azimuth the head fire travels TO, compass degrees [0, 360)
    double hfi = 0.0;   ///< head fire intensity, kW/m
    double cfb = 0.0;   ///< crown fraction burned, 0-1
    double sfc = 0.0;   ///< surface fuel consumption, kg/m²
    double cfc = 0.0;   ///< crown fuel consumption, kg/m²
    double tfc = 0.0;   ///< total fuel consumption, kg/m²
    double isi = 0.0;   ///< head-fire ISI (net of wind and slope)
    double wsv = 0.0;   ///< net effective wind speed, km/h
    double rso = 0.0;   ///< critical surface spread rate for crowning, m/min
    double csi = 0.0;   ///< critical surface intensity for crowning, kW/m
    double be = 1.0;    ///< buildup effect
    double sf = 1.0;    ///< slope factor
    double fmc = 0.0;   ///< FMC used (0 for fuels without a crown: D-1, D-2, S-1..S-3, O-1)
    FireType fireType = FireType::None;
};

/// One FBP head-fire evaluation: ROS, BROS, FROS, LB, RAZ, HFI, CFB, SFC, CFC, TFC, ISI, WSV and
/// the fire type. A seasonal fuel code is taken as its green type (resolve green-up first with
/// ResolveGreenUp). Non-fuel gives zeros and FireType::None; D-2 does not spread below BUI 80.
/// Pure and thread-safe; this is the function the grower calls per cell and hour and the one the
/// `fbp` calculator uses.
SpreadBehaviour ComputeSpread(const FuelType& fuel, const SpreadConditions& conditions);

/// The part of an evaluation that depends on the fuel and on the FFMC, BUI, FMC and BUI switch of
/// the conditions only, not on slope, aspect or wind: what the grower keeps per fuel and hour, so
/// that each cell of that hour pays only for its own terrain and wind. Made by PrepareSpread.
struct SpreadBase {
    FuelType fuel;                 ///< green-up resolved
    double conifer = 0.0, deadFir = 0.0, curingFactor = 0.0;
    double cbh = 0.0, cfl = 0.0, fmc = 0.0, sfc = 0.0, csi = 0.0, rso = 0.0, fme = 0.0;
    double be = 1.0;               ///< buildup effect
    double ff = 0.0;               ///< FFMC function of the ISI
    double zeroWind[2] = {0.0, 0.0};  ///< rates at the zero-wind ISI that the slope equivalent inverts
    /// The wind direction of the conditions it was made for and the sine and cosine of the azimuth
    /// the wind blows to: the same for every cell of an hour without wind grids.
    double windDirection = 0.0, sinWindAzimuth = 0.0, cosWindAzimuth = 1.0;
};
SpreadBase PrepareSpread(const FuelType& fuel, const SpreadConditions& conditions);

/// ComputeSpread from a base made for the same fuel, FFMC, BUI, FMC and BUI switch: the same
/// result, bit for bit.
SpreadBehaviour ComputeSpread(const SpreadBase& base, const SpreadConditions& conditions);

/// Acceleration constant alpha, 1/min (ST-X-3 72) from the head-fire CFB: 0.115 for the open and
/// closed fuels (C-1, D-1, D-2, S-1..S-3, O-1), 0.115 - 18.8 CFB^2.5 exp(-8 CFB) for the others.
double AccelerationConstant(FuelCode code, double cfb);

/// Rates of a point-ignited fire `minutes` after ignition (ST-X-3 70, GLC-X-10 81).
struct ElapsedSpread {
    double ros = 0.0;   ///< HROSt, m/min
    double bros = 0.0;  ///< BROSt, m/min
    double fros = 0.0;  ///< FROSt, m/min
    double lb = 1.0;    ///< LBt
};

/// Accelerating point-source fire: the steady-state rates scaled by 1 - exp(-alpha t).
ElapsedSpread SpreadAfterIgnition(FuelCode code, const SpreadBehaviour& steady, double minutes);

/// Spread rate, m/min, in a direction `angleFromHead` degrees away from the head direction for an
/// elliptical fire whose ignition is at the rear focus (head rate ros, length-to-breadth lb):
/// ros (1 - E) / (1 - E cos angle), E = sqrt(1 - 1/lb²).
double SpreadRateAtAngle(double ros, double lb, double angleFromHead);

/// Inputs of one complete FBP prediction (the `fbp` calculator's row, already screened).
struct FbpRequest {
    FuelType fuel;
    double ffmc = 90.0;
    double bui = 60.0;
    double windSpeed = 10.0;      ///< km/h
    double windDirection = 0.0;   ///< degrees FROM
    double slope = 0.0;           ///< percent
    double aspect = 0.0;          ///< degrees the slope faces
    double latitude = 55.0;       ///< degrees
    double longitude = -120.0;    ///< degrees (absolute value used)
    double elevation = 0.0;       ///< m, 0 = not known
    int julianDay = 180;          ///< Dj
    double d0 = 0.0;              ///< 0 = compute
    double fmc = 0.0;             ///< 0 = compute
    double hours = 0.0;           ///< time since ignition, hours
    bool acceleration = false;    ///< true = point ignition
    double theta = 0.0;           ///< bearing of the TROS outputs, degrees
    bool buiEffect = true;
    double isi = 0.0;             ///< 0 = compute
};

/// Every output of one complete FBP prediction (units as SpreadBehaviour; times in minutes,
/// distances in m).
struct FbpPrediction {
    SpreadBehaviour head;
    double d0 = 0.0;
    double lbt = 1.0, hrost = 0.0, frost = 0.0, brost = 0.0;
    double fcfb = 0.0, bcfb = 0.0, ffi = 0.0, bfi = 0.0, ftfc = 0.0, btfc = 0.0;
    double ti = 0.0, fti = 0.0, bti = 0.0;
    double dh = 0.0, db = 0.0, df = 0.0;
    double tros = 0.0, trost = 0.0, tcfb = 0.0, tfi = 0.0, ttfc = 0.0, tti = 0.0;
};

/// The complete prediction: FMC from the date and place, the head fire of ComputeSpread, then the
/// flank, back and theta outputs, acceleration, distances and times to crowning.
FbpPrediction Predict(const FbpRequest& request);

}  // namespace caldrix
