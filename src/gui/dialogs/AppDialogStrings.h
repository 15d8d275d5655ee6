// Ashvale - desktop front end: texts of the application dialogs
#pragma once

#include <QString>

namespace ashvale::gui {

enum : int {
    IDS_ABOUT_TITLE = 90500,
    IDS_ABOUT_ENGINE_LABEL,
    IDS_ABOUT_ENGINE,
    IDS_ABOUT_WARRANTY,
    IDS_ABOUT_BUILT,
    IDS_ABOUT_MONTHS,
    IDS_BATCH_TITLE,
    IDS_BATCH_LABEL,
    IDS_BATCH_FILTER,
    IDS_BATCH_CHOOSER_TITLE,
    IDS_REPL_TITLE,
    IDS_REPL_BEFORE,
    IDS_REPL_AFTER,
    IDS_REPL_RUN_NOW,
    IDS_REPL_RANGE,
    IDS_IMPEXP_TITLE,
    IDS_IMPEXP_IMPORT,
    IDS_IMPEXP_EXPORT,
    IDS_IMPEXP_FILE,
    IDS_IMPEXP_FILTER,
    IDS_IMPEXP_CHOOSER_TITLE,
    IDS_LUT_SAVE_BUTTON,
};

/// The text numbered id in the current language.
QString DialogText(int id);

}  // namespace ashvale::gui
