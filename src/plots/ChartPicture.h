// Ashvale - plots: charts rendered off-screen to PNG
#pragma once

#include <string>

#include "plots/ChartData.h"

class QChart;

namespace ashvale::plots {

constexpr int kChartWidth = 720;
constexpr int kChartHeight = 480;

/// False in a build without Qt: the functions below then give "".
bool CanDrawCharts();

/// The chart drawn into a picture of the given size, as the bytes of a PNG file ("" on failure).
/// Makes the process's Qt application when there is none, on the off-screen platform unless
/// QT_QPA_PLATFORM says otherwise.
std::string ChartPng(QChart& chart, int width = kChartWidth, int height = kChartHeight);
std::string LineChartPng(const LineChartData& data, int width = kChartWidth, int height = kChartHeight);
std::string BarChartPng(const BarChartData& data, int width = kChartWidth, int height = kChartHeight);

}  // namespace ashvale::plots
