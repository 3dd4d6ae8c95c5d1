// Point text of the clipboard for 10^5 points: copied from a project (all points selected) and pasted into an
// empty project, which fills the store directly as a spreadsheet paste does, and into one with data, where every
// point goes through the editing gate with undo. The peer is the store's own fast load of the same points from
// records parsed beforehand, which the pasting into an empty project adds the text reading and the point checks
// to. Goal: pasting into an empty project takes at most 3 times the peer.

#include "app/KxCoreServices.h"
#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorUndo.h"
#include "objects/KxObjectTypes.h"
#include "points/KxPointArray.h"
#include "testsupport/KxRecordingFeedback.h"

#include "KxBenchReporter.h"

#include <QString>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <random>
#include <vector>

namespace
{
// Sets the number of generated points, the count the check expects after pasting, and the points
// per iteration that the benchmarks report as items.
constexpr std::int64_t kClipboardPoints = 100000;

struct ClipboardBenchPoint
{
    // Kept without padding, "P1" to "P100000". Code that loads a store directly pads it to 16
    // characters first, while lookups in a project use it as it is.
    QString name;
    double x, y, z;
};

// Built once from a fixed seed, so the text, the check and the peer all work on identical points.
const std::vector<ClipboardBenchPoint>& ClipboardBenchPoints()
{
    static const std::vector<ClipboardBenchPoint> points = [] {
        std::vector<ClipboardBenchPoint> made;
        std::mt19937_64 random(59);
        std::uniform_real_distribution<double> east(385000.0, 395000.0), north(5712000.0, 5722000.0);
        std::uniform_real_distribution<double> height(50.0, 450.0);
        // East and north are rounded to 4 decimals and height to 3, so each value is the double
        // nearest to a short decimal: 385000.12346 becomes 385000.1235. Such a value can pass
        // through text and come back as the same double, which the exact comparison in
        // ClipboardBenchAgree relies on.
        for (std::int64_t i = 0; i < kClipboardPoints; ++i)
            made.push_back({QStringLiteral("P%1").arg(i + 1), std::round(east(random) * 1e4) / 1e4,
                            std::round(north(random) * 1e4) / 1e4, std::round(height(random) * 1e3) / 1e3});
        return made;
    }();
    return points;
}

/// The points in a project (all selected) and their point text, made once.
const QString& ClipboardBenchText()
{
    // The project lives only inside the lambda and the string outlives it. Once the text exists, a
    // call within a timed loop just returns the reference.
    static const QString text = [] {
        KxCoorBase project;
        KxPointArray* store = project.GetPointArray();
        tag_OBJINFO info;
        info.pObjType = KxCoreServices::Get().GetObjectTypes()->GetObjectType(QStringLiteral("GRENZ"), 1, 0);
        info.attributes = QStringLiteral("Stein|gesetzt");
        // The index of the object type entry goes into user slot 0 of every point below.
        const std::uint64_t entry = static_cast<std::uint64_t>(project.GetObjTypeIndex(&info));
        project.LockView(1);
        store->InitFastLoad();
        for (const ClipboardBenchPoint& p : ClipboardBenchPoints()) {
            // Pads on the left: "P1" becomes 14 blanks and "P1". The padded string must stay alive
            // during AddPoint, which gets a pointer into its buffer.
            const QString name = p.name.rightJustified(16, u' ');
            const std::uint64_t userSlots[6] = {entry, 1, 0, 0, 0, 0};
            store->AddPoint(reinterpret_cast<const char16_t*>(name.utf16()), p.x, p.y, p.z, 7, &info, userSlots);
        }
        store->SortNames();
        project.LockView(0);
        // Selects the whole project, since the check expects all kClipboardPoints points back from
        // the text.
        for (std::int64_t i = 0; i < store->GetCount(); ++i)
            project.SetPointSel(i, 1);
        return project.GetPointsClipboardText(2);
    }();
    return text;
}

// Pastes the text into an empty project and compares the count, then a sample of the points, with
// the generated ones.
bool ClipboardBenchAgree()
{
    KxRecordingFeedback feedback;
    KxCoorBase pasted;
    if (!pasted.PastePointsFromClipboard(ClipboardBenchText(), feedback) ||
        pasted.GetPointCount() != kClipboardPoints) {
        std::fprintf(stderr, "pasted %lld points\n", static_cast<long long>(pasted.GetPointCount()));
        return false;
    }
    // Every 997th point is enough for a sample: indices 0, 997 and so on to 99700, 101 points.
    for (std::size_t i = 0; i < ClipboardBenchPoints().size(); i += 997) {
        const ClipboardBenchPoint& p = ClipboardBenchPoints()[i];
        const std::int64_t index = pasted.GetPointIndex(p.name);
        // The index is tested first, so a name that was not found never reaches the point access.
        if (index < 0 || pasted.GetPoint(index).x != p.x || pasted.GetPoint3D(index).z != p.z) {
            std::fprintf(stderr, "point %s pasted differently\n", qPrintable(p.name));
            return false;
        }
    }
    return true;
}

void BM_CopyPoints(benchmark::State& state)
{
    KxCoorBase project;
    KxRecordingFeedback feedback;
    project.PastePointsFromClipboard(ClipboardBenchText(), feedback);
    // Filling and selecting happen before the loop, so only the making of the text is timed.
    for (std::int64_t i = 0; i < project.GetPointCount(); ++i)
        project.SetPointSel(i, 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(project.GetPointsClipboardText(2));
    state.SetItemsProcessed(state.iterations() * kClipboardPoints);
}
BENCHMARK(BM_CopyPoints)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PasteIntoEmptyProject(benchmark::State& state)
{
    KxRecordingFeedback feedback;
    for (auto _ : state) {
        // A new project per iteration keeps the target empty. Its contents are deleted with the
        // clock paused, so the timed destructor meets an emptied project.
        KxCoorBase project;
        if (!project.PastePointsFromClipboard(ClipboardBenchText(), feedback)) state.SkipWithError("paste failed");
        state.PauseTiming();
        project.DeleteContents();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kClipboardPoints);
}
// The fixed iteration count also adds "/iterations:3" to the reported name, which Summary looks
// up.
BENCHMARK(BM_PasteIntoEmptyProject)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PasteIntoProjectWithData(benchmark::State& state)
{
    KxRecordingFeedback feedback;
    for (auto _ : state) {
        state.PauseTiming();
        KxCoorBase project;
        // The feedback is declared outside the loop and so outlives every project that points to
        // it.
        project.GetUndo()->SetProjectFeedback(&feedback);
        // One untimed point makes the project non-empty. Its name "0" clashes with none of "P1" to
        // "P100000".
        project.PastePointsFromClipboard(QStringLiteral("0\t1\t2\r\n"), feedback);
        state.ResumeTiming();
        if (!project.PastePointsFromClipboard(ClipboardBenchText(), feedback)) state.SkipWithError("paste failed");
        state.PauseTiming();
        project.DeleteContents();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kClipboardPoints);
}
BENCHMARK(BM_PasteIntoProjectWithData)->Unit(benchmark::kMillisecond)->Iterations(1);

/// The peer: the store's fast load of the same points, without text and checks.
void BM_StoreFastLoad(benchmark::State& state)
{
    // Names are padded before the loop, so the peer's time holds no string work. AddPoint gets
    // pointers into these strings.
    std::vector<QString> names;
    for (const ClipboardBenchPoint& p : ClipboardBenchPoints())
        names.push_back(p.name.rightJustified(16, u' '));
    tag_OBJINFO info;
    info.pObjType = KxCoreServices::Get().GetObjectTypes()->GetObjectType(QStringLiteral("GRENZ"), 1, 0);
    info.attributes = QStringLiteral("Stein|gesetzt");
    KxRecordingFeedback feedback;
    for (auto _ : state) {
        KxPointArray store(1000, 0);
        store.InitFastLoad();
        for (std::size_t i = 0; i < names.size(); ++i) {
            const ClipboardBenchPoint& p = ClipboardBenchPoints()[i];
            store.AddPoint(reinterpret_cast<const char16_t*>(names[i].utf16()), p.x, p.y, p.z, 7, &info, nullptr);
        }
        // Finishing belongs to the load and stays inside the timed loop.
        store.FinishFastLoad(feedback);
    }
    state.SetItemsProcessed(state.iterations() * kClipboardPoints);
}
BENCHMARK(BM_StoreFastLoad)->Unit(benchmark::kMillisecond)->Iterations(3);

class ClipboardReporter : public KxBenchReporter
{
    void Summary() override
    {
        // Both names must match the registrations including the iteration suffix; with another
        // count there, no time is found and only the goal line is printed. Times of 300 and 120
        // print 2.50.
        const auto paste = Time("BM_PasteIntoEmptyProject/iterations:3");
        const auto peer = Time("BM_StoreFastLoad/iterations:3");
        if (paste && peer && *peer > 0)
            std::printf("paste into an empty project / store fast load: %.2f\n", *paste / *peer);
        std::printf("goal: <= 3\n");
    }
};
} // namespace

int main(int argc, char** argv)
{
    ClipboardReporter reporter;
    return KxBenchMain(argc, argv, ClipboardBenchAgree, reporter);
}
