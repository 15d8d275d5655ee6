// Ashvale - analysis: the exact paired test of a cell and the false-discovery-rate correction
#pragma once

#include <cstdint>
#include <vector>

namespace ashvale {

/// Two-sided p-value of McNemar's exact test: of the b + c iterations in which a cell burned in only
/// one of two paired runs, b in the first only and c in the second only; under "no change" each is
/// either with probability ½, so p = min(1, 2 × P(X ≤ min(b, c))) for X ~ Binomial(b + c, ½). 1 when
/// b + c = 0.
double McNemarExactP(uint32_t b, uint32_t c);

/// Benjamini-Hochberg at false-discovery rate `q` over the tested p-values (a negative entry is a cell
/// not tested): 1 for each p-value at or below the largest p(k) with p(k) ≤ k / m × q (m tests, p(k)
/// the k-th smallest), else 0.
std::vector<uint8_t> BenjaminiHochberg(const std::vector<double>& p, double q);

}  // namespace ashvale
