// Ashvale - outputs: how precisely a run has estimated each cell's burn probability
#include "outputs/BPPrecision.h"

#include <algorithm>
#include <cmath>

#include "platform/MessageFormat.h"

namespace ashvale {

namespace {

constexpr double kZ = 1.959963984540054;  // the standard normal's 97.5th percentile

}  // namespace

// The Wilson score interval at 95 %, as fractions from 0 to 1. Without trials both ends are 0.
void WilsonInterval(double burns, int trials, double& low, double& high) {
    low = high = 0.0;
    if (trials <= 0) return;
    const double n = trials;
    const double p = std::clamp(burns / n, 0.0, 1.0);
    const double z2 = kZ * kZ;
    // The centre is pulled from p towards one half, more so with few trials. For 0 burns in 100
    // trials, centre and half-width are both about 0.0185, giving 0 to about 0.037.
    const double centre = (p + z2 / (2.0 * n)) / (1.0 + z2 / n);
    const double half = kZ / (1.0 + z2 / n) * std::sqrt(p * (1.0 - p) / n + z2 / (4.0 * n * n));
    low = std::max(0.0, centre - half);
    high = std::min(1.0, centre + half);
}

// The same half-width as in WilsonInterval but in percentage points, before the ends are cut to 0
// and 1; the two formulas must stay in step.
double WilsonHalfWidth(double burns, int trials) {
    if (trials <= 0) return 0.0;
    const double n = trials;
    const double p = std::clamp(burns / n, 0.0, 1.0);
    const double z2 = kZ * kZ;
    return 100.0 * kZ / (1.0 + z2 / n) * std::sqrt(p * (1.0 - p) / n + z2 / (4.0 * n * n));
}

BPPrecisionSummary SummarisePrecision(const CBPMap& map, double target) {
    BPPrecisionSummary s;
    s.iterations = map.m_nIterations;
    if (s.iterations <= 0) return s;
    // A map has few distinct counts: each half-width is worked out once per count.
    std::vector<double> byCount;
    double sum = 0.0;
    for (float v : map.m_cells) {
        // Written as a negation so that NaN is skipped along with the unburned cells.
        if (!(v >= 1.0f)) continue;
        const size_t count = static_cast<size_t>(v);
        if (count >= byCount.size()) {
            const size_t from = byCount.size();
            byCount.resize(count + 1);
            // Only the new entries are worked out: a first count of 3 fills 0 to 3, a later 5 adds
            // 4 and 5.
            for (size_t k = from; k <= count; ++k) byCount[k] = WilsonHalfWidth(static_cast<double>(k), s.iterations);
        }
        const double h = byCount[count];
        ++s.burnedCells;
        sum += h;
        s.largestHalfWidth = std::max(s.largestHalfWidth, h);
        // A cell exactly at the target still counts as above it; a target of 0 or less switches
        // the tally off.
        if (target > 0.0 && !(h < target)) ++s.aboveTarget;
    }
    if (s.burnedCells > 0) s.meanHalfWidth = sum / static_cast<double>(s.burnedCells);
    return s;
}

std::string PrecisionLogLine(const BPPrecisionSummary& s, double target) {
    std::string line = StringPrintf(
        "BP precision after %d iterations: 95%% half-width over %lld burned cells largest %.3f, mean %.3f percentage points",
        s.iterations, static_cast<long long>(s.burnedCells), s.largestHalfWidth, s.meanHalfWidth);
    if (target > 0.0)
        line += StringPrintf("; %lld cells at or above the target of %g", static_cast<long long>(s.aboveTarget), target);
    return line + "\n";
}

bool WriteBPPrecisionGrid(const CBPMap& map, const BurnableMask& burnable, const std::string& path) {
    if (map.m_cells.size() < map.CellCount()) return false;
    CAsciiGrid out(map, CAsciiGrid::GeometryOnly{});
    out.m_cells.assign(map.m_cells.size(), 0.0f);
    const int n = map.m_nIterations;
    for (size_t i = 0; i < map.m_cells.size(); ++i) {
        const float v = std::max(map.m_cells[i], 0.0f);
        // Burnable cells that never burned get a width too, about 1.85 after 100 iterations; once
        // there are iterations, 0 marks cells that neither burned nor can burn.
        if (v > 0.0f || (i < burnable.size() && burnable[i])) out.m_cells[i] = static_cast<float>(WilsonHalfWidth(v, n));
    }
    return out.WriteRealGrid(path) && out.WriteProjectionBeside(path);
}

}  // namespace ashvale
