// Ashvale - desktop front end: texts of the map pane's tools, the identify panel and the help window
#pragma once

#include <QString>

namespace ashvale::gui {

enum : int {
    IDS_MAP_ZOOM_IN = 90700,
    IDS_MAP_ZOOM_OUT,
    IDS_MAP_ZOOM_FULL,
    IDS_MAP_ZOOM_RECTANGLE,
    IDS_MAP_CLASSES,
    IDS_MAP_CLASSES_SPECIFIED,
    IDS_MAP_CLASSES_EQUAL,
    IDS_MAP_CLASSES_QUANTILES,
    IDS_MAP_PERIMETERS,
    IDS_MAP_IGNITIONS,
    IDS_MAP_FIREBREAKS,
    IDS_MAP_OPACITY,
    IDS_MAP_SCALE_BAR,
    IDS_MAP_FUEL_LEGEND,
    IDS_MAP_EXPORT,
    IDS_MAP_EXPORT_TITLE,
    IDS_MAP_EXPORT_FILTER,
    IDS_MAP_EXPORT_FAILED,
    IDS_MAP_TOOLBAR,
    IDS_MAP_IDENTIFY,
    IDS_MAP_IDENTIFY_POSITION,
    IDS_MAP_IDENTIFY_CELL,
    IDS_MAP_OVERLAY_UNREADABLE,
    IDS_MAP_NORTH,
    IDS_HELP_TITLE,
    IDS_HELP_FIND,
    IDS_HELP_FIND_NEXT,
    IDS_HELP_NOT_FOUND,
    IDS_HELP_MISSING,
    IDS_HELP_CONTENTS,
};

/// The map pane's text numbered id in the current language.
QString MapPaneText(int id);

}  // namespace ashvale::gui
