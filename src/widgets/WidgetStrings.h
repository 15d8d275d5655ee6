// Ashvale - shared controls of the desktop front end: their texts
#pragma once

#include <QString>

namespace ashvale::widgets {

/// Texts of the shared controls (92000-92099 of the distributions and weather block).
enum : int {
    IDS_WGT_BROWSE = 92000,
    IDS_WGT_OK,
    IDS_WGT_CANCEL,
    IDS_WGT_REMOVE_ALL,
    IDS_WGT_LOAD_FROM_FILE,
    IDS_WGT_TOTAL,
    IDS_WGT_EDIT_HINT,
};

/// The shared controls' text numbered id (or any other text of the string table) in the current
/// language.
QString WidgetText(int id);

}  // namespace ashvale::widgets
