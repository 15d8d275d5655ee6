// Ashvale - simulation run
#pragma once

#include <string>

namespace ashvale {

/// Texts of the simulation run (numbered string table, range 10000-19999).
enum : int {
    IDS_RESULT_COMPLETED = 10001,
    IDS_RESULT_CALDRIX_ERRORS,
    IDS_RESULT_WEATHER_ERRORS,
    IDS_RESULT_WIND_GRID_ERRORS,
    IDS_RESULT_MAX_TRIES,
    IDS_RESULT_TEMP_FILES,
    IDS_RESULT_SPREAD_DAY,
    IDS_RESULT_IGNITION_TABLE,
    IDS_RESULT_STOPPED,
    IDS_RESULT_GENERAL_FAILURE,
    IDS_DICTIONARY_EMPTY,
    IDS_FUEL_GRID_FIRST,
    IDS_ENGINE_FAILED,
    IDS_NO_WEATHER_LIST,
    IDS_GENERATING_IGNITION_TABLE,
    IDS_IGNITION_TABLE_FAILED,
    IDS_IMPORTING_WEATHER_LIST,
    IDS_READY,
    IDS_WEATHER_IMPORT_FAILED,
    IDS_CURING_INCONSISTENT,
    IDS_MAP_NAME_BLANK,
    IDS_STATISTICS_NAME_BLANK,
    IDS_RUNNING_SIMULATION,
    IDS_SIMULATING_ITERATION,
    IDS_SIMULATION_COMPLETE_ON,
    IDS_RESULT_OUTPUTS_NOT_WRITTEN,
    IDS_OUTPUT_NOT_WRITTEN,
    IDS_OUTPUT_IS_INPUT,
    IDS_OUTPUTS_SHARE_PATH,
    IDS_DICTIONARY_EMPTY_LISTS,

    // the Simulation dialog's checks
    IDS_MIN_FIRE_SIZE_BLANK = 10101,
    IDS_MIN_FIRE_SIZE_TOO_SMALL,
    IDS_ITERATIONS_NOT_SPECIFIED,
    IDS_ITERATIONS_POSITIVE,
    IDS_AUTOSAVE_TOO_SMALL,
    IDS_AUTOSAVE_TOO_LARGE,
    IDS_UNTIL_PRECISION_RANGE,

    // the run log's times and progress; French only with the option that writes the whole log in the
    // user's language
    IDS_LOG_START_TIME = 10201,
    IDS_LOG_END_TIME,
    IDS_LOG_ELAPSED_TIME,
    IDS_LOG_PROGRESS,
    IDS_LOG_ITERATIONS,
    IDS_LOG_FIRES,
};

/// The outcome of a run whose fires all ran but some output could not be written.
constexpr int kResultOutputsNotWritten = -9;

/// The text numbered id in the current language.
std::string SimulationText(int id);
/// A run log text: in the current language when `inLanguage`, else in English as the log always had it.
std::string RunLogText(int id, bool inLanguage);
/// The result message of a run's outcome code.
std::string ResultMessage(int result);

}  // namespace ashvale
