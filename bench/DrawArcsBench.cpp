// Arc approximation of imported lines in UTM metres (KxDrawBase::ApproxItem): 2000 polylines of five real
// vertices, two arcs each of radii 100 to 3000 m over chords of 20 to 200 m, as a NAS import delivers them
// (arcs in the arc table, no chord points yet). At the chord step sqrt(0.08 / R) such arcs take about 30 to
// 600 points each.
//
// Peer: the same result built the plain way - the real vertices into a pointer list, each arc's points
// through ApproxBulge into a fresh array and from there into entries allocated one by one, the element from
// that list. Before timing, both results are compared byte for byte. The program prints the points per
// second of both and the ratio of the times (goal: at most 1).

#include "drawing/KxDrawBase.h"
#include "drawing/KxPolyVertex.h"

#include "KxBenchReporter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

namespace
{
constexpr int kArcLines = 2000;

struct ArcsBenchFree
{
    void operator()(tagDRAWDESC* e) const { KxDrawBase::FreeElement(e); }
};
using ArcsBenchRecord = std::unique_ptr<tagDRAWDESC, ArcsBenchFree>;

/// Bulge of an arc of radius r over chord c (less than a half circle), with the sign.
double BenchBulge(double chord, double radius, double sign)
{
    const double theta = 2.0 * std::asin(chord / (2.0 * radius));
    return sign * std::tan(theta / 4.0);
}

std::vector<ArcsBenchRecord> MakeArcLines()
{
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> chord(20.0, 200.0);
    std::uniform_real_distribution<double> radius(100.0, 3000.0);
    std::uniform_real_distribution<double> turn(-1.0, 1.0);
    std::vector<ArcsBenchRecord> lines;
    for (int l = 0; l < kArcLines; ++l) {
        std::vector<tagPOLYVERTEX> vertices(5);
        double x = 455000.0 + 10.0 * l;
        double y = 5400000.0 + 7.0 * l;
        double direction = turn(random) * 3.0;
        for (int i = 0; i < 5; ++i) {
            vertices[i].x = x;
            vertices[i].y = y;
            vertices[i].z = 100.0 + i;
            const double c = chord(random);
            vertices[i].bulge =
                (i == 1 || i == 3) ? BenchBulge(c, std::max(radius(random), c), turn(random) < 0 ? -1 : 1) : 0.0;
            x += c * std::cos(direction);
            y += c * std::sin(direction);
            direction += 0.3 * turn(random);
        }
        lines.emplace_back(KxDrawBase::CreateItemFromVertices(vertices, kDrawPolyline, 0));
    }
    return lines;
}

const std::vector<ArcsBenchRecord>& ArcLines()
{
    static const std::vector<ArcsBenchRecord> lines = MakeArcLines();
    return lines;
}

/// The plain way: pointer lists and one array per arc.
tagDRAWDESC* ApproxThePlainWay(const tagDRAWDESC* e)
{
    KxPolyVertexArray real;
    KxDrawBase::GetVerticesOfPolyline(e, real, 1);
    KxPolyVertexArray out;
    for (std::int64_t i = 0; i < real.GetSize(); ++i) {
        out.Add(new tagPOLYVERTEX(*real[i]));
        if (real[i]->bulge == 0.0 || i + 1 == real.GetSize())
            continue;
        const tagPOLYVERTEX& a = *real[i];
        const tagPOLYVERTEX& b = *real[i + 1];
        int count = 0;
        const std::vector<double> xyz = KxDrawBase::ApproxBulge(a.x, a.y, a.z, b.x, b.y, b.z, a.bulge, &count, 0.0);
        for (int k = 1; k + 1 < count; ++k) {
            auto* point = new tagPOLYVERTEX;
            point->x = xyz[k];
            point->y = xyz[count + k];
            point->z = xyz[2 * count + k];
            point->arcPoint = 1;
            out.Add(point);
        }
    }
    tagDRAWDESC* item = KxDrawBase::CreateItemFromVertices(out, e->nType, 0);
    KxDrawBase::FreePolyVertices(real);
    KxDrawBase::FreePolyVertices(out);
    return item;
}

bool ArcsAgree()
{
    std::int64_t points = 0;
    for (const ArcsBenchRecord& e : ArcLines()) {
        ArcsBenchRecord ours(KxDrawBase::ApproxItem(e.get(), 0.0));
        ArcsBenchRecord plain(ApproxThePlainWay(e.get()));
        // The bodies must agree byte for byte (the headers hold list pointers and the layer).
        const std::uint64_t size = ours ? KxDrawBase::GetElementSize(ours.get()) : 0;
        if (!ours || !plain || size != KxDrawBase::GetElementSize(plain.get()) ||
            std::memcmp(KxDrawDesc::Slots(ours.get()), KxDrawDesc::Slots(plain.get()),
                        size - KxDrawDesc::kHeaderSize) != 0) {
            std::fprintf(stderr, "the approximations differ\n");
            return false;
        }
        points += KxDrawDesc::VertexCount(ours.get());
    }
    std::printf("%d lines, %lld points after approximation\n", kArcLines, static_cast<long long>(points));
    return true;
}

void BM_ApproxItem(benchmark::State& state)
{
    std::int64_t points = 0;
    for (auto _ : state) {
        for (const ArcsBenchRecord& e : ArcLines()) {
            ArcsBenchRecord item(KxDrawBase::ApproxItem(e.get(), 0.0));
            points += KxDrawDesc::VertexCount(item.get());
        }
    }
    state.counters["points/s"] = benchmark::Counter(static_cast<double>(points), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ApproxItem)->Unit(benchmark::kMillisecond);

void BM_ApproxPlainWay(benchmark::State& state)
{
    std::int64_t points = 0;
    for (auto _ : state) {
        for (const ArcsBenchRecord& e : ArcLines()) {
            ArcsBenchRecord item(ApproxThePlainWay(e.get()));
            points += KxDrawDesc::VertexCount(item.get());
        }
    }
    state.counters["points/s"] = benchmark::Counter(static_cast<double>(points), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ApproxPlainWay)->Unit(benchmark::kMillisecond);

class ArcsReporter : public KxBenchReporter
{
    void Summary() override { PrintRatio("ApproxItem / plain way (goal <= 1)", "BM_ApproxItem", "BM_ApproxPlainWay"); }
};
} // namespace

int main(int argc, char** argv)
{
    ArcsReporter reporter;
    return KxBenchMain(argc, argv, ArcsAgree, reporter);
}
