// The editor's column tools on a coordinate file ("P<number>  <east>  <north>  <height>", CR LF) of 10^5 and 10^6
// lines, each from its macro step on the column block of the east values over all lines:
//  * column calculation (east + 0.5, keeping each number's format), column number format ("#######.#", DIN), the
//    column statistics (the mean written under the column) and the numeric sort of the lines by the east values:
//    each grows linearly from 10^5 to 10^6 lines (goal: time ratio <= 12);
//  * the sort of 10^6 lines against std::stable_sort of the same keys gathered into one contiguous array
//    (goal: ratio <= 2), whose own growth from 10^5 to 10^6 keys is shown beside.
// Before timing, the calculation must give the text a printf peer writes and the sort the peer's order of lines.

#include "editor/KxColCalcEvent.h"
#include "editor/KxColFormEvent.h"
#include "editor/KxColSumEvent.h"
#include "editor/KxSortEvent.h"
#include "editor/ui/KxEditColumnExec.h"
#include "editor/ui/KxEditSortExec.h"
#include "utilities/KxFeedback.h"

#include "KxBenchApplication.h"
#include "KxBenchEditWindow.h"
#include "KxBenchReporter.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace
{
constexpr int kColumnBenchSmall = 100000;
constexpr int kColumnBenchLarge = 1000000;
constexpr std::int64_t kEastColumn = 10;
constexpr std::int64_t kEastWidth = 11;

/// The coordinate file of `lines` lines; east values repeat now and then (the sort must keep their order).
const std::u16string& CoordinateText(int lines)
{
    static std::map<int, std::u16string> texts;
    std::u16string& text = texts[lines];
    if (!text.empty()) return text;
    std::mt19937 random(11);
    std::uniform_int_distribution<int> east(0, lines / 2);
    std::uniform_int_distribution<int> digits(0, 999999);
    for (int i = 0; i < lines; ++i) {
        text += QStringLiteral("P%1  %2.%3  %4.%5  %6.%7\r\n")
                    .arg(i + 1, 7, 10, QLatin1Char('0'))
                    .arg(4500000 + east(random) % 100000)
                    .arg(east(random) % 1000, 3, 10, QLatin1Char('0'))
                    .arg(5600000 + digits(random) % 100000)
                    .arg(digits(random) % 1000, 3, 10, QLatin1Char('0'))
                    .arg(100 + digits(random) % 900, 3)
                    .arg(digits(random) % 1000, 3, 10, QLatin1Char('0'))
                    .toStdU16String();
    }
    return text;
}

/// The lines of a text: start and length with the line end.
std::vector<std::pair<size_t, size_t>> LinesOf(const std::u16string& text)
{
    std::vector<std::pair<size_t, size_t>> lines;
    for (size_t from = 0; from < text.size();) {
        const size_t end = text.find(u"\r\n", from) + 2;
        lines.emplace_back(from, end - from);
        from = end;
    }
    return lines;
}

/// The east value of each line, read by the C library.
std::vector<double> EastValues(const std::u16string& text)
{
    std::vector<double> values;
    for (const auto& [start, length] : LinesOf(text)) {
        const std::string field(text.begin() + std::ptrdiff_t(start + kEastColumn),
                                text.begin() + std::ptrdiff_t(start + kEastColumn + kEastWidth));
        values.push_back(std::strtod(field.c_str(), nullptr));
    }
    return values;
}

/// An editor window on the coordinate file with the east column selected over every line.
struct ColumnBenchWindow : KxBenchEditWindow
{
    explicit ColumnBenchWindow(int lines) : KxBenchEditWindow(CoordinateText(lines))
    {
        core.SetSel(0, kEastColumn, lines - 1, kEastColumn + kEastWidth, 2, 1);
    }
    int Calculate()
    {
        KxColCalcEvent event;
        event.SetCalculation(1.0, 0.5, 1, QString(), 0);
        event.SetTerm(0, QString(), 0);
        event.SetScope(0, 0);
        return KxEditColumnExec(core, nullptr).ExecuteColCalc(event);
    }
    int Format()
    {
        KxColFormEvent event;
        event.SetParams(QStringLiteral("#######.#"), 1, 0, 0);
        return KxEditColumnExec(core, nullptr).ExecuteColForm(event);
    }
    void Statistics()
    {
        KxColSumEvent event;
        event.SetParams(1, QStringLiteral("#######.###"), 0);
        KxEditColumnExec(core, nullptr).ExecuteColSum(event);
    }
    int Sort()
    {
        KxSortEvent event;
        event.SetParams({2, 0, 0, 1, 0, 0});
        return KxEditSortExec(core, KxFeedback::Silent()).ExecuteLineSort(event, nullptr, 0.0, 100.0, 0);
    }
};

std::vector<size_t> PeerSort(const std::vector<double>& keys)
{
    std::vector<size_t> order(keys.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return keys[a] < keys[b]; });
    return order;
}

std::u16string PeerSortedText(const std::u16string& text)
{
    const auto lines = LinesOf(text);
    std::u16string sorted;
    sorted.reserve(text.size());
    for (size_t line : PeerSort(EastValues(text)))
        sorted.append(text, lines[line].first, lines[line].second);
    return sorted;
}

std::u16string PeerCalculatedText(const std::u16string& text)
{
    std::u16string result = text;
    const std::vector<double> values = EastValues(text);
    const auto lines = LinesOf(text);
    for (size_t i = 0; i < lines.size(); ++i) {
        char field[32];
        std::snprintf(field, sizeof field, "%11.3f", values[i] + 0.5);
        for (std::int64_t c = 0; c < kEastWidth; ++c)
            result[lines[i].first + size_t(kEastColumn + c)] = char16_t(field[c]);
    }
    return result;
}

bool ColumnBenchAgree()
{
    const std::u16string& text = CoordinateText(kColumnBenchSmall);
    {
        ColumnBenchWindow window(kColumnBenchSmall);
        if (window.Calculate() != 1 || window.Text() != PeerCalculatedText(text)) {
            std::fprintf(stderr, "EditColumnToolsBench: the calculation differs from the peer\n");
            return false;
        }
    }
    ColumnBenchWindow window(kColumnBenchSmall);
    if (window.Sort() != 1 || window.Text() != PeerSortedText(text)) {
        std::fprintf(stderr, "EditColumnToolsBench: the sort differs from the peer\n");
        return false;
    }
    return true;
}

/// Times one tool on a fresh window per iteration (making and dropping the window is not timed). The heap is handed
/// back to the system first, so that the tool finds the same fresh memory whatever ran before it (else a run after a
/// larger one reuses its pages and the growth from 10^5 to 10^6 lines shows the heap instead of the tool).
template <class Tool> void RunOnFreshWindows(benchmark::State& state, Tool tool)
{
    const int lines = int(state.range(0));
    CoordinateText(lines);
    for (auto _ : state) {
        state.PauseTiming();
        malloc_trim(0);
        auto window = std::make_unique<ColumnBenchWindow>(lines);
        state.ResumeTiming();
        tool(*window);
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
}

void BM_ColCalc(benchmark::State& state)
{
    RunOnFreshWindows(state, [](ColumnBenchWindow& window) { benchmark::DoNotOptimize(window.Calculate()); });
}
BENCHMARK(BM_ColCalc)->Arg(kColumnBenchSmall)->Arg(kColumnBenchLarge)->Unit(benchmark::kMillisecond);

void BM_ColForm(benchmark::State& state)
{
    RunOnFreshWindows(state, [](ColumnBenchWindow& window) { benchmark::DoNotOptimize(window.Format()); });
}
BENCHMARK(BM_ColForm)->Arg(kColumnBenchSmall)->Arg(kColumnBenchLarge)->Unit(benchmark::kMillisecond);

void BM_ColSum(benchmark::State& state)
{
    RunOnFreshWindows(state, [](ColumnBenchWindow& window) { window.Statistics(); });
}
BENCHMARK(BM_ColSum)->Arg(kColumnBenchSmall)->Arg(kColumnBenchLarge)->Unit(benchmark::kMillisecond);

void BM_SortNumbers(benchmark::State& state)
{
    RunOnFreshWindows(state, [](ColumnBenchWindow& window) { benchmark::DoNotOptimize(window.Sort()); });
}
BENCHMARK(BM_SortNumbers)->Arg(kColumnBenchSmall)->Arg(kColumnBenchLarge)->Unit(benchmark::kMillisecond);

void BM_SortPeer(benchmark::State& state)
{
    const std::vector<double> keys = EastValues(CoordinateText(int(state.range(0))));
    for (auto _ : state)
        benchmark::DoNotOptimize(PeerSort(keys));
}
BENCHMARK(BM_SortPeer)->Arg(kColumnBenchSmall)->Arg(kColumnBenchLarge)->Unit(benchmark::kMillisecond);

class EditColumnToolsReporter : public KxBenchReporter
{
    void Growth(const char* label, const std::string& name) const
    {
        PrintRatio(label, name + "/1000000", name + "/100000");
    }
    void Summary() override
    {
        Growth("column calculation 10^6 / 10^5 lines time ratio (goal <= 12)", "BM_ColCalc");
        Growth("column number format 10^6 / 10^5 lines time ratio (goal <= 12)", "BM_ColForm");
        Growth("column statistics 10^6 / 10^5 lines time ratio (goal <= 12)", "BM_ColSum");
        Growth("numeric sort 10^6 / 10^5 lines time ratio (goal <= 12)", "BM_SortNumbers");
        Growth("stable_sort of the gathered keys 10^6 / 10^5 time ratio (for comparison)", "BM_SortPeer");
        PrintRatio("numeric sort of 10^6 lines / stable_sort of the gathered keys time ratio (goal <= 2)",
                   "BM_SortNumbers/1000000", "BM_SortPeer/1000000");
    }
};
} // namespace

int main(int argc, char** argv)
{
    KxBenchApplication application(argc, argv);
    EditColumnToolsReporter reporter;
    return KxBenchMain(argc, argv, ColumnBenchAgree, reporter);
}
