// The selections by validity and by time over projects of 10^5 and 10^6 points: a fifth of them height points (one in
// ten of those with position bit 1 only), the rest 3D or position points, each dated in one of 400 days of 2026 in its
// attribute "Datum" ("dd.mm.yyyy").
//
// KxPointSelCriteria::SelectByValidity ("&Höhenpunkte (ohne Lage)") and SelectByTime (a window of 31 days) mark the
// qualifying points (BM_SelectByValidity, BM_SelectByTime). Peers: a hand-written loop over the store testing the same
// condition and setting the selection slot (BM_ValidityLoop), and the same loop parsing each date with KxTime
// (BM_TimeLoop). Before timing, each pair must select the same points. The program prints the ratios (goal: at most
// 3 against the peer, at most 12 from 10^5 to 10^6 points).

#include "app/KxCoreServices.h"
#include "coorbase/KxCoorBase.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "points/KxPointArray.h"
#include "ptselect/KxPointSelCriteria.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxTime.h"

#include "KxBenchReporter.h"

#include <benchmark/benchmark.h>

#include <QDate>

#include <cstdio>
#include <map>
#include <memory>
#include <random>

namespace
{
// One project of a given size with the inputs of both selections: the time window and the validity
// options. The members are declared base first, so the project exists before the constructor body
// fills it.
struct CriteriaBenchData
{
    explicit CriteriaBenchData(int count)
    {
        KxObjectType* type = KxCoreServices::Get().GetObjectTypes()->GetObjectType(QStringLiteral("ZEITBENCH"), 1, 0);
        // The type comes from the shared core services, so building the second project can meet it
        // with its attribute already added. Clearing first leaves "Datum" as the first attribute,
        // the one TimeLoop reads as section 0.
        type->ClearAttributes();
        type->AddAttribute(QStringLiteral("Datum"), 0);
        // Slot 0 carries the index of the presentation entry. The other five slots start at zero,
        // among them slot 1, which the selections mark, so a new point starts unselected.
        const std::uint64_t userSlots[6] = {static_cast<std::uint64_t>(base.GetObjTypeIndex(type, 1))};
        KxPointArray* points = base.GetPointArray();
        // The fixed seed gives each run the same project for a given count, so timings of
        // different runs compare the same work.
        std::mt19937_64 random(2026);
        std::uniform_real_distribution<double> place(0.0, 2000.0);
        // Both ends are included: offsets 0 to 399 give 400 different dates, from 1 January 2026
        // to 4 February 2027.
        std::uniform_int_distribution<int> day(0, 399);
        std::uniform_int_distribution<int> kind(0, 49);
        points->InitFastLoad();
        for (int i = 0; i < count; ++i) {
            // The number is padded on the left to 16 characters, so point 1 is 15 blanks and "1".
            // The string has to be a named variable, because AddPoint gets a pointer into its
            // buffer.
            const QString name = QString::number(i + 1).rightJustified(16, u' ');
            const int k = kind(random);
            // Of the 50 equally likely values, 0 gives validity 5, 1 to 9 give 4, 10 to 29 give 7
            // and 30 to 49 give 3. About 20 % are therefore height points without a full position,
            // some 20000 of 100000.
            const std::uint32_t validity = k < 1 ? 5 : k < 10 ? 4 : k < 30 ? 7 : 3;
            const QDate date = QDate(2026, 1, 1).addDays(day(random));
            tag_OBJINFO info;
            info.pObjType = type;
            // The bar ends the attribute value, as in "01.06.2026|"; TimeLoop cuts the date out at
            // this sign.
            info.attributes = date.toString(QStringLiteral("dd.MM.yyyy")) + u'|';
            points->AddPoint(reinterpret_cast<const char16_t*>(name.utf16()), place(random), place(random), 100.0,
                             validity, &info, userSlots);
        }
        KxSilentFeedback quiet;
        points->FinishFastLoad(quiet);
        base.LockView(0);
        KxPointSelCriteria::TimeInput input;
        input.dateAttribute = QStringLiteral("Datum");
        // Dates are given as day numbers in which 1 January 1950 is day 1. 1 June 2026 is day
        // 27911, and adding 30 gives day 27941, 1 July, so the window covers 31 dates with both
        // ends counted.
        input.startDate = double(QDate(1949, 12, 31).daysTo(QDate(2026, 6, 1)));
        input.endDate = input.startDate + 30.0;
        KxPointSelCriteria::MakeTimeWindow(input, window, quiet);
        options.height = 1;
    }

    KxCoorBase base;
    KxPointSelCriteria::TimeWindow window;
    KxPointSelCriteria::ValidityOptions options;
};

// Builds a project at its first request and keeps it until the program ends, so the check and the
// benchmarks share one per count. A new map entry holds a null pointer, which triggers the build.
CriteriaBenchData& CriteriaData(int count)
{
    static std::map<int, std::unique_ptr<CriteriaBenchData>> data;
    std::unique_ptr<CriteriaBenchData>& entry = data[count];
    if (!entry) entry = std::make_unique<CriteriaBenchData>(count);
    return *entry;
}

/// The height points without a full position, marked in the selection slot; the number marked.
std::int64_t ValidityLoop(KxPointArray& points)
{
    // The loop sets marks but clears none, so the caller has to empty the selection slot first.
    std::int64_t count = 0;
    for (std::int64_t i = 0; i < points.GetCount(); ++i) {
        // Only the three low bits decide. 4 is height alone and 5 is height with bit 1; 7 and 3
        // fall through.
        const std::uint32_t v = points.GetValidity(i) & 7u;
        if (v == 4 || v == 5) {
            points.SetUserData(i, 1, 1);
            ++count;
        }
    }
    return count;
}

/// The points whose date lies in the window, marked in the selection slot; the number marked.
std::int64_t TimeLoop(KxPointArray& points, const KxPointSelCriteria::TimeWindow& window)
{
    std::int64_t count = 0;
    tag_OBJINFO info;
    for (std::int64_t i = 0; i < points.GetCount(); ++i) {
        points.GetInfo(i, &info);
        KxTime time;
        // A point whose first attribute does not parse as a date is left out, not counted as an
        // error.
        if (!time.SetTime(info.attributes.section(u'|', 0, 0), QStringLiteral("dmy"))) continue;
        const double value = time.GetTime(0);
        if (value >= window.start && value <= window.end) {
            points.SetUserData(i, 1, 1);
            ++count;
        }
    }
    return count;
}

// Runs each selection and its hand loop on the same project and compares the marks point by point,
// so two equal counts over different points would still fail.
bool CriteriaAgree(int count)
{
    CriteriaBenchData& data = CriteriaData(count);
    KxPointArray* points = data.base.GetPointArray();
    for (int pass = 0; pass < 2; ++pass) {
        data.base.ClearPointSel();
        if (pass == 0)
            KxPointSelCriteria::SelectByValidity(data.base, data.options, 0.0001, 1);
        else
            KxPointSelCriteria::SelectByTime(data.base, data.window, 1);
        // Both sides mark the same slot, so the first result has to be copied out before the slot
        // is cleared for the peer.
        std::vector<std::uint64_t> ours(static_cast<std::size_t>(count));
        for (std::int64_t i = 0; i < count; ++i)
            ours[static_cast<std::size_t>(i)] = points->GetUserData(i, 1);
        data.base.ClearPointSel();
        const std::int64_t peer = pass == 0 ? ValidityLoop(*points) : TimeLoop(*points, data.window);
        for (std::int64_t i = 0; i < count; ++i) {
            if (ours[static_cast<std::size_t>(i)] != points->GetUserData(i, 1)) {
                std::fprintf(stderr, "%s: the selections differ at point %lld\n", pass == 0 ? "validity" : "time",
                             static_cast<long long>(i));
                return false;
            }
        }
        std::printf("%d points: %lld selected by %s\n", count, static_cast<long long>(peer),
                    pass == 0 ? "validity" : "time");
        // Removes the peer's marks, so that the next pass or benchmark does not start from them.
        points->SetUserSlot(0, 1);
    }
    return true;
}

void BM_SelectByValidity(benchmark::State& state)
{
    CriteriaBenchData& data = CriteriaData(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        // Clearing the old marks is kept out of the measured time. Each iteration thus starts from
        // an empty selection, as the peer's does.
        data.base.ClearPointSel();
        state.ResumeTiming();
        benchmark::DoNotOptimize(KxPointSelCriteria::SelectByValidity(data.base, data.options, 0.0001, 1));
    }
}
BENCHMARK(BM_SelectByValidity)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_ValidityLoop(benchmark::State& state)
{
    CriteriaBenchData& data = CriteriaData(static_cast<int>(state.range(0)));
    KxPointArray* points = data.base.GetPointArray();
    for (auto _ : state) {
        state.PauseTiming();
        points->SetUserSlot(0, 1);
        state.ResumeTiming();
        benchmark::DoNotOptimize(ValidityLoop(*points));
    }
}
BENCHMARK(BM_ValidityLoop)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_SelectByTime(benchmark::State& state)
{
    CriteriaBenchData& data = CriteriaData(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        data.base.ClearPointSel();
        state.ResumeTiming();
        benchmark::DoNotOptimize(KxPointSelCriteria::SelectByTime(data.base, data.window, 1));
    }
}
BENCHMARK(BM_SelectByTime)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_TimeLoop(benchmark::State& state)
{
    CriteriaBenchData& data = CriteriaData(static_cast<int>(state.range(0)));
    KxPointArray* points = data.base.GetPointArray();
    for (auto _ : state) {
        state.PauseTiming();
        points->SetUserSlot(0, 1);
        state.ResumeTiming();
        // Reading the attributes and parsing the date of each point is part of the measured time
        // here.
        benchmark::DoNotOptimize(TimeLoop(*points, data.window));
    }
}
BENCHMARK(BM_TimeLoop)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

class CriteriaReporter : public KxBenchReporter
{
    void Summary() override
    {
        // The names must match the registered benchmarks including the argument after the slash.
        // The goals appear only in the printed text.
        PrintRatio("SelectByValidity / hand loop, 10^6 points (goal <= 3)", "BM_SelectByValidity/1000000",
                   "BM_ValidityLoop/1000000");
        PrintRatio("SelectByTime / hand loop, 10^6 points (goal <= 3)", "BM_SelectByTime/1000000",
                   "BM_TimeLoop/1000000");
        // Ten times the points should cost about ten times as long; 12 leaves a fifth on top.
        PrintRatio("SelectByValidity 10^6 / 10^5 points (goal <= 12)", "BM_SelectByValidity/1000000",
                   "BM_SelectByValidity/100000");
        PrintRatio("SelectByTime 10^6 / 10^5 points (goal <= 12)", "BM_SelectByTime/1000000", "BM_SelectByTime/100000");
    }
};
} // namespace

int main(int argc, char** argv)
{
    CriteriaReporter reporter;
    // The small project is checked first, and if it fails the large one is not built for the
    // check.
    return KxBenchMain(
        argc, argv, [] { return CriteriaAgree(100000) && CriteriaAgree(1000000); }, reporter);
}
