// Ashvale - caldrix fire-growth engine
// The complete FBP prediction: foliar moisture, head fire, and the flank, back and angle outputs.
#include <cmath>

#include "caldrix/Fbp.h"
#include "fbp/FbpModel.h"

namespace caldrix {

FoliarMoisture ComputeFoliarMoisture(double latitude, double longitude, double elevation, int julianDay,
                                     double d0) {
    if (longitude > 180.0) longitude -= 180.0;
    longitude = std::fabs(longitude);  // degrees west, as the equations expect
    FoliarMoisture out;
    if (d0 > 0.0) {
        out.d0 = d0;  // given: used as is
    } else if (elevation <= 0.0) {
        const double latn = 46.0 + 23.4 * std::exp(-0.0360 * (150.0 - longitude));  // ST-X-3 1
        out.d0 = std::nearbyint(151.0 * latitude / latn);                           // 2, half to even
    } else {
        const double latn = 43.0 + 33.7 * std::exp(-0.0351 * (150.0 - longitude));          // 3
        out.d0 = std::nearbyint(142.1 * latitude / latn + 0.0172 * elevation);              // 4
    }
    const double nd = std::fabs(julianDay - out.d0);  // 5
    if (nd < 30.0) {
        out.fmc = 85.0 + 0.0189 * nd * nd;                  // 6
    } else if (nd < 50.0) {
        out.fmc = 32.9 + 3.17 * nd - 0.0288 * nd * nd;      // 7
    } else {
        out.fmc = 120.0;                                    // 8
    }
    return out;
}

namespace {

/// Time to crown fire initiation, minutes, at spread rate `ros` with its own CFB.
double TimeToCrown(double ros, double rso, double cfb) {
    const double a = 0.115 - 18.8 * std::pow(cfb, 2.5) * std::exp(-8.0 * cfb);
    const double ratio = 1.0 - rso / ros;
    return ratio > 0.0 ? std::log(ratio) / -a : 0.0;
}

}  // namespace

FbpPrediction Predict(const FbpRequest& request) {
    const FuelType fuel = ResolveGreenUp(request.fuel, true);
    FbpPrediction out;
    if (fuel.code == FuelCode::NonFuel) {  // no fire: every output 0, fire type "NA"
        out.head.lb = out.head.be = out.head.sf = out.lbt = 0.0;
        return out;
    }

    const FoliarMoisture foliar = ComputeFoliarMoisture(request.latitude, request.longitude, request.elevation,
                                                        request.julianDay, request.d0);
    const bool noFoliage = fbp::HasNoFoliarMoisture(fuel.code);
    out.d0 = noFoliage ? 0.0 : foliar.d0;
    SpreadConditions conditions;
    conditions.ffmc = request.ffmc;
    conditions.bui = request.bui;
    conditions.windSpeed = request.windSpeed;
    conditions.windDirection = request.windDirection;
    conditions.slope = request.slope;
    conditions.aspect = request.aspect;
    conditions.fmc = request.fmc > 0.0 ? request.fmc : foliar.fmc;
    conditions.buiEffect = request.buiEffect;
    conditions.isi = request.isi;
    out.head = ComputeSpread(fuel, conditions);
    const SpreadBehaviour& head = out.head;

    // Crown fraction burned of the flank, back and theta fires: the threshold of ST-X-3 58 at their
    // own rates (none for C-6, whose crowning follows its own rule, nor for fuels without a crown).
    const double cfl = fbp::CrownFuelLoad(fuel);
    const bool crownless = cfl == 0.0 || fuel.code == FuelCode::C6;
    auto cfbAt = [&](double ros) { return crownless ? 0.0 : fbp::CrownFractionBurned(ros, head.rso); };
    auto tfcAt = [&](double cfb) { return head.sfc + fbp::CrownFuelConsumption(fuel, cfl, cfb); };

    out.fcfb = cfbAt(head.fros);
    out.bcfb = cfbAt(head.bros);
    out.ftfc = tfcAt(out.fcfb);
    out.btfc = tfcAt(out.bcfb);
    out.ffi = 300.0 * out.ftfc * head.fros;
    out.bfi = 300.0 * out.btfc * head.bros;

    // Spread at the bearing theta, measured from the head direction.
    const double angle = request.theta - head.raz;
    out.tros = SpreadRateAtAngle(head.ros, head.lb, angle);
    out.tcfb = cfbAt(out.tros);
    out.ttfc = tfcAt(out.tcfb);
    out.tfi = 300.0 * out.ttfc * out.tros;

    // Elapsed time (ST-X-3 70-72, GLC-X-10 81).
    const double minutes = request.hours * 60.0;
    if (request.acceleration) {
        const ElapsedSpread elapsed = SpreadAfterIgnition(fuel.code, head, minutes);
        const double alpha = AccelerationConstant(fuel.code, head.cfb);
        out.hrost = elapsed.ros;
        out.brost = elapsed.bros;
        out.lbt = elapsed.lb;
        out.frost = elapsed.fros;
        const double travel = minutes + std::exp(-alpha * minutes) / alpha - 1.0 / alpha;  // 71
        out.dh = head.ros * travel;
        out.db = head.bros * travel;
    } else {
        out.hrost = head.ros;
        out.brost = head.bros;
        out.lbt = head.lb;
        out.frost = head.fros;
        out.dh = head.ros * minutes;
        out.db = head.bros * minutes;
    }
    out.df = (out.dh + out.db) / (2.0 * out.lbt);
    out.trost = SpreadRateAtAngle(out.hrost, out.lbt, angle);

    out.ti = TimeToCrown(head.ros, head.rso, head.cfb);
    out.fti = TimeToCrown(head.fros, head.rso, out.fcfb);
    out.bti = TimeToCrown(head.bros, head.rso, out.bcfb);
    out.tti = TimeToCrown(out.tros, head.rso, out.tcfb);
    return out;
}

}  // namespace caldrix
