// Snapping on a site plan of 200 000 polylines (four vertices each, spread over 2000 x 2000 plan units): 1000
// cursor positions, pick radius 2, vertex, middle and arc-centre snaps.
//
// KxDrawSheet::GetSnapPoint tests the boxes cached since the last change of the sheet that its grid over them
// finds near the cursor.
// Peer: the walk over the list that measures every element's box at every cursor position and snaps on the
// elements near it through the per-element snap (BM_SnapPlainWalk). Where boost::geometry's rtree is found, a second
// peer packs the same boxes into an R-tree and snaps on the elements its query with the cursor square returns, in
// list order (BM_SnapRtree). All must find the same kinds and points. The program prints the ratios of the times
// (goal against the plain walk: below 1).

#include "drawing/KxDrawBase.h"
#include "geometry/KxPoint3D.h"
#include "sheet/KxDrawSheet.h"

#include "KxBenchReporter.h"
#include "KxBenchRtree.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <vector>

namespace
{
constexpr int kSnapLines = 200000;
constexpr int kSnapVertices = 4;
constexpr int kSnapCursors = 1000;
constexpr double kSnapRadius = 2.0;
constexpr unsigned kSnapBenchFlags = kSnapFlagVertex | kSnapFlagMiddle | kSnapFlagCentre;

struct SnapBenchData
{
    SnapBenchData()
    {
        std::mt19937_64 random(2026);
        std::uniform_real_distribution<double> place(0.0, 2000.0);
        std::uniform_real_distribution<double> step(-5.0, 5.0);
        for (int i = 0; i < kSnapLines; ++i) {
            tagDRAWDESC* e = KxDrawBase::AllocElement(kDrawPolyline, kSnapVertices);
            KxDrawBase::SetVertexCount(e, kSnapVertices);
            double* d = KxDrawDesc::Slots(e);
            d[0] = place(random);
            d[1] = place(random);
            for (int k = 1; k < kSnapVertices; ++k) {
                d[4 * k] = d[4 * k - 4] + step(random);
                d[4 * k + 1] = d[4 * k - 3] + step(random);
            }
            sheet.AddElement(e, 0);
        }
        for (int i = 0; i < kSnapCursors; ++i)
            cursors.emplace_back(place(random), place(random));
    }

    KxDrawSheet sheet{2000.0, 2000.0, nullptr, kSheetSitePlan, QStringLiteral("Lageplan")};
    std::vector<KxPoint> cursors;
};

SnapBenchData& SnapData()
{
    static SnapBenchData data;
    return data;
}

/// The snap point of the kind and point found.
KxSnapPoint SnapBenchResult(KxSnapType kind, const KxPoint3D& point)
{
    KxSnapPoint result;
    result.kind = kind;
    if (kind != kSnapNone) {
        result.x = point.x;
        result.y = point.y;
    }
    return result;
}

KxSnapPoint SnapPlain(KxDrawSheet& sheet, double x, double y)
{
    KxPoint3D point(0.0, 0.0, 0.0);
    KxSnapType kind = kSnapNone;
    for (const tagDRAWDESC* e = sheet.GetElements(); e; e = e->pNext) {
        KxRect box;
        KxDrawBase::GetMinMaxOfElement(e, &box, 0.0);
        box.InflateRect(kSnapRadius, kSnapRadius);
        if (box.PtInRect(x, y)) sheet.GetNearestLineCoord(x, y, kSnapRadius, kSnapBenchFlags, point, kind, e, nullptr);
    }
    return SnapBenchResult(kind, point);
}

#ifdef KX_BENCH_RTREE
/// The peer a user of boost::geometry would write: the boxes of the elements packed into an R-tree once; a cursor
/// position asks it for the boxes that meet the cursor square of the radius and snaps on those elements in list
/// order through the per-element snap, after the same widened-box test as the plain walk.
class SnapRtreePeer
{
public:
    explicit SnapRtreePeer(const KxDrawSheet& sheet)
    {
        KxBenchListBoxes<const tagDRAWDESC>(sheet.GetElements(), 0.0, false, m_elements, m_boxes);
        m_tree.Pack(m_boxes);
    }

    KxSnapPoint Snap(KxDrawSheet& sheet, double x, double y)
    {
        // A hair wider than the radius: a box the cursor square only touches is tested, never missed.
        const double reach = kSnapRadius * (1.0 + 1e-12) + 1e-9;
        KxPoint3D point(0.0, 0.0, 0.0);
        KxSnapType kind = kSnapNone;
        for (const std::size_t k : m_tree.Meeting(KxBenchRtree::MakeBox(x - reach, y - reach, x + reach, y + reach))) {
            KxRect box = m_boxes[k];
            box.InflateRect(kSnapRadius, kSnapRadius);
            if (box.PtInRect(x, y))
                sheet.GetNearestLineCoord(x, y, kSnapRadius, kSnapBenchFlags, point, kind, m_elements[k], nullptr);
        }
        return SnapBenchResult(kind, point);
    }

private:
    KxBenchRtree m_tree;
    std::vector<const tagDRAWDESC*> m_elements;
    std::vector<KxRect> m_boxes;
};

SnapRtreePeer& SnapRtree()
{
    static SnapRtreePeer peer(SnapData().sheet);
    return peer;
}
#endif

bool SnapSame(const KxSnapPoint& a, const KxSnapPoint& b)
{
    return a.kind == b.kind && a.x == b.x && a.y == b.y;
}

bool SnapAgree()
{
    SnapBenchData& data = SnapData();
    int found = 0;
    for (const KxPoint& p : data.cursors) {
        const KxSnapPoint ours = data.sheet.GetSnapPoint(p.x, p.y, kSnapRadius, kSnapBenchFlags, nullptr);
        const KxSnapPoint peer = SnapPlain(data.sheet, p.x, p.y);
        if (!SnapSame(ours, peer)) {
            std::fprintf(stderr, "the snaps differ at (%.3f, %.3f)\n", p.x, p.y);
            return false;
        }
#ifdef KX_BENCH_RTREE
        if (!SnapSame(ours, SnapRtree().Snap(data.sheet, p.x, p.y))) {
            std::fprintf(stderr, "the snap and the R-tree differ at (%.3f, %.3f)\n", p.x, p.y);
            return false;
        }
#endif
        found += ours.kind != kSnapNone ? 1 : 0;
    }
    std::printf("%d of %d cursor positions snapped\n", found, kSnapCursors);
    return true;
}

void BM_SnapCachedBoxes(benchmark::State& state)
{
    SnapBenchData& data = SnapData();
    for (auto _ : state) {
        for (const KxPoint& p : data.cursors)
            benchmark::DoNotOptimize(data.sheet.GetSnapPoint(p.x, p.y, kSnapRadius, kSnapBenchFlags, nullptr));
    }
}
BENCHMARK(BM_SnapCachedBoxes)->Unit(benchmark::kMillisecond);

void BM_SnapPlainWalk(benchmark::State& state)
{
    SnapBenchData& data = SnapData();
    for (auto _ : state) {
        for (const KxPoint& p : data.cursors)
            benchmark::DoNotOptimize(SnapPlain(data.sheet, p.x, p.y));
    }
}
BENCHMARK(BM_SnapPlainWalk)->Unit(benchmark::kMillisecond);

#ifdef KX_BENCH_RTREE
void BM_SnapRtree(benchmark::State& state)
{
    SnapBenchData& data = SnapData();
    SnapRtreePeer& peer = SnapRtree();
    for (auto _ : state) {
        for (const KxPoint& p : data.cursors)
            benchmark::DoNotOptimize(peer.Snap(data.sheet, p.x, p.y));
    }
}
BENCHMARK(BM_SnapRtree)->Unit(benchmark::kMillisecond);
#endif

class SnapReporter : public KxBenchReporter
{
    void Summary() override
    {
        PrintRatio("cached boxes / box of every element per move (goal < 1)", "BM_SnapCachedBoxes", "BM_SnapPlainWalk");
        PrintRatio("cached boxes / boost::geometry rtree", "BM_SnapCachedBoxes", "BM_SnapRtree");
    }
};
} // namespace

int main(int argc, char** argv)
{
    SnapReporter reporter;
    return KxBenchMain(argc, argv, SnapAgree, reporter);
}
