// Ashvale - command line: `ashvale grow`, one fire grown by the caldrix engine.
#pragma once

#include <optional>
#include <ostream>
#include <string>

namespace ashvale::app {

/// Inputs of one fire. Map units for the ignition; weather either a stream file or one constant
/// weather held for every hour.
struct GrowOptions {
    std::string fuel;        ///< fuel grid (any GDAL raster of integer codes)
    std::string lookup;      ///< engine lookup CSV; empty = the program's default table
    std::string elevation;   ///< optional elevation grid of the fuel grid's frame
    double ignitionX = 0.0, ignitionY = 0.0;
    std::string weather;     ///< stream file (either form); empty = the constant weather below
    double ffmc = 0.0, bui = 0.0, windSpeed = 0.0, windDirection = 0.0;
    double temperature = 25.0, relativeHumidity = 30.0, precipitation = 0.0;
    std::string start;       ///< YYYY-MM-DD; empty = today
    int days = 1;
    int hours = 6;           ///< hours of burning per day, centred on 16:00 as the program burns them
    bool acceleration = true, slope = true, leafless = false;
    std::optional<double> curing;  ///< percent, for O-1a and O-1b
    std::string arrival;     ///< .tif or .asc: minutes from ignition to arrival
    std::string perimeter;   ///< .shp or .geojson
    bool json = false;
};

/// Grows the fire and writes the requested outputs; the summary goes to `out`, errors to `err`.
/// Returns the exit status: 0 success, 1 a failure of the inputs or the engine, 2 an output that
/// could not be written.
int RunGrow(const GrowOptions& options, std::ostream& out, std::ostream& err);

}  // namespace ashvale::app
