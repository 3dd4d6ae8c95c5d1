// The GNSS traverse against numpy's two-point similarity ("traverse/gnss.txt", make-traverse-fixtures.py beside it,
// 0.01 mm): chains closed by a rotation and scale about the start, rings closed by horizontal leg length; and the
// warning limits of 0.2 mm and 0.3 mm per metre of horizontal length.

#include "KxTraverseFixtures.h"
#include "testsupport/KxRecordingFeedback.h"
#include "traverse/KxGpsTraverse.h"

#include <gtest/gtest.h>

namespace
{
constexpr double kGpsOracleTol = 1e-5; // 0.01 mm

// Names the points G0, G1 and so on. A ring repeats the first name at the end: n = 3 gives G0, G1,
// G0. CalcGpsTraverse gets no separate ring flag, so the names have to show it. n must be at least
// 1, as last() needs an element.
KxTraversePoints GpsPoints(qsizetype n, bool ring)
{
    QStringList names;
    for (qsizetype i = 0; i < n; ++i)
        names.append(QStringLiteral("G%1").arg(i));
    if (ring)
        names.last() = names.first();
    return KxTraversePoints::Named(names);
}

/// Two legs of 500 m due north with an end given `fs` metres east and `fh` metres above the chain's end.
struct GpsChain
{
    KxTraversePoints points = GpsPoints(3, false);
    // One entry per leg, so these lists are one shorter than the points.
    QList<double> dE{0, 0}, dN{500, 500}, dH{1, 1};

    GpsChain(double fs, double fh)
    {
        // Start and end are given, the middle point is unknown; its zeros below are placeholders
        // for the traverse to overwrite.
        points.given = {7, 0, 7};
        points.east = {100, 0, 100 + fs};
        // 200 + 500 + 500 = 1200 closes exactly in the northing, so the whole horizontal
        // misclosure is fs. The height works the same way: 50 + 1 + 1 = 52, plus fh.
        points.north = {200, 0, 1200};
        points.height = {50, 0, 52 + fh};
    }
};
} // namespace

TEST(KxGpsTraverse, ClosesLikeNumpysSimilarity)
{
    const QList<QStringList> cases = kxtravtest::LoadCases(QStringLiteral("traverse/gnss.txt"));
    ASSERT_EQ(cases.size(), 4);
    for (const QStringList& parts : cases) {
        const QStringList head = parts[0].split(u' ');
        SCOPED_TRACE(parts[0].toStdString());
        // The count is that of the points, not of the legs.
        const qsizetype n = head[1].toLongLong();
        const bool ring = head[0] == QStringLiteral("ring");
        KxTraversePoints points = GpsPoints(n, ring);
        // Fields of a case: 0 kind and point count, 1 start and end coordinates, 2 to 4 the legs'
        // dE, dN and dH, 5 to 7 the expected coordinates, 8 the expected scale.
        const QList<double> ends = kxtravtest::Numbers(parts[1]);
        points.given.first() = points.given.last() = 7;
        points.east.first() = ends[0];
        points.north.first() = ends[1];
        points.height.first() = ends[2];
        points.east.last() = ends[3];
        points.north.last() = ends[4];
        points.height.last() = ends[5];
        KxRecordingFeedback feedback;
        double misclosures[7] = {};
        KxGpsTraverseFit fit;
        EXPECT_EQ(CalcGpsTraverse(points, kxtravtest::Numbers(parts[2]), kxtravtest::Numbers(parts[3]), kxtravtest::Numbers(parts[4]), 7,
                                  feedback, misclosures, &fit),
                  0);
        const QList<double> east = kxtravtest::Numbers(parts[5]), north = kxtravtest::Numbers(parts[6]), height = kxtravtest::Numbers(parts[7]);
        for (qsizetype i = 0; i < n; ++i) {
            EXPECT_NEAR(points.east[i], east[i], kGpsOracleTol) << i;
            EXPECT_NEAR(points.north[i], north[i], kGpsOracleTol) << i;
            EXPECT_NEAR(points.height[i], height[i], kGpsOracleTol) << i;
        }
        // Rings are closed without a similarity, so the fit has to report that none was applied.
        EXPECT_EQ(fit.fitted, !ring);
        // a and b are the scale times the cosine and sine of the rotation, so their hypotenuse is
        // the scale alone.
        EXPECT_NEAR(std::hypot(fit.a, fit.b), parts[8].toDouble(), 1e-10);
    }
}

TEST(KxGpsTraverse, WarningsAndVerdictsAtTheLimits)
{
    struct Case
    {
        double fs, fh;
        // The return value is a verdict apart from the warnings: 0.25 m warns but still gives 0,
        // 2.5 m in position gives 1, 3.5 m in height gives 2, and with both the height decides.
        int result;
        int warnings;
    } const cases[] = {
        {0.15, 0.25, 0, 0}, {0.25, 0, 0, 1}, {2.5, 0, 1, 1}, {0, 0.35, 0, 1}, {0, 3.5, 2, 1}, {2.5, 3.5, 2, 2},
    };
    for (const Case& c : cases) {
        // The legs add up to 1000 m, so the limits lie at 0.2 m in position and 0.3 m in height. A
        // value of 0.25 m therefore warns as fs but not as fh.
        GpsChain chain(c.fs, c.fh);
        KxRecordingFeedback feedback;
        double misclosures[7] = {};
        EXPECT_EQ(CalcGpsTraverse(chain.points, chain.dE, chain.dN, chain.dH, 7, feedback, misclosures), c.result)
            << c.fs << " " << c.fh;
        EXPECT_EQ(feedback.Notes().size(), c.warnings) << c.fs << " " << c.fh;
        EXPECT_NEAR(misclosures[kGpsLinear], c.fs, 1e-9);
        EXPECT_NEAR(misclosures[kGpsHeight], c.fh, 1e-9);
        EXPECT_NEAR(misclosures[kGpsHeightAgain], c.fh, 1e-9);
        // The given end keeps its coordinates; the misclosure goes into the points before it.
        EXPECT_NEAR(chain.points.east[2], 100 + c.fs, 1e-9);
    }
    GpsChain chain(0.25, 0.35);
    KxRecordingFeedback feedback;
    double misclosures[7] = {};
    CalcGpsTraverse(chain.points, chain.dE, chain.dN, chain.dH, 7, feedback, misclosures);
    // The size is checked first because the two notes are read by index. Position is reported
    // before height.
    ASSERT_EQ(feedback.Notes().size(), 2);
    EXPECT_EQ(feedback.Notes()[0],
              QStringLiteral("TravDlgs: Koordinatenabschlussfehler fs = 0.250 m beim GNSS-Zug von G0 nach G2."));
    EXPECT_EQ(feedback.Notes()[1],
              QStringLiteral("TravDlgs: Höhenabschlussfehler fh = 0.350 m beim GNSS-Zug von G0 nach G2."));
}

TEST(KxGpsTraverse, OnlyTheEndKnownOrHeightsOnly)
{
    GpsChain chain(0, 0);
    // With the start unknown, the chain is calculated back from G2: 1200 - 500 - 500 = 200 and 52
    // - 1 - 1 = 50. One known end leaves nothing to close on, so the misclosure is 0 and no
    // warning appears.
    chain.points.given[0] = 0;
    KxRecordingFeedback feedback;
    double misclosures[7] = {};
    EXPECT_EQ(CalcGpsTraverse(chain.points, chain.dE, chain.dN, chain.dH, 7, feedback, misclosures), 0);
    EXPECT_NEAR(chain.points.north[0], 200, 1e-9);
    EXPECT_NEAR(chain.points.height[0], 50, 1e-9);
    EXPECT_EQ(misclosures[kGpsLinear], 0);
    EXPECT_TRUE(feedback.Notes().isEmpty());

    // An fs of 0.5 m would exceed the position limit of 0.2 m, but the mask restricts the
    // calculation to heights, so it must neither be reported nor distributed.
    GpsChain heights(0.5, 0.01);
    EXPECT_EQ(CalcGpsTraverse(heights.points, heights.dE, heights.dN, heights.dH, GpsTraverseMask(1), feedback,
                              misclosures),
              0);
    EXPECT_EQ(heights.points.north[1], 0); // positions neither computed nor written
    EXPECT_EQ(heights.points.given[1], kTravGivenHeight);
    // Half of the height misclosure falls on the middle point, as the legs are equally long: 50 +
    // 1 + 0.01 / 2 = 51.005.
    EXPECT_NEAR(heights.points.height[1], 51.005, 1e-9);
    EXPECT_EQ(misclosures[kGpsLinear], 0);

    GpsChain unknown(0, 0);
    // A height alone at one end cannot carry a calculation that also asks for positions. It is
    // refused with -1 and the middle point stays unmarked.
    unknown.points.given = {kTravGivenHeight, 0, 0};
    EXPECT_EQ(CalcGpsTraverse(unknown.points, unknown.dE, unknown.dN, unknown.dH, 7, feedback, misclosures), -1);
    EXPECT_EQ(unknown.points.given[1], 0);
}
