// Ashvale - analysis: a calibration of a run against historical fires, written to a folder
#pragma once

#include <string>
#include <vector>

#include "analysis/Calibration.h"
#include "analysis/FireHistory.h"
#include "analysis/RunFiles.h"

namespace ashvale::analysis {

/// The comparison of `run` with the history read from `historyPath`.
struct CalibrationStudy {
    CalibrationInput input;
    CalibrationResult result;
};
/// Reads the history with the run's dictionary and compares. False with `error` (the history's file,
/// line and column); the history's warnings go to `study.input.history.warnings`.
bool StudyCalibration(const RunFiles& run, const std::string& historyPath, CalibrationStudy& study, std::string& error);

/// Writes into `folder` (made when missing): calibration.csv (every figure), findings.txt, the charts
/// (fire_size_histogram.png, fire_size_exceedance.png, fires_per_season.png when history has years)
/// and calibration.log naming the inputs with their checksums. Gives the files written; false with
/// `error` when one cannot be written.
bool WriteCalibration(const RunFiles& run, const std::string& historyPath, const CalibrationStudy& study,
                      const std::string& folder, std::vector<std::string>& written, std::string& error);

}  // namespace ashvale::analysis
