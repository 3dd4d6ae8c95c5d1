// Selection of points by a property term on projects of 10^5 and 10^6 points spread over 2000 x 2000 m with
// heights 0 to 500 m and five object types (a tenth of the points without a height).
//
// The term "[HE] > 250 & [CO] = "BAUM"" is compiled once (KxPointPropertyTerm) and tried on every point
// (BM_CompiledTerm); the peer is a hand-written loop testing the same condition on the same store reads
// (BM_HandLoop). BM_SelectByTerm is the whole selection (KxPointPropertySelection::Apply: compile, test, mark)
// on both sizes; BM_TermOnTexts the evaluator on the texts of every point, the way without the compiled form.
// Before timing, the compiled term, the evaluator and the hand loop must pass the same points. The program
// prints the ratios (goals: compiled / hand loop <= 3; 10^6 / 10^5 <= 12).

#include "app/KxCoreServices.h"
#include "coorbase/KxCoorBase.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "points/KxPointArray.h"
#include "ptselect/KxPointPropertySelection.h"
#include "ptselect/KxPointPropertyTerm.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxLogiTermPointSel.h"

#include "KxBenchReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <random>
#include <vector>

namespace
{
// Shared by the compiled term, the text evaluator and the selection, while HandCount spells out
// the same condition in code: change the two together, or TermBenchAgree stops the run.
const QString kTermBenchTerm = QStringLiteral("[HE] > 250 & [CO] = \"BAUM\"");

struct TermBenchProject
{
    // Looks up the object types first, since each point needs both its type pointer and the type's
    // index in this project, then loads the points between InitFastLoad and FinishFastLoad.
    explicit TermBenchProject(int count)
    {
        KxPointArray* points = base.GetPointArray();
        KxObjectTypes* types = KxCoreServices::Get().GetObjectTypes();
        const char* codes[5] = {"BAUM", "GEB", "ZAUN", "MAUER", "WEG"};
        std::vector<tag_OBJINFO> infos(5);
        std::vector<std::uint64_t> entries(5);
        for (int k = 0; k < 5; ++k) {
            infos[k].pObjType = types->GetObjectType(QString::fromLatin1(codes[k]), 1, 0);
            entries[k] = static_cast<std::uint64_t>(base.GetObjTypeIndex(infos[k].pObjType, 1));
        }
        // The fixed seed repeats the same points on every run of a build, so counts and times stay
        // comparable.
        std::mt19937_64 random(4711);
        std::uniform_real_distribution<double> place(0.0, 2000.0);
        std::uniform_real_distribution<double> height(0.0, 500.0);
        points->InitFastLoad();
        for (int i = 0; i < count; ++i) {
            // AddPoint gets a bare pointer without a length, so the name is padded on the left to
            // 16 characters: point 0 becomes 15 spaces and "1". The string must live until the
            // call returns, because utf16() points into its buffer.
            const QString name = QString::number(i + 1).rightJustified(16, u' ');
            const int k = static_cast<int>(random() % 5);
            // Slot 0 takes the index of the type; the other five are zero-initialised.
            const std::uint64_t userSlots[6] = {entries[k]};
            // Bit 4 marks a valid height. Points 0, 10, 20 and so on get 3, without that bit,
            // although a random height is still stored for them; only the mask tells that it
            // doesn't count.
            const std::uint32_t validity = i % 10 == 0 ? 3 : 7;
            points->AddPoint(reinterpret_cast<const char16_t*>(name.utf16()), place(random), place(random),
                             height(random), validity, &infos[k], userSlots);
        }
        KxSilentFeedback quiet;
        points->FinishFastLoad(quiet);
        base.LockView(0);
    }

    KxCoorBase base;
};

// Builds a project on first use and keeps it until the program ends, so the benchmarks share it
// and call this ahead of their timed loops. Each of the two places keeps the size of its first
// call: after 100000, a request for 50000 would still return 100000 points.
TermBenchProject& TermProject(int count)
{
    static std::unique_ptr<TermBenchProject> small;
    static std::unique_ptr<TermBenchProject> large;
    std::unique_ptr<TermBenchProject>& project = count <= 100000 ? small : large;
    if (!project) project = std::make_unique<TermBenchProject>(count);
    return *project;
}

// Adds up the results of Passes, which counts points as long as each result is 0 or 1.
std::int64_t CompiledCount(const KxPointArray& points, KxPointPropertyTerm& term)
{
    std::int64_t count = 0;
    const std::int64_t n = points.GetCount();
    for (std::int64_t i = 0; i < n; ++i)
        count += term.Passes(points, i);
    return count;
}

/// The condition written by hand: a height above 250 m and the code "BAUM" (without regard to case).
std::int64_t HandCount(const KxPointArray& points)
{
    std::int64_t count = 0;
    const std::int64_t n = points.GetCount();
    for (std::int64_t i = 0; i < n; ++i) {
        double x = 0.0;
        double y = 0.0;
        double z = 0.0;
        const std::uint32_t validity = points.GetPoint(i, &x, &y, &z);
        // The height is tested before the type is read, so points that fail here cost no GetInfo.
        // With validity 3, 3 & 4 is 0 and the point drops out even if the stored height is 400;
        // exactly 250 fails too.
        if (!(validity & 4) || !(z > 250.0)) continue;
        tag_OBJINFO info;
        points.GetInfo(i, &info);
        if (info.pObjType && info.pObjType->GetCode().compare(QLatin1String("BAUM"), Qt::CaseInsensitive) == 0) ++count;
    }
    return count;
}

// Builds the field texts anew for every point, which belongs to the cost that BM_TermOnTexts
// measures.
std::int64_t TextCount(const KxPointArray& points)
{
    KxLogiTermPointSel term(0, 8);
    term.SetTerm(kTermBenchTerm, 0);
    std::int64_t count = 0;
    for (std::int64_t i = 0; i < points.GetCount(); ++i) {
        const std::vector<QString> texts = KxPointPropertyTerm::FieldTexts(points, i, 8);
        count += term.CalculateResult(&texts);
    }
    return count;
}

// About 9,000 points should pass: 100000 x 0.9 with a height x 0.5 above 250 m x 0.2 of type BAUM.
bool TermBenchAgree()
{
    const KxPointArray& points = *TermProject(100000).base.GetPointArray();
    KxSilentFeedback quiet;
    KxPointPropertyTerm term(0, 8);
    // IsCompiled is asked as well as SetTerm, because BM_CompiledTerm relies on the compiled form
    // without checking it again.
    if (!term.SetTerm(kTermBenchTerm, quiet) || !term.IsCompiled()) {
        std::fprintf(stderr, "the term was not compiled\n");
        return false;
    }
    const std::int64_t compiled = CompiledCount(points, term);
    const std::int64_t hand = HandCount(points);
    const std::int64_t texts = TextCount(points);
    if (compiled != hand || compiled != texts) {
        std::fprintf(stderr, "the counts differ: compiled %lld, hand %lld, texts %lld\n",
                     static_cast<long long>(compiled), static_cast<long long>(hand), static_cast<long long>(texts));
        return false;
    }
    std::printf("%lld of 100000 points pass %s\n", static_cast<long long>(compiled), qPrintable(kTermBenchTerm));
    return true;
}

void BM_CompiledTerm(benchmark::State& state)
{
    const KxPointArray& points = *TermProject(static_cast<int>(state.range(0))).base.GetPointArray();
    KxSilentFeedback quiet;
    KxPointPropertyTerm term(0, 8);
    // Set once outside the loop, so compiling the term isn't part of the measured time.
    term.SetTerm(kTermBenchTerm, quiet);
    for (auto _ : state)
        benchmark::DoNotOptimize(CompiledCount(points, term));
}
BENCHMARK(BM_CompiledTerm)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_HandLoop(benchmark::State& state)
{
    const KxPointArray& points = *TermProject(static_cast<int>(state.range(0))).base.GetPointArray();
    for (auto _ : state)
        benchmark::DoNotOptimize(HandCount(points));
}
BENCHMARK(BM_HandLoop)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_SelectByTerm(benchmark::State& state)
{
    KxCoorBase& base = TermProject(static_cast<int>(state.range(0))).base;
    KxSilentFeedback quiet;
    for (auto _ : state) {
        // Clearing happens off the clock, and every pass starts from an empty selection; compiling
        // the term inside Apply is timed.
        state.PauseTiming();
        base.ClearPointSel();
        state.ResumeTiming();
        benchmark::DoNotOptimize(KxPointPropertySelection::Apply(base, kTermBenchTerm, 1, 0, 8, quiet));
    }
}
BENCHMARK(BM_SelectByTerm)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_TermOnTexts(benchmark::State& state)
{
    const KxPointArray& points = *TermProject(static_cast<int>(state.range(0))).base.GetPointArray();
    for (auto _ : state)
        benchmark::DoNotOptimize(TextCount(points));
}
BENCHMARK(BM_TermOnTexts)->Arg(100000)->Unit(benchmark::kMillisecond);

class TermBenchReporter : public KxBenchReporter
{
    void Summary() override
    {
        // The strings must equal the registered names, function plus "/" and argument. Changing an
        // Arg or adding Iterations, which appends "/iterations:N", means changing them here too.
        PrintRatio("compiled term / hand-written loop, 10^5 points (goal <= 3)", "BM_CompiledTerm/100000",
                   "BM_HandLoop/100000");
        PrintRatio("compiled term / hand-written loop, 10^6 points (goal <= 3)", "BM_CompiledTerm/1000000",
                   "BM_HandLoop/1000000");
        PrintRatio("selection by the term, 10^6 / 10^5 points (goal <= 12)", "BM_SelectByTerm/1000000",
                   "BM_SelectByTerm/100000");
        PrintRatio("evaluator on the texts / compiled term, 10^5 points", "BM_TermOnTexts/100000",
                   "BM_CompiledTerm/100000");
    }
};
} // namespace

int main(int argc, char** argv)
{
    TermBenchReporter reporter;
    return KxBenchMain(
        argc, argv, [] { return TermBenchAgree(); }, reporter);
}
