// The definition report of the coordinate reference system: the template by code and its values.

#include "KxDatumTestSupport.h"
#include "api/KxDatum.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>


// A UTM object writes its zone, meridians and strip width in gon, and the EPSG codes; a second report without force
// writes nothing until the definition changes.
TEST(KxDatumReportTest, UtmValuesAndTheReportedFlag)
{
    KxDatum utm;
    ASSERT_EQ(utm.SetDefinition(kxdatumtest::Utm32Definition(QStringLiteral("ETRS89"), QStringLiteral("25832;1149|")),
                                QString()),
              1);
    kxdatumtest::DatumReportRecorder reports;
    ASSERT_EQ(utm.Report(reports, QString(), 0), 1);
    ASSERT_EQ(reports.templates, QStringList{QStringLiteral("Datum.ReportUTM")});
    EXPECT_EQ(reports.values[QStringLiteral("$TITLE")].toString(), QStringLiteral("Definition des Koordinatensystems"));
    EXPECT_EQ(reports.values[QStringLiteral("$NAME")].toString(), QStringLiteral("ETRS89"));
    EXPECT_EQ(reports.values[QStringLiteral("$EPSG")].toString(), QStringLiteral("25832; 1149"));
    EXPECT_EQ(reports.values[QStringLiteral("ZONE")].toDouble(), 32.0);
    EXPECT_DOUBLE_EQ(reports.values[QStringLiteral("LONG")].toDouble(), 10.0);
    EXPECT_DOUBLE_EQ(reports.values[QStringLiteral("LONG0")].toDouble(), 177.0 / 0.9);
    EXPECT_DOUBLE_EQ(reports.values[QStringLiteral("STRIP")].toDouble(), 6.0 / 0.9);
    EXPECT_EQ(reports.values[QStringLiteral("EAST")].toDouble(), 500000.0);
    EXPECT_EQ(reports.values[QStringLiteral("FACTOR")].toDouble(), 0.9996);
    EXPECT_EQ(reports.lists, 1);
    EXPECT_EQ(utm.Report(reports, QStringLiteral("Start"), 0), 1);
    EXPECT_EQ(reports.lists, 1);
    EXPECT_EQ(utm.Report(reports, QStringLiteral("Start"), 1), 1);
    EXPECT_EQ(reports.lists, 2);
    EXPECT_EQ(reports.values[QStringLiteral("$TITLE")].toString(), QStringLiteral("Start"));
    utm.SetProjection(0);
    reports.missing = true;
    EXPECT_EQ(utm.Report(reports, QString(), 0), 0);
    EXPECT_EQ(KxDatum().Report(reports, QString(), 1), 0);
}

// The template of each code, and the Lambert values in gon.
TEST(KxDatumReportTest, TemplatesByCode)
{
    const struct
    {
        int code;
        const char* name;
    } cases[] = {{2, "Datum.ReportSoldner"},   {3, "Datum.ReportLambert"}, {4, "Datum.ReportLambert2"},
                 {5, "Datum.ReportStereo"},    {6, "Datum.ReportStereo2"}, {7, "Datum.ReportLocal1"},
                 {8, "Datum.ReportStereo"},    {9, "Datum.ReportFlatEarth"}};
    KxDatum base;
    ASSERT_EQ(base.SetDefinition(kxdatumtest::Utm32Definition(), QString()), 1);
    for (const auto& c : cases) {
        KxDatum datum;
        const double p[6] = {0.9999, 10.0, 45.0, 500000.0, 200000.0, 46.0};
        ASSERT_EQ(datum.SetParams(base.GetRefSystem(), c.code, p), 1);
        kxdatumtest::DatumReportRecorder reports;
        ASSERT_EQ(datum.Report(reports, QString(), 1), 1) << c.code;
        EXPECT_EQ(reports.templates.value(0), QString::fromLatin1(c.name));
        // Lambert II reports the mean of its parallels p0 and p2, Lambert the standard parallel p2 as both.
        if (c.code == 4) {
            EXPECT_DOUBLE_EQ(reports.values[QStringLiteral("LAT")].toDouble(), (0.9999 + 45.0) / 2.0 / 0.9);
        }
        if (c.code == 3) {
            EXPECT_DOUBLE_EQ(reports.values[QStringLiteral("LAT2")].toDouble(), 50.0);
        }
    }
}

// The centre point: the middle of the source rectangle, else the projection's origin; from a source system it is
// carried into this one through WGS 84.
TEST(KxDatumReportTest, CenterPointFromTheSourceRectOrTheOrigin)
{
    KxRecordingFeedback feedback;
    KxDatum utm;
    ASSERT_EQ(utm.SetDefinition(kxdatumtest::Utm32Definition(), QString()), 1);
    double point[2] = {};
    EXPECT_EQ(utm.GetCenterPoint(point, 0, -1.0, 0, feedback), 0);
    ASSERT_EQ(utm.GetCenterPoint(point, 1, -1.0, 0, feedback), 1);
    EXPECT_NEAR(point[0], 32500000.0, 1e-6);
    EXPECT_GT(point[1], 5500000.0);
    utm.SetSourceRect({32400000.0, 5600000.0, 32600000.0, 5700000.0});
    ASSERT_EQ(utm.GetCenterPoint(point, 1, -1.0, 0, feedback), 1);
    EXPECT_EQ(point[0], 32500000.0);
    EXPECT_EQ(point[1], 5650000.0);
    // A GK system derived from the UTM one: the UTM point of transform.txt comes back near GK 3 500 000 / 5 650 000
    // (the fixture's height of 100 m moves it by about a millimetre).
    KxDatum gk;
    gk.SetSourceDatum(&utm);
    KxDatum dhdn;
    ASSERT_EQ(dhdn.SetDefinition(kxdatumtest::Gk3Definition(), QString()), 1);
    double p[6] = {};
    ASSERT_EQ(gk.SetParams(dhdn.GetRefSystem(), dhdn.GetProjection(p), p), 1);
    gk.SetSourceRect({32499926.441146 - 10.0, 5648179.668840 - 10.0, 32499926.441146 + 10.0, 5648179.668840 + 10.0});
    ASSERT_EQ(gk.GetCenterPoint(point, 0, -1.0, 0, feedback), 1);
    EXPECT_NEAR(point[0], 3500000.0, 0.005);
    EXPECT_NEAR(point[1], 5650000.0, 0.005);
}

// The owner project gives the site level (the middle of its lowest and highest height, kept once found) and the
// centre of its points' extent; a project whose extent is wider than the zone asked for gives no centre and says
// so once, one exactly as wide neither gives a centre nor asks.
TEST(KxDatumReportTest, SiteLevelAndCentreFromTheProject)
{
    kxdatumtest::DatumTestProject project;
    project.points.AddPoint(u"1", 32200000.0, 5600000.0, 120.0, 7, nullptr, nullptr);
    project.points.AddPoint(u"2", 32820000.0, 5700000.0, 380.0, 7, nullptr, nullptr);
    project.points.AddPoint(u"3", 32500000.0, 5650000.0, 900.0, 3, nullptr, nullptr);
    KxDatum utm(&project);
    ASSERT_EQ(utm.SetDefinition(kxdatumtest::Utm32Definition(), QString()), 1);
    utm.SetSiteLevel(-99999.0);
    EXPECT_DOUBLE_EQ(utm.GetSiteLevel(), 250.0);
    project.points.AddPoint(u"4", 32500000.0, 5650000.0, 1000.0, 7, nullptr, nullptr);
    EXPECT_DOUBLE_EQ(utm.GetSiteLevel(), 250.0) << "kept once found";
    EXPECT_EQ(utm.Copy()->GetCoorBase(), &project);
    KxDatum other;
    other.SetDefinition(utm);
    EXPECT_EQ(other.GetCoorBase(), nullptr);

    KxRecordingFeedback feedback;
    double point[2] = {};
    ASSERT_EQ(utm.GetCenterPoint(point, 0, -1.0, 0, feedback), 1);
    EXPECT_EQ(point[0], 32510000.0);
    EXPECT_EQ(point[1], 5650000.0);
    ASSERT_EQ(utm.GetCenterPoint(point, 0, 620001.0, 0, feedback), 1);
    EXPECT_EQ(utm.GetCenterPoint(point, 0, 620000.0, 0, feedback), 0);
    EXPECT_TRUE(feedback.Questions().isEmpty());
    EXPECT_EQ(utm.GetCenterPoint(point, 0, 500000.0, 0, feedback), 0);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions()[0].question.textId, 23580u);
    ASSERT_EQ(utm.GetCenterPoint(point, 1, 500000.0, 0, feedback), 1);
    EXPECT_NEAR(point[0], 32500000.0, 1e-6) << "the origin stands in";

    kxdatumtest::DatumTestProject flat;
    flat.points.AddPoint(u"1", 32500000.0, 5650000.0, 0.0, 3, nullptr, nullptr);
    KxDatum onFlat(&flat);
    ASSERT_EQ(onFlat.SetDefinition(kxdatumtest::Utm32Definition(), QString()), 1);
    onFlat.SetSiteLevel(-99999.0);
    EXPECT_EQ(onFlat.GetSiteLevel(), 0.0);
    ASSERT_EQ(onFlat.GetCenterPoint(point, 0, -1.0, 0, feedback), 1) << "one point is an extent";
    EXPECT_EQ(point[0], 32500000.0);
}
