// Reading DXF files of 10^5 and 10^6 POINTs on ten layers as a coordinate file of blocks as points (type 14, in
// batch use): the layer scan, the import into the file's store, the merge of the points lying on each other
// (every tenth point has a twin 0.4 mm beside it) and every record read. Goal: growth at most 12x per tenfold.
// The peer in the same run is dxflib's own DL_Dxf::in with an empty adapter on the same file. The files are
// written once per size into a temporary folder before the first run.

#include "points/KxPointArray.h"
#include "stdfile/KxDxfFile.h"
#include "utilities/KxFeedback.h"

#include <benchmark/benchmark.h>
#include <dxflib/dl_creationadapter.h>
#include <dxflib/dl_dxf.h>

#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <map>
#include <random>

namespace
{
/// Writes the file of `points` POINTs once; its path.
QString DxfCoordinateBenchFile(std::int64_t points)
{
    static QTemporaryDir folder;
    static std::map<std::int64_t, QString> written;
    const auto found = written.find(points);
    if (found != written.end())
        return found->second;
    const QString path = folder.filePath(QStringLiteral("points%1.dxf").arg(points));
    std::FILE* out = std::fopen(QFile::encodeName(path).constData(), "w");
    std::mt19937 random(11);
    std::uniform_real_distribution<double> coordinate(0.0, 10000.0);
    std::fputs("  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n", out);
    double x = 0.0, y = 0.0;
    for (std::int64_t i = 0; i < points; ++i) {
        if (i % 10 == 9) {
            x += 0.0004;
        } else {
            x = coordinate(random);
            y = coordinate(random);
        }
        std::fprintf(out, "  0\nPOINT\n  5\n%llX\n100\nAcDbEntity\n  8\nL%d\n100\nAcDbPoint\n 10\n%.4f\n 20\n%.4f\n"
                          " 30\n%.3f\n",
                     static_cast<unsigned long long>(i + 256), static_cast<int>(i % 10), x, y, (i % 3) * 1.5);
    }
    std::fputs("  0\nENDSEC\n  0\nEOF\n", out);
    std::fclose(out);
    written[points] = path;
    return path;
}

class DxfCoordinateBenchAdapter : public DL_CreationAdapter
{
};

void BM_CoordinateFileRead(benchmark::State& state)
{
    const QString path = DxfCoordinateBenchFile(state.range(0));
    for (auto _ : state) {
        KxSilentFeedback feedback;
        KxDxfFile file(nullptr, KxDxfFile::kPointType, nullptr, 3);
        file.SetFeedback(&feedback);
        file.SetShowDialog(0);
        if (file.Open(path, 1) != 1) {
            state.SkipWithError("not read");
            return;
        }
        double x = 0.0, y = 0.0, z = 0.0, sum = 0.0;
        std::int64_t record = 1;
        while (file.Read(nullptr, nullptr, record, &x, &y, &z, nullptr, nullptr) >= 0) {
            sum += x;
            ++record;
        }
        benchmark::DoNotOptimize(sum);
        if (record - 1 != state.range(0))
            state.SkipWithError("records missing");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_DxflibInPoints(benchmark::State& state)
{
    const std::string path = QFile::encodeName(DxfCoordinateBenchFile(state.range(0))).toStdString();
    for (auto _ : state) {
        DL_Dxf dxf;
        DxfCoordinateBenchAdapter adapter;
        benchmark::DoNotOptimize(dxf.in(path, &adapter));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
} // namespace

BENCHMARK(BM_CoordinateFileRead)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DxflibInPoints)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
