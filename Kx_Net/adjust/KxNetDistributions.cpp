// The distribution functions and quantiles of the network adjustment's tests.
//
// References: Abramowitz and Stegun, Handbook of Mathematical Functions: 26.2.23 (normal quantile), 26.4.6
// (chi-square series), 26.6.4 to 26.6.8 (F for integer degrees), 26.7.3 to 26.7.5 (Student t series and its
// Cornish-Fisher quantile). Deviations: the chi-square series is summed with a running scale, so that it does not
// overflow for the large degrees of big networks (x above about 1400), and the searches stop once their step no
// longer moves the value, which only happens outside (0, 1).

#include "adjust/KxNetDistributions.h"

#include <algorithm>
#include <cmath>

namespace kxnetdistributions
{
// The value of pi of the t and F series.
constexpr double kPi = 3.141592653;
constexpr int kMaxSearchPairs = 60;

// One stepped search for f(x) = p with f increasing: steps of `first` while f < p, then ten times smaller steps
// back while f > p, and so on, until |f - p| < tolerance after a pair of steps. Returns the last x.
template <class F> double SteppedSearch(F f, double x, double p, double first, double tolerance)
{
    double step = first;
    double value = f(x);
    for (int pair = 0; pair < kMaxSearchPairs; ++pair) {
        while (value < p && x + step != x) {
            x += step;
            value = f(x);
        }
        step *= -0.1;
        while (value > p && x + step != x) {
            x += step;
            value = f(x);
        }
        step *= -0.1;
        if (std::fabs(value - p) < tolerance) break;
    }
    return x;
}
} // namespace kxnetdistributions

double kxnet::LogGammaHalf(std::int64_t n)
{
    const double limit = 0.5 * static_cast<double>(n) - 0.9;
    double sum = 0;
    if (n % 2 == 0) {
        for (double k = 2; k <= limit; ++k)
            sum += std::log(k);
        return sum;
    }
    sum = std::log(1.772453851);
    for (double k = 0.5; k <= limit; ++k)
        sum += std::log(k);
    return sum;
}

double kxnet::NormalQuantileEstimate(double p)
{
    const double q = std::max(p, 1 - p);
    const double c = q >= 1 ? 0 : std::sqrt(-2 * std::log(1 - q));
    const double z =
        c - (2.515517 + 0.802853 * c + 0.010328 * c * c) / (1 + 1.432788 * c + 0.189269 * c * c + 0.001308 * c * c * c);
    return p < 0.5 ? -z : z;
}

double kxnet::ChiSquareDistribution(std::int64_t n, double x)
{
    if (!(x > 0) || n < 1) return 0;
    // The series of the incomplete gamma function; its sum grows like exp(x/2), so it is kept below 1e300 by a
    // scale whose logarithm joins the result.
    double term = 1;
    double sum = 1;
    double logScale = 0;
    for (double b = static_cast<double>(n) + 2; term > 1e-6; b += 2) {
        term = term * x / b;
        sum += term;
        if (sum > 1e300) {
            sum *= 1e-300;
            term *= 1e-300;
            logScale += 300 * std::log(10.0);
        }
    }
    const double half = 0.5 * static_cast<double>(n);
    const double result =
        std::exp(half * std::log(x / 2) - x / 2 - std::log(half) - LogGammaHalf(n) + std::log(sum) + logScale);
    return std::min(result, 1.0);
}

double kxnet::ChiSquareQuantile(std::int64_t n, double p)
{
    if (p < 1e-6 || n < 1) return 0;
    double x = 0.01;
    if (n >= 3) {
        const double d = 2.0 / (9.0 * static_cast<double>(n));
        const double bracket = 1 - d + NormalQuantileEstimate(p) * std::sqrt(d);
        x = bracket > 0 ? static_cast<double>(n) * bracket * bracket * bracket : 0;
    }
    // The search of the Student and F quantiles, but bounded by 200 evaluations and ending at 1e-6.
    int evaluations = 1;
    double value = ChiSquareDistribution(n, x);
    double step = 1;
    while (std::fabs(value - p) > 1e-6 && evaluations < 200) {
        while (value < p && evaluations < 200) {
            x += step;
            value = ChiSquareDistribution(n, x);
            ++evaluations;
        }
        step *= -0.1;
        while (value > p && evaluations < 200) {
            x += step;
            value = ChiSquareDistribution(n, x);
            ++evaluations;
        }
        step *= -0.1;
    }
    return x;
}

double kxnet::StudentDistribution(std::int64_t n, double t)
{
    if (n < 1) return 0.5;
    const double theta = std::atan2(std::fabs(t), std::sqrt(static_cast<double>(n)));
    const double s = std::sin(theta);
    const double c = std::cos(theta);
    const double c2 = c * c;
    double a = 0;
    if (n % 2 == 1) {
        double series = 0;
        double term = c;
        for (std::int64_t power = 1; power <= n - 2; power += 2) {
            series += term;
            term *= static_cast<double>(power + 1) / static_cast<double>(power + 2) * c2;
        }
        a = (theta + s * series) * 2 / kxnetdistributions::kPi;
    } else {
        double series = 0;
        double term = 1;
        for (std::int64_t power = 0; power <= n - 2; power += 2) {
            series += term;
            term *= static_cast<double>(power + 1) / static_cast<double>(power + 2) * c2;
        }
        a = s * series;
    }
    return t > 0 ? (1 + a) / 2 : (1 - a) / 2;
}

double kxnet::StudentQuantile(std::int64_t n, double p)
{
    const double q = std::max(p, 1 - p);
    const double z = NormalQuantileEstimate(p);
    const double g = z * z;
    const double v = static_cast<double>(n);
    const double c0 = (((92160 * v + 23040) * v + 2880) * v - 3600) * v - 945;
    const double c1 = ((23040 * v + 15360) * v + 4080) * v - 1920;
    const double c2 = (4800 * v + 4560) * v + 1482;
    const double start = z * (c0 + g * (c1 + g * (c2 + g * (720 * v + 776 + 79 * g)))) / (92160 * v * v * v * v);
    return kxnetdistributions::SteppedSearch([n](double t) { return StudentDistribution(n, t); }, start, q, 2, 1e-7);
}

namespace kxnetdistributions
{
// Both degrees odd (A&S 26.6.8): A(t|v2) - beta(v1, v2) with tan(theta) = sqrt(v1 x / v2).
double FisherOddOdd(std::int64_t v1, std::int64_t v2, double x)
{
    const double theta = std::atan(std::sqrt(static_cast<double>(v1) * x / static_cast<double>(v2)));
    const double s = std::sin(theta);
    const double c = std::cos(theta);
    const double a = 2 * kxnet::StudentDistribution(v2, std::sqrt(static_cast<double>(v1) * x)) - 1;
    double product = 1;
    for (std::int64_t i = 1; i <= (v2 - 1) / 2; ++i)
        product *= static_cast<double>(i) / (static_cast<double>(i) - 0.5);
    double series = 0;
    double term = 1;
    for (std::int64_t k = 1; 2 * k - 2 <= v1 - 3; ++k) {
        series += term;
        term *= static_cast<double>(v2 + 2 * k - 1) / static_cast<double>(2 * k + 1) * s * s;
    }
    const double beta = 2 / kPi * product * s * std::pow(c, static_cast<double>(v2)) * series;
    return a - beta;
}
} // namespace kxnetdistributions

double kxnet::FisherDistribution(std::int64_t v1, std::int64_t v2, double x)
{
    if (!(x > 0)) return 0;
    if (v2 == 0 || v2 > 1000) return ChiSquareDistribution(v1, static_cast<double>(v1) * x);
    if (v1 == 0 || v1 > 1000) return 1 - ChiSquareDistribution(v2, static_cast<double>(v2) / x);
    if (v2 == 1 && v1 % 2 == 1) return 1 - (2 * StudentDistribution(v1, std::sqrt(1 / x)) - 1);
    if (v1 == 1 && v2 % 2 == 1) return 2 * StudentDistribution(v2, std::sqrt(x)) - 1;
    const double e = static_cast<double>(v2) / (static_cast<double>(v1) * x + static_cast<double>(v2));
    if (v1 % 2 == 1 && v2 % 2 == 1) return kxnetdistributions::FisherOddOdd(v1, v2, x);
    double sum = 1;
    double term = 1;
    if (v1 % 2 == 1) {
        const double a = 0.5 * static_cast<double>(v1);
        for (std::int64_t i = 1; i <= v2 / 2 - 1; ++i) {
            term *= (static_cast<double>(i) + a - 1) / static_cast<double>(i) * e;
            sum += term;
        }
        return std::pow(1 - e, a) * sum;
    }
    const double b = 0.5 * static_cast<double>(v2);
    for (std::int64_t i = 1; i <= v1 / 2 - 1; ++i) {
        term *= (static_cast<double>(i) + b - 1) / static_cast<double>(i) * (1 - e);
        sum += term;
    }
    return 1 - std::pow(e, b) * sum;
}

double kxnet::FisherQuantile(std::int64_t v1, std::int64_t v2, double p)
{
    if (v1 == 0 && v2 == 0) return 1;
    if (v1 == 0) return static_cast<double>(v2) / ChiSquareQuantile(v2, 1 - p);
    if (v2 == 0) return ChiSquareQuantile(v1, p) / static_cast<double>(v1);
    double first = 1;
    if (p > 0.9 && v2 == 2) first = 10;
    if (p > 0.9 && v2 == 1) first = 50;
    return kxnetdistributions::SteppedSearch([v1, v2](double x) { return FisherDistribution(v1, v2, x); }, 1.0, p,
                                             first, 1e-5);
}
