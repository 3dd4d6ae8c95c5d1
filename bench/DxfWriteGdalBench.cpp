// Writing a drawing of 10^5 and 10^6 entities (half two-vertex lines, half one-line texts, on ten layers) to DXF 2004
// through the export run of KxDXFWriter, against GDAL's DXF driver writing the same lines and texts (text labels of
// points) in the same run. Goals: the run within 1.0x GDAL's driver; growth at most 12x per tenfold. The sheets are
// built once per size before the first run; the files go into a temporary folder and are overwritten by each run.

#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "dxf/KxDXFWriter.h"
#include "objects/KxLayer.h"

#include <benchmark/benchmark.h>
#include <ogrsf_frmts.h>

#include <QFile>
#include <QTemporaryDir>

#include <array>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace
{
constexpr int kDxfWriteBenchLayers = 10;

/// A plan of one map unit per plan unit, whose elements it frees.
class DxfWriteBenchSheet : public KxDrawBase
{
public:
    DxfWriteBenchSheet()
    {
        m_bStarted = 1;
        const double plain[6] = {0.0, 0.0, 1.0, 0.0, 0.0, 1.0};
        SetTransParams(plain);
    }
    ~DxfWriteBenchSheet() override { Clear(1); }
};

/// The drawing of one size: the lines' end points and the texts' positions, and the sheet that holds them.
struct DxfWriteBenchDrawing
{
    std::vector<std::unique_ptr<KxLayer>> layers;
    std::vector<std::array<double, 4>> lines;
    std::vector<std::array<double, 2>> texts;
    DxfWriteBenchSheet sheet;
};

DxfWriteBenchDrawing& DxfWriteBenchMake(std::int64_t entities)
{
    static std::map<std::int64_t, std::unique_ptr<DxfWriteBenchDrawing>> made;
    auto& drawing = made[entities];
    if (drawing) return *drawing;
    drawing = std::make_unique<DxfWriteBenchDrawing>();
    for (int k = 0; k < kDxfWriteBenchLayers; ++k)
        drawing->layers.push_back(std::make_unique<KxLayer>(QStringLiteral("Layer %1").arg(k), KxLayer::kPlain));
    std::mt19937_64 random(231);
    std::uniform_real_distribution<double> place(0.0, 10000.0);
    for (std::int64_t i = 0; i < entities; ++i) {
        KxLayer* layer = drawing->layers[static_cast<std::size_t>(i % kDxfWriteBenchLayers)].get();
        const double x = place(random);
        const double y = place(random);
        tagDRAWDESC* e = nullptr;
        if (i % 2 == 0) {
            drawing->lines.push_back({x, y, x + 5.0, y + 3.0});
            e = KxDrawBase::AllocElement(kDrawPolyline, 2);
            KxDrawBase::SetVertexCount(e, 2);
            double* d = KxDrawDesc::Slots(e);
            d[0] = x;
            d[1] = y;
            d[4] = x + 5.0;
            d[5] = y + 3.0;
            d[KxDrawDesc::LineFactorSlot(2)] = 1.0;
        } else {
            drawing->texts.push_back({x, y});
            const QString text = QStringLiteral("Text %1").arg(i);
            e = KxDrawBase::AllocElement(kDrawText, text.size());
            e->nInfo = 11;
            double* d = KxDrawDesc::Slots(e);
            d[0] = x;
            d[1] = y;
            d[KxDrawDesc::kTextHeight] = 2.0;
            d[KxDrawDesc::kTextWidth] = 1.0;
            d[KxDrawDesc::kTextSlant] = 75.0;
            char16_t* target = KxDrawDesc::TextAt(e, KxDrawDesc::kTextSlots);
            for (qsizetype c = 0; c < text.size(); ++c)
                target[c] = text[c].unicode();
        }
        e->pLayer = layer;
        e->dwPen = KxLayer::GetPenOfLayer();
        drawing->sheet.AddElement(e, 0);
    }
    return *drawing;
}

QString DxfWriteBenchPath(const char* name)
{
    static QTemporaryDir folder;
    return folder.filePath(QLatin1String(name));
}

void BM_WriterRun(benchmark::State& state)
{
    DxfWriteBenchDrawing& drawing = DxfWriteBenchMake(state.range(0));
    const QString path = DxfWriteBenchPath("writer.dxf");
    for (auto _ : state) {
        KxDXFWriter writer(path, {&drawing.sheet}, 1, 0);
        writer.SetPolyProperties(KxDXFWriter::kPolyline2D, 0);
        benchmark::DoNotOptimize(writer.Execute(nullptr, nullptr));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_GdalDxfWrite(benchmark::State& state)
{
    DxfWriteBenchDrawing& drawing = DxfWriteBenchMake(state.range(0));
    const std::string path = QFile::encodeName(DxfWriteBenchPath("gdal.dxf")).toStdString();
    GDALAllRegister();
    GDALDriver* driver = GetGDALDriverManager()->GetDriverByName("DXF");
    if (!driver) {
        state.SkipWithError("GDAL has no DXF driver");
        return;
    }
    std::vector<std::string> names;
    for (const auto& layer : drawing.layers)
        names.push_back(layer->GetName().toStdString());
    for (auto _ : state) {
        GDALDataset* data = driver->Create(path.c_str(), 0, 0, 0, GDT_Unknown, nullptr);
        OGRLayer* layer = data->CreateLayer("entities", nullptr, wkbUnknown, nullptr);
        std::size_t line = 0;
        std::size_t text = 0;
        for (std::int64_t i = 0; i < state.range(0); ++i) {
            OGRFeature feature(layer->GetLayerDefn());
            feature.SetField("Layer", names[static_cast<std::size_t>(i % kDxfWriteBenchLayers)].c_str());
            if (i % 2 == 0) {
                const auto& l = drawing.lines[line++];
                OGRLineString geometry;
                geometry.addPoint(l[0], l[1]);
                geometry.addPoint(l[2], l[3]);
                feature.SetGeometry(&geometry);
            } else {
                const auto& t = drawing.texts[text];
                const std::string style = "LABEL(f:\"Arial\",t:\"Text " + std::to_string(i) + "\",s:2g,a:0)";
                ++text;
                OGRPoint geometry(t[0], t[1]);
                feature.SetGeometry(&geometry);
                feature.SetStyleString(style.c_str());
            }
            layer->CreateFeature(&feature);
        }
        GDALClose(data);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
} // namespace

BENCHMARK(BM_WriterRun)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GdalDxfWrite)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
