// The line file of a project of 10^6 points and 10^5 polylines: saved as the project file saves it and opened
// (loaded into an empty project) as the project file opens it; and the whole project saved (SaveDatabase: the
// line file and the project file, each under a temporary name, flushed to the device and renamed into place).
// The peer of the project save writes the same bytes with plain fwrite, flushed to the device (fsync) and
// renamed into place as well. The program prints seconds and MB/s of file; the goal for saving and for opening
// is at least 100 MB/s.
//
// The project: 5 * 10^5 free points and 10^5 polylines of 5 vertices each over their own points, every second
// polyline with an arc; eastings and northings uniform over a 10 km square, heights 0 to 500 m, codes of four
// object types and short attribute texts. Before timing, the loaded project must hold every point and polyline.

#include "app/KxCoreServices.h"
#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorLine.h"
#include "objects/KxObjectTypes.h"
#include "points/KxPointArray.h"
#include "testsupport/KxRecordingFeedback.h"
#include "utilities/KxFeedback.h"

#include "KxBenchReporter.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <unistd.h>
#include <utility>
#include <vector>

namespace
{
constexpr std::int64_t kPoints = 1000000;
constexpr std::int64_t kLines = 100000;
constexpr int kVerticesPerLine = 5;
constexpr unsigned kLineType = 6;

QString CoorFileBenchPath()
{
    return QDir::temp().filePath(QStringLiteral("kx_coorfilebench.L"));
}

/// The project file of the whole-project save; its line file lies beside it.
QString CoorFileBenchProjectPath()
{
    return QDir::temp().filePath(QStringLiteral("kx_coorfilebench_project/Bench.KX"));
}

QString CoorFileBenchProjectLinePath()
{
    const QFileInfo info(CoorFileBenchProjectPath());
    return info.path() + QStringLiteral("/Bench.L");
}

/// The generated project, made once.
KxCoorBase& CoorFileBenchProject()
{
    static const std::unique_ptr<KxCoorBase> project = [] {
        auto made = std::make_unique<KxCoorBase>();
        KxPointArray* store = made->GetPointArray();
        const QString codes[] = {QStringLiteral("BAUM"), QStringLiteral("GEB"), QStringLiteral("ZAUN"),
                                 QStringLiteral("MAST")};
        tag_OBJINFO infos[4];
        std::uint64_t entries[4] = {};
        for (int c = 0; c < 4; ++c) {
            infos[c].pObjType = KxCoreServices::Get().GetObjectTypes()->GetObjectType(codes[c], 1, 0);
            infos[c].attributes = QString::fromUtf8("Höhe|%1").arg(c);
            entries[c] = static_cast<std::uint64_t>(made->GetObjTypeIndex(&infos[c]));
        }
        std::mt19937_64 random(4711);
        std::uniform_real_distribution<double> east(3500000.0, 3510000.0), north(5400000.0, 5410000.0);
        std::uniform_real_distribution<double> height(0.0, 500.0);
        made->LockView(1);
        store->InitFastLoad();
        for (std::int64_t i = 0; i < kPoints; ++i) {
            const QString name = QString::number(i + 1).rightJustified(16, u' ');
            const int c = static_cast<int>(i % 4);
            const std::uint64_t userSlots[6] = {entries[c], 0, 0, 0, 0, 0};
            store->AddPoint(reinterpret_cast<const char16_t*>(name.utf16()), std::round(east(random) * 1e4) / 1e4,
                            std::round(north(random) * 1e4) / 1e4, std::round(height(random) * 1e5) / 1e5, 7,
                            &infos[c], userSlots);
        }
        store->SortNames();
        for (std::int64_t l = 0; l < kLines; ++l) {
            const QString name = QStringLiteral("W%1").arg(l);
            made->StartLine(static_cast<int>(entries[l % 4]), &name, QStringLiteral("Zaun|%1").arg(l % 7));
            for (int v = 0; v < kVerticesPerLine; ++v) {
                if (v == 2 && l % 2 == 0) made->AddLineRadius(l % 4 < 2 ? 250.0 : -180.5, static_cast<unsigned>(l % 2));
                made->ContinueLine(l * kVerticesPerLine + v);
            }
            made->EndLine(0);
        }
        made->LockView(0);
        return made;
    }();
    return *project;
}

bool CoorFileBenchAgree()
{
    KxCoreServices::Get().SetSetting(0, KxCoreServices::kUnique);
    KxRecordingFeedback feedback, progress;
    KxCoorBase& project = CoorFileBenchProject();
    if (project.SaveLineFile(CoorFileBenchPath(), kLineType, 4, 0, 0, 0, 1, &progress, feedback) != 1) {
        std::fprintf(stderr, "the line file could not be saved\n");
        return false;
    }
    KxCoorBase loaded;
    if (loaded.LoadLineFile(CoorFileBenchPath(), kLineType, &progress, feedback) != 1 ||
        loaded.GetPointCount() != kPoints || loaded.GetLineCount() != kLines) {
        std::fprintf(stderr, "opened %lld points and %lld polylines\n", static_cast<long long>(loaded.GetPointCount()),
                     static_cast<long long>(loaded.GetLineCount()));
        return false;
    }
    // A project of an earlier run would be a foreign project whose files the save asks about.
    QDir(QFileInfo(CoorFileBenchProjectPath()).path()).removeRecursively();
    QDir().mkpath(QFileInfo(CoorFileBenchProjectPath()).path());
    KxSilentFeedback silent;
    if (project.SaveDatabase(CoorFileBenchProjectPath(), QString(), 0, 0, silent) != 1) {
        std::fprintf(stderr, "the project could not be saved\n");
        return false;
    }
    for (std::int64_t i = 0; i < kPoints; i += 9973) {
        const QString name = project.GetPointName(i, 1);
        const std::int64_t other = loaded.GetPointIndex(name);
        if (other < 0 || project.GetPoint(i).x != loaded.GetPoint(other).x ||
            project.GetPoint3D(i).z != loaded.GetPoint3D(other).z) {
            std::fprintf(stderr, "point %s opened differently\n", qPrintable(name));
            return false;
        }
    }
    return true;
}

double CoorFileBenchMB()
{
    return static_cast<double>(QFileInfo(CoorFileBenchPath()).size()) / 1e6;
}

double CoorFileBenchProjectMB()
{
    return static_cast<double>(QFileInfo(CoorFileBenchProjectPath()).size() +
                               QFileInfo(CoorFileBenchProjectLinePath()).size()) /
           1e6;
}

/// The bytes of the saved project's files (line file first), read once after the first save.
const std::vector<std::pair<QString, QByteArray>>& CoorFileBenchProjectBytes()
{
    static const std::vector<std::pair<QString, QByteArray>> files = [] {
        std::vector<std::pair<QString, QByteArray>> read;
        for (const QString& path : {CoorFileBenchProjectLinePath(), CoorFileBenchProjectPath()}) {
            QFile file(path);
            read.emplace_back(path, file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
        }
        return read;
    }();
    return files;
}

/// The peer: each file written by fwrite under a temporary name, flushed to the device and renamed over the
/// file; false when a step failed.
bool CoorFileBenchWritePeer()
{
    for (const auto& [path, bytes] : CoorFileBenchProjectBytes()) {
        const QByteArray target = QFile::encodeName(path);
        const QByteArray temp = target + ".peer~";
        std::FILE* file = std::fopen(temp.constData(), "wb");
        if (!file) return false;
        const bool written = std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), file) ==
                                 static_cast<std::size_t>(bytes.size()) &&
                             std::fflush(file) == 0 && ::fsync(::fileno(file)) == 0;
        if (std::fclose(file) != 0 || !written || std::rename(temp.constData(), target.constData()) != 0) return false;
    }
    return true;
}

void BM_SaveProject(benchmark::State& state)
{
    KxSilentFeedback feedback;
    KxCoorBase& project = CoorFileBenchProject();
    for (auto _ : state) {
        if (project.SaveDatabase(CoorFileBenchProjectPath(), QString(), 0, 0, feedback) != 1)
            state.SkipWithError("save failed");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(CoorFileBenchProjectMB() * 1e6));
}
BENCHMARK(BM_SaveProject)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

void BM_SaveProjectPeer(benchmark::State& state)
{
    std::int64_t bytes = 0;
    for (const auto& file : CoorFileBenchProjectBytes())
        bytes += file.second.size();
    for (auto _ : state) {
        if (!CoorFileBenchWritePeer()) state.SkipWithError("peer write failed");
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_SaveProjectPeer)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

void BM_SaveLineFile(benchmark::State& state)
{
    KxRecordingFeedback feedback, progress;
    KxCoorBase& project = CoorFileBenchProject();
    for (auto _ : state) {
        if (project.SaveLineFile(CoorFileBenchPath(), kLineType, 4, 0, 0, 0, 1, &progress, feedback) != 1)
            state.SkipWithError("save failed");
    }
    state.SetBytesProcessed(state.iterations() * QFileInfo(CoorFileBenchPath()).size());
}
BENCHMARK(BM_SaveLineFile)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_OpenLineFile(benchmark::State& state)
{
    KxRecordingFeedback feedback, progress;
    for (auto _ : state) {
        KxCoorBase loaded;
        if (loaded.LoadLineFile(CoorFileBenchPath(), kLineType, &progress, feedback) != 1)
            state.SkipWithError("open failed");
        state.PauseTiming();
        loaded.DeleteContents();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * QFileInfo(CoorFileBenchPath()).size());
}
BENCHMARK(BM_OpenLineFile)->Unit(benchmark::kMillisecond)->Iterations(2);

/// The coordinate caches of all polylines built afresh, as the open does after reading the lines.
void BM_BuildLineCaches(benchmark::State& state)
{
    KxCoorBase& project = CoorFileBenchProject();
    const std::int64_t lines = project.GetLineCount();
    for (auto _ : state) {
        state.PauseTiming();
        for (std::int64_t i = 0; i < lines; ++i)
            project.GetLine(i)->ReleaseCoords();
        state.ResumeTiming();
        for (std::int64_t i = 0; i < lines; ++i) {
            if (!project.GetLine(i)->UpdatePoints(-1, 0)) state.SkipWithError("cache failed");
        }
    }
    state.SetItemsProcessed(state.iterations() * lines);
}
BENCHMARK(BM_BuildLineCaches)->Unit(benchmark::kMillisecond)->Iterations(5);

class CoorFileReporter : public KxBenchReporter
{
    void Summary() override
    {
        const double mb = CoorFileBenchMB();
        for (const char* name : {"BM_SaveLineFile", "BM_OpenLineFile"}) {
            const auto ms = Time(std::string(name) + "/iterations:2");
            if (ms && *ms > 0)
                std::printf("%s: %.2f s, %.1f MB/s of %.1f MB\n", name, *ms / 1000.0, mb / (*ms / 1000.0), mb);
        }
        const double projectMB = CoorFileBenchProjectMB();
        for (const char* name : {"BM_SaveProject", "BM_SaveProjectPeer"}) {
            const auto ms = Time(std::string(name) + "/iterations:2/real_time");
            if (ms && *ms > 0)
                std::printf("%s: %.2f s, %.1f MB/s of %.1f MB\n", name, *ms / 1000.0, projectMB / (*ms / 1000.0),
                            projectMB);
        }
        PrintRatio("project save / fwrite peer", "BM_SaveProject/iterations:2/real_time",
                   "BM_SaveProjectPeer/iterations:2/real_time");
        std::printf("goal: save >= 100 MB/s, open >= 100 MB/s\n");
    }
};
} // namespace

int main(int argc, char** argv)
{
    CoorFileReporter reporter;
    return KxBenchMain(argc, argv, CoorFileBenchAgree, reporter);
}
