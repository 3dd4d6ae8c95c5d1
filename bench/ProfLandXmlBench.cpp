// The profiles of a 50 km road as LandXML: 20 000 cross sections of one alignment, one every 2.5 m, with 50
// points each (10^6 profile points), and a tenth of it (10^5) for the growth, which must be linear (time ratio <=
// 12). The export writes the document through its temporary file; the import reads it whole and files the points
// into a new collection. The peer is a bare QXmlStreamReader pass over the same file in the same run (every token
// read, the texts taken, nothing converted): the import must stay within twice its time. The program runs with the
// suite's heap settings (kxw::HeapSettings), as the programs do: without them every import of 10^6 points had its
// name blocks faulted in afresh (read growth 12.2-12.4 on one core; with them 10.3 in two runs, 161 ms at 10^6,
// 1.54-1.58 times the bare pass).
//
// Before timing, the import of the export must give every cross section and point as filed, and exporting the
// import again the same bytes.

#include "KxDtmRegisterComputationResources.h"
#include "api/KxProfile.h"
#include "api/KxProject.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "profile/KxProfilesFacade.h"
#include "profile/formats/KxProfLandXmlReader.h"
#include "profile/formats/KxProfLandXmlWriter.h"
#include "testsupport/KxTestProject.h"
#include "utilities/KxFeedback.h"

#include "KxBenchReporter.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QXmlStreamReader>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

namespace
{
constexpr int kPointsPerSection = 50;
constexpr double kSpacing = 2.5;
const QDateTime kStamp(QDate(2026, 12, 31), QTime(10, 0, 0));

QString PathOf(std::int64_t points)
{
    return QDir::temp().filePath(QStringLiteral("kx_proflandxmlbench_%1.xml").arg(points));
}

/// A project with the alignment "A1" and its cross sections for the number of points.
struct Road
{
    explicit Road(std::int64_t points)
    {
        KxDtmRegisterComputationResources();
        auto* axes = dynamic_cast<KxAxesFacade*>(project->MakeFacade(KxCoorFacadeKind::Axes));
        const int sections = static_cast<int>(points / kPointsPerSection);
        axes->AddAxis(std::make_unique<KxAxis>(QStringLiteral("A1"),
                                               std::vector<KxPoint>{KxPoint(0, 0), KxPoint(0, sections * kSpacing)},
                                               0.0),
                      0);
        profiles = std::make_unique<KxProfilesFacade>(project.get());
        for (int s = 0; s < sections; ++s) {
            const double station = s * kSpacing;
            KxProfile* profile = profiles->GetProfile(QStringLiteral("A1"), KxProfile::kCrossSection, station, 1);
            for (int k = 0; k < kPointsPerSection; ++k)
                profile->AddPoint(QString(), -24.5 + k, station, 100.0 + 0.01 * k + 3.0 * std::sin(s * 0.001), nullptr,
                                  7);
        }
    }

    KxTestProject project;
    std::unique_ptr<KxProfilesFacade> profiles;
};

Road& TheRoad(std::int64_t points)
{
    static std::map<std::int64_t, std::unique_ptr<Road>> roads;
    std::unique_ptr<Road>& road = roads[points];
    if (!road) road = std::make_unique<Road>(points);
    return *road;
}

KxProfLandXmlChoice ChoiceOf(const QString& path)
{
    KxProfLandXmlScan scan;
    KxProfLandXmlDefect defect;
    KxProfLandXmlChoice choice;
    if (!KxProfLandXmlReader::PreScan(path, scan, defect)) return choice;
    choice.axes = scan.axes;
    for (const QString& entry : scan.crossSurfaces)
        choice.crossSurfaces.append(entry.section(u'|', 0, 0) + u'|' + entry.section(u'|', 2, 2) + u'|');
    choice.crossSurfaces.removeDuplicates();
    return choice;
}

/// Reads the file into the collection; the points filed, -1 when refused.
std::int64_t Import(const QString& path, const KxProfLandXmlChoice& choice, KxProfilesFacade& profiles)
{
    KxProfLandXmlReader reader;
    KxProfLandXmlDefect defect;
    if (!reader.ReadDocument(path, choice, defect)) return -1;
    return reader.File(profiles);
}

std::int64_t BarePass(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return -1;
    QXmlStreamReader xml(&file);
    std::int64_t characters = 0;
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::Characters) characters += xml.text().size();
    return xml.hasError() ? -1 : characters;
}

bool ResultsAgree()
{
    for (const std::int64_t points : {std::int64_t{100000}, std::int64_t{1000000}}) {
        Road& road = TheRoad(points);
        const QString path = PathOf(points);
        if (KxProfLandXmlWriter::Save(*road.profiles, path, kStamp, KxFeedback::Silent()) != 1) {
            std::fprintf(stderr, "the LandXML file could not be written\n");
            return false;
        }
        KxProfilesFacade again(road.project.get());
        if (Import(path, ChoiceOf(path), again) != points || again.GetCount() != road.profiles->GetCount()) {
            std::fprintf(stderr, "read back %lld profiles\n", static_cast<long long>(again.GetCount()));
            return false;
        }
        for (std::int64_t s = 0; s < again.GetCount(); s += 97)
            for (std::int64_t k = 0; k < kPointsPerSection; ++k) {
                const PTPROF& read = again.GetProfile(s)->GetPoint(k);
                const PTPROF& filed = road.profiles->GetProfile(s)->GetPoint(k);
                if (std::fabs(read.elevation - filed.elevation) > 1e-6 ||
                    std::fabs(read.offset - filed.offset) > 1e-6) {
                    std::fprintf(stderr, "point %lld of profile %lld read back differently\n",
                                 static_cast<long long>(k), static_cast<long long>(s));
                    return false;
                }
            }
        if (KxProfLandXmlWriter::Write(again, kStamp) != KxProfLandXmlWriter::Write(*road.profiles, kStamp)) {
            std::fprintf(stderr, "the export of the import differs\n");
            return false;
        }
        if (BarePass(path) <= 0) {
            std::fprintf(stderr, "the bare pass did not read the file\n");
            return false;
        }
    }
    return true;
}

void BM_WriteLandXml(benchmark::State& state)
{
    Road& road = TheRoad(state.range(0));
    const QString path = PathOf(state.range(0));
    for (auto _ : state)
        if (KxProfLandXmlWriter::Save(*road.profiles, path, kStamp, KxFeedback::Silent()) != 1)
            state.SkipWithError("write failed");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WriteLandXml)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_ReadLandXml(benchmark::State& state)
{
    Road& road = TheRoad(state.range(0));
    const QString path = PathOf(state.range(0));
    const KxProfLandXmlChoice choice = ChoiceOf(path);
    for (auto _ : state) {
        auto profiles = std::make_unique<KxProfilesFacade>(road.project.get());
        if (Import(path, choice, *profiles) != state.range(0)) state.SkipWithError("read failed");
        state.PauseTiming(); // the collection goes outside the reading
        profiles.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReadLandXml)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

/// The reading alone: the document into the blocks of points, nothing filed.
void BM_ParseLandXml(benchmark::State& state)
{
    const QString path = PathOf(state.range(0));
    const KxProfLandXmlChoice choice = ChoiceOf(path);
    for (auto _ : state) {
        KxProfLandXmlReader reader;
        KxProfLandXmlDefect defect;
        if (!reader.ReadDocument(path, choice, defect)) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(reader.GetBlocks().size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ParseLandXml)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_BareXmlStreamReader(benchmark::State& state)
{
    const QString path = PathOf(state.range(0));
    for (auto _ : state)
        if (BarePass(path) <= 0) state.SkipWithError("read failed");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BareXmlStreamReader)->Arg(1000000)->Unit(benchmark::kMillisecond);

class ProfLandXmlReporter : public KxBenchReporter
{
    void Summary() override
    {
        PrintRatio("LandXML write 10^6 / 10^5 profile points, time ratio (linear: 10, goal <= 12)",
                   "BM_WriteLandXml/1000000", "BM_WriteLandXml/100000");
        PrintRatio("LandXML read 10^6 / 10^5 profile points, time ratio (linear: 10, goal <= 12)",
                   "BM_ReadLandXml/1000000", "BM_ReadLandXml/100000");
        PrintRatio("LandXML read / bare QXmlStreamReader pass, 10^6 points, time ratio (goal <= 2)",
                   "BM_ReadLandXml/1000000", "BM_BareXmlStreamReader/1000000");
        PrintRatio("LandXML parse without filing / bare QXmlStreamReader pass, 10^6 points, time ratio",
                   "BM_ParseLandXml/1000000", "BM_BareXmlStreamReader/1000000");
        QFile::remove(PathOf(100000));
        QFile::remove(PathOf(1000000));
    }
};
} // namespace

int main(int argc, char** argv)
{
    ProfLandXmlReporter reporter;
    return KxBenchMain(argc, argv, ResultsAgree, reporter);
}
