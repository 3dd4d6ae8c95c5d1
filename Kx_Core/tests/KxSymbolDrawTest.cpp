// KxSymbol drawing: the 99 built-in shapes and the 13 variants without centre dot on a recording device
// context, against checked-in primitive logs (data/symbols/builtin_0.log and builtin_30.log: 20 x 20 pixels
// at the centre (100, 100), at 0 and 30 degrees); a mismatch writes the actual log beside the test program.
// Several shapes are checked against their coordinates by hand in separate tests. Then the point marker and
// its threshold, the simplified mode, the rotation of view and symbol, user-defined symbols that refer to
// each other, and a sheet of all shapes rendered to a PNG beside the test program for a person to look at.

#include "objects/KxSymbol.h"

#include "KxTestEnv.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "geometry/KxPoint.h"
#include "objects/KxSymbolDC.h"
#include "platform/KxDC.h"
#include "testsupport/KxRecordingDC.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QStringList>
#include <cstdlib>
#include <memory>

namespace
{
using SymbolDrawOp = kxw::RecordingDC::Op;

QString SymbolDrawPoint(QPoint p)
{
    return QStringLiteral("%1,%2").arg(p.x()).arg(p.y());
}

/// A GDI rectangle as left,top,right,bottom.
QString SymbolDrawRect(const QRect& r)
{
    return QStringLiteral("%1,%2,%3,%4").arg(r.x()).arg(r.y()).arg(r.x() + r.width()).arg(r.y() + r.height());
}

QString SymbolDrawColour(const QColor& colour)
{
    return colour.isValid() ? colour.name().mid(1) : QStringLiteral("none");
}

/// One recorded primitive as a line of the log.
QString SymbolDrawOpLine(const SymbolDrawOp& op)
{
    const QString pen = QStringLiteral(" pen=") + SymbolDrawColour(op.color);
    const QString brush = QStringLiteral(" brush=") + SymbolDrawColour(op.brushColor);
    QStringList points;
    for (const QPoint& p : op.points)
        points << SymbolDrawPoint(p);
    switch (op.kind) {
    case SymbolDrawOp::Line:
        return QStringLiteral("line") + pen + u' ' + SymbolDrawPoint(op.from) + u' ' + SymbolDrawPoint(op.to);
    case SymbolDrawOp::Polyline:
        return QStringLiteral("polyline") + pen + u' ' + points.join(u' ');
    case SymbolDrawOp::Polygon:
        return QStringLiteral("polygon") + pen + brush + u' ' + points.join(u' ');
    case SymbolDrawOp::Ellipse:
        return QStringLiteral("ellipse") + pen + brush + u' ' + SymbolDrawRect(op.rect);
    case SymbolDrawOp::Arc:
        return QStringLiteral("arc") + pen + u' ' + SymbolDrawRect(op.rect) + QStringLiteral(" from ") +
               SymbolDrawPoint(op.from) + QStringLiteral(" to ") + SymbolDrawPoint(op.to);
    case SymbolDrawOp::Pie:
        return QStringLiteral("pie") + pen + brush + u' ' + SymbolDrawRect(op.rect) + QStringLiteral(" from ") +
               SymbolDrawPoint(op.from) + QStringLiteral(" to ") + SymbolDrawPoint(op.to);
    default:
        return QStringLiteral("other");
    }
}

QStringList SymbolDrawLines(const kxw::RecordingDC& dc)
{
    QStringList lines;
    for (const SymbolDrawOp& op : dc.Ops())
        lines << SymbolDrawOpLine(op);
    return lines;
}

/// A recording device context (black pen, yellow DC brush colour) with a drawing context bound to it.
struct SymbolDrawCanvas
{
    kxw::RecordingDC device;
    KxSymbolDC dc;

    explicit SymbolDrawCanvas(int crossPoints = 0) : dc(&device, crossPoints)
    {
        device.SelectPen(QPen(Qt::black));
        device.SetDCBrushColor(QColor(Qt::yellow));
    }
};

/// View with 1 pixel per plan unit, plan y up, the plan point (100, 100) at device (100, 100).
constexpr double kSymbolDrawView[5] = {0.0, 200.0, 1.0, 1.0, 0.0};

/// Draws the symbol of the number at (100, 100) and answers the log lines.
QStringList SymbolDrawBuiltIn(int number, double size, double rotation, int simplified = 0, int crossPoints = 0,
                              const double* view = kSymbolDrawView)
{
    SymbolDrawCanvas canvas(crossPoints);
    KxSymbol symbol;
    symbol.SetNumber(number);
    symbol.SetSymbolDC(&canvas.dc);
    const int drawn = symbol.Draw(KxPoint(100.0, 100.0), size, view, QPoint(), rotation, simplified, nullptr, nullptr);
    EXPECT_EQ(drawn, 1) << number;
    return SymbolDrawLines(canvas.device);
}

/// The numbers of the built-in symbols and of the variants without centre dot.
QList<int> SymbolDrawNumbers()
{
    QList<int> numbers;
    for (int n = 1; n <= KxSymbol::kBuiltInCount; ++n)
        numbers << n;
    for (int n = 1; n <= KxSymbol::kBuiltInCount; ++n) {
        if (KxSymbol::HasCenter(n)) numbers << -n;
    }
    return numbers;
}

QString SymbolDrawLog(double rotation)
{
    QString log;
    for (const int n : SymbolDrawNumbers()) {
        log += QStringLiteral("symbol %1\n").arg(n);
        for (const QString& line : SymbolDrawBuiltIn(n, 20.0, rotation))
            log += line + u'\n';
    }
    return log;
}

QString SymbolDrawOutputFolder()
{
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/symbols");
    QDir().mkpath(folder);
    return folder;
}

void SymbolDrawCompareLog(const QString& name, double rotation)
{
    QFile expected(kxtest::DataPath(QStringLiteral("symbols/") + name));
    ASSERT_TRUE(expected.open(QIODevice::ReadOnly)) << name.toStdString();
    const QString actual = SymbolDrawLog(rotation);
    const QString want = QString::fromUtf8(expected.readAll());
    if (actual == want) return;
    QFile out(SymbolDrawOutputFolder() + u'/' + name);
    if (out.open(QIODevice::WriteOnly)) out.write(actual.toUtf8());
    ADD_FAILURE() << "primitive log differs; actual log written to " << out.fileName().toStdString();
}
} // namespace

// ---- Logs of every shape --------------------------------------------------------------------------

TEST(KxSymbolDraw, EveryBuiltInShapeAtZeroDegreesMatchesItsLog)
{
    SymbolDrawCompareLog(QStringLiteral("builtin_0.log"), 0.0);
}

TEST(KxSymbolDraw, EveryBuiltInShapeAtThirtyDegreesMatchesItsLog)
{
    SymbolDrawCompareLog(QStringLiteral("builtin_30.log"), 30.0);
}

TEST(KxSymbolDraw, ThirteenShapesHaveACentreDotAndAVariantWithout)
{
    const QList<int> numbers = SymbolDrawNumbers();
    EXPECT_EQ(numbers.size(), 99 + 13);
    const QList<int> variants = numbers.mid(99);
    EXPECT_EQ(variants, (QList<int>{-1, -5, -9, -13, -22, -23, -24, -25, -28, -29, -38, -46, -47}));
    for (const int n : variants) {
        const QStringList with = SymbolDrawBuiltIn(-n, 20.0, 0.0);
        const QStringList without = SymbolDrawBuiltIn(n, 20.0, 0.0);
        ASSERT_FALSE(with.isEmpty());
        EXPECT_EQ(with.first(), QStringLiteral("line pen=000000 100,100 101,100")) << n;
        EXPECT_EQ(with.mid(1), without) << n;
    }
}

// ---- Shapes checked against their coordinates -----------------------------------------------------

TEST(KxSymbolDraw, CircleIsAnUnfilledEllipseAroundTheCentreDot)
{
    EXPECT_EQ(SymbolDrawBuiltIn(1, 20.0, 0.0),
              (QStringList{"line pen=000000 100,100 101,100", "ellipse pen=000000 brush=none 90,90,111,111"}));
    EXPECT_EQ(SymbolDrawBuiltIn(3, 20.0, 0.0), (QStringList{"ellipse pen=000000 brush=ffff00 90,90,111,111"}));
    // -3 draws the shape of 3.
    EXPECT_EQ(SymbolDrawBuiltIn(-3, 20.0, 0.0), SymbolDrawBuiltIn(3, 20.0, 0.0));
}

TEST(KxSymbolDraw, TriangleCornersAreMappedAndRounded)
{
    // (0.433, -0.25), (-0.433, -0.25), (0, 0.5) at 20 pixels: (108.66, 105), (91.34, 105), (100, 90).
    const QStringList lines = SymbolDrawBuiltIn(-5, 20.0, 0.0);
    EXPECT_EQ(lines, (QStringList{"polyline pen=000000 109,105 91,105 100,90 109,105"}));
    // At 30 degrees: (110, 100), (95, 108.66), (95, 91.34).
    EXPECT_EQ(SymbolDrawBuiltIn(-5, 20.0, 30.0), (QStringList{"polyline pen=000000 110,100 95,109 95,91 110,100"}));
    // Filled right half of 6, then the outline of the left half.
    EXPECT_EQ(SymbolDrawBuiltIn(6, 20.0, 0.0), (QStringList{"polygon pen=000000 brush=ffff00 109,105 100,105 100,90",
                                                            "polyline pen=000000 100,105 91,105 100,90"}));
}

TEST(KxSymbolDraw, HalfFilledCircleTurnedBy90DegreesFillsTheLowerHalf)
{
    const QStringList lines = SymbolDrawBuiltIn(2, 20.0, 90.0);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[1], QStringLiteral("pie pen=000000 brush=ffff00 90,90,111,111 from 90,100 to 110,100"));
    int start = 0;
    int span = 0;
    kxw::DC::ArcAngles(QRect(90, 90, 21, 21), QPoint(90, 100), QPoint(110, 100), &start, &span);
    EXPECT_EQ(start, 180 * 16);
    EXPECT_EQ(span, 180 * 16); // counter-clockwise from the left through the bottom
}

TEST(KxSymbolDraw, SmallCrossKeepsACircleOfTwoPixels)
{
    // At 8 x 8 pixels 0.1 x 8 is below one pixel; the circle keeps a radius of 2.
    const QStringList lines = SymbolDrawBuiltIn(-22, 8.0, 0.0);
    EXPECT_TRUE(lines.contains(QStringLiteral("ellipse pen=000000 brush=none 98,98,103,103")))
        << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("line pen=000000 100,99 100,96")));
}

TEST(KxSymbolDraw, InnerSquareOfTheDoubleDiamondIsAxisParallel)
{
    // The diamond at factor 0.707 (14 pixels) turned by 45 degrees: corners (+-0.25, +-0.25) of the outer size.
    const QStringList lines = SymbolDrawBuiltIn(-46, 20.0, 0.0);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], QStringLiteral("polyline pen=000000 100,90 110,100 100,110 90,100 100,90"));
    EXPECT_EQ(lines[1], QStringLiteral("polyline pen=000000 95,95 105,95 105,105 95,105 95,95"));
}

TEST(KxSymbolDraw, DashedCircleHasTwelveDashesAsLongAsTheirGaps)
{
    SymbolDrawCanvas canvas;
    KxSymbol::DrawBaseSymbol(&canvas.dc, 24, QPoint(100, 100), QSize(200, 200), 0.0);
    const QList<SymbolDrawOp> arcs = canvas.device.OpsOf(SymbolDrawOp::Arc);
    ASSERT_EQ(arcs.size(), 12);
    EXPECT_EQ(canvas.device.Ops().size(), 12);
    for (int i = 0; i < 12; ++i) {
        int start = 0;
        int span = 0;
        kxw::DC::ArcAngles(arcs[i].rect, arcs[i].from, arcs[i].to, &start, &span);
        EXPECT_NEAR(start, i * 30 * 16, 8) << i;
        EXPECT_NEAR(span, 15 * 16, 8) << i;
    }
}

TEST(KxSymbolDraw, QuarterFilledCircleTurnsItsSectorsWithTheSymbol)
{
    // The second sector's points (-5, 0) and (0, -5) lie far outside; their directions still turn.
    SymbolDrawCanvas canvas;
    KxSymbol::DrawBaseSymbol(&canvas.dc, 4, QPoint(100, 100), QSize(20, 20), 90.0);
    const QList<SymbolDrawOp> pies = canvas.device.OpsOf(SymbolDrawOp::Pie);
    ASSERT_EQ(pies.size(), 2);
    EXPECT_EQ(pies[1].from, QPoint(100, 200));
    EXPECT_EQ(pies[1].to, QPoint(200, 100));
}

TEST(KxSymbolDraw, StadiumFillsWithAPenOfTheFillColourThenOutlinesWithTheCurrentPen)
{
    const QStringList lines = SymbolDrawBuiltIn(27, 20.0, 0.0);
    ASSERT_EQ(lines.size(), 7);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("pie pen=ffff00 brush=ffff00 ")));
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("polygon pen=ffff00 brush=ffff00 96,106 104,106 104,94 96,94")));
    // Left arc around (-0.2, 0) with radius 0.3 (6 pixels): from the top through the left to the bottom.
    EXPECT_EQ(lines[3], QStringLiteral("arc pen=000000 90,94,103,107 from 96,94 to 96,106"));
    EXPECT_TRUE(lines[5].startsWith(QStringLiteral("line pen=000000 104,94 96,94")));
}

TEST(KxSymbolDraw, NumbersOutsideOneTo99DrawNothing)
{
    for (const int n : {0, 100, -100, 150}) {
        SymbolDrawCanvas canvas;
        KxSymbol::DrawBaseSymbol(&canvas.dc, n, QPoint(100, 100), QSize(20, 20), 0.0);
        EXPECT_TRUE(canvas.device.Ops().isEmpty()) << n;
    }
    KxSymbol zero;
    zero.SetNumber(0);
    SymbolDrawCanvas canvas;
    zero.SetSymbolDC(&canvas.dc);
    EXPECT_EQ(zero.Draw(KxPoint(100.0, 100.0), 20.0, kSymbolDrawView, QPoint(), 0.0, 0, nullptr, nullptr), 1);
    EXPECT_TRUE(canvas.device.Ops().isEmpty());
}

// ---- Point marker, threshold, simplified mode, rotation --------------------------------------------

TEST(KxSymbolDraw, PointMarkerIsOnePixelOrAThreePixelCross)
{
    for (const int n : {99, -99}) {
        for (const double size : {2.0, 40.0}) {
            EXPECT_EQ(SymbolDrawBuiltIn(n, size, 0.0, 1), (QStringList{"line pen=000000 100,100 101,100"}));
            EXPECT_EQ(SymbolDrawBuiltIn(n, size, 0.0, 0, 1),
                      (QStringList{"line pen=000000 99,100 102,100", "line pen=000000 100,99 100,102"}));
        }
    }
}

TEST(KxSymbolDraw, BuiltInShapeOfFivePixelsOrLessIsThePointMarker)
{
    struct Case
    {
        double sx, sy;
        bool marker;
    };
    const Case cases[] = {{5.0, 5.0, true}, {6.0, 5.0, false}, {5.0, 6.0, false}, {1.0, 1.0, true}, {4.6, 4.4, true}};
    for (const Case& c : cases) {
        const double view[5] = {0.0, 200.0, c.sx, c.sy, 0.0};
        const double position = 100.0;
        SymbolDrawCanvas canvas;
        KxSymbol symbol;
        symbol.SetNumber(-13);
        symbol.SetSymbolDC(&canvas.dc);
        symbol.Draw(KxPoint(position / c.sx, 200.0 - position / c.sy), 1.0, view, QPoint(), 0.0, 0, nullptr, nullptr);
        const QStringList lines = SymbolDrawLines(canvas.device);
        if (c.marker)
            EXPECT_EQ(lines, (QStringList{"line pen=000000 100,100 101,100"})) << c.sx << "x" << c.sy;
        else
            EXPECT_TRUE(lines.size() == 1 && lines[0].startsWith(QStringLiteral("polyline"))) << c.sx << "x" << c.sy;
    }
}

TEST(KxSymbolDraw, SimplifiedModeDrawsThePlainShapeWithoutCentreDot)
{
    EXPECT_EQ(SymbolDrawBuiltIn(1, 20.0, 0.0, 1), SymbolDrawBuiltIn(-1, 20.0, 0.0));
    EXPECT_EQ(SymbolDrawBuiltIn(32, 20.0, 0.0, 1), SymbolDrawBuiltIn(-1, 20.0, 0.0));
    EXPECT_EQ(SymbolDrawBuiltIn(23, 20.0, 0.0, 1), SymbolDrawBuiltIn(98, 20.0, 0.0));
    EXPECT_EQ(SymbolDrawBuiltIn(88, 20.0, 0.0, 1), SymbolDrawBuiltIn(82, 20.0, 0.0));
    struct Case
    {
        int number, replacement;
    };
    const Case cases[] = {{4, -1},   {24, -1},  {42, -5}, {54, -9}, {63, -13}, {20, 17}, {22, 21}, {23, 98},
                          {67, -25}, {95, -28}, {81, 79}, {84, 82}, {87, 85},  {37, 37}, {97, 97}, {-6, -5}};
    for (const Case& c : cases)
        EXPECT_EQ(KxSymbol::GetSimplifiedNumber(c.number), c.replacement) << c.number;
    // No replacement has a centre dot to draw.
    for (int n = 1; n <= 99; ++n) {
        const int r = KxSymbol::GetSimplifiedNumber(n);
        EXPECT_FALSE(r > 0 && KxSymbol::HasCenter(r)) << n;
    }
}

TEST(KxSymbolDraw, BuiltInShapeTurnsBySymbolAndViewRotation)
{
    const double view[5] = {0.0, 200.0, 1.0, 1.0, 15.0};
    SymbolDrawCanvas canvas;
    KxSymbol symbol;
    symbol.SetNumber(-5);
    symbol.SetSymbolDC(&canvas.dc);
    symbol.Draw(KxPoint(0.0, 200.0), 20.0, view, QPoint(), 30.0, 0, nullptr, nullptr);
    EXPECT_EQ(canvas.dc.GetAngle(), 45.0);
    // The apex (0, 0.5) at 45 degrees: 7.07 pixels left of and above the centre (0, 0); the right corner
    // (0.433, -0.25) at (9.66, -2.59).
    EXPECT_EQ(SymbolDrawLines(canvas.device), (QStringList{"polyline pen=000000 10,-3 -3,10 -7,-7 10,-3"}));
}

TEST(KxSymbolDraw, BuiltInShapesFillWithTheDCBrushColourAndPutTheCallersBrushBack)
{
    SymbolDrawCanvas canvas;
    canvas.device.SelectBrush(QBrush(Qt::red));
    KxSymbol symbol;
    symbol.SetNumber(15);
    symbol.SetSymbolDC(&canvas.dc);
    symbol.Draw(KxPoint(100.0, 100.0), 20.0, kSymbolDrawView, QPoint(), 0.0, 0, nullptr, nullptr);
    const QList<SymbolDrawOp> polygons = canvas.device.OpsOf(SymbolDrawOp::Polygon);
    ASSERT_EQ(polygons.size(), 1);
    EXPECT_EQ(polygons[0].brushColor, QColor(Qt::yellow));
    EXPECT_EQ(canvas.device.GetBrush().color(), QColor(Qt::red));
}

// ---- User-defined symbols ---------------------------------------------------------------------------

namespace
{
/// A symbol item of the symbol at (x, y) of the size.
tagDRAWDESC* SymbolDrawItem(KxSymbol* symbol, double x, double y, double size)
{
    tagDRAWDESC* e = KxDrawBase::AllocElement(kDrawSymbol, 1);
    e->nType = kDrawSymbol;
    e->pResource = symbol;
    double* d = KxDrawDesc::Slots(e);
    d[0] = x;
    d[1] = y;
    d[3] = size;
    return e;
}
} // namespace

TEST(KxSymbolDraw, UserDefinedSymbolWithoutItemsDrawsNothing)
{
    SymbolDrawCanvas canvas;
    KxSymbol symbol(QStringLiteral("LEER"));
    symbol.SetSymbolDC(&canvas.dc);
    EXPECT_EQ(symbol.Draw(KxPoint(100.0, 100.0), 20.0, kSymbolDrawView, QPoint(), 0.0, 0, nullptr, nullptr), 0);
    EXPECT_TRUE(canvas.device.Ops().isEmpty());
}

TEST(KxSymbolDraw, UserDefinedSymbolPlacesItsItemsInPlanUnits)
{
    SymbolDrawCanvas canvas;
    KxSymbol circle;
    circle.SetNumber(-1);
    circle.SetSymbolDC(&canvas.dc);
    KxSymbol user(QStringLiteral("RING"));
    user.SetSymbolDC(&canvas.dc);
    // The ring of size 0.5 at (0.25, 0) of the symbol; drawn at size 40 and turned by 90 degrees it lies
    // 10 plan units above the position, 20 units wide.
    ASSERT_EQ(user.AddDrawItem(SymbolDrawItem(&circle, 0.25, 0.0, 0.5), 0), 1);
    EXPECT_EQ(user.Draw(KxPoint(100.0, 100.0), 40.0, kSymbolDrawView, QPoint(), 90.0, 0, nullptr, nullptr), 1);
    EXPECT_EQ(SymbolDrawLines(canvas.device), (QStringList{"ellipse pen=000000 brush=none 90,80,111,101"}));
}

TEST(KxSymbolDraw, SymbolsReferringToEachOtherEndTheirDrawing)
{
    SymbolDrawCanvas canvas;
    KxSymbol cross;
    cross.SetNumber(21);
    cross.SetSymbolDC(&canvas.dc);
    KxSymbol a(QStringLiteral("A"));
    KxSymbol b(QStringLiteral("B"));
    a.SetSymbolDC(&canvas.dc);
    b.SetSymbolDC(&canvas.dc);
    // Linked without the check, as a file or a DXF import could leave them.
    ASSERT_EQ(a.AddDrawItem(SymbolDrawItem(&cross, 0.0, 0.0, 1.0), 0), 1);
    ASSERT_EQ(a.AddDrawItem(SymbolDrawItem(&b, 0.0, 0.0, 1.0), 0), 1);
    ASSERT_EQ(b.AddDrawItem(SymbolDrawItem(&a, 0.0, 0.0, 1.0), 0), 1);
    EXPECT_EQ(a.Draw(KxPoint(100.0, 100.0), 20.0, kSymbolDrawView, QPoint(), 0.0, 0, nullptr, nullptr), 1);
    // The cross of A once, then B enters A again only to stop there.
    EXPECT_EQ(canvas.device.OpsOf(SymbolDrawOp::Line).size(), 4);
}

TEST(KxSymbolDraw, SimplifiedUserDefinedSymbolDrawsItsSymbolItemsSimplified)
{
    SymbolDrawCanvas canvas;
    KxSymbol circle;
    circle.SetNumber(1);
    circle.SetSymbolDC(&canvas.dc);
    KxSymbol user(QStringLiteral("BESCHRIFTET"));
    user.SetSymbolDC(&canvas.dc);
    tagDRAWDESC* text = KxDrawBase::AllocElement(kDrawText, 1);
    text->nType = kDrawText;
    double* d = KxDrawDesc::Slots(text);
    d[KxDrawDesc::kTextHeight] = 0.1;
    d[KxDrawDesc::kTextWidth] = 1.0;
    d[KxDrawDesc::kTextSlant] = 90.0;
    KxDrawDesc::TextAt(text, KxDrawDesc::kTextSlots)[0] = u'A';
    ASSERT_EQ(user.AddDrawItem(text, 0), 1);
    ASSERT_EQ(user.AddDrawItem(SymbolDrawItem(&circle, 0.0, 0.0, 1.0), 0), 1);
    int deviceFont = 7;
    EXPECT_EQ(user.Draw(KxPoint(100.0, 100.0), 20.0, kSymbolDrawView, QPoint(), 0.0, 1, nullptr, &deviceFont), 1);
    EXPECT_EQ(deviceFont, 7);
    // The circle with centre dot is drawn as its plain replacement: no dot.
    EXPECT_EQ(SymbolDrawLines(canvas.device), (QStringList{"ellipse pen=000000 brush=none 90,90,111,111"}));
}

// ---- A sheet of all shapes ---------------------------------------------------------------------------

TEST(KxSymbolDraw, SheetOfAllBuiltInShapesIsRenderedToAPicture)
{
    constexpr int kCell = 60;
    QImage image(10 * kCell, 10 * kCell, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        kxw::DC device(&painter);
        device.SelectPen(QPen(Qt::black));
        device.SetDCBrushColor(QColor(0, 128, 255));
        KxSymbolDC dc(&device, 0);
        for (int n = 1; n <= 99; ++n) {
            KxSymbol symbol;
            symbol.SetNumber(n);
            symbol.SetSymbolDC(&dc);
            const double view[5] = {0.0, 0.0, 1.0, 1.0, 0.0};
            const KxPoint position((n - 1) % 10 * kCell + kCell / 2, -((n - 1) / 10 * kCell + kCell / 2));
            symbol.Draw(position, 40.0, view, QPoint(), 0.0, 0, nullptr, nullptr);
        }
    }
    const QString path = SymbolDrawOutputFolder() + QStringLiteral("/builtin_sheet.png");
    ASSERT_TRUE(image.save(path));
    // Every cell got ink, and no ink left its cell.
    for (int n = 1; n <= 99; ++n) {
        const int left = (n - 1) % 10 * kCell;
        const int top = (n - 1) / 10 * kCell;
        int ink = 0;
        for (int y = top; y < top + kCell; ++y) {
            for (int x = left; x < left + kCell; ++x)
                ink += image.pixel(x, y) != qRgb(255, 255, 255) ? 1 : 0;
        }
        EXPECT_GT(ink, 0) << n;
        const int borderInk = [&] {
            int count = 0;
            for (int i = 0; i < kCell; ++i) {
                count += image.pixel(left + i, top) != qRgb(255, 255, 255) ? 1 : 0;
                count += image.pixel(left, top + i) != qRgb(255, 255, 255) ? 1 : 0;
            }
            return count;
        }();
        EXPECT_EQ(borderInk, 0) << n;
    }
    EXPECT_TRUE(QFile::exists(path));
}
