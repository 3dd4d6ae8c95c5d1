// The triangulation core (KxDtmCore::TriangulateAll) on densified lines, points 0.1 m apart, at 10^3, 10^4 and 10^5
// points, with both swap criteria used by the terrain models (0 shorter diagonal, 1 better worse triangle):
// - a parcel outline: a convex hexagon whose sides are densified (every point on the hull);
// - a contour set: ten nested closed wavy rings, as the contour lines of a hill;
// - a breakline: an open polyline of twelve straight legs turning left and right, densified.
// Each run reports its time and the diagonal swaps of the build (counter "swaps"); the summary prints the growth of
// the time per tenfold points (goal: at most 15, a build near n log n grows about 12 times). The store rounds the
// positions to 0.1 mm, as a project's points are. Before timing, every net is checked to join all points into
// a triangulation that covers their convex hull (the triangle count 2n - 2 - h of n points with h on the hull).

#include "dtm/KxDtmCore.h"
#include "points/KxPointArray.h"
#include "utilities/KxArrays.h"

#include "KxBenchDtmStore.h"
#include "KxBenchReporter.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

namespace
{
using Points = std::vector<std::pair<double, double>>;

constexpr double kSpacing = 0.1;
constexpr double kEast = 3500000.0;
constexpr double kNorth = 5400000.0;

class DensifiedDtm : public KxDtmCore
{
public:
    explicit DensifiedDtm(KxPointArray* store) { m_pPoints = store; }
    ~DensifiedDtm() override = default;
};

// The points along a polyline (closed when its last vertex repeats the first), kSpacing apart on each leg and
// starting at each vertex; the last vertex of an open polyline is added at the end.
void Densify(const Points& vertices, bool closed, Points& out)
{
    for (std::size_t k = 1; k < vertices.size(); ++k) {
        const auto [x0, y0] = vertices[k - 1];
        const auto [x1, y1] = vertices[k];
        const double length = std::hypot(x1 - x0, y1 - y0);
        const auto steps = static_cast<std::int64_t>(std::ceil(length / kSpacing));
        for (std::int64_t s = 0; s < steps; ++s) {
            const double t = static_cast<double>(s) / static_cast<double>(steps);
            out.emplace_back(kEast + x0 + t * (x1 - x0), kNorth + y0 + t * (y1 - y0));
        }
    }
    if (!closed)
        out.emplace_back(kEast + vertices.back().first, kNorth + vertices.back().second);
}

double Length(const Points& vertices)
{
    double sum = 0.0;
    for (std::size_t k = 1; k < vertices.size(); ++k)
        sum += std::hypot(vertices[k].first - vertices[k - 1].first, vertices[k].second - vertices[k - 1].second);
    return sum;
}

Points Scaled(Points vertices, double factor)
{
    for (auto& [x, y] : vertices) {
        x *= factor;
        y *= factor;
    }
    return vertices;
}

// A convex hexagon of about `count` boundary points.
Points Outline(std::int64_t count)
{
    const Points shape{{0.0, 0.0}, {0.62, -0.11}, {1.0, 0.17}, {0.93, 0.74}, {0.41, 0.93}, {-0.07, 0.52}, {0.0, 0.0}};
    Points points;
    Densify(Scaled(shape, static_cast<double>(count) * kSpacing / Length(shape)), true, points);
    return points;
}

// One closed wavy ring of mean radius `radius` about the origin, as a polygon of fine chords.
Points ContourRing(double radius, int index)
{
    Points ring;
    const int chords = 4000;
    for (int k = 0; k <= chords; ++k) {
        const double a = 2.0 * std::numbers::pi * (k % chords) / chords;
        const double r = radius * (1.0 + 0.12 * std::sin(3.0 * a + index) + 0.04 * std::sin(7.0 * a - 2.0 * index));
        ring.emplace_back(r * std::cos(a), r * std::sin(a));
    }
    return ring;
}

// The points kSpacing apart along a closed polyline, measured along it from its first vertex.
void Resample(const Points& ring, Points& out)
{
    double next = 0.0;
    double at = 0.0;
    for (std::size_t k = 1; k < ring.size(); ++k) {
        const auto [x0, y0] = ring[k - 1];
        const auto [x1, y1] = ring[k];
        const double length = std::hypot(x1 - x0, y1 - y0);
        for (; next < at + length; next += kSpacing) {
            const double t = (next - at) / length;
            out.emplace_back(kEast + x0 + t * (x1 - x0), kNorth + y0 + t * (y1 - y0));
        }
        at += length;
    }
}

// Ten nested rings of about `count` points in all.
Points Contours(std::int64_t count)
{
    std::vector<Points> rings;
    double length = 0.0;
    for (int j = 1; j <= 10; ++j) {
        rings.push_back(ContourRing(static_cast<double>(j), j));
        length += Length(rings.back());
    }
    const double factor = static_cast<double>(count) * kSpacing / length;
    Points points;
    for (const Points& ring : rings)
        Resample(Scaled(ring, factor), points);
    return points;
}

// Twelve legs of equal length turning 35 degrees left and right in turn from an easterly start, about `count`
// points.
Points Breakline(std::int64_t count)
{
    Points vertices{{0.0, 0.0}};
    double direction = 0.3;
    for (int k = 0; k < 12; ++k) {
        direction += (k % 2 == 0 ? 1.0 : -1.0) * 35.0 * std::numbers::pi / 180.0 * (k % 3 == 2 ? 0.5 : 1.0);
        vertices.emplace_back(vertices.back().first + std::cos(direction), vertices.back().second + std::sin(direction));
    }
    Points points;
    Densify(Scaled(vertices, static_cast<double>(count) * kSpacing / Length(vertices)), false, points);
    return points;
}

enum Shape : std::int64_t
{
    kOutline = 0,
    kContours = 1,
    kBreakline = 2
};

const KxPointArray& Store(std::int64_t count, std::int64_t shape)
{
    static std::map<std::pair<std::int64_t, std::int64_t>, std::unique_ptr<KxPointArray>> stores;
    std::unique_ptr<KxPointArray>& store = stores[{count, shape}];
    if (!store)
        store = KxBenchDtmStore(shape == kOutline ? Outline(count) : shape == kContours ? Contours(count)
                                                                                        : Breakline(count));
    return *store;
}

void BM_Densified(benchmark::State& state)
{
    auto& store = const_cast<KxPointArray&>(Store(state.range(0), state.range(1)));
    DensifiedDtm model(&store);
    const int mode = static_cast<int>(state.range(2));
    for (auto _ : state)
        benchmark::DoNotOptimize(model.TriangulateAll(mode, KxFeedback::Silent(), 0.0, 0));
    state.counters["points"] = static_cast<double>(store.DtmSubset().GetCount());
    state.counters["swaps"] = static_cast<double>(model.GetBuildSwapCount());
}

void Sizes(benchmark::internal::Benchmark* bench)
{
    for (const std::int64_t shape : {kOutline, kContours, kBreakline})
        for (const std::int64_t mode : {0, 1})
            for (const std::int64_t count : {1000, 10000, 100000})
                bench->Args({count, shape, mode});
}

BENCHMARK(BM_Densified)->Apply(Sizes)->ArgNames({"points", "shape", "mode"})->Unit(benchmark::kMillisecond);

class DtmDensifiedReporter : public KxBenchReporter
{
    void Summary() override
    {
        const std::array<const char*, 3> shapes{"parcel outline", "contour set", "breakline"};
        for (int shape = 0; shape < 3; ++shape)
            for (int mode = 0; mode < 2; ++mode)
                for (const auto& [small, large] : {std::pair{"1000", "10000"}, std::pair{"10000", "100000"}}) {
                    const auto name = [&](const char* count) {
                        return std::string("BM_Densified/points:") + count + "/shape:" + std::to_string(shape) +
                               "/mode:" + std::to_string(mode);
                    };
                    const std::string label = std::string(shapes[static_cast<std::size_t>(shape)]) + ", mode " +
                                              std::to_string(mode) + ", growth of the time from " + small + " to " +
                                              large + " points";
                    PrintRatio(label.c_str(), name(large), name(small));
                }
    }
};

// Every point joined, and as many triangles as a triangulation of the points' convex hull has.
bool CoversHull(std::int64_t shape, int mode)
{
    auto& store = const_cast<KxPointArray&>(Store(10000, shape));
    DensifiedDtm model(&store);
    KxIntArray hull;
    if (model.TriangulateAll(mode, KxFeedback::Silent(), 0.0, 0) != 1 || model.GetHull(&hull, 1, 0, 0) != 1)
        return false;
    std::int64_t stats[5];
    model.GetLineCount(stats);
    const std::int64_t n = store.DtmSubset().GetCount();
    const bool covers = stats[4] == 2 * n - 2 - hull.GetSize();
    if (!covers)
        std::fprintf(stderr, "the net of shape %lld (mode %d) does not cover the hull of its points\n",
                     static_cast<long long>(shape), mode);
    return covers;
}

bool AllCoverTheirHulls()
{
    for (const std::int64_t shape : {kOutline, kContours, kBreakline})
        for (const int mode : {0, 1})
            if (!CoversHull(shape, mode))
                return false;
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    DtmDensifiedReporter reporter;
    return KxBenchMain(argc, argv, AllCoverTheirHulls, reporter);
}
