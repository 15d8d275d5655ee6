// Ashvale - analysis: a list of historical fires, as agencies keep them
#pragma once

#include <string>
#include <vector>

#include "analysis/RunFiles.h"

namespace ashvale::analysis {

/// Historical fires and which of the optional columns the list had.
struct FireHistory {
    std::vector<FireOutcome> fires;
    bool hasYear = false, hasSeason = false, hasCause = false, hasFireZone = false, hasWeatherZone = false;
    std::vector<std::string> warnings;  ///< columns ignored, with the file's name
};

/// Reads a history: a header line naming the columns (any letter case; comma, semicolon or tab
/// between fields; fields may be quoted), then one fire per line. Its final size in hectares is
/// required ("size_ha", "size", "area_ha", "area", "hectares"); "year" ("fire_year", "annee"), "season" ("saison"),
/// "cause", "fire_zone" ("zone", "z_incendie") and "weather_zone" ("wx_zone", "zone_meteo") may be
/// given as codes or as the dictionary's names. Other columns are ignored with a warning; an empty
/// optional field leaves that fire out of the split it belongs to. False with `error` naming the file,
/// line and column of the first value it cannot take.
bool ReadFireHistory(const std::string& path, const RunDictionary& dictionary, FireHistory& history,
                     std::string& error);

}  // namespace ashvale::analysis
