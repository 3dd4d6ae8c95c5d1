// KxDtmCore: the whole-net sweep on a triangle mesh (KxDtmBuildMesh).
//
// The sweep is the one of KxDtmCoreBuild.cpp step for step: the same first triangle, hull search, visible
// chain, split of a hull edge, join and legalisation order, with the same decisions (the same functions
// make them). Only the net is held differently: a swap rewrites two triangles instead of re-keying five
// lines in the working table, and the legalisation (LegaliseOnMesh, beside SwapDiagonal in
// KxDtmCoreBuild.cpp) follows the triangles instead of finding lines by their points. The hull keeps,
// beside each hull edge, the mesh's hull mark across it.
//
// The mesh holds every net the table holds while no line is doubled and every hull edge has one
// triangle. Before a step would leave that (a swap to a diagonal that exists, a join to a point twice,
// a hull edge with two triangles) or when an insertion fails, the mesh path stops and the build runs
// again on the working line table (BuildNet), which then makes the same steps up to there and goes on
// as it always did; progress and trace lines written before are not repeated.

#include "dtm/KxDtmCore.h"

#include "dtm/KxDtmBuildMesh.h"
#include "dtm/KxDtmShuffledBuild.h"
#include "utilities/KxArrays.h"
#include "utilities/KxLargeMemory.h"

#include <algorithm>

namespace
{
// A sweep in x order makes a few swaps per point on scattered points (8 to 14 on random ones from 10^4 to 10^6 points,
// more at the start, where the points sorted so far form a thin strip), but along a long convex chain (a densified
// outline, contour or breakline) each new point takes over the fan of long edges of the point before it, and the swaps
// per point grow with the points. Where a window of kSweepWindow insertions past the first kSweepWindowFrom made more
// than kSweepWindowSwaps swaps per point (or all insertions so far more than kSweepSwaps), the net is built in a shuffled order instead (BuildShuffledNet): every net
// within that budget stays the sweep's.
constexpr std::int64_t kSweepWindow = 4096;
constexpr std::int64_t kSweepWindowFrom = 8192;
constexpr std::int64_t kSweepWindowSwaps = 48;
// A chain whose swaps gather in its last points is caught by the swaps of all insertions so far: kSweepSwaps per
// point, with room for the thin strip at the start of a sweep of scattered points.
constexpr std::int64_t kSweepSwaps = 32;
constexpr std::int64_t kSweepSwapsFree = 65536;
// The least area of a triangle, as the sweep's.
constexpr double kShuffledMinArea = 1e-8;
constexpr std::int64_t kShuffledSwapsPerPoint = 64;
constexpr std::int64_t kShuffledSwapsFree = 65536;
} // namespace

// The hull as a closed ring of point numbers (as in the table-based sweep) and, at index k, the hull mark
// across the hull edge from points[k - 1] to points[k] (index 0 unused).
struct KxDtmCore::MeshHull
{
    KxIntArray points;
    std::vector<std::uint32_t> marks;

    // RotateHull's rotation of the points, applied to the marks as well.
    void Rotate(const KxDtmCore& core, std::int64_t k)
    {
        core.RotateHull(&points, k);
        const auto cycle = static_cast<std::int64_t>(marks.size()) - 1;
        std::int64_t shift = k % cycle;
        if (shift < 0)
            shift += cycle;
        std::rotate(marks.begin() + 1, marks.begin() + 1 + (cycle - shift), marks.end());
    }
};

int KxDtmCore::BuildMeshNet(int mode, KxFeedback& feedback, std::int64_t* stopped, bool budgeted)
{
    m_nMeshTraces = 0;
    m_nBuildSwaps = 0;
    const std::int64_t n = static_cast<std::int64_t>(m_buildPoints.size());
    if (n > KxDtmBuildMesh::kMaxPoints) {
        *stopped = 2;
        return 0;
    }
    std::int64_t second = 0;
    std::int64_t third = 0;
    if (!FindFirstTriangle(&second, &third))
        return -1;
    if (m_pSpareMesh) {
        m_pSpareMesh->Reset(n);
        m_pMesh = std::move(m_pSpareMesh);
    } else {
        m_pMesh = std::make_unique<KxDtmBuildMesh>(n);
    }
    if (m_meshNeighbour.capacity() < static_cast<std::size_t>(n + 1)) {
        m_meshNeighbour = {};
        m_meshNeighbour.reserve(static_cast<std::size_t>(n + 1));
        KxLargeMemory::Advise(m_meshNeighbour.data(), m_meshNeighbour.capacity() * sizeof(std::uint32_t));
    }
    m_meshNeighbour.assign(static_cast<std::size_t>(n + 1), 0);
    // The hull 1, x, y runs clockwise; the first triangle 1, y, x against it.
    const bool clockwise = GetTriangleArea(1, second, third) > 0.0;
    const std::int64_t x = clockwise ? second : third;
    const std::int64_t y = clockwise ? third : second;
    std::uint32_t marks[3];
    m_pMesh->Start(1, y, x, marks);
    MeshHull hull;
    for (const std::int64_t p : {std::int64_t(1), x, y, std::int64_t(1)})
        hull.points.Add(p);
    hull.marks = {KxDtmBuildMesh::kNone, marks[2], marks[1], marks[0]};
    const double tol = GetCoordTolerance();
    m_sweepHull = {};
    StartColumn(hull.points, third);
    std::int64_t windowStart = 0;   // the swaps made before the current window of insertions
    for (std::int64_t i = 2; i <= n; ++i) {
        if (i == second || i == third)
            continue;
        int added = 0;
        if (hull.points.GetSize() >= 4)
            added = i < third ? AddMeshPoint(i, hull, mode, tol) : InsertMeshOutside(i, hull, mode, 0, tol);
        if (!added) {
            *stopped = i;
            return 0;
        }
        if (budgeted && PastSweepBudget(i, n, &windowStart)) {
            *stopped = i;
            return 2;
        }
        if (!feedback.Progress(static_cast<double>(i) * 100.0 / static_cast<double>(n)))
            return -1;
    }
    return 1;
}

// Whether the swaps of the sweep so far, at the point i of n, pass the budget; windowStart holds the swaps made
// before the current window of insertions.
bool KxDtmCore::PastSweepBudget(std::int64_t i, std::int64_t n, std::int64_t* windowStart) const
{
    if (m_nBuildSwaps > kSweepSwaps * i + n / 2 + kSweepSwapsFree)
        return true;
    if ((i & (kSweepWindow - 1)) != 0)
        return false;
    const bool past = i >= kSweepWindowFrom && m_nBuildSwaps - *windowStart > kSweepWindowSwaps * kSweepWindow;
    *windowStart = m_nBuildSwaps;
    return past;
}

int KxDtmCore::BuildShuffledNet(int mode, KxFeedback& feedback, std::int64_t reportFrom)
{
    const std::int64_t n = static_cast<std::int64_t>(m_buildPoints.size());
    const auto test = static_cast<KxDtmShuffledBuild::SwapTest>(&KxDtmCore::SwapImproves);
    KxDtmShuffledBuild build(m_buildPoints, test, mode, GetCoordTolerance(), kShuffledMinArea);
    bool cancelled = false;
    const auto progress = [&](std::int64_t done) {
        return done <= reportFrom || feedback.Progress(static_cast<double>(done) * 100.0 / static_cast<double>(n));
    };
    // A shuffled build makes a few swaps per point; far more would mean a net it cannot settle.
    const bool built = build.Build(kShuffledSwapsPerPoint * n + kShuffledSwapsFree, progress, &cancelled);
    if (cancelled)
        return -1;
    if (!built)
        return 0;
    if (m_pSpareMesh) {
        m_pSpareMesh->Reset(n);
        m_pMesh = std::move(m_pSpareMesh);
    } else {
        m_pMesh = std::make_unique<KxDtmBuildMesh>(n);
    }
    m_pMesh->Load(build.Corners(), build.Across());
    m_nBuildSwaps += build.GetSwapCount();
    return 1;
}

int KxDtmCore::AddMeshPoint(std::int64_t point, MeshHull& hull, int mode, double tol)
{
    const std::int64_t size = hull.points.GetSize();
    const std::int64_t edge = ColumnStartEdge(hull.points, point, tol);
    if (edge > 0) {
        const int result = JoinMeshChain(point, hull, edge, edge, mode, tol);
        FollowColumn(point, result, true, size, hull.points.GetSize());
        return result;
    }
    int unordered = 0;
    const std::int64_t rotation = UnorderedRotation(hull.points, point, &unordered);
    if (rotation)
        hull.Rotate(*this, rotation);
    const int result = InsertMeshOutside(point, hull, mode, unordered, tol);
    if (rotation)
        hull.Rotate(*this, -rotation);
    FollowColumn(point, result, false, size, hull.points.GetSize());
    return result;
}

int KxDtmCore::InsertMeshOutside(std::int64_t point, MeshHull& hull, int mode, int unordered, double tol)
{
    std::int64_t n = -1;
    std::int64_t f = -1;
    VisibleChain(hull.points, point, unordered, tol, &n, &f);
    if (n < 0) {
        const int split = SplitMeshHullEdge(hull, point, &n, &f);
        if (split != 1)
            return split;
    }
    return JoinMeshChain(point, hull, n, f, mode, tol);
}

int KxDtmCore::JoinMeshChain(std::int64_t point, MeshHull& hull, std::int64_t n, std::int64_t f, int mode,
                             double tol)
{
    KxDtmBuildMesh& mesh = *m_pMesh;
    const std::int64_t* chain = hull.points.GetData() + (n - 1);
    const std::int64_t count = f - n + 1;
    for (std::int64_t k = 0; k <= count; ++k) {
        std::uint32_t& neighbour = m_meshNeighbour[static_cast<std::size_t>(chain[k])];
        if (neighbour == point)
            return 0;
        neighbour = static_cast<std::uint32_t>(point);
    }
    for (std::int64_t k = 0; k < count; ++k) {
        const std::uint32_t side = mesh.HullSide(hull.marks[static_cast<std::size_t>(n + k)]);
        if (side != KxDtmBuildMesh::kNone && (mesh.From(side) != chain[k + 1] || mesh.To(side) != chain[k]))
            return 0;
    }
    m_meshJoined.resize(static_cast<std::size_t>(count));
    std::uint32_t ends[2];
    mesh.Join(chain, hull.marks.data() + n, count, point, m_meshJoined.data(), ends);
    for (std::int64_t k = 0; k < count; ++k) {
        if (!LegaliseOnMesh(m_meshJoined[static_cast<std::size_t>(k)], chain[k], chain[k + 1], point, mode, tol))
            return 0;
    }
    const auto at = [&hull](std::int64_t k) { return hull.marks.begin() + k; };
    UncountReflex(hull.points, n - 1, f);
    if (n < f) {
        hull.points[n] = point;
        if (f - 1 > n) {
            hull.points.RemoveAt(n + 1, f - 1 - n);
            hull.marks.erase(at(n + 1), at(f));
        }
        hull.marks[static_cast<std::size_t>(n + 1)] = ends[1];
    } else {
        hull.points.InsertAt(n, point);
        hull.marks.insert(at(n + 1), ends[1]);
    }
    hull.marks[static_cast<std::size_t>(n)] = ends[0];
    CountReflex(hull.points, n - 1, n + 1);
    m_sweepHull.point = point;
    m_sweepHull.index = n;
    return 1;
}

// SplitHullEdge on the mesh: the triangle behind the hull edge under the point goes, its third point
// joins the hull.
int KxDtmCore::SplitMeshHullEdge(MeshHull& hull, std::int64_t point, std::int64_t* n, std::int64_t* f)
{
    const std::int64_t edge = HullEdgeUnder(hull.points, point);
    if (edge < 0)
        return 0;
    const std::int64_t a = hull.points[edge - 1];
    const std::int64_t b = hull.points[edge];
    if (CoincidesWithEnd(point, a, b)) {
        ++m_nMeshTraces;
        return 2;
    }
    KxDtmBuildMesh& mesh = *m_pMesh;
    const std::uint32_t mark = hull.marks[static_cast<std::size_t>(edge)];
    const std::uint32_t side = mesh.HullSide(mark);
    // The table takes the line's t1 as the third point and fails without one.
    if (side == KxDtmBuildMesh::kNone || mesh.Slot(side) != 0 || mesh.From(side) != b || mesh.To(side) != a)
        return 0;
    const std::int64_t v = mesh.Third(side);
    const int kind = HullSplitKind(point, a, b, v);
    if (kind < 2) {
        *n = *f = edge;
        return kind;
    }
    std::uint32_t marks[2];
    mesh.Split(mark, marks);
    UncountReflex(hull.points, edge - 1, edge);
    hull.points.InsertAt(edge, v);
    CountReflex(hull.points, edge - 1, edge + 1);
    hull.marks[static_cast<std::size_t>(edge)] = marks[0];
    hull.marks.insert(hull.marks.begin() + edge + 1, marks[1]);
    *n = edge;
    *f = edge + 1;
    return 1;
}
