// KxObsStation reductions: distances brought to the projection at the height the station's level and the height
// difference give, against the point scale factors of PROJ (data/obs/zenith-scale.txt: 1 km sights due north in
// UTM zone 32, the scale factor at the middle of each); directions kept next to their old values; scaling; the
// normal-height reduction.

#include "obsmodel/KxObsStation.h"

#include "KxObsModelFixtures.h"
#include "KxObsTestPoints.h"
#include "api/KxDatum.h"

#include <array>
#include <cmath>
#include <gtest/gtest.h>

namespace reducetest {
constexpr double kRadius = 6371000;

} // namespace reducetest

TEST(KxObsStationReduce, DistancesMeetTheProjectionScaleAtTheLevelOfTheSight)
{
    KxDatum utm;
    ASSERT_EQ(utm.SetDefinition(kxobsmodeltest::Utm32(), QString()), 1);
    const QList<QStringList> sights = kxobsmodeltest::FixtureLines(QStringLiteral("../obs/zenith-scale.txt"), QString());
    ASSERT_EQ(sights.size(), 4);
    const double none = 1e100;
    struct Case
    {
        double stationHeight, targetHeight, dH;
        uint32_t flags;
        double height; ///< the height the distance is reduced at
    } cases[] = {
        {400, 500, 100, kxObsDistance | kxObsHeight, 450},  // level 400, half the height difference up
        {none, 500, 100, kxObsDistance | kxObsHeight, 450}, // level from the target alone
        {400, 500, 0, kxObsDistance, 450},                  // no height difference: mean of level and target
        {none, none, 0, kxObsDistance, 0},                  // no heights: the site level
    };
    for (const QStringList& line : sights) {
        const QList<double> s = kxobsmodeltest::Numbers(line[0]);
        ASSERT_EQ(s.size(), 5);
        for (const Case& c : cases) {
            SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(s[0]).arg(s[1]).arg(c.height).toStdString());
            KxObsTestPoints points({{QStringLiteral("S"), -1, s[0], s[1], c.stationHeight},
                                    {QStringLiteral("T"), -1, s[2], s[3], c.targetHeight}});
            points.datum = &utm;
            KxObsStationRecord record;
            record.name = QStringLiteral("S");
            record.targets = {kxobsmodeltest::Target(QStringLiteral("T"), c.flags, 1000, 0, c.dH)};
            KxObsStation station(&points, record);
            station.AssignIndices();
            ASSERT_TRUE(station.Reposition(KxObsStation::kPlan));
            const KxObsTarget copy = station.GetReduced(0);
            ASSERT_TRUE(station.Reduce());
            // The reference system's projection correction keeps within 0.3 ppm of PROJ; a reference height
            // 2 m off would already move the result by 0.3 mm.
            const double expected = 1000 * s[4] * reducetest::kRadius / (reducetest::kRadius + c.height);
            EXPECT_NEAR(station.GetTarget(0).e, expected, 3e-4);
            EXPECT_DOUBLE_EQ(copy.e, station.GetTarget(0).e);
            EXPECT_TRUE(station.IsReduced());
            const double once = station.GetTarget(0).e;
            ASSERT_TRUE(station.Reduce());
            EXPECT_EQ(station.GetTarget(0).e, once); // not reduced twice
            // against the sight reduced at sea level the projection cancels: the height correction
            // -H / (H + R) * s alone remains
            const double seaLevel = utm.ReduceDist(std::array<double, 3>{s[0], s[1], 0}.data(), 1000, 0, 1);
            EXPECT_NEAR(once - seaLevel, -1000 * c.height / (c.height + reducetest::kRadius), 1e-9);
        }
    }
}

TEST(KxObsStationReduce, DirectionsStayNextToTheirOldValues)
{
    KxDatum utm;
    ASSERT_EQ(utm.SetDefinition(kxobsmodeltest::Utm32(), QString()), 1);
    // 250 km east of the central meridian, sights north and south: arc-to-chord corrections of some 1e-4 gon
    KxObsTestPoints points({{QStringLiteral("S"), -1, 32750000, 5300000, 0},
                            {QStringLiteral("N"), -1, 32750000, 5301000, 0},
                            {QStringLiteral("D"), -1, 32750000, 5299000, 0}});
    points.datum = &utm;
    KxObsStationRecord record;
    record.name = QStringLiteral("S");
    record.targets = {kxobsmodeltest::Target(QStringLiteral("N"), kxObsDistance | kxObsDirection, 1000, 0.00001, 0),
                      kxobsmodeltest::Target(QStringLiteral("D"), kxObsDistance | kxObsDirection, 1000, 200.00001, 0)};
    KxObsStation station(&points, record);
    station.AssignIndices();
    ASSERT_TRUE(station.Reposition(KxObsStation::kPlan));
    ASSERT_TRUE(station.Reduce());
    for (qsizetype i = 0; i < 2; ++i) {
        const double change = station.GetTarget(i).hz - record.targets[i].hz;
        EXPECT_GT(std::fabs(change), 1e-5) << i;
        EXPECT_LT(std::fabs(change), 0.01) << i;
    }
}

TEST(KxObsStationReduce, NothingIsReducedWithoutAReferenceSystem)
{
    KxObsTestPoints points({{QStringLiteral("S"), -1, 0, 0, 0}});
    KxObsStationRecord record;
    record.name = QStringLiteral("S");
    record.targets = {kxobsmodeltest::Target(QStringLiteral("T"), kxObsDistance, 1000, 0, 0)};
    KxObsStation station(&points, record);
    EXPECT_FALSE(station.Reduce());
    EXPECT_FALSE(station.IsReduced());
    EXPECT_EQ(station.GetReduced(0).e, 1000);
}

TEST(KxObsStationReduce, ScalingForwardAndBackRestoresTheDistances)
{
    KxObsStationRecord record;
    record.name = QStringLiteral("S");
    record.targets = {kxobsmodeltest::Target(QStringLiteral("A"), kxObsDistance | kxObsDirection, 123.456, 10, 0),
                      kxobsmodeltest::Target(QStringLiteral("L"), kxObsDistance | kxObsHeight, 80, 0, 1.2, -4),
                      kxobsmodeltest::Target(QStringLiteral("B"), kxObsDistance, 999.999, 0, 0)};
    KxObsStation station(nullptr, record);
    ASSERT_TRUE(station.ScaleDistances(1.0001, 0.002, true));
    EXPECT_NEAR(station.GetTarget(0).e, 123.456 * 1.0001 + 0.002, 1e-12);
    EXPECT_EQ(station.GetTarget(1).e, 80); // a levelling length is no measured distance
    ASSERT_TRUE(station.ScaleDistances(1.0001, 0.002, false));
    EXPECT_NEAR(station.GetTarget(0).e, 123.456, 1e-12);
    EXPECT_NEAR(station.GetTarget(2).e, 999.999, 1e-12);
    EXPECT_FALSE(station.ScaleDistances(0, 0.002, false));

    KxObsStationRecord directions;
    directions.targets = {kxobsmodeltest::Target(QStringLiteral("A"), kxObsDirection, 0, 10, 0)};
    KxObsStation none(nullptr, directions);
    EXPECT_FALSE(none.ScaleDistances(2, 0, true));
}

TEST(KxObsStationReduce, NormalHeightTerms)
{
    const KxPoint3D p1(1000, 5000, 300), p2(1500, 6000, 500);
    const double k[4] = {0.5, 2.0, 0.1119, 40.0};
    struct Case
    {
        int type;
        KxPoint3D target;
        double g1, g2;
        double coefficients[4];
        double f, e;
    } cases[] = {
        // f = 1000 * 0.5 * 400 / 1e6, e = (0.1119 * 400 + 30 - 40) * 2 * 2 / 1000
        {0, p2, 20, 40, {k[0], k[1], k[2], k[3]}, 0.2, (0.1119 * 400 + 30 - 40) * 4 / 1000},
        {0, p2, 30, 30, {0, 2.0, 0, 30}, 0, 0},           // no normal term, anomaly equal to k4: dH unchanged
        {0, KxPoint3D(1500, 5000, 500), 0, 0, {0.5, 0, 0, 0}, 0, 0}, // same northing: no normal term
        {1, p2, 981.01, 980.99, {k[0], k[1], k[2], k[3]}, 0.2, 0},  // gravity values less 981 without a datum
        {1, p2, 981.02, 981.01, {0, 1.0, 0, 0}, 0, (0.02 + 0.01) * 2 * 0.5},
        {2, p2, 20, 40, {k[0], k[1], k[2], k[3]}, 0, 0},
    };
    for (const Case& c : cases) {
        double terms[2] = {9, 9};
        const double reduced = KxObsStation::CalcOrthoReduction(c.type, 2.0, p1, c.target, c.g1, c.g2,
                                                                c.coefficients, nullptr, terms);
        EXPECT_NEAR(terms[0], c.f, 1e-12) << c.type;
        EXPECT_NEAR(terms[1], c.e, 1e-12) << c.type;
        EXPECT_NEAR(reduced, 2.0 + c.f + c.e, 1e-12) << c.type;
    }
}
