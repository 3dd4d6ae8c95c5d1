// The position text of a project view on a reference system: "Länge %s, Breite %s" against PROJ's cs2cs for the
// plan position under the cursor, the reference system's name with its central meridian after it, and east and
// north where the project shows no geographic positions.

#include "KxCoorDisplayTestSupport.h"
#include "controls/ui/KxHexEdit.h"
#include "project/KxCoorViewTexts.h"
#include "project/ui/KxMainView.h"
#include "api/KxDatum.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>
#include <QWidget>

#include <cmath>
#include <memory>

using kxcoordisplaytest::KxTestProject;
using kxcoordisplaytest::PointSpec;

namespace
{
/// Longitude and latitude (degrees) of UTM zone 32 north on GRS80, by cs2cs; false when it cannot run.
bool PositionOracleGeo(double east, double north, double* longitude, double* latitude)
{
    QProcess process;
    process.start(QStringLiteral("cs2cs"), {QStringLiteral("-f"), QStringLiteral("%.10f"),
                                            QStringLiteral("+proj=utm"), QStringLiteral("+zone=32"),
                                            QStringLiteral("+ellps=GRS80"), QStringLiteral("+to"),
                                            QStringLiteral("+proj=longlat"), QStringLiteral("+ellps=GRS80")});
    if (!process.waitForStarted(10000)) return false;
    process.write(QStringLiteral("%1 %2\n").arg(east, 0, 'f', 6).arg(north, 0, 'f', 6).toUtf8());
    // The end of the input makes cs2cs finish. With the channel open it would wait for more lines
    // until the timeout below.
    process.closeWriteChannel();
    process.waitForFinished(30000);
    const QStringList parts =
        QString::fromUtf8(process.readAllStandardOutput()).split(QRegularExpression(QStringLiteral("\\s+")),
                                                                  Qt::SkipEmptyParts);
    // The output may be empty after an error; the results are then left untouched.
    if (parts.size() < 2) return false;
    *longitude = parts[0].toDouble();
    *latitude = parts[1].toDouble();
    return true;
}

class KxCoorViewPositionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The eastings lie 12 km east of 500000, the central meridian of zone 32 at 9°, so the
        // longitudes begin with 9° and the eastings in view with 51.
        project.AddPoints({{"1", 512000.0, 5403000.0, 1e100, "A"}, {"2", 512600.0, 5403400.0, 1e100, "A"}});
        auto datum = std::make_unique<KxDatum>();
        // Ellipsoid and zone must match the arguments given to cs2cs, or the two positions would
        // differ.
        datum->SetEllipsoid(KxDatum::GetGrs80Ellipsoid());
        datum->SetUtmZone(32, 0);
        project.SetDatum(std::move(datum));
        ASSERT_TRUE(view.CreateView(nullptr, 0, &project));
        view.GetWidget()->resize(400, 300);
        view.OnSize(400, 300);
        view.RefreshView(7, 0, nullptr);
    }

    KxTestProject project;
    KxMainView view;
};
} // namespace

TEST_F(KxCoorViewPositionTest, GeographicPositionAgreesWithProj)
{
    if (QStandardPaths::findExecutable(QStringLiteral("cs2cs")).isEmpty()) GTEST_SKIP() << "cs2cs missing";
    project.SetShowLL(1);
    const QString suffix = kxcoorview::DatumSuffix(project.GetDatumPtr()->GetInfo(3), QStringLiteral("9°00'"));
    // Two places near opposite corners and the middle of the 400 x 300 window.
    for (const QPoint client : {QPoint(10, 20), QPoint(200, 150), QPoint(390, 290)}) {
        double x = 0.0, y = 0.0, x1 = 0.0, y1 = 0.0;
        view.ClientToUtm(client, &x, &y);
        // The next pixel on the diagonal gives the ground size of a pixel, which decides the
        // number of decimals: 2.5 m, for example, gives 6.
        view.ClientToUtm(client + QPoint(1, 1), &x1, &y1);
        double longitude = 0.0, latitude = 0.0;
        ASSERT_TRUE(PositionOracleGeo(x, y, &longitude, &latitude));
        const int decimals = kxcoorview::GeoPositionDecimals(std::hypot(x1 - x, y1 - y));
        // Formatted by the program's own functions, so the comparison tests the conversion and the
        // choice of decimals; the wording is checked separately after the loop.
        const QString expected = kxcoorview::GeoPositionText(KxHexEdit::FormatAngle(longitude, decimals, 3, 1),
                                                             KxHexEdit::FormatAngle(latitude, decimals, 3, 1));
        EXPECT_EQ(expected + suffix, view.GetPositionText(client)) << client.x() << " " << client.y();
    }
    EXPECT_TRUE(view.GetPositionText(QPoint(10, 20)).startsWith(QStringLiteral("Länge 9°"))) << view.GetPositionText(QPoint(10, 20)).toStdString();
}

TEST_F(KxCoorViewPositionTest, EastAndNorthWithoutGeographicPositionsOrReferenceSystem)
{
    // Geographic positions haven't been switched on here, so east and north appear although there
    // is a reference system.
    const QString withDatum = view.GetPositionText(QPoint(200, 150));
    EXPECT_TRUE(withDatum.startsWith(QStringLiteral("Rechts 51"))) << withDatum.toStdString();
    // The central meridian ends the text, followed by the closing bracket of the suffix.
    EXPECT_TRUE(withDatum.endsWith(QStringLiteral(" 9°00')"))) << withDatum.toStdString();

    project.SetDatum(nullptr);
    // Switched on, but without a reference system there is nothing to convert with, so east and
    // north remain and the bracket is gone.
    project.SetShowLL(1);
    const QString plain = view.GetPositionText(QPoint(200, 150));
    EXPECT_TRUE(plain.startsWith(QStringLiteral("Rechts 51"))) << plain.toStdString();
    EXPECT_FALSE(plain.contains(u'(')) << plain.toStdString();
    // One pixel beyond the width of 400, outside the client, there is no position text.
    EXPECT_TRUE(view.GetPositionText(QPoint(401, 150)).isEmpty());
}

TEST(KxCoorViewPositionTexts, GeographicDecimalsFollowThePixelSize)
{
    // The limits 100, 10 and 1 belong to the coarser side: 100.0 gives 4 decimals, 99.9 gives 5.
    // However large or small the pixel, these cases stay within 4 and 7.
    const std::pair<double, int> cases[] = {{250.0, 4}, {100.0, 4}, {99.9, 5}, {10.0, 5}, {9.9, 6}, {1.0, 6},
                                            {0.99, 7}, {0.001, 7}};
    for (const auto& [pixel, decimals] : cases)
        EXPECT_EQ(decimals, kxcoorview::GeoPositionDecimals(pixel)) << pixel;
    // The two leading blanks belong to the suffix, so it can be appended to a position as it is.
    EXPECT_EQ(QStringLiteral("  (ETRS89 9°00')"),
              kxcoorview::DatumSuffix(QStringLiteral("ETRS89"), QStringLiteral("9°00'")));
}
