// The packed inversion with rank detection on the normal matrix of a levelling network: a square
// grid of benchmarks, each joined to its right and upper neighbour by an observed height difference,
// without a fixed point (datum defect 1, the rank-deficient path). Sizes of 400 to 2500 unknowns,
// the range of a large adjustment. Before timing, the Penrose condition NQN = N is checked on the
// smallest net. The program prints the time per unknown³ at the end.

#include "geometry/KxTransformation.h"

#include "KxBenchReporter.h"

#include <benchmark/benchmark.h>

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
    }
};
} // namespace

int main(int argc, char** argv)
{
    Reporter reporter;
    return KxBenchMain(argc, argv, PenroseHolds, reporter);
}
