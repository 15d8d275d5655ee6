// Ashvale - tests: a real landscape of the shared data (Revelstoke, 539 x 726 cells of 100 m, placed in
// Canada Atlas Lambert), real weather made into a daily fire weather list, and the text form of a
// first project on them.
#pragma once

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace ashvale::test::real {

namespace fs = std::filesystem;

inline const fs::path kLandscape = fs::path(ASHVALE_SHARED_DATA) / "real/cell2fire-bc-landscapes/Revelstoke";
inline const fs::path kWeather = fs::path(ASHVALE_SHARED_DATA) / "real/firestarr-weather/firestarr_10N_50651_wx.csv";

/// True when the shared data of this landscape is there.
inline bool Available() { return fs::exists(kLandscape / "Forest.asc") && fs::exists(kWeather); }

// The real hourly weather of one June fortnight (21 forecast members) as a daily fire weather list: the
// noon observation with its FWI codes and the day's precipitation.
inline std::string WeatherList() {
    std::ifstream in(kWeather);
    std::string line;
    std::getline(in, line);  // Scenario,Date,PREC,TEMP,RH,WS,WD,FFMC,DMC,DC,ISI,BUI,FWI
    std::map<std::string, double> prec;
    std::map<std::string, std::vector<std::string>> noon;
    while (std::getline(in, line)) {
        std::vector<std::string> f;
        std::stringstream ss(line);
        for (std::string cell; std::getline(ss, cell, ',');) f.push_back(cell);
        if (f.size() != 13) continue;
        const std::string day = f[0] + " " + f[1].substr(0, 10);
        prec[day] += std::stod(f[2]);
        if (f[1].substr(11) == "12:00:00") noon[day] = f;
    }
    std::string list = "season,temp,rh,ws,wd,prec,ffmc,dmc,dc,bui,isi,fwi\n";
    for (const auto& [day, f] : noon) {
        char p[32];
        std::snprintf(p, sizeof p, "%.1f", prec[day]);
        list += "1," + f[3] + "," + f[4] + "," + f[5] + "," + f[6] + "," + p + "," + f[7] + "," + f[8] + "," + f[9] +
                "," + f[11] + "," + f[10] + "," + f[12] + "\n";
    }
    return list;
}

// The project's text form, every path relative to the JSON file.
inline std::string ProjectText(const std::string& fuel, const std::string& projection, int iterations) {
    return R"({
  "format_version": 1,
  "dictionary": {
    "seasons": [{"name": "Summer", "code": 1, "median_date": "07/15"}],
    "causes": [{"name": "Lightning", "code": 1}],
    "fire_zones": [{"name": "All", "code": -1}],
    "weather_zones": [{"name": "All", "code": -1}]
  },
  "landscape": {"fuel_grid": ")" + fuel + R"(", "projection": ")" + projection +
           R"(", "elevation_grid": "elevation.asc", "time_zone": "-08:00"},
  "ignitions": {"number_of_ignitions": {"by_distribution": false, "constant": 1}},
  "burning_conditions": {"weather_lists": [{"path": "wx.csv", "name": "wx"}],
                         "spread_event_days": {"entries": [{"fire_zone": -1, "use_distribution": false, "constant": 1}]}},
  "fire_growth": {"burn_hours": [{"season": 1, "use_distribution": false, "constant": 5}],
                  "grass_curing": [{"season": 1, "percent": 80}]},
  "simulation": {"iterations": )" +
           std::to_string(iterations) + R"(},
  "outputs": {"bp_map": "Study/bp.asc", "statistics": "Study/stats.csv", "perimeters": "Study/fires.gpkg",
              "fire_intensity": {"average": {"on": true, "path": "Study/fi_mean.tif"}},
              "rate_of_spread": {"maximum": {"on": true, "path": "Study/ros_max.asc"}}}
}
)";
}

}  // namespace ashvale::test::real
