#include "project/KxSnapMarker.h"

#include "platform/KxDC.h"
#include "project/KxMemDC.h"
#include "testsupport/KxFakeScreenInfo.h"

#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <vector>

namespace
{
const QColor kSnapMarkerBack(Qt::white);
const QColor kSnapMarkerPen(Qt::red);

/// The marker of the kind drawn at (20, 20) with size 9 (unit a = 3, s = 6) on white, 1-pixel red pen.
QImage SnapMarkerImage(int kind, int anchored, int size = 9, const QString* label = nullptr)
{
    QImage image(80, 40, QImage::Format_RGB32);
    image.fill(kSnapMarkerBack);
    QPainter painter(&image);
    kxw::DC dc(&painter);
    dc.SelectPen(QPen(kSnapMarkerPen, 0));
    DrawSnapMarker(dc, QPoint(20, 20), size, kind, kSnapMarkerPen, anchored, label);
    return image;
}

int SnapMarkerInked(const QImage& image, const QRect& area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += image.pixelColor(x, y) != kSnapMarkerBack;
    return count;
}
} // namespace

// Pixels on and off each shape: the square sides, the diagonals, the V, the circle, the right angle and the
// intersection's dot.
TEST(KxSnapMarkerTest, ShapesOfTheKinds)
{
    struct Case
    {
        int kind;
        int anchored;
        std::vector<QPoint> on;
        std::vector<QPoint> off;
    };
    const Case cases[] = {
        {1, 1, {{17, 19}, {22, 17}, {15, 15}, {25, 15}, {15, 25}}, {{14, 20}, {20, 14}}},
        {2, 1, {{14, 18}, {18, 14}, {20, 20}, {16, 24}, {26, 22}}, {{17, 19}, {22, 17}}},
        {3, 1, {{14, 18}, {18, 14}, {26, 22}, {22, 26}}, {{20, 20}, {16, 16}}},
        {4, 1, {{14, 18}, {26, 22}, {17, 20}, {23, 20}}, {{20, 20}, {16, 24}}},
        {5, 1, {{20, 14}, {14, 20}, {20, 26}, {20, 20}, {23, 20}}, {{22, 22}, {17, 17}}},
        {6, 1, {{15, 20}, {24, 20}, {17, 10}, {17, 18}, {20, 17}}, {{20, 26}, {23, 14}}},
        {6, 0, {{15, 26}, {24, 26}, {17, 16}, {20, 23}}, {{20, 20}, {24, 20}}},
        {7, 1, {{12, 12}, {28, 12}, {12, 28}, {20, 21}, {21, 20}}, {{11, 20}, {20, 23}, {20, 14}}},
    };
    for (const Case& c : cases) {
        const QImage image = SnapMarkerImage(c.kind, c.anchored);
        for (const QPoint& p : c.on)
            EXPECT_EQ(image.pixelColor(p), kSnapMarkerPen)
                << c.kind << "/" << c.anchored << " on " << p.x() << "," << p.y();
        for (const QPoint& p : c.off)
            EXPECT_EQ(image.pixelColor(p), kSnapMarkerBack)
                << c.kind << "/" << c.anchored << " off " << p.x() << "," << p.y();
    }
}

// Size 2 gives unit 0: every shape collapses onto the centre; kinds outside 1 to 7 draw nothing.
TEST(KxSnapMarkerTest, CollapsedAndUnknownKinds)
{
    for (int kind = 1; kind <= 7; ++kind) {
        const QImage image = SnapMarkerImage(kind, 1, 2);
        EXPECT_EQ(SnapMarkerInked(image, image.rect()) - SnapMarkerInked(image, QRect(19, 19, 3, 3)), 0) << kind;
    }
    for (int kind : {0, 8})
        EXPECT_EQ(SnapMarkerInked(SnapMarkerImage(kind, 1), QRect(0, 0, 80, 40)), 0) << kind;
}

// A label is written in the marker colour to the right of the marker, also without a symbol; the DC's text
// state comes back.
TEST(KxSnapMarkerTest, LabelRightOfTheMarker)
{
    kxw::FakeScreenInfo screen;
    const QString label = QStringLiteral("P17");
    for (int kind : {0, 1}) {
        const QImage image = SnapMarkerImage(kind, 1, 9, &label);
        EXPECT_GT(SnapMarkerInked(image, QRect(29, 24, 50, 16)), 10) << kind;
        EXPECT_EQ(SnapMarkerInked(image, QRect(0, 0, 29, 40)),
                  kind == 0 ? 0 : SnapMarkerInked(SnapMarkerImage(1, 1), QRect(0, 0, 29, 40)));
    }
    QImage image(10, 10, QImage::Format_RGB32);
    QPainter painter(&image);
    kxw::DC dc(&painter);
    dc.SetTextColor(Qt::blue);
    const QFont font = dc.GetFont();
    DrawSnapMarker(dc, QPoint(5, 5), 9, 2, Qt::red, 1, &label);
    EXPECT_EQ(dc.GetTextColor(), QColor(Qt::blue));
    EXPECT_EQ(dc.GetBkMode(), kxw::OPAQUE);
    EXPECT_EQ(dc.GetFont(), font);
}

// Drawing through the memory context reaches the target only when the context goes, inside its rectangle, on
// the target's background; the target's transformation maps the logical rectangle.
TEST(KxMemDCTest, CopiesTheRectangleOnDestruction)
{
    QImage target(40, 30, QImage::Format_RGB32);
    target.fill(Qt::black);
    QPainter painter(&target);
    painter.translate(10, 5);
    kxw::DC dc(&painter);
    dc.SetBkColor(Qt::white);
    const QRect logical(0, 0, 20, 10);
    {
        KxMemDC mem(&dc, &logical);
        EXPECT_EQ(mem.IsMemDC(), 1);
        mem.SelectPen(QPen(Qt::red, 0));
        mem.MoveTo(2, 3);
        mem.LineTo(15, 3);
        EXPECT_EQ(target.pixelColor(12, 5), QColor(Qt::black));
    }
    EXPECT_EQ(target.pixelColor(10, 5), QColor(Qt::white));
    EXPECT_EQ(target.pixelColor(29, 14), QColor(Qt::white));
    EXPECT_EQ(target.pixelColor(13, 8), QColor(Qt::red));
    EXPECT_EQ(target.pixelColor(24, 8), QColor(Qt::red));
    EXPECT_EQ(target.pixelColor(30, 8), QColor(Qt::black));
    EXPECT_EQ(target.pixelColor(9, 5), QColor(Qt::black));
    EXPECT_EQ(target.pixelColor(10, 15), QColor(Qt::black));
}

// Without a rectangle the clip (or the device) is taken, never more than the device.
TEST(KxMemDCTest, ClipOrWholeDevice)
{
    QImage target(40, 30, QImage::Format_RGB32);
    target.fill(Qt::black);
    QPainter painter(&target);
    kxw::DC dc(&painter);
    dc.SetBkColor(Qt::white);
    {
        const QRect huge(-100000, -100000, 200000, 200000);
        KxMemDC mem(&dc, &huge);
    }
    EXPECT_EQ(target.pixelColor(0, 0), QColor(Qt::white));
    EXPECT_EQ(target.pixelColor(39, 29), QColor(Qt::white));
    target.fill(Qt::black);
    painter.setClipRect(QRect(5, 5, 10, 10));
    {
        KxMemDC mem(&dc);
        EXPECT_EQ(mem.GetRect(), QRect(5, 5, 10, 10));
    }
    EXPECT_EQ(target.pixelColor(5, 5), QColor(Qt::white));
    EXPECT_EQ(target.pixelColor(15, 15), QColor(Qt::black));
}

// On a printing target the context draws straight onto it.
TEST(KxMemDCTest, PrintingTargetIsDrawnDirectly)
{
    QTemporaryDir dir;
    QPdfWriter writer(dir.filePath(QStringLiteral("p.pdf")));
    QPainter painter(&writer);
    kxw::DC dc(&painter);
    const QRect logical(0, 0, 100, 100);
    KxMemDC mem(&dc, &logical);
    EXPECT_EQ(mem.IsMemDC(), 0);
    EXPECT_EQ(mem.GetPainter(), &painter);
}
