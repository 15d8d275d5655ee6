// Fire weather lists, daily and min/max, checked and imported as before a run.
#include "FuzzInput.h"
#include "conditions/SpreadDayInfo.h"
#include "conditions/WeatherCondition.h"
#include "project/ZoneLookup.h"

// Checks and then imports one .csv file twice, with diurnal false and then true, giving each pass
// a fresh CWeatherCondition but the same two seasons and one zone.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = ashvale::fuzz::AsFile(data, size, ".csv");
    const ashvale::CWeatherCondition::SeasonMap seasons{{1, 0}, {2, 1}};
    ashvale::CZoneLookup zones;
    zones.Add("North", 1);
    for (bool diurnal : {false, true}) {
        ashvale::CWeatherCondition weather;
        weather.CheckFile(path, seasons, zones, diurnal, {});
        weather.ImportFile(path, seasons, zones, diurnal);
    }
    // The result is ignored, so a run that left no log ends the same way.
    std::remove((path + ".log").c_str());
    return 0;
}
