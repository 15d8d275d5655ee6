// Ashvale - project document
#pragma once

#include <string>

namespace ashvale {

/// Texts of the project document (numbered string table, range 39000-39999 of the project range).
enum : int {
    IDS_NEW_PROJECT = 39001,
    IDS_TIME_ZONE_FIRST = 39101,  ///< 31 time zone names follow in order
    IDS_TIME_ZONE_NONE = 39140,
    IDS_DOC_FILE_EXISTS = 39201,
    IDS_LAWSON_STANDS_IN,
    IDS_WARN_BURN_HOURS_SEASON = 39501,
    IDS_WARN_OTHER_CRS,
    IDS_WARN_LATITUDE,
    IDS_WARN_TIME_ZONE,
    IDS_WARN_NO_ELEVATION,
    IDS_WARN_OUTPUT_FOLDER,
    IDS_WARN_LINE,
};

std::string DocumentText(int id);

}  // namespace ashvale
