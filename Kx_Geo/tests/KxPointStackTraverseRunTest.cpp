// KxPointStackTraverseRun: traverses through the ticked points computed whole (plane, height, spatial), the rest one
// by one, the reduction of the leg lengths.
//
// The observations and the reference solutions come from tests/data/pointstackruns/pointstack_runs_reference.py
// (numpy; see the README there): the plane traverse A - P1 - P2 - C with its misclosure shared by the rules of the
// traverse computation, Q polar from station R1, the height traverse A (100.000) - N1 - N2 - B (101.010) linear or
// quadratic. The grid lengths of the reduction come from PROJ (see ReducesLegLengthsAtTheirMidPoints).

#include "ptstack/KxPointStackTraverseRun.h"

#include "KxPointStackFixture.h"
#include "KxUtmTestDatum.h"
#include "api/KxDatum.h"
#include "app/KxCoreServices.h"
#include "points/KxPointArray.h"
#include "ptstack/KxPointStackCalc.h"
#include "ptstack/KxPointStackRuns.h"
#include "utilities/KxArrays.h"

#include <gtest/gtest.h>

#include <memory>

namespace kxpointstacktraverseruntest
{
constexpr double kTraverseTolerance = 1e-4; ///< m: the reference within 0.1 mm

/// A project, its observations and the model with both runs; the stations are added before Start.
struct TraverseFixture
{
    KxPointStackProject project;
    KxGeoFacade geo{project};
    KxRecordingFeedback feedback;
    KxRecordingReports reports;
    KxMultiPtMerge merge{project, feedback};
    std::unique_ptr<KxPointStackCalc> calc;
    std::unique_ptr<KxPointStackRuns> runs;
    std::unique_ptr<KxPointStackTraverseRun> run;

    void Station(const char* name, const QList<KxObsTarget>& targets)
    {
        geo.ReplaceObsStation(-1, KxObsStationRecord{QString::fromLatin1(name), QString(), targets}, -1, 0);
    }
    static KxObsTarget Target(const char* name, const char* what, double distance, double direction, double rise = 0)
    {
        return KxPointStackFixture::Target(QString::fromLatin1(name), what, distance, direction, rise);
    }
    /// The model over the project in the mode, the rows ticked by what they lack.
    void Start(int mode, int reduce = 0)
    {
        calc = std::make_unique<KxPointStackCalc>(project, geo, merge, &reports, KxCoreServices::Get(), feedback);
        calc->Build(false);
        calc->mode = mode;
        calc->reduce = reduce;
        calc->CheckComputable();
        runs = std::make_unique<KxPointStackRuns>(*calc);
        run = std::make_unique<KxPointStackTraverseRun>(*calc, *runs);
    }
    std::array<double, 3> At(const char* name, std::uint32_t* validity = nullptr)
    {
        return KxPointStackFixture::Coordinates(calc->Working(), QString::fromLatin1(name), validity);
    }
    std::uint64_t Origin(const char* name)
    {
        KxPointArray& w = calc->Working();
        tagPTITEM item;
        const QString n = QString::fromLatin1(name);
        for (qsizetype i = 0; i < n.size(); ++i)
            item.name[i] = n[i].unicode();
        w.GetPoint(w.GetIndex(item.name), &item);
        return item.userSlots[0];
    }
    bool Ticked(const char* name) const { return calc->Rows().at(calc->RowOf(QString::fromLatin1(name))).ticked; }
    qsizetype Loads(const char* name) const { return reports.log.count(QStringLiteral("Load %1 0").arg(name)); }
    /// The sequence of the names as the traverse search gives it (category numbers + 1).
    KxUIntArray Sequence(const QStringList& names) const
    {
        KxUIntArray sequence;
        for (const QString& name : names)
            sequence.Add(std::uint64_t(geo.GetPointIndex(name) + 1));
        return sequence;
    }

    /// The plane traverse A - P1 - P2 - C between the given A and C, oriented at A on R1 and at C on R2 (with
    /// `heights` also height differences and given heights); Q polar from station R1, oriented on A. Without
    /// heights P1 is in the project with a height only.
    void PlaneTraverse(bool heights = false, bool withLegP1P2 = true)
    {
        const char* what = heights ? "drh" : "dr";
        project.Add(QStringLiteral("R1"), 3, 1000.0, 2000.0, 0);
        project.Add(QStringLiteral("A"), heights ? 7 : 3, 1100.0, 1500.0, 300.0);
        project.Add(QStringLiteral("C"), heights ? 7 : 3, 1480.0, 1610.0, 320.0);
        project.Add(QStringLiteral("R2"), 3, 1600.0, 2100.0, 0);
        if (!heights) project.Add(QStringLiteral("P1"), 4, 1e100, 1e100, 250.0);
        const char* p1p2 = withLegP1P2 ? what : "r";
        Station("A", {Target("R1", "r", 0, 375.08780836), Target("P1", what, 143.182211, 60.12646603, 1.5)});
        Station("P1",
                {Target("A", what, 143.180211, 122.47206605, -1.5), Target("P2", p1p2, 264.004576, 377.36071642, 8.0)});
        Station("P2",
                {Target("P1", p1p2, 264.006576, 26.85951644, -8.0), Target("C", what, 160.321195, 103.47290486, 10.5)});
        Station("C", {Target("P2", what, 160.315195, 126.27370488, -10.5), Target("R2", "r", 0, 337.58976123)});
        Station("R1", {Target("A", "dr", 509.901951, 365.23340834), Target("Q", "dr", 304.138127, 367.28630864)});
    }
    /// The levelling A (100.000) - N1 - N2 - B (101.010) over 50, 100 and 50 m; `measured` per leg: a measured
    /// horizontal distance, else the levelling sight length.
    void HeightTraverse(const std::array<bool, 3>& measured, bool endHeight = true)
    {
        project.Add(QStringLiteral("A"), 7, 0, 0, 100.000);
        project.Add(QStringLiteral("B"), endHeight ? 7 : 3, 200, 0, 101.010);
        auto leg = [&](int i, const char* to, double length, double rise) {
            return measured[i] ? Target(to, "dh", length, 0, rise)
                               : KxPointStackFixture::Levelled(QString::fromLatin1(to), length, rise);
        };
        Station("A", {leg(0, "N1", 50, 0.300)});
        Station("N1", {leg(1, "N2", 100, 0.400)});
        Station("N2", {leg(2, "B", 50, 0.300)});
    }
};
} // namespace kxpointstacktraverseruntest

using kxpointstacktraverseruntest::kTraverseTolerance;
using kxpointstacktraverseruntest::TraverseFixture;

TEST(KxPointStackTraverseRun, TraverseComputedWholeThenTheRestOneByOne)
{
    TraverseFixture f;
    f.PlaneTraverse();
    f.Start(KxPointStackCalc::kModePosition);
    ASSERT_TRUE(f.Ticked("P1") && f.Ticked("P2") && f.Ticked("Q"));
    f.run->CalcTraverses();

    struct Expected
    {
        const char* name;
        double east, north;
    };
    const Expected expected[] = {{"P1", 1230.0027031872, 1560.0003269251},
                                 {"P2", 1469.9992924327, 1449.9952981728},
                                 {"Q", 1049.9999998576, 1699.9999994845}};
    for (const Expected& e : expected) {
        std::uint32_t validity = 0;
        const auto p = f.At(e.name, &validity);
        EXPECT_EQ(validity & 3, 3u) << e.name;
        EXPECT_NEAR(p[0], e.east, kTraverseTolerance) << e.name;
        EXPECT_NEAR(p[1], e.north, kTraverseTolerance) << e.name;
        EXPECT_FALSE(f.Ticked(e.name)) << e.name;
        EXPECT_EQ(f.Origin(e.name), KxMultiPtMerge::kAdjusted) << e.name;
    }
    // The inner point that was in the project with a height keeps it; the given ends keep their coordinates.
    std::uint32_t validity = 0;
    EXPECT_DOUBLE_EQ(f.At("P1", &validity)[2], 250.0);
    EXPECT_EQ(validity, 7u);
    EXPECT_DOUBLE_EQ(f.At("C")[0], 1480.0);
    EXPECT_DOUBLE_EQ(f.At("A")[1], 1500.0);
    EXPECT_EQ(f.calc->positionWritten, 1);
    EXPECT_FALSE(f.calc->Rows().at(f.calc->RowOf(QStringLiteral("P2"))).east.isEmpty());
    EXPECT_EQ(f.Loads("Geo.Traverse4"), 1);
}

TEST(KxPointStackTraverseRun, HeightTraverseDistributesByTheLastLegWithALength)
{
    struct Case
    {
        std::array<bool, 3> measured;
        double n1, n2; ///< linear 100.3025 / 100.7075, quadratic 100.30166... / 100.70833...
    };
    const Case cases[] = {{{false, false, false}, 100.3025000000, 100.7075000000},
                          {{true, true, true}, 100.3016666667, 100.7083333333},
                          {{true, true, false}, 100.3025000000, 100.7075000000},
                          {{false, false, true}, 100.3016666667, 100.7083333333}};
    for (const Case& c : cases) {
        TraverseFixture f;
        f.HeightTraverse(c.measured);
        f.Start(KxPointStackCalc::kModeHeight);
        f.run->CalcTraverses();
        EXPECT_NEAR(f.At("N1")[2], c.n1, 1e-9) << c.measured[2];
        EXPECT_NEAR(f.At("N2")[2], c.n2, 1e-9) << c.measured[2];
        EXPECT_FALSE(f.Ticked("N1"));
        EXPECT_EQ(f.calc->heightWritten, 1);
        EXPECT_EQ(f.Loads("Geo.Traverse8"), 1);
    }
}

TEST(KxPointStackTraverseRun, WithReduceOnlyTheSpatialTraverseIsListedTwice)
{
    struct Case
    {
        int mode, reduce;
        qsizetype lists; ///< "Geo.Traverse4" loaded
    };
    const Case cases[] = {{KxPointStackCalc::kModePosition, 0, 1},
                          {KxPointStackCalc::kModePosition, 1, 1},
                          {KxPointStackCalc::kModeBoth, 0, 1},
                          {KxPointStackCalc::kModeBoth, 1, 2}};
    for (const Case& c : cases) {
        TraverseFixture f;
        f.PlaneTraverse(true);
        f.Start(c.mode, c.reduce);
        f.run->CalcTraverses();
        EXPECT_EQ(f.Loads("Geo.Traverse4"), c.lists) << c.mode << c.reduce;
        std::uint32_t validity = 0;
        const auto p2 = f.At("P2", &validity);
        EXPECT_NEAR(p2[1], 1449.9952981728, kTraverseTolerance);
        if (c.mode == KxPointStackCalc::kModeBoth) {
            EXPECT_EQ(validity, 7u);
            EXPECT_FALSE(f.Ticked("P2"));
        }
    }
}

TEST(KxPointStackTraverseRun, ATraverseThatCannotBeComputedFilesNothing)
{
    // The leg P1 - P2 has directions only: it enters with 100 m and no distance, and the plane traverse refuses it.
    TraverseFixture f;
    f.PlaneTraverse(false, false);
    f.Start(KxPointStackCalc::kModePosition);
    const std::int64_t before = f.calc->Working().GetCount();
    EXPECT_FALSE(f.run->CalcTraverse(f.Sequence({"A", "P1", "P2", "C"}), false));
    EXPECT_EQ(f.calc->Working().GetCount(), before);
    EXPECT_TRUE(f.Ticked("P1"));
    EXPECT_TRUE(f.Ticked("P2"));
    EXPECT_EQ(f.calc->positionWritten, 0);
}

TEST(KxPointStackTraverseRun, TheRunEndsAtAPointThatCannotBeComputed)
{
    // X has a single direction from R2: it can neither lie on a traverse nor be computed alone.
    TraverseFixture f;
    f.PlaneTraverse();
    f.Station("R2", {TraverseFixture::Target("X", "r", 0, 12.0)});
    f.Start(KxPointStackCalc::kModePosition);
    ASSERT_TRUE(f.Ticked("X"));
    f.run->CalcTraverses();
    EXPECT_TRUE(f.Ticked("X"));
    std::uint32_t validity = 0;
    f.At("X", &validity);
    EXPECT_EQ(validity, 0u);
    EXPECT_FALSE(f.Ticked("P2"));
    EXPECT_FALSE(f.Ticked("Q"));
}

TEST(KxPointStackTraverseRun, ALineHangingFromOneEndIsNoTraverse)
{
    // B has no height: the height search hands back its attempt A - N1 - N2 - B, which must not be computed.
    TraverseFixture f;
    f.HeightTraverse({false, false, false}, false);
    f.Start(KxPointStackCalc::kModeHeight);
    EXPECT_FALSE(f.run->CalcTraverse(f.Sequence({"A", "N1", "N2", "B"}), false));
    f.run->CalcTraverses();
    EXPECT_EQ(f.Loads("Geo.Traverse8"), 0);
}

// The grid length of a measured horizontal distance s at the mid-point of its leg and the reduction height H:
// s·k - s·H / (R + H) with R = 6 371 000 m and the point scale k of UTM zone 32 (GRS 80) at the mid-point
// E 612 050, N 5 500 025 (zone prefix 32 in the project's east):
//   echo "49.6423648853 10.5520274914" | TransverseMercatorProj -l 9 -k 0.9996 -e 6378137 1/298.257222101 -p 12
//   -> 112050.0000005883 5500025.0000031441 1.1827941674077034 0.9997542141269952
// (the geographic position from: echo "612050 5500025" | invproj -f "%.10f" +proj=utm +zone=32 +ellps=GRS80).
// s = 111.803399 gives 111.7704794 with H = 310 (the mean of the end heights 300 and 320) and 111.7680229 with the
// site level H = 450 when neither end has a height.
TEST(KxPointStackTraverseRun, ReducesLegLengthsAtTheirMidPoints)
{
    struct Case
    {
        bool endHeights;
        double reduced;
    };
    for (const Case c : {Case{true, 111.7704794}, Case{false, 111.7680229}}) {
        TraverseFixture f;
        KxDatum datum(&f.project);
        ASSERT_TRUE(SetUtmTestDatum(datum));
        datum.SetSiteLevel(450.0);
        f.project.datum = &datum;
        f.Start(KxPointStackCalc::kModePosition);
        KxTraversePoints points =
            KxTraversePoints::Named({QStringLiteral("A"), QStringLiteral("M"), QStringLiteral("C")});
        points.east = {32612000.0, 32612100.0, 32612200.0};
        points.north = {5500000.0, 5500050.0, 5500020.0};
        points.height = {300.0, 0.0, 320.0};
        points.given = {c.endHeights ? 7 : 3, 0, c.endHeights ? 7 : 3};
        KxTraverseObs obs = KxTraverseObs::Empty(3);
        obs.flags = {kTravHasDistance | kTravHasAngle, kTravHasAngle, kTravHasAngle};
        obs.distances = {111.803399, 100.0, 0.0};
        f.run->ReduceTraverseDistances(points, obs);
        EXPECT_NEAR(obs.distances[0], c.reduced, kTraverseTolerance) << c.endHeights;
        EXPECT_DOUBLE_EQ(obs.distances[1], 100.0) << "a leg without a measured distance keeps its length";
    }
}
