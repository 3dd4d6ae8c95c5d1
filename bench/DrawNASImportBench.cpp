// The NAS drawing import (KxDrawBase::LoadNASFile) of 10^5 point features and 10^5 line features of 4 vertices,
// spread over 200 point classes and 200 line classes with a mapping row each, the points with a Vermarkungsart that
// has an accuracy row. The peer draws the same elements straight through the drawing primitives (layer, pen,
// symbol or vertices per feature, the object information built as the import builds it) with the rows already
// resolved: what drawing the features costs without any mapping. Before timing both are checked to give the same
// elements. The program prints the import/primitives ratio (goal: at most 2). On one core (Release, medians of 3):
// import 143 to 153 ms, primitives 111 to 113 ms (1.29 to 1.35); before the import read its rows' looks once per
// run, 285 against 118 ms (2.41).

#include "app/KxCoreServices.h"
#include "drawing/KxDrawBase.h"
#include "nas/KxDrawNASImport.h"
#include "nas/KxNASRecords.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "objects/KxLineTypes.h"
#include "objects/KxSymbols.h"
#include "utilities/KxFeedback.h"

#include "KxBenchReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace
{
constexpr int kNASBenchFeatures = 100000;
constexpr int kNASBenchClasses = 200;
constexpr int kNASBenchVertices = 4;
const QString kNASBenchFile = QStringLiteral("bench.xml");

/// Answers every question of the tables with the first button and keeps nothing.
class NASBenchQuiet : public KxFeedback
{
public:
    bool Progress(double) override { return true; }
    bool Progress(const QString&) override { return true; }
    std::int64_t Ask(const KxQuestion&) override { return 1; }
    void Note(const QString&, const QString&) override {}
    using KxFeedback::Ask;
};

QString NASBenchPointClass(int i)
{
    return QStringLiteral("AX_Punkt%1").arg(i % kNASBenchClasses);
}

QString NASBenchLineClass(int i)
{
    return QStringLiteral("AX_Linie%1").arg(i % kNASBenchClasses);
}

struct NASBenchData
{
    KxNASImportTables tables;
    KxNASFeatureLists lists;
};

std::unique_ptr<NASBenchData> NASBenchMake()
{
    auto data = std::make_unique<NASBenchData>();
    data->tables.objectTypes = KxCoreServices::Get().GetObjectTypes();
    for (int c = 0; c < kNASBenchClasses; ++c) {
        data->tables.pointClasses.append(NASBenchPointClass(c) + QStringLiteral("|255|GP|10|0"));
        data->tables.lineClasses.append(NASBenchLineClass(c) + QStringLiteral("|65280|1|2|0|Keines|1|0"));
    }
    data->tables.accuracyRows = {QStringLiteral("V1000|1|GS|0|0")};
    data->tables.pointOrder = QStringLiteral("V");
    for (int i = 0; i < kNASBenchFeatures; ++i) {
        auto point = std::make_unique<tagNASPOINT>();
        point->m_Class = NASBenchPointClass(i);
        point->m_Name = QString::number(i);
        point->m_FileName = kNASBenchFile;
        point->m_Marking = QStringLiteral("1000");
        const std::int64_t spread = i;
        point->m_X = static_cast<double>((spread * 7919) % 500000) * 0.01;
        point->m_Y = static_cast<double>((spread * 104729) % 499979) * 0.01;
        data->lists.points.push_back(std::move(point));
    }
    for (int i = 0; i < kNASBenchFeatures; ++i) {
        auto line = std::make_unique<tagNASLINE>();
        line->m_Class = NASBenchLineClass(i);
        line->m_Name = QString::number(i);
        line->m_FileName = kNASBenchFile;
        for (int k = 0; k < kNASBenchVertices; ++k) {
            line->m_Vertices.push_back(
                data->lists.points[static_cast<std::size_t>((i + 37 * k) % kNASBenchFeatures)].get());
            line->m_VertexKinds.append(QStringLiteral("gml:LineStringSegment"));
        }
        data->lists.lines.push_back(std::move(line));
    }
    return data;
}

/// The tables of one drawing, kept over the runs.
struct NASBenchTables
{
    NASBenchQuiet quiet;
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

void NASBenchImport(NASBenchData& data, NASBenchTables& tables, KxDrawBase& drawing)
{
    tables.Bind(drawing);
    NASBenchQuiet progress;
    drawing.LoadNASFile(kNASBenchFile, 4, data.tables, data.lists, progress);
    drawing.Close();
}

/// The same elements through the primitives, the rows resolved beforehand.
void NASBenchPrimitives(const NASBenchData& data, NASBenchTables& tables, KxDrawBase& drawing)
{
    tables.Bind(drawing);
    const std::uint32_t linePen = KxLayer::ComposeWeightColor(65280, 0, 2, 0, 1);
    const std::uint32_t pointPen = KxLayer::ComposeWeightColor(255, 0, 0, 1, 1);
    for (const auto& line : data.lists.lines) {
        drawing.SetLayer(line->m_Class, KxDrawBase::kLayerDefault);
        drawing.SetLineStyle(QStringLiteral("1"), 1.0);
        drawing.SetPattern(nullptr, 1.0, 0.0, 0);
        drawing.SetPen(linePen);
        const QString info = line->m_Class + u'|' + line->m_Acquisition + u'|' + line->m_Functions;
        for (std::size_t k = 0; k < line->m_Vertices.size(); ++k)
            drawing.AddToLine(line->m_Vertices[k]->m_X, line->m_Vertices[k]->m_Y, k ? 1 : 0, 0.0, 0.0, 0.0,
                              k ? nullptr : &line->m_Name, k ? nullptr : &info);
    }
    for (const auto& point : data.lists.points) {
        const QString code = point->m_Class + QStringLiteral("_V1000");
        drawing.SetLayer(code, KxDrawBase::kLayerDefault);
        drawing.SetPen(pointPen);
        const QString info = code + u'|' + point->m_Kind + u'|' + point->m_AccuracyLevel + u'|' + point->m_Trust +
                             u'|' + point->m_Origin + u'|' + point->m_Reliability + u'|' + point->m_Marking;
        drawing.AddSymbol(QStringLiteral("GS"), point->m_X, point->m_Y, 1.0, 0.0, 0.0, &point->m_Name, &info);
    }
    drawing.Close();
}

bool NASBenchAgree()
{
    auto data = NASBenchMake();
    NASBenchTables ourTables, peerTables;
    KxDrawBase ours, peer;
    NASBenchImport(*data, ourTables, ours);
    NASBenchPrimitives(*data, peerTables, peer);
    std::int64_t count = 0;
    const tagDRAWDESC* b = peer.GetElements();
    for (const tagDRAWDESC* a = ours.GetElements(); a || b; a = a->pNext, b = b->pNext, ++count) {
        if (!a || !b || a->nType != b->nType || a->dwPen != b->dwPen || a->pLayer->GetName() != b->pLayer->GetName() ||
            QString::fromUtf16(KxDrawBase::GetPointersOfElement(const_cast<tagDRAWDESC*>(a), nullptr)) !=
                QString::fromUtf16(KxDrawBase::GetPointersOfElement(const_cast<tagDRAWDESC*>(b), nullptr))) {
            std::printf("import and primitives differ at element %lld\n", static_cast<long long>(count));
            return false;
        }
    }
    std::printf("elements: %lld\n", static_cast<long long>(count));
    return count == 2 * kNASBenchFeatures;
}

void BM_NASImport(benchmark::State& state)
{
    auto data = NASBenchMake();
    NASBenchTables tables;
    for (auto _ : state) {
        KxDrawBase drawing;
        NASBenchImport(*data, tables, drawing);
    }
    state.SetItemsProcessed(state.iterations() * 2 * kNASBenchFeatures);
}
BENCHMARK(BM_NASImport)->Unit(benchmark::kMillisecond);

void BM_NASPrimitives(benchmark::State& state)
{
    const auto data = NASBenchMake();
    NASBenchTables tables;
    for (auto _ : state) {
        KxDrawBase drawing;
        NASBenchPrimitives(*data, tables, drawing);
    }
    state.SetItemsProcessed(state.iterations() * 2 * kNASBenchFeatures);
}
BENCHMARK(BM_NASPrimitives)->Unit(benchmark::kMillisecond);

class DrawNASImportReporter : public KxBenchReporter
{
    void Summary() override
    {
        PrintRatio("NAS import of 2e5 features, import / primitives (goal <= 2)", "BM_NASImport", "BM_NASPrimitives");
    }
};
} // namespace

int main(int argc, char** argv)
{
    DrawNASImportReporter reporter;
    return KxBenchMain(argc, argv, NASBenchAgree, reporter);
}
