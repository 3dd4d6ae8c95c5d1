// KxDtmCore: forcing a segment between two model points into the net, and the checks callers run on a
// polyline before they force its segments.
//
// The triangles that the segment crosses form the crossing polygon (a, left chain, b, right chain, a).
// Stage 1 tries to reach the segment by swapping the crossing diagonals; when that does not succeed,
// stage 2 deletes the crossing lines and triangulates both sides anew by cutting ears.
//
// A point close beside the segment can have every triangle of its fan crossed; it then lies inside the
// crossing region, and the walk meets its neighbour on the far side twice. Such a polygon is no simple
// ring and cutting ears from it would lose that point's triangles, so stage 2 then swaps crossing
// diagonals whose quadrilaterals are convex until none crosses (this always ends for a segment that
// passes through no point).

#include "dtm/KxDtmCore.h"

#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "dtm/KxDtmCoreLineEdits.h"
#include "dtm/KxDtmCrossingPairs.h"
#include "dtm/KxDtmCoreTexts.h"
#include "geometry/KxLine.h"
#include "geometry/KxRect.h"
#include "platform/KxTrace.h"
#include "points/KxPointArray.h"
#include "utilities/KxArrays.h"
#include "utilities/KxStrings.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace
{
constexpr double kMinAreaDtmCoreForce = 1e-8;
// Rows a remembered first row is stepped by before it is searched for, and rows of a point's lines read one by one.
constexpr int kFirstRowSteps = 8;

// The polygon's point numbers (entries set to 0 left out), sorted, each once.
std::vector<std::int64_t> DistinctPolygonPoints(const KxIntArray& polygon)
{
    std::vector<std::int64_t> points;
    for (std::int64_t j = 0; j < polygon.GetSize(); ++j) {
        if (polygon[j] > 0)
            points.push_back(polygon[j]);
    }
    std::sort(points.begin(), points.end());
    points.erase(std::unique(points.begin(), points.end()), points.end());
    return points;
}

// Whether p-q and c-d cross at a point inside both.
bool SegmentsCrossInside(const KxPoint& p, const KxPoint& q, const KxPoint& c, const KxPoint& d)
{
    const double s1 = KxDtmCore::PlanArea(c, d, p), s2 = KxDtmCore::PlanArea(c, d, q);
    const double s3 = KxDtmCore::PlanArea(p, q, c), s4 = KxDtmCore::PlanArea(p, q, d);
    return ((s1 > 0.0 && s2 < 0.0) || (s1 < 0.0 && s2 > 0.0)) && ((s3 > 0.0 && s4 < 0.0) || (s3 < 0.0 && s4 > 0.0));
}

// Offset (positive to the right of a→b) and station of a position relative to the line a→b.
std::pair<double, double> OffsetAndStation(const KxPoint& a, const KxPoint& b, const KxPoint& p)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length = std::hypot(dx, dy);
    const double qx = p.x - a.x, qy = p.y - a.y;
    return {(qx * dy - qy * dx) / length, (qx * dx + qy * dy) / length};
}

// The first row in [lower, upper) that `before` does not hold for, by halving (upper when it holds for all).
template <class Before>
std::int64_t FirstRowNotBefore(std::int64_t lower, std::int64_t upper, const Before& before)
{
    while (lower < upper) {
        const std::int64_t mid = lower + (upper - lower) / 2;
        if (before(mid))
            lower = mid + 1;
        else
            upper = mid;
    }
    return lower;
}
} // namespace

// ---- Crossing polygon ----------------------------------------------------------------------------

std::int64_t KxDtmCore::GetCrossingLines(std::int64_t a, std::int64_t b, KxIntArray* polygon)
{
    LineEdits none;
    return CrossingPolygon(a, b, polygon, none);
}

std::int64_t KxDtmCore::CrossingPolygon(std::int64_t a, std::int64_t b, KxIntArray* polygon, LineEdits& edits)
{
    kxw::Trace(QStringLiteral("DtmCore.GetCrossingLines: l1=%Id l2=%Id"), a, b);
    polygon->RemoveAll();
    if (EditedLine(edits, a, b))
        return 0;
    // The walk ends only at an end that is the third point of a line it crosses.
    if (IsOffNet(a) || IsOffNet(b))
        return 0;
    const KxPoint pa = EditedPt(edits, a), pb = EditedPt(edits, b);
    double best = 0.0;
    std::int64_t left = 0, right = 0;
    for (const std::int64_t* line : EditedFan(edits, a)) {
        for (int slot = 2; slot <= 3; ++slot) {
            const std::int64_t u = line[1], v = line[slot];
            if (u <= 0 || v <= 0 || u == b || v == b)
                continue;
            const auto [ou, su] = OffsetAndStation(pa, pb, EditedPt(edits, u));
            const auto [ov, sv] = OffsetAndStation(pa, pb, EditedPt(edits, v));
            if (!((ou > 0.0 && ov < 0.0) || (ou < 0.0 && ov > 0.0)))
                continue;
            const double station = su + (sv - su) * ou / (ou - ov);
            if (station <= best)
                continue;
            best = station;
            left = ou < 0.0 ? u : v;
            right = ou < 0.0 ? v : u;
        }
    }
    if (!left)
        return 0;
    for (const std::int64_t p : {a, left, b, right, a})
        polygon->Add(p);
    return WalkCrossing(a, b, polygon, edits);
}

// Walks from triangle to triangle through the crossed edges until b is reached. The polygon a, left chain, b,
// right chain, a grows at b: each point crossed joins the chain on its side next to b. The chains are kept apart
// while the walk runs (the left one from a, the right one from b's side reversed) and written back into the polygon
// on every way out, so that a long walk costs no search and no shift per step.
std::int64_t KxDtmCore::WalkCrossing(std::int64_t a, std::int64_t b, KxIntArray* polygon, LineEdits& edits)
{
    const KxPoint pa = EditedPt(edits, a), pb = EditedPt(edits, b);
    std::vector<std::int64_t> leftChain{(*polygon)[1]};
    std::vector<std::int64_t> rightChain{(*polygon)[3]};
    const auto done = [&](std::int64_t result) {
        WriteCrossingPolygon(a, b, leftChain, rightChain, polygon);
        return result;
    };
    std::int64_t behind = a;
    const std::int64_t lines = LiveLineCount(edits);
    for (std::int64_t guard = 0; guard <= lines; ++guard) {
        const std::int64_t left = leftChain.back();
        const std::int64_t right = rightChain.back();
        const std::int64_t* line = EditedLine(edits, left, right);
        if (!line)
            return done(ShowError(1) == 1 ? 0 : -1);
        const std::int64_t w = line[2] != behind ? line[2] : line[3];
        if (w < 1)
            return done(0);
        if (w == b) {
            done(0);
            return polygon->GetSize();
        }
        PrefetchGuessedRow(std::min(left, w));
        PrefetchGuessedRow(std::min(w, right));
        const bool onRight = OffsetAndStation(pa, pb, EditedPt(edits, w)).first > 0.0;
        (onRight ? rightChain : leftChain).push_back(w);
        behind = onRight ? right : left;
    }
    return done(ShowError(1) == 1 ? 0 : -1);
}

// The next step looks up the line from w to one of the chain ends, which one depends on w's side: where the
// remembered row of either lies is fetched while w's position is read.
void KxDtmCore::PrefetchGuessedRow(std::int64_t lo) const
{
    if (static_cast<std::size_t>(lo) < m_firstRows.size())
        __builtin_prefetch(&m_firstRows[static_cast<std::size_t>(lo)]);
}

void KxDtmCore::WriteCrossingPolygon(std::int64_t a, std::int64_t b, const std::vector<std::int64_t>& leftChain,
                                     const std::vector<std::int64_t>& rightChain, KxIntArray* polygon)
{
    polygon->SetSize(static_cast<std::int64_t>(leftChain.size() + rightChain.size()) + 3);
    std::int64_t* out = polygon->GetData();
    *out++ = a;
    out = std::copy(leftChain.begin(), leftChain.end(), out);
    *out++ = b;
    out = std::copy(rightChain.rbegin(), rightChain.rend(), out);
    *out = a;
}

// ---- Forcing a segment ---------------------------------------------------------------------------

void KxDtmCore::ReportForceMessage(int interactive, const QString& text, unsigned picture)
{
    if (interactive) {
        Feedback().Ask(QStringLiteral("DtmCore"), 7150, picture, 0, text);
        return;
    }
    KxReports* reports = m_services.GetReports(1);
    if (reports)
        reports->WriteError(1, QStringLiteral("DtmCore"), text);
}

// Outer borders and holes that the crossing lines belong to are removed before the segment is forced.
// A line between the two chains may also close the fan behind an end of the segment without crossing
// it; such a line is not in the way. Nothing is gathered yet, so the edits find each line at the row the table
// has it at (the walk has mostly looked it up already); removing a ring changes words, no rows.
int KxDtmCore::RemoveRingsInTheWay(const KxIntArray& polygon, std::int64_t k, PolygonLines& lines, LineEdits& edits,
                                   KxUndoMemory* undo, int interactive, int* bordersRemoved)
{
    const std::vector<KxPoint> at = PolygonPositions(polygon, edits);
    KxDtmCrossingPairs pairs(polygon, k, lines);
    for (std::int64_t l = 0, r = 0; pairs.Next(&l, &r);) {
        if (!CrossesSegment(polygon, at, l, r, k) || !HasLine(lines, polygon[l], polygon[r]))
            continue;
        const std::int64_t* line = EditedLine(edits, polygon[l], polygon[r]);
        const std::int64_t index = line ? (line - m_pLines.get()) / 5 + 1 : 0;
        const std::int64_t info = line ? line[4] : 0;
        if (index && (info & kOuterBorder)) {
            ReportForceMessage(interactive, kxdtmcore::Text(7150), 1055);
            if (!RemoveAllBorders(undo, 0))
                return 0;
            if (bordersRemoved)
                *bordersRemoved = 1;
            lines = LinesAmong(polygon);
            pairs.Restart(lines);
        } else if (index && (info & kHoleBorder)) {
            ReportForceMessage(interactive, kxdtmcore::Text(7151), 1055);
            if (!RemoveHole(index - 1, undo))
                return 0;
            lines = LinesAmong(polygon);
            pairs.Restart(lines);
        }
    }
    return 1;
}

// Swaps crossing diagonals while a pass swaps at least one; lines between the chains that do not cross
// the segment (behind one of its ends) stay, break lines among them included.
void KxDtmCore::SwapCrossingPairs(KxIntArray& polygon, std::int64_t k, PolygonLines& lines, LineEdits& edits,
                                  KxUndoMemory* undo)
{
    const std::vector<KxPoint> at = PolygonPositions(polygon, edits);
    KxDtmCrossingPairs pairs(polygon, k, lines);
    for (bool swapped = true; swapped;) {
        swapped = false;
        pairs.Start();
        for (std::int64_t l = 0, r = 0; pairs.Next(&l, &r);) {
            if (polygon[l] <= 0 || polygon[r] <= 0)
                continue;
            if (!CrossesSegment(polygon, at, l, r, k) || !HasLine(lines, polygon[l], polygon[r]))
                continue;
            const std::int64_t* line = EditedLine(edits, polygon[l], polygon[r]);
            if (!line)
                continue;
            const std::int64_t t1 = line[2], t2 = line[3];
            const unsigned chainsT1 = pairs.ChainsOf(polygon, t1), chainsT2 = pairs.ChainsOf(polygon, t2);
            const bool leftT1 = chainsT1 & KxDtmCrossingPairs::kLeftChain, leftT2 = chainsT2 & KxDtmCrossingPairs::kLeftChain;
            if ((leftT1 && (chainsT2 & KxDtmCrossingPairs::kRightChain)) ||
                (leftT2 && (chainsT1 & KxDtmCrossingPairs::kRightChain)))
                continue;
            if (!SwapEditedDiagonal(edits, polygon[l], polygon[r], undo))
                continue;
            SwapInLines(lines, polygon[l], polygon[r], t1, t2);
            pairs.Add(t1, t2);
            swapped = true;
            polygon[(leftT1 || leftT2) ? l : r] = 0;
        }
    }
}

// Deletes the crossing lines, zig-zagging from a towards b between the two chains.
int KxDtmCore::DeleteCrossingLines(const KxIntArray& polygon, std::int64_t k, LineEdits& edits)
{
    const std::int64_t n = polygon.GetSize();
    for (std::int64_t l = 1, r = n - 2; l < k && r > k;) {
        if (!EditedLine(edits, polygon[l], polygon[r]))
            return ShowError(1) == 1 ? 2 : 0;
        if (!DeleteEditedLine(edits, polygon[l], polygon[r]))
            return 0;
        if (l + 1 < k && EditedLine(edits, polygon[l + 1], polygon[r]))
            ++l;
        else
            --r;
    }
    return 1;
}

// Triangulates the crossing polygon by cutting ears; the last ear is the segment itself. Each entry's ear is
// judged once and again only when a cut gives the entry a new neighbour.
int KxDtmCore::CutEars(KxIntArray& polygon, std::int64_t k, LineEdits& edits)
{
    const double sign = AreaOfPolygon(&polygon) < 0.0 ? -1.0 : 1.0;
    std::vector<KxPoint> at = PolygonPositions(polygon, edits);
    std::vector<Ear> ears(at.size());
    for (std::size_t j = 1; j + 1 < at.size(); ++j)
        ears[j] = JudgeEar(at, j, sign);
    while (polygon.GetSize() >= 5) {
        const std::int64_t n = polygon.GetSize();
        const std::int64_t ear = n > 5 ? ChooseEar(ears, k) : 1;
        const std::int64_t second = n == 5 ? polygon[3] : 0;
        if (!AddEditedLine(edits, polygon[ear - 1], polygon[ear + 1], polygon[ear], second, 0))
            return 0;
        polygon.RemoveAt(ear);
        at.erase(at.begin() + ear);
        ears.erase(ears.begin() + ear);
        for (const std::int64_t j : {ear - 1, ear}) {
            if (j >= 1 && j + 1 < polygon.GetSize())
                ears[static_cast<std::size_t>(j)] = JudgeEar(at, static_cast<std::size_t>(j), sign);
        }
        if (ear < k)
            --k;
    }
    return 1;
}

// The entry is an ear when its triangle with its neighbours runs as the polygon does and is not too small.
KxDtmCore::Ear KxDtmCore::JudgeEar(const std::vector<KxPoint>& at, std::size_t j, double sign)
{
    if (sign * PlanArea(at[j - 1], at[j], at[j + 1]) <= kMinAreaDtmCoreForce)
        return {};
    return {true, 1.5 * TriangleQuality(at[j - 1], at[j], at[j + 1])};
}

// The ear of the best triangle on the chain from a to b, then on the chain from b back to a (the first of
// equals); without one, the first entry of the longer chain.
std::int64_t KxDtmCore::ChooseEar(const std::vector<Ear>& ears, std::int64_t k)
{
    const auto n = static_cast<std::int64_t>(ears.size());
    std::int64_t ear = -1;
    double quality = -1.0;
    const auto consider = [&](std::int64_t from, std::int64_t to) {
        for (std::int64_t j = from; j <= to; ++j) {
            const Ear& candidate = ears[static_cast<std::size_t>(j)];
            if (candidate.ear && candidate.quality > quality) {
                quality = candidate.quality;
                ear = j;
            }
        }
    };
    if (k - 1 >= 2)
        consider(1, k - 1);
    if (n - 2 - k >= 2)
        consider(k + 1, n - 2);
    if (ear < 0)
        ear = (k - 1 < n - k - 2) ? k + 1 : 1;
    return ear;
}

int KxDtmCore::TriangulateLine(std::int64_t a, std::int64_t b, KxUndoMemory* undo, int interactive,
                               int* bordersRemoved, KxFeedback& feedback)
{
    const FeedbackScope scope(*this, feedback);
    if (a == b || a <= 0 || b <= 0)
        return 0;
    TakeStorePositions();
    const int result = ForceLine(std::min(a, b), std::max(a, b), undo, interactive, bordersRemoved);
    m_nStoreCount = 0;
    return result;
}

// The walk reads positions the table has just named, through the store's records three reads from memory one after
// the other; the subset's positions side by side are one. They are taken again after a change of the store's
// coordinates only once the positions read through the records since come to a quarter of the points, so that a
// caller changing the store between single segments does not pay a copy of all positions for each. During a build
// Pt reads the build's own positions.
void KxDtmCore::TakeStorePositions()
{
    m_nStoreCount = 0;
    if (!m_pPoints || !m_buildPoints.empty())
        return;
    KxPointDtmSubset& subset = m_pPoints->DtmSubset();
    if (!subset.GetPlacePositions(&m_pStoreX, &m_pStoreY, 4 * m_nStoreReads >= subset.GetCount()))
        return;
    m_nStoreCount = static_cast<std::size_t>(subset.GetCount());
    m_nStoreReads = 0;
}

int KxDtmCore::ForceLine(std::int64_t c, std::int64_t d, KxUndoMemory* undo, int interactive, int* bordersRemoved)
{
    LineEdits edits;
    const int forced = ForceSegment(c, d, edits, undo, interactive, bordersRemoved);
    ApplyEdits(edits, undo);
    return ConcludeForcing(c, d, forced, forced == 1 && GetLineIndexAtRows(c, d) != 0, interactive);
}

int KxDtmCore::ConcludeForcing(std::int64_t c, std::int64_t d, int forced, bool built, int interactive)
{
    if (forced != 1)
        return forced == 2 ? 1 : 0;
    if (built)
        return 1;
    return ReportUnbuildable(c, d, interactive);
}

// Stage 1 and, when it does not reach the segment, stage 2; the edits they gather are left to be applied. 1 when the
// segment is then to be looked for in the net, 2 when a crossing line was missing and the user goes on, 0 failed.
int KxDtmCore::ForceSegment(std::int64_t c, std::int64_t d, LineEdits& edits, KxUndoMemory* undo, int interactive,
                            int* bordersRemoved)
{
    for (int stage = 1; stage <= 2; ++stage) {
        KxIntArray polygon;
        const std::int64_t n = CrossingPolygon(c, d, &polygon, edits);
        if (n < 0)
            return 0;
        if (n == 0)
            return 1;
        std::int64_t k = 1;
        while (k < n && polygon[k] != d)
            ++k;
        if (stage == 1 && PassesThroughPoint(polygon, k, edits))
            return 1;
        if (stage == 1) {
            if (!SwapTowardsSegment(polygon, k, edits, undo, interactive, bordersRemoved))
                return 0;
            const bool done = EditedLine(edits, c, d) != nullptr;
            kxw::Trace(done ? QStringLiteral("DtmCore.TriangulateLine: Stage1 successful for i1=%Id - i2=%Id")
                            : QStringLiteral("DtmCore.TriangulateLine: Stage1 failed     for i1=%Id - i2=%Id"),
                       c, d);
            if (done)
                return 1;
            continue;
        }
        if (HasRepeatedPoint(polygon)) {
            ApplyEdits(edits, undo);
            SwapUntilFree(c, d, polygon, undo);
            return 1;
        }
        return ReplaceCrossingLines(polygon, k, edits);
    }
    return 1;
}

// Stage 1: the rings in the way removed, then the crossing diagonals swapped. The swaps stay gathered for stage 2,
// whose polygon lies among the points of this one: its lookups through them find the rows a lookup in the table
// with the swaps applied would find while no key among these points is doubled in the table. Otherwise the swaps
// are applied here.
int KxDtmCore::SwapTowardsSegment(KxIntArray& polygon, std::int64_t k, LineEdits& edits, KxUndoMemory* undo,
                                  int interactive, int* bordersRemoved)
{
    std::int64_t words = 0;
    PolygonLines lines = LinesAmong(polygon, edits, &words);
    // Without a ring's word on any line among the polygon's points no crossing line belongs to a ring. Rings are
    // removed in the table, so the edits that earlier segments left pending go in first.
    if (words & (kOuterBorder | kHoleBorder)) {
        ApplyEdits(edits, undo);
        if (!RemoveRingsInTheWay(polygon, k, lines, edits, undo, interactive, bordersRemoved))
            return 0;
    }
    const bool doubled = std::adjacent_find(lines.begin(), lines.end()) != lines.end();
    RememberRows(lines, edits);
    SwapCrossingPairs(polygon, k, lines, edits, undo);
    if (doubled || edits.swappedInTable)
        ApplyEdits(edits, undo);
    return 1;
}

// True when a point of the crossing polygon lies on the segment between its ends, within the coordinate
// tolerance (or the pass tolerance set): the segment would run through that point, and forcing it would leave slivers
// that the ear cutting cannot close.
bool KxDtmCore::PassesThroughPoint(const KxIntArray& polygon, std::int64_t k, LineEdits& edits) const
{
    const KxPoint c = EditedPt(edits, polygon[0]), d = EditedPt(edits, polygon[k]);
    const double tol = m_passTolerance >= 0.0 ? m_passTolerance : GetCoordTolerance();
    const double length = c.DistTo(d);
    for (std::int64_t j = 1; j + 1 < polygon.GetSize(); ++j) {
        const auto [offset, station] = OffsetAndStation(c, d, EditedPt(edits, polygon[j]));
        if (j != k && std::fabs(offset) < tol && station > tol && station < length - tol)
            return true;
    }
    return false;
}

bool KxDtmCore::HasRepeatedPoint(const KxIntArray& polygon)
{
    std::vector<std::int64_t> points(polygon.GetData(), polygon.GetData() + polygon.GetSize() - 1);
    std::sort(points.begin(), points.end());
    return std::adjacent_find(points.begin(), points.end()) != points.end();
}

// 1 when the line p–q and the segment c–d cross at a point inside both.
bool KxDtmCore::CrossesSegment(std::int64_t p, std::int64_t q, std::int64_t c, std::int64_t d) const
{
    if (p == c || p == d || q == c || q == d)
        return false;
    return SegmentsCrossInside(ForcePt(p), ForcePt(q), ForcePt(c), ForcePt(d));
}

bool KxDtmCore::CrossesSegment(const KxIntArray& polygon, const std::vector<KxPoint>& at, std::int64_t l,
                               std::int64_t r, std::int64_t k)
{
    const std::int64_t p = polygon[l], q = polygon[r], c = polygon[0], d = polygon[k];
    if (p == c || p == d || q == c || q == d)
        return false;
    const auto position = [&](std::int64_t entry) { return at[static_cast<std::size_t>(entry)]; };
    return SegmentsCrossInside(position(l), position(r), position(0), position(k));
}

// The pair loops look up the sides of the diagonals they swap, lines among the polygon's points whose rows the
// search for those lines has just read.
void KxDtmCore::RememberRows(const PolygonLines& lines, LineEdits& edits) const
{
    for (const auto& [u, v] : lines) {
        const std::uint64_t key = LineEdits::RowKey(u, v);
        bool fresh = false;
        if (!key)
            continue;
        edits.LookedUp(key);
        std::int64_t& row = edits.rows.Enter(key, &fresh);
        if (fresh)
            row = GetLineIndexAtRows(u, v);
    }
}

// A point's position is read from the store once per forced segment, though both stages and their pair loops ask.
KxPoint KxDtmCore::EditedPt(LineEdits& edits, std::int64_t pointNumber) const
{
    if (m_pForcePositions || m_nStoreCount || pointNumber <= 0)
        return ForcePt(pointNumber);
    bool fresh = false;
    KxPoint& position = edits.positions.Enter(static_cast<std::uint64_t>(pointNumber), &fresh);
    if (fresh)
        position = ForcePt(pointNumber);
    return position;
}

// The positions of the polygon's entries (entries set to 0 get none), so that the pair loops read each once.
std::vector<KxPoint> KxDtmCore::PolygonPositions(const KxIntArray& polygon, LineEdits& edits) const
{
    std::vector<KxPoint> at;
    at.reserve(static_cast<std::size_t>(polygon.GetSize()));
    for (std::int64_t j = 0; j < polygon.GetSize(); ++j)
        at.push_back(polygon[j] > 0 ? EditedPt(edits, polygon[j]) : KxPoint());
    return at;
}

// Swaps crossing lines whose quadrilaterals are convex, the others waiting for a later turn. The lines that cross
// the segment are sides of the triangles it crosses, so they are found among the polygon's points, in table order.
void KxDtmCore::SwapUntilFree(std::int64_t c, std::int64_t d, const KxIntArray& polygon, KxUndoMemory* undo)
{
    ++m_nForceTableEdits;
    std::vector<std::pair<std::int64_t, std::int64_t>> queue;
    for (const std::pair<std::int64_t, std::int64_t>& line : LinesAmong(polygon)) {
        if (CrossesSegment(line.first, line.second, c, d))
            queue.push_back(line);
    }
    std::size_t budget = 100 * queue.size() + 100;
    for (std::size_t next = 0; next < queue.size() && budget > 0; ++next, --budget) {
        const auto [p, q] = queue[next];
        const std::int64_t index = GetLineIndex(p, q);
        if (!index)
            continue;
        const std::int64_t t1 = Line(index)[2], t2 = Line(index)[3];
        KxRect changed;
        if (!SwapDiagonal(index - 1, &changed, undo)) {
            queue.emplace_back(p, q);
            continue;
        }
        if (KeyStandsTwice(t1, t2))
            ++m_nForceDoubledKeys;
        if (CrossesSegment(t1, t2, c, d))
            queue.emplace_back(t1, t2);
    }
}

bool KxDtmCore::KeyStandsTwice(std::int64_t a, std::int64_t b) const
{
    const std::int64_t lo = std::min(a, b), hi = std::max(a, b);
    if (lo <= 0 || m_nLineCount <= 0)
        return false;
    const std::int64_t row = PlaceAtRows(lo, hi);
    const auto holds = [&](std::int64_t r) { return r <= m_nLineCount && Line(r)[0] == lo && Line(r)[1] == hi; };
    return holds(row) && holds(row + 1);
}

// The lines of the table between points of the polygon, sorted (a key twice when the table holds it twice), and
// the words of those lines or-ed together.
KxDtmCore::PolygonLines KxDtmCore::LinesAmong(const KxIntArray& polygon, std::int64_t* words) const
{
    static const LineEdits none;
    std::int64_t ignored = 0;
    return LinesAmong(polygon, none, words ? words : &ignored);
}

// The rows of each point that are not deleted, in table order, then the added lines among the points; sorted
// again when there are any (while lines wait, no key stands twice among the table's live rows and the added
// lines, so sorting gives the applied table's order).
KxDtmCore::PolygonLines KxDtmCore::LinesAmong(const KxIntArray& polygon, const LineEdits& edits,
                                              std::int64_t* words) const
{
    const std::vector<std::int64_t> points = DistinctPolygonPoints(polygon);
    PolygonLines lines;
    for (const std::int64_t u : points) {
        for (std::int64_t k = RememberedFirstRow(u); k <= m_nLineCount && Line(k)[0] == u; ++k) {
            if (!std::binary_search(points.begin(), points.end(), Line(k)[1]) || RowDeleted(edits, k))
                continue;
            lines.emplace_back(u, Line(k)[1]);
            *words |= Line(k)[4];
        }
    }
    const std::size_t rows = lines.size();
    const bool anyAdded = std::any_of(points.begin(), points.end(),
                                      [&](std::int64_t u) { return LineEdits::HasBit(edits.addedPoints, u); });
    for (std::size_t k = 0; anyAdded && k < edits.added.size(); ++k) {
        const std::array<std::int64_t, 5>& line = edits.added[k];
        if (!std::binary_search(points.begin(), points.end(), line[0]) ||
            !std::binary_search(points.begin(), points.end(), line[1]))
            continue;
        lines.emplace_back(line[0], line[1]);
        *words |= line[4];
    }
    if (lines.size() > rows)
        std::sort(lines.begin(), lines.end());
    return lines;
}

// SortedPlace(point, 0) for the sorted table, searched outwards from the guessed row (any row gives the same
// answer; a near one gives it sooner).
std::int64_t KxDtmCore::FirstRowOf(std::int64_t point, std::int64_t near) const
{
    const auto before = [&](std::int64_t row) { return Line(row)[0] < point; };
    std::int64_t lower = 1, upper = m_nLineCount + 1;   // the row sought lies in [lower, upper]
    const std::int64_t guess = std::clamp<std::int64_t>(near, 1, std::max<std::int64_t>(m_nLineCount, 1));
    std::int64_t step = 16;
    if (m_nLineCount > 0 && before(guess)) {
        for (lower = guess + 1; lower + step <= m_nLineCount && before(lower + step); step *= 2)
            lower += step + 1;
        upper = std::min(lower + step, m_nLineCount + 1);
    } else if (m_nLineCount > 0) {
        for (upper = guess; upper - step >= 1 && !before(upper - step); step *= 2)
            upper -= step;
        lower = std::max<std::int64_t>(upper - step, 1);
    }
    return FirstRowNotBefore(lower, upper, before);
}

// A remembered row holds while the row before it has a lower first point and the row itself none lower; otherwise
// rows have moved since, mostly by a few, so they are stepped over one by one for a while before the search starts
// from there (from the row a planar net of about three lines a point puts it at when the point was never looked up).
std::int64_t KxDtmCore::RememberedFirstRow(std::int64_t point) const
{
    if (m_nLineCount <= 0)
        return 1;
    const auto slot = static_cast<std::size_t>(point);
    if (slot >= m_firstRows.size()) {
        const auto points = static_cast<std::size_t>(m_pPoints ? m_pPoints->DtmSubset().GetCount() : 0);
        m_firstRows.resize(std::max(slot, points) + 1, 0);
    }
    std::int64_t row = m_firstRows[slot];
    const auto before = [&](std::int64_t r) { return r > 1 && Line(r - 1)[0] >= point; };
    const auto behind = [&](std::int64_t r) { return r <= m_nLineCount && Line(r)[0] < point; };
    if (row >= 1 && row <= m_nLineCount + 1) {
        for (int step = 0; step < kFirstRowSteps && before(row); ++step)
            --row;
        for (int step = 0; step < kFirstRowSteps && behind(row); ++step)
            ++row;
        if (!before(row) && !behind(row)) {
            m_firstRows[slot] = static_cast<std::uint32_t>(row);
            return row;
        }
    } else {
        const std::int64_t guess = std::clamp<std::int64_t>(3 * point, 1, m_nLineCount);
        row = guess + 3 * (point - Line(guess)[0]);
    }
    row = FirstRowOf(point, row);
    m_firstRows[slot] = row <= std::numeric_limits<std::uint32_t>::max() ? static_cast<std::uint32_t>(row) : 0;
    return row;
}

// The row where the key would stand; a key that stands twice is answered where the bisection lands.
std::int64_t KxDtmCore::GetLineIndexAtRows(std::int64_t a, std::int64_t b) const
{
    if (a <= 0 || b <= 0 || a == b || m_nLineCount <= 0)
        return 0;
    const std::int64_t lo = std::min(a, b), hi = std::max(a, b);
    const std::int64_t row = PlaceAtRows(lo, hi);
    const auto holds = [&](std::int64_t r) { return r <= m_nLineCount && Line(r)[0] == lo && Line(r)[1] == hi; };
    if (!holds(row))
        return 0;
    return holds(row + 1) ? GetLineIndex(lo, hi) : row;
}

// SortedPlace(lo, hi) from the row where lo's lines begin: the first few of them one by one, then in steps that
// double, then halving between the last two steps.
std::int64_t KxDtmCore::PlaceAtRows(std::int64_t lo, std::int64_t hi) const
{
    const auto before = [&](std::int64_t r) {
        const std::int64_t* line = Line(r);
        return line[0] < lo || (line[0] == lo && line[1] < hi);
    };
    std::int64_t lower = RememberedFirstRow(lo);
    for (int step = 0; step < kFirstRowSteps; ++step, ++lower) {
        if (lower > m_nLineCount || !before(lower))
            return lower;
    }
    std::int64_t upper = lower;
    for (std::int64_t step = kFirstRowSteps; upper <= m_nLineCount && before(upper); step *= 2) {
        lower = upper + 1;
        upper += step;
    }
    upper = std::min(upper, m_nLineCount + 1);
    return FirstRowNotBefore(lower, upper, before);
}

// The place of the key, the first row not before it, is searched outwards from the row near in steps that double,
// then by halving between the last two steps; a key that stands twice is answered as GetLineIndex answers it.
std::int64_t KxDtmCore::LineIndexNear(std::int64_t a, std::int64_t b, std::int64_t near) const
{
    if (a <= 0 || b <= 0 || a == b || m_nLineCount <= 0)
        return 0;
    if (near < 1 || near > m_nLineCount)
        return GetLineIndex(a, b);
    const std::int64_t lo = std::min(a, b), hi = std::max(a, b);
    const auto before = [&](std::int64_t row) {
        const std::int64_t* line = Line(row);
        return line[0] < lo || (line[0] == lo && line[1] < hi);
    };
    std::int64_t lower = 1, upper = m_nLineCount + 1; // the place lies in [lower, upper]
    std::int64_t step = 1;
    if (before(near)) {
        lower = near + 1;
        for (; near + step <= m_nLineCount && before(near + step); step *= 2)
            lower = near + step + 1;
        upper = std::min(near + step, m_nLineCount + 1);
    } else {
        upper = near;
        for (; near - step >= 1 && !before(near - step); step *= 2)
            upper = near - step;
        lower = std::max<std::int64_t>(near - step + 1, 1);
    }
    const std::int64_t place = FirstRowNotBefore(lower, upper, before);
    const auto holds = [&](std::int64_t r) { return r <= m_nLineCount && Line(r)[0] == lo && Line(r)[1] == hi; };
    if (!holds(place))
        return 0;
    return holds(place + 1) ? GetLineIndex(lo, hi) : place;
}

bool KxDtmCore::HasLine(const PolygonLines& lines, std::int64_t a, std::int64_t b)
{
    return std::binary_search(lines.begin(), lines.end(), std::make_pair(std::min(a, b), std::max(a, b)));
}

void KxDtmCore::SwapInLines(PolygonLines& lines, std::int64_t a, std::int64_t b, std::int64_t c, std::int64_t d)
{
    const std::pair<std::int64_t, std::int64_t> from(std::min(a, b), std::max(a, b)), to(std::min(c, d), std::max(c, d));
    const auto old = std::lower_bound(lines.begin(), lines.end(), from);
    if (old != lines.end() && *old == from)
        lines.erase(old);
    lines.insert(std::lower_bound(lines.begin(), lines.end(), to), to);
}

int KxDtmCore::ReportUnbuildable(std::int64_t c, std::int64_t d, int interactive)
{
    char16_t nameC[17] = {};
    char16_t nameD[17] = {};
    GetPointName(c - 1, nameC);
    GetPointName(d - 1, nameD);
    const QString text = kxdtmcore::Text(7154);
    const QString first = StrLeft(nameC, 16).trimmed();
    const QString second = StrLeft(nameD, 16).trimmed();
    if (interactive)
        return Feedback().Ask(QStringLiteral("DtmCore"), 7150, 1095, 10, text, first, second) == 1 ? 1 : 0;
    KxReports* reports = m_services.GetReports(1);
    if (reports)
        reports->WriteError(1, QStringLiteral("DtmCore"), kxw::Format(text.section(u'|', 0, 0), first, second));
    return 1;
}

// ---- Polyline checks -----------------------------------------------------------------------------

// A pair is listed when segment i meets an earlier, not neighbouring segment j at a point other than
// its own start or end; the result is the first such i (2 or more).
std::int64_t KxDtmCore::CheckLineCross(const std::int64_t* points, std::int64_t count,
                                       std::vector<std::int64_t>* pairs)
{
    if (pairs)
        pairs->clear();
    std::int64_t first = 0;
    // Each point is looked up once, not once per pair.
    std::vector<KxPoint> at;
    at.reserve(static_cast<std::size_t>(std::max<std::int64_t>(count, 0)));
    for (std::int64_t k = 0; k < count; ++k)
        at.push_back(Pt(points[k]));
    for (std::int64_t i = 2; i + 1 < count; ++i) {
        const KxLine later(at[static_cast<std::size_t>(i)], at[static_cast<std::size_t>(i + 1)]);
        for (std::int64_t j = 0; j + 1 < i; ++j) {
            const KxPoint meet =
                later.Intersect(KxLine(at[static_cast<std::size_t>(j)], at[static_cast<std::size_t>(j + 1)]), 0, 0.0);
            if (!meet.Valid() || meet == later.Start() || meet == later.End())
                continue;
            first = first ? first : i;
            if (pairs)
                pairs->insert(pairs->end(), {i, j});
        }
    }
    return first;
}

int KxDtmCore::CheckLineReverseLegs(const std::int64_t* points, std::int64_t count, std::vector<std::int64_t>* positions)
{
    if (positions)
        positions->clear();
    int found = 0;
    for (std::int64_t i = 0; i + 2 < count; ++i) {
        if (points[i + 2] != points[i])
            continue;
        found = 1;
        if (positions)
            positions->push_back(i);
    }
    return found;
}

int KxDtmCore::CheckLineDoubledLegs(const std::int64_t* points, std::int64_t count, std::vector<std::int64_t>* pairs)
{
    if (pairs)
        pairs->clear();
    int found = 0;
    for (std::int64_t i = 0; i + 3 < count; ++i) {
        for (std::int64_t j = i + 2; j + 1 < count; ++j) {
            const bool same = (points[i] == points[j] && points[i + 1] == points[j + 1]) ||
                              (points[i] == points[j + 1] && points[i + 1] == points[j]);
            if (!same)
                continue;
            found = 1;
            if (pairs)
                pairs->insert(pairs->end(), {i, j});
        }
    }
    return found;
}
