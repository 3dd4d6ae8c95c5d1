#pragma once
// KxNetDistributions: the chi-square, Student t and Fisher F distributions and their quantiles that the tests of a
// network adjustment need (global test, significance of additional unknowns, confidence ellipses). Distribution
// functions are exact finite series (Abramowitz and Stegun 26.4, 26.6, 26.7); quantiles are stepped searches from a
// normal-approximation start. Plain functions without state; degrees of freedom are counts, probabilities lie in
// (0, 1).

#include <cstdint>

namespace kxnet
{
/// ln Gamma(n/2) for n >= 1.
double LogGammaHalf(std::int64_t n);
/// The normal quantile of p by Abramowitz and Stegun 26.2.23 (|error| < 4.5e-4); the start of the searches.
double NormalQuantileEstimate(double p);

/// P(chi2(n) <= x); 0 for x <= 0.
double ChiSquareDistribution(std::int64_t n, double x);
/// x with P(chi2(n) <= x) = p within 1e-6 in probability (at most 200 evaluations); 0 for p < 1e-6.
double ChiSquareQuantile(std::int64_t n, double p);

/// P(t(n) <= t).
double StudentDistribution(std::int64_t n, double t);
/// The quantile of max(p, 1 - p), never negative: p = 0.025 and p = 0.975 both give the two-sided critical value.
/// Within 1e-7 in probability.
double StudentQuantile(std::int64_t n, double p);

/// P(F(v1, v2) <= x); a degree 0 or above 1000 stands for an infinite one; 0 for x <= 0.
double FisherDistribution(std::int64_t v1, std::int64_t v2, double x);
/// x with P(F(v1, v2) <= x) = p within 1e-5 in probability; a degree 0 stands for an infinite one.
double FisherQuantile(std::int64_t v1, std::int64_t v2, double p);
} // namespace kxnet
