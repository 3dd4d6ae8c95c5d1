// The list of points with undefined attributes (KxUndefAttribReport) over 10^5 and 10^6 points, against the
// project's point list (KxPointReports::ListPoints) of the same points in the same run, both into a report writer
// that keeps only counts. One point in ten carries a fifth attribute beyond the three its object type defines.
// Before timing, the list must hold exactly those points. Goals: 10^6 points within 12 times 10^5 points (linear
// growth), and the undefined-attribute list within 2 point lists.

#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "coorbase/KxCoorBase.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "objtypes/KxUndefAttribReport.h"
#include "points/KxPointArray.h"
#include "points/KxPointReports.h"
#include "utilities/KxFeedback.h"

#include "KxBenchReporter.h"

#include <benchmark/benchmark.h>

#include <QString>
#include <cstdio>
#include <memory>
#include <random>

namespace
{
constexpr int kCodes = 20;

/// A report writer that counts the rows it is given (a field "$NAME" starts a row) and keeps nothing else.
class CountingReports : public KxReports
{
public:
    int LoadTemplate(const QString&, int) override { return 1; }
    void SetListValue(const QString& name, const QString&) override { rows += name == u"$NAME" ? 1 : 0; }
    void SetListValue(const QString&, double) override {}
    void SetListValue(const QString&, std::int64_t) override {}
    int OutputList(int) override { return 1; }
    std::int64_t rows = 0;
};

class CountingServices : public KxCoreServices
{
protected:
    std::unique_ptr<KxReports> CreateReports() override { return std::make_unique<CountingReports>(); }
};

CountingReports& Reports()
{
    static CountingServices services;
    static const bool installed = (KxCoreServices::Install(&services), true);
    (void)installed;
    return static_cast<CountingReports&>(*KxCoreServices::Get().GetReports(1));
}

/// `count` points with numeric names over 20 codes of three attributes each; every tenth point has five.
std::unique_ptr<KxCoorBase> MakeProject(int count)
{
    Reports();
    auto project = std::make_unique<KxCoorBase>();
    KxObjectTypes* types = KxCoreServices::Get().GetObjectTypes();
    std::vector<tag_OBJINFO> infos(kCodes);
    std::vector<std::uint64_t> entries(kCodes);
    for (int code = 0; code < kCodes; ++code) {
        KxObjectType* type = types->GetObjectType(QStringLiteral("UNDEF%1").arg(code), 1, 1);
        if (type->GetAttributeCount(1) == 0)
            for (int a = 1; a <= 3; ++a)
                type->AddAttribute(QStringLiteral("A%1").arg(a), 0);
        infos[code].pObjType = type;
        entries[code] = static_cast<std::uint64_t>(project->GetObjTypeIndex(&infos[code]));
    }
    std::mt19937_64 random(11);
    std::uniform_real_distribution<double> coordinate(0.0, 10000.0);
    KxPointArray* store = project->GetPointArray();
    store->InitFastLoad();
    for (int i = 0; i < count; ++i) {
        const QString name = QString::number(i + 1).rightJustified(KxPointArray::kNameLength, u' ');
        tag_OBJINFO info = infos[i % kCodes];
        info.attributes = i % 10 == 0 ? QStringLiteral("a|b|c||Eiche") : QStringLiteral("a|b|c");
        std::uint64_t userSlots[6] = {entries[i % kCodes], 0, 0, 0, 0, 0};
        store->AddPoint(reinterpret_cast<const char16_t*>(name.utf16()), coordinate(random), coordinate(random), 100.0,
                        KxPointArray::kPosition | KxPointArray::kHeight, &info, userSlots);
    }
    store->FinishFastLoad(KxFeedback::Silent());
    project->LockView(0);
    return project;
}

KxCoorBase* Project(int count)
{
    static std::unique_ptr<KxCoorBase> small = MakeProject(100000);
    static std::unique_ptr<KxCoorBase> large = MakeProject(1000000);
    return count <= 100000 ? small.get() : large.get();
}

std::int64_t RunUndefinedList(KxCoorBase* project)
{
    CountingReports& reports = Reports();
    reports.rows = 0;
    KxUndefAttribReport::Write(*project);
    return reports.rows;
}

std::int64_t RunPointList(KxCoorBase* project)
{
    CountingReports& reports = Reports();
    reports.rows = 0;
    KxPointReports(*project->GetPointArray()).ListPoints(0, 0, QStringLiteral("Bench"), QString());
    return reports.rows;
}

void BM_UndefinedAttribs(benchmark::State& state)
{
    KxCoorBase* project = Project(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(RunUndefinedList(project));
}

void BM_PointList(benchmark::State& state)
{
    KxCoorBase* project = Project(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(RunPointList(project));
}

BENCHMARK(BM_UndefinedAttribs)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PointList)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

class KxUndefAttribReporter : public KxBenchReporter
{
protected:
    void Summary() override
    {
        PrintRatio("undefined-attribute list, 10^6 / 10^5 points (goal <= 12)", "BM_UndefinedAttribs/1000000",
                   "BM_UndefinedAttribs/100000");
        for (const char* size : {"100000", "1000000"}) {
            const std::string arg = std::string("/") + size;
            PrintRatio((std::string("undefined-attribute list / point list, ") + size + " points (goal <= 2)").c_str(),
                       "BM_UndefinedAttribs" + arg, "BM_PointList" + arg);
        }
    }
};

/// Each list once before timing (the sort orders are then built), and the list holds every tenth point.
bool ListsAgree()
{
    for (int count : {100000, 1000000}) {
        KxCoorBase* project = Project(count);
        const std::int64_t listed = RunUndefinedList(project);
        if (listed != count / 10 || RunPointList(project) != count) {
            std::fprintf(stderr, "the list of %d points holds %lld points, not %d\n", count,
                         static_cast<long long>(listed), count / 10);
            return false;
        }
    }
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    KxUndefAttribReporter reporter;
    return KxBenchMain(argc, argv, ListsAgree, reporter);
}
