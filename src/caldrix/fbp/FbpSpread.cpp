// Ashvale - caldrix fire-growth engine
// Head-fire evaluation of the FBP System (Forestry Canada Fire Danger Group 1992, ST-X-3, with the
// updates of Wotton, Alexander and Taylor 2009, GLC-X-10). Equation numbers are those reports'.
#include <array>
#include <cmath>
#include <numbers>

#include "caldrix/Fbp.h"
#include "fbp/FbpModel.h"

namespace caldrix {

namespace {

using fbp::kFfmcCoefficient;

constexpr double kPi = std::numbers::pi;
constexpr double kMinimumRos = 1e-6;  // every spread rate <= 0 becomes this (m/min)
constexpr double kMinimumSfc = 1e-6;  // every SFC <= 0 becomes this (kg/m²)

/// Per-fuel constants: RSI form a (1 - exp(-b ISI))^c (ST-X-3 26), buildup effect q and BUI0
/// (ST-X-3 54, table 7) and default CBH (m) and CFL (kg/m²) (table 8). For the mixedwoods a, b, c
/// are unused; for M-3/M-4 they are the 100 % dead-fir component (ST-X-3 29-32).
struct FuelConstants {
    double a, b, c, q, bui0, cbh, cfl;
};

constexpr std::array<FuelConstants, 18> kConstants{{
    {90.0, 0.0649, 4.5, 0.90, 72.0, 2.0, 0.75},    // C-1
    {110.0, 0.0282, 1.5, 0.70, 64.0, 3.0, 0.80},   // C-2
    {110.0, 0.0444, 3.0, 0.75, 62.0, 8.0, 1.15},   // C-3
    {110.0, 0.0293, 1.5, 0.80, 66.0, 4.0, 1.20},   // C-4
    {30.0, 0.0697, 4.0, 0.80, 56.0, 18.0, 1.20},   // C-5
    {30.0, 0.0800, 3.0, 0.80, 62.0, 7.0, 1.80},    // C-6 (surface RSI, ST-X-3 62)
    {45.0, 0.0305, 2.0, 0.85, 106.0, 10.0, 0.50},  // C-7
    {30.0, 0.0232, 1.6, 0.90, 32.0, 0.0, 0.0},     // D-1
    {6.0, 0.0232, 1.6, 0.90, 32.0, 0.0, 0.0},      // D-2: one fifth of D-1
    {0.0, 0.0, 0.0, 0.80, 50.0, 6.0, 0.80},        // M-1
    {0.0, 0.0, 0.0, 0.80, 50.0, 6.0, 0.80},        // M-2
    {120.0, 0.0572, 1.4, 0.80, 50.0, 6.0, 0.80},   // M-3
    {100.0, 0.0404, 1.48, 0.80, 50.0, 6.0, 0.80},  // M-4
    {190.0, 0.0310, 1.4, 1.0, 1.0, 0.0, 0.0},      // O-1a
    {250.0, 0.0350, 1.7, 1.0, 1.0, 0.0, 0.0},      // O-1b
    {75.0, 0.0297, 1.3, 0.75, 38.0, 0.0, 0.0},     // S-1
    {40.0, 0.0438, 1.7, 0.75, 63.0, 0.0, 0.0},     // S-2
    {55.0, 0.0829, 3.2, 0.75, 31.0, 0.0, 0.0},     // S-3
}};

const FuelConstants& ConstantsOf(FuelCode code) {
    return kConstants[static_cast<std::size_t>(code)];
}

const FuelConstants& kC2 = kConstants[static_cast<std::size_t>(FuelCode::C2)];
const FuelConstants& kD1 = kConstants[static_cast<std::size_t>(FuelCode::D1)];

/// ST-X-3 26.
inline double BasicRsi(double a, double b, double c, double isi) {
    return a * std::pow(1.0 - std::exp(-b * isi), c);
}

inline double Floored(double ros) {
    return ros > 0.0 ? ros : kMinimumRos;
}

/// Inversion of ST-X-3 26 for the slope-equivalent ISI (GLC-X-10 41a, 41b).
inline double InverseRsi(double ros, double a, double b, double c) {
    const double t = 1.0 - std::pow(ros / a, 1.0 / c);
    return t >= 0.01 ? std::log(t) / -b : std::log(0.01) / -b;
}

/// Grass curing factor (GLC-X-10 35a, 35b).
inline double CuringFactor(double curing) {
    return curing < 58.8 ? 0.005 * (std::exp(0.061 * curing) - 1.0) : 0.176 + 0.02 * (curing - 58.8);
}

/// Everything about one fuel and hour that does not change with the ISI of an evaluation.
using FuelState = SpreadBase;

/// Spread rate without the buildup effect (RSI) of every fuel but C-6, m/min (ST-X-3 26-36).
double InitialSpread(const FuelState& fuel, double isi) {
    const FuelConstants& k = ConstantsOf(fuel.fuel.code);
    switch (fuel.fuel.code) {
    case FuelCode::M1:
    case FuelCode::M2: {  // ST-X-3 27, 28
        const double c2 = Floored(BasicRsi(kC2.a, kC2.b, kC2.c, isi));
        const double d1 = Floored(BasicRsi(kD1.a, kD1.b, kD1.c, isi));
        const double deciduous = fuel.fuel.code == FuelCode::M2 ? 0.2 : 1.0;
        return fuel.conifer * c2 + deciduous * (1.0 - fuel.conifer) * d1;
    }
    case FuelCode::M3:
    case FuelCode::M4: {  // ST-X-3 29-32
        const double d1 = Floored(BasicRsi(kD1.a, kD1.b, kD1.c, isi));
        const double deciduous = fuel.fuel.code == FuelCode::M4 ? 0.2 : 1.0;
        return fuel.deadFir * BasicRsi(k.a, k.b, k.c, isi) + deciduous * (1.0 - fuel.deadFir) * d1;
    }
    case FuelCode::O1a:
    case FuelCode::O1b:  // ST-X-3 36 with the curing factor
        return BasicRsi(k.a, k.b, k.c, isi) * fuel.curingFactor;
    default:
        return BasicRsi(k.a, k.b, k.c, isi);
    }
}

struct Spread {
    double ros;
    double cfb;
};

/// Rate of spread (surface and crown) at an ISI with buildup effect `be`, ST-X-3 55-65.
Spread SpreadAt(const FuelState& fuel, double isi, double be) {
    Spread result{};
    if (fuel.fuel.code == FuelCode::C6) {
        const double rss = BasicRsi(30.0, 0.08, 3.0, isi) * be;                       // 62, 63
        const double rsc = 60.0 * (1.0 - std::exp(-0.0497 * isi)) * fuel.fme / 0.778;  // 64
        if (rsc > rss) {                                                                 // 65
            result.cfb = rss > fuel.rso ? 1.0 - std::exp(-0.23 * (rss - fuel.rso)) : 0.0;
            result.ros = rss + result.cfb * (rsc - rss);
        } else {
            result.ros = rss;
        }
    } else {
        const double rss = be * InitialSpread(fuel, isi);
        result.cfb = fbp::CrownFractionBurned(rss, fuel.rso);
        result.ros = rss;
    }
    if (fuel.cfl == 0.0) result.cfb = 0.0;
    result.ros = Floored(result.ros);
    return result;
}

/// Surface fuel consumption, kg/m², from the FFMC and the observed BUI (ST-X-3 9-25, GLC-X-10 9).
double SurfaceFuelConsumption(const FuelType& fuel, double ffmc, double bui) {
    double sfc = 0.0;
    switch (fuel.code) {
    case FuelCode::C1:
        sfc = ffmc > 84.0 ? 0.75 + 0.75 * std::sqrt(1.0 - std::exp(-0.23 * (ffmc - 84.0)))
                          : 0.75 - 0.75 * std::sqrt(1.0 - std::exp(-0.23 * (84.0 - ffmc)));
        break;
    case FuelCode::C2: case FuelCode::M3: case FuelCode::M4:
        sfc = 5.0 * (1.0 - std::exp(-0.0115 * bui));
        break;
    case FuelCode::C3: case FuelCode::C4:
        sfc = 5.0 * std::pow(1.0 - std::exp(-0.0164 * bui), 2.24);
        break;
    case FuelCode::C5: case FuelCode::C6:
        sfc = 5.0 * std::pow(1.0 - std::exp(-0.0149 * bui), 2.48);
        break;
    case FuelCode::C7:
        sfc = (ffmc > 70.0 ? 2.0 * (1.0 - std::exp(-0.104 * (ffmc - 70.0))) : 0.0) +
              1.5 * (1.0 - std::exp(-0.0201 * bui));
        break;
    case FuelCode::D1: case FuelCode::D2:
        sfc = 1.5 * (1.0 - std::exp(-0.0183 * bui));
        break;
    case FuelCode::M1: case FuelCode::M2: {
        const double pc = fuel.percentConifer / 100.0;
        sfc = pc * 5.0 * (1.0 - std::exp(-0.0115 * bui)) + (1.0 - pc) * 1.5 * (1.0 - std::exp(-0.0183 * bui));
        break;
    }
    case FuelCode::O1a: case FuelCode::O1b:
        sfc = fuel.grassFuelLoad;
        break;
    case FuelCode::S1:
        sfc = 4.0 * (1.0 - std::exp(-0.025 * bui)) + 4.0 * (1.0 - std::exp(-0.034 * bui));
        break;
    case FuelCode::S2:
        sfc = 10.0 * (1.0 - std::exp(-0.013 * bui)) + 6.0 * (1.0 - std::exp(-0.060 * bui));
        break;
    case FuelCode::S3:
        sfc = 12.0 * (1.0 - std::exp(-0.0166 * bui)) + 20.0 * (1.0 - std::exp(-0.0210 * bui));
        break;
    default:
        break;
    }
    return sfc > 0.0 ? sfc : kMinimumSfc;
}

/// The zero-wind rates that the slope-equivalent ISI inverts (GLC-X-10 41-43), at the zero-wind ISI.
void ZeroWindRates(FuelState& fuel, double isz) {
    const FuelConstants& k = ConstantsOf(fuel.fuel.code);
    switch (fuel.fuel.code) {
    case FuelCode::M1:
    case FuelCode::M2:
        fuel.zeroWind[0] = Floored(BasicRsi(kC2.a, kC2.b, kC2.c, isz));
        fuel.zeroWind[1] = Floored(BasicRsi(kD1.a, kD1.b, kD1.c, isz));
        break;
    case FuelCode::M3:
    case FuelCode::M4:
        fuel.zeroWind[0] = BasicRsi(k.a, k.b, k.c, isz);
        fuel.zeroWind[1] = Floored(BasicRsi(kD1.a, kD1.b, kD1.c, isz));
        break;
    case FuelCode::O1a:
    case FuelCode::O1b: {
        const double a = k.a * fuel.curingFactor;
        fuel.zeroWind[0] = a <= 0.0 ? 0.0 : BasicRsi(a, k.b, k.c, isz);
        break;
    }
    case FuelCode::C6:
        fuel.zeroWind[0] = SpreadAt(fuel, isz, 1.0).ros;
        break;
    default:
        fuel.zeroWind[0] = Floored(InitialSpread(fuel, isz));
        break;
    }
}

/// Slope-equivalent ISI (ISF) for a spread factor, from the zero-wind rates (GLC-X-10 41-43).
double SlopeEquivalentIsi(const FuelState& fuel, double sf) {
    const FuelConstants& k = ConstantsOf(fuel.fuel.code);
    switch (fuel.fuel.code) {
    case FuelCode::M1:
    case FuelCode::M2: {  // 42a: no 0.2 factor for M-2
        const double c2 = InverseRsi(sf * fuel.zeroWind[0], kC2.a, kC2.b, kC2.c);
        const double d1 = InverseRsi(sf * fuel.zeroWind[1], kD1.a, kD1.b, kD1.c);
        return fuel.conifer * c2 + (1.0 - fuel.conifer) * d1;
    }
    case FuelCode::M3:
    case FuelCode::M4: {  // 42b, 42c: no 0.2 factor for M-4
        const double fir = InverseRsi(sf * fuel.zeroWind[0], k.a, k.b, k.c);
        const double d1 = InverseRsi(sf * fuel.zeroWind[1], kD1.a, kD1.b, kD1.c);
        return fuel.deadFir * fir + (1.0 - fuel.deadFir) * d1;
    }
    case FuelCode::O1a:
    case FuelCode::O1b: {  // 43a, 43b
        const double a = k.a * fuel.curingFactor;
        if (a <= 0.0) return 0.0;  // fully uncured grass: no spread, no slope effect
        return InverseRsi(sf * fuel.zeroWind[0], a, k.b, k.c);
    }
    case FuelCode::C6:  // the full C-6 rate with crowning, inverted with the surface form
        return InverseRsi(sf * fuel.zeroWind[0], 30.0, 0.08, 3.0);
    default:
        return InverseRsi(sf * fuel.zeroWind[0], k.a, k.b, k.c);
    }
}

}  // namespace

namespace fbp {

double CrownBaseHeight(const FuelType& fuel) {
    if (fuel.code == FuelCode::NonFuel || IsSeasonal(fuel.code)) return 0.0;
    if (fuel.crownBaseHeight > 0.0) return fuel.crownBaseHeight;
    double cbh = ConstantsOf(fuel.code).cbh;
    if (fuel.code == FuelCode::C6 && fuel.standDensity > 0.0 && fuel.standHeight > 0.0) {
        cbh = -11.2 + 1.06 * fuel.standHeight + 0.0017 * fuel.standDensity;
    }
    return cbh < 0.0 ? 1e-7 : cbh;
}

double CrownFuelLoad(const FuelType& fuel) {
    if (fuel.code == FuelCode::NonFuel || IsSeasonal(fuel.code)) return 0.0;
    if (fuel.crownFuelLoad > 0.0) return fuel.crownFuelLoad;
    return ConstantsOf(fuel.code).cfl;
}

}  // namespace fbp

std::string_view FireTypeCode(FireType type) {
    switch (type) {
    case FireType::Surface: return "S";
    case FireType::Intermittent: return "I";
    case FireType::Crown: return "C";
    default: return "NA";
    }
}

namespace {
// Azimuth, radians, that a wind from `direction` (degrees) blows to.
double WindAzimuth(double direction) {
    double waz = direction * kPi / 180.0 + kPi;
    if (waz > 2.0 * kPi) waz -= 2.0 * kPi;
    return waz;
}
}  // namespace

SpreadBase PrepareSpread(const FuelType& input, const SpreadConditions& conditions) {
    const FuelType fuel = ResolveGreenUp(input, true);
    FuelState state{};
    state.fuel = fuel;
    if (fuel.code == FuelCode::NonFuel) return state;
    const double ffmc = conditions.ffmc;
    state.conifer = fuel.percentConifer / 100.0;
    state.deadFir = fuel.percentDeadFir / 100.0;
    state.curingFactor = CuringFactor(fuel.curing);
    state.cbh = fbp::CrownBaseHeight(fuel);
    state.cfl = fbp::CrownFuelLoad(fuel);
    state.fmc = fbp::HasNoFoliarMoisture(fuel.code) ? 0.0 : conditions.fmc;
    state.sfc = SurfaceFuelConsumption(fuel, ffmc, conditions.bui);
    state.csi = 0.001 * std::pow(state.cbh, 1.5) * std::pow(460.0 + 25.9 * state.fmc, 1.5);  // 56
    state.rso = state.csi / (300.0 * state.sfc);                                               // 57
    if (fuel.code == FuelCode::C6) {
        state.fme = 1000.0 * std::pow(1.5 - 0.00275 * state.fmc, 4.0) / (460.0 + 25.9 * state.fmc);  // 61
    }
    // Buildup effect on the BUI after the switch (ST-X-3 54); SFC kept the observed BUI.
    const double bui = conditions.buiEffect ? conditions.bui : 0.0;
    const FuelConstants& k = ConstantsOf(fuel.code);
    state.be = bui > 0.0 && k.q != 1.0 ? std::exp(50.0 * std::log(k.q) * (1.0 / bui - 1.0 / k.bui0)) : 1.0;
    state.ff = fbp::FfmcFunction(fbp::MoistureFromFfmc(ffmc));  // ST-X-3 45
    const double waz = WindAzimuth(conditions.windDirection);
    state.windDirection = conditions.windDirection;
    state.sinWindAzimuth = std::sin(waz);
    state.cosWindAzimuth = std::cos(waz);
    if (ffmc > 0.0) {
        ZeroWindRates(state, 0.208 * state.ff);
    }
    return state;
}

SpreadBehaviour ComputeSpread(const FuelType& fuel, const SpreadConditions& conditions) {
    return ComputeSpread(PrepareSpread(fuel, conditions), conditions);
}

SpreadBehaviour ComputeSpread(const SpreadBase& state, const SpreadConditions& conditions) {
    const FuelType& fuel = state.fuel;
    SpreadBehaviour out;
    if (fuel.code == FuelCode::NonFuel) return out;

    const double ffmc = conditions.ffmc;
    const double ws = conditions.windSpeed;
    const double be = state.be;

    // Wind azimuth (blowing TO) and uphill azimuth, radians.
    const double waz = WindAzimuth(conditions.windDirection);
    double saz = conditions.aspect * kPi / 180.0 + kPi;
    if (saz > 2.0 * kPi) saz -= 2.0 * kPi;

    const double ff = state.ff;
    const double slope = conditions.slope;
    // 39 (exactly 1 on flat ground, without the powers)
    const double sf = slope >= 70.0 ? 10.0 : slope == 0.0 ? 1.0 : std::exp(3.533 * std::pow(slope / 100.0, 1.2));
    double wsv = ws;
    double raz = waz;
    if (slope > 0.0 && ffmc > 0.0) {
        const double isf = SlopeEquivalentIsi(state, sf);
        double wse = 0.0;
        if (isf > 0.0) {
            wse = std::log(isf / (0.208 * ff)) / 0.05039;  // GLC-X-10 44a
            if (wse > 40.0) {
                wse = isf < 0.999 * 2.496 * ff ? 28.0 - std::log(1.0 - isf / (2.496 * ff)) / 0.0818  // 44b
                                               : 112.45;                                          // 44c
            }
        }
        // Net effective wind vector, ST-X-3 47-51.
        const bool baseWind = conditions.windDirection == state.windDirection;
        const double sinWaz = baseWind ? state.sinWindAzimuth : std::sin(waz);
        const double cosWaz = baseWind ? state.cosWindAzimuth : std::cos(waz);
        const double wsx = ws * sinWaz + wse * std::sin(saz);
        const double wsy = ws * cosWaz + wse * std::cos(saz);
        wsv = std::sqrt(wsx * wsx + wsy * wsy);
        if (wsv > 0.0) {
            raz = std::acos(wsy / wsv);
            if (wsx < 0.0) raz = 2.0 * kPi - raz;
        }
    }

    const double isi = conditions.isi > 0.0 ? conditions.isi : 0.208 * fbp::FbpWindFunction(wsv) * ff;

    // Fire shape (ST-X-3 79; GLC-X-10 80a, 80b).
    double lb;
    if (fuel.code == FuelCode::O1a || fuel.code == FuelCode::O1b) {
        lb = wsv >= 1.0 ? 1.1 * std::pow(wsv, 0.464) : 1.0;
    } else {
        lb = 1.0 + 8.729 * std::pow(1.0 - std::exp(-0.030 * wsv), 2.155);
    }

    double razDegrees = raz * 180.0 / kPi;
    if (razDegrees >= 360.0) razDegrees -= 360.0;
    if (razDegrees < 0.0) razDegrees += 360.0;

    out.isi = isi;
    out.wsv = wsv;
    out.raz = razDegrees;
    out.lb = lb;
    out.be = be;
    out.sf = sf;
    out.fmc = state.fmc;
    out.csi = state.csi;
    out.rso = state.rso;

    // D-2 green aspen does not burn below BUI 80 (BUI thresholding).
    if (fuel.code == FuelCode::D2 && conditions.bui < 80.0) {
        out.sfc = 0.0;
        out.fireType = FireType::Surface;
        return out;
    }

    const Spread head = SpreadAt(state, isi, be);
    out.ros = head.ros;
    out.cfb = head.cfb;
    out.sfc = state.sfc;
    out.cfc = fbp::CrownFuelConsumption(fuel, state.cfl, head.cfb);
    out.tfc = out.sfc + out.cfc;                // 67
    out.hfi = 300.0 * out.tfc * out.ros;        // 69
    out.fireType = head.cfb < 0.1 ? FireType::Surface : head.cfb >= 0.9 ? FireType::Crown : FireType::Intermittent;

    // Back fire at the back-wind ISI, always the exponential wind function (ST-X-3 74-77).
    const double bisi = 0.208 * std::exp(-0.05039 * wsv) * ff;
    out.bros = SpreadAt(state, bisi, be).ros;
    out.fros = (out.ros + out.bros) / (2.0 * lb);  // 89
    return out;
}

double AccelerationConstant(FuelCode code, double cfb) {
    switch (code) {
    case FuelCode::C1: case FuelCode::D1: case FuelCode::D2: case FuelCode::D1D2:
    case FuelCode::S1: case FuelCode::S2: case FuelCode::S3: case FuelCode::O1a: case FuelCode::O1b:
        return 0.115;
    default:  // ST-X-3 72; a surface fire (CFB 0) gives 0.115 exactly
        return cfb == 0.0 ? 0.115 : 0.115 - 18.8 * std::pow(cfb, 2.5) * std::exp(-8.0 * cfb);
    }
}

ElapsedSpread SpreadAfterIgnition(FuelCode code, const SpreadBehaviour& steady, double minutes) {
    const double alpha = AccelerationConstant(code, steady.cfb);
    const double growth = 1.0 - std::exp(-alpha * minutes);
    ElapsedSpread out;
    out.ros = steady.ros * growth;                 // ST-X-3 70
    out.bros = steady.bros * growth;
    out.lb = (steady.lb - 1.0) * growth + 1.0;     // GLC-X-10 81
    out.fros = (out.ros + out.bros) / (2.0 * out.lb);
    return out;
}

double SpreadRateAtAngle(double ros, double lb, double angleFromHead) {
    const double e = std::sqrt(1.0 - 1.0 / (lb * lb));
    return ros * (1.0 - e) / (1.0 - e * std::cos(angleFromHead * kPi / 180.0));
}

}  // namespace caldrix
