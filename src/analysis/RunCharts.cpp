// Ashvale - analysis: the charts of a run and of its calibration
#include "analysis/RunCharts.h"

#include "analysis/AnalysisStrings.h"
#include "plots/ChartData.h"
#include "plots/ChartPicture.h"

namespace ashvale::analysis {

// Turns fire sizes, calibration splits and convergence rows into chart data, then renders that
// data to named PNG pictures. For fire sizes and convergence, one function builds the data with
// its titles and series, and a second passes that same data to the PNG renderer, so a chart shown
// from the data and its picture agree. The season chart is built and rendered in a single step.
// Texts come from the string table through AnalysisText at the moment of the call, so the language
// in force then is the one used.
std::pair<plots::BarChartData, plots::LineChartData> FireSizeChartData(const std::vector<double>& simulated,
                                                                        const std::vector<double>* historical) {
    plots::FireSizeTexts texts{AnalysisText(IDS_AN_HISTOGRAM_TITLE), AnalysisText(IDS_AN_EXCEEDANCE_TITLE),
                               AnalysisText(IDS_AN_SIZE_AXIS), AnalysisText(IDS_AN_SHARE_AXIS),
                               AnalysisText(IDS_AN_EXCEEDANCE_AXIS), AnalysisText(IDS_AN_BIN_AXIS)};
    std::vector<plots::SizeSample> samples{{AnalysisText(IDS_AN_SIMULATED), simulated}};
    if (historical) samples.push_back({AnalysisText(IDS_AN_HISTORICAL), *historical});
    return {plots::FireSizeHistogram(samples, texts), plots::FireSizeExceedance(samples, texts)};
}

std::vector<ChartPicture> FireSizeCharts(const std::vector<double>& simulated, const std::vector<double>* historical) {
    const auto [histogram, exceedance] = FireSizeChartData(simulated, historical);
    return {{"fire_size_histogram.png", histogram.title, plots::BarChartPng(histogram)},
            {"fire_size_exceedance.png", exceedance.title, plots::LineChartPng(exceedance)}};
}

std::vector<ChartPicture> SeasonCharts(const CalibrationResult& result) {
    plots::BarChartData chart;
    chart.title = AnalysisText(IDS_AN_PER_SEASON_TITLE);
    chart.yTitle = AnalysisText(IDS_AN_FIRES_PER_SEASON_AXIS);
    plots::BarChartData::Set simulated{AnalysisText(IDS_AN_SIMULATED), {}}, historical{AnalysisText(IDS_AN_HISTORICAL), {}};
    for (const SplitComparison& c : result.splits) {
        // Cause and zone splits are left out; the whole landscape and the seasons remain, in the
        // order the result lists them.
        if (c.scope != Scope::All && c.scope != Scope::Season) continue;
        // A mean per period needs periods on both sides. Skipping the split before anything is
        // pushed keeps the categories and both value lists the same length, so bar k belongs to
        // the same split in each.
        if (!c.simulatedPeriods.known || !c.historicalPeriods.known) continue;
        chart.categories.push_back(c.name);
        simulated.values.push_back(c.simulatedPeriods.firesMean);
        historical.values.push_back(c.historicalPeriods.firesMean);
    }
    // With no category left there is no picture at all, rather than an empty chart.
    if (chart.categories.empty()) return {};
    chart.sets = {simulated, historical};
    return {{"fires_per_season.png", chart.title, plots::BarChartPng(chart)}};
}

std::vector<plots::LineChartData> ConvergenceChartData(const std::vector<ConvergenceRow>& rows) {
    if (rows.empty()) return {};
    plots::LineChartData mean;
    mean.title = AnalysisText(IDS_AN_CONVERGENCE_TITLE);
    mean.xTitle = AnalysisText(IDS_AN_ITERATIONS_AXIS);
    mean.yTitle = AnalysisText(IDS_AN_MEAN_BP_AXIS);
    plots::LineSeries meanSeries{AnalysisText(IDS_AN_MEAN_BP), {}, {}, false, false};
    plots::LineChartData change;
    change.title = AnalysisText(IDS_AN_CHANGE_TITLE);
    change.xTitle = mean.xTitle;
    change.yTitle = AnalysisText(IDS_AN_CHANGE_AXIS);
    // the columns of the convergence file: mean, cumulative (1-4) and individual (5-8) statistics
    struct Column {
        int textId;
        int index;
        bool dashed;
    };
    // The index points into ConvergenceRow::values, where 0 is the mean. Cumulative and individual
    // versions of one statistic lie four apart (1 and 5, 3 and 7); the individual one is dashed.
    const Column columns[] = {{IDS_AN_CUM_RELATIVE_DIFF, 1, false},
                              {IDS_AN_IND_RELATIVE_DIFF, 5, true},
                              {IDS_AN_CUM_ABSOLUTE_DIFF, 3, false},
                              {IDS_AN_IND_ABSOLUTE_DIFF, 7, true}};
    // Makes one series per column in the same order, since the loop below uses c for both
    // change.series and columns.
    for (const Column& c : columns) change.series.push_back({AnalysisText(c.textId), {}, {}, false, c.dashed});
    for (size_t r = 0; r < rows.size(); ++r) {
        const double x = rows[r].iterations;
        meanSeries.x.push_back(x);
        meanSeries.y.push_back(rows[r].values[0]);
        for (size_t c = 0; c < change.series.size(); ++c) {
            // the first row has nothing to compare the cumulative columns with
            if (r == 0 && columns[c].index < 5) continue;
            change.series[c].x.push_back(x);
            change.series[c].y.push_back(rows[r].values[columns[c].index]);
        }
    }
    // Added only once its points are filled in, because push_back copies the series as it stands.
    mean.series.push_back(meanSeries);
    // The order matters: ConvergenceCharts takes element 0 as the mean and element 1 as the
    // change.
    return {mean, change};
}

std::vector<ChartPicture> ConvergenceCharts(const std::vector<ConvergenceRow>& rows) {
    const std::vector<plots::LineChartData> charts = ConvergenceChartData(rows);
    // Without rows the vector is empty, so this return must come before charts[0] and charts[1]
    // are read.
    if (charts.empty()) return {};
    return {{"convergence_mean.png", charts[0].title, plots::LineChartPng(charts[0])},
            {"convergence_change.png", charts[1].title, plots::LineChartPng(charts[1])}};
}

}  // namespace ashvale::analysis
