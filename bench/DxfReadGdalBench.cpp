// Reading DXF files of 10^5 and 10^6 entities (a quarter each lines, LWPOLYLINEs of three vertices with an arc,
// TEXTs and INSERTs of one block, on ten layers, R2000 as ezdxf writes it) through the import's reading loop.
// Goals: the reading loop with an empty receiver within 1.2x dxflib's own DL_Dxf::in with an empty adapter on the
// same file; the pre-scan (which converts every entity's geometry and counts it) within 2x GDAL's DXF driver
// fetching every feature of the same file (blocks not inlined), and so the drawing import of every entity kind
// (KxDrawBase::LoadDXFFile, the inserts as symbols of the block loaded beforehand); growth at most 12x per
// tenfold. The files are written once per size into a temporary folder before the first run.

#include "drawing/KxDrawBase.h"
#include "dxf/KxDXFReader.h"
#include "dxf/KxDxfDrawingImport.h"
#include "dxf/KxDxfParser.h"
#include "dxf/KxDxfPreScan.h"
#include "objects/KxLayers.h"
#include "objects/KxLineTypes.h"
#include "objects/KxSymbols.h"
#include "utilities/KxFeedback.h"

#include <benchmark/benchmark.h>
#include <dxflib/dl_creationadapter.h>
#include <dxflib/dl_dxf.h>
#include <ogrsf_frmts.h>

#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <map>
#include <random>

namespace
{
/// Writes the file of `entities` entities once; its path.
QString DxfBenchFile(std::int64_t entities)
{
    static QTemporaryDir folder;
    static std::map<std::int64_t, QString> written;
    const auto found = written.find(entities);
    if (found != written.end()) return found->second;
    const QString path = folder.filePath(QStringLiteral("bench%1.dxf").arg(entities));
    std::FILE* out = std::fopen(QFile::encodeName(path).constData(), "w");
    std::mt19937 random(7);
    std::uniform_real_distribution<double> coordinate(0.0, 10000.0);
    std::fputs("  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n  0\nENDSEC\n"
               "  0\nSECTION\n  2\nBLOCKS\n  0\nBLOCK\n  8\n0\n  2\nB1\n 70\n0\n 10\n0.0\n 20\n0.0\n 30\n0.0\n"
               "  0\nLINE\n  8\n0\n 10\n0.0\n 20\n0.0\n 11\n1.0\n 21\n1.0\n  0\nENDBLK\n  8\n0\n  0\nENDSEC\n"
               "  0\nSECTION\n  2\nENTITIES\n",
               out);
    for (std::int64_t i = 0; i < entities; ++i) {
        const double x = coordinate(random);
        const double y = coordinate(random);
        const int layer = static_cast<int>(i % 10);
        switch (i % 4) {
        case 0:
            std::fprintf(out, "  0\nLINE\n  5\n%llX\n100\nAcDbEntity\n  8\nL%d\n100\nAcDbLine\n 10\n%.4f\n 20\n%.4f\n"
                              " 30\n0.0\n 11\n%.4f\n 21\n%.4f\n 31\n0.0\n",
                         static_cast<unsigned long long>(i + 256), layer, x, y, x + 1.0, y + 2.0);
            break;
        case 1:
            std::fprintf(out, "  0\nLWPOLYLINE\n  5\n%llX\n100\nAcDbEntity\n  8\nL%d\n100\nAcDbPolyline\n 90\n3\n"
                              " 70\n0\n 10\n%.4f\n 20\n%.4f\n 42\n0.3\n 10\n%.4f\n 20\n%.4f\n 10\n%.4f\n 20\n%.4f\n",
                         static_cast<unsigned long long>(i + 256), layer, x, y, x + 1.0, y, x + 1.0, y + 1.0);
            break;
        case 2:
            std::fprintf(out, "  0\nTEXT\n  5\n%llX\n100\nAcDbEntity\n  8\nL%d\n100\nAcDbText\n 10\n%.4f\n 20\n%.4f\n"
                              " 30\n0.0\n 40\n2.0\n  1\nT%lld\n100\nAcDbText\n",
                         static_cast<unsigned long long>(i + 256), layer, x, y, static_cast<long long>(i));
            break;
        default:
            std::fprintf(out, "  0\nINSERT\n  5\n%llX\n100\nAcDbEntity\n  8\nL%d\n100\nAcDbBlockReference\n  2\nB1\n"
                              " 10\n%.4f\n 20\n%.4f\n 30\n0.0\n",
                         static_cast<unsigned long long>(i + 256), layer, x, y);
            break;
        }
    }
    std::fputs("  0\nENDSEC\n  0\nEOF\n", out);
    std::fclose(out);
    written[entities] = path;
    return path;
}

class DxfBenchReceiver : public KxDxfReceiver
{
};

class DxfBenchAdapter : public DL_CreationAdapter
{
};

void BM_ReadingLoop(benchmark::State& state)
{
    const QString path = DxfBenchFile(state.range(0));
    for (auto _ : state) {
        KxDxfParser parser;
        DxfBenchReceiver receiver;
        benchmark::DoNotOptimize(parser.Read(path, receiver, nullptr, std::string()));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_DxflibIn(benchmark::State& state)
{
    const std::string path = QFile::encodeName(DxfBenchFile(state.range(0))).toStdString();
    for (auto _ : state) {
        DL_Dxf dxf;
        DxfBenchAdapter adapter;
        benchmark::DoNotOptimize(dxf.in(path, &adapter));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_PreScan(benchmark::State& state)
{
    const QString path = DxfBenchFile(state.range(0));
    for (auto _ : state) {
        KxDxfPreScanResult result;
        benchmark::DoNotOptimize(KxDxfPreScan::Run(path, nullptr, result));
        if (result.statistics.empty()) state.SkipWithError("nothing counted");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

/// Answers every question with the first button and keeps nothing.
class DxfBenchQuiet : public KxFeedback
{
public:
    bool Progress(double) override { return true; }
    bool Progress(const QString&) override { return true; }
    std::int64_t Ask(const KxQuestion&) override { return 1; }
    void Note(const QString&, const QString&) override {}
    using KxFeedback::Ask;
};

/// The tables a drawing import fills, with the file's block loaded as symbol as the import dialog loads it.
struct DxfBenchTables
{
    explicit DxfBenchTables(const QString& path)
    {
        symbols.LoadSymbolData();
        KxDXFReader blocks(path, &symbols, 0, 1.0, QString(), 0, 0);
        blocks.AddBlock(QStringLiteral("B1"));
        blocks.Execute(quiet);
    }
    void Bind(KxDrawBase& drawing)
    {
        drawing.SetLayers(&layers);
        drawing.SetLineTypes(&lineTypes);
        drawing.SetSymbols(&symbols);
    }

    DxfBenchQuiet quiet;
    KxLayers layers{0};
    KxLineTypes lineTypes{0, &quiet};
    KxSymbols symbols{0, &quiet};
};

void BM_DrawingImport(benchmark::State& state)
{
    const QString path = DxfBenchFile(state.range(0));
    DxfBenchTables tables(path);
    KxDxfLoadOptions options;
    options.types = {kDxfLine, kDxfPolyline, kDxfText, kDxfInsert};
    for (auto _ : state) {
        KxDrawBase drawing;
        tables.Bind(drawing);
        DxfBenchQuiet progress;
        benchmark::DoNotOptimize(drawing.LoadDXFFile(path, options, progress));
        state.PauseTiming();
        std::int64_t elements = 0;
        for (const tagDRAWDESC* e = drawing.GetElements(); e; e = e->pNext)
            ++elements;
        if (elements < state.range(0)) state.SkipWithError("entities left out");
        drawing.Clear(1);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_GdalFeatures(benchmark::State& state)
{
    const std::string path = QFile::encodeName(DxfBenchFile(state.range(0))).toStdString();
    GDALAllRegister();
    CPLSetConfigOption("DXF_INLINE_BLOCKS", "FALSE");
    for (auto _ : state) {
        GDALDataset* data = static_cast<GDALDataset*>(GDALOpenEx(path.c_str(), GDAL_OF_VECTOR, nullptr, nullptr, nullptr));
        if (!data) {
            state.SkipWithError("GDAL cannot open the file");
            break;
        }
        std::int64_t features = 0;
        for (OGRLayer* layer : data->GetLayers()) {
            layer->ResetReading();
            while (OGRFeature* feature = layer->GetNextFeature()) {
                ++features;
                OGRFeature::DestroyFeature(feature);
            }
        }
        benchmark::DoNotOptimize(features);
        GDALClose(data);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
} // namespace

BENCHMARK(BM_ReadingLoop)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DxflibIn)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreScan)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawingImport)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GdalFeatures)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
