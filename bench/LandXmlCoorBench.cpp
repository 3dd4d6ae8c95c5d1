// The LandXML coordinate import and export at 10^5 and 10^6 CgPoints with 10^4 and 10^5 plan features whose
// vertices are given by coordinates (each binding to a point of the document).
//
// The import (KxLandXMLImport::Run: points into the store in its fast-load mode, lines bound through the grid of
// places) is timed against a peer in the same run: a bare QXmlStreamReader pass over the same file that appends
// the same points to a KxPointArray in fast-load mode. Before timing both read a small file of the same make-up
// and must find the same number of points. The program prints the import / peer ratio (goal: at most 2) and the
// growth per tenfold of import and export (goal: at most 12).

#include "points/KxPointArray.h"
#include "stdfile/KxLandXMLFile.h"
#include "stdfile/KxLandXMLImport.h"
#include "stdfile/KxLandXMLLine.h"
#include "utilities/KxFeedback.h"

#include "KxBenchReporter.h"

#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace
{
QTemporaryDir& LandXmlBenchFolder()
{
    static QTemporaryDir folder;
    return folder;
}

double LandXmlBenchX(std::int64_t n) { return 3512000.0 + static_cast<double>(n % 1000) * 1.25; }
double LandXmlBenchY(std::int64_t n) { return 5805000.0 + static_cast<double>(n / 1000) * 1.25; }

/// `points` CgPoints and a PlanFeature by coordinates over every tenth point and its successor.
QString LandXmlBenchFile(std::int64_t points)
{
    const QString path = LandXmlBenchFolder().filePath(QStringLiteral("coor-%1.xml").arg(points));
    if (QFile::exists(path))
        return path;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return path;
    file.write("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<LandXML version=\"1.2\">\n"
               "  <Units><Metric linearUnit=\"meter\" angularUnit=\"grads\"/></Units>\n  <CgPoints>\n");
    QByteArray block;
    const auto coordinates = [](std::int64_t n) {
        return QByteArray::number(LandXmlBenchY(n), 'f', 4) + ' ' + QByteArray::number(LandXmlBenchX(n), 'f', 4);
    };
    for (std::int64_t n = 1; n <= points; ++n) {
        block += "    <CgPoint code=\"MP\" name=\"" + QByteArray::number(n) + "\">" + coordinates(n) + " 100.0000"
                 + "</CgPoint>\n";
        if (block.size() > (1 << 20)) {
            file.write(block);
            block.clear();
        }
    }
    block += "  </CgPoints>\n  <PlanFeatures>\n";
    for (std::int64_t n = 1; n + 1 <= points; n += 10) {
        block += "    <PlanFeature name=\"L" + QByteArray::number(n) + "\"><CoordGeom><Line><Start>" + coordinates(n)
                 + "</Start><End>" + coordinates(n + 1) + "</End></Line></CoordGeom></PlanFeature>\n";
        if (block.size() > (1 << 20)) {
            file.write(block);
            block.clear();
        }
    }
    block += "  </PlanFeatures>\n</LandXML>\n";
    file.write(block);
    return path;
}

std::int64_t LandXmlBenchImport(const QString& path, std::size_t* lineCount = nullptr)
{
    KxPointArray points(1000, 0);
    std::vector<KxLandXMLLine> lines;
    KxLandXMLImportOptions options;
    options.lines = true;
    KxLandXMLImport::Run(path, options, points, nullptr, lines, KxFeedback::Silent());
    if (lineCount)
        *lineCount = lines.size();
    return points.GetCount();
}

/// The peer: Qt's reader over the same file, the CgPoints appended in fast-load mode.
std::int64_t LandXmlBenchPeer(const QString& path)
{
    KxPointArray points(1000, 0);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    QXmlStreamReader xml(&file);
    points.InitFastLoad();
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("CgPoint"))
            continue;
        const QString name = xml.attributes().value(QLatin1String("name")).toString().rightJustified(16, u' ');
        const QString text = xml.readElementText();
        const QList<QStringView> numbers = QStringView(text).split(u' ', Qt::SkipEmptyParts);
        const double y = numbers.value(0).toDouble(), x = numbers.value(1).toDouble(), z = numbers.value(2).toDouble();
        points.AddPoint(reinterpret_cast<const char16_t*>(name.utf16()), x, y, z, 7, nullptr, nullptr);
    }
    points.FinishFastLoad(KxFeedback::Silent());
    return points.GetCount();
}

bool LandXmlBenchAgree()
{
    const QString path = LandXmlBenchFile(2000);
    std::size_t lines = 0;
    const std::int64_t ours = LandXmlBenchImport(path, &lines);
    const std::int64_t peer = LandXmlBenchPeer(path);
    if (ours != 2000 || peer != 2000 || lines != 200) {
        std::fprintf(stderr, "points %lld / %lld, lines %zu\n", static_cast<long long>(ours),
                     static_cast<long long>(peer), lines);
        return false;
    }
    return true;
}

void BM_LandXmlImport(benchmark::State& state)
{
    const QString path = LandXmlBenchFile(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(LandXmlBenchImport(path));
}
BENCHMARK(BM_LandXmlImport)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_LandXmlPeer(benchmark::State& state)
{
    const QString path = LandXmlBenchFile(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(LandXmlBenchPeer(path));
}
BENCHMARK(BM_LandXmlPeer)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_LandXmlWrite(benchmark::State& state)
{
    const std::int64_t count = state.range(0);
    KxPointArray points(1000, 0);
    for (std::int64_t n = 1; n <= count; ++n) {
        const QString name = QString::number(n).rightJustified(16, u' ');
        points.AddPoint(reinterpret_cast<const char16_t*>(name.utf16()), LandXmlBenchX(n), LandXmlBenchY(n), 100.0, 7,
                        nullptr, nullptr);
    }
    std::vector<KxLandXMLLine> lines;
    for (std::int64_t n = 0; n + 1 < count; n += 10)
        lines.push_back({QStringLiteral("L%1").arg(n), QString(), {n, n + 1}, {}, {}});
    KxLandXMLContent content;
    content.points = &points;
    content.lines = &lines;
    content.withCoordinates = true;
    const QString path = LandXmlBenchFolder().filePath(QStringLiteral("written.xml"));
    for (auto _ : state)
        benchmark::DoNotOptimize(KxLandXMLFile::WriteXMLDocument(path, content, KxLandXMLApplication::OfProcess(),
                                                                 QDateTime::currentDateTime(), KxFeedback::Silent()));
}
BENCHMARK(BM_LandXmlWrite)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

class LandXmlBenchReporter : public KxBenchReporter
{
    void Summary() override
    {
        for (const char* size : {"100000", "1000000"})
            PrintRatio((std::string("import / peer at ") + size).c_str(),
                       std::string("BM_LandXmlImport/") + size + "/iterations:1",
                       std::string("BM_LandXmlPeer/") + size + "/iterations:1");
        PrintRatio("import growth per tenfold", "BM_LandXmlImport/1000000/iterations:1",
                   "BM_LandXmlImport/100000/iterations:1");
        PrintRatio("export growth per tenfold", "BM_LandXmlWrite/1000000/iterations:1",
                   "BM_LandXmlWrite/100000/iterations:1");
    }
};
} // namespace

int main(int argc, char** argv)
{
    LandXmlBenchReporter reporter;
    return KxBenchMain(argc, argv, LandXmlBenchAgree, reporter);
}
