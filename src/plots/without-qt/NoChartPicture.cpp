// Ashvale - plots: a build without Qt draws no chart pictures
#include "plots/ChartPicture.h"

namespace ashvale::plots {

std::string WhyNoCharts() { return "built without Qt"; }
bool CanDrawCharts() { return false; }
std::string LineChartPng(const LineChartData&, int, int) { return {}; }
std::string BarChartPng(const BarChartData&, int, int) { return {}; }

}  // namespace ashvale::plots
