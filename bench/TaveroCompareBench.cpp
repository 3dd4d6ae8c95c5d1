// The file compare and the file join of the editor on two texts of 10^5 and 10^6 point lines, the second with 1 %
// of its lines changed (a third replaced, a third deleted, a third inserted):
//  * compare and join grow linearly: the time ratio from 10^5 to 10^6 lines (goal <= 12 each);
//  * the compare against hashing both texts' lines alone, the first step it cannot do without (goal <= 2);
//  * the join's pairing alone, without the merged table, for the share of the table's 10^6 lines;
//  * writing as many characters as the merged table holds into new memory on large pages, as the join writes its
//    table, the floor of the join with its table.
// The joins and the writing run on fresh memory each time, as in a program that has just opened the texts, for two
// seconds at least, so that a first run whose memory the system has to provide anew does not alone decide how
// often they run.
// Before timing, the compare must mark exactly the changed lines and the join pair exactly the common ones.

#include "KxFileCompare.h"
#include "KxFileJoin.h"
#include "editor/KxEditBase.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxLargeMemory.h"

#include "KxBenchReporter.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>

namespace
{
/// Answers every question with its first button and shows nothing.
class QuietFeedback : public KxFeedback
{
public:
    bool Progress(double) override { return true; }
    bool Progress(const QString&) override { return true; }
    std::int64_t Ask(const KxQuestion&) override { return 1; }
    void Note(const QString&, const QString&) override {}
    using KxFeedback::Ask;
};

struct Pair
{
    std::unique_ptr<KxEditBase> oldText = std::make_unique<KxEditBase>();
    std::unique_ptr<KxEditBase> newText = std::make_unique<KxEditBase>();
    std::int64_t deleted = 0;
    std::int64_t inserted = 0;
    std::int64_t keyed = 0; ///< old lines whose point number the new text still holds
    size_t merged = 0;      ///< characters of the join's merged table
};

std::u16string PointLine(int number, double shift)
{
    char line[96];
    std::snprintf(line, sizeof line, "%8d %12.3f %12.3f %8.3f CODE%02d\n", number, 4500000.0 + number * 0.731 + shift,
                  5400000.0 - number * 0.517, 300.0 + number % 97, number % 41);
    return std::u16string(line, line + std::char_traits<char>::length(line));
}

void Fill(KxEditBase& text, const std::u16string& content)
{
    text.InitEdit();
    text.SetEOLType(10);
    text.AddText(content.data(), static_cast<std::int64_t>(content.size()), 1);
}

Pair& PairOf(int lines)
{
    static std::map<int, Pair> made;
    auto found = made.find(lines);
    if (found != made.end()) return found->second;
    Pair& pair = made[lines];
    std::mt19937 random(lines);
    std::uniform_int_distribution<int> percent(0, 299);
    std::u16string oldContent, newContent;
    for (int i = 0; i < lines; ++i) {
        const std::u16string line = PointLine(100000 + i, 0.0);
        oldContent += line;
        const int roll = percent(random);
        if (roll == 0) { // replaced
            newContent += PointLine(100000 + i, 0.25);
            ++pair.deleted;
            ++pair.inserted;
            ++pair.keyed;
        } else if (roll == 1) { // deleted
            ++pair.deleted;
        } else if (roll == 2) { // inserted after the line
            newContent += line + PointLine(5000000 + i, 0.5);
            ++pair.inserted;
            ++pair.keyed;
        } else {
            newContent += line;
            ++pair.keyed;
        }
    }
    Fill(*pair.oldText, oldContent);
    Fill(*pair.newText, newContent);
    return pair;
}

/// The join on the point numbers, columns 1 to 8.
KxFileJoin::Options KeyOptions()
{
    KxFileJoin::Options options;
    KxFileJoin::ParseKey(QStringLiteral("1-8"), &options.key1);
    options.key2 = options.key1;
    return options;
}

bool CompareAgrees()
{
    for (int lines : {100000, 1000000}) {
        Pair& pair = PairOf(lines);
        QuietFeedback feedback;
        KxFileCompare compare(feedback);
        compare.Compare(*pair.oldText, *pair.newText, 1, 1);
        if (compare.DeletedCount() != pair.deleted || compare.InsertedCount() != pair.inserted) {
            std::fprintf(stderr, "%d lines: %lld deleted and %lld inserted marked, %lld and %lld changed\n", lines,
                         static_cast<long long>(compare.DeletedCount()),
                         static_cast<long long>(compare.InsertedCount()), static_cast<long long>(pair.deleted),
                         static_cast<long long>(pair.inserted));
            return false;
        }
        KxFileJoin join(feedback);
        const KxFileJoin::Result result = join.Join(*pair.oldText, *pair.newText, KeyOptions());
        // A replaced line keeps its point number, so it pairs as well: every old line pairs but the deleted ones.
        pair.merged = result.output.size();
        if (result.pairs != pair.keyed) {
            std::fprintf(stderr, "%d lines: %lld pairs joined, %lld expected\n", lines,
                         static_cast<long long>(result.pairs), static_cast<long long>(pair.keyed));
            return false;
        }
    }
    return true;
}

void BM_Compare(benchmark::State& state)
{
    const Pair& pair = PairOf(int(state.range(0)));
    QuietFeedback feedback;
    for (auto _ : state) {
        pair.oldText->Marks().ClearLineMarks();
        pair.newText->Marks().ClearLineMarks();
        KxFileCompare compare(feedback);
        benchmark::DoNotOptimize(compare.Compare(*pair.oldText, *pair.newText, 1, 1));
    }
}
BENCHMARK(BM_Compare)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_HashBothPeer(benchmark::State& state)
{
    const Pair& pair = PairOf(int(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(pair.oldText->GetHashTable(1));
        benchmark::DoNotOptimize(pair.newText->GetHashTable(1));
    }
}
BENCHMARK(BM_HashBothPeer)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

/// Times the join of the texts of `state.range(0)` lines on fresh memory: the heap is handed back to the system
/// before every join (not timed), so that each join finds new memory, as the join of two newly opened files does,
/// at 10^5 lines as at 10^6 (else the smaller join reuses the pages the one before freed, while the larger join's
/// blocks come new from the system every time).
void RunJoins(benchmark::State& state, const KxFileJoin::Options& options)
{
    const Pair& pair = PairOf(int(state.range(0)));
    QuietFeedback feedback;
    for (auto _ : state) {
        state.PauseTiming();
        malloc_trim(0);
        state.ResumeTiming();
        KxFileJoin join(feedback);
        benchmark::DoNotOptimize(join.Join(*pair.oldText, *pair.newText, options).pairs);
    }
}

void BM_Join(benchmark::State& state)
{
    RunJoins(state, KeyOptions());
}
BENCHMARK(BM_Join)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The pairing alone: the keys through the hash map and the marks, no merged table.
void BM_JoinPairsOnly(benchmark::State& state)
{
    KxFileJoin::Options options = KeyOptions();
    options.lineNumbers = options.keys = options.line1 = options.line2 = 0;
    RunJoins(state, options);
}
BENCHMARK(BM_JoinPairsOnly)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The merged table's characters written into new memory, as the join writes them: reserved and advised for large
// pages, then line by line, on fresh memory as the join.
void BM_MergedMemoryPeer(benchmark::State& state)
{
    const Pair& pair = PairOf(int(state.range(0)));
    const std::u16string line(128, u' ');
    for (auto _ : state) {
        state.PauseTiming();
        malloc_trim(0);
        state.ResumeTiming();
        std::u16string merged;
        merged.reserve(pair.merged);
        KxLargeMemory::Advise(merged.data(), merged.capacity() * sizeof(char16_t));
        for (size_t at = 0; at < pair.merged; at += line.size())
            merged.append(line.data(), std::min(line.size(), pair.merged - at));
        benchmark::DoNotOptimize(merged.data());
    }
}
BENCHMARK(BM_MergedMemoryPeer)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

class CompareBenchReporter : public KxBenchReporter
{
    void Summary() override
    {
        PrintRatio("compare growth 10^5 -> 10^6 lines (goal <= 12)", "BM_Compare/1000000", "BM_Compare/100000");
        PrintRatio("join growth 10^5 -> 10^6 lines (goal <= 12)", "BM_Join/1000000/min_time:2.000",
                   "BM_Join/100000/min_time:2.000");
        PrintRatio("join growth without the merged table", "BM_JoinPairsOnly/1000000/min_time:2.000",
                   "BM_JoinPairsOnly/100000/min_time:2.000");
        PrintRatio("growth of writing the merged table's memory alone", "BM_MergedMemoryPeer/1000000/min_time:2.000",
                   "BM_MergedMemoryPeer/100000/min_time:2.000");
        PrintRatio("join / writing the merged table's memory alone, 10^6 lines", "BM_Join/1000000/min_time:2.000",
                   "BM_MergedMemoryPeer/1000000/min_time:2.000");
        PrintRatio("compare / hashing both texts, 10^6 lines (goal <= 2)", "BM_Compare/1000000",
                   "BM_HashBothPeer/1000000");
        PrintRatio("compare / hashing both texts, 10^5 lines", "BM_Compare/100000", "BM_HashBothPeer/100000");
    }
};
} // namespace

// KxBenchMain would register the core library's resources, whose dialogs share names with the editor's own: the
// editor's benchmark starts by itself.
int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv) || !CompareAgrees()) return 1;
    CompareBenchReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
