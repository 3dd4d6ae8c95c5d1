// Dashed drawing of long polylines (KxLineType::Draw): a zigzag of 10^4 segments of about 30 pixels with the
// built-in type 5 (period 0.5 cm, two dashes) at 10 pixels per cm, so a period of 5 pixels, drawn into an
// offscreen image with a solid pen of one pixel; a second run at 1000 pixels per cm shows the cost of long
// periods. The first period that reaches a segment is found by division, so the work per segment grows with
// the periods it covers, not with the length drawn before it. Prints segments and dashes per second.

#include "objects/KxLineType.h"
#include "objects/KxLineTypeDC.h"
#include "objects/KxLineTypes.h"
#include "platform/KxDC.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QPoint>
#include <vector>

namespace
{
constexpr int kLineTypeBenchSegments = 10000;

std::vector<QPoint> LineTypeBenchZigzag()
{
    std::vector<QPoint> points;
    points.reserve(kLineTypeBenchSegments + 1);
    for (int i = 0; i <= kLineTypeBenchSegments; ++i)
        points.emplace_back(10 + (i % 100) * 20, 10 + (i / 100) * 20 + (i % 2) * 20);
    return points;
}

void BM_LineTypeDraw(benchmark::State& state)
{
    QImage image(2048, 2100, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    kxw::DC dc(&painter);
    KxLineTypes table(0);
    table.LoadLineTypeData();
    table.SetDC(&dc);
    const double cmToPixel = static_cast<double>(state.range(0));
    table.GetLineTypeDC()->SetCmToPixel(cmToPixel);
    table.GetLineTypeDC()->SelectPen(nullptr, 0x000000, 0, 0.0, 1);
    KxLineType* type = table.GetLineType(5, 0);
    const std::vector<QPoint> points = LineTypeBenchZigzag();
    double length = 0.0;
    for (auto _ : state) {
        type->Draw(points.data(), static_cast<int>(points.size()), QPoint(), 1.0, nullptr, 1);
        length = type->GetRunningLength();
    }
    const double periods = length / (cmToPixel * type->GetPeriod());
    state.counters["segments/s"] =
        benchmark::Counter(kLineTypeBenchSegments, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["dashes/s"] = benchmark::Counter(2.0 * periods, benchmark::Counter::kIsIterationInvariantRate);
}
} // namespace

BENCHMARK(BM_LineTypeDraw)->Arg(10)->Arg(1000)->Unit(benchmark::kMillisecond);
