// The KML file (type 81): documents of 10^5 and 10^6 points and 10^4 lines of ten vertices each (the vertices are
// points of the document) written from records and read back record by record, and as the peer of the read a bare
// QXmlStreamReader pass over the same document that appends the same points to a point store and collects the
// line tuples. Goals: writing and reading grow linearly (time ratio from 10^5 to 10^6 points at most 12) and the
// read costs at most 2x the bare pass in the same run. Before anything is timed the read is checked: every point
// and every line comes back. Like the programs, the benchmark makes the suite's heap settings (kxw::HeapSettings)
// first.

#include "kml/KxKMLFile.h"

#include "kml/KxKMLSaveDecision.h"

#include "points/KxPointArray.h"
#include "stdfile/KxObjInfoText.h"
#include "utilities/KxNumbers.h"

#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <benchmark/benchmark.h>

#include <map>
#include <vector>

namespace
{
constexpr std::int64_t kKmlBenchLines = 10000;
constexpr std::int64_t kKmlBenchVertices = 10;

/// The name of point `index`, right-justified in 16 characters.
std::u16string KmlBenchName(std::int64_t index)
{
    return QStringLiteral("P%1").arg(index).rightJustified(KxStdFile::kNameLength, u' ').toStdU16String();
}

/// Point `index` on a grid of 1000 columns, 1e-4 degrees apart, as packed degrees.
void KmlBenchPosition(std::int64_t index, double& x, double& y, double& z)
{
    x = DecToHex(9.0 + static_cast<double>(index % 1000) * 1e-4, 2, 9, 360);
    y = DecToHex(50.0 + static_cast<double>(index / 1000) * 1e-4, 2, 9, 360);
    z = 100.0 + static_cast<double>(index % 7);
}

/// Writes the document of `points` points and the lines; Close's result.
int KmlBenchWrite(const QString& path, std::int64_t points)
{
    KxKMLFile file(KxKMLFile::kLineType, nullptr, 8);
    file.SetShowDialog(0);
    if (!file.Open(path, 4))
        return 0;
    // The names as the labels, so that every point reads back under its own name.
    KxKMLSaveDecision options(path, 0);
    options.labels = 1;
    options.labelElev = 0;
    file.ApplyOptions(options);
    tag_OBJINFO info;
    KxObjInfoText::FromString(QStringLiteral("GEB"), &info, 0);
    double x = 0, y = 0, z = 0;
    for (std::int64_t k = 0; k < points; ++k) {
        KmlBenchPosition(k, x, y, z);
        file.Write(KmlBenchName(k).c_str(), x, y, z, 7, &info, nullptr);
    }
    const std::int64_t step = points / (kKmlBenchLines * kKmlBenchVertices);
    for (std::int64_t line = 0; line < kKmlBenchLines; ++line) {
        const std::u16string name = QStringLiteral("L%1").arg(line).rightJustified(16, u' ').toStdU16String();
        file.Write(name.c_str(), 0, 0, 0, 0x20, &info, nullptr);
        for (std::int64_t v = 0; v < kKmlBenchVertices; ++v) {
            const std::int64_t k = (line * kKmlBenchVertices + v) * step;
            KmlBenchPosition(k, x, y, z);
            file.Write(KmlBenchName(k).c_str(), x, y, z, 7, &info, nullptr);
        }
    }
    return file.Close();
}

/// The document of `points` points, written once per size.
const QString& KmlBenchFile(std::int64_t points)
{
    static QTemporaryDir dir;
    static std::map<std::int64_t, QString> files;
    if (auto found = files.find(points); found != files.end())
        return found->second;
    const QString path = dir.filePath(QStringLiteral("K%1.kml").arg(points));
    KmlBenchWrite(path, points);
    return files.emplace(points, path).first->second;
}

/// Reads the document record by record; the free points and the lines counted.
std::pair<std::int64_t, std::int64_t> KmlBenchRead(const QString& path)
{
    KxKMLFile file(KxKMLFile::kLineType, nullptr, 8);
    file.SetShowDialog(0);
    std::int64_t points = 0, lines = 0;
    if (!file.Open(path, 1))
        return {0, 0};
    char16_t name[KxStdFile::kNameLength + 1];
    std::uint32_t validity = 0;
    double x = 0, y = 0, z = 0;
    tag_OBJINFO info;
    for (std::int64_t record = 1; file.Read(name, &validity, record, &x, &y, &z, &info, nullptr) > 0; ++record) {
        // The free points come first, then each line's header and vertices.
        if (validity == 0x20)
            ++lines;
        else if (lines == 0)
            ++points;
    }
    file.Close();
    return {points, lines};
}

/// The bare pass: each point placemark appended to a point store by its name and position, the tuples of the
/// lines collected.
std::int64_t KmlBenchBare(const QString& path)
{
    QFile input(path);
    input.open(QIODevice::ReadOnly);
    QXmlStreamReader reader(&input);
    KxPointArray store(1000, 0);
    std::vector<double> tuples;
    QString name;
    bool inLine = false;
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QStringView element = reader.name();
        if (element == u"Placemark") {
            inLine = false;
        } else if (element == u"name") {
            name = reader.readElementText();
        } else if (element == u"LineString") {
            inLine = true;
        } else if (element == u"coordinates") {
            const QString text = reader.readElementText();
            for (const QStringView tuple : QStringView(text).split(u' ', Qt::SkipEmptyParts)) {
                const QStringView trimmed = tuple.trimmed();
                if (trimmed.isEmpty())
                    continue;
                const auto parts = trimmed.split(u',');
                const double x = DecToHex(parts.value(0).toDouble(), 2, 9, 360);
                const double y = DecToHex(parts.value(1).toDouble(), 2, 9, 360);
                const double z = parts.value(2).toDouble();
                if (inLine) {
                    tuples.insert(tuples.end(), {x, y, z});
                } else {
                    tag_OBJINFO info;
                    store.AddPoint(reinterpret_cast<const char16_t*>(name.utf16()), 7, x, y, z, &info, nullptr, -1,
                                   nullptr, 0);
                }
            }
        }
    }
    return store.GetCount() + static_cast<std::int64_t>(tuples.size());
}

void KmlWrite(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("W.kml"));
    for (auto _ : state)
        benchmark::DoNotOptimize(KmlBenchWrite(path, state.range(0)));
}

void KmlRead(benchmark::State& state)
{
    const QString& path = KmlBenchFile(state.range(0));
    // Every vertex is also a point of the document, so the free points are the others.
    const std::int64_t free = state.range(0) - kKmlBenchLines * kKmlBenchVertices;
    if (KmlBenchRead(path) != std::make_pair(free, kKmlBenchLines)) {
        state.SkipWithError("the document did not give back its points and lines");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(KmlBenchRead(path));
}

void KmlBareStreamReader(benchmark::State& state)
{
    const QString& path = KmlBenchFile(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(KmlBenchBare(path));
}
} // namespace

BENCHMARK(KmlWrite)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(KmlRead)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(KmlBareStreamReader)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
