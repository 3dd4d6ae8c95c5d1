// Tests of the Helmert fit of KxGeometry over two point stores and index arrays: against numpy's weighted
// lstsq of the four-parameter similarity (geometry_oracle.py, run for the same pairs), the exact cases,
// no redundancy, degenerate pairs and a result that the transformation's check rejects.

#include "api/KxGeometry.h"

#include "KxPythonOracle.h"
#include "KxTestEnv.h"
#include "points/KxPointArray.h"
#include "transform/KxTransformation.h"
#include "utilities/KxArrays.h"

#include <gtest/gtest.h>

#include <QString>
#include <cmath>
#include <string>

namespace kxgeomhelmerttest
{
// Runs the Helmert fit on small sets of point pairs and checks the parameters, centroids,
// residuals and accuracies it hands back. Each test lists its pairs, from which HelmertStores
// builds two point stores with index arrays and weights in the same order; Fit passes these on,
// and HelmertParams reads the result out of the transformation. Output arrays are often filled
// with a marker such as 9 or 7 beforehand, so that slots the fit leaves alone can be told from
// slots it sets to 0.
struct HelmertPair
{
    double sx, sy, tx, ty, w;
};

/// Source and target stores with one point per pair, the index arrays in pair order and the weights.
struct HelmertStores
{
    KxPointArray source{1000, 0};
    KxPointArray target{1000, 0};
    // Entry i of both index arrays and of the weights belongs to the same pair, so all three must
    // grow together.
    KxIntArray sourceIndices;
    KxIntArray targetIndices;
    std::vector<double> weights;

    explicit HelmertStores(const std::vector<HelmertPair>& pairs)
    {
        for (size_t i = 0; i < pairs.size(); ++i) {
            // Both points of a pair get the same name, P1 for the first; the local string keeps
            // the text alive for both AddPoint calls.
            const std::u16string name = QStringLiteral("P%1").arg(i + 1).toStdU16String();
            const HelmertPair& p = pairs[i];
            sourceIndices.Add(source.AddPoint(name.c_str(), 7u, p.sx, p.sy, 0.0, nullptr, nullptr, -1, nullptr, 1));
            targetIndices.Add(target.AddPoint(name.c_str(), 7u, p.tx, p.ty, 0.0, nullptr, nullptr, -1, nullptr, 1));
            weights.push_back(p.w);
        }
    }

    // Returns 1 for an accepted fit and 0 for a refused one. A scale of 0.0 lets the fit estimate
    // the scale, while a value such as 1.0002 holds it fixed.
    int Fit(double scale, KxTransformation& t, double sc[3], double tc[3], double res[5], double acc[5])
    {
        return KxGeometry::CalcHelmertParams(&source, &target, sourceIndices, targetIndices, weights.data(), scale, &t,
                                             sc, tc, res, acc);
    }
};

// Copies the parameters into a vector, so that tests can pick them by the KxTransformation
// constants or compare whole sets with ==.
std::vector<double> HelmertParams(const KxTransformation& t)
{
    std::vector<double> p(8);
    t.GetParams(p.data(), 8);
    return p;
}

// Pairs of a similarity turned by 33 gon at scale 1.00012 with 5 mm of noise and unequal weights; the fourth,
// 3 m off in east, is switched off.
const std::vector<HelmertPair> kNoisyPairs = {
    {1000.0, 2000.0, 5959.7680, 7741.9468, 1.0}, {1250.5, 2011.0, 6182.8398, 7627.3843, 2.0},
    {1100.2, 2310.7, 6200.7825, 7962.2192, 0.5}, {1400.0, 2400.0, 6508.4708, 7891.2365, 0.0},
    {1330.1, 2250.4, 6370.6232, 7795.9225, 1.5}, {980.7, 2199.9, 6042.0608, 7925.1710, 1.0},
};

TEST(KxGeometryHelmert, MatchesNumpyLstsqWithFreeAndFixedScale)
{
    for (const double scale : {0.0, 1.0002}) {
        // With 17 significant digits a double survives the trip through text, so the oracle fits
        // the same numbers and 1e-9 is a fair tolerance.
        QStringList arguments{QStringLiteral("helmert"), QString::number(scale, 'g', 17)};
        for (const HelmertPair& p : kNoisyPairs)
            arguments << QStringLiteral("%1,%2,%3,%4,%5")
                             .arg(p.sx, 0, 'g', 17)
                             .arg(p.sy, 0, 'g', 17)
                             .arg(p.tx, 0, 'g', 17)
                             .arg(p.ty, 0, 'g', 17)
                             .arg(p.w, 0, 'g', 17);
        QString missing, error;
        const QStringList lines = kxtest::RunPythonOracle(
            kxtest::DataPath(QStringLiteral("geometry/geometry_oracle.py")), arguments, missing, error);
        // A missing prerequisite skips the rest of the test, whereas an error from the oracle
        // fails it.
        if (!missing.isEmpty())
            GTEST_SKIP() << missing.toStdString();
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        ASSERT_EQ(lines.size(), 1);
        // The first four fields are the shift in x and y, then A11 and A12.
        const QStringList f = lines[0].split(u' ');
        HelmertStores stores(kNoisyPairs);
        KxTransformation t;
        double sc[3], tc[3], res[5] = {}, acc[5] = {};
        ASSERT_EQ(stores.Fit(scale, t, sc, tc, res, acc), 1) << scale;
        const std::vector<double> p = HelmertParams(t);
        EXPECT_NEAR(p[KxTransformation::kTx], f[0].toDouble(), 1e-9) << scale;
        EXPECT_NEAR(p[KxTransformation::kTy], f[1].toDouble(), 1e-9) << scale;
        EXPECT_NEAR(p[KxTransformation::kA11], f[2].toDouble(), 1e-9) << scale;
        EXPECT_NEAR(p[KxTransformation::kA12], f[3].toDouble(), 1e-9) << scale;
        // A similarity has only two free matrix values, so A21 and A22 must repeat A12 and A11
        // exactly, without a tolerance.
        EXPECT_EQ(p[KxTransformation::kA21], -p[KxTransformation::kA12]);
        EXPECT_EQ(p[KxTransformation::kA22], p[KxTransformation::kA11]);
        // the weighted centroids of the five pairs that take part, the off pair left out
        EXPECT_NEAR(sc[0], (1000.0 + 2 * 1250.5 + 0.5 * 1100.2 + 1.5 * 1330.1 + 980.7) / 6.0, 1e-9);
        EXPECT_EQ(sc[2], 0.0);
        EXPECT_EQ(tc[2], 0.0);
        EXPECT_GT(res[3], 0.0);
        EXPECT_LT(res[3], 0.02) << "the switched-off pair stays out of the residuals";
        EXPECT_EQ(res[3], res[4]);
        EXPECT_GT(acc[0], 0.0);
        // The factor is 200/π, radians to gon, cut to eight decimals; with a tolerance of 1e-15, a
        // differently rounded factor can fail here.
        EXPECT_NEAR(acc[4], acc[3] * 63.66197723, 1e-15);
    }
}

TEST(KxGeometryHelmert, QuarterTurnGivesAZeroBOneAndAccuraciesZeroWithoutRedundancy)
{
    // (x, y) -> (y, -x)
    HelmertStores stores({{10, 20, 20, -10, 1}, {-30, 5, 5, 30, 1}});
    KxTransformation t;
    double sc[3], tc[3], res[5] = {9, 9, 9, 9, 9}, acc[5] = {9, 9, 9, 9, 9};
    ASSERT_EQ(stores.Fit(0.0, t, sc, tc, res, acc), 1);
    const std::vector<double> p = HelmertParams(t);
    // With A11 = 0 and A12 = 1 the first source (10, 20) goes to x = 0·10 + 1·20 = 20 and y =
    // -1·10 + 0·20 = -10, its target.
    EXPECT_NEAR(p[KxTransformation::kA11], 0.0, 1e-15);
    EXPECT_NEAR(p[KxTransformation::kA12], 1.0, 1e-15);
    EXPECT_NEAR(p[KxTransformation::kTx], 0.0, 1e-12);
    EXPECT_NEAR(p[KxTransformation::kTy], 0.0, 1e-12);
    for (int slot : {0, 1, 3, 4})
        EXPECT_NEAR(res[slot], 0.0, 1e-12) << slot;
    EXPECT_EQ(res[2], 9) << "slot 2 is not written";
    // Two pairs give four equations for four unknowns, which leaves nothing to estimate an
    // accuracy from.
    for (int slot = 0; slot < 5; ++slot)
        EXPECT_EQ(acc[slot], 0.0) << "no redundancy: accuracy " << slot << " is 0, not NaN";
}

TEST(KxGeometryHelmert, FixedScaleOneWithAShiftGivesTheShift)
{
    // The third pair follows the same shift (40 + 12.5 = 52.5, 70 - 3.25 = 66.75), so using it by
    // mistake would not change the parameters; only the centroid check below can show it.
    HelmertStores stores({{0, 0, 12.5, -3.25, 1}, {100, 0, 112.5, -3.25, 1}, {40, 70, 52.5, 66.75, 0}});
    KxTransformation t;
    double sc[3], tc[3], res[5], acc[5];
    ASSERT_EQ(stores.Fit(1.0, t, sc, tc, res, acc), 1);
    const std::vector<double> p = HelmertParams(t);
    EXPECT_NEAR(p[KxTransformation::kA11], 1.0, 1e-15);
    EXPECT_NEAR(p[KxTransformation::kA12], 0.0, 1e-15);
    EXPECT_NEAR(p[KxTransformation::kTx], 12.5, 1e-12);
    EXPECT_NEAR(p[KxTransformation::kTy], -3.25, 1e-12);
    // (0 + 100) / 2 = 50; with the third source counted it would be 140 / 3, about 46.7.
    EXPECT_EQ(sc[0], 50.0) << "the pair of weight 0 is ignored";
}

TEST(KxGeometryHelmert, RefusedFitsLeaveTheTransformationAsItWas)
{
    const double before[8] = {1.0, 2.0, 3.0, 0.9, 0.1, -0.1, 0.9, 1.0};
    // The cases fail for different reasons: a weight of 0 leaves one pair, the sources lie within
    // 0.01 mm of each other, or the finished parameters are rejected.
    struct
    {
        const char* what;
        std::vector<HelmertPair> pairs;
        double scale;
        double sourceX, targetY; ///< the centroids: 0 with fewer than two pairs, else the means
    } const cases[] = {
        {"one pair", {{0, 0, 1, 1, 1}, {5, 5, 6, 6, 0}}, 0.0, 0.0, 0.0},
        {"coincident sources", {{5, 5, 1, 1, 1}, {5, 5, 6, 6, 1}, {5, 5.00001, 3, 8, 1}}, 0.0, 5.0, 5.0},
        // a fixed scale of 1e-4 gives a plane determinant of 1e-8, which the check rejects
        {"rejected by the check", {{0, 0, 0, 0, 1}, {10, 0, 0.001, 0, 1}, {0, 10, 0, 0.003, 1}}, 1e-4, 10.0 / 3,
         0.001},
    };
    for (const auto& c : cases) {
        HelmertStores stores(c.pairs);
        KxTransformation t;
        t.SetParams(before, 8);
        // Read back after SetParams rather than taken from the input, so the comparison shows only
        // what the fit changed.
        const std::vector<double> kept = HelmertParams(t);
        double sc[3] = {7, 7, 7}, tc[3] = {7, 7, 7}, res[5] = {7, 7, 7, 7, 7}, acc[5] = {7, 7, 7, 7, 7};
        EXPECT_EQ(stores.Fit(c.scale, t, sc, tc, res, acc), 0) << c.what;
        EXPECT_EQ(HelmertParams(t), kept) << c.what;
        // Centroids are written even when the fit is refused. The coincident case gives a target y
        // of (1 + 6 + 8) / 3 = 5, while one remaining pair gives 0, not that pair's own 1.
        EXPECT_NEAR(sc[0], c.sourceX, 1e-12) << c.what;
        EXPECT_NEAR(tc[1], c.targetY, 1e-12) << c.what;
        EXPECT_EQ(sc[2], 0.0) << c.what;
        // Unlike the centroids, residuals and accuracies keep the caller's values after a refusal,
        // so a caller must look at the return value before reading them.
        for (int slot = 0; slot < 5; ++slot) {
            EXPECT_EQ(res[slot], 7) << c.what;
            EXPECT_EQ(acc[slot], 7) << c.what;
        }
    }
}
} // namespace kxgeomhelmerttest
