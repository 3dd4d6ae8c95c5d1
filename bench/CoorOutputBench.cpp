// The output pass of a project (PrepareOutput, GetNextObjType, GetNextPoint over every draw group) and the
// rebinding of its points to the presentation table (UpdateObjTypePointers), against a plain walk over the same
// point store that reads what a drawing needs of each point once (presentation slot and coordinates). The
// program prints the time ratios at the end.
//
// The project: 10^5 and 10^6 points with numeric names, uniform over a 10 km square, spread round-robin over
// 40 object-type codes whose presentation entries have 8 colours, so that the pass draws 8 groups. Before timing,
// the pass is checked to output every point exactly once. Goals: the pass within 6 walks (it copies name,
// coordinates and entry settings of every point), the rebinding within 3.

#include "app/KxCoreServices.h"
#include "coorbase/KxCoorBase.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "points/KxPointArray.h"

#include "KxBenchReporter.h"

#include <benchmark/benchmark.h>

#include <QString>
#include <memory>
#include <random>
#include <vector>

namespace
{
constexpr int kCodes = 40;
constexpr int kColors = 8;

/// A project of `count` points over the codes; every entry coloured by its code number modulo 8.
std::unique_ptr<KxCoorBase> MakeOutputProject(int count)
{
    auto project = std::make_unique<KxCoorBase>();
    KxObjectTypes* types = KxCoreServices::Get().GetObjectTypes();
    std::vector<tag_OBJINFO> infos(kCodes);
    std::vector<std::uint64_t> entries(kCodes);
    KxPointArray* store = project->GetPointArray();
    for (int code = 0; code < kCodes; ++code) {
        infos[code].pObjType = types->GetObjectType(QStringLiteral("BENCH%1").arg(code), 1, 1);
        const std::int64_t entry = project->GetObjTypeIndex(&infos[code]);
        entries[code] = static_cast<std::uint64_t>(entry);
        project->SetObjTypeColor(entry, 0x101010u * static_cast<std::uint32_t>(code % kColors + 1));
    }
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> coordinate(0.0, 10000.0);
    store->InitFastLoad();
    for (int i = 0; i < count; ++i) {
        const QString name = QString::number(i + 1).rightJustified(KxPointArray::kNameLength, u' ');
        std::uint64_t userSlots[6] = {entries[i % kCodes], 0, 0, 0, 0, 0};
        store->AddPoint(reinterpret_cast<const char16_t*>(name.utf16()), coordinate(random), coordinate(random), 0.0,
                        KxPointArray::kPosition, &infos[i % kCodes], userSlots);
    }
    store->FinishFastLoad(KxFeedback::Silent());
    project->LockView(0);
    return project;
}

KxCoorBase* OutputProject(int count)
{
    static std::unique_ptr<KxCoorBase> small = MakeOutputProject(100000);
    static std::unique_ptr<KxCoorBase> large = MakeOutputProject(1000000);
    return count <= 100000 ? small.get() : large.get();
}

/// One whole pass; the number of points output.
std::int64_t RunOutputPass(KxCoorBase* project)
{
    std::int64_t points = 0;
    if (!project->PrepareOutput(nullptr, nullptr, 1, 0, 1.0, 0, 0)) return 0;
    char16_t name[17];
    double x = 0, y = 0, z = 0, size = 0, rotation = 0;
    std::uint32_t validity = 0;
    int length = 0, decimals = 0;
    while (project->GetNextObjType(nullptr, nullptr, nullptr)) {
        while (project->GetNextPoint(name, &x, &y, &z, &validity, nullptr, &size, &rotation, &length, &decimals))
            ++points;
    }
    return points;
}

/// The peer: every point's slot and coordinates read once in store order.
double RunPlainWalk(KxCoorBase* project)
{
    KxPointArray* store = project->GetPointArray();
    double sum = 0;
    const std::int64_t count = store->GetCount();
    for (std::int64_t i = 0; i < count; ++i) {
        double x = 0, y = 0, z = 0;
        store->GetPoint(i, &x, &y, &z);
        sum += x + static_cast<double>(store->GetUserData(i, 0));
    }
    return sum;
}

void BM_OutputPass(benchmark::State& state)
{
    KxCoorBase* project = OutputProject(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(RunOutputPass(project));
}

void BM_PlainWalk(benchmark::State& state)
{
    KxCoorBase* project = OutputProject(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(RunPlainWalk(project));
}

void BM_UpdateObjTypePointers(benchmark::State& state)
{
    KxCoorBase* project = OutputProject(static_cast<int>(state.range(0)));
    for (auto _ : state)
        project->UpdateObjTypePointers();
}

BENCHMARK(BM_OutputPass)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainWalk)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UpdateObjTypePointers)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

class KxCoorOutputReporter : public KxBenchReporter
{
protected:
    void Summary() override
    {
        for (const char* size : {"100000", "1000000"}) {
            const std::string arg = std::string("/") + size;
            PrintRatio((std::string("output pass / plain walk, ") + size + " points").c_str(), "BM_OutputPass" + arg,
                       "BM_PlainWalk" + arg);
            PrintRatio((std::string("rebinding / plain walk, ") + size + " points").c_str(),
                       "BM_UpdateObjTypePointers" + arg, "BM_PlainWalk" + arg);
        }
    }
};

bool CoorOutputAgrees()
{
    for (int count : {100000, 1000000}) {
        KxCoorBase* project = OutputProject(count);
        if (RunOutputPass(project) != count) {
            std::fprintf(stderr, "the output pass does not output each of %d points once\n", count);
            return false;
        }
    }
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    KxCoorOutputReporter reporter;
    return KxBenchMain(argc, argv, CoorOutputAgrees, reporter);
}
