// Symbols along polylines on a site plan: 10^4 and 10^5 selected polylines of five vertices each (random walks over
// 2000 x 2000 plan units), every second vertex already carrying a point symbol; symbols at the vertices without
// offsets, so that no symbol may be put where one stands (one sweep over the standing symbols and the places, both in
// x order).
//
// BM_SymbolsAtVertices: KxSymbolsAlongLines::Symbols. Peer: BM_PlacesOnly, the places of the same polylines without
// the look-up and without making elements (the floor). The program prints the growth from 10^4 to 10^5 lines (goal:
// linear, at most 12) and the cost over the floor at 10^5. Before the runs a small sheet checks that exactly the
// free vertices get a symbol.

#include "drawing/KxDrawArcs.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "drawing/KxPolyVertex.h"
#include "elements/KxSymbolsAlongLines.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxFeedback.h"

#include "KxBenchReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <vector>

namespace
{
constexpr int kAlongVertices = 5;

struct AlongBenchData
{
    explicit AlongBenchData(int lines)
    {
        sheet.SetLayers(&layers);
        const double params[8] = {0.0, 0.0, 0.1, 0.0, 0.0, 0.1, 2000.0, 2000.0};
        sheet.Start(params, 0, 1, 1);
        KxLayer* layer = layers.GetLayer(0, 0);
        std::mt19937_64 random(2027);
        std::uniform_real_distribution<double> place(0.0, 2000.0);
        std::uniform_real_distribution<double> step(-5.0, 5.0);
        for (int i = 0; i < lines; ++i) {
            tagDRAWDESC* e = KxDrawBase::AllocElement(kDrawPolyline, kAlongVertices);
            KxDrawBase::SetVertexCount(e, kAlongVertices);
            KxDrawBase::SetLineFactor(e, 1.0);
            e->pLayer = layer;
            double* d = KxDrawDesc::Slots(e);
            d[0] = place(random);
            d[1] = place(random);
            for (int k = 1; k < kAlongVertices; ++k) {
                d[4 * k] = d[4 * k - 4] + step(random);
                d[4 * k + 1] = d[4 * k - 3] + step(random);
            }
            sheet.AddElement(e, 0);
            polylines.push_back(e);
            for (int k = 0; k < kAlongVertices; k += 2) {
                tagDRAWDESC* symbol = KxDrawBase::AllocElement(kDrawSymbol, 0);
                KxDrawDesc::Slots(symbol)[0] = d[4 * k];
                KxDrawDesc::Slots(symbol)[1] = d[4 * k + 1];
                KxDrawDesc::Slots(symbol)[3] = 0.2;
                symbol->pLayer = layer;
                sheet.AddElement(symbol, 0);
                ++standing;
            }
        }
        for (tagDRAWDESC* e : polylines)
            sheet.SelectElement(e);
        model = KxDrawBase::AllocElement(kDrawSymbol, 0);
        KxDrawDesc::Slots(model)[3] = 0.2;
        model->pLayer = layer;
    }
    ~AlongBenchData() { KxDrawBase::FreeElement(model); }

    KxLayers layers{1};
    KxDrawSheet sheet{2000.0, 2000.0, nullptr, kSheetSitePlan, QStringLiteral("Lageplan")};
    std::vector<tagDRAWDESC*> polylines;
    tagDRAWDESC* model = nullptr;
    std::int64_t standing = 0;
};

AlongBenchData& AlongData(int lines)
{
    static std::map<int, std::unique_ptr<AlongBenchData>> data;
    auto& entry = data[lines];
    if (!entry) entry = std::make_unique<AlongBenchData>(lines);
    return *entry;
}

std::size_t AlongSymbols(AlongBenchData& data)
{
    KxSymbolsAlongLines along(KxFeedback::Silent());
    std::vector<tagDRAWDESC*> symbols = along.Symbols(data.sheet, *data.model, {KxSymbolsAlongLines::kAtVertices});
    const std::size_t count = symbols.size();
    for (tagDRAWDESC* e : symbols)
        KxDrawBase::FreeElement(e);
    return count;
}

void BM_SymbolsAtVertices(benchmark::State& state)
{
    AlongBenchData& data = AlongData(static_cast<int>(state.range(0)));
    std::size_t count = 0;
    for (auto _ : state) {
        count = AlongSymbols(data);
        benchmark::DoNotOptimize(count);
    }
    state.counters["symbols"] = static_cast<double>(count);
}

void BM_PlacesOnly(benchmark::State& state)
{
    AlongBenchData& data = AlongData(static_cast<int>(state.range(0)));
    std::size_t count = 0;
    std::vector<tagPOLYVERTEX> vertices;
    for (auto _ : state) {
        count = 0;
        for (const tagDRAWDESC* e : data.polylines) {
            vertices.clear();
            KxDrawArcs::GetVerticesOfPolyline(e, vertices, 1);
            count += KxSymbolsAlongLines::Places(vertices, {KxSymbolsAlongLines::kAtVertices}).size();
        }
        benchmark::DoNotOptimize(count);
    }
    state.counters["places"] = static_cast<double>(count);
}

bool AlongAgree()
{
    AlongBenchData small(1000);
    const std::size_t expected = 1000u * kAlongVertices - static_cast<std::size_t>(small.standing);
    const std::size_t found = AlongSymbols(small);
    if (found == expected) return true;
    std::printf("symbols along lines: %zu symbols, %zu free vertices\n", found, expected);
    return false;
}

class AlongReporter : public KxBenchReporter
{
    void Summary() override
    {
        PrintRatio("growth of the symbols from 10^4 to 10^5 lines (goal <= 12)", "BM_SymbolsAtVertices/100000",
                   "BM_SymbolsAtVertices/10000");
        PrintRatio("symbols over the places alone at 10^5 lines", "BM_SymbolsAtVertices/100000",
                   "BM_PlacesOnly/100000");
    }
};
} // namespace

BENCHMARK(BM_SymbolsAtVertices)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlacesOnly)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    AlongReporter reporter;
    return KxBenchMain(argc, argv, AlongAgree, reporter);
}
