// Ashvale - plots: what a chart shows, as plain data (no Qt), so that any layer can describe a chart
#pragma once

#include <string>
#include <vector>

namespace ashvale::plots {

/// One curve of a line chart.
struct LineSeries {
    std::string name;
    std::vector<double> x, y;
    bool stepped = false;  ///< drawn as a staircase (an empirical distribution)
    bool dashed = false;
};

/// A chart of curves over two value axes, each linear or logarithmic (base 10).
struct LineChartData {
    std::string title, xTitle, yTitle;
    bool logX = false, logY = false;
    std::vector<LineSeries> series;
};

/// Bars side by side in named categories (a histogram's bins, seasons, size classes).
struct BarChartData {
    std::string title, xTitle, yTitle;
    std::vector<std::string> categories;
    struct Set {
        std::string name;
        std::vector<double> values;  ///< one per category
    };
    std::vector<Set> sets;
};

/// A sample of fire sizes (hectares) with the name it has in the legend.
struct SizeSample {
    std::string name;
    std::vector<double> sizes;
};

/// The texts of the fire-size charts, in the user's language.
struct FireSizeTexts {
    std::string histogramTitle, exceedanceTitle, sizeAxis, shareAxis, exceedanceAxis;
    std::string binAxis;  ///< the histogram's size axis, whose bars are labelled with their lower edge
};

/// Histogram of fire sizes on logarithmic bins (1-3, 3-10, 10-30, ... hectares, from the decade of the
/// smallest size to that of the largest), as the percent of each sample's fires in each bin; each bin
/// is labelled with its lower edge (1, 3, 10, ..., 3k, 10k), short enough for every label to show.
BarChartData FireSizeHistogram(const std::vector<SizeSample>& samples, const FireSizeTexts& texts);
/// Exceedance curve of each sample on log-log axes: the share of fires at least as large as each size.
LineChartData FireSizeExceedance(const std::vector<SizeSample>& samples, const FireSizeTexts& texts);

/// The fixed logarithmic bin edges of FireSizeHistogram for sizes up to `largest` from `smallest`.
std::vector<double> LogBinEdges(double smallest, double largest);

}  // namespace ashvale::plots
