// KxWgsPoints: geographic to WGS 84 cartesian and back against PROJ (data/obsanalysis/wgs-cartesian.txt, written
// by make-wgs-fixtures.sh there with cct) to 1 mm, the kinds of file types, the D.MMSS input and the control-point
// check of a local reference system.

#include "obsanalysis/KxWgsPoints.h"

#include "KxTestEnv.h"
#include "api/KxDatum.h"
#include "points/KxPointArray.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QFile>
#include <QStringList>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <vector>

namespace
{
constexpr double kWgsTestMillimetre = 0.001;

/// ETRS89 (GRS 80) without a shift to WGS 84, in UTM zone 32.
KxDatum WgsTestDatum()
{
    KxDatum datum;
    datum.SetDefinition(QStringLiteral("ETRS89|14|0.000|0.000|0.000|0.0000|0.0000|0.0000|0.0000|1|0.999600000|"
                                       "9.000000000|6.000000000|32500000.000|0.000||0.000|0.000|6371000|0.13|"),
                        QString());
    return datum;
}

struct WgsTestPoint
{
    double geo[3]; ///< longitude, latitude (degrees), height (m)
    double xyz[3]; ///< m
};

std::vector<WgsTestPoint> WgsTestFixtures()
{
    std::vector<WgsTestPoint> points;
    QFile file(kxtest::DataPath(QStringLiteral("obsanalysis/wgs-cartesian.txt")));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return points;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        const QStringList v = line.split(u' ', Qt::SkipEmptyParts);
        if (line.startsWith(u'#') || v.size() != 6)
            continue;
        points.push_back({{v[0].toDouble(), v[1].toDouble(), v[2].toDouble()},
                          {v[3].toDouble(), v[4].toDouble(), v[5].toDouble()}});
    }
    return points;
}
} // namespace

TEST(KxWgsPoints, GeographicAndCartesianAgreeWithProj)
{
    const KxDatum datum = WgsTestDatum();
    const std::vector<WgsTestPoint> fixtures = WgsTestFixtures();
    ASSERT_EQ(fixtures.size(), 7u);
    for (const WgsTestPoint& p : fixtures) {
        double geo[3] = {p.geo[0], p.geo[1], p.geo[2]};
        double xyz[3] = {};
        ASSERT_EQ(datum.GeoToWgs(geo, xyz, 1), 1);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(xyz[i], p.xyz[i], kWgsTestMillimetre) << p.geo[0] << " " << p.geo[1] << " axis " << i;
        double back[3] = {};
        double cartesian[3] = {p.xyz[0], p.xyz[1], p.xyz[2]};
        ASSERT_EQ(datum.GeoToWgs(back, cartesian, 0), 1);
        // Angles as lengths on the earth: 1 mm along the meridian and along the parallel.
        const double radius = 6378137.0 * std::numbers::pi / 180.0;
        EXPECT_NEAR((back[1] - p.geo[1]) * radius, 0, kWgsTestMillimetre) << p.geo[1];
        EXPECT_NEAR((back[0] - p.geo[0]) * radius * std::cos(p.geo[1] * std::numbers::pi / 180.0), 0,
                    kWgsTestMillimetre)
            << p.geo[0];
        EXPECT_NEAR(back[2], p.geo[2], kWgsTestMillimetre) << p.geo[2];
    }
}

TEST(KxWgsPoints, KindsOfFileTypes)
{
    struct Case
    {
        int type;
        const char* kind;
        int expected;
    };
    const Case cases[] = {
        {1, "", KxWgsPoints::kGeographic}, {4, "", KxWgsPoints::kCartesian},    {2, "GEO", KxWgsPoints::kCartesian},
        {500, "GEO", KxWgsPoints::kGeographic}, {612, "XYZ", KxWgsPoints::kCartesian}, {799, "", KxWgsPoints::kCartesian},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KxWgsPoints::FileKind(c.type, QString::fromLatin1(c.kind)), c.expected) << c.type << c.kind;
    EXPECT_EQ(KxWgsPoints::ConvertedFileType(KxWgsPoints::kCartesian), 4);
    EXPECT_EQ(KxWgsPoints::ConvertedFileType(KxWgsPoints::kGeographic), 1);
}

// Geographic file values are D.MMSS: 9.30 is 9.5 degrees, 51.12 is 51.2; the point without a position is left out.
TEST(KxWgsPoints, GeographicFilePointsBecomeCartesian)
{
    const KxDatum datum = WgsTestDatum();
    KxPointArray file(100, 0);
    file.AddPoint(u"G1", 9.30, 51.12, 250, 7, nullptr, nullptr);
    file.AddPoint(u"G2", 1e100, 1e100, 12, 4, nullptr, nullptr);
    file.SortNames();
    const std::unique_ptr<KxPointArray> wgs = KxWgsPoints::ToWgsCartesian(datum, file, KxWgsPoints::kGeographic);
    ASSERT_EQ(wgs->GetCount(), 1);
    double x = 0, y = 0, z = 0;
    wgs->GetPoint(0, &x, &y, &z);
    EXPECT_EQ(wgs->GetName(0).trimmed(), QStringLiteral("G1"));
    // cct -d 5 +proj=cart +ellps=GRS80 of 9.5 51.2 250 (first line of the fixture).
    EXPECT_NEAR(x, 3949946.98006, kWgsTestMillimetre);
    EXPECT_NEAR(y, 660994.43338, kWgsTestMillimetre);
    EXPECT_NEAR(z, 4947711.64934, kWgsTestMillimetre);
    const std::unique_ptr<KxPointArray> same = KxWgsPoints::ToWgsCartesian(datum, file, KxWgsPoints::kCartesian);
    ASSERT_EQ(same->GetCount(), 1);
    same->GetPoint(0, &x, &y, &z);
    EXPECT_DOUBLE_EQ(x, 9.30) << "cartesian values pass unchanged";
}

// A local system about 9 degrees east: file points without a project point of their name cannot place it (21262);
// two common points 500 m apart do.
TEST(KxWgsPoints, LocalSystemNeedsACommonPoint)
{
    KxDatum local = WgsTestDatum();
    const double params[6] = {1.0, 9.0, 0.0, 0.0, 0.0, 0.0};
    ASSERT_EQ(local.SetParams(local.GetRefSystem(), 7, params), 1);
    ASSERT_TRUE(local.IsLocal());
    KxPointArray file(100, 0);
    file.AddPoint(u"1", 9.0, 51.0, 100, 7, nullptr, nullptr);
    file.AddPoint(u"2", 9.0, 51.00162, 100, 7, nullptr, nullptr);
    file.SortNames();
    KxPointArray project(100, 0);
    project.AddPoint(u"7", 1000, 2000, 95, 7, nullptr, nullptr);
    project.SortNames();
    KxRecordingFeedback feedback;
    EXPECT_EQ(KxWgsPoints::CheckLocalControl(local, file, KxWgsPoints::kGeographic, project, feedback), 0);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions().first().question.textId, 21262u);
    EXPECT_EQ(feedback.Questions().first().question.module, QStringLiteral("Geo"));

    KxPointArray common(100, 0);
    common.AddPoint(u"1", 1000, 2000, 95, 7, nullptr, nullptr);
    common.AddPoint(u"2", 1000, 2500, 95, 7, nullptr, nullptr);
    common.SortNames();
    KxRecordingFeedback quiet;
    EXPECT_EQ(KxWgsPoints::CheckLocalControl(local, file, KxWgsPoints::kGeographic, common, quiet), 1);
    EXPECT_TRUE(quiet.Questions().isEmpty());
    EXPECT_EQ(KxWgsPoints::CheckLocalControl(WgsTestDatum(), file, KxWgsPoints::kGeographic, project, quiet), 1)
        << "a system that is not local needs no control";
}
