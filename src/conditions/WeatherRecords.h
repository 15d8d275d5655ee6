// Ashvale - burning conditions
#pragma once

namespace ashvale {

/// One day of the daily fire weather list: weather and the six FWI System codes and indices.
struct DailyWeatherRecord {
    int m_nZone = 0;        ///< weather zone code; -1 stands for every zone
    int m_nSeason = 0;      ///< season code
    double m_dTemp = 0.0;   ///< temperature, degrees C
    double m_dRH = 0.0;     ///< relative humidity, percent
    double m_dWS = 0.0;     ///< wind speed, km/h
    double m_dWD = 0.0;     ///< wind direction, degrees
    double m_dPrec = 0.0;   ///< precipitation, mm
    double m_dFFMC = 0.0;
    double m_dDMC = 0.0;
    double m_dDC = 0.0;
    double m_dBUI = 0.0;
    double m_dISI = 0.0;
    double m_dFWI = 0.0;
};

/// One day of the min/max fire weather list, from which the diurnal model builds hourly weather.
struct DiurnalWeatherRecord {
    int m_nZone = 0;
    int m_nSeason = 0;
    double m_dMinTemp = 0.0;  ///< degrees C
    double m_dMaxTemp = 0.0;  ///< degrees C
    double m_dRH = 0.0;       ///< percent
    double m_dMinWS = 0.0;    ///< km/h
    double m_dMaxWS = 0.0;    ///< km/h
    double m_dWD = 0.0;       ///< degrees
    double m_dPrec = 0.0;     ///< mm
};

}  // namespace ashvale
