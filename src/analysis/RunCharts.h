// Ashvale - analysis: the charts of a run and of its calibration, as PNG pictures
#pragma once

#include <string>
#include <vector>

#include "analysis/Calibration.h"
#include "analysis/RunFiles.h"
#include "plots/ChartData.h"

namespace ashvale::analysis {

/// A chart rendered to PNG, with the file name it takes beside the other outputs.
struct ChartPicture {
    std::string fileName;
    std::string title;
    std::string png;  ///< "" in a build that draws no charts
};

/// The fire-size charts' data (the histogram on logarithmic bins, the exceedance curve on log-log
/// axes) and the convergence charts' data (the mean BP; the map's change), in the user's language:
/// the desktop application shows them, the pictures below are drawn from them.
std::pair<plots::BarChartData, plots::LineChartData> FireSizeChartData(const std::vector<double>& simulated,
                                                                        const std::vector<double>* historical);
std::vector<plots::LineChartData> ConvergenceChartData(const std::vector<ConvergenceRow>& rows);

/// Histogram on logarithmic bins and exceedance curve on log-log axes of the simulated sizes, with
/// the historical ones beside them when given.
std::vector<ChartPicture> FireSizeCharts(const std::vector<double>& simulated, const std::vector<double>* historical);
/// Fires per fire season by season of the year and for the whole landscape: the run's mean per
/// iteration against history's mean per year (nothing when history has no years).
std::vector<ChartPicture> SeasonCharts(const CalibrationResult& result);
/// The mean burn probability and the map's change between auto-saves and between the odd and even
/// iterations, from the convergence file (nothing without rows).
std::vector<ChartPicture> ConvergenceCharts(const std::vector<ConvergenceRow>& rows);

}  // namespace ashvale::analysis
