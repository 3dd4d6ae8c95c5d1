// The chaining that positions stations which cannot place themselves: stations fitted onto the known points, a
// local system started by a station that sees no two known points, grown by the stations chained to it and fitted
// onto the known points as a whole, stations that reach nothing left unplaced; and the observations drawn into a
// sheet at the chained positions.

#include "obs/KxObsData.h"
#include "obsanalysis/KxObsSheetDrawing.h"
#include "obsanalysis/KxStationChaining.h"

#include "KxObsTestPoints.h"
#include "KxObsTestSheet.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

namespace stationchainingruntest
{
/// The known points A (0, 0), B (100, 0), C (0, 100) and D (100, 100); every other name is unknown.
QList<KxObsTestPoints::Point> KnownPoints()
{
    return {{QStringLiteral("A"), -1, 0, 0, 50},
            {QStringLiteral("B"), -1, 100, 0, 51},
            {QStringLiteral("C"), -1, 0, 100, 52},
            {QStringLiteral("D"), -1, 100, 100, 53}};
}

struct Sight
{
    const char* name;
    KxPoint at;
};

/// A station standing at `at` with its circle turned by `orientation` (gon): distance and direction to each
/// sight as the true positions give them.
KxObsStationRecord Station(const char* name, KxPoint at, double orientation, const QList<Sight>& sights)
{
    KxObsStationRecord record{QString::fromLatin1(name), QString(), {}};
    for (const Sight& s : sights) {
        KxObsTarget t;
        t.name = QString::fromLatin1(s.name);
        t.flags = kxObsDistance | kxObsDirection;
        t.e = at.DistTo(s.at);
        t.hz = std::fmod(KxObsStation::BearingGon(at, s.at) - orientation + 400, 400);
        t.sigmaE = 0.003;
        t.sigmaHz = 0.0003;
        record.targets.append(t);
    }
    return record;
}

const KxPoint kP1(300, 350), kP2(350, 300), kX1(900, 900), kX2(950, 900);

/// S1 (free, at 50/50) places itself on A and B; S3 (300/300) sees P1, P2 and D, S4 (400/300) P1, P2 and C -
/// one known point each; S5 sees only the unknown X1 and X2.
class KxStationChainingRunTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Add(Station("S1", {50, 50}, 0, {{"A", {0, 0}}, {"B", {100, 0}}}));
        Add(Station("S3", {300, 300}, 37.5, {{"P1", kP1}, {"P2", kP2}, {"D", {100, 100}}}));
        Add(Station("S4", {400, 300}, 312.25, {{"P1", kP1}, {"P2", kP2}, {"C", {0, 100}}}));
        Add(Station("S5", {900, 800}, 5, {{"X1", kX1}, {"X2", kX2}}));
    }
    void Add(KxObsStationRecord record)
    {
        KxRecordingFeedback feedback;
        ASSERT_EQ(data.AddStation(std::move(record), true, feedback), 1);
    }
    KxObsTestPoints points{KnownPoints()};
    KxObsData data{&points};
};

void ExpectPlaced(const KxObsStation& station, KxPoint at, const KxPoint& target, qsizetype targetIndex)
{
    KxPoint position;
    ASSERT_TRUE(station.GetPos(position)) << station.GetName().toStdString();
    EXPECT_NEAR(position.x, at.x, 1e-4) << station.GetName().toStdString();
    EXPECT_NEAR(position.y, at.y, 1e-4) << station.GetName().toStdString();
    const KxPoint seen = station.GetTargPoint(targetIndex);
    EXPECT_NEAR(seen.x, target.x, 1e-4) << station.GetName().toStdString() << " oriented";
    EXPECT_NEAR(seen.y, target.y, 1e-4) << station.GetName().toStdString() << " oriented";
}
} // namespace stationchainingruntest

using stationchainingruntest::KxStationChainingRunTest;

TEST_F(KxStationChainingRunTest, ALocalSystemGrownByItsStationsIsFittedOntoTheKnownPoints)
{
    QList<KxObsStation> stations = KxStationChaining::Stations(data, &points);
    EXPECT_EQ(KxStationChaining::Reposition(stations, data, points, KxObsStation::kPlan), 3)
        << "S1 onto the known points, S3 and S4 by their local system";
    stationchainingruntest::ExpectPlaced(stations[0], {50, 50}, {100, 0}, 1);
    stationchainingruntest::ExpectPlaced(stations[1], {300, 300}, stationchainingruntest::kP2, 1);
    stationchainingruntest::ExpectPlaced(stations[2], {400, 300}, {0, 100}, 2);
    KxPoint unplaced;
    EXPECT_FALSE(stations[3].GetPos(unplaced)) << "S5 reaches no known point";
    EXPECT_EQ(data.GetSelection(), QList<bool>(4, true)) << "the user's selection stays";
}

TEST_F(KxStationChainingRunTest, WithoutItsPartnerALocalSystemStaysUnplaced)
{
    KxRecordingFeedback feedback;
    data.ReplaceStation(2, std::nullopt, -1, nullptr); // S4 goes: S3's system reaches D alone
    QList<KxObsStation> stations = KxStationChaining::Stations(data, &points);
    EXPECT_EQ(KxStationChaining::Reposition(stations, data, points, KxObsStation::kPlan), 1);
    KxPoint unplaced;
    EXPECT_FALSE(stations[1].GetPos(unplaced)) << "one known point does not fit a local system";
}

TEST(KxStationChainingRun, StationsOnKnownPointsNeedNoChaining)
{
    KxObsTestPoints points{stationchainingruntest::KnownPoints()};
    KxObsData data{&points};
    KxRecordingFeedback feedback;
    ASSERT_EQ(data.AddStation(stationchainingruntest::Station("A", {0, 0}, 20, {{"B", {100, 0}}, {"C", {0, 100}}}),
                              true, feedback),
              1);
    QList<KxObsStation> stations = KxStationChaining::Stations(data, &points);
    EXPECT_EQ(KxStationChaining::Reposition(stations, data, points, KxObsStation::kPlan), 0);
    stationchainingruntest::ExpectPlaced(stations[0], {0, 0}, {0, 100}, 1);
    EXPECT_EQ(KxStationChaining::Reposition(stations, data, points, 0), 0) << "what 0 chains nothing";
}

TEST_F(KxStationChainingRunTest, TheSheetShowsTheChainedStationsAsObserved)
{
    kxobstestsheet::Sheet sheet;
    KxObsSheetDrawing::Params params;
    params.bits = 1;
    ASSERT_EQ(KxObsSheetDrawing::Draw(data, &points, sheet, params), 1);
    const QStringList lines = sheet.Elements().filter(QStringLiteral("line"));
    ASSERT_EQ(lines.size(), 8) << "the distance marks of S1, S3 and S4; S5 is not drawn";
    EXPECT_TRUE(lines.contains(QStringLiteral("line 1: 375.040 300.080, 375.040 299.920")))
        << "S4 to P2, across the middle of the sight";
    EXPECT_TRUE(lines.contains(QStringLiteral("line 1: 200.000 200.089, 200.072 199.946"))) << "S4 to C";
}

TEST_F(KxStationChainingRunTest, TheLocalSystemsFitComparesAgainstTheHandedTolerances)
{
    // The fit of S3 and S4's local system compares against the precision level it is handed: one whose
    // distances are coarser than the whole system finds it degenerate and leaves it unplaced, where the
    // standard level's places it.
    struct Case
    {
        double distance;
        int placed;
    };
    for (const Case c : {Case{KxCtrlTolerances::Standard().distance, 3}, Case{1e5, 1}}) {
        KxCtrlTolerances level = KxCtrlTolerances::Standard();
        level.position = level.distance = c.distance;
        QList<KxObsStation> stations = KxStationChaining::Stations(data, &points);
        EXPECT_EQ(KxStationChaining::Reposition(stations, data, points, KxObsStation::kPlan, nullptr, level), c.placed)
            << c.distance;
        KxPoint at;
        EXPECT_EQ(stations[1].GetPos(at), c.placed == 3) << c.distance;
    }
}
