// Clicked vertices of the polyline entry dialog: the time of one click that appends a vertex to a line of 10^2,
// 10^3 and 10^4 vertices (the list gets a row, the line is rebuilt from the list, the preview is asked for). The
// rows above the new one are not read again, so the time per appended vertex must grow at most 2x from 10^2 to
// 10^4 vertices; the program prints that ratio. Between two timed clicks the appended row is deleted again
// (untimed), so that every click meets a line of the same length.

#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorLine.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessageMap.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "points/KxPointArray.h"
#include "api/ui/KxPolyDialog.h"
#include "utilities/KxFeedback.h"

#include "KxBenchApplication.h"
#include "KxBenchReporter.h"

#include <benchmark/benchmark.h>

#include <QWidget>

#include <cstdio>
#include <memory>


namespace
{
constexpr unsigned kClicksTemplate = 39913;
constexpr int kClicksBar = 39914;

/// The project view of the benchmark: it takes the redraw requests and does nothing.
class KxClicksView : public kxw::Wnd
{
public:
    kxw::LRESULT OnTaskDraw() { return 0; }
    kxw::LRESULT OnTaskEnded() { return 0; }
    KXW_DECLARE_MAP();
};

KXW_MAP(KxClicksView, kxw::Wnd)
    .on(kxm::TaskDraw, &KxClicksView::OnTaskDraw)
    .on(kxm::TaskEnded, &KxClicksView::OnTaskEnded);

/// The least polyline task: name, code, radius and type columns, arcs on.
class KxClicksDialog : public KxPolyDialog
{
public:
    KxClicksDialog(kxw::Wnd* view, KxCoorBase* project) : KxPolyDialog(kClicksTemplate, view)
    {
        m_pBase = project;
        m_nColumnCount = 4;
        m_bArcsEnabled = 1;
        m_bProjectMode = 0;
        Create(kClicksTemplate, view);
    }
    bool OnInitDialog() override
    {
        KxPolyDialog::OnInitDialog();
        auto list = std::make_unique<KxListCtrl>();
        if (list->Create(kListId, this, nullptr)) m_pPointList = std::move(list);
        m_pPointList->SetTitle(QStringLiteral("Punktname|Code|Radius|Typ"), 1.0);
        InitToolBarCtrl(kClicksBar);
        LineToList(-1);
        ListToLine(0);
        return true;
    }
};

struct KxClicksProject
{
    explicit KxClicksProject(int count)
    {
        KxPointArray* points = base.GetPointArray();
        points->InitFastLoad();
        for (int i = 0; i < count; ++i) {
            const QString name = QString::number(i + 1).rightJustified(16, u' ');
            points->AddPoint(reinterpret_cast<const char16_t*>(name.utf16()), double(i), double(i % 7), 0.0, 3,
                             nullptr, nullptr);
        }
        points->FinishFastLoad(KxFeedback::Silent());
    }
    KxCoorBase base;
};

void RegisterClicksTemplate()
{
    kxw::ResourceRegistry::Instance().AddDialog(QStringLiteral("PolyDialogClicksBench"),
                                                kxw::Dlg(kClicksTemplate, u"Polylinie")
                                                    .size(190, 200)
                                                    .label(kClicksBar, u"")
                                                    .at(4, 4, 16, 150)
                                                    .placeholder(KxPolyDialog::kListId, kxw::Kind::ListView)
                                                    .at(22, 4, 164, 150));
}

void BM_AppendClickedVertex(benchmark::State& state)
{
    const int vertices = int(state.range(0));
    KxClicksProject project(vertices + 1);
    KxClicksView view;
    view.Create(new QWidget);
    KxClicksDialog dialog(&view, &project.base);
    for (int i = 0; i < vertices; ++i)
        dialog.CatchPoint(i);
    KxListCtrl* list = dialog.GetPointList();
    for (auto _ : state) {
        benchmark::DoNotOptimize(dialog.CatchPoint(vertices));
        state.PauseTiming();
        list->SetCurSel(vertices);
        dialog.SendMessage(kxm::WM_COMMAND, KxPolyDialog::kDeleteCommand, 0);
        state.ResumeTiming();
    }
    if (!dialog.GetLine() || dialog.GetLine()->GetVertexCount() != vertices) state.SkipWithError("wrong line");
}

BENCHMARK(BM_AppendClickedVertex)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

class KxClicksReporter : public KxBenchReporter
{
protected:
    void Summary() override
    {
        for (const char* name : {"BM_AppendClickedVertex/100", "BM_AppendClickedVertex/1000",
                                 "BM_AppendClickedVertex/10000"})
            if (const auto time = Time(name)) std::printf("%s: %.1f us per appended vertex\n", name, *time);
        PrintRatio("10^4 / 10^2 vertices (goal: at most 2)", "BM_AppendClickedVertex/10000",
                   "BM_AppendClickedVertex/100");
    }
};

/// The clicks build the line they should: 10^2 clicked points give a line of 10^2 vertices in click order.
bool ClicksBuildTheLine()
{
    KxClicksProject project(100);
    KxClicksView view;
    view.Create(new QWidget);
    KxClicksDialog dialog(&view, &project.base);
    for (int i = 0; i < 100; ++i)
        dialog.CatchPoint(i);
    KxCoorLine* line = dialog.GetLine();
    bool ok = line && line->GetVertexCount() == 100;
    for (int i = 0; ok && i < 100; ++i)
        ok = line->GetIndexOfVertex(i) == i;
    if (!ok) std::fprintf(stderr, "the clicked line is wrong\n");
    return ok;
}
} // namespace

int main(int argc, char** argv)
{
    KxBenchApplication app(argc, argv);
    RegisterClicksTemplate();
    KxClicksReporter reporter;
    return KxBenchMain(argc, argv, ClicksBuildTheLine, reporter);
}
