// Replace by table on the editor's text buffer: a table of 500 pairs over a text of 10^6 survey lines (about 50 MB)
// against a replace all of a single pair over the same text in the same run (goal: ratio <= 3, one scan that tries
// the pairs at each place, not 500 passes). Only one pair of the table occurs in the text, once a line, as the
// single pair does; the other 499 search texts start with letters of the text, so that they are tried and fail.
// Before timing, both must report the same number of replacements.

#include "editor/KxEditBase.h"

#include "KxBenchReporter.h"

#include <QString>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace
{
constexpr int kTableLines = 1000000;
constexpr int kTablePairs = 500;

const std::u16string& TableBenchText()
{
    static std::u16string text;
    if (!text.empty()) return text;
    text.reserve(size_t(kTableLines) * 48);
    char line[96];
    for (std::int64_t i = 0; i < kTableLines; ++i) {
        const int n = std::snprintf(line, sizeof line, "P%07lld %lld.%03lld %lld.%03lld H\xc3\xb6he ok\r\n",
                                    static_cast<long long>(i), static_cast<long long>((i * 7919) % 1000000),
                                    static_cast<long long>(i % 1000), static_cast<long long>((i * 104729) % 1000000),
                                    static_cast<long long>((i * 7) % 1000));
        text += QString::fromUtf8(line, n).toStdU16String();
    }
    return text;
}

struct Table
{
    std::u16string search;
    std::vector<std::int64_t> searchEnds;
    std::u16string replacement;
    std::vector<std::int64_t> replacementEnds;
};

/// 499 search texts that never occur ("Hö" or "P" or a digit followed by a letter pattern), then "ok".
const Table& BenchTable()
{
    static Table table;
    if (!table.searchEnds.empty()) return table;
    const char16_t* starts[] = {u"Hö", u"P", u"1", u"o", u" "};
    for (int i = 0; i < kTablePairs - 1; ++i) {
        table.search += starts[i % 5];
        table.search += QStringLiteral("#%1#").arg(i).toStdU16String();
        table.searchEnds.push_back(static_cast<std::int64_t>(table.search.size()));
        table.replacement += QStringLiteral("r%1").arg(i).toStdU16String();
        table.replacementEnds.push_back(static_cast<std::int64_t>(table.replacement.size()));
    }
    table.search += u"ok";
    table.searchEnds.push_back(static_cast<std::int64_t>(table.search.size()));
    table.replacement += u"OK!";
    table.replacementEnds.push_back(static_cast<std::int64_t>(table.replacement.size()));
    return table;
}

std::int64_t ReplaceByTable(KxEditBase& buffer)
{
    const Table& t = BenchTable();
    return buffer.ReplaceAllByTable(0, 0, t.search.data(), t.searchEnds.data(), t.replacement.data(),
                                    t.replacementEnds.data(), kTablePairs, 1, 1, 0, 0, 1, nullptr);
}

std::int64_t ReplaceSinglePair(KxEditBase& buffer)
{
    return buffer.ReplaceAll(0, 0, QStringLiteral("ok"), QStringLiteral("OK!"), 1, 1, 0, 1, nullptr, nullptr);
}

void Load(KxEditBase& buffer)
{
    const std::u16string& text = TableBenchText();
    buffer.AddText(text.data(), static_cast<std::int64_t>(text.size()), 1);
}

bool SameCounts()
{
    KxEditBase table, single;
    Load(table);
    Load(single);
    const std::int64_t byTable = ReplaceByTable(table);
    const std::int64_t bySingle = ReplaceSinglePair(single);
    if (byTable == bySingle && byTable == kTableLines) return true;
    std::fprintf(stderr, "replace by table %lld, single pair %lld\n", static_cast<long long>(byTable),
                 static_cast<long long>(bySingle));
    return false;
}

void BM_ReplaceByTable500(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        KxEditBase buffer;
        Load(buffer);
        state.ResumeTiming();
        benchmark::DoNotOptimize(ReplaceByTable(buffer));
    }
}
BENCHMARK(BM_ReplaceByTable500)->Unit(benchmark::kMillisecond);

void BM_ReplaceSinglePairPeer(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        KxEditBase buffer;
        Load(buffer);
        state.ResumeTiming();
        benchmark::DoNotOptimize(ReplaceSinglePair(buffer));
    }
}
BENCHMARK(BM_ReplaceSinglePairPeer)->Unit(benchmark::kMillisecond);

class TableRepReporter : public KxBenchReporter
{
    void Summary() override
    {
        PrintRatio("replace by a table of 500 pairs / replace all of one pair time ratio (goal <= 3)",
                   "BM_ReplaceByTable500", "BM_ReplaceSinglePairPeer");
    }
};
} // namespace

int main(int argc, char** argv)
{
    TableRepReporter reporter;
    return KxBenchMain(argc, argv, SameCounts, reporter);
}
