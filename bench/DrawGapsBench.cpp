// Renewing the gaps of a whole drawing (KxDrawBase::RegenGaps) at 10^5 polylines of 4 vertices with gaps
// and 10^5 symbols standing on half of their vertices, spread over 5 km x 5 km. The store searches the
// symbols sorted by x for the run under each line's x extent. The peer hashes the symbols into a grid of
// cells one tolerance wide and looks at the 3 x 3 cells around each vertex, keeping the first symbol in x
// order: about the least a lookup by position can cost. Before timing both are checked to give the same
// gaps. The program prints the store/peer ratio (goal: at most 3).

#include "drawing/KxDrawBase.h"

#include "KxBenchReporter.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <unordered_map>
#include <vector>

namespace
{
constexpr std::int64_t kGapsLines = 100000;
constexpr int kGapsVertices = 4;
/// x scale 1: 0.01 plan units.
constexpr double kGapsTolerance = 0.01;

/// Vertex k of line i: a short zigzag at a spread position.
void GapsBenchVertex(std::int64_t i, int k, double* x, double* y)
{
    *x = static_cast<double>((i * 7919) % 500000) * 0.01 + 2.0 * k;
    *y = static_cast<double>((i * 104729) % 499979) * 0.01 + (k % 2);
}

/// A drawing whose symbol index can be dropped, so that every run sorts the symbols again.
class GapsBenchDraw : public KxDrawBase
{
public:
    using KxDrawBase::FreeSymbolSort;
};

std::unique_ptr<GapsBenchDraw> GapsBenchDrawing()
{
    auto drawing = std::make_unique<GapsBenchDraw>();
    for (std::int64_t i = 0; i < kGapsLines; ++i) {
        tagDRAWDESC* line = KxDrawBase::AllocElement(kDrawPolyline, kGapsVertices);
        KxDrawBase::SetVertexCount(line, kGapsVertices);
        double* d = KxDrawDesc::Slots(line);
        for (int k = 0; k < kGapsVertices; ++k) {
            GapsBenchVertex(i, k, &d[4 * k], &d[4 * k + 1]);
            d[4 * k + 3] = 0.1;
        }
        d[4 * kGapsVertices] = 1.0;
        drawing->AddElement(line, 0);
        for (int k = 0; k < kGapsVertices; k += 2) {
            tagDRAWDESC* symbol = KxDrawBase::AllocElement(kDrawSymbol, 0);
            double* s = KxDrawDesc::Slots(symbol);
            GapsBenchVertex(i, k, &s[0], &s[1]);
            s[0] += 0.001 * k;
            s[3] = 0.5 + 0.001 * static_cast<double>(i % 100);
            drawing->AddElement(symbol, 0);
        }
    }
    return drawing;
}

/// The peer: the symbols of the drawing in a hash grid of cells one tolerance wide.
class GapsBenchGrid
{
public:
    explicit GapsBenchGrid(const KxDrawBase& drawing)
    {
        for (tagDRAWDESC* e = drawing.GetElements(); e; e = e->pNext)
            if (e->nType == kDrawSymbol) {
                const double* p = KxDrawDesc::Slots(e);
                m_cells[Key(Cell(p[0]), Cell(p[1]))].push_back(e);
            }
    }

    /// Renews the gaps of every polyline with gaps as RegenGaps does.
    void Regen(const KxDrawBase& drawing) const
    {
        for (tagDRAWDESC* e = drawing.GetElements(); e; e = e->pNext) {
            if (e->nType != kDrawPolyline || !KxDrawBase::HasGaps(e)) continue;
            double* d = KxDrawDesc::Slots(e);
            for (std::int64_t k = 0, v = KxDrawDesc::VertexCount(e); k < v; ++k)
                if (d[4 * k + 3] > 0.0) SizeAt(d[4 * k], d[4 * k + 1], &d[4 * k + 3]);
        }
    }

private:
    static std::int64_t Cell(double value) { return static_cast<std::int64_t>(std::floor(value / kGapsTolerance)); }
    static std::int64_t Key(std::int64_t cx, std::int64_t cy) { return cx * 1000003 + cy; }

    void SizeAt(double x, double y, double* size) const
    {
        const tagDRAWDESC* best = nullptr;
        for (std::int64_t cx = Cell(x) - 1; cx <= Cell(x) + 1; ++cx)
            for (std::int64_t cy = Cell(y) - 1; cy <= Cell(y) + 1; ++cy) {
                const auto found = m_cells.find(Key(cx, cy));
                if (found == m_cells.end()) continue;
                for (const tagDRAWDESC* s : found->second) {
                    const double* p = KxDrawDesc::Slots(s);
                    if (std::hypot(p[0] - x, p[1] - y) >= kGapsTolerance) continue;
                    if (!best || p[0] < KxDrawDesc::Slots(best)[0]) best = s;
                }
            }
        if (best) *size = KxDrawDesc::Slots(best)[3];
    }

    std::unordered_map<std::int64_t, std::vector<tagDRAWDESC*>> m_cells;
};

/// The sum of all gap values and the number of gaps renewed (no longer the 0.1 of the fill).
struct GapsBenchResult
{
    double sum = 0.0;
    std::int64_t renewed = 0;
};

GapsBenchResult GapsBenchSum(const KxDrawBase& drawing)
{
    GapsBenchResult result;
    for (tagDRAWDESC* e = drawing.GetElements(); e; e = e->pNext)
        if (e->nType == kDrawPolyline)
            for (int k = 0; k < kGapsVertices; ++k) {
                const double gap = KxDrawDesc::Slots(e)[4 * k + 3];
                result.sum += gap;
                result.renewed += gap != 0.1 ? 1 : 0;
            }
    return result;
}

bool GapsBenchAgree()
{
    const auto ours = GapsBenchDrawing();
    const auto peer = GapsBenchDrawing();
    KxDrawBase::RegenGaps(ours.get(), nullptr);
    GapsBenchGrid(*peer).Regen(*peer);
    const GapsBenchResult a = GapsBenchSum(*ours);
    const GapsBenchResult b = GapsBenchSum(*peer);
    std::printf("gaps renewed: %lld of %lld\n", static_cast<long long>(a.renewed),
                static_cast<long long>(kGapsLines * kGapsVertices));
    if (a.sum != b.sum || a.renewed != b.renewed || a.renewed == 0) {
        std::printf("store and grid differ: %.6f/%lld against %.6f/%lld\n", a.sum, static_cast<long long>(a.renewed),
                    b.sum, static_cast<long long>(b.renewed));
        return false;
    }
    return true;
}

void BM_RegenGaps(benchmark::State& state)
{
    const auto drawing = GapsBenchDrawing();
    for (auto _ : state) {
        drawing->FreeSymbolSort();
        KxDrawBase::RegenGaps(drawing.get(), nullptr);
    }
    state.SetItemsProcessed(state.iterations() * kGapsLines);
}
BENCHMARK(BM_RegenGaps)->Unit(benchmark::kMillisecond);

void BM_GridGaps(benchmark::State& state)
{
    const auto drawing = GapsBenchDrawing();
    for (auto _ : state)
        GapsBenchGrid(*drawing).Regen(*drawing);
    state.SetItemsProcessed(state.iterations() * kGapsLines);
}
BENCHMARK(BM_GridGaps)->Unit(benchmark::kMillisecond);

class DrawGapsReporter : public KxBenchReporter
{
    void Summary() override
    {
        PrintRatio("gaps of 1e5 lines, store / hash grid (goal <= 3)", "BM_RegenGaps", "BM_GridGaps");
    }
};
} // namespace

int main(int argc, char** argv)
{
    DrawGapsReporter reporter;
    return KxBenchMain(argc, argv, GapsBenchAgree, reporter);
}
