// KxDtmCore: the net of points on a regular grid, and the filling of enclosed areas.
//
// Raster heights give points on a grid. A free triangulation of them is ambiguous in every cell, so the
// grid path builds the net directly: every complete cell becomes two triangles split by its diagonal
// from the lower-left to the upper-right corner, the outline of the covered cells becomes the outer
// border, each further ring of cell edges becomes a hole filled with hidden triangles, and the concave
// margins between the outline and the convex hull are filled with triangles hidden outside the border.
// The lines come out sorted, so no point location and no swapping is needed.
//
// Deviations from the plain method, for the sake of a sound net:
// - The outline is forced into the temporary net of the margins before its outside lines are taken,
//   so that no taken line can cross the grid's cells.
// - Points are mapped back to the model through the terrain-model points only (a point outside the
//   model at the same spot must not lend its number); a point that cannot be mapped fails the path.
// - A further ring whose cells lie inside it is an island, not a hole, and an outline that passes one
//   point twice has no simple inside; both fail the path, and the sweep builds the net.
// - Grids of far more nodes than points (or of a size that overflows) are not built node by node.
// - A cancel ends the whole build instead of handing over to the sweep.
// - All gaps are walked first and their new lines merged into the table in one pass.

#include "dtm/KxDtmCore.h"

#include "dtm/KxDtmSimple.h"
#include "geometry/KxRect.h"
#include "points/KxPointArray.h"
#include "utilities/KxArrays.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxServices.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace
{
constexpr std::uint32_t kTempValidity = 0x87;
constexpr double kTurnTolerance = 0.001;
// A grid with more nodes than this many per point is mostly empty; the sweep serves it as well.
constexpr double kMaxNodesPerPoint = 64.0;
constexpr double kMinNodeLimit = 1 << 20;

bool GridBuildCancelled(KxFeedback& feedback, double percent)
{
    return !feedback.Progress(percent);
}

// The store's terrain-model point at the position (within radius) as a point number; 0 when none.
std::int64_t DtmNumberAt(KxPointArray& store, const KxPoint& p, double radius)
{
    return store.DtmSubset().GetNearestPoint(p.x, p.y, radius) + 1;
}

// The feedback of a ring's own net: its questions and notes go to the feedback of the build, its progress
// is not shown.
class KxRingNetFeedback : public KxFeedback
{
public:
    explicit KxRingNetFeedback(KxFeedback& build) : m_build(build) {}
    bool Progress(double) override { return true; }
    bool Progress(const QString&) override { return true; }
    std::int64_t Ask(const KxQuestion& question) override { return m_build.Ask(question); }
    void Note(const QString& module, const QString& text) override { m_build.Note(module, text); }
    using KxFeedback::Ask;

private:
    KxFeedback& m_build;
};

// The net of a closed ring's points made on their own, with the ring set as its boundary.
struct RingNet
{
    KxPointArray store{1000, 0};
    KxDtmSimple simple{&store};
    std::vector<std::int64_t> boundary;   // the ring in the ring net's point numbers
    std::vector<std::int64_t> toModel;    // per point number of the ring net: the model's, 0 at 0
};

// 1 built; 0 when the ring passes a point twice, or its net cannot be made or mapped (within tol, m).
// The model's points are mapped back through its terrain-model points only. The ring's own net reports
// no progress: a cancel there could not be told from a failure.
int BuildRingNet(const KxDtmCore& model, const KxIntArray& ring, double tol, RingNet& net, KxFeedback& feedback)
{
    KxRingNetFeedback ringFeedback(feedback);
    const std::int64_t m = ring.GetSize() - 1;
    net.store.InitFastLoad();
    for (std::int64_t k = 0; k < m; ++k) {
        double x, y, z;
        char16_t name[17] = {};
        model.GetPoint(ring[k] - 1, &x, &y, &z, name, nullptr);
        net.store.AddPoint(name, x, y, z, kTempValidity, nullptr, nullptr);
    }
    net.store.FinishFastLoad(ringFeedback);
    if (net.store.DtmSubset().GetCount() != m || !net.simple.TriangulateAll(1, ringFeedback, 0.001, 0))
        return 0;
    net.boundary.assign(static_cast<std::size_t>(m + 1), 0);
    for (std::int64_t k = 0; k <= m; ++k) {
        net.boundary[static_cast<std::size_t>(k)] = DtmNumberAt(net.store, model.GetPoint(ring[k] - 1), tol);
        if (!net.boundary[static_cast<std::size_t>(k)])
            return 0;
    }
    if (!net.simple.SetBoundary(net.boundary.data(), m + 1, ringFeedback))
        return 0;
    net.toModel.assign(static_cast<std::size_t>(m + 1), 0);
    for (std::int64_t k = 0; k < m; ++k) {
        std::int64_t& number = net.toModel[static_cast<std::size_t>(k + 1)];
        number = DtmNumberAt(*model.GetPointArray(), net.store.DtmSubset().GetPoint(k), tol);
        if (!number)
            return 0;
    }
    return 1;
}

// Appends the inner lines of the ring's area (model point numbers, with the word) to `lines`, and for
// each ring edge the triple (its ends, the third point of the triangle inside) to `edgeThirds`. 0 when
// the ring is not closed or its net cannot be made.
int CollectArea(const KxDtmCore& model, const KxIntArray& ring, double tol, std::int64_t word,
                std::vector<std::int64_t>& lines, std::vector<std::int64_t>& edgeThirds, KxFeedback& feedback)
{
    const std::int64_t m = ring.GetSize() - 1;
    if (m < 3 || ring[0] != ring[m])
        return 0;
    RingNet net;
    if (!BuildRingNet(model, ring, tol, net, feedback))
        return 0;
    const auto mapped = [&](std::int64_t point) { return net.toModel[static_cast<std::size_t>(point)]; };
    std::int64_t count = 0;
    const std::int64_t* table = net.simple.GetLineTable(&count);
    for (std::int64_t k = 0; k < count; ++k) {
        const std::int64_t* line = table + 5 * k;
        if (line[4] & (KxDtmCore::kOuterBorder | KxDtmCore::kHidden))
            continue;
        const std::int64_t a = mapped(line[0]);
        const std::int64_t b = mapped(line[1]);
        lines.insert(lines.end(), {std::min(a, b), std::max(a, b), mapped(line[2]), mapped(line[3]), word});
    }
    for (std::int64_t k = 1; k <= m; ++k) {
        const std::int64_t u = net.boundary[static_cast<std::size_t>(k - 1)];
        const std::int64_t v = net.boundary[static_cast<std::size_t>(k)];
        const std::int64_t* edge = table + 5 * (net.simple.GetLineIndex(u, v) - 1);
        std::int64_t third = 0;
        for (const std::int64_t t : {edge[2], edge[3]}) {
            if (t > 0 && net.simple.IsInvisibleTriangle(u, v, t) == 0)
                third = mapped(t);
        }
        edgeThirds.insert(edgeThirds.end(), {ring[k - 1], ring[k], third});
    }
    return 1;
}
} // namespace

struct KxDtmCore::GridWork
{
    KxPoint origin;
    double dx = 0.0;
    double dy = 0.0;
    std::int64_t columns = 0;
    std::int64_t rows = 0;
    double tol = 0.0;
    std::vector<std::int64_t> nodes;                       // point number on node (i, j) at i·rows + j, 0 none
    std::vector<std::array<std::int64_t, 4>> outlineAt;    // per point number: positions of its outline edges
    std::vector<char> walked;                              // per line position: outline edge already walked
    KxIntArray outer;                                      // the outer outline, closed

    std::int64_t At(std::int64_t i, std::int64_t j) const
    {
        if (i < 0 || j < 0 || i >= columns || j >= rows)
            return 0;
        return nodes[static_cast<std::size_t>(i * rows + j)];
    }
    bool Complete(std::int64_t i, std::int64_t j) const
    {
        return At(i, j) && At(i + 1, j) && At(i, j + 1) && At(i + 1, j + 1);
    }
};

double KxDtmCore::GridTolerance() const
{
    return KxServices::IsInstalled() ? GetCoordTolerance() : 0.001;
}

// ---- Recognising a grid --------------------------------------------------------------------------

// Points in model order run column by column, rows upwards. Within a column each step must be a whole
// multiple of the row spacing (rows may skip nodes); from column to column the step must be the column
// spacing (columns may not).
KxPoint KxDtmCore::CheckGrid(KxRect* rect)
{
    rect->SetRectEmpty();
    const std::int64_t n = m_pPoints ? m_pPoints->DtmSubset().GetCount() : 0;
    if (n <= 3)
        return KxPoint();
    for (std::int64_t k = 1; k <= n; ++k)
        rect->AddPoint(Pt(k), 1);
    const double tol = GridTolerance();
    KxPoint previous = Pt(1);
    double dx = 0.0;
    double dy = 0.0;
    for (std::int64_t k = 2; k <= n; ++k) {
        const KxPoint p = Pt(k);
        if (std::fabs(p.x - previous.x) < tol) {
            const double d = p.y - previous.y;
            if (dy < tol) {
                dy = d;
            } else if (std::fabs(d - dy) > tol) {
                const std::int64_t steps = IntOfDouble(d / dy + 1.0);
                if (std::fabs(static_cast<double>(steps - 1) * dy - d) > tol)
                    return KxPoint();
            }
            previous.y = p.y;
            continue;
        }
        const double d = p.x - previous.x;
        if (dx < tol)
            dx = d;
        if (std::fabs(d - dx) > tol)
            return KxPoint();
        previous = p;
    }
    if (dx < tol || dy < tol)
        return KxPoint();
    return KxPoint(dx, dy);
}

// ---- Building from the grid ----------------------------------------------------------------------

// Walks the nodes column by column, rows upwards, placing the model points in order. 0 when a point
// lies on no node.
int KxDtmCore::PlaceGridPoints(GridWork& grid) const
{
    const std::int64_t n = m_pPoints->DtmSubset().GetCount();
    std::int64_t current = 0;
    for (std::int64_t i = 0; i < grid.columns; ++i) {
        for (std::int64_t j = 0; j < grid.rows; ++j) {
            std::int64_t& node = grid.nodes[static_cast<std::size_t>(i * grid.rows + j)];
            node = 0;
            if (current >= n)
                continue;
            const KxPoint p = Pt(current + 1);
            const double x = grid.origin.x + static_cast<double>(i) * grid.dx;
            const double y = grid.origin.y + static_cast<double>(j) * grid.dy;
            if (std::fabs(p.x - x) < grid.tol && std::fabs(p.y - y) < grid.tol)
                node = ++current;
        }
    }
    return current == n ? 1 : 0;
}

// Up to three lines per node: north, east and the diagonal to the north-east, each with the third
// points of the complete cells beside it. Point numbers grow column by column and rows upwards, so the
// lines arrive sorted. Which cells are complete is found once, a byte per node.
void KxDtmCore::AddGridLines(const GridWork& grid)
{
    m_nLineCount = 0;
    const std::int64_t rows = grid.rows;
    std::vector<char> complete(static_cast<std::size_t>(grid.columns * rows), 0);
    for (std::int64_t i = 0; i + 1 < grid.columns; ++i) {
        for (std::int64_t j = 0; j + 1 < rows; ++j)
            complete[static_cast<std::size_t>(i * rows + j)] = grid.Complete(i, j) ? 1 : 0;
    }
    const auto isComplete = [&](std::int64_t i, std::int64_t j) {
        return i >= 0 && j >= 0 && complete[static_cast<std::size_t>(i * rows + j)] != 0;
    };
    const auto append = [&](std::int64_t a, std::int64_t b, std::int64_t t1, std::int64_t t2) {
        std::int64_t* line = Line(++m_nLineCount);
        line[0] = a;
        line[1] = b;
        line[2] = t1 ? t1 : t2;
        line[3] = t1 ? t2 : 0;
        line[4] = 0;
    };
    for (std::int64_t i = 0; i < grid.columns; ++i) {
        for (std::int64_t j = 0; j < rows; ++j) {
            const std::int64_t p = grid.At(i, j);
            if (!p)
                continue;
            const bool above = isComplete(i, j);
            const bool left = isComplete(i - 1, j);
            const bool below = isComplete(i, j - 1);
            if (grid.At(i, j + 1) && (left || above))
                append(p, grid.At(i, j + 1), left ? grid.At(i - 1, j) : 0, above ? grid.At(i + 1, j + 1) : 0);
            if (grid.At(i + 1, j) && (above || below))
                append(p, grid.At(i + 1, j), above ? grid.At(i + 1, j + 1) : 0, below ? grid.At(i, j - 1) : 0);
            if (above)
                append(p, grid.At(i + 1, j + 1), grid.At(i, j + 1), grid.At(i + 1, j));
        }
    }
}

// Walks a ring of outline edges from the edge at position `first`: at each end the unwalked outline
// edge nearest in the table to the one walked last is taken (the later one of two equally near). The
// walked edges get `word` when it is nonzero. 1 when the ring returns to its start, 0 at a dead end.
int KxDtmCore::WalkGridRing(GridWork& grid, std::int64_t first, std::int64_t word, KxIntArray& ring)
{
    ring.RemoveAll();
    const auto take = [&](std::int64_t position) {
        grid.walked[static_cast<std::size_t>(position)] = 1;
        if (word)
            Line(position + 1)[4] = word;
    };
    take(first);
    const std::int64_t start = Line(first + 1)[0];
    std::int64_t end = Line(first + 1)[1];
    ring.Add(start);
    ring.Add(end);
    std::int64_t last = first;
    while (end != start) {
        std::int64_t next = -1;
        for (const std::int64_t position : grid.outlineAt[static_cast<std::size_t>(end)]) {
            if (position < 0 || grid.walked[static_cast<std::size_t>(position)])
                continue;
            const std::int64_t distance = std::abs(position - last);
            const std::int64_t best = next < 0 ? 0 : std::abs(next - last);
            if (next < 0 || distance < best || (distance == best && position > last))
                next = position;
        }
        if (next < 0)
            return 0;
        take(next);
        const std::int64_t* line = Line(next + 1);
        end = line[0] == end ? line[1] : line[0];
        ring.Add(end);
        last = next;
    }
    return 1;
}

// Each outline edge that the outer outline did not use starts a further ring. A ring whose cells lie
// outside it is a gap and is filled as a hole; one that lies outside the outer outline (a second block
// of cells) or holds its cells inside (an island in a gap) fails the path. All rings are walked before
// they are filled together, since filling moves the lines in the table. 1, 0 failed, -1 cancelled.
int KxDtmCore::FillGridGaps(GridWork& grid, KxFeedback& feedback)
{
    KxIntArray border;
    if (!GetBorder(&border, -1, 0, 1, 1))
        return 0;
    std::vector<KxIntArray> gaps;
    for (std::int64_t position = 0; position < m_nLineCount; ++position) {
        const std::int64_t* line = Line(position + 1);
        if (line[3] != 0 || grid.walked[static_cast<std::size_t>(position)])
            continue;
        // The centroid of the triangle at the ring's first edge tells on which side its cells lie.
        const KxPoint cell = (Pt(line[0]) + Pt(line[1]) + Pt(line[2])) * (1.0 / 3.0);
        KxIntArray& ring = gaps.emplace_back();
        if (!WalkGridRing(grid, position, 0, ring))
            return 0;
        const KxPoint first = Pt(ring[0]);
        if (GetPosToRing(border.GetData(), border.GetSize(), first.x, first.y, 0.001) == 1)
            return 0;
        if (GetPosToRing(ring.GetData(), ring.GetSize(), cell.x, cell.y, 0.001) == 2)
            return 0;
    }
    std::vector<const KxIntArray*> rings;
    for (const KxIntArray& ring : gaps)
        rings.push_back(&ring);
    return FillAreas(rings, 1, feedback, 40.0, 40.0);
}

int KxDtmCore::TriangulateGrid(const KxRect& rect, double dx, double dy, KxFeedback& feedback)
{
    const std::int64_t n = m_pPoints->DtmSubset().GetCount();
    if (n < 4)
        return 0;
    if (GridBuildCancelled(feedback, 10.0))
        return -1;
    GridWork grid;
    grid.origin = KxPoint(rect.left, rect.bottom);
    grid.dx = dx;
    grid.dy = dy;
    grid.tol = GridTolerance();
    const double columns = static_cast<double>(IntOfDouble(rect.Width() / dx + 1.0));
    const double rows = static_cast<double>(IntOfDouble(rect.Height() / dy + 1.0));
    if (columns * rows > std::max(kMaxNodesPerPoint * static_cast<double>(n), kMinNodeLimit))
        return 0;
    grid.columns = static_cast<std::int64_t>(columns);
    grid.rows = static_cast<std::int64_t>(rows);
    grid.nodes.assign(static_cast<std::size_t>(grid.columns * grid.rows), 0);
    if (!PlaceGridPoints(grid))
        return 0;
    if (GridBuildCancelled(feedback, 20.0))
        return -1;
    if (!AllocLineTable(n))
        return 0;
    AddGridLines(grid);
    if (GridBuildCancelled(feedback, 30.0))
        return -1;

    // Every point must belong to a complete cell; the outline edges have one third point.
    std::vector<char> used(static_cast<std::size_t>(n + 1), 0);
    grid.outlineAt.assign(static_cast<std::size_t>(n + 1), {-1, -1, -1, -1});
    grid.walked.assign(static_cast<std::size_t>(m_nLineCount), 0);
    std::int64_t firstOutline = -1;
    for (std::int64_t position = 0; position < m_nLineCount; ++position) {
        const std::int64_t* line = Line(position + 1);
        for (int k = 0; k < 4; ++k)
            used[static_cast<std::size_t>(line[k])] = 1;
        if (line[3] != 0)
            continue;
        if (firstOutline < 0)
            firstOutline = position;
        for (int end = 0; end < 2; ++end) {
            auto& edges = grid.outlineAt[static_cast<std::size_t>(line[end])];
            const auto free = std::find(edges.begin(), edges.end(), -1);
            if (free == edges.end())
                return 0;
            *free = position;
        }
    }
    if (firstOutline < 0 || std::count(used.begin() + 1, used.end(), 1) != n)
        return 0;

    if (!WalkGridRing(grid, firstOutline, kOuterBorder, grid.outer))
        return 0;
    if (GridBuildCancelled(feedback, 40.0))
        return -1;
    const int gaps = FillGridGaps(grid, feedback);
    if (gaps <= 0)
        return gaps;
    if (!FillConcaveMargins(grid.outer))
        return 0;
    return 1;
}

// ---- Concave margins -----------------------------------------------------------------------------

// When the outline turns both ways, the area between it and the convex hull is triangulated from the
// outline's points and taken over hidden outside the border (0x10). Outline edges that face such a
// triangle receive it as their second third point.
int KxDtmCore::FillConcaveMargins(const KxIntArray& outline)
{
    const std::int64_t m = outline.GetSize() - 1;
    std::int64_t left = 0;
    std::int64_t right = 0;
    for (std::int64_t k = 0; k < m; ++k) {
        const KxPoint prev = Pt(outline[(k + m - 1) % m]);
        const KxPoint cur = Pt(outline[k]);
        const KxPoint next = Pt(outline[(k + 1) % m]);
        const double v = (next.y - cur.y) * (cur.x - prev.x) - (next.x - cur.x) * (cur.y - prev.y);
        left += v < -kTurnTolerance ? 1 : 0;
        right += v > kTurnTolerance ? 1 : 0;
    }
    if (!left || !right)
        return 1;

    RingNet net;
    if (!BuildRingNet(*this, outline, GridTolerance(), net, Feedback()))
        return 0;
    const std::vector<std::int64_t>& toModel = net.toModel;
    std::int64_t count = 0;
    const std::int64_t* lines = net.simple.GetLineTable(&count);
    std::vector<std::int64_t> margin;
    for (std::int64_t k = 0; k < count; ++k) {
        const std::int64_t* line = lines + 5 * k;
        if (!(line[4] & kOutside))
            continue;
        const std::int64_t a = toModel[static_cast<std::size_t>(line[0])];
        const std::int64_t b = toModel[static_cast<std::size_t>(line[1])];
        const std::int64_t t1 = toModel[static_cast<std::size_t>(line[2])];
        const std::int64_t t2 = toModel[static_cast<std::size_t>(line[3])];
        margin.insert(margin.end(), {std::min(a, b), std::max(a, b), t1, t2, kOutside});
        for (const std::int64_t t : {t1, t2}) {
            if (t <= 0)
                continue;
            CompleteLine(b, FindLine(a, t));
            CompleteLine(a, FindLine(b, t));
        }
    }
    return MergeLineTable(margin);
}

// ---- Filling an enclosed area --------------------------------------------------------------------

int KxDtmCore::TriangulateArea(const KxIntArray* ring, int asHole, KxFeedback& feedback, double progressBase,
                               double progressSpan)
{
    return FillAreas({ring}, asHole, feedback, progressBase, progressSpan) > 0 ? 1 : 0;
}

// Each ring's points are triangulated on their own and the ring is set as the boundary of that net;
// the inner lines of all rings are merged into the table in one pass (a merge per ring would cost the
// whole table each time), and each ring edge receives the third point of the triangle inside.
int KxDtmCore::FillAreas(const std::vector<const KxIntArray*>& rings, int asHole, KxFeedback& feedback,
                         double progressBase, double progressSpan)
{
    const double tol = GridTolerance();
    const double step = progressSpan / static_cast<double>(std::max<std::size_t>(rings.size(), 1));
    std::vector<std::int64_t> inner;
    std::vector<std::int64_t> edgeThirds;
    for (std::size_t r = 0; r < rings.size(); ++r) {
        if (!CollectArea(*this, *rings[r], tol, asHole ? kInHole : 0, inner, edgeThirds, feedback))
            return 0;
        if (GridBuildCancelled(feedback, progressBase + (static_cast<double>(r) + 0.25) * step))
            return -1;
    }
    if (!MergeLineTable(inner))
        return 0;
    if (GridBuildCancelled(feedback, progressBase + progressSpan - 0.5 * step))
        return -1;
    for (std::size_t k = 0; k + 2 < edgeThirds.size(); k += 3) {
        std::int64_t* line = FindLine(edgeThirds[k], edgeThirds[k + 1]);
        if (!line)
            return 0;
        CompleteLine(edgeThirds[k + 2], line);
        if (asHole)
            line[4] |= kHoleBorder;
    }
    InvalidateTriangleNumbers();
    return GridBuildCancelled(feedback, progressBase + progressSpan) ? -1 : 1;
}

// ---- Merging a separate table --------------------------------------------------------------------

int KxDtmCore::MergeLineTable(std::vector<std::int64_t>& table)
{
    const std::int64_t count = static_cast<std::int64_t>(table.size() / 5);
    if (count == 0)
        return 1;
    if (m_nLineCount + count > m_nLineCapacity && !GrowLineTable(m_nLineCount + count - m_nLineCapacity))
        return 0;
    std::vector<std::int64_t> order(static_cast<std::size_t>(count));
    for (std::int64_t k = 0; k < count; ++k)
        order[static_cast<std::size_t>(k)] = k;
    const auto key = [&](std::int64_t k) { return std::pair{table[5 * k], table[5 * k + 1]}; };
    std::sort(order.begin(), order.end(), [&](std::int64_t a, std::int64_t b) { return key(a) < key(b); });
    // Backwards merge into the free room behind the table.
    std::int64_t from = m_nLineCount;
    std::int64_t to = m_nLineCount + count;
    for (std::int64_t k = count - 1; k >= 0; --to) {
        const std::int64_t* extra = table.data() + 5 * order[static_cast<std::size_t>(k)];
        const std::int64_t* old = from > 0 ? Line(from) : nullptr;
        if (old && (old[0] > extra[0] || (old[0] == extra[0] && old[1] > extra[1]))) {
            std::memmove(Line(to), old, 5 * sizeof(std::int64_t));
            --from;
        } else {
            std::copy_n(extra, 5, Line(to));
            --k;
        }
    }
    m_nLineCount += count;
    InvalidateTriangleNumbers();
    return 1;
}
