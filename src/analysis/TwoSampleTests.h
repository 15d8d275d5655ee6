// Ashvale - analysis: two-sample tests of whether two samples come from one distribution
#pragma once

#include <vector>

namespace ashvale::analysis {

/// Two-sample Kolmogorov-Smirnov test: D, the largest distance between the two empirical
/// distribution functions, and its p-value from the limiting distribution with Stephens' correction
/// for the sample sizes (conservative when values are tied, as whole-cell fire sizes are).
struct KsResult {
    double d = 0.0;
    double p = 1.0;
};
KsResult KolmogorovSmirnov(std::vector<double> a, std::vector<double> b);

/// Two-sample Anderson-Darling test (Scholz and Stephens, 1987, the version for tied values):
/// the standardised statistic and its p-value, interpolated in the authors' table, so known only
/// between 0.001 and 0.25 (`p` is then clamped and `pBelow`/`pAbove` tell which end).
struct AdResult {
    double statistic = 0.0;  ///< standardised: (A2 - 1) / sigma
    double p = 1.0;
    bool pBelow = false;  ///< p < 0.001
    bool pAbove = false;  ///< p > 0.25
};
AdResult AndersonDarling(std::vector<double> a, std::vector<double> b);

/// The q-th percentile (0-100) of a sample by linear interpolation between order statistics
/// (rank 1 + q/100 (n - 1)); 0 for an empty sample.
double Percentile(std::vector<double> values, double q);

}  // namespace ashvale::analysis
