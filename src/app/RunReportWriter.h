// Ashvale - application shell: the report of a run written beside its BP map
#pragma once

#include <string>

namespace ashvale::app {

struct RunReportRequest {
    std::string folder;       ///< the run's output folder
    std::string bpMap;        ///< optional: the BP map, when the folder holds several runs
    std::string historyPath;  ///< optional: historical fires to calibrate against
    std::string outputPath;   ///< optional: where to write (default `<BP map>.report.html`)
};

/// Reads the run, draws its BP map (fixed and fitted classes, the landscape's fuels around it),
/// calibrates against the history when one is given and writes the report. False with `error`.
/// `written` gets the report's path; `warnings` what the history's reader ignored.
bool WriteRunReport(const RunReportRequest& request, std::string& written, std::string& warnings, std::string& error);

}  // namespace ashvale::app
