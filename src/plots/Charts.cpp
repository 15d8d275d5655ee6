// Ashvale - plots: Qt charts made from plain chart data
#include "plots/Charts.h"

#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QLineSeries>
#include <QtCharts/QLogValueAxis>
#include <QtCharts/QValueAxis>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <limits>

namespace ashvale::plots {

namespace {

// Turns plain chart data into a QChart that the caller owns. Both builders style an empty chart,
// fill its series while tracking the extremes of the values, and then make axes from those
// extremes. Series and axes are created with plain new and pass to the chart in addSeries and
// addAxis, which delete them with it. Axes are attached last, because Qt attaches one to a series
// only when both already belong to the same chart.
QString Q(const std::string& s) { return QString::fromStdString(s); }

// The series' colours, the simulated side first, the historical second.
const QColor kColours[] = {QColor(200, 40, 20), QColor(30, 90, 180), QColor(40, 150, 60), QColor(150, 80, 170),
                           QColor(230, 150, 20), QColor(90, 90, 90)};

// The palette has six colours and then repeats: series 6 gets the colour of series 0.
QColor ColourOf(size_t i) { return kColours[i % (sizeof kColours / sizeof kColours[0])]; }

void StyleChart(QChart& chart, const std::string& title) {
    chart.setTitle(Q(title));
    QFont font = chart.titleFont();
    font.setPointSize(12);
    font.setBold(true);
    chart.setTitleFont(font);
    // With animations on, a picture rendered right after the chart is built could catch the series
    // half drawn.
    chart.setAnimationOptions(QChart::NoAnimation);
    chart.legend()->setAlignment(Qt::AlignBottom);
    chart.setBackgroundRoundness(0);
}

// For a logarithmic axis both bounds must be above 0; data from 3 to 250 then gives an axis from 1
// to 1000.
QAbstractAxis* MakeValueAxis(bool logarithmic, double low, double high, const std::string& title) {
    if (logarithmic) {
        auto* axis = new QLogValueAxis;
        axis->setBase(10.0);
        axis->setLabelFormat("%g");
        // Eight minor ticks fit the multiples 2 to 9 between one power of ten and the next.
        axis->setMinorTickCount(8);
        // whole decades around the data
        axis->setRange(std::pow(10.0, std::floor(std::log10(low))), std::pow(10.0, std::ceil(std::log10(high))));
        axis->setTitleText(Q(title));
        return axis;
    }
    auto* axis = new QValueAxis;
    axis->setRange(low, high);
    // Rounds the range already set to even tick steps, so it has to follow setRange.
    axis->applyNiceNumbers();
    axis->setLabelFormat("%g");
    axis->setTitleText(Q(title));
    return axis;
}

}  // namespace

std::unique_ptr<QChart> MakeLineChart(const LineChartData& data) {
    auto chart = std::make_unique<QChart>();
    StyleChart(*chart, data.title);
    // The bounds start inverted, so the first point kept sets both ends, and bounds still inverted
    // after the loop mean that no point was kept.
    double xLow = std::numeric_limits<double>::infinity(), xHigh = -xLow, yLow = xLow, yHigh = -xLow;
    std::vector<QLineSeries*> made;
    for (size_t s = 0; s < data.series.size(); ++s) {
        const LineSeries& in = data.series[s];
        auto* series = new QLineSeries;
        series->setName(Q(in.name));
        QPen pen(ColourOf(s));
        pen.setWidthF(2.0);
        if (in.dashed) pen.setStyle(Qt::DashLine);
        series->setPen(pen);
        // When x and y differ in length, the surplus values of the longer one are ignored.
        const size_t n = std::min(in.x.size(), in.y.size());
        for (size_t i = 0; i < n; ++i) {
            const double x = in.x[i], y = in.y[i];
            // a logarithmic axis has no place for values of 0 or less
            if (!std::isfinite(x) || !std::isfinite(y) || (data.logX && x <= 0) || (data.logY && y <= 0)) continue;
            // A stepped line holds its value until the next x: the points (1, 5) and (3, 8) are
            // drawn as (1, 5), (3, 5), (3, 8).
            if (in.stepped && series->count() > 0) series->append(x, series->at(series->count() - 1).y());
            series->append(x, y);
            xLow = std::min(xLow, x), xHigh = std::max(xHigh, x);
            yLow = std::min(yLow, y), yHigh = std::max(yHigh, y);
        }
        chart->addSeries(series);
        made.push_back(series);
    }
    // Without a usable point the axes run from 1 to 10, a range that suits linear and logarithmic
    // axes alike.
    if (!(xLow <= xHigh)) xLow = 1, xHigh = 10, yLow = 1, yHigh = 10;
    if (xLow == xHigh) xHigh = xLow * 2 + 1;
    if (yLow == yHigh) yHigh = yLow * 2 + 1;
    // A linear y axis includes 0; a logarithmic one cannot.
    if (!data.logY) yLow = std::min(0.0, yLow);
    QAbstractAxis* xAxis = MakeValueAxis(data.logX, xLow, xHigh, data.xTitle);
    QAbstractAxis* yAxis = MakeValueAxis(data.logY, yLow, yHigh, data.yTitle);
    chart->addAxis(xAxis, Qt::AlignBottom);
    chart->addAxis(yAxis, Qt::AlignLeft);
    for (QLineSeries* series : made) {
        // A series without attached axes would be stretched to the plot area by its own values,
        // ignoring the ranges set above.
        series->attachAxis(xAxis);
        series->attachAxis(yAxis);
    }
    if (data.series.size() < 2) chart->legend()->hide();
    return chart;
}

std::unique_ptr<QChart> MakeBarChart(const BarChartData& data) {
    auto chart = std::make_unique<QChart>();
    StyleChart(*chart, data.title);
    auto* series = new QBarSeries;
    double high = 0;
    for (size_t s = 0; s < data.sets.size(); ++s) {
        auto* set = new QBarSet(Q(data.sets[s].name));
        set->setColor(ColourOf(s));
        set->setBorderColor(ColourOf(s).darker(130));
        for (size_t c = 0; c < data.categories.size(); ++c) {
            // A set shorter than the category list is filled up with zeros, so that each bar stays
            // under its own category.
            const double v = c < data.sets[s].values.size() ? data.sets[s].values[c] : 0.0;
            set->append(v);
            high = std::max(high, v);
        }
        series->append(set);
    }
    chart->addSeries(series);
    auto* xAxis = new QBarCategoryAxis;
    for (const std::string& c : data.categories) xAxis->append(Q(c));
    xAxis->setTitleText(Q(data.xTitle));
    auto* yAxis = new QValueAxis;
    // Leaves 5 % of room above the tallest bar: a highest value of 200 asks for about 210 before
    // rounding. When no bar is above 0 the axis gets 0 to 1, as 0 to 0 would be no range.
    yAxis->setRange(0, high > 0 ? high * 1.05 : 1.0);
    yAxis->applyNiceNumbers();
    yAxis->setLabelFormat("%g");
    yAxis->setTitleText(Q(data.yTitle));
    chart->addAxis(xAxis, Qt::AlignBottom);
    chart->addAxis(yAxis, Qt::AlignLeft);
    series->attachAxis(xAxis);
    series->attachAxis(yAxis);
    if (data.sets.size() < 2) chart->legend()->hide();
    return chart;
}

}  // namespace ashvale::plots
