// The packed inversion with rank detection on the normal matrix of a levelling network: a square
// grid of benchmarks, each joined to its right and upper neighbour by an observed height difference,
// without a fixed point (datum defect 1, the rank-deficient path). Sizes of 400 to 2500 unknowns,
// the range of a large adjustment. Before timing, the Penrose condition NQN = N is checked on the
// smallest net. The program prints the time per unknown³ at the end and, where Eigen was found, the ratio
// to Eigen's LDLT with the full inverse (solve against the identity) of the same matrix, after checking that
// both inverses agree on the defect-free part of a regular net (one benchmark held fixed).

#include "transform/KxTransformation.h"

#include "KxBenchReporter.h"

#include <benchmark/benchmark.h>

#ifdef KX_BENCH_EIGEN
#include <Eigen/Dense>
#endif

#include <cmath>
#include <cstdio>
#include <vector>

namespace
{
using T = KxTransformation;

std::vector<double> GridNormals(int side)
{
    const std::int64_t n = std::int64_t(side) * side;
    std::vector<double> packed(static_cast<std::size_t>(n * (n + 1) / 2), 0.0);
    auto at = [&](std::int64_t i, std::int64_t j) -> double& { return packed[T::IndexOfMatrix(i, j, n)]; };
    auto observe = [&](std::int64_t a, std::int64_t b, double weight) {
        at(a, a) += weight;
        at(b, b) += weight;
        at(a, b) -= weight;
    };
    for (int r = 0; r < side; ++r)
        for (int c = 0; c < side; ++c) {
            const std::int64_t k = std::int64_t(r) * side + c;
            if (c + 1 < side)
                observe(k, k + 1, 1.0 + 0.1 * (k % 7));
            if (r + 1 < side)
                observe(k, k + side, 1.0 + 0.1 * (k % 5));
        }
    return packed;
}

bool PenroseHolds()
{
    const int side = 8;
    const std::int64_t n = side * side;
    const std::vector<double> normal = GridNormals(side);
    std::vector<double> inverse = normal;
    if (T::InvertMatrix(inverse.data(), n) != n - 1) {
        std::fprintf(stderr, "rank of the free net is not n - 1\n");
        return false;
    }
    auto get = [&](const std::vector<double>& m, std::int64_t i, std::int64_t j) { return m[T::IndexOfMatrix(i, j, n)]; };
    std::vector<double> nq(static_cast<std::size_t>(n * n), 0.0);
    for (std::int64_t i = 0; i < n; ++i)
        for (std::int64_t j = 0; j < n; ++j)
            for (std::int64_t k = 0; k < n; ++k)
                nq[i * n + j] += get(normal, i, k) * get(inverse, k, j);
    for (std::int64_t i = 0; i < n; ++i)
        for (std::int64_t j = 0; j < n; ++j) {
            double value = 0.0;
            for (std::int64_t k = 0; k < n; ++k)
                value += nq[i * n + k] * get(normal, k, j);
            if (std::fabs(value - get(normal, i, j)) > 1e-9) {
                std::fprintf(stderr, "NQN differs from N at (%lld, %lld)\n", (long long)i, (long long)j);
                return false;
            }
        }
    return true;
}

#ifdef KX_BENCH_EIGEN
Eigen::MatrixXd Unpacked(const std::vector<double>& packed, std::int64_t n)
{
    Eigen::MatrixXd full(n, n);
    for (std::int64_t i = 0; i < n; ++i)
        for (std::int64_t j = 0; j < n; ++j)
            full(i, j) = packed[T::IndexOfMatrix(i, j, n)];
    return full;
}

// The net with its last benchmark held fixed (a large weight on its diagonal): regular, so that Eigen's
// inverse is defined; both inverses must agree to 1e-9 of the largest element.
bool EigenAgrees()
{
    const int side = 12;
    const std::int64_t n = side * side;
    std::vector<double> normal = GridNormals(side);
    normal[T::IndexOfMatrix(n - 1, n - 1, n)] += 1e3;
    const Eigen::MatrixXd peer = Unpacked(normal, n).ldlt().solve(Eigen::MatrixXd::Identity(n, n));
    if (T::InvertMatrix(normal.data(), n) != n) {
        std::fprintf(stderr, "the fixed net is not regular\n");
        return false;
    }
    const Eigen::MatrixXd ours = Unpacked(normal, n);
    if ((ours - peer).cwiseAbs().maxCoeff() > 1e-9 * peer.cwiseAbs().maxCoeff()) {
        std::fprintf(stderr, "the inverses of Eigen and of the packed inversion differ\n");
        return false;
    }
    return true;
}

// The peer: the same normal matrix (the free net, made regular by holding the last benchmark) unpacked,
// LDLT and the full inverse; unpacking is not timed.
void BM_EigenInversion(benchmark::State& state)
{
    const int side = static_cast<int>(state.range(0));
    const std::int64_t n = std::int64_t(side) * side;
    std::vector<double> normal = GridNormals(side);
    normal[T::IndexOfMatrix(n - 1, n - 1, n)] += 1e3;
    const Eigen::MatrixXd full = Unpacked(normal, n);
    for (auto _ : state) {
        Eigen::MatrixXd inverse = full.ldlt().solve(Eigen::MatrixXd::Identity(n, n));
        benchmark::DoNotOptimize(inverse.data());
    }
    state.counters["unknowns"] = static_cast<double>(n);
}
BENCHMARK(BM_EigenInversion)->Arg(20)->Arg(32)->Arg(50)->Unit(benchmark::kMillisecond);
#endif

bool PeersAgree()
{
#ifdef KX_BENCH_EIGEN
    return PenroseHolds() && EigenAgrees();
#else
    return PenroseHolds();
#endif
}

void BM_PackedInversion(benchmark::State& state)
{
    const int side = static_cast<int>(state.range(0));
    const std::vector<double> normal = GridNormals(side);
    const std::int64_t n = std::int64_t(side) * side;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<double> work = normal;
        state.ResumeTiming();
        benchmark::DoNotOptimize(T::InvertMatrix(work.data(), n));
    }
    state.counters["unknowns"] = static_cast<double>(n);
}
BENCHMARK(BM_PackedInversion)->Arg(20)->Arg(32)->Arg(50)->Unit(benchmark::kMillisecond);

class Reporter : public KxBenchReporter
{
    void Summary() override
    {
        for (int side : {20, 32, 50}) {
            const auto t = Time("BM_PackedInversion/" + std::to_string(side));
            const double n = double(side) * side;
            if (t)
                std::printf("%5.0f unknowns: %.3f ns per unknown^3\n", n, *t * 1e6 / (n * n * n));
        }
        for (int side : {20, 32, 50}) {
            const std::string label = "packed inversion / Eigen LDLT + inverse, " + std::to_string(side * side) +
                                      " unknowns";
            PrintRatio(label.c_str(), "BM_PackedInversion/" + std::to_string(side),
                       "BM_EigenInversion/" + std::to_string(side));
        }
    }
};
} // namespace

int main(int argc, char** argv)
{
    Reporter reporter;
    return KxBenchMain(argc, argv, PeersAgree, reporter);
}
