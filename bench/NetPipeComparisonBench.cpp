// The point table of the pipe comparison at scale: 10^5 and 10^6 points in 3 epochs (the second lacks every 7th
// point, the third every 11th), with the points of only some epochs included, so that both passes run: the rows
// every epoch holds in the reference epoch's name order, then the partial rows merged in. Beside it the bare work of
// the same result: each epoch's names sorted and the three sorted lists merged, counting the names that at least two
// epochs hold. Goals: at most 12 x per tenfold, at most 3 x the bare merge. Before timing both must count the same
// rows.

#include "KxBenchEpochProject.h"
#include "KxBenchReporter.h"
#include "pipecomp/KxPipeComparison.h"
#include "points/KxPointArray.h"
#include "testsupport/KxRecordingFeedback.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace
{
struct PipeEpochs
{
    explicit PipeEpochs(std::int64_t points)
    {
        for (int e = 0; e < 3; ++e) {
            projects.push_back(std::make_unique<KxBenchEpochProject>());
            KxPointArray& store = *projects.back()->GetPointArray();
            for (std::int64_t k = 0; k < points; ++k) {
                if ((e == 1 && k % 7 == 0) || (e == 2 && k % 11 == 0)) continue;
                char16_t name[17] = {};
                const QString text = QString::number(k).rightJustified(16);
                for (int c = 0; c < 16; ++c)
                    name[c] = text.at(c).unicode();
                store.AddPoint(name, 7, double(k % 1000), double(k / 1000), 100.0, nullptr, nullptr, -1, nullptr, 1);
            }
        }
        std::vector<KxProject*> faces;
        std::vector<KxEpochRow> rows;
        for (std::size_t e = 0; e < projects.size(); ++e) {
            faces.push_back(projects[e].get());
            rows.push_back({true, QStringLiteral("0%1.01.2021").arg(e + 1), {}});
        }
        comparison = std::make_unique<KxPipeComparison>(faces, feedback);
        comparison->TakeEpochs(rows);
        comparison->SetIncludeAll(true);
    }
    std::vector<std::unique_ptr<KxBenchEpochProject>> projects;
    KxRecordingFeedback feedback;
    std::unique_ptr<KxPipeComparison> comparison;
};

PipeEpochs& PipeEpochsOf(std::int64_t points)
{
    static std::unique_ptr<PipeEpochs> small, large;
    std::unique_ptr<PipeEpochs>& held = points < 500000 ? small : large;
    if (!held) held = std::make_unique<PipeEpochs>(points);
    return *held;
}

/// The peer: every epoch's names sorted, then a merge of the sorted lists counting the names of two epochs or more.
std::int64_t SortAndMerge(PipeEpochs& epochs)
{
    std::vector<std::vector<std::u16string>> lists;
    for (auto& p : epochs.projects) {
        KxPointArray& store = *p->GetPointArray();
        std::vector<std::u16string> names;
        names.reserve(static_cast<std::size_t>(store.GetCount()));
        for (std::int64_t i = 0; i < store.GetCount(); ++i)
            names.push_back(store.GetName(i).toStdU16String());
        std::sort(names.begin(), names.end());
        lists.push_back(std::move(names));
    }
    std::vector<std::size_t> at(lists.size(), 0);
    std::int64_t rows = 0;
    for (;;) {
        const std::u16string* lowest = nullptr;
        for (std::size_t e = 0; e < lists.size(); ++e)
            if (at[e] < lists[e].size() && (!lowest || lists[e][at[e]] < *lowest)) lowest = &lists[e][at[e]];
        if (!lowest) break;
        const std::u16string name = *lowest;
        int held = 0;
        for (std::size_t e = 0; e < lists.size(); ++e)
            if (at[e] < lists[e].size() && lists[e][at[e]] == name) {
                ++held;
                ++at[e];
            }
        rows += held >= 2 ? 1 : 0;
    }
    return rows;
}

void BM_PipePointTable(benchmark::State& state)
{
    PipeEpochs& epochs = PipeEpochsOf(state.range(0));
    for (auto _ : state) {
        epochs.comparison->BuildPointTable(7);
        benchmark::DoNotOptimize(epochs.comparison->Points().GetRowCount());
    }
    state.counters["rows"] = static_cast<double>(epochs.comparison->Points().GetRowCount());
}
BENCHMARK(BM_PipePointTable)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_SortAndMerge(benchmark::State& state)
{
    PipeEpochs& epochs = PipeEpochsOf(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(SortAndMerge(epochs));
}
BENCHMARK(BM_SortAndMerge)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

bool PeersAgree()
{
    PipeEpochs epochs(10000);
    epochs.comparison->BuildPointTable(7);
    const std::int64_t ours = epochs.comparison->Points().GetRowCount();
    const std::int64_t peer = SortAndMerge(epochs);
    if (ours != peer) std::fprintf(stderr, "the point table has %lld rows, the merge %lld\n", (long long)ours,
                                   (long long)peer);
    return ours == peer;
}

class Reporter : public KxBenchReporter
{
    void Summary() override
    {
        PrintRatio("pipe point table, 10^6 / 10^5 points", "BM_PipePointTable/1000000", "BM_PipePointTable/100000");
        for (const char* n : {"100000", "1000000"})
            PrintRatio((std::string("pipe point table / sort and merge, ") + n).c_str(),
                       std::string("BM_PipePointTable/") + n, std::string("BM_SortAndMerge/") + n);
    }
};
} // namespace

int main(int argc, char** argv)
{
    Reporter reporter;
    return KxBenchMain(argc, argv, PeersAgree, reporter);
}
