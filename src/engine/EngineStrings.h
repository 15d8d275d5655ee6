// Ashvale - engine interface
#pragma once

#include <string>

namespace ashvale {

/// Texts of the engine interface (numbered string table, range 20000-29999).
enum : int {
    IDS_CREATE_INSTANCE_FAILED = 20001,

    // landscape set-up
    IDS_ENG_TEMP_FILES = 20101,
    IDS_ENG_TEMP_LOOKUP,
    IDS_ENG_TEMP_PROJECTION_CREATE,
    IDS_ENG_TEMP_PROJECTION_WRITE,
    IDS_ENG_TEMP_FUEL,
    IDS_ENG_TEMP_ELEVATION_PROJECTION,
    IDS_ENG_WIND_DIRECTION_REMOVED,
    IDS_ENG_WIND_SPEED_REMOVED,

    // fire growth module
    IDS_FG_HOURS_ALL_CONSTANT = 20201,
    IDS_FG_HOURS_ALL_DISTRIBUTION,
    IDS_FG_HOURS_SEASON_CONSTANT,
    IDS_FG_HOURS_SEASON_DISTRIBUTION,
    IDS_FG_CURING_LINE,
    IDS_FG_CURING_NONE,
    IDS_FG_HOURS_RANGE,
    IDS_FG_PARSE_INT,
};

std::string EngineText(int id);
/// The same lookup as EngineText; defined beside the texts of the landscape set-up and the fire growth
/// module, so that using it links them.
std::string EngineSetupText(int id);

}  // namespace ashvale
