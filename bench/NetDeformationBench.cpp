// The deformation analysis at scale. (1) The localisation of displaced points on the weight matrix of the
// discrepancies of a plan network of 100, 200 and 400 homologous points (200 to 800 unknowns): per step the point of
// the largest contribution (a 2 x 2 block per candidate from g = P d) and its elimination from the packed system, as
// the analysis removes every point in turn; beside it the same steps on Eigen's dense matrices (the contributions
// from g = P d and the Schur complement of the removed block). Goals: at most 10 x per doubling of the points, at most
// 2 x Eigen. Before timing the removal orders of both must agree. (2) The matched point table of the epoch set over
// 10^5 and 10^6 points in 5 epochs (each epoch lacks a tenth of the points) beside a join of the same names through
// std::unordered_map; goals: at most 12 x per tenfold, at most 2 x the join.

#include "KxBenchEpochProject.h"
#include "KxBenchReporter.h"
#include "api/KxProject.h"
#include "deformation/KxDeformation.h"
#include "deformation/KxEpochSet.h"
#include "points/KxPointArray.h"
#include "testsupport/KxRecordingFeedback.h"
#include "transform/KxTransformation.h"

#include <benchmark/benchmark.h>

#ifdef KX_BENCH_EIGEN
#include <Eigen/Dense>
#endif

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace
{
using T = KxTransformation;

// A semi-definite weight matrix of 2c unknowns with the plan datum defect's rank loss left out: B'B of a random
// (2c + 8) x 2c matrix, packed, and the discrepancies d.
struct System
{
    std::vector<double> packed;
    std::vector<double> d;
    std::int64_t n = 0;
};

System MakeSystem(std::int64_t points)
{
    System s;
    s.n = 2 * points;
    const std::int64_t rows = s.n + 8;
    std::vector<double> b(static_cast<std::size_t>(rows * s.n));
    std::uint64_t state = 20270103;
    auto next = [&state] {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(state >> 11) / 9007199254740992.0 - 0.5;
    };
    for (double& v : b)
        v = next();
    s.packed.assign(static_cast<std::size_t>(s.n * (s.n + 1) / 2), 0.0);
    for (std::int64_t i = 0; i < s.n; ++i)
        for (std::int64_t j = i; j < s.n; ++j) {
            double sum = 0;
            for (std::int64_t r = 0; r < rows; ++r)
                sum += b[static_cast<std::size_t>(r * s.n + i)] * b[static_cast<std::size_t>(r * s.n + j)];
            s.packed[static_cast<std::size_t>(T::IndexOfMatrix(i, j, s.n))] = sum;
        }
    s.d.resize(static_cast<std::size_t>(s.n));
    for (double& v : s.d)
        v = 0.001 * next();
    return s;
}

// The analysis' steps: the largest contribution, its block exchanged with the last and eliminated. The removal
// order by the points' original numbers.
std::vector<std::int64_t> Localise(System s)
{
    const std::int64_t c = s.n / 2;
    std::vector<std::int64_t> label(static_cast<std::size_t>(c));
    for (std::int64_t k = 0; k < c; ++k)
        label[static_cast<std::size_t>(k)] = k;
    std::vector<std::int64_t> order;
    for (std::int64_t i = c; i > 0; --i) {
        double w = 0;
        const std::int64_t v = KxDeformation::FindLargestContribution(s.packed.data(), s.d.data(), &w, i, 2, {});
        order.push_back(label[static_cast<std::size_t>(v)]);
        for (int k = 0; k < 2; ++k)
            KxDeformation::ExchangeUnknowns(s.packed.data(), s.d.data(), 2 * i, 2 * v + k, 2 * (i - 1) + k);
        if (i > 1) KxDeformation::EliminateUnknowns(s.packed.data(), s.d.data(), 2 * i, 2 * (i - 1), false, nullptr, 0, 100);
        label[static_cast<std::size_t>(v)] = label[static_cast<std::size_t>(i - 1)];
    }
    return order;
}

#ifdef KX_BENCH_EIGEN
std::vector<std::int64_t> LocaliseEigen(const System& s)
{
    const std::int64_t c = s.n / 2;
    Eigen::MatrixXd P(s.n, s.n);
    for (std::int64_t i = 0; i < s.n; ++i)
        for (std::int64_t j = 0; j < s.n; ++j)
            P(i, j) = s.packed[static_cast<std::size_t>(T::IndexOfMatrix(std::min(i, j), std::max(i, j), s.n))];
    Eigen::VectorXd d = Eigen::Map<const Eigen::VectorXd>(s.d.data(), s.n);
    std::vector<std::int64_t> label(static_cast<std::size_t>(c));
    for (std::int64_t k = 0; k < c; ++k)
        label[static_cast<std::size_t>(k)] = k;
    std::vector<std::int64_t> order;
    for (std::int64_t i = c; i > 0; --i) {
        const std::int64_t u = 2 * i;
        const Eigen::VectorXd g = P.topLeftCorner(u, u) * d.head(u);
        std::int64_t best = 0;
        double bestW = 0;
        for (std::int64_t e = 0; e < i; ++e) {
            const Eigen::Matrix2d block = P.block(2 * e, 2 * e, 2, 2);
            const double w = g.segment<2>(2 * e).dot(block.inverse() * g.segment<2>(2 * e));
            if (w > bestW) {
                bestW = w;
                best = e;
            }
        }
        order.push_back(label[static_cast<std::size_t>(best)]);
        for (int k = 0; k < 2; ++k) {
            P.row(2 * best + k).head(u).swap(P.row(u - 2 + k).head(u));
            P.col(2 * best + k).head(u).swap(P.col(u - 2 + k).head(u));
            std::swap(d(2 * best + k), d(u - 2 + k));
        }
        const std::int64_t h = u - 2;
        if (h > 0) {
            const Eigen::Matrix2d inverse = P.block(h, h, 2, 2).inverse();
            const Eigen::MatrixXd coupling = P.block(0, h, h, 2) * inverse;
            P.topLeftCorner(h, h).noalias() -= coupling * P.block(h, 0, 2, h);
        }
        label[static_cast<std::size_t>(best)] = label[static_cast<std::size_t>(i - 1)];
    }
    return order;
}

void BM_EigenLocalisation(benchmark::State& state)
{
    const System s = MakeSystem(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(LocaliseEigen(s).data());
}
BENCHMARK(BM_EigenLocalisation)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond);
#endif

void BM_Localisation(benchmark::State& state)
{
    const System s = MakeSystem(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(Localise(s).data());
}
BENCHMARK(BM_Localisation)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond);

// ---- The matched point table -----------------------------------------------------------------------------------

struct Epochs
{
    explicit Epochs(std::int64_t points)
    {
        for (int e = 0; e < 5; ++e) {
            projects.push_back(std::make_unique<KxBenchEpochProject>());
            KxPointArray& store = *projects.back()->GetPointArray();
            for (std::int64_t k = 0; k < points; ++k) {
                if ((k + e) % 10 == 0 && e > 0) continue; // each later epoch lacks a tenth
                char16_t name[17] = {};
                const QString text = QString::number(k).rightJustified(16);
                for (int c = 0; c < 16; ++c)
                    name[c] = text.at(c).unicode();
                store.AddPoint(name, 7, double(k), double(k % 977), 100.0, nullptr, nullptr, -1, nullptr, 1);
            }
        }
        std::vector<KxProject*> faces;
        std::vector<KxEpochRow> rows;
        for (std::size_t e = 0; e < projects.size(); ++e) {
            faces.push_back(projects[e].get());
            rows.push_back({true, QStringLiteral("0%1.01.2021").arg(e + 1), {}});
        }
        set = std::make_unique<KxEpochSet>(faces, feedback);
        set->BuildEpochs(rows);
        for (auto& p : projects) {
            KxPointArray& store = *p->GetPointArray();
            std::unordered_map<std::u16string, std::int64_t> map;
            map.reserve(static_cast<std::size_t>(store.GetCount()));
            for (std::int64_t i = 0; i < store.GetCount(); ++i)
                map.emplace(store.GetName(i).toStdU16String(), i);
            maps.push_back(std::move(map));
        }
    }
    std::vector<std::unique_ptr<KxBenchEpochProject>> projects;
    std::vector<std::unordered_map<std::u16string, std::int64_t>> maps;
    KxRecordingFeedback feedback;
    std::unique_ptr<KxEpochSet> set;
};

Epochs& EpochsOf(std::int64_t points)
{
    static std::unique_ptr<Epochs> small, large;
    std::unique_ptr<Epochs>& held = points < 500000 ? small : large;
    if (!held) held = std::make_unique<Epochs>(points);
    return *held;
}

void BM_MatchPoints(benchmark::State& state)
{
    Epochs& epochs = EpochsOf(state.range(0));
    for (auto _ : state) {
        epochs.set->MatchPoints(7);
        benchmark::DoNotOptimize(epochs.set->GetRowCount());
    }
    state.counters["rows"] = static_cast<double>(epochs.set->GetRowCount());
}
BENCHMARK(BM_MatchPoints)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// The peer: the reference epoch's names in name order, looked up in the other epochs' hash maps, rows kept where
// every epoch holds the name.
void BM_UnorderedMapJoin(benchmark::State& state)
{
    Epochs& epochs = EpochsOf(state.range(0));
    KxPointArray& reference = *epochs.projects[0]->GetPointArray();
    std::vector<std::u16string> names;
    for (std::int64_t s = 0; s < reference.GetCount(); ++s)
        names.push_back(reference.GetName(reference.GetRealIndex(static_cast<std::uint64_t>(s), 0)).toStdU16String());
    for (auto _ : state) {
        std::vector<std::vector<std::int64_t>> columns(epochs.maps.size());
        for (const std::u16string& name : names) {
            std::int64_t row[5];
            bool all = true;
            for (std::size_t e = 0; e < epochs.maps.size() && all; ++e) {
                const auto at = epochs.maps[e].find(name);
                all = at != epochs.maps[e].end();
                if (all) row[e] = at->second;
            }
            if (!all) continue;
            for (std::size_t e = 0; e < columns.size(); ++e)
                columns[e].push_back(row[e]);
        }
        benchmark::DoNotOptimize(columns.data());
    }
}
BENCHMARK(BM_UnorderedMapJoin)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

bool PeersAgree()
{
    const System s = MakeSystem(30);
    const std::vector<std::int64_t> ours = Localise(s);
#ifdef KX_BENCH_EIGEN
    if (ours != LocaliseEigen(s)) {
        std::fprintf(stderr, "the removal orders of the packed and of Eigen's steps differ\n");
        return false;
    }
#endif
    return ours.size() == 30;
}

class Reporter : public KxBenchReporter
{
    void Summary() override
    {
        PrintRatio("localisation, 200 / 100 points", "BM_Localisation/200", "BM_Localisation/100");
        PrintRatio("localisation, 400 / 200 points", "BM_Localisation/400", "BM_Localisation/200");
        for (const char* n : {"100", "200", "400"})
            PrintRatio((std::string("localisation / Eigen, ") + n + " points").c_str(),
                       std::string("BM_Localisation/") + n, std::string("BM_EigenLocalisation/") + n);
        PrintRatio("matched table, 10^6 / 10^5 points", "BM_MatchPoints/1000000", "BM_MatchPoints/100000");
        for (const char* n : {"100000", "1000000"})
            PrintRatio((std::string("matched table / unordered_map join, ") + n).c_str(),
                       std::string("BM_MatchPoints/") + n, std::string("BM_UnorderedMapJoin/") + n);
    }
};
} // namespace

int main(int argc, char** argv)
{
    Reporter reporter;
    return KxBenchMain(argc, argv, PeersAgree, reporter);
}
