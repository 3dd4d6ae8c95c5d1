// The selection by properties over one plan of texts, every tenth of them 5 mm high and the others 2.5 mm: adding
// selects the high texts (layer, own colour and the text height as criteria), removing takes them out of a selection
// of every text. The peer of the removal is clearing the selected elements from the selection set directly, one
// toggle each: all 10^6 of them (the goal), and, for comparison, only the 10^5 high ones, known beforehand (a lower
// bound no walk reaches: the removal has to read the properties of every selected element). Goals: both modes at
// most 12x from 10^5 to 10^6 texts, and removing 10^5 of 10^6 selected texts at most 2x clearing the 10^6 directly.
// The plans are built anew before every run (not timed). On one core (Release, medians of 3): removing 1.67 ms at
// 10^5 and 17.6-17.9 ms at 10^6 texts (growth 10.5-10.7), adding 1.6-1.7 and 16.6-16.8 ms (9.6-10.4), clearing 10^6
// directly 41-43 ms.
// At 10^5 texts the plan and the selection stay in the shared cache, at 10^6 they do not: the walk loads the records
// a few ahead of the one it matches, and the selection's entry of a match is loaded while the walk goes on (the
// match applied some matches later, in the order found), its table on large pages. Before that, in the same hour,
// removing took 1.64 and 19.9 ms (12.1) and adding 1.54 and 17.4 ms (11.3). While the first removal sorted the
// whole selection added before it, removing took 3.3 and 46 ms (13.8).

#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "selection/KxDrawSelCriteria.h"
#include "sheet/KxDrawSheet.h"

#include "KxBenchReporter.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace kxselbypropsbench
{
tagDRAWDESC* MakeText(double x, double height, KxLayer* layer)
{
    tagDRAWDESC* e = KxDrawBase::AllocElement(kDrawText, 2);
    double* d = KxDrawDesc::Slots(e);
    d[0] = x;
    d[1] = 1.0;
    d[KxDrawDesc::kTextHeight] = height;
    d[KxDrawDesc::kTextWidth] = 1.0;
    d[KxDrawDesc::kTextSlant] = 90.0;
    d[KxDrawDesc::kTextOutline] = KxDrawDesc::kNotComputed;
    char16_t* text = KxDrawDesc::TextAt(e, KxDrawDesc::kTextSlots);
    text[0] = u'S';
    text[1] = u'1';
    e->nInfo = 11;
    e->dwPen = 0x400000FFu;
    e->pLayer = layer;
    return e;
}

/// One plan with `count` texts; the high ones (every tenth) are kept for the direct removal.
struct TextPlan
{
    TextPlan(int count, bool selectAll) : layers(std::make_unique<KxLayers>(0))
    {
        auto own = std::make_unique<KxLayer>(QStringLiteral("TEXTE"), 0);
        own->SetVisible(1);
        layer = layers->GetLayer(layers->AddLayer(std::move(own), -1), 0);
        sheet.SetLayers(layers.get());
        for (int i = 0; i < count; ++i) {
            tagDRAWDESC* e = MakeText(double(i) * 0.01, i % 10 == 0 ? 0.5 : 0.25, layer);
            sheet.AddElement(e, 0);
            if (i % 10 == 0) high.push_back(e);
            if (selectAll) sheet.SelectElement(e);
        }
    }
    std::unique_ptr<KxLayers> layers;
    KxLayer* layer = nullptr;
    KxDrawSheet sheet{2000.0, 2000.0, nullptr, kSheetSitePlan, QStringLiteral("A")};
    std::vector<tagDRAWDESC*> high;
};

std::int64_t ByProperties(TextPlan& plan, bool add)
{
    KxDrawSelCriteria criteria;
    criteria.m_bPlanCoordinates = 1;
    criteria.m_setLayers = {plan.layer};
    criteria.m_nColorIndex = KxDrawSelCriteria::kOwn;
    criteria.m_nColor = 0x0000FFu;
    criteria.m_nType = kDrawText;
    criteria.m_setKeys = {9};
    criteria.SetNumber(9, 5.0);
    std::int64_t visited = 0;
    return criteria.Apply(plan.sheet, add, visited, 0, nullptr);
}

/// The known high elements toggled out of the selection one by one.
std::int64_t RemoveDirectly(TextPlan& plan)
{
    for (tagDRAWDESC* e : plan.high)
        plan.sheet.SelectElement(e);
    return static_cast<std::int64_t>(plan.high.size());
}

/// The peer: every selected element toggled out of the selection, in drawing order.
std::int64_t ClearDirectly(TextPlan& plan)
{
    std::int64_t cleared = 0;
    for (tagDRAWDESC* e = plan.sheet.GetElements(); e; e = e->pNext, ++cleared)
        plan.sheet.SelectElement(e);
    return cleared;
}

template <class Run> void Measure(benchmark::State& state, bool selectAll, Run run)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto plan = std::make_unique<TextPlan>(int(state.range(0)), selectAll);
        state.ResumeTiming();
        benchmark::DoNotOptimize(run(*plan));
        state.PauseTiming();
        plan.reset();
        state.ResumeTiming();
    }
}

void BM_AddByProperties(benchmark::State& state)
{
    Measure(state, false, [](TextPlan& plan) { return ByProperties(plan, true); });
}
BENCHMARK(BM_AddByProperties)->Arg(100000)->Arg(1000000)->Iterations(2)->Unit(benchmark::kMillisecond);

void BM_RemoveByProperties(benchmark::State& state)
{
    Measure(state, true, [](TextPlan& plan) { return ByProperties(plan, false); });
}
BENCHMARK(BM_RemoveByProperties)->Arg(100000)->Arg(1000000)->Iterations(2)->Unit(benchmark::kMillisecond);

void BM_RemoveDirectly(benchmark::State& state)
{
    Measure(state, true, [](TextPlan& plan) { return RemoveDirectly(plan); });
}
BENCHMARK(BM_RemoveDirectly)->Arg(1000000)->Iterations(2)->Unit(benchmark::kMillisecond);

void BM_ClearDirectly(benchmark::State& state)
{
    Measure(state, true, [](TextPlan& plan) { return ClearDirectly(plan); });
}
BENCHMARK(BM_ClearDirectly)->Arg(1000000)->Iterations(2)->Unit(benchmark::kMillisecond);

/// Adding takes the high texts; removing by properties and directly leave the same selection.
bool SelectionAgrees()
{
    TextPlan added(1000, false);
    if (ByProperties(added, true) != 100 || added.sheet.GetSelectedCount(nullptr, 0, 0) != 100) return false;
    for (tagDRAWDESC* e : added.high)
        if (!added.sheet.IsSelectedElement(e)) return false;
    TextPlan ours(1000, true);
    TextPlan peer(1000, true);
    if (ByProperties(ours, false) != 100 || RemoveDirectly(peer) != 100) return false;
    tagDRAWDESC* x = ours.sheet.GetElements();
    tagDRAWDESC* y = peer.sheet.GetElements();
    for (; x && y; x = x->pNext, y = y->pNext)
        if (ours.sheet.IsSelectedElement(x) != peer.sheet.IsSelectedElement(y)) return false;
    if (x || y || ours.sheet.GetSelectedCount(nullptr, 0, 0) != 900) return false;
    TextPlan cleared(1000, true);
    return ClearDirectly(cleared) == 1000 && cleared.sheet.GetSelectedCount(nullptr, 0, 0) == 0;
}

class SelByPropsReporter : public KxBenchReporter
{
    void Summary() override
    {
        PrintRatio("adding by properties 10^6 / 10^5 texts (goal <= 12)", "BM_AddByProperties/1000000/iterations:2",
                   "BM_AddByProperties/100000/iterations:2");
        PrintRatio("removing by properties 10^6 / 10^5 texts (goal <= 12)",
                   "BM_RemoveByProperties/1000000/iterations:2", "BM_RemoveByProperties/100000/iterations:2");
        PrintRatio("removing 10^5 of 10^6 selected / clearing the 10^6 directly (goal <= 2)",
                   "BM_RemoveByProperties/1000000/iterations:2", "BM_ClearDirectly/1000000/iterations:2");
        PrintRatio("removing 10^5 of 10^6 selected / toggling the 10^5 known ones (lower bound, no goal)",
                   "BM_RemoveByProperties/1000000/iterations:2", "BM_RemoveDirectly/1000000/iterations:2");
    }
};
} // namespace kxselbypropsbench

int main(int argc, char** argv)
{
    kxselbypropsbench::SelByPropsReporter reporter;
    return KxBenchMain(argc, argv, kxselbypropsbench::SelectionAgrees, reporter);
}
