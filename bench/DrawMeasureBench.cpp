// Intersections of two long lines (KxDrawBase::CalcIntersection, value form): two meandering lines of 10^4
// vertices each over 10 km in UTM metres (a road axis against a contour line, say), one vertex per metre,
// crossing each other a few hundred times.
//
// Peer: the plain double loop over all pairs of chords with the linear duplicate test against every earlier
// crossing, as the computation is usually written. Before timing, both results are compared entry for
// entry (points exactly, segment indices). Where boost::geometry's rtree is found, a second peer packs the chord
// boxes of the second line into an R-tree once and intersects each chord of the first line only with the chords
// whose boxes meet its box, in the same order and with the same duplicate test (BM_IntersectRtree). The program
// prints the times and the ratios (goal against the plain way: at most 0.01).

#include "drawing/KxDrawBase.h"
#include "drawing/KxPolyVertex.h"
#include "geometry/KxLine.h"
#include "geometry/KxPoint.h"
#include "geometry/KxRect.h"

#include "KxBenchReporter.h"
#include "KxBenchRtree.h"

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

/// Intersects chord i of the first line with chord j of the second; a crossing is kept unless one found before lies
/// within 1e-5 of it.
void MeasureBenchCross(const KxLine& first, std::size_t i, std::size_t j, MeasureBenchResult& r)
{
    const std::vector<tagPOLYVERTEX>& b = Lines().contour;
    const KxPoint p = first.Intersect(KxLine(b[j].x, b[j].y, b[j + 1].x, b[j + 1].y), 0, 0.0);
    if (!p.Valid()) return;
    bool seen = false;
    for (const KxPoint& q : r.points)
        seen = seen || q.DistTo(p) < 1e-5;
    if (seen) return;
    r.points.push_back(p);
    r.segments1.push_back(static_cast<std::int64_t>(i));
    r.segments2.push_back(static_cast<std::int64_t>(j));
}

/// The plain way: every pair of chords, every crossing tested against all earlier ones.
MeasureBenchResult IntersectThePlainWay()
{
    const std::vector<tagPOLYVERTEX>& a = Lines().road;
    const std::vector<tagPOLYVERTEX>& b = Lines().contour;
    MeasureBenchResult r;
    for (size_t i = 0; i + 1 < a.size(); ++i) {
        const KxLine first(a[i].x, a[i].y, a[i + 1].x, a[i + 1].y);
        for (size_t j = 0; j + 1 < b.size(); ++j)
            MeasureBenchCross(first, i, j, r);
    }
    return r;
}

/// Whether both hold the same crossings, exactly, on the same chords.
bool MeasureSame(const MeasureBenchResult& a, const MeasureBenchResult& b)
{
    bool same = a.points.size() == b.points.size() && a.segments1 == b.segments1 && a.segments2 == b.segments2;
    for (size_t i = 0; same && i < a.points.size(); ++i)
        same = a.points[i].x == b.points[i].x && a.points[i].y == b.points[i].y;
    return same;
}

#ifdef KX_BENCH_RTREE
/// The peer a user of boost::geometry would write: the chord boxes of the second line in an R-tree, asked once per
/// chord of the first line; the chords found are intersected in their order along the line.
class MeasureRtreePeer
{
public:
    MeasureRtreePeer()
    {
        const std::vector<tagPOLYVERTEX>& b = Lines().contour;
        std::vector<KxRect> chords;
        for (size_t j = 0; j + 1 < b.size(); ++j)
            chords.push_back(Chord(b[j], b[j + 1]));
        m_tree.Pack(chords);
    }

    MeasureBenchResult Intersect()
    {
        const std::vector<tagPOLYVERTEX>& a = Lines().road;
        MeasureBenchResult r;
        for (size_t i = 0; i + 1 < a.size(); ++i) {
            const KxRect chord = Chord(a[i], a[i + 1]);
            const KxLine first(a[i].x, a[i].y, a[i + 1].x, a[i + 1].y);
            for (const size_t j :
                 m_tree.Meeting(KxBenchRtree::MakeBox(chord.left, chord.bottom, chord.right, chord.top)))
                MeasureBenchCross(first, i, j, r);
        }
        return r;
    }

private:
    static KxRect Chord(const tagPOLYVERTEX& p, const tagPOLYVERTEX& q)
    {
        return KxRect(p.x, p.y, q.x, q.y);
    }

    KxBenchRtree m_tree;
};

MeasureRtreePeer& MeasureRtree()
{
    static MeasureRtreePeer peer;
    return peer;
}
#endif

bool MeasureAgree()
{
    const MeasureBenchResult ours = IntersectOurs();
    bool same = MeasureSame(ours, IntersectThePlainWay());
#ifdef KX_BENCH_RTREE
    same = same && MeasureSame(ours, MeasureRtree().Intersect());
#endif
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

#ifdef KX_BENCH_RTREE
void BM_IntersectRtree(benchmark::State& state)
{
    MeasureRtreePeer& peer = MeasureRtree();
    for (auto _ : state)
        benchmark::DoNotOptimize(peer.Intersect());
}
BENCHMARK(BM_IntersectRtree)->Unit(benchmark::kMillisecond);
#endif

class MeasureReporter : public KxBenchReporter
{
    void Summary() override
    {
        PrintRatio("CalcIntersection / plain way (goal <= 0.01)", "BM_CalcIntersection", "BM_IntersectPlainWay");
        PrintRatio("CalcIntersection / boost::geometry rtree", "BM_CalcIntersection", "BM_IntersectRtree");
    }
};
} // namespace

int main(int argc, char** argv)
{
    MeasureReporter reporter;
    return KxBenchMain(argc, argv, MeasureAgree, reporter);
}
