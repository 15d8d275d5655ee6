// Ashvale - caldrix fire-growth engine
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "caldrix/CivilTime.h"
#include "caldrix/Diurnal.h"

namespace caldrix {

/// The weather of one hour of a stream, as it drives the fire (local standard time).
struct HourlyWeather {
    double temperature = 0.0;       ///< °C
    double relativeHumidity = 0.0;  ///< percent
    double windSpeed = 0.0;         ///< km/h
    double windDirection = 0.0;     ///< compass degrees the wind blows FROM
    double precipitation = 0.0;     ///< rain in the hour, mm
    double ffmc = 0.0;              ///< FFMC of the hour (hourly or daily, by the stream's method)
    double dmc = 0.0;
    double dc = 0.0;
    double isi = 0.0;               ///< ISI of the hour (FWI System, exponential wind function)
    double bui = 0.0;
    double fwi = 0.0;
};

/// Stream attribute identifiers (WxStream_SetAttribute).
enum WeatherStreamAttribute : int {
    kTemperatureAlpha = 10500,
    kTemperatureBeta = 10501,
    kTemperatureGamma = 10502,
    kWindAlpha = 10503,
    kWindBeta = 10504,
    kWindGamma = 10505,
    kStartFfmc = 10510,
    kStartDc = 10511,
    kStartDmc = 10512,
    kStartHourlyFfmcHour = 10514,
    kStartHourlyFfmc = 10515,
    kVanWagnerHourlyFfmc = 10540,
    kLawsonHourlyFfmc = 10542,
    kNoHourlyAdjustment = 10544,
};

/// Where and when a stream is turned into hours: the station and the scenario's start date.
struct StreamContext {
    double latitude = 55.0;    ///< station, degrees north
    double longitude = -120.0; ///< station, degrees east (negative west)
    double elevation = 0.0;    ///< station, m
    /// Offset of local standard time from UTC, hours; empty = the solar zone of the longitude
    /// (longitude / 15 rounded), used for sunrise and sunset only.
    std::optional<double> utcOffsetHours;
    /// Date of the first line of a min/max stream whose lines carry no date (ignored otherwise).
    std::optional<CivilTime> startDate;
};

/// A weather stream read from a file of either form the program writes:
///  - "hourly  hour  temp  rh  wd  ws  precip  ffmc  dmc  dc  BUI  HISI  HFWI": one line per hour,
///    "DD/MM/YYYY H" then eleven numbers;
///  - "daily min_temp max_temp rh precip min_ws max_ws wd": one line per day, an optional
///    "DD/MM/YYYY" date then seven numbers; lines without a date follow the previous line's day, the
///    first one falls on StreamContext::startDate.
/// Set the attributes, then Prepare() to compute the hourly series. Not thread-safe while being set
/// up; Hours() of a prepared stream may be read from any number of threads.
class WeatherStream {
public:
    /// Reads and checks a stream file. Throws Error (E_INVALIDARG) naming the file and line for a
    /// header or line that does not parse, hours or days out of order, or gaps.
    static WeatherStream Read(const std::string& path);
    /// The same from text already in memory; `sourceName` names it in errors.
    static WeatherStream Parse(const std::string& text, const std::string& sourceName);

    /// Sets one stream attribute (10500-10505, 10510-10512, 10514, 10515, 10540, 10542, 10544).
    /// An unknown identifier is Error E_INVALIDARG. Invalidates a previous Prepare().
    void SetAttribute(int id, double value);
    /// The attribute's value; Error E_INVALIDARG for an unknown identifier.
    double Attribute(int id) const;

    /// True for the min/max ("daily") form.
    bool IsDaily() const { return m_daily; }

    /// Computes the hourly series for a station and start date. Throws Error (E_INVALIDARG) when a
    /// dateless min/max stream has no start date.
    void Prepare(const StreamContext& context);
    bool IsPrepared() const { return m_prepared; }

    /// Hour i is FirstHour() + i hours. Empty before Prepare().
    const std::vector<HourlyWeather>& Hours() const { return m_hours; }
    /// Time of Hours()[0]; Error E_FAIL when not known yet (a dateless stream before Prepare()).
    CivilTime FirstHour() const;

    /// First and last time covered, "YYYY-MM-DDTHH:MM:SS" (the last is the final hour's hh:59:59).
    /// Error E_FAIL when not known yet (a dateless min/max stream before Prepare()).
    std::string StartTime() const;
    std::string EndTime() const;

    /// The hourly FFMC method in use: "Van Wagner" for 10540 and for 10542 (Lawson's tables are
    /// not available to this engine, see README), "none" when hours take the daily FFMC as given.
    std::string HourlyFfmcMethod() const;

    /// One line of the file, as read.
    struct HourLine {   // hourly form
        CivilTime time;  // hour in `hour`
        double temperature, relativeHumidity, windDirection, windSpeed, precipitation;
        double ffmc, dmc, dc, bui, isi, fwi;
    };
    struct DayLine {    // min/max form
        std::optional<CivilTime> date;
        double minTemperature, maxTemperature, relativeHumidity, precipitation;
        double minWindSpeed, maxWindSpeed, windDirection;
    };

private:
    void PrepareHourly();
    void PrepareDaily(const StreamContext& context);

    bool m_daily = false;
    std::vector<HourLine> m_hourLines;
    std::vector<DayLine> m_dayLines;
    std::string m_source;

    DiurnalParameters m_temperatureCurve = kDefaultTemperatureCurve;
    DiurnalParameters m_windCurve = kDefaultWindCurve;
    std::optional<double> m_startFfmc, m_startDc, m_startDmc;
    double m_startHourlyFfmcHour = 16.0;
    double m_startHourlyFfmc = 89.0;
    bool m_vanWagner = false, m_lawson = false, m_noAdjustment = false;

    bool m_prepared = false;
    std::optional<CivilTime> m_firstHour;
    std::vector<HourlyWeather> m_hours;
};

}  // namespace caldrix
