// The observations painted into the project view at realistic scale, beside a peer in the same run: 10^4 stations
// on a 100 x 100 grid of points 10 m apart, each with distance and direction to its four neighbours, painted into a
// 2000 x 2000 image (two passes: the far halves dotted, the near halves and marks solid) between the project
// points, against QPainter drawing the same 8 * 10^4 half sights straight from a coordinate array.
// Goal: the view drawing within 10 times the peer.
// The same observations added to a drawing sheet (far half, near half and distance tick of every sight, the arrows
// without a symbol table), against the sheet taking the same 2.4 * 10^5 two-point polylines straight from a
// coordinate array. Goal: within 10 times the peer.

#include "obs/KxObsData.h"
#include "obs/KxObsPoints.h"
#include "obsanalysis/KxObsSheetDrawing.h"
#include "obsanalysis/KxObsViewDrawing.h"

#include "drawing/KxDrawBase.h"

#include "testsupport/KxRecordingFeedback.h"

#include <benchmark/benchmark.h>

#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <array>
#include <vector>

namespace
{
constexpr int kDrawSide = 100;
constexpr double kDrawSpacing = 10;

class DrawBenchPoints : public KxObsPoints
{
public:
    DrawBenchPoints()
    {
        for (int i = 0; i < kDrawSide * kDrawSide; ++i)
            m_index.insert(Name(i), i);
    }
    static QString Name(int i) { return QStringLiteral("P%1").arg(i); }
    static KxPoint3D At(std::int64_t i)
    {
        return KxPoint3D(double(i % kDrawSide) * kDrawSpacing, double(i / kDrawSide) * kDrawSpacing, 100);
    }
    std::int64_t PointCount() const override { return m_index.size(); }
    std::int64_t FindPoint(const QString& name) const override { return m_index.value(name, -1); }
    QString PointName(std::int64_t index) const override { return Name(int(index)); }
    std::int64_t NetIndex(std::int64_t) const override { return -1; }
    KxPoint3D Position(std::int64_t index) const override { return At(index); }
    bool HasUniqueNames() const override { return true; }

private:
    QHash<QString, std::int64_t> m_index;
};

const DrawBenchPoints& DrawPoints()
{
    static const DrawBenchPoints points;
    return points;
}

/// The neighbours of a grid point (east, north, west, south), inside the grid.
std::vector<int> DrawNeighbours(int i)
{
    const int x = i % kDrawSide;
    const int y = i / kDrawSide;
    std::vector<int> n;
    if (x + 1 < kDrawSide) n.push_back(i + 1);
    if (y + 1 < kDrawSide) n.push_back(i + kDrawSide);
    if (x > 0) n.push_back(i - 1);
    if (y > 0) n.push_back(i - kDrawSide);
    return n;
}

const KxObsData& DrawStore()
{
    static KxObsData data(&DrawPoints());
    if (data.GetStationCount() == 0) {
        KxRecordingFeedback feedback;
        for (int i = 0; i < kDrawSide * kDrawSide; ++i) {
            KxObsStationRecord station{DrawBenchPoints::Name(i), QString(), {}};
            double hz = 0;
            for (int n : DrawNeighbours(i)) {
                KxObsTarget t;
                t.name = DrawBenchPoints::Name(n);
                t.flags = kxObsDistance | kxObsDirection;
                t.e = kDrawSpacing;
                t.hz = hz;
                t.sigmaE = 0.003;
                t.sigmaHz = 0.0003;
                hz += 100;
                station.targets.append(t);
            }
            data.AddStation(station, true, feedback);
        }
    }
    return data;
}

void BM_DrawObservations(benchmark::State& state)
{
    const KxObsData& data = DrawStore();
    QImage image(2000, 2000, QImage::Format_RGB32);
    KxObsViewDrawing::Params params;
    params.view = {2, -5, 2, 995};
    params.bits = 3;
    params.observed = false;
    params.names = false;
    params.color = Qt::red;
    for (auto _ : state) {
        QPainter painter(&image);
        benchmark::DoNotOptimize(KxObsViewDrawing::Draw(data, &DrawPoints(), painter, params));
    }
}

void BM_DrawObservationsPeerLines(benchmark::State& state)
{
    std::vector<QLine> far;
    std::vector<QLine> near;
    for (int i = 0; i < kDrawSide * kDrawSide; ++i) {
        const KxPoint3D a = DrawBenchPoints::At(i);
        const QPoint from(int((a.x + 5) * 2), int((995 - a.y) * 2));
        for (int n : DrawNeighbours(i)) {
            const KxPoint3D b = DrawBenchPoints::At(n);
            const QPoint to(int((b.x + 5) * 2), int((995 - b.y) * 2));
            const QPoint half((from + to) / 2);
            far.emplace_back(half, to);
            near.emplace_back(from, half);
        }
    }
    QImage image(2000, 2000, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&image);
        painter.setPen(QPen(Qt::red, 0, Qt::DotLine));
        painter.drawLines(far.data(), int(far.size()));
        painter.setPen(QPen(Qt::red, 0, Qt::SolidLine));
        painter.drawLines(near.data(), int(near.size()));
    }
}

/// An element store that takes elements at once (as a started sheet), plan = project coordinates / 10.
class BenchSheet : public KxDrawBase
{
public:
    BenchSheet()
    {
        const double params[6] = {0, 0, 0.1, 0, 0, 0.1};
        SetTransParams(params);
        m_bStarted = 1;
    }
    void Clear() { DeleteContents(1); }
};

void BM_DrawObservationsIntoSheet(benchmark::State& state)
{
    const KxObsData& data = DrawStore();
    KxObsSheetDrawing::Params params;
    params.bits = 3;
    params.observed = false;
    for (auto _ : state) {
        BenchSheet sheet;
        benchmark::DoNotOptimize(KxObsSheetDrawing::Draw(data, &DrawPoints(), sheet, params));
        state.PauseTiming();
        sheet.Clear();
        state.ResumeTiming();
    }
}

void BM_DrawObservationsIntoSheetPeer(benchmark::State& state)
{
    std::vector<std::array<double, 4>> lines;
    for (int i = 0; i < kDrawSide * kDrawSide; ++i) {
        const KxPoint3D a = DrawBenchPoints::At(i);
        for (int n : DrawNeighbours(i)) {
            const KxPoint3D b = DrawBenchPoints::At(n);
            const double mx = (a.x + b.x) / 20, my = (a.y + b.y) / 20;
            lines.push_back({mx, my, b.x / 10, b.y / 10});
            lines.push_back({a.x / 10, a.y / 10, mx, my});
            lines.push_back({mx, my - 0.04, mx, my + 0.04});
        }
    }
    for (auto _ : state) {
        BenchSheet sheet;
        for (const auto& l : lines) {
            sheet.AddToLine(l[0], l[1], 0);
            sheet.AddToLine(l[2], l[3], 1);
            sheet.AddNewPolyLine();
        }
        state.PauseTiming();
        sheet.Clear();
        state.ResumeTiming();
    }
}
} // namespace

BENCHMARK(BM_DrawObservations)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawObservationsPeerLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawObservationsIntoSheet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawObservationsIntoSheetPeer)->Unit(benchmark::kMillisecond);
