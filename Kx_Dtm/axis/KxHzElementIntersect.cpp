// KxHzElement: intersections of two elements at offsets and the element's share of an area.
//
// Intersections: both offset lines are cut into pieces that turn at most 0.8 rad (NextSegment). A piece lies in
// the triangle of its two ends and the apex of its end tangents; pieces whose triangles overlap are halved until
// both are flat within 2e-5 m, and the crossing of the two chords is then moved onto the exact crossing of the
// two offset lines by Newton steps, so that a station on a curved element at an offset is the station of the
// exact point and not a chord parameter times the chord of the offset line.
//
// Areas: a fan of triangles from a reference point over points along the offset line, each step with the area of
// its circular segment, l³·k/12 for a piece of station length l and mean curvature k at offset 0; at offset d the
// offset line has the length l(1 − k·d) and the curvature k/(1 − k·d), so the segment has l³·k·(1 − k·d)²/12.

#include "axis/KxHzElement.h"

#include "app/KxReports.h"
#include "axis/KxHzCrossing.h"

#include <algorithm>
#include <cmath>

namespace kxhzintersect
{
/// Pair comparisons allowed for one pair of pieces: two offset lines that run together would halve for ever.
constexpr int kComparisonBudget = 20000;

/// The tangent triangle of a piece: its ends and the apex; flat pieces are tested by their chord alone.
struct PieceTriangle
{
    KxPoint a;
    KxPoint b;
    KxPoint apex;
    bool flat = false;
};

PieceTriangle ControlTriangle(const KxHzSegment& from, const KxHzSegment& to)
{
    PieceTriangle triangle{from.point, to.point, KxPoint(), false};
    const double cx = to.point.x - from.point.x, cy = to.point.y - from.point.y;
    const double chord = std::hypot(cx, cy);
    const KxPoint middle((from.point.x + to.point.x) / 2.0, (from.point.y + to.point.y) / 2.0);
    const double meanCurvature = (from.offsetCurvature + to.offsetCurvature) / 2.0;
    if (chord < 1e-12 || std::fabs(meanCurvature) * chord * chord / 4.0 <= 2e-5) {
        triangle.apex = middle;
        triangle.flat = true;
        return triangle;
    }
    // Angle between the end tangent and the chord.
    const double along = cx * to.tangent.x + cy * to.tangent.y;
    const double across = cx * to.tangent.y - cy * to.tangent.x;
    const double tangentOfAngle = along != 0.0 ? across / along : 1e300;
    if (std::fabs(tangentOfAngle) <= 1e-4) {
        triangle.apex = KxPoint(middle.x + tangentOfAngle * cy, middle.y - tangentOfAngle * cx);
        triangle.flat = true;
        return triangle;
    }
    const double det = from.tangent.x * to.tangent.y - from.tangent.y * to.tangent.x;
    if (std::fabs(det) < 1e-12) {
        triangle.apex = middle;
        triangle.flat = true;
        return triangle;
    }
    const double t = (cx * to.tangent.y - cy * to.tangent.x) / det;
    triangle.apex = KxPoint(from.point.x + t * from.tangent.x, from.point.y + t * from.tangent.y);
    return triangle;
}

/// 1 when the two tangent triangles (chords alone for flat pieces) touch.
int TrianglesOverlap(const PieceTriangle& p, const PieceTriangle& q)
{
    const KxPoint pe[3][2] = {{p.a, p.b}, {p.a, p.apex}, {p.b, p.apex}};
    const KxPoint qe[3][2] = {{q.a, q.b}, {q.a, q.apex}, {q.b, q.apex}};
    const int pn = p.flat ? 1 : 3, qn = q.flat ? 1 : 3;
    double tp, tq;
    for (int i = 0; i < pn; ++i)
        for (int j = 0; j < qn; ++j)
            if (KxHzCrossing::CrossEdges(pe[i][0], pe[i][1], qe[j][0], qe[j][1], tp, tq)) return 1;
    if (!q.flat)
        for (const KxPoint& corner : {p.a, p.b})
            if (KxHzElement::IsInTriangle(corner, q.a, q.b, q.apex)) return 1;
    if (!p.flat)
        for (const KxPoint& corner : {q.a, q.b})
            if (KxHzElement::IsInTriangle(corner, p.a, p.b, p.apex)) return 1;
    return 0;
}

/// The walk over pairs of pieces of two elements.
struct IntersectionWalk
{
    const KxHzElement& first;
    const KxHzElement& second;
    double firstOffset;
    double secondOffset;
    std::vector<double>& stations;
    std::vector<double>& otherStations;
    int budget = kComparisonBudget;

    /// Newton steps from the estimate onto the exact crossing of the two offset lines (KxHzCrossing::Refine).
    void Refine(double& sa, double& sb, double reach) const
    {
        KxHzCrossing::Refine(first, firstOffset, second, secondOffset, sa, sb, reach);
    }

    void Add(double sa, double sb)
    {
        for (std::size_t i = 0; i < stations.size(); ++i)
            if (std::fabs(stations[i] - sa) < 1e-4 && std::fabs(otherStations[i] - sb) < 1e-4) return;
        stations.push_back(sa);
        otherStations.push_back(sb);
    }

    void Compare(const KxHzSegment& a0, const KxHzSegment& a1, const KxHzSegment& b0, const KxHzSegment& b1)
    {
        if (--budget < 0) return;
        PieceTriangle p = ControlTriangle(a0, a1);
        PieceTriangle q = ControlTriangle(b0, b1);
        p.flat = p.flat || a1.station - a0.station < 1e-6;
        q.flat = q.flat || b1.station - b0.station < 1e-6;
        if (!TrianglesOverlap(p, q)) return;
        if (p.flat && q.flat) {
            double tp, tq;
            if (!KxHzCrossing::CrossEdges(p.a, p.b, q.a, q.b, tp, tq)) return;
            double sa = a0.station + tp * (a1.station - a0.station);
            double sb = b0.station + tq * (b1.station - b0.station);
            Refine(sa, sb, a1.station - a0.station + b1.station - b0.station + 0.01);
            Add(sa, sb);
            return;
        }
        if (p.flat) {
            KxHzSegment bm;
            if (second.MakeSegment((b0.station + b1.station) / 2.0, secondOffset, bm) < kHzAfter) return;
            Compare(a0, a1, b0, bm);
            Compare(a0, a1, bm, b1);
            return;
        }
        KxHzSegment am;
        if (first.MakeSegment((a0.station + a1.station) / 2.0, firstOffset, am) < kHzAfter) return;
        if (q.flat) {
            Compare(a0, am, b0, b1);
            Compare(am, a1, b0, b1);
            return;
        }
        KxHzSegment bm;
        if (second.MakeSegment((b0.station + b1.station) / 2.0, secondOffset, bm) < kHzAfter) return;
        Compare(a0, am, b0, bm);
        Compare(a0, am, bm, b1);
        Compare(am, a1, b0, bm);
        Compare(am, a1, bm, b1);
    }
};

/// The one piece of a straight at the offset (its chord from s1 to s2, as CollectPieces gives it without
/// extensions); false when CollectPieces gives fewer than two pieces.
bool StraightPiece(const KxHzElement& element, double offset, KxHzSegment& from, KxHzSegment& to)
{
    if (element.MakeSegment(element.GetStartStation(), offset, from) < kHzAfter) return false;
    if (std::fabs(element.GetEndStation() - from.station) < 0.001) return false;
    return element.MakeSegment(element.GetEndStation(), offset, to) >= kHzAfter;
}

/// Two straights without extensions: one flat piece each, so the pair comparison of the walk comes down to the
/// crossing of their chords, refined as there.
void IntersectStraights(IntersectionWalk& walk)
{
    KxHzSegment a0, a1, b0, b1;
    if (!walk.first.GetStraightChord(walk.firstOffset, a0, a1) ||
        !walk.second.GetStraightChord(walk.secondOffset, b0, b1))
        return;
    double tp, tq;
    if (!KxHzCrossing::CrossEdges(a0.point, a1.point, b0.point, b1.point, tp, tq)) return;
    double sa = a0.station + tp * (a1.station - a0.station);
    double sb = b0.station + tq * (b1.station - b0.station);
    walk.Refine(sa, sb, a1.station - a0.station + b1.station - b0.station + 0.01);
    walk.Add(sa, sb);
}

/// The pieces of an element at the offset from s1 − |extendBefore| to s2 + |extendAfter|; false on an error.
bool CollectPieces(const KxHzElement& element, double offset, double extendBefore, double extendAfter,
                   std::vector<KxHzSegment>& pieces)
{
    KxHzSegment from;
    if (element.MakeSegment(element.GetStartStation() - std::fabs(extendBefore), offset, from) < kHzAfter) return false;
    pieces.push_back(from);
    for (;;) {
        KxHzSegment to;
        const int result = element.NextSegment(offset, extendAfter, pieces.back(), to);
        if (result == 0) return true;
        if (result < 0) return false;
        pieces.push_back(to);
    }
}
} // namespace kxhzintersect

bool KxHzElement::GetStraightChord(double offset, KxHzSegment& from, KxHzSegment& to) const
{
    if (m_chordState == 0 || m_chordOffset != offset) {
        m_chordState = kxhzintersect::StraightPiece(*this, offset, m_chord[0], m_chord[1]) ? 1 : -1;
        m_chordOffset = offset;
    }
    from = m_chord[0];
    to = m_chord[1];
    return m_chordState == 1;
}

int KxHzElement::MakeSegment(double s, double d, KxHzSegment& segment) const
{
    double k = 0.0;
    const int result = GetPosition(s, d, segment.point, segment.tangent, &k);
    segment.curvature = k;
    const double shrink = 1.0 - k * d;
    segment.offsetCurvature = std::fabs(shrink) > 1e-12 ? k / shrink : 1e12;
    segment.station = s;
    segment.offset = d;
    return result;
}

int KxHzElement::NextSegment(double offset, double extendAfter, const KxHzSegment& segStart, KxHzSegment& segEnd) const
{
    const double current = segStart.station;
    const double last = m_s2 + std::fabs(extendAfter);
    if (std::fabs(last - current) < 0.001) return 0;
    double end = m_s2;
    if (current < m_s1 - 0.001) {
        end = m_s1;
    } else if (current > m_s2 - 0.001) {
        end = last;
    } else {
        const double kc = segStart.curvature;
        double kEnd = m_k2;
        if (std::fabs(m_k2 - kc) > 1e-9 && m_k2 * kc < -1e-9) {
            // A zero of the curvature closer than 1 mm is the one just passed: the piece runs on to s2.
            const double zero = current + (m_s2 - current) * kc / (kc - m_k2);
            if (zero - current >= 0.001) {
                end = zero;
                kEnd = 0.0;
            }
        }
        double mean = (kc + kEnd) / 2.0;
        while (std::fabs((end - current) * mean) > 0.8) {
            end = (current + end) / 2.0;
            mean = (mean + kc) / 2.0;
        }
    }
    const int result = MakeSegment(end, offset, segEnd);
    return result < kHzAfter ? result : 1;
}

std::int64_t KxHzElement::Intersect(const KxHzElement& other, double offset, double extendBefore, double extendAfter,
                                    double otherOffset, double otherExtendBefore, double otherExtendAfter,
                                    std::vector<double>& stations, std::vector<double>& otherStations) const
{
    using namespace kxhzintersect;
    IntersectionWalk walk{*this, other, offset, otherOffset, stations, otherStations};
    if (IsStraight() && other.IsStraight() && extendBefore == 0.0 && extendAfter == 0.0 && otherExtendBefore == 0.0 &&
        otherExtendAfter == 0.0) {
        IntersectStraights(walk);
        return static_cast<std::int64_t>(stations.size());
    }
    std::vector<KxHzSegment> mine, theirs;
    CollectPieces(*this, offset, extendBefore, extendAfter, mine);
    CollectPieces(other, otherOffset, otherExtendBefore, otherExtendAfter, theirs);
    for (std::size_t i = 0; i + 1 < mine.size(); ++i) {
        for (std::size_t j = 0; j + 1 < theirs.size(); ++j) {
            walk.budget = kComparisonBudget;
            walk.Compare(mine[i], mine[i + 1], theirs[j], theirs[j + 1]);
        }
    }
    return static_cast<std::int64_t>(stations.size());
}

double KxHzElement::TriangleArea(const KxPoint& a, const KxPoint& b, const KxPoint& c)
{
    return (a.x * (c.y - b.y) + b.x * (a.y - c.y) + c.x * (b.y - a.y)) / 2.0;
}

int KxHzElement::IsInTriangle(const KxPoint& p, const KxPoint& a, const KxPoint& b, const KxPoint& c)
{
    const double whole = TriangleArea(a, b, c);
    if (whole == 0.0) return 0;
    const double sign = whole > 0.0 ? 1.0 : -1.0;
    return sign * TriangleArea(p, b, c) >= 0.0 && sign * TriangleArea(a, p, c) >= 0.0 &&
                   sign * TriangleArea(a, b, p) >= 0.0
               ? 1
               : 0;
}

double KxHzElement::AddAreaPart(const KxPoint& reference, double offset, KxPoint& lastPoint, KxHzAreaSums& sums,
                                KxReports* reports) const
{
    KxPoint current, tangent;
    double kc = 0.0;
    GetPosition(m_s1, offset, current, tangent, &kc);
    if (reports) {
        reports->SetListValue(QStringLiteral("STATION"), m_s1);
        reports->SetListValue(QStringLiteral("EAST"), current.x);
        reports->SetListValue(QStringLiteral("NORTH"), current.y);
        reports->SetListValue(QStringLiteral("$ELEMENT"), GetTypeText());
        reports->SetListValue(QStringLiteral("DISTANCE"), m_s2 - m_s1);
    }
    const auto addShare = [&](const KxPoint& from, const KxPoint& to, double extra) {
        const double v = TriangleArea(reference, from, to) + extra;
        sums.momentX += v * (reference.x + from.x + to.x) / 3.0;
        sums.momentY += v * (reference.y + from.y + to.y) / 3.0;
        return v;
    };
    sums.length += lastPoint.DistTo(current);
    double area = addShare(lastPoint, current, 0.0);
    const double length = m_s2 - m_s1;
    double c = m_s1;
    while (c < m_s2) {
        double step = m_s2;
        KxPoint next;
        double kn = 0.0;
        for (;;) {
            GetPosition(step, offset, next, tangent, &kn);
            const double turn = (step - c) * (kc + kn) / 2.0;
            if (std::fabs(turn * turn * turn * (length * (step - c) / 120.0)) <= 1e-4 || step - c < 0.001) break;
            step = (c + step) / 2.0;
        }
        const double l = step - c;
        const double mean = (kc + kn) / 2.0;
        const double shrink = 1.0 - mean * offset;
        area += addShare(current, next, l * l * l * 2.0 * mean * shrink * shrink / 24.0);
        sums.length += l * shrink;
        current = next;
        kc = kn;
        c = step;
    }
    lastPoint = current;
    return area;
}
