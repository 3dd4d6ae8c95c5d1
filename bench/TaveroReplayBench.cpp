// The replay of the editor's macros in a view on a text of many lines:
//  * a macro of 1 000 steps (line start, character, line down) over 10^5 lines, against the same editor operations
//    called directly in the same order (goal: dispatch <= 1.2 x direct);
//  * "Execute until End" of a two-step macro (character, line down) over 10^5 and 10^6 lines (goal: linear, time
//    ratio <= 12), beside the same editor operations called directly over the same lines.
// Before timing, the replayed text must equal the text of the direct calls, and the undo of a pass the text before
// it: each timed pass of 1 000 steps is taken back untimed, so that every pass edits the same text.

#include "KxRecordData.h"
#include "KxRecordKeyEvent.h"
#include "TaveroMacroPlayer.h"
#include "editor/KxEditBase.h"
#include "editor/ui/KxEditKeys.h"
#include "editor/ui/KxEditView.h"

#include "KxBenchReporter.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

namespace
{
constexpr int kDispatchLines = 100000;
constexpr int kMacroSteps = 1000;

/// A view on a buffer of `lines` lines "<number>;4500000.000;5400000.000".
struct Editor
{
    explicit Editor(int lines)
    {
        std::u16string text;
        for (int i = 0; i < lines; ++i)
            text += QStringLiteral("%1;4500000.000;5400000.000\r\n").arg(100000 + i).toStdU16String();
        base.SelReplace(0, 0, 0, 0, text.data(), std::int64_t(text.size()), 0);
        view.SetEditBase(&base);
        view.resize(800, 600);
        view.InitView();
        view.SetReplaying(1);
    }
    /// Takes the last pass back and forgets it (not timed), so that every pass edits the same text with the same
    /// undo memory: otherwise the lines grow by a character each pass and the undo memory by a group, and a pass
    /// costs the more the more passes ran before it.
    void Restore(benchmark::State& state)
    {
        state.PauseTiming();
        view.Keys().OnEditUndo();
        base.ResetUndoStack();
        state.ResumeTiming();
    }
    std::u16string Text()
    {
        std::u16string text(size_t(base.CharsInDoc()), u' ');
        base.GetText(0, text.data(), base.CharsInDoc());
        return text;
    }
    KxEditBase base;
    KxEditView view;
};

void AddKeys(KxRecordData& macro, std::uint8_t code, std::uint16_t value = 0)
{
    macro.Add(std::make_unique<KxRecordKeyEvent>(code, value));
}

/// Line start, character, line down, repeated to 1 000 steps.
std::unique_ptr<KxRecordData> ThousandSteps()
{
    auto macro = std::make_unique<KxRecordData>();
    for (int i = 0; macro->GetCount() < kMacroSteps; ++i) {
        const std::uint8_t codes[] = {13, 20, 11};
        AddKeys(*macro, codes[i % 3], codes[i % 3] == 20 ? u'#' : 0);
    }
    return macro;
}

void Direct(KxEditView& view)
{
    for (int i = 0; i < kMacroSteps; ++i) {
        switch (i % 3) {
        case 0:
            view.Keys().OnEditHome();
            break;
        case 1:
            view.Keys().OnChar(U'#', 1, 0);
            break;
        default:
            view.DoEditDown();
            break;
        }
    }
}

bool ReplayAgrees()
{
    Editor replayed(kDispatchLines);
    Editor direct(kDispatchLines);
    TaveroMacroPlayer player(replayed.view);
    player.ExecuteMacro(*ThousandSteps(), 1, 0, {});
    Direct(direct.view);
    const std::u16string before = Editor(kDispatchLines).Text();
    if (replayed.Text() == direct.Text()) {
        replayed.view.Keys().OnEditUndo();
        if (replayed.Text() == before) return true;
        std::fprintf(stderr, "the undo of a pass leaves another text than before it\n");
        return false;
    }
    std::fprintf(stderr, "the replayed text differs from the direct calls': %s | %s\n",
                 QString::fromStdU16String(replayed.Text().substr(0, 80)).toUtf8().constData(),
                 QString::fromStdU16String(direct.Text().substr(0, 80)).toUtf8().constData());
    return false;
}

void BM_ReplayThousandSteps(benchmark::State& state)
{
    Editor editor(kDispatchLines);
    const auto macro = ThousandSteps();
    TaveroMacroPlayer player(editor.view);
    for (auto _ : state) {
        editor.view.GotoLineCol(0, 0, 0, 0);
        benchmark::DoNotOptimize(player.ExecuteMacro(*macro, 1, 0, {}));
        editor.Restore(state);
    }
}
BENCHMARK(BM_ReplayThousandSteps)->Unit(benchmark::kMillisecond);

void BM_DirectThousandSteps(benchmark::State& state)
{
    Editor editor(kDispatchLines);
    for (auto _ : state) {
        editor.view.GotoLineCol(0, 0, 0, 0);
        editor.base.StartUndoGroup(0);
        Direct(editor.view);
        editor.base.CloseUndoGroup();
        editor.Restore(state);
    }
}
BENCHMARK(BM_DirectThousandSteps)->Unit(benchmark::kMillisecond);

void BM_UntilEnd(benchmark::State& state)
{
    KxRecordData macro;
    AddKeys(macro, 20, u'#');
    AddKeys(macro, 11);
    for (auto _ : state) {
        state.PauseTiming();
        auto editor = std::make_unique<Editor>(int(state.range(0)));
        TaveroMacroPlayer player(editor->view);
        state.ResumeTiming();
        benchmark::DoNotOptimize(player.ExecuteMacroUntilEnd(macro, 0, {}));
        state.PauseTiming();
        editor.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_UntilEnd)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

/// The peer of "Execute until End": the same editor operations called directly, each pass its own undo group.
void BM_DirectUntilEnd(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto editor = std::make_unique<Editor>(int(state.range(0)));
        state.ResumeTiming();
        std::int64_t column = 0;
        while (editor->base.LinesInDoc() - editor->view.GetCurrentLine(&column) > 0) {
            editor->base.StartUndoGroup(0);
            editor->view.Keys().OnChar(U'#', 1, 0);
            editor->view.DoEditDown();
            editor->base.CloseUndoGroup();
        }
        state.PauseTiming();
        editor.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DirectUntilEnd)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

class ReplayBenchReporter : public KxBenchReporter
{
    void Summary() override
    {
        PrintRatio("dispatch / direct time ratio (goal <= 1.2)", "BM_ReplayThousandSteps", "BM_DirectThousandSteps");
        PrintRatio("until end 10^6 / 10^5 lines time ratio (goal <= 12)", "BM_UntilEnd/1000000/iterations:1",
                   "BM_UntilEnd/100000/iterations:1");
        PrintRatio("direct calls 10^6 / 10^5 lines time ratio (the editor's own growth)",
                   "BM_DirectUntilEnd/1000000/iterations:1", "BM_DirectUntilEnd/100000/iterations:1");
        PrintRatio("until end / direct calls at 10^6 lines", "BM_UntilEnd/1000000/iterations:1",
                   "BM_DirectUntilEnd/1000000/iterations:1");
    }
};
} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ReplayBenchReporter reporter;
    return KxBenchMain(argc, argv, ReplayAgrees, reporter);
}
