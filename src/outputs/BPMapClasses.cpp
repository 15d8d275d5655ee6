// Ashvale - outputs: the colour classes of a burn-probability map
#include "outputs/BPMapClasses.h"

#include <algorithm>
#include <cmath>

#include "landscape/AsciiGrid.h"
#include "platform/MessageFormat.h"

namespace ashvale {

const std::array<COLORREF, 12> kBPMapBandColours = {
    RGB(99, 3, 1),    RGB(180, 0, 0),   RGB(255, 0, 0),   RGB(255, 50, 0),  RGB(255, 84, 23),    RGB(255, 120, 0),
    RGB(255, 160, 0), RGB(255, 200, 0), RGB(253, 226, 0), RGB(255, 255, 0), RGB(243, 255, 133), RGB(0, 255, 0)};

namespace {

constexpr double kPercentThresholds[11] = {5, 4.5, 4, 3.5, 3, 2.5, 2, 1.5, 1, 0.5, 0};
constexpr double kCountThresholds[11] = {10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0};

std::string Above(double threshold, bool asCount, int decimals = 2) {
    return asCount ? StringPrintf(">%.0f", threshold) : StringPrintf(">%.*f%%", decimals, threshold);
}

// The labels of fitted classes: each class above its threshold, the last two ">0" and "0". Percent
// labels take two decimals, more when two different thresholds would read alike (small maxima).
void LabelFitted(BPMapClasses& c, bool asCount) {
    for (int decimals = 2; decimals <= 5; ++decimals) {
        c.labels.clear();
        bool alike = false;
        for (size_t i = 0; i < c.thresholds.size(); ++i) {
            c.labels.push_back(Above(c.thresholds[i], asCount, decimals));
            alike = alike || (i > 0 && c.thresholds[i] != c.thresholds[i - 1] && c.labels[i] == c.labels[i - 1]);
        }
        if (!alike || asCount) break;
    }
    c.labels.back() = asCount ? ">0" : ">0%";
    c.labels.push_back(asCount ? "0" : "0%");
}

}  // namespace

BPMapClasses FixedBPMapClasses(bool asCount) {
    BPMapClasses c;
    std::copy(std::begin(asCount ? kCountThresholds : kPercentThresholds),
              std::end(asCount ? kCountThresholds : kPercentThresholds), c.thresholds.begin());
    if (asCount)
        c.labels = {">10", "10", "9", "8", "7", "6", "5", "4", "3", "2", "1", "0"};
    else
        c.labels = {">5.0%", ">4.5%", ">4.0%", ">3.5%", ">3.0%", ">2.5%", ">2.0%", ">1.5%", ">1.0%", ">0.5%", ">0%", "0%"};
    return c;
}

BPMapClasses EqualStepBPMapClasses(double largest, bool asCount) {
    // Ten equal steps up to the largest value: a value above step k takes colour k.
    double step = largest / 10.0;
    if (asCount) step = std::max(1.0, std::ceil(step));
    if (step <= 0.0) step = asCount ? 1.0 : 0.05;
    BPMapClasses c;
    for (int i = 0; i < 10; ++i) c.thresholds[static_cast<size_t>(i)] = step * (10 - i);
    c.thresholds[10] = 0.0;
    // The first colour holds the values above the top step: with steps fitted to the largest, none.
    LabelFitted(c, asCount);
    return c;
}

BPMapClasses FittedBPMapClasses(const CAsciiGrid& map, bool asCount) {
    double largest = 0.0;
    for (float v : map.m_cells)
        if (!map.IsNoData(v) && !std::isnan(v)) largest = std::max(largest, static_cast<double>(v));
    return EqualStepBPMapClasses(largest, asCount);
}

BPMapClasses QuantileBPMapClasses(std::vector<double>& burned, bool asCount) {
    if (burned.empty()) return EqualStepBPMapClasses(0.0, asCount);
    // The distinct values from the highest, with their numbers of cells.
    std::sort(burned.begin(), burned.end(), std::greater<>());
    std::vector<std::pair<double, size_t>> distinct;
    for (double v : burned) {
        if (distinct.empty() || distinct.back().first != v) distinct.emplace_back(v, 0);
        ++distinct.back().second;
    }
    // From the top, each class takes whole values until it holds its share of the cells left, leaving
    // a value for each class below while there are values enough; its threshold is the next value down.
    BPMapClasses c;
    size_t next = 0, left = burned.size();
    for (size_t i = 0; i < 10; ++i) {
        const size_t classesLeft = 11 - i;
        const double share = static_cast<double>(left) / static_cast<double>(classesLeft);
        size_t taken = 0;
        while (next < distinct.size() &&
               (taken == 0 || (static_cast<double>(taken) < share && distinct.size() - next > classesLeft - 1))) {
            taken += distinct[next].second;
            ++next;
        }
        left -= taken;
        c.thresholds[i] = next < distinct.size() ? distinct[next].first : 0.0;
    }
    c.thresholds[10] = 0.0;
    LabelFitted(c, asCount);
    // A class that no value can fall in (too few distinct values) is shown without a label.
    for (size_t i = 1; i < 11; ++i)
        if (c.thresholds[i] == c.thresholds[i - 1]) c.labels[i] = "-";
    return c;
}

COLORREF BPMapColour(double value, const BPMapClasses& classes) {
    for (size_t i = 0; i < 11; ++i)
        if (value > classes.thresholds[i]) return kBPMapBandColours[i];
    return kBPMapBandColours[11];
}

COLORREF BPMapColour(double value, bool asCount) {
    static const BPMapClasses percent = FixedBPMapClasses(false), counts = FixedBPMapClasses(true);
    return BPMapColour(value, asCount ? counts : percent);
}

std::vector<std::string> BPMapLegendLabels(bool asCount) { return FixedBPMapClasses(asCount).labels; }

}  // namespace ashvale
