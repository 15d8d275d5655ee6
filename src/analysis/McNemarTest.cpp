// Ashvale - analysis: the exact paired test of a cell and the false-discovery-rate correction
#include "analysis/McNemarTest.h"

#include <algorithm>
#include <cmath>

namespace ashvale {

double McNemarExactP(uint32_t b, uint32_t c) {
    const uint32_t n = b + c;
    if (n == 0) return 1.0;
    const uint32_t k = std::min(b, c);
    // P(X ≤ k) summed in logs from the largest term down (the terms grow up to k ≤ n/2)
    const double logHalfN = n * std::log(0.5);
    const double logNFact = std::lgamma(n + 1.0);
    double sum = 0.0;
    for (uint32_t i = 0; i <= k; ++i)
        sum += std::exp(logNFact - std::lgamma(i + 1.0) - std::lgamma(n - i + 1.0) + logHalfN);
    return std::min(1.0, 2.0 * sum);
}

std::vector<uint8_t> BenjaminiHochberg(const std::vector<double>& p, double q) {
    std::vector<uint8_t> significant(p.size(), 0);
    std::vector<double> tested;
    for (double v : p)
        if (v >= 0.0) tested.push_back(v);
    if (tested.empty()) return significant;
    std::sort(tested.begin(), tested.end());
    const double m = static_cast<double>(tested.size());
    double threshold = -1.0;
    for (size_t k = tested.size(); k-- > 0;)
        if (tested[k] <= (static_cast<double>(k) + 1.0) / m * q) {
            threshold = tested[k];
            break;
        }
    if (threshold < 0.0) return significant;
    for (size_t i = 0; i < p.size(); ++i) significant[i] = p[i] >= 0.0 && p[i] <= threshold ? 1 : 0;
    return significant;
}

}  // namespace ashvale
