// Ashvale - project document: texts of what the map view says about the project's grids
#pragma once

#include <string>

namespace ashvale {

/// Texts of the map view's read-out and legends (range 39300-39399 of the project range).
enum : int {
    IDS_MV_FUEL = 39300,
    IDS_MV_ELEVATION,
    IDS_MV_FIRE_ZONE,
    IDS_MV_WEATHER_ZONE,
    IDS_MV_BP,
    IDS_MV_NO_DATA,
    IDS_MV_OUTSIDE,
    IDS_MV_NOT_IN_LOOKUP,
    IDS_MV_ELEVATION_VALUE,
    IDS_MV_BP_VALUE,
    IDS_MV_BP_NOT_BURNABLE,
    IDS_MV_CELL,
    IDS_MV_POSITION,
    IDS_MV_NON_FUEL,
    IDS_MV_WATER,
    IDS_MV_CLASSES_SPECIFIED,
    IDS_MV_CLASSES_EQUAL,
    IDS_MV_CLASSES_QUANTILES,
    IDS_MV_FUEL_LEGEND,
    IDS_MV_ELEVATION_RANGE,
    IDS_MV_CRS,
    IDS_MV_CRS_NONE,
    IDS_MV_PART_RUN,
    IDS_MV_PART_RUN_SAVED,
    IDS_MV_BP_COUNT_TITLE,
    IDS_MV_BP_PERCENT_TITLE,
};

std::string MapViewText(int id);

}  // namespace ashvale
