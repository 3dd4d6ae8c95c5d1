// Loading a drawing text metafile of 10^6 elements (LoadMetaFile over the whole file): polylines of 2 to 5
// vertices (some with heights and arcs, every tenth with a name and object information), texts with their
// attribute records, and a layer and pen change every 1000 elements. The file is written once by
// SaveMetaFile from a drawing built through the drawing state. The program prints the file's MB/s
// (goal: at least 100) and the peak memory per element: the rise of the process's peak resident size
// (freed heap and record pool returned with malloc_trim and KxDrawRecordPool::Trim, the peak reset through
// /proc/self/clear_refs before the load) divided by the element count.

#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawRecordPool.h"
#include "files/KxFile.h"
#include "objects/KxLayers.h"
#include "utilities/KxFeedback.h"

#include "KxBenchReporter.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr std::int64_t kMetaBenchElements = 1000000;

/// Draws element i of the mix into the drawing.
void MetaBenchDraw(KxDrawBase& draw, std::int64_t i)
{
    if (i % 1000 == 0) {
        draw.SetLayer(QStringLiteral("LAYER%1").arg(i / 1000 % 20), 0);
        draw.SetPen(kPenOwnWeight | kPenOwnColor | static_cast<std::uint32_t>(i % 0xFFFFFF));
    }
    // Spread over 5 km by 5 km as on a plan: few elements share their first x (written to 1 cm).
    const double x = 3510000.0 + static_cast<double>(i % 5000) + static_cast<double>(i / 5000) * 0.0037;
    const double y = 5610000.0 + static_cast<double>(i / 5000) * 25.0;
    if (i % 5 == 4) {
        draw.AddText(x, y, 2.5, QStringLiteral("Flurstück %1").arg(i), 30.0);
        return;
    }
    const int vertices = 2 + static_cast<int>(i % 4);
    const QString name = QStringLiteral("L%1").arg(i);
    const QString info = QStringLiteral("OA=1234|Hoehe %1").arg(i % 100);
    const bool named = i % 10 == 0;
    draw.AddToLine(x, y, 0, 0.0, 0.0, 0.0, named ? &name : nullptr, named ? &info : nullptr);
    for (int k = 1; k < vertices; ++k)
        draw.AddToLine(x + k, y + (k % 2), 1, i % 3 == 0 ? 100.0 + k : 0.0, 0.0, i % 7 == 0 && k == 1 ? 0.25 : 0.0);
    draw.AddNewPolyLine();
}

/// The generated file, written once per process.
struct MetaBenchFile
{
    QTemporaryDir dir;
    QString path;
    std::int64_t bytes = 0;
};

MetaBenchFile& MetaBenchGenerated()
{
    static MetaBenchFile file = [] {
        MetaBenchFile made;
        made.path = made.dir.filePath(QStringLiteral("PLAN.MF"));
        KxLayers layers(0);
        KxDrawBase draw;
        draw.SetLayers(&layers);
        for (std::int64_t i = 0; i < kMetaBenchElements; ++i)
            MetaBenchDraw(draw, i);
        draw.Close();
        KxFile out;
        KxSilentFeedback feedback;
        if (out.Open(made.path, 4)) {
            KxDrawBase::SaveMetaFile(&out, draw.GetElements(), &layers, 1.0, 1, 1, 0, 0, feedback);
            out.Close();
        }
        made.bytes = QFileInfo(made.path).size();
        return made;
    }();
    return file;
}

/// A drawing with a layer table of its own.
struct MetaBenchDrawing
{
    KxLayers layers{0};
    KxDrawBase draw;

    MetaBenchDrawing() { draw.SetLayers(&layers); }
};

/// Loads the file into the drawing; the head of its list.
const tagDRAWDESC* MetaBenchLoadInto(MetaBenchDrawing& drawing, const QString& path)
{
    KxSilentFeedback feedback;
    KxFile in;
    if (!in.Open(path, 1)) return nullptr;
    const tagDRAWDESC* head = drawing.draw.LoadMetaFile(&in, 1, 0, 0, nullptr, feedback);
    in.Close();
    return head;
}

/// Loads the file into a new drawing; the element count.
std::int64_t MetaBenchLoad(const QString& path)
{
    MetaBenchDrawing drawing;
    MetaBenchLoadInto(drawing, path);
    return drawing.draw.GetElementCount(nullptr, 1);
}

/// A field of /proc/self/status in kB, 0 when missing.
long MetaBenchStatusKb(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string key = std::string(field) + ":";
    while (std::getline(status, line))
        if (line.compare(0, key.size(), key) == 0) return std::stol(line.substr(key.size()));
    return 0;
}

/// The rise of the peak resident size over one load, per element (bytes); negative when it cannot be reset.
/// Freed heap is handed back to the system first, so that the load's peak shows in the resident size.
double MetaBenchPeakPerElement(const QString& path)
{
    malloc_trim(0);
    KxDrawRecordPool::Records().Trim();
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.close();
    if (!clear) return -1.0;
    const long before = MetaBenchStatusKb("VmRSS");
    MetaBenchLoad(path);
    const long peak = MetaBenchStatusKb("VmHWM");
    return 1024.0 * static_cast<double>(peak - before) / static_cast<double>(kMetaBenchElements);
}

bool MetaBenchAgree()
{
    const MetaBenchFile& file = MetaBenchGenerated();
    const std::int64_t loaded = MetaBenchLoad(file.path);
    if (loaded != kMetaBenchElements) {
        std::printf("the generated file loads %lld elements instead of %lld\n", static_cast<long long>(loaded),
                    static_cast<long long>(kMetaBenchElements));
        return false;
    }
    return true;
}

void BM_LoadMetaFile(benchmark::State& state)
{
    const MetaBenchFile& file = MetaBenchGenerated();
    for (auto _ : state) {
        auto drawing = std::make_unique<MetaBenchDrawing>();
        benchmark::DoNotOptimize(MetaBenchLoadInto(*drawing, file.path));
        // Freeing the drawing is not part of the load.
        state.PauseTiming();
        drawing.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * file.bytes);
    state.SetItemsProcessed(state.iterations() * kMetaBenchElements);
}
BENCHMARK(BM_LoadMetaFile)->Unit(benchmark::kMillisecond)->Iterations(3);

class MetaBenchReporter : public KxBenchReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        KxBenchReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration) m_cpu = run.GetAdjustedCPUTime();
    }

protected:
    void Summary() override
    {
        const MetaBenchFile& file = MetaBenchGenerated();
        const double megabytes = static_cast<double>(file.bytes) / 1e6;
        const auto time = Time("BM_LoadMetaFile/iterations:3");
        // On a shared machine the wall time waits for other processes; the CPU time shows the reader alone.
        if (time && *time > 0 && m_cpu > 0)
            std::printf("file: %.1f MB, load: %.1f MB/s wall, %.1f MB/s CPU (goal >= 100)\n", megabytes,
                        megabytes / (*time / 1e3), megabytes / (m_cpu / 1e3));
        std::printf("peak memory per element: %.0f bytes\n", MetaBenchPeakPerElement(file.path));
    }

private:
    double m_cpu = 0.0;
};
} // namespace

int main(int argc, char** argv)
{
    MetaBenchReporter reporter;
    return KxBenchMain(argc, argv, MetaBenchAgree, reporter);
}
