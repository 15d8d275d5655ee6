// Ashvale - application shell: the report of a run written beside its BP map
#include "app/RunReportWriter.h"

#include "analysis/CalibrationFiles.h"
#include "analysis/RunReport.h"
#include "analysis/AnalysisStrings.h"
#include "app/MapRender.h"
#include "landscape/AsciiGrid.h"
#include "landscape/FuelLookup.h"
#include "platform/TextFile.h"

namespace ashvale::app {

bool WriteRunReport(const RunReportRequest& request, std::string& written, std::string& warnings, std::string& error) {
    analysis::RunFiles run;
    if (!analysis::ReadRunFiles(request.folder, request.bpMap, run, error)) return false;
    analysis::ReportContent content;

    CAsciiGrid map;
    if (map.ReadGrid(run.bpMapPath) != CAsciiGrid::kReadOk) {
        error = run.bpMapPath + ": cannot read the BP map";
        return false;
    }
    RenderOptions options;
    options.asCount = run.bpMapAsCount;
    // the landscape's fuels show water and non-fuel around the burned cells, when the grid is still there
    CAsciiGrid fuel;
    CFuelLookup lookup;
    lookup.LoadDefaults();
    if (!run.fuelGridPath.empty() && fuel.ReadGrid(run.fuelGridPath) == CAsciiGrid::kReadOk &&
        fuel.m_ncols == map.m_ncols && fuel.m_nrows == map.m_nrows) {
        options.fuelGrid = &fuel;
        options.fuelLookup = &lookup;
    }
    content.mapPictures.push_back({AnalysisText(IDS_RR_MAP_FIXED), PngBytes(RenderBPMap(map, options))});
    options.fitted = true;
    content.mapPictures.push_back({AnalysisText(IDS_RR_MAP_FITTED), PngBytes(RenderBPMap(map, options))});

    analysis::CalibrationStudy study;
    if (!request.historyPath.empty()) {
        if (!analysis::StudyCalibration(run, request.historyPath, study, error)) return false;
        for (const std::string& w : study.input.history.warnings) warnings += w + "\n";
        content.calibration = &study;
        content.historyPath = request.historyPath;
    }
    written = request.outputPath.empty() ? analysis::RunReportPath(run) : request.outputPath;
    return WriteTextFile(written, analysis::RunReportHtml(run, content), &error);
}

}  // namespace ashvale::app
