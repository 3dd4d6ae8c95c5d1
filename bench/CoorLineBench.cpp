// One polyline of 10^5 vertices over a point store of 10^5 points, a circular arc (radius 60 m) on every tenth
// leg, legs of about 10 m: the coordinate cache is filled from the store (BM_LineCacheFill), renumbered after a
// point deletion and the insertion that undoes it (BM_LineRenumber), and searched for the nearest position
// (BM_LineNearestPos).
//
// Peers: the floor of any cache fill, copying the vertices' coordinates out of the store and one sine and cosine
// per interpolated arc point (BM_FillFloor), and the nearest position by a plain loop over the cache copied into a
// vector (BM_PlainNearest). Before timing, the plain loop must find the same distance. The program prints the
// ratios (goals: the fill below 1.5 times the floor, the renumbering with its two refills below 3 times, the
// nearest position below 1.5 times the plain loop).

#include "app/KxCoreServices.h"
#include "coorbase/KxCoorLine.h"
#include "points/KxPointArray.h"

#include "KxBenchReporter.h"

#include <benchmark/benchmark.h>

#include <QString>
#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

namespace
{
constexpr int kLinePoints = 100000;

struct LineBenchData
{
    LineBenchData() : store(1000, 0), line(0, QStringLiteral("B"), &store, nullptr, 0, KxCoreServices::Get())
    {
        std::mt19937_64 random(4711);
        std::uniform_real_distribution<double> turn(-0.3, 0.3);
        double x = 0.0, y = 0.0, bearing = 0.0;
        for (int i = 0; i < kLinePoints; ++i) {
            const QString name = QString::number(i + 1).rightJustified(16, u' ');
            store.AddPoint(reinterpret_cast<const char16_t*>(name.utf16()), x, y, 100.0, 7, nullptr, nullptr);
            bearing += turn(random);
            x += 10.0 * std::sin(bearing);
            y += 10.0 * std::cos(bearing);
        }
        store.SortNames();
        for (int i = 0; i < kLinePoints; ++i) {
            line.AddPoint(i);
            if (i % 10 == 5) line.AddRadius(i % 20 == 5 ? 60.0 : -60.0, 0);
        }
        line.EndLine(nullptr, 1, nullptr);
        line.UpdatePoints(-1, 0);
        for (std::int64_t i = 0; i < line.GetCoordCount(); ++i)
            cache.push_back(line.GetCoordPoint(i));
    }

    KxPointArray store;
    KxCoorLine line;
    std::vector<KxPoint> cache;
};

LineBenchData& LineData()
{
    static LineBenchData data;
    return data;
}

/// The nearest distance by one plain pass over the cache positions.
double PlainNearest(const std::vector<KxPoint>& cache, double x, double y)
{
    double best = 1e20;
    for (std::size_t i = 1; i < cache.size(); ++i) {
        const KxPoint& a = cache[i - 1];
        const KxPoint& b = cache[i];
        const double dx = b.x - a.x, dy = b.y - a.y;
        const double length2 = dx * dx + dy * dy;
        double t = length2 > 0.0 ? ((x - a.x) * dx + (y - a.y) * dy) / length2 : 0.0;
        t = t < 0.0 ? 0.0 : t > 1.0 ? 1.0 : t;
        best = std::min(best, std::hypot(x - (a.x + t * dx), y - (a.y + t * dy)));
    }
    return best;
}

std::vector<KxPoint> LineQueries()
{
    std::vector<KxPoint> queries;
    const LineBenchData& data = LineData();
    for (std::size_t i = 0; i < data.cache.size(); i += data.cache.size() / 8)
        queries.emplace_back(data.cache[i].x + 3.0, data.cache[i].y - 4.0);
    return queries;
}

bool LineAgree()
{
    LineBenchData& data = LineData();
    for (const KxPoint& q : LineQueries()) {
        const double ours = data.line.GetNearestPos(q.x, q.y, nullptr, nullptr);
        const double plain = PlainNearest(data.cache, q.x, q.y);
        if (std::fabs(ours - plain) > 1e-9) {
            std::fprintf(stderr, "nearest distances differ: %.9f against %.9f\n", ours, plain);
            return false;
        }
    }
    std::printf("%d vertices, %lld cache positions\n", kLinePoints, static_cast<long long>(data.cache.size()));
    return true;
}

void BM_LineCacheFill(benchmark::State& state)
{
    LineBenchData& data = LineData();
    for (auto _ : state)
        benchmark::DoNotOptimize(data.line.UpdatePoints(-1, 0));
}
BENCHMARK(BM_LineCacheFill)->Unit(benchmark::kMillisecond);

void BM_LineRenumber(benchmark::State& state)
{
    LineBenchData& data = LineData();
    for (auto _ : state) {
        data.line.UpdatePoints(kLinePoints / 2, -1);
        benchmark::DoNotOptimize(data.line.UpdatePoints(kLinePoints / 2, 1));
    }
}
BENCHMARK(BM_LineRenumber)->Unit(benchmark::kMillisecond);

void BM_FillFloor(benchmark::State& state)
{
    LineBenchData& data = LineData();
    const std::size_t arcPoints = data.cache.size() - kLinePoints;
    std::vector<double> xy(2 * (kLinePoints + arcPoints));
    for (auto _ : state) {
        for (int i = 0; i < kLinePoints; ++i) {
            double z = 0.0;
            data.store.GetPoint(i, &xy[2 * i], &xy[2 * i + 1], &z);
        }
        for (std::size_t j = 0; j < arcPoints; ++j) {
            const double b = 1e-3 * static_cast<double>(j);
            xy[2 * (kLinePoints + j)] = 60.0 * std::sin(b);
            xy[2 * (kLinePoints + j) + 1] = 60.0 * std::cos(b);
        }
        benchmark::DoNotOptimize(xy.data());
    }
}
BENCHMARK(BM_FillFloor)->Unit(benchmark::kMillisecond);

void BM_LineNearestPos(benchmark::State& state)
{
    LineBenchData& data = LineData();
    const std::vector<KxPoint> queries = LineQueries();
    for (auto _ : state) {
        for (const KxPoint& q : queries)
            benchmark::DoNotOptimize(data.line.GetNearestPos(q.x, q.y, nullptr, nullptr));
    }
}
BENCHMARK(BM_LineNearestPos)->Unit(benchmark::kMillisecond);

void BM_PlainNearest(benchmark::State& state)
{
    LineBenchData& data = LineData();
    const std::vector<KxPoint> queries = LineQueries();
    for (auto _ : state) {
        for (const KxPoint& q : queries)
            benchmark::DoNotOptimize(PlainNearest(data.cache, q.x, q.y));
    }
}
BENCHMARK(BM_PlainNearest)->Unit(benchmark::kMillisecond);

class LineReporter : public KxBenchReporter
{
    void Summary() override
    {
        PrintRatio("cache fill / floor (goal < 1.5)", "BM_LineCacheFill", "BM_FillFloor");
        PrintRatio("delete and insert renumbering, two refills, / floor (goal < 3)", "BM_LineRenumber", "BM_FillFloor");
        PrintRatio("nearest position / plain loop (goal < 1.5)", "BM_LineNearestPos", "BM_PlainNearest");
    }
};
} // namespace

int main(int argc, char** argv)
{
    LineReporter reporter;
    return KxBenchMain(argc, argv, LineAgree, reporter);
}
