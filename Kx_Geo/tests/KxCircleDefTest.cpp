// KxCircleDef: the six kinds of circle against numpy's closed forms (data/linecons/circles/circles_reference.py),
// the refusals with their messages, the reduction of typed radii through the reference system and the circular
// alignment of a plane circle.

#include "linecons/KxCircleDef.h"

#include "linecons/KxLineDefReduction.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace kxcircledeftest
{
/// Records every reduction and scales typed distances by 1 + 1e-3 (direction 1), coordinate ones by its inverse.
class RecordingReduction : public KxLineDefReduction
{
public:
    struct Call
    {
        double x, y, height, distance, bearing;
        int direction;
    };
    RecordingReduction() : KxLineDefReduction(nullptr) {}
    double ReduceDist(const double point[3], double distance, double bearing, int direction) override
    {
        calls.push_back({point[0], point[1], point[2], distance, bearing, direction});
        return direction == 1 ? distance * kScale : distance / kScale;
    }
    static constexpr double kScale = 1.001;
    std::vector<Call> calls;
};

KxCircleDef::Point At(double x, double y, double z = 1e100)
{
    KxCircleDef::Point point;
    point.x = x;
    point.y = y;
    point.validity = 3;
    if (z != 1e100) {
        point.z = z;
        point.validity = 7;
    }
    return point;
}

class KxCircleDefTest : public ::testing::Test
{
protected:
    KxCircleDef::Circle Compute(KxCircleDef::Kind kind, std::vector<std::optional<KxCircleDef::Point>> rows,
                                double radius = 0.0, double tangent = 0.0, bool reduce = false)
    {
        KxCircleDef::Input input;
        input.kind = kind;
        for (std::size_t i = 0; i < rows.size() && i < 3; ++i)
            input.rows[i] = rows[i];
        input.radius = radius;
        input.tangent = tangent;
        input.reduce = reduce;
        KxCircleDef def(reduction, 0.01, feedback);
        KxCircleDef::Circle circle = def.Compute(input);
        failedRow = def.FailedRow();
        return circle;
    }
    /// The text ids of the messages given, in order.
    std::vector<unsigned> Messages(qsizetype from = 0) const
    {
        std::vector<unsigned> ids;
        for (const auto& asked : feedback.Questions().mid(from)) {
            EXPECT_EQ(asked.question.module, QStringLiteral("CutDlgs"));
            ids.push_back(asked.question.textId);
        }
        return ids;
    }

    RecordingReduction reduction;
    KxRecordingFeedback feedback;
    int failedRow = 0;
};

using Kind = KxCircleDef::Kind;

TEST_F(KxCircleDefTest, ThreePointsGiveNumpysCircumcentre)
{
    struct Case
    {
        double x[3], y[3];
        double cx, cy, r;
    };
    // python3 circles_reference.py, "three points"
    const Case cases[] = {
        {{100.0, 130.0, 112.0}, {200.0, 215.0, 240.0}, 109.2352941176, 219.0294117647, 21.1520488263},
        {{0.0, 10.0, 3.0}, {0.0, 0.0, 7.0}, 5.0, 2.0, 5.3851648071},
    };
    for (const Case& c : cases) {
        const auto circle = Compute(Kind::ThreePoints, {At(c.x[0], c.y[0]), At(c.x[1], c.y[1]), At(c.x[2], c.y[2])});
        EXPECT_EQ(circle.state, KxCircleDef::kPlane);
        EXPECT_NEAR(circle.x, c.cx, 1e-6);
        EXPECT_NEAR(circle.y, c.cy, 1e-6);
        EXPECT_NEAR(circle.radius, c.r, 1e-6);
        EXPECT_EQ(circle.z, 0.0);
    }
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

TEST_F(KxCircleDefTest, ThreePointsOnALevelPlaneInSpaceGiveState7Zenith0Azimuth100)
{
    const auto space =
        Compute(Kind::ThreeSpacePoints, {At(100.0, 200.0, 50.0), At(130.0, 215.0, 50.0), At(112.0, 240.0, 50.0)});
    EXPECT_EQ(space.state, KxCircleDef::kSpace);
    EXPECT_NEAR(space.zenith, 0.0, 1e-9);
    EXPECT_NEAR(space.azimuth, 100.0, 1e-7); // the suite's gon factor 63.66197723
    EXPECT_NEAR(space.x, 109.2352941176, 1e-6);
    EXPECT_NEAR(space.y, 219.0294117647, 1e-6);
    EXPECT_NEAR(space.z, 50.0, 1e-9);
    EXPECT_NEAR(space.radius, 21.1520488263, 1e-6);
}

TEST_F(KxCircleDefTest, ThreePointsOnAnInclinedPlaneGiveTheSpaceCircumcentre)
{
    // python3 circles_reference.py, "three points in space, inclined plane"
    const auto space = Compute(Kind::ThreeSpacePoints, {At(0.0, 0.0, 10.0), At(10.0, 0.0, 12.0), At(0.0, 10.0, 15.0)});
    ASSERT_EQ(space.state, KxCircleDef::kSpace);
    EXPECT_NEAR(space.x, 4.5542635659, 1e-6);
    EXPECT_NEAR(space.y, 4.6356589147, 1e-6);
    EXPECT_NEAR(space.z, 13.2286821705, 1e-6);
    EXPECT_NEAR(space.radius, 7.2563791770, 1e-6);
    // The plane rises: the second axis points down the slope, so the zenith is minus the inclination.
    EXPECT_LT(space.zenith, 0.0);
}

TEST_F(KxCircleDefTest, TwoPointsAndASignedRadiusPutTheCentreRightForPlusAndLeftForMinus)
{
    struct Case
    {
        double radius, cx;
    };
    // python3 circles_reference.py, "two points and a signed radius": point 1 -> point 2 runs north.
    for (const Case& c : {Case{6.0, 3.3166247904}, Case{-6.0, -3.3166247904}}) {
        const auto circle = Compute(Kind::TwoPointsRadius, {At(0.0, 0.0), At(0.0, 10.0)}, c.radius);
        EXPECT_EQ(circle.state, KxCircleDef::kPlane);
        EXPECT_NEAR(circle.x, c.cx, 1e-9);
        EXPECT_NEAR(circle.y, 5.0, 1e-9);
        EXPECT_NEAR(circle.radius, 6.0, 1e-12);
    }
}

TEST_F(KxCircleDefTest, RefusalsGiveTheirMessageAndTheRowConcerned)
{
    struct Case
    {
        Kind kind;
        std::vector<std::optional<KxCircleDef::Point>> rows;
        double radius, tangent;
        unsigned message;
        int row;
    };
    const std::optional<KxCircleDef::Point> none;
    const Case cases[] = {
        {Kind::TwoPointsRadius, {At(0, 0), At(0, 10)}, 5.0, 0.0, 22573, 0},   // radius = half the chord
        {Kind::TwoPointsRadius, {At(0, 0), At(0, 10)}, 0.001, 0.0, 22617, 3}, // no radius
        {Kind::TwoPointsRadius, {At(0, 0), none}, 6.0, 0.0, 22615, 2},
        {Kind::TwoPointsRadius, {At(0, 0), At(0, 0.001)}, 6.0, 0.0, 22618, 0},
        {Kind::TwoPointsTangent, {At(0, 0), none, At(0, 10)}, 0.0, 0.0, 22573, 0}, // tangent along the chord
        {Kind::TwoPointsTangent, {At(0, 0), none, none}, 0.0, 100.0, 22615, 3},
        {Kind::ThreePoints, {At(0, 0), At(5, 5), At(10, 10)}, 0.0, 0.0, 22573, 0}, // in a line
        {Kind::ThreeSpacePoints, {At(0, 0, 1), At(5, 5, 2), At(10, 10, 3)}, 0.0, 0.0, 22618, 0},
        {Kind::ThreeSpacePoints, {At(0, 0, 1), At(5, 0), At(0, 5, 1)}, 0.0, 0.0, 22616, 2},
        {Kind::PointTangentRadius, {none}, 5.0, 0.0, 22615, 1},
        {Kind::CentreRadius, {At(0, 0)}, 0.0, 0.0, 22617, 2},
    };
    for (const Case& c : cases) {
        const qsizetype before = feedback.Questions().size();
        const auto circle = Compute(c.kind, c.rows, c.radius, c.tangent);
        EXPECT_EQ(circle.state, KxCircleDef::kNone) << c.message;
        EXPECT_EQ(Messages(before), std::vector<unsigned>{c.message});
        EXPECT_EQ(failedRow, c.row) << c.message;
    }
}

TEST_F(KxCircleDefTest, ATangentAtRightAnglesToTheChordPutsTheCentreAtTheChordsMiddle)
{
    // Row 3 holds the second point of this kind; the tangent at point 1 runs east (100 gon) or west (300 gon).
    for (const double tangent : {100.0, 300.0}) {
        const auto circle =
            Compute(Kind::TwoPointsTangent, {At(10.0, 20.0), std::nullopt, At(10.0, 30.0)}, 0.0, tangent);
        EXPECT_EQ(circle.state, KxCircleDef::kPlane);
        EXPECT_NEAR(circle.x, 10.0, 1e-6);
        EXPECT_NEAR(circle.y, 25.0, 1e-9);
        EXPECT_NEAR(circle.radius, 5.0, 1e-9);
    }
    // Turned from the chord's normal, the centre moves off the chord but stays equidistant.
    const auto oblique = Compute(Kind::TwoPointsTangent, {At(10.0, 20.0), std::nullopt, At(10.0, 30.0)}, 0.0, 70.0);
    EXPECT_NEAR(std::hypot(oblique.x - 10.0, oblique.y - 20.0), oblique.radius, 1e-9);
    EXPECT_NEAR(std::hypot(oblique.x - 10.0, oblique.y - 30.0), oblique.radius, 1e-9);
    // The centre lies left of the tangent, so the clockwise tangent at point 1 runs against it.
    EXPECT_LT(oblique.signedRadius, 0.0);
    EXPECT_NEAR(KxCircleDef::TangentBearing(oblique, 10.0, 20.0), 270.0, 1e-7);
}

TEST_F(KxCircleDefTest, PointTangentAndRadiusPutTheCentreRightOfTheTangent)
{
    // Tangent north at (0, 0): +4 gives the centre 4 m east, -4 4 m west.
    for (const double d : {4.0, -4.0}) {
        const auto circle = Compute(Kind::PointTangentRadius, {At(0.0, 0.0)}, d, 0.0);
        EXPECT_NEAR(circle.x, d, 1e-12);
        EXPECT_NEAR(circle.y, 0.0, 1e-9);
        EXPECT_NEAR(circle.radius, 4.0, 1e-12);
    }
}

TEST_F(KxCircleDefTest, TypedRadiiAreReducedWithDirection1AtTheMeanHeight)
{
    struct Case
    {
        Kind kind;
        std::vector<std::optional<KxCircleDef::Point>> rows;
        double radius;
        double height; // the mean of the points that have one
    };
    const Case cases[] = {
        {Kind::TwoPointsRadius, {At(0, 0, 100.0), At(0, 10, 104.0)}, -6.0, 102.0},
        {Kind::PointTangentRadius, {At(0, 0, 80.0)}, 7.0, 80.0},
        {Kind::CentreRadius, {At(3, 4, 55.5)}, 10.0, 55.5},
        {Kind::TwoPointsRadius, {At(0, 0, 100.0), At(0, 10)}, 6.0, 100.0},
    };
    for (const Case& c : cases) {
        reduction.calls.clear();
        const auto circle = Compute(c.kind, c.rows, c.radius, 0.0, true);
        ASSERT_EQ(circle.state, KxCircleDef::kPlane);
        ASSERT_FALSE(reduction.calls.empty());
        const auto& call = reduction.calls.front();
        EXPECT_EQ(call.direction, 1);
        EXPECT_EQ(call.bearing, 0.0);
        EXPECT_DOUBLE_EQ(call.height, c.height);
        EXPECT_DOUBLE_EQ(call.distance, std::abs(c.radius));
        EXPECT_DOUBLE_EQ(circle.radius, std::abs(c.radius) * RecordingReduction::kScale);
        EXPECT_DOUBLE_EQ(circle.signedRadius, c.radius * RecordingReduction::kScale);
        EXPECT_DOUBLE_EQ(circle.radiusObs, std::abs(c.radius));
        EXPECT_DOUBLE_EQ(circle.reductionHeight, c.height);
    }
    // The reduced radius gives the centre: with two points it lies on the chord's bisector at the reduced radius.
    const auto two = Compute(Kind::TwoPointsRadius, {At(0, 0, 100.0), At(0, 10, 104.0)}, 6.0, 0.0, true);
    EXPECT_NEAR(std::hypot(two.x, two.y), 6.0 * RecordingReduction::kScale, 1e-9);
}

TEST_F(KxCircleDefTest, RadiiFromCoordinatesAreCorrectedWithDirection0)
{
    const auto circle = Compute(Kind::ThreePoints, {At(0, 0, 10.0), At(10, 0, 20.0), At(3, 7)}, 0.0, 0.0, true);
    ASSERT_EQ(reduction.calls.size(), 1u);
    EXPECT_EQ(reduction.calls[0].direction, 0);
    EXPECT_DOUBLE_EQ(reduction.calls[0].height, 15.0);
    EXPECT_NEAR(circle.radius, 5.3851648071, 1e-9);
    EXPECT_DOUBLE_EQ(circle.radiusObs, circle.radius / RecordingReduction::kScale);
}

TEST_F(KxCircleDefTest, OnlyAPlaneCircleBecomesACircularAlignment)
{
    const auto circle = Compute(Kind::CentreRadius, {At(500.0, 700.0)}, 10.0);
    const auto alignment = KxCircleDef::AlignmentOf(circle);
    ASSERT_TRUE(alignment);
    EXPECT_NEAR(alignment->endStation - alignment->startStation, 62.83185306, 1e-8);
    EXPECT_DOUBLE_EQ(alignment->startX, 500.0);
    EXPECT_DOUBLE_EQ(alignment->startY, 710.0);
    EXPECT_DOUBLE_EQ(alignment->startBearing, 100.0);
    EXPECT_DOUBLE_EQ(alignment->startCurvature, 0.1);
    EXPECT_DOUBLE_EQ(alignment->endCurvature, 0.1);
    EXPECT_EQ(alignment->elementType, 1);
    // The bearing of the circle's tangent at its northernmost point is the alignment's start bearing.
    EXPECT_NEAR(KxCircleDef::TangentBearing(circle, 500.0, 710.0), 100.0, 1e-7);

    const auto space = Compute(Kind::ThreeSpacePoints, {At(0, 0, 1), At(10, 0, 1), At(0, 10, 1)});
    ASSERT_EQ(space.state, KxCircleDef::kSpace);
    EXPECT_FALSE(KxCircleDef::AlignmentOf(space));
    EXPECT_FALSE(KxCircleDef::AlignmentOf(KxCircleDef::Circle{}));
}
} // namespace kxcircledeftest
