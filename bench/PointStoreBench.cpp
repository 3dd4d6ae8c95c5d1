// The point store (KxPointArray) against a plain peer: one million named points are loaded, then
// looked up by name and searched for the nearest point; the program prints the time ratios at the end.
// A second part loads many unnamed points ("NN", all one name, so FinishFastLoad merges one run of
// that length) at two sizes, scattered and on a regular grid, and prints the time per point, which
// stays nearly flat when the merge of equal names is near-linear.
//
// The points: unique numeric names in random order, full position and height, eastings and northings
// uniform over a 10 km square (one point per 100 m^2 on average), heights 0 to 500 m. The store runs
// outside a suite application, so it uses 0.001 m tolerances and its default name rule.
//
// The peer: a std::vector of the points, a std::unordered_map from name to index, and the indices
// sorted by x. "Load" means ready for both lookups: the store's fast load (InitFastLoad, AddPoint,
// FinishFastLoad) plus its first nearest-point search, which builds its order by x once; the peer's
// vector, map and sort. The nearest search of both is the same x-window scan within 10 m. Before
// timing, both answer every query and their answers are compared. Where nanoflann is found, a k-d tree
// over the same points is a second peer for the nearest point (its nearest neighbour, kept within 10 m).

#include "points/KxPointArray.h"

#include "KxBenchReporter.h"

#include <benchmark/benchmark.h>
#ifdef KX_BENCH_NANOFLANN
#include <nanoflann.hpp>
#endif

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <numeric>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

namespace
{
constexpr int kCount = 1000000;
constexpr int kQueries = 10000;
constexpr double kSearchRadius = 10.0;

struct Sample
{
    std::u16string name;
    double x, y, z;
};

struct Data
{
    std::vector<Sample> points;
    std::vector<std::u16string> soughtNames;
    std::vector<std::pair<double, double>> soughtPlaces;

    Data()
    {
        std::mt19937_64 random(4711);
        std::uniform_real_distribution<double> east(3500000.0, 3510000.0), north(5400000.0, 5410000.0);
        std::uniform_real_distribution<double> height(0.0, 500.0);
        std::vector<int> numbers(kCount);
        std::iota(numbers.begin(), numbers.end(), 1);
        std::shuffle(numbers.begin(), numbers.end(), random);
        points.reserve(kCount);
        for (int number : numbers)
            points.push_back({QString::number(number).toStdU16String(), east(random), north(random), height(random)});
        std::uniform_int_distribution<int> any(0, kCount - 1);
        for (int i = 0; i < kQueries; ++i) {
            soughtNames.push_back(points[any(random)].name);
            soughtPlaces.emplace_back(east(random), north(random));
        }
    }
};

const Data& TheData()
{
    static const Data data;
    return data;
}

void FastLoad(KxPointArray& store, const std::vector<Sample>& points)
{
    store.InitFastLoad();
    for (const Sample& p : points)
        store.AddPoint(p.name.c_str(), p.x, p.y, p.z, 7, nullptr, nullptr);
    store.FinishFastLoad(KxFeedback::Silent());
}

/// The store ready for lookups: loaded and with its order by x built.
std::unique_ptr<KxPointArray> LoadStore(const std::vector<Sample>& points)
{
    auto store = std::make_unique<KxPointArray>(1000, 0);
    FastLoad(*store, points);
    store->GetNearestPoint(0.0, 0.0, 0.0, kSearchRadius, 1e20, false);
    return store;
}

class Peer
{
public:
    explicit Peer(const std::vector<Sample>& points) : m_points(points), m_byX(points.size())
    {
        m_byName.reserve(points.size());
        for (std::size_t i = 0; i < points.size(); ++i)
            m_byName.emplace(points[i].name, static_cast<std::int64_t>(i));
        std::iota(m_byX.begin(), m_byX.end(), std::int64_t{0});
        std::sort(m_byX.begin(), m_byX.end(), [&](std::int64_t a, std::int64_t b) {
            return m_points[a].x < m_points[b].x || (m_points[a].x == m_points[b].x && m_points[a].y < m_points[b].y);
        });
    }

    std::int64_t Find(const std::u16string& name) const
    {
        const auto found = m_byName.find(name);
        return found == m_byName.end() ? -1 : found->second;
    }

    /// The nearest point in plan within the radius (all points have heights), -1 when none.
    std::int64_t Nearest(double x, double y, double radius) const
    {
        const auto start = std::lower_bound(m_byX.begin(), m_byX.end(), x - radius,
                                            [&](std::int64_t i, double value) { return m_points[i].x < value; });
        double best = 1e20;
        std::int64_t found = -1;
        for (auto it = start; it != m_byX.end() && m_points[*it].x <= x + radius; ++it) {
            const double distance = std::hypot(m_points[*it].x - x, m_points[*it].y - y);
            if (distance <= radius && distance < best) {
                best = distance;
                found = *it;
            }
        }
        return found;
    }

private:
    std::vector<Sample> m_points;
    std::unordered_map<std::u16string, std::int64_t> m_byName;
    std::vector<std::int64_t> m_byX;
};

#ifdef KX_BENCH_NANOFLANN
/// The k-d tree peer: nanoflann over the samples' plan positions.
class KdTreePeer
{
public:
    explicit KdTreePeer(const std::vector<Sample>& points)
        : m_cloud{points}, m_index(2, m_cloud, nanoflann::KDTreeSingleIndexAdaptorParams(10))
    {
        m_index.buildIndex();
    }

    /// The nearest point in plan within the radius, -1 when none.
    std::int64_t Nearest(double x, double y, double radius) const
    {
        const double query[2] = {x, y};
        std::size_t found = 0;
        double distance2 = 0.0;
        nanoflann::KNNResultSet<double> result(1);
        result.init(&found, &distance2);
        m_index.findNeighbors(result, query, nanoflann::SearchParams());
        return result.size() == 1 && distance2 <= radius * radius ? static_cast<std::int64_t>(found) : -1;
    }

private:
    struct Cloud
    {
        const std::vector<Sample>& points;
        std::size_t kdtree_get_point_count() const { return points.size(); }
        double kdtree_get_pt(std::size_t i, std::size_t axis) const { return axis == 0 ? points[i].x : points[i].y; }
        template <class Box> bool kdtree_get_bbox(Box&) const { return false; }
    };
    using Index = nanoflann::KDTreeSingleIndexAdaptor<nanoflann::L2_Simple_Adaptor<double, Cloud>, Cloud, 2>;

    Cloud m_cloud;
    Index m_index;
};
#endif

struct Loaded
{
    std::unique_ptr<KxPointArray> store = LoadStore(TheData().points);
    Peer peer{TheData().points};
#ifdef KX_BENCH_NANOFLANN
    KdTreePeer kdTree{TheData().points};
#endif
};

const Loaded& TheLoaded()
{
    static const Loaded loaded;
    return loaded;
}

bool ResultsAgree()
{
    const Data& data = TheData();
    KxPointArray& store = *TheLoaded().store;
    const Peer& peer = TheLoaded().peer;
    if (store.GetCount() != kCount) {
        std::fprintf(stderr, "the store holds %lld points after the load, not %d\n",
                     static_cast<long long>(store.GetCount()), kCount);
        return false;
    }
    for (int i = 0; i < kQueries; ++i) {
        const std::u16string& name = data.soughtNames[i];
        const std::int64_t index = store.GetIndex(name.c_str());
        if (store.GetName(index).trimmed() != QString::fromStdU16String(name) ||
            data.points[peer.Find(name)].x != store.GetPoint(index, static_cast<char16_t*>(nullptr)).x) {
            std::fprintf(stderr, "name %s: store and peer disagree\n",
                         QString::fromStdU16String(name).toUtf8().constData());
            return false;
        }
        const auto [x, y] = data.soughtPlaces[i];
        // Exact search on both sides: no tolerance added to the radius.
        const std::int64_t near = store.GetNearestPoint(x, y, 0.0, kSearchRadius, 1e20, true);
        const std::int64_t peerNear = peer.Nearest(x, y, kSearchRadius);
        const bool bothNone = near < 0 && peerNear < 0;
        if (!bothNone && (near < 0 || peerNear < 0 ||
                          store.GetName(near).trimmed() != QString::fromStdU16String(data.points[peerNear].name))) {
            std::fprintf(stderr, "nearest to (%.3f, %.3f): store %lld, peer %lld\n", x, y, static_cast<long long>(near),
                         static_cast<long long>(peerNear));
            return false;
        }
#ifdef KX_BENCH_NANOFLANN
        const std::int64_t treeNear = TheLoaded().kdTree.Nearest(x, y, kSearchRadius);
        if (treeNear != peerNear) {
            std::fprintf(stderr, "nearest to (%.3f, %.3f): k-d tree %lld, peer %lld\n", x, y,
                         static_cast<long long>(treeNear), static_cast<long long>(peerNear));
            return false;
        }
#endif
    }
    return true;
}

void BM_StoreLoad(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(LoadStore(TheData().points).get());
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_StoreLoad)->Unit(benchmark::kMillisecond);

void BM_PeerLoad(benchmark::State& state)
{
    for (auto _ : state) {
        Peer peer(TheData().points);
        benchmark::DoNotOptimize(&peer);
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_PeerLoad)->Unit(benchmark::kMillisecond);

void BM_StoreFindName(benchmark::State& state)
{
    KxPointArray& store = *TheLoaded().store;
    for (auto _ : state)
        for (const std::u16string& name : TheData().soughtNames)
            benchmark::DoNotOptimize(store.GetIndex(name.c_str()));
    state.SetItemsProcessed(state.iterations() * kQueries);
}
BENCHMARK(BM_StoreFindName)->Unit(benchmark::kMicrosecond);

void BM_PeerFindName(benchmark::State& state)
{
    const Peer& peer = TheLoaded().peer;
    for (auto _ : state)
        for (const std::u16string& name : TheData().soughtNames)
            benchmark::DoNotOptimize(peer.Find(name));
    state.SetItemsProcessed(state.iterations() * kQueries);
}
BENCHMARK(BM_PeerFindName)->Unit(benchmark::kMicrosecond);

void BM_StoreNearest(benchmark::State& state)
{
    KxPointArray& store = *TheLoaded().store;
    for (auto _ : state)
        for (const auto& [x, y] : TheData().soughtPlaces)
            benchmark::DoNotOptimize(store.GetNearestPoint(x, y, 0.0, kSearchRadius, 1e20, true));
    state.SetItemsProcessed(state.iterations() * kQueries);
}
BENCHMARK(BM_StoreNearest)->Unit(benchmark::kMicrosecond);

void BM_PeerNearest(benchmark::State& state)
{
    const Peer& peer = TheLoaded().peer;
    for (auto _ : state)
        for (const auto& [x, y] : TheData().soughtPlaces)
            benchmark::DoNotOptimize(peer.Nearest(x, y, kSearchRadius));
    state.SetItemsProcessed(state.iterations() * kQueries);
}
BENCHMARK(BM_PeerNearest)->Unit(benchmark::kMicrosecond);

#ifdef KX_BENCH_NANOFLANN
void BM_KdTreeNearest(benchmark::State& state)
{
    const KdTreePeer& tree = TheLoaded().kdTree;
    for (auto _ : state)
        for (const auto& [x, y] : TheData().soughtPlaces)
            benchmark::DoNotOptimize(tree.Nearest(x, y, kSearchRadius));
    state.SetItemsProcessed(state.iterations() * kQueries);
}
BENCHMARK(BM_KdTreeNearest)->Unit(benchmark::kMicrosecond);
#endif

/// Fast load of n unnamed points scattered like the named ones: one run of n equal names to merge.
void BM_FastLoadNN(benchmark::State& state)
{
    const std::int64_t n = state.range(0);
    std::vector<Sample> points(TheData().points.begin(), TheData().points.begin() + n);
    for (Sample& p : points)
        p.name.clear();
    for (auto _ : state) {
        KxPointArray store(1000, 0);
        FastLoad(store, points);
        if (store.GetCount() != n)
            state.SkipWithError("unnamed points were merged");
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_FastLoadNN)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

/// The same with the unnamed points on a square grid of 1 m (a gridded terrain, say): every column
/// shares one easting, so a search window by x holds the whole column.
void BM_FastLoadNNGrid(benchmark::State& state)
{
    const int side = static_cast<int>(std::lround(std::sqrt(static_cast<double>(state.range(0)))));
    std::vector<Sample> points;
    for (int column = 0; column < side; ++column)
        for (int row = 0; row < side; ++row)
            points.push_back({std::u16string(), 3500000.0 + column, 5400000.0 + row, 100.0});
    for (auto _ : state) {
        KxPointArray store(1000, 0);
        FastLoad(store, points);
        if (store.GetCount() != static_cast<std::int64_t>(points.size()))
            state.SkipWithError("unnamed points were merged");
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(points.size()));
}
BENCHMARK(BM_FastLoadNNGrid)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// The console output plus the ratios at the end.
class RatioReporter : public KxBenchReporter
{
    void Summary() override
    {
        PrintRatio("KxPointArray / peer time ratio, load of 10^6 points", "BM_StoreLoad", "BM_PeerLoad");
        PrintRatio("KxPointArray / peer time ratio, lookup by name", "BM_StoreFindName", "BM_PeerFindName");
        PrintRatio("KxPointArray / peer time ratio, nearest point within 10 m", "BM_StoreNearest", "BM_PeerNearest");
        PrintRatio("KxPointArray / k-d tree time ratio, nearest point within 10 m", "BM_StoreNearest",
                   "BM_KdTreeNearest");
        PrintPerPoint("scattered", "BM_FastLoadNN");
        PrintPerPoint("on a 1 m grid", "BM_FastLoadNNGrid");
    }

    /// Fast-load time per point at 10^5 and 10^6 unnamed points (the grid ones: 316^2 and 1000^2).
    void PrintPerPoint(const char* what, const std::string& name) const
    {
        const auto small = Time(name + "/100000");
        const auto large = Time(name + "/1000000");
        if (!small || !large)
            return;
        // The times are in milliseconds; per point in nanoseconds.
        const double perSmall = *small * 1e6 / 1e5, perLarge = *large * 1e6 / 1e6;
        std::printf("Fast load of unnamed points %s: %.0f ns per point at 10^5, %.0f ns at 10^6 (ratio %.2f)\n", what,
                    perSmall, perLarge, perLarge / perSmall);
    }
};
} // namespace

int main(int argc, char** argv)
{
    RatioReporter reporter;
    return KxBenchMain(argc, argv, ResultsAgree, reporter);
}
