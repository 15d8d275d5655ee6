// Ashvale - desktop front end: texts of the simulation, landscape, firebreak, ignitions and outputs
// module dialogs (block 91000-91999)
#pragma once

#include <QString>

class QDialog;
class QDialogButtonBox;

namespace ashvale::gui {

enum : int {
    // common buttons
    IDS_DA_OK = 91000,
    IDS_DA_CANCEL,
    IDS_DA_ADD,
    IDS_DA_DELETE,
    IDS_DA_DELETE_ALL,
    // filters of the file choosers
    IDS_DA_FILTER_ASCII_GRID = 91020,
    IDS_DA_FILTER_CSV,
    IDS_DA_FILTER_PRJ,
    IDS_DA_FILTER_TIF,
    IDS_DA_FILTER_TXT,
    // "Simulation" and "Random streams"
    IDS_DA_SIM_CAPTION = 91100,
    IDS_DA_SIM_LENGTH,
    IDS_DA_SIM_ITERATIONS_UNIT,
    IDS_DA_SIM_MIN_FIRE_SIZE,
    IDS_DA_SIM_HA,
    IDS_DA_SIM_AUTOSAVE,
    IDS_DA_SIM_EVERY,
    IDS_DA_SIM_ITERATIONS,
    IDS_DA_SIM_RANDOM_GROUP,
    IDS_DA_SIM_REDO,
    IDS_DA_SIM_NEW,
    IDS_DA_SIM_CONTROL_STREAMS,
    IDS_DA_RS_CAPTION = 91130,
    IDS_DA_RS_FIRE_NUMBER,
    IDS_DA_RS_NEW_NUMBERS,
    IDS_DA_RS_SAME_NUMBERS_SPACE,
    IDS_DA_RS_LOCATIONS,
    IDS_DA_RS_NEW_LOCATIONS,
    IDS_DA_RS_SAME_LOCATIONS,
    IDS_DA_RS_WEATHER,
    IDS_DA_RS_NEW_WEATHER,
    IDS_DA_RS_SAME_WEATHER,
    IDS_DA_RS_SPREAD_DAYS,
    IDS_DA_RS_SAME_NUMBERS,
    // "Mapped inputs", "Landscape properties", "Vectorized firebreaks"
    IDS_DA_MI_MANDATORY = 91200,
    IDS_DA_MI_FUELS,
    IDS_DA_MI_PROJECTION,
    IDS_DA_MI_OPTIONAL,
    IDS_DA_MI_ELEVATION,
    IDS_DA_MI_FIRE_ZONES,
    IDS_DA_MI_WEATHER_ZONES,
    IDS_DA_MI_TITLE_FUEL,
    IDS_DA_MI_TITLE_ELEVATION,
    IDS_DA_MI_TITLE_FIRE_ZONE,
    IDS_DA_MI_TITLE_WEATHER_ZONE,
    IDS_DA_MI_TITLE_PROJECTION,
    IDS_DA_LP_GRID_INFO = 91230,
    IDS_DA_LP_CELL_SIZE,
    IDS_DA_LP_COLUMNS_ROWS,
    IDS_DA_LP_GRID_SIZE,
    IDS_DA_LP_CORNER,
    IDS_DA_LP_LATITUDE,
    IDS_DA_LP_LONGITUDE,
    IDS_DA_LP_DEFAULT_ELEVATION,
    IDS_DA_LP_TIME_ZONE,
    IDS_DA_FB_SHAPEFILE = 91260,
    IDS_DA_FB_WIDTH,
    // Ignitions module and its dialogs
    IDS_DA_IG_LOCATIONS = 91300,
    IDS_DA_IG_RANDOM,
    IDS_DA_IG_LIST,
    IDS_DA_IG_LIST_TITLE,
    IDS_DA_IG_NUMBER_GROUP,
    IDS_DA_IG_CONSTANT,
    IDS_DA_IG_EDIT_DISTRIBUTION,
    IDS_DA_IG_IGNITIONS_COLUMN,
    IDS_DA_IG_GRIDS_CAPTION = 91330,
    IDS_DA_IG_GRID_COLUMN,
    IDS_DA_IG_ADD_GRID_CAPTION,
    IDS_DA_IG_GRID_NAME,
    IDS_DA_IG_FILENAME,
    IDS_DA_IG_GRID_TITLE,
    IDS_DA_IG_TABLE_TITLE,
    IDS_DA_IG_TABLE_FILTER,
    IDS_DA_IR_CAPTION = 91360,
    IDS_DA_IR_COLUMN,
    IDS_DA_IR_EDITOR_CAPTION,
    IDS_DA_IR_EDITOR_TEXT,
    IDS_DA_IR_FUEL,
    IDS_DA_IR_ZONE,
    IDS_DA_EF_SUM = 91390,
    IDS_DA_EF_LOAD,
    IDS_DA_EF_FILTER_CSV,
    IDS_DA_EF_FILTER_ALL,
    // "Outputs", "Specialized outputs", statistic selection
    IDS_DA_OUT_CAPTION = 91400,
    IDS_DA_OUT_BP_GROUP,
    IDS_DA_OUT_PERCENTAGE,
    IDS_DA_OUT_INTEGER,
    IDS_DA_OUT_STATISTICS,
    IDS_DA_OUT_STATISTICS_TITLE,
    IDS_DA_ADV_CAPTION = 91430,
    IDS_DA_ADV_FBP_GROUP,
    IDS_DA_ADV_SELECT_FILES,
    IDS_DA_ADV_PERIMETERS,
    IDS_DA_ADV_PERIMETERS_TITLE,
    IDS_DA_ADV_BURN,
    IDS_DA_ADV_BURN_TITLE,
    IDS_DA_ADV_REPLAY,
    IDS_DA_ADV_REPLAY_TITLE,
    IDS_DA_AF_GRID_FILES = 91460,
    IDS_DA_AF_AVERAGE,
    IDS_DA_AF_MINIMUM,
    IDS_DA_AF_MAXIMUM,
    IDS_DA_AF_MEDIAN,
    IDS_DA_AF_PERCENTILES,
    IDS_DA_AF_RAW,
    IDS_DA_AF_TITLE_AVERAGE,
    IDS_DA_AF_TITLE_MINIMUM,
    IDS_DA_AF_TITLE_MAXIMUM,
    IDS_DA_AF_TITLE_MEDIAN,
    IDS_DA_AF_TITLE_PERCENTILE,
    IDS_DA_AF_TITLE_RAW,
};

/// The text numbered id in the current language (any block of the string table).
QString DialogText(int id);
/// A text with its first letter in upper case (titles made from a variable's name).
QString Capitalised(const QString& text);
/// The OK and Cancel buttons of a dialog, in the current language, wired to accept() and reject().
QDialogButtonBox* OkCancelButtons(QDialog* dialog);

}  // namespace ashvale::gui
