// Ashvale - application shell: texts of start-up, batch runs, replication and process control
#pragma once

#include <string>

namespace ashvale::app {

enum : int {
    IDS_APP_BATCH_NORMAL = 81000,
    IDS_APP_BATCH_ERRORS,
    IDS_APP_REPLICATION_SAVE_FIRST,
    IDS_APP_REPLICATION_RUNNING,
    IDS_APP_THROTTLE_FEWER,
    IDS_APP_THROTTLE_NORMAL,
    IDS_APP_THROTTLE_LOTS,
    IDS_APP_PROCESS_CONTROL,
    IDS_APP_VERSION,
    IDS_APP_RELEASE_DATE,
    IDS_APP_ABOUT_VERSION,
    IDS_APP_CANNOT_OPEN_DOCUMENT,
    IDS_APP_CANNOT_OPEN_TRANSPORT,
    IDS_APP_NEW_PROJECT,
    IDS_APP_ENGINE_INITIALIZE,
    IDS_APP_ENGINE_VERSION_ERROR,
    IDS_APP_BATCH_PROGRESS,
    IDS_APP_REPLICATE_PROGRESS,
    IDS_APP_LEGEND_PERCENT,
    IDS_APP_LEGEND_COUNT,
    IDS_APP_LEGEND_OUTSIDE,
    IDS_APP_LEGEND_NON_FUEL,
    IDS_APP_LEGEND_WATER,
    IDS_APP_NO_GUI,
    IDS_APP_RUN_REPORT_FAILED,
};

/// The application text numbered id in the current language.
std::string AppText(int id);

}  // namespace ashvale::app
