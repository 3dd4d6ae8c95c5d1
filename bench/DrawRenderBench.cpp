// Rendering 10^6 mixed elements (50% polylines of 4 vertices, 20% areas with a fill, 20% symbols, 10%
// texts) spread over 20 km x 10 km into a 1920 x 1080 image, one frame per iteration: at fit (the whole
// drawing, every element drawn) and at 1:500 (96 dpi: 7.56 pixels per metre, about 254 m x 143 m seen).
// The frame walks the elements as a drawing view does and skips those whose plan box misses the view's
// (bounding-box culling). The program prints ms per frame (goal at 1:500: below 100 ms).

#include "drawing/KxDrawBase.h"

#include "objects/KxDrawFont.h"
#include "objects/KxLineTypeDC.h"
#include "objects/KxLineTypes.h"
#include "objects/KxPattern.h"
#include "objects/KxSymbols.h"
#include "platform/KxDC.h"

#include "KxBenchReporter.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace
{
constexpr std::int64_t kRenderElements = 1000000;
constexpr double kRenderWidth = 20000.0;
constexpr double kRenderHeight = 10000.0;
constexpr int kRenderPixelsX = 1920;
constexpr int kRenderPixelsY = 1080;
// Namespace scope lets one pattern serve all area elements, which keep its address. It is
// constructed before the drawing in RenderBenchData and so destroyed after it.
KxPattern g_renderSolid(QStringLiteral("SOLID")); // areas fill in their fill colour
// Must be set before the first call of RenderBenchData, since RenderBenchSymbol dereferences it
// without a null check.
KxSymbols* g_renderSymbols = nullptr;             // the built-in symbols (main's), which symbol elements name

struct RenderBenchBox
{
    // Plan metres with y upwards, x0 <= x1 and y0 <= y1; the culling test relies on this order.
    double x0, y0, x1, y1;
};

// Each vertex takes four slots, with x and y in the first two. An area gets a fifth vertex that
// repeats the first and closes the ring; a polyline stays open with four.
tagDRAWDESC* RenderBenchLine(unsigned type, double x, double y, std::int64_t i)
{
    const int count = type == kDrawArea ? 5 : 4;
    tagDRAWDESC* e = KxDrawBase::AllocElement(type, count);
    e->nType = type;
    e->nInfo = static_cast<std::uint32_t>(count);
    double* d = KxDrawDesc::Slots(e);
    const double dx[5] = {0, 12, 12, 0, 0};
    // The fourth vertex varies with i so that the shapes differ: i = 3 puts it at 8 + 3 = 11, i =
    // 6 at 8 + 1 = 9.
    const double dy[5] = {0, 0, 8, 8 + static_cast<double>(i % 5), 0};
    for (int k = 0; k < count; ++k) {
        d[4 * k] = x + dx[k];
        d[4 * k + 1] = y + dy[k];
        d[4 * k + 3] = (type == kDrawPolyline && k == 1 && i % 3 == 0) ? 2.0 : 0.0;
    }
    d[KxDrawDesc::LineFactorSlot(count)] = 1.0;
    if (type == kDrawArea) KxDrawBase::SetAreaPattern(e, &g_renderSolid, 1);
    return e;
}

tagDRAWDESC* RenderBenchSymbol(double x, double y)
{
    tagDRAWDESC* e = KxDrawBase::AllocElement(kDrawSymbol, 0);
    e->nType = kDrawSymbol;
    e->pResource = g_renderSymbols->GetSymbol(1);
    double* d = KxDrawDesc::Slots(e);
    d[0] = x;
    d[1] = y;
    d[3] = 1.5;
    return e;
}

tagDRAWDESC* RenderBenchText(double x, double y)
{
    const char16_t text[] = u"123.45";
    // The count is the 6 characters without the terminator; the copy below moves 7 units,
    // terminator included.
    tagDRAWDESC* e = KxDrawBase::AllocElement(kDrawText, 6);
    e->nType = kDrawText;
    e->nInfo = 11;
    double* d = KxDrawDesc::Slots(e);
    d[0] = x;
    d[1] = y;
    d[KxDrawDesc::kTextHeight] = 2.0;
    d[KxDrawDesc::kTextWidth] = 1.0;
    d[KxDrawDesc::kTextSlant] = 90.0;
    d[KxDrawDesc::kTextBackMode] = 1;
    for (int i = 0; i < 12; ++i)
        d[KxDrawDesc::kTextOutline + i] = KxDrawDesc::kNotComputed;
    std::copy(text, text + 7, KxDrawDesc::TextAt(e, KxDrawDesc::kTextSlots));
    return e;
}

/// The drawing: elements with their plan boxes, freed at exit.
struct RenderBenchDrawing
{
    RenderBenchDrawing()
    {
        elements.reserve(kRenderElements);
        boxes.reserve(kRenderElements);
        for (std::int64_t i = 0; i < kRenderElements; ++i) {
            // Multiplying by a prime and taking the remainder scatters neighbouring indices yet
            // gives the same drawing on every run. For i = 1, x is 7919 / 1999999 * 19980, about
            // 79.1. The 20 m taken off keeps the shapes inside the drawing.
            const double x = static_cast<double>((i * 7919) % 1999999) / 1999999.0 * (kRenderWidth - 20);
            const double y = static_cast<double>((i * 104729) % 999983) / 999983.0 * (kRenderHeight - 20);
            // Kinds alternate within every ten elements, so any stretch of the walk meets the
            // whole mix.
            const std::int64_t kind = i % 10;
            tagDRAWDESC* e = kind < 5   ? RenderBenchLine(kDrawPolyline, x, y, i)
                             : kind < 7 ? RenderBenchLine(kDrawArea, x, y, i)
                             : kind < 9 ? RenderBenchSymbol(x, y)
                                        : RenderBenchText(x, y);
            elements.push_back(e);
            // One fixed box serves every kind instead of a computed one. Line shapes reach at most
            // 12 m right and 12 m up from (x, y), so theirs has a margin.
            boxes.push_back({x - 2, y - 2, x + 16, y + 14});
        }
    }
    ~RenderBenchDrawing()
    {
        for (tagDRAWDESC* e : elements)
            KxDrawBase::FreeElement(e);
    }
    // Parallel vectors: boxes[i] belongs to elements[i], so both must grow together. The elements
    // are owned here.
    std::vector<tagDRAWDESC*> elements;
    std::vector<RenderBenchBox> boxes;
};

// Built on the first call and shared by both benchmarks. RenderBenchFrame calls it ahead of its
// timed loop, so building a million elements is not measured.
RenderBenchDrawing& RenderBenchData()
{
    static RenderBenchDrawing drawing;
    return drawing;
}

/// One frame at sx pixels per metre with the view's upper-left corner at plan (x0, y0).
void RenderBenchFrame(benchmark::State& state, double sx, double x0, double y0)
{
    RenderBenchDrawing& drawing = RenderBenchData();
    QImage image(kRenderPixelsX, kRenderPixelsY, QImage::Format_ARGB32_Premultiplied);
    KxLineTypes table(0);
    table.LoadLineTypeData();
    KxDrawFont font(1);
    font.SetSlot(0, QStringLiteral("Liberation Sans"));
    const double view[5] = {x0, y0, sx, sx, 0.0};
    // Plan y grows upwards while y0 is the top edge, so the lower edge is y0 minus the image
    // height in metres: at 1:500, 5000 - 1080 / 7.56, about 4857.
    const RenderBenchBox seen{x0, y0 - kRenderPixelsY / sx, x0 + kRenderPixelsX / sx, y0};
    std::int64_t drawn = 0;
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        kxw::DC dc(&painter);
        table.SetDC(&dc);
        // sx is per metre, hence the division by 100: 7.56 pixels per metre become 0.0756 per
        // centimetre.
        table.GetLineTypeDC()->SetCmToPixel(sx / 100.0);
        table.GetLineTypeDC()->SelectPen(nullptr, 0x000000, 0, 0.0, 1);
        font.SetDC(&dc);
        // Reset per frame, so the counter reports one frame's elements and not the sum over
        // iterations.
        drawn = 0;
        for (std::size_t i = 0; i < drawing.elements.size(); ++i) {
            const RenderBenchBox& b = drawing.boxes[i];
            // Strict comparisons keep boxes that only touch the view. With the left edge at 10000,
            // an element at x = 9980 ends at 9996 and is skipped; one at 9990 ends at 10006 and
            // passes this edge.
            if (b.x1 < seen.x0 || b.x0 > seen.x1 || b.y1 < seen.y0 || b.y0 > seen.y1) continue;
            const tagDRAWDESC* e = drawing.elements[i];
            ++drawn;
            switch (e->nType) {
            case kDrawPolyline:
                KxDrawBase::DrawPolyLine(e, &table, view, 1, QPoint(), nullptr, 0, 0);
                break;
            case kDrawArea:
                KxDrawBase::DrawArea(e, &table, view, QPoint(), 1, 0xC0C0C0, nullptr, nullptr, 1, 0, 0);
                break;
            case kDrawSymbol:
                KxDrawBase::DrawSymbol(e, nullptr, view, 1, QPoint(), nullptr, &dc);
                break;
            case kDrawSlope:
                KxDrawBase::DrawSlope(e, &table, view, 1, QPoint(), nullptr, 0, 0);
                break;
            default:
                KxDrawBase::DrawTextW(e, &font, view, 0, 0x000000, false);
                break;
            }
        }
        // The table and the font outlive the iteration, but dc and painter do not, so both are
        // detached before those go.
        font.SetDC(nullptr);
        table.SetDC(nullptr);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["drawn"] = static_cast<double>(drawn);
}

void BM_RenderFit(benchmark::State& state)
{
    // The smaller scale makes both directions fit: 1920 / 20000 = 0.096 against 1080 / 10000 =
    // 0.108. Width decides, and the view reaches down to y = -1250, below the drawing.
    const double sx = std::min(kRenderPixelsX / kRenderWidth, kRenderPixelsY / kRenderHeight);
    RenderBenchFrame(state, sx, 0.0, kRenderHeight);
}

void BM_Render500(benchmark::State& state)
{
    // 1:500 at 96 dpi: 96 / 0.0254 / 500 pixels per metre, looking at the middle of the drawing.
    const double sx = 96.0 / 0.0254 / 500.0;
    // The middle of the drawing is the view's upper-left corner, so the frame shows x from 10000
    // to about 10254.
    RenderBenchFrame(state, sx, kRenderWidth / 2, kRenderHeight / 2);
}
} // namespace

BENCHMARK(BM_RenderFit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Render500)->Unit(benchmark::kMillisecond);

// Looks up results by the registered benchmark names, so renaming a function means changing the
// string here. A result that is absent, as after filtering, prints no line. The goal is tested on
// the unrounded time: 99.96 prints as 100.0 and still counts as met.
class DrawRenderReporter : public KxBenchReporter
{
    void Summary() override
    {
        if (auto fit = Time("BM_RenderFit")) std::printf("fit: %.1f ms per frame\n", *fit);
        if (auto near = Time("BM_Render500"))
            std::printf("1:500: %.1f ms per frame (goal < 100 ms): %s\n", *near, *near < 100.0 ? "met" : "missed");
    }
};

int main(int argc, char** argv)
{
    // A platform chosen by the caller is kept; otherwise offscreen lets the program run without a
    // display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    KxSymbols symbols(0);
    symbols.LoadSymbolData();
    // The elements built during the run take their symbol from this local object, so it has to be
    // loaded and published before the benchmarks start.
    g_renderSymbols = &symbols;
    benchmark::Initialize(&argc, argv);
    DrawRenderReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
