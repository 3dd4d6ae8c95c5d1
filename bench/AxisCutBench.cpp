// The crossings of the intersection task: an alignment of 50 km (10^4 elements: groups of a straight, a clothoid,
// an arc and a clothoid back, turning 0.2 rad each, left and right in turn) against 10^2 and 10^3 partner lines of
// 100 vertices each (alignments of straights along the vertices, as a polyline without arcs becomes one), spread
// along it and zig-zagging 30 m to both sides, so that every leg crosses it once. Goal: 10^2 -> 10^3 partners grows
// at most 15x (each partner meets only the elements whose cached extents overlap its own, not all pairs). The peer
// in the same run is the bare KxAxis::IntersectAxis of the same pairs, without the partners' working copies, the
// names and the rows of the task.

#include "api/KxProject.h"
#include "axis/KxAxis.h"
#include "axistasks/KxAxisIntersect.h"
#include "utilities/KxArrays.h"
#include "utilities/KxFeedback.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{
constexpr double kCutBenchLength = 50000.0;
constexpr int kCutBenchElements = 10000;
constexpr int kCutBenchVertices = 100;

std::unique_ptr<KxAxis> CutBenchAxis()
{
    auto axis = std::make_unique<KxAxis>(QStringLiteral("Bench"));
    const double length = kCutBenchLength / kCutBenchElements;
    const double k = 0.05 / length;
    double x = 0.0, y = 0.0, phi = 100.0, station = 0.0;
    for (int i = 0; i < kCutBenchElements; ++i) {
        const double sign = (i / 4) % 2 == 0 ? 1.0 : -1.0;
        const double k1 = (i % 4 == 2 || i % 4 == 3) ? sign * k : 0.0;
        const double k2 = (i % 4 == 1 || i % 4 == 2) ? sign * k : 0.0;
        axis->AddHzElement(x, y, phi, station, station + length, k1, k2, 1);
        KxPoint end;
        phi = axis->GetElementEnd(i, &end, nullptr, nullptr);
        x = end.x;
        y = end.y;
        station += length;
    }
    return axis;
}

/// The partners: each starts at its own station and runs on by 0.5 m per vertex, 30 m left and right in turn.
std::vector<std::unique_ptr<KxAxis>> CutBenchPartners(const KxAxis& axis, int count)
{
    std::vector<std::unique_ptr<KxAxis>> partners;
    const double spacing = (kCutBenchLength - 100.0) / count;
    for (int i = 0; i < count; ++i) {
        std::vector<KxPoint> vertices;
        for (int j = 0; j < kCutBenchVertices; ++j) {
            double point[2], direction[4];
            axis.GetPosition(50.0 + i * spacing + 0.5 * j, j % 2 ? 30.0 : -30.0, point, direction, 1);
            vertices.emplace_back(point[0], point[1]);
        }
        partners.push_back(std::make_unique<KxAxis>(QStringLiteral("P%1").arg(i), vertices));
    }
    return partners;
}

/// A project without points and lines: the partners are alignments.
class CutBenchProject : public KxProject
{
public:
    std::int64_t GetPointCount() const override { return 0; }
    KxPoint3D GetPoint3D(std::int64_t) const override { return KxPoint3D(); }
    std::uint32_t GetPointValidity(std::int64_t) const override { return 0u; }
    QString GetPointName(std::int64_t, int) const override { return QString(); }
    std::int64_t GetPointIndex(const QString&, std::int64_t*) const override { return -1; }
    std::int64_t GetLineCount(int) const override { return 0; }
    std::int64_t GetLineIndex(const QString&) const override { return -1; }
    QString GetLineName(std::int64_t) const override { return QString(); }
    int IsLineClosed(std::int64_t) const override { return 0; }
    std::int64_t GetLineVertexCount(std::int64_t) const override { return 0; }
    std::int64_t GetLineVertex(std::int64_t, std::int64_t) const override { return -1; }
    int SetNotify(int) override { return 1; }
    int GetNotify() const override { return 1; }
    void RefreshView(long) override {}
    void SetModified(int, const int*, int) override {}
    int StartUndoGroup(std::int64_t, std::uint64_t) override { return 1; }
    int CloseUndoGroup() override { return 1; }
    QString GetReferenceSystem(QString& geoid) const override
    {
        geoid.clear();
        return QString();
    }
    KxPointArray* GetPointArray() override { return nullptr; }
};

constexpr std::int64_t kCrossingsPerPartner = kCutBenchVertices - 1;

void BM_AxisCutTask(benchmark::State& state)
{
    const auto axis = CutBenchAxis();
    const auto partners = CutBenchPartners(*axis, static_cast<int>(state.range(0)));
    std::vector<KxAxisIntersectPartner> ticked;
    for (const auto& partner : partners)
        ticked.push_back({-1, partner.get()});
    CutBenchProject project;
    KxAxisIntersect run(project, KxFeedback::Silent());
    KxAxisIntersectOptions options;
    options.parallel1 = 2.0;
    options.parallel2 = -1.0;
    for (auto _ : state) {
        QString counter = QStringLiteral("SP 0");
        const std::int64_t found = run.Compute(*axis, ticked, options, counter);
        if (found != kCrossingsPerPartner * state.range(0)) state.SkipWithError("a crossing was missed");
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_AxisCutIntersectPeer(benchmark::State& state)
{
    const auto axis = CutBenchAxis();
    const auto partners = CutBenchPartners(*axis, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::int64_t found = 0;
        for (const auto& partner : partners) {
            KxDoubleArray stations, otherStations;
            found += axis->IntersectAxis(*partner, stations, otherStations, 2.0, -1.0, 0, 0);
        }
        if (found != kCrossingsPerPartner * state.range(0)) state.SkipWithError("a crossing was missed");
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
} // namespace

BENCHMARK(BM_AxisCutTask)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AxisCutIntersectPeer)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
