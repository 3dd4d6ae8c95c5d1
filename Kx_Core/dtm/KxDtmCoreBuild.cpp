// KxDtmCore: building the net by an incremental sweep in ascending x, diagonal swaps and their records.
//
// The sweep inserts the points in the order of their point numbers; each new point lies outside the
// hull built so far and is joined to the part of the hull it sees. Edges that thereby become inner
// edges are legalised by the caller's swap criterion, and the check spreads to the edges opposite the
// new point. That spreading runs on an explicit work stack in the order a depth-first recursion would
// visit the edges, so that long chains of swaps (points on a convex arc) cannot overflow the stack.
//
// Deviations from the plain sorted-table method, for the sake of scale: a whole-net build keeps its net
// as triangles (KxDtmBuildMesh, see KxDtmCoreMesh.cpp) or, where those cannot hold it, its lines in a
// working table indexed by the fans of the points (KxDtmBuildTable), and writes the sorted table once at
// the end, instead of merging every insertion into the sorted table; the resulting table is the same. On a long
// convex hull the new point's visible chain is sought next to the point joined last instead of from the middle of
// the hull array (the same chain, see SeekVisibleEdgeNearLast). A long narrow model of many points is swept along
// its length instead of across it (TurnSweep): there the net differs, as across it the sweep leaves slivers. A sweep
// that starts on a column of equal x joins the column's points where the unordered insertion joins them, without
// its walks over the hull (ColumnStartEdge). The hull's reflex points are counted only while the hull is long, the
// only time the count is read. The swap test of mode 0 is decided by products where they tell and forms its
// quotients and root only near a bound (KxSwapFilter), with the same answers. A sweep whose swaps pass a budget
// (per point over a window of insertions: a densified convex chain) gives way to a shuffled insertion
// (KxDtmShuffledBuild).

#include "dtm/KxDtmCore.h"

#include "dtm/KxDtmBuildMesh.h"
#include "dtm/KxDtmBuildTable.h"
#include "dtm/KxSwapFilter.h"
#include "dtm/KxDtmCoreTexts.h"
#include "framework/KxUndoMemory.h"
#include "geometry/KxRect.h"
#include "points/KxPointArray.h"
#include "utilities/KxArrays.h"
#include "utilities/KxLargeMemory.h"
#include "utilities/KxStrings.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <new>
#include <numeric>

namespace
{
constexpr double kMinArea = 1e-8;
constexpr double kMinQuality = KxSwapFilter::kMinQuality;
// From this many entries on, the hull array is searched next to the point joined last: a shorter one is walked
// from its middle at little cost, and there the walk also decides between the edge runs that a point sees on a
// hull that tolerance joins have folded (lattice sets).
constexpr std::int64_t kLongHull = 256;
// A model of this many points at least that is more than kLongModel times taller than wide is swept along its
// length; with fewer points its front holds few points whichever way it runs.
constexpr std::int64_t kLongModelPoints = 10000;
constexpr double kLongModel = 4.0;

// The line's third point that is not `other` (t1 unless it is `other`).
std::int64_t OtherThird(const std::int64_t* line, std::int64_t other)
{
    return line[2] != other ? line[2] : line[3];
}
} // namespace

// ---- Whole net ---------------------------------------------------------------------------------

int KxDtmCore::TriangulateAll(int mode, KxFeedback& feedback, double, int tryGrid)
{
    const FeedbackScope scope(*this, feedback);
    m_nLineCount = 0;
    InvalidateTriangleNumbers();
    const std::int64_t n = m_pPoints ? m_pPoints->DtmSubset().GetCount() : 0;
    if (n <= 2 || !AllocLineTable(n))
        return 0;
    // The positions are read from the store once; the grid check, the grid path and the sweep use the copy.
    if (m_buildPoints.capacity() < static_cast<std::size_t>(n)) {
        m_buildPoints = {};
        m_buildPoints.reserve(static_cast<std::size_t>(n));
        KxLargeMemory::Advise(m_buildPoints.data(), m_buildPoints.capacity() * sizeof(KxPoint));
    }
    m_pPoints->DtmSubset().GetPositions(m_buildPoints);
    m_buildPoints.resize(static_cast<std::size_t>(n));
    KxRect extent;
    const KxPoint spacing = CheckGrid(&extent);
    const bool gridTried = spacing.Valid() && tryGrid;
    if (gridTried) {
        // A cancel there ends the whole build: the user asked to stop, not for the sweep.
        const int grid = TriangulateGrid(extent, spacing.x, spacing.y, feedback);
        if (grid != 0) {
            m_buildPoints.clear();
            if (grid < 0)
                m_nLineCount = 0;
            InvalidateTriangleNumbers();
            return grid > 0 ? 1 : 0;
        }
        m_nLineCount = 0;
    }
    m_nTriangulation = 0;
    m_nTableSweepFrom = 0;
    TurnSweep();
    OrderSweep();
    std::int64_t stopped = 0;
    int result = BuildMeshNet(mode, feedback, &stopped, true);
    if (result == 2) {
        KeepMesh();
        result = BuildShuffledNet(mode, feedback, stopped);
        if (result == 0) {
            KeepMesh();
            result = BuildMeshNet(mode, feedback, &stopped, false);
        }
    }
    if (result == 0) {
        // The table-based sweep repeats the build; what the mesh path reported already is not repeated.
        KeepMesh();
        m_nTableSweepFrom = stopped;
        m_pBuild = std::make_unique<KxDtmBuildTable>(n);
        m_nQuietTraces = m_nMeshTraces;
        result = BuildNet(mode, feedback, stopped);
        m_nQuietTraces = 0;
    }
    m_sweepHull = {};
    if (result < 0) {
        KeepMesh();
        m_pBuild.reset();
        m_buildPoints.clear();
        m_sweepNumbers.clear();
        m_nLineCount = 0;
        return 0;
    }
    // A whole net's hull lines are its outer border; a net left half built keeps its words.
    FinishBuild(result == 1 ? kOuterBorder : 0);
    RenumberSweep();
    if (result == 0)
        return 0;
    if (gridTried)
        feedback.Ask(QStringLiteral("DtmCore"), 7150, 1050, 0, kxdtmcore::Text(7155), spacing.x + spacing.y);
    return 1;
}

// 1 built, 0 failed (the net so far stays), -1 collinear input or cancelled (no net).
int KxDtmCore::BuildNet(int mode, KxFeedback& feedback, std::int64_t reportFrom)
{
    std::int64_t second = 0;
    std::int64_t third = 0;
    std::unique_ptr<KxIntArray> hull = StartTriangulation(&second, &third);
    if (!hull)
        return -1;
    m_nBuildSwaps = 0;
    const std::int64_t n = static_cast<std::int64_t>(m_buildPoints.size());
    const double tol = GetCoordTolerance();
    m_sweepHull = {};
    StartColumn(*hull, third);
    for (std::int64_t i = 2; i <= n; ++i) {
        if (i == second || i == third)
            continue;
        // Beyond the first triangle's third point every hull point has a smaller number than the new
        // one: the insertion is ordered, and AddPoint's search for a larger hull point is spared.
        const int added = i < third ? AddStartPoint(i, *hull, mode, tol)
                                    : (hull->GetSize() < 4 ? 0 : InsertOutside(i, *hull, mode, 0, tol, nullptr));
        if (!added) {
            DropUninserted(i, third);
            return 0;
        }
        if (i >= reportFrom && !feedback.Progress(static_cast<double>(i) * 100.0 / static_cast<double>(n)))
            return -1;
    }
    return 1;
}

// After a failed insertion the points from `failed` on leave the terrain-model subset (the first
// triangle's third point stays). When that point had a larger number it takes the number `failed`,
// the one it has in the smaller subset.
void KxDtmCore::DropUninserted(std::int64_t failed, std::int64_t third)
{
    char16_t name[17] = {};
    GetPointName(StoreNumber(failed) - 1, name);
    Feedback().Ask(QStringLiteral("DtmCore"), 7150, 1105, 1, kxdtmcore::Text(7153), StrLeft(name, 16).trimmed());
    KxIntArray drop;
    const std::int64_t n = static_cast<std::int64_t>(m_buildPoints.size());
    for (std::int64_t k = failed; k <= n; ++k) {
        if (k != third)
            drop.Add(GetRealIndex(StoreNumber(k) - 1));
    }
    m_nSweepFailed = failed;
    m_nSweepThird = third;
    if (third > failed && m_sweepNumbers.empty())
        m_pBuild->Renumber(third, failed);
    m_pPoints->DtmSubset().SetFlags(&drop, 0);
}

void KxDtmCore::FinishBuild(std::int64_t hullWord)
{
    // The mesh writes the point numbers in place of the sweep numbers at once, sorted by them, and the hull lines
    // with their word as it goes.
    const std::int64_t* names = m_sweepNumbers.empty() ? nullptr : m_sweepNumbers.data();
    const std::int64_t live = m_pMesh ? m_pMesh->CountLines(names) : m_pBuild->GetCount();
    if (live > m_nLineCapacity)
        GrowLineTable(live - m_nLineCapacity);
    m_nLineCount = live;
    if (m_pMesh) {
        m_pMesh->Emit(m_pLines.get(), hullWord);
        m_sweepNumbers.clear();
    } else {
        m_pBuild->TakeSorted(m_pLines.get());
        MarkHullLines(hullWord);
    }
    KeepMesh();
    m_pBuild.reset();
    m_buildPoints.clear();
    InvalidateTriangleNumbers();
}

// The lines with a side on the hull (a third point 0) take the word; none with word 0.
void KxDtmCore::MarkHullLines(std::int64_t hullWord)
{
    if (hullWord == 0)
        return;
    for (std::int64_t k = 1; k <= m_nLineCount; ++k) {
        std::int64_t* line = Line(k);
        if (line[2] == 0 || line[3] == 0)
            line[4] = hullWord;
    }
}

// The mesh and its work arrays stay for the next build: a build of as many points then writes to pages in memory
// already instead of faulting fresh ones in (about a tenth of the time of a build of 10^6 points).
void KxDtmCore::KeepMesh()
{
    if (m_pMesh)
        m_pSpareMesh = std::move(m_pMesh);
}

// The store keeps its terrain-model points in ascending x only within its position tolerance (points
// closer in x are ordered by y), while the sweep needs every new point outside the hull built so far: a
// point a little behind the front would lie inside it. The sweep therefore runs in exact (x, y) order on
// its own numbers, and the table is written with the point numbers once it is built.
void KxDtmCore::OrderSweep()
{
    m_sweepNumbers.clear();
    m_nSweepFailed = 0;
    m_nSweepThird = 0;
    if (std::is_sorted(m_buildPoints.begin(), m_buildPoints.end(), SweepsBefore))
        return;
    m_sweepNumbers.resize(m_buildPoints.size());
    std::iota(m_sweepNumbers.begin(), m_sweepNumbers.end(), std::int64_t(1));
    if (!InsertionSortSweep(8 * m_buildPoints.size()))
        MergeSortSweep();
}

bool KxDtmCore::SweepsBefore(const KxPoint& a, const KxPoint& b)
{
    return a.x < b.x || (a.x == b.x && a.y < b.y);
}

// Mostly the store's order is off only among points closer in x than its tolerance, and an insertion sort moves
// each of them a few places. It gives up once it has moved the points more than `moves` places in all (a model
// turned for the sweep), leaving them sorted as far as it went. Both sorts are stable, so either gives the order of
// the other.
bool KxDtmCore::InsertionSortSweep(std::size_t moves)
{
    KxPoint* points = m_buildPoints.data();
    std::int64_t* numbers = m_sweepNumbers.data();
    std::size_t moved = 0;
    for (std::size_t k = 1; k < m_buildPoints.size(); ++k) {
        if (!SweepsBefore(points[k], points[k - 1]))
            continue;
        const KxPoint point = points[k];
        const std::int64_t number = numbers[k];
        std::size_t j = k;
        for (; j > 0 && SweepsBefore(point, points[j - 1]); --j) {
            points[j] = points[j - 1];
            numbers[j] = numbers[j - 1];
        }
        points[j] = point;
        numbers[j] = number;
        moved += k - j;
        if (moved > moves)
            return false;
    }
    return true;
}

void KxDtmCore::MergeSortSweep()
{
    std::vector<std::int64_t> order(m_buildPoints.size());
    std::iota(order.begin(), order.end(), std::int64_t(0));
    std::stable_sort(order.begin(), order.end(), [this](std::int64_t a, std::int64_t b) {
        return SweepsBefore(m_buildPoints[static_cast<std::size_t>(a)], m_buildPoints[static_cast<std::size_t>(b)]);
    });
    std::vector<KxPoint> sorted(m_buildPoints.size());
    std::vector<std::int64_t> numbers(m_buildPoints.size());
    for (std::size_t k = 0; k < order.size(); ++k) {
        sorted[k] = m_buildPoints[static_cast<std::size_t>(order[k])];
        numbers[k] = m_sweepNumbers[static_cast<std::size_t>(order[k])];
    }
    std::copy(sorted.begin(), sorted.end(), m_buildPoints.begin());
    m_sweepNumbers = std::move(numbers);
}

// A sweep across a long narrow model has a front as long as the model: new points join hull edges kilometres
// long, and the swap rules leave stacks of thin triangles there that reach far along the model. Along the model the
// front is as short as its width. The quarter turn (x, y) -> (y, -x) swaps and negates coordinates exactly, so
// that every area, length and decision of the sweep on the turned positions is the one on the positions themselves.
void KxDtmCore::TurnSweep()
{
    if (static_cast<std::int64_t>(m_buildPoints.size()) < kLongModelPoints)
        return;
    const auto [west, east] = std::minmax_element(m_buildPoints.begin(), m_buildPoints.end(),
                                                  [](const KxPoint& a, const KxPoint& b) { return a.x < b.x; });
    const auto [south, north] = std::minmax_element(m_buildPoints.begin(), m_buildPoints.end(),
                                                    [](const KxPoint& a, const KxPoint& b) { return a.y < b.y; });
    if (north->y - south->y <= kLongModel * (east->x - west->x))
        return;
    for (KxPoint& p : m_buildPoints)
        p = KxPoint(p.y, -p.x);
}

std::int64_t KxDtmCore::StoreNumber(std::int64_t sweepNumber) const
{
    return m_sweepNumbers.empty() ? sweepNumber : m_sweepNumbers[static_cast<std::size_t>(sweepNumber - 1)];
}

void KxDtmCore::RenumberSweep()
{
    if (m_sweepNumbers.empty())
        return;
    const std::int64_t n = static_cast<std::int64_t>(m_sweepNumbers.size());
    // After a failed insertion the points that left the subset give up their numbers: the others close up.
    std::vector<std::int64_t> kept(static_cast<std::size_t>(n + 1), 1);
    kept[0] = 0;
    if (m_nSweepFailed > 0) {
        for (std::int64_t k = m_nSweepFailed; k <= n; ++k) {
            if (k != m_nSweepThird)
                kept[static_cast<std::size_t>(m_sweepNumbers[static_cast<std::size_t>(k - 1)])] = 0;
        }
    }
    std::vector<std::int64_t> closed(static_cast<std::size_t>(n + 1), 0);
    for (std::int64_t p = 1; p <= n; ++p)
        closed[static_cast<std::size_t>(p)] = closed[static_cast<std::size_t>(p - 1)] + kept[static_cast<std::size_t>(p)];
    const auto rename = [&](std::int64_t sweep) {
        return sweep > 0 ? closed[static_cast<std::size_t>(StoreNumber(sweep))] : sweep;
    };
    std::vector<std::array<std::int64_t, 5>> lines(static_cast<std::size_t>(m_nLineCount));
    for (std::int64_t k = 0; k < m_nLineCount; ++k) {
        const std::int64_t* line = Line(k + 1);
        const std::int64_t a = rename(line[0]), b = rename(line[1]);
        lines[static_cast<std::size_t>(k)] = {std::min(a, b), std::max(a, b), rename(line[2]), rename(line[3]), line[4]};
    }
    std::sort(lines.begin(), lines.end(), [](const auto& u, const auto& v) {
        return u[0] < v[0] || (u[0] == v[0] && u[1] < v[1]);
    });
    for (std::int64_t k = 0; k < m_nLineCount; ++k)
        std::copy_n(lines[static_cast<std::size_t>(k)].data(), 5, Line(k + 1));
    m_sweepNumbers.clear();
    InvalidateTriangleNumbers();
}

// The first triangle: point 1, the first point that does not coincide with it, and the first point
// after that which makes a proper triangle with both.
bool KxDtmCore::FindFirstTriangle(std::int64_t* second, std::int64_t* third)
{
    const std::int64_t n = static_cast<std::int64_t>(m_buildPoints.size());
    const double tol = GetCoordTolerance();
    std::int64_t b = 2;
    while (b <= n && Pt(1).DistTo(Pt(b)) < tol)
        ++b;
    std::int64_t k = b + 1;
    while (k <= n && std::fabs(GetTriangleArea(1, b, k)) < kMinArea)
        ++k;
    if (k > n) {
        ShowError(0);
        return false;
    }
    *second = b;
    *third = k;
    return true;
}

std::unique_ptr<KxIntArray> KxDtmCore::StartTriangulation(std::int64_t* second, std::int64_t* third)
{
    if (!FindFirstTriangle(second, third))
        return nullptr;
    const std::int64_t b = *second;
    const std::int64_t k = *third;
    auto hull = std::make_unique<KxIntArray>();
    const bool clockwise = GetTriangleArea(1, b, k) > 0.0;
    for (const std::int64_t p : {std::int64_t(1), clockwise ? b : k, clockwise ? k : b, std::int64_t(1)})
        hull->Add(p);
    AddRawLine(1, b, k);
    AddRawLine(1, k, b);
    AddRawLine(b, k, 1);
    return hull;
}

void KxDtmCore::AddRawLine(std::int64_t a, std::int64_t b, std::int64_t t1, std::int64_t t2)
{
    if (m_pBuild)
        m_pBuild->Add(a, b, t1, t2, 0);
    else
        AddLine(a, b, t1, t2, 0, nullptr);
}

void KxDtmCore::RotateHull(KxIntArray* ring, std::int64_t k) const
{
    const std::int64_t size = ring->GetSize();
    const bool closed = size > 1 && (*ring)[0] == (*ring)[size - 1];
    const std::int64_t cycle = closed ? size - 1 : size;
    if (cycle <= 0)
        return;
    std::int64_t shift = k % cycle;
    if (shift < 0)
        shift += cycle;
    std::int64_t* data = ring->GetData();
    std::rotate(data, data + (cycle - shift), data + cycle);
    if (closed)
        data[size - 1] = data[0];
}

// ---- Inserting a point -------------------------------------------------------------------------

// The seed: the hull edge that the point sees best, searched from the middle of the hull array up and
// then down. -1 when the point sees no edge. The walk runs every build about once per point over a few dozen
// entries, so it reads the array's entries in place (the indices stay within the array).
std::int64_t KxDtmCore::SeekVisibleEdge(const KxIntArray& hull, std::int64_t point, std::int64_t start,
                                        int unordered, double tol) const
{
    const KxPoint p = Pt(point);
    const std::int64_t size = hull.GetSize();
    const std::int64_t* ring = hull.GetData();
    double best = -1e20;
    std::int64_t seed = -1;
    const auto probe = [&](std::int64_t from, std::int64_t to, std::int64_t position) {
        // IsSeedEdge, its tolerance test only for an edge that would beat the best one.
        const double area = PlanArea(Pt(from), p, Pt(to));
        if (area > best && area > kMinArea && !SeenWithinTolerance(from, to, point, tol, area)) {
            best = area;
            seed = position;
        }
        return seed >= 0 && area < kMinArea && !unordered;
    };
    for (std::int64_t i = start; i < size; ++i) {
        if (probe(ring[i - 1], ring[i], i) && p.y > Pt(ring[i]).y)
            break;
    }
    for (std::int64_t d = start - 1; d >= 1; --d) {
        if (probe(ring[d - 1], ring[d], d) && p.y > Pt(ring[d - 1]).y)
            break;
    }
    return seed;
}

// A seed sees the edge by more than the least area, and not merely by the tolerance over its length when the
// point's foot falls on the edge.
bool KxDtmCore::IsSeedEdge(std::int64_t from, std::int64_t to, std::int64_t point, double tol, double* area) const
{
    *area = GetTriangleArea(from, point, to);
    return *area > kMinArea && !SeenWithinTolerance(from, to, point, tol, *area);
}

bool KxDtmCore::SeenWithinTolerance(std::int64_t from, std::int64_t to, std::int64_t point, double tol,
                                    double area) const
{
    const KxPoint p = Pt(point);
    const KxPoint a = Pt(from);
    const KxPoint b = Pt(to);
    const double ex = b.x - a.x, ey = b.y - a.y;
    const double t = ((p.x - a.x) * ex + (p.y - a.y) * ey) / (ex * ex + ey * ey);
    const bool footOnEdge = t >= 0.0 && t <= 1.0;
    return footOnEdge && area < tol * p.DistTo(b);
}

// In a sweep the new point sees a hull edge at the point joined before it (that point is the hull's extreme one
// in the sweep direction), and on a convex hull the edges it sees form one run. Any seed in that run gives the
// visible chain that the search from the middle of the hull array gives, without walking the array: where the
// hull holds long straight edges (a column of equal x, a straight edge measured along a corridor) that walk grew
// with the hull and took most of the build.
std::int64_t KxDtmCore::SeekVisibleEdgeNearLast(const KxIntArray& hull, std::int64_t point, double tol) const
{
    const std::int64_t size = hull.GetSize();
    const std::int64_t at = m_sweepHull.index;
    if (size < kLongHull || m_sweepHull.point == 0 || !m_sweepHull.counting || m_sweepHull.reflex != 0)
        return -1;
    if (at < 1 || at + 1 >= size || hull[at] != m_sweepHull.point)
        return -1;
    const auto sees = [&](std::int64_t edge) { return GetTriangleArea(hull[edge - 1], point, hull[edge]) > 0.0; };
    std::int64_t first = sees(at) ? at : (sees(at + 1) ? at + 1 : 0);
    if (first == 0)
        return -1;
    std::int64_t last = first;
    while (first > 1 && sees(first - 1))
        --first;
    while (last + 1 < size && sees(last + 1))
        ++last;
    if (first == 1 || last == size - 1)
        return -1;
    double area = 0.0;
    for (std::int64_t edge = first; edge <= last; ++edge) {
        if (IsSeedEdge(hull[edge - 1], hull[edge], point, tol, &area))
            return edge;
    }
    return -1;
}

// The count is kept only while the hull is long, the only time it is read: it starts with a count of the whole
// hull when the hull reaches kLongHull entries and stops when the hull has shrunk to half of that, so that a hull
// whose size swings about kLongHull is not counted over and over.
void KxDtmCore::UncountReflex(const KxIntArray& hull, std::int64_t from, std::int64_t to)
{
    if (m_sweepHull.counting)
        m_sweepHull.reflex -= ReflexPoints(hull, from, to);
}

void KxDtmCore::CountReflex(const KxIntArray& hull, std::int64_t from, std::int64_t to)
{
    const std::int64_t size = hull.GetSize();
    if (m_sweepHull.counting && size < kLongHull / 2) {
        m_sweepHull.counting = false;
    } else if (m_sweepHull.counting) {
        m_sweepHull.reflex += ReflexPoints(hull, from, to);
    } else if (size >= kLongHull) {
        m_sweepHull.counting = true;
        m_sweepHull.reflex = ReflexPoints(hull, 0, size - 2);
    }
}

std::int64_t KxDtmCore::ReflexPoints(const KxIntArray& hull, std::int64_t from, std::int64_t to) const
{
    const std::int64_t cycle = hull.GetSize() - 1;
    if (cycle < 3)
        return 0;
    const auto wrap = [cycle](std::int64_t k) { return ((k % cycle) + cycle) % cycle; };
    std::int64_t count = 0;
    for (std::int64_t k = from; k <= to; ++k) {
        const std::int64_t at = wrap(k);
        if (k > from && at == wrap(from))
            break;
        const std::int64_t before = hull[(at + cycle - 1) % cycle];
        const std::int64_t after = hull[(at + 1) % cycle];
        count += GetTriangleArea(before, hull[at], after) < 0.0 ? 1 : 0;
    }
    return count;
}

// The point lies on the hull: the hull edge under it is split at the triangle behind it. 1 when split,
// 2 when the point coincides with a hull point (it is left out of the net), 0 when no edge fits.
int KxDtmCore::SplitHullEdge(KxIntArray& hull, std::int64_t point, std::int64_t* n, std::int64_t* f,
                             KxUndoMemory* undo)
{
    const std::int64_t edge = HullEdgeUnder(hull, point);
    if (edge < 0)
        return 0;
    const std::int64_t a = hull[edge - 1];
    const std::int64_t b = hull[edge];
    if (CoincidesWithEnd(point, a, b))
        return 2;
    const std::int64_t* line = FindLine(a, b);
    if (!line || line[2] <= 0)
        return 0;
    const std::int64_t v = line[2];
    const int kind = HullSplitKind(point, a, b, v);
    if (kind < 2) {
        *n = *f = edge;
        return kind;
    }
    RemoveLine(a, b, undo);
    for (const std::int64_t end : {a, b}) {
        std::int64_t* side = FindLine(end, v);
        if (side && side[2] == 0) {
            side[2] = side[3];
            side[3] = 0;
        }
    }
    UncountReflex(hull, edge - 1, edge);
    hull.InsertAt(edge, v);
    CountReflex(hull, edge - 1, edge + 1);
    *n = edge;
    *f = edge + 1;
    return 1;
}

// The hull edge nearest to the point among those its foot falls on; -1 when there is none.
std::int64_t KxDtmCore::HullEdgeUnder(const KxIntArray& hull, std::int64_t point) const
{
    const KxPoint p = Pt(point);
    std::int64_t edge = -1;
    double best = 0.0;
    for (std::int64_t k = 1; k < hull.GetSize(); ++k) {
        const KxPoint a = Pt(hull[k - 1]);
        const KxPoint b = Pt(hull[k]);
        const double ex = b.x - a.x, ey = b.y - a.y;
        const double length2 = ex * ex + ey * ey;
        if (length2 <= 0.0)
            continue;
        const double t = ((p.x - a.x) * ex + (p.y - a.y) * ey) / length2;
        const double offset = std::fabs(ex * (p.y - a.y) - ey * (p.x - a.x)) / std::sqrt(length2);
        if (t < 0.0 || t > 1.0 || (edge >= 0 && offset >= best))
            continue;
        edge = k;
        best = offset;
    }
    return edge;
}

bool KxDtmCore::CoincidesWithEnd(std::int64_t point, std::int64_t a, std::int64_t b) const
{
    const KxPoint p = Pt(point);
    const double tol = GetCoordTolerance();
    if (p.DistTo(Pt(a)) < tol || p.DistTo(Pt(b)) < tol) {
        TraceLine("KxDtmCore.AddPoint: point %d coincides with a hull point", StoreNumber(point));
        return true;
    }
    return false;
}

// A point passed over as lying on a long hull edge may still lie a little outside it, in line with the
// edge's end and the point behind it (columns of equal x in a sweep): splitting there would make a
// triangle without area. Such a point is joined to the edge it sees instead.
int KxDtmCore::HullSplitKind(std::int64_t point, std::int64_t a, std::int64_t b, std::int64_t v) const
{
    const bool proper = GetTriangleArea(a, point, v) > kMinArea && GetTriangleArea(v, point, b) > kMinArea;
    return proper || GetTriangleArea(a, point, b) <= kMinArea ? 2 : 1;
}

void KxDtmCore::RemoveLine(std::int64_t a, std::int64_t b, KxUndoMemory* undo)
{
    if (!m_pBuild) {
        DeleteLine(a, b, undo);
        return;
    }
    std::int64_t* line = m_pBuild->Find(a, b);
    const std::int64_t thirds[2] = {line[2], line[3]};
    for (const std::int64_t t : thirds) {
        if (t <= 0)
            continue;
        ReplaceThird(m_pBuild->Find(a, t), b, 0);
        ReplaceThird(m_pBuild->Find(b, t), a, 0);
    }
    m_pBuild->Remove(m_pBuild->Find(a, b));
}

int KxDtmCore::JoinToHull(const KxIntArray& hull, std::int64_t point, std::int64_t n, std::int64_t f,
                          KxUndoMemory* undo)
{
    if (!m_pBuild) {
        if (!AddLine(hull[n - 1], point, hull[n], 0, 0, undo))
            return 0;
        for (std::int64_t k = n; k <= f; ++k) {
            if (!AddLine(hull[k], point, hull[k - 1], k == f ? 0 : hull[k + 1], 0, undo))
                return 0;
        }
        return 1;
    }
    m_pBuild->Add(hull[n - 1], point, hull[n], 0, 0);
    for (std::int64_t k = n; k <= f; ++k)
        m_pBuild->Add(hull[k], point, hull[k - 1], k == f ? 0 : hull[k + 1], 0);
    for (std::int64_t k = n; k <= f; ++k)
        CompleteLine(point, m_pBuild->Find(hull[k - 1], hull[k]));
    return 1;
}

int KxDtmCore::AddPoint(std::int64_t point, KxIntArray* hull, int mode, int unordered, KxUndoMemory* undo)
{
    const std::int64_t size = hull->GetSize();
    if (size < 4)
        return 0;
    const double tol = GetCoordTolerance();
    const std::int64_t rotation = UnorderedRotation(*hull, point, &unordered);
    if (rotation)
        RotateHull(hull, rotation);
    const int result = InsertOutside(point, *hull, mode, unordered, tol, undo);
    if (rotation)
        RotateHull(hull, -rotation);
    return result;
}

// When a hull point has a larger number than the point (or unordered is set already), the hull is
// searched from its middle after a rotation that brings the hull point nearest to the point there:
// that rotation; unordered is set then.
std::int64_t KxDtmCore::UnorderedRotation(const KxIntArray& hull, std::int64_t point, int* unordered) const
{
    const std::int64_t size = hull.GetSize();
    for (std::int64_t i = 1; i < size && !*unordered; ++i)
        *unordered = hull[i] > point ? 1 : 0;
    if (!*unordered)
        return 0;
    // The nearest by the squared distance that the distance takes its root of: a root is smaller only where its
    // square is, so the root decides only between those (the first of equal distances stays).
    const KxPoint p = Pt(point);
    const auto squared = [&p](const KxPoint& q) {
        const double dx = q.x - p.x, dy = q.y - p.y;
        return dx * dx + dy * dy;
    };
    std::int64_t nearest = 1;
    double bestSquared = squared(Pt(hull[1]));
    for (std::int64_t i = 2; i < size; ++i) {
        const double d = squared(Pt(hull[i]));
        if (d < bestSquared && std::sqrt(d) < std::sqrt(bestSquared)) {
            nearest = i;
            bestSquared = d;
        }
    }
    return size / 2 - nearest;
}

// The hull edges n..f (edge k runs from hull[k - 1] to hull[k]) that the point sees, n the seed edge
// or -1 when the point sees none (it lies on the hull).
void KxDtmCore::VisibleChain(const KxIntArray& hull, std::int64_t point, int unordered, double tol, std::int64_t* n,
                             std::int64_t* f) const
{
    const std::int64_t size = hull.GetSize();
    *n = unordered ? -1 : SeekVisibleEdgeNearLast(hull, point, tol);
    if (*n < 0)
        *n = SeekVisibleEdge(hull, point, size / 2, unordered, tol);
    *f = *n;
    if (*n < 0)
        return;
    const std::int64_t* ring = hull.GetData();
    while (*f + 1 < size && GetTriangleArea(ring[*f], point, ring[*f + 1]) > 0.0)
        ++*f;
    while (*n - 1 > 0 && GetTriangleArea(ring[*n - 2], point, ring[*n - 1]) > 0.0)
        --*n;
}

// Joins a point outside (or on) the hull; 1 joined, 2 left out as a duplicate, 0 failed.
int KxDtmCore::InsertOutside(std::int64_t point, KxIntArray& hull, int mode, int unordered, double tol,
                             KxUndoMemory* undo)
{
    std::int64_t n = -1;
    std::int64_t f = -1;
    VisibleChain(hull, point, unordered, tol, &n, &f);
    if (n < 0) {
        const int split = SplitHullEdge(hull, point, &n, &f, undo);
        if (split != 1)
            return split;
    }
    return JoinVisibleChain(point, hull, n, f, mode, tol, undo);
}

int KxDtmCore::JoinVisibleChain(std::int64_t point, KxIntArray& hull, std::int64_t n, std::int64_t f, int mode,
                                double tol, KxUndoMemory* undo)
{
    if (!JoinToHull(hull, point, n, f, undo))
        return 0;
    for (std::int64_t h = n - 1; h < f; ++h) {
        const std::int64_t* line = FindLine(hull[h], hull[h + 1]);
        if (line && line[2] > 0 && line[3] > 0)
            SwapDiagonal(hull[h], hull[h + 1], OtherThird(line, point), point, mode, tol, 1, undo);
    }
    UncountReflex(hull, n - 1, f);
    if (n < f) {
        hull[n] = point;
        if (f - 1 > n)
            hull.RemoveAt(n + 1, f - 1 - n);
    } else {
        hull.InsertAt(n, point);
    }
    CountReflex(hull, n - 1, n + 1);
    m_sweepHull.point = point;
    m_sweepHull.index = n;
    return 1;
}

// ---- A sweep that starts on a column of equal x ------------------------------------------------------

// When the first points share one x, the first triangle's third point T comes after all of them, so each of them
// is inserted unordered (AddPoint): the hull entry nearest to it is rotated to the middle of the hull array, the
// whole hull is searched for the seed, and the hull is rotated back. The hull is then the column in ascending y
// followed by T, and a point above the column on its line sees no edge but the one from the column's top to T:
// the unordered insertion joins it there and leaves the column with the point on top, and ColumnStartEdge tells
// where without walking the hull (those walks made such a start quadratic in the length of the column).
void KxDtmCore::StartColumn(const KxIntArray& hull, std::int64_t third)
{
    const bool column = hull.GetSize() == 4 && hull[2] == third && Pt(hull[0]).x == Pt(hull[1]).x &&
                        Pt(hull[0]).y < Pt(hull[1]).y;
    m_sweepHull.column = column ? hull[1] : 0;
}

// The edge (its array index) at which the unordered insertion of the point joins it while the hull is the start
// column (m_sweepHull.column its top), or -1 where the point does not lie above the column on its line or the
// insertion might decide otherwise.
std::int64_t KxDtmCore::ColumnStartEdge(const KxIntArray& hull, std::int64_t point, double tol) const
{
    const std::int64_t size = hull.GetSize();
    if (m_sweepHull.column == 0 || size < 4 || hull[size - 3] != m_sweepHull.column)
        return -1;
    const std::int64_t top = hull[size - 3];
    const std::int64_t third = hull[size - 2];
    const KxPoint p = Pt(point);
    const KxPoint t = Pt(top);
    if (p.x != t.x || !(p.y > t.y))
        return -1;
    // The rotation's nearest hull entry is the top: the column below it lies farther (the point below the top
    // strictly, the others no nearer than that one), T and the closing entry come after the top in the array.
    const auto distance = [&p](const KxPoint& q) {
        const double dx = q.x - p.x, dy = q.y - p.y;
        return std::sqrt(dx * dx + dy * dy);
    };
    const double toTop = distance(t);
    if (!(distance(Pt(hull[size - 4])) > toTop) || distance(Pt(third)) < toTop)
        return -1;
    // The column's edges have no area towards the point; the seed is the edge top-T, and the edge T-first that
    // follows it is not seen.
    double area = 0.0;
    if (!IsSeedEdge(top, third, point, tol, &area) || GetTriangleArea(third, point, hull[size - 1]) > 0.0)
        return -1;
    return size - 2;
}

// After the point was joined at the column's edge (result 1), or passed over by the unordered insertion: the
// column goes on while the hull stays the column and T. sizeBefore is the hull's size before.
void KxDtmCore::FollowColumn(std::int64_t point, int result, bool onColumn, std::int64_t sizeBefore,
                             std::int64_t sizeAfter)
{
    if (onColumn && result == 1) {
        m_sweepHull.column = point;
        // The unordered insertion joins at this index of the rotated array.
        m_sweepHull.index = sizeBefore / 2 + 1;
        return;
    }
    if (result != 2 || sizeAfter != sizeBefore)
        m_sweepHull.column = 0;
}

int KxDtmCore::AddStartPoint(std::int64_t point, KxIntArray& hull, int mode, double tol)
{
    const std::int64_t size = hull.GetSize();
    const std::int64_t edge = ColumnStartEdge(hull, point, tol);
    const int result = edge > 0 ? JoinVisibleChain(point, hull, edge, edge, mode, tol, nullptr)
                                : AddPoint(point, &hull, mode, 0, nullptr);
    FollowColumn(point, result, edge > 0, size, hull.GetSize());
    return result;
}

// ---- Swap criteria -----------------------------------------------------------------------------

// 2·area / sum of the squared sides, 0 for a triangle without extent.
double KxDtmCore::TriangleQuality(const KxPoint& a, const KxPoint& b, const KxPoint& c)
{
    double area = 0.0;
    double sides = 0.0;
    KxSwapFilter::TriangleMeasures(a, b, c, &area, &sides);
    return sides > 0.0 ? 2.0 * area / sides : 0.0;
}

double KxDtmCore::GetAlternateQuality(std::int64_t a, std::int64_t b, std::int64_t c, std::int64_t d, double tol,
                                      double lengths[2]) const
{
    const KxPoint pa = Pt(a), pb = Pt(b), pc = Pt(c), pd = Pt(d);
    if (lengths) {
        lengths[0] = std::hypot(pb.x - pa.x, pb.y - pa.y);
        lengths[1] = std::hypot(pd.x - pc.x, pd.y - pc.y);
    }
    return AlternateQuality(pa, pb, pc, pd, tol);
}

double KxDtmCore::AlternateQuality(const KxPoint& pa, const KxPoint& pb, const KxPoint& pc, const KxPoint& pd,
                                   double tol)
{
    const double abx = pb.x - pa.x, aby = pb.y - pa.y;
    const double cdx = pd.x - pc.x, cdy = pd.y - pc.y;
    const double cross = cdx * aby - cdy * abx;
    if (std::fabs(cross) < 1e-8)
        return 0.0;
    const double t = ((pc.x - pa.x) * cdy - (pc.y - pa.y) * cdx) / (abx * cdy - aby * cdx);
    if (!CrossesBetweenEnds(t, abx, aby, tol))
        return 0.0;
    return std::min(TriangleQuality(pa, pc, pd), TriangleQuality(pb, pc, pd));
}

// Whether s = t·|ab| lies within [tol, |ab| - tol], with |ab| = hypot(abx, aby). The square root of the
// squared length differs from hypot by a few units in the last place only, so it decides unless s lies
// that close to a bound; there hypot decides, as it always did.
bool KxDtmCore::CrossesBetweenEnds(double t, double abx, double aby, double tol)
{
    const double squared = abx * abx + aby * aby;
    if (squared > 1e-280 && squared < 1e280) {
        const double ab = std::sqrt(squared);
        const double s = t * ab;
        const double margin = 1e-12 * (std::fabs(s) + ab + std::fabs(tol));
        const double toEnd = s - (ab - tol);
        const double toStart = s - tol;
        if (std::isfinite(s) && std::fabs(toEnd) > margin && std::fabs(toStart) > margin)
            return !(toEnd > 0.0 || toStart < 0.0);
    }
    const double ab = std::hypot(abx, aby);
    const double s = t * ab;
    return !(s > ab - tol || s < tol);
}

// hypot(u) > hypot(v), decided by the squared lengths unless they lie within rounding of each other.
bool KxDtmCore::IsLonger(double ux, double uy, double vx, double vy)
{
    return KxSwapFilter::Longer(ux, uy, vx, vy);
}

int KxDtmCore::CanSwapDiagonal(std::int64_t a, std::int64_t b, std::int64_t, std::int64_t)
{
    return SwapAllowed(FindLine(a, b), a, b) ? 1 : 0;
}

bool KxDtmCore::SwapAllowed(const std::int64_t* line, std::int64_t a, std::int64_t b) const
{
    if (!line || line[2] <= 0 || line[3] <= 0)
        return false;
    return GetAlternateQuality(a, b, line[2], line[3], 1e-4) > kMinQuality;
}

// The tests have no side effects, so the cheap length test goes first where it decides alone.
bool KxDtmCore::SwapImproves(std::int64_t a, std::int64_t b, std::int64_t c, std::int64_t d, int mode,
                             double tol) const
{
    return SwapImproves(Pt(a), Pt(b), Pt(c), Pt(d), mode, tol);
}

bool KxDtmCore::SwapImproves(const KxPoint& pa, const KxPoint& pb, const KxPoint& pc, const KxPoint& pd, int mode,
                             double tol)
{
    if (mode == 0) {
        const KxSwapFilter::Clearly improves = KxSwapFilter::ShorterDiagonalImproves(pa, pb, pc, pd, tol);
        if (improves != KxSwapFilter::Clearly::Unsure)
            return improves == KxSwapFilter::Clearly::Yes;
    }
    // The new diagonal c-d is longer than the old one a-b.
    if (mode != 1 && IsLonger(pd.x - pc.x, pd.y - pc.y, pb.x - pa.x, pb.y - pa.y))
        return false;
    const double qNew = AlternateQuality(pa, pb, pc, pd, tol);
    if (std::fabs(qNew) <= kMinQuality)
        return false;
    if (mode == 0)
        return true;
    const double qOld = AlternateQuality(pc, pd, pa, pb, tol);
    return mode == 1 ? !(qNew <= qOld) : !(qOld > 1.3 * qNew);
}

// One legalisation step: 1 when the diagonal a–b was exchanged for c–d.
int KxDtmCore::LegaliseOne(std::int64_t a, std::int64_t b, std::int64_t c, std::int64_t d, int mode, double tol,
                           KxUndoMemory* undo, std::int64_t* line)
{
    if (c <= 0 || d <= 0)
        return 0;
    if (!line || (line[4] & (kMark | kBreakLine | kHoleBorder | kOuterBorder)))
        return 0;
    if (!SwapImproves(a, b, c, d, mode, tol))
        return 0;
    if (undo) {
        KxRect changed;
        return SwapDiagonal(LinePosition(a, b), &changed, undo);
    }
    if (m_pBuild) {
        SwapBuildDiagonal(line, a, b, c, d);
        ++m_nBuildSwaps;
        return 1;
    }
    SwapDiagonal(a, b, c, d);
    return 1;
}

// Legalises a–b and, from depth 1 on, the edges opposite d of the two new triangles, depth first:
// the edge a–c and everything it leads to before the edge c–b, as a recursion would.
int KxDtmCore::SwapDiagonal(std::int64_t a, std::int64_t b, std::int64_t c, std::int64_t d, int mode, double tol,
                            int depth, KxUndoMemory* undo)
{
    if (!LegaliseOne(a, b, c, d, mode, tol, undo, FindLine(a, b)))
        return 0;
    if (depth == 0)
        return 1;
    // The frames of this call lie above `base` on the shared work stack.
    const std::size_t base = m_legaliseStack.size();
    PushLegaliseFrames(a, b, c, d, depth + 1);
    while (m_legaliseStack.size() > base) {
        const std::int64_t* top = m_legaliseStack.data() + m_legaliseStack.size() - 4;
        const std::int64_t fa = top[0], fb = top[1], fd = top[2], fdepth = top[3];
        m_legaliseStack.resize(m_legaliseStack.size() - 4);
        if (fdepth % 10 == 0)
            TraceLine("KxDtmCore.SwapDiagonal: Recursion depth %d", fdepth);
        std::int64_t* line = FindLine(fa, fb);
        const std::int64_t third = line ? OtherThird(line, fd) : 0;
        if (third <= 0 || !LegaliseOne(fa, fb, third, fd, mode, tol, undo, line))
            continue;
        PushLegaliseFrames(fa, fb, third, fd, fdepth + 1);
    }
    return 1;
}

// After a-b was swapped for c-d: the frames of the edges c-b and a-c opposite d, a-c on top.
void KxDtmCore::PushLegaliseFrames(std::int64_t a, std::int64_t b, std::int64_t c, std::int64_t d, std::int64_t depth)
{
    const std::size_t size = m_legaliseStack.size();
    m_legaliseStack.resize(size + 8);
    std::int64_t* frames = m_legaliseStack.data() + size;
    frames[0] = c;
    frames[1] = b;
    frames[2] = d;
    frames[3] = depth;
    frames[4] = a;
    frames[5] = c;
    frames[6] = d;
    frames[7] = depth;
}

// ---- Legalising on the triangle mesh (the same steps as above) ----------------------------------

// SwapImproves, with the filtered test of mode 0 inlined into the legalisation.
bool KxDtmCore::MeshSwapImproves(const KxPoint& pa, const KxPoint& pb, const KxPoint& pc, const KxPoint& pd, int mode,
                                 double tol)
{
    const KxSwapFilter::Clearly improves =
        mode == 0 ? KxSwapFilter::ShorterDiagonalImproves(pa, pb, pc, pd, tol) : KxSwapFilter::Clearly::Unsure;
    return improves == KxSwapFilter::Clearly::Unsure ? SwapImproves(pa, pb, pc, pd, mode, tol)
                                                     : improves == KxSwapFilter::Clearly::Yes;
}

// SwapDiagonal(a, b, c, d, mode, tol, 1) on the mesh, with the frames (a, b, side of d's triangle) in
// the same depth-first order.
bool KxDtmCore::LegaliseOnMesh(std::uint32_t side, std::int64_t a, std::int64_t b, std::int64_t d, int mode,
                               double tol)
{
    const KxDtmBuildMesh& mesh = *m_pMesh;
    // The mesh path always has the build's positions: read by point number without asking for them.
    const KxPoint* points = m_buildPoints.data();
    const auto at = [points](std::int64_t point) -> const KxPoint& { return points[point - 1]; };
    const KxPoint pd = at(d);
    std::int64_t c = 0;
    if (!mesh.IsSide(side, a, b, d, &c))
        return false;
    if (c == 0 || !MeshSwapImproves(at(a), at(b), at(c), pd, mode, tol))
        return true;
    m_meshFrames.clear();
    if (!FlipOnMesh(side, a, b, c, d, 2))
        return false;
    while (!m_meshFrames.empty()) {
        // The fields are read one by one: the frame was stacked field by field just before, and one wide read
        // of fields written apart waits for the writes to reach the cache.
        const MeshFrame& top = m_meshFrames.back();
        const std::int64_t fa = top.a, fb = top.b, depth = top.depth;
        const std::uint32_t frameSide = top.side;
        m_meshFrames.pop_back();
        if (depth % 10 == 0) {
            ++m_nMeshTraces;
            TraceLine("KxDtmCore.SwapDiagonal: Recursion depth %d", depth);
        }
        std::int64_t third = 0;
        if (!mesh.IsSide(frameSide, fa, fb, d, &third))
            return false;
        if (third == 0 || !MeshSwapImproves(at(fa), at(fb), at(third), pd, mode, tol))
            continue;
        if (!FlipOnMesh(frameSide, fa, fb, third, d, depth + 1))
            return false;
    }
    return true;
}

// After the swap the sides a–c and c–b are `side` (the one from u) and the one Flip returns (the one to
// w); c–b is stacked first, a–c on top.
bool KxDtmCore::FlipOnMesh(std::uint32_t side, std::int64_t a, std::int64_t b, std::int64_t c, std::int64_t d,
                           std::int64_t depth)
{
    std::uint32_t& neighbour = m_meshNeighbour[static_cast<std::size_t>(c)];
    if (neighbour == d)
        return false;
    neighbour = static_cast<std::uint32_t>(d);
    ++m_nBuildSwaps;
    KxDtmBuildMesh& mesh = *m_pMesh;
    const bool fromA = mesh.From(side) == a;
    const std::uint32_t toW = mesh.Flip(side);
    m_meshFrames.push_back({c, b, depth, fromA ? toW : side});
    m_meshFrames.push_back({a, c, depth, fromA ? side : toW});
    return true;
}

// ---- Swaps -------------------------------------------------------------------------------------

void KxDtmCore::SwapDiagonal(std::int64_t a, std::int64_t b, std::int64_t c, std::int64_t d)
{
    if (m_pBuild) {
        SwapBuildDiagonal(m_pBuild->Find(a, b), a, b, c, d);
        return;
    }
    ReplaceThird(FindLine(a, c), b, d);
    ReplaceThird(FindLine(a, d), b, c);
    ReplaceThird(FindLine(b, c), a, d);
    ReplaceThird(FindLine(b, d), a, c);
    const std::int64_t values[5] = {std::min(c, d), std::max(c, d), std::min(a, b), std::max(a, b), 0};
    MoveLine(GetLineIndex(a, b), values);
    InvalidateTriangleNumbers();
}

// The swap in the working table of a build; line is the record of a-b. The four outer lines are found
// before any is changed (a find reads only the fans), so that their records are fetched together.
void KxDtmCore::SwapBuildDiagonal(std::int64_t* line, std::int64_t a, std::int64_t b, std::int64_t c, std::int64_t d)
{
    std::int64_t* const outer[4] = {m_pBuild->Find(a, c), m_pBuild->Find(a, d), m_pBuild->Find(b, c),
                                    m_pBuild->Find(b, d)};
    ReplaceThird(outer[0], b, d);
    ReplaceThird(outer[1], b, c);
    ReplaceThird(outer[2], a, d);
    ReplaceThird(outer[3], a, c);
    m_pBuild->Rekey(line, c, d);
    line[2] = std::min(a, b);
    line[3] = std::max(a, b);
}

// Moves the record at lineIndex to the sorted place of the new key in values (its word is kept). Only the rows
// between the old and the new place shift by one, so a swap costs the distance of the two keys in the table, not
// its length (the keys of a swapped diagonal's quadrilateral lie close together in the x order).
void KxDtmCore::MoveLine(std::int64_t lineIndex, const std::int64_t values[5])
{
    const std::int64_t info = Line(lineIndex)[4];
    // The lower bound among all rows, the old one included; past the old row the place moves up by one.
    std::int64_t place = SortedPlace(values[0], values[1]);
    if (place > lineIndex) {
        --place;
        std::memmove(Line(lineIndex), Line(lineIndex + 1),
                     static_cast<std::size_t>(5 * (place - lineIndex)) * sizeof(std::int64_t));
    } else {
        std::memmove(Line(place + 1), Line(place), static_cast<std::size_t>(5 * (lineIndex - place)) * sizeof(std::int64_t));
    }
    std::int64_t* to = Line(place);
    std::copy_n(values, 4, to);
    to[4] = info;
}

void KxDtmCore::BuildSwapRecord(const std::int64_t* line, std::int64_t record[8]) const
{
    record[0] = line[0];
    record[1] = line[1];
    record[2] = line[2];
    record[3] = line[3];
    record[4] = GetLineInfo(GetLineIndex(line[0], line[2]));
    record[5] = GetLineInfo(GetLineIndex(line[0], line[3]));
    record[6] = GetLineInfo(GetLineIndex(line[1], line[2]));
    record[7] = GetLineInfo(GetLineIndex(line[1], line[3]));
}

int KxDtmCore::SwapDiagonal(std::int64_t* record, int forward)
{
    if (m_nLineCount <= 2)
        return 0;
    std::int64_t* outer[4] = {FindLine(record[0], record[2]), FindLine(record[0], record[3]),
                              FindLine(record[1], record[2]), FindLine(record[1], record[3])};
    if (!outer[0] || !outer[1] || !outer[2] || !outer[3])
        return 0;
    const std::int64_t from[2] = {forward ? record[0] : record[2], forward ? record[1] : record[3]};
    const std::int64_t index = GetLineIndex(from[0], from[1]);
    if (!index)
        return 0;
    if (forward) {
        SwapDiagonal(record[0], record[1], record[2], record[3]);
    } else {
        SwapDiagonal(record[2], record[3], record[0], record[1]);
        std::int64_t* line = FindLine(record[0], record[1]);
        line[2] = record[2];
        line[3] = record[3];
    }
    // The four outer lines exchange their words with the record.
    const std::int64_t pairs[4][2] = {{record[0], record[2]}, {record[0], record[3]}, {record[1], record[2]},
                                      {record[1], record[3]}};
    for (int k = 0; k < 4; ++k) {
        std::int64_t* line = FindLine(pairs[k][0], pairs[k][1]);
        std::swap(line[4], record[4 + k]);
    }
    InvalidateTriangleNumbers();
    return 1;
}

// A border through the swapped diagonal stays connected over the shorter detour through the two third
// points; outer edges that were border already leave the border (the new diagonal takes their place).
void KxDtmCore::KeepBorderConnected(const std::int64_t* line, std::int64_t record[8]) const
{
    const std::int64_t word = line[4];
    const std::int64_t p1 = record[0], p2 = record[1], t1 = record[2], t2 = record[3];
    const auto slot = [&](std::int64_t u, std::int64_t v) {
        const std::int64_t e = u == p1 || v == p1 ? 0 : 2;
        const std::int64_t t = u == t1 || v == t1 ? 0 : 1;
        return 4 + e + t;
    };
    const auto isBorder = [&](std::int64_t u, std::int64_t v) {
        return (record[slot(u, v)] & (kHoleBorder | kOuterBorder)) != 0;
    };
    const auto detour = [&](std::int64_t first, std::int64_t second) {
        std::vector<std::int64_t> points{p1, first, second, p2};
        if (isBorder(p1, first))
            points.erase(points.begin());
        if (isBorder(second, p2))
            points.pop_back();
        return points;
    };
    const auto length = [&](const std::vector<std::int64_t>& points) {
        double sum = 0.0;
        for (std::size_t k = 1; k < points.size(); ++k)
            sum += Pt(points[k - 1]).DistTo(Pt(points[k]));
        return sum;
    };
    const std::vector<std::int64_t> a = detour(t1, t2);
    const std::vector<std::int64_t> b = detour(t2, t1);
    for (const auto& [u, v] : {std::pair{p1, t1}, std::pair{t2, p2}, std::pair{p1, t2}, std::pair{t1, p2}}) {
        if (isBorder(u, v))
            record[slot(u, v)] &= ~(kHoleBorder | kOuterBorder);
    }
    const std::vector<std::int64_t>& taken = length(a) < length(b) ? a : b;
    for (std::size_t k = 1; k < taken.size(); ++k) {
        const std::int64_t u = taken[k - 1], v = taken[k];
        if ((u == t1 && v == t2) || (u == t2 && v == t1))
            continue;
        record[slot(u, v)] = word;
    }
}

int KxDtmCore::SwapDiagonal(std::int64_t position, KxRect* changed, KxUndoMemory* undo)
{
    if (position < 0 || position >= m_nLineCount)
        return 0;
    const std::int64_t* line = Line(position + 1);
    if (!CanSwapDiagonal(line[0], line[1], 0, 0))
        return 0;
    std::int64_t record[8];
    BuildSwapRecord(line, record);
    if (line[4] & (kHoleBorder | kOuterBorder))
        KeepBorderConnected(line, record);
    if (!SwapDiagonal(record, 1))
        return 0;
    if (undo)
        SaveSwapRecord(undo, position, record);
    if (changed) {
        for (int k = 0; k < 4; ++k)
            changed->AddPoint(Pt(record[k]), 1);
    }
    InvalidateTriangleNumbers();
    return 1;
}

void KxDtmCore::SaveSwapRecord(KxUndoMemory* undo, std::int64_t position, const std::int64_t record[8])
{
    auto* copy = static_cast<std::int64_t*>(::operator new(8 * sizeof(std::int64_t), std::nothrow));
    if (!copy) {
        undo->Clear(1);
        return;
    }
    std::copy_n(record, 8, copy);
    undo->SaveRecord(static_cast<std::uint64_t>(position), 0, 0, copy, kUndoSwap);
}

// ---- Improving a fan ---------------------------------------------------------------------------

int KxDtmCore::ImproveRing(std::int64_t point, KxIntArray* ring, int mode, double tol, KxUndoMemory* undo)
{
    for (std::int64_t i = 1; i < ring->GetSize(); ++i) {
        const std::int64_t* line = FindLine((*ring)[i - 1], (*ring)[i]);
        if (!line || line[2] <= 0 || line[3] <= 0)
            continue;
        const std::int64_t third = OtherThird(line, point);
        if (!SwapDiagonal((*ring)[i - 1], (*ring)[i], third, point, mode, tol, 0, undo))
            continue;
        ring->InsertAt(i, third);
        i = 0;
    }
    return 1;
}
