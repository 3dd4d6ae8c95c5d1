// The diagrams of the epoch comparison over 5 epochs: the vector plan of 10^3 and 10^4 selected points (each moving
// a few millimetres per epoch) and the time-distance diagram of all selected points over 10^2 and 10^3 points, each
// drawn into an element store, beside a bare loop that adds the same numbers of lines, symbols and texts to an
// element store (the symbols that carry a point name with a name of the bench's points). Goals: at most 12 x per
// tenfold, at most 2 x the bare loop. The bare loop draws on the layers the diagram uses: the vector plan's elements
// on the layers of the epochs, the time-distance curves each on the layer of its point (the diagram's own output;
// the loop once put them all on one layer). On one core (Release, medians of 3): vector plan 10^4 29.9 ms against
// 19.3 ms (1.55), time-distance 10^3 1.57 ms against 1.17 ms (1.34).

#include "KxBenchEpochProject.h"
#include "KxBenchReporter.h"
#include "KxNetRegisterResources.h"
#include "deformation/KxEpochDiagramOps.h"
#include "deformation/KxEpochSet.h"
#include "deformation/KxEpochSheetTarget.h"
#include "deformation/KxEpochTimeDiagrams.h"
#include "deformation/KxEpochVectorDiagrams.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "objects/KxLayers.h"
#include "objects/KxLineTypes.h"
#include "tests/KxRecordingReports.h"
#include "testsupport/KxRecordingFeedback.h"

#include <benchmark/benchmark.h>

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
/// One element store that every sheet draws into, emptied at each start; frames load with no parameter set.
class BenchSheets : public KxEpochSheetTarget
{
public:
    BenchSheets()
    {
        lineTypes.LoadLineTypeData();
        Renew();
    }
    /// An empty store over the layers and line types.
    KxDrawBase& Renew()
    {
        store = std::make_unique<KxDrawBase>();
        store->SetLayers(&layers);
        store->SetLineTypes(&lineTypes);
        return *store;
    }
    KxDrawBase* StartSheet(const double[8], int, unsigned, const QString&) override
    {
        return keep ? store.get() : &Renew();
    }
    void EndSheet() override {}
    int LoadFrame(const QString&, std::vector<double>& values) override
    {
        values.assign(61, 0.0);
        return 1;
    }
    void SetComment(KxDrawBase&, const QString&) override {}
    int PrepareFrame(KxDrawBase&, KxDrawBase&, const FrameCall&) override { return 1; }
    void DeleteElements(KxDrawBase&, const double[4]) override {}

    KxLayers layers{1};
    KxLineTypes lineTypes{0};
    std::unique_ptr<KxDrawBase> store;
    bool keep = false; ///< the frame sheet keeps the diagram's elements
};

/// The elements of a store by type: polylines, symbols without a text, texts, symbols with a text (a point name).
std::array<std::int64_t, 4> Counts(const KxDrawBase& store)
{
    std::array<std::int64_t, 4> counts{};
    for (const tagDRAWDESC* e = store.GetElements(); e; e = e->pNext) {
        if (e->nType == kDrawPolyline) ++counts[0];
        if (e->nType == kDrawSymbol) ++counts[e->nInfo ? 3 : 1];
        if (e->nType == kDrawText) ++counts[2];
    }
    return counts;
}

struct Epochs
{
    explicit Epochs(std::int64_t points)
    {
        KxNetRegisterResources();
        for (int e = 0; e < 5; ++e) {
            projects.push_back(std::make_unique<KxBenchEpochProject>());
            KxPointArray& store = *projects.back()->GetPointArray();
            for (std::int64_t k = 0; k < points; ++k) {
                char16_t name[17] = {};
                const QString text = QString::number(k).rightJustified(16);
                for (int c = 0; c < 16; ++c)
                    name[c] = text.at(c).unicode();
                const double move = 0.002 * e * (1 + k % 7);
                store.AddPoint(name, 7, double(k % 100) * 10 + move, double(k / 100) * 10 - 0.5 * move,
                               100.0 + 0.3 * move, nullptr, nullptr, -1, nullptr, 1);
            }
        }
        std::vector<KxProject*> faces;
        std::vector<KxEpochRow> rows;
        for (std::size_t e = 0; e < projects.size(); ++e) {
            faces.push_back(projects[e].get());
            rows.push_back({true, QStringLiteral("01.0%1.2021").arg(2 * e + 1), {}});
        }
        set = std::make_unique<KxEpochSet>(faces, feedback);
        set->BuildEpochs(rows);
        set->MatchPoints(7);
        setup.epochs = set.get();
        for (std::int64_t r = 0; r < set->GetRowCount(); ++r)
            setup.rows.push_back(r);
        setup.units = {0, 0, 6};
        setup.compareMask = 7;
        const char* values[15] = {"2000", "1", "2", "2.5", "2", "1", "all.frm", "single.frm",
                                  "0.0001", "0.0001", "1000", "0", "time.frm", "3", "0.0001"};
        for (int i = 0; i < 15; ++i)
            setup.parameters[static_cast<std::size_t>(i)] = QString::fromLatin1(values[i]);
    }
    std::vector<std::unique_ptr<KxBenchEpochProject>> projects;
    KxRecordingFeedback feedback;
    std::unique_ptr<KxEpochSet> set;
    KxEpochVectorDiagrams::Setup setup;
    KxRecordingReports reports;
};

Epochs& EpochsOf(std::int64_t points)
{
    static std::map<std::int64_t, std::unique_ptr<Epochs>> held;
    std::unique_ptr<Epochs>& epochs = held[points];
    if (!epochs) epochs = std::make_unique<Epochs>(points);
    return *epochs;
}

/// The vector plan or the time-distance diagram of the points.
int Draw(Epochs& epochs, BenchSheets& sheets, bool vectorPlan)
{
    if (vectorPlan) {
        KxEpochVectorDiagrams writer(epochs.setup, sheets, epochs.reports);
        return writer.DrawVectorPlan(7, false);
    }
    KxEpochTimeDiagrams writer(epochs.setup, sheets, epochs.reports);
    return writer.DrawTimeDistDiagram(3);
}

/// What the drawing of a diagram adds: its element counts (the frame sheet, started on the same store, keeps them).
std::array<std::int64_t, 4> CountsOf(Epochs& epochs, bool vectorPlan)
{
    BenchSheets sheets;
    sheets.keep = true;
    Draw(epochs, sheets, vectorPlan);
    return Counts(*sheets.store);
}

void Diagram(benchmark::State& state, bool vectorPlan)
{
    Epochs& epochs = EpochsOf(state.range(0));
    BenchSheets sheets;
    for (auto _ : state)
        benchmark::DoNotOptimize(Draw(epochs, sheets, vectorPlan));
    const auto counts = CountsOf(epochs, vectorPlan);
    state.counters["elements"] = static_cast<double>(counts[0] + counts[1] + counts[2] + counts[3]);
    state.counters["named"] = static_cast<double>(counts[3]);
}

/// The layers the diagram draws on: the vector plan's elements go to the layer of their epoch, the time-distance
/// curves each to the layer of its point's name.
std::vector<QString> LayersOf(Epochs& epochs, bool vectorPlan)
{
    if (vectorPlan) {
        const QStringList names = KxEpochDiagramOps::EpochLayerNames(*epochs.set);
        return {names.begin(), names.end()};
    }
    std::vector<QString> layers;
    for (std::int64_t r = 0; r < epochs.set->GetRowCount(); ++r)
        layers.push_back(epochs.set->GetRowName(r).trimmed());
    return layers;
}

/// The share of `count` elements that the layer `layer` of `layers` takes.
std::int64_t ShareOf(std::int64_t count, std::size_t layer, std::size_t layers)
{
    const auto at = [&](std::size_t k) { return count * std::int64_t(k) / std::int64_t(layers); };
    return at(layer + 1) - at(layer);
}

/// The same numbers of two-vertex lines, symbols (those of the diagram with a name with a point's name) and texts
/// added to a store, spread over the layers the diagram uses.
void Bare(benchmark::State& state, bool vectorPlan)
{
    Epochs& epochs = EpochsOf(state.range(0));
    const auto counts = CountsOf(epochs, vectorPlan);
    const std::vector<QString> layers = LayersOf(epochs, vectorPlan);
    std::vector<std::array<std::int64_t, 4>> shares(layers.size());
    for (std::size_t layer = 0; layer < layers.size(); ++layer)
        for (std::size_t t = 0; t < 4; ++t)
            shares[layer][t] = ShareOf(counts[t], layer, layers.size());
    BenchSheets sheets;
    const QString text = QStringLiteral("12.3 mm");
    const QString name = QString::number(1234);
    for (auto _ : state) {
        KxDrawBase& store = sheets.Renew();
        for (std::size_t layer = 0; layer < layers.size(); ++layer) {
            store.SetLayer(layers[layer], 0);
            for (std::int64_t i = 0; i < shares[layer][0]; ++i) {
                store.AddToLine(double(i), 0, 0);
                store.AddToLine(double(i), 1, 1);
            }
            store.Close();
            for (std::int64_t i = 0; i < shares[layer][1]; ++i)
                store.AddSymbol(33, double(i), 2, 0.2, 0);
            for (std::int64_t i = 0; i < shares[layer][3]; ++i)
                store.AddSymbol(33, double(i), 4, 0.2, 0, 0, &name);
            for (std::int64_t i = 0; i < shares[layer][2]; ++i)
                store.AddText(double(i), 3, 0.18, text);
        }
        benchmark::DoNotOptimize(store.GetLastElement());
    }
}

void BM_VectorPlan(benchmark::State& state)
{
    Diagram(state, true);
}
void BM_VectorPlanBare(benchmark::State& state)
{
    Bare(state, true);
}
void BM_TimeDistance(benchmark::State& state)
{
    Diagram(state, false);
}
void BM_TimeDistanceBare(benchmark::State& state)
{
    Bare(state, false);
}
BENCHMARK(BM_VectorPlan)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VectorPlanBare)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TimeDistance)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TimeDistanceBare)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

/// Both diagrams draw at all.
bool Drawn()
{
    BenchSheets sheets;
    return Draw(EpochsOf(1000), sheets, true) == 1 && Draw(EpochsOf(100), sheets, false) == 1;
}

class Reporter : public KxBenchReporter
{
    void Summary() override
    {
        PrintRatio("vector plan, 10^4 / 10^3 points", "BM_VectorPlan/10000", "BM_VectorPlan/1000");
        PrintRatio("time-distance, 10^3 / 10^2 points", "BM_TimeDistance/1000", "BM_TimeDistance/100");
        for (const char* n : {"1000", "10000"})
            PrintRatio((std::string("vector plan / bare loop, ") + n).c_str(), std::string("BM_VectorPlan/") + n,
                       std::string("BM_VectorPlanBare/") + n);
        for (const char* n : {"100", "1000"})
            PrintRatio((std::string("time-distance / bare loop, ") + n).c_str(),
                       std::string("BM_TimeDistance/") + n, std::string("BM_TimeDistanceBare/") + n);
    }
};
} // namespace

int main(int argc, char** argv)
{
    Reporter reporter;
    return KxBenchMain(argc, argv, Drawn, reporter);
}
