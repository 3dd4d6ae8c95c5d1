// The pre-scan of a DXF file's block names (KxDxfBlockScan), which the symbol import lists before it reads the
// blocks, against a dxflib read of the same file with an empty handler (DL_CreationAdapter) in the same run, over
// files of 10^5 and 10^6 entities. The entities all lie in blocks of a hundred lines each - the scan cannot stop
// early - and a few model-space lines follow. Before timing, both must see the same blocks. Goal: the scan within
// 1.2 dxflib reads.

#include "dxf/KxDxfBlockScan.h"

#include "KxBenchReporter.h"

#include <benchmark/benchmark.h>

#include <dxflib/dl_creationadapter.h>
#include <dxflib/dl_dxf.h>

#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cstdio>
#include <map>

namespace
{
constexpr int kLinesPerBlock = 100;

/// The group pairs of one LINE.
void Line(QByteArray& out, int k)
{
    out += "  0\nLINE\n  8\n0\n 10\n";
    out += QByteArray::number(k % 97 * 0.5);
    out += "\n 20\n";
    out += QByteArray::number(k % 89 * 0.25);
    out += "\n 30\n0.0\n 11\n";
    out += QByteArray::number(k % 83 * 0.5 + 1.0);
    out += "\n 21\n";
    out += QByteArray::number(k % 79 * 0.25 + 1.0);
    out += "\n 31\n0.0\n";
}

/// The file of `entities` block lines, written once per size.
QString File(int entities)
{
    static QTemporaryDir dir;
    static std::map<int, QString> files;
    if (const auto found = files.find(entities); found != files.end()) return found->second;
    const QString path = dir.filePath(QStringLiteral("BLOCKS%1.DXF").arg(entities));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return {};
    QByteArray out = "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1009\n  0\nENDSEC\n  0\nSECTION\n  2\nBLOCKS\n";
    for (int k = 0; k < entities; ++k) {
        if (k % kLinesPerBlock == 0)
            out += "  0\nBLOCK\n  8\n0\n  2\nB" + QByteArray::number(k / kLinesPerBlock) + "\n 70\n0\n 10\n0.0\n 20\n0.0\n";
        Line(out, k);
        if (k % kLinesPerBlock == kLinesPerBlock - 1) out += "  0\nENDBLK\n  8\n0\n";
        if (out.size() > (1 << 22)) {
            file.write(out);
            out.clear();
        }
    }
    out += "  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n";
    for (int k = 0; k < 10; ++k) Line(out, k);
    out += "  0\nENDSEC\n  0\nEOF\n";
    file.write(out);
    files[entities] = path;
    return path;
}

/// A handler that only counts the blocks.
class BlockCounter : public DL_CreationAdapter
{
public:
    void addBlock(const DL_BlockData&) override { ++blocks; }
    long long blocks = 0;
};

qsizetype Scan(const QString& path)
{
    QStringList names;
    KxDxfBlockScan::Scan(path, &names);
    return names.size();
}

void BM_BlockScan(benchmark::State& state)
{
    const QString path = File(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(Scan(path));
}

void BM_DxflibEmptyRead(benchmark::State& state)
{
    const std::string path = QFile::encodeName(File(static_cast<int>(state.range(0)))).toStdString();
    for (auto _ : state) {
        DL_CreationAdapter empty;
        DL_Dxf dxf;
        benchmark::DoNotOptimize(dxf.in(path, &empty));
    }
}

BENCHMARK(BM_BlockScan)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DxflibEmptyRead)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

class KxBlockScanReporter : public KxBenchReporter
{
protected:
    void Summary() override
    {
        for (const char* size : {"100000", "1000000"}) {
            const std::string arg = std::string("/") + size;
            PrintRatio((std::string("block pre-scan / dxflib read, ") + size + " entities (goal <= 1.2)").c_str(),
                       "BM_BlockScan" + arg, "BM_DxflibEmptyRead" + arg);
        }
    }
};

/// The scan lists every block that dxflib reports.
bool ScansAgree()
{
    for (int entities : {100000, 1000000}) {
        const QString path = File(entities);
        BlockCounter counter;
        DL_Dxf dxf;
        if (path.isEmpty() || !dxf.in(QFile::encodeName(path).toStdString(), &counter)) return false;
        const qsizetype listed = Scan(path);
        if (listed != counter.blocks || listed != entities / kLinesPerBlock) {
            std::fprintf(stderr, "%d entities: the scan lists %lld blocks, dxflib reads %lld\n", entities,
                         static_cast<long long>(listed), counter.blocks);
            return false;
        }
    }
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    KxBlockScanReporter reporter;
    return KxBenchMain(argc, argv, ScansAgree, reporter);
}
