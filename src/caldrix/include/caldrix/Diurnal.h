// Ashvale - caldrix fire-growth engine
#pragma once

#include <array>

namespace caldrix {

/// Sunrise and sunset, hours of local standard time (may fall outside 0-24 at extreme places).
struct SunTimes {
    double sunrise = 6.0;
    double sunset = 18.0;
    double SolarNoon() const { return 0.5 * (sunrise + sunset); }
};

/// Sunrise and sunset (NOAA solar-position approximation, sun's centre 0.833° below the horizon)
/// for a day of year (1-366) of a year, at latitude (degrees north) and longitude (degrees EAST,
/// negative west), with the local standard time `utcOffsetHours` ahead of UTC (-7 for MST).
/// Polar day and night clamp the hour angle (sunrise 0 h after solar midnight, or none).
SunTimes ComputeSunTimes(int year, int dayOfYear, double latitude, double longitude, double utcOffsetHours);

/// The three shape parameters of one variable's daily curve (Beck and Trevitt 1989).
struct DiurnalParameters {
    double alpha = 0.0;  ///< hours from sunrise to the daily minimum
    double beta = 0.0;   ///< hours from solar noon to the daily maximum
    double gamma = 0.0;  ///< decay coefficient of the night-time fall (negative)
};

/// Default temperature and wind curves of the program's diurnal dialog.
inline constexpr DiurnalParameters kDefaultTemperatureCurve{-0.77, 2.8, -2.2};
inline constexpr DiurnalParameters kDefaultWindCurve{1.0, 1.24, -3.59};

/// One day of the min/max model: its extremes and sun times.
struct DiurnalDay {
    double minimum = 0.0;
    double maximum = 0.0;
    SunTimes sun;
};

/// The 24 hourly values (hours 0-23 local standard time) of `today` by the Beck and Trevitt form:
/// a sine rise from the minimum at sunrise + alpha to the maximum at solar noon + beta, held on
/// the sine until sunset, then an exponential fall towards the next day's minimum. The hours
/// before today's minimum belong to yesterday's evening fall (from yesterday's sunset value towards
/// today's minimum). Pass today as yesterday (or tomorrow) at the ends of a series.
std::array<double, 24> DiurnalHours(const DiurnalDay& yesterday, const DiurnalDay& today,
                                    const DiurnalDay& tomorrow, const DiurnalParameters& curve);

/// Relative humidity, percent (capped to [0, 100]), at temperature °C for a dew point °C
/// (Magnus form over water, Alduchov and Eskridge 1996 coefficients).
double RelativeHumidityFromDewPoint(double temperature, double dewPoint);

/// Dew point, °C, of air at temperature °C and relative humidity percent (same Magnus form).
double DewPoint(double temperature, double relativeHumidity);

}  // namespace caldrix
