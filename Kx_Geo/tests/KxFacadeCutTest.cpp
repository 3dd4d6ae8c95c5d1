// KxFacadeCut: facade points from directions and zenith angles, against the numpy and shapely values of
// data/linecons/facade/facade_oracle.py (its output: facade_oracle.out).

#include "linecons/KxFacadeCut.h"
#include "linecons/KxLineDefLine.h"

#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

#include <vector>

namespace kxfacadecuttest
{
// This radius belongs to the oracle values of this file; the height cases below were computed with
// it, so changing it invalidates them.
constexpr double kEarthRadius = 6383000.0;
constexpr double kTolerance = 5e-5;

// Builds the facade through the points in the order given. That order matters twice: it decides
// which crossing is the first one and which side a positive parallel lies on.
KxLineDefLine Facade(const std::vector<std::pair<double, double>>& points)
{
    std::vector<KxLineDefLine::Vertex> vertices;
    for (const auto& [x, y] : points) {
        KxLineDefLine::Vertex v;
        v.x = x, v.y = y;
        vertices.push_back(v);
    }
    return *KxLineDefLine::FromVertices(std::move(vertices), false, KxLineDefLine::Kind::Polyline, "Haus");
}

KxFacadeCut::Target Target(double direction, double zenith, double refraction)
{
    return {QStringLiteral("F1"), direction, zenith, 1.55 - 1.80, refraction};
}

// One sight of the height test. For 50 m at 80 gon: 250 - 0.25 + 50 cot 80 gon (16.24598) + 0.87 *
// 2500 / 12766000 (0.00017) = 265.99615.
struct HeightCase
{
    double distance, zenith, refraction, height;
};

// H0 + (i - t) + D cot V + (1 - k) D^2 / (2R), H0 = 250, i - t = -0.25, R = 6383000.
TEST(KxFacadeCut, HeightsAgreeWithTheCurvatureAndRefractionFormulaUpTo500m)
{
    const HeightCase cases[] = {
        {5.0, 95.0, 0.13, 250.143510},   {50.0, 80.0, 0.13, 265.996155}, {250.0, 102.5, 0.13, 239.931733},
        {500.0, 99.0, 0.13, 257.621665}, {500.0, 70.0, 0.0, 504.532308},
    };
    for (const HeightCase& c : cases) {
        SCOPED_TRACE(c.distance);
        KxRecordingFeedback feedback;
        // The facade lies across the ray at y = distance and the ray runs due north from the
        // origin, so the crossing is at (0, distance) and the horizontal distance is the case's
        // own number.
        const KxFacadeCut cut(Facade({{-50.0, c.distance}, {50.0, c.distance}}), 0.0, kEarthRadius, kTolerance,
                              feedback);
        const auto r = cut.Compute({QStringLiteral("S1"), 0.0, 0.0, 250.0, 0.0}, Target(0.0, c.zenith, c.refraction));
        ASSERT_TRUE(r);
        EXPECT_NEAR(r->distance, c.distance, 1e-9);
        EXPECT_NEAR(r->height, c.height, 1e-4);
        EXPECT_NEAR(r->x, 0.0, 1e-9);
        EXPECT_NEAR(r->y, c.distance, 1e-9);
        // The corrected zenith angle has to be the first one plus both corrections, whatever sign
        // each of them carries.
        EXPECT_NEAR(r->zenith2, r->zenith1 + r->curvature + r->refraction, 1e-12);
    }
}

// At 100 gon the cotangent term vanishes. The facade is only 0.5 m away, so curvature and
// refraction add about 0.00000002 m, far below the 1e-6 allowed for the height.
TEST(KxFacadeCut, LevelSightGivesTheStationHeightPlusInstrumentMinusTarget)
{
    KxRecordingFeedback feedback;
    const KxFacadeCut cut(Facade({{-50.0, 0.5}, {50.0, 0.5}}), 0.0, kEarthRadius, kTolerance, feedback);
    const auto r = cut.Compute({QStringLiteral("S1"), 0.0, 0.0, 250.0, 0.0}, Target(0.0, 100.0, 0.13));
    ASSERT_TRUE(r);
    EXPECT_NEAR(r->rise, 0.0, 1e-8);
    EXPECT_NEAR(r->height, 250.0 - 0.25, 1e-6);
}

// A parallel offset and the crossing expected on it. The first leg runs east, so right is south:
// offset 2 moves it to y = 2098, and the ray at 40 gon gives x = 1000 + 98 tan 40 gon = 1071.2012.
// Offset -3 moves it to y = 2103.
struct CrossingCase
{
    double parallel, x, y, distance;
};

// Station (1000, 2000) oriented by 15 gon, direction 25 gon: the ray at 40 gon crosses both legs of the facade;
// the first leg's crossing counts, also on the parallels right (+) and left (-).
TEST(KxFacadeCut, FirstCrossingInTheFacadesOrderOnItsParallels)
{
    const CrossingCase cases[] = {
        {0.0, 1072.654253, 2100.0, 123.606798},
        {2.0, 1071.201168, 2098.0, 121.134662},
        {-3.0, 1074.833880, 2103.0, 127.315002},
    };
    for (const CrossingCase& c : cases) {
        SCOPED_TRACE(c.parallel);
        KxRecordingFeedback feedback;
        const KxFacadeCut cut(Facade({{990.0, 2100.0}, {1100.0, 2100.0}, {1100.0, 2300.0}}), c.parallel, kEarthRadius,
                              kTolerance, feedback);
        const auto r = cut.Compute({QStringLiteral("S1"), 1000.0, 2000.0, 250.0, 15.0}, Target(25.0, 99.0, 0.13));
        ASSERT_TRUE(r);
        EXPECT_NEAR(r->x, c.x, 1e-6);
        EXPECT_NEAR(r->y, c.y, 1e-6);
        EXPECT_NEAR(r->distance, c.distance, 1e-6);
    }
}

// The extension is 500 m. From x = -400 it reaches x = 100 and passes the ray at x = 0; from x =
// -600 it ends at x = -100, short of the ray.
TEST(KxFacadeCut, ShortFacadeIsFoundWithinItsExtensionOnly)
{
    KxRecordingFeedback feedback;
    // The facade ends 400 m west of the ray: its extension reaches; 600 m west it does not.
    const KxFacadeCut near(Facade({{-410.0, 50.0}, {-400.0, 50.0}}), 0.0, kEarthRadius, kTolerance, feedback);
    EXPECT_TRUE(near.Compute({QStringLiteral("S1"), 0.0, 0.0, 0.0, 0.0}, Target(0.0, 99.0, 0.13)));
    const KxFacadeCut far(Facade({{-610.0, 50.0}, {-600.0, 50.0}}), 0.0, kEarthRadius, kTolerance, feedback);
    EXPECT_FALSE(far.Compute({QStringLiteral("S1"), 0.0, 0.0, 0.0, 0.0}, Target(0.0, 99.0, 0.13)));
}

TEST(KxFacadeCut, RayMissingTheFacadeAsksNoCrossing)
{
    KxRecordingFeedback feedback;
    const KxFacadeCut cut(Facade({{990.0, 2100.0}, {1100.0, 2100.0}, {1100.0, 2300.0}}), 0.0, kEarthRadius, kTolerance,
                          feedback);
    // Orientation 0 makes each direction the bearing of its ray. The one at 80 gon passes x = 1100
    // at about y = 2032, below the second leg; the one at 300 gon runs west along y = 2000, below
    // the first leg and its extension.
    const KxFacadeCut::Station station{QStringLiteral("S1"), 1000.0, 2000.0, 250.0, 0.0};
    EXPECT_TRUE(cut.ComputeAll(station, {Target(80.0, 99.0, 0.13), Target(300.0, 99.0, 0.13)}).empty());
    // Two targets miss, yet the user is asked once for the whole call.
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions().front().question.textId, 24310u);
    EXPECT_EQ(feedback.Questions().front().question.module, QStringLiteral("FacaDlg"));
    EXPECT_TRUE(feedback.Questions().front().question.Formatted().startsWith(
        QStringLiteral("Es wurde kein Schnittpunkt gefunden.")));

    // A recorder of its own is needed, because the first one already holds a question. One
    // crossing, here at 40 gon, is enough to keep the call silent; the missed target is just left
    // out of the result.
    KxRecordingFeedback quiet;
    const KxFacadeCut again(Facade({{990.0, 2100.0}, {1100.0, 2100.0}, {1100.0, 2300.0}}), 0.0, kEarthRadius,
                            kTolerance, quiet);
    EXPECT_EQ(again.ComputeAll(station, {Target(80.0, 99.0, 0.13), Target(40.0, 99.0, 0.13)}).size(), 1u);
    EXPECT_TRUE(quiet.Questions().empty());
}

// The facade's box grows by 500 m on each side, to x from -500 to 600 and y from -500 to 500. From
// (0, 0) the farthest corner is 600 and 500 away, a length of about 781.02; from (50, 0) it is 550
// and 500 away, about 743.30.
TEST(KxFacadeCut, RayLengthReachesTheFarCornerOfTheGrownBox)
{
    KxRecordingFeedback feedback;
    const KxFacadeCut cut(Facade({{0.0, 0.0}, {100.0, 0.0}}), 0.0, kEarthRadius, kTolerance, feedback);
    EXPECT_NEAR(cut.RayLength(0.0, 0.0), std::hypot(600.0, 500.0), 1e-9);
    EXPECT_NEAR(cut.RayLength(50.0, 0.0), std::hypot(550.0, 500.0), 1e-9);
}
} // namespace kxfacadecuttest
