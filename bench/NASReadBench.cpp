// The NAS reader on generated stock extracts of 10^5 and 10^6 features (points, parcels of an exterior and an
// interior ring booked on booking places, name numbers and persons): the pre-scan and the mapping together, against
// a bare QXmlStreamReader pass over the same file in the same run (the peer: what reading the XML costs at all), and
// the pre-scan alone, which shows how the time divides between reading and mapping. Each
// run reports the peak memory it reached per feature (VmHWM after resetting it through /proc/self/clear_refs). The
// writer's plausibility checks run on 10^3 and 10^4 building outlines with a building point at each outline's
// corner. Before timing, the pre-scan and the peer are checked to find the same number of feature members.

#include "nas/KxNASRead.h"
#include "nas/KxNASWrite.h"
#include "utilities/KxFeedback.h"

#include "KxBenchReporter.h"

#include <QDir>
#include <QFile>
#include <QXmlStreamReader>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>

namespace
{
/// Answers every question with 2 and keeps nothing.
class NASReadBenchQuiet : public KxFeedback
{
public:
    bool Progress(double) override { return true; }
    bool Progress(const QString&) override { return true; }
    std::int64_t Ask(const KxQuestion&) override { return 2; }
    void Note(const QString&, const QString&) override {}
    using KxFeedback::Ask;
};

// The kind follows i % 5, and each run of five consecutive numbers forms one linked group. Parcel
// 6 is booked on DEBE000000000007, booking place 7 belongs to SHEET7, name number 8 points back to
// SHEET7 through i - 1 and names DEBE000000000009, which is person 9. Changing the order of the
// cases or a reference offset breaks this chain from parcel to owner. A count that is a multiple
// of five leaves no group cut off.
QByteArray NASReadBenchFeature(std::int64_t i)
{
    // The references below pad their numbers to the same 12 digits. If the two paddings differed,
    // istGebucht and benennt would point to ids that do not exist.
    const QByteArray id = "DEBE" + QByteArray::number(i).rightJustified(12, '0');
    // Features lie on a 10 m grid with 1000 to a row. For i = 12345, x is 503450 and y is 5700120,
    // because i / 1000 is an integer division giving row 12.
    const double x = 500000.0 + static_cast<double>(i % 1000) * 10.0;
    const double y = 5700000.0 + static_cast<double>(i / 1000) * 10.0;
    const QByteArray xy = QByteArray::number(x, 'f', 3) + ' ' + QByteArray::number(y, 'f', 3);
    switch (i % 5) {
    case 0:
        return "<AX_PunktortAU gml:id=\"" + id + "\"><name>P" + QByteArray::number(i) +
               "</name><position><gml:Point srsName=\"urn:adv:crs:ETRS89_UTM32\"><gml:pos>" + xy +
               "</gml:pos></gml:Point></position></AX_PunktortAU>";
    case 1: {
        QByteArray outer, inner;
        // The exterior ring runs counterclockwise, the interior ring clockwise, and both repeat
        // their first vertex to close. The 8 m square stays inside its 10 m grid cell, so parcels
        // never touch.
        for (const auto& [dx, dy] : {std::pair{0, 0}, {8, 0}, {8, 8}, {0, 8}, {0, 0}})
            outer += QByteArray::number(x + dx, 'f', 3) + ' ' + QByteArray::number(y + dy, 'f', 3) + ' ';
        for (const auto& [dx, dy] : {std::pair{2, 2}, {2, 4}, {4, 4}, {4, 2}, {2, 2}})
            inner += QByteArray::number(x + dx, 'f', 3) + ' ' + QByteArray::number(y + dy, 'f', 3) + ' ';
        return "<AX_Flurstueck gml:id=\"" + id + "\"><flurstueckskennzeichen>052446___" +
               QByteArray::number(i).rightJustified(5, '0') + "______</flurstueckskennzeichen>"
               "<amtlicheFlaeche>64</amtlicheFlaeche><istGebucht xlink:href=\"urn:adv:oid:DEBE" +
               QByteArray::number(i + 1).rightJustified(12, '0') +
               "\"/><position><gml:Surface srsName=\"urn:adv:crs:ETRS89_UTM32\"><gml:patches><gml:PolygonPatch>"
               "<gml:exterior><gml:LinearRing><gml:posList>" + outer +
               "</gml:posList></gml:LinearRing></gml:exterior><gml:interior><gml:LinearRing><gml:posList>" + inner +
               "</gml:posList></gml:LinearRing></gml:interior></gml:PolygonPatch></gml:patches></gml:Surface>"
               "</position></AX_Flurstueck>";
    }
    case 2:
        return "<AX_Buchungsstelle gml:id=\"" + id + "\"><buchungsart>1100</buchungsart>"
               "<istBestandteilVon xlink:href=\"urn:adv:oid:SHEET" + QByteArray::number(i) + "\"/></AX_Buchungsstelle>";
    case 3:
        return "<AX_Namensnummer gml:id=\"" + id + "\"><istBestandteilVon xlink:href=\"urn:adv:oid:SHEET" +
               QByteArray::number(i - 1) + "\"/><benennt xlink:href=\"urn:adv:oid:DEBE" +
               QByteArray::number(i + 1).rightJustified(12, '0') + "\"/></AX_Namensnummer>";
    default:
        return "<AX_Person gml:id=\"" + id + "\"><nachnameOderFirma>Muster " + QByteArray::number(i) +
               "</nachnameOderFirma><vorname>Max</vorname><anrede>2000</anrede></AX_Person>";
    }
}

// The function-local static is created on first use and handed out by reference, so the paths
// NASReadBenchFile enters are the ones main later deletes.
std::map<std::int64_t, QString>& NASReadBenchFiles()
{
    static std::map<std::int64_t, QString> files;
    return files;
}

/// The extract of `count` features, written once per size into the temporary folder (removed at the end).
QString NASReadBenchFile(std::int64_t count)
{
    // Benchmarks of the same size get the same path, so the pre-scan and the peer read identical
    // bytes and the file is generated only for the first of them. They all call this before their
    // timing loop.
    std::map<std::int64_t, QString>& files = NASReadBenchFiles();
    const auto found = files.find(count);
    if (found != files.end()) return found->second;
    const QString path = QDir::temp().filePath(QStringLiteral("NASReadBench_%1.xml").arg(count));
    QFile file(path);
    // An empty path tells of failure. Nothing is entered in the map then, so a later call tries
    // again and main has nothing to delete.
    if (!file.open(QIODevice::WriteOnly)) return QString();
    // The prefixes gml, wfs and xlink are used without being declared, which is why the peer has
    // to switch off namespace processing.
    file.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<AX_Bestandsdatenauszug>\n<koordinatenangaben>"
               "<AA_Koordinatenreferenzsystemangaben><crs>urn:adv:crs:ETRS89_UTM32</crs><standard>true</standard>"
               "</AA_Koordinatenreferenzsystemangaben></koordinatenangaben>\n<enthaelt><wfs:FeatureCollection>\n");
    for (std::int64_t i = 0; i < count; ++i)
        file.write("<gml:featureMember>" + NASReadBenchFeature(i) + "</gml:featureMember>\n");
    file.write("</wfs:FeatureCollection></enthaelt>\n</AX_Bestandsdatenauszug>\n");
    // The path is entered only once the content has been written. The file object closes and
    // flushes on return, before a caller can open the path.
    files[count] = path;
    return path;
}

// Writing 5 makes Linux restart VmHWM from the present resident size, so a reading taken right
// afterwards serves as the baseline. Where the file cannot be opened, nothing happens.
void NASReadBenchResetPeak()
{
    if (std::FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", f);
        std::fclose(f);
    }
}

// The kernel reports kB, converted here to bytes. A negative result means there is no measurement;
// the caller subtracts two such readings, so a system without /proc yields a peak of 0.
double NASReadBenchPeakBytes()
{
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return -1.0;
    char line[256];
    double kb = -1.0;
    while (std::fgets(line, sizeof line, f))
        if (std::sscanf(line, "VmHWM: %lf kB", &kb) == 1) break;
    std::fclose(f);
    return kb * 1024.0;
}

/// Pre-scan and mapping of the file; the number of features pre-scanned.
std::int64_t NASReadBenchScanAndMap(const QString& path, KxNASFeatureLists& lists)
{
    NASReadBenchQuiet quiet;
    KxNASFeatures features;
    KxNASMapSummary summary;
    QString defaultCrs;
    // The pre-scan has to come first: the reference systems, the default one and the features it
    // is given here are what the mapping below works on.
    KxNASRead::PreScan(path, &summary.crsList, defaultCrs, features, 0, QDir::tempPath() + u'/', quiet);
    // Counted before the mapping gets the features, so the number reflects the pre-scan alone.
    const auto count = static_cast<std::int64_t>(features.size());
    KxNASMapRequest request;
    request.lines = true;
    // NASReadBenchAgree relies on this switch, since it requires a filled owner list.
    request.owners = true;
    request.tolerance = 0.001;
    KxNASRead::MapToLists(features, defaultCrs, summary, lists, request, quiet);
    return count;
}

/// The feature members a bare pull parser meets.
std::int64_t NASReadBenchStream(const QString& path)
{
    QFile file(path);
    // The -1 can never equal the expected 1000, so an unreadable file fails the check.
    if (!file.open(QIODevice::ReadOnly)) return -1;
    QXmlStreamReader reader(&file);
    // With namespace processing on, the reader would stop with an error at wfs:FeatureCollection,
    // whose prefix is undeclared, and would count no members.
    reader.setNamespaceProcessing(false);
    std::int64_t members = 0;
    // atEnd also becomes true after a parse error, so a damaged file ends the loop with a partial
    // count.
    while (!reader.atEnd())
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.qualifiedName() == u"gml:featureMember")
            ++members;
    return members;
}

void BM_NASPreScanMap(benchmark::State& state)
{
    const QString path = NASReadBenchFile(state.range(0));
    double peak = 0.0;
    for (auto _ : state) {
        NASReadBenchResetPeak();
        const double before = NASReadBenchPeakBytes();
        // The lists live on the heap so that they can be released while the clock is paused. The
        // pre-scanned features are locals of NASReadBenchScanAndMap and are released within the
        // timed part.
        auto lists = std::make_unique<KxNASFeatureLists>();
        benchmark::DoNotOptimize(NASReadBenchScanAndMap(path, *lists));
        peak = NASReadBenchPeakBytes() - before;
        state.PauseTiming(); // what was read is freed outside the reading
        lists.reset();
        state.ResumeTiming();
    }
    state.counters["peak_bytes_per_feature"] = peak / static_cast<double>(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
// Iterations(1) adds "/iterations:1" to the benchmark's name, and the summary has to look it up
// with that suffix.
BENCHMARK(BM_NASPreScanMap)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_NASPreScanOnly(benchmark::State& state)
{
    const QString path = NASReadBenchFile(state.range(0));
    for (auto _ : state) {
        NASReadBenchQuiet quiet;
        KxNASFeatures features;
        KxNASMapSummary summary;
        QString defaultCrs;
        KxNASRead::PreScan(path, &summary.crsList, defaultCrs, features, 0, QDir::tempPath() + u'/', quiet);
        state.PauseTiming();
        features.clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_NASPreScanOnly)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_NASStreamReader(benchmark::State& state)
{
    const QString path = NASReadBenchFile(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(NASReadBenchStream(path));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_NASStreamReader)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

/// `count` square outlines of 8 m side apart by 10 m, a building point at each first corner.
void NASReadBenchSurvey(std::int64_t count, std::vector<tagNASLINEX>& lines, std::vector<tagNASPOINTX>& points)
{
    for (std::int64_t i = 0; i < count; ++i) {
        // Here a row holds 100 outlines: i = 250 gives x = 500500 and y = 5700020.
        const double x = 500000.0 + static_cast<double>(i % 100) * 10.0;
        const double y = 5700000.0 + static_cast<double>(i / 100) * 10.0;
        tagNASLINEX line;
        line.m_Class = QStringLiteral("AX_Gebaeude");
        line.m_BuildingFunction = 2000;
        line.m_Vertices = {{x, y}, {x + 8, y}, {x + 8, y + 8}, {x, y + 8}, {x, y}};
        lines.push_back(line);
        tagNASPOINTX point;
        point.m_Class = QStringLiteral("AX_BesondererGebaeudepunkt");
        // The point takes the very doubles of the outline's first vertex, so the two coincide
        // exactly, without any tolerance.
        point.m_X = x;
        point.m_Y = y;
        points.push_back(point);
    }
}

void BM_NASWriteChecks(benchmark::State& state)
{
    std::vector<tagNASLINEX> lines;
    std::vector<tagNASPOINTX> points;
    NASReadBenchSurvey(state.range(0), lines, points);
    NASReadBenchQuiet quiet;
    for (auto _ : state) {
        KxNASWrite::CheckPoints(lines, points, quiet);
        KxNASWrite::CheckLines(lines, quiet);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_NASWriteChecks)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Requiring 1000 as well as equality rules out agreement on a wrong number, such as both finding
// none. The owner list shows that the mapping delivered something too. The small file is entered
// in the map like the others and so is deleted at the end.
bool NASReadBenchAgree()
{
    const QString path = NASReadBenchFile(1000);
    KxNASFeatureLists lists;
    const std::int64_t ours = NASReadBenchScanAndMap(path, lists);
    const std::int64_t peer = NASReadBenchStream(path);
    std::printf("feature members: %lld (pre-scan) %lld (stream reader), owners %zu\n", static_cast<long long>(ours),
                static_cast<long long>(peer), lists.owners.size());
    return ours == peer && ours == 1000 && !lists.owners.empty();
}

class NASReadBenchReporter : public KxBenchReporter
{
    void Summary() override
    {
        // The names must match the registered ones letter for letter, with argument and suffix.
        // For the growth lines, ten times the input costs ten times the time if the work is
        // linear, so a goal of 12 leaves a fifth for other effects.
        PrintRatio("NAS pre-scan and mapping of 10^6 features / stream reader (goal <= 3)", "BM_NASPreScanMap/1000000/iterations:1",
                   "BM_NASStreamReader/1000000/iterations:1");
        PrintRatio("NAS pre-scan and mapping growth 10^5 -> 10^6 (goal <= 12)", "BM_NASPreScanMap/1000000/iterations:1",
                   "BM_NASPreScanMap/100000/iterations:1");
        PrintRatio("NAS writer checks growth 10^3 -> 10^4 outlines (goal <= 12)", "BM_NASWriteChecks/10000",
                   "BM_NASWriteChecks/1000");
    }
};
} // namespace

int main(int argc, char** argv)
{
    NASReadBenchReporter reporter;
    const int result = KxBenchMain(argc, argv, NASReadBenchAgree, reporter);
    // Deleting waits until all benchmarks have run, because they share these files.
    for (const auto& [count, path] : NASReadBenchFiles())
        QFile::remove(path);
    return result;
}
