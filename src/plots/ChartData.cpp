// Ashvale - plots: the fire-size charts' data
#include "plots/ChartData.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace ashvale::plots {

namespace {

// 3, 30, 300, 3k, 30k, 300k: short enough for the labels of many bins to fit side by side
std::string EdgeText(double v) {
    char text[32];
    if (v >= 1000) std::snprintf(text, sizeof text, "%gk", v / 1000);
    else std::snprintf(text, sizeof text, "%g", v);
    return text;
}

}  // namespace

std::vector<double> LogBinEdges(double smallest, double largest) {
    // 1, 3, 10, 30, ... times powers of ten: from the last such edge at or below the smallest size to the
    // first one above the largest
    smallest = std::max(smallest, 1e-3);
    largest = std::max(largest, smallest);
    int k = static_cast<int>(std::floor(std::log10(smallest) + 1e-9));
    auto edge = [](int index) {
        const double step = index % 2 == 0 ? 1.0 : 3.0, decade = std::floor(index / 2.0);
        // below 1 divided, so that 0.3 is the number 0.3 reads as
        return decade >= 0 ? step * std::pow(10.0, decade) : step / std::pow(10.0, -decade);
    };
    int index = 2 * k;
    if (edge(index + 1) <= smallest * (1 + 1e-9)) ++index;
    std::vector<double> edges{edge(index)};
    while (edges.back() <= largest) edges.push_back(edge(++index));
    return edges;
}

BarChartData FireSizeHistogram(const std::vector<SizeSample>& samples, const FireSizeTexts& texts) {
    BarChartData chart;
    chart.title = texts.histogramTitle;
    chart.xTitle = texts.binAxis.empty() ? texts.sizeAxis : texts.binAxis;
    chart.yTitle = texts.shareAxis;
    double smallest = 0, largest = 0;
    bool any = false;
    for (const SizeSample& s : samples)
        for (double v : s.sizes)
            if (v > 0) {
                smallest = any ? std::min(smallest, v) : v;
                largest = any ? std::max(largest, v) : v;
                any = true;
            }
    if (!any) return chart;
    const std::vector<double> edges = LogBinEdges(smallest, largest);
    for (size_t b = 0; b + 1 < edges.size(); ++b)
        chart.categories.push_back(EdgeText(edges[b]));
    for (const SizeSample& s : samples) {
        BarChartData::Set set{s.name, std::vector<double>(chart.categories.size(), 0.0)};
        size_t counted = 0;
        for (double v : s.sizes) {
            if (!(v > 0)) continue;
            // bins are [edge, next edge); the first also takes what lies below it
            const auto at = std::upper_bound(edges.begin(), edges.end(), v);
            size_t bin = at == edges.begin() ? 0 : static_cast<size_t>(at - edges.begin()) - 1;
            bin = std::min(bin, set.values.size() - 1);
            set.values[bin] += 1;
            ++counted;
        }
        if (counted > 0)
            for (double& v : set.values) v = v * 100.0 / static_cast<double>(counted);
        chart.sets.push_back(std::move(set));
    }
    return chart;
}

LineChartData FireSizeExceedance(const std::vector<SizeSample>& samples, const FireSizeTexts& texts) {
    LineChartData chart;
    chart.title = texts.exceedanceTitle;
    chart.xTitle = texts.sizeAxis;
    chart.yTitle = texts.exceedanceAxis;
    chart.logX = chart.logY = true;
    for (const SizeSample& s : samples) {
        std::vector<double> sizes;
        for (double v : s.sizes)
            if (v > 0) sizes.push_back(v);
        std::sort(sizes.begin(), sizes.end());
        LineSeries series{s.name, {}, {}, false, false};
        const double n = static_cast<double>(sizes.size());
        // P(size >= x) holds its value from just past one distinct size up to the next: a staircase that
        // drops right after each size
        for (size_t i = 0; i < sizes.size();) {
            const size_t first = i;
            while (i < sizes.size() && sizes[i] == sizes[first]) ++i;
            const double share = (n - static_cast<double>(first)) / n;
            if (!series.x.empty()) {
                series.x.push_back(series.x.back());
                series.y.push_back(share);
            }
            series.x.push_back(sizes[first]);
            series.y.push_back(share);
        }
        chart.series.push_back(std::move(series));
    }
    return chart;
}

}  // namespace ashvale::plots
