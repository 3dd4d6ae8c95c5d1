// The editor's tools on a survey data text of 2 * 10^6 lines (about 100 MB):
//  * replace all of 10^6 hits (every second line) from a replayed event, against one pass that rebuilds a
//    std::u16string with std::boyer_moore_searcher (goal: ratio <= 2);
//  * sorting all lines by character code (keys: the first 256 columns) from a sort event, against std::stable_sort
//    of the same keys gathered into one contiguous array (goal: ratio <= 2).
// Before timing, the window's replace and sort must give the peers' texts.
// Measured (Release, one core, machine load ~15, medians of 3, two runs): replace all 114-129 ms against 292-314 ms,
// ratio 0.39-0.41 (before the short-text search: 312 / 308 ms, 1.01 at load ~8); sort ratio 1.08-1.2.

#include "editor/KxReplEvent.h"
#include "editor/KxSortEvent.h"
#include "editor/ui/KxEditFindExec.h"
#include "editor/ui/KxEditSortExec.h"
#include "utilities/KxFeedback.h"

#include "KxBenchApplication.h"
#include "KxBenchEditWindow.h"
#include "KxBenchReporter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace
{
constexpr int kToolsBenchLines = 2000000;
constexpr size_t kToolsKeyColumns = 256;
const std::u16string kToolsNeedle = u"ok";
const std::u16string kToolsReplacement = u"OK!";

/// "P<random>  <east> <north> <height> Höhe ok|no" with CR LF; "ok" on every second line.
const std::u16string& ToolsBenchText()
{
    static std::u16string text;
    if (!text.empty()) return text;
    std::mt19937 random(7);
    std::uniform_int_distribution<int> digits(0, 999999);
    for (int i = 0; i < kToolsBenchLines; ++i) {
        text += QStringLiteral("P%1 %2.%3 %4.%5 Höhe %6\r\n")
                    .arg(digits(random), 7, 10, QLatin1Char('0'))
                    .arg(digits(random))
                    .arg(digits(random) % 1000, 3, 10, QLatin1Char('0'))
                    .arg(digits(random))
                    .arg(digits(random) % 1000, 3, 10, QLatin1Char('0'))
                    .arg(i % 2 == 0 ? QStringLiteral("ok") : QStringLiteral("no"))
                    .toStdU16String();
    }
    return text;
}

/// An editor window on a fresh buffer holding the text, with the two tools.
struct ToolsBenchWindow : KxBenchEditWindow
{
    using KxBenchEditWindow::KxBenchEditWindow;
    void ReplaceAll()
    {
        KxReplEvent event;
        event.SetFindText(QString::fromStdU16String(kToolsNeedle));
        event.SetReplaceText(QString::fromStdU16String(kToolsReplacement));
        event.SetAction(6);
        event.SetOptions({1, 0, 0, 0, 0, 0});
        KxEditFindExec exec(core, KxFeedback::Silent(), nullptr);
        exec.ExecuteReplace(-1, nullptr, &event);
    }
    int Sort()
    {
        KxSortEvent event;
        event.SetParams({1, 0, 0, 1, 1, 0});
        KxEditSortExec exec(core, KxFeedback::Silent());
        return exec.ExecuteLineSort(event, nullptr, 0.0, 100.0, 0);
    }
};

std::u16string PeerReplace(const std::u16string& text)
{
    const std::boyer_moore_searcher searcher(kToolsNeedle.begin(), kToolsNeedle.end());
    std::u16string result;
    result.reserve(text.size() + text.size() / 20);
    for (auto it = text.begin();;) {
        const auto found = searcher(it, text.end());
        result.append(it, found.first);
        if (found.first == text.end()) return result;
        result += kToolsReplacement;
        it = found.second;
    }
}

/// The lines' keys (their first 256 columns, blank-filled) gathered into one contiguous array.
struct PeerKeys
{
    std::u16string keys;
    std::vector<std::pair<size_t, size_t>> lines; ///< start and length of each line with its line end
};

PeerKeys GatherKeys(const std::u16string& text)
{
    PeerKeys peer;
    for (size_t from = 0; from < text.size();) {
        const size_t end = text.find(u"\r\n", from) + 2;
        peer.lines.emplace_back(from, end - from);
        std::u16string key = text.substr(from, std::min(end - 2 - from, kToolsKeyColumns));
        key.resize(kToolsKeyColumns, u' ');
        peer.keys += key;
        from = end;
    }
    return peer;
}

std::vector<size_t> PeerSort(const PeerKeys& peer)
{
    std::vector<size_t> order(peer.lines.size());
    std::iota(order.begin(), order.end(), size_t(0));
    const std::u16string_view keys(peer.keys);
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return keys.substr(a * kToolsKeyColumns, kToolsKeyColumns) <
               keys.substr(b * kToolsKeyColumns, kToolsKeyColumns);
    });
    return order;
}

std::u16string PeerSortedText(const std::u16string& text)
{
    const PeerKeys peer = GatherKeys(text);
    std::u16string sorted;
    sorted.reserve(text.size());
    for (size_t line : PeerSort(peer))
        sorted.append(text, peer.lines[line].first, peer.lines[line].second);
    return sorted;
}

bool ToolsBenchAgree()
{
    const std::u16string& text = ToolsBenchText();
    {
        ToolsBenchWindow window(text);
        window.ReplaceAll();
        if (window.Text() != PeerReplace(text)) {
            std::fprintf(stderr, "EditToolsBench: replace all differs from the peer\n");
            return false;
        }
    }
    ToolsBenchWindow window(text);
    if (window.Sort() != 1 || window.Text() != PeerSortedText(text)) {
        std::fprintf(stderr, "EditToolsBench: the sort differs from the peer\n");
        return false;
    }
    return true;
}

void BM_ReplaceAllEvent(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto window = std::make_unique<ToolsBenchWindow>(ToolsBenchText());
        state.ResumeTiming();
        window->ReplaceAll();
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ReplaceAllEvent)->Unit(benchmark::kMillisecond);

void BM_ReplaceAllPeer(benchmark::State& state)
{
    const std::u16string& text = ToolsBenchText();
    for (auto _ : state)
        benchmark::DoNotOptimize(PeerReplace(text));
}
BENCHMARK(BM_ReplaceAllPeer)->Unit(benchmark::kMillisecond);

void BM_SortEvent(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto window = std::make_unique<ToolsBenchWindow>(ToolsBenchText());
        state.ResumeTiming();
        benchmark::DoNotOptimize(window->Sort());
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SortEvent)->Unit(benchmark::kMillisecond);

void BM_SortPeer(benchmark::State& state)
{
    const PeerKeys peer = GatherKeys(ToolsBenchText());
    for (auto _ : state)
        benchmark::DoNotOptimize(PeerSort(peer));
}
BENCHMARK(BM_SortPeer)->Unit(benchmark::kMillisecond);

class EditToolsReporter : public KxBenchReporter
{
    void Summary() override
    {
        PrintRatio("replace all 10^6 hits / boyer_moore_searcher rebuild time ratio (goal <= 2)", "BM_ReplaceAllEvent",
                   "BM_ReplaceAllPeer");
        PrintRatio("sort 2*10^6 lines / stable_sort of the gathered keys time ratio (goal <= 2)", "BM_SortEvent",
                   "BM_SortPeer");
    }
};
} // namespace

int main(int argc, char** argv)
{
    KxBenchApplication application(argc, argv);
    EditToolsReporter reporter;
    return KxBenchMain(argc, argv, ToolsBenchAgree, reporter);
}
