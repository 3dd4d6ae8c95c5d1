// Drawing passes of a site plan of 200 000 polylines (four vertices each, spread over 2000 x 2000 plan units) on
// 200 layers of ten priorities and a handful of pens (about 40 passes).
//
// KxDrawSheet::PrepareOutput walks the list once and puts every element into the list of its pass; with a clip
// rectangle it tests the boxes cached since the last change. Peer: each pass walks the whole list and measures the
// box of each element of the pass against the clip (BM_PassesPerPassWalk). Both must hand out the same elements in
// the same order. Runs: the whole sheet (arg 0) and a view of a hundredth of it (arg 1). The program prints the
// ratios of the times (goal: below 1).

#include "drawing/KxDrawBase.h"
#include "data/KxDrawData.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "sheet/KxDrawSheet.h"

#include "KxBenchReporter.h"
#include "KxBenchRtree.h"
#include "app/KxCoreServices.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

namespace
{
constexpr int kPassesLines = 200000;
constexpr int kPassesLayers = 200;
constexpr int kPassesVertices = 4;

struct PassesBenchData
{
    PassesBenchData() : layers(std::make_unique<KxLayers>(0))
    {
        for (int i = 0; i < kPassesLayers; ++i) {
            auto layer = std::make_unique<KxLayer>(QStringLiteral("L%1").arg(i), 0);
            layer->SetPriority(i % 10);
            layer->SetColor(static_cast<std::uint32_t>((i % 4) * 0x404040));
            table.push_back(layers->GetLayer(layers->AddLayer(std::move(layer), -1), 0));
        }
        sheet.SetLayers(layers.get());
        std::mt19937_64 random(4711);
        std::uniform_real_distribution<double> place(0.0, 2000.0);
        std::uniform_real_distribution<double> step(-5.0, 5.0);
        std::uniform_int_distribution<int> pick(0, kPassesLayers - 1);
        for (int i = 0; i < kPassesLines; ++i) {
            tagDRAWDESC* e = KxDrawBase::AllocElement(kDrawPolyline, kPassesVertices);
            KxDrawBase::SetVertexCount(e, kPassesVertices);
            double* d = KxDrawDesc::Slots(e);
            d[0] = place(random);
            d[1] = place(random);
            for (int k = 1; k < kPassesVertices; ++k) {
                d[4 * k] = d[4 * k - 4] + step(random);
                d[4 * k + 1] = d[4 * k - 3] + step(random);
            }
            e->pLayer = table[static_cast<std::size_t>(pick(random))];
            sheet.AddElement(e, 0);
        }
    }

    std::unique_ptr<KxLayers> layers;
    std::vector<KxLayer*> table;
    KxDrawData data{KxCoreServices::Get()};
    KxDrawSheet sheet{2000.0, 2000.0, &data, kSheetSitePlan, QStringLiteral("Lageplan")};
};

PassesBenchData& PassesData()
{
    static PassesBenchData data;
    return data;
}

const KxRect* PassesClip(int zoomed)
{
    static const KxRect view(900.0, 900.0, 1100.0, 1100.0);
    return zoomed ? &view : nullptr;
}

/// The sheet's passes as the engine takes them: the elements in drawing order.
std::vector<const tagDRAWDESC*> PassesBySheet(KxDrawSheet& sheet, const KxRect* clip)
{
    std::vector<const tagDRAWDESC*> order;
    if (!sheet.PrepareOutput(clip, nullptr, 0, KxDrawSheet::kOutputScreen)) return order;
    while (sheet.GetNextLayer(nullptr, nullptr, nullptr)) {
        for (tagDRAWDESC* e = sheet.GetNextElement(nullptr); e; e = sheet.GetNextElement(e))
            order.push_back(e);
    }
    return order;
}

/// The number of layer passes that the sheet's last preparation gave the layers.
int PassesCount(KxDrawSheet& sheet)
{
    int passes = 0;
    sheet.PrepareOutput(nullptr, nullptr, 0, KxDrawSheet::kOutputScreen);
    while (sheet.GetNextLayer(nullptr, nullptr, nullptr))
        ++passes;
    return passes - 1;
}

/// The same order by a walk over the whole list per pass, with the box of each element of the pass measured; the
/// layers keep the draw indices of the sheet's preparation.
std::vector<const tagDRAWDESC*> PassesByListWalks(const KxDrawSheet& sheet, const KxRect* clip, int passes)
{
    std::vector<const tagDRAWDESC*> order;
    for (int pass = 0; pass < passes; ++pass) {
        for (const tagDRAWDESC* e = sheet.GetElements(); e; e = e->pNext) {
            if (!e->pLayer || e->pLayer->GetDrawIndex() != pass) continue;
            if (clip) {
                KxRect box;
                KxDrawBase::GetMinMaxOfElement(e, &box, 0.0);
                if (!box.IsOverlappedBy(*clip)) continue;
            }
            order.push_back(e);
        }
    }
    return order;
}

#ifdef KX_BENCH_RTREE
/// The peer a user of boost::geometry would write for a view: the element boxes in an R-tree; the elements whose box
/// meets the view, ordered by the pass of their layer (the draw indices of the sheet's preparation) and their place
/// in the list.
class PassesRtreePeer
{
public:
    explicit PassesRtreePeer(const KxDrawSheet& sheet)
    {
        KxBenchListBoxes<const tagDRAWDESC>(sheet.GetElements(), 0.0, false, m_elements, m_boxes);
        m_tree.Pack(m_boxes);
    }

    std::vector<const tagDRAWDESC*> Order(const KxRect& clip, int passes)
    {
        m_keys.clear();
        // Any order from the tree: the sort by pass and place below sets it.
        const KxBenchRtree::Box view = KxBenchRtree::MakeBox(clip.left, clip.bottom, clip.right, clip.top);
        for (const std::size_t k : m_tree.Meeting(view, true)) {
            const tagDRAWDESC* e = m_elements[k];
            if (!e->pLayer || !m_boxes[k].IsOverlappedBy(clip)) continue;
            const int pass = e->pLayer->GetDrawIndex();
            if (pass >= 0 && pass < passes) m_keys.emplace_back(pass, k);
        }
        std::sort(m_keys.begin(), m_keys.end());
        std::vector<const tagDRAWDESC*> order;
        order.reserve(m_keys.size());
        for (const auto& key : m_keys)
            order.push_back(m_elements[key.second]);
        return order;
    }

private:
    KxBenchRtree m_tree;
    std::vector<const tagDRAWDESC*> m_elements;
    std::vector<KxRect> m_boxes;
    std::vector<std::pair<int, std::size_t>> m_keys;
};

PassesRtreePeer& PassesRtree()
{
    static PassesRtreePeer peer(PassesData().sheet);
    return peer;
}
#endif

bool PassesAgree()
{
    PassesBenchData& data = PassesData();
    for (int zoomed = 0; zoomed < 2; ++zoomed) {
        const auto ours = PassesBySheet(data.sheet, PassesClip(zoomed));
        const int passes = PassesCount(data.sheet);
        const auto peer = PassesByListWalks(data.sheet, PassesClip(zoomed), passes);
        if (ours != peer) {
            std::fprintf(stderr, "the drawing orders differ: %zu and %zu elements\n", ours.size(), peer.size());
            return false;
        }
#ifdef KX_BENCH_RTREE
        if (zoomed && ours != PassesRtree().Order(*PassesClip(zoomed), passes)) {
            std::fprintf(stderr, "the drawing order differs from the R-tree's\n");
            return false;
        }
#endif
        std::printf("%s: %zu elements drawn\n", zoomed ? "zoomed" : "whole sheet", ours.size());
    }
    return true;
}

void BM_PassesBucketed(benchmark::State& state)
{
    PassesBenchData& data = PassesData();
    for (auto _ : state)
        benchmark::DoNotOptimize(PassesBySheet(data.sheet, PassesClip(static_cast<int>(state.range(0)))));
}
BENCHMARK(BM_PassesBucketed)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_PassesPerPassWalk(benchmark::State& state)
{
    PassesBenchData& data = PassesData();
    const int passes = PassesCount(data.sheet);
    for (auto _ : state)
        benchmark::DoNotOptimize(PassesByListWalks(data.sheet, PassesClip(static_cast<int>(state.range(0))), passes));
}
BENCHMARK(BM_PassesPerPassWalk)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

#ifdef KX_BENCH_RTREE
void BM_PassesRtree(benchmark::State& state)
{
    PassesBenchData& data = PassesData();
    const int passes = PassesCount(data.sheet);
    PassesRtreePeer& peer = PassesRtree();
    for (auto _ : state)
        benchmark::DoNotOptimize(peer.Order(*PassesClip(1), passes));
}
BENCHMARK(BM_PassesRtree)->Unit(benchmark::kMillisecond);
#endif

class PassesReporter : public KxBenchReporter
{
    void Summary() override
    {
        PrintRatio("one walk / a walk per pass, whole sheet (goal < 1)", "BM_PassesBucketed/0",
                   "BM_PassesPerPassWalk/0");
        PrintRatio("one walk / a walk per pass, zoomed (goal < 1)", "BM_PassesBucketed/1", "BM_PassesPerPassWalk/1");
        PrintRatio("one walk / boost::geometry rtree, zoomed", "BM_PassesBucketed/1", "BM_PassesRtree");
    }
};
} // namespace

int main(int argc, char** argv)
{
    PassesReporter reporter;
    return KxBenchMain(argc, argv, PassesAgree, reporter);
}
