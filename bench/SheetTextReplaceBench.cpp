// Replace all over the texts of two plans: every text holds the searched part once; the engine finds it, keeps the
// changed texts as pending texts and writes them as one undo group per plan under one undo id. The peer is the
// sheet's own replacement with undo of the same texts (a copy with the new text put in place of each element, one
// undo group per plan). Goals: replace all at most 2x the peer, and at most 12x from 10^5 to 10^6 texts. The
// sheets are built anew before every run (not timed).

#include "data/KxDrawData.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "selection/KxTextReplaceEngine.h"
#include "sheet/KxDrawSheet.h"
#include "sheet/KxDrawUndo.h"
#include "utilities/KxFeedback.h"

#include "KxBenchReporter.h"
#include "app/KxCoreServices.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

namespace
{
constexpr std::uint64_t kGroupId = 77;

tagDRAWDESC* MakeText(double x, const QString& text, KxLayer* layer)
{
    tagDRAWDESC* e = KxDrawBase::AllocElement(kDrawText, text.size());
    double* d = KxDrawDesc::Slots(e);
    d[0] = x;
    d[1] = 1.0;
    d[KxDrawDesc::kTextHeight] = 0.25;
    d[KxDrawDesc::kTextWidth] = 1.0;
    d[KxDrawDesc::kTextSlant] = 90.0;
    d[KxDrawDesc::kTextOutline] = KxDrawDesc::kNotComputed;
    char16_t* target = KxDrawDesc::TextAt(e, KxDrawDesc::kTextSlots);
    std::memcpy(target, text.utf16(), sizeof(char16_t) * std::size_t(text.size()));
    target[text.size()] = 0;
    e->nInfo = 11;
    e->pLayer = layer;
    return e;
}

/// Two plans with `count` texts between them, "Schacht <i> alt".
struct TextPlans
{
    explicit TextPlans(int count) : layers(std::make_unique<KxLayers>(0))
    {
        auto own = std::make_unique<KxLayer>(QStringLiteral("TEXTE"), 0);
        own->SetVisible(1);
        layer = layers->GetLayer(layers->AddLayer(std::move(own), -1), 0);
        for (KxDrawSheet* sheet : {&a, &b}) {
            sheet->SetLayers(layers.get());
            // The benchmark measures the write, not the question whether a large group shall be undoable.
            sheet->GetUndo(1)->SetGroupSize(0);
        }
        for (int i = 0; i < count; ++i) {
            KxDrawSheet& sheet = i % 2 ? b : a;
            sheet.AddElement(
                MakeText(double((i * 7919) % 100000) * 0.01, QStringLiteral("Schacht %1 alt").arg(i), layer), 0);
        }
    }
    std::unique_ptr<KxLayers> layers;
    KxLayer* layer = nullptr;
    KxDrawData data{KxCoreServices::Get()};
    KxDrawSheet a{2000.0, 2000.0, &data, kSheetSitePlan, QStringLiteral("A")};
    KxDrawSheet b{2000.0, 2000.0, &data, kSheetSitePlan, QStringLiteral("B")};
};

std::int64_t EngineReplaceAll(TextPlans& plans)
{
    KxTextReplaceEngine engine(KxFeedback::Silent());
    engine.SetPlans({{&plans.a, 1}, {&plans.b, 1}}, &plans.a);
    KxTextReplaceEngine::Options options;
    options.search = QStringLiteral("alt");
    options.replace = QStringLiteral("neu");
    engine.SetOptions(options);
    engine.ReplaceAll();
    return engine.WriteAll(kGroupId);
}

/// The peer: every text element replaced by a copy with the new text, one undo group per plan.
std::int64_t SheetEditReplace(TextPlans& plans)
{
    std::int64_t written = 0;
    for (KxDrawSheet* sheet : {&plans.a, &plans.b}) {
        KxDrawUndo* undo = sheet->GetUndo(1);
        undo->StartGroup(sheet->GetElementCount(nullptr, 1), kGroupId);
        tagDRAWDESC* before = nullptr;
        for (tagDRAWDESC *e = sheet->GetElements(), *next = nullptr; e; e = next) {
            next = e->pNext;
            double* d = nullptr;
            QString text = QString::fromUtf16(KxDrawBase::GetPointersOfElement(e, &d));
            text.replace(QStringLiteral("alt"), QStringLiteral("neu"));
            tagDRAWDESC* copy = KxDrawBase::ReAllocElement(KxDrawBase::CopyElement(e, 0), text.size());
            char16_t* target = KxDrawBase::GetPointersOfElement(copy, &d);
            std::memcpy(target, text.utf16(), sizeof(char16_t) * std::size_t(text.size() + 1));
            sheet->EditReplace(before, e, copy, 1);
            before = copy;
            ++written;
        }
        undo->CloseGroup();
        undo->SetID(0);
    }
    return written;
}

template <std::int64_t (*Run)(TextPlans&)> void BM_Replace(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto plans = std::make_unique<TextPlans>(int(state.range(0)));
        state.ResumeTiming();
        benchmark::DoNotOptimize(Run(*plans));
        state.PauseTiming();
        plans.reset();
        state.ResumeTiming();
    }
}

/// Both ways once over 10^6 texts before the timed runs: the allocator's thresholds grow with the first large
/// blocks it frees, and without this the way timed first would pay for it alone.
void BM_SettleAllocator(benchmark::State& state)
{
    for (auto _ : state) {
        for (std::int64_t (*run)(TextPlans&) : {EngineReplaceAll, SheetEditReplace}) {
            auto plans = std::make_unique<TextPlans>(int(state.range(0)));
            benchmark::DoNotOptimize(run(*plans));
        }
    }
}
BENCHMARK(BM_SettleAllocator)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_EngineReplaceAll(benchmark::State& state)
{
    BM_Replace<EngineReplaceAll>(state);
}
BENCHMARK(BM_EngineReplaceAll)->Arg(100000)->Arg(1000000)->Iterations(2)->Unit(benchmark::kMillisecond);

void BM_SheetEditReplace(benchmark::State& state)
{
    BM_Replace<SheetEditReplace>(state);
}
BENCHMARK(BM_SheetEditReplace)->Arg(100000)->Arg(1000000)->Iterations(2)->Unit(benchmark::kMillisecond);

/// Both ways write every text and leave the same texts.
bool ReplaceAgrees()
{
    TextPlans ours(1000);
    TextPlans peer(1000);
    if (EngineReplaceAll(ours) != 1000 || SheetEditReplace(peer) != 1000) return false;
    for (auto [x, y] : {std::pair{ours.a.GetElements(), peer.a.GetElements()}}) {
        for (; x && y; x = x->pNext, y = y->pNext) {
            double* d = nullptr;
            if (QString::fromUtf16(KxDrawBase::GetPointersOfElement(x, &d)) !=
                QString::fromUtf16(KxDrawBase::GetPointersOfElement(y, &d)))
                return false;
        }
        if (x || y) return false;
    }
    return true;
}

class ReplaceReporter : public KxBenchReporter
{
    void Summary() override
    {
        PrintRatio("replace all / sheet replacement, 10^5 texts (goal <= 2)", "BM_EngineReplaceAll/100000/iterations:2",
                   "BM_SheetEditReplace/100000/iterations:2");
        PrintRatio("replace all / sheet replacement, 10^6 texts (goal <= 2)",
                   "BM_EngineReplaceAll/1000000/iterations:2", "BM_SheetEditReplace/1000000/iterations:2");
        PrintRatio("replace all 10^6 / 10^5 texts (goal <= 12)", "BM_EngineReplaceAll/1000000/iterations:2",
                   "BM_EngineReplaceAll/100000/iterations:2");
    }
};
} // namespace

int main(int argc, char** argv)
{
    ReplaceReporter reporter;
    return KxBenchMain(argc, argv, ReplaceAgrees, reporter);
}
