// Reductions of distances, bearings and areas: the projection corrections against GeographicLib GeodSolve
// (data/datum/reductions.txt, written by make-reduction-fixtures.py there), the height reduction and the zero-level
// question.

#include "KxDatumTestSupport.h"
#include "api/KxDatum.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QFile>
#include <QStringList>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>


TEST(KxDatumReductionTest, ProjectionCorrectionsAgreeWithGeodSolve)
{
    const std::vector<kxdatumtest::DefinitionCase> cases =
        kxdatumtest::ReadDefinitionCases(QStringLiteral("datum/reductions.txt"), 5);
    ASSERT_EQ(cases.size(), 2u);
    for (const kxdatumtest::DefinitionCase& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        KxDatum datum;
        ASSERT_EQ(datum.SetDefinition(c.definition, QString()), 1);
        ASSERT_EQ(c.lines.size(), 16u);
        for (const auto& l : c.lines) {
            SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(l[0]).arg(l[1]).arg(l[2]).toStdString());
            const double point[3] = {l[0], l[1], 0.0};
            EXPECT_NEAR(datum.ReduceDist(point, 1000.0, l[2], 1) - 1000.0, l[3], 1e-4);
            EXPECT_NEAR(std::remainder(datum.ReduceBearing(point, l[2], 1000.0, 1) - l[2], 400.0), l[4], 1e-4);
        }
    }
}

// 1000 m at 500 m height on the central meridian of UTM: about -78.5 mm of height and -400 mm of scale; the way
// back returns the measured distance; areas take the square of the same factors.
TEST(KxDatumReductionTest, HeightAndScaleOnTheCentralMeridian)
{
    KxDatum utm;
    ASSERT_EQ(utm.SetDefinition(kxdatumtest::Utm32Definition(), QString()), 1);
    const double point[3] = {32500000.0, 5500000.0, 500.0};
    const double grid = utm.ReduceDist(point, 1000.0, 0.0, 1);
    EXPECT_NEAR(grid - 1000.0, -0.0785 - 0.4, 0.0005);
    EXPECT_NEAR(KxDatum::ReduceDist(500.0, 1000.0, 0.0, 6371000.0, 0.0), -0.07847, 1e-5);
    // The way back evaluates the corrections for the shorter grid length: a fraction of a millimetre.
    EXPECT_NEAR(utm.ReduceDist(point, grid, 0.0, 0), 1000.0, 5e-4);
    const double corner[2] = {32500000.0, 5500000.0};
    const double natural = utm.ReduceArea(corner, 1e6, 0.0, 0, 500.0, nullptr);
    EXPECT_NEAR(std::sqrt(natural), 1000.0 + 0.4 + 0.0785, 0.0005);
    EXPECT_NEAR(std::sqrt(utm.ReduceArea(corner, 1e6, 0.0, 1, 500.0, nullptr)), 1000.4, 0.0005);
}

// Without a projection (undefined or local) only the height reduction applies; bearings wrap into 0..400.
TEST(KxDatumReductionTest, UndefinedObjectAndBearingWrap)
{
    KxDatum undefined;
    const double point[3] = {1000.0, 2000.0, 500.0};
    EXPECT_NEAR(undefined.ReduceDist(point, 1000.0, 50.0, 1), 1000.0 + KxDatum::ReduceDist(500.0, 1000.0, 0, 6371000, 0),
                1e-9);
    EXPECT_EQ(undefined.ReduceBearing(point, 399.99, 100.0, 1), 399.99);
    KxDatum utm;
    ASSERT_EQ(utm.SetDefinition(kxdatumtest::Utm32Definition(), QString()), 1);
    const double east[3] = {32700000.0, 5500000.0, 0.0};
    const double wrapped = utm.ReduceBearing(east, 399.9999999, 1000.0, 1);
    EXPECT_GE(wrapped, 0.0);
    EXPECT_LT(wrapped, 400.0);
    EXPECT_NEAR(utm.ReduceBearing(east, wrapped, 1000.0, 0), 399.9999999, 1e-6);
}

// With a geoid and a zero level of 3.5 m the question whether the level should be 0 reaches the feedback once per
// object; the first button sets it to 0.
TEST(KxDatumReductionTest, ZeroLevelQuestionOncePerObject)
{
    KxRecordingFeedback feedback;
    feedback.AnswerNext(1);
    KxDatum utm;
    ASSERT_EQ(utm.SetDefinition(kxdatumtest::Utm32Definition(), QStringLiteral("GCG2016|")), 1);
    utm.SetFeedback(&feedback);
    utm.SetZeroLevel(3.5);
    const double point[3] = {32500000.0, 5500000.0, 100.0};
    utm.ReduceDist(point, 100.0, 0.0, 1);
    utm.ReduceDist(point, 100.0, 0.0, 1);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions()[0].question.textId, 23578u);
    EXPECT_EQ(utm.GetZeroLevel(), 0.0);

    KxDatum noGeoid;
    ASSERT_EQ(noGeoid.SetDefinition(kxdatumtest::Utm32Definition(), QString()), 1);
    noGeoid.SetFeedback(&feedback);
    noGeoid.SetZeroLevel(3.5);
    noGeoid.ReduceDist(point, 100.0, 0.0, 1);
    EXPECT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(noGeoid.GetZeroLevel(), 3.5);
}

// The area report: the projection alone ("Geo.ReduceArea") or with the height ("Geo.ReduceArea0", the site level
// standing in for a missing height); the border is reduced alike. On the UTM central meridian (k0 0.9996) 4000 m
// of grid border are 4001.6 m on the ellipsoid and 4000 * 500 / 6371500 m more at 500 m height.
TEST(KxDatumReductionTest, AreaReportWithTheBorder)
{
    KxDatum utm;
    ASSERT_EQ(utm.SetDefinition(kxdatumtest::Utm32Definition(QStringLiteral("ETRS89"), QStringLiteral("25832;0|")),
                                QString()),
              1);
    utm.SetSiteLevel(500.0);
    const double corner[2] = {32500000.0, 5500000.0};
    kxdatumtest::DatumReportRecorder reports;
    const double plane = utm.ReduceArea(corner, 1e6, 4000.0, 1, -99999.0, &reports);
    ASSERT_EQ(reports.templates, QStringList{QStringLiteral("Geo.ReduceArea")});
    EXPECT_EQ(reports.values[QStringLiteral("AREA")].toDouble(), plane);
    EXPECT_NEAR(reports.values[QStringLiteral("BORDER")].toDouble(), 4001.6, 0.001);
    EXPECT_EQ(reports.values[QStringLiteral("$DATUM")].toString(), QStringLiteral("EPSG: 25832 (winkeltreu)"));
    const double natural = utm.ReduceArea(corner, 1e6, 4000.0, 0, -99999.0, &reports);
    EXPECT_EQ(reports.templates.value(1), QStringLiteral("Geo.ReduceArea0"));
    EXPECT_EQ(reports.values[QStringLiteral("ELEVA")].toDouble(), 500.0);
    EXPECT_EQ(reports.values[QStringLiteral("AREA")].toDouble(), natural);
    EXPECT_NEAR(reports.values[QStringLiteral("BORDER")].toDouble(), 4001.6 + 4000.0 * 500.0 / 6371500.0, 0.001);
    EXPECT_EQ(reports.lists, 2);
    EXPECT_NEAR(std::sqrt(natural), 1000.4 + 1000.0 * 500.0 / 6371500.0, 0.0005);
}
