// KxRotBaseCoords: the rotation about a point - the parameters, the angle between zero and target direction, the
// preview figure and the list "Trans.Rotate". Expected numbers: hand calculation for the quarter turn; numpy for the
// general case (tests/data/partrans/spatial_oracle.py, its output quoted at the case). Angles go to radians by the
// suite's factor 63.66197723 gon per radian (the oracle uses it too), which is 1e-10 short of 200/pi: a quarter turn
// is exact to about 1e-8 gon and 1e-8 m at 50 m, hence the tolerances of the hand-calculated cases.

#include "partrans/KxRotBaseCoords.h"

#include "transform/KxTransformation.h"

#include "KxPointsOnlyProject.h"
#include "tests/KxRecordingReports.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace kxrotbasecoordstest
{
struct NamedPoint
{
    QString name;
    std::uint32_t validity;
    double x, y, z;
};

class NamedProject : public KxPointsOnlyProject
{
public:
    explicit NamedProject(std::vector<NamedPoint> points) : m_points(std::move(points)) {}
    std::int64_t GetPointCount() const override { return std::int64_t(m_points.size()); }
    KxPoint3D GetPoint3D(std::int64_t i) const override
    {
        const NamedPoint& p = m_points[std::size_t(i)];
        return KxPoint3D(p.x, p.y, p.z);
    }
    std::uint32_t GetPointValidity(std::int64_t i) const override { return m_points[std::size_t(i)].validity; }
    QString GetPointName(std::int64_t i, int stored) const override
    {
        const QString& name = m_points[std::size_t(i)].name;
        return stored ? name.rightJustified(16) : name;
    }
    std::int64_t GetPointIndex(const QString&, std::int64_t*) const override { return -1; }
    KxPointArray* GetPointArray() override { return nullptr; }
    QString GetName(int) const override { return QStringLiteral("Drehung"); }

private:
    std::vector<NamedPoint> m_points;
};

/// Texts exactly, "FIELD=number" within 1e-7.
void ExpectLog(const QStringList& log, const QStringList& expected)
{
    ASSERT_EQ(log.size(), expected.size()) << log.join(u'|').toStdString();
    for (qsizetype i = 0; i < log.size(); ++i) {
        const QString field = expected[i].section(u'=', 0, 0);
        bool number = false;
        const double value = expected[i].section(u'=', 1).toDouble(&number);
        if (!number || field.startsWith(u'$')) {
            EXPECT_EQ(log[i], expected[i]);
            continue;
        }
        EXPECT_EQ(log[i].section(u'=', 0, 0), field);
        EXPECT_NEAR(log[i].section(u'=', 1).toDouble(), value, 1e-7) << field.toStdString();
    }
}

KxTransformation Rotation(const KxPoint& centre, double angle)
{
    double p[8];
    KxRotBaseCoords::Params(centre, angle, p);
    KxTransformation t;
    t.SetParams(p, 8);
    t.SetType(9);
    return t;
}
} // namespace kxrotbasecoordstest

TEST(KxRotBaseCoords, quarterTurnAboutAPointCarriesTheZeroDirectionOntoTheTarget)
{
    const KxPoint centre(100, 100);
    const double zero = KxRotBaseCoords::Bearing(centre, KxPoint(100, 200));
    const double target = KxRotBaseCoords::Bearing(centre, KxPoint(200, 100));
    EXPECT_NEAR(zero, 0.0, 1e-12);
    EXPECT_NEAR(target, 100.0, 1e-7);
    const double angle = KxRotBaseCoords::RotationAngle(zero, target);
    EXPECT_NEAR(angle, 100.0, 1e-7);
    const KxPoint moved = kxrotbasecoordstest::Rotation(centre, angle).TransPoint(100, 150);
    EXPECT_NEAR(moved.x, 150.0, 1e-7);
    EXPECT_NEAR(moved.y, 100.0, 1e-7);
}

TEST(KxRotBaseCoords, generalRotationMatchesNumpy)
{
    // spatial_oracle.py: about (512.3, 277.1) by 312.25 - 37.5 = 274.75 gon, the point (600, 200).
    const KxPoint centre(512.3, 277.1);
    const double angle = KxRotBaseCoords::RotationAngle(37.5, 312.25);
    EXPECT_NEAR(angle, 274.75, 1e-12);
    const KxTransformation t = kxrotbasecoordstest::Rotation(centre, angle);
    const KxPoint moved = t.TransPoint(600, 200);
    EXPECT_NEAR(moved.x, 549.53543877799507, 1e-9);
    EXPECT_NEAR(moved.y, 387.77620385164192, 1e-9);
    // Heights stay, and the rotation point stays where it is.
    EXPECT_DOUBLE_EQ(t.TransHeight(12.5), 12.5);
    const KxPoint fixed = t.TransPoint(centre.x, centre.y);
    EXPECT_NEAR(fixed.x, centre.x, 1e-9);
    EXPECT_NEAR(fixed.y, centre.y, 1e-9);
}

TEST(KxRotBaseCoords, anglesAreReducedIntoOneTurn)
{
    struct Case
    {
        double zero, target, angle;
    } const cases[] = {
        {350, 50, 100}, {50, 350, 300}, {0, 0, 0}, {-50, 50, 100}, {450, 100, 50}, {10, 810, 0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(KxRotBaseCoords::RotationAngle(c.zero, c.target), c.angle, 1e-9) << c.zero << " " << c.target;
}

TEST(KxRotBaseCoords, zeroRotationHasNoEffect)
{
    const KxTransformation t = kxrotbasecoordstest::Rotation(KxPoint(1000, 2000), 0.0);
    EXPECT_EQ(t.HasEffect(7), 0);
    EXPECT_EQ(kxrotbasecoordstest::Rotation(KxPoint(1000, 2000), 1e-4).HasEffect(7), 1);
}

TEST(KxRotBaseCoords, figureHasRaysArcAndArrowHeadOnlyWhenTheArcIsLargeEnough)
{
    const KxPoint centre(0, 0);
    // Zero ray north 90 m, target ray east 60 m: arc radius 20 m.
    KxRotBaseCoords::Figure f = KxRotBaseCoords::MakeFigure(centre, 0.0, 90.0, 100.0, 60.0, 2.0);
    EXPECT_NEAR(f.zeroEnd.x, 0.0, 1e-7);
    EXPECT_NEAR(f.zeroEnd.y, 90.0, 1e-7);
    EXPECT_NEAR(f.targetEnd.x, 60.0, 1e-7);
    EXPECT_NEAR(f.targetEnd.y, 0.0, 1e-7);
    EXPECT_DOUBLE_EQ(f.arcRadius, 20.0);
    EXPECT_NEAR(f.arcZero.y, 20.0, 1e-7);
    EXPECT_NEAR(f.arcTarget.x, 20.0, 1e-7);
    ASSERT_TRUE(f.arrow); // 20 m > 20 px / 2 px per m
    // 7.5 px = 3.75 m from the tip at bearings 350 and 450 (= 50) gon: back along the arc, on both sides of it.
    const double d = 3.75 / std::sqrt(2.0);
    EXPECT_NEAR(f.arrowCorners[0].x, 20.0 - d, 1e-7);
    EXPECT_NEAR(f.arrowCorners[0].y, d, 1e-7);
    EXPECT_NEAR(f.arrowCorners[1].x, 20.0 + d, 1e-7);
    EXPECT_NEAR(f.arrowCorners[1].y, d, 1e-7);
    // At 1 px per m the arc of 20 m is no more than 20 px: no arrow head.
    EXPECT_FALSE(KxRotBaseCoords::MakeFigure(centre, 0.0, 90.0, 100.0, 60.0, 1.0).arrow);
}

TEST(KxRotBaseCoords, reportListsTheChosenPointsWithAPosition)
{
    kxrotbasecoordstest::NamedProject project({{QStringLiteral("20"), 7, 110, 100, 5},
                                               {QStringLiteral("3"), 3, 100, 150, 0},
                                               {QStringLiteral("C"), 3, 100, 100, 0},
                                               {QStringLiteral("H"), 4, 0, 0, 7}});
    const KxPoint centre(100, 100);
    const KxTransformation t = kxrotbasecoordstest::Rotation(centre, 100.0);
    KxRecordingReports reports;
    KxRotBaseCoords::ReportHead head{QStringLiteral("Drehung"), QStringLiteral("C"), centre, 0.0, 100.0, 100.0};
    ASSERT_EQ(KxRotBaseCoords::WriteReport(reports, project, t, head, {1, 2, 0, 3}), 1);
    // The rotation point itself does not move, but the parameters have an effect, so it is listed as every chosen
    // point with a position; the point without a position is not. The rows follow the order given (name order).
    const QStringList expected = {
        QStringLiteral("Load Trans.Rotate 1"),
        QStringLiteral("$BASE=Drehung"),
        QStringLiteral("$NAME1=C"),
        QStringLiteral("EAST=100"),
        QStringLiteral("NORTH=100"),
        QStringLiteral("ROTATEFROM=0"),
        QStringLiteral("ROTATETO=100"),
        QStringLiteral("ANGLE=100"),
        QStringLiteral("$NAME=3"),
        QStringLiteral("EAST1=100"),
        QStringLiteral("NORTH1=150"),
        QStringLiteral("EAST2=150"),
        QStringLiteral("NORTH2=100"),
        QStringLiteral("$NAME=C"),
        QStringLiteral("EAST1=100"),
        QStringLiteral("NORTH1=100"),
        QStringLiteral("EAST2=100"),
        QStringLiteral("NORTH2=100"),
        QStringLiteral("$NAME=20"),
        QStringLiteral("EAST1=110"),
        QStringLiteral("NORTH1=100"),
        QStringLiteral("EAST2=100"),
        QStringLiteral("NORTH2=90"),
        QStringLiteral("Output 1"),
    };
    kxrotbasecoordstest::ExpectLog(reports.log, expected);
}

TEST(KxRotBaseCoords, reportOfOnePointAndWithoutTemplate)
{
    kxrotbasecoordstest::NamedProject project({{QStringLiteral("A"), 3, 0, 10, 0}, {QStringLiteral("B"), 3, 10, 0, 0}});
    const KxTransformation t = kxrotbasecoordstest::Rotation(KxPoint(0, 0), 100.0);
    KxRecordingReports reports;
    KxRotBaseCoords::ReportHead head{QStringLiteral("P"), QStringLiteral("O"), KxPoint(0, 0), 0.0, 100.0, 100.0};
    ASSERT_EQ(KxRotBaseCoords::WriteReport(reports, project, t, head, {1}), 1);
    EXPECT_EQ(reports.log.filter(QStringLiteral("$NAME=")), QStringList{QStringLiteral("$NAME=B")});

    KxRecordingReports missing;
    missing.failingTemplates.insert(QStringLiteral("Trans.Rotate"));
    EXPECT_EQ(KxRotBaseCoords::WriteReport(missing, project, t, head, {0, 1}), 0);
    EXPECT_EQ(missing.log, QStringList{QStringLiteral("Load Trans.Rotate 1")});
}
