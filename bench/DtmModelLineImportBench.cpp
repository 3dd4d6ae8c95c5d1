// The whole line import ("Polylinien in DGM einbauen") as the task runs it on OK, against the bare forcing of the
// same lines into the same model. Sets: a project of 10^6 terrain-model points with 10^3 and 10^4 breaklines of 20
// vertices; each line runs east in a cell of its own of a 100 m grid over the 10 km square (so no two lines cross),
// and its vertices are project points of their own 1 mm beside a model point, their twins. The other model points
// lie at random over the square.
// - BM_LineImport: OK of KxLineImportDialog with every line ticked as breakline (the crossing check asked and run,
//   the point pass with the twins, the conversion, the checks and the insertion of each line); the window is made
//   and the lines ticked untimed.
// - BM_BareTriangulatePolyline: KxDtmFacade::TriangulatePolyline of each line's model point list in one undo group,
//   on a fresh model of the same points. Goal: the import at most 2 times this.
// Before timing, one import of the 10^3 lines must have made every leg a breakline edge of the model, asked only
// what it should, and left as many model lines as the bare calls on a fresh model.
// Repeated three times: min, median and max are shown.

#include "KxDtmRegisterResources.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "coorbase/KxCoorBase.h"
#include "dtm/KxDtmCore.h"
#include "facade/KxDtmFacade.h"
#include "files/KxFolders.h"
#include "framework/ui/KxWinApp.h"
#include "linetasks/ui/KxLineImportDialog.h"
#include "list/ui/KxListCtrl.h"
#include "model/KxDtmBase.h"
#include "platform/KxIds.h"
#include "platform/KxMessageMap.h"
#include "platform/KxMessages.h"
#include "points/KxPointArray.h"
#include "testsupport/KxRecordingFeedback.h"
#include "utilities/KxFeedback.h"

#include "KxBenchApplication.h"
#include "KxBenchReporter.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace
{
constexpr std::int64_t kModelPoints = 1000000;
constexpr int kVertices = 20;
constexpr double kSquare = 10000.0;
constexpr double kCell = 100.0;
constexpr int kCellsPerRow = 100;
constexpr double kTwinOffset = 0.001;

/// The window that hosts the task as the project view does: it notes the task's end and takes the repaint requests.
class KxImportBenchView : public kxw::Wnd
{
public:
    bool ended = false;
    kxw::LRESULT OnTaskDraw() { return 0; }
    kxw::LRESULT OnTaskEnded()
    {
        ended = true;
        return 0;
    }
    KXW_DECLARE_MAP();
};

KXW_MAP(KxImportBenchView, kxw::Wnd)
    .on(kxm::TaskDraw, &KxImportBenchView::OnTaskDraw)
    .on(kxm::TaskEnded, &KxImportBenchView::OnTaskEnded);

/// The application object and its folders below a temporary root, and the view that hosts the task.
struct ImportBenchInstallation
{
    QTemporaryDir root;
    KxWinApp app;
    /// The core services as the running program installs them (the stores take their tolerances from them).
    KxCoreServices services;
    KxImportBenchView view;

    ImportBenchInstallation()
    {
        KxCoreServices::Install(&services);
        const QString base = root.path() + u'/';
        QDir().mkpath(base + QStringLiteral("usr"));
        QDir().mkpath(base + QStringLiteral("prog"));
        QFile ini(base + QStringLiteral("prog/VALMOR.INI"));
        if (ini.open(QIODevice::WriteOnly)) ini.write("USR=" + (base + QStringLiteral("usr/")).toUtf8() + "\r\n");
        ini.close();
        app.GetFolders()->SetExeFolder(base + QStringLiteral("prog/"));
        app.GetPersist()->ResetChain();
        KxDtmRegisterResources();
        view.Create(new QWidget);
        app.SetMainWnd(&view);
    }
    ~ImportBenchInstallation()
    {
        app.SetMainWnd(nullptr);
        KxCoreServices::Install(nullptr);
    }
};

/// The installation of the program, made by main after the Qt application (and gone before it).
ImportBenchInstallation* g_installation = nullptr;

ImportBenchInstallation& Installation()
{
    return *g_installation;
}

/// The project of a size with its triangulated model and, for each line, the model point list of its twins.
struct ImportSurvey
{
    std::unique_ptr<KxCoorBase> project;
    KxDtmFacade* dtm = nullptr;
    std::vector<std::vector<std::int64_t>> modelLines;
};

std::u16string ImportBenchName(const char* prefix, std::int64_t number)
{
    const std::string text = prefix + std::to_string(number);
    return std::u16string(text.begin(), text.end());
}

/// Whether the position lies within 0.05 m of a leg of the line in its cell (such a point would be a touching
/// point of the line, or stop its forcing).
bool NearLine(const KxPointArray& store, const std::vector<std::vector<std::int64_t>>& vertices, std::int64_t cellStep,
              double x, double y)
{
    const auto cell = static_cast<std::int64_t>(y / kCell) * kCellsPerRow + static_cast<std::int64_t>(x / kCell);
    if (cell % cellStep != 0 || cell / cellStep >= static_cast<std::int64_t>(vertices.size())) return false;
    const std::vector<std::int64_t>& line = vertices[static_cast<std::size_t>(cell / cellStep)];
    for (std::size_t k = 1; k < line.size(); ++k) {
        double ax = 0.0, ay = 0.0, az = 0.0, bx = 0.0, by = 0.0, bz = 0.0;
        store.GetPoint(line[k - 1], &ax, &ay, &az);
        store.GetPoint(line[k], &bx, &by, &bz);
        const double dx = bx - ax, dy = by - ay;
        const double t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
        if (std::hypot(ax + t * dx - x, ay + t * dy - y) < 0.05) return true;
    }
    return false;
}

ImportSurvey MakeSurvey(std::int64_t lines)
{
    ImportSurvey survey;
    survey.project = std::make_unique<KxCoorBase>();
    KxPointArray* store = survey.project->GetPointArray();
    std::mt19937_64 random(106);
    std::uniform_real_distribution<double> east(4.0, 5.0), north(-2.0, 2.0), anywhere(0.0, kSquare);
    const std::int64_t cellStep = kCellsPerRow * kCellsPerRow / lines;
    std::vector<std::vector<std::int64_t>> vertices(static_cast<std::size_t>(lines));
    std::vector<std::int64_t> twins;
    store->InitFastLoad();
    std::int64_t added = 0;
    const auto add = [&](const char* prefix, double x, double y, double z, std::uint32_t validity) {
        store->AddPoint(ImportBenchName(prefix, added + 1).c_str(), x, y, z, validity, nullptr, nullptr);
        return added++;
    };
    for (std::int64_t line = 0; line < lines; ++line) {
        const std::int64_t cell = line * cellStep;
        double x = kCell * static_cast<double>(cell % kCellsPerRow) + 2.0;
        double y = kCell * static_cast<double>(cell / kCellsPerRow) + 0.5 * kCell;
        for (int k = 0; k < kVertices; ++k) {
            const double z = 100.0 + 0.01 * x;
            twins.push_back(add("M", x, y, z, 0x7u | KxPointArray::kDtmPoint));
            vertices[static_cast<std::size_t>(line)].push_back(add("L", x + kTwinOffset, y, z, 0x7u));
            x += east(random);
            y += north(random);
        }
    }
    while (added < kModelPoints + lines * kVertices) {
        const double x = anywhere(random), y = anywhere(random);
        if (NearLine(*store, vertices, cellStep, x, y)) continue;
        add("M", x, y, 100.0 + 0.01 * x, 0x7u | KxPointArray::kDtmPoint);
    }
    store->FinishFastLoad(KxFeedback::Silent());
    survey.dtm = dynamic_cast<KxDtmFacade*>(survey.project->MakeFacade(KxCoorFacadeKind::Dtm));
    survey.dtm->GetDtmBase()->TriangulateAll(0, KxFeedback::Silent(), 0.0, 0);
    for (std::int64_t line = 0; line < lines; ++line) {
        const std::vector<std::int64_t>& points = vertices[static_cast<std::size_t>(line)];
        survey.project->AddPolyline(QStringLiteral("B%1").arg(line + 1), points.data(), kVertices);
        std::vector<std::int64_t> numbers;
        for (int k = 0; k < kVertices; ++k)
            numbers.push_back(store->DtmSubset().GetIndex(twins[static_cast<std::size_t>(line * kVertices + k)]) + 1);
        survey.modelLines.push_back(std::move(numbers));
    }
    return survey;
}

/// The task over the survey with every line ticked as breakline, ready for OK.
KxLineImportDialog* OpenImport(ImportSurvey& survey, KxRecordingFeedback& feedback)
{
    ImportBenchInstallation& installation = Installation();
    installation.view.ended = false;
    auto* dialog = new KxLineImportDialog(&installation.view, survey.project.get(), *survey.dtm,
                                          KxLineImportDialog::kRidges);
    dialog->SetFeedback(&feedback);
    feedback.SetDefaultAnswer(1);
    KxListCtrl* list = dialog->LineList();
    for (int row = 0; row < list->GetItemCount(); ++row)
        list->SetCheck(row, 1);
    return dialog;
}

void PressOk(KxLineImportDialog* dialog)
{
    dialog->SendMessage(kxm::WM_COMMAND, kxw::WPARAM(IDOK), 0);
}

/// The bare forcing of every line; the number of lines that failed.
std::int64_t TriangulateBare(ImportSurvey& survey)
{
    KxSilentFeedback quiet;
    std::int64_t failed = 0;
    survey.project->StartUndoGroup(static_cast<std::int64_t>(survey.modelLines.size()), 0);
    for (const std::vector<std::int64_t>& line : survey.modelLines)
        failed += survey.dtm->TriangulatePolyline(line.data(), kVertices, quiet, 0.0, 100.0, 1) == 1 ? 0 : 1;
    survey.project->CloseUndoGroup();
    return failed;
}

void BM_LineImport(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        ImportSurvey survey = MakeSurvey(state.range(0));
        KxRecordingFeedback feedback;
        KxLineImportDialog* dialog = OpenImport(survey, feedback);
        state.ResumeTiming();
        PressOk(dialog);
        state.PauseTiming();
        const bool ended = Installation().view.ended;
        delete dialog;
        if (!ended) {
            state.SkipWithError("the import stopped before its end");
            break;
        }
        state.ResumeTiming();
    }
}

void BM_BareTriangulatePolyline(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        ImportSurvey survey = MakeSurvey(state.range(0));
        state.ResumeTiming();
        if (TriangulateBare(survey) != 0) {
            state.SkipWithError("a line could not be forced into the model");
            break;
        }
    }
}

double ImportBenchMin(const std::vector<double>& v)
{
    return *std::min_element(v.begin(), v.end());
}

double ImportBenchMax(const std::vector<double>& v)
{
    return *std::max_element(v.begin(), v.end());
}

BENCHMARK(BM_LineImport)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)
    ->ComputeStatistics("min", ImportBenchMin)->ComputeStatistics("max", ImportBenchMax);
BENCHMARK(BM_BareTriangulatePolyline)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1)
    ->Repetitions(3)->ComputeStatistics("min", ImportBenchMin)->ComputeStatistics("max", ImportBenchMax);

class LineImportReporter : public KxBenchReporter
{
    void Summary() override
    {
        PrintRatio("import of 10^3 lines against the bare TriangulatePolyline calls (at most 2)",
                   "BM_LineImport/1000/iterations:1/repeats:3",
                   "BM_BareTriangulatePolyline/1000/iterations:1/repeats:3");
        PrintRatio("import of 10^4 lines against the bare TriangulatePolyline calls (at most 2)",
                   "BM_LineImport/10000/iterations:1/repeats:3",
                   "BM_BareTriangulatePolyline/10000/iterations:1/repeats:3");
    }
};

/// Every leg of the lines is an edge of the model carrying the breakline bit.
bool EveryLegIsABreakline(const ImportSurvey& survey)
{
    const KxDtmBase* model = survey.dtm->GetDtmBase();
    for (const std::vector<std::int64_t>& line : survey.modelLines)
        for (std::size_t k = 1; k < line.size(); ++k) {
            const std::int64_t row = model->GetLineIndex(line[k - 1], line[k]);
            if (row <= 0 || !(model->GetLineInfo(row) & KxDtmCore::kBreakLine)) return false;
        }
    return true;
}

bool ImportMatchesTheBareCalls()
{
    constexpr std::int64_t kLines = 1000;
    ImportSurvey imported = MakeSurvey(kLines);
    KxRecordingFeedback feedback;
    KxLineImportDialog* dialog = OpenImport(imported, feedback);
    PressOk(dialog);
    const bool ended = Installation().view.ended;
    delete dialog;
    ImportSurvey bare = MakeSurvey(kLines);
    const std::int64_t failed = TriangulateBare(bare);
    const std::int64_t importedLines = imported.dtm->GetDtmBase()->GetLineCount();
    const std::int64_t bareLines = bare.dtm->GetDtmBase()->GetLineCount();
    const bool legs = EveryLegIsABreakline(imported);
    std::printf("%lld lines: task ended %d, %zu questions, %zu notes, every leg a breakline %d, model lines %lld, "
                "bare %lld (%lld lines failed)\n",
                static_cast<long long>(kLines), ended ? 1 : 0, static_cast<std::size_t>(feedback.Questions().size()),
                static_cast<std::size_t>(feedback.Notes().size()), legs ? 1 : 0,
                static_cast<long long>(importedLines), static_cast<long long>(bareLines), static_cast<long long>(failed));
    return ended && feedback.Questions().empty() && feedback.Notes().empty() && legs && failed == 0 &&
           importedLines == bareLines;
}
} // namespace

int main(int argc, char** argv)
{
    KxBenchApplication application(argc, argv);
    ImportBenchInstallation installation;
    g_installation = &installation;
    LineImportReporter reporter;
    return KxBenchMain(argc, argv, ImportMatchesTheBareCalls, reporter);
}
