// Ashvale - caldrix fire-growth engine
// Diurnal curves of temperature and wind from daily minima and maxima, in the form of Beck and
// Trevitt (1989) as the Canadian Forest Service's next-generation FWI code writes it; sunrise and
// sunset by the NOAA solar-position approximation.
#include "caldrix/Diurnal.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace caldrix {

namespace {
constexpr double kPi = std::numbers::pi;
constexpr double kDegree = kPi / 180.0;
}  // namespace

SunTimes ComputeSunTimes(int year, int dayOfYear, double latitude, double longitude, double utcOffsetHours) {
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    const double days = leap ? 366.0 : 365.0;
    const double g = 2.0 * kPi * (dayOfYear - 1) / days;  // fractional year, radians
    const double eqtime = 229.18 * (0.000075 + 0.001868 * std::cos(g) - 0.032077 * std::sin(g) -
                                    0.014615 * std::cos(2 * g) - 0.040849 * std::sin(2 * g));  // minutes
    const double decl = 0.006918 - 0.399912 * std::cos(g) + 0.070257 * std::sin(g) - 0.006758 * std::cos(2 * g) +
                        0.000907 * std::sin(2 * g) - 0.002697 * std::cos(3 * g) + 0.00148 * std::sin(3 * g);
    const double phi = latitude * kDegree;
    double x = std::cos(90.833 * kDegree) / (std::cos(phi) * std::cos(decl)) - std::tan(phi) * std::tan(decl);
    x = std::clamp(x, -1.0, 1.0);
    const double h = std::acos(x) / kDegree;  // hour angle, degrees
    SunTimes sun;
    sun.sunrise = (720.0 - 4.0 * (longitude + h) - eqtime) / 60.0 + utcOffsetHours;
    sun.sunset = (720.0 - 4.0 * (longitude - h) - eqtime) / 60.0 + utcOffsetHours;
    return sun;
}

namespace {

/// The rising sine of a day at clock hour t (between its minimum and its sunset).
double Rising(const DiurnalDay& day, const DiurnalParameters& curve, double t) {
    const double tMin = day.sun.sunrise + curve.alpha;
    const double tMax = day.sun.SolarNoon() + curve.beta;
    const double span = tMax - tMin;
    if (span <= 0.0) return day.maximum;
    return day.minimum + (day.maximum - day.minimum) * std::sin(kPi / 2.0 * (t - tMin) / span);
}

/// The evening fall after `evening`'s sunset towards `next`'s minimum, at hours `t` after
/// `evening`'s midnight (t may exceed 24 for the small hours of the next day).
double Falling(const DiurnalDay& evening, const DiurnalDay& next, const DiurnalParameters& curve, double t) {
    const double sunset = evening.sun.sunset;
    const double valueAtSunset = Rising(evening, curve, sunset);
    const double nextMin = next.sun.sunrise + curve.alpha;
    const double night = 24.0 - sunset + nextMin;
    if (night <= 0.0) return next.minimum;
    return next.minimum + (valueAtSunset - next.minimum) * std::exp(curve.gamma * (t - sunset) / night);
}

}  // namespace

std::array<double, 24> DiurnalHours(const DiurnalDay& yesterday, const DiurnalDay& today, const DiurnalDay& tomorrow,
                                    const DiurnalParameters& curve) {
    std::array<double, 24> hours{};
    const double tMin = today.sun.sunrise + curve.alpha;
    for (int hour = 0; hour < 24; ++hour) {
        const double t = hour;
        if (t < tMin) {
            hours[static_cast<std::size_t>(hour)] = Falling(yesterday, today, curve, t + 24.0);
        } else if (t <= today.sun.sunset) {
            hours[static_cast<std::size_t>(hour)] = Rising(today, curve, t);
        } else {
            hours[static_cast<std::size_t>(hour)] = Falling(today, tomorrow, curve, t);
        }
    }
    return hours;
}

namespace {
constexpr double kMagnusB = 17.625;
constexpr double kMagnusC = 243.04;  // °C
}  // namespace

double DewPoint(double temperature, double relativeHumidity) {
    const double rh = std::clamp(relativeHumidity, 1e-6, 100.0);
    const double gammaValue = std::log(rh / 100.0) + kMagnusB * temperature / (kMagnusC + temperature);
    return kMagnusC * gammaValue / (kMagnusB - gammaValue);
}

double RelativeHumidityFromDewPoint(double temperature, double dewPoint) {
    const double rh = 100.0 * std::exp(kMagnusB * dewPoint / (kMagnusC + dewPoint) -
                                       kMagnusB * temperature / (kMagnusC + temperature));
    return std::clamp(rh, 0.0, 100.0);
}

}  // namespace caldrix
