// The NAS import of drawings as the import dialog's OK runs it (KxDrawDoc::LoadNASFile: a new site plan of the
// placement, the features of the chosen reference system drawn in world coordinates, the plan turned back into
// plan coordinates) against the drawing's import alone (KxDrawBase::LoadNASFile) on the same features: 10^5 and
// 10^6 point features and as many line features of 4 vertices over 200 classes each, a tenth of them in a second
// reference system that the dialog's run leaves aside. Before timing both are checked to give the same number of
// elements. The program prints the OK / import ratio (goal: at most 1.2).
// The points page of the dialog filled with 10^3 and 10^4 classes of the chosen system and a user list file holding
// each of them: the rows, their sort and the file read back into them must grow at most 12x.

#include "KxDrawRegisterResources.h"
#include "app/KxCoreServices.h"
#include "document/KxDrawDoc.h"
#include "drawing/KxDrawBase.h"
#include "imex/ui/KxNASLoadPage1.h"
#include "imex/ui/KxNASLoadPage2.h"
#include "list/ui/KxListCtrl.h"
#include "nas/KxDrawNASImport.h"
#include "nas/KxNASRecords.h"
#include "objects/KxLayers.h"
#include "objects/KxLineTypes.h"
#include "objects/KxSymbols.h"
#include "sheet/KxDrawSheet.h"
#include "platform/KxWnd.h"
#include "utilities/KxFeedback.h"

#include "KxBenchApplication.h"
#include "KxBenchReporter.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include <cstdio>
#include <memory>
#include <vector>

namespace
{
constexpr int kNASLoadBenchClasses = 200;
constexpr int kNASLoadBenchVertices = 4;
const QString kNASLoadBenchFile = QStringLiteral("bench.xml");
const QString kNASLoadBenchSystem = QStringLiteral("ETRS89_UTM32");
const QString kNASLoadBenchOther = QStringLiteral("DE_DHDN_3GK3");

class NASLoadBenchQuiet : public KxFeedback
{
public:
    bool Progress(double) override { return true; }
    bool Progress(const QString&) override { return true; }
    std::int64_t Ask(const KxQuestion&) override { return 1; }
    void Note(const QString&, const QString&) override {}
    using KxFeedback::Ask;
};

struct NASLoadBenchData
{
    KxNASImportTables tables;
    KxNASFeatureLists lists;
    KxNASFeatureLists chosen; ///< the features of the chosen system only, for the import alone
};

QString NASLoadBenchSystemOf(int i)
{
    return i % 10 == 9 ? kNASLoadBenchOther : kNASLoadBenchSystem;
}

void NASLoadBenchAdd(KxNASFeatureLists& lists, int count, bool chosenOnly)
{
    const std::size_t first = lists.points.size();
    for (int i = 0; i < count; ++i) {
        if (chosenOnly && NASLoadBenchSystemOf(i) != kNASLoadBenchSystem) continue;
        auto point = std::make_unique<tagNASPOINT>();
        point->m_Class = QStringLiteral("AX_Punkt%1").arg(i % kNASLoadBenchClasses);
        point->m_Name = QString::number(i);
        point->m_FileName = kNASLoadBenchFile;
        point->m_Crs = NASLoadBenchSystemOf(i);
        point->m_X = 500000.0 + static_cast<double>((std::int64_t(i) * 7919) % 500000) * 0.01;
        point->m_Y = 5700000.0 + static_cast<double>((std::int64_t(i) * 104729) % 499979) * 0.01;
        lists.points.push_back(std::move(point));
    }
    const std::size_t made = lists.points.size() - first;
    for (int i = 0; i < count; ++i) {
        if (chosenOnly && NASLoadBenchSystemOf(i) != kNASLoadBenchSystem) continue;
        auto line = std::make_unique<tagNASLINE>();
        line->m_Class = QStringLiteral("AX_Linie%1").arg(i % kNASLoadBenchClasses);
        line->m_Name = QString::number(i);
        line->m_FileName = kNASLoadBenchFile;
        line->m_Crs = NASLoadBenchSystemOf(i);
        for (int k = 0; k < kNASLoadBenchVertices; ++k) {
            line->m_Vertices.push_back(lists.points[first + std::size_t((i + 37 * k) % int(made))].get());
            line->m_VertexKinds.append(QStringLiteral("gml:LineStringSegment"));
        }
        lists.lines.push_back(std::move(line));
    }
}

std::unique_ptr<NASLoadBenchData> NASLoadBenchMake(int count)
{
    auto data = std::make_unique<NASLoadBenchData>();
    data->tables.objectTypes = KxCoreServices::Get().GetObjectTypes();
    for (int c = 0; c < kNASLoadBenchClasses; ++c) {
        data->tables.pointClasses.append(QStringLiteral("AX_Punkt%1|255|GP|1.0|0").arg(c));
        data->tables.lineClasses.append(QStringLiteral("AX_Linie%1|65280|1|2|0|Keines|1|0").arg(c));
    }
    NASLoadBenchAdd(data->lists, count, false);
    NASLoadBenchAdd(data->chosen, count, true);
    return data;
}

/// The tables of one drawing, kept over the runs.
struct NASLoadBenchTables
{
    NASLoadBenchQuiet quiet;
    KxLayers layers{0};
    KxLineTypes lineTypes{0, &quiet};
    KxSymbols symbols{0, &quiet};

    void Bind(KxDrawBase& drawing)
    {
        drawing.SetLayers(&layers);
        drawing.SetLineTypes(&lineTypes);
        drawing.SetSymbols(&symbols);
    }
};

/// The dialog's OK: a new plan of 1 : 1000 over the features' area.
std::int64_t NASLoadBenchOk(NASLoadBenchData& data)
{
    const double placement[8] = {500000.0, 5700000.0, 0.1, 0.0, 0.0, 0.1, 500.0, 500.0};
    NASLoadBenchQuiet quiet;
    std::unique_ptr<KxDrawSheet> made;
    KxDrawSheet* sheet = nullptr;
    KxDrawDoc::LoadNASFile(QStringLiteral("Bench"), placement, nullptr, nullptr, kNASLoadBenchSystem, 4, data.tables,
                           {kNASLoadBenchFile}, data.lists, quiet, &made, &sheet);
    std::int64_t count = 0;
    for (const tagDRAWDESC* e = made ? made->GetElements() : nullptr; e; e = e->pNext)
        ++count;
    return count;
}

std::int64_t NASLoadBenchImport(NASLoadBenchData& data, NASLoadBenchTables& tables)
{
    KxDrawBase drawing;
    tables.Bind(drawing);
    NASLoadBenchQuiet quiet;
    drawing.LoadNASFile(kNASLoadBenchFile, 4, data.tables, data.chosen, quiet);
    drawing.Close();
    std::int64_t count = 0;
    for (const tagDRAWDESC* e = drawing.GetElements(); e; e = e->pNext)
        ++count;
    return count;
}

bool NASLoadBenchAgree()
{
    auto data = NASLoadBenchMake(10000);
    NASLoadBenchTables tables;
    const std::int64_t ok = NASLoadBenchOk(*data);
    const std::int64_t alone = NASLoadBenchImport(*data, tables);
    std::printf("elements: OK %lld, import alone %lld\n", static_cast<long long>(ok), static_cast<long long>(alone));
    return ok == alone && ok == 2 * 9000;
}

void BM_NASLoadOk(benchmark::State& state)
{
    auto data = NASLoadBenchMake(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(NASLoadBenchOk(*data));
    state.SetItemsProcessed(state.iterations() * 2 * state.range(0));
}
BENCHMARK(BM_NASLoadOk)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_NASLoadImportAlone(benchmark::State& state)
{
    auto data = NASLoadBenchMake(int(state.range(0)));
    NASLoadBenchTables tables;
    for (auto _ : state)
        benchmark::DoNotOptimize(NASLoadBenchImport(*data, tables));
    state.SetItemsProcessed(state.iterations() * 2 * state.range(0));
}
BENCHMARK(BM_NASLoadImportAlone)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

/// The page's classes and the user list file (in the current folder: the benchmark has no user folder).
struct NASLoadBenchPageData
{
    QStringList classes;
    KxNASLoadPage1 plan;
};

std::unique_ptr<NASLoadBenchPageData> NASLoadBenchPageMake(int count)
{
    auto data = std::make_unique<NASLoadBenchPageData>();
    QByteArray file = "[NASFileDrawPointList]\r\n";
    for (int i = 0; i < count; ++i) {
        // Rows sort by class name, so the classes come in an order the sort has to change.
        const QString name = QStringLiteral("AX_Punkt%1").arg((std::int64_t(i) * 7919) % count);
        data->classes << kNASLoadBenchSystem + u'|' + name + QStringLiteral("|5");
        file += (name + QStringLiteral("|1|3|12|1.0|0.00\r\n")).toLatin1();
    }
    QFile out(QStringLiteral("NASDrawPointLists.LDX"));
    if (out.open(QIODevice::WriteOnly)) out.write(file);
    data->plan.SetFileInfo({kNASLoadBenchFile}, -1, {kNASLoadBenchSystem + QStringLiteral("|1|0|0")},
                           kNASLoadBenchSystem, {KxRect(0.0, 0.0, 10.0, 10.0)}, {}, nullptr);
    return data;
}

/// Makes the points page's window: its rows from the classes, sorted, and the user file read into them.
int NASLoadBenchPageFill(NASLoadBenchPageData& data, kxw::Wnd& parent)
{
    KxNASLoadPage2 page;
    page.SetPlanPage(&data.plan);
    page.SetClassList(&data.classes, nullptr);
    if (!page.Create(&parent)) return -1;
    return page.GetClassList() ? page.GetClassList()->GetItemCount() : -1;
}

void BM_NASPageFill(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(folder.path());
    auto data = NASLoadBenchPageMake(int(state.range(0)));
    kxw::Wnd parent;
    parent.Create(new QWidget);
    if (NASLoadBenchPageFill(*data, parent) != int(state.range(0))) state.SkipWithError("the rows are not all there");
    for (auto _ : state)
        benchmark::DoNotOptimize(NASLoadBenchPageFill(*data, parent));
    QDir::setCurrent(previous);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_NASPageFill)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

class DrawNASLoadReporter : public KxBenchReporter
{
    void Summary() override
    {
        PrintRatio("NAS import dialog's OK of 2e5 features / the import alone (goal <= 1.2)", "BM_NASLoadOk/100000",
                   "BM_NASLoadImportAlone/100000");
        PrintRatio("NAS import dialog's OK of 2e6 features / the import alone (goal <= 1.2)", "BM_NASLoadOk/1000000",
                   "BM_NASLoadImportAlone/1000000");
        PrintRatio("NAS points page filled with 10^4 / 10^3 classes and their list file (goal <= 12)",
                   "BM_NASPageFill/10000", "BM_NASPageFill/1000");
    }
};
} // namespace

int main(int argc, char** argv)
{
    KxBenchApplication application(argc, argv);
    KxDrawRegisterResources();
    DrawNASLoadReporter reporter;
    return KxBenchMain(argc, argv, NASLoadBenchAgree, reporter);
}
