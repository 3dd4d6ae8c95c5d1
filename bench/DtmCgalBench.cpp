// The triangulation core (KxDtmCore::TriangulateAll, sweep in ascending x) against CGAL's constrained
// Delaunay triangulation (exact predicates, inexact constructions; spatially sorted insertion) on the
// same 10^4, 10^5 and 10^6 random points, and the ratio of the two times per size (above 1: ours is
// slower). The points are uniform over a 10 km square at Gauss-Krüger coordinates; the store rounds them
// to 0.1 mm and CGAL gets the rounded positions. Before timing, the two nets of 10^4 points are checked
// to join the same number of points with the same numbers of hull points, lines and triangles.

#include "dtm/KxDtmCore.h"
#include "geometry/KxPointArray.h"
#include "utilities/KxArrays.h"

#include "KxBenchReporter.h"

#include <benchmark/benchmark.h>

#include <CGAL/Constrained_Delaunay_triangulation_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/circulator.h>

#include <cstdio>
#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace
{
using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using Cdt = CGAL::Constrained_Delaunay_triangulation_2<Kernel, CGAL::Default, CGAL::Exact_predicates_tag>;

class BenchDtm : public KxDtmCore
{
public:
    explicit BenchDtm(KxPointArray* store) { m_pPoints = store; }
    ~BenchDtm() override = default;
};

// One point set: the store with its terrain-model subset and the same rounded positions for CGAL.
struct PointSet
{
    std::unique_ptr<KxPointArray> store;
    std::vector<Kernel::Point_2> positions;
};

const PointSet& Points(std::int64_t count)
{
    static std::map<std::int64_t, PointSet> sets;
    PointSet& set = sets[count];
    if (set.store)
        return set;
    set.store = std::make_unique<KxPointArray>(1000, 0);
    std::mt19937_64 random(4711);
    std::uniform_real_distribution<double> east(3500000.0, 3510000.0), north(5400000.0, 5410000.0);
    set.store->InitFastLoad();
    for (std::int64_t k = 0; k < count; ++k) {
        const QString name = QString::number(k + 1);
        set.store->AddPoint(reinterpret_cast<const char16_t*>(name.utf16()), east(random), north(random), 0.0,
                            0x7u | KxPointArray::kDtmPoint, nullptr, nullptr);
    }
    set.store->FinishFastLoad();
    for (std::int64_t k = 0; k < set.store->DtmSubset().GetCount(); ++k) {
        const KxPoint p = set.store->DtmSubset().GetPoint(k);
        set.positions.emplace_back(p.x, p.y);
    }
    return set;
}

void BM_Core(benchmark::State& state)
{
    BenchDtm model(Points(state.range(0)).store.get());
    for (auto _ : state)
        benchmark::DoNotOptimize(model.TriangulateAll(0, KxFeedback::Default(), 0.0, 0));
}

void BM_Cgal(benchmark::State& state)
{
    const std::vector<Kernel::Point_2>& positions = Points(state.range(0)).positions;
    for (auto _ : state) {
        Cdt cdt;
        cdt.insert(positions.begin(), positions.end());
        benchmark::DoNotOptimize(cdt.number_of_faces());
    }
}

BENCHMARK(BM_Core)->RangeMultiplier(10)->Range(10000, 1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Cgal)->RangeMultiplier(10)->Range(10000, 1000000)->Unit(benchmark::kMillisecond);

class DtmCgalReporter : public KxBenchReporter
{
    void Summary() override
    {
        for (const char* size : {"10000", "100000", "1000000"}) {
            const std::string label = std::string(size) + " points, ours against CGAL";
            PrintRatio(label.c_str(), std::string("BM_Core/") + size, std::string("BM_Cgal/") + size);
        }
    }
};

bool SameCounts()
{
    const std::int64_t n = 10000;
    const PointSet& set = Points(n);
    BenchDtm model(set.store.get());
    KxIntArray hull;
    if (model.TriangulateAll(0, KxFeedback::Default(), 0.0, 0) != 1 || model.GetHull(&hull, 1, 0, 0) != 1)
        return false;
    std::int64_t stats[5];
    const std::int64_t lines = model.GetLineCount(stats);
    Cdt cdt;
    cdt.insert(set.positions.begin(), set.positions.end());
    const auto edges = std::distance(cdt.finite_edges_begin(), cdt.finite_edges_end());
    const auto hullPoints = CGAL::circulator_size(cdt.incident_vertices(cdt.infinite_vertex()));
    const bool same = static_cast<std::int64_t>(cdt.number_of_vertices()) == n && lines == edges &&
                      stats[4] == static_cast<std::int64_t>(cdt.number_of_faces()) &&
                      hull.GetSize() == static_cast<std::int64_t>(hullPoints);
    if (!same)
        std::fprintf(stderr, "the nets of %lld points differ from CGAL's\n", static_cast<long long>(n));
    return same;
}
} // namespace

int main(int argc, char** argv)
{
    DtmCgalReporter reporter;
    return KxBenchMain(argc, argv, SameCounts, reporter);
}
