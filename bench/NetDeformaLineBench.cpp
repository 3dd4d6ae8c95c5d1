// The deformation wizard's line and time-distance diagrams at scale: a polyline over 10^3 and 10^4 matched points in
// 5 epochs, its elevation changes drawn onto a sheet (the vertex columns, names, zero values, the epochs' change
// lines and symbols), and the time-distance diagram of the elevations of all of 10^2 and 10^3 points (each point's
// curve and legend row); beside each a bare loop that adds the same elements to an element store. Goals: at most
// 12 x per tenfold, at most 2 x the bare loop. Before timing both must make about as many elements.
// Measured (Release, one core, load ~20, medians of 3, the old diagram beside it in the same minutes): with each
// vertex's row and changes looked up once, 2.2-2.6 / 29.1-29.8 ms, growth 11.3-13.4 (the old 3.5-3.6 / 44-47 ms,
// growth 12.7-13.6), while the bare loop grows 14.6-16.7 (1.9-2.0 / 30-34 ms): what remains of the growth is the
// element store's.

#include "KxBenchReporter.h"
#include "adjust/KxNetSheetTarget.h"
#include "api/KxProject.h"
#include "deformation/KxDeformaLineDiagram.h"
#include "deformation/KxDeformaTimeDiagram.h"
#include "deformation/KxEpochSet.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "objects/KxLayers.h"
#include "points/KxPointArray.h"
#include "points/KxPointCoordTexts.h"
#include "testsupport/KxRecordingFeedback.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
class LineProject : public KxProject
{
public:
    LineProject() : m_points(std::make_unique<KxPointArray>(1 << 16, 1 << 12)) {}
    std::int64_t GetPointCount() const override { return m_points->GetCount(); }
    KxPoint3D GetPoint3D(std::int64_t) const override { return KxPoint3D(); }
    std::uint32_t GetPointValidity(std::int64_t index) const override { return m_points->GetValidity(index); }
    QString GetPointName(std::int64_t index, int stored) const override
    {
        return stored ? m_points->GetName(index) : m_points->GetName(index).trimmed();
    }
    std::int64_t GetPointIndex(const QString&, std::int64_t*) const override { return -1; }
    std::int64_t GetLineCount(int) const override { return 1; }
    std::int64_t GetLineIndex(const QString&) const override { return 0; }
    QString GetLineName(std::int64_t) const override { return QStringLiteral("Damm"); }
    int IsLineClosed(std::int64_t) const override { return 0; }
    std::int64_t GetLineVertexCount(std::int64_t) const override { return m_points->GetCount(); }
    std::int64_t GetLineVertex(std::int64_t, std::int64_t n) const override { return n; }
    int SetNotify(int) override { return 1; }
    int GetNotify() const override { return 1; }
    void RefreshView(long) override {}
    void SetModified(int, const int*, int) override {}
    int StartUndoGroup(std::int64_t, std::uint64_t) override { return 1; }
    int CloseUndoGroup() override { return 1; }
    KxUndoMemory* GetUndoMemory() override { return nullptr; }
    QString GetReferenceSystem(QString& geoid) const override
    {
        geoid.clear();
        return QString();
    }
    KxDatum* GetDatum() const override { return nullptr; }
    KxPointArray* GetPointArray() override { return m_points.get(); }
    double GetTime() const override { return m_time; }
    void SetTime(double time) override { m_time = time; }

private:
    std::unique_ptr<KxPointArray> m_points;
    double m_time = 0;
};

/// Every sheet a fresh element store with layers; the last one is kept for the count.
class Sheets : public KxNetSheetTarget
{
public:
    KxDrawBase* StartSheet(const double[8], int, unsigned, const QString&) override
    {
        layers = std::make_unique<KxLayers>(1);
        store = std::make_unique<KxDrawBase>();
        store->SetLayers(layers.get());
        return store.get();
    }
    void EndSheet() override {}
    std::int64_t Elements() const
    {
        std::int64_t n = 0;
        for (tagDRAWDESC* e = store ? store->GetElements() : nullptr; e; e = e->pNext)
            ++n;
        return n;
    }
    std::unique_ptr<KxLayers> layers;
    std::unique_ptr<KxDrawBase> store;
};

struct Epochs
{
    explicit Epochs(std::int64_t points)
    {
        for (int e = 0; e < 5; ++e) {
            projects.push_back(std::make_unique<LineProject>());
            KxPointArray& store = *projects.back()->GetPointArray();
            for (std::int64_t k = 0; k < points; ++k) {
                char16_t name[17] = {};
                const QString text = QString::number(k).rightJustified(16);
                for (int c = 0; c < 16; ++c)
                    name[c] = text.at(c).unicode();
                const double z = 100.0 - 0.001 * e * std::sin(0.01 * double(k));
                store.AddPoint(name, 7, 2.0 * double(k), 0.5 * double(k % 97), z, nullptr, nullptr, -1, nullptr, 1);
            }
        }
        std::vector<KxProject*> faces;
        std::vector<KxEpochRow> rows;
        for (std::size_t e = 0; e < projects.size(); ++e) {
            faces.push_back(projects[e].get());
            rows.push_back({true, QStringLiteral("0%1.01.2021").arg(e + 1), {}});
        }
        set = std::make_unique<KxEpochSet>(faces, feedback);
        set->BuildEpochs(rows);
        set->MatchPoints(7);
    }
    KxDeformaTimeDiagram TimeDiagram()
    {
        KxDeformaTimeDiagram::Settings settings;
        settings.title = QStringLiteral("Damm");
        settings.units = {0, 0, 6};
        return KxDeformaTimeDiagram(*set, sheets, settings);
    }
    /// Every matched row.
    std::vector<std::int64_t> Rows() const
    {
        std::vector<std::int64_t> rows;
        for (std::int64_t r = 0; r < set->GetRowCount(); ++r)
            rows.push_back(r);
        return rows;
    }
    KxDeformaLineDiagram Diagram()
    {
        KxDeformaLineDiagram::Settings settings;
        settings.title = QStringLiteral("Damm");
        settings.units = {0, 0, 6};
        return KxDeformaLineDiagram(*set, sheets, settings);
    }
    std::vector<std::unique_ptr<LineProject>> projects;
    KxRecordingFeedback feedback;
    std::unique_ptr<KxEpochSet> set;
    Sheets sheets;
};

Epochs& EpochsOf(std::int64_t points)
{
    static std::map<std::int64_t, std::unique_ptr<Epochs>> held;
    std::unique_ptr<Epochs>& epochs = held[points];
    if (!epochs) epochs = std::make_unique<Epochs>(points);
    return *epochs;
}

void BM_LineDiagram(benchmark::State& state)
{
    Epochs& epochs = EpochsOf(state.range(0));
    for (auto _ : state) {
        KxDeformaLineDiagram diagram = epochs.Diagram();
        benchmark::DoNotOptimize(diagram.Draw(0, 4));
    }
    state.counters["elements"] = static_cast<double>(epochs.sheets.Elements());
}
BENCHMARK(BM_LineDiagram)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

/// The peer: the same elements added straight to a store, positions from a plain loop over the points.
std::int64_t BareLoop(Epochs& epochs, Sheets& sheets)
{
    const double placement[8] = {};
    KxDrawBase& store = *sheets.StartSheet(placement, 1, 3, QString());
    store.SetLayer(QStringLiteral("FRAME"), 0);
    const std::int64_t n = epochs.set->GetRowCount();
    KxProject& current = *epochs.projects[0];
    KxPointArray& first = *current.GetPointArray();
    for (std::int64_t k = 0; k < n; ++k) {
        const double x = 1 + 0.2 * double(k);
        store.AddToLine(x, 6, 0);
        store.AddToLine(x, 9, 1);
        store.AddText(x, 5, 0.18, current.GetPointName(k, 0), -90);
        double at[3] = {};
        first.GetPoint(k, &at[0], &at[1], &at[2]);
        store.AddText(x, 4, 0.18, KxPointCoordTexts::FormatZ(at[2], 4, 0, u'.', 0), -90);
    }
    for (std::size_t e = 0; e < epochs.projects.size(); ++e) {
        store.SetLayer(QStringLiteral("E%1").arg(e), 0);
        KxPointArray& points = *epochs.projects[e]->GetPointArray();
        double lastY = 0;
        for (std::int64_t k = 0; k < n; ++k) {
            double at[3] = {};
            points.GetPoint(k, &at[0], &at[1], &at[2]);
            const double x = 1 + 0.2 * double(k);
            const double y = 8 + (at[2] - 100) * 100;
            if (k > 0) {
                store.SetOldPen(58);
                store.AddToLine(x - 0.2, lastY, 0);
                store.AddToLine(x, y, 1);
                store.SetOldPen(28);
            }
            const QString label = current.GetPointName(k, 0);
            store.AddSymbol(1, x, y, 0.1, 0, 0, &label);
            lastY = y;
        }
    }
    store.AddNewPolyLine();
    return sheets.Elements();
}

/// Times a bare loop over the epochs of the benchmark's size and counts the elements it made.
void TimeBareLoop(benchmark::State& state, std::int64_t (*loop)(Epochs&, Sheets&))
{
    Epochs& epochs = EpochsOf(state.range(0));
    Sheets sheets;
    for (auto _ : state)
        benchmark::DoNotOptimize(loop(epochs, sheets));
    state.counters["elements"] = static_cast<double>(sheets.Elements());
}

void BM_BareElementLoop(benchmark::State& state)
{
    TimeBareLoop(state, BareLoop);
}
BENCHMARK(BM_BareElementLoop)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_TimeDistDiagram(benchmark::State& state)
{
    Epochs& epochs = EpochsOf(state.range(0));
    const std::vector<std::int64_t> rows = epochs.Rows();
    for (auto _ : state) {
        KxDeformaTimeDiagram diagram = epochs.TimeDiagram();
        benchmark::DoNotOptimize(diagram.DrawTimeDistDiagram(rows, 4));
    }
    state.counters["elements"] = static_cast<double>(epochs.sheets.Elements());
}
BENCHMARK(BM_TimeDistDiagram)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

/// The peer of the time-distance diagram: each point's curve (a symbol per epoch, a leg between epochs) on its own
/// layer and its legend row (name, zero value, symbol and line sample), positions from a plain loop.
std::int64_t BareTimeLoop(Epochs& epochs, Sheets& sheets)
{
    const double placement[8] = {};
    KxDrawBase& store = *sheets.StartSheet(placement, 1, 3, QString());
    const std::int64_t n = epochs.set->GetRowCount();
    KxProject& current = *epochs.projects[0];
    double legendY = 0.5 * double(n);
    for (std::int64_t k = 0; k < n; ++k) {
        const QString name = current.GetPointName(k, 0);
        store.SetLayer(name, 0);
        double lastX = 0;
        double lastY = 0;
        for (std::size_t e = 0; e < epochs.projects.size(); ++e) {
            double at[3] = {};
            epochs.projects[e]->GetPointArray()->GetPoint(k, &at[0], &at[1], &at[2]);
            const double x = 1 + 4.0 * double(e);
            const double y = 8 + (at[2] - 100) * 100;
            store.AddSymbol(1, x, y, 0.1, 0);
            if (e > 0) {
                store.AddToLine(lastX, lastY, 0);
                store.AddToLine(x, y, 1);
            }
            lastX = x;
            lastY = y;
        }
        double first[3] = {};
        current.GetPointArray()->GetPoint(k, &first[0], &first[1], &first[2]);
        store.AddText(6, legendY, 0.18, KxPointCoordTexts::FormatZ(first[2], 4, 0, u'.', 0) + QStringLiteral(" (m)"));
        store.AddText(1, legendY, 0.18, name);
        store.AddSymbol(1, 4.25, legendY, 0.1, 0);
        store.AddToLine(4.5, legendY, 0);
        store.AddToLine(5.75, legendY, 1);
        legendY -= 0.5;
    }
    store.AddNewPolyLine();
    return sheets.Elements();
}

void BM_BareTimeLoop(benchmark::State& state)
{
    TimeBareLoop(state, BareTimeLoop);
}
BENCHMARK(BM_BareTimeLoop)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

/// Whether the diagram made at least as many elements as the bare loop and at most the allowance more.
bool Agree(const char* what, std::int64_t ours, std::int64_t bare, std::int64_t allowance)
{
    if (ours >= bare && ours <= bare + allowance) return true;
    std::fprintf(stderr, "the %s made %lld elements, the bare loop %lld\n", what, static_cast<long long>(ours),
                 static_cast<long long>(bare));
    return false;
}

bool TimeDiagramAgrees()
{
    Epochs& epochs = EpochsOf(1000);
    KxDeformaTimeDiagram diagram = epochs.TimeDiagram();
    if (!diagram.DrawTimeDistDiagram(epochs.Rows(), 4)) return false;
    const std::int64_t ours = epochs.sheets.Elements();
    Sheets sheets;
    // The diagram adds its frame, header, axes and the epochs' lines: a few hundred elements more.
    return Agree("time-distance diagram", ours, BareTimeLoop(epochs, sheets), 400);
}

bool PeersAgree()
{
    Epochs& epochs = EpochsOf(1000);
    KxDeformaLineDiagram diagram = epochs.Diagram();
    if (!diagram.Draw(0, 4)) return false;
    const std::int64_t ours = epochs.sheets.Elements();
    Sheets sheets;
    const std::int64_t bare = BareLoop(epochs, sheets);
    // The diagram adds its frame, header and legend: a few dozen elements more.
    return Agree("line diagram", ours, bare, 100) && TimeDiagramAgrees();
}

class Reporter : public KxBenchReporter
{
    void Summary() override
    {
        PrintRatio("line diagram, 10^4 / 10^3 vertices", "BM_LineDiagram/10000", "BM_LineDiagram/1000");
        for (const char* n : {"1000", "10000"})
            PrintRatio((std::string("line diagram / bare element loop, ") + n).c_str(),
                       std::string("BM_LineDiagram/") + n, std::string("BM_BareElementLoop/") + n);
        PrintRatio("time-distance diagram, 10^3 / 10^2 rows", "BM_TimeDistDiagram/1000", "BM_TimeDistDiagram/100");
        for (const char* n : {"100", "1000"})
            PrintRatio((std::string("time-distance diagram / bare element loop, ") + n).c_str(),
                       std::string("BM_TimeDistDiagram/") + n, std::string("BM_BareTimeLoop/") + n);
    }
};
} // namespace

int main(int argc, char** argv)
{
    Reporter reporter;
    return KxBenchMain(argc, argv, PeersAgree, reporter);
}
