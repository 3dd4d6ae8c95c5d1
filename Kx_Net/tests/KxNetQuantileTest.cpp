// The distributions and quantiles of the network tests against scipy.stats (data/adjust/quantiles.txt, written by
// data/adjust/make-quantile-fixtures.py): quantiles within the search tolerance of each function, turned into a
// tolerance on x through the density at the quantile; distribution functions within their series' accuracy.

#include "KxTestEnv.h"
#include "adjust/KxNetDistributions.h"

#include <QFile>
#include <QTextStream>
#include <cmath>
#include <gtest/gtest.h>

namespace kxnetquantiletest
{
struct OracleLine
{
    QString mode; // "Q" quantile, "P" distribution value
    QString kind; // chi2, t, f
    std::int64_t n1 = 0;
    std::int64_t n2 = 0;
    double arg = 0;   // p for Q, x for P
    double value = 0; // x for Q, cdf for P
    double pdf = 0;   // density at x (Q only)
};

QList<OracleLine> ReadOracle()
{
    QList<OracleLine> lines;
    QFile file(kxtest::DataPath(QStringLiteral("adjust/quantiles.txt")));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return lines;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QStringList parts = in.readLine().split(u' ', Qt::SkipEmptyParts);
        if (parts.size() < 6 || parts.at(0).startsWith(u'#')) continue;
        OracleLine line{parts.at(0),
                        parts.at(1),
                        parts.at(2).toLongLong(),
                        parts.at(3).toLongLong(),
                        parts.at(4).toDouble(),
                        parts.at(5).toDouble(),
                        parts.size() > 6 ? parts.at(6).toDouble() : 0};
        lines.append(line);
    }
    return lines;
}

double Quantile(const OracleLine& line)
{
    if (line.kind == u"chi2") return kxnet::ChiSquareQuantile(line.n1, line.arg);
    if (line.kind == u"t") return kxnet::StudentQuantile(line.n1, line.arg);
    return kxnet::FisherQuantile(line.n1, line.n2, line.arg);
}

double Distribution(const OracleLine& line)
{
    if (line.kind == u"chi2") return kxnet::ChiSquareDistribution(line.n1, line.arg);
    if (line.kind == u"t") return kxnet::StudentDistribution(line.n1, line.arg);
    return kxnet::FisherDistribution(line.n1, line.n2, line.arg);
}

// The probability tolerance of each search (1e-6 chi2, 1e-7 t, 1e-5 F) with room for the last step.
double ProbabilityTolerance(const OracleLine& line)
{
    if (line.kind == u"chi2" || (line.kind == u"f" && line.n2 == 0)) return 1.5e-6;
    return line.kind == u"t" ? 1.5e-7 : 1.5e-5;
}

TEST(KxNetQuantileTest, QuantilesMatchScipyWithinTheSearchTolerance)
{
    const QList<OracleLine> lines = ReadOracle();
    int checked = 0;
    for (const OracleLine& line : lines) {
        if (line.mode != u"Q") continue;
        ++checked;
        const double x = Quantile(line);
        // |x - x_scipy| * density is the probability error of x to first order.
        EXPECT_LE(std::fabs(x - line.value) * line.pdf, ProbabilityTolerance(line))
            << qPrintable(line.kind) << " " << line.n1 << " " << line.n2 << " p=" << line.arg << " ours " << x
            << " scipy " << line.value;
    }
    EXPECT_GT(checked, 150);
}

TEST(KxNetQuantileTest, DistributionFunctionsMatchScipy)
{
    const QList<OracleLine> lines = ReadOracle();
    int checked = 0;
    for (const OracleLine& line : lines) {
        if (line.mode != u"P") continue;
        ++checked;
        // The chi-square series stops at terms of 1e-6; the t and F series are exact but for pi = 3.141592653.
        const double tolerance = line.kind == u"t" || (line.kind == u"f" && line.n2 != 0) ? 1e-8 : 1.5e-6;
        EXPECT_NEAR(Distribution(line), line.value, tolerance)
            << qPrintable(line.kind) << " " << line.n1 << " " << line.n2 << " x=" << line.arg;
    }
    EXPECT_GT(checked, 150);
}

struct NamedCase
{
    const char* what;
    double ours;
    double expected;
    double tolerance;
};

TEST(KxNetQuantileTest, TheCriticalValuesOfTheNetworkTests)
{
    const NamedCase cases[] = {
        {"t(10000, 0.9995)", kxnet::StudentQuantile(10000, 0.9995), 3.2915, 2e-4},
        {"t(10000, 0.0005) is positive", kxnet::StudentQuantile(10000, 0.0005), 3.2915, 2e-4},
        {"t(10000, 0.2) is the quantile of 0.8", kxnet::StudentQuantile(10000, 0.2), 0.8416, 2e-4},
        {"chi2(1, 0.95)", kxnet::ChiSquareQuantile(1, 0.95), 3.8415, 5e-4},
        {"chi2(2, 0.95)", kxnet::ChiSquareQuantile(2, 0.95), 5.9915, 5e-4},
        {"chi2(5, 1e-7)", kxnet::ChiSquareQuantile(5, 1e-7), 0, 0},
        {"chi2(2000, 1e-7)", kxnet::ChiSquareQuantile(2000, 1e-7), 0, 0},
        {"F(2, inf, 0.95) is chi2(2, 0.95) / 2", kxnet::FisherQuantile(2, 0, 0.95),
         kxnet::ChiSquareQuantile(2, 0.95) / 2, 0},
        {"F(3, 1001) is chi2(3, 3x)", kxnet::FisherDistribution(3, 1001, 1.7), kxnet::ChiSquareDistribution(3, 5.1), 0},
        {"F(inf, inf)", kxnet::FisherQuantile(0, 0, 0.95), 1, 0},
        {"chi2 at 0", kxnet::ChiSquareDistribution(4, 0), 0, 0},
        {"F at 0", kxnet::FisherDistribution(3, 5, 0), 0, 0},
    };
    for (const NamedCase& c : cases)
        EXPECT_NEAR(c.ours, c.expected, c.tolerance) << c.what;
    for (const std::int64_t n : {1, 2, 3, 8, 101, 10000})
        EXPECT_DOUBLE_EQ(kxnet::StudentDistribution(n, 0), 0.5) << n;
}

TEST(KxNetQuantileTest, LogGammaHalfOfEvenAndOddDegrees)
{
    for (const std::int64_t n : {1, 2, 3, 4, 7, 20, 51, 400})
        EXPECT_NEAR(kxnet::LogGammaHalf(n), std::lgamma(0.5 * static_cast<double>(n)), 1e-9) << n;
}
} // namespace kxnetquantiletest
