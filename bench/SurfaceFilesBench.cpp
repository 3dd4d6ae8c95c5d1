// Pavement books in their files at scale: a book of four lanes (two a side) with 10^5 and 10^6 lane points in all,
// widths and crossfalls changing every 10 m and a width rounding at every tenth point, saved into and loaded from the
// native profile file (KxProfilesFacade::SaveStandard / LoadStandard), and written into and read from LandXML
// (KxSurface::SaveLandXML / LoadLandXML) over a straight alignment with a gradient. The peers in the same run: a bare
// read of the same profile-file records through the suite's record reader (KxStdFile::Read), and a bare pass of the
// suite's XML pull reader (KxXMLFileReader) over the same LandXML file.
// Goals: each save and load grows at most 12x per tenfold of the points (binary point search, no rescan per point);
// the profile-file load costs at most 2x the bare record read, the LandXML load at most 2x the bare XML pass.
//
// Before timing, both files read back must give the book's points again.
// Like the programs, the benchmark makes the suite's heap settings (kxw::HeapSettings) first.

#include "KxBenchReporter.h"

#include "app/KxCoreServices.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "objects/KxObjectType.h"
#include "profile/KxProfilesFacade.h"
#include "stdfile/KxStdFile.h"
#include "stdfile/KxStdType.h"
#include "stdfile/KxXMLFileReader.h"
#include "surface/KxSurface.h"
#include "utilities/KxFeedback.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr double kSurfaceFilesSpacing = 10.0;
constexpr int kSurfaceFilesLanes[] = {1, 2, -1, -2};
const QString kSurfaceFilesAxis = QStringLiteral("A1");

QString SurfaceFilesPath(const char* name, std::int64_t points)
{
    return QDir::temp().filePath(QStringLiteral("kx_surfacefilesbench_%1.%2").arg(points).arg(QString::fromLatin1(name)));
}

/// The alignment: straight east, long enough for every station, with a gradient rising 1 %.
std::unique_ptr<KxAxesFacade> SurfaceFilesAxes(std::int64_t points)
{
    auto axes = std::make_unique<KxAxesFacade>(nullptr);
    const double length = double(points) * kSurfaceFilesSpacing / 4.0 + 100.0;
    auto axis = std::make_unique<KxAxis>(kSurfaceFilesAxis, std::vector<KxPoint>{KxPoint(0.0, 0.0), KxPoint(length, 0.0)},
                                         0.0);
    axis->AddVtElement(100.0, 100.0 + length * 0.01, 0.0, length, 0.0, 0.0);
    axes->AddAxis(std::move(axis), 0);
    return axes;
}

/// Fills the book: each lane a quarter of the points.
void SurfaceFilesFill(KxSurface& book, std::int64_t points)
{
    const std::int64_t perLane = points / 4;
    for (const int lane : kSurfaceFilesLanes)
        for (std::int64_t i = 0; i < perLane; ++i)
            book.AddPoint(lane, 3.5 + 0.25 * double(i % 3), double(i) * kSurfaceFilesSpacing, -2.5 + double(i % 5), 7,
                          i % 10 == 5 ? 500.0 : 0.0, 0.0);
}

struct SurfaceFilesData
{
    std::unique_ptr<KxAxesFacade> axes;
    std::unique_ptr<KxProfilesFacade> profiles;
    KxSurface* book = nullptr;
};

SurfaceFilesData& SurfaceFilesOf(std::int64_t points)
{
    static std::map<std::int64_t, SurfaceFilesData> made;
    SurfaceFilesData& data = made[points];
    if (!data.profiles) {
        data.axes = SurfaceFilesAxes(points);
        data.profiles = std::make_unique<KxProfilesFacade>(nullptr);
        data.book = data.profiles->GetSurface(kSurfaceFilesAxis, 1);
        SurfaceFilesFill(*data.book, points);
    }
    return data;
}

std::int64_t SurfaceFilesPointCount(const KxSurface& book)
{
    std::int64_t count = 0;
    for (const int lane : kSurfaceFilesLanes)
        if (const KxLane* found = book.GetLane(lane)) count += found->GetPointCount();
    return count;
}

/// The bare peer of the profile-file load: every record read, nothing kept.
std::int64_t SurfaceFilesBareRead(const QString& path)
{
    std::unique_ptr<KxStdFile> file = KxCoreServices::Get().GetStdType()->CreateStdFile(
        path, KxProfilesFacade::kNativeCode, nullptr, 0, KxFeedback::Silent());
    if (!file || !file->Open(path, 1)) return 0;
    std::int64_t records = 0;
    char16_t name[KxStdFile::kNameLength + 1] = {};
    tag_OBJINFO info;
    QString text;
    for (std::int64_t line = 1;; ++line) {
        std::uint32_t flags = 0;
        double x = 0.0, y = 0.0, z = 0.0;
        if (file->Read(name, &flags, line, &x, &y, &z, &info, &text) < 0) break;
        ++records;
    }
    file->Close();
    return records;
}

/// The elements the bare pass descends into on its way to the lanes' points; every other one it skips whole.
bool SurfaceFilesOnTheWay(const std::string& name)
{
    return name == "Alignments" || name == "Alignment" || name == "CrossSects" || name == "CrossSect" ||
           name == "DesignCrossSectSurf";
}

/// Reads the open element: the two numbers of a point, or its children on the way; then closes it.
std::int64_t SurfaceFilesWalk(KxXMLReader& reader)
{
    std::int64_t numbers = 0;
    if (reader.eName() == "CrossSectPnt") {
        benchmark::DoNotOptimize(reader.f() + reader.f());
        numbers = 2;
    } else if (SurfaceFilesOnTheWay(reader.eName()) || reader.eName() == "LandXML") {
        while (reader.eOpenToEnd())
            numbers += SurfaceFilesWalk(reader);
    }
    reader.eClose();
    return numbers;
}

/// The bare peer of the LandXML load: one pull pass over the file, reading the numbers of every lane point.
std::int64_t SurfaceFilesBarePass(const QString& path)
{
    try {
        KxXMLFileReader reader(path.toStdWString());
        QString message;
        if (!reader.checkIntegrity(message) || !reader.findElement("LandXML", message)) return 0;
        return SurfaceFilesWalk(reader);
    } catch (...) {
        return 0;
    }
}

bool SurfaceFilesAgree()
{
    for (const std::int64_t points : {std::int64_t(100000)}) {
        SurfaceFilesData& data = SurfaceFilesOf(points);
        const QString native = SurfaceFilesPath("6", points);
        if (data.profiles->SaveStandard(native, 4, nullptr) != 1) {
            std::fprintf(stderr, "the profile file could not be written\n");
            return false;
        }
        KxProfilesFacade again(nullptr);
        const KxSurface* read = again.LoadStandard(native, nullptr) == 1 ? again.GetSurface(kSurfaceFilesAxis, 0) : nullptr;
        if (!read || SurfaceFilesPointCount(*read) != points) {
            std::fprintf(stderr, "the profile file gave the book back differently\n");
            return false;
        }
        if (SurfaceFilesBareRead(native) <= points) {
            std::fprintf(stderr, "the bare read missed records\n");
            return false;
        }
        KxSurface onAxis(data.axes.get(), kSurfaceFilesAxis);
        SurfaceFilesFill(onAxis, points);
        const QString xml = SurfaceFilesPath("xml", points);
        if (onAxis.SaveLandXML(xml, KxFeedback::Silent()) != 1) {
            std::fprintf(stderr, "the LandXML file could not be written\n");
            return false;
        }
        // The file holds the points, not the roundings: the widths agree at the points' stations.
        KxSurface loaded(data.axes.get(), kSurfaceFilesAxis);
        if (loaded.LoadLandXML(xml, KxFeedback::Silent()) != 1 || loaded.GetLlaneCount() + loaded.GetRlaneCount() != 4 ||
            std::fabs(loaded.GetRwidth(1230.0) - onAxis.GetRwidth(1230.0)) > 1e-6 ||
            SurfaceFilesBarePass(xml) != 2 * points) {
            std::fprintf(stderr, "the LandXML file gave the book back differently\n");
            return false;
        }
    }
    return true;
}

void BM_SurfaceFileSave(benchmark::State& state)
{
    SurfaceFilesData& data = SurfaceFilesOf(state.range(0));
    const QString path = SurfaceFilesPath("6", state.range(0));
    for (auto _ : state)
        if (data.profiles->SaveStandard(path, 4, nullptr) != 1) state.SkipWithError("write failed");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SurfaceFileSave)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_SurfaceFileLoad(benchmark::State& state)
{
    SurfaceFilesData& data = SurfaceFilesOf(state.range(0));
    const QString path = SurfaceFilesPath("6", state.range(0));
    if (data.profiles->SaveStandard(path, 4, nullptr) != 1) state.SkipWithError("write failed");
    for (auto _ : state) {
        KxProfilesFacade profiles(nullptr);
        if (profiles.LoadStandard(path, nullptr) != 1) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(profiles.GetSurfaceCount());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SurfaceFileLoad)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_SurfaceFileBareRead(benchmark::State& state)
{
    SurfaceFilesData& data = SurfaceFilesOf(state.range(0));
    const QString path = SurfaceFilesPath("6", state.range(0));
    if (data.profiles->SaveStandard(path, 4, nullptr) != 1) state.SkipWithError("write failed");
    for (auto _ : state)
        benchmark::DoNotOptimize(SurfaceFilesBareRead(path));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SurfaceFileBareRead)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_SurfaceLandXmlSave(benchmark::State& state)
{
    SurfaceFilesData& data = SurfaceFilesOf(state.range(0));
    KxSurface book(data.axes.get(), kSurfaceFilesAxis);
    SurfaceFilesFill(book, state.range(0));
    const QString path = SurfaceFilesPath("xml", state.range(0));
    for (auto _ : state)
        if (book.SaveLandXML(path, KxFeedback::Silent()) != 1) state.SkipWithError("write failed");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SurfaceLandXmlSave)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_SurfaceLandXmlLoad(benchmark::State& state)
{
    SurfaceFilesData& data = SurfaceFilesOf(state.range(0));
    const QString path = SurfaceFilesPath("xml", state.range(0));
    {
        KxSurface book(data.axes.get(), kSurfaceFilesAxis);
        SurfaceFilesFill(book, state.range(0));
        if (book.SaveLandXML(path, KxFeedback::Silent()) != 1) state.SkipWithError("write failed");
    }
    for (auto _ : state) {
        KxSurface book(data.axes.get(), kSurfaceFilesAxis);
        if (book.LoadLandXML(path, KxFeedback::Silent()) != 1) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(book.GetRlaneCount());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SurfaceLandXmlLoad)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_SurfaceLandXmlBarePass(benchmark::State& state)
{
    SurfaceFilesData& data = SurfaceFilesOf(state.range(0));
    const QString path = SurfaceFilesPath("xml", state.range(0));
    {
        KxSurface book(data.axes.get(), kSurfaceFilesAxis);
        SurfaceFilesFill(book, state.range(0));
        if (book.SaveLandXML(path, KxFeedback::Silent()) != 1) state.SkipWithError("write failed");
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(SurfaceFilesBarePass(path));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SurfaceLandXmlBarePass)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

class SurfaceFilesReporter : public KxBenchReporter
{
    void Summary() override
    {
        PrintRatio("profile file load / bare record read, 10^6 points", "BM_SurfaceFileLoad/1000000",
                   "BM_SurfaceFileBareRead/1000000");
        PrintRatio("LandXML load / bare XML pass, 10^6 points", "BM_SurfaceLandXmlLoad/1000000",
                   "BM_SurfaceLandXmlBarePass/1000000");
        for (const std::int64_t points : {std::int64_t(100000), std::int64_t(1000000)}) {
            QFile::remove(SurfaceFilesPath("6", points));
            QFile::remove(SurfaceFilesPath("xml", points));
        }
    }
};
} // namespace

int main(int argc, char** argv)
{
    SurfaceFilesReporter reporter;
    return KxBenchMain(argc, argv, SurfaceFilesAgree, reporter);
}
