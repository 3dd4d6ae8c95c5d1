// KxPolarPoints: stations fitted onto their control points by a plane similarity and a height shift, their
// targets carried into the project, dynamic extension by points of earlier stations, residual marks and the
// take-over of the results.
//
// Fixture: station S1 (not a project point) at about (1040, 1980, 100.2) observes the control points A, B, C
// (coordinates a few millimetres off the values the observations were made from) and the new points N1, N2;
// S2 observes only N1, N2 and its new point N3. The expected values were computed offline with numpy from the
// observations as they stand below: the free fit by np.linalg.lstsq of X = tx + a x - b y, Y = ty + b x + a y
// over A, B, C (equal weights), the height shift as the mean of H - dH; the fixed scale 1 as the least-squares
// rotation about the centroids (atan2 of the summed cross and dot products).

#include "ptcalc/KxPolarPoints.h"

#include "KxMultiPtProjectDouble.h"
#include "KxObsModelFixtures.h"
#include "api/KxDatum.h"
#include "app/KxCoreServices.h"
#include "facade/KxProjectObsPoints.h"
#include "obs/KxObsData.h"
#include "obsmodel/KxObsStation.h"
#include "points/KxPointArray.h"
#include "tests/KxRecordingReports.h"
#include "testsupport/KxRecordingFeedback.h"
#include "transform/KxTransformation.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <cmath>

namespace kxpolarpointstest
{
KxObsTarget PolarTarget(const QString& name, double distance, double direction, double rise)
{
    KxObsTarget t;
    t.name = name;
    t.flags = kxObsDistance | kxObsDirection | kxObsHeight;
    t.e = distance;
    t.hz = direction;
    t.dH = rise;
    return t;
}

struct PolarFixture
{
    KxMultiPtProjectDouble project;
    KxProjectObsPoints points{project};
    KxRecordingFeedback feedback;
    KxMultiPtMerge merge{project, feedback};
    KxPolarPoints polar{project, points, merge, feedback};
    KxRecordingReports reports;
    KxObsData observations{&points};

    PolarFixture()
    {
        project.Add(QStringLiteral("A"), 7, 1000.004, 1999.997, 100.003);
        project.Add(QStringLiteral("B"), 7, 1099.996, 2050.005, 100.998);
        project.Add(QStringLiteral("C"), 7, 1050.002, 1899.996, 99.502);
        KxObsStationRecord s1{QStringLiteral("S1"), QString(), {}, true};
        s1.targets = {PolarTarget("A", 44.7214, 292.01672, -0.2), PolarTarget("B", 92.1954, 7.61255, 0.8),
                      PolarTarget("C", 80.6226, 154.58332, -0.7), PolarTarget("N1", 41.2311, 46.90417, 0.5),
                      PolarTarget("N2", 53.8516, 338.27621, 0.2)};
        KxObsStationRecord s2{QStringLiteral("S2"), QString(), {}, true};
        s2.targets = {PolarTarget("N1", 20.6155, 3.34583, -0.2), PolarTarget("N2", 91.7878, 20.36973, -0.5),
                      PolarTarget("N3", 32.0156, 244.79466, 0.4)};
        observations.ReplaceStation(-1, s1, -1, nullptr);
        observations.ReplaceStation(-1, s2, -1, nullptr);
    }

    KxPoint3D Result(const char16_t* name)
    {
        KxPointArray* c = polar.ControlSet();
        const std::int64_t i = c ? c->GetIndex(name) : -1;
        KxPoint3D p(1e100, 1e100, 1e100);
        if (i >= 0) c->GetPoint(i, &p.x, &p.y, &p.z);
        return p;
    }
    bool Asked(unsigned textId) const
    {
        for (const KxRecordingFeedback::Asked& a : feedback.Questions())
            if (a.question.textId == textId) return true;
        return false;
    }
};

struct FitCase
{
    bool fixedScale;
    double s1[2], n1[2], n2[2];
};
} // namespace kxpolarpointstest

using kxpolarpointstest::PolarFixture;
using kxpolarpointstest::PolarTarget;

class KxPolarPointsFit : public testing::TestWithParam<kxpolarpointstest::FitCase>
{
};

TEST_P(KxPolarPointsFit, StationFitEqualsLeastSquares)
{
    const kxpolarpointstest::FitCase c = GetParam();
    PolarFixture f;
    KxPolarPoints::Options options;
    options.position = true;
    options.height = true;
    options.fixedScale = c.fixedScale;
    ASSERT_EQ(f.polar.Calculate(f.observations, options, &f.reports), 1);
    ASSERT_EQ(f.polar.Computed().size(), 1u);
    const KxTransformation& t = *f.polar.Computed()[0].transformation;
    EXPECT_NEAR(t.GetParam(KxTransformation::kTx), c.s1[0], 1e-4);
    EXPECT_NEAR(t.GetParam(KxTransformation::kTy), c.s1[1], 1e-4);
    EXPECT_NEAR(t.GetParam(KxTransformation::kTz), 100.201, 1e-4);
    if (c.fixedScale) EXPECT_DOUBLE_EQ(t.GetScale(3), 1.0);
    const KxPoint3D n1 = f.Result(u"N1"), n2 = f.Result(u"N2");
    EXPECT_NEAR(n1.x, c.n1[0], 1e-4);
    EXPECT_NEAR(n1.y, c.n1[1], 1e-4);
    EXPECT_NEAR(n1.z, 100.701, 1e-4);
    EXPECT_NEAR(n2.x, c.n2[0], 1e-4);
    EXPECT_NEAR(n2.y, c.n2[1], 1e-4);
    EXPECT_EQ(f.polar.NotComputed(), QStringList{QStringLiteral("S2")});
    bool named = false;
    for (const KxRecordingFeedback::Asked& a : f.feedback.Questions())
        named = named || a.question.Formatted().startsWith(QStringLiteral("Von den gewählten Standpunkten wurden "
                                                                          "folgende 1 nicht berechnet:\nS2"));
    EXPECT_TRUE(named);
    EXPECT_TRUE(f.reports.log.contains(QStringLiteral("EndSum ") +
                                       QStringLiteral("Bei der Polarpunktberechnung wurden Warnungen auf ERR-Datei "
                                                      "ausgegeben.")));
}

INSTANTIATE_TEST_SUITE_P(, KxPolarPointsFit,
                         testing::Values(kxpolarpointstest::FitCase{false,
                                                                    {1040.000713, 1979.998844},
                                                                    {1080.000814, 1990.000827},
                                                                    {1019.998169, 2029.998527}},
                                         kxpolarpointstest::FitCase{true,
                                                                    {1040.000843, 1979.998887},
                                                                    {1080.000425, 1990.000741},
                                                                    {1019.998559, 2029.997922}}));

TEST(KxPolarPoints, DynamicExtensionComputesStationsFromEarlierOnes)
{
    PolarFixture f;
    KxPolarPoints::Options options;
    options.position = true;
    options.height = true;
    options.extend = true;
    ASSERT_EQ(f.polar.Calculate(f.observations, options, &f.reports), 2);
    EXPECT_EQ(f.polar.DynamicCount(), 1);
    EXPECT_TRUE(f.polar.NotComputed().isEmpty());
    EXPECT_TRUE(f.Asked(21691));
    ASSERT_NE(f.polar.Computed()[1].control, nullptr);
    // N3 from S2 as the observations were made: S2 at (1100, 1985) looks 32.0156 m towards (1120, 1960)
    const KxPoint3D n3 = f.Result(u"N3");
    EXPECT_NEAR(n3.x, 1120.0, 0.01);
    EXPECT_NEAR(n3.y, 1960.0, 0.01);
}

TEST(KxPolarPoints, ResultsAreTakenOverIntoTheProject)
{
    PolarFixture f;
    KxPolarPoints::Options options;
    options.position = true;
    options.height = true;
    options.extend = true;
    ASSERT_EQ(f.polar.Calculate(f.observations, options, &f.reports), 2);
    ASSERT_EQ(f.merge.reportPending, 1);
    ASSERT_EQ(f.merge.ApplyNewArray(), 1);
    for (const char* name : {"S1", "S2", "N1", "N2", "N3"})
        EXPECT_GE(f.project.GetPointIndex(QString::fromLatin1(name), nullptr), 0) << name;
    EXPECT_EQ(f.project.GetPointCount(), 8);
    // the control points keep their coordinates
    EXPECT_DOUBLE_EQ(f.project.GetPoint3D(f.project.GetPointIndex(QStringLiteral("A"), nullptr)).x, 1000.004);
}

TEST(KxPolarPoints, NoStationComputableAsksTheHint)
{
    PolarFixture f;
    f.observations.ReplaceStation(0, std::nullopt, -1, nullptr);
    KxPolarPoints::Options options;
    options.position = true;
    options.height = true;
    EXPECT_EQ(f.polar.Calculate(f.observations, options, &f.reports), 0);
    ASSERT_FALSE(f.feedback.Questions().isEmpty());
    const QString text = f.feedback.Questions().last().question.Formatted();
    EXPECT_TRUE(text.startsWith(QStringLiteral("Von den gewählten Standpunkten kann keiner")));
    EXPECT_TRUE(text.contains(QStringLiteral("Erweiterung der Passpunktmenge")));
}

TEST(KxPolarPoints, StationListMarksControlPointsAndTheirStatistics)
{
    PolarFixture f;
    KxPolarPoints::Options options;
    options.position = true;
    ASSERT_EQ(f.polar.Calculate(f.observations, options, &f.reports), 1);
    const QStringList stationList =
        f.reports.log.mid(0, f.reports.log.indexOf(QStringLiteral("Load Geo.ApplyNewPoints1 0")));
    // the station and the control points A, B, C in the first pass, the new points N1 and N2 after the statistics
    EXPECT_EQ(stationList.count(QStringLiteral("Load Geo.CalcPolarPoints4 0")), 4);
    EXPECT_EQ(stationList.count(QStringLiteral("$HZTIE=<===")), 3);
    // the three control points within the tolerance and the station's row without a tie
    EXPECT_EQ(stationList.count(QStringLiteral("$HZBAD=")), 4);
    EXPECT_EQ(stationList.count(QStringLiteral("$HZTIE=")), 1);
    EXPECT_EQ(stationList.count(QStringLiteral("Load Geo.CalcPolarPoints3 0")), 2);
    const qsizetype statistics = stationList.indexOf(QStringLiteral("Load Geo.CalcPolarPoints4a 0"));
    ASSERT_GE(statistics, 0);
    EXPECT_LT(statistics, stationList.indexOf(QStringLiteral("Load Geo.CalcPolarPoints3 0")));
    EXPECT_TRUE(stationList.at(statistics + 1).startsWith(QStringLiteral("SDEAST=0.00")));
}

TEST(KxPolarPoints, RowsShowTheInstrumentAndTargetHeightsTheirTargetCarries)
{
    PolarFixture f;
    ASSERT_NE(f.observations.GetStation(0), nullptr);
    KxObsStationRecord s1 = *f.observations.GetStation(0);
    for (KxObsTarget& t : s1.targets)
        if (t.name == QLatin1String("N1")) {
            t.flags |= kxObsHeights;
            t.ih = 1.55;
            t.th = 1.3;
        }
    f.observations.ReplaceStation(0, s1, -1, nullptr);
    KxPolarPoints::Options options;
    options.position = true;
    options.height = true;
    ASSERT_EQ(f.polar.Calculate(f.observations, options, &f.reports), 1);
    const QStringList lists = f.reports.log.mid(0, f.reports.log.indexOf(QStringLiteral("Load Geo.ApplyNewPoints1 0")));
    // one row of S1 carries them; N1's row of S2 and every other row leave both fields empty
    ASSERT_EQ(lists.count(QStringLiteral("HINSTR=1.55")), 1);
    EXPECT_EQ(lists.count(QStringLiteral("HTARG=1.3")), 1);
    const qsizetype at = lists.indexOf(QStringLiteral("HINSTR=1.55"));
    EXPECT_EQ(lists.at(at + 1), QStringLiteral("HTARG=1.3"));
    qsizetype name = at;
    while (name > 0 && !lists.at(name).startsWith(QStringLiteral("$NAME=")))
        --name;
    EXPECT_EQ(lists.at(name), QStringLiteral("$NAME=N1"));
    const qsizetype rows = lists.count(QStringLiteral("Load Geo.CalcPolarPoints3 0")) +
                           lists.count(QStringLiteral("Load Geo.CalcPolarPoints4 0"));
    EXPECT_EQ(lists.count(QStringLiteral("HINSTR=")), rows - 1);
    EXPECT_EQ(lists.count(QStringLiteral("HTARG=")), rows - 1);
}

TEST(KxPolarPoints, ResidualMarksGrowWithTheTolerance)
{
    const struct
    {
        double deviation;
        const char* mark;
    } cases[] = {{0.10, ""}, {0.1001, "?"}, {0.50, "?"}, {0.5001, "??"}, {2.0, "??"}, {2.0001, "????"}};
    for (const auto& c : cases)
        EXPECT_EQ(KxPolarPoints::ResidualMark(c.deviation, 0.1), QString::fromLatin1(c.mark)) << c.deviation;
}

TEST(KxPolarPoints, ReducedObservationsMeetTheProjection)
{
    // 250 km east of the central meridian of UTM zone 32 the grid is 370 ppm larger than the ground: S1 sees A
    // 100 m north, B 100 m east and N1 100 m at 50 gon in the grid. The measured distances are the grid distances
    // divided by PROJ's point scale factor at the middle of each line (pyproj, tmerc lon_0=9 k=0.9996 GRS80:
    // 1.000368081, 1.000368389, 1.000368298), so that only the reduced ones fit at the fixed scale 1.
    KxDatum utm;
    ASSERT_EQ(utm.SetDefinition(kxobsmodeltest::Utm32(), QString()), 1);
    const double e0 = 32750000, n0 = 5300000, d = 100 * std::sin(M_PI / 4);
    const auto run = [&](bool reduce, KxPoint3D& n1, QStringList& log) {
        PolarFixture f;
        f.project.datum = &utm;
        f.project.Add(QStringLiteral("RA"), 3, e0, n0 + 100, 0);
        f.project.Add(QStringLiteral("RB"), 3, e0 + 100, n0, 0);
        KxObsStationRecord s{QStringLiteral("RS"), QString(), {}, true};
        s.targets = {PolarTarget("RA", 99.9632054, 0.0, 0.0), PolarTarget("RB", 99.9631747, 100.0, 0.0),
                     PolarTarget("RN", 99.9631837, 50.0, 0.0)};
        KxObsData observations(&f.points);
        observations.ReplaceStation(-1, s, -1, nullptr);
        KxPolarPoints::Options options;
        options.position = true;
        options.fixedScale = true;
        options.reduce = reduce;
        ASSERT_EQ(f.polar.Calculate(observations, options, &f.reports), 1);
        n1 = f.Result(u"RN");
        log = f.reports.log;
    };
    KxPoint3D reduced, plain;
    QStringList reducedLog, plainLog;
    run(true, reduced, reducedLog);
    run(false, plain, plainLog);
    EXPECT_NEAR(reduced.x, e0 + d, 5e-4);
    EXPECT_NEAR(reduced.y, n0 + d, 5e-4);
    // unreduced, the fit spreads the 37 mm shortfall of each sight
    EXPECT_GT(std::hypot(plain.x - e0 - d, plain.y - n0 - d), 0.01);
    // the reduced run lists the reference system before its own head and names it there
    const auto datumAt = [](const QStringList& log) {
        return log.indexOf(QRegularExpression(QStringLiteral("Load Datum\\..*")));
    };
    ASSERT_GE(datumAt(reducedLog), 0);
    EXPECT_LT(datumAt(reducedLog), reducedLog.indexOf(QStringLiteral("Load Geo.CalcPolarPoints1 1")));
    EXPECT_TRUE(reducedLog.contains(QStringLiteral("$REDUCE=") + utm.GetInfo(7)));
    EXPECT_TRUE(plainLog.contains(QStringLiteral("$REDUCE=Keine Reduktion")));
    EXPECT_EQ(datumAt(plainLog), -1);
}

TEST(KxPolarPoints, ResultsOfDifferentNamesAtOnePlaceAreCriticalPoints)
{
    // X1 sighted as N1 (or half a metre beyond it, outside the 0.2 m merge tolerance) from the same station.
    const struct
    {
        double distance; // of X1, 0: no X1
        bool critical;
    } cases[] = {{0.0, false}, {41.2311, true}, {41.7311, false}};
    for (const auto& c : cases) {
        PolarFixture f;
        if (c.distance > 0) {
            KxObsStationRecord s1 = *f.observations.GetStation(0);
            s1.targets.push_back(PolarTarget("X1", c.distance, 46.90417, 0.5));
            f.observations.ReplaceStation(0, s1, -1, nullptr);
        }
        f.merge.ReadTolerances(QStringLiteral("0.20"), QStringLiteral("0.20"));
        KxPolarPoints::Options options;
        options.position = true;
        options.height = true;
        ASSERT_EQ(f.polar.Calculate(f.observations, options, &f.reports), 1) << c.distance;
        EXPECT_EQ(f.Asked(21680), c.critical) << c.distance;
    }
}

TEST(KxPolarPoints, TheKeyOfTheResidualMarksFollowsTheErrorLevel)
{
    constexpr unsigned kErrorLevel = 58;
    const int previous = KxCoreServices::Get().GetSetting(kErrorLevel);
    for (const int level : {0, 1, 2}) {
        KxCoreServices::Get().SetSetting(level, kErrorLevel);
        PolarFixture f;
        KxPolarPoints::Options options;
        options.position = true;
        options.errorLevel = KxCoreServices::Get().GetSetting(kErrorLevel);
        ASSERT_EQ(f.polar.Calculate(f.observations, options, &f.reports), 1);
        const qsizetype key = f.reports.log.indexOf(QStringLiteral("Load Geo.CalcPolarPoints2a 0"));
        EXPECT_EQ(key >= 0, level > 1) << level;
        if (key >= 0) EXPECT_LT(key, f.reports.log.indexOf(QStringLiteral("Load Geo.CalcPolarPoints2b 0")));
    }
    KxCoreServices::Get().SetSetting(previous, kErrorLevel);
}
