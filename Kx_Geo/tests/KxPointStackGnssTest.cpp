// The point stack over the project's GNSS baselines: the engine loads the baselines of the point being computed
// (local differences through the project's reference system, with the geoid flag as differences of heights above
// the geoid), and the polar run of a GNSS station adds each baseline's local differences to the station. The
// project is ETRS89/UTM 32 with a plane geoid; the baselines are differences of geocentric coordinates that PROJ's
// cct gave (tests/data/pointstackgnss/pointstack_gnss_reference.py), and the expected heights come from the same
// script.

#include "KxPointStackFixture.h"
#include "api/KxDatum.h"
#include "gps/KxGpsData.h"
#include "points/KxPointArray.h"
#include "ptcalc/KxMultiPtMerge.h"
#include "ptstack/KxPointStackCalc.h"
#include "ptstack/KxPointStackLocalRun.h"
#include "ptstack/KxPointStackRuns.h"
#include "ptstack/KxPointStackTraverseRun.h"
#include "utilities/KxArrays.h"

#include <gtest/gtest.h>

#include <array>

namespace kxpointstackgnsstest
{
constexpr double kZone = 32e6;
constexpr double kMillimetre = 1e-3;

/// The points: east (without the zone number), north, height above the geoid (m), and their geocentric
/// coordinates by cct.
struct Point
{
    const char* name;
    double e, n, h, x, y, z;
};
const Point kPoints[] = {
    {"A", 500000.000, 5700000.000, 100.000, 3933952.100011, 623076.801624, 4965094.524014},
    {"B", 502345.678, 5701234.567, 120.500, 3932643.390928, 625245.452242, 4965880.015896},
    {"G1", 501200.250, 5700850.125, 110.250, 3933113.591729, 624159.722428, 4965632.521894},
    {"G2", 499100.500, 5699300.750, 95.125, 3934630.108047, 622273.090496, 4964654.606991},
    {"T1", 500800.000, 5700400.000, 105.500, 3933521.189703, 623818.867696, 4965348.223453},
    {"T2", 501600.000, 5700900.000, 112.750, 3933013.993699, 624548.853137, 4965665.529810},
};
/// Heights the runs must give (the script's last three lines).
constexpr double kG1WithoutGeoid = 110.257398;
constexpr double kG2PolarFromA = 95.021065;

const Point& PointOf(const char* name)
{
    for (const Point& p : kPoints)
        if (QString::fromLatin1(p.name) == QString::fromLatin1(name)) return p;
    return kPoints[0];
}

/// N = 47 m rising 0.1 mm per metre eastwards and 0.02 mm per metre northwards.
double PlaneGeoid(double east, double north)
{
    return 47 + 1e-4 * (east - kZone - 500000) + 2e-5 * (north - 5700000);
}

KxGpsTarget Baseline(const char* from, const char* to)
{
    const Point& a = PointOf(from);
    const Point& b = PointOf(to);
    KxGpsTarget t;
    t.name = QString::fromLatin1(to);
    t.flags = kxGpsVector | kxGpsSigmas;
    t.d[0] = b.x - a.x;
    t.d[1] = b.y - a.y;
    t.d[2] = b.z - a.z;
    t.s[0] = t.s[1] = t.s[2] = 0.003;
    return t;
}

/// A and B given in the project; baselines A -> G1, A -> G2, A -> T1 from station A (its WGS position known),
/// B -> G1, and the traverse legs T1 -> T2, T2 -> B; the network build stands in with the geocentric coordinates
/// of the script.
struct GnssProject
{
    KxDatum datum;
    KxPointStackFixture f{0};
    GnssProject()
    {
        datum.SetDefinition(QStringLiteral("ETRS89|14|0.000|0.000|0.000|0.0000|0.0000|0.0000|0.0000|1|0.999600000|"
                                           "9.000000000|6.000000000|32500000.000|0.000||0.000|0.000|6371000|0.13|"),
                            QStringLiteral("1|WGS84|"));
        datum.SetGeoidModel(PlaneGeoid);
        f.project.datum = &datum;
        f.project.store.Empty();
        for (const char* name : {"A", "B"}) {
            const Point& p = PointOf(name);
            const QString text = QString::fromLatin1(name);
            f.project.store.AddPoint(reinterpret_cast<const char16_t*>(text.utf16()), 7, kZone + p.e, p.n, p.h,
                                     nullptr, nullptr, -1, nullptr, 1);
        }
        KxGpsData* gps = f.geo.GetGpsData(1);
        gps->SetWgsNetBuilder([](const KxGpsData&, bool, int, KxGpsData::WgsPositions& out) {
            for (const Point& p : kPoints)
                out.insert(QString::fromLatin1(p.name), {p.x, p.y, p.z});
            return true;
        });
        const Point& a = PointOf("A");
        KxGpsStation stationA(gps->GetPoints(), {QStringLiteral("A"), {}, 7, a.x, a.y, a.z});
        stationA.InsertTarget(0, Baseline("A", "G1"));
        stationA.InsertTarget(1, Baseline("A", "G2"));
        stationA.InsertTarget(2, Baseline("A", "T1"));
        EXPECT_TRUE(gps->AddStation(stationA));
        for (const auto& [from, to] : {std::pair{"B", "G1"}, std::pair{"T1", "T2"}, std::pair{"T2", "B"}}) {
            KxGpsStation station(gps->GetPoints(), {QString::fromLatin1(from), {}, 0, 0, 0, 0});
            station.InsertTarget(0, Baseline(from, to));
            EXPECT_TRUE(gps->AddStation(station));
        }
    }
    std::unique_ptr<KxPointStackCalc> MakeCalc()
    {
        std::unique_ptr<KxPointStackCalc> calc = f.MakeCalc(false);
        calc->Build(true);
        return calc;
    }
};

std::int64_t IndexOf(KxPointArray& points, const QString& name)
{
    return points.GetIndex(reinterpret_cast<const char16_t*>(name.utf16()));
}

void TickOnly(KxPointStackCalc& calc, const QStringList& names)
{
    for (KxPointStackCalc::Row& row : calc.Rows())
        row.ticked = names.contains(row.name);
}

/// The point in the working array has all three components at the values (m).
void ExpectPoint(KxPointStackCalc& calc, const QString& name, double x, double y, double z)
{
    std::uint32_t validity = 0;
    const std::array<double, 3> p = KxPointStackFixture::Coordinates(calc.Working(), name, &validity);
    EXPECT_EQ(validity & 7, 7u) << qPrintable(name);
    EXPECT_NEAR(p[0], x, kMillimetre) << qPrintable(name);
    EXPECT_NEAR(p[1], y, kMillimetre) << qPrintable(name);
    EXPECT_NEAR(p[2], z, kMillimetre) << qPrintable(name);
}
} // namespace kxpointstackgnsstest

namespace kxpointstackgnsstest
{
/// The rows come from the GNSS data; G1 from the baselines of A and B lands on its own east and north, its
/// height above the geoid with the geoid flag and, without it, at the mean of the ellipsoidal differences added
/// to the heights above the geoid of A and B.
TEST(KxPointStackGnss, OnePointFromTheBaselinesOfTwoStationsWithAndWithoutTheGeoid)
{
    const struct
    {
        int geoid;
        double height;
    } cases[] = {{1, PointOf("G1").h}, {0, kG1WithoutGeoid}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.geoid);
        GnssProject p;
        const std::unique_ptr<KxPointStackCalc> calc = p.MakeCalc();
        ASSERT_TRUE(calc->UsesGnss());
        ASSERT_GE(calc->RowOf(QStringLiteral("G1")), 0);
        calc->mode = KxPointStackCalc::kModeBoth;
        calc->geoid = c.geoid;
        calc->UpdateMergeMode();
        KxPointStackRuns runs(*calc);
        ASSERT_TRUE(runs.CalcOnePoint(calc->Working(), QStringLiteral("G1"), calc->RowOf(QStringLiteral("G1")), true,
                                      nullptr));
        ExpectPoint(*calc, QStringLiteral("G1"), kZone + PointOf("G1").e, PointOf("G1").n, c.height);
    }
}

/// Without GNSS data in use the engine gets no baseline: the point cannot be computed.
TEST(KxPointStackGnss, WithoutTheGnssDataThePointHasNoObservation)
{
    GnssProject p;
    const std::unique_ptr<KxPointStackCalc> calc = p.f.MakeCalc(false);
    calc->Build(false);
    EXPECT_FALSE(calc->UsesGnss());
    EXPECT_FALSE(*calc->Gnss());
    calc->mode = KxPointStackCalc::kModeBoth;
    calc->UpdateMergeMode();
    KxPointStackRuns runs(*calc);
    EXPECT_FALSE(runs.CalcOnePoint(calc->Working(), QStringLiteral("G1"), -1, false, nullptr));
}

/// The polar run of station A computes the ticked G2 alone from its baseline (ellipsoidal differences at A's WGS
/// position), files it with A as origin and lists the station and the point; the unticked G1 stays as it was.
TEST(KxPointStackGnss, PolarRunOfAGnssStationAddsTheBaselineToTheStation)
{
    GnssProject p;
    const std::unique_ptr<KxPointStackCalc> calc = p.MakeCalc();
    calc->mode = KxPointStackCalc::kModeBoth;
    calc->UpdateMergeMode();
    TickOnly(*calc, {QStringLiteral("G2")});
    KxPointStackRuns runs(*calc);
    EXPECT_EQ(runs.CalcPolarStacks(), 1);
    ExpectPoint(*calc, QStringLiteral("G2"), kZone + PointOf("G2").e, PointOf("G2").n, kG2PolarFromA);
    const std::int64_t index = IndexOf(calc->Working(), QStringLiteral("G2"));
    tagPTITEM item;
    calc->Working().GetPoint(index, &item);
    EXPECT_EQ(item.userSlots[0], 1u) << "station A, the first of the GNSS data";
    EXPECT_LT(IndexOf(calc->Working(), QStringLiteral("G1")), 0);
    const QStringList& log = p.f.reports.log;
    EXPECT_TRUE(log.contains(QStringLiteral("Load Geo.CalcPolarStack4 0")));
    EXPECT_TRUE(log.contains(QStringLiteral("$NAMES=A")));
    EXPECT_TRUE(log.contains(QStringLiteral("Load Geo.CalcPolarStack5 0")));
    EXPECT_TRUE(log.contains(QStringLiteral("$NAME=G2")));
    EXPECT_FALSE(calc->Rows()[calc->RowOf(QStringLiteral("G2"))].ticked);
}

/// In height mode a GNSS station needs a known height among its points: with the heights of A and B dropped from
/// the working array no station qualifies and nothing is computed.
TEST(KxPointStackGnss, PolarRunSkipsStationsWithoutAKnownHeight)
{
    GnssProject p;
    const std::unique_ptr<KxPointStackCalc> calc = p.MakeCalc();
    calc->mode = KxPointStackCalc::kModeHeight;
    calc->UpdateMergeMode();
    TickOnly(*calc, {QStringLiteral("G1")});
    for (const char* name : {"A", "B"}) {
        const double xyz[3] = {kZone + PointOf(name).e, PointOf(name).n, 0};
        calc->Working().SetPointPos(IndexOf(calc->Working(), QString::fromLatin1(name)), xyz, 3);
    }
    KxPointStackRuns runs(*calc);
    EXPECT_EQ(runs.CalcGnssStations(), 0);
    EXPECT_LT(IndexOf(calc->Working(), QStringLiteral("G1")), 0);
}

/// The traverse run finds the chain of baselines A - T1 - T2 - B among the ticked points and computes it as a GNSS
/// traverse: the inner points come out at their places and heights above the geoid (the legs close exactly).
TEST(KxPointStackGnss, TraverseRunComputesTheChainOfBaselines)
{
    GnssProject p;
    const std::unique_ptr<KxPointStackCalc> calc = p.MakeCalc();
    calc->mode = KxPointStackCalc::kModeBoth;
    calc->geoid = 1;
    calc->UpdateMergeMode();
    TickOnly(*calc, {QStringLiteral("T1"), QStringLiteral("T2")});
    KxIntArray candidates;
    calc->TickedKeys(candidates);
    KxUIntArray sequence;
    ASSERT_EQ(p.f.geo.SeekTraverse(calc->Working(), 7, candidates, sequence, 1), 4);
    KxPointStackRuns runs(*calc);
    KxPointStackTraverseRun traverses(*calc, runs);
    traverses.CalcTraverses();
    for (const char* name : {"T1", "T2"})
        ExpectPoint(*calc, QString::fromLatin1(name), kZone + PointOf(name).e, PointOf(name).n, PointOf(name).h);
    EXPECT_EQ(calc->TickedCount(), 0);
}

/// The one-by-one run chooses its next point from the baselines too: in a project of GNSS data alone it computes
/// both ticked points, each at its place and height above the geoid.
TEST(KxPointStackGnss, OneByOneRunChoosesAmongThePointsOfTheBaselines)
{
    GnssProject p;
    const std::unique_ptr<KxPointStackCalc> calc = p.MakeCalc();
    calc->mode = KxPointStackCalc::kModeBoth;
    calc->UpdateMergeMode();
    TickOnly(*calc, {QStringLiteral("G1"), QStringLiteral("G2")});
    KxPointStackRuns runs(*calc);
    EXPECT_EQ(runs.CalcIndividually(), 2);
    for (const char* name : {"G1", "G2"})
        ExpectPoint(*calc, QString::fromLatin1(name), kZone + PointOf(name).e, PointOf(name).n, PointOf(name).h);
}

/// The local system's names take the GNSS stations with a baseline to a ticked point and the given rovers of the
/// stations taken: with T2 ticked, station T1 (baseline T1 -> T2) joins, and B as the given rover of T2; A, whose
/// baselines reach no name of the set, stays out.
TEST(KxPointStackGnss, TheLocalSystemTakesTheGnssStationsOfTheTickedPoints)
{
    GnssProject p;
    const std::unique_ptr<KxPointStackCalc> calc = p.MakeCalc();
    calc->mode = KxPointStackCalc::kModePosition;
    calc->UpdateMergeMode();
    TickOnly(*calc, {QStringLiteral("T2")});
    KxPointStackRuns runs(*calc);
    const KxPointStackLocalRun local(*calc, runs);
    EXPECT_EQ(local.CollectNames(), (QStringList{QStringLiteral("B"), QStringLiteral("T1"), QStringLiteral("T2")}));
}
} // namespace kxpointstackgnsstest
