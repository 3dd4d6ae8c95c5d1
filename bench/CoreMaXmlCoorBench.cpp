// Loading MAXML coordinate files of 10^5 and 10^6 design points: the file opened in batch use and every record
// read into a point store, as the project's loader does.
//
// The load is timed against a peer in the same run: a bare QXmlStreamReader pass over the same file that takes
// each point's id, name, north, east and height and makes the same point-store appends. Before timing both load
// a small file of the same make-up and must append the same points. The program prints the load / peer ratio
// (goal: at most 2) and the growth per tenfold (goal: at most 12).

#include "KxBenchReporter.h"

#include "points/KxPointArray.h"
#include "stdfile/KxMaXMLFile.h"
#include "utilities/KxFeedback.h"

#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <benchmark/benchmark.h>

#include <cstdio>

namespace
{
QTemporaryDir& CoreMaXmlCoorFolder()
{
    static QTemporaryDir folder;
    return folder;
}

/// Plan entities of `points` design points on a grid.
QString CoreMaXmlCoorFile(std::int64_t points)
{
    const QString path = CoreMaXmlCoorFolder().filePath(QStringLiteral("plan-%1.mxl").arg(points));
    if (QFile::exists(path))
        return path;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return path;
    QByteArray block("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tps:MAXML xmlns:tps=\"http://www.topcon.com/maxml\">\n"
                     "<tps:PlanEntities>\n");
    for (std::int64_t n = 0; n < points; ++n) {
        const QByteArray id = QByteArray::number(n);
        block += "<tps:DesignPoint id=\"" + id + "\"><tps:Station><tps:Name>P" + id
                 + "</tps:Name><tps:Position><tps:NEH><tps:North>" + QByteArray::number(5000.0 + (n / 1000) * 0.5, 'f', 3)
                 + "</tps:North><tps:East>" + QByteArray::number(3000.0 + (n % 1000) * 0.5, 'f', 3)
                 + "</tps:East><tps:Height>" + QByteArray::number(100.0 + (n % 37) * 0.01, 'f', 3)
                 + "</tps:Height></tps:NEH></tps:Position></tps:Station></tps:DesignPoint>\n";
        if (block.size() > (1 << 20)) {
            file.write(block);
            block.clear();
        }
    }
    block += "</tps:PlanEntities>\n</tps:MAXML>\n";
    file.write(block);
    return path;
}

/// Appends one point to the store as the loader does: the name right-aligned in 16 characters.
void CoreMaXmlCoorAppend(KxPointArray& store, const QString& name, double east, double north, double height,
                         std::uint32_t validity)
{
    const QString field = name.left(16).rightJustified(16, u' ');
    char16_t buffer[17] = {};
    std::copy(field.utf16(), field.utf16() + 16, buffer);
    store.AddPoint(buffer, east, north, height, validity, nullptr, nullptr);
}

/// The file loaded: opened in batch use, every record into the store; the points appended.
std::int64_t CoreMaXmlCoorLoad(const QString& path)
{
    KxMaXMLFile file(KxMaXMLFile::kPointType, nullptr, 0);
    file.SetFeedback(&KxFeedback::Silent());
    file.SetShowDialog(0);
    if (!file.Open(path, 1))
        return 0;
    KxPointArray store(1000, 0);
    store.InitFastLoad();
    char16_t name[17] = {};
    std::uint32_t validity = 0;
    double x = 0.0, y = 0.0, z = 0.0;
    for (std::int64_t n = 1; file.Read(name, &validity, n, &x, &y, &z, nullptr, nullptr) >= 0; ++n)
        store.AddPoint(name, x, y, z, validity, nullptr, nullptr);
    file.Close();
    return store.GetCount();
}

/// The peer: Qt's reader over the same file, the same appends; the points appended.
std::int64_t CoreMaXmlCoorPeer(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    KxPointArray store(1000, 0);
    store.InitFastLoad();
    QXmlStreamReader xml(&file);
    QString name;
    double east = 0.0, north = 0.0, height = 0.0;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement && xml.qualifiedName() == QLatin1String("tps:DesignPoint")) {
            CoreMaXmlCoorAppend(store, name, east, north, height, 7);
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        const QStringView tag = xml.qualifiedName();
        if (tag == QLatin1String("tps:Name"))
            name = xml.readElementText().trimmed();
        else if (tag == QLatin1String("tps:North"))
            north = xml.readElementText().toDouble();
        else if (tag == QLatin1String("tps:East"))
            east = xml.readElementText().toDouble();
        else if (tag == QLatin1String("tps:Height"))
            height = xml.readElementText().toDouble();
    }
    return store.GetCount();
}

bool CoreMaXmlCoorAgree()
{
    const QString path = CoreMaXmlCoorFile(2000);
    const std::int64_t ours = CoreMaXmlCoorLoad(path);
    const std::int64_t peer = CoreMaXmlCoorPeer(path);
    if (ours != peer || ours != 2000) {
        std::fprintf(stderr, "points %lld / %lld\n", static_cast<long long>(ours), static_cast<long long>(peer));
        return false;
    }
    return true;
}

void BM_MaXmlCoorLoad(benchmark::State& state)
{
    const QString path = CoreMaXmlCoorFile(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(CoreMaXmlCoorLoad(path));
}
BENCHMARK(BM_MaXmlCoorLoad)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_MaXmlCoorPeer(benchmark::State& state)
{
    const QString path = CoreMaXmlCoorFile(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(CoreMaXmlCoorPeer(path));
}
BENCHMARK(BM_MaXmlCoorPeer)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

class CoreMaXmlCoorReporter : public KxBenchReporter
{
    void Summary() override
    {
        for (const char* size : {"100000", "1000000"})
            PrintRatio((std::string("load / peer at ") + size).c_str(),
                       std::string("BM_MaXmlCoorLoad/") + size + "/iterations:1",
                       std::string("BM_MaXmlCoorPeer/") + size + "/iterations:1");
        PrintRatio("load growth per tenfold", "BM_MaXmlCoorLoad/1000000/iterations:1",
                   "BM_MaXmlCoorLoad/100000/iterations:1");
    }
};
} // namespace

int main(int argc, char** argv)
{
    CoreMaXmlCoorReporter reporter;
    return KxBenchMain(argc, argv, CoreMaXmlCoorAgree, reporter);
}
