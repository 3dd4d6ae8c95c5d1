// The JobXML coordinate load at 10^5 and 10^6 Reductions points, each with a field-book record of the same ID
// that carries a feature attribute (so every point gets its field-book features through the index by ID).
//
// The load (KxJobXMLFile::Open: the field-book scan, the reductions and the preload into a point store in its
// fast-load mode) is timed against a peer in the same run: a bare QXmlStreamReader pass over the same file that
// appends the same Reductions points to a KxPointArray in fast-load mode. Before timing both read a small file of
// the same make-up and must find the same number of points. The program prints the load / peer ratio (goal: at
// most 2) and the growth per tenfold of the load (goal: at most 12).

#include "points/KxPointArray.h"
#include "stdfile/KxJobXMLFile.h"
#include "utilities/KxFeedback.h"

#include "KxBenchReporter.h"

#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <benchmark/benchmark.h>

#include <cstdio>

namespace
{
QTemporaryDir& JobXmlBenchFolder()
{
    static QTemporaryDir folder;
    return folder;
}

QByteArray JobXmlBenchGrid(std::int64_t n)
{
    return "<Grid><North>" + QByteArray::number(5805000.0 + static_cast<double>(n / 1000) * 1.25, 'f', 4) +
           "</North><East>" + QByteArray::number(3512000.0 + static_cast<double>(n % 1000) * 1.25, 'f', 4) +
           "</East><Elevation>100.0000</Elevation></Grid>";
}

/// A job of `points` field-book records with a feature and as many reduced points of the same IDs.
QString JobXmlBenchFile(std::int64_t points)
{
    const QString path = JobXmlBenchFolder().filePath(QStringLiteral("job-%1.jxl").arg(points));
    if (QFile::exists(path))
        return path;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return path;
    QByteArray block("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<JOBFile version=\"5.3\">\n  <FieldBook>\n");
    const auto flush = [&] {
        if (block.size() > (1 << 20)) {
            file.write(block);
            block.clear();
        }
    };
    for (std::int64_t n = 1; n <= points; ++n) {
        const QByteArray id = QByteArray::number(static_cast<qlonglong>(n), 16).rightJustified(8, '0');
        block += "    <PointRecord ID=\"" + id + "\" TimeStamp=\"2019-03-21T14:05:33\"><Name>" + QByteArray::number(n) +
                 "</Name><Code>MP</Code>" + JobXmlBenchGrid(n) +
                 "<Features><Feature Name=\"Baum\"><Attribute><Name>Art</Name><Value>Eiche</Value></Attribute>"
                 "</Feature></Features></PointRecord>\n";
        flush();
    }
    block += "  </FieldBook>\n  <Reductions>\n";
    for (std::int64_t n = 1; n <= points; ++n) {
        const QByteArray id = QByteArray::number(static_cast<qlonglong>(n), 16).rightJustified(8, '0');
        block += "    <Point ID=\"" + id + "\"><Name>" + QByteArray::number(n) + "</Name><Code>MP</Code>" +
                 JobXmlBenchGrid(n) + "</Point>\n";
        flush();
    }
    block += "  </Reductions>\n</JOBFile>\n";
    file.write(block);
    return path;
}

std::int64_t JobXmlBenchLoad(const QString& path)
{
    KxJobXMLFile file(KxJobXMLFile::kPointType, nullptr);
    file.SetShowDialog(0);
    file.SetFeedback(&KxFeedback::Silent());
    if (!file.Open(path, 1) || !file.GetPreloadedPoints())
        return 0;
    return file.GetPreloadedPoints()->GetCount();
}

/// The peer: Qt's reader over the same file, the Reductions points appended in fast-load mode.
std::int64_t JobXmlBenchPeer(const QString& path)
{
    KxPointArray points(1000, 0);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    QXmlStreamReader xml(&file);
    points.InitFastLoad();
    bool reductions = false;
    QString name;
    double values[3] = {};
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement && reductions && xml.name() == QLatin1String("Point")) {
            const QString padded = name.rightJustified(16, u' ');
            points.AddPoint(reinterpret_cast<const char16_t*>(padded.utf16()), values[1], values[0], values[2], 7,
                            nullptr, nullptr);
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        const QStringView element = xml.name();
        if (element == QLatin1String("Reductions"))
            reductions = true;
        else if (reductions && element == QLatin1String("Name"))
            name = xml.readElementText();
        else if (reductions && element == QLatin1String("North"))
            values[0] = xml.readElementText().toDouble();
        else if (reductions && element == QLatin1String("East"))
            values[1] = xml.readElementText().toDouble();
        else if (reductions && element == QLatin1String("Elevation"))
            values[2] = xml.readElementText().toDouble();
    }
    points.FinishFastLoad(KxFeedback::Silent());
    return points.GetCount();
}

bool JobXmlBenchAgree()
{
    const QString path = JobXmlBenchFile(2000);
    const std::int64_t ours = JobXmlBenchLoad(path);
    const std::int64_t peer = JobXmlBenchPeer(path);
    if (ours != 2000 || peer != 2000) {
        std::fprintf(stderr, "points %lld / %lld\n", static_cast<long long>(ours), static_cast<long long>(peer));
        return false;
    }
    return true;
}

void BM_JobXmlLoad(benchmark::State& state)
{
    const QString path = JobXmlBenchFile(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(JobXmlBenchLoad(path));
}
BENCHMARK(BM_JobXmlLoad)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_JobXmlPeer(benchmark::State& state)
{
    const QString path = JobXmlBenchFile(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(JobXmlBenchPeer(path));
}
BENCHMARK(BM_JobXmlPeer)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

class JobXmlBenchReporter : public KxBenchReporter
{
    void Summary() override
    {
        for (const char* size : {"100000", "1000000"})
            PrintRatio((std::string("load / peer at ") + size).c_str(),
                       std::string("BM_JobXmlLoad/") + size + "/iterations:1",
                       std::string("BM_JobXmlPeer/") + size + "/iterations:1");
        PrintRatio("load growth per tenfold", "BM_JobXmlLoad/1000000/iterations:1",
                   "BM_JobXmlLoad/100000/iterations:1");
    }
};
} // namespace

int main(int argc, char** argv)
{
    JobXmlBenchReporter reporter;
    return KxBenchMain(argc, argv, JobXmlBenchAgree, reporter);
}
