// The plane traverse against numpy: "traverse/plane.txt" holds traverses of every tie case (both orientations, one at
// the start, one at the end, none, open, end only, last point only, rings with one and two orientations), each by
// leg length and equally, solved by make-traverse-fixtures.py beside it to 0.01 mm; and the hand cases of the rules.

#include "KxTraverseFixtures.h"
#include "traverse/KxTraverse2d.h"
#include "traverse/KxTraverseTexts.h"

#include <QList>
#include <QPointF>
#include <cmath>
#include <gtest/gtest.h>

namespace
{
// Holds for coordinates and the linear misclosures in metres; the angular slot, in gon, is
// compared more tightly in the test itself.
constexpr double kTrav2dOracleTol = 1e-5; // 0.01 mm

// One fixture line: the inputs of a CalcTraverse2d call, followed by the coordinates and the six
// misclosures the solver is expected to produce. misclosures is ordered by the result slots, so
// slot k is compared with entry k.
struct PlaneCase
{
    QString tie;
    // Goes into the failure trace only, so that a failing case can be found in the fixture.
    int line = 0;
    int method = 0;
    double orientations[2] = {0, 0};
    KxTraversePoints points;
    KxTraverseObs obs;
    QList<double> east, north;
    QList<double> misclosures;
};

// Turns each line of the fixture into a PlaneCase. An unreadable file gives an empty list and no
// error here, so the caller has to check the count.
QList<PlaneCase> LoadPlaneCases()
{
    QList<PlaneCase> cases;
    int number = 1; // the line in the file, below its comment line
    for (const QStringList& parts : kxtravtest::LoadCases(QStringLiteral("traverse/plane.txt"))) {
        ++number;
        const QStringList head = parts[0].split(u' ');
        PlaneCase c;
        c.line = number;
        c.tie = head[0];
        c.method = head[1].toInt();
        c.orientations[0] = head[3].toDouble();
        c.orientations[1] = head[4].toDouble();
        // Has to come before the given flags: first() and last() below need lists already sized by
        // the names.
        c.points = KxTraversePoints::Named(parts[1].split(u' '));
        const QList<double> given = kxtravtest::Numbers(parts[2]);
        // The part holds two flags, for the two end points; the inner points keep what Named set.
        c.points.given.first() = int(given[0]);
        c.points.given.last() = int(given[1]);
        c.points.east = kxtravtest::Numbers(parts[3]);
        c.points.north = kxtravtest::Numbers(parts[4]);
        // Sizes the observation lists to the point count, which the indexed writes to flags below
        // rely on; angles and distances are replaced as whole lists.
        c.obs = KxTraverseObs::Empty(c.points.Count());
        const QList<double> flags = kxtravtest::Numbers(parts[5]);
        for (qsizetype i = 0; i < flags.size(); ++i)
            c.obs.flags[i] = unsigned(flags[i]);
        c.obs.angles = kxtravtest::Numbers(parts[6]);
        c.obs.distances = kxtravtest::Numbers(parts[7]);
        c.east = kxtravtest::Numbers(parts[8]);
        c.north = kxtravtest::Numbers(parts[9]);
        c.misclosures = kxtravtest::Numbers(parts[10]);
        cases.append(c);
    }
    return cases;
}

/// A traverse of the given true points with exact observations: angle flags everywhere, distance flags on the legs.
struct ExactTraverse
{
    KxTraversePoints points;
    KxTraverseObs obs;
    double orientations[2] = {kTravNoOrientation, kTravNoOrientation};
};

/// The bearing in gon with the exact 200/π: the traverse counts 200 gon to a reversal, which the truncated ρ would
/// miss by 3e-8 gon.
double Trav2dBearing(double e1, double n1, double e2, double n2)
{
    // atan2 takes east before north, so the bearing runs clockwise from north: due east gives 100
    // gon. Due west gives -100, which the added 400 and fmod bring to 300; the result lies in [0,
    // 400).
    return std::fmod(std::atan2(e2 - e1, n2 - n1) * 200 / M_PI + 400, 400);
}

// Builds the observations backwards from the truth, so that o1 plus the angles, with 200 gon per
// reversal at a point, arrives exactly at o2. Needs at least two points. Tests then spoil one
// thing at a time, so the misclosure they see is just what they put in.
ExactTraverse MakeExact(const QList<QPointF>& truth, double o1, double o2)
{
    ExactTraverse t;
    const qsizetype n = truth.size();
    QStringList names;
    for (qsizetype i = 0; i < n; ++i)
        names.append(QStringLiteral("T%1").arg(i));
    t.points = KxTraversePoints::Named(names);
    t.obs = KxTraverseObs::Empty(n);
    auto bearing = [&](qsizetype a, qsizetype b) {
        return Trav2dBearing(truth[a].x(), truth[a].y(), truth[b].x(), truth[b].y());
    };
    for (qsizetype i = 0; i < n; ++i) {
        // Distances belong to the leg from point i to i + 1, so the last point has an angle but no
        // distance.
        t.obs.flags[i] = kTravHasAngle | (i + 1 < n ? kTravHasDistance : 0u);
        if (i + 1 < n)
            t.obs.distances[i] = std::hypot(truth[i + 1].x() - truth[i].x(), truth[i + 1].y() - truth[i].y());
    }
    // The first angle is the reading of leg 0 from the start orientation. fmod keeps the sign of
    // its argument, so 800 is added to keep the result in [0, 400).
    t.obs.angles[0] = std::fmod(bearing(0, 1) - o1 + 800, 400);
    // Clockwise from the backward to the forward leg. On a straight line due east: 100 - 300 + 800
    // = 600, so 200 gon.
    for (qsizetype i = 1; i + 1 < n; ++i)
        t.obs.angles[i] = std::fmod(bearing(i, i + 1) - bearing(i, i - 1) + 800, 400);
    // At the end the angle runs from the backward leg to the end orientation: with legs due east
    // and o2 = 0, 0 - 300 + 800 = 500, so 100 gon.
    t.obs.angles[n - 1] = std::fmod(o2 - bearing(n - 1, n - 2) + 800, 400);
    t.orientations[0] = o1;
    t.orientations[1] = o2;
    // Only the two ends get coordinates and the given flag; the inner points must come out of the
    // calculation.
    for (qsizetype i : {qsizetype(0), n - 1}) {
        t.points.east[i] = truth[i].x();
        t.points.north[i] = truth[i].y();
        t.points.given[i] = kTravGivenPlane;
    }
    return t;
}

// Five points make four legs and five angles. No leg points near north, so bearings can be
// subtracted without a jump at 400 gon.
const QList<QPointF> kTrav2dTruth = {{1000, 1000}, {1100, 1050}, {1180, 1010}, {1290, 1080}, {1400, 1060}};
} // namespace

TEST(KxTraverse2d, EveryTieCaseAgreesWithNumpy)
{
    const QList<PlaneCase> cases = LoadPlaneCases();
    // Without this count an unreadable fixture would pass, as the loop would have nothing to
    // check.
    ASSERT_EQ(cases.size(), 36);
    // A copy, because the call writes into the points and may write the orientations.
    for (PlaneCase c : cases) {
        SCOPED_TRACE(QStringLiteral("line %1, %2, method %3").arg(c.line).arg(c.tie).arg(c.method).toStdString());
        const KxTraverseObs before = c.obs;
        // The 42 marks the height slot, which the plane traverse must leave alone.
        double misclosures[7] = {0, 0, 0, 0, 0, 0, 42};
        // Any verdict on tolerances is accepted; only a refusal, which is negative, stops the
        // test.
        ASSERT_GE(CalcTraverse2d(c.points, c.obs, c.orientations, c.method, misclosures), 0);
        for (qsizetype i = 0; i < c.points.Count(); ++i) {
            EXPECT_NEAR(c.points.east[i], c.east[i], kTrav2dOracleTol) << "point " << i;
            EXPECT_NEAR(c.points.north[i], c.north[i], kTrav2dOracleTol) << "point " << i;
            EXPECT_EQ(c.points.given[i] & kTravGivenPlane, kTravGivenPlane) << "point " << i;
        }
        EXPECT_NEAR(misclosures[kTravAngular], c.misclosures[0], 1e-8); // written with 9 decimals
        for (int k = 1; k < 6; ++k)
            EXPECT_NEAR(misclosures[k], c.misclosures[k], kTrav2dOracleTol) << "slot " << k;
        EXPECT_EQ(misclosures[kTravHeight], 42);
        // The observations come back in the caller's order, reversed or not.
        EXPECT_EQ(c.obs.angles, before.angles);
        EXPECT_EQ(c.obs.distances, before.distances);
        EXPECT_EQ(c.obs.flags, before.flags);
    }
}

TEST(KxTraverse2d, ExactObservationsCloseWithoutMisclosure)
{
    ExactTraverse t = MakeExact(kTrav2dTruth, 37.5, 251.25);
    double misclosures[7] = {};
    EXPECT_EQ(CalcTraverse2d(t.points, t.obs, t.orientations, 0, misclosures), kTravWithinTolerance);
    for (qsizetype i = 0; i < kTrav2dTruth.size(); ++i) {
        EXPECT_NEAR(t.points.east[i], kTrav2dTruth[i].x(), 1e-6);
        EXPECT_NEAR(t.points.north[i], kTrav2dTruth[i].y(), 1e-6);
    }
    EXPECT_NEAR(misclosures[kTravAngular], 0, 1e-9);
    for (int k = 1; k < 6; ++k)
        EXPECT_NEAR(misclosures[k], 0, 1e-6) << "slot " << k;
}

TEST(KxTraverse2d, AngularMisclosureIsSharedOverAllAngles)
{
    ExactTraverse t = MakeExact(kTrav2dTruth, 37.5, 251.25);
    // The observations stay exact, so the whole angular misclosure is this shift of the end
    // orientation.
    t.orientations[1] += 0.0040;
    t.points.given.last() = 0; // an open end: the bearings alone place the points
    // Five angles share 0.0040 gon, 0.0008 gon each. The corrections add up along the way: leg 0
    // turns by 0.0008 and leg 3 by 0.0032; the fifth turns no leg, only the closing direction.
    const double c = 0.0040 / 5;
    double misclosures[7] = {};
    ASSERT_GE(CalcTraverse2d(t.points, t.obs, t.orientations, 0, misclosures), 0);
    EXPECT_NEAR(misclosures[kTravAngular], 0.0040, 1e-9);
    // Leg k turns by k + 1 corrections.
    for (qsizetype k = 0; k < 4; ++k) {
        const double bearing =
            Trav2dBearing(t.points.east[k], t.points.north[k], t.points.east[k + 1], t.points.north[k + 1]);
        const double truth = Trav2dBearing(kTrav2dTruth[k].x(), kTrav2dTruth[k].y(), kTrav2dTruth[k + 1].x(),
                                           kTrav2dTruth[k + 1].y());
        EXPECT_NEAR(bearing - truth, double(k + 1) * c, 1e-7) << "leg " << k;
    }
    // 0.0008 gon is 8 units of 0.0001 gon, padded to four columns.
    EXPECT_EQ(kxtraverse::FormatCorrection(c * 10000, 3, 4), QStringLiteral("  +8"));
}

TEST(KxTraverse2d, CorrectionTexts)
{
    // Values are rounded to whole numbers (-25.6 gives -26), and zero keeps its plus sign. A
    // number too wide for its field gives a row of # instead of cut digits. Whether a correction
    // is shown also depends on the connection case: 8 is printed in case 3 but left blank in case
    // 1.
    struct Case
    {
        double value;
        int connectionCase;
        int width;
        const char* text;
    } const cases[] = {
        {8, 3, 4, "  +8"},   {-8, 3, 4, "  -8"},     {0.4, 3, 4, "  +0"}, {8, 1, 4, "    "},
        {-12, 0, 5, "     "}, {1234, 1, 4, "1234"}, {12345, 3, 4, "####"}, {-25.6, 3, 6, "   -26"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kxtraverse::FormatCorrection(c.value, c.connectionCase, c.width), QString::fromLatin1(c.text))
            << c.value << " case " << c.connectionCase;
}

TEST(KxTraverse2d, LegCorrectionsByLengthOrEqually)
{
    // Legs of 100 m and 200 m due east with a start orientation; the end point is given 0.03 m further east.
    const QList<QPointF> truth = {{0, 0}, {100, 0}, {300, 0}};
    // By length (method 0) the first leg takes 0.03 * 100 / 300 = 0.010 m, equally (method 1) 0.03
    // / 2 = 0.015 m.
    for (int method : {0, 1}) {
        ExactTraverse t = MakeExact(truth, 0, 0);
        // Moved after the distances were derived, so they still add up to 300 m. As the traverse
        // runs due east, the misclosure is purely longitudinal.
        t.points.east[2] += 0.03;
        double misclosures[7] = {};
        ASSERT_GE(CalcTraverse2d(t.points, t.obs, t.orientations, method, misclosures), 0);
        EXPECT_NEAR(misclosures[kTravEast], 0.03, 1e-9);
        EXPECT_NEAR(misclosures[kTravLongitudinal], 0.03, 1e-9);
        EXPECT_NEAR(misclosures[kTravLateral], 0, 1e-6);
        EXPECT_NEAR(t.points.east[1], method == 0 ? 100.01 : 100.015, 1e-9) << "method " << method;
        EXPECT_NEAR(t.points.east[2], 300.03, 1e-9);
    }
}

// The direction comes from the line between the two given ends, so these must lie far enough
// apart: 0.4 m is refused, 0.6 m is computed.
TEST(KxTraverse2d, WithoutOrientationTheTraverseIsTurnedOntoItsEnd)
{
    struct Case
    {
        double endEast; // the given end point; the traverse measures 0.5 m straight east
        int result;
    } const cases[] = {{0.4, kTravNotComputable}, {0.6, kTravWithinTolerance}};
    for (const Case& c : cases) {
        ExactTraverse t = MakeExact({{0, 0}, {0.25, 0}, {0.5, 0}}, 0, 0);
        t.orientations[0] = t.orientations[1] = kTravNoOrientation;
        t.points.east[2] = c.endEast;
        const KxTraversePoints before = t.points;
        // Distinct values, so that a refused call writing into the array would show.
        double misclosures[7] = {1, 2, 3, 4, 5, 6, 7};
        ASSERT_EQ(CalcTraverse2d(t.points, t.obs, t.orientations, 0, misclosures), c.result) << c.endEast;
        if (c.result < 0) {
            EXPECT_EQ(t.points.east, before.east);
            EXPECT_EQ(misclosures[0], 1);
            EXPECT_EQ(t.orientations[0], kTravNoOrientation);
            continue;
        }
        // 0.6 m given less 0.5 m measured. Turning the traverse onto its end takes up any lateral
        // part, leaving zero.
        EXPECT_NEAR(misclosures[kTravLongitudinal], 0.1, 1e-9);
        EXPECT_NEAR(misclosures[kTravLateral], 0, 1e-12);
        EXPECT_NEAR(t.points.east[2], 0.6, 1e-9);
        EXPECT_NEAR(t.points.north[2], 0, 1e-8);
        // The turned orientation: the first angle, read from it, points due east.
        EXPECT_NEAR(kxtraverse::IntoHalfCircle(t.orientations[0] + t.obs.angles[0] - 100), 0, 1e-6);
    }
}

TEST(KxTraverse2d, RefusedTraversesLeaveTheArrays)
{
    struct Case
    {
        const char* what;
        void (*spoil)(ExactTraverse&);
    } const cases[] = {
        {"a leg without distance", [](ExactTraverse& t) { t.obs.flags[1] &= ~kTravHasDistance; }},
        {"an inner point without angle", [](ExactTraverse& t) { t.obs.flags[2] &= ~kTravHasAngle; }},
        {"no known point", [](ExactTraverse& t) { t.points.given.first() = t.points.given.last() = 0; }},
        {"only the end oriented, a leg without distance",
         [](ExactTraverse& t) {
             // Tied by orientation at its end only, so this case also checks that a refusal hands
             // the arrays back in the caller's order.
             t.orientations[0] = kTravNoOrientation;
             t.obs.flags[0] &= ~kTravHasDistance;
         }},
        {"open and without orientation",
         [](ExactTraverse& t) {
             t.orientations[0] = t.orientations[1] = kTravNoOrientation;
             t.points.given.last() = 0;
         }},
        {"a ring without orientation",
         [](ExactTraverse& t) {
             t.orientations[0] = t.orientations[1] = kTravNoOrientation;
             // The ring is made by the name alone; the coordinates of the last point stay as they
             // were. Start and end being one point, there is no line to turn the traverse onto.
             t.points.names.last() = t.points.names.first();
         }},
    };
    for (const Case& c : cases) {
        ExactTraverse t = MakeExact(kTrav2dTruth, 37.5, 251.25);
        c.spoil(t);
        // Taken after spoiling, since the call must leave the spoiled state untouched.
        const ExactTraverse before = t;
        double misclosures[7] = {1, 2, 3, 4, 5, 6, 7};
        EXPECT_EQ(CalcTraverse2d(t.points, t.obs, t.orientations, 0, misclosures), kTravNotComputable) << c.what;
        EXPECT_EQ(t.points.names, before.points.names) << c.what;
        EXPECT_EQ(t.points.east, before.points.east) << c.what;
        EXPECT_EQ(t.points.given, before.points.given) << c.what;
        EXPECT_EQ(t.obs.flags, before.obs.flags) << c.what;
        EXPECT_EQ(t.obs.angles, before.obs.angles) << c.what;
        EXPECT_EQ(t.orientations[0], before.orientations[0]) << c.what;
        EXPECT_EQ(t.orientations[1], before.orientations[1]) << c.what;
        EXPECT_EQ(misclosures[3], 4) << c.what;
    }
}

// Point values move from i to n - 1 - i, leg values from i to n - 2 - i, because a leg is stored
// at its starting point. Seen from the other side an angle becomes 400 minus itself, and a height
// difference changes sign.
TEST(KxTraverse2d, ReverseTwiceGivesTheArraysBack)
{
    ExactTraverse t = MakeExact(kTrav2dTruth, 37.5, 251.25);
    t.obs.flags[1] &= ~kTravHasDistance; // a missing leg stays with its leg
    t.obs.heightDiffs = {1.5, -9999.9, 0.25, -0.75, -9999.9};
    t.obs.flags[0] |= kTravHasHeightDiff;
    t.obs.flags[2] |= kTravHasHeightDiff;
    t.obs.flags[3] |= kTravHasHeightDiff;
    const ExactTraverse before = t;
    ReverseTraverse(t.points, t.obs, t.orientations);
    EXPECT_EQ(t.points.names.first(), QStringLiteral("T4"));
    EXPECT_EQ(t.orientations[0], before.orientations[1]);
    EXPECT_NEAR(t.obs.angles[0], 400 - before.obs.angles[4], 1e-12);
    EXPECT_EQ(t.obs.distances[0], before.obs.distances[3]);
    // Old leg 3, walked backwards: -0.75 becomes 0.75.
    EXPECT_EQ(t.obs.heightDiffs[0], 0.75);
    EXPECT_EQ(t.obs.heightDiffs[3], -1.5);
    // Leg 1 -> 2 has no distance; reversed it is leg 2 -> 3.
    EXPECT_FALSE(t.obs.flags[2] & kTravHasDistance);
    EXPECT_TRUE(t.obs.flags[1] & kTravHasDistance);
    ReverseTraverse(t.points, t.obs, t.orientations);
    EXPECT_EQ(t.points.names, before.points.names);
    EXPECT_EQ(t.points.east, before.points.east);
    EXPECT_EQ(t.obs.flags, before.obs.flags);
    // Moving values and changing signs loses nothing, so equality is exact here; the angles pass
    // twice through 400 - a and may round.
    EXPECT_EQ(t.obs.distances, before.obs.distances);
    EXPECT_EQ(t.obs.heightDiffs, before.obs.heightDiffs);
    for (qsizetype i = 0; i < t.obs.angles.size(); ++i)
        EXPECT_NEAR(t.obs.angles[i], before.obs.angles[i], 1e-12);
}

TEST(KxTraverse2d, ToleranceVerdicts)
{
    struct Case
    {
        const char* what;
        // Shared over five angles, 0.045 gon also moves the computed end sideways by about 0.15 m,
        // which must not yet raise the linear verdict.
        double endOrientationOff; // gon
        double endEastOff;        // m
        int result;
    } const cases[] = {
        {"exact", 0, 0, kTravWithinTolerance},
        {"angle off by 0.045 gon", 0.045, 0, kTravAngleOutOfTolerance},
        {"end off by 2 m", 0, 2, kTravLinearOutOfTolerance},
        {"both off: the linear verdict holds", 0.045, 2, kTravLinearOutOfTolerance},
    };
    for (const Case& c : cases) {
        ExactTraverse t = MakeExact(kTrav2dTruth, 37.5, 251.25);
        t.orientations[1] += c.endOrientationOff;
        t.points.east.last() += c.endEastOff;
        double misclosures[7] = {};
        EXPECT_EQ(CalcTraverse2d(t.points, t.obs, t.orientations, 0, misclosures), c.result) << c.what;
    }
}
