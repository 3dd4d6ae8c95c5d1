// KxObsOrtho and the normal-height reduction in the network set-up, against hand calculations: A at the origin
// (height 100, gravity 20), B 1000 m north (height 110, gravity 30); k = 2, 0.5, 0.1, 5 and dH = 10 m give
// Hm = 105, f = 1000 * 2 * 105 / 10^6 = 0.21 and e = (0.1 * 105 + 25 - 5) * 10 * 0.5 / 1000 = 0.1525.

#include "obs/KxObsData.h"
#include "obs/KxObsOrtho.h"
#include "obs/KxObsTable.h"

#include "KxObsTestPoints.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>
#include <memory>
#include <tuple>

namespace
{
KxObsOrtho::Params OrthoParams(int method = 0)
{
    KxObsOrtho::Params p;
    p.attributeName = QStringLiteral("SCHWERE");
    p.method = method;
    p.coeff[0] = 2;
    p.coeff[1] = 0.5;
    p.coeff[2] = 0.1;
    p.coeff[3] = 5;
    p.meanHeight = 50;
    p.meanGravity = 40;
    return p;
}

std::unique_ptr<KxObsTestPoints> OrthoPoints(double zA, double zB, const char* gA, const char* gB)
{
    auto points = std::make_unique<KxObsTestPoints>(QList<KxObsTestPoints::Point>{{"A", 0, 0, 0, zA},
                                                                                 {"B", 1, 0, 1000, zB}});
    points->attributes[QStringLiteral("SCHWERE")] = {{0, QString::fromLatin1(gA)}, {1, QString::fromLatin1(gB)}};
    return points;
}
} // namespace

TEST(KxObsOrtho, ReductionTermsAndTheValuesAssumed)
{
    struct Case
    {
        const char* what;
        double zA, zB;
        const char *gA, *gB;
        std::int64_t target;
        int method;
        double value;
        const char *heightMark, *gravityMark, *northMark;
    };
    constexpr double u = 1e100;
    const Case cases[] = {
        {"all known", 100, 110, "20", "30", 1, 0, 10 + 0.21 + 0.1525, "", "", ""},
        // B without gravity takes A's: e = (10.5 + 20 - 5) * 0.005.
        {"one gravity", 100, 110, "20", " ", 1, 0, 10 + 0.21 + 0.1275, "", "", ""},
        // Neither: the mean 40, e = (10.5 + 40 - 5) * 0.005.
        {"no gravity", 100, 110, "", "x", 1, 0, 10 + 0.21 + 0.2275, "", "?", ""},
        // Neither height: the mean 50, f = 0.1, e = (5 + 25 - 5) * 0.005.
        {"no height", u, u, "20", "30", 1, 0, 10 + 0.1 + 0.125, "?", "", ""},
        // No target point: no northing difference, the station's height and gravity for both ends.
        {"no target", 100, 110, "20", "30", -1, 0, 10 + 0.125, "", "", "?"},
        // Gravity values less 981 without a reference system: ((0.01) + (0.03)) * 10 * 0.5 / 2.
        {"gravity values", 100, 110, "981.01", "981.03", 1, 1, 10 + 0.21 + 0.1, "", "", ""},
        {"other method", 100, 110, "20", "30", 1, 2, 10, "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto points = OrthoPoints(c.zA, c.zB, c.gA, c.gB);
        const KxObsOrtho::Result r = KxObsOrtho::Reduce(*points, 0, c.target, 10, OrthoParams(c.method));
        EXPECT_NEAR(r.value, c.value, 1e-9);
        EXPECT_NEAR(r.value, 10 + r.normalTerm + r.gravityTerm, 1e-12);
        EXPECT_EQ(r.heightMark, QString::fromLatin1(c.heightMark));
        EXPECT_EQ(r.gravityMark, QString::fromLatin1(c.gravityMark));
        EXPECT_EQ(r.northMark, QString::fromLatin1(c.northMark));
    }
}

TEST(KxObsOrtho, NeutralCoefficientsAndEqualNorthingsChangeNothing)
{
    const auto points = OrthoPoints(100, 110, "20", "30");
    // k1 = 0, k3 = 0 and k4 the mean gravity 25: both terms vanish.
    KxObsOrtho::Params neutral = OrthoParams();
    neutral.coeff[0] = neutral.coeff[2] = 0;
    neutral.coeff[3] = 25;
    EXPECT_NEAR(KxObsOrtho::Reduce(*points, 0, 1, 10, neutral).value, 10, 1e-12);
    KxObsTestPoints east({{"A", 0, 0, 0, 100}, {"B", 1, 1000, 0, 110}});
    EXPECT_EQ(KxObsOrtho::Reduce(east, 0, 1, 10, OrthoParams()).normalTerm, 0);
}

TEST(KxObsOrtho, MeansOfHeightsAndAttribute)
{
    KxObsTestPoints points({{"A", 0, 0, 0, 100}, {"B", 1, 0, 0, 1e100}, {"C", 2, 0, 0, 110}});
    KxObsData data(&points);
    double means[2] = {-1, -1};
    EXPECT_FALSE(data.GetMeanHeightAndAttrib(QStringLiteral("SCHWERE"), means));
    EXPECT_EQ(means[0], 105);
    EXPECT_EQ(means[1], -1);
    points.attributes[QStringLiteral("SCHWERE")] = {{1, QStringLiteral(" 12.5 ")}, {2, QStringLiteral("")}};
    EXPECT_TRUE(data.GetMeanHeightAndAttrib(QStringLiteral("SCHWERE"), means));
    EXPECT_EQ(means[1], 12.5);
}

// A and B share a northing, so only the gravity term acts; k = 0, 1, 0, 0 makes it dH * g / 1000. Neither end has
// gravity: the mean of D (30) and E (10) holds, so every height difference grows by 2 %. 1.234 m and -1.230 m back
// pool to (1.234 + 1.230) * 1.02 / 2, as single differences and as a levelling line alike.
TEST(KxObsOrtho, SetUpReducesHeightDifferencesWithTheProjectsMeans)
{
    KxObsTestPoints points({{"A", 0, 0, 0, 100}, {"B", 1, 100, 0, 101.232}, {"D", -1, 5, 5, 1e100},
                            {"E", -1, 6, 6, 1e100}});
    points.attributes[QStringLiteral("SCHWERE")] = {{2, QStringLiteral("30")}, {3, QStringLiteral("10")}};
    KxObsData data(&points);
    KxRecordingFeedback feedback;
    for (const auto& [station, target, dH] : {std::tuple{"A", "B", 1.234}, std::tuple{"B", "A", -1.230}}) {
        KxObsTarget t;
        t.name = QString::fromLatin1(target);
        t.flags = kxObsDistance | kxObsHeight;
        t.e = 100;
        t.dH = dH;
        t.sigmaE = -2;
        t.sigmaDH = 0.001;
        ASSERT_EQ(data.AddStation({QString::fromLatin1(station), QString(), {t}}, true, feedback), 1);
    }
    KxNetObsSetup setup;
    setup.average = true;
    setup.ortho = OrthoParams();
    setup.ortho->coeff[0] = setup.ortho->coeff[2] = setup.ortho->coeff[3] = 0;
    setup.ortho->coeff[1] = 1;
    const double expected = (1.234 + 1.230) * 1.02 / 2;
    for (const bool traverses : {false, true}) {
        SCOPED_TRACE(traverses);
        setup.traverses = traverses;
        KxObsTable table;
        ASSERT_EQ(data.LoadNetObs(kxNetLevelled, table, setup, feedback), 1);
        EXPECT_EQ(table.GetObs(0).from, 1);
        EXPECT_EQ(table.GetObs(0).to, 2);
        EXPECT_NEAR(table.GetObs(0).value, expected, 1e-12);
    }
    setup.ortho.reset();
    KxObsTable plain;
    ASSERT_EQ(data.LoadNetObs(kxNetLevelled, plain, setup, feedback), 1);
    EXPECT_NEAR(plain.GetObs(0).value, 1.232, 1e-12);
}
