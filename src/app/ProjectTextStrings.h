// Ashvale - application shell: texts of the project's text form (JSON)
#pragma once

#include <string>

namespace ashvale {

enum : int {
    IDS_PT_NOT_JSON = 88000,
    IDS_PT_EXPECT_OBJECT,
    IDS_PT_EXPECT_ARRAY,
    IDS_PT_EXPECT_INTEGER,
    IDS_PT_EXPECT_NUMBER,
    IDS_PT_EXPECT_BOOL,
    IDS_PT_EXPECT_TEXT,
    IDS_PT_UNKNOWN_KEY,
    IDS_PT_BAD_WORD,
    IDS_PT_FORMAT_VERSION,
    IDS_PT_TIME_ZONE,
    IDS_PT_NEEDS_FUEL_GRID,
    IDS_PT_UNKNOWN_CODE,
    IDS_PT_BAD_FUEL_TYPE,
    IDS_PT_ARRAY_SIZE,
    IDS_PT_ZONE_GRID_REFUSED,
    IDS_PT_RESTRICTION_CODES,
    IDS_PT_MIN_FIRE_SIZE,
    IDS_PT_ITERATIONS_POSITIVE,
    IDS_PT_AUTOSAVE_TOO_SMALL,
    IDS_PT_AUTOSAVE_TOO_LARGE,
    IDS_PT_CANNOT_READ,
    IDS_PT_CANNOT_WRITE,
    IDS_PT_MIN_FIRE_SIZE_NEGATIVE,
    IDS_PT_UNKNOWN_KEY_NEAR,
    IDS_PT_EMPTY_PROJECT,
    IDS_PT_PERIMETER_FORMAT,
    IDS_PT_RUN_WOULD_REFUSE,
};

/// The text numbered id in the current language.
std::string ProjectTextText(int id);

}  // namespace ashvale
