// The border walk that cuts narrow triangles off the outer border (KxDtmBase::ExcludeNarrowTriangles) on rings of
// 10^4 and 10^5 edges: corners along the sides of a square, every second one a little inwards, so that the hull
// passes them by and leaves a sliver at each, with as many random points inside as on the sides. The walk cuts every
// hull side longer than one and a half corner spacings and so takes every inner corner into the ring; its time should
// grow by at most 15 from 10^4 to 10^5 edges. Before timing, a small ring is walked and must have taken all of its
// inner corners in.

#include "model/KxDtmBase.h"

#include "points/KxPointArray.h"

#include "KxBenchReporter.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <string>

namespace
{
struct Square
{
    std::unique_ptr<KxPointArray> store;
    std::unique_ptr<KxDtmBase> model;
};

/// The spacing of the corners along the sides (m) and how far every second corner lies inwards.
constexpr double kSpacing = 10.0;
constexpr double kInwards = 0.5;

/// `corners` along the four sides of a square, 10 m apart (every second one 0.5 m inwards), and as many random points
/// inside, triangulated.
Square MakeSquare(std::int64_t corners)
{
    Square square{std::make_unique<KxPointArray>(1000, 0), nullptr};
    square.store->DtmSubset().SetRound(1);
    square.store->InitFastLoad();
    std::int64_t k = 0;
    const auto add = [&](double x, double y) {
        const std::string digits = std::to_string(++k);
        const std::u16string name(digits.begin(), digits.end());
        square.store->AddPoint(name.c_str(), x, y, 100.0, 0x7u | KxPointArray::kDtmPoint, nullptr, nullptr);
    };
    const std::int64_t perSide = corners / 4;
    const double side = kSpacing * static_cast<double>(perSide);
    // Each side from its corner on, anticlockwise: the direction along it and the inward normal.
    const double starts[4][2] = {{0.0, 0.0}, {side, 0.0}, {side, side}, {0.0, side}};
    const double along[4][2] = {{1.0, 0.0}, {0.0, 1.0}, {-1.0, 0.0}, {0.0, -1.0}};
    for (int s = 0; s < 4; ++s)
        for (std::int64_t c = 0; c < perSide; ++c) {
            const double d = kSpacing * static_cast<double>(c), in = c % 2 ? kInwards : 0.0;
            add(starts[s][0] + d * along[s][0] - in * along[s][1], starts[s][1] + d * along[s][1] + in * along[s][0]);
        }
    std::mt19937_64 random(17);
    std::uniform_real_distribution<double> inner(2.0 * kInwards, side - 2.0 * kInwards);
    for (std::int64_t inside = 0; inside < corners; ++inside)
        add(inner(random), inner(random));
    square.store->FinishFastLoad(KxFeedback::Silent());
    square.model = std::make_unique<KxDtmBase>(nullptr, square.store.get());
    square.model->TriangulateAll(0, KxFeedback::Silent(), 0.0, 0);
    return square;
}

/// The walk that cuts the sides longer than one and a half spacings; the corners of the new ring, 0 when nothing
/// changed.
std::int64_t Walk(const Square& square)
{
    // The walk starts from the row of the border that the triangulation gave the hull.
    std::int64_t rows = 0, row = 0;
    const std::int64_t* table = square.model->GetLineTable(&rows);
    while (row < rows && !(table[5 * row + 4] & KxDtmCore::kOuterBorder))
        ++row;
    std::vector<std::int64_t> ring;
    if (square.model->ExcludeNarrowTriangles(ring, row, 1.5 * kSpacing, 2, KxFeedback::Silent(), 0) != 1) return 0;
    return static_cast<std::int64_t>(ring.size()) - 1;
}

void BM_BorderWalk(benchmark::State& state)
{
    std::int64_t corners = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Square square = MakeSquare(state.range(0));
        state.ResumeTiming();
        corners = Walk(square);
    }
    state.counters["ring corners"] = static_cast<double>(corners);
}
BENCHMARK(BM_BorderWalk)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

class BorderWalkReporter : public KxBenchReporter
{
protected:
    void Summary() override
    {
        const auto small = Time("BM_BorderWalk/10000/iterations:1");
        const auto large = Time("BM_BorderWalk/100000/iterations:1");
        if (small && large)
            std::printf("border walk: time 10^5 against 10^4 edges: %.2f (at most 15)\n", *large / *small);
    }
};

/// A ring of 200 corners takes its 100 inner corners in.
bool SmallRingTakesItsCornersIn()
{
    Square square = MakeSquare(200);
    const std::int64_t corners = Walk(square);
    if (corners != 200)
        std::fprintf(stderr, "the walk left a ring of %lld corners instead of 200\n", (long long)corners);
    return corners == 200;
}
} // namespace

int main(int argc, char** argv)
{
    BorderWalkReporter reporter;
    return KxBenchMain(argc, argv, SmallRingTakesItsCornersIn, reporter);
}
