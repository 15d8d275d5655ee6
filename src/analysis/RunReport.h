// Ashvale - analysis: the report of a run, one self-contained HTML file
#pragma once

#include <string>
#include <vector>

#include "analysis/CalibrationFiles.h"
#include "analysis/RunFiles.h"

namespace ashvale::analysis {

/// A picture the report shows as it is (the BP map with its legend, drawn by the caller).
struct ReportPicture {
    std::string caption;
    std::string png;
};

struct ReportContent {
    std::vector<ReportPicture> mapPictures;
    /// The intensity class maps of the run, when it wrote them (the probability of burning at class 4
    /// or above, then each class given that the cell burned).
    std::vector<ReportPicture> intensityPictures;
    const CalibrationStudy* calibration = nullptr;  ///< with the history's path below
    std::string historyPath;
};

/// `<BP map>.report.html` beside the BP map.
std::string RunReportPath(const RunFiles& run);

/// The report, in the current language: the BP map pictures, the convergence curves and figures,
/// the fire-size distribution, the calibration when there is one, the fires by season, cause and
/// zone, and the run record. Every picture is inline (base64 PNG), so the file travels alone.
std::string RunReportHtml(const RunFiles& run, const ReportContent& content);

}  // namespace ashvale::analysis
