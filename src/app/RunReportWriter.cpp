// Ashvale - application shell: the report of a run written beside its BP map
#include "app/RunReportWriter.h"

#include "analysis/CalibrationFiles.h"
#include "analysis/RunReport.h"
#include "analysis/AnalysisStrings.h"
#include "app/MapRender.h"
#include "landscape/AsciiGrid.h"
#include "landscape/FuelLookup.h"
#include "outputs/IntensityClasses.h"
#include "outputs/OutputSettings.h"
#include "platform/MessageFormat.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"

#include <gdal_priv.h>

namespace ashvale::app {

namespace {

// The intensity class maps the run wrote beside its BP map, when it did: the probability of burning at
// class 4 or above, then each class given that the cell burned; drawn in classes fitted to each map.
void AddIntensityPictures(const std::string& bpMap, const CAsciiGrid& map, RenderOptions options,
                          analysis::ReportContent& content) {
    // Every picture here is optional: a file that is absent or cannot be read only leaves its
    // picture out, and nothing is reported to the caller.
    const std::string stem = SpecialisedBase(bpMap);
    // The TIFF wins when both forms exist. With neither, the .asc name comes back anyway, and the
    // failed ReadGrid that follows ends the function.
    auto existing = [](const std::string& tif, const std::string& asc) { return FileExists(tif) ? tif : asc; };
    // These maps hold percentages, so the count setting taken over from the BP map is switched
    // off. options is a by-value copy, so the caller's settings stay as they were.
    options.asCount = false;
    options.fitted = true;
    auto picture = [&](const CAsciiGrid& grid, const std::string& legend, const std::string& caption) {
        options.legendTitle = legend;
        content.intensityPictures.push_back({caption, PngBytes(RenderBPMap(grid, options))});
    };
    CAsciiGrid hazard;
    // The class 4 map acts as the gate: without it no class picture is tried either.
    if (hazard.ReadGrid(existing(stem + "BPxHFI4.tif", stem + "BPxHFI4.asc")) != CAsciiGrid::kReadOk) return;
    picture(hazard, "BURN AT HFI CLASS 4 OR ABOVE (%)", AnalysisText(IDS_RR_INTENSITY_HIGH));
    // k is the class number as printed, counted from 1. Empty limits select the plain caption
    // without a range.
    auto classPicture = [&](const CAsciiGrid& grid, size_t k, const std::string& limits) {
        picture(grid, "HFI CLASS " + std::to_string(k) + " WHEN BURNED (%)",
                limits.empty() ? FormatMessage(AnalysisText(IDS_RR_INTENSITY_CLASS_PLAIN), {static_cast<int64_t>(k)})
                               : FormatMessage(AnalysisText(IDS_RR_INTENSITY_CLASS), {static_cast<int64_t>(k), limits}));
    };
    const std::string bands = stem + "HFIClasses.tif";
    if (FileExists(bands)) {
        EnsureGdalRegistered();
        GDALDataset* ds = static_cast<GDALDataset*>(GDALOpen(bands.c_str(), GA_ReadOnly));
        // A bands file that exists but does not open ends the function; the ASCII grids are not
        // tried in its place.
        if (!ds) return;
        for (int b = 1; b <= ds->GetRasterCount(); ++b) {
            // RasterIO below fills a buffer laid out like the BP map, so a raster of another size
            // must not get that far.
            if (ds->GetRasterXSize() != map.m_ncols || ds->GetRasterYSize() != map.m_nrows) break;
            CAsciiGrid grid(map, CAsciiGrid::GeometryOnly{});
            grid.m_nodata = -9999;
            grid.m_cells.assign(map.CellCount(), -9999.0f);
            if (ds->GetRasterBand(b)->RasterIO(GF_Read, 0, 0, map.m_ncols, map.m_nrows, grid.m_cells.data(), map.m_ncols,
                                               map.m_nrows, GDT_Float32, 0, 0) != CE_None)
                break;
            // "P(HFI class 4: 2000-4000 kW/m | burned), percent": the limits between ": " and " |"
            const std::string description = ds->GetRasterBand(b)->GetDescription();
            // For the sample text, from is 13 and to is 29, so substr(15, 14) gives "2000-4000
            // kW/m". With no " |", to is npos and the rest of the text is taken; with no ": " the
            // limits stay empty.
            const size_t from = description.find(": "), to = description.find(" |");
            classPicture(grid, static_cast<size_t>(b),
                         from != std::string::npos && to > from ? description.substr(from + 2, to - from - 2) : "");
        }
        GDALClose(ds);
        return;
    }
    // one ASCII grid per class: the files do not hold the limits; six are the Canadian classes
    std::vector<CAsciiGrid> grids;
    // Classes are numbered without gaps: the first number that cannot be read ends the search. All
    // grids are collected first because their total decides whether limits can be named.
    for (size_t k = 1;; ++k) {
        CAsciiGrid grid;
        if (grid.ReadGrid(stem + "HFIClass" + std::to_string(k) + ".asc") != CAsciiGrid::kReadOk) break;
        grids.push_back(std::move(grid));
    }
    const std::vector<double> canadian = DefaultIntensityClassLimits();
    // n limits separate n + 1 classes, so five limits fit six grids. Any other total gets captions
    // without limits. The index k starts at 0, hence k + 1 for the printed class number.
    for (size_t k = 0; k < grids.size(); ++k)
        classPicture(grids[k], k + 1, grids.size() == canadian.size() + 1 ? IntensityClassName(canadian, k) : "");
}

}  // namespace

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
    // The fuel grid is optional: with no path, a failed read or other dimensions the map is drawn
    // without it. options only points at fuel and lookup, so both must live until the last picture
    // is drawn.
    if (!run.fuelGridPath.empty() && fuel.ReadGrid(run.fuelGridPath) == CAsciiGrid::kReadOk &&
        fuel.m_ncols == map.m_ncols && fuel.m_nrows == map.m_nrows) {
        options.fuelGrid = &fuel;
        options.fuelLookup = &lookup;
    }
    // The order matters: this picture is drawn before fitted is set, the next one after it, from
    // the same options.
    content.mapPictures.push_back({AnalysisText(IDS_RR_MAP_FIXED), PngBytes(RenderBPMap(map, options))});
    options.fitted = true;
    content.mapPictures.push_back({AnalysisText(IDS_RR_MAP_FITTED), PngBytes(RenderBPMap(map, options))});
    AddIntensityPictures(run.bpMapPath, map, options, content);

    analysis::CalibrationStudy study;
    if (!request.historyPath.empty()) {
        // A history that was asked for but cannot be studied fails the whole report, before
        // anything is written.
        if (!analysis::StudyCalibration(run, request.historyPath, study, error)) return false;
        for (const std::string& w : study.input.history.warnings) warnings += w + "\n";
        // content keeps a pointer, so study is declared outside this block to be alive when
        // RunReportHtml reads it.
        content.calibration = &study;
        content.historyPath = request.historyPath;
    }
    // Set before the write, so after a failed write the caller still has the path that was tried.
    written = request.outputPath.empty() ? analysis::RunReportPath(run) : request.outputPath;
    return WriteTextFile(written, analysis::RunReportHtml(run, content), &error);
}

}  // namespace ashvale::app
