// The frame builder on a plan at 1:500 with a fixed map area of 100 x 100 cm whose grids have 10^4, 10^5 and 10^6
// crosses: the grid covers the circle of the sheet's diagonal about its origin whatever the rotation, so a grid of n
// crosses has sqrt(n) lines per family over that range (10^6: just within the 1000 lines per family) and about an
// eighth of its crosses fall into the map area, two arms each (BM_PrepareFrame). The peer adds as many two-point
// lines with AddToLine to a sheet as the frame has elements (BM_PlainArms). The frame file writes and reads 10^4 and
// 10^5 stamp texts (BM_FrameFileWrite, BM_FrameFileLoad); the peers write and read the same elements as a plain
// metafile (BM_MetaFileWrite, BM_MetaFileLoad).
//
// Goals: the builder grows linearly in the crosses (at most 12x per decade) and costs at most 3x the plain arms; the
// frame file at most 2x the plain metafile at each size. Before timing, each peer must make as many elements.

#include "KxBenchApplication.h"
#include "drawing/KxDrawBase.h"
#include "files/KxFile.h"
#include "geometry/KxRect.h"
#include "plangen/KxFrameBuilder.h"
#include "plangen/KxFrameFile.h"
#include "sheet/KxDrawSheet.h"
#include "sheet/KxParams.h"
#include "utilities/KxFeedback.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QString>
#include <cmath>
#include <cstdint>
#include <memory>

namespace kxsheetframebench
{
/// The diagonal of the frame from the sheet origin to the plan frame's top-right corner: R4 + R2 + 100 by
/// R7 + R6 + 100 with the default margins.
const double kDiagonal = std::hypot(0.5 + 2.5 + 100.0, 0.5 + 0.5 + 100.0);

/// The interval that gives sqrt(crosses) lines per family over the grid's range of twice the diagonal (which is
/// rounded out by up to two intervals at each end).
double IntervalFor(std::int64_t crosses)
{
    return 2.0 * kDiagonal / (std::sqrt(static_cast<double>(crosses)) - 4.0);
}

void InitParams(KxParams& params, double interval)
{
    params.InitParameters(0, 0);
    params.SetValue(20, -100.0);
    params.SetValue(21, -100.0);
    params.SetValue(32, interval);
    params.SetValue(40, 0xFFFFFFFFu);
}

std::int64_t Elements(const KxDrawBase& sheet)
{
    std::int64_t count = 0;
    for (const tagDRAWDESC* e = sheet.GetElements(); e; e = e->pNext)
        ++count;
    return count;
}

/// The plan at 1:500 and the request of a frame as a viewport onto it, with the frame's grid of `crosses`.
struct FrameBench
{
    explicit FrameBench(std::int64_t crosses)
    {
        InitParams(params, IntervalFor(crosses));
        const double start[8] = {1000.0, 5000.0, 0.2, 0.0, 0.0, 0.2, 42.0, 29.7};
        plan.Start(start, 0, 0, 1);
        request.asViewport = 1;
        request.plan = &plan;
        request.placement = &rect;
        request.adapted = &rect;
        request.sheetParams = sheetParams;
        request.place = place;
    }
    /// Builds the frame; the number of elements it made.
    std::int64_t Build(KxDrawSheet& frame)
    {
        KxFrameBuilder::PrepareFrame(frame, params, request);
        return Elements(frame);
    }

    KxParams params{KxParams::kPlanFrame};
    KxDrawSheet plan{42.0, 29.7, nullptr, kSheetSitePlan, QStringLiteral("Lageplan")};
    const KxRect rect{0.0, 0.0, 100.0, 100.0};
    double sheetParams[8] = {0.0, 0.0, 1.0, 0.0, 0.0, 1.0, 120.0, 120.0};
    double place[10] = {};
    KxFrameRequest request;
};

void BM_PrepareFrame(benchmark::State& state)
{
    FrameBench bench(state.range(0));
    std::int64_t made = 0;
    for (auto _ : state) {
        KxDrawSheet frame(120.0, 120.0, nullptr, kSheetPlanFrame, QStringLiteral("Rahmen"));
        made = bench.Build(frame);
        state.PauseTiming();
        frame.DeleteContents(1);
        state.ResumeTiming();
    }
    state.counters["elements"] = static_cast<double>(made);
}

void BM_PlainArms(benchmark::State& state)
{
    std::int64_t lines = 0;
    {
        FrameBench bench(state.range(0));
        KxDrawSheet frame(120.0, 120.0, nullptr, kSheetPlanFrame, QStringLiteral("Rahmen"));
        lines = bench.Build(frame);
        frame.DeleteContents(1);
    }
    const std::int64_t crosses = (lines + 1) / 2;
    const auto side = static_cast<std::int64_t>(std::ceil(std::sqrt(static_cast<double>(crosses))));
    const double interval = 100.0 / static_cast<double>(side);
    std::int64_t made = 0;
    for (auto _ : state) {
        KxDrawSheet frame(120.0, 120.0, nullptr, kSheetPlanFrame, QStringLiteral("Rahmen"));
        frame.SetPen(0x32000000u);
        for (std::int64_t n = 0; n < lines; ++n) {
            const std::int64_t cross = n / 2;
            const double x = 3.0 + (static_cast<double>(cross / side) + 0.5) * interval;
            const double y = 1.0 + (static_cast<double>(cross % side) + 0.5) * interval;
            const double dx = n % 2 ? 0.0 : 0.25;
            const double dy = n % 2 ? 0.25 : 0.0;
            frame.AddToLine(x - dx, y - dy, 0);
            frame.AddToLine(x + dx, y + dy, 1);
        }
        frame.AddNewPolyLine();
        made = Elements(frame);
        state.PauseTiming();
        frame.DeleteContents(1);
        state.ResumeTiming();
    }
    state.counters["elements"] = static_cast<double>(made);
}

/// A frame sheet with `count` stamp texts right of the plan frame's lower-right corner.
void FillStamp(KxDrawSheet& frame, std::int64_t count)
{
    frame.SetLayer(QStringLiteral("STEMPEL"), 0);
    frame.SetPen(0x02000041u);
    for (std::int64_t i = 0; i < count; ++i)
        frame.AddText(103.5 + (i % 100) * 0.01, 1.0 + static_cast<double>(i / 100) * 0.001, 0.25,
                      QStringLiteral("Text %1").arg(i));
}

QString BenchPath(const char* name)
{
    return QDir::temp().filePath(QString::fromUtf8(name));
}

void BM_FrameFileWrite(benchmark::State& state)
{
    KxParams params(KxParams::kPlanFrame);
    InitParams(params, 10.0);
    KxDrawSheet frame(120.0, 120.0, nullptr, kSheetPlanFrame, QStringLiteral("Rahmen"));
    FillStamp(frame, state.range(0));
    KxSilentFeedback feedback;
    for (auto _ : state)
        KxFrameFile::Write(BenchPath("kxbench-frame.frm"), frame, params, QStringLiteral("bench"), feedback);
}

void BM_MetaFileWrite(benchmark::State& state)
{
    KxDrawSheet frame(120.0, 120.0, nullptr, kSheetPlanFrame, QStringLiteral("Rahmen"));
    FillStamp(frame, state.range(0));
    KxSilentFeedback feedback;
    for (auto _ : state) {
        KxFile file;
        file.Open(BenchPath("kxbench-frame.m"), 4, 13, 26);
        file.SetEncoding(1);
        KxDrawBase::SaveMetaFile(&file, frame.GetElements(), nullptr, 1.0, 1, 1, 0, 0, feedback);
        file.Close(1);
    }
}

void BM_FrameFileLoad(benchmark::State& state)
{
    KxParams params(KxParams::kPlanFrame);
    InitParams(params, 10.0);
    KxDrawSheet frame(120.0, 120.0, nullptr, kSheetPlanFrame, QStringLiteral("Rahmen"));
    FillStamp(frame, state.range(0));
    KxSilentFeedback feedback;
    KxFrameFile::Write(BenchPath("kxbench-load.frm"), frame, params, QStringLiteral("bench"), feedback);
    const double sheetParams[8] = {0.0, 0.0, 1.0, 0.0, 0.0, 1.0, 120.0, 120.0};
    for (auto _ : state) {
        KxFrameCells cells;
        tagDRAWDESC* elements = nullptr;
        int placeholders = 0;
        KxFrameFile::LoadParams(params, BenchPath("kxbench-load.frm"), &placeholders, sheetParams, cells, &elements,
                                feedback);
        KxDrawBase::DeleteDrawItems(elements, 1);
    }
}

void BM_MetaFileLoad(benchmark::State& state)
{
    KxDrawSheet frame(120.0, 120.0, nullptr, kSheetPlanFrame, QStringLiteral("Rahmen"));
    FillStamp(frame, state.range(0));
    KxSilentFeedback feedback;
    {
        KxFile file;
        file.Open(BenchPath("kxbench-load.m"), 4, 13, 26);
        file.SetEncoding(1);
        KxDrawBase::SaveMetaFile(&file, frame.GetElements(), nullptr, 1.0, 1, 1, 0, 0, feedback);
        file.Close(1);
    }
    const double sheetParams[8] = {0.0, 0.0, 1.0, 0.0, 0.0, 1.0, 120.0, 120.0};
    for (auto _ : state) {
        std::unique_ptr<KxDrawSheet> sheet(KxFrameBuilder::NewDrawSheet(sheetParams));
        KxFile file;
        file.Open(BenchPath("kxbench-load.m"), 0, 13, 26);
        int ask = 1;
        sheet->LoadMetaFile(&file, 1, 0, 1, &ask, feedback);
        file.Close(1);
        sheet->DeleteContents(1);
    }
}
} // namespace kxsheetframebench

BENCHMARK(kxsheetframebench::BM_PrepareFrame)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(kxsheetframebench::BM_PlainArms)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(kxsheetframebench::BM_FrameFileWrite)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(kxsheetframebench::BM_MetaFileWrite)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(kxsheetframebench::BM_FrameFileLoad)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(kxsheetframebench::BM_MetaFileLoad)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // The frame's symbols draw through the symbol table's drawing context, which needs Qt's GUI to stand until the
    // exit handlers free the table.
    KxBenchApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
