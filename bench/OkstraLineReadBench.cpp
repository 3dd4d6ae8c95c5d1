// OKSTRA lines of 10^5 and 10^6 vertices (a geometry value, vertices 1 m apart along a gentle curve) read with
// KxOkstra::GetLineObject into a new point store (BM_OkstraLineRead): each vertex looked up in the store and
// added as a point of the line.
//
// Peer: a bare loop of the same KxPointArray::AddPoint calls, with the names the reader gives, into a new store
// (BM_AddPointLoop). Before timing, the reader must give one entry and one new point per vertex. The program
// prints the ratios (goals: the reader below 2 times the bare loop at each size, and its growth per tenfold below
// 12).

#include "okstra/KxOkstra.h"
#include "okstra/KxOkstraLine.h"
#include "okstra/OklabiGeometrie.h"
#include "points/KxPointArray.h"
#include "testsupport/KxOklabiDouble.h"

#include "KxBenchReporter.h"

#include <benchmark/benchmark.h>

#include <QString>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace
{
std::vector<Oklabi::Koordinate> OkstraBenchVertices(int count)
{
    std::vector<Oklabi::Koordinate> points;
    points.reserve(static_cast<std::size_t>(count));
    double x = 500000.0;
    double y = 5500000.0;
    double bearing = 0.0;
    for (int i = 0; i < count; ++i) {
        points.emplace_back(x, y, 100.0 + 0.001 * i);
        bearing += 1e-4;
        x += std::sin(bearing);
        y += std::cos(bearing);
    }
    return points;
}

/// The library double with one line object of `count` vertices.
struct OkstraBenchData
{
    explicit OkstraBenchData(int count) : data(library, Oklabi::Version(2, 17)), points(OkstraBenchVertices(count))
    {
        Oklabi::Geometrie geometry;
        geometry.FuegeLinieHinzu(points);
        object = data.Add(QStringLiteral("allgemeines_Linienobjekt"));
        object->Setze(QStringLiteral("Liniengeometrie"), Oklabi::AnyType::Erzeuge(geometry));
    }
    KxOklabiDouble library;
    KxOklabiDoubleData data;
    std::vector<Oklabi::Koordinate> points;
    Oklabi::Fachobjekt* object = nullptr;
};

OkstraBenchData& OkstraBench(int count)
{
    static std::unique_ptr<OkstraBenchData> small;
    static std::unique_ptr<OkstraBenchData> large;
    std::unique_ptr<OkstraBenchData>& held = count <= 100000 ? small : large;
    if (!held) held = std::make_unique<OkstraBenchData>(count);
    return *held;
}

std::int64_t OkstraBenchRead(OkstraBenchData& bench, KxPointArray& store)
{
    KxOkstraLine line;
    line.m_LineName = QStringLiteral("L");
    return KxOkstra::GetLineObject(bench.object, store, line, 2, nullptr);
}

void OkstraBenchAddPoints(const OkstraBenchData& bench, KxPointArray& store)
{
    std::int64_t entry = 0;
    for (const Oklabi::Koordinate& point : bench.points) {
        const QString name = QStringLiteral("L-%1").arg(entry++, 3, 10, QLatin1Char('0'));
        benchmark::DoNotOptimize(store.AddPoint(reinterpret_cast<const char16_t*>(name.utf16()), 7, point.X(),
                                                point.Y(), point.Z(), nullptr, nullptr, -1, nullptr, 0));
    }
}

void OkstraBenchReadRun(benchmark::State& state, int count)
{
    OkstraBenchData& bench = OkstraBench(count);
    for (auto _ : state) {
        KxPointArray store(1000, 0);
        benchmark::DoNotOptimize(OkstraBenchRead(bench, store));
    }
}

void OkstraBenchLoopRun(benchmark::State& state, int count)
{
    OkstraBenchData& bench = OkstraBench(count);
    for (auto _ : state) {
        KxPointArray store(1000, 0);
        OkstraBenchAddPoints(bench, store);
    }
}

void BM_OkstraLineRead(benchmark::State& state)
{
    OkstraBenchReadRun(state, static_cast<int>(state.range(0)));
}
void BM_AddPointLoop(benchmark::State& state)
{
    OkstraBenchLoopRun(state, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_OkstraLineRead)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AddPointLoop)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

bool OkstraBenchAgree()
{
    OkstraBenchData& bench = OkstraBench(100000);
    KxPointArray store(1000, 0);
    const std::int64_t entries = OkstraBenchRead(bench, store);
    if (entries != 100000 || store.GetCount() != 100000) {
        std::fprintf(stderr, "%lld entries and %lld points for 100000 vertices\n", static_cast<long long>(entries),
                     static_cast<long long>(store.GetCount()));
        return false;
    }
    return true;
}

class OkstraLineReporter : public KxBenchReporter
{
    void Summary() override
    {
        PrintRatio("reader / bare loop at 10^5 (goal <= 2)", "BM_OkstraLineRead/100000", "BM_AddPointLoop/100000");
        PrintRatio("reader / bare loop at 10^6 (goal <= 2)", "BM_OkstraLineRead/1000000", "BM_AddPointLoop/1000000");
        PrintRatio("reader growth 10^5 to 10^6 (goal <= 12)", "BM_OkstraLineRead/1000000", "BM_OkstraLineRead/100000");
    }
};
} // namespace

int main(int argc, char** argv)
{
    OkstraLineReporter reporter;
    return KxBenchMain(argc, argv, OkstraBenchAgree, reporter);
}
