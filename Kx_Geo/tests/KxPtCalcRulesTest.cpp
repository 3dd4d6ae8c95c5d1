// The single-point routines on their hand cases and degenerate input: the examples worked by hand (points on the
// axes, the textbook heights), the messages of refused configurations, the resection in every order of its three
// points, and no NaN ever leaving a routine.

#include "obs/KxObsSet.h"
#include "ptcalc/KxAltitude.h"
#include "ptcalc/KxCut2Dist.h"
#include "ptcalc/KxCut3Dist.h"
#include "ptcalc/KxPolarPoint.h"
#include "ptcalc/KxResection.h"
#include "ptcalc/KxSection.h"
#include "ptcalc/KxStationFromTwoTargets.h"
#include "testsupport/KxRecordingFeedback.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace
{
const QString kPtCalcNoCut = QStringLiteral("Es wurde kein Schnittpunkt gefunden");
const QString kPtCalcGlancing = QStringLiteral("Schleifender Schnitt wird nicht als Lösung angeboten.");
constexpr double kPtCalcNaN = std::numeric_limits<double>::quiet_NaN();
/// The routines turn gon into radians with the truncated ρ = 63.66197723 (relative error 1.7e-10): a micrometre
/// at these sizes.
constexpr double kPtCalcHandTol = 1e-6;
} // namespace

TEST(KxPtCalcCut3Dist, MirrorSolutionsOfTheAxisExample)
{
    const KxPoint3D p1(0, 0, 0), p2(10, 0, 0), p3(0, 10, 0);
    KxPoint3D up, down;
    ASSERT_EQ(KxCut3Dist::Intersect(p1, p2, p3, std::sqrt(75.0), std::sqrt(75.0), std::sqrt(75.0), 0, 5e-5, up), 1);
    ASSERT_EQ(KxCut3Dist::Intersect(p1, p2, p3, std::sqrt(75.0), std::sqrt(75.0), std::sqrt(75.0), 1, 5e-5, down), 1);
    EXPECT_LT(up.Dist3DTo(5, 5, 5), 1e-9);
    EXPECT_LT(down.Dist3DTo(5, 5, -5), 1e-9);
}

TEST(KxPtCalcCut3Dist, DegenerateInputHasNoSolution)
{
    struct Case
    {
        const char* what;
        KxPoint3D p3;
        double r1, r2, r3;
    } const cases[] = {
        {"collinear points", KxPoint3D(20, 0, 0), 8.7, 8.7, 8.7},
        {"spheres 1 and 2 do not meet", KxPoint3D(0, 10, 0), 3, 4, 8.7},
        {"third sphere too small", KxPoint3D(0, 10, 0), 8.7, 8.7, 1},
        {"NaN distance", KxPoint3D(0, 10, 0), kPtCalcNaN, 8.7, 8.7},
    };
    for (const Case& c : cases) {
        KxPoint3D result(1, 2, 3);
        EXPECT_EQ(
            KxCut3Dist::Intersect(KxPoint3D(0, 0, 0), KxPoint3D(10, 0, 0), c.p3, c.r1, c.r2, c.r3, 0, 5e-5, result), 0)
            << c.what;
        EXPECT_LT(result.Dist3DTo(1, 2, 3), 1e-12) << c.what;
    }
}

TEST(KxPtCalcCut2Dist, RightOfTheBaseAndTheOtherAfterTheSwap)
{
    const KxPoint p1(0, 0), p2(10, 0);
    const double r = std::sqrt(50.0);
    const double t = KxCut2Dist::DistanceTolerance();
    EXPECT_EQ(KxCut2Dist::Intersect(p1, p2, r, r, nullptr, 0.01, t, nullptr), KxPoint(5, -5));
    double angle = 0;
    EXPECT_EQ(KxCut2Dist::Intersect(p2, p1, r, r, &angle, 0.01, t, nullptr), KxPoint(5, 5));
    EXPECT_NEAR(angle, 300.0, 1e-6); // ArcTan(-5, 5) - ArcTan(5, 5), raised by 400
}

TEST(KxPtCalcCut2Dist, RefusedConfigurationsSayWhy)
{
    struct Case
    {
        const char* what;
        double c, r1, r2;
        QString message;
    } const cases[] = {
        {"distances too short", 10, 3, 4, kPtCalcNoCut},
        {"one circle inside the other", 10, 30, 4, kPtCalcNoCut},
        {"zero distance", 10, 0, 10, kPtCalcNoCut},
        {"NaN distance", 10, kPtCalcNaN, 10, kPtCalcNoCut},
        {"coincident points", 0, 5, 5, kPtCalcNoCut},
        {"glancing, a point 2000 m away", 10, 2000.00625, 2000.00625, kPtCalcGlancing},
    };
    for (const Case& c : cases) {
        KxRecordingFeedback messages;
        const KxPoint n = KxCut2Dist::Intersect(KxPoint(0, 0), KxPoint(c.c, 0), c.r1, c.r2, nullptr, 0.01,
                                                KxCut2Dist::DistanceTolerance(), &messages);
        EXPECT_FALSE(n.Valid()) << c.what;
        ASSERT_EQ(messages.Questions().size(), 1) << c.what;
        EXPECT_EQ(messages.Messages().front(), c.message) << c.what;
        EXPECT_EQ(messages.Questions().front().question.module, QStringLiteral("PointDlg"));
        EXPECT_EQ(messages.Questions().front().question.helpId, 22860u);
    }
}

TEST(KxPtCalcResection, StationOfTheAxisExampleWhateverTheOrientation)
{
    const KxPoint a(0, 10), b(10, 0), c(0, -10);
    for (const double o : {0.0, 37.5, 250.0, 399.0}) {
        const KxPoint n = KxResection::Resect(a, b, c, o, 100 + o, 200 + o, 0.02, 0.02, nullptr);
        ASSERT_TRUE(n.Valid()) << o;
        EXPECT_LT(n.DistTo(0, 0), kPtCalcHandTol) << o;
    }
}

TEST(KxPtCalcResection, RefusedConfigurationsSayWhy)
{
    struct Case
    {
        const char* what;
        KxPoint a, b, c;
        double rA, rB, rC;
        QString message;
    } const cases[] = {
        {"two directions 0.5 gon apart", KxPoint(0, 10), KxPoint(10, 0), KxPoint(0, -10), 0, 0.5, 200, kPtCalcNoCut},
        {"directions nearly opposite", KxPoint(0, 10), KxPoint(10, 0), KxPoint(0, -10), 0, 199.8, 300, kPtCalcNoCut},
        // The station (0, 0) lies on the circle through (0, 10), (10, 0) and (10, 10).
        {"on the danger circle", KxPoint(0, 10), KxPoint(10, 10), KxPoint(10, 0), 0, 50, 100, kPtCalcGlancing},
        {"coincident targets", KxPoint(0, 10), KxPoint(0, 10), KxPoint(0, -10), 0, 100, 200, kPtCalcNoCut},
        {"NaN direction", KxPoint(0, 10), KxPoint(10, 0), KxPoint(0, -10), 0, kPtCalcNaN, 200, kPtCalcNoCut},
    };
    for (const Case& c : cases) {
        KxRecordingFeedback messages;
        const KxPoint n = KxResection::Resect(c.a, c.b, c.c, c.rA, c.rB, c.rC, 0.02, 0.02, &messages);
        EXPECT_FALSE(n.Valid()) << c.what;
        ASSERT_EQ(messages.Questions().size(), 1) << c.what;
        EXPECT_EQ(messages.Messages().front(), c.message) << c.what;
        EXPECT_EQ(messages.Questions().front().question.helpId, 22870u);
    }
}

TEST(KxPtCalcResection, EveryOrderOfTheThreePointsGivesTheSameStation)
{
    struct Case
    {
        const char* what;
        KxPoint targets[3];
        double directions[3];
        KxPoint station;
    };
    // Directions in gon to 5 decimals as a field book holds them. The stations are numpy's: scipy's least_squares
    // on the perpendicular offsets of the three rays (station and orientation unknown), from many starts, keeping
    // the fit whose rays point at their targets.
    const Case cases[] = {
        {"the station between the first two points, on their line",
         {KxPoint(4861.494, 2174.664), KxPoint(4784.575, 2033.543), KxPoint(4905.864, 2009.793)},
         {374.13797, 174.13826, 90.56807},
         KxPoint(4817.2650039, 2093.5180034)},
        {"the first two points in one direction",
         {KxPoint(1258.153, 868.264), KxPoint(1171.410, 850.868), KxPoint(1331.455, 960.289)},
         {375.30404, 375.30439, 109.25455},
         KxPoint(1302.4800089, 877.1540070)},
        {"the station 0.8 m beside the second point",
         {KxPoint(811.294, 538.766), KxPoint(732.221, 454.282), KxPoint(630.367, 470.444)},
         {48.29981, 173.90000, 309.59985},
         KxPoint(731.9019973, 455.0160062)},
        {"well spread points",
         {KxPoint(2527.465, 6257.953), KxPoint(2577.561, 6060.955), KxPoint(2342.094, 6027.162)},
         {213.02906, 342.22870, 66.57882},
         KxPoint(2500.1129991, 6120.4470076)},
    };
    for (const Case& c : cases) {
        int order[3] = {0, 1, 2};
        do {
            SCOPED_TRACE(testing::Message() << c.what << ", order " << order[0] << order[1] << order[2]);
            KxRecordingFeedback messages;
            const KxPoint n = KxResection::Resect(c.targets[order[0]], c.targets[order[1]], c.targets[order[2]],
                                                  c.directions[order[0]], c.directions[order[1]],
                                                  c.directions[order[2]], 0.02, 0.02, &messages);
            EXPECT_LT(n.DistTo(c.station), 1e-6);
            EXPECT_TRUE(messages.Questions().isEmpty());
        } while (std::next_permutation(order, order + 3));
    }
}

TEST(KxPtCalcResection, TheDangerCircleIsGlancingInEveryOrder)
{
    // The station (300, 440) and the three points lie on the circle of radius 50 about (300, 390); from the
    // station they bear 150, 200 and 250 gon, here with the orientation 17.25 gon taken off.
    const KxPoint targets[3] = {KxPoint(350, 390), KxPoint(300, 340), KxPoint(250, 390)};
    const double directions[3] = {132.75, 182.75, 232.75};
    int order[3] = {0, 1, 2};
    do {
        SCOPED_TRACE(testing::Message() << "order " << order[0] << order[1] << order[2]);
        KxRecordingFeedback messages;
        const KxPoint n =
            KxResection::Resect(targets[order[0]], targets[order[1]], targets[order[2]], directions[order[0]],
                                directions[order[1]], directions[order[2]], 0.02, 0.02, &messages);
        EXPECT_FALSE(n.Valid());
        ASSERT_EQ(messages.Questions().size(), 1);
        EXPECT_EQ(messages.Messages().front(), kPtCalcGlancing);
    } while (std::next_permutation(order, order + 3));
}

TEST(KxPtCalcResection, CircleDistFromAnEndOfTheBaseGivesOneStation)
{
    // The station (0, 0) sees A (0, 10) in 0 and B (10, 0) in 100 gon and lies 10 m from A.
    const KxPoint a(0, 10), b(10, 0);
    for (const KxPoint& p : {a, b}) {
        KxPoint s1(7, 7), s2(7, 7);
        const double d = p.DistTo(0, 0);
        ASSERT_EQ(KxResection::ResectCircleDist(a, b, p, 0, 100, d, s1, s2, 0.02), 1);
        EXPECT_LT(s1.DistTo(0, 0), kPtCalcHandTol);
        EXPECT_EQ(s2, KxPoint(7, 7));
    }
    KxPoint station;
    EXPECT_EQ(KxResection::ResectFromEnd(a, b, 0, 100, 30, station), 0); // sin beyond 1: not to be seen so
}

TEST(KxPtCalcResection, CircleDistDropsTheCutOnTheSupplementaryArc)
{
    // A (0, 10) and B (10, 0) seen under 100 gon: the circle about (5, 5) through the origin. The distance circle of
    // 7 m about (12, 5) cuts it in (8.571, -1.10), on the arc through the origin, and in (8.571, 11.10), on the arc
    // beyond A-B, which sees 300 gon: only the first is a station.
    const KxPoint a(0, 10), b(10, 0), p(12, 5);
    KxPoint s1, s2;
    const int count = KxResection::ResectCircleDist(a, b, p, 0, 100, 7.0, s1, s2, 0.02);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(KxResection::SeesAngle(s1, a, b, 0, 100), 1);
    EXPECT_NEAR(s1.DistTo(p), 7.0, 1e-9);
    EXPECT_NEAR(s1.DistTo(5, 5), std::sqrt(50.0), 1e-9);
    EXPECT_NEAR(s1.x, 60.0 / 7, 1e-9);
    EXPECT_LT(s1.y, 0);
}

TEST(KxPtCalcSection, ForwardIntersectOfTheAxisExample)
{
    EXPECT_LT(KxSection::ForwardIntersect(KxPoint(0, 0), KxPoint(100, 0), 50, 350, 0.02, nullptr).DistTo(50, 50),
              kPtCalcHandTol);
}

TEST(KxPtCalcSection, GlancingRaysAreRefused)
{
    for (const double tB : {51.2, 249.0, 50.0, kPtCalcNaN}) {
        KxRecordingFeedback messages;
        EXPECT_FALSE(KxSection::ForwardIntersect(KxPoint(0, 0), KxPoint(100, 0), 50, tB, 0.02, &messages).Valid())
            << tB;
        ASSERT_EQ(messages.Messages().size(), 1) << tB;
        EXPECT_EQ(messages.Messages().front(), kPtCalcGlancing) << tB;
        EXPECT_EQ(messages.Questions().front().question.helpId, 22880u);
    }
}

TEST(KxPtCalcSection, BearingDistOnlyAheadOfTheStation)
{
    // The circle of 20 m about (0, 10) meets the north ray from the origin at 30 m and, behind the station, at -10 m.
    KxPoint s1, s2(7, 7);
    ASSERT_EQ(KxSection::IntersectBearingDist(KxPoint(0, 0), KxPoint(0, 10), 0, 20, s1, s2, 0.02), 1);
    EXPECT_LT(s1.DistTo(0, 30), 1e-9);
    EXPECT_EQ(s2, KxPoint(7, 7));
    EXPECT_EQ(KxSection::IntersectBearingDist(KxPoint(0, 0), KxPoint(0, -50), 0, 20, s1, s2, 0.02), 0);
    EXPECT_EQ(KxSection::IntersectBearingDist(KxPoint(0, 0), KxPoint(30, 50), 0, 20, s1, s2, 0.02), 0); // misses
}

TEST(KxPtCalcSection, HeightFromBothStationsWithTheTwoSpreads)
{
    const KxSection::HeightRow left{10.0, 5.0, true}, right{12.0, 3.2, true}, none{14.0, 1.0, false};
    double height = 0, spread = 0, reportSigma = 0;
    ASSERT_EQ(KxSection::Height(left, right, height, spread, reportSigma), 1);
    EXPECT_NEAR(height, 15.10, 1e-12);
    EXPECT_NEAR(spread, 0.10, 1e-12);
    EXPECT_NEAR(reportSigma, 0.1414, 1e-4);
    ASSERT_EQ(KxSection::Height(none, right, height, spread, reportSigma), 1);
    EXPECT_NEAR(height, 15.2, 1e-12);
    EXPECT_EQ(spread, 0);
    EXPECT_EQ(KxSection::Height(none, none, height, spread, reportSigma), 0);
}

TEST(KxPtCalcSection, ZenithAndHeightDifferenceConvertBothWays)
{
    // dH 11.2 at 70.71 m with ih-th 0: the zenith angle is about 90 gon, and from it the same dH comes back.
    const double zenith = KxSection::ZenithFromHeightDiff(70.71, 11.2, 0);
    EXPECT_NEAR(zenith, 90.0, 0.01);
    EXPECT_NEAR(KxSection::ZenithFromHeightDiff(70.71, 12.7, 1.5), zenith, 1e-12);
    EXPECT_NEAR(KxSection::ZenithFromHeightDiff(70.71, -11.2, 0), 200 - zenith, 1e-6); // looking down
    EXPECT_NEAR(KxSection::HeightDiffFromZenith(70.71, zenith, 0, false, 0.13, 6.38e6), 11.2, 1e-9);
    EXPECT_NEAR(KxSection::HeightDiffFromZenith(70.71, zenith, 1.5, true, 0.13, 6.38e6),
                12.7 + 0.87 * 70.71 * 70.71 / (2 * 6.38e6), 1e-9);
}

TEST(KxPtCalcPolar, BearingByOrientationMode)
{
    using O = KxPolarPoint::Orientation;
    EXPECT_NEAR(KxPolarPoint::Bearing(O::None, 123.4, 50, 80), 123.4, 1e-12);
    EXPECT_NEAR(KxPolarPoint::Bearing(O::Value, 380, 50, 80), 30, 1e-9);
    // Reading 10 to the new point, reading 350 to a reference point whose bearing is 80: 10 + 80 - 350 = -260.
    EXPECT_NEAR(KxPolarPoint::Bearing(O::Reference, 10, 350, 80), 140, 1e-9);
    EXPECT_LT(KxPolarPoint::PolarPoint(KxPoint(100, 200), 50, 100).DistTo(150, 200), kPtCalcHandTol);
    EXPECT_FALSE(KxPolarPoint::PolarPoint(KxPoint(100, 200), kPtCalcNaN, 100).Valid());
    EXPECT_FALSE(KxPolarPoint::PolarPoint(KxPoint(), 50, 100).Valid());
}

TEST(KxPtCalcPolar, DistanceModesConvertBothWays)
{
    // E 30, dH 4 with ih-th 0.5: D = √(3.5² + 30²); back from D and Z the same E and dH.
    double slope = 0, zenith = 0;
    KxPolarPoint::SlopeAndZenith(30, 4, 0.5, slope, zenith);
    EXPECT_NEAR(slope, std::sqrt(3.5 * 3.5 + 900), 1e-12);
    EXPECT_LT(zenith, 100);
    EXPECT_NEAR(KxPolarPoint::HorizontalDistance(slope, zenith), 30, 1e-6);
    EXPECT_NEAR(KxPolarPoint::HeightDiff(slope, zenith, 0.5, false, 0.13, 6.38e6), 4, 1e-6);
}

TEST(KxPtCalcPolar, CurvatureGrowsWithTheHorizontalDistance)
{
    const double slope = 500, zenith = 90, k = 0.13, radius = 6.38e6;
    const double e = slope * std::sin(90 / 63.66197723);
    EXPECT_NEAR(KxPolarPoint::HorizontalDistance(slope, zenith), e, 1e-9);
    EXPECT_NEAR(KxPolarPoint::HeightDiff(slope, zenith, 0.2, false, k, radius),
                slope * std::cos(90 / 63.66197723) + 0.2, 1e-9);
    EXPECT_NEAR(KxPolarPoint::HeightDiff(slope, zenith, 0.2, true, k, radius),
                slope * std::cos(90 / 63.66197723) + 0.2 + (1 - k) * e * e / (2 * radius), 1e-9);
}

TEST(KxPtCalcStationFromTwoTargets, RefusedWhenDegenerateOrOutOfScale)
{
    // Targets (0, 10) and (10, 0) seen from the origin: 0 and 100 gon, 10 m each.
    const KxPoint a(0, 10), b(10, 0);
    KxPoint result;
    double scale = 0;
    struct Case
    {
        const char* what;
        double dirB, distA, distB;
        bool valid;
    } const cases[] = {
        {"the right configuration", 100, 10, 10, true},
        {"the implied base too short", 0.5, 10, 10, false},
        {"the scale off by 0.2 %", 100, 10.02, 10.02, false},
        {"NaN distance", 100, kPtCalcNaN, 10, false},
    };
    for (const Case& c : cases) {
        const KxPoint station = StationFromTwoTargets(result, a, b, 0, c.dirB, c.distA, c.distB, scale, 0.001, 0.04);
        EXPECT_EQ(station.Valid(), c.valid ? 1 : 0) << c.what;
        if (c.valid) {
            EXPECT_LT(station.DistTo(0, 0), kPtCalcHandTol);
        }
    }
    // Beyond 200 gon the station lies on the other side: seen in 0 and 300 gon it is (10, 10).
    EXPECT_LT(StationFromTwoTargets(result, a, b, 0, 300, 10, 10, scale, 0.001, 0.04).DistTo(10, 10), kPtCalcHandTol);
}

TEST(KxPtCalcAltitude, WeightedMeanOfForwardAndBackwardRows)
{
    const QList<KxAltitude::Row> rows{{100.000, 1.200, true, 0.01}, {102.390, 1.180, false, 0.01}};
    double height = 0, sigma = 0;
    QList<KxAltitude::RowResult> results;
    ASSERT_EQ(KxAltitude::Compute(rows, height, sigma, results), 1);
    EXPECT_NEAR(height, 101.205, 1e-9);
    EXPECT_NEAR(results[0].height, 101.200, 1e-9);
    EXPECT_NEAR(results[1].height, 101.210, 1e-9);
    EXPECT_NEAR(results[1].deviation, -0.005, 1e-9);
    EXPECT_NEAR(sigma, 0.005, 1e-9); // sqrt((0.005² + 0.005²) / 2 / 1)
    EXPECT_TRUE(results[0].remark.isEmpty());
    EXPECT_EQ(KxAltitude::Compute({}, height, sigma, results), 0);
}

TEST(KxPtCalcAltitude, RowsBeyondThreeSigmasAreMarkedButStayInTheMean)
{
    const QList<KxAltitude::Row> rows{{100.0, 1.0, true, 0.001}, {100.0, 1.0, true, 0.001}, {100.0, 1.1, true, 0.1}};
    double height = 0, sigma = 0;
    QList<KxAltitude::RowResult> results;
    ASSERT_EQ(KxAltitude::Compute(rows, height, sigma, results), 1);
    EXPECT_GT(height, 101.0); // the third row weighs in
    struct Case
    {
        double deviation, sigma;
        const char* remark;
    } const cases[] = {{0.029, 0.01, ""}, {0.031, 0.01, "?"}, {-0.051, 0.01, "??"}, {0.101, 0.01, "???"}};
    for (const Case& c : cases)
        EXPECT_EQ(KxAltitude::Remark(c.deviation, c.sigma), QString::fromUtf8(c.remark)) << c.deviation;
}

TEST(KxPtCalcObsSet, MeanSigmaFromTheWeightedScatter)
{
    KxObsSet set;
    EXPECT_EQ(set.GetMeanSigma(), 0);
    set.Add(10.0, 0.01);
    EXPECT_EQ(set.GetMeanSigma(), 0);
    set.Add(10.3, 0.02);
    // weights 10000 and 2500: mean 10.06, sum w d² = 10000·0.0036 + 2500·0.0576 = 180, / 12500 / 1
    EXPECT_NEAR(set.GetMean(), 10.06, 1e-12);
    EXPECT_NEAR(set.GetMeanSigma(), std::sqrt(180.0 / 12500), 1e-12);
    KxObsSet cyclic(400);
    for (const double v : {399.9, 0.1, 0.0})
        cyclic.Add(v, 1);
    EXPECT_NEAR(cyclic.GetMeanSigma(), std::sqrt(0.02 / 3 / 2), 1e-9);
}
