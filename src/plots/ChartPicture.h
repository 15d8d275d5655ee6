// Ashvale - plots: charts rendered off-screen to PNG
#pragma once

#include <string>

#include "plots/ChartData.h"

namespace ashvale::plots {

constexpr int kChartWidth = 720;
constexpr int kChartHeight = 480;

/// Why this process draws no chart pictures ("" when it can): a build without Qt, or a chart module
/// that cannot be loaded (with the loader's message).
std::string WhyNoCharts();
/// False in a build without Qt or when the chart module cannot be loaded: the functions below then
/// give "".
bool CanDrawCharts();

/// The chart drawn into a picture of the given size, as the bytes of a PNG file ("" on failure). The
/// Qt code that draws it is a module (ChartModule.h), loaded on the first picture; it makes the
/// process's Qt application when there is none, on the off-screen platform unless QT_QPA_PLATFORM
/// says otherwise.
std::string LineChartPng(const LineChartData& data, int width = kChartWidth, int height = kChartHeight);
std::string BarChartPng(const BarChartData& data, int width = kChartWidth, int height = kChartHeight);

}  // namespace ashvale::plots
