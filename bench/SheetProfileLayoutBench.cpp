// Saving and loading profile layout files whose additions hold 10^4 and 10^5 elements, against SaveMetaFile and
// LoadMetaFile of the same elements in the same run. The additions are texts and polylines on "LEGENDE" in the
// cross-section section of a layout with 2 bands; the layout file adds the parameter records, the comment blocks
// and the markers, which the reader finds in one pass before it reads the section. Goals: both grow linearly (the
// time of 10^5 at most 12 times that of 10^4) and cost at most twice the metafile writer and reader.

#include "KxBenchReporter.h"
#include "api/KxDrawRegisterComputationResources.h"

#include "api/KxProfParam.h"
#include "drawing/KxDrawBase.h"
#include "files/KxFile.h"
#include "sheet/KxDrawSheet.h"
#include "sheet/KxProfLayoutFile.h"
#include "utilities/KxFeedback.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace
{
/// A layout sheet of `count` additions, its layout and the files written from it.
struct LayoutBenchCase
{
    // Builds the sheet first and writes both files last, so the load benchmarks have something to
    // read even when no save benchmark has run. A failed write is not reported here; it shows up
    // as a wrong element count in LayoutBenchAgree.
    explicit LayoutBenchCase(std::int64_t count)
    {
        for (int pass = 0; pass < 2; ++pass) {
            layout.PrepareParams(2, 0, 0);
            layout.PrepareHorizonParams(2, 0, 0);
            layout.PrepareAxisParams(2, 0, 0);
        }
        sheet.SetLayer(QStringLiteral("LEGENDE"), 0);
        sheet.SetPen(0x12000041u);
        for (std::int64_t i = 0; i < count; ++i) {
            // Elements lie in rows of 300, 0.2 apart, with 0.1 between rows: i = 301 lands at x =
            // 0.2, y = 0.1. The last of 10^5 elements is in row 333 at y = 33.3, so the grid stays
            // within the 60 x 50 sheet.
            const double x = static_cast<double>(i % 300) * 0.2;
            const double y = static_cast<double>(i / 300) * 0.1;
            // Even indices give a text and odd ones a polyline. Each pass must add exactly one
            // element, because LayoutBenchAgree compares the loaded count with `count`.
            if (i % 2 == 0) {
                sheet.AddText(x, y, 0.25, QStringLiteral("Legende %1").arg(i));
                continue;
            }
            // Three vertices form an angle 0.15 wide and 0.05 high, smaller than the grid step, so
            // neighbouring polylines do not touch.
            sheet.AddToLine(x, y, 0);
            sheet.AddToLine(x + 0.15, y, 1);
            sheet.AddToLine(x + 0.15, y + 0.05, 1);
            sheet.AddNewPolyLine();
        }
        sheet.Close();
        layoutPath = dir.filePath(QStringLiteral("LAYOUT.PRM"));
        metaPath = dir.filePath(QStringLiteral("PLAN.MF"));
        SaveLayout();
        SaveMeta();
    }
    int SaveLayout()
    {
        return KxProfLayoutFile::Write(layoutPath, sheet, layout, nullptr, nullptr, 3, QStringLiteral("bench"),
                                       feedback);
    }
    int SaveMeta()
    {
        KxFile out;
        if (!out.Open(metaPath, 4)) return 0;
        out.SetEncoding(1);
        const int written = KxDrawBase::SaveMetaFile(&out, sheet.GetElements(), nullptr, 1.0, 1, 0, 0, 0, feedback);
        // Close stands first in the condition so that the file is closed even when writing failed;
        // the result is 1 only if both succeeded.
        return out.Close(1) && written ? 1 : 0;
    }
    std::int64_t LoadLayout() const
    {
        // A fresh sheet per call keeps the count to what this one load brought in; making and
        // destroying it is part of the measured time.
        KxDrawSheet into(10.0, 10.0, nullptr, 0, QString());
        KxProfParam::LoadMetaFile(layoutPath, &into, 3, QString(), feedback);
        return into.GetElementCount(nullptr, 1);
    }
    std::int64_t LoadMeta() const
    {
        KxDrawSheet into(10.0, 10.0, nullptr, 0, QString());
        KxFile in;
        // An unopened file gives 0, which can never equal the expected count.
        if (!in.Open(metaPath, 0)) return 0;
        int ask = 1;
        into.LoadMetaFile(&in, 1, 0, 1, &ask, feedback);
        in.Close(1);
        return into.GetElementCount(nullptr, 1);
    }

    // Declared first and therefore destroyed last; the directory and both files exist as long as
    // the case does.
    QTemporaryDir dir;
    KxProfParam layout;
    KxDrawSheet sheet{60.0, 50.0, nullptr, kSheetProfileLayout, QStringLiteral("Profil-Layout")};
    QString layoutPath;
    QString metaPath;
    // Mutable so that the const load methods can hand it to the readers.
    mutable KxSilentFeedback feedback;
};

// Builds a case on the first request for its size and keeps it until the program ends, so the
// benchmarks and the check share the same elements and files.
LayoutBenchCase& Case(std::int64_t count)
{
    static std::map<std::int64_t, std::unique_ptr<LayoutBenchCase>> cases;
    // A new key yields an empty pointer, which the next line fills.
    auto& made = cases[count];
    if (!made) made = std::make_unique<LayoutBenchCase>(count);
    return *made;
}

void BM_SaveLayoutFile(benchmark::State& state)
{
    // Fetched before the loop, which keeps building the case out of the timing.
    LayoutBenchCase& c = Case(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(c.SaveLayout());
}

void BM_SaveMetaFile(benchmark::State& state)
{
    LayoutBenchCase& c = Case(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(c.SaveMeta());
}

void BM_LoadLayoutFile(benchmark::State& state)
{
    const LayoutBenchCase& c = Case(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(c.LoadLayout());
}

void BM_LoadMetaFile(benchmark::State& state)
{
    const LayoutBenchCase& c = Case(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(c.LoadMeta());
}

// The arguments become part of the run names, such as BM_SaveLayoutFile/10000, which Summary looks
// up; sizes changed here must be changed there too.
BENCHMARK(BM_SaveLayoutFile)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveMetaFile)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadLayoutFile)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadMetaFile)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

bool LayoutBenchAgree()
{
    KxDrawRegisterComputationResources();
    for (const std::int64_t count : {10000, 100000}) {
        const LayoutBenchCase& c = Case(count);
        const std::int64_t layout = c.LoadLayout();
        const std::int64_t meta = c.LoadMeta();
        if (layout != count || meta != count) {
            // The casts match %lld on platforms where std::int64_t is not long long.
            std::printf("%lld elements: the layout file loads %lld, the metafile %lld\n", static_cast<long long>(count),
                        static_cast<long long>(layout), static_cast<long long>(meta));
            return false;
        }
    }
    return true;
}

class LayoutBenchReporter : public KxBenchReporter
{
protected:
    void Summary() override
    {
        for (const char* name : {"BM_SaveLayoutFile", "BM_LoadLayoutFile", "BM_SaveMetaFile", "BM_LoadMetaFile"}) {
            const std::string n = name;
            // Ten times the elements would give a ratio of 10 under strictly linear growth, so the
            // limit of 12 leaves a fifth for other effects.
            PrintRatio((n + " 10^5 / 10^4 (goal <= 12)").c_str(), n + "/100000", n + "/10000");
        }
        for (const char* size : {"10000", "100000"}) {
            const std::string s = size;
            PrintRatio(("save layout / metafile at " + s + " (goal <= 2)").c_str(), "BM_SaveLayoutFile/" + s,
                       "BM_SaveMetaFile/" + s);
            PrintRatio(("load layout / metafile at " + s + " (goal <= 2)").c_str(), "BM_LoadLayoutFile/" + s,
                       "BM_LoadMetaFile/" + s);
        }
    }
};
} // namespace

int main(int argc, char** argv)
{
    LayoutBenchReporter reporter;
    return KxBenchMain(argc, argv, LayoutBenchAgree, reporter);
}
