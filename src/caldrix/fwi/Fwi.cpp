// Ashvale - caldrix fire-growth engine
// The Canadian Forest Fire Weather Index System. Daily equations of Van Wagner and Pickett (1985),
// Equations and FORTRAN program for the Canadian Forest Fire Weather Index System, For. Tech. Rep. 33
// (equation numbers are theirs), with the exact FFMC coefficient 250 x 59.5 / 101; the hourly FFMC
// of Van Wagner (1977) as the Canadian Forest Service updated it.
#include "caldrix/Fwi.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "fbp/FbpModel.h"

namespace caldrix {

namespace {

using fbp::kFfmcCoefficient;

/// Effective day length Le, hours, for the DMC by latitude band and month.
constexpr std::array<std::array<double, 12>, 5> kDmcDayLength{{
    {6.5, 7.5, 9.0, 12.8, 13.9, 13.9, 12.4, 10.9, 9.4, 8.0, 7.0, 6.0},     // LAT > 30 (and default)
    {7.9, 8.4, 8.9, 9.5, 9.9, 10.2, 10.1, 9.7, 9.1, 8.6, 8.1, 7.8},        // 10 < LAT <= 30
    {9.0, 9.0, 9.0, 9.0, 9.0, 9.0, 9.0, 9.0, 9.0, 9.0, 9.0, 9.0},          // -10 < LAT <= 10
    {10.1, 9.6, 9.1, 8.5, 8.1, 7.8, 7.9, 8.3, 8.9, 9.4, 9.9, 10.2},        // -30 < LAT <= -10
    {11.5, 10.5, 9.2, 7.9, 6.8, 6.2, 6.5, 7.4, 8.7, 10.0, 11.2, 11.8},     // -90 <= LAT <= -30
}};

/// Day-length adjustment Lf for the DC by latitude band and month.
constexpr std::array<std::array<double, 12>, 3> kDcDayLength{{
    {-1.6, -1.6, -1.6, 0.9, 3.8, 5.8, 6.4, 5.0, 2.4, 0.4, -1.6, -1.6},    // LAT > 20 (and default)
    {1.4, 1.4, 1.4, 1.4, 1.4, 1.4, 1.4, 1.4, 1.4, 1.4, 1.4, 1.4},          // -20 < LAT <= 20
    {6.4, 5.0, 2.4, 0.4, -1.6, -1.6, -1.6, -1.6, -1.6, 0.9, 3.8, 5.8},    // LAT <= -20
}};

std::size_t MonthIndex(int month) {
    return static_cast<std::size_t>(std::clamp(month, 1, 12) - 1);
}

double CappedHumidity(double rh) {
    return rh >= 100.0 ? 99.9999 : rh;
}

/// Equilibrium moisture contents for drying and wetting (FWI 4, 5).
struct Equilibrium {
    double drying, wetting;
};

Equilibrium EquilibriumMoisture(double temperature, double rh) {
    const double common = 0.18 * (21.1 - temperature) * (1.0 - std::exp(-0.115 * rh));
    return {0.942 * std::pow(rh, 0.679) + 11.0 * std::exp((rh - 100.0) / 10.0) + common,
            0.618 * std::pow(rh, 0.753) + 10.0 * std::exp((rh - 100.0) / 10.0) + common};
}

/// Rain effect on fine fuel moisture (FWI 3a, 3b) for an effective rain rf, mm.
double WetByRain(double mo, double rf) {
    double mr = mo + 42.5 * rf * std::exp(-100.0 / (251.0 - mo)) * (1.0 - std::exp(-6.93 / rf));
    if (mo > 150.0) mr += 0.0015 * (mo - 150.0) * (mo - 150.0) * std::sqrt(rf);
    return std::min(mr, 250.0);
}

/// Log drying rate base (FWI 6a, 8a) for humidity fraction h = H/100 (drying) or (100-H)/100.
double RateBase(double h, double windSpeed) {
    return 0.424 * (1.0 - std::pow(h, 1.7)) + 0.0694 * std::sqrt(windSpeed) * (1.0 - std::pow(h, 8.0));
}

}  // namespace

double DailyFfmc(double previousFfmc, const NoonWeather& weather) {
    const double rh = CappedHumidity(weather.relativeHumidity);
    const double t = weather.temperature;
    double mo = kFfmcCoefficient * (101.0 - previousFfmc) / (59.5 + previousFfmc);  // 1
    if (weather.precipitation > 0.5) mo = WetByRain(mo, weather.precipitation - 0.5);  // 2, 3
    mo = std::min(mo, 250.0);
    const Equilibrium e = EquilibriumMoisture(t, rh);
    double m = mo;
    if (mo < e.drying && mo < e.wetting) {  // wetting from below, 7a-9
        const double k = RateBase((100.0 - rh) / 100.0, weather.windSpeed) * 0.581 * std::exp(0.0365 * t);
        m = e.wetting - (e.wetting - mo) / std::pow(10.0, k);
    } else if (mo > e.drying) {  // drying, 6a-8
        const double k = RateBase(rh / 100.0, weather.windSpeed) * 0.581 * std::exp(0.0365 * t);
        m = e.drying + (mo - e.drying) / std::pow(10.0, k);
    }
    const double ffmc = 59.5 * (250.0 - m) / (kFfmcCoefficient + m);  // 10
    return std::clamp(ffmc, 0.0, 101.0);
}

double DailyDmc(double previousDmc, const NoonWeather& weather, bool latitudeAdjust) {
    const double rh = CappedHumidity(weather.relativeHumidity);
    const double t = std::max(weather.temperature, -1.1);
    std::size_t band = 0;
    if (latitudeAdjust) {
        const double lat = weather.latitude;
        if (lat <= 30.0 && lat > 10.0) band = 1;
        else if (lat <= 10.0 && lat > -10.0) band = 2;
        else if (lat <= -10.0 && lat > -30.0) band = 3;
        else if (lat <= -30.0 && lat >= -90.0) band = 4;
    }
    const double le = kDmcDayLength[band][MonthIndex(weather.month)];
    const double rk = 1.894 * (t + 1.1) * (100.0 - rh) * le * 1e-4;  // 16
    double pr = previousDmc;
    if (weather.precipitation > 1.5) {
        const double p0 = previousDmc;
        const double re = 0.92 * weather.precipitation - 1.27;          // 11
        const double mo = 20.0 + 280.0 / std::exp(0.023 * p0);          // 12
        const double b = p0 <= 33.0 ? 100.0 / (0.5 + 0.3 * p0)          // 13a
                         : p0 <= 65.0 ? 14.0 - 1.3 * std::log(p0)       // 13b
                                      : 6.2 * std::log(p0) - 17.2;      // 13c
        const double mr = mo + 1000.0 * re / (48.77 + b * re);          // 14
        pr = 43.43 * (5.6348 - std::log(mr - 20.0));                    // 15
    }
    pr = std::max(pr, 0.0);
    return std::max(pr + rk, 0.0);  // 17
}

double DailyDc(double previousDc, const NoonWeather& weather, bool latitudeAdjust) {
    const double t = std::max(weather.temperature, -2.8);
    std::size_t band = 0;
    if (latitudeAdjust) {
        if (weather.latitude <= 20.0 && weather.latitude > -20.0) band = 1;
        else if (weather.latitude <= -20.0) band = 2;
    }
    const double lf = kDcDayLength[band][MonthIndex(weather.month)];
    const double pe = std::max((0.36 * (t + 2.8) + lf) / 2.0, 0.0);  // 22
    double dr = previousDc;
    if (weather.precipitation > 2.8) {
        const double rw = 0.83 * weather.precipitation - 1.27;        // 18
        const double smi = 800.0 * std::exp(-previousDc / 400.0);     // 19
        dr = std::max(previousDc - 400.0 * std::log(1.0 + 3.937 * rw / smi), 0.0);  // 20, 21
    }
    return std::max(dr + pe, 0.0);  // 23
}

double InitialSpreadIndex(double ffmc, double windSpeed) {
    const double m = fbp::MoistureFromFfmc(ffmc);
    return 0.208 * std::exp(0.05039 * windSpeed) * fbp::FfmcFunction(m);  // 24-26
}

double BuildupIndex(double dmc, double dc) {
    double bui = dmc == 0.0 && dc == 0.0 ? 0.0 : 0.8 * dc * dmc / (dmc + 0.4 * dc);  // 27a
    if (bui < dmc) {  // 27b
        const double p = dmc == 0.0 ? 0.0 : (dmc - bui) / dmc;
        const double cc = 0.92 + std::pow(0.0114 * dmc, 1.7);
        bui = std::max(dmc - cc * p, 0.0);
    }
    return bui;
}

double FireWeatherIndex(double isi, double bui) {
    const double fd = bui <= 80.0 ? 0.626 * std::pow(bui, 0.809) + 2.0          // 28a
                                  : 1000.0 / (25.0 + 108.64 / std::exp(0.023 * bui));  // 28b
    const double b = 0.1 * isi * fd;                                            // 29
    return b <= 1.0 ? b : std::exp(2.72 * std::pow(0.434 * std::log(b), 0.647));  // 30
}

double DailySeverityRating(double fwi) {
    return 0.0272 * std::pow(fwi, 1.77);  // 31
}

FwiDay ComputeFwiDay(const FwiCodes& yesterday, const NoonWeather& weather, bool latitudeAdjust) {
    FwiDay day;
    day.ffmc = DailyFfmc(yesterday.ffmc, weather);
    day.dmc = DailyDmc(yesterday.dmc, weather, latitudeAdjust);
    day.dc = DailyDc(yesterday.dc, weather, latitudeAdjust);
    day.isi = InitialSpreadIndex(day.ffmc, weather.windSpeed);
    day.bui = BuildupIndex(day.dmc, day.dc);
    day.fwi = FireWeatherIndex(day.isi, day.bui);
    day.dsr = DailySeverityRating(day.fwi);
    return day;
}

double HourlyFfmc(double previousFfmc, const HourWeather& weather, double hours) {
    const double rh = weather.relativeHumidity;
    const double t = weather.temperature;
    double mo = kFfmcCoefficient * (101.0 - previousFfmc) / (59.5 + previousFfmc);
    if (weather.precipitation > 0.0) mo = WetByRain(mo, weather.precipitation);  // whole amount counts
    const Equilibrium e = EquilibriumMoisture(t, rh);
    const double temperatureTerm = 0.0579 * std::exp(0.0365 * t);  // hourly rate constant
    double m = mo;
    if (mo > e.drying) {
        const double kd = RateBase(rh / 100.0, weather.windSpeed) * temperatureTerm;
        m = e.drying + (mo - e.drying) * std::pow(10.0, -kd * hours);
    } else if (mo < e.wetting) {
        const double kw = RateBase((100.0 - rh) / 100.0, weather.windSpeed) * temperatureTerm;
        m = e.wetting - (e.wetting - mo) * std::pow(10.0, -kw * hours);
    }
    const double ffmc = 59.5 * (250.0 - m) / (kFfmcCoefficient + m);
    return ffmc > 0.0 ? ffmc : 0.0;  // no upper cap
}

}  // namespace caldrix
