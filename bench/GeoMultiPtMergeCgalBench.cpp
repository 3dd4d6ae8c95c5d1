// The take-over of the many-point task dialogs: 10^5 new points merged into a project of 10^6 points (uniform over
// 10 km x 10 km, names "P0000000" on), as OK of the polar points or the point stack runs it.
// Half of the new points bear names of project points, moved by 0 to 0.1 m (so that about half of them stay within
// the 0.05 m tolerance and keep the project's position, the others are handed on with their own), the other half
// bear new names. Coordinates are whole tenths of a millimetre, as a project's points are.
// - BM_MultiPtMerge: KxMultiPtMerge::ApplyNewArray into a project over a point store (the store's name index finds
//   each name, the combination with the existing point decides, and the points go to the project in one batch,
//   AddTaskPoints: the names looked up at once, the existing points rewritten, then the new ones added). The project
//   is made afresh before each run, untimed.
// - BM_CoorProjectMerge: the same ApplyNewArray into the program's own project (KxCoorBase) over the same points,
//   with its undo records, object types, polylines and active point: new names are appended without looking them
//   up again (AddLookedUpTaskPoints), the others go through AddNewPoint, whose same-name rules decide (without unique
//   names a point handed on becomes a second point of its name). One run, the project made afresh, untimed.
// - BM_StoreOnly: the same points handed to the project one by one (AddTaskPoint, no decisions): what storing them
//   costs without the batch.
// - BM_PeerMerge: the same decisions over plain containers: a std::unordered_map from name to point for the
//   look-up and CGAL's Kd_tree with a Fuzzy_sphere range search of the tolerance around each new point for the
//   tolerance test, the points in vectors, new names appended to them and to the map.
// Before timing, both sides are checked to agree on the number of points kept, rewritten and added. The program
// prints the ratio ours / peer (goal <= 2).

#include "../Kx_Geo/tests/KxPointsOnlyProject.h"
#include "api/KxDrawRegisterComputationResources.h"
#include "coorbase/KxCoorBase.h"
#include "objects/KxObjectType.h"
#include "points/KxPointArray.h"
#include "ptcalc/KxMultiPtMerge.h"
#include "utilities/KxFeedback.h"

#include "KxBenchReporter.h"

#include <benchmark/benchmark.h>

#include <CGAL/Fuzzy_sphere.h>
#include <CGAL/Kd_tree.h>
#include <CGAL/Search_traits_2.h>
#include <CGAL/Search_traits_adapter.h>
#include <CGAL/Simple_cartesian.h>
#include <CGAL/property_map.h>

#include <boost/iterator/counting_iterator.hpp>

#include <array>

#include <cmath>
#include <cstdio>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

namespace
{
using MergeKernel = CGAL::Simple_cartesian<double>;
using MergePointMap = CGAL::Pointer_property_map<MergeKernel::Point_2>::const_type;
using MergeTraits = CGAL::Search_traits_adapter<std::size_t, MergePointMap, CGAL::Search_traits_2<MergeKernel>>;
using MergeTree = CGAL::Kd_tree<MergeTraits>;
using MergeSphere = CGAL::Fuzzy_sphere<MergeTraits>;

constexpr std::int64_t kProjectPoints = 1000000;
constexpr std::int64_t kNewPoints = 100000;
constexpr double kTolerance = 0.05;

struct MergeInput
{
    std::vector<std::string> names;
    std::vector<double> x, y, z;
    std::vector<std::string> newNames;
    std::vector<double> nx, ny, nz;
};

std::string MergeName(std::int64_t n)
{
    char text[17];
    std::snprintf(text, sizeof text, "P%07lld", static_cast<long long>(n));
    return text;
}

const MergeInput& Input()
{
    static const MergeInput input = [] {
        MergeInput in;
        std::mt19937_64 random(107);
        std::uniform_real_distribution<double> place(0.0, 10000.0), shift(0.0, 0.1), turn(0.0, 6.283185307179586);
        for (std::int64_t i = 0; i < kProjectPoints; ++i) {
            in.names.push_back(MergeName(i));
            in.x.push_back(std::round(place(random) * 1e4) / 1e4);
            in.y.push_back(std::round(place(random) * 1e4) / 1e4);
            in.z.push_back(100.0);
        }
        for (std::int64_t i = 0; i < kNewPoints; ++i) {
            if (i % 2 == 0) {
                // every project point at most once (the points lie at random anyway)
                const std::int64_t k = (i / 2 * 19) % kProjectPoints;
                // away from the tolerance by a millimetre, so that the store's rounding decides nothing
                double d = shift(random);
                while (std::fabs(d - kTolerance) < 0.001)
                    d = shift(random);
                const double a = turn(random);
                in.newNames.push_back(in.names[std::size_t(k)]);
                in.nx.push_back(std::round((in.x[std::size_t(k)] + d * std::sin(a)) * 1e4) / 1e4);
                in.ny.push_back(std::round((in.y[std::size_t(k)] + d * std::cos(a)) * 1e4) / 1e4);
            } else {
                in.newNames.push_back(MergeName(kProjectPoints + i));
                in.nx.push_back(place(random));
                in.ny.push_back(place(random));
            }
            in.nz.push_back(100.0);
        }
        return in;
    }();
    return input;
}

void FillName(const std::string& name, char16_t out[KxPointArray::kNameLength + 1])
{
    std::fill(out, out + KxPointArray::kNameLength + 1, char16_t(0));
    for (std::size_t i = 0; i < name.size() && i < std::size_t(KxPointArray::kNameLength); ++i)
        out[i] = char16_t(name[i]);
}

/// A project over a point store: new names appended, existing ones rewritten in place, undo groups without records.
class MergeProject : public KxPointsOnlyProject
{
public:
    MergeProject()
    {
        const MergeInput& in = Input();
        store.InitFastLoad();
        char16_t name[KxPointArray::kNameLength + 1];
        for (std::size_t i = 0; i < in.names.size(); ++i) {
            FillName(in.names[i], name);
            store.AddPoint(name, in.x[i], in.y[i], in.z[i], 7, nullptr, nullptr);
        }
        store.FinishFastLoad(KxFeedback::Silent());
    }
    std::int64_t GetPointCount() const override { return store.GetCount(); }
    KxPoint3D GetPoint3D(std::int64_t index) const override
    {
        double x = 0, y = 0, z = 0;
        store.GetPoint(index, &x, &y, &z);
        return KxPoint3D(x, y, z);
    }
    std::uint32_t GetPointValidity(std::int64_t index) const override { return store.GetValidity(index) & 7; }
    QString GetPointName(std::int64_t index, int) const override { return store.GetName(index).trimmed(); }
    std::int64_t GetPointIndex(const QString& name, std::int64_t range[2]) const override
    {
        char16_t fixed[KxPointArray::kNameLength + 1] = {};
        for (qsizetype i = 0; i < name.size() && i < KxPointArray::kNameLength; ++i)
            fixed[i] = name[i].unicode();
        return const_cast<KxPointArray&>(store).GetIndex(fixed, range);
    }
    KxPointArray* GetPointArray() override { return &store; }
    std::int64_t AddTaskPoint(const QString& name, const KxPoint3D& p, std::uint32_t validity, const tag_OBJINFO&, int*,
                              KxFeedback&) override
    {
        const std::int64_t existing = GetPointIndex(name, nullptr);
        if (existing >= 0) {
            const double position[3] = {p.x, p.y, p.z};
            store.SetPointPos(existing, position, validity);
            ++rewritten;
            return existing;
        }
        char16_t fixed[KxPointArray::kNameLength + 1] = {};
        for (qsizetype i = 0; i < name.size() && i < KxPointArray::kNameLength; ++i)
            fixed[i] = name[i].unicode();
        ++added;
        return store.AddPoint(fixed, validity, p.x, p.y, p.z, nullptr, nullptr, -1, nullptr, 1);
    }

    /// The batch as the store takes it best: every name looked up at once, the existing points rewritten in place,
    /// then the others added one by one (a name twice among them: the second finds the first), as the one-by-one
    /// adds leave the points.
    std::size_t AddTaskPoints(const std::vector<TaskPoint>& points, int* mode, KxFeedback& feedback) override
    {
        std::vector<std::array<char16_t, KxPointArray::kNameLength + 1>> names(points.size());
        std::vector<const char16_t*> pointers(points.size());
        for (std::size_t i = 0; i < points.size(); ++i) {
            names[i].fill(0);
            for (qsizetype k = 0; k < points[i].name.size() && k < KxPointArray::kNameLength; ++k)
                names[i][std::size_t(k)] = points[i].name[k].unicode();
            pointers[i] = names[i].data();
        }
        std::vector<std::int64_t> indices(points.size(), -1);
        store.GetIndices(pointers.data(), std::int64_t(points.size()), indices.data());
        for (std::size_t i = 0; i < points.size(); ++i) {
            if (indices[i] < 0) continue;
            const double position[3] = {points[i].point.x, points[i].point.y, points[i].point.z};
            store.SetPointPos(indices[i], position, points[i].validity);
            ++rewritten;
        }
        tag_OBJINFO none;
        for (std::size_t i = 0; i < points.size(); ++i)
            if (indices[i] < 0 &&
                AddTaskPoint(points[i].name, points[i].point, points[i].validity, none, mode, feedback) < 0)
                return i;
        return points.size();
    }

    KxPointArray store{1000, kProjectPoints + kNewPoints};
    std::int64_t rewritten = 0, added = 0;
};

std::unique_ptr<KxMultiPtMerge> MakeMerge(MergeProject& project)
{
    auto merge = std::make_unique<KxMultiPtMerge>(project, KxFeedback::Silent());
    const MergeInput& in = Input();
    char16_t name[KxPointArray::kNameLength + 1];
    const std::uint64_t origin[6] = {1, 0, 0, 0, 0, 0};
    for (std::size_t i = 0; i < in.newNames.size(); ++i) {
        FillName(in.newNames[i], name);
        merge->NewPoints().AddPoint(name, 7, in.nx[i], in.ny[i], in.nz[i], nullptr, origin, -1, nullptr, 1);
    }
    return merge;
}

/// The program's own project with the same points, filled through its store, with its undo memory.
std::unique_ptr<KxCoorBase> MakeCoorProject()
{
    auto base = std::make_unique<KxCoorBase>();
    KxPointArray& store = *base->GetPointArray();
    const MergeInput& in = Input();
    char16_t name[KxPointArray::kNameLength + 1];
    store.InitFastLoad();
    for (std::size_t i = 0; i < in.names.size(); ++i) {
        const QString text = QString::fromStdString(in.names[i]).rightJustified(KxPointArray::kNameLength, u' ');
        std::copy(text.utf16(), text.utf16() + KxPointArray::kNameLength, name);
        name[KxPointArray::kNameLength] = 0;
        store.AddPoint(name, in.x[i], in.y[i], in.z[i], 7, nullptr, nullptr);
    }
    store.FinishFastLoad(KxFeedback::Silent());
    base->LockView(0); // the project counts the points filled into its store
    return base;
}

std::unique_ptr<KxMultiPtMerge> MakeCoorMerge(KxCoorBase& project)
{
    auto merge = std::make_unique<KxMultiPtMerge>(project, KxFeedback::Silent());
    const MergeInput& in = Input();
    char16_t name[KxPointArray::kNameLength + 1];
    const std::uint64_t origin[6] = {1, 0, 0, 0, 0, 0};
    for (std::size_t i = 0; i < in.newNames.size(); ++i) {
        FillName(in.newNames[i], name);
        merge->NewPoints().AddPoint(name, 7, in.nx[i], in.ny[i], in.nz[i], nullptr, origin, -1, nullptr, 1);
    }
    return merge;
}

void BM_CoorProjectMerge(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<KxCoorBase> project = MakeCoorProject();
        std::unique_ptr<KxMultiPtMerge> merge = MakeCoorMerge(*project);
        state.ResumeTiming();
        benchmark::DoNotOptimize(merge->ApplyNewArray());
        state.PauseTiming();
        merge.reset();
        project.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CoorProjectMerge)->Unit(benchmark::kMillisecond)->Iterations(1);

/// The peer's project: the points in vectors, the name map and the tree over the positions.
struct PeerProject
{
    std::vector<std::string> names;
    std::vector<MergeKernel::Point_2> places;
    std::vector<double> z;
    std::unordered_map<std::string, std::size_t> byName;
    std::unique_ptr<MergeTree> tree;
    std::int64_t kept = 0, rewritten = 0, added = 0;

    PeerProject()
    {
        const MergeInput& in = Input();
        names = in.names;
        z = in.z;
        places.reserve(std::size_t(kProjectPoints + kNewPoints));
        byName.reserve(std::size_t(kProjectPoints + kNewPoints));
        for (std::size_t i = 0; i < names.size(); ++i) {
            places.emplace_back(in.x[i], in.y[i]);
            byName.emplace(names[i], i);
        }
        tree = std::make_unique<MergeTree>(boost::counting_iterator<std::size_t>(0),
                                           boost::counting_iterator<std::size_t>(names.size()), MergeTree::Splitter(),
                                           MergeTraits(MergePointMap(places.data())));
        tree->build();
    }

    void Merge()
    {
        const MergeInput& in = Input();
        std::vector<std::size_t> near;
        for (std::size_t i = 0; i < in.newNames.size(); ++i) {
            const auto found = byName.find(in.newNames[i]);
            if (found == byName.end()) {
                byName.emplace(in.newNames[i], names.size());
                names.push_back(in.newNames[i]);
                places.emplace_back(in.nx[i], in.ny[i]);
                z.push_back(in.nz[i]);
                ++added;
                continue;
            }
            near.clear();
            const MergeKernel::Point_2 centre(in.nx[i], in.ny[i]);
            tree->search(std::back_inserter(near),
                         MergeSphere(centre, kTolerance, 0.0, MergeTraits(MergePointMap(places.data()))));
            bool within = false;
            for (const std::size_t k : near)
                within = within || k == found->second;
            if (within) {
                ++kept;
                continue;
            }
            places[found->second] = centre;
            ++rewritten;
        }
    }
};

/// Ours rewrites a kept point with its own coordinates; the peer counts it kept.
bool MergePeersAgree()
{
    MergeProject project;
    std::unique_ptr<KxMultiPtMerge> merge = MakeMerge(project);
    if (merge->ApplyNewArray() != 1) {
        std::fprintf(stderr, "the merge failed\n");
        return false;
    }
    PeerProject peer;
    peer.Merge();
    std::int64_t moved = 0;
    const MergeInput& in = Input();
    for (std::size_t i = 0; i < in.newNames.size(); i += 2) {
        const std::int64_t k = project.GetPointIndex(QString::fromStdString(in.newNames[i]), nullptr);
        const KxPoint3D p = project.GetPoint3D(k);
        moved += std::fabs(p.x - in.x[std::size_t(k)]) > 1e-9 || std::fabs(p.y - in.y[std::size_t(k)]) > 1e-9 ? 1 : 0;
    }
    if (project.added != peer.added || moved != peer.rewritten) {
        std::fprintf(stderr, "added %lld / %lld, moved %lld / %lld\n", static_cast<long long>(project.added),
                     static_cast<long long>(peer.added), static_cast<long long>(moved),
                     static_cast<long long>(peer.rewritten));
        return false;
    }
    std::printf("new points: %lld added, %lld moved, %lld kept\n", static_cast<long long>(peer.added),
                static_cast<long long>(peer.rewritten), static_cast<long long>(peer.kept));
    return true;
}

void BM_MultiPtMerge(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto project = std::make_unique<MergeProject>();
        std::unique_ptr<KxMultiPtMerge> merge = MakeMerge(*project);
        state.ResumeTiming();
        benchmark::DoNotOptimize(merge->ApplyNewArray());
        state.PauseTiming();
        merge.reset();
        project.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MultiPtMerge)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_StoreOnly(benchmark::State& state)
{
    const MergeInput& in = Input();
    for (auto _ : state) {
        state.PauseTiming();
        auto project = std::make_unique<MergeProject>();
        std::vector<QString> names;
        for (const std::string& n : in.newNames)
            names.push_back(QString::fromStdString(n));
        state.ResumeTiming();
        int mode = 0;
        tag_OBJINFO info;
        for (std::size_t i = 0; i < names.size(); ++i)
            project->AddTaskPoint(names[i], KxPoint3D(in.nx[i], in.ny[i], in.nz[i]), 7, info, &mode,
                                  KxFeedback::Silent());
        state.PauseTiming();
        project.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StoreOnly)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PeerMerge(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto peer = std::make_unique<PeerProject>();
        state.ResumeTiming();
        peer->Merge();
        benchmark::DoNotOptimize(peer->kept);
        state.PauseTiming();
        peer.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PeerMerge)->Unit(benchmark::kMillisecond)->Iterations(3);

class MultiPtMergeReporter : public KxBenchReporter
{
    void Summary() override
    {
        PrintRatio("many-point merge / unordered_map + Kd_tree", "BM_MultiPtMerge/iterations:3",
                   "BM_PeerMerge/iterations:3");
        PrintRatio("many-point merge into the program's project / unordered_map + Kd_tree",
                   "BM_CoorProjectMerge/iterations:1", "BM_PeerMerge/iterations:3");
        PrintRatio("the project's storing alone / unordered_map + Kd_tree", "BM_StoreOnly/iterations:3",
                   "BM_PeerMerge/iterations:3");
    }
};
} // namespace

int main(int argc, char** argv)
{
    MultiPtMergeReporter reporter;
    KxDrawRegisterComputationResources();
    return KxBenchMain(argc, argv, MergePeersAgree, reporter);
}
