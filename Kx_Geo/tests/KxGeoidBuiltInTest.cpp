// The built-in spherical-harmonic geoid against an independent evaluation with scipy's Legendre functions
// (data/geoid/model_oracle.py) on a global table of points with both poles and the equator, for the model's own
// coefficients and for a dense table that exercises every degree and order; longitudes a turn apart agree.

#include "geoid/KxGeoidBuiltIn.h"

#include "KxPythonOracle.h"
#include "KxTestEnv.h"

#include <QTemporaryDir>
#include <QTextStream>
#include <cmath>
#include <gtest/gtest.h>

namespace kxgeoidbuiltintest
{
// A place in degrees: longitude first, then latitude, the order in which EvaluateModel and the
// oracle's arguments take them.
struct BuiltInPoint
{
    double lon, lat;
};

// Each pole stands here with two longitudes. 300.0 lies outside -180 to 180, and 89.9 is close to
// a pole without being on it.
const BuiltInPoint kBuiltInPoints[] = {
    {0.0, 90.0},   {123.0, 90.0}, {0.0, -90.0},   {-77.0, -90.0}, {0.0, 0.0},       {45.0, 0.0},
    {-170.0, 0.0}, {7.0, 51.0},   {-75.0, 40.0},  {139.7, 35.7},  {18.4, -33.9},    {-58.0, -34.6},
    {100.0, -80.0}, {-120.0, 89.9}, {300.0, 12.0}, {179.9, -0.5}, {9.5, 47.25},
};

/// A dense table: every coefficient of degrees 2 to 18 set, of the size of the Earth's (about 1e-6 / n²).
KxGeoidBuiltIn::Coefficients BuiltInDenseTable()
{
    // The braces zero the whole table, so degrees 0 and 1, which the loop leaves out, contribute
    // nothing.
    KxGeoidBuiltIn::Coefficients t{};
    for (int n = 2; n <= KxGeoidBuiltIn::kDegree; ++n) {
        for (int m = 0; m <= n; ++m) {
            // For n = 2 and m = 0 this is 1e-6 / 4 * cos(3.4), about -2.4e-7. The uneven steps in
            // n and m give neighbouring coefficients different values, so that swapped indices
            // show up in the result.
            t.c[n][m] = 1e-6 / (n * n) * std::cos(1.7 * n + 0.9 * m);
            // Order 0 has no sine term, since sin(0 * longitude) is 0 everywhere.
            t.s[n][m] = m == 0 ? 0.0 : 1e-6 / (n * n) * std::sin(0.6 * n - 1.3 * m);
        }
    }
    return t;
}

/// The oracle's undulations for the table at kBuiltInPoints; empty and `skipped` when numpy/scipy are missing.
std::vector<double> BuiltInOracle(const KxGeoidBuiltIn::Coefficients& tables, bool& skipped)
{
    // The folder is removed when the function returns, so the coefficient file exists as long as
    // the script runs.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("coefficients.txt"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Text));
    QTextStream out(&file);
    // One line "n m c s" for each pair that is not wholly zero; 17 significant digits let the
    // script read back exactly the same doubles.
    for (int n = 0; n <= KxGeoidBuiltIn::kDegree; ++n)
        for (int m = 0; m <= n; ++m)
            if (tables.c[n][m] != 0.0 || tables.s[n][m] != 0.0)
                out << n << ' ' << m << ' ' << QString::number(tables.c[n][m], 'g', 17) << ' '
                    << QString::number(tables.s[n][m], 'g', 17) << '\n';
    // The script reads the file in a process of its own, so the text must have left the stream's
    // buffer before it starts.
    out.flush();
    file.close();
    // The path comes first, then longitude and latitude of each point: 1 + 2 * 17 = 35 arguments.
    QStringList arguments{path};
    for (const BuiltInPoint& p : kBuiltInPoints)
        arguments << QString::number(p.lon, 'g', 17) << QString::number(p.lat, 'g', 17);
    QString missing, error;
    const QStringList lines =
        kxtest::RunPythonOracle(kxtest::DataPath(QStringLiteral("geoid/model_oracle.py")), arguments, missing, error);
    // Missing Python packages are reported apart from errors, so that the caller can skip the
    // test, while an error of the script fails it.
    skipped = !missing.isEmpty();
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    std::vector<double> values;
    for (const QString& line : lines)
        values.push_back(line.toDouble());
    return values;
}

// GTEST_SKIP and ASSERT_EQ return from this helper and not from the calling test, so a test should
// do nothing after the call that relies on the comparison having run.
void BuiltInExpectOracle(const KxGeoidBuiltIn::Coefficients& tables)
{
    bool skipped = false;
    const std::vector<double> expected = BuiltInOracle(tables, skipped);
    if (skipped)
        GTEST_SKIP() << "numpy/scipy missing";
    // The loop indexes kBuiltInPoints by the position of the value, so the counts must match
    // before it starts.
    ASSERT_EQ(expected.size(), std::size(kBuiltInPoints));
    for (size_t i = 0; i < expected.size(); ++i) {
        const BuiltInPoint& p = kBuiltInPoints[i];
        EXPECT_NEAR(KxGeoidBuiltIn::EvaluateModel(tables, p.lon, p.lat), expected[i], 1e-3)
            << "at " << p.lon << ", " << p.lat;
    }
}

TEST(KxGeoidBuiltIn, ModelAgreesWithScipyEvaluationOfItsCoefficients)
{
    KxGeoidBuiltIn::Coefficients tables;
    KxGeoidBuiltIn::LoadModelCoefficients(tables);
    BuiltInExpectOracle(tables);
}

TEST(KxGeoidBuiltIn, EveryDegreeAndOrderAgreesWithScipy)
{
    BuiltInExpectOracle(BuiltInDenseTable());
}

TEST(KxGeoidBuiltIn, LongitudesATurnApartAndPolesOfAnyLongitudeAgree)
{
    // With every order present, a turn that was not a whole period for some order m would change
    // the sum.
    const KxGeoidBuiltIn::Coefficients tables = BuiltInDenseTable();
    for (const BuiltInPoint& p : kBuiltInPoints) {
        const double n = KxGeoidBuiltIn::EvaluateModel(tables, p.lon, p.lat);
        EXPECT_NEAR(KxGeoidBuiltIn::EvaluateModel(tables, p.lon + 360.0, p.lat), n, 1e-6) << p.lon << ", " << p.lat;
        EXPECT_NEAR(KxGeoidBuiltIn::EvaluateModel(tables, p.lon - 720.0, p.lat), n, 1e-6) << p.lon << ", " << p.lat;
    }
    // Compared exactly, not within a tolerance: at a pole the longitude must not enter the result
    // even through rounding.
    EXPECT_EQ(KxGeoidBuiltIn::EvaluateModel(tables, 0.0, 90.0), KxGeoidBuiltIn::EvaluateModel(tables, 137.0, 90.0));
    EXPECT_EQ(KxGeoidBuiltIn::EvaluateModel(tables, 0.0, -90.0), KxGeoidBuiltIn::EvaluateModel(tables, -43.0, -90.0));
    double n = 0.0;
    KxGeoidBuiltIn model;
    ASSERT_TRUE(model.GetUndulation(7.0, 51.0, &n));
    // The member function and the static one must give the same double, not merely close values.
    EXPECT_EQ(n, KxGeoidBuiltIn::GetModelUndulation(7.0, 51.0));
}

TEST(KxGeoidBuiltIn, PoleAndEquatorRecursionsMeetTheExplicitSums)
{
    // One more than kDegree in both directions, because n and m run up to and including kDegree.
    double equator[KxGeoidBuiltIn::kDegree + 1][KxGeoidBuiltIn::kDegree + 1] = {};
    double north[KxGeoidBuiltIn::kDegree + 1][KxGeoidBuiltIn::kDegree + 1] = {};
    double south[KxGeoidBuiltIn::kDegree + 1][KxGeoidBuiltIn::kDegree + 1] = {};
    // The argument is the sine of the latitude: 0 at the equator, 1 and -1 at the poles.
    KxGeoidBuiltIn::GetLegendreSpecial(0.0, equator);
    KxGeoidBuiltIn::GetLegendreSpecial(1.0, north);
    KxGeoidBuiltIn::GetLegendreSpecial(-1.0, south);
    for (int n = 2; n <= KxGeoidBuiltIn::kDegree; ++n) {
        for (int m = 0; m <= n; ++m) {
            // Values up to 1 are held to 1e-6 absolutely, larger ones relatively: a value of 2000
            // may differ by 0.002.
            const double scale = std::max(1.0, std::fabs(equator[n][m]));
            EXPECT_NEAR(equator[n][m], KxGeoidBuiltIn::GetLegendre(n, m, 1e-9), 1e-6 * scale) << n << ' ' << m;
            // The explicit sum is taken just beside the pole, where sqrt(1 - t²) is about 4.5e-7.
            // Orders above 0 are therefore small there but not zero, which the wider tolerance
            // allows for.
            EXPECT_NEAR(north[n][m], KxGeoidBuiltIn::GetLegendre(n, m, 1.0 - 1e-13), 1e-4) << n << ' ' << m;
            EXPECT_NEAR(south[n][m], KxGeoidBuiltIn::GetLegendre(n, m, -1.0 + 1e-13), 1e-4) << n << ' ' << m;
        }
    }
}

TEST(KxGeoidBuiltIn, PowersAndFactorials)
{
    EXPECT_EQ(KxGeoidBuiltIn::IntPower(2.0, 0), 1.0);
    EXPECT_EQ(KxGeoidBuiltIn::IntPower(2.0, 19), 524288.0);
    // A negative exponent gives the reciprocal: 1 / 2³ = 0.125.
    EXPECT_EQ(KxGeoidBuiltIn::IntPower(2.0, -3), 0.125);
    // Arguments below 1 give 1 instead of failing.
    EXPECT_EQ(KxGeoidBuiltIn::Factorial(-1), 1.0);
    EXPECT_EQ(KxGeoidBuiltIn::Factorial(1), 1.0);
    // 20! has 18 factors of 2, and what remains fits into the 53 bits of a double, so the exact
    // comparison holds.
    EXPECT_EQ(KxGeoidBuiltIn::Factorial(20), 2432902008176640000.0);
}
} // namespace kxgeoidbuiltintest
