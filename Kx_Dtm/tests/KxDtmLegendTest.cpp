// The legend pages of the colour gradient and the slope shading: rows from the top class down with the colours the
// map is filled with, labels of the class bounds, page breaks below the frame, and the painted boxes.

#include "display/KxDtmLegend.h"
#include "display/KxDtmGradient.h"
#include "display/KxDtmSlopeShading.h"
#include "facade/KxDtmFacade.h"
#include "model/KxDtmBase.h"
#include "points/KxPointArray.h"

#include "KxDtmDisplayFixture.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace kxdtmlegendtest
{
/// A facade over a 6 x 6 grid of 10 m on the plane z = 100 + 0.05 x + 0.02 y (heights 100 to 103.5).
dtmdisplay::FacadeModel Plane()
{
    return dtmdisplay::FacadeModel(dtmdisplay::GridPositions(0.0, 0.0, 6, 10.0),
                                   [](double x, double y) { return 100.0 + 0.05 * x + 0.02 * y; });
}

std::vector<const KxDtmLegendItem*> Items(const KxDtmLegendPage& page, bool boxes)
{
    std::vector<const KxDtmLegendItem*> items;
    for (const KxDtmLegendItem& item : page)
        if (item.box == boxes) items.push_back(&item);
    return items;
}

QString GonText(double gon, int decimals, int unit)
{
    return QString::number(gon, 'f', decimals) + (unit ? QStringLiteral(" gon") : QString());
}

TEST(KxDtmLegend, GradientRowsCarryTheColoursOfTheMapsClassesFromTheTopDown)
{
    dtmdisplay::FacadeModel m = Plane();
    ASSERT_TRUE(m.built);
    KxDtmViewSettings& view = m.facade.GetViewSettings();
    view.gradientStep = 1.0;
    view.gradientColor = 0x00FFFF;
    // the colours the map is filled with, per class
    std::map<int, std::int64_t> filled;
    const KxDtmGradient gradient(*m.facade.GetDtmBase(), view, 1.0);
    std::int64_t a = 0, b = 0, c = 0;
    for (int restart = 1; m.facade.GetTriangle(&a, &b, &c, restart); restart = 0) {
        double x[3], y[3], z[3];
        const std::int64_t corners[3] = {a, b, c};
        for (int k = 0; k < 3; ++k)
            m.facade.GetDtmBase()->GetPoint(corners[k] - 1, &x[k], &y[k], &z[k], nullptr, nullptr);
        gradient.TriangleBands(
            x, y, z,
            [&filled](const auto&, const auto&, const auto&, int klass, std::int64_t color) { filled[klass] = color; });
    }
    ASSERT_EQ(gradient.Levels(), (std::vector<double>{100.0, 101.0, 102.0, 103.0}));

    const KxDtmLegendFrame frame{0.0, 10.0, 7.0, 1.0};
    const std::vector<KxDtmLegendPage> pages = m.facade.GetColorGradientLegend(frame, 1.0, 1, 2);
    ASSERT_EQ(pages.size(), 2u); // rows at 9, 8, 7, then 9, 8 on the second page
    std::vector<const KxDtmLegendItem*> boxes = Items(pages[0], true);
    std::vector<const KxDtmLegendItem*> texts = Items(pages[0], false);
    for (const KxDtmLegendItem* item : Items(pages[1], true))
        boxes.push_back(item);
    for (const KxDtmLegendItem* item : Items(pages[1], false))
        texts.push_back(item);
    ASSERT_EQ(boxes.size(), 5u);
    ASSERT_EQ(texts.size(), 5u);
    // nothing lies below 100 m: class 0 is not on the map, the others are
    ASSERT_EQ(filled.size(), 4u);
    for (int row = 0; row < 4; ++row) {
        const int klass = 4 - row;
        ASSERT_EQ(filled.count(klass), 1u) << klass;
        EXPECT_EQ(boxes[std::size_t(row)]->color, std::uint32_t(filled[klass])) << klass;
        EXPECT_EQ(boxes[std::size_t(row)]->x1 - boxes[std::size_t(row)]->x0, 2.0);
    }
    EXPECT_EQ(texts[0]->text, QStringLiteral("Über 103.00 m Höhe"));
    EXPECT_EQ(texts[1]->text, QStringLiteral("Höhenbereich 102.00 bis 103.00 m"));
    EXPECT_EQ(texts[4]->text, QStringLiteral("Unter 100.00 m Höhe"));
    EXPECT_DOUBLE_EQ(boxes[2]->y0, 7.1);
    EXPECT_DOUBLE_EQ(boxes[3]->y1, 9.9); // the second page starts at the top again
    EXPECT_DOUBLE_EQ(texts[0]->x0, 3.0);
    EXPECT_DOUBLE_EQ(texts[0]->y0, 9.5);
}

TEST(KxDtmLegend, GroupedRowsShowTheirFirstAndLastClassAndTheSpan)
{
    dtmdisplay::FacadeModel m = Plane();
    ASSERT_TRUE(m.built);
    KxDtmViewSettings& view = m.facade.GetViewSettings();
    view.gradientTableMode = 1;
    view.gradientLevels = {100.0, 101.0, 102.0, 103.0};
    view.gradientColors = {-1, 0x0000FF, 0x00FF00, 0xFF0000};
    view.gradientColor = 0x777777;
    const std::vector<KxDtmLegendPage> pages = m.facade.GetColorGradientLegend({0.0, 20.0, 0.0, 2.0}, 1.0, 3, 1);
    ASSERT_EQ(pages.size(), 1u);
    // classes 2..4 in the first row, 0..1 in the second: its lowest class has no colour, the row stays empty;
    // class 4 lies above the table and, as on the map, has no colour either
    const std::vector<const KxDtmLegendItem*> boxes = Items(pages[0], true);
    const std::vector<const KxDtmLegendItem*> texts = Items(pages[0], false);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->color, 0x00FF00u); // class 2: below level 102
    EXPECT_DOUBLE_EQ(boxes[0]->x1 - boxes[0]->x0, 1.0);
    EXPECT_DOUBLE_EQ(boxes[0]->y0, 18.2); // the first row from 18 to 20
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0]->text, QStringLiteral("..."));
    EXPECT_EQ(texts[0]->alignment, 22);
    EXPECT_EQ(texts[1]->text, QStringLiteral("Höhenbereich 101.0 bis 104.0 m"));
}

TEST(KxDtmLegend, SlopeRowsFollowTheModeAndTheAngleStep)
{
    KxDtmViewSettings view;
    view.slopeColor = 0x00FFFF;
    const KxDtmLegendFrame frame{0.0, 100.0, 0.0, 1.0};
    struct Case
    {
        int mode;
        double step;
        std::size_t rows;
        const char* last;
    };
    const Case cases[] = {{0, 10.0, 10, "Neigungswinkel von 90.0 bis 100.0 gon"},
                          {2, 10.0, 20, "Neigungswinkel von 190.0 bis 200.0 gon"},
                          {0, 30.0, 3, "Neigungswinkel von 66.7 bis 100.0 gon"}};
    for (const Case& c : cases) {
        view.shadingMode = c.mode;
        const std::vector<KxDtmLegendPage> pages = KxDtmLegend::Slope(view, frame, c.step, 1, GonText);
        ASSERT_EQ(pages.size(), 1u);
        const std::vector<const KxDtmLegendItem*> texts = Items(pages[0], false);
        ASSERT_EQ(texts.size(), 2 * c.rows) << c.mode << " " << c.step; // "..." and the label per row
        EXPECT_EQ(texts.back()->text, QString::fromUtf8(c.last));
        EXPECT_EQ(Items(pages[0], true).size(), 2 * c.rows);
    }
    // the rows darken downwards with the slope
    view.shadingMode = 0;
    const std::vector<KxDtmLegendPage> slopePages = KxDtmLegend::Slope(view, frame, 10.0, 1, GonText);
    const std::vector<const KxDtmLegendItem*> boxes = Items(slopePages[0], true);
    EXPECT_GT(boxes.front()->color & 0xFF00, boxes.back()->color & 0xFF00);
}

TEST(KxDtmLegend, SlopeClassesGetTheirOwnColourAndTextsAndOneRowForVertical)
{
    KxDtmViewSettings view;
    view.shadingMode = 1;
    view.SetSlopeViewParams(QStringLiteral("65535|1|5%|flach|255|1:1|steil|16711680|"));
    const std::vector<KxDtmLegendPage> pages = KxDtmLegend::Slope(view, {0.0, 10.0, 0.0, 1.0}, 10.0, 1, GonText);
    ASSERT_EQ(pages.size(), 1u);
    const std::vector<const KxDtmLegendItem*> boxes = Items(pages[0], true);
    const std::vector<const KxDtmLegendItem*> texts = Items(pages[0], false);
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0]->color, 255u);
    EXPECT_EQ(boxes[1]->color, 16711680u);
    EXPECT_EQ(boxes[2]->color, KxDtmSlopeShading(view).GetSlopeColor(1.0, nullptr, -1));
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[0]->text, QStringLiteral("5%"));
    EXPECT_DOUBLE_EQ(texts[1]->x0, 4.5);
    EXPECT_EQ(texts[3]->text, QStringLiteral("steil"));
}

TEST(KxDtmLegend, APaintedPageShowsItsBoxesAndLabels)
{
    KxDtmViewSettings view;
    view.shadingMode = 1;
    view.SetSlopeViewParams(QStringLiteral("65535|1|5%|flach|255|"));
    const KxDtmLegendFrame frame{0.0, 4.0, 0.0, 1.0};
    const std::vector<KxDtmLegendPage> pages = KxDtmLegend::Slope(view, frame, 10.0, 1, GonText);
    ASSERT_EQ(pages.size(), 1u);
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        KxDtmLegend::Paint(painter, pages[0], frame, 25.0, 0.5);
    }
    // the class row from 3.1 to 3.9 (pixels 2.5 to 22.5), 2 wide (50 pixels): red
    EXPECT_EQ(image.pixel(25, 12), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(25, 24), qRgb(255, 255, 255)); // between the rows
    int dark = 0;
    for (int x = 75; x < 110; ++x)
        for (int y = 3; y < 22; ++y)
            dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    EXPECT_GT(dark, 5); // the inclination text
}

TEST(KxDtmLegend, NoLegendWithoutAValidModelOrClasses)
{
    KxPointArray empty{10, 0};
    KxDtmFacade none{&empty};
    EXPECT_TRUE(none.GetColorGradientLegend({0.0, 10.0, 0.0, 1.0}, 1.0, 1, 2).empty());
    EXPECT_TRUE(none.GetSlopeShadingLegend({0.0, 10.0, 0.0, 1.0}, 10.0, 1, GonText).empty());
    KxDtmViewSettings view;
    view.shadingMode = 0;
    const std::vector<KxDtmLegendPage> pages = KxDtmLegend::Slope(view, {0.0, 10.0, 0.0, 1.0}, 0.0, 1, GonText);
    ASSERT_EQ(pages.size(), 1u); // one empty page, as the sheet is still ended
    EXPECT_TRUE(pages[0].empty());
}
} // namespace kxdtmlegendtest
