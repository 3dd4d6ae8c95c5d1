// KxObsStation orientation and placement: orientations and free-station fits against numpy lstsq
// (data/obsmodel/orientation.txt, written by make-orientation-fixtures.py there), the gross-error screen, the
// cyclic mean and the plan points of targets.

#include "obsmodel/KxObsStation.h"
#include "obsmodel/KxPlaneHelmert.h"

#include "KxObsModelFixtures.h"
#include "KxObsTestPoints.h"

#include <cmath>
#include <gtest/gtest.h>

namespace orienttest {
using kxobsmodeltest::Numbers;

QList<QStringList> FixtureLines(const QString& kind)
{
    return kxobsmodeltest::FixtureLines(QStringLiteral("orientation.txt"), kind);
}

double GonDifference(double a, double b)
{
    const double d = std::fmod(a - b + 600, 400) - 200;
    return d;
}

} // namespace orienttest

TEST(KxObsStationOrientation, WeightedOrientationAgreesWithNumpy)
{
    const QList<QStringList> cases = orienttest::FixtureLines(QStringLiteral("O"));
    ASSERT_EQ(cases.size(), 3);
    for (const QStringList& c : cases) {
        const QList<double> station = orienttest::Numbers(c[0]);
        const QList<double> t = orienttest::Numbers(c[1]);
        const QList<double> expected = orienttest::Numbers(c[2]);
        QList<KxObsTestPoints::Point> table;
        QList<std::int64_t> targets;
        QList<double> directions, sigmas;
        for (qsizetype i = 0; i + 3 < t.size(); i += 4) {
            targets.append(table.size());
            table.append({QStringLiteral("T%1").arg(i), -1, t[i], t[i + 1], 0});
            directions.append(t[i + 2]);
            sigmas.append(t[i + 3]);
        }
        KxObsTestPoints points(table);
        const KxOrientationFit fit = KxObsStation::CalcOrientation(points, KxPoint(station[0], station[1]), targets,
                                                                   directions, &sigmas, 10);
        EXPECT_NEAR(orienttest::GonDifference(fit.orientation, expected[0]), 0, 1e-9);
        EXPECT_NEAR(fit.sigma, expected[1], 1e-9);
        EXPECT_EQ(fit.worst, -1);
    }
}

// Bearings from coordinates carry the suite's 63.66197723 gon per radian, as every bearing of the suite does:
// numpy.mod(numpy.arctan2(dx, dy) * 63.66197723, 400) (the exact 200 / pi would give 100, 200, 300 and
// 359.033447060173, 100.000254139630).
TEST(KxObsStationOrientation, BearingsCarryTheSuitesGonFactor)
{
    const struct
    {
        double dx, dy, bearing;
    } cases[] = {{100, 0, 99.999999989384},
                 {0, -100, 199.999999978769},
                 {-100, 0, 300.000000010616},
                 {-3, 4, 359.033447064522},
                 {250.5, -0.001, 100.000254129014}};
    for (const auto& c : cases)
        EXPECT_NEAR(KxObsStation::BearingGon(KxPoint(0, 0), KxPoint(c.dx, c.dy)), c.bearing, 1e-11)
            << c.dx << " " << c.dy;
    EXPECT_EQ(KxObsStation::BearingGon(KxPoint(5, 5), KxPoint(5, 5)), 0) << "no bearing between one point";
}

TEST(KxObsStationOrientation, FreeStationAgreesWithNumpy)
{
    const QList<QStringList> cases = orienttest::FixtureLines(QStringLiteral("F"));
    ASSERT_EQ(cases.size(), 4);
    for (const QStringList& c : cases) {
        const QList<double> t = orienttest::Numbers(c[1]);
        const QList<double> expected = orienttest::Numbers(c[2]);
        QList<KxObsTestPoints::Point> table;
        KxObsStationRecord record;
        record.name = QStringLiteral("FREE");
        for (qsizetype i = 0; i + 3 < t.size(); i += 4) {
            const QString name = QStringLiteral("T%1").arg(i / 4);
            table.append({name, -1, t[i], t[i + 1], 0});
            record.targets.append(kxobsmodeltest::Target(name, kxObsDistance | kxObsDirection, t[i + 2], t[i + 3]));
        }
        // a direction alone must not take part in the fit
        record.targets.append(kxobsmodeltest::Target(QStringLiteral("T0"), kxObsDirection, 0, 17.0));
        KxObsTestPoints points(table);
        KxObsStation station(&points, record);
        station.AssignIndices();
        ASSERT_TRUE(station.Reposition(KxObsStation::kPlan));
        KxPoint position;
        ASSERT_TRUE(station.GetPos(position));
        EXPECT_NEAR(position.x, expected[0], 1e-6);
        EXPECT_NEAR(position.y, expected[1], 1e-6);
        EXPECT_NEAR(orienttest::GonDifference(station.Orientation(), expected[2]), 0, 1e-8);
    }
}

TEST(KxObsStationOrientation, HelmertDropsTheWorstControlPointButKeepsTwo)
{
    KxPlaneHelmert helmert;
    const KxPoint locals[] = {{0, 100}, {100, 0}, {0, -100}, {-100, 0}};
    for (const KxPoint& l : locals)
        helmert.Add(l, KxPoint(1000 + l.x, 2000 + l.y));
    helmert.Add(KxPoint(50, 50), KxPoint(1050.6, 2050)); // 0.6 m off
    ASSERT_TRUE(helmert.SolveChecked(0.1));
    EXPECT_FALSE(helmert.IsActive(4));
    EXPECT_NEAR(helmert.Apply(KxPoint(0, 0)).x, 1000, 1e-9);
    EXPECT_NEAR(helmert.RotationGon(), 0, 1e-9);

    KxPlaneHelmert pair;
    pair.Add(KxPoint(0, 0), KxPoint(0, 0));
    pair.Add(KxPoint(0, 100), KxPoint(100, 0.5)); // any two fit exactly up to scale: nothing dropped
    ASSERT_TRUE(pair.SolveChecked(0.1));
    EXPECT_TRUE(pair.IsActive(0) && pair.IsActive(1));
    EXPECT_NEAR(pair.RotationGon(), 100 - std::atan2(0.5, 100) * 200 / M_PI, 1e-9);

    KxPlaneHelmert same;
    same.Add(KxPoint(1, 1), KxPoint(0, 0));
    same.Add(KxPoint(1, 1), KxPoint(5, 5));
    EXPECT_FALSE(same.SolveChecked(0.1));
}

TEST(KxObsStationOrientation, OrientationCasesOfTheScreenAndTheCircle)
{
    KxObsTestPoints points({{QStringLiteral("S"), -1, 0, 0, 0},
                            {QStringLiteral("A"), -1, 100 * std::sin(M_PI / 4), 100 * std::cos(M_PI / 4), 0},
                            {QStringLiteral("B"), -1, 100 * std::sin(3 * M_PI / 4), 100 * std::cos(3 * M_PI / 4), 0},
                            {QStringLiteral("C"), -1, 0, 100, 0}});
    const KxPoint station(0, 0);
    // bearings 50 and 150, directions 0 and 100: orientation 50 (in the suite's gon), no scatter
    KxOrientationFit fit = KxObsStation::CalcOrientation(points, station, {1, 2}, {0.0, 100.0}, nullptr, 10);
    EXPECT_NEAR(fit.orientation, (kxobsmodeltest::SuiteGon(50) + kxobsmodeltest::SuiteGon(150) - 100) / 2, 1e-10);
    EXPECT_EQ(fit.sigma, 0);
    // bearing 0 to C: values 399.998 and 0.001 average to 399.9995 across the zero
    fit = KxObsStation::CalcOrientation(points, station, {3, 3}, {0.002, 399.999}, nullptr, 10);
    EXPECT_NEAR(fit.orientation, 399.9995, 1e-9);

    // five values with sigma 0.001, one 20 sigma off: taken out, the mean of the other four remains
    const QList<double> sigmas(5, 0.001);
    fit = KxObsStation::CalcOrientation(points, station, {3, 3, 3, 3, 3}, {0.0, 0.0005, 399.9995, 0.0, 0.02},
                                        &sigmas, 10);
    EXPECT_NEAR(orienttest::GonDifference(fit.orientation, 0), 0, 1e-9);
    EXPECT_GE(fit.orientation, 0);
    EXPECT_LT(fit.orientation, 400);
    EXPECT_EQ(fit.worst, -1);
    // a second value still off by 12 sigma after the screen of 10 is the worst one
    fit = KxObsStation::CalcOrientation(points, station, {3, 3, 3, 3, 3, 3},
                                        {0.0, 0.0005, 399.9995, 0.0, 0.02, 0.0}, &sigmas, 5);
    EXPECT_EQ(fit.worst, -1);
    const QList<double> six(6, 0.001);
    fit = KxObsStation::CalcOrientation(points, station, {3, 3, 3, 3, 3, 3},
                                        {0.0, 0.0005, 399.9995, 0.0, 0.02, 399.9920}, &six, 5);
    EXPECT_EQ(fit.worst, 5);
    EXPECT_NEAR(fit.worstDeviation, -0.0080, 1e-9); // median minus (bearing - direction)

    fit = KxObsStation::CalcOrientation(points, station, {}, {}, nullptr, 10);
    EXPECT_EQ(fit.orientation, KxObsStation::kNoOrientation);
}

TEST(KxObsStationOrientation, StationOnItsPointNeedsTwoDirections)
{
    KxObsTestPoints points({{QStringLiteral("S"), -1, 1000, 1000, 0},
                            {QStringLiteral("A"), -1, 1000, 1100, 0},
                            {QStringLiteral("B"), -1, 1100, 1000, 0}});
    KxObsStationRecord record;
    record.name = QStringLiteral("S");
    record.targets = {kxobsmodeltest::Target(QStringLiteral("A"), kxObsDirection, 0, 10.0)};
    KxObsStation one(&points, record);
    one.AssignIndices();
    KxOrientationFit fit;
    EXPECT_FALSE(one.CalcOrientation(fit, 10));
    EXPECT_TRUE(one.Reposition(KxObsStation::kPlan));
    EXPECT_FALSE(one.HasOrient());

    record.targets.append(kxobsmodeltest::Target(QStringLiteral("B"), kxObsDistance | kxObsDirection, 100, 110.0));
    KxObsStation two(&points, record);
    two.AssignIndices();
    ASSERT_TRUE(two.CalcOrientation(fit, 10));
    // bearing 0 to A, 100 to B (in the suite's gon) less the directions 10 and 110
    const double orientation = 400 + (0 - 10 + kxobsmodeltest::SuiteGon(100) - 110) / 2;
    EXPECT_NEAR(fit.orientation, orientation, 1e-10);
    EXPECT_FALSE(two.HasOrient()); // the member fit leaves the station's own orientation alone
    EXPECT_NEAR(two.GetOrientation(), orientation, 1e-10);
    ASSERT_TRUE(two.Reposition(KxObsStation::kPlan));
    // The targets lie off their points by the orientation's 5e-9 gon against the exact circle (1e-8 m at 100 m).
    const KxPoint b = two.GetTargPoint(1);
    EXPECT_NEAR(b.x, 1100, 1e-7);
    EXPECT_NEAR(b.y, 1000, 1e-7);
    const KxPoint a = two.GetTargPoint(0); // direction only: at the distance of its point
    EXPECT_NEAR(a.x, 1000, 1e-7);
    EXPECT_NEAR(a.y, 1100, 1e-7);
    double offset = 0;
    EXPECT_EQ(two.GetNearestTarget(1050, 1003, offset), 1);
    EXPECT_NEAR(std::fabs(offset), 3, 1e-7);
}

TEST(KxObsStationOrientation, NoPlacementWithoutKnownTargets)
{
    KxObsTestPoints points({{QStringLiteral("A"), -1, 0, 100, 0}});
    KxObsStationRecord record;
    record.name = QStringLiteral("FREE");
    record.targets = {kxobsmodeltest::Target(QStringLiteral("A"), kxObsDistance | kxObsDirection, 100, 0)};
    KxObsStation station(&points, record);
    station.AssignIndices();
    EXPECT_FALSE(station.Reposition(KxObsStation::kPlan));
    EXPECT_TRUE(station.GetTargPoint(0) == KxPoint());
    double offset = 0;
    EXPECT_EQ(station.GetNearestTarget(0, 0, offset), -1);
    EXPECT_EQ(offset, 1e20);
    EXPECT_EQ(station.GetOrientation(), KxObsStation::kNoOrientation);
}

TEST(KxObsStationOrientation, JointDirectionSetTakesFurtherStationsRotatedOntoIt)
{
    const auto station = [](QList<std::pair<const char*, double>> directions) {
        KxObsStationRecord record;
        record.name = QStringLiteral("S");
        for (const auto& [name, hz] : directions)
            record.targets.append(kxobsmodeltest::Target(QString::fromLatin1(name), kxObsDirection, 0, hz));
        return KxObsStation(nullptr, record);
    };
    KxObsStation::JointSet set{{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")}, {}, {}, {}};
    double result[2] = {9, 9};
    ASSERT_TRUE(station({{"A", 0.0}, {"B", 100.0}, {"C", 200.0}, {"X", 5.0}}).Orient(set, true, result));
    EXPECT_EQ(set.counts, (QList<std::int64_t>{1, 1, 1, 0}));
    EXPECT_EQ(result[0], 0);
    // the second set is turned by 350 gon and misses C; its D joins the set
    ASSERT_TRUE(station({{"A", 350.0}, {"B", 50.0}, {"D", 250.0}}).Orient(set, false, result));
    EXPECT_NEAR(result[0], -350, 1e-9);
    EXPECT_NEAR(result[1], 0, 1e-12);
    EXPECT_EQ(set.counts, (QList<std::int64_t>{2, 2, 1, 1}));
    EXPECT_NEAR(set.directions[3], 300, 1e-9);
    EXPECT_EQ(set.directions[0], 0); // no scatter: known directions stay
    // a third set with scatter moves the known directions to the means
    ASSERT_TRUE(station({{"A", 10.001}, {"B", 109.999}}).Orient(set, false, result));
    EXPECT_NEAR(result[0], -10, 1e-9);
    // the new value weighs half the kept one: its sigma also carries the kept one's (sqrt 2 times larger)
    EXPECT_NEAR(set.directions[0], 0.001 / 3, 1e-9);
    EXPECT_NEAR(set.directions[1], 100 - 0.001 / 3, 1e-9);
    EXPECT_GT(set.sigmas[0], 0);
    EXPECT_FALSE(station({{"X", 1.0}}).Orient(set, false, result));
}

TEST(KxObsStationOrientation, BearingOfANamedTarget)
{
    KxObsTestPoints points({{QStringLiteral("S"), -1, 0, 0, 0}, {QStringLiteral("A"), -1, 0, 100, 0},
                            {QStringLiteral("B"), -1, 100, 0, 0}, {QStringLiteral("C"), -1, 0, -100, 0}});
    KxObsStationRecord record;
    record.name = QStringLiteral("S");
    record.targets = {kxobsmodeltest::Target(QStringLiteral("A"), kxObsDirection, 0, 390.0),
                      kxobsmodeltest::Target(QStringLiteral("B"), kxObsDirection, 0, 90.0),
                      kxobsmodeltest::Target(QStringLiteral("N"), kxObsDirection, 0, 190.0)};
    KxObsStation station(&points, record);
    station.AssignIndices();
    double bearing = 0, sigma = 0;
    ASSERT_TRUE(station.GetBearing(QStringLiteral("N"), bearing, sigma));
    // the orientation from A (bearing 0) and B (100 in the suite's gon) plus the direction 190
    EXPECT_NEAR(bearing, (0 - 390 + 400 + kxobsmodeltest::SuiteGon(100) - 90) / 2 + 190, 1e-10);
    EXPECT_EQ(sigma, 0.001);
    EXPECT_FALSE(station.GetBearing(QStringLiteral("C"), bearing, sigma));
    KxObsStation unplaced(nullptr, record);
    EXPECT_FALSE(unplaced.GetBearing(QStringLiteral("A"), bearing, sigma));
}

TEST(KxObsStationOrientation, DirectionsByNamesLinkedCountsAndTheBox)
{
    KxObsTestPoints points({{QStringLiteral("S"), -1, 0, 0, 10}, {QStringLiteral("A"), -1, 0, 100, 1e100},
                            {QStringLiteral("H"), -1, 1e100, 1e100, 12}});
    KxObsStationRecord record;
    record.name = QStringLiteral("S");
    record.targets = {kxobsmodeltest::Target(QStringLiteral("A"), kxObsDirection, 0, 10.0),
                      kxobsmodeltest::Target(QStringLiteral("A"), kxObsDistance | kxObsDirection, 50, 20.0),
                      kxobsmodeltest::Target(QStringLiteral("H"), kxObsHeight, 0, 0, 2.0)};
    KxObsStation station(&points, record);
    station.AssignIndices();
    QList<double> directions, sigmas;
    EXPECT_TRUE(station.GetAzimuths({QStringLiteral("A"), QStringLiteral("A")}, directions, sigmas));
    EXPECT_EQ(directions, (QList<double>{10.0, 20.0}));
    EXPECT_FALSE(station.GetAzimuths({QStringLiteral("A"), QStringLiteral("Q")}, directions, sigmas));
    EXPECT_EQ(directions[1], KxObsStation::kNoOrientation);

    EXPECT_EQ(station.GetLinkedCount(3), 3); // the station and both sights to A
    EXPECT_EQ(station.GetLinkedCount(4), 2); // the station and the height difference to H

    QRectF box;
    EXPECT_TRUE(station.GetMinMaxBox(box)); // not placed yet: nothing computable
    EXPECT_TRUE(box.isNull());
    ASSERT_TRUE(station.Reposition(KxObsStation::kPlan));
    ASSERT_TRUE(station.GetMinMaxBox(box));
    // orientation 385: the direction alone reaches A's distance at bearing 395, the polar sight 50 m at 5 gon
    EXPECT_NEAR(box.left(), 100 * std::sin(395 * M_PI / 200), 1e-9);
    EXPECT_NEAR(box.right(), 50 * std::sin(5 * M_PI / 200), 1e-9);
    EXPECT_NEAR(box.bottom(), 100 * std::cos(395 * M_PI / 200), 1e-9); // y grows north
    EXPECT_NEAR(box.top(), 0, 1e-12);
    KxObsStation empty(&points, KxObsStationRecord{QStringLiteral("S"), QString(), {}, true});
    EXPECT_FALSE(empty.GetMinMaxBox(box));
}
