// The drawing engine's paint of a site plan of 1 000 000 elements (80 % polylines of four vertices, 15 % symbols,
// 5 % texts on 20 layers) on a 200 x 200 cm sheet (1000 x 1000 m at 1 : 500) into a 1920 x 1080 image.
//
// Runs: the whole sheet fitted into the window (BM_DrawFit); the sheet at its true size, that is at 1 : 500, with
// culling to the window (BM_Draw500) and its peer without culling (BM_Draw500NoCulling, every element handed to the
// painter, which clips); the redraw after a scroll by a tenth of the window, which draws only the uncovered strip
// (BM_Draw500ScrollStrip), and its peer that draws the whole window after the same scroll (BM_Draw500ScrollFull).
// Before the runs the culled and the unculled frame must be pixel for pixel the same. The program prints the ratio
// of culled to unculled (goal: far below 1, under 100 ms per frame) and of the strip to the whole window (goal: near
// 0.1).

#include "drawing/KxDrawBase.h"
#include "data/KxDrawData.h"
#include "engine/ui/KxDrawCore.h"
#include "objects/KxDrawFont.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "objects/KxLineTypes.h"
#include "objects/KxSymbol.h"
#include "platform/KxDC.h"
#include "sheet/KxDrawSheet.h"

#include "KxBenchReporter.h"
#include "app/KxCoreServices.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

namespace
{
constexpr int kCoreElements = 1000000;
constexpr int kCoreLayers = 20;
constexpr int kCoreVertices = 4;
constexpr double kCoreSheetSize = 200.0;
constexpr int kCoreWidth = 1920;
constexpr int kCoreHeight = 1080;
/// Screen pixels per centimetre of the runs (a 96 dpi screen).
constexpr double kCorePixelPerCm = 37.8;

tagDRAWDESC* CoreBenchText(double x, double y)
{
    constexpr int length = 6;
    tagDRAWDESC* e = KxDrawBase::AllocElement(kDrawText, length);
    double* d = KxDrawDesc::Slots(e);
    d[0] = x;
    d[1] = y;
    d[KxDrawDesc::kTextHeight] = 0.25;
    d[KxDrawDesc::kTextWidth] = 1.0;
    d[KxDrawDesc::kTextSlant] = 90.0;
    d[KxDrawDesc::kTextOutline] = KxDrawDesc::kNotComputed;
    // Without a background: the sheet's box of a text does not hold the background's frame, so a culled frame
    // could keep a text that a neighbour's background would cover.
    d[KxDrawDesc::kTextBackMode] = 1;
    char16_t* text = KxDrawDesc::TextAt(e, KxDrawDesc::kTextSlots);
    for (int i = 0; i < length; ++i)
        text[i] = static_cast<char16_t>(u'A' + i);
    e->nInfo = 11;
    return e;
}

struct CoreBenchData
{
    CoreBenchData() : layers(std::make_unique<KxLayers>(0))
    {
        lineTypes.LoadLineTypeData();
        fonts.SetSlot(0, QStringLiteral("Liberation Sans"));
        symbol.SetNumber(21);
        for (int i = 0; i < kCoreLayers; ++i) {
            auto layer = std::make_unique<KxLayer>(QStringLiteral("L%1").arg(i), 0);
            layer->SetPriority(i % 3);
            layer->SetColor(static_cast<std::uint32_t>((i % 5) * 0x303030));
            table.push_back(layers->GetLayer(layers->AddLayer(std::move(layer), -1), 0));
        }
        sheet.SetLayers(layers.get());
        sheet.SetLineTypes(&lineTypes);
        sheet.SetDrawFonts(&fonts);
        std::mt19937_64 random(4711);
        std::uniform_real_distribution<double> place(1.0, kCoreSheetSize - 1.0);
        std::uniform_real_distribution<double> step(-0.5, 0.5);
        std::uniform_int_distribution<int> pick(0, kCoreLayers - 1);
        std::uniform_int_distribution<int> kind(0, 99);
        for (int i = 0; i < kCoreElements; ++i) {
            const double x = place(random);
            const double y = place(random);
            const int k = kind(random);
            tagDRAWDESC* e = nullptr;
            if (k < 80) {
                e = KxDrawBase::AllocElement(kDrawPolyline, kCoreVertices);
                KxDrawBase::SetVertexCount(e, kCoreVertices);
                KxDrawBase::SetLineFactor(e, 1.0);
                double* d = KxDrawDesc::Slots(e);
                d[0] = x;
                d[1] = y;
                for (int v = 1; v < kCoreVertices; ++v) {
                    d[4 * v] = d[4 * v - 4] + step(random);
                    d[4 * v + 1] = d[4 * v - 3] + step(random);
                }
            } else if (k < 95) {
                e = KxDrawBase::AllocElement(kDrawSymbol, 0);
                double* d = KxDrawDesc::Slots(e);
                d[0] = x;
                d[1] = y;
                d[3] = 0.2;
                e->pResource = &symbol;
            } else {
                e = CoreBenchText(x, y);
            }
            e->pLayer = table[static_cast<std::size_t>(pick(random))];
            sheet.AddElement(e, 0);
        }
        core.m_pSheet = &sheet;
        core.m_pDrawData = &data;
        core.m_crBackground = 0xFFFFFF;
        core.m_dPixelPerCm = kCorePixelPerCm;
        core.m_rcClient = QRect(QPoint(0, 0), QPoint(kCoreWidth - 1, kCoreHeight - 1));
    }

    /// The whole sheet in the window.
    void Fit()
    {
        sheet.SetValidView(0);
        core.CalcZoomFactors();
        core.m_ptScrollPos = QPoint();
    }

    /// The sheet at its true size, the window on the middle of the sheet, moved right by `shift` pixels.
    void AtTrueSize(int shift)
    {
        Fit();
        core.m_xZoom = 1.0;
        core.m_yZoom = 1.0;
        core.ApplyZoom();
        const QPoint middle = core.PlanToPixel(kCoreSheetSize / 2, kCoreSheetSize / 2, 0);
        core.m_ptScrollPos = middle - QPoint(kCoreWidth / 2 - shift, kCoreHeight / 2);
    }

    /// The plan rectangle of the client columns from `left` to the right edge, with two pixels more on every side
    /// for the pixel rounding and the pen width.
    KxRect Columns(int left) const
    {
        KxRect rect = core.KxViewMapping::GetVisibleRect(left, 0, kCoreWidth - 1, kCoreHeight - 1);
        const double margin = 2.0 / core.m_xCmToPixelFact;
        rect.InflateRect(margin, margin);
        return rect;
    }

    /// Draws the frame with the update rectangle (null: no culling) and the client clip (empty: none).
    void Draw(QImage& image, const KxRect* update, const QRect& clip = QRect())
    {
        image.fill(Qt::white);
        QPainter painter(&image);
        if (!clip.isEmpty()) painter.setClipRect(clip);
        kxw::DC dc(&painter);
        core.OnPrepareDC(&dc, nullptr);
        core.DrawSheet(&dc, &sheet, update, nullptr);
    }

    std::unique_ptr<KxLayers> layers;
    std::vector<KxLayer*> table;
    KxLineTypes lineTypes{0};
    KxDrawFont fonts{1};
    KxSymbol symbol;
    KxDrawData data{KxCoreServices::Get()};
    KxDrawSheet sheet{kCoreSheetSize, kCoreSheetSize, &data, kSheetSitePlan, QStringLiteral("Lageplan")};
    KxDrawCore core;
    QImage image{kCoreWidth, kCoreHeight, QImage::Format_RGB32};
};

CoreBenchData& CoreData()
{
    static CoreBenchData data;
    return data;
}

void BM_DrawFit(benchmark::State& state)
{
    CoreBenchData& data = CoreData();
    data.Fit();
    const KxRect visible = data.Columns(0);
    for (auto _ : state)
        data.Draw(data.image, &visible);
}
BENCHMARK(BM_DrawFit)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_Draw500(benchmark::State& state)
{
    CoreBenchData& data = CoreData();
    data.AtTrueSize(0);
    const KxRect visible = data.Columns(0);
    for (auto _ : state)
        data.Draw(data.image, &visible);
}
BENCHMARK(BM_Draw500)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_Draw500NoCulling(benchmark::State& state)
{
    CoreBenchData& data = CoreData();
    data.AtTrueSize(0);
    for (auto _ : state)
        data.Draw(data.image, nullptr);
}
BENCHMARK(BM_Draw500NoCulling)->Unit(benchmark::kMillisecond)->MinTime(2.0);

/// Each frame follows a scroll by a tenth of the window to the right (twenty steps, then back to the start): only
/// the uncovered strip at the right edge is drawn (BM_Draw500ScrollStrip), or the whole window again
/// (BM_Draw500ScrollFull). New texts come into sight with every step.
void CoreBenchScrolled(benchmark::State& state, bool stripOnly)
{
    CoreBenchData& data = CoreData();
    constexpr int step = kCoreWidth / 10;
    const int left = stripOnly ? kCoreWidth - step : 0;
    const QRect clip = stripOnly ? QRect(left, 0, step, kCoreHeight) : QRect();
    data.AtTrueSize(0);
    const QPoint start = data.core.m_ptScrollPos;
    int steps = 0;
    for (auto _ : state) {
        steps = (steps + 1) % 20;
        data.core.m_ptScrollPos = start + QPoint(steps * step, 0);
        const KxRect update = data.Columns(left);
        data.Draw(data.image, &update, clip);
    }
}

void BM_Draw500ScrollStrip(benchmark::State& state)
{
    CoreBenchScrolled(state, true);
}
BENCHMARK(BM_Draw500ScrollStrip)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_Draw500ScrollFull(benchmark::State& state)
{
    CoreBenchScrolled(state, false);
}
BENCHMARK(BM_Draw500ScrollFull)->Unit(benchmark::kMillisecond)->MinTime(2.0);

bool CoreBenchAgree()
{
    CoreBenchData& data = CoreData();
    data.AtTrueSize(0);
    const KxRect visible = data.Columns(0);
    QImage culled(kCoreWidth, kCoreHeight, QImage::Format_RGB32);
    QImage all(kCoreWidth, kCoreHeight, QImage::Format_RGB32);
    data.Draw(culled, &visible);
    data.Draw(all, nullptr);
    if (culled != all) {
        std::printf("the culled frame differs from the frame without culling\n");
        return false;
    }
    return true;
}

class CoreBenchReporter : public KxBenchReporter
{
protected:
    void Summary() override
    {
        PrintRatio("1:500 with culling / without culling", "BM_Draw500/min_time:2.000",
                   "BM_Draw500NoCulling/min_time:2.000");
        PrintRatio("redraw after a 10 % scroll: strip only / whole window", "BM_Draw500ScrollStrip/min_time:2.000",
                   "BM_Draw500ScrollFull/min_time:2.000");
    }
};
} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    CoreBenchReporter reporter;
    return KxBenchMain(argc, argv, CoreBenchAgree, reporter);
}
