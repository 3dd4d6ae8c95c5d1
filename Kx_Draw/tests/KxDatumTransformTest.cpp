// Moving points from one coordinate reference system into another: through WGS 84 and by the projection alone
// against cct pipelines (data/datum/transform.txt, written by make-chain-fixtures.py there), and the checked run
// over a point store.

#include "KxDatumTestSupport.h"
#include "api/KxDatum.h"
#include "api/KxRefSysLink.h"
#include "points/KxPointArray.h"
#include "transform/KxTransformation.h"
#include "testsupport/KxRecordingFeedback.h"

#include <cmath>
#include <gtest/gtest.h>

namespace
{
KxDatum TransformDatum(const QString& definition)
{
    KxDatum datum;
    datum.SetDefinition(definition, QString());
    return datum;
}

QString Utm33Definition()
{
    return kxdatumtest::Utm32Definition().replace(QStringLiteral("|9.000000000|6.000000000|32500000.000|"),
                                                  QStringLiteral("|15.000000000|6.000000000|33500000.000|"));
}

double TransformGap(const double a[3], const std::vector<double>& b)
{
    return std::sqrt((a[0] - b[3]) * (a[0] - b[3]) + (a[1] - b[4]) * (a[1] - b[4]) + (a[2] - b[5]) * (a[2] - b[5]));
}
} // namespace

TEST(KxDatumTransformTest, PointsAgreeWithProjOnBothWays)
{
    const auto cases = kxdatumtest::ReadDefinitionCases(QStringLiteral("datum/transform.txt"), 6);
    ASSERT_EQ(cases.size(), 2u);
    const KxDatum gk = TransformDatum(kxdatumtest::Gk3Definition());
    const KxDatum utm32 = TransformDatum(kxdatumtest::Utm32Definition());
    const KxDatum utm33 = TransformDatum(Utm33Definition());
    ASSERT_EQ(gk.GetTransWay(utm32), 2);
    ASSERT_EQ(utm32.GetTransWay(utm33), 1);
    ASSERT_EQ(utm32.GetTransWay(utm32), 0);
    const KxDatum* sources[2] = {&gk, &utm32};
    const KxDatum* targets[2] = {&utm32, &utm33};
    for (int c = 0; c < 2; ++c) {
        SCOPED_TRACE(cases[c].name.toStdString());
        ASSERT_FALSE(cases[c].lines.empty());
        const int way = sources[c]->GetTransWay(*targets[c]);
        for (const auto& line : cases[c].lines) {
            const double in[3] = {line[0], line[1], line[2]};
            double out[3] = {};
            ASSERT_EQ(sources[c]->TransPoint(*targets[c], in, out, way, 0), 1);
            EXPECT_LT(TransformGap(out, line), 5e-4);
        }
    }
}

// A bearing follows the grids: from UTM 32 into 33 it turns by the difference of the meridian convergences.
TEST(KxDatumTransformTest, BearingTurnsWithTheGrid)
{
    const KxDatum utm32 = TransformDatum(kxdatumtest::Utm32Definition());
    const KxDatum utm33 = TransformDatum(Utm33Definition());
    const double point[3] = {32700000.0, 5650000.0, 0.0};
    double bearing = 0.0;
    ASSERT_EQ(utm32.TransBearing(utm33, point, &bearing, 2, 1), 1);
    const double expected = utm32.CalcConvergence(point[0], point[1], 1);
    double moved[3] = {};
    ASSERT_EQ(utm32.TransPoint(utm33, point, moved, 1, 0), 1);
    const double turn = expected - utm33.CalcConvergence(moved[0], moved[1], 1);
    EXPECT_NEAR(std::remainder(bearing - turn, 400.0), 0.0, 2e-4);
    EXPECT_GT(utm32.GetShift(utm33, point, 3), 500000.0);
    EXPECT_NEAR(utm32.GetShift(utm33, point, 4), 0.0, 1e-6);
}

// One failing point of 100 leaves all points where they were and asks; on the first button the failed point is
// marked in slot 1.
TEST(KxDatumTransformTest, OneFailingPointMovesNone)
{
    KxRecordingFeedback feedback;
    KxReports reports;
    feedback.AnswerNext(1);
    KxDatum utm32 = TransformDatum(kxdatumtest::Utm32Definition());
    utm32.SetFeedback(&feedback);
    KxDatum utm33 = TransformDatum(Utm33Definition());
    KxPointArray points(1000, 0);
    for (int i = 0; i < 100; ++i) {
        const double east = i == 37 ? 32035000.0 : 32600000.0 + 1000.0 * i;
        points.AddPoint(QString::number(i + 1).toStdU16String().c_str(), east, 5500000.0 + 500.0 * i, 100.0, 7,
                        nullptr, nullptr);
    }
    int mean = -1;
    EXPECT_EQ(utm32.TransPointArray(points, utm33, 0, 0, &mean, reports, 0, feedback), 0);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions()[0].question.textId, 23574u);
    for (std::int64_t i = 0; i < points.GetCount(); ++i) {
        double x = 0.0, y = 0.0, z = 0.0;
        points.GetPoint(i, &x, &y, &z);
        EXPECT_EQ(x, i == 37 ? 32035000.0 : 32600000.0 + 1000.0 * static_cast<double>(i));
        EXPECT_EQ(points.GetUserData(i, 1), i == 37 ? 1u : 0u);
        EXPECT_EQ(points.GetUserData(i, 2), 0u);
    }
}

// A run that succeeds moves every point; heights shifted by 1.5 m rise by 1.5 m, points without height keep none,
// and the target's site level follows. A datum change keeps heights in mode 0 and reports their mean change.
TEST(KxDatumTransformTest, HeightModesOfASuccessfulRun)
{
    KxRecordingFeedback feedback;
    KxReports reports;
    KxDatum utm32 = TransformDatum(kxdatumtest::Utm32Definition());
    utm32.SetFeedback(&feedback);
    utm32.SetSiteLevel(200.0);
    KxDatum utm33 = TransformDatum(Utm33Definition());
    KxPointArray points(1000, 0);
    points.AddPoint(u"1", 32700000.0, 5650000.0, 100.0, 7, nullptr, nullptr);
    points.AddPoint(u"2", 32600000.0, 5300000.0, 0.0, 3, nullptr, nullptr);
    EXPECT_EQ(utm32.TransPointArray(points, utm33, 2, 1500000, nullptr, reports, 0, feedback), 1);
    double x = 0.0, y = 0.0, z = 0.0;
    EXPECT_EQ(points.GetPoint(0, &x, &y, &z), 7u);
    EXPECT_NEAR(x, 33278722.3265, 5e-4);
    EXPECT_NEAR(z, 101.5, 1e-9);
    EXPECT_EQ(points.GetPoint(1, &x, &y, &z) & KxPointArray::kHeight, 0u);
    EXPECT_NEAR(utm33.GetSiteLevel(), 201.5, 1e-9);
    EXPECT_TRUE(feedback.Questions().isEmpty());
    EXPECT_EQ(utm32.TransPointArray(points, utm32, 0, 0, nullptr, reports, 0, feedback), 0);

    KxDatum gk = TransformDatum(kxdatumtest::Gk3Definition());
    gk.SetFeedback(&feedback);
    KxPointArray gkPoints(1000, 0);
    gkPoints.AddPoint(u"1", 3500000.0, 5650000.0, 100.0, 7, nullptr, nullptr);
    int mean = 0;
    KxDatum utm = TransformDatum(kxdatumtest::Utm32Definition());
    ASSERT_EQ(gk.TransPointArray(gkPoints, utm, 0, 0, &mean, reports, 0, feedback), 1);
    EXPECT_EQ(mean, 47);
    EXPECT_EQ(gkPoints.GetPoint(0, &x, &y, &z), 7u);
    EXPECT_EQ(z, 100.0);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions()[0].question.textId, 23564u);
}

// The similarity that stands for the change from UTM 32 into 33 near a point: it moves the point itself exactly and
// one 100 m away to within a millimetre.
TEST(KxDatumTransformTest, LocalSimilarityOfTheChange)
{
    const KxDatum utm32 = TransformDatum(kxdatumtest::Utm32Definition());
    const KxDatum utm33 = TransformDatum(Utm33Definition());
    const double point[3] = {32700000.0, 5650000.0, 0.0};
    KxTransformation transformation;
    ASSERT_EQ(utm32.CalcTransformation(utm33, point, transformation), 1);
    for (const auto& offset : {std::array<double, 2>{0.0, 0.0}, std::array<double, 2>{60.0, -80.0}}) {
        const double near[3] = {point[0] + offset[0], point[1] + offset[1], 0.0};
        double exact[3] = {};
        ASSERT_EQ(utm32.TransPoint(utm33, near, exact, 2, 0), 1);
        const KxPoint moved = transformation.TransPoint(near[0], near[1]);
        EXPECT_NEAR(moved.x, exact[0], 1e-3);
        EXPECT_NEAR(moved.y, exact[1], 1e-3);
    }
}

// Normal gravity of GRS 80: 9.806199203 m/s^2 at 45 degrees, less the free-air gradient with height.
TEST(KxDatumTransformTest, NormalGravityAtFortyFiveDegrees)
{
    const KxDatum utm = TransformDatum(kxdatumtest::Utm32Definition());
    for (double height : {0.0, 1000.0}) {
        double geo[3] = {9.0, 45.0, height}, grid[3] = {};
        ASSERT_EQ(utm.TerrestrialToGeo(grid, geo, 0, 0, nullptr), 1);
        const double expected = 9.806199203 - (3.0877e-6 - 4.3e-9 * 0.5) * height + 7.2e-13 * height * height;
        EXPECT_NEAR(utm.CalcNormalGravity(grid), 100.0 * expected, 1e-6);
    }
}

// With a report writer the run writes its title (the projection change of one system), both definitions and a row
// per point with the old and the new position.
TEST(KxDatumTransformTest, RunWithReport)
{
    KxRecordingFeedback feedback;
    KxDatum utm32 = TransformDatum(kxdatumtest::Utm32Definition());
    utm32.SetFeedback(&feedback);
    KxDatum utm33 = TransformDatum(Utm33Definition());
    KxPointArray points(1000, 0);
    points.AddPoint(u"7", 32700000.0, 5650000.0, 100.0, 7, nullptr, nullptr);
    kxdatumtest::DatumReportRecorder reports;
    ASSERT_EQ(utm32.TransPointArray(points, utm33, 2, 250000, nullptr, reports, 1, feedback), 1);
    const QStringList expected = {QStringLiteral("Datum.TransPoints1"), QStringLiteral("Datum.ReportUTM"),
                                  QStringLiteral("Datum.ReportUTM"), QStringLiteral("Datum.TransPoints2")};
    EXPECT_EQ(reports.templates, expected);
    EXPECT_EQ(reports.values[QStringLiteral("$METHOD")].toString(), QStringLiteral("Streifenwechsel"));
    EXPECT_EQ(reports.values[QStringLiteral("$HTRANS")].toString(), QStringLiteral("Verschiebung um 0.250m"));
    EXPECT_EQ(reports.values[QStringLiteral("$TITLE")].toString(), QStringLiteral("Parameter des Zielsystems"));
    EXPECT_EQ(reports.values[QStringLiteral("$NAME")].toString(), QStringLiteral("7"));
    EXPECT_TRUE(reports.values[QStringLiteral("EAST2")].toString().startsWith(QStringLiteral("33278722.3")));
    EXPECT_TRUE(reports.values[QStringLiteral("HEIGHT2")].toString().startsWith(QStringLiteral("100.25")));
    EXPECT_EQ(reports.lists, 4);
}

// The plain run moves what it can and leaves a failing point where it is, silently; a cancel ends it.
TEST(KxDatumTransformTest, PlainRunKeepsFailedPoints)
{
    KxRecordingFeedback feedback;
    KxDatum utm32 = TransformDatum(kxdatumtest::Utm32Definition());
    utm32.SetFeedback(&feedback);
    const KxDatum utm33 = TransformDatum(Utm33Definition());
    KxPointArray points(1000, 0);
    points.AddPoint(u"1", 32700000.0, 5650000.0, 100.0, 7, nullptr, nullptr);
    points.AddPoint(u"2", 32035000.0, 5500000.0, 0.0, 3, nullptr, nullptr);
    ASSERT_EQ(utm32.TransPointArray(utm33, points, 2, 500000, 10, feedback), 1);
    double x = 0.0, y = 0.0, z = 0.0;
    points.GetPoint(0, &x, &y, &z);
    EXPECT_NEAR(x, 33278722.3265, 5e-4);
    EXPECT_NEAR(z, 100.5, 1e-9);
    points.GetPoint(1, &x, &y, &z);
    EXPECT_EQ(x, 32035000.0);
    EXPECT_TRUE(feedback.Questions().isEmpty());
    EXPECT_EQ(utm32.TransPointArray(utm32, points, 0, 0, 0, feedback), 0);
}

namespace
{
/// A special transformation that fails west of an easting and writes why into the error file.
class FailingSpecialLink : public KxRefSysLink
{
public:
    bool FindOrAdd(KxDatumSystem&, bool*) override { return true; }
    bool GetByNumber(int, KxDatumSystem&) override { return false; }
    bool AskForSystem(KxDatumSystem&) override { return false; }
    int CheckEarthRadius(double, const KxDatumSystem&) override { return 1; }
    bool GetEpsgDefinition(int, int, KxDatumSystem&, int*, double*) override { return false; }
    int SpecialTransform(int, const KxDatum&, const double in[3], const KxDatum&, double out[3], bool) override
    {
        if (in[0] < 3500000.0) return reports->WriteError(2, QStringLiteral("DatuTran"), QStringLiteral("outside")), 0;
        std::copy(in, in + 3, out);
        return 1;
    }
    QString SpecialTransName(int) override { return QStringLiteral("Test grid"); }
    void ReportSpecialTrans(int, const KxDatum&, const KxDatum&, KxReports&) override { ++reported; }
    void SetCommentIfNone(const QString&, const QString&) override {}

    KxReports* reports = nullptr;
    int reported = 0;
};

/// The closing texts of the sum reports, the gathering left to the writer (which would show the text in a box).
class SumReportRecorder : public kxdatumtest::DatumReportRecorder
{
public:
    int EndSumReport(const QString& text) override
    {
        closings << text;
        return KxReports::EndSumReport(QString());
    }
    QStringList closings;
};

void AddTransformPoints(KxPointArray& points, int count)
{
    for (int i = 0; i < count; ++i)
        points.AddPoint(QString::number(i + 1).toStdU16String().c_str(), 32600000.0 + 1000.0 * i, 5600000.0, 100.0,
                        7, nullptr, nullptr);
}
} // namespace

// A cancel during the first pass moves nothing; the progress of a whole run climbs to 100 in two halves.
TEST(KxDatumTransformTest, CheckedRunProgressAndCancel)
{
    KxDatum utm32 = TransformDatum(kxdatumtest::Utm32Definition());
    KxDatum utm33 = TransformDatum(Utm33Definition());
    KxReports reports;
    KxPointArray points(1000, 0);
    AddTransformPoints(points, 4);
    KxRecordingFeedback stopping;
    stopping.StopAtProgress(2);
    EXPECT_EQ(utm32.TransPointArray(points, utm33, 0, 0, nullptr, reports, 0, stopping), 0);
    for (std::int64_t i = 0; i < points.GetCount(); ++i) {
        double x = 0.0, y = 0.0, z = 0.0;
        points.GetPoint(i, &x, &y, &z);
        EXPECT_EQ(x, 32600000.0 + 1000.0 * static_cast<double>(i));
    }
    EXPECT_EQ(stopping.Percents(), (QList<double>{12.5, 25.0}));
    KxRecordingFeedback feedback;
    ASSERT_EQ(utm32.TransPointArray(points, utm33, 0, 0, nullptr, reports, 0, feedback), 1);
    EXPECT_EQ(feedback.Percents(), (QList<double>{12.5, 25.0, 37.5, 50.0, 62.5, 75.0, 87.5, 100.0}));
    EXPECT_EQ(reports.IsRunningSumReport(), 0);
}

// Failures that wrote errors into the sum report end it with the hint to the error file instead of the question;
// failures without errors ask. Either way nothing moves. A run by the special transformation reports its title
// with the transformation's name and lets it write its own parameters.
TEST(KxDatumTransformTest, FailuresWithErrorsEndTheSumReport)
{
    SumReportRecorder reports;
    FailingSpecialLink link;
    link.reports = &reports;
    KxRefSysLink* const before = KxRefSysLink::Get();
    KxRefSysLink::Install(&link);
    KxDatum gk = TransformDatum(kxdatumtest::Gk3Definition());
    KxDatum utm = TransformDatum(kxdatumtest::Utm32Definition());
    utm.SetSpecialTrans(0);
    KxPointArray points(1000, 0);
    points.AddPoint(u"1", 3400000.0, 5600000.0, 100.0, 7, nullptr, nullptr);
    points.AddPoint(u"2", 3600000.0, 5600000.0, 100.0, 7, nullptr, nullptr);
    KxRecordingFeedback feedback;
    EXPECT_EQ(gk.TransPointArray(points, utm, 0, 0, nullptr, reports, 1, feedback), 0);
    EXPECT_TRUE(feedback.Questions().isEmpty());
    ASSERT_EQ(reports.closings.size(), 1);
    EXPECT_TRUE(reports.closings[0].startsWith(QStringLiteral("Es wurden Fehler bei der Transformation")));
    EXPECT_TRUE(reports.templates.isEmpty()) << "no report of a run that moved nothing";
    double x = 0.0, y = 0.0, z = 0.0;
    points.GetPoint(1, &x, &y, &z);
    EXPECT_EQ(x, 3600000.0);

    link.reports = nullptr;
    KxPointArray inside(1000, 0);
    inside.AddPoint(u"1", 3600000.0, 5600000.0, 100.0, 7, nullptr, nullptr);
    ASSERT_EQ(gk.TransPointArray(inside, utm, 0, 0, nullptr, reports, 1, feedback), 1);
    EXPECT_EQ(reports.closings.value(1), QString());
    EXPECT_EQ(reports.values[QStringLiteral("$METHOD")].toString(), QStringLiteral("Test grid"));
    EXPECT_EQ(link.reported, 1);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions()[0].question.textId, 23576u);
    KxRefSysLink::Install(before);
}

// After either run the owner project's valid terrain model takes the new order of its points; an invalid model is
// left alone.
TEST(KxDatumTransformTest, TerrainModelTakesTheNewPointOrder)
{
    kxdatumtest::DatumTestProject project;
    project.parts[0] = &project.dtm;
    // Points along a line 2 m east per 100 m north: the zone change turns the line by some 4.6 degrees, which
    // reverses their east order.
    for (int i = 0; i < 4; ++i)
        project.points.AddPoint(QString::number(i + 1).toStdU16String().c_str(), 32600000.0 - 2.0 * i,
                                5600000.0 + 100.0 * i, 0.0, 7, nullptr, nullptr);
    for (std::int64_t i = 0; i < 4; ++i) ASSERT_EQ(project.points.DtmSubset().SetFlag(i, 1), 1);
    ASSERT_EQ(project.points.DtmSubset().GetIndex(0), 3) << "the model's order: point 1 is the easternmost";
    KxDatum utm32(&project);
    ASSERT_EQ(utm32.SetDefinition(kxdatumtest::Utm32Definition(), QString()), 1);
    KxDatum utm33 = TransformDatum(Utm33Definition());
    KxReports reports;
    KxRecordingFeedback feedback;
    ASSERT_EQ(project.points.DtmSubset().GetCount(), 4);
    ASSERT_EQ(utm32.TransPointArray(project.points, utm33, 0, 0, nullptr, reports, 0, feedback), 1);
    EXPECT_EQ(project.dtm.updates, 1);
    EXPECT_TRUE(project.dtm.gotMap);
    KxDatum back(&project);
    ASSERT_EQ(back.SetDefinition(Utm33Definition(), QString()), 1);
    ASSERT_EQ(back.TransPointArray(utm32, project.points, 0, 0, 0, feedback), 1);
    EXPECT_EQ(project.dtm.updates, 2);
    project.dtm.valid = 0;
    ASSERT_EQ(utm32.TransPointArray(project.points, utm33, 0, 0, nullptr, reports, 0, feedback), 1);
    EXPECT_EQ(project.dtm.updates, 2);
}
