// Line building from point marks (KxStdFile::MakeLinesFrom...) at 10^4, 10^5 and 10^6 points: line numbers
// (ten points per number, so 10^3 to 10^5 numbers, the points of each number scattered over the
// file), line codes with "equal" (1000 point codes, each line start, continuation, end within its code)
// and connecting points (chains of ten, each point naming its predecessor). The program prints the
// ratios of the times at 10^5 and 10^4 and at 10^6 and 10^5 points: 10 when the work grows linearly with
// the points (goal for connecting points: at most 12).
// Before timing, each builder's line count is checked against the count the marks imply.
// Measured on one core (Release, medians of 3, two runs): connecting points 0.85 -> 9.4 -> 112 ms (growth 11.1 and
// 11.7 to 12.0), the first build after a load 0.87 -> 9.3 to 10.1 -> 113 to 117 ms (10.5 to 11.6 and 11.6 to 12.1).
// By profile the lookups of the connecting names grow about 10x from 10^5 to 10^6 points; what grows more is the
// work over the 10^5 line arrays scattered over the heap (marking their points about 17x, deleting them about 25x),
// which at 10^5 points stay in the shared cache.

#include "points/KxPointArray.h"
#include "stdfile/KxStdFile.h"

#include "KxBenchReporter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace
{
constexpr int kPointsPerLine = 10;
constexpr int kCodes = 1000;

enum class Method
{
    Number,
    Code,
    Points,
};

/// The store of n points with the marks of the method in the user slots; lines of ten points each.
struct Marked
{
    std::unique_ptr<KxPointArray> store = std::make_unique<KxPointArray>(1000, 0);
    std::vector<std::unique_ptr<KxObjectType>> types;

    Marked(int n, Method method)
    {
        std::mt19937_64 random(99);
        const int lines = n / kPointsPerLine;
        // Line l owns points at the places order[l*10 .. l*10+9], in file order.
        std::vector<int> order(n);
        std::iota(order.begin(), order.end(), 0);
        // Lines of one code must not overlap for "equal" to see each whole, so line codes keep their
        // lines in blocks; the other methods find their lines wherever they lie.
        if (method != Method::Code)
            std::shuffle(order.begin(), order.end(), random);
        std::vector<int> lineOf(n), rank(n);
        for (int l = 0; l < lines; ++l) {
            std::sort(order.begin() + l * kPointsPerLine, order.begin() + (l + 1) * kPointsPerLine);
            for (int k = 0; k < kPointsPerLine; ++k) {
                lineOf[order[l * kPointsPerLine + k]] = l;
                rank[order[l * kPointsPerLine + k]] = k;
            }
        }
        for (int c = 0; c < kCodes; ++c) {
            types.push_back(std::make_unique<KxObjectType>());
            types.back()->SetCode(QString::number(c), 1, 0);
        }
        store->InitFastLoad();
        for (int i = 0; i < n; ++i) {
            std::uint64_t userSlots[6] = {};
            userSlots[1] = Mark(method, lineOf[i], rank[i]);
            if (method == Method::Points && rank[i] > 0) {
                const std::u16string previous = QStringLiteral("L%1.%2").arg(lineOf[i]).arg(rank[i] - 1).toStdU16String();
                std::memcpy(&userSlots[2], previous.data(), previous.size() * sizeof(char16_t));
            }
            tag_OBJINFO info;
            info.pObjType = types[static_cast<size_t>(lineOf[i] % kCodes)].get();
            const std::u16string name = QStringLiteral("L%1.%2").arg(lineOf[i]).arg(rank[i]).toStdU16String();
            store->AddPoint(name.c_str(), 1.0 * i, 0.0, 0.0, 3, &info, userSlots);
        }
        store->FinishFastLoad(KxFeedback::Silent());
    }

    static std::uint64_t Mark(Method method, int line, int rank)
    {
        switch (method) {
        case Method::Number: {
            const std::int64_t number = line + 1;
            return static_cast<std::uint64_t>(rank == kPointsPerLine - 1 ? -number : number);
        }
        case Method::Code:
            return rank == 0 ? 1 : (rank == kPointsPerLine - 1 ? 3 : 2);
        case Method::Points:
            return rank > 0 ? 1 : 0;
        }
        return 0;
    }

    /// Builds the lines and answers their number.
    std::int64_t Build(Method method)
    {
        KxStdFile::LineList lines;
        // Slot 2 holds the used marks of the last run (for connecting points: part of the name).
        if (method != Method::Points)
            store->SetUserSlot(0, 2);
        if (method == Method::Number)
            KxStdFile::MakeLinesFromNumber(store.get(), &lines, 0, 0);
        else if (method == Method::Code)
            KxStdFile::MakeLinesFromCode(store.get(), &lines, 1, 0);
        else
            KxStdFile::MakeLinesFromPoints(store.get(), &lines, 0);
        KxStdFile::ReleaseLines(&lines);
        return static_cast<std::int64_t>(lines.size());
    }
};

bool CountsAgree()
{
    for (const Method method : {Method::Number, Method::Code, Method::Points}) {
        Marked marked(10000, method);
        if (marked.Build(method) != 10000 / kPointsPerLine) {
            std::printf("method %d: unexpected line count\n", static_cast<int>(method));
            return false;
        }
    }
    return true;
}

void RunBuild(benchmark::State& state, Method method)
{
    const int n = static_cast<int>(state.range(0));
    Marked marked(n, method);
    // One build before timing, so that every size times the repeated build on a store whose name index is made:
    // otherwise the one iteration at 10^6 points would pay alone what the many at 10^4 and 10^5 share. The first
    // build after a load is BM_LinesByConnectingPointAfterLoad's.
    benchmark::DoNotOptimize(marked.Build(method));
    for (auto _ : state)
        benchmark::DoNotOptimize(marked.Build(method));
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_LinesByNumber(benchmark::State& state)
{
    RunBuild(state, Method::Number);
}
BENCHMARK(BM_LinesByNumber)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_LinesByCodeEqual(benchmark::State& state)
{
    RunBuild(state, Method::Code);
}
BENCHMARK(BM_LinesByCodeEqual)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_LinesByConnectingPoint(benchmark::State& state)
{
    RunBuild(state, Method::Points);
}
BENCHMARK(BM_LinesByConnectingPoint)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// The first build after a load, as an import makes it: a fresh store for every iteration (the load not timed),
// so that every size pays what the first lookups after a load pay and the repeated builds above pay before they
// are timed (the load leaves the name index ready; the first touch of the build's own memory).
void BM_LinesByConnectingPointAfterLoad(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto marked = std::make_unique<Marked>(n, Method::Points);
        state.ResumeTiming();
        benchmark::DoNotOptimize(marked->Build(Method::Points));
        state.PauseTiming();
        marked.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_LinesByConnectingPointAfterLoad)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

class GrowthReporter : public KxBenchReporter
{
    void Summary() override
    {
        for (const char* name : {"BM_LinesByNumber", "BM_LinesByCodeEqual", "BM_LinesByConnectingPoint",
                                 "BM_LinesByConnectingPointAfterLoad"}) {
            PrintRatio((std::string(name) + ", time at 10^5 / time at 10^4 points").c_str(),
                       std::string(name) + "/100000", std::string(name) + "/10000");
            PrintRatio((std::string(name) + ", time at 10^6 / time at 10^5 points").c_str(),
                       std::string(name) + "/1000000", std::string(name) + "/100000");
        }
    }
};
} // namespace

int main(int argc, char** argv)
{
    GrowthReporter reporter;
    return KxBenchMain(argc, argv, CountsAgree, reporter);
}
