// Uniting GNSS stations of one name and merging repeated baselines of one rover.

#include "gps/KxGpsData.h"

#include <cmath>
#include <gtest/gtest.h>

namespace kxgpsunitetest
{
KxGpsTarget Baseline(const char* name, double dx, double sigma = 0)
{
    KxGpsTarget t;
    t.name = QString::fromLatin1(name);
    t.flags = kxGpsVector;
    t.d[0] = dx;
    t.d[1] = 200;
    t.d[2] = 300;
    if (sigma > 0) {
        t.flags |= kxGpsSigmas;
        t.s[0] = t.s[1] = t.s[2] = sigma;
    }
    return t;
}

KxGpsStation Station(const char* name, std::uint32_t flags, double x, QList<KxGpsTarget> targets)
{
    KxGpsStation s(nullptr, {QString::fromLatin1(name), {}, flags, x, 0, 0});
    for (const KxGpsTarget& t : targets)
        s.InsertTarget(s.GetTargetCount(), t);
    return s;
}

TEST(KxGpsUnite, TwoStationsOfOneNameUniteAtTheirMeanPosition)
{
    struct Case
    {
        std::uint32_t secondFlags;
        double expectedX;
    };
    for (const Case& c : {Case{7, 1000.5}, Case{0, 1000.0}}) {
        KxGpsData data;
        ASSERT_TRUE(data.AddStation(Station("P", 7, 1000.0, {Baseline("A", 100, 0.01)})));
        ASSERT_TRUE(data.AddStation(Station("P", c.secondFlags, 1001.0, {Baseline("B", 100, 0.01)})));
        QList<KxGpsUniteHead> heads;
        EXPECT_TRUE(data.Unite(0.02, false, nullptr, &heads));
        ASSERT_EQ(data.GetStationCount(), 1);
        double wgs[3];
        data.GetStation(0)->GetWgs(wgs);
        EXPECT_TRUE(data.GetStation(0)->IsKnown());
        EXPECT_DOUBLE_EQ(wgs[0], c.expectedX);
        ASSERT_EQ(heads.size(), 1);
        ASSERT_TRUE(heads[0].wgs.has_value());
        EXPECT_TRUE(heads[0].united);
    }
}

TEST(KxGpsUnite, NegativeToleranceKeepsEveryBaselineTheSecondStationsFirst)
{
    KxGpsData data;
    ASSERT_TRUE(data.AddStation(Station("P", 0, 0, {Baseline("A", 1), Baseline("B", 2)})));
    ASSERT_TRUE(data.AddStation(Station("P", 0, 0, {Baseline("C", 3)})));
    ASSERT_TRUE(data.AddStation(Station("Q", 0, 0, {Baseline("A", 4)})));
    QList<KxGpsUniteRow> rows;
    EXPECT_TRUE(data.Unite(-1, false, &rows));
    ASSERT_EQ(data.GetStationCount(), 2);
    QList<double> order;
    for (const KxGpsTarget& t : data.GetStation(0)->GetTargets())
        order.push_back(t.d[0]);
    EXPECT_EQ(order, (QList<double>{3, 1, 2}));
    EXPECT_EQ(rows.size(), 4);
}

TEST(KxGpsUnite, MergeWithinTheToleranceGivesMittelAndTheRestQuestionMarks)
{
    KxGpsStation s = Station(
        "P", 0, 0,
        {Baseline("R", 100.0, 0.01), Baseline("R", 100.01, 0.01), Baseline("R", 100.2, 0.01), Baseline("S", 5, 0.01)});
    QList<KxGpsUniteRow> rows;
    EXPECT_TRUE(s.Merge(0.02, &rows));
    ASSERT_EQ(s.GetTargetCount(), 3);
    EXPECT_NEAR(s.GetTargetPtr(0).d[0], 100.005, 1e-12);
    EXPECT_NEAR(s.GetTargetPtr(0).s[0], 0.01 / std::sqrt(2.0), 1e-12);
    EXPECT_DOUBLE_EQ(s.GetTargetPtr(1).d[0], 100.2);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].target.name, QStringLiteral("S"));
    EXPECT_EQ(rows[0].remark, QString());
    EXPECT_EQ(rows[1].remark, QStringLiteral("Mittel"));
    EXPECT_EQ(rows[2].remark, QStringLiteral("???"));
}

TEST(KxGpsUnite, ThreeMeasurementsWithTheMiddleOneFarOff)
{
    // 0.01 m, 0.015 m and 0.2 m apart with tolerance 0.02 m: the two close ones are averaged.
    KxGpsStation s =
        Station("P", 0, 0, {Baseline("R", 100.0, 0.01), Baseline("R", 100.2, 0.01), Baseline("R", 100.015, 0.01)});
    QList<KxGpsUniteRow> rows;
    EXPECT_TRUE(s.Merge(0.02, &rows));
    ASSERT_EQ(s.GetTargetCount(), 2);
    EXPECT_NEAR(s.GetTargetPtr(0).d[0], 100.0075, 1e-12);
    EXPECT_DOUBLE_EQ(s.GetTargetPtr(1).d[0], 100.2);
}

TEST(KxGpsUnite, IdenticalBaselinesAreReducedToOneWithAnEmptyRemark)
{
    KxGpsStation s = Station("P", 0, 0, {Baseline("R", 100.0, 0.01), Baseline("R", 100.0, 0.01)});
    QList<KxGpsUniteRow> rows;
    EXPECT_FALSE(s.Merge(0.02, &rows));
    EXPECT_EQ(s.GetTargetCount(), 1);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].remark, QString());
}

TEST(KxGpsUnite, BaselinesWithoutSigmasEnterWithTheDefaults)
{
    // 2 mm + 1 ppm of about 374 m for the merged one; the lone one keeps having no sigmas.
    KxGpsStation s = Station("P", 0, 0, {Baseline("R", 100.0, 0.002), Baseline("R", 100.001), Baseline("S", 1)});
    EXPECT_TRUE(s.Merge(0.02));
    ASSERT_EQ(s.GetTargetCount(), 2);
    const double second = 0.002 + 1e-6 * std::sqrt(100.001 * 100.001 + 200 * 200 + 300 * 300);
    const double w = 1 / (0.002 * 0.002) + 1 / (second * second);
    EXPECT_NEAR(s.GetTargetPtr(0).d[0], (100.0 / (0.002 * 0.002) + 100.001 / (second * second)) / w, 1e-12);
    EXPECT_NEAR(s.GetTargetPtr(0).s[0], 1 / std::sqrt(w), 1e-12);
    EXPECT_FALSE(s.GetTargetPtr(1).flags & kxGpsSigmas);
}

TEST(KxGpsUnite, MergeKeepsTheEarliestStartAndTheSpanToTheLatestEnd)
{
    KxGpsTarget a = Baseline("R", 100.0, 0.01), b = Baseline("R", 100.001, 0.01);
    a.flags |= kxGpsStart | kxGpsDuration | kxGpsRatio;
    a.start = 27000.50;
    a.duration = 0.05; // ends 27000.55
    a.ratio = 3;
    b.flags |= kxGpsStart | kxGpsDuration | kxGpsHeights;
    b.start = 27000.45;
    b.duration = 0.05; // ends 27000.50
    b.heights[0] = 1.5;
    KxGpsStation s = Station("P", 0, 0, {a, b});
    EXPECT_TRUE(s.Merge(0.02));
    ASSERT_EQ(s.GetTargetCount(), 1);
    const KxGpsTarget& m = s.GetTargetPtr(0);
    EXPECT_DOUBLE_EQ(m.start, 27000.45);
    EXPECT_NEAR(m.duration, 0.10, 1e-9);
    EXPECT_EQ(m.ratio, 3);
    EXPECT_TRUE(m.flags & kxGpsHeights);
    EXPECT_EQ(m.heights[0], 1.5);
}

TEST(KxGpsUnite, OnlySelectedStationsUniteAndNothingSelectedChangesNothing)
{
    KxGpsData data;
    ASSERT_TRUE(data.AddStation(Station("P", 0, 0, {Baseline("A", 1)})));
    ASSERT_TRUE(data.AddStation(Station("P", 0, 0, {Baseline("B", 2)})));
    data.SelectAll(false);
    EXPECT_FALSE(data.Unite(0.02, false));
    EXPECT_EQ(data.GetStationCount(), 2);
}

} // namespace kxgpsunitetest
