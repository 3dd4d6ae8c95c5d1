// kxw::DC: GDI's rectangle and line conventions on a QImage, clipped opaque text, and the reference
// point of the text alignments (through kxw::RecordingDC, whose text cells are 6 × 13 with the base
// line 10 below the top).

#include "platform/KxDC.h"
#include "testsupport/KxRecordingDC.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <gtest/gtest.h>

namespace
{
// White stands for "not painted" in the pixel checks. The fill is required because a new QImage
// has undefined contents, and RGB32 has no alpha channel that could disturb the colour
// comparisons.
QImage WhiteImage(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

QColor At(const QImage& image, int x, int y)
{
    return image.pixelColor(x, y);
}
} // namespace

TEST(PlatformDC, FillSolidRectLeavesTheRightAndBottomEdgeOutside)
{
    QImage image = WhiteImage(20, 20);
    {
        // The inner block ends the painter before the image is read.
        QPainter painter(&image);
        kxw::DC dc(&painter);
        // 5 pixels from x = 2 cover 2 to 6, and 4 pixels from y = 3 cover 3 to 6. So (6, 6) is the
        // last red pixel, and (7, 6) and (6, 7) stay white.
        dc.FillSolidRect(QRect(2, 3, 5, 4), Qt::red);  // GDI (2, 3, 7, 7)
        EXPECT_EQ(dc.GetBkColor(), QColor(Qt::red));    // as MFC: the background colour is the fill colour
        dc.FillSolidRect(QRect(10, 10, 0, 5), Qt::blue); // no width: nothing
    }
    EXPECT_EQ(At(image, 2, 3), QColor(Qt::red));
    EXPECT_EQ(At(image, 6, 6), QColor(Qt::red));
    EXPECT_EQ(At(image, 7, 6), QColor(Qt::white));
    EXPECT_EQ(At(image, 6, 7), QColor(Qt::white));
    EXPECT_EQ(At(image, 1, 3), QColor(Qt::white));
    EXPECT_EQ(At(image, 10, 10), QColor(Qt::white));
}

TEST(PlatformDC, LineToStopsOnePixelBeforeItsEndPoint)
{
    QImage image = WhiteImage(20, 20);
    {
        QPainter painter(&image);
        kxw::DC dc(&painter);
        dc.SelectPen(QPen(Qt::black, 1));
        dc.MoveTo(2, 5);
        // Paints x = 2 to 7. The corner (8, 5) belongs to the next line, which starts there and
        // paints y = 5 to 9.
        dc.LineTo(8, 5);
        dc.LineTo(8, 10);
        // The position moves to the full end point even though that pixel is not painted, so
        // joined lines leave no gap.
        EXPECT_EQ(dc.GetCurrentPosition(), QPoint(8, 10));
    }
    EXPECT_EQ(At(image, 2, 5), QColor(Qt::black));
    EXPECT_EQ(At(image, 7, 5), QColor(Qt::black));
    EXPECT_EQ(At(image, 9, 5), QColor(Qt::white));
    EXPECT_EQ(At(image, 8, 9), QColor(Qt::black));
    EXPECT_EQ(At(image, 8, 10), QColor(Qt::white));
}

TEST(PlatformDC, ClippedOpaqueTextStaysInsideItsRectangle)
{
    QImage image = WhiteImage(60, 20);
    {
        QPainter painter(&image);
        kxw::DC dc(&painter);
        dc.SetBkColor(Qt::blue);
        dc.SetTextColor(Qt::yellow);
        // Eight wide letters do not fit into 12 pixels, so without clipping they would run into
        // the white part.
        dc.ExtTextOut(0, 0, kxw::ETO_CLIPPED | kxw::ETO_OPAQUE, QRect(0, 0, 12, 20), QStringLiteral("WWWWWWWW"));
    }
    int textPixels = 0;
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 60; ++x) {
            const QColor c = At(image, x, y);
            // Right of the rectangle a pixel must be untouched. Inside it, whatever is not pure
            // background counts as text, including the blended edge pixels of the letters.
            if (x >= 12)
                ASSERT_EQ(c, QColor(Qt::white)) << "text outside its rectangle at " << x << "," << y;
            else if (c != QColor(Qt::blue))
                ++textPixels;
        }
    }
    // Without this check the test would also pass if only the background were filled and no text
    // drawn.
    EXPECT_GT(textPixels, 0);
}

TEST(PlatformDC, TextAlignmentChoosesTheReferencePoint)
{
    struct Case
    {
        unsigned align;
        QPoint topLeft; // of "abcd": 24 × 13 pixels, base line 10 below the top
    };
    // The reference point is (100, 50) in every case. Centred text starts at 100 - 24 / 2 = 88,
    // right-aligned text at 100 - 24 = 76. The top lies at 50 - 10 = 40 for the base line and at
    // 50 - 13 = 37 for the bottom.
    const Case cases[] = {
        {kxw::TA_LEFT | kxw::TA_TOP, {100, 50}},      {kxw::TA_CENTER | kxw::TA_TOP, {88, 50}},
        {kxw::TA_RIGHT | kxw::TA_TOP, {76, 50}},      {kxw::TA_LEFT | kxw::TA_BASELINE, {100, 40}},
        {kxw::TA_RIGHT | kxw::TA_BOTTOM, {76, 37}},
    };
    for (const Case& c : cases) {
        kxw::RecordingDC dc;
        dc.SetTextAlign(c.align);
        dc.SetTextColor(Qt::red);
        dc.SetBkColor(Qt::green);
        dc.ExtTextOut(100, 50, kxw::ETO_CLIPPED, QRect(0, 0, 200, 100), QStringLiteral("abcd"));
        // ASSERT, because front() below needs an entry.
        ASSERT_EQ(dc.Ops().size(), 1);
        const kxw::RecordingDC::Op& op = dc.Ops().front();
        EXPECT_EQ(op.from, c.topLeft) << "align " << c.align;
        EXPECT_EQ(op.color, QColor(Qt::red));
        EXPECT_EQ(op.bkColor, QColor(Qt::green));
        EXPECT_EQ(op.options, kxw::ETO_CLIPPED);
    }
}

TEST(PlatformDC, EscapementTurnsTextAroundItsReferencePoint)
{
    // Draws the same text at the given escapement, in tenths of a degree, and returns the bounding
    // box of its dark pixels.
    const auto inkBox = [](int escapement) {
        QImage image = WhiteImage(120, 120);
        {
            QPainter painter(&image);
            kxw::DC dc(&painter);
            QFont font(QStringLiteral("Liberation Sans"));
            font.setPixelSize(20);
            dc.SelectFont(font);
            dc.SetTextAlign(kxw::TA_LEFT | kxw::TA_BASELINE);
            // The setter returns the previous value, which is 0 for a new DC.
            EXPECT_EQ(dc.SetTextEscapement(escapement), 0);
            EXPECT_EQ(dc.GetTextEscapement(), escapement);
            dc.ExtTextOut(60, 60, 0, QRect(), QStringLiteral("WWW"));
        }
        // Starts as a null rectangle, which is neutral when united with the first dark pixel. The
        // threshold of 128 leaves out faint edge pixels.
        QRect box;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 128) box |= QRect(x, y, 1, 1);
        return box;
    };
    const QRect flat = inkBox(0);
    EXPECT_GT(flat.width(), flat.height());
    // The limits allow one pixel around the reference point 60 for smoothed edges.
    EXPECT_GE(flat.left(), 59);
    EXPECT_LE(flat.bottom(), 61);
    // 90 degrees counter-clockwise: the text runs up from the reference point, its tops to the left.
    const QRect up = inkBox(900);
    EXPECT_GT(up.height(), up.width());
    EXPECT_LE(up.bottom(), 61);
    EXPECT_LE(up.right(), 61);
    // The turned text is as high as the flat text is wide. Rasterising differs a little between
    // the directions, hence the tolerance.
    EXPECT_NEAR(up.height(), flat.width(), 2);
}

TEST(PlatformDC, FillPolygonFillsInsideWithoutOutline)
{
    QImage image = WhiteImage(40, 40);
    {
        QPainter painter(&image);
        kxw::DC dc(&painter);
        // A wide pen is selected on purpose: an outline along x = 10 would also colour the pixel
        // at x = 9, which is checked below.
        dc.SelectPen(QPen(Qt::black, 3));
        // The corners at 30 are outside, as with GDI rectangles, so pixels 10 to 29 are filled.
        dc.FillPolygon(QPolygon({QPoint(10, 10), QPoint(30, 10), QPoint(30, 30), QPoint(10, 30)}), Qt::red);
        dc.FillPolygon(QPolygon({QPoint(0, 0), QPoint(5, 5)}), Qt::blue); // two points: nothing
    }
    EXPECT_EQ(At(image, 10, 10), QColor(Qt::red));
    EXPECT_EQ(At(image, 29, 29), QColor(Qt::red));
    EXPECT_EQ(At(image, 30, 20), QColor(Qt::white));
    EXPECT_EQ(At(image, 20, 30), QColor(Qt::white));
    EXPECT_EQ(At(image, 9, 20), QColor(Qt::white));
    EXPECT_EQ(At(image, 2, 2), QColor(Qt::white));
}

TEST(PlatformDC, KnowsPrintersAndBackgroundMode)
{
    QImage image = WhiteImage(4, 4);
    QPainter onImage(&image);
    kxw::DC screen(&onImage);
    EXPECT_FALSE(screen.IsPrinting());
    EXPECT_EQ(screen.GetBkMode(), kxw::OPAQUE); // as GDI starts
    EXPECT_EQ(screen.SetBkMode(kxw::TRANSPARENT), kxw::OPAQUE);
    EXPECT_EQ(screen.GetBkMode(), kxw::TRANSPARENT);
    // A DC without a painter must answer the question too.
    EXPECT_FALSE(kxw::DC().IsPrinting());

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // Writes the PDF into memory, so the test needs no file. The buffer is declared first and
    // therefore outlives the writer and its painter.
    QPdfWriter pdf(&buffer);
    QPainter onPdf(&pdf);
    EXPECT_TRUE(kxw::DC(&onPdf).IsPrinting());
}

TEST(PlatformDC, EllipseAndPieCoverTheGdiRectangleWithPenAndBrush)
{
    QImage image = WhiteImage(40, 40);
    {
        QPainter painter(&image);
        kxw::DC dc(&painter);
        dc.SelectPen(QPen(Qt::black, 1));
        dc.SelectBrush(QBrush(Qt::red));
        dc.Ellipse(QRect(2, 2, 11, 11)); // GDI (2, 2, 13, 13): pixels 2 to 12, centre 7
        // The upper right quarter of the circle around (27, 7).
        dc.Pie(QRect(22, 2, 11, 11), QPoint(32, 7), QPoint(27, 2));
        dc.Ellipse(QRect(0, 30, 0, 5)); // no width: nothing
    }
    EXPECT_EQ(At(image, 2, 7), QColor(Qt::black));
    EXPECT_EQ(At(image, 12, 7), QColor(Qt::black));
    EXPECT_EQ(At(image, 13, 7), QColor(Qt::white));
    EXPECT_EQ(At(image, 7, 7), QColor(Qt::red));
    // Lies 2 to the right of and 2 above the centre (27, 7), within the quarter. The next two
    // points lie to the left of the centre, below and above it, and stay white.
    EXPECT_EQ(At(image, 29, 5), QColor(Qt::red));
    EXPECT_EQ(At(image, 25, 9), QColor(Qt::white));
    EXPECT_EQ(At(image, 25, 5), QColor(Qt::white));
    EXPECT_EQ(At(image, 0, 32), QColor(Qt::white));
}

TEST(PlatformDC, ArcAnglesRunCounterClockwiseFromStartToEndDirection)
{
    struct Case
    {
        QPoint start, end;
        int from, span; // sixteenths of a degree
    };
    // Screen y grows downwards, so (100, 90) is above the centre and means 90 degrees. From there
    // counter-clockwise to (100, 110) the arc passes the left side and spans 180 degrees, that is
    // 180 * 16 = 2880.
    const Case cases[] = {
        {{110, 100}, {100, 90}, 0, 90 * 16},         {{100, 90}, {100, 110}, 90 * 16, 180 * 16},
        {{90, 100}, {110, 100}, 180 * 16, 180 * 16}, {{100, 110}, {110, 100}, 270 * 16, 90 * 16},
        {{150, 100}, {150, 100}, 0, 360 * 16}, // equal directions: the whole ellipse
        {{100, 0}, {0, 100}, 90 * 16, 90 * 16},    // only the directions count
    };
    // 21 pixels from 90 cover 90 to 110, which puts the centre on a whole pixel: 90 + 10 = 100.
    const QRect rect(90, 90, 21, 21); // GDI (90, 90, 111, 111), centre (100, 100)
    for (const Case& c : cases) {
        // Neither expected value is ever -1, so a call that leaves an output unset is noticed.
        int from = -1;
        int span = -1;
        kxw::DC::ArcAngles(rect, c.start, c.end, &from, &span);
        EXPECT_EQ(from, c.from) << c.start.x() << "," << c.start.y();
        EXPECT_EQ(span, c.span) << c.start.x() << "," << c.start.y();
    }
}

TEST(PlatformDC, RecordingDCRecordsShapesWithPenAndBrush)
{
    kxw::RecordingDC dc;
    dc.SelectPen(QPen(Qt::blue));
    dc.SelectBrush(QBrush(Qt::green));
    dc.MoveTo(1, 1);
    const QPolygon points({QPoint(0, 0), QPoint(5, 0), QPoint(5, 5)});
    dc.Polyline(points);
    dc.Polygon(points);
    dc.Arc(QRect(0, 0, 11, 11), QPoint(10, 5), QPoint(5, 0));
    // An empty brush is recorded as an invalid colour, which the last check relies on.
    dc.SelectBrush(Qt::NoBrush);
    dc.Ellipse(QRect(0, 0, 11, 11));
    dc.Polyline(QPolygon({QPoint(3, 3)})); // one point: nothing
    EXPECT_EQ(dc.GetCurrentPosition(), QPoint(1, 1)); // Polyline leaves the current position
    const QList<kxw::RecordingDC::Op>& ops = dc.Ops();
    // Polyline, Polygon, Arc and Ellipse. The Polyline with one point leaves no entry.
    ASSERT_EQ(ops.size(), 4);
    EXPECT_EQ(ops[0].kind, kxw::RecordingDC::Op::Polyline);
    EXPECT_EQ(ops[0].points, points);
    // A Polyline is not filled, so no brush colour is recorded although a green brush was
    // selected.
    EXPECT_FALSE(ops[0].brushColor.isValid());
    EXPECT_EQ(ops[1].kind, kxw::RecordingDC::Op::Polygon);
    EXPECT_EQ(ops[1].brushColor, QColor(Qt::green));
    EXPECT_EQ(ops[1].color, QColor(Qt::blue));
    EXPECT_EQ(ops[2].kind, kxw::RecordingDC::Op::Arc);
    // For an arc, from and to hold the two direction points as they were passed, not points
    // computed on the ellipse.
    EXPECT_EQ(ops[2].from, QPoint(10, 5));
    EXPECT_EQ(ops[2].to, QPoint(5, 0));
    EXPECT_EQ(ops[3].kind, kxw::RecordingDC::Op::Ellipse);
    EXPECT_FALSE(ops[3].brushColor.isValid());
}
