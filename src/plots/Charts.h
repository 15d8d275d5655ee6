// Ashvale - plots: Qt charts made from plain chart data; the desktop application shows them in a
// QChartView, reports render them to PNG (ChartPicture.h)
#pragma once

#include <QtCharts/QChart>
#include <memory>

#include "plots/ChartData.h"

namespace ashvale::plots {

std::unique_ptr<QChart> MakeLineChart(const LineChartData& data);
std::unique_ptr<QChart> MakeBarChart(const BarChartData& data);

}  // namespace ashvale::plots
