// The station orientation against numpy's weighted mean of bearing minus direction with its standard deviation
// ("traverse/orientation.txt", make-traverse-fixtures.py beside it), the outlier switched off beyond 10 σ, and the
// lateral offset of a badly fitting ray with the point it passes most closely.

#include "KxTraverseFixtures.h"
#include "traverse/KxStationOrientation.h"

#include <QList>
#include <QPointF>

#include <cmath>
#include <gtest/gtest.h>

namespace
{
double OrientBearing(double e1, double n1, double e2, double n2)
{
    return std::fmod(std::atan2(e2 - e1, n2 - n1) * 63.66197723 + 400, 400);
}

/// Targets at (east, north) seen from (0, 0) with exact directions on the orientation 50 gon.
QList<KxOrientTarget> OrientTargets(const QList<QPointF>& positions)
{
    QList<KxOrientTarget> targets;
    for (qsizetype i = 0; i < positions.size(); ++i) {
        KxOrientTarget t;
        t.name = QStringLiteral("Z%1").arg(i + 1);
        t.east = positions[i].x();
        t.north = positions[i].y();
        t.direction = std::fmod(OrientBearing(0, 0, t.east, t.north) - 50 + 400, 400);
        targets.append(t);
    }
    return targets;
}
} // namespace

TEST(KxStationOrientation, WeightedMeanLikeNumpy)
{
    const QList<QStringList> cases = kxtravtest::LoadCases(QStringLiteral("traverse/orientation.txt"));
    ASSERT_EQ(cases.size(), 6);
    for (const QStringList& parts : cases) {
        SCOPED_TRACE(parts[0].toStdString());
        const QList<double> station = kxtravtest::Numbers(parts[1]), east = kxtravtest::Numbers(parts[2]),
                            north = kxtravtest::Numbers(parts[3]), directions = kxtravtest::Numbers(parts[4]),
                            expected = kxtravtest::Numbers(parts[6]);
        const QStringList kept = parts[5].split(u' ');
        QList<KxOrientTarget> targets;
        for (qsizetype i = 0; i < east.size(); ++i) {
            KxOrientTarget t;
            t.name = QStringLiteral("T%1").arg(i);
            t.east = east[i];
            t.north = north[i];
            t.direction = directions[i];
            targets.append(t);
        }
        double sigma = 0;
        QList<qsizetype> unticked;
        const double orientation = KxStationOrientation::Orient(station[0], station[1], targets, 10, sigma, &unticked);
        EXPECT_NEAR(orientation, expected[0], 1e-7);
        EXPECT_NEAR(sigma, expected[1], 1e-8);
        for (qsizetype i = 0; i < targets.size(); ++i)
            EXPECT_EQ(targets[i].ticked, kept[i] == QStringLiteral("1")) << i;
        EXPECT_EQ(unticked.size(), kept.count(QStringLiteral("0")));
    }
}

TEST(KxStationOrientation, OutlierUntickedOnlyWithTheTest)
{
    // Three directions fit to 0.001 gon; the fourth, at 200 m, is off by 0.1 gon (σ(200 m) = 0.00105 gon).
    QList<KxOrientTarget> targets = OrientTargets({{100, 50}, {-80, 120}, {30, -150}, {0, 200}});
    targets[0].direction += 0.001;
    targets[3].direction += 0.1;
    EXPECT_NEAR(KxStationOrientation::DirectionSigma(200), 0.00105, 1e-12);
    for (double factor : {0.0, 10.0}) {
        QList<KxOrientTarget> rows = targets;
        double sigma = 0;
        QList<qsizetype> unticked;
        const double orientation = KxStationOrientation::Orient(0, 0, rows, factor, sigma, &unticked);
        EXPECT_EQ(rows[3].ticked, factor == 0) << factor;
        EXPECT_EQ(unticked, factor == 0 ? QList<qsizetype>{} : QList<qsizetype>{3});
        if (factor > 0) {
            EXPECT_NEAR(orientation, 50, 0.001); // the outlier is left out of the mean
            EXPECT_NEAR(rows[3].residual, -0.1, 0.001);
        }
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(rows[i].ticked) << i;
    }
}

TEST(KxStationOrientation, LateralOffsetAndNearestPoint)
{
    QList<KxOrientTarget> targets = OrientTargets({{500, 0}, {0, 300}, {-300, 0}});
    targets[0].direction += 0.05; // the ray of Z1 at 500 m passes 0.393 m beside it
    double sigma = 0;
    const double orientation = KxStationOrientation::Orient(0, 0, targets, 0, sigma);
    ASSERT_GT(orientation, 0);
    const double ray = targets[0].direction + orientation;
    const double offset = std::fabs(targets[0].residual) / 63.66197723 * 500;
    EXPECT_NEAR(targets[0].offset, offset, 1e-12);
    // The weighted mean takes the share w1 of the 0.05 gon; the residual of Z1 keeps the rest.
    auto weight = [](double d) { return 1 / std::pow(0.0003 + 0.15 / d, 2); };
    const double w1 = weight(500) / (weight(500) + weight(300) + weight(300));
    EXPECT_NEAR(targets[0].residual, -0.05 * (1 - w1), 1e-9);
    KxOrientTarget alone = targets[0];
    alone.residual = -0.05;
    alone.offset = 0.05 / 63.66197723 * 500;
    EXPECT_NEAR(alone.offset, 0.393, 0.0005);

    // A point right on the ray, one a little off it, the station and the target itself.
    const double rad = ray / 63.66197723;
    const QList<KxOrientPoint> points = {
        {QStringLiteral("S"), 0, 0},
        {QStringLiteral("Z1"), 500, 0},
        {QStringLiteral("N7"), 480 * std::sin(rad), 480 * std::cos(rad) + 0.2},
        {QStringLiteral("N8"), 510 * std::sin(rad), 510 * std::cos(rad) + 0.01},
    };
    const qsizetype nearest = KxStationOrientation::NearestToRay(0, 0, alone, orientation, points, QStringLiteral("S"));
    ASSERT_EQ(nearest, 3);
    KxOrientTarget good = targets[1];
    EXPECT_EQ(KxStationOrientation::NearestToRay(0, 0, good, orientation, points, QStringLiteral("S")), -1);
}

TEST(KxStationOrientation, NoUsableTarget)
{
    QList<KxOrientTarget> targets = OrientTargets({{0.005, 0}, {10, 10}});
    targets[1].ticked = false;
    double sigma = 1;
    EXPECT_EQ(KxStationOrientation::Orient(0, 0, targets, 10, sigma), KxStationOrientation::kNone);
    EXPECT_EQ(sigma, 0);
    EXPECT_FALSE(targets[0].hasResult);
}
