// Intersections of two long lines (KxDrawBase::CalcIntersection, value form): two meandering lines of 10^4
// vertices each over 10 km in UTM metres (a road axis against a contour line, say), one vertex per metre,
// crossing each other a few hundred times.
//
// Peer: the plain double loop over all pairs of chords with the linear duplicate test against every earlier
// crossing, as the computation is usually written. Before timing, both results are compared entry for
// entry (points exactly, segment indices). The program prints both times and the ratio (goal: at most 0.01).

#include "drawing/KxDrawBase.h"
#include "drawing/KxPolyVertex.h"
#include "geometry/KxLine.h"
#include "geometry/KxPoint.h"

#include "KxBenchReporter.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace
{
constexpr int kMeasureBenchVertices = 10000;

struct MeasureBenchLines
{
    std::vector<tagPOLYVERTEX> road;
    std::vector<tagPOLYVERTEX> contour;
};

std::vector<tagPOLYVERTEX> MeasureBenchMeander(double amplitude, double wavelength, double phase, double slope)
{
    std::vector<tagPOLYVERTEX> line(kMeasureBenchVertices);
    for (int i = 0; i < kMeasureBenchVertices; ++i) {
        const double t = static_cast<double>(i);
        line[static_cast<size_t>(i)].x = 455000.0 + t;
        line[static_cast<size_t>(i)].y =
            5400000.0 + slope * t + amplitude * std::sin(2.0 * 3.141592653 * t / wavelength + phase);
    }
    return line;
}

const MeasureBenchLines& Lines()
{
    static const MeasureBenchLines lines{MeasureBenchMeander(40.0, 300.0, 0.0, 0.0),
                                         MeasureBenchMeander(25.0, 130.0, 1.0, 0.001)};
    return lines;
}

struct MeasureBenchResult
{
    std::vector<KxPoint> points;
    std::vector<std::int64_t> segments1;
    std::vector<std::int64_t> segments2;
};

MeasureBenchResult IntersectOurs()
{
    MeasureBenchResult r;
    KxDrawBase::CalcIntersection(Lines().road, Lines().contour, r.points, 0, 0, nullptr, nullptr, 0.0, &r.segments1,
                                 &r.segments2);
    return r;
}

/// The plain way: every pair of chords, every crossing tested against all earlier ones.
MeasureBenchResult IntersectThePlainWay()
{
    const std::vector<tagPOLYVERTEX>& a = Lines().road;
    const std::vector<tagPOLYVERTEX>& b = Lines().contour;
    MeasureBenchResult r;
    for (size_t i = 0; i + 1 < a.size(); ++i) {
        const KxLine first(a[i].x, a[i].y, a[i + 1].x, a[i + 1].y);
        for (size_t j = 0; j + 1 < b.size(); ++j) {
            const KxPoint p = first.Intersect(KxLine(b[j].x, b[j].y, b[j + 1].x, b[j + 1].y), 0, 0.0);
            if (!p.Valid()) continue;
            bool seen = false;
            for (const KxPoint& q : r.points)
                seen = seen || q.DistTo(p) < 1e-5;
            if (seen) continue;
            r.points.push_back(p);
            r.segments1.push_back(static_cast<std::int64_t>(i));
            r.segments2.push_back(static_cast<std::int64_t>(j));
        }
    }
    return r;
}

bool MeasureAgree()
{
    const MeasureBenchResult ours = IntersectOurs();
    const MeasureBenchResult plain = IntersectThePlainWay();
    bool same = ours.points.size() == plain.points.size() && ours.segments1 == plain.segments1 &&
                ours.segments2 == plain.segments2;
    for (size_t i = 0; same && i < ours.points.size(); ++i)
        same = ours.points[i].x == plain.points[i].x && ours.points[i].y == plain.points[i].y;
    std::printf("%zu crossings of two lines of %d vertices; results %s\n", ours.points.size(), kMeasureBenchVertices,
                same ? "equal" : "DIFFER");
    return same;
}

void BM_CalcIntersection(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(IntersectOurs());
}
BENCHMARK(BM_CalcIntersection)->Unit(benchmark::kMillisecond);

void BM_IntersectPlainWay(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(IntersectThePlainWay());
}
BENCHMARK(BM_IntersectPlainWay)->Unit(benchmark::kMillisecond);

class MeasureReporter : public KxBenchReporter
{
    void Summary() override
    {
        PrintRatio("CalcIntersection / plain way (goal <= 0.01)", "BM_CalcIntersection", "BM_IntersectPlainWay");
    }
};
} // namespace

int main(int argc, char** argv)
{
    MeasureReporter reporter;
    return KxBenchMain(argc, argv, MeasureAgree, reporter);
}
