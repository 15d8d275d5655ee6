// Ashvale - analysis: two-sample tests
#include "analysis/TwoSampleTests.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace ashvale::analysis {

namespace {

// Q_KS(lambda) = 2 sum (-1)^(j-1) exp(-2 j^2 lambda^2), the limiting distribution of sqrt(n) D.
double KolmogorovQ(double lambda) {
    // Near zero the alternating terms barely shrink and the series converges slowly, while Q at
    // 0.2 is already within 1e-12 of 1.
    if (lambda < 0.2) return 1.0;
    double sum = 0.0, sign = 1.0;
    for (int j = 1; j <= 100; ++j) {
        const double term = sign * std::exp(-2.0 * j * j * lambda * lambda);
        sum += term;
        // The test is relative to the sum: with lambda = 1 the fourth term, about 1.3e-14, ends
        // the loop and Q comes to 0.27. When the terms underflow to zero, 0 <= 0 ends it at once.
        if (std::fabs(term) <= 1e-12 * std::fabs(sum)) break;
        sign = -sign;
    }
    return std::clamp(2.0 * sum, 0.0, 1.0);
}

// Least-squares parabola through the points (x, y): coefficients of 1, x, x^2.
std::array<double, 3> FitParabola(const double* x, const double* y, int n) {
    // s[k] gathers the sums of x^k and t[k] those of y x^k, as p steps through the powers of each
    // x.
    double s[5] = {0, 0, 0, 0, 0}, t[3] = {0, 0, 0};
    for (int i = 0; i < n; ++i) {
        double p = 1.0;
        for (int k = 0; k < 5; ++k) {
            s[k] += p;
            if (k < 3) t[k] += p * y[i];
            p *= x[i];
        }
    }
    // normal equations [s0 s1 s2; s1 s2 s3; s2 s3 s4] c = t, by Cramer's rule
    auto det = [](double a, double b, double c, double d, double e, double f, double g, double h, double i) {
        return a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
    };
    // D is zero unless at least three of the x differ, so callers must supply that; the seven
    // critical values passed below do.
    const double D = det(s[0], s[1], s[2], s[1], s[2], s[3], s[2], s[3], s[4]);
    return {det(t[0], s[1], s[2], t[1], s[2], s[3], t[2], s[3], s[4]) / D,
            det(s[0], t[0], s[2], s[1], t[1], s[3], s[2], t[2], s[4]) / D,
            det(s[0], s[1], t[0], s[1], s[2], t[1], s[2], s[3], t[2]) / D};
}

}  // namespace

// Takes copies because it sorts them, then walks both in step. An empty sample gives D = 0 and p =
// 1. With a = {1, 2} and b = {2, 3} the distances after 1, 2 and 3 are 0.5, 0.5 and 0, so D = 0.5.
KsResult KolmogorovSmirnov(std::vector<double> a, std::vector<double> b) {
    KsResult r;
    if (a.empty() || b.empty()) return r;
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    const double na = static_cast<double>(a.size()), nb = static_cast<double>(b.size());
    size_t i = 0, j = 0;
    // both distribution functions are compared after every distinct value (tied values step together)
    while (i < a.size() || j < b.size()) {
        // The smaller of the two heads, or the head of the sample that still has values; the size
        // checks come before the reads.
        const double v = j >= b.size() || (i < a.size() && a[i] <= b[j]) ? a[i] : b[j];
        while (i < a.size() && a[i] <= v) ++i;
        while (j < b.size() && b[j] <= v) ++j;
        r.d = std::max(r.d, std::fabs(static_cast<double>(i) / na - static_cast<double>(j) / nb));
    }
    // Two samples of 100 give en = sqrt(50), about 7.07, so D = 0.2 becomes a lambda of about 1.44
    // and a p of about 0.031.
    const double en = std::sqrt(na * nb / (na + nb));
    r.p = KolmogorovQ((en + 0.12 + 0.11 / en) * r.d);
    return r;
}

AdResult AndersonDarling(std::vector<double> a, std::vector<double> b) {
    AdResult r;
    const size_t k = 2;
    // Two values in each sample make N at least 4, which keeps the factor N - 3 in the variance's
    // divisor above zero.
    if (a.size() < 2 || b.size() < 2) return r;
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    std::vector<double> pooled(a);
    pooled.insert(pooled.end(), b.begin(), b.end());
    std::sort(pooled.begin(), pooled.end());
    const double N = static_cast<double>(pooled.size());
    std::vector<double> distinct(pooled);
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    if (distinct.size() < 2) return r;  // every value equal: nothing tells the samples apart

    // A2akN: midranks for tied values
    double a2 = 0.0;
    for (const std::vector<double>* sample : {&a, &b}) {
        const double n = static_cast<double>(sample->size());
        double inner = 0.0;
        for (double z : distinct) {
            const double left = static_cast<double>(std::lower_bound(pooled.begin(), pooled.end(), z) - pooled.begin());
            const double l = static_cast<double>(std::upper_bound(pooled.begin(), pooled.end(), z) - pooled.begin()) - left;
            // Values below z count whole and ties count half, here in the pool and for M in the
            // sample. With a = {1, 2}, b = {2, 3} and z = 2, B is 1 + 2/2 = 2 and M for a is 2 -
            // 1/2 = 1.5.
            const double B = left + l / 2.0;
            const double right = static_cast<double>(std::upper_bound(sample->begin(), sample->end(), z) - sample->begin());
            const double f = right - static_cast<double>(std::lower_bound(sample->begin(), sample->end(), z) - sample->begin());
            const double M = right - f / 2.0;
            const double denominator = B * (N - B) - N * l / 4.0;
            // Zero only if z fills the whole pool, so with two distinct values no term is dropped.
            if (denominator <= 0) continue;
            inner += l / N * (N * M - B * n) * (N * M - B * n) / denominator;
        }
        a2 += inner / n;
    }
    a2 *= (N - 1.0) / N;

    // its variance under the null hypothesis
    const double H = 1.0 / static_cast<double>(a.size()) + 1.0 / static_cast<double>(b.size());
    double h = 0.0, g = 0.0, cumulative = 0.0;
    const size_t n = pooled.size();
    // Keeping the partial sum replaces a double loop. For n = 4 it goes 1/3, 5/6, so g = 1/6 +
    // 5/18 = 4/9 and h = 5/6 + 1 = 11/6.
    for (size_t t = 0; t + 2 < n; ++t) {  // 1/(N-1) + ... + 1/2, each partial sum over its index + 2
        cumulative += 1.0 / static_cast<double>(n - 1 - t);
        g += cumulative / static_cast<double>(t + 2);
    }
    h = cumulative + 1.0;
    const double K = static_cast<double>(k);
    const double A = (4 * g - 6) * (K - 1) + (10 - 6 * g) * H;
    const double B = (2 * g - 4) * K * K + 8 * h * K + (2 * g - 14 * h - 4) * H - 8 * h + 4 * g - 6;
    const double C = (6 * h + 2 * g - 2) * K * K + (4 * h - 4 * g + 6) * K + (2 * h - 6) * H + 4 * h;
    const double D = (2 * h + 6) * K * K - 4 * h * K;
    const double variance = (A * N * N * N + B * N * N + C * N + D) / ((N - 1) * (N - 2) * (N - 3));
    const double m = K - 1;
    r.statistic = (a2 - m) / std::sqrt(variance);

    // Table 2 of Scholz and Stephens: critical values for the significance levels below
    static const double b0[] = {0.675, 1.281, 1.645, 1.96, 2.326, 2.573, 3.085};
    static const double b1[] = {-0.245, 0.25, 0.678, 1.149, 1.822, 2.364, 3.615};
    static const double b2[] = {-0.105, -0.305, -0.362, -0.391, -0.396, -0.345, -0.154};
    static const double sig[] = {0.25, 0.1, 0.05, 0.025, 0.01, 0.005, 0.001};
    double critical[7], logSig[7];
    for (int i = 0; i < 7; ++i) {
        // With two samples m is 1, so each critical value is b0 + b1 + b2: from 0.325 at level
        // 0.25 to 6.546 at level 0.001.
        critical[i] = b0[i] + b1[i] / std::sqrt(m) + b2[i] / m;
        logSig[i] = std::log(sig[i]);
    }
    if (r.statistic < critical[0]) {
        r.p = 0.25;
        r.pAbove = true;
    } else if (r.statistic > critical[6]) {
        r.p = 0.001;
        r.pBelow = true;
    } else {
        // The parabola is fitted to the logarithm of the level, hence the exp. It need not pass
        // through the end points exactly, so the clamp keeps p within the table.
        const auto c = FitParabola(critical, logSig, 7);
        r.p = std::clamp(std::exp(c[0] + c[1] * r.statistic + c[2] * r.statistic * r.statistic), 0.001, 0.25);
    }
    return r;
}

double Percentile(std::vector<double> values, double q) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    // A zero-based rank, for q within 0 to 100: {10, 20, 40} at q = 75 gives rank 1.5, so 20 + (40
    // - 20) * 0.5 = 30. At q = 100 low is the last index, and the min below keeps high there too.
    const double rank = q / 100.0 * static_cast<double>(values.size() - 1);
    const size_t low = static_cast<size_t>(std::floor(rank));
    const size_t high = std::min(low + 1, values.size() - 1);
    return values[low] + (values[high] - values[low]) * (rank - static_cast<double>(low));
}

}  // namespace ashvale::analysis
