// Ashvale - plots: what the chart module (the Qt code that draws chart pictures) offers the program
// that loads it; the command line loads it only when it draws a picture, so that it never loads Qt
// otherwise
#pragma once

#include <string>

#include "plots/ChartData.h"

namespace ashvale::plots {

/// The module's file, found beside the executable (ModuleCandidates).
constexpr const char* kChartModuleFile = "ashvale-charts.so";

/// Raised whenever the functions below change, so that a module of another build is refused rather
/// than called with data it reads otherwise.
constexpr int kChartModuleInterface = 1;

/// The module's functions, by their exported names: each draws the chart into a PNG of the given
/// size and sets `png` to its bytes, returning false on failure.
using ChartModuleInterfaceFn = int (*)();
using LineChartPngFn = bool (*)(const LineChartData& data, int width, int height, std::string& png);
using BarChartPngFn = bool (*)(const BarChartData& data, int width, int height, std::string& png);
constexpr const char* kChartModuleInterfaceName = "ashvale_chart_module_interface";
constexpr const char* kLineChartPngName = "ashvale_line_chart_png";
constexpr const char* kBarChartPngName = "ashvale_bar_chart_png";

}  // namespace ashvale::plots
