// Merging two terrain models as the task "DGM hinzufügen" runs it, against CGAL's constrained Delaunay triangulation
// of the union with the same kept lines. Sets: two models of n points each (n = 10^4 and 10^5), each a disc whose
// outline holds n / 10 of its points as its outer border and whose inner points are uniform; the second disc's
// centre lies 1.2 radii east of the first, so that the outlines cross twice.
// - BM_MergeModels: the evaluation of the merge state (outlines, crossings, the traced border) and the merge (the
//   points of model 2 outside outline 1 copied, model 1 triangulated anew, the kept lines of both forced back in,
//   the new outer border laid around). Goal: at most 12 times the time per decade of points.
// - BM_CgalUnion: CGAL's constrained Delaunay triangulation of the same union of points with the kept lines and the
//   new border as constraints. Goal: the merge at most 3 times CGAL's time.
// Before timing, one merge is checked to give a model with one outer border and the expected number of points.

#include "KxDtmRegisterComputationResources.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "facade/KxDtmFacade.h"
#include "model/KxDtmBase.h"
#include "objects/KxObjectType.h"
#include "points/KxPointArray.h"
#include "tasks/KxDtmMerge.h"
#include "tasks/KxDtmMergeState.h"
#include "tasks/KxDtmRingIndex.h"
#include "tests/KxDtmTargetProject.h"
#include "utilities/KxFeedback.h"

#include "KxBenchReporter.h"

#include <benchmark/benchmark.h>

#include <CGAL/Constrained_Delaunay_triangulation_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <vector>

namespace
{
using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using Cdt = CGAL::Constrained_Delaunay_triangulation_2<Kernel, CGAL::Default, CGAL::Exact_predicates_tag>;

/// The tests' project over a point store of its own, whose task points are appended; it keeps no undo.
class MergeBenchProject : public KxDtmTargetProject
{
public:
    std::int64_t AddTaskPoint(const QString& name, const KxPoint3D& p, std::uint32_t validity, const tag_OBJINFO& info,
                              int* mode, KxFeedback&) override
    {
        const std::u16string text = name.toStdU16String();
        return points.AddPoint(text.c_str(), validity, p.x, p.y, p.z, &info, nullptr, -1, mode, 1);
    }
};

/// One model: a disc of n points around (cx, 0) whose wavy outline of n / 10 points is its outer border.
std::unique_ptr<MergeBenchProject> MakeModel(std::int64_t n, double cx, unsigned seed)
{
    auto project = std::make_unique<MergeBenchProject>();
    const double radius = std::sqrt(static_cast<double>(n));
    const std::int64_t outline = n / 10;
    std::mt19937_64 random(seed);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    KxPointArray& store = project->points;
    store.InitFastLoad();
    const auto add = [&store](std::int64_t k, double x, double y) {
        const std::string digits = "P" + std::to_string(k + 1);
        const std::u16string name(digits.begin(), digits.end());
        store.AddPoint(name.c_str(), x, y, 100.0 + 0.01 * x, 0x7u | KxPointArray::kDtmPoint, nullptr, nullptr);
    };
    for (std::int64_t k = 0; k < outline; ++k) {
        const double angle = 2.0 * M_PI * static_cast<double>(k) / static_cast<double>(outline);
        const double r = radius * (1.0 + 0.03 * std::sin(5.0 * angle));
        add(k, cx + r * std::cos(angle), r * std::sin(angle));
    }
    for (std::int64_t k = outline; k < n;) {
        const double x = unit(random) * radius * 0.95;
        const double y = unit(random) * radius * 0.95;
        if (std::hypot(x, y) > radius * 0.95) continue;
        add(k++, cx + x, y);
    }
    store.FinishFastLoad(KxFeedback::Silent());
    project->dtm = std::make_unique<KxDtmFacade>(static_cast<KxProject&>(*project));
    KxSilentFeedback quiet;
    KxDtmBase& base = *project->dtm->GetDtmBase();
    base.TriangulateAll(0, quiet, 0.001, 0);
    base.RemoveAllBorders(nullptr, 0);
    std::vector<std::int64_t> ring;
    for (std::int64_t k = outline - 1; k >= 0; --k)
        ring.push_back(store.DtmSubset().GetIndex(k) + 1);
    ring.push_back(ring.front());
    const auto count = static_cast<std::int64_t>(ring.size());
    // The outside between the outline and the hull stays visible: hiding it would take the border bit from ring
    // sides whose middle the hiding finds a hair outside (the outline's vertices lie 0.2 m apart at 10^5 points).
    project->dtm->TriangulatePolyline(ring.data(), count, quiet, 0.0, 100.0, 0);
    project->dtm->SetPolylineInfo(ring.data(), count, 0, quiet, 0);
    return project;
}

/// The pair of a size, the second model kept, the first made afresh for each merge.
struct MergeSet
{
    std::int64_t n = 0;
    std::unique_ptr<MergeBenchProject> second;
    std::vector<Kernel::Point_2> unionPoints;
    std::vector<std::pair<Kernel::Point_2, Kernel::Point_2>> constraints;
};

std::unique_ptr<MergeBenchProject> FirstModel(std::int64_t n)
{
    return MakeModel(n, 0.0, 17);
}

/// Model lines that the merge keeps: visible, not on a border point.
void AddKeptLines(KxDtmBase& base, const KxDtmRingIndex* outside, MergeSet& set)
{
    std::int64_t count = 0;
    const std::int64_t* table = base.GetLineTable(&count);
    std::vector<char> onBorder(static_cast<std::size_t>(base.GetPointCount(0) + 1), 0);
    for (std::int64_t r = 0; r < count; ++r)
        if (table[5 * r + 4] & KxDtmCore::kOuterBorder) onBorder[table[5 * r]] = onBorder[table[5 * r + 1]] = 1;
    for (std::int64_t r = 0; r < count; ++r) {
        const std::int64_t* row = table + 5 * r;
        if ((row[4] & KxDtmCore::kHidden) || onBorder[row[0]] || onBorder[row[1]]) continue;
        const KxPoint a = base.GetPoint(row[0] - 1);
        const KxPoint b = base.GetPoint(row[1] - 1);
        if (outside && (outside->PosToRing(a.x, a.y, 0.001) != 1 || outside->PosToRing(b.x, b.y, 0.001) != 1 ||
                        outside->Meets(a.x, a.y, b.x, b.y)))
            continue;
        set.constraints.emplace_back(Kernel::Point_2(a.x, a.y), Kernel::Point_2(b.x, b.y));
    }
}

const MergeSet& Set(std::int64_t n)
{
    static std::map<std::int64_t, MergeSet> sets;
    MergeSet& set = sets[n];
    if (set.second) return set;
    KxDtmRegisterComputationResources();
    set.n = n;
    set.second = MakeModel(n, 1.2 * std::sqrt(static_cast<double>(n)), 29);
    auto first = FirstModel(n);
    KxDtmMergeState evaluation;
    KxDtmMergeState::Choice choice;
    evaluation.Update(*first->dtm, set.second->dtm.get(), choice);
    const KxDtmRingIndex outline1(evaluation.Outline1().xs, evaluation.Outline1().ys);
    KxDtmBase& base1 = *first->dtm->GetDtmBase();
    KxDtmBase& base2 = *set.second->dtm->GetDtmBase();
    for (std::int64_t k = 0; k < base1.GetPointCount(0); ++k) {
        const KxPoint p = base1.GetPoint(k);
        set.unionPoints.emplace_back(p.x, p.y);
    }
    for (std::int64_t k = 0; k < base2.GetPointCount(0); ++k) {
        const KxPoint p = base2.GetPoint(k);
        if (outline1.PosToRing(p.x, p.y, 0.001) == 1) set.unionPoints.emplace_back(p.x, p.y);
    }
    AddKeptLines(base1, nullptr, set);
    AddKeptLines(base2, &outline1, set);
    const auto& border = evaluation.NewBorder();
    for (std::size_t k = 0; k + 1 < border.size(); ++k)
        set.constraints.emplace_back(Kernel::Point_2(border[k].x, border[k].y),
                                     Kernel::Point_2(border[k + 1].x, border[k + 1].y));
    return set;
}

/// One merge of a fresh model 1 with model 2; the merge's result.
int Merge(MergeBenchProject& first, const MergeSet& set, KxFeedback& quiet)
{
    KxDtmMergeState evaluation;
    KxDtmMergeState::Choice choice;
    evaluation.Update(*first.dtm, set.second->dtm.get(), choice);
    KxDtmMerge merge(*first.dtm, *set.second->dtm, KxCoreServices::Get(), quiet);
    return merge.Run(evaluation, true, true);
}

void BM_MergeModels(benchmark::State& state)
{
    const MergeSet& set = Set(state.range(0));
    KxSilentFeedback quiet;
    for (auto _ : state) {
        state.PauseTiming();
        auto first = FirstModel(set.n);
        state.ResumeTiming();
        benchmark::DoNotOptimize(Merge(*first, set, quiet));
    }
}

void BM_CgalUnion(benchmark::State& state)
{
    const MergeSet& set = Set(state.range(0));
    for (auto _ : state) {
        Cdt net;
        net.insert(set.unionPoints.begin(), set.unionPoints.end());
        for (const auto& [a, b] : set.constraints)
            net.insert_constraint(a, b);
        benchmark::DoNotOptimize(net.number_of_faces());
    }
}

BENCHMARK(BM_MergeModels)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_CgalUnion)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

/// One merge per size gives one outer border around the union's points.
bool MergesAsExpected(std::int64_t n)
{
    const MergeSet& set = Set(n);
    auto first = FirstModel(n);
    KxSilentFeedback quiet;
    KxDtmMergeState evaluation;
    KxDtmMergeState::Choice choice;
    evaluation.Update(*first->dtm, set.second->dtm.get(), choice);
    if (const int result = Merge(*first, set, quiet); result != KxDtmMerge::kMerged) {
        std::fprintf(stderr, "the merge of %lld points failed (state %d, result %d)\n", static_cast<long long>(n),
                     evaluation.GetState(), result);
        return false;
    }
    KxDtmBase& merged = *first->dtm->GetDtmBase();
    std::printf("%lld points per model: %lld points merged (CGAL %zu), %d outer border(s), %zu constraints for CGAL\n",
                static_cast<long long>(n), static_cast<long long>(merged.GetPointCount(0)), set.unionPoints.size(),
                merged.GetBorderCount(), set.constraints.size());
    return merged.GetBorderCount() == 1 && merged.GetPointCount(0) == static_cast<std::int64_t>(set.unionPoints.size());
}

class DtmModelMergeCgalReporter : public KxBenchReporter
{
    void Summary() override
    {
        PrintRatio("merge of 10^5 against 10^4 points per model (goal <= 12)", "BM_MergeModels/100000/iterations:1",
                   "BM_MergeModels/10000/iterations:1");
        PrintRatio("merge of 10^4 points per model, ours against CGAL (goal <= 3)", "BM_MergeModels/10000/iterations:1",
                   "BM_CgalUnion/10000/iterations:1");
        PrintRatio("merge of 10^5 points per model, ours against CGAL (goal <= 3)",
                   "BM_MergeModels/100000/iterations:1", "BM_CgalUnion/100000/iterations:1");
    }
};
} // namespace

int main(int argc, char** argv)
{
    DtmModelMergeCgalReporter reporter;
    return KxBenchMain(
        argc, argv, [] { return MergesAsExpected(10000) && MergesAsExpected(100000); }, reporter);
}
