// Ashvale - caldrix fire-growth engine
#pragma once

#include <cmath>

#include "growth/CellModel.h"

namespace caldrix::growth {

/// Speed, m/min, at which the fire front of a point-ignited elliptical fire moves along the ray of
/// compass bearing (sinTheta east, cosTheta north) from the ignition: the distance from the
/// origin to the point where the ray meets the FBP ellipse (head rate ROS, back rate BROS,
/// length-to-breadth LB, centre (ROS - BROS)/2 ahead of the origin along RAZ) per unit time.
/// It gives ROS along RAZ and BROS opposite it. `factor` (0-1] is the acceleration 1 - exp(-alpha t)
/// of a young point-ignited fire: ROS and BROS are scaled by it and LB becomes (LB - 1) factor + 1.
inline double EllipseRaySpeed(const CellRates& rates, double sinTheta, double cosTheta, double factor = 1.0) {
    const double ros = static_cast<double>(rates.ros) * factor;
    const double bros = static_cast<double>(rates.bros) * factor;
    const double a = 0.5 * (ros + bros);
    if (!(a > 0.0)) {
        return 0.0;
    }
    const double lb = factor == 1.0 ? static_cast<double>(rates.lb) : (rates.lb - 1.0) * factor + 1.0;
    const double c = 0.5 * (ros - bros);
    const double cosRaz = rates.cosRaz, sinRaz = rates.sinRaz;
    const double u = cosTheta * cosRaz + sinTheta * sinRaz;  // cos(theta - RAZ)
    const double v = sinTheta * cosRaz - cosTheta * sinRaz;  // sin(theta - RAZ)
    const double ia2 = 1.0 / (a * a);
    const double ib2 = lb * lb * ia2;
    const double qa = u * u * ia2 + v * v * ib2;
    const double qb = u * c * ia2;
    const double qc = c * c * ia2 - 1.0;
    const double disc = qb * qb - qa * qc;
    return (qb + std::sqrt(disc > 0.0 ? disc : 0.0)) / qa;
}

/// The point of the FBP ellipse grown for one minute from the origin (metres east and north) whose
/// outward normal is (nx, ny), a unit vector: a straight front of that normal moves by it each minute.
inline void EllipseSupportPoint(const CellRates& rates, double nx, double ny, double& x, double& y) {
    const double a = 0.5 * (static_cast<double>(rates.ros) + rates.bros), b = a / rates.lb;
    const double c = 0.5 * (static_cast<double>(rates.ros) - rates.bros);
    const double ux = rates.sinRaz, uy = rates.cosRaz;  // towards the head
    const double nu = nx * ux + ny * uy, nv = -nx * uy + ny * ux;
    const double support = std::sqrt(a * a * nu * nu + b * b * nv * nv);
    const double su = c + (support > 0.0 ? a * a * nu / support : 0.0);
    const double sv = support > 0.0 ? b * b * nv / support : 0.0;
    x = su * ux - sv * uy;
    y = su * uy + sv * ux;
}

/// Fire behaviour of a front that moves at `speed` in some direction through a cell of these head
/// rates (the FBP System's outputs at an angle): crown fraction burned from the critical surface
/// spread rate, crown and total fuel consumption, and Byram's intensity 300 x TFC x ROS.
struct DirectionalBehaviour {
    double cfb = 0.0, cfc = 0.0, tfc = 0.0, intensity = 0.0;
};

inline DirectionalBehaviour BehaviourAtSpeed(const CellRates& rates, double speed) {
    DirectionalBehaviour out;
    if (speed >= 0.999 * rates.ros) {
        out.cfb = rates.cfb;
        out.cfc = rates.cfc;
    } else if (rates.cfb > 0.0f && speed > rates.rso) {
        const double crownLoad = static_cast<double>(rates.cfc) / rates.cfb;  // CFL, kg/m²
        out.cfb = 1.0 - std::exp(-0.23 * (speed - rates.rso));
        out.cfc = out.cfb * crownLoad;
    }
    out.tfc = rates.sfc + out.cfc;
    out.intensity = 300.0 * out.tfc * speed;
    return out;
}

}  // namespace caldrix::growth
