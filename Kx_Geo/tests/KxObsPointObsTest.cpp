// KxObsData::LoadPointObs: the observations at and to one new point, with hand-computed bearings (gon, clockwise
// from north: A at the origin, B 100 m east, C 100 m north, the new point N near (50, 50)).

#include "obs/KxObsData.h"
#include "obs/KxObsTable.h"

#include "KxObsTestPoints.h"
#include "geometry/KxPoint.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

namespace
{
KxObsTestPoints& PointObsPoints()
{
    static KxObsTestPoints points({{"A", -1, 0, 0, 10},
                                   {"B", -1, 100, 0, 11},
                                   {"C", -1, 0, 100, 1e100},
                                   {"N", -1, 1e100, 1e100, 1e100},
                                   {"D", -1, 200, 200, 10}});
    return points;
}

void PointObsAdd(KxObsData& data, const char* station, QList<KxObsTarget> targets)
{
    KxRecordingFeedback feedback;
    ASSERT_EQ(data.AddStation({QString::fromLatin1(station), QString(), std::move(targets)}, true, feedback), 1);
}

const uint32_t kxPointPolar = kxObsDistance | kxObsDirection | kxObsHeight;

KxObsData& PointObsData()
{
    static KxObsData data(&PointObsPoints());
    if (data.GetStationCount() == 0) {
        // The new point's own station: directions 10, 310, 110 gon to A, B, C; at (50, 50) their bearings are 250,
        // 150 and 350 gon, so the orientation is 240 gon.
        PointObsAdd(data, "N",
                    {ObsTestTarget("A", kxPointPolar, 70.71, 10, -0.5),
                     ObsTestTarget("B", kxPointPolar, 70.7, 310, 0.5, 0),
                     ObsTestTarget("C", kxPointPolar, 70.72, 110, 0.1)});
        // A sees B at 0 gon (bearing 100) and N at 50 gon: N's bearing from A is 150 gon.
        PointObsAdd(data, "A",
                    {ObsTestTarget("B", kxObsDirection, 0, 0), ObsTestTarget("N", kxPointPolar, 70.70, 50, 0.51)});
        // B observed N only: no orientation; D observed N but no known point.
        PointObsAdd(data, "B",
                    {ObsTestTarget("N", kxObsDistance | kxObsDirection, 70.69, 20),
                     ObsTestTarget("N", kxObsDistance, 70.695, 0)});
        PointObsAdd(data, "D",
                    {ObsTestTarget("N", kxObsDirection, 0, 30), ObsTestTarget("X", kxObsDirection, 0, 60)});
    }
    return data;
}

QList<KxNetObs> PointObsRecords(const KxObsTable& table)
{
    QList<KxNetObs> records;
    for (qsizetype i = 0; i < table.GetCount(); ++i)
        records.append(table.GetObs(i));
    return records;
}
} // namespace

TEST(KxObsPointObs, DistancesAtAndToThePoint)
{
    KxObsTable table;
    ASSERT_EQ(PointObsData().LoadPointObs(QStringLiteral("N"), kxNetDistance, table, false, nullptr), 6);
    const QList<KxNetObs> r = PointObsRecords(table);
    EXPECT_EQ(r[0], (KxNetObs{kxNetDistance, 0, 0, 1, 70.71, 0.003}));
    EXPECT_EQ(r[1], (KxNetObs{kxNetDistance, 0, 0, 2, 70.7, 1e-7})); // a stored sigma 0 is raised
    EXPECT_EQ(r[2].to, 3);
    EXPECT_EQ(r[3], (KxNetObs{kxNetDistance, 0, 1, 0, 70.70, 0.003}));
    EXPECT_EQ(r[4], (KxNetObs{kxNetDistance, 0, 2, 0, 70.69, 0.003}));
    EXPECT_EQ(r[5], (KxNetObs{kxNetDistance, 0, 2, 0, 70.695, 0.003}));
}

TEST(KxObsPointObs, DirectionsOfTheOwnStationTakeItsOrientation)
{
    const KxPoint at(50, 50);
    KxObsTable table;
    // C has no height but a position: it counts for directions.
    ASSERT_EQ(PointObsData().LoadPointObs(QStringLiteral("N"), kxNetDirection, table, false, &at), 3);
    const double expected[] = {250, 150, 350};
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(table.GetObs(i).value, expected[i], 1e-9) << i;
    EXPECT_EQ(table.GetStationCount(), 1);
    EXPECT_EQ(table.GetSetSize(0), 3);
    // Without a position the directions stay as observed.
    KxObsTable plain;
    ASSERT_EQ(PointObsData().LoadPointObs(QStringLiteral("N"), kxNetDirection, plain, false, nullptr), 3);
    EXPECT_NEAR(plain.GetObs(1).value, 310, 1e-12);
}

TEST(KxObsPointObs, BearingsFromOrientedKnownStationsOnly)
{
    KxObsTable table;
    ASSERT_EQ(PointObsData().LoadPointObs(QStringLiteral("N"), kxNetBearing, table, false, nullptr), 1);
    EXPECT_EQ(table.GetObs(0).from, 1);
    EXPECT_EQ(table.GetObs(0).to, 0);
    EXPECT_NEAR(table.GetObs(0).value, 150, 1e-9);
    EXPECT_EQ(table.GetStationCount(), 0);
}

TEST(KxObsPointObs, HeightsAndZenithAngles)
{
    KxObsTable heights;
    // Own station to A and B (C has no height), A to N.
    ASSERT_EQ(PointObsData().LoadPointObs(QStringLiteral("N"), kxNetHeight, heights, false, nullptr), 3);
    EXPECT_EQ(PointObsRecords(heights)[2], (KxNetObs{kxNetHeight, 0, 1, 0, 0.51, 0.001}));
    KxObsTable none;
    EXPECT_EQ(PointObsData().LoadPointObs(QStringLiteral("N"), kxNetLevelled, none, false, nullptr), 0);

    KxObsData data(&PointObsPoints());
    KxObsTarget z = ObsTestTarget("A", kxObsZenith, 0, 0, 100, 0.13);
    PointObsAdd(data, "N", {z});
    const KxPoint at(0, 1000);
    KxObsTable zenith;
    ASSERT_EQ(data.LoadPointObs(QStringLiteral("N"), kxNetZenith, zenith, true, &at), 1);
    double corrections[4];
    EXPECT_NEAR(zenith.GetObs(0).value, data.ReduceZenith(0, 1000, 0, 0, 0, 100, 0.13, corrections), 1e-12);
    EXPECT_LT(corrections[1], 0);
    KxObsTable recorded;
    ASSERT_EQ(data.LoadPointObs(QStringLiteral("N"), kxNetZenith, recorded, false, &at), 1);
    EXPECT_EQ(recorded.GetObs(0).value, 100);
    // Without a position the own station's zenith angles are not taken.
    KxObsTable without;
    EXPECT_EQ(data.LoadPointObs(QStringLiteral("N"), kxNetZenith, without, true, nullptr), 0);
}

TEST(KxObsPointObs, AzimuthsAndBearingsOfAStation)
{
    const KxObsData& data = PointObsData();
    const auto both = data.GetAzimuths(QStringLiteral("A"), {QStringLiteral("N"), QStringLiteral("B")});
    ASSERT_TRUE(both);
    ASSERT_EQ(both->size(), 2);
    EXPECT_EQ((*both)[0].value, 50);
    EXPECT_EQ((*both)[1].value, 0);
    EXPECT_EQ((*both)[1].sigma, 0.0003);
    EXPECT_FALSE(data.GetAzimuths(QStringLiteral("A"), {QStringLiteral("B"), QStringLiteral("C")}));
    EXPECT_FALSE(data.GetAzimuths(QStringLiteral("Z"), {QStringLiteral("B")}));
    // A sees B (bearing 100 gon) at 0 gon: N at 50 gon has the bearing 150 gon.
    const auto bearing = data.GetBearing(QStringLiteral("A"), QStringLiteral("N"));
    ASSERT_TRUE(bearing);
    EXPECT_NEAR(bearing->value, 150, 1e-9);
    // N has no position; B has no direction to a known point.
    EXPECT_FALSE(data.GetBearing(QStringLiteral("N"), QStringLiteral("A")));
    EXPECT_FALSE(data.GetBearing(QStringLiteral("B"), QStringLiteral("N")));
}
