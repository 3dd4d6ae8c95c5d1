// The vertex list of the polyline element task on long lines: opening the list of a polyline of 10^4 and 10^5
// vertices, appending 10^3 vertices by click, and the line checks (spikes, repeated segments, self-intersections).
// Opening and the checks must grow at most 15x from 10^4 to 10^5 vertices (the crossings come from a sweep over the
// segments' boxes, not from all pairs), and the time per appended vertex at most 2x. The program prints these ratios.
// A click on the trailing row adds one row to the list control and one vertex to the working line, whose record has
// room to grow; the press finds the segment to bend through a grid over the segments, made with the list and joined
// by every appended vertex.

#include "KxDrawRegisterResources.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxPolyVertex.h"
#include "elements/ui/KxEditLineDialog.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxMessageMap.h"
#include "platform/KxMessages.h"
#include "sheet/KxDrawSheet.h"
#include "testsupport/KxManualClock.h"
#include "testsupport/KxRecordingFeedback.h"

#include "KxBenchApplication.h"
#include "KxBenchReporter.h"

#include <benchmark/benchmark.h>

#include <QWidget>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int kAppended = 1000;

/// The drawing view of the benchmark: it takes the redraw requests and the end message and does nothing.
class KxLineBenchView : public kxw::Wnd
{
public:
    kxw::LRESULT OnTaskDraw() { return 0; }
    kxw::LRESULT OnTaskEnded() { return 0; }
    KXW_DECLARE_MAP();
};

KXW_MAP(KxLineBenchView, kxw::Wnd)
    .on(kxm::TaskDraw, &KxLineBenchView::OnTaskDraw)
    .on(kxm::TaskEnded, &KxLineBenchView::OnTaskEnded);

/// A zigzag of `count` vertices eastwards (plan cm): no spikes, no repeated segment, no crossing.
tagDRAWDESC* Zigzag(int count)
{
    std::vector<tagPOLYVERTEX> vertices(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        vertices[std::size_t(i)].x = double(i);
        vertices[std::size_t(i)].y = double(i % 7);
    }
    return KxDrawBase::CreateItemFromVertices(vertices, kDrawPolyline, 0);
}

/// A sheet holding one zigzag line, a view and the clock that lets the clicks pass the opening guard.
struct KxLineBench
{
    explicit KxLineBench(int count) : line(Zigzag(count))
    {
        view.Create(new QWidget);
        sheet.AddElement(line, 0);
    }
    std::unique_ptr<KxEditLineDialog> Open()
    {
        auto dialog = std::make_unique<KxEditLineDialog>(&view, &sheet, 0.0, 0.0, line);
        dialog->SetFeedback(&feedback);
        clock.Advance(KxDrawLineDialog::kOpeningGuard);
        return dialog;
    }
    /// The dialog with the trailing row current, so that clicks append.
    std::unique_ptr<KxEditLineDialog> OpenAtEnd()
    {
        std::unique_ptr<KxEditLineDialog> dialog = Open();
        dialog->GetList()->SetCurSel(dialog->GetVertices().RowCount() - 1);
        dialog->OnListItemChanged();
        return dialog;
    }
    kxw::ManualClock clock;
    KxRecordingFeedback feedback;
    KxLineBenchView view;
    KxDrawSheet sheet{20000000.0, 2000.0, nullptr, kSheetSitePlan, QStringLiteral("Lageplan")};
    tagDRAWDESC* line;
};

void Click(KxDrawLineDialog& dialog, double x, double y)
{
    dialog.CatchCoords(x, y, 0.5, 1, nullptr, 0.0, nullptr);
    dialog.CatchCoords(x, y, 0.5, 2, nullptr, 0.0, nullptr);
}

void BM_OpenVertexList(benchmark::State& state)
{
    KxLineBench bench(int(state.range(0)));
    for (auto _ : state) {
        std::unique_ptr<KxEditLineDialog> dialog = bench.Open();
        benchmark::DoNotOptimize(dialog->GetVertices().RowCount());
        state.PauseTiming();
        dialog.reset();
        state.ResumeTiming();
    }
}

void BM_AppendClickedVertices(benchmark::State& state)
{
    const int count = int(state.range(0));
    KxLineBench bench(count);
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<KxEditLineDialog> dialog = bench.OpenAtEnd();
        state.ResumeTiming();
        for (int i = 0; i < kAppended; ++i)
            Click(*dialog, double(count + i), double((count + i) % 7));
        state.PauseTiming();
        if (dialog->GetVertices().VertexRowCount() != count + kAppended) state.SkipWithError("clicks were lost");
        dialog.reset();
        state.ResumeTiming();
    }
    state.counters["us per vertex"] = benchmark::Counter(
        double(kAppended), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_LineChecks(benchmark::State& state)
{
    KxLineBench bench(int(state.range(0)));
    std::unique_ptr<KxEditLineDialog> dialog = bench.Open();
    for (auto _ : state)
        benchmark::DoNotOptimize(dialog->CheckLineGeometry());
    if (!bench.feedback.Questions().isEmpty()) state.SkipWithError("the zigzag has no faults");
}

BENCHMARK(BM_OpenVertexList)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AppendClickedVertices)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_LineChecks)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

class KxLineDialogReporter : public KxBenchReporter
{
protected:
    void Summary() override
    {
        if (const auto a = Time("BM_AppendClickedVertices/10000/iterations:1"))
            std::printf("10^4 vertices: %.1f us per appended vertex\n", *a * 1000.0 / kAppended);
        if (const auto b = Time("BM_AppendClickedVertices/100000/iterations:1"))
            std::printf("10^5 vertices: %.1f us per appended vertex\n", *b * 1000.0 / kAppended);
        PrintRatio("opening 10^5 / 10^4 (goal: at most 15)", "BM_OpenVertexList/100000", "BM_OpenVertexList/10000");
        PrintRatio("appending 10^5 / 10^4 (goal: at most 2)", "BM_AppendClickedVertices/100000/iterations:1",
                   "BM_AppendClickedVertices/10000/iterations:1");
        PrintRatio("checks 10^5 / 10^4 (goal: at most 15)", "BM_LineChecks/100000", "BM_LineChecks/10000");
    }
};

/// The checks and the clicks do what they should: a figure eight is found once, clicks become vertex rows.
bool ChecksAndClicksAgree()
{
    KxLineBench bench(10);
    std::unique_ptr<KxEditLineDialog> dialog = bench.OpenAtEnd();
    Click(*dialog, 10.0, 3.0);
    Click(*dialog, 4.0, -1.0);
    bool ok = dialog->GetVertices().VertexRowCount() == 12;
    bench.feedback.AnswerNext(-2);
    ok = ok && dialog->CheckLineGeometry() && dialog->GetCheckFaults() > 0;
    if (!ok)
        std::fprintf(stderr, "the line checks or the clicks are wrong: %d rows, %d faults\n",
                     dialog->GetVertices().VertexRowCount(), dialog->GetCheckFaults());
    return ok;
}
} // namespace

int main(int argc, char** argv)
{
    KxBenchApplication app(argc, argv);
    KxDrawRegisterResources();
    KxLineDialogReporter reporter;
    return KxBenchMain(argc, argv, ChecksAndClicksAgree, reporter);
}
