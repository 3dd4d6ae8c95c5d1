// Line reformatting on the editor's window with a recipe of five partials (a constant, a copy range, an element by
// separator, a term in a number mask and a copy range of the line before): 10^6 survey lines against 10^5 lines in
// the same run (goal: the time grows linearly, ratio <= 12). Before timing, the first two reformatted lines must be
// the ones worked out by hand.

#include "editor/CUmformung.h"
#include "editor/KxEditBase.h"
#include "editor/ui/KxEditCore.h"
#include "editor/ui/KxEditUmformExec.h"
#include "utilities/KxFeedback.h"

#include "KxBenchApplication.h"
#include "KxBenchReporter.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdio>
#include <memory>
#include <string>

namespace
{
/// "P<7 digits>;<east>;<north>;Höhe" with CR LF.
std::u16string UmformBenchText(int lines)
{
    std::u16string text;
    text.reserve(size_t(lines) * 40);
    for (int i = 0; i < lines; ++i)
        text += QStringLiteral("P%1;%2.%3;%4.%5;Höhe\r\n")
                    .arg(i, 7, 10, QLatin1Char('0'))
                    .arg(4500000 + (i * 7919) % 100000)
                    .arg(i % 1000, 3, 10, QLatin1Char('0'))
                    .arg(5600000 + (i * 104729) % 100000)
                    .arg((i * 7) % 1000, 3, 10, QLatin1Char('0'))
                    .toStdU16String();
    return text;
}

/// 1-2 "PT"; 4-11 columns 2-8 right; 13-24 element 2 of ";" right; 26-35 [10-13]*2 in "######.###"; 37-44
/// columns 1-8 of the line before.
QString UmformBenchRecipe()
{
    const QChar f(127);
    return QString(f) + "BENCH" + f + "0|" + f + "1-2" + f + "PT" + f + "0" + f + "1|" + f + "4-11" + f + "2-8" + f +
           "2" + f + f + "2|" + f + "13-24" + f + "2" + f + "59" + f + "2" + f + f + "3|" + f + "26-35" + f +
           "[10-13]*2" + f + "######.###" + f + "0" + f + "0" + f + "1|" + f + "37-44" + f + "1-8" + f + "0" + f +
           "-1" + f;
}

struct UmformBenchWindow
{
    KxEditBase base;
    KxEditCore core;

    explicit UmformBenchWindow(int lines)
    {
        const std::u16string text = UmformBenchText(lines);
        base.InitEdit();
        base.SetEOLType(13);
        base.AddText(text.data(), static_cast<std::int64_t>(text.size()), 1);
        core.SetEditBase(&base);
        core.resize(800, 600);
        core.InitView();
        core.SetReplaying(1);
    }
    int Reformat()
    {
        CUmformung recipe;
        recipe.Load(UmformBenchRecipe());
        return KxEditUmformExec(core, KxFeedback::Silent()).ExecuteLineUmform(0, &recipe, nullptr, 0.0, 100.0, 0,
                                                                              nullptr);
    }
    QString Line(std::int64_t line)
    {
        std::u16string text(size_t(base.LineLength(line, 0)), u'\0');
        base.TextOfLine(line, text.data(), static_cast<std::int64_t>(text.size()), 0, -1, 0, 0);
        return QString::fromStdU16String(text);
    }
};

bool UmformBenchAgree()
{
    UmformBenchWindow window(3);
    if (window.Reformat() != 1) return false;
    // By hand: line 1 "P0000000;4500000.000;5600000.000;Höhe", line 2 "P0000001;4507919.001;5604729.007;Höhe";
    // [10-13] is "4500" and "4507".
    const QString first = QStringLiteral("PT  0000000  4500000.000   9000.000         ");
    const QString second = QStringLiteral("PT  0000001  4507919.001   9014.000 P0000000");
    if (window.Line(0) == first && window.Line(1) == second) return true;
    std::fprintf(stderr, "reformatted:\n[%s]\n[%s]\n", qPrintable(window.Line(0)), qPrintable(window.Line(1)));
    return false;
}

/// Times the reformatting on a fresh window per iteration (making and dropping the window is not timed). The heap is
/// handed back to the system first, so that both sizes find fresh memory (else 10^5 lines reuse the pages the run
/// before left in the heap, while the blocks of 10^6 lines, above the heap's mapping threshold, are always new from
/// the system, and the ratio shows the heap instead of the reformatting).
void Reformat(benchmark::State& state, int lines)
{
    for (auto _ : state) {
        state.PauseTiming();
        malloc_trim(0);
        auto window = std::make_unique<UmformBenchWindow>(lines);
        state.ResumeTiming();
        benchmark::DoNotOptimize(window->Reformat());
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
}

void BM_Reformat1e5(benchmark::State& state)
{
    Reformat(state, 100000);
}
BENCHMARK(BM_Reformat1e5)->Unit(benchmark::kMillisecond);

void BM_Reformat1e6(benchmark::State& state)
{
    Reformat(state, 1000000);
}
BENCHMARK(BM_Reformat1e6)->Unit(benchmark::kMillisecond);

class UmformReporter : public KxBenchReporter
{
    void Summary() override
    {
        PrintRatio("reformatting 10^6 lines / 10^5 lines time ratio (goal <= 12)", "BM_Reformat1e6", "BM_Reformat1e5");
    }
};
} // namespace

int main(int argc, char** argv)
{
    KxBenchApplication application(argc, argv);
    UmformReporter reporter;
    return KxBenchMain(argc, argv, UmformBenchAgree, reporter);
}
