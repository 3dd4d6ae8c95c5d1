// KxObsViewDrawing and the geodetic part's view drawing: painted into an image at 1 pixel per metre (A at pixel
// (10, 10), B 100 m east at (110, 10), C 100 m north), the sight A-B with distance and direction: its near half solid
// in the colour, its far half dotted (the first pass); nothing with no kind asked or every view kind off, polar points
// left out when asked, and a stop ends the drawing with 0.

#include "obsanalysis/KxObsViewDrawing.h"
#include "facade/KxGeoFacade.h"
#include "geometry/KxRect.h"
#include "obs/KxObsData.h"
#include "testsupport/KxRecordingFeedback.h"

#include "KxObsTestPoints.h"
#include "KxPtCalcTaskProject.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace
{
KxObsTarget ViewSight(const char* name, double e, double hz)
{
    KxObsTarget t;
    t.name = QString::fromLatin1(name);
    t.flags = kxObsDistance | kxObsDirection;
    t.e = e;
    t.hz = hz;
    t.sigmaE = 0.003;
    t.sigmaHz = 0.0003;
    return t;
}

/// The pixels of row y from x0 to x1 (exclusive) in the colour.
int ViewRowPixels(const QImage& image, int y, int x0, int x1, QColor colour)
{
    int count = 0;
    for (int x = x0; x < x1; ++x)
        count += image.pixelColor(x, y) == colour ? 1 : 0;
    return count;
}

/// The pixels of the image in the colour.
int ViewPixels(const QImage& image, QColor colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y) == colour ? 1 : 0;
    }
    return count;
}

class KxObsViewDrawingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxRecordingFeedback feedback;
        ASSERT_EQ(data.AddStation({QStringLiteral("A"), QString(), {ViewSight("B", 100, 0), ViewSight("C", 100, 300)}},
                                  true, feedback),
                  1);
        image.fill(Qt::white);
    }
    int Draw(const KxObsViewDrawing::Params& params)
    {
        QPainter painter(&image);
        return KxObsViewDrawing::Draw(data, &points, painter, params);
    }
    static KxObsViewDrawing::Params Params(unsigned bits)
    {
        KxObsViewDrawing::Params params;
        params.view = {1, -10, 1, 10};
        params.bits = bits;
        params.observed = false;
        params.color = Qt::red;
        return params;
    }

    KxObsTestPoints points{{{"A", -1, 0, 0, 100}, {"B", -1, 100, 0, 100}, {"C", -1, 0, 100, 100}}};
    KxObsData data{&points};
    QImage image{130, 30, QImage::Format_RGB32};
};
} // namespace

TEST_F(KxObsViewDrawingTest, TheSightBetweenTheProjectPoints)
{
    ASSERT_EQ(Draw(Params(3)), 1);
    EXPECT_EQ(ViewRowPixels(image, 10, 12, 45, Qt::red), 33) << "the near half solid";
    const int far = ViewRowPixels(image, 10, 65, 108, Qt::red);
    EXPECT_GT(far, 5) << "the far half dotted";
    EXPECT_LT(far, 35) << "the far half dotted";
    EXPECT_EQ(image.pixelColor(60, 25), QColor(Qt::white));
}

TEST_F(KxObsViewDrawingTest, NothingWithoutKindsOrForPolarPoints)
{
    ASSERT_EQ(Draw(Params(0)), 1);
    EXPECT_EQ(ViewPixels(image, Qt::red), 0);
    const QSet<std::int64_t> polar{1};
    KxObsViewDrawing::Params params = Params(3);
    params.polarPoints = &polar;
    ASSERT_EQ(Draw(params), 1);
    EXPECT_EQ(ViewRowPixels(image, 10, 12, 120, Qt::red), 0) << "B is a polar point";
    EXPECT_GT(ViewPixels(image, Qt::red), 0) << "C is drawn";
}

TEST_F(KxObsViewDrawingTest, AStopEndsTheDrawing)
{
    KxObsViewDrawing::Params params = Params(3);
    int asked = 0;
    params.goOn = [&] { return ++asked > 1; };
    EXPECT_EQ(Draw(params), 0);
    EXPECT_EQ(asked, 1);
}

// The part draws with its view options: distances and directions are shown by default in colour 1 (0xFF0000 is blue as
// 0x00BBGGRR); without polar points, or with every view kind off, nothing is drawn.
TEST(KxObsViewDrawingFacade, DrawsTheViewKindsInColourOne)
{
    KxPtCalcTaskProject project;
    project.points = {{QStringLiteral("A"), KxPoint3D(0, 0, 100)},
                      {QStringLiteral("B"), KxPoint3D(100, 0, 100)},
                      {QStringLiteral("C"), KxPoint3D(0, 100, 100)}};
    KxGeoFacade geo(project);
    KxRecordingFeedback feedback;
    ASSERT_EQ(geo.GetObsData(1)->AddStation(
                  {QStringLiteral("A"), QString(), {ViewSight("B", 100, 0), ViewSight("C", 100, 300)}}, true, feedback),
              1);
    QImage image(130, 30, QImage::Format_RGB32);
    image.fill(Qt::white);
    const KxRect update(-10, -20, 120, 10);
    {
        QPainter painter(&image);
        const KxGeo::ObsView view{painter, 1, -10, 1, 10, update, 1, nullptr, nullptr};
        EXPECT_EQ(geo.Draw(view), 1);
    }
    EXPECT_EQ(ViewRowPixels(image, 10, 12, 45, Qt::blue), 33) << "placed on A, oriented on B, drawn as observed";

    // Without polar points: B and C, each seen from A only, are left out.
    image.fill(Qt::white);
    geo.GetViewOptions().Set(KxObsViewOptions::ReadColors(nullptr), {1, 1, 0, 0, 1}, 1, 0);
    {
        QPainter painter(&image);
        const KxGeo::ObsView view{painter, 1, -10, 1, 10, update, 1, nullptr, nullptr};
        EXPECT_EQ(geo.Draw(view), 1);
    }
    EXPECT_EQ(ViewPixels(image, Qt::blue), 0);

    image.fill(Qt::white);
    geo.SetViewShow({0, 0, 0, 0, 0}, 1);
    {
        QPainter painter(&image);
        const KxGeo::ObsView view{painter, 1, -10, 1, 10, update, 1, nullptr, nullptr};
        EXPECT_EQ(geo.Draw(view), 1);
    }
    EXPECT_EQ(ViewPixels(image, Qt::blue), 0);
}
