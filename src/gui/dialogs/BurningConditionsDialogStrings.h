// Ashvale - desktop front end: texts of the burning conditions and fire growth dialogs
#pragma once

#include <QString>

namespace ashvale::gui {

/// Texts of the burning conditions module, its sub-dialogs and the fire growth module dialog
/// (92100-92999; 92000-92099 are the shared controls').
enum : int {
    // burning conditions module
    IDS_BC_TITLE = 92100,
    IDS_BC_WEATHER_GROUP,
    IDS_BC_WEATHER_BROWSE_TITLE,
    IDS_BC_SELECTION_METHOD,
    IDS_BC_RANDOM,
    IDS_BC_SEQUENTIAL,
    IDS_BC_FIRE_DURATION,
    IDS_BC_USE,
    IDS_BC_DAYS_PER_FIRE,
    IDS_BC_DAYS_DISTRIBUTION,
    IDS_BC_DAYS_BY_ZONE,
    IDS_BC_SPECIALIZED,
    // spread-event days by fire zone
    IDS_BC_ZONE_HINT = 92200,
    IDS_BC_ZONE_ENTRY_CAPTION,
    IDS_BC_USE_SPACE,
    IDS_BC_DAYS_PER_FIRE_ZONE,
    IDS_BC_ZONE_DISTRIBUTION,
    // specialized fire weather, diurnal weather
    IDS_BC_SPECIALIZED_TITLE = 92300,
    IDS_BC_WIND_GRIDS,
    IDS_BC_DIURNAL_SWITCH,
    IDS_BC_FFMC_METHOD,
    IDS_BC_DIURNAL_PARAMETERS,
    IDS_BC_WIND,
    IDS_BC_TEMPERATURE,
    IDS_BC_ALPHA,
    IDS_BC_BETA,
    IDS_BC_GAMMA,
    IDS_BC_DEFAULTS,
    IDS_BC_NOT_A_NUMBER,
    // wind grids
    IDS_BC_WIND_FILE_NAME = 92400,
    IDS_BC_WIND_DIRECTION,
    IDS_BC_WIND_SPEED,
    IDS_BC_BULK_IMPORT,
    IDS_BC_EDIT_SPEC,
    IDS_BC_DELETE_SPEC,
    IDS_BC_DELETE_ALL_SPECS,
    IDS_BC_SELECT_FOLDER,
    IDS_BC_WIND_BROWSE_TITLE,
    IDS_BC_ASCII_GRID_FILES,
    IDS_BC_CSV_FILES,
    // fire growth module
    IDS_FGD_TITLE = 92500,
    IDS_FGD_STOP_AT_EDGE,
    IDS_FGD_HOURS_GROUP,
    IDS_FGD_HOURS_PER_DAY,
    IDS_FGD_HOURS_DISTRIBUTION,
    IDS_FGD_HOURS_BY_SEASON,
    IDS_FGD_GRASS,
    IDS_FGD_GREENUP,
    IDS_FGD_SEASON_HINT,
    IDS_FGD_SEASON_ENTRY_CAPTION,
    IDS_FGD_HOURS_PER_DAY_SEASON,
    IDS_FGD_SEASON_DISTRIBUTION,
    // grass parameters
    IDS_FGD_FUEL_LOAD = 92600,
    IDS_FGD_TONNES_PER_HA,
    IDS_FGD_PERCENT_CURING,
    // green-up rules
    IDS_FGD_GREENUP_TITLE = 92700,
    IDS_FGD_GREENUP_NOTE,
    IDS_FGD_GREENUP_LIST,
    IDS_FGD_ADD,
    IDS_FGD_DELETE,
    IDS_FGD_DELETE_ALL,
    IDS_FGD_ADD_RULE_TITLE,
    IDS_FGD_GREENUP_GROUP,
    IDS_FGD_GREEN,
    IDS_FGD_LEAFLESS,
    IDS_FGD_ZONE,
};

/// The text numbered id of these dialogs (or of the core's table) in the current language.
QString BurningText(int id);

}  // namespace ashvale::gui
