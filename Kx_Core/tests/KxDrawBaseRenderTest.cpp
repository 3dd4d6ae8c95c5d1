// KxDrawBase element rendering on an offscreen image, with pixel probes: polylines cut at their gaps (the
// parts end half a gap from the vertex, the dash pattern starts anew, a gap wider than its neighbouring
// segments swallows them), areas with holes filled by the odd-even rule, symbols of fixed screen size that
// are not printed, and texts aligned on their decimal point.
//
// The view {0, 120, s, s, 0} puts plan (x, y) at device (s x, s (120 - y)).

#include "drawing/KxDrawBase.h"

#include "KxImageTesting.h"
#include "app/KxCoreServices.h"
#include "drawing/KxImage.h"
#include "objects/KxDrawFont.h"
#include "objects/KxLineTypeDC.h"
#include "objects/KxLineTypes.h"
#include "objects/KxPattern.h"
#include "objects/KxSymbol.h"
#include "platform/KxDC.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxRecordingTrace.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <vector>

namespace
{
struct RenderTestFree
{
    void operator()(tagDRAWDESC* e) const { KxDrawBase::FreeElement(e); }
};
using RenderTestRecord = std::unique_ptr<tagDRAWDESC, RenderTestFree>;

/// A polyline (or area without outline) of (x, y, gap) vertices, line factor 1.
RenderTestRecord RenderTestLine(unsigned type, const std::vector<std::array<double, 3>>& vertices)
{
    const auto count = static_cast<std::int64_t>(vertices.size());
    RenderTestRecord e(KxDrawBase::AllocElement(type, count));
    e->nType = type;
    e->nInfo = static_cast<std::uint32_t>(count);
    double* d = KxDrawDesc::Slots(e.get());
    for (std::int64_t i = 0; i < count; ++i) {
        d[4 * i] = vertices[i][0];
        d[4 * i + 1] = vertices[i][1];
        d[4 * i + 3] = vertices[i][2];
    }
    d[KxDrawDesc::LineFactorSlot(count)] = 1.0;
    return e;
}

/// A white image with a painter, a device context with a black one-pixel pen and the line-type table
/// drawing into it at 100 pixels per centimetre.
struct RenderTestCanvas
{
    explicit RenderTestCanvas(int width = 240, int height = 120) : image(width, height, QImage::Format_RGB32)
    {
        image.fill(Qt::white);
        painter = std::make_unique<QPainter>(&image);
        dc = std::make_unique<kxw::DC>(painter.get());
        dc->SelectPen(QPen(Qt::black, 1));
        table.LoadLineTypeData();
        table.SetDC(dc.get());
        table.GetLineTypeDC()->SetCmToPixel(100.0);
        table.GetLineTypeDC()->SelectPen(nullptr, 0x000000, 0, 0.0, 1);
    }

    QImage Finish()
    {
        painter->end();
        return image;
    }

    QImage image;
    std::unique_ptr<QPainter> painter;
    std::unique_ptr<kxw::DC> dc;
    KxLineTypes table{0};
};

bool RenderTestInk(const QImage& image, int x, int y)
{
    return qGray(image.pixel(x, y)) < 160;
}

/// Columns from..to (inclusive) of the image that hold ink in any row.
bool RenderTestInkInColumns(const QImage& image, int from, int to)
{
    for (int x = from; x <= to; ++x)
        for (int y = 0; y < image.height(); ++y)
            if (qGray(image.pixel(x, y)) < 230) return true;
    return false;
}
} // namespace

// ---- Polylines and gaps -------------------------------------------------------------------------------

TEST(KxDrawBaseRender, GapAtAnInnerVertexLeavesBackgroundWithinHalfTheGap)
{
    struct Case
    {
        const char* name;
        double gap;
        double scale;
        int exact;
        int lineType;
        bool cut;
    };
    // Along y = 60 from x 10 to 230 with the gap at x 120 (device units: plan x scale).
    const Case cases[] = {
        {"wide gap, exact", 40.0, 1.0, 1, 1, true},
        {"wide gap, not exact", 40.0, 1.0, 0, 1, false},
        {"two device units", 2.0, 1.0, 1, 1, false},
        {"wide on screen but 0.005 plan units", 0.005, 1000.0, 1, 1, false},
        {"dashed type", 40.0, 1.0, 1, 4, true},
    };
    for (const Case& c : cases) {
        RenderTestCanvas canvas;
        const double s = c.scale;
        auto e = RenderTestLine(kDrawPolyline, {{10 / s, 0, 0}, {120 / s, 0, c.gap}, {230 / s, 0, 0}});
        e->pResource = canvas.table.GetLineType(c.lineType, 0);
        const double view[5] = {0, 60 / s, s, s, 0}; // the line at device y 60
        KxDrawBase::DrawPolyLine(e.get(), &canvas.table, view, c.exact, QPoint(), nullptr, 0, 0);
        const QImage image = canvas.Finish();
        if (c.cut) {
            for (int x = 101; x <= 139; ++x)
                EXPECT_FALSE(RenderTestInk(image, x, 60)) << c.name << " x " << x;
        } else {
            EXPECT_TRUE(RenderTestInk(image, 120, 60)) << c.name;
        }
        if (c.lineType == 1) {
            EXPECT_TRUE(RenderTestInk(image, 97, 60)) << c.name;
            EXPECT_TRUE(RenderTestInk(image, 142, 60)) << c.name;
        }
    }
}

TEST(KxDrawBaseRender, DashPatternStartsAnewAfterAGap)
{
    // Type 4: a dash of 16 pixels in a period of 36. The gap of 40 at x 130 ends the first part at 110 and
    // starts the second at 150. Had the pattern run on from the first part (100 pixels, 100 mod 36 = 28),
    // x 152 would lie in a pause; started anew, 150 to 165 is a dash and 170 a pause.
    RenderTestCanvas canvas;
    auto e = RenderTestLine(kDrawPolyline, {{10, 60, 0}, {120, 60, 0}, {130, 60, 40}, {230, 60, 0}});
    e->pResource = canvas.table.GetLineType(4, 0);
    const double view[5] = {0, 120, 1, 1, 0};
    KxDrawBase::DrawPolyLine(e.get(), &canvas.table, view, 1, QPoint(), nullptr, 0, 0);
    const QImage image = canvas.Finish();
    EXPECT_TRUE(RenderTestInk(image, 152, 60));
    EXPECT_TRUE(RenderTestInk(image, 164, 60));
    EXPECT_FALSE(RenderTestInk(image, 170, 60));
    for (int x = 112; x <= 148; ++x)
        EXPECT_FALSE(RenderTestInk(image, x, 60)) << x;
}

TEST(KxDrawBaseRender, GapWiderThanItsSegmentsSwallowsThemAndCutsAtTheCircle)
{
    RenderTestCanvas canvas;
    auto e = RenderTestLine(kDrawPolyline, {{10, 60, 0}, {115, 60, 0}, {120, 60, 40}, {125, 60, 0}, {230, 60, 0}});
    const double view[5] = {0, 120, 1, 1, 0};
    KxDrawBase::DrawPolyLine(e.get(), &canvas.table, view, 1, QPoint(), nullptr, 0, 0);
    const QImage image = canvas.Finish();
    for (int x = 101; x <= 139; ++x)
        EXPECT_FALSE(RenderTestInk(image, x, 60)) << x;
    EXPECT_TRUE(RenderTestInk(image, 98, 60));
    EXPECT_TRUE(RenderTestInk(image, 142, 60));
}

TEST(KxDrawBaseRender, PolylineOfOneVertexOrWithoutLineTypeDrawsNothing)
{
    RenderTestCanvas canvas;
    auto single = RenderTestLine(kDrawPolyline, {{10, 60, 0}});
    auto line = RenderTestLine(kDrawPolyline, {{10, 60, 0}, {230, 60, 0}});
    const double view[5] = {0, 120, 1, 1, 0};
    KxDrawBase::DrawPolyLine(single.get(), &canvas.table, view, 1, QPoint(), nullptr, 0, 0);
    KxDrawBase::DrawPolyLine(line.get(), nullptr, view, 1, QPoint(), nullptr, 0, 0);
    const QImage image = canvas.Finish();
    EXPECT_FALSE(RenderTestInkInColumns(image, 0, image.width() - 1));
}

// ---- Areas ------------------------------------------------------------------------------------------

TEST(KxDrawBaseRender, AreaWithAHoleFillsByTheOddEvenRule)
{
    struct Case
    {
        const char* name;
        int exact;
        std::int64_t outline;
        bool filled;
        bool border;
    };
    const Case cases[] = {
        {"exact, no outline", 1, 0, true, false},
        {"exact with outline", 1, 1, true, true},
        {"not exact: border only", 0, 0, false, true},
    };
    KxPattern pattern(QStringLiteral("SOLID")); // fills in the fill colour
    for (const Case& c : cases) {
        RenderTestCanvas canvas;
        // Outer ring 10..110, the hole 40..80, joined at (10, 10).
        auto e = RenderTestLine(kDrawArea, {{10, 10, 0},
                                            {110, 10, 0},
                                            {110, 110, 0},
                                            {10, 110, 0},
                                            {10, 10, 0},
                                            {40, 40, 0},
                                            {80, 40, 0},
                                            {80, 80, 0},
                                            {40, 80, 0},
                                            {40, 40, 0},
                                            {10, 10, 0}});
        *KxDrawDesc::IntSlot(e.get(), KxDrawDesc::LineFactorSlot(11) + 1) = c.outline;
        KxDrawBase::SetAreaPattern(e.get(), &pattern, -1);
        const double view[5] = {0, 120, 1, 1, 0};
        KxDrawBase::DrawArea(e.get(), &canvas.table, view, QPoint(), c.exact, 0x0000FF, nullptr, nullptr, 0, 0, 0);
        const QImage image = canvas.Finish();
        EXPECT_EQ(image.pixelColor(20, 60) == QColor(Qt::red), c.filled) << c.name;
        EXPECT_EQ(image.pixelColor(60, 60), QColor(Qt::white)) << c.name << ": the hole";
        EXPECT_EQ(image.pixelColor(150, 60), QColor(Qt::white)) << c.name << ": outside";
        EXPECT_EQ(image.pixelColor(110, 60) == QColor(Qt::black), c.border) << c.name << ": the border";
    }
}

TEST(KxDrawBaseRender, AreaOfThreePointsClosedOnItselfIsNotDrawnExactly)
{
    RenderTestCanvas canvas;
    KxPattern pattern(QStringLiteral("SOLID"));
    auto e = RenderTestLine(kDrawArea, {{10, 10, 0}, {110, 10, 0}, {10, 10, 0}});
    *KxDrawDesc::IntSlot(e.get(), KxDrawDesc::LineFactorSlot(3) + 1) = 1;
    KxDrawBase::SetAreaPattern(e.get(), &pattern, -1);
    const double view[5] = {0, 120, 1, 1, 0};
    KxDrawBase::DrawArea(e.get(), &canvas.table, view, QPoint(), 1, 0x0000FF, nullptr, nullptr, 0, 0, 0);
    const QImage image = canvas.Finish();
    EXPECT_FALSE(RenderTestInkInColumns(image, 0, image.width() - 1));
}

// ---- Symbols ----------------------------------------------------------------------------------------

TEST(KxDrawBaseRender, SymbolOfNegativeSizeIsSixteenPixelsAtEveryZoom)
{
    // The plus: its arms run from 8 pixels left and right of the centre (60, 60) towards it.
    KxSymbol symbol;
    symbol.SetNumber(21);
    for (const double scale : {0.5, 1.0, 4.0}) {
        RenderTestCanvas canvas;
        RenderTestRecord e(KxDrawBase::AllocElement(kDrawSymbol, 0));
        e->nType = kDrawSymbol;
        e->pResource = &symbol;
        double* d = KxDrawDesc::Slots(e.get());
        d[0] = 60 / scale;
        d[1] = 120 - 60 / scale;
        d[3] = -2.0;
        const double view[5] = {0, 120, scale, scale, 0};
        KxDrawBase::DrawSymbol(e.get(), nullptr, view, 1, QPoint(), nullptr, canvas.dc.get());
        const QImage image = canvas.Finish();
        int left = image.width();
        int right = -1;
        for (int x = 0; x < image.width(); ++x) {
            if (!RenderTestInk(image, x, 60)) continue;
            left = std::min(left, x);
            right = std::max(right, x);
        }
        // 8 pixels to the left; to the right the painter may leave the last pixel of a line out.
        EXPECT_EQ(left, 52) << "scale " << scale;
        EXPECT_GE(right, 67) << "scale " << scale;
        EXPECT_LE(right, 68) << "scale " << scale;
    }
}

TEST(KxDrawBaseRender, SymbolOfNegativeSizeIsNotPrinted)
{
    KxSymbol symbol;
    symbol.SetNumber(21);
    RenderTestRecord e(KxDrawBase::AllocElement(kDrawSymbol, 0));
    e->nType = kDrawSymbol;
    e->pResource = &symbol;
    KxDrawDesc::Slots(e.get())[3] = -2.0;
    const double view[5] = {0, 120, 1, 1, 0};
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    QPainter painter(&pdf);
    kxw::DC printer(&painter);
    ASSERT_TRUE(printer.IsPrinting());
    KxRecordingTrace trace;
    KxDrawBase::DrawSymbol(e.get(), nullptr, view, 1, QPoint(), nullptr, &printer);
    EXPECT_FALSE(trace.Lines().contains(QStringLiteral("DrawBase::DrawSymbol(): call symbol Draw")));
    KxDrawDesc::Slots(e.get())[3] = 2.0;
    KxDrawBase::DrawSymbol(e.get(), nullptr, view, 1, QPoint(), nullptr, &printer);
    EXPECT_TRUE(trace.Lines().contains(QStringLiteral("DrawBase::DrawSymbol(): call symbol Draw")));
}

// ---- Texts ------------------------------------------------------------------------------------------

namespace
{
/// A text record of height h at (x, y) with alignment, background mode 1 and no reference line.
RenderTestRecord RenderTestText(const std::u16string& text, double x, double y, double h, unsigned align)
{
    RenderTestRecord e(KxDrawBase::AllocElement(kDrawText, static_cast<std::int64_t>(text.size())));
    e->nType = kDrawText;
    e->nInfo = align;
    double* d = KxDrawDesc::Slots(e.get());
    d[0] = x;
    d[1] = y;
    d[KxDrawDesc::kTextHeight] = h;
    d[KxDrawDesc::kTextWidth] = 1.0;
    d[KxDrawDesc::kTextSlant] = 90.0;
    d[KxDrawDesc::kTextBackMode] = 1;
    for (int i = 0; i < 12; ++i)
        d[KxDrawDesc::kTextOutline + i] = KxDrawDesc::kNotComputed;
    char16_t* t = KxDrawDesc::TextAt(e.get(), KxDrawDesc::kTextSlots);
    for (std::size_t i = 0; i < text.size(); ++i)
        t[i] = text[i];
    t[text.size()] = 0;
    return e;
}
} // namespace

TEST(KxDrawBaseRender, DecimalPointTextSplitsAtTheAnchor)
{
    // Height 40 pixels, anchor (120, 60): "12" ends 8 pixels before it, "345" starts 8 pixels after it,
    // the point is a circle of radius 4 around it.
    RenderTestCanvas canvas;
    KxDrawFont font(1);
    font.SetSlot(0, QStringLiteral("Liberation Sans"));
    font.SetDC(canvas.dc.get());
    auto e = RenderTestText(u"12.345", 120, 60, 40, 10);
    const double view[5] = {0, 120, 1, 1, 0};
    KxDrawBase::DrawTextW(e.get(), &font, view, 0, 0x000000, false);
    font.SetDC(nullptr);
    const QImage image = canvas.Finish();
    EXPECT_TRUE(RenderTestInkInColumns(image, 60, 111));
    EXPECT_FALSE(RenderTestInkInColumns(image, 113, 115));
    EXPECT_TRUE(RenderTestInk(image, 116, 60));
    EXPECT_TRUE(RenderTestInk(image, 124, 60));
    EXPECT_FALSE(RenderTestInkInColumns(image, 125, 127));
    EXPECT_TRUE(RenderTestInkInColumns(image, 129, 200));
    EXPECT_FALSE(RenderTestInkInColumns(image, 0, 50));
}

TEST(KxDrawBaseRender, DecimalAlignmentWithoutPointDrawsRightAligned)
{
    RenderTestCanvas canvas;
    KxDrawFont font(1);
    font.SetSlot(0, QStringLiteral("Liberation Sans"));
    font.SetDC(canvas.dc.get());
    auto e = RenderTestText(u"12", 120, 60, 40, 10);
    const double view[5] = {0, 120, 1, 1, 0};
    KxDrawBase::DrawTextW(e.get(), &font, view, 0, 0x000000, false);
    font.SetDC(nullptr);
    const QImage image = canvas.Finish();
    EXPECT_TRUE(RenderTestInkInColumns(image, 80, 119));
    EXPECT_FALSE(RenderTestInkInColumns(image, 121, image.width() - 1));
}

TEST(KxDrawBaseRender, LinesOfATextSkipEmptyOnes)
{
    struct Case
    {
        QString text;
        int n;
        int ok;
        int start;
        int end;
    };
    const Case cases[] = {
        {QStringLiteral("ab\r\n\r\ncd"), 2, 1, 6, 8},
        {QStringLiteral("ab\r\n\r\ncd"), 3, 0, 0, 0},
        {QStringLiteral("\nxyz\n"), 1, 1, 1, 4},
        {QString(), 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        int range[2] = {0, 0};
        EXPECT_EQ(KxDrawBase::GetLineOfText(c.text, range, c.n), c.ok) << c.text.toStdString();
        if (c.ok) {
            EXPECT_EQ(range[0], c.start) << c.text.toStdString();
            EXPECT_EQ(range[1], c.end) << c.text.toStdString();
        }
    }
}

// ---- Images -----------------------------------------------------------------------------------------

TEST(KxDrawBaseRender, OnlyRasterImagesMakeTheirWhiteTransparent)
{
    // A white picture of 4 x 4 pixels (one blue, so that it is saved in colour), 10 plan units each, over a red canvas:
    // a transparent raster image lets the red through; a web-map image whose second info bit (the axis order) is set
    // stays white.
    KxImageTestServices services;
    struct Restore
    {
        KxCoreServices* previous;
        ~Restore() { KxCoreServices::Install(previous); }
    } restore{KxCoreServices::Install(&services)};
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("white.png"));
    QImage white(4, 4, QImage::Format_RGB32);
    white.fill(Qt::white);
    white.setPixelColor(0, 0, Qt::blue);
    ASSERT_TRUE(white.save(path));
    KxRecordingFeedback feedback;
    const int key = KxCoreServices::Get().AddImage(KxImage::Create(path, 0, nullptr, &feedback).release());
    ASSERT_GT(key, 0);
    struct Case
    {
        unsigned type;
        bool red;
    };
    for (const Case c : {Case{kDrawImage, true}, Case{kDrawWMS, false}}) {
        RenderTestCanvas canvas;
        canvas.image.fill(Qt::red);
        RenderTestRecord e(KxDrawBase::AllocElement(c.type, 0));
        e->nType = c.type;
        e->nInfo = 2u;
        KxDrawDesc::SetImageKey(e.get(), key);
        double* d = KxDrawDesc::Slots(e.get());
        d[0] = 20;
        d[1] = 100;
        d[2] = 10;
        d[4] = d[5] = -1;
        d[c.type == kDrawImage ? 8 : 6] = 1.0;
        const double view[5] = {0, 120, 1, 1, 0};
        KxDrawBase::DrawImage(canvas.painter.get(), e.get(), view, 1, 0, 0, 0, QPoint(), nullptr, 0);
        KxDrawDesc::SetImageKey(e.get(), key + 1000); // no image under the key: nothing drawn
        KxDrawBase::DrawImage(canvas.painter.get(), e.get(), view, 1, 0, 0, 0, QPoint(), nullptr, 0);
        const QImage image = canvas.Finish();
        EXPECT_EQ(image.pixelColor(40, 40) == QColor(Qt::red), c.red) << c.type;
        EXPECT_EQ(image.pixelColor(100, 100), QColor(Qt::red)) << c.type;
    }
    KxCoreServices::Get().DelImage(key);
}
