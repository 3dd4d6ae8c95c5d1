// Dimensioning and area proofs on a sheet: the length labels (sides, stations, total) of 10^4 and 10^5 polylines of
// five vertices (BM_LineLengthLabels; goal: linear growth, the 10^5 run at most 12 times the 10^4 run), and the proof
// triangulation of outlines (BM_AreaProofTriangles), with the peer in the same run: the terrain core's constrained
// triangulation of the same outline driven directly (BM_TerrainCoreOutline; goal: the proof at most twice its time).
// Two outlines (second argument): a parcel whose boundary is densified evenly along a wavy curve, at 10^4 and 10^5
// vertices (goal: the proof grows at most 15 times), and a star whose radii alternate between 100 and 60, at 10^3
// and 10^4 vertices - its spikes stand a few centimetres apart, so every line of the net lies within a cell of
// thousands of boundary edges and the classing of lines against the boundary grows with their square.

#include "drawing/KxDrawBase.h"
#include "dtm/KxDtmSimple.h"
#include "measure/KxAreaProof.h"
#include "measure/KxLineLengthLabels.h"
#include "points/KxPointArray.h"
#include "utilities/KxFeedback.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <vector>

namespace
{
std::vector<std::vector<tagPOLYVERTEX>> Polylines(int count)
{
    std::mt19937_64 random(4711);
    std::uniform_real_distribution<double> step(0.5, 5.0);
    std::vector<std::vector<tagPOLYVERTEX>> lines(static_cast<std::size_t>(count));
    for (auto& line : lines) {
        double x = step(random) * 100.0, y = step(random) * 100.0;
        for (int v = 0; v < 5; ++v) {
            tagPOLYVERTEX p;
            p.x = x += step(random);
            p.y = y += step(random) - 2.75;
            line.push_back(p);
        }
    }
    return lines;
}

/// A star of `count` vertices, radii alternating between 100 and 60 plan units, closed.
std::vector<tagPOLYVERTEX> Star(int count)
{
    std::vector<tagPOLYVERTEX> ring;
    for (int i = 0; i < count; ++i) {
        const double a = 2.0 * std::numbers::pi * i / count;
        const double r = i % 2 ? 60.0 : 100.0;
        tagPOLYVERTEX p;
        p.x = 500.0 + r * std::cos(a);
        p.y = 500.0 + r * std::sin(a);
        ring.push_back(p);
    }
    ring.push_back(ring.front());
    return ring;
}

/// A parcel of `count` vertices evenly spaced in angle along a wavy closed curve of radius about 100 plan units.
std::vector<tagPOLYVERTEX> Parcel(int count)
{
    std::vector<tagPOLYVERTEX> ring;
    for (int i = 0; i < count; ++i) {
        const double a = 2.0 * std::numbers::pi * i / count;
        const double r = 100.0 + 10.0 * std::sin(7.0 * a) + 3.0 * std::sin(23.0 * a);
        tagPOLYVERTEX p;
        p.x = 500.0 + r * std::cos(a);
        p.y = 500.0 + r * std::sin(a);
        ring.push_back(p);
    }
    ring.push_back(ring.front());
    return ring;
}

/// The outline of the benchmark's arguments: vertices, and 0 for the star, 1 for the parcel.
std::vector<tagPOLYVERTEX> Outline(const benchmark::State& state)
{
    const auto count = static_cast<int>(state.range(0));
    return state.range(1) == 0 ? Star(count) : Parcel(count);
}

void BM_LineLengthLabels(benchmark::State& state)
{
    const auto lines = Polylines(static_cast<int>(state.range(0)));
    KxLineLengthLabels::Frame frame;
    frame.hzScale = frame.vtScale = 1.0 / 500;
    KxLineLengthLabels::Options options;
    options.stationing = 1;
    options.total = 1;
    const KxLineLengthLabels labels(frame, options);
    const KxDimensionLabel::Style style;
    for (auto _ : state) {
        std::vector<tagDRAWDESC*> out;
        for (const auto& line : lines)
            labels.Build(line, 0, style, out);
        benchmark::DoNotOptimize(out.data());
        state.PauseTiming();
        for (tagDRAWDESC* e : out)
            KxDrawBase::FreeElement(e);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_AreaProofTriangles(benchmark::State& state)
{
    const auto ring = Outline(state);
    const KxAreaProof proof(nullptr, KxAreaProof::Options(), KxDimensionLabel::Style());
    for (auto _ : state) {
        const auto triangles = proof.Triangles(ring, 1, KxFeedback::Silent());
        if (triangles.size() + 2 != ring.size() - 1) state.SkipWithError("the proof did not cover the outline");
        benchmark::DoNotOptimize(triangles.data());
    }
}

void BM_TerrainCoreOutline(benchmark::State& state)
{
    const auto ring = Outline(state);
    for (auto _ : state) {
        KxPointArray store(static_cast<std::int64_t>(ring.size()), 0);
        std::vector<std::int64_t> boundary;
        for (std::size_t k = 0; k + 1 < ring.size(); ++k) {
            const std::u16string name = QString::number(k).toStdU16String();
            boundary.push_back(store.AddPoint(name.c_str(), 0x7u | KxPointArray::kDtmPoint, ring[k].x, ring[k].y, 0.0,
                                              nullptr, nullptr, -1, nullptr, 1));
        }
        boundary.push_back(boundary.front());
        store.Scale(1000.0);
        KxDtmSimple model(&store);
        store.DtmSubset().RealToDtm(boundary.data(), static_cast<std::int64_t>(boundary.size()));
        for (std::int64_t& b : boundary)
            ++b;
        model.TriangulateAll(1, KxFeedback::Silent(), 0.001, 0);
        model.SetBoundary(boundary.data(), static_cast<std::int64_t>(boundary.size()), KxFeedback::Silent());
        benchmark::DoNotOptimize(model.GetLineTable(nullptr));
    }
}
} // namespace

BENCHMARK(BM_LineLengthLabels)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AreaProofTriangles)
    ->Args({10000, 1})
    ->Args({100000, 1})
    ->Args({1000, 0})
    ->Args({10000, 0})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TerrainCoreOutline)
    ->Args({10000, 1})
    ->Args({100000, 1})
    ->Args({1000, 0})
    ->Args({10000, 0})
    ->Unit(benchmark::kMillisecond);
