// Fence selection on a plan sheet of 10^6 vertices: 250 000 polylines of four vertices spread over 2000 x 2000
// plan units, a star fence over the middle that holds about a sixth of them: 24 points (48 edges, drawn by hand)
// or 250 points (500 edges, a parcel outline taken as fence).
//
// KxDrawSheet::SelectElements classifies the points of each batch of 20 000 by one x-sorted sweep over the fence
// edges (BM_FenceSweep). Peer: one point-in-polygon test per point over all fence edges for the elements whose
// box meets the fence box, selecting as it goes (BM_FencePerPoint). Where boost::geometry's rtree is found, a second
// peer packs the element boxes into an R-tree once, asks it for the boxes covered by the fence box and tests the
// vertices of those elements with boost::geometry's point-in-polygon against the fence as a ring (BM_FenceRtree).
// Before timing, all must select the same elements (inside mode). The program prints the ratios of the times (goal
// against the per-point test with 500 edges: below 1).

#include "drawing/KxDrawBase.h"
#include "sheet/KxDrawSheet.h"

#include "KxBenchReporter.h"
#include "KxBenchRtree.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <random>
#include <set>
#include <vector>

namespace
{
constexpr int kFenceLines = 250000;
constexpr int kFenceVertices = 4;

struct FenceBenchFree
{
    void operator()(tagDRAWDESC* e) const { KxDrawBase::FreeElement(e); }
};

struct FenceBenchData
{
    explicit FenceBenchData(int starPoints) : sheet(2000.0, 2000.0, nullptr, kSheetDrawing, QStringLiteral("Blatt"))
    {
        std::mt19937_64 random(1217);
        std::uniform_real_distribution<double> place(0.0, 2000.0);
        std::uniform_real_distribution<double> step(-10.0, 10.0);
        for (int i = 0; i < kFenceLines; ++i) {
            tagDRAWDESC* e = KxDrawBase::AllocElement(kDrawPolyline, kFenceVertices);
            KxDrawBase::SetVertexCount(e, kFenceVertices);
            double* d = KxDrawDesc::Slots(e);
            d[0] = place(random);
            d[1] = place(random);
            for (int k = 1; k < kFenceVertices; ++k) {
                d[4 * k] = d[4 * k - 4] + step(random);
                d[4 * k + 1] = d[4 * k - 3] + step(random);
            }
            sheet.AddElement(e, 0);
        }
        const int count = 2 * starPoints + 1;
        fence.reset(KxDrawBase::AllocElement(kDrawPolyline, count));
        KxDrawBase::SetVertexCount(fence.get(), count);
        double* d = KxDrawDesc::Slots(fence.get());
        for (int i = 0; i < count; ++i) {
            const double angle = 0.05 + (i % (count - 1)) * std::numbers::pi / starPoints;
            const double r = i % 2 ? 350.0 : 650.0;
            d[4 * i] = 1000.0 + r * std::cos(angle);
            d[4 * i + 1] = 1000.0 + r * std::sin(angle);
        }
    }

    KxDrawSheet sheet;
    std::unique_ptr<tagDRAWDESC, FenceBenchFree> fence;
};

/// The sheet with a star fence of 24 points (48 edges, a hand-drawn fence) or 250 (500 edges, a parcel outline).
FenceBenchData& FenceData(int starPoints)
{
    static FenceBenchData small(24);
    static FenceBenchData large(250);
    return starPoints == 24 ? small : large;
}

/// Selects the elements whose every vertex lies inside the fence, by one point-in-polygon test per vertex; their
/// number.
std::int64_t FenceSelectPerPoint(KxDrawSheet& sheet, const tagDRAWDESC* fence)
{
    KxRect fenceBox;
    KxDrawBase::GetMinMaxOfElement(fence, &fenceBox, 0.0);
    std::int64_t count = 0;
    for (tagDRAWDESC* e = sheet.GetElements(); e; e = e->pNext) {
        KxRect box;
        KxDrawBase::GetMinMaxOfElement(e, &box, 0.0);
        if (!box.IsOverlappedBy(fenceBox)) continue;
        const double* d = KxDrawDesc::Slots(e);
        bool inside = true;
        for (std::int64_t k = 0; inside && k < KxDrawDesc::VertexCount(e); ++k)
            inside = KxDrawBase::PtInPolyline(fence, d[4 * k], d[4 * k + 1]) % 2 != 0;
        if (!inside) continue;
        sheet.SelectElement(e);
        ++count;
    }
    return count;
}

#ifdef KX_BENCH_RTREE
/// The peer a user of boost::geometry would write: the element boxes in an R-tree, the fence as a ring.
class FenceRtreePeer
{
public:
    explicit FenceRtreePeer(const KxDrawSheet& sheet)
    {
        std::vector<KxRect> boxes;
        KxBenchListBoxes(sheet.GetElements(), 0.0, false, m_elements, boxes);
        m_tree.Pack(boxes);
    }

    /// Selects the elements whose every vertex lies inside the fence; their number.
    std::int64_t Select(KxDrawSheet& sheet, const tagDRAWDESC* fence)
    {
        const double* f = KxDrawDesc::Slots(fence);
        Ring ring;
        for (std::int64_t k = 0; k < KxDrawDesc::VertexCount(fence); ++k)
            ring.push_back(KxBenchRtree::Point(f[4 * k], f[4 * k + 1]));
        KxBenchRtree::Box fenceBox;
        boost::geometry::envelope(ring, fenceBox);
        std::int64_t count = 0;
        for (const std::size_t k : m_tree.CoveredBy(fenceBox)) {
            tagDRAWDESC* e = m_elements[k];
            const double* d = KxDrawDesc::Slots(e);
            bool inside = true;
            for (std::int64_t v = 0; inside && v < KxDrawDesc::VertexCount(e); ++v)
                inside = boost::geometry::within(KxBenchRtree::Point(d[4 * v], d[4 * v + 1]), ring);
            if (!inside) continue;
            sheet.SelectElement(e);
            ++count;
        }
        return count;
    }

private:
    using Ring = boost::geometry::model::ring<KxBenchRtree::Point, false>;

    KxBenchRtree m_tree;
    std::vector<tagDRAWDESC*> m_elements;
};

FenceRtreePeer& FenceRtree(int starPoints)
{
    static FenceRtreePeer small(FenceData(24).sheet);
    static FenceRtreePeer large(FenceData(250).sheet);
    return starPoints == 24 ? small : large;
}
#endif

std::set<const tagDRAWDESC*> FenceSelected(KxDrawSheet& sheet)
{
    std::set<const tagDRAWDESC*> selected;
    for (std::int64_t i = 0; tagDRAWDESC* e = sheet.GetSelectedElement(i); ++i)
        selected.insert(e);
    return selected;
}

bool FenceAgree(int starPoints)
{
    FenceBenchData& data = FenceData(starPoints);
    data.sheet.ClearSelection();
    const std::int64_t swept = data.sheet.SelectElements(data.fence.get(), 0);
    const std::set<const tagDRAWDESC*> sweep = FenceSelected(data.sheet);
    data.sheet.ClearSelection();
    FenceSelectPerPoint(data.sheet, data.fence.get());
    const std::set<const tagDRAWDESC*> plain = FenceSelected(data.sheet);
    if (sweep != plain) {
        std::fprintf(stderr, "the selections differ: %zu swept, %zu per point\n", sweep.size(), plain.size());
        return false;
    }
#ifdef KX_BENCH_RTREE
    data.sheet.ClearSelection();
    FenceRtree(starPoints).Select(data.sheet, data.fence.get());
    const std::set<const tagDRAWDESC*> tree = FenceSelected(data.sheet);
    if (sweep != tree) {
        std::fprintf(stderr, "the selections differ: %zu swept, %zu by the R-tree\n", sweep.size(), tree.size());
        return false;
    }
#endif
    std::printf("%d elements of %d vertices; %lld inside the fence of %d edges\n", kFenceLines, kFenceVertices,
                static_cast<long long>(swept), 2 * starPoints);
    return true;
}

void BM_FenceSweep(benchmark::State& state)
{
    FenceBenchData& data = FenceData(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        data.sheet.ClearSelection();
        state.ResumeTiming();
        benchmark::DoNotOptimize(data.sheet.SelectElements(data.fence.get(), 0));
    }
}
BENCHMARK(BM_FenceSweep)->Arg(24)->Arg(250)->Unit(benchmark::kMillisecond);

void BM_FencePerPoint(benchmark::State& state)
{
    FenceBenchData& data = FenceData(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        data.sheet.ClearSelection();
        state.ResumeTiming();
        benchmark::DoNotOptimize(FenceSelectPerPoint(data.sheet, data.fence.get()));
    }
}
BENCHMARK(BM_FencePerPoint)->Arg(24)->Arg(250)->Unit(benchmark::kMillisecond);

#ifdef KX_BENCH_RTREE
void BM_FenceRtree(benchmark::State& state)
{
    const int starPoints = static_cast<int>(state.range(0));
    FenceBenchData& data = FenceData(starPoints);
    FenceRtreePeer& peer = FenceRtree(starPoints);
    for (auto _ : state) {
        state.PauseTiming();
        data.sheet.ClearSelection();
        state.ResumeTiming();
        benchmark::DoNotOptimize(peer.Select(data.sheet, data.fence.get()));
    }
}
BENCHMARK(BM_FenceRtree)->Arg(24)->Arg(250)->Unit(benchmark::kMillisecond);
#endif

class FenceReporter : public KxBenchReporter
{
    void Summary() override
    {
        PrintRatio("sweep / point-in-polygon per point, 48 edges", "BM_FenceSweep/24", "BM_FencePerPoint/24");
        PrintRatio("sweep / point-in-polygon per point, 500 edges (goal < 1)", "BM_FenceSweep/250",
                   "BM_FencePerPoint/250");
        PrintRatio("sweep / boost::geometry rtree and within, 48 edges", "BM_FenceSweep/24", "BM_FenceRtree/24");
        PrintRatio("sweep / boost::geometry rtree and within, 500 edges", "BM_FenceSweep/250", "BM_FenceRtree/250");
    }
};
} // namespace

int main(int argc, char** argv)
{
    FenceReporter reporter;
    return KxBenchMain(
        argc, argv, [] { return FenceAgree(24) && FenceAgree(250); }, reporter);
}
