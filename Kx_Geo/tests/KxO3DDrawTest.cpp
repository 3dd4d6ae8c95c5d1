// The 3D objects drawn into the project view, recorded by a recording DC: each kind's figure, the highlighted and
// the previous object's pens, the tool tips and the nearest object under the cursor.

#include "api/KxGeoO3Dline.h"
#include "app/KxCoreServices.h"
#include "facade/KxObjects3DFacade.h"
#include "geometry/KxRect.h"
#include "objects3d/KxO3Dcircle.h"
#include "objects3d/KxO3Dcylinder.h"
#include "objects3d/KxO3Dsphere.h"
#include "testsupport/KxRecordingDC.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace
{
using Op = kxw::RecordingDC::Op;

/// A view of 10 pixels per metre with the plan origin at device (0, 1000).
KxO3DView TenPixels()
{
    return KxO3DView{10.0, 0.0, 10.0, 100.0, nullptr};
}

/// The recorded lines of one pen style.
QList<Op> Lines(const kxw::RecordingDC& dc, Qt::PenStyle style)
{
    QList<Op> lines;
    for (const Op& op : dc.OpsOf(Op::Line))
        if (op.penStyle == style) lines.append(op);
    return lines;
}

/// The bounding box of the recorded lines.
QRect Extent(const QList<Op>& lines)
{
    QRect box;
    for (const Op& op : lines) box = box.united(QRect(op.from, op.to).normalized());
    return box;
}
} // namespace

TEST(KxO3DDrawTest, AVerticalCircleIsASegmentTwiceItsRadiusLong)
{
    kxw::RecordingDC dc;
    const KxO3Dcircle upright(QStringLiteral("3|V|50|50|0|0|100|0|2|"), nullptr);
    upright.Draw(dc, TenPixels(), 0x0000FF, nullptr, 1.0, -1);
    const QRect box = Extent(dc.OpsOf(Op::Line));
    EXPECT_NEAR(box.width(), 40, 1);
    EXPECT_LE(box.height(), 1);
    dc.Clear();
    const KxO3Dcircle flat(QStringLiteral("3|H|50|50|0|0|0|0|2|"), nullptr);
    flat.Draw(dc, TenPixels(), 0x0000FF, nullptr, 1.0, -1);
    EXPECT_NEAR(Extent(dc.OpsOf(Op::Line)).width(), 40, 1);
    EXPECT_NEAR(Extent(dc.OpsOf(Op::Line)).height(), 40, 1);
    dc.Clear();
    const KxRect away(0, 0, 10, 10);
    flat.Draw(dc, TenPixels(), 0x0000FF, &away, 1.0, -1);
    EXPECT_TRUE(dc.Ops().isEmpty());
}

TEST(KxO3DDrawTest, TheLowerCylinderEndAndTheSphereEquatorAreHalfDotted)
{
    kxw::RecordingDC dc;
    // A horizontal cylinder: its other end is not higher, so that end gets the dotted half.
    const KxO3Dcylinder cylinder(QStringLiteral("4|Z|50|50|0|100|100|0|1|10|"), nullptr);
    cylinder.Draw(dc, TenPixels(), 0x00FF00, nullptr, 1.0, -1);
    const QList<Op> dotted = Lines(dc, Qt::DotLine);
    // The axis and 200 chords of one end.
    EXPECT_EQ(dotted.size(), 201);
    const QRect farEnd = Extent(dotted.mid(1));
    EXPECT_GE(farEnd.left(), 590);
    EXPECT_EQ(Lines(dc, Qt::SolidLine).size(), 400 + 200 + 2);
    dc.Clear();
    const KxO3Dsphere sphere(50, 50, 0, 2);
    sphere.Draw(dc, TenPixels(), 0x00FF00, nullptr, 1.0, -1);
    EXPECT_EQ(Lines(dc, Qt::DotLine).size(), 1 + 200);
    EXPECT_EQ(Lines(dc, Qt::SolidLine).size(), 200 + 400);
}

TEST(KxO3DDrawTest, TheAxisCrossFollowsTheAxesMode)
{
    struct Case
    {
        int mode;
        double size;
        int lines, ellipses, texts;
    } const cases[] = {{0, 1.0, 1, 0, 0}, {1, 1.0, 4, 0, 3}, {2, 1.0, 4, 0, 3}, {3, 0.5, 1, 1, 0}, {1, 0.5, 4, 0, 0},
                       {3, 0.0005, 4, 0, 0}};
    for (const Case& c : cases) {
        kxw::RecordingDC dc;
        const KxO3Dline line(QStringLiteral("1|L|50|50|0|0|100|%1|5|").arg(c.mode), nullptr);
        line.Draw(dc, TenPixels(), 0, nullptr, c.size, -1);
        SCOPED_TRACE(testing::Message() << c.mode << " " << c.size);
        EXPECT_EQ(dc.OpsOf(Op::Line).size(), c.lines);
        EXPECT_EQ(dc.OpsOf(Op::Ellipse).size(), c.ellipses);
        EXPECT_EQ(dc.OpsOf(Op::Text).size(), c.texts);
        if (c.mode == 3 && c.ellipses) EXPECT_EQ(dc.OpsOf(Op::Ellipse)[0].rect, QRect(498, 498, 4, 4));
        if (c.texts) EXPECT_EQ(dc.OpsOf(Op::Text)[0].text, c.mode == 1 ? QStringLiteral("w") : QStringLiteral("L"));
    }
}

TEST(KxO3DDrawTest, TheContainerHighlightsTheActiveObjectAndFindsTheNearest)
{
    KxObjects3DFacade objects(nullptr, KxCoreServices::Get());
    kxw::RecordingDC dc;
    const QPen before = dc.GetPen();
    EXPECT_EQ(objects.Draw(&dc, 10, 0, 10, 100, 0x0000FF, nullptr, 1, -1, 0), 1);
    EXPECT_TRUE(dc.Ops().isEmpty());
    EXPECT_EQ(dc.GetPen(), before);
    for (const char* record : {"1|A|10|10|0|100|100|0|20|", "1|B|10|10.2|0|100|100|0|20|", "1|C|10|10.3|0|100|100|0|20|"})
        objects.ReplaceObject3D(-1, std::make_unique<KxO3Dline>(QString::fromLatin1(record), nullptr), -1, 0);
    ASSERT_EQ(objects.Draw(&dc, 10, 0, 10, 100, 0x0000FF, nullptr, 1, -1, 0), 1);
    EXPECT_EQ(dc.OpsOf(Op::Line).size(), 3);
    dc.Clear();
    ASSERT_EQ(objects.Draw(&dc, 10, 0, 10, 100, 0x0000FF, nullptr, 1, 2, 1), 1);
    ASSERT_EQ(dc.OpsOf(Op::Line).size(), 1);
    EXPECT_EQ(dc.OpsOf(Op::Line)[0].penStyle, Qt::DotLine);
    EXPECT_EQ(dc.OpsOf(Op::Line)[0].from.y(), 897);

    EXPECT_EQ(objects.GetNearestItem(15, 10.45, 0.5, -1), 2);
    EXPECT_EQ(objects.GetNearestItem(15, 10.45, 0.5, 0), 0);
    EXPECT_EQ(objects.GetNearestItem(15, 10.45, 0.1, -1), -1);
    EXPECT_EQ(objects.GetTipText(15, 10.22, 0.5, 0), QStringLiteral("Raumgerade: B"));
    EXPECT_TRUE(objects.GetTipText(15, 20, 0.5, 0).isEmpty());
    KxRect box;
    ASSERT_EQ(objects.GetMinMaxBox(&box), 1);
    EXPECT_NEAR(box.right, 30.0, 1e-6);
    EXPECT_NEAR(box.top, 10.3, 1e-6);
}

TEST(KxO3DDrawTest, TheArrowHeadIsAtMostFiveSizesLongAndMissingOnShortLines)
{
    const KxO3Dline line(QStringLiteral("1|L|0|100|0|100|100|0|10|"), nullptr);
    kxw::RecordingDC dc;
    line.DrawArrow(dc, TenPixels(), 0x0000FF, 2.0);
    ASSERT_FALSE(dc.Ops().isEmpty());
    QRect head;
    for (const Op& op : dc.Ops()) head = head.united(op.kind == Op::Polygon ? op.points.boundingRect() : op.rect);
    // The head ends at the end point (100, 0) and reaches 10 pixels back, 3 pixels to either side.
    EXPECT_NEAR(head.right(), 100, 1);
    EXPECT_NEAR(head.left(), 90, 1);
    EXPECT_NEAR(head.height(), 6, 2);
    kxw::RecordingDC none;
    const KxO3Dline dot(QStringLiteral("1|D|0|100|0|100|100|0|0.2|"), nullptr);
    dot.DrawArrow(none, TenPixels(), 0x0000FF, 2.0);
    EXPECT_TRUE(none.Ops().isEmpty());
}

TEST(KxO3DDrawTest, ASurfaceLineRunsFromEndToEndAtItsAngle)
{
    // A horizontal cylinder along the easting: the line at 100 gon lies on u, 1 m to the south of the axis.
    const KxO3Dcylinder cylinder(QStringLiteral("4|Z|50|50|0|100|100|0|1|10|"), nullptr);
    kxw::RecordingDC dc;
    cylinder.DrawGenerator(dc, TenPixels(), 0x00FF00, 100.0, -1);
    ASSERT_EQ(dc.OpsOf(Op::Line).size(), 1);
    const Op line = dc.OpsOf(Op::Line)[0];
    EXPECT_EQ(line.penStyle, Qt::SolidLine);
    EXPECT_EQ(line.from, QPoint(500, 510));
    EXPECT_EQ(line.to, QPoint(600, 510));
}
