// KxObsStation::Draw: the observed picture of a station in an image - lines toward the targets where the
// observations put them, the excluded target and polar points left out, names of unlinked targets only in the
// first pass.

#include "obsmodel/KxObsStation.h"

#include "KxObsModelFixtures.h"
#include "KxObsTestPoints.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace stationdrawtest {
// plan (0, 0) is pixel (50, 150); one pixel per metre
const KxObsStation::ViewMapping kView{1, -50, 1, 150};

QImage Drawn(const KxObsStation& station, const KxObsStation::DrawOptions& options, const QRectF* clip = nullptr)
{
    QImage image(200, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::black);
    station.Draw(painter, kView, clip, options);
    painter.end();
    return image;
}

bool Inked(const QImage& image, int x, int y)
{
    return image.pixel(x, y) != QColor(Qt::white).rgb();
}

bool InkedIn(const QImage& image, const QRect& rect)
{
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (Inked(image, x, y))
                return true;
    return false;
}
} // namespace stationdrawtest

TEST(KxObsStationDraw, ObservedPictureWithExclusionsAndNames)
{
    using kxobsmodeltest::Target;
    KxObsTestPoints points({{QStringLiteral("S"), -1, 0, 0, 0}, {QStringLiteral("A"), -1, 0, 100, 0},
                            {QStringLiteral("B"), -1, 100, 0, 0}});
    KxObsStationRecord record;
    record.name = QStringLiteral("S");
    record.targets = {Target(QStringLiteral("A"), kxObsDirection, 0, 0.0),
                      Target(QStringLiteral("B"), kxObsDirection, 0, 100.0),
                      Target(QStringLiteral("X"), kxObsDistance | kxObsDirection, 40, 200.0)}; // 40 m below S, unlinked
    KxObsStation station(&points, record);
    station.AssignIndices();
    ASSERT_TRUE(station.Reposition(KxObsStation::kPlan));
    KxObsStation::DrawOptions options;
    options.mode = 2;
    QImage image = stationdrawtest::Drawn(station, options);
    EXPECT_TRUE(stationdrawtest::Inked(image, 50, 120));  // near half toward A
    EXPECT_FALSE(stationdrawtest::Inked(image, 50, 70));  // its far half belongs to the second pass
    EXPECT_TRUE(stationdrawtest::Inked(image, 80, 150));  // toward B
    // the name of X is written right of and above its end (50, 190), clear of the line and its arrow
    const QRect nameArea(56, 170, 30, 19);
    EXPECT_TRUE(stationdrawtest::InkedIn(image, nameArea));
    options.mode = 2 + 32;
    image = stationdrawtest::Drawn(station, options);
    EXPECT_TRUE(stationdrawtest::Inked(image, 50, 70)); // far half toward A
    EXPECT_FALSE(stationdrawtest::InkedIn(image, nameArea)); // no names in the second pass
    options.mode = 2;

    options.excluded = 1;
    QSet<std::int64_t> polar{1};
    options.polarPoints = &polar;
    options.allPoints = false;
    image = stationdrawtest::Drawn(station, options);
    EXPECT_FALSE(stationdrawtest::Inked(image, 80, 150)); // B excluded
    EXPECT_FALSE(stationdrawtest::Inked(image, 50, 120)); // A is a polar point
    EXPECT_TRUE(stationdrawtest::Inked(image, 50, 160));  // X, below the station

    const QRectF away(QPointF(1000, 1000), QSizeF(10, 10));
    EXPECT_FALSE(stationdrawtest::InkedIn(stationdrawtest::Drawn(station, {}, &away), image.rect()));
}

TEST(KxObsStationDraw, WithoutPolarDrawingLinesRunToTheProjectPoints)
{
    using kxobsmodeltest::Target;
    KxObsTestPoints points({{QStringLiteral("S"), -1, 0, 0, 0}, {QStringLiteral("A"), -1, 100, 0, 0}});
    KxObsStationRecord record;
    record.name = QStringLiteral("S");
    // the observed direction would put A north of the station; the project point lies east
    record.targets = {Target(QStringLiteral("A"), kxObsDirection, 0, 0.0),
                      Target(QStringLiteral("N"), kxObsDirection, 0, 100.0)};
    KxObsStation station(&points, record);
    station.AssignIndices();
    station.Reposition(KxObsStation::kPlan);
    KxObsStation::DrawOptions options;
    options.mode = 2;
    options.polar = false;
    const QImage image = stationdrawtest::Drawn(station, options);
    EXPECT_TRUE(stationdrawtest::Inked(image, 80, 150));
    EXPECT_FALSE(stationdrawtest::Inked(image, 50, 120));

    KxObsStation empty(&points, KxObsStationRecord{QStringLiteral("S"), QString(), {}, true});
    EXPECT_FALSE(stationdrawtest::InkedIn(stationdrawtest::Drawn(empty, {}), QRect(0, 0, 200, 200)));
}

TEST(KxObsStationDraw, RectangleReachesTheFarthestTarget)
{
    KxObsTestPoints points({{QStringLiteral("S"), -1, 0, 0, 0}, {QStringLiteral("A"), -1, 0, 500, 0},
                            {QStringLiteral("B"), -1, 50, 0, 0}});
    KxObsStationRecord record;
    record.name = QStringLiteral("S");
    record.targets = {kxobsmodeltest::Target(QStringLiteral("A"), kxObsDirection, 0, 0.0),
                      kxobsmodeltest::Target(QStringLiteral("B"), kxObsDirection, 0, 100.0)};
    KxObsStation station(&points, record);
    station.AssignIndices();
    ASSERT_TRUE(station.Reposition(KxObsStation::kPlan));
    const QRectF rect = station.GetRect();
    EXPECT_EQ(rect, QRectF(QPointF(-200, -200), QPointF(200, 500)));
    // a view of the far end still draws the station
    const QRectF far(QPointF(-10, 450), QSizeF(20, 20));
    KxObsStation::DrawOptions options;
    options.mode = 2 + 32;
    QImage image(200, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::black, 1));
    station.Draw(painter, {1, -100, 1, 460}, &far, options); // plan (0, 460) at pixel (100, 0)
    painter.end();
    EXPECT_TRUE(stationdrawtest::Inked(image, 100, 20));
}
