// Ashvale - caldrix fire-growth engine
#pragma once

namespace caldrix {

/// The three moisture codes of the FWI System, carried from one day (or hour) to the next.
struct FwiCodes {
    double ffmc = 85.0;  ///< Fine Fuel Moisture Code
    double dmc = 6.0;    ///< Duff Moisture Code
    double dc = 15.0;    ///< Drought Code
};

/// The standard start-up codes FFMC 85, DMC 6, DC 15.
inline constexpr FwiCodes kStartupCodes{85.0, 6.0, 15.0};

/// One noon (12:00 local standard time) weather observation.
struct NoonWeather {
    double temperature = 0.0;       ///< °C
    double relativeHumidity = 0.0;  ///< percent
    double windSpeed = 0.0;         ///< 10-m wind, km/h
    double precipitation = 0.0;     ///< 24-hour rain, mm
    int month = 1;                  ///< 1-12 (day-length factors)
    double latitude = 55.0;         ///< degrees north (day-length band)
};

/// All codes and indices of one day.
struct FwiDay {
    double ffmc = 0.0, dmc = 0.0, dc = 0.0, isi = 0.0, bui = 0.0, fwi = 0.0, dsr = 0.0;
};

/// Daily FFMC (Van Wagner and Pickett 1985, eq. 1-10) from yesterday's FFMC. Relative humidity of
/// 100 % or more counts as 99.9999 %. Result in [0, 101].
double DailyFfmc(double previousFfmc, const NoonWeather& weather);

/// Daily DMC (eq. 11-17). latitudeAdjust = false uses the northern (above 30 °N) day lengths everywhere.
double DailyDmc(double previousDmc, const NoonWeather& weather, bool latitudeAdjust = true);

/// Daily DC (eq. 18-23). latitudeAdjust = false uses the northern day-length factors everywhere.
double DailyDc(double previousDc, const NoonWeather& weather, bool latitudeAdjust = true);

/// Initial Spread Index (eq. 24-26), exponential wind function at every speed. windSpeed in km/h.
double InitialSpreadIndex(double ffmc, double windSpeed);

/// Buildup Index (eq. 27a, 27b).
double BuildupIndex(double dmc, double dc);

/// Fire Weather Index (eq. 28-30).
double FireWeatherIndex(double isi, double bui);

/// Daily Severity Rating (eq. 31).
double DailySeverityRating(double fwi);

/// One whole day: today's codes from yesterday's and the noon weather, then ISI, BUI, FWI, DSR.
FwiDay ComputeFwiDay(const FwiCodes& yesterday, const NoonWeather& weather, bool latitudeAdjust = true);

/// Hourly weather for the hourly FFMC.
struct HourWeather {
    double temperature = 0.0;       ///< °C
    double relativeHumidity = 0.0;  ///< percent (not capped)
    double windSpeed = 0.0;         ///< km/h
    double precipitation = 0.0;     ///< rain in the time step, mm
};

/// Hourly FFMC by Van Wagner's (1977) hourly method: the FFMC `hours` after previousFfmc under the
/// given weather (normally hours = 1). No upper cap at 101; rain has no 0.5 mm deduction.
double HourlyFfmc(double previousFfmc, const HourWeather& weather, double hours = 1.0);

}  // namespace caldrix
