// The network symbols against their geometry worked by hand: every line figure on a horizontal and a slanted
// line (marks before the midpoint, rounded products along and across the line, no mark on short lines or at a
// small size), the control-point parts, the ellipse's chords and clip test, the bars and the reliability figures;
// then the ellipse painted into an image through every one of its vertices.

#include "display/KxNetSymbols.h"
#include "platform/KxDC.h"
#include "testsupport/KxRecordingDC.h"

#include <QImage>
#include <QPainter>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace kxnetsymbolstest
{
using Op = kxw::RecordingDC::Op;
using Draw = std::function<void(kxw::DC&)>;

// The text has no spaces, so it can be joined into the figure strings and compared character by
// character.
QString Point(QPoint p)
{
    return QStringLiteral("(%1,%2)").arg(p.x()).arg(p.y());
}

/// The recorded figure: "L(from)-(to)" per line, "P(...)" per filled polygon.
QString Recorded(const Draw& draw)
{
    // The recording device keeps the operations in the order they were drawn, so the text also
    // fixes the order of strokes, the direction of a line and the first vertex of a polygon.
    kxw::RecordingDC dc;
    draw(dc);
    QStringList parts;
    for (const Op& op : dc.Ops()) {
        if (op.kind == Op::Line) parts << QStringLiteral("L") + Point(op.from) + u'-' + Point(op.to);
        // A line has already been added above and is passed over here, as is an operation of
        // another kind such as a pen change. A symbol that draws neither lines nor polygons
        // therefore gives an empty text.
        if (op.kind != Op::Polygon) continue;
        QString polygon = QStringLiteral("P");
        for (const QPoint& p : op.points)
            polygon += Point(p);
        parts << polygon;
    }
    return parts.join(u' ');
}

// One symbol call and the text Recorded must return for it. The comparison is exact, so reversing
// a stroke or starting a polygon at another vertex fails even if the picture would look the same.
struct FigureCase
{
    const char* what;
    Draw draw;
    const char* figure;
};

using S = KxNetSymbols;
// A horizontal line of 100 pixels makes u and w whole unit vectors, so rounding along the line
// can't hide a wrong factor. The y axis points down, hence w = (0, -1) points up on the screen.
const QPoint kP1(0, 100);
const QPoint kP2(100, 100);

TEST(KxNetSymbolsTest, LineFiguresOnAHorizontalLine)
{
    // L = 100, u = (1, 0), w = (0, -1), M = (50, 100); s = 2 gives n = 4.
    const FigureCase cases[] = {
        {"distance tick: h = 6 across at M - 4u", [](kxw::DC& dc) { S::DrawNetDistanceTick(dc, kP1, kP2, 2); },
         "L(46,94)-(46,106)"},
        {"direction, first half with arrowhead from M - 4u back to M - 24u",
         [](kxw::DC& dc) { S::DrawNetDirection(dc, kP1, kP2, 2, 1); }, "L(0,100)-(50,100) P(46,100)(26,104)(26,96)"},
        {"direction, second half", [](kxw::DC& dc) { S::DrawNetDirection(dc, kP1, kP2, 2, 2); },
         "L(50,100)-(100,100)"},
        {"gyro azimuth, notched arrowhead", [](kxw::DC& dc) { S::DrawNetAzimuth(dc, kP1, kP2, 2, 1); },
         "L(0,100)-(50,100) P(46,100)(22,112)(30,100)(22,88)(46,100)"},
        {"gyro azimuth, second half", [](kxw::DC& dc) { S::DrawNetAzimuth(dc, kP1, kP2, 2, 0); },
         "L(50,100)-(100,100)"},
        {"height difference hooked back by c = 5 (4.5 rounded away from zero)",
         [](kxw::DC& dc) { S::DrawNetHeightDiff(dc, kP1, kP2, 2, false); }, "L(46,106)-(46,94) L(46,94)-(41,94)"},
        {"height difference with its line", [](kxw::DC& dc) { S::DrawNetHeightDiff(dc, kP1, kP2, 2, true); },
         "L(0,100)-(100,100) L(46,106)-(46,94)"},
        {"levelling triangle beside M", [](kxw::DC& dc) { S::DrawNetLevelling(dc, kP1, kP2, 2); },
         "P(50,104)(58,112)(42,112)"},
        {"zenith, first half", [](kxw::DC& dc) { S::DrawNetZenith(dc, kP1, kP2, 1); }, "L(0,100)-(50,100)"},
        {"zenith, second half", [](kxw::DC& dc) { S::DrawNetZenith(dc, kP1, kP2, 2); }, "L(50,100)-(100,100)"},
        {"baseline with its slanted stroke", [](kxw::DC& dc) { S::DrawNetBaseline(dc, kP1, kP2, 2); },
         "L(0,100)-(100,100) L(50,92)-(42,108)"},
        {"plain line", [](kxw::DC& dc) { S::DrawNetLine(dc, kP1, kP2); }, "L(0,100)-(100,100)"},
        {"a line of 31 pixels gets no arrowhead",
         [](kxw::DC& dc) { S::DrawNetDirection(dc, kP1, QPoint(31, 100), 2, 1); }, "L(0,100)-(15,100)"},
        {"a line of 32 pixels gets its tick",
         [](kxw::DC& dc) { S::DrawNetDistanceTick(dc, kP1, QPoint(32, 100), 2); }, "L(12,94)-(12,106)"},
        {"size 0.4 gives n = 0 and no mark", [](kxw::DC& dc) { S::DrawNetBaseline(dc, kP1, kP2, 0.4); },
         "L(0,100)-(100,100)"},
        {"size 0.5 gives n = 1, marks of at least 2 pixels", [](kxw::DC& dc) { S::DrawNetDistanceTick(dc, kP1, kP2, 0.5); },
         "L(48,98)-(48,102)"},
    };
    // A failed EXPECT lets the loop go on, so one wrong figure does not hide the others, and the
    // case's text names it in the output.
    for (const FigureCase& c : cases)
        EXPECT_EQ(Recorded(c.draw), QString::fromUtf8(c.figure)) << c.what;
}

// Each product is rounded before it is added to M. The tick starts from (30, 40) - (2, 3) = (28,
// 37), and adding and subtracting (5, -4) gives (33, 33) and (23, 41). Rounding the sum once would
// give 27.6 + 4.8 = 32.4, so x = 32 instead of 33, and the test would fail.
TEST(KxNetSymbolsTest, LineFiguresOnASlantedLine)
{
    // d = (60, 80), L = 100, M = (30, 40); 4u = (2.4, 3.2) -> (2, 3); 6w = (4.8, -3.6) -> (5, -4).
    const QPoint p1(0, 0);
    const QPoint p2(60, 80);
    EXPECT_EQ(Recorded([&](kxw::DC& dc) { S::DrawNetDistanceTick(dc, p1, p2, 2); }), QStringLiteral("L(33,33)-(23,41)"));
    // 8w = (6.4, -4.8) -> (6, -5); M - 8u = M - (4.8, 6.4) -> (25, 34); minus 8w gives (19, 39)
    EXPECT_EQ(Recorded([&](kxw::DC& dc) { S::DrawNetBaseline(dc, p1, p2, 2); }),
              QStringLiteral("L(0,0)-(60,80) L(36,35)-(19,39)"));
}

// At size 2 the base is 4 pixels below the centre, the apex 8 above it and the corners 7 to the
// side. The filled halves repeat their first vertex at the end. The bar of part 3 runs one pixel
// past the right corner because a line stops one pixel short of its end point: from 43 to 58 it
// paints 43 to 57, the triangle's full width.
TEST(KxNetSymbolsTest, ControlPointParts)
{
    const QPoint c(50, 50);
    const FigureCase cases[] = {
        {"left half at 8s = 16", [&](kxw::DC& dc) { S::DrawNetControlSymbol(dc, c, 1, 2); },
         "P(50,54)(43,54)(50,42)(50,54)"},
        {"right half", [&](kxw::DC& dc) { S::DrawNetControlSymbol(dc, c, 2, 2); }, "P(57,54)(50,54)(50,42)(57,54)"},
        {"height: the bar row moved to 2 pixels below the base, one pixel longer",
         [&](kxw::DC& dc) { S::DrawNetControlSymbol(dc, c, 3, 1); },
         "L(53,52)-(47,52) L(47,52)-(50,46) L(50,46)-(53,52) L(47,54)-(54,54)"},
        {"height at 8s = 16: the bar keeps its own row",
         [&](kxw::DC& dc) { S::DrawNetControlSymbol(dc, c, 3, 2); },
         "L(57,54)-(43,54) L(43,54)-(50,42) L(50,42)-(57,54) L(43,56)-(58,56)"},
    };
    for (const FigureCase& c2 : cases)
        EXPECT_EQ(Recorded(c2.draw), QString::fromUtf8(c2.figure)) << c2.what;
}

// The count follows from the longer semi-axis in pixels. 0.5 cm at 40 pixels per cm is 20 pixels,
// a circle of that radius is about 125.7 pixels round, and 32 chords are about 3.9 pixels long.
// The 0.4 pixel ellipse still gets 8 chords, and the one of 4000 pixels gets 400, each then far
// longer than four pixels.
TEST(KxNetSymbolsTest, EllipseChordsFollowTheFourPixelStep)
{
    struct ChordCase
    {
        double a;
        double pixelsPerCm;
        int chords;
    } const cases[] = {{0.5, 40, 32}, {0.01, 40, 8}, {100, 40, 400}, {0.5, 20, 16}};
    for (const ChordCase& c : cases) {
        kxw::RecordingDC dc;
        EXPECT_EQ(S::DrawNetEllipse(dc, QPoint(100, 100), c.a, c.a / 2, 1, 0, nullptr, c.pixelsPerCm), c.chords)
            << c.a << " cm at " << c.pixelsPerCm;
        // The returned count must agree with the lines really drawn, not just with the table.
        EXPECT_EQ(dc.OpsOf(Op::Line).size(), c.chords) << c.a;
    }
}

// Bearings are in gon, clockwise from north, so 100 gon is east. Vertex i lies at t = i * 2 pi /
// 32; at i = 8 the cosine is zero and the shorter semi-axis alone remains, 0.2 * 40 = 8 pixels.
TEST(KxNetSymbolsTest, EllipseAxesFollowTheBearing)
{
    kxw::RecordingDC north;
    S::DrawNetEllipse(north, QPoint(100, 100), 0.5, 0.2, 1, 0, nullptr, 40);
    const QList<Op> lines = north.OpsOf(Op::Line);
    ASSERT_EQ(lines.size(), 32);
    EXPECT_EQ(lines[0].from, QPoint(100, 80)); // a = 20 pixels to the north
    EXPECT_EQ(lines[8].from, QPoint(92, 100)); // b = 8 pixels to the west after a quarter turn
    EXPECT_EQ(lines[31].to, QPoint(100, 80));  // closed
    kxw::RecordingDC east;
    S::DrawNetEllipse(east, QPoint(100, 100), 0.5, 0.2, 1, 100, nullptr, 40);
    EXPECT_EQ(east.OpsOf(Op::Line)[0].from, QPoint(120, 100));
}

// The clip test uses a square around the centre with the longer semi-axis as its half side, not
// the outline. At bearing 0 this ellipse reaches just x = 108, yet a clip that begins at x = 119
// still has it drawn in full.
TEST(KxNetSymbolsTest, FiguresOutsideTheClipAreLeftOut)
{
    const QRect away(300, 300, 50, 50);
    const QRect touching(119, 0, 10, 200); // the ellipse's square reaches x = 119
    kxw::RecordingDC dc;
    EXPECT_EQ(S::DrawNetEllipse(dc, QPoint(100, 100), 0.5, 0.2, 1, 0, &away, 40), 0);
    EXPECT_EQ(S::DrawNetReliability(dc, QPoint(100, 100), 0.5, 0.2, 1, 0, &away, 40), 0);
    // This has to come before the third call, which draws into the same recording.
    EXPECT_TRUE(dc.Ops().isEmpty());
    EXPECT_EQ(S::DrawNetEllipse(dc, QPoint(100, 100), 0.5, 0.2, 1, 0, &touching, 40), 32);
}

// Bars rise from the point by the value times the pixels per cm: 0.5 * 40 = 20 takes y from 100 to
// 80, while 0.01 * 40 = 0.4 rounds to nothing and draws nothing. The height error's half lies left
// of the point and the reliability's half right of it, so both fit at one point. A value of 1e6
// counts as infinite and is drawn 10 cm long, 40 pixels at 4 pixels per cm; the hexagon's tips
// stand one pixel beyond that.
TEST(KxNetSymbolsTest, BarsAndReliabilityFigures)
{
    const QPoint c(50, 100);
    const QPoint r(100, 100);
    const FigureCase cases[] = {
        {"height error of 0.5 cm at 40 pixels per cm", [&](kxw::DC& dc) { S::DrawNetHeightError(dc, c, 0.5, 1, false, 40); },
         "P(49,100)(49,80)(51,80)(51,100)"},
        {"height error, left half", [&](kxw::DC& dc) { S::DrawNetHeightError(dc, c, 0.5, 1, true, 40); },
         "P(49,100)(49,80)(50,80)(50,100)"},
        {"height error below a pixel", [&](kxw::DC& dc) { S::DrawNetHeightError(dc, c, 0.01, 1, false, 40); }, ""},
        {"vertical reliability, right half", [&](kxw::DC& dc) { S::DrawNetHeightReliability(dc, c, 0.5, 1, true, 40); },
         "P(50,100)(50,80)(51,80)(51,100)"},
        {"infinite vertical reliability: 10 cm with a chevron",
         [&](kxw::DC& dc) { S::DrawNetHeightReliability(dc, c, 1e6, 1, false, 4); },
         "P(49,100)(49,60)(51,60)(51,100) L(43,72)-(50,60) L(50,60)-(57,72)"},
        {"reliability rectangle along the north",
         [&](kxw::DC& dc) { S::DrawNetReliability(dc, r, 0.5, 0.25, 1, 0, nullptr, 40); },
         "L(110,120)-(90,120) L(90,120)-(90,80) L(90,80)-(110,80) L(110,80)-(110,120)"},
        {"infinite along the bearing: pointed hexagon",
         [&](kxw::DC& dc) { S::DrawNetReliability(dc, r, 1e6, 0.25, 1, 0, nullptr, 4); },
         "L(101,140)-(100,141) L(100,141)-(99,140) L(99,140)-(99,60) L(99,60)-(100,59) L(100,59)-(101,60) "
         "L(101,60)-(101,140)"},
    };
    for (const FigureCase& f : cases)
        EXPECT_EQ(Recorded(f.draw), QString::fromUtf8(f.figure)) << f.what;
}

// The bearing of 37 gon must have no effect here: the expected corners lie at 100 - 21 = 79 and
// 100 + 21 = 121, not turned. The first stroke is 8 pixels long, and the second runs diagonally by
// 13 pixels to (92, 100). The last stroke ends where the first began, so the outline is closed.
TEST(KxNetSymbolsTest, InfiniteAcrossGivesAnUprightCross)
{
    kxw::RecordingDC dc;
    // R = (0.5 + 10) * 4 / 2 = 21 pixels
    EXPECT_EQ(S::DrawNetReliability(dc, QPoint(100, 100), 0.5, 1e6, 1, 37, nullptr, 4), 1);
    const QList<Op> lines = dc.OpsOf(Op::Line);
    ASSERT_EQ(lines.size(), 16);
    EXPECT_EQ(lines[0].from, QPoint(79, 121));
    EXPECT_EQ(lines[0].to, QPoint(79, 113));
    EXPECT_EQ(lines[1].to, QPoint(92, 100));
    EXPECT_EQ(lines[15].to, QPoint(79, 121));
}

// The cases give 4.5, -4.5, -3.6 and -2.5 before rounding, so the sign may come from a factor or
// from the divisor. A zero divisor returns -1 instead of dividing.
TEST(KxNetSymbolsTest, MulDivRoundsHalvesAwayFromZero)
{
    EXPECT_EQ(S::MulDiv(3, 3, 2), 5);
    EXPECT_EQ(S::MulDiv(-3, 3, 2), -5);
    EXPECT_EQ(S::MulDiv(6, -60, 100), -4);
    EXPECT_EQ(S::MulDiv(5, 1, -2), -3);
    EXPECT_EQ(S::MulDiv(1, 1, 0), -1);
}

// The chords are painted by a real painter here, not recorded. Each vertex is the start of one
// chord of the closed outline, so its pixel must be set even though a line may leave out its end
// pixel.
TEST(KxNetSymbolsImage, TheEllipseRunsThroughEveryVertex)
{
    // a = 0.5 cm, b = 0.2 cm at 40 pixels per cm and bearing 50 gon: 32 chords of t = i * 2 pi / 32.
    QImage image(200, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The painter has to be destroyed before the image is read, hence the inner block.
        QPainter painter(&image);
        kxw::DC dc(&painter);
        dc.SelectPen(QPen(Qt::red, 1));
        ASSERT_EQ(S::DrawNetEllipse(dc, QPoint(100, 100), 0.5, 0.2, 1, 50, nullptr, 40), 32);
    }
    // 50 gon * pi / 200 is pi / 4. The vertices are computed again here, apart from the drawing
    // code: i = 0 gives (114, 86) to the north-east, i = 8 gives (94, 94).
    const double phi = M_PI / 4;
    int painted = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x)
            painted += image.pixel(x, y) == qRgb(255, 0, 0) ? 1 : 0;
    for (int i = 0; i < 32; ++i) {
        const double t = i * 2 * M_PI / 32;
        const int x = 100 + static_cast<int>(std::lround(std::cos(t) * 20 * std::sin(phi) - std::sin(t) * 8 * std::cos(phi)));
        const int y = 100 + static_cast<int>(std::lround(-std::cos(phi) * 20 * std::cos(t) - std::sin(t) * 8 * std::sin(phi)));
        EXPECT_EQ(image.pixel(x, y), qRgb(255, 0, 0)) << "vertex " << i;
    }
    EXPECT_EQ(image.pixel(100, 100), qRgb(255, 255, 255)); // an outline only
    // The outline's length is about the ellipse's perimeter (about 92 pixels), one pixel thick.
    EXPECT_GT(painted, 60);
    // The limits are loose because a diagonal step covers about 1.4 pixels of length with one
    // pixel. A filled ellipse would have about pi * 20 * 8 = 503 pixels and fail.
    EXPECT_LT(painted, 120);
}
} // namespace kxnetsymbolstest

namespace kxnetsymbolstest
{
// One pixel the symbol must colour and one it must leave white; the second catches a figure that
// is filled, mirrored or drawn too far.
struct PaintCase
{
    const char* what;
    Draw draw;
    QPoint painted;
    QPoint clear;
};

TEST(KxNetSymbolsImage, EverySymbolPaintsItsFigure)
{
    // P1 = (20, 100), P2 = (180, 100): M = (100, 100), L = 160; s = 2 gives n = 4.
    const QPoint a(20, 100);
    const QPoint b(180, 100);
    const QPoint c(100, 100);
    // The probes avoid pixels that another part of the figure would colour anyway. The direction's
    // arrowhead is probed at (80, 98), off the line at y = 100: 16 pixels behind its tip it is 3.2
    // pixels wide to each side. For the azimuth, (72, 103) lies in the notch between the two wings
    // and must stay white.
    const PaintCase cases[] = {
        {"control, left half filled", [&](kxw::DC& dc) { S::DrawNetControlSymbol(dc, c, 1, 2); }, {98, 102}, {102, 102}},
        {"control, right half filled", [&](kxw::DC& dc) { S::DrawNetControlSymbol(dc, c, 2, 2); }, {102, 102}, {98, 102}},
        {"control, height outlined over its bar", [&](kxw::DC& dc) { S::DrawNetControlSymbol(dc, c, 3, 2); },
         {100, 106}, {100, 100}},
        {"distance tick without the line", [&](kxw::DC& dc) { S::DrawNetDistanceTick(dc, a, b, 2); }, {96, 98},
         {100, 100}},
        {"direction, filled arrowhead", [&](kxw::DC& dc) { S::DrawNetDirection(dc, a, b, 2, 1); }, {80, 98},
         {150, 100}},
        {"direction, second half", [&](kxw::DC& dc) { S::DrawNetDirection(dc, a, b, 2, 2); }, {150, 100}, {50, 100}},
        {"azimuth, notched arrowhead", [&](kxw::DC& dc) { S::DrawNetAzimuth(dc, a, b, 2, 1); }, {85, 102}, {72, 103}},
        {"height difference, hooked stroke", [&](kxw::DC& dc) { S::DrawNetHeightDiff(dc, a, b, 2, false); }, {93, 94},
         {100, 100}},
        {"levelling triangle", [&](kxw::DC& dc) { S::DrawNetLevelling(dc, a, b, 2); }, {100, 109}, {100, 100}},
        {"zenith, first half", [&](kxw::DC& dc) { S::DrawNetZenith(dc, a, b, 1); }, {50, 100}, {150, 100}},
        {"baseline stroke", [&](kxw::DC& dc) { S::DrawNetBaseline(dc, a, b, 2); }, {99, 94}, {100, 110}},
        {"height error bar", [&](kxw::DC& dc) { S::DrawNetHeightError(dc, c, 0.5, 1, false, 40); }, {100, 90},
         {100, 70}},
        {"reliability rectangle outlined", [&](kxw::DC& dc) { S::DrawNetReliability(dc, c, 0.5, 0.25, 1, 0, nullptr, 40); },
         {110, 100}, {100, 100}},
        {"infinite vertical reliability with its chevron",
         [&](kxw::DC& dc) { S::DrawNetHeightReliability(dc, c, 1e6, 1, false, 4); }, {93, 72}, {93, 80}},
    };
    for (const PaintCase& p : cases) {
        // A new white image per case keeps one symbol's pixels from satisfying or spoiling the
        // next one's probes.
        QImage image(200, 200, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            kxw::DC dc(&painter);
            dc.SelectPen(QPen(Qt::blue, 1));
            // With pen and brush in one colour, a probe inside a filled polygon and one on a
            // stroke can be compared with the same blue.
            dc.SelectBrush(QBrush(Qt::blue));
            p.draw(dc);
        }
        EXPECT_EQ(image.pixel(p.painted), qRgb(0, 0, 255)) << p.what;
        EXPECT_EQ(image.pixel(p.clear), qRgb(255, 255, 255)) << p.what;
    }
}
} // namespace kxnetsymbolstest
