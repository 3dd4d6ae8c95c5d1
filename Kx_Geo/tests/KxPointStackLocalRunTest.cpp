// KxPointStackLocalRun: the point stack in a local system - the datum, the local computation, the fit onto the given
// points (and its refusal), local-only mode and the polar stacks of a single station.
//
// The observations and the reference solutions come from tests/data/pointstackruns/pointstack_runs_reference.py
// (numpy; see the README there): the true coordinates of the network S1, S2, N1, N2, G1, G2, G3, the given points with
// a few millimetres of error, the similarity of the true onto the given coordinates (numpy.linalg.lstsq) applied to
// the new points, and for local-only mode the similarity that puts S1 at 10000 / 50000 and S2 100 m east of it.

#include "ptstack/KxPointStackLocalRun.h"

#include "KxObsListFiles.h"
#include "KxPointStackFixture.h"
#include "app/KxCoreServices.h"
#include "points/KxPointArray.h"
#include "ptstack/KxPointStackCalc.h"
#include "ptstack/KxPointStackRuns.h"

#include <QHash>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <memory>
#include <span>

namespace kxpointstacklocalruntest
{
constexpr double kLocalTolerance = 1e-4; ///< m: the reference within 0.1 mm

/// A point (m).
struct LocalPoint
{
    const char* name;
    double x, y;
};

/// The given points with their errors.
const LocalPoint kLocalGiven[] = {
    {"G1", 5000.0040, 2999.9970}, {"G2", 5249.9980, 3080.0050}, {"G3", 5180.0030, 2790.0010}};
/// Their given heights (with errors of 6, -4 and 1 mm) and the true heights of the others (m).
const double kGivenHeights[] = {310.006, 304.996, 312.001};
double TrueHeight(const QString& name)
{
    static const QHash<QString, double> heights{{"G1", 310.0}, {"G2", 305.0}, {"G3", 312.0}, {"S1", 300.0},
                                                {"S2", 302.0}, {"N1", 307.0}, {"N2", 304.0}};
    return heights.value(name);
}

struct Obs
{
    const char* station;
    const char* target;
    double hz, d; ///< gon, m
};
/// S1 and S2 with distances and directions to each other, to the given points and to N1 and N2 (exact values).
const Obs kNetwork[] = {{"S1", "S2", 81.43131580, 104.403065},  {"S1", "G1", 292.39332354, 111.803399},
                        {"S1", "G2", 17.41617419, 198.494332},  {"S1", "N1", 7.10501232, 78.102497},
                        {"S1", "N2", 101.42677058, 158.113883}, {"S2", "S1", 66.56711582, 104.403065},
                        {"S2", "G3", 357.73035809, 131.529464}, {"S2", "N1", 115.72950656, 102.956301},
                        {"S2", "N2", 318.49567645, 67.082039},  {"S2", "G2", 167.29464959, 167.630546}};

/// Directions only among S1, S2, N1 and N2; S2 observes S1 last.
const Obs kDirections[] = {{"S1", "S2", 81.43131580, 0},  {"S1", "N1", 7.10501232, 0},   {"S1", "N2", 101.42677058, 0},
                           {"S2", "N1", 115.72950656, 0}, {"S2", "N2", 318.49567645, 0}, {"S2", "S1", 66.56711582, 0}};

struct LocalFixture
{
    KxPointStackProject project;
    KxGeoFacade geo{project};
    KxRecordingFeedback feedback;
    KxRecordingReports reports;
    KxMultiPtMerge merge{project, feedback};
    std::unique_ptr<KxPointStackCalc> calc;
    std::unique_ptr<KxPointStackRuns> runs;
    std::unique_ptr<KxPointStackLocalRun> run;

    /// The network's stations (with `heights` also the exact height differences, except between S1 and S2 and from
    /// S2 without `heightsAtS2`); `distances` false: the directions among S1, S2, N1 and N2 alone.
    void Network(bool distances = true, bool heights = false, bool heightsAtS2 = true)
    {
        for (const char* station : {"S1", "S2"}) {
            QList<KxObsTarget> targets;
            for (const Obs& o : distances ? std::span<const Obs>(kNetwork) : std::span<const Obs>(kDirections))
                if (QLatin1String(o.station) == QLatin1String(station)) {
                    const bool atS2 = QLatin1String(o.station) == QLatin1String("S2") ||
                                      QLatin1String(o.target) == QLatin1String("S2");
                    const char* what = !distances ? "r" : heights && (heightsAtS2 || !atS2) ? "drh" : "dr";
                    const QString target = QString::fromLatin1(o.target);
                    const double rise = TrueHeight(target) - TrueHeight(QString::fromLatin1(station));
                    targets << KxPointStackFixture::Target(target, what, o.d, o.hz, rise);
                }
            geo.ReplaceObsStation(-1, KxObsStationRecord{QString::fromLatin1(station), QString(), targets}, -1, 0);
        }
    }
    void Given(int count = 3, bool heights = false)
    {
        for (int i = 0; i < count; ++i)
            project.Add(QString::fromLatin1(kLocalGiven[i].name), heights ? 7 : 3, kLocalGiven[i].x, kLocalGiven[i].y,
                        kGivenHeights[i]);
    }
    void Start(int localOnly = 0, int mode = KxPointStackCalc::kModePosition)
    {
        calc = std::make_unique<KxPointStackCalc>(project, geo, merge, &reports, KxCoreServices::Get(), feedback);
        calc->Build(false);
        calc->mode = mode;
        calc->localOnly = localOnly;
        calc->CheckComputable();
        runs = std::make_unique<KxPointStackRuns>(*calc);
        run = std::make_unique<KxPointStackLocalRun>(*calc, *runs);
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
    bool Logged(const QString& line) const { return reports.log.contains(line); }
    /// The value the fit list ("Geo.CalcPointLocal2") set for the field in the row of the named point, empty when
    /// none.
    QString RowValue(const char* name, const QString& field) const
    {
        const qsizetype fit = reports.log.indexOf(QStringLiteral("Load Geo.CalcPointLocal2 0"));
        const qsizetype start = fit < 0 ? -1 : reports.log.indexOf(QStringLiteral("$NAME=%1").arg(name), fit);
        for (qsizetype i = start; start >= 0 && i < reports.log.size(); ++i)
            if (reports.log[i].startsWith(field + u'=')) return reports.log[i].mid(field.size() + 1);
        return QString();
    }
};
} // namespace kxpointstacklocalruntest

using kxpointstacklocalruntest::kGivenHeights;
using kxpointstacklocalruntest::kLocalGiven;
using kxpointstacklocalruntest::kLocalTolerance;
using kxpointstacklocalruntest::LocalFixture;
using kxpointstacklocalruntest::LocalPoint;

TEST(KxPointStackLocalRun, LocalNetworkFittedOntoTheGivenPoints)
{
    struct Expected
    {
        const char* name;
        double x, y, z; ///< z: the height after the fit (position and height)
    };
    const Expected expected[] = {{"S1", 5100.0019987201, 2950.0001578498, 300.0010000000},
                                 {"S2", 5200.0021463311, 2920.0023084471, 302.0010000000},
                                 {"N1", 5150.0005622867, 3010.0008907850, 307.0010000000},
                                 {"N2", 5230.0032175768, 2860.0031864334, 304.0010000000}};
    for (const bool heights : {false, true}) {
        LocalFixture f;
        f.Given(3, heights);
        f.Network(true, heights);
        f.Start(0, heights ? KxPointStackCalc::kModeBoth : KxPointStackCalc::kModePosition);
        f.run->CalcLocalSystem();
        for (const Expected& e : expected) {
            std::uint32_t validity = 0;
            const auto p = f.At(e.name, &validity);
            EXPECT_EQ(validity, heights ? 7u : 3u) << e.name;
            EXPECT_NEAR(p[0], e.x, kLocalTolerance) << e.name;
            EXPECT_NEAR(p[1], e.y, kLocalTolerance) << e.name;
            if (heights) {
                EXPECT_NEAR(p[2], e.z, kLocalTolerance) << e.name;
            }
            EXPECT_FALSE(f.Ticked(e.name)) << e.name;
        }
        // The datum points (S1, S2) get origin 0, the points new to the working array -1; the given points keep
        // their coordinates, and their rows of the fit list show the residuals.
        EXPECT_EQ(f.Origin("S1"), 0u);
        EXPECT_EQ(f.Origin("N1"), KxMultiPtMerge::kAdjusted);
        for (int i = 0; i < 3; ++i) {
            const auto p = f.At(kLocalGiven[i].name);
            EXPECT_DOUBLE_EQ(p[0], kLocalGiven[i].x) << kLocalGiven[i].name;
            EXPECT_DOUBLE_EQ(p[1], kLocalGiven[i].y) << kLocalGiven[i].name;
            if (heights) {
                EXPECT_DOUBLE_EQ(p[2], kGivenHeights[i]) << kLocalGiven[i].name;
            }
        }
        EXPECT_NEAR(f.RowValue("G1", QStringLiteral("EDIFF")).toDouble(), 0.0025516212, kLocalTolerance);
        EXPECT_NEAR(f.RowValue("G2", QStringLiteral("NDIFF")).toDouble(), 0.0024151024, kLocalTolerance);
        EXPECT_EQ(f.RowValue("G1", QStringLiteral("HDIFF")).isEmpty(), !heights);
        if (heights) {
            EXPECT_NEAR(f.RowValue("G1", QStringLiteral("HDIFF")).toDouble(), 0.005, kLocalTolerance);
        }
        EXPECT_TRUE(f.RowValue("N1", QStringLiteral("EDIFF")).isEmpty());
        EXPECT_TRUE(f.Logged(QStringLiteral("Load Geo.CalcPointLocal1 0")));
        EXPECT_TRUE(f.Logged(QStringLiteral("$NAME1=S1")));
        EXPECT_TRUE(f.Logged(QStringLiteral("$NAME2=S2")));
        EXPECT_TRUE(f.Logged(QStringLiteral("Load Geo.CalcPointLocal2 0")));
        EXPECT_TRUE(f.Logged(QStringLiteral("$ERROR=")));
        const qsizetype scale = f.reports.log.indexOf(QRegularExpression(QStringLiteral("SCALE=.*")));
        ASSERT_GE(scale, 0);
        EXPECT_NEAR(f.reports.log[scale].mid(6).toDouble(), 0.9999954354, 1e-8);
        EXPECT_EQ(f.calc->positionWritten, 1);
        EXPECT_EQ(f.calc->heightWritten, heights ? 1 : 0);
    }
}

TEST(KxPointStackLocalRun, ASecondDatumPointWithoutHeightGetsNone)
{
    // No height difference reaches S2: it is placed without height and keeps none; the others get theirs.
    LocalFixture f;
    f.Given(3, true);
    f.Network(true, true, false);
    f.Start(0, KxPointStackCalc::kModeBoth);
    f.run->CalcLocalSystem();
    std::uint32_t validity = 0;
    f.At("S2", &validity);
    EXPECT_EQ(validity, 3u);
    const auto n1 = f.At("N1", &validity);
    EXPECT_EQ(validity, 7u);
    EXPECT_NEAR(n1[2], 307.0010000000, kLocalTolerance);
}

TEST(KxPointStackLocalRun, ATickedPointThatWasNotComputedStaysTicked)
{
    // H1 is in the project with a height only and has a single direction from S1: it cannot be computed, so its
    // row keeps its tick although the point is in the working array.
    LocalFixture f;
    f.Given();
    f.Network();
    f.project.Add(QStringLiteral("H1"), 4, 1e100, 1e100, 280.0);
    f.geo.ReplaceObsStation(-1,
                            KxObsStationRecord{QStringLiteral("S1"),
                                               QString(),
                                               {KxPointStackFixture::Target(QStringLiteral("H1"), "r", 0, 250.0, 0)}},
                            -1, 0);
    f.Start();
    ASSERT_TRUE(f.Ticked("H1"));
    f.run->CalcLocalSystem();
    EXPECT_TRUE(f.Ticked("H1"));
    EXPECT_TRUE(f.calc->Rows().at(f.calc->RowOf(QStringLiteral("H1"))).east.isEmpty());
    EXPECT_FALSE(f.Ticked("N2"));
}

TEST(KxPointStackLocalRun, LocalOnlyWithoutDistancesPutsTheSecondDatumPoint100MetresEast)
{
    LocalFixture f;
    f.Network(false);
    f.Start(1);
    f.run->CalcLocalSystem();

    // No distance: the datum is the last pair scanned, S2 - S1, and S1 lies 100 m east of S2.
    const LocalPoint expected[] = {{"S2", 10000.0, 50000.0},
                                   {"S1", 10100.0, 50000.0},
                                   {"N1", 10070.6422018693, 49931.1926605858},
                                   {"N2", 9955.9633027289, 50046.7889908037}};
    for (const LocalPoint& e : expected) {
        const auto p = f.At(e.name);
        EXPECT_NEAR(p[0], e.x, kLocalTolerance) << e.name;
        EXPECT_NEAR(p[1], e.y, kLocalTolerance) << e.name;
        EXPECT_FALSE(f.Ticked(e.name)) << e.name;
    }
    EXPECT_TRUE(f.Logged(QStringLiteral("$NAME1=S2")));
    EXPECT_TRUE(f.Logged(QStringLiteral("$NAME2=S1")));
    EXPECT_TRUE(f.Logged(QStringLiteral("Load Geo.CalcPointLocal3 0")));
    EXPECT_FALSE(f.Logged(QStringLiteral("Load Geo.CalcPointLocal2 0")));
    const qsizetype listed = f.reports.log.indexOf(QStringLiteral("Load Geo.CalcPointLocal3 0"));
    for (qsizetype i = listed; i < f.reports.log.size(); ++i)
        EXPECT_FALSE(f.reports.log[i].startsWith(QStringLiteral("$NAME="))) << "no rows in local-only mode";
}

TEST(KxPointStackLocalRun, ARefusedFitFilesNothing)
{
    // One given point is too few for the plane fit: nothing is filed, the ticked points stay ticked.
    LocalFixture f;
    f.Given(1);
    f.Network();
    f.Start();
    f.run->CalcLocalSystem();
    EXPECT_EQ(f.calc->Working().GetCount(), 1);
    for (const char* name : {"S1", "S2", "N1", "N2", "G2", "G3"})
        EXPECT_TRUE(f.Ticked(name)) << name;
    EXPECT_FALSE(f.Logged(QStringLiteral("Load Geo.CalcPointLocal2 0")));
    EXPECT_EQ(f.calc->positionWritten, 0);
}

TEST(KxPointStackLocalRun, ASingleStationComputesItsTargetsAsAPolarStack)
{
    // S1 given with its given targets G1 and G2, N1 new: the datum S1 - G1 is fitted, then the polar stack of S1.
    LocalFixture f;
    f.project.Add(QStringLiteral("S1"), 3, 5100.0, 2950.0, 0);
    f.project.Add(QStringLiteral("G1"), 3, 5000.0, 3000.0, 0);
    f.project.Add(QStringLiteral("G2"), 3, 5250.0, 3080.0, 0);
    QList<KxObsTarget> targets;
    for (const char* target : {"G1", "G2", "N1"})
        for (const auto& o : kxpointstacklocalruntest::kNetwork)
            if (QLatin1String(o.station) == QLatin1String("S1") && QLatin1String(o.target) == QLatin1String(target))
                targets << KxPointStackFixture::Target(QString::fromLatin1(target), "dr", o.d, o.hz, 0);
    f.geo.ReplaceObsStation(-1, KxObsStationRecord{QStringLiteral("S1"), QString(), targets}, -1, 0);
    f.Start();
    ASSERT_TRUE(f.Ticked("N1"));
    f.run->CalcLocalSystem();
    EXPECT_TRUE(f.Logged(QStringLiteral("$NAME2=G1")));
    const auto n1 = f.At("N1");
    EXPECT_NEAR(n1[0], 5150.0, kLocalTolerance);
    EXPECT_NEAR(n1[1], 3010.0, kLocalTolerance);
    EXPECT_FALSE(f.Ticked("N1"));
}

TEST(KxPointStackLocalRun, TheDatumIsTheFirstStationWithALongEnoughDistance)
{
    // S1's only distance (0.4 mm) is no longer than 10 x the distance tolerance; S2's first distance is taken.
    LocalFixture f;
    f.geo.ReplaceObsStation(
        -1,
        KxObsStationRecord{QStringLiteral("S1"),
                           QString(),
                           {KxPointStackFixture::Target(QStringLiteral("X"), "r", 0, 10.0, 0),
                            KxPointStackFixture::Target(QStringLiteral("Y"), "dr", 0.0004, 20.0, 0)}},
        -1, 0);
    f.geo.ReplaceObsStation(-1,
                            KxObsStationRecord{QStringLiteral("S2"),
                                               QString(),
                                               {KxPointStackFixture::Target(QStringLiteral("Z"), "dr", 57.3, 30.0, 0),
                                                KxPointStackFixture::Target(QStringLiteral("Y"), "dr", 80.0, 40.0, 0)}},
                            -1, 0);
    f.Start(1);
    const QStringList names = f.run->CollectNames();
    EXPECT_EQ(names, (QStringList{"X", "Y", "Z", "S1", "S2"})) << "in the project's name order";
    const KxPointStackLocalRun::Datum datum = f.run->ChooseDatum(names);
    EXPECT_EQ(datum.station, QStringLiteral("S2"));
    EXPECT_EQ(datum.target, QStringLiteral("Z"));
    EXPECT_DOUBLE_EQ(datum.base, 57.3);

    const KxPointStackLocalRun::Datum none = f.run->ChooseDatum({"S1", "X", "Y"});
    EXPECT_EQ(none.station, QStringLiteral("S1"));
    EXPECT_EQ(none.target, QStringLiteral("Y"));
    EXPECT_DOUBLE_EQ(none.base, KxPointStackLocalRun::kDefaultBase);
}

TEST(KxPointStackLocalRun, ScaleMarksCountThousandthsBeyondOne)
{
    struct Case
    {
        double scale;
        const char* marks;
    };
    const Case cases[] = {{1.0035, "???"}, {1.0005, ""}, {0.9992, ""}, {0.9979, "??"}, {1.5, "?????????????????????"}};
    for (const Case& c : cases)
        EXPECT_EQ(KxPointStackLocalRun::ScaleMarks(c.scale), QString::fromLatin1(c.marks)) << c.scale;
}

/// The run through the program's report writer and its standard templates (data/ORTELA.GON).
class KxPointStackLocalRunListTest : public KxObsListFiles
{
};

TEST_F(KxPointStackLocalRunListTest, TheFitListShowsEveryFieldInItsPlace)
{
    ASSERT_EQ(Reports().OpenFiles(), 1);
    Reports().OpenTmpList(2, 0);
    LocalFixture f;
    f.Given(3, true);
    f.Network(true, true);
    f.calc = std::make_unique<KxPointStackCalc>(f.project, f.geo, f.merge, &Reports(), KxCoreServices::Get(), f.feedback);
    f.calc->Build(false);
    f.calc->mode = KxPointStackCalc::kModeBoth;
    f.calc->CheckComputable();
    f.runs = std::make_unique<KxPointStackRuns>(*f.calc);
    KxPointStackLocalRun(*f.calc, *f.runs).CalcLocalSystem();
    Reports().CloseAllTmpLists(1);
    const QString list = ListText();
    for (const char* text : {"Berechnung im lokalen System", "Einpassung in die koordinierten Punkte", "10000.0000",
                             "50000.0000", "0.99999544", "5230.0032", "-0.00500000"})
        EXPECT_TRUE(list.contains(QString::fromUtf8(text))) << text << "\n" << list.toStdString();
    EXPECT_FALSE(list.contains(u'?')) << list.toStdString();
}
