// The geodetic part's view drawing with GNSS baselines: with the view kind of the baselines on, the baseline from a
// reference station to its rover, both project points, is drawn in the fifth colour of the observations; with the
// kind off nothing is drawn.

#include "facade/KxGeoFacade.h"
#include "geometry/KxRect.h"
#include "testsupport/KxRecordingFeedback.h"

#include "KxPtCalcTaskProject.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kxgeofacadegpsviewtest
{
/// The pixels of row y from x0 to x1 (exclusive) in the colour.
int RowPixels(const QImage& image, int y, int x0, int x1, QColor colour)
{
    int count = 0;
    for (int x = x0; x < x1; ++x)
        count += image.pixelColor(x, y) == colour ? 1 : 0;
    return count;
}

QColor ColourOf(std::uint32_t bgr)
{
    return QColor(int(bgr & 0xFFu), int((bgr >> 8) & 0xFFu), int((bgr >> 16) & 0xFFu));
}

/// Station 1001 without WGS position and its baseline of 100 m east to 2001, in the 8-file's columns.
const char kBaselines[] = "            1001-0        0.0000        0.0000              |\r\n"
                          "            2001 7      100.0000        0.0000       0.0000 |\r\n";

/// Paints the part's view drawing at 1 pixel per metre, 1001 at pixel (10, 10).
QImage Painted(KxGeoFacade& geo)
{
    QImage image(130, 30, QImage::Format_RGB32);
    image.fill(Qt::white);
    const KxRect update(-10, -20, 120, 10);
    QPainter painter(&image);
    const KxGeo::ObsView view{painter, 1, -10, 1, 10, update, 0, nullptr, nullptr};
    EXPECT_EQ(geo.Draw(view), 1);
    return image;
}
} // namespace kxgeofacadegpsviewtest

TEST(KxGeoFacadeGpsView, TheShownBaselinesAreDrawnInTheFifthColourBetweenTheProjectPoints)
{
    using namespace kxgeofacadegpsviewtest;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("P.8"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kBaselines);
    }
    KxPtCalcTaskProject project;
    project.points = {{QStringLiteral("1001"), KxPoint3D(0, 0, 100)}, {QStringLiteral("2001"), KxPoint3D(100, 0, 100)}};
    KxGeoFacade geo(project);
    KxRecordingFeedback feedback;
    ASSERT_EQ(geo.LoadGpsFile(path, feedback), 1) << feedback.Messages().join(u'\n').toStdString();
    KxObsViewOptions& options = geo.GetViewOptions();
    const QColor fifth = ColourOf(options.GetColor(5));
    ASSERT_NE(fifth, QColor(Qt::white));

    options.Set(KxObsViewOptions::ReadColors(nullptr), {0, 0, 0, 0, 1}, 0, 1);
    EXPECT_GT(RowPixels(Painted(geo), 10, 12, 108, fifth), 80) << "the baseline between the project points";

    options.Set(KxObsViewOptions::ReadColors(nullptr), {0, 0, 0, 0, 0}, 0, 1);
    EXPECT_EQ(RowPixels(Painted(geo), 10, 12, 108, fifth), 0) << "the kind switched off";
}
