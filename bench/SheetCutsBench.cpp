// Sheet cuts and the rectangle selection at realistic scale.
//
// Selection: the points of a rotated rectangle (37.5 gon, a quarter of the area) with a height range among 10^5 and
// 10^6 points spread over 2000 x 2000 m (BM_RectSelect, KxCoorBase::SelectPoints as "Auswahl im Rechteck" calls it).
// Peer: a plain loop testing every point against the four edges in the rectangle's own axes and the height range
// (BM_RectLoop). Before timing, both must take the same points. Goals: 10^6 / 10^5 at most 12, selection / loop at
// most 2.
//
// ".PA" tables of 10^3 and 10^4 rows: KxPlanAreasFile::SaveTable and LoadTable (BM_SaveTable, BM_LoadTable, the
// load into a table that holds one row). Peer: the same lines written and read with KxFile alone (BM_WriteLines,
// BM_ReadLines). Goals: 10^4 / 10^3 at most 12, table / file at most 3. On one core (Release, medians of 3), 10^4
// rows: save 3.5 ms against 1.7 ms of lines (2.0; 5.9 ms and 3.6 while the save split each row four times and made
// its line twice), load 1.3 ms against 0.48 ms (2.8).

#include "app/KxCoreServices.h"
#include "coorbase/KxCoorBase.h"
#include "objects/KxObjectTypes.h"
#include "files/KxFile.h"
#include "points/KxPointArray.h"
#include "sheet/KxPlanAreasFile.h"
#include "utilities/KxFeedback.h"

#include "KxBenchReporter.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

namespace
{
constexpr double kCutsBenchGon = 37.5;
constexpr double kCutsBenchX0 = 700.0, kCutsBenchY0 = 400.0, kCutsBenchW = 1000.0, kCutsBenchH = 1000.0;
constexpr double kCutsBenchRange[2] = {110.0, 140.0};
/// The boundary band (m) is kept so narrow that no point falls into it, where the peer has no boundary test.
constexpr double kCutsBenchTolerance = 1e-7;

struct CutsBenchProject
{
    explicit CutsBenchProject(int count)
    {
        KxPointArray* points = base.GetPointArray();
        tag_OBJINFO info;
        info.pObjType = KxCoreServices::Get().GetObjectTypes()->GetObjectType(QStringLiteral("MAUER"), 1, 0);
        const std::uint64_t userSlots[6] = {static_cast<std::uint64_t>(base.GetObjTypeIndex(info.pObjType, 1))};
        std::mt19937_64 random(4711);
        std::uniform_real_distribution<double> place(0.0, 2000.0);
        std::uniform_real_distribution<double> height(100.0, 150.0);
        points->InitFastLoad();
        for (int i = 0; i < count; ++i) {
            const QString name = QString::number(i + 1).rightJustified(16, u' ');
            points->AddPoint(reinterpret_cast<const char16_t*>(name.utf16()), place(random), place(random),
                             height(random), 7, &info, userSlots);
        }
        KxSilentFeedback quiet;
        points->FinishFastLoad(quiet);
        base.LockView(0);
    }
    KxCoorBase base;
};

CutsBenchProject& CutsProject(int count)
{
    static CutsBenchProject small(100000);
    static CutsBenchProject large(1000000);
    return count > 100000 ? large : small;
}

std::vector<KxPoint> CutsRectangle()
{
    const double r = kCutsBenchGon / 63.66197723;
    const double ux = std::cos(r), uy = std::sin(r);
    const KxPoint c0(kCutsBenchX0, kCutsBenchY0);
    const KxPoint c1(c0.x + kCutsBenchW * ux, c0.y + kCutsBenchW * uy);
    const KxPoint c2(c1.x - kCutsBenchH * uy, c1.y + kCutsBenchH * ux);
    const KxPoint c3(c0.x - kCutsBenchH * uy, c0.y + kCutsBenchH * ux);
    return {c0, c1, c2, c3, c0};
}

/// Every point against the four edges (on the inner side of each, counter-clockwise) and the height range; the
/// selection slot set.
std::int64_t RectLoop(KxCoorBase& base)
{
    const std::vector<KxPoint> c = CutsRectangle();
    KxPointArray* points = base.GetPointArray();
    const std::int64_t n = points->GetCount();
    std::int64_t count = 0;
    for (std::int64_t i = 0; i < n; ++i) {
        double x = 0.0, y = 0.0, z = 0.0;
        points->GetPoint(i, &x, &y, &z);
        bool inside = true;
        for (int k = 0; k < 4 && inside; ++k)
            inside = (c[k + 1].x - c[k].x) * (y - c[k].y) - (c[k + 1].y - c[k].y) * (x - c[k].x) >= 0.0;
        if (!inside || z < kCutsBenchRange[0] || z > kCutsBenchRange[1]) continue;
        points->SetUserData(i, 1, 1);
        ++count;
    }
    return count;
}

bool CutsSelectionAgree(int count)
{
    CutsBenchProject& project = CutsProject(count);
    KxSilentFeedback quiet;
    project.base.ClearPointSel();
    const std::int64_t ours =
        project.base.SelectPoints(CutsRectangle(), kCutsBenchTolerance, kCutsBenchRange, 1, quiet);
    KxPointArray* points = project.base.GetPointArray();
    std::vector<std::uint64_t> selected(static_cast<std::size_t>(count));
    for (std::int64_t i = 0; i < count; ++i)
        selected[static_cast<std::size_t>(i)] = points->GetUserData(i, 1);
    points->SetUserSlot(0, 1);
    const std::int64_t peer = RectLoop(project.base);
    for (std::int64_t i = 0; i < count; ++i)
        if (selected[static_cast<std::size_t>(i)] != points->GetUserData(i, 1)) {
            std::fprintf(stderr, "the selections differ at point %lld (%lld, %lld)\n", static_cast<long long>(i),
                         static_cast<long long>(ours), static_cast<long long>(peer));
            return false;
        }
    points->SetUserSlot(0, 1);
    std::printf("%d points; %lld in the rectangle and the height range\n", count, static_cast<long long>(ours));
    return true;
}

void BM_RectSelect(benchmark::State& state)
{
    CutsBenchProject& project = CutsProject(static_cast<int>(state.range(0)));
    const std::vector<KxPoint> polygon = CutsRectangle();
    KxSilentFeedback quiet;
    for (auto _ : state) {
        state.PauseTiming();
        project.base.ClearPointSel();
        state.ResumeTiming();
        benchmark::DoNotOptimize(project.base.SelectPoints(polygon, kCutsBenchTolerance, kCutsBenchRange, 1, quiet));
    }
}
BENCHMARK(BM_RectSelect)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_RectLoop(benchmark::State& state)
{
    CutsBenchProject& project = CutsProject(static_cast<int>(state.range(0)));
    KxPointArray* points = project.base.GetPointArray();
    for (auto _ : state) {
        state.PauseTiming();
        points->SetUserSlot(0, 1);
        state.ResumeTiming();
        benchmark::DoNotOptimize(RectLoop(project.base));
    }
}
BENCHMARK(BM_RectLoop)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

/// A folder for the files and the table rows of `count` sheet cuts.
struct CutsBenchFiles
{
    QTemporaryDir dir;
    QString Path(int count, const char* kind) const
    {
        return dir.filePath(QStringLiteral("%1%2.PA").arg(QString::fromLatin1(kind)).arg(count));
    }
    static QStringList Rows(int count)
    {
        QStringList rows;
        for (int i = 0; i < count; ++i)
            rows << QStringLiteral("Blatt %1|500|%2.000|2000.000|12.5000|40.000|30.000|0.000|0.000|0.000|0.000|0|0")
                        .arg(i + 1)
                        .arg(1000 + 190 * i);
        return rows;
    }
};

CutsBenchFiles& CutsFiles()
{
    static CutsBenchFiles files;
    return files;
}

void BM_SaveTable(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const QStringList rows = CutsBenchFiles::Rows(count);
    const QString path = CutsFiles().Path(count, "T");
    KxSilentFeedback quiet;
    for (auto _ : state)
        benchmark::DoNotOptimize(KxPlanAreasFile::SaveTable(path, rows, quiet));
}
BENCHMARK(BM_SaveTable)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_WriteLines(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    QStringList lines = CutsBenchFiles::Rows(count);
    for (QString& line : lines)
        line = KxPlanAreasFile::RowToLine(line);
    const QString path = CutsFiles().Path(count, "F");
    for (auto _ : state) {
        KxFile file;
        file.Open(path, 4, 13, 26);
        file.SetWriteBuffered(true);
        for (const QString& line : lines)
            file.Write(line);
        file.Close(1);
    }
}
BENCHMARK(BM_WriteLines)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_LoadTable(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const QString path = CutsFiles().Path(count, "L");
    KxSilentFeedback quiet;
    KxPlanAreasFile::SaveTable(path, CutsBenchFiles::Rows(count), quiet);
    KxPlanAreasFile::LoadContext context;
    context.sheetScaleNumber = 500;
    for (auto _ : state) {
        QStringList rows{QStringLiteral("Da|500|0|0|0|1|1|0|0|0|0|0|0")};
        benchmark::DoNotOptimize(KxPlanAreasFile::LoadTable(path, rows, context, quiet).valid);
    }
}
BENCHMARK(BM_LoadTable)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_ReadLines(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const QString path = CutsFiles().Path(count, "R");
    KxSilentFeedback quiet;
    KxPlanAreasFile::SaveTable(path, CutsBenchFiles::Rows(count), quiet);
    for (auto _ : state) {
        KxFile file;
        file.Open(path, 0, 13, 26);
        QStringList lines;
        QString line;
        for (std::uint64_t number = 1; file.Read(line, number, 0) >= 0; ++number)
            lines << line;
        file.Close(1);
        benchmark::DoNotOptimize(lines.size());
    }
}
BENCHMARK(BM_ReadLines)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

class SheetCutsReporter : public KxBenchReporter
{
    void Summary() override
    {
        PrintRatio("rectangle selection 10^6 / 10^5 (goal <= 12)", "BM_RectSelect/1000000", "BM_RectSelect/100000");
        PrintRatio("rectangle selection / four-edge loop, 10^6 (goal <= 2)", "BM_RectSelect/1000000",
                   "BM_RectLoop/1000000");
        PrintRatio("rectangle selection / four-edge loop, 10^5 (goal <= 2)", "BM_RectSelect/100000",
                   "BM_RectLoop/100000");
        PrintRatio("save 10^4 / 10^3 rows (goal <= 12)", "BM_SaveTable/10000", "BM_SaveTable/1000");
        PrintRatio("load 10^4 / 10^3 rows (goal <= 12)", "BM_LoadTable/10000", "BM_LoadTable/1000");
        PrintRatio("save / KxFile lines, 10^4 (goal <= 3)", "BM_SaveTable/10000", "BM_WriteLines/10000");
        PrintRatio("load / KxFile lines, 10^4 (goal <= 3)", "BM_LoadTable/10000", "BM_ReadLines/10000");
    }
};
} // namespace

int main(int argc, char** argv)
{
    SheetCutsReporter reporter;
    return KxBenchMain(
        argc, argv, [] { return CutsSelectionAgree(100000) && CutsSelectionAgree(1000000); }, reporter);
}
