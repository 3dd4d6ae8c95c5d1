// KxJoinArcSolver: centre, radius and arc of the tangent arc joining two lines.

#include "linecons/KxJoinArcSolver.h"

#include "api/KxProject.h"
#include "geometry/KxLine.h"
#include "linecons/KxCutLines.h"
#include "linecons/KxLineDefReduction.h"
#include "linecons/KxTrimLegs.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <algorithm>
#include <cmath>

namespace kxjoinarcsolver
{
constexpr double kGonPerRad = 63.66197723;
/// A rough position farther than this from every candidate centre finds nothing (m).
constexpr double kSearchRadius = 1000.0;
/// Radii and offsets that agree within this are equal (m).
constexpr double kRadiusTolerance = 0.001;
constexpr int kMaxPasses = 100;
/// Unit of KxPoint's angles: gon.
constexpr unsigned kGon = 2;

/// The leg of the line nearest to the position (a two-vertex line: an arc carries its radius on the end vertex)
/// with the position's signed offset from it.
struct Referred
{
    // Vertex 0 is the start and vertex 1 the end in the direction of the line; the sign of the
    // offset depends on that order.
    KxTrimSolution::Line leg;
    double offset = 0.0;

    bool IsArc() const { return leg.vertices[1].radius != 0.0; }
    KxLine Segment() const
    {
        return KxLine(leg.vertices[0].x, leg.vertices[0].y, leg.vertices[1].x, leg.vertices[1].y);
    }
};

bool HasArcs(const std::vector<KxJoinArcSolver::LegArc>& arcs)
{
    return std::any_of(arcs.begin(), arcs.end(), [](const KxJoinArcSolver::LegArc& a) { return a.radius != 0.0; });
}

/// The line with the arcs of its segments (a closed line ends on its start vertex again).
KxTrimSolution::Line LegsOf(const KxLineDefLine& line, const std::vector<KxJoinArcSolver::LegArc>& arcs)
{
    KxTrimSolution::Line legs;
    for (const KxLineDefLine::Vertex& v : line.Vertices())
        legs.vertices.push_back({v.x, v.y, KxTrimSolution::kNoValue, v.point});
    // The start vertex is appended as a copy so that the closing segment gets an end vertex to
    // carry its radius: four vertices become five, with four legs.
    if (line.IsClosed() && !legs.vertices.empty()) legs.vertices.push_back(legs.vertices.front());
    // Segment k runs from vertex k to k + 1, so its arc goes to vertex k + 1. Segments beyond the
    // end of arcs stay straight.
    for (std::size_t k = 0; k + 1 < legs.vertices.size() && k < arcs.size(); ++k) {
        legs.vertices[k + 1].radius = arcs[k].radius;
        legs.vertices[k + 1].longArc = arcs[k].longArc;
    }
    return legs;
}

// Cuts leg k out as a line of its own. The radius on its first vertex belongs to the leg before it
// and is cleared, so that only the end vertex tells whether this leg is an arc.
KxTrimSolution::Line LegOf(const KxTrimSolution::Line& legs, std::size_t k)
{
    KxTrimSolution::Line leg;
    leg.vertices = {legs.vertices[k], legs.vertices[k + 1]};
    leg.vertices[0].radius = 0.0;
    leg.vertices[0].longArc = false;
    return leg;
}

// Finds the leg nearest to the position. One arc anywhere in the line sends the whole line through
// KxTrimLegs; a line without arcs is measured by its own Refer. Both ways give the same two-vertex
// form, so FindCentre need not know which was taken.
std::optional<Referred> ReferTo(const KxLineDefLine& line, const std::vector<KxJoinArcSolver::LegArc>& arcs, double x,
                                double y)
{
    if (HasArcs(arcs)) {
        const KxTrimSolution::Line legs = LegsOf(line, arcs);
        const std::optional<KxTrimLegs::Referred> foot = KxTrimLegs(legs).Refer(x, y, !line.IsClosed());
        if (!foot) return std::nullopt;
        return Referred{LegOf(legs, foot->leg), foot->offset};
    }
    const std::optional<KxLineDefLine::Foot> foot = line.Refer(x, y);
    if (!foot) return std::nullopt;
    const KxLineDefLine::Vertex& a = line.SegmentStart(foot->segment);
    const KxLineDefLine::Vertex& b = line.SegmentEnd(foot->segment);
    Referred referred;
    referred.leg.vertices = {{a.x, a.y, KxTrimSolution::kNoValue, a.point},
                             {b.x, b.y, KxTrimSolution::kNoValue, b.point}};
    referred.offset = foot->offset;
    return referred;
}

/// The segment shifted sideways by d (right positive).
KxLine Shifted(const KxLine& segment, double d)
{
    const KxPoint start = segment.CalcPoint(d, 0.0);
    const KxPoint end = segment.CalcPoint(d, segment.Length());
    return KxLine(start, end);
}

/// The leg's parallel at d (right positive): an arc's is the concentric arc; the leg itself when none can be formed.
KxTrimSolution::Line ShiftedLeg(const Referred& referred, double d)
{
    KxTrimSolution::Line leg = referred.leg;
    if (!referred.IsArc()) {
        const KxLine shifted = Shifted(referred.Segment(), d);
        leg.vertices[0].x = shifted.Start().x;
        leg.vertices[0].y = shifted.Start().y;
        leg.vertices[1].x = shifted.End().x;
        leg.vertices[1].y = shifted.End().y;
        return leg;
    }
    const KxTrimLegs::Leg arc = KxTrimLegs(leg).Legs().front();
    // A positive sweep turns anticlockwise, so right of the direction is away from the centre and
    // the radius grows; clockwise, right is towards the centre and it shrinks. With radius 50 and
    // d = 10 the parallels have radius 60 and 40.
    const double radius = arc.sweep >= 0.0 ? arc.radius + d : arc.radius - d;
    // A shift up to or past the centre leaves no concentric arc.
    if (radius <= 1e-9) return leg;
    const double end = arc.start + arc.sweep;
    leg.vertices[0].x = arc.cx + radius * std::cos(arc.start);
    leg.vertices[0].y = arc.cy + radius * std::sin(arc.start);
    leg.vertices[1].x = arc.cx + radius * std::cos(end);
    leg.vertices[1].y = arc.cy + radius * std::sin(end);
    // The computed radius is a plain size; the sign of the old one is put back to keep the sense
    // of turning.
    leg.vertices[1].radius = std::copysign(radius, leg.vertices[1].radius);
    return leg;
}

/// The foot of the position on the segment's unbounded line and the signed offset.
KxPoint FootOn(const KxLine& segment, const KxPoint& position, double* offset)
{
    // In the segment's frame x is the offset to the side and y the distance along it, so the foot
    // is the point with the same y and x = 0.
    const KxPoint frame = segment.OffsetPoint(position, 1);
    *offset = frame.x;
    return segment.CalcPoint(0.0, frame.y);
}

/// The foot on the leg (an arc: radial, beyond its ends on its tangents) and the signed offset.
KxPoint FootOnLeg(const Referred& referred, const KxPoint& position, double* offset)
{
    if (!referred.IsArc()) return FootOn(referred.Segment(), position, offset);
    const std::optional<KxTrimLegs::Referred> foot = KxTrimLegs(referred.leg).Refer(position.x, position.y, true);
    *offset = foot ? foot->offset : 0.0;
    // Without a foot an unset point is returned, which FindCentre recognises by Valid.
    return foot ? KxPoint(foot->x, foot->y) : KxPoint();
}

/// The crossings of the two legs' parallels, both prolonged along their tangents.
std::vector<KxPoint> CrossingsOf(const KxTrimSolution::Line& a, const KxTrimSolution::Line& b)
{
    std::vector<KxPoint> found;
    for (const KxTrimSolution::Crossing& c : KxTrimLegs::Intersect(KxTrimLegs(a), true, KxTrimLegs(b), true))
        found.emplace_back(c.x, c.y);
    return found;
}

// Heights are interpolated along a line only when every vertex has one.
bool FullHeights(const KxLineDefLine& line)
{
    return line.HeightCount() == int(line.Vertices().size());
}
} // namespace kxjoinarcsolver

const QString KxJoinArcSolver::kModule = QStringLiteral("LineDlg");

double KxJoinArcSolver::RadiusNumber() const
{
    return GetDouble(m_radiusText);
}

void KxJoinArcSolver::ClearCentre()
{
    m_centre = KxPoint();
    m_start = KxPoint();
    m_end = KxPoint();
}

// Takes the leg of each line nearest to the position and the mean r of the two distances, shifts
// both legs by r to the side on which the position lies, and intersects these parallels: their
// crossing is equally far from both legs. Offsets of 4 and -6 give r = 5 and the shifts 5 and -5.
// Thus the rough position decides the side and the approximate radius, and the crossing makes it
// exact.
int KxJoinArcSolver::FindCentre(double x, double y)
{
    using namespace kxjoinarcsolver;
    if (!m_line1 || !m_line2) return 0;
    const std::optional<Referred> g1 = ReferTo(*m_line1, m_arcs1, x, y), g2 = ReferTo(*m_line2, m_arcs2, x, y);
    if (!g1 || !g2) return 0;
    const double r = (std::abs(g1->offset) + std::abs(g2->offset)) / 2.0;
    const double d1 = g1->offset < 0.0 ? -r : r, d2 = g2->offset < 0.0 ? -r : r;
    std::vector<KxPoint> candidates;
    if (!g1->IsArc() && !g2->IsArc()) {
        // Two straight legs have at most one crossing; parallel ones give no valid point and so no
        // candidate.
        const KxPoint q = Shifted(g1->Segment(), d1).Intersect(Shifted(g2->Segment(), d2), 3u, 3u);
        if (q.Valid()) candidates.push_back(q);
    } else {
        // With an arc involved the parallels can cross more than once, so all crossings are tested
        // below.
        candidates = CrossingsOf(ShiftedLeg(*g1, d1), ShiftedLeg(*g2, d2));
    }
    std::optional<double> best;
    for (const KxPoint& q : candidates) {
        double q1 = 0.0, q2 = 0.0;
        const KxPoint f1 = FootOnLeg(*g1, q, &q1), f2 = FootOnLeg(*g2, q, &q2);
        if (!f1.Valid() || !f2.Valid()) continue;
        // Prolonged legs can also cross where the distances differ, so both feet are measured
        // again. Feet that coincide are refused because the arc would have no chord.
        if (std::abs(std::abs(q1) - std::abs(q2)) >= kRadiusTolerance || f1.DistTo(f2) <= 1e-4) continue;
        const double distance = q.DistTo(x, y);
        // The first candidate must lie within the search radius, each further one nearer than the
        // best so far. The members are written only after all tests, so a failed search keeps the
        // previous centre.
        if (distance >= (best ? *best : kSearchRadius)) continue;
        best = distance;
        m_centre = q;
        m_start = f1;
        m_end = f2;
    }
    return best ? 1 : 0;
}

double KxJoinArcSolver::CentreRadius() const
{
    if (!HasCentre() || !m_line1) return 0.0;
    if (kxjoinarcsolver::HasArcs(m_arcs1)) {
        const std::optional<KxTrimLegs::Referred> foot =
            KxTrimLegs(kxjoinarcsolver::LegsOf(*m_line1, m_arcs1)).Refer(m_centre.x, m_centre.y, !m_line1->IsClosed());
        return foot ? foot->offset : 0.0;
    }
    const std::optional<KxLineDefLine::Foot> foot = m_line1->Refer(m_centre.x, m_centre.y);
    return foot ? foot->offset : 0.0;
}

// Works in two steps: the polyline's entries are turned into a list of arc legs with their end
// points, then the segments of the line look up their arc there. The result has one element per
// segment, straight where nothing matches.
std::vector<KxJoinArcSolver::LegArc> KxJoinArcSolver::ArcsOf(const KxProject& project, std::int64_t polyline,
                                                             const KxLineDefLine& line)
{
    struct Leg
    {
        std::int64_t from, to;
        LegArc arc;
    };
    std::vector<LegArc> arcs(std::size_t(line.SegmentCount()));
    if (polyline < 0 || polyline >= project.GetLineCount(0)) return arcs;
    std::vector<std::int64_t> entries;
    std::vector<double> radii;
    project.GetLineEntries(polyline, entries, radii);
    std::vector<Leg> legs;
    std::int64_t previous = -1, marker = 0;
    std::size_t radius = 0;
    for (const std::int64_t entry : entries) {
        // A marker stands before the end point of an arc leg, -2 for the longer arc. Entries 4,
        // -1, 7, 9 with the radius 25 give an arc from 4 to 7 and a straight leg from 7 to 9.
        if (entry == -1 || entry == -2) {
            marker = entry;
            continue;
        }
        if (entry < 0) continue;
        if (marker && previous >= 0 && radius < radii.size())
            legs.push_back({previous, entry, {radii[radius], marker == -2}});
        // Each marked point uses up one radius even when no leg was formed, so that the following
        // arcs keep their own radii.
        if (marker) ++radius;
        marker = 0;
        previous = entry;
    }
    std::size_t next = 0;
    for (int s = 0; s < line.SegmentCount() && next < legs.size(); ++s) {
        const std::int64_t from = line.SegmentStart(s).point, to = line.SegmentEnd(s).point;
        // The search goes on behind the last match, so when a polyline runs through the same pair
        // of points twice, the second segment gets the second arc. A segment without a match
        // leaves next where it was.
        for (std::size_t k = next; k < legs.size(); ++k)
            if (legs[k].from == from && legs[k].to == to) {
                arcs[std::size_t(s)] = legs[k].arc;
                next = k + 1;
                break;
            }
    }
    return arcs;
}

double KxJoinArcSolver::RadiusNear(double x, double y)
{
    return FindCentre(x, y) ? CentreRadius() : 0.0;
}

// Each pass tries a position 1 m to the right of the chord, takes the change g of the radius as
// the slope per metre, and moves the centre by b = (wanted - a) / g metres. From radius 20, with
// 20.5 after the trial, a wanted 30 gives g = 0.5 and b = 20. FindCentre puts each position back
// onto an exact centre, so the passes correct what the straight slope misses.
int KxJoinArcSolver::SetRadius(double wanted, bool warn)
{
    using namespace kxjoinarcsolver;
    if (!HasCentre()) return 0;
    // FindCentre overwrites these three in every pass; the copies restore the state when the
    // radius is not reached.
    const KxPoint keptCentre = m_centre, keptStart = m_start, keptEnd = m_end;
    double a = RadiusNumber();
    if (m_reduce) {
        // The iteration measures radii in coordinates, so both values are converted from the
        // horizon first. This happens before the centre moves, because the conversion depends on
        // the centre's position.
        wanted = ReduceRadius(wanted, 1);
        a = ReduceRadius(a, 1);
    }
    double b = 1.0;
    int result = 1;
    for (int pass = 0; result == 1;) {
        const double chordX = m_end.x - m_start.x, chordY = m_end.y - m_start.y;
        const double length = std::hypot(chordX, chordY);
        // Without a chord there is no direction to move in; the pass limit ends an iteration that
        // does not settle.
        if (length <= kRadiusTolerance || pass >= kMaxPasses) {
            result = 0;
            break;
        }
        // The chord turned by a right angle clockwise, with length 1: a chord to the north (0, 1)
        // gives (1, 0), east.
        const KxPoint right(chordY / length, -chordX / length);
        const KxPoint centre = m_centre;
        if (FindCentre(centre.x + right.x, centre.y + right.y)) {
            const double g = CentreRadius() - a;
            // A radius that hardly changes gives no usable slope, and the division would throw the
            // centre far away.
            if (std::abs(g) > kRadiusTolerance) {
                b = (wanted - a) / g;
                result = FindCentre(centre.x + b * right.x, centre.y + b * right.y);
            }
        }
        a = CentreRadius();
        ++pass;
        // A step this small means the centre has settled; whether it settled at the wanted radius
        // is tested after the loop.
        if (std::abs(b) <= 1e-4) break;
    }
    if (result == 1 && std::abs(wanted - a) <= kRadiusTolerance) return 1;
    if (warn) m_feedback->Ask(kModule, kHelpId, 1085, 0, kRadiusNotReached);
    m_centre = keptCentre;
    m_start = keptStart;
    m_end = keptEnd;
    return 0;
}

double KxJoinArcSolver::BearingAlong(const KxPoint& from, const KxLineDefLine::Vertex& towards,
                                     const KxLineDefLine::Vertex& other)
{
    if (from.DistTo(towards.x, towards.y) >= 1e-7)
        return from.BearingTo(towards.x, towards.y, kxjoinarcsolver::kGon, 1);
    // The crossing lies on the vertex itself: the direction towards it is the one away from the segment's other end.
    return std::fmod(from.BearingTo(other.x, other.y, kxjoinarcsolver::kGon, 1) + 200.0, 400.0);
}

double KxJoinArcSolver::GuessCentre()
{
    using namespace kxjoinarcsolver;
    if (!m_line1 || !m_line2) return 0.0;
    const double length1 = m_line1->Length(), length2 = m_line2->Length();
    const std::vector<KxCutLines::Cut> cuts = KxCutLines::Intersect(*m_line1, *m_line2, 0.0);
    if (cuts.empty()) return 0.0;
    const KxCutLines::Cut* nearest = &cuts.front();
    for (const KxCutLines::Cut& cut : cuts)
        if (std::abs(cut.station1 - length1) < std::abs(nearest->station1 - length1)) nearest = &cut;
    const KxPoint p(nearest->x, nearest->y);
    const double d = nearest->station1, e = nearest->station2;
    const std::optional<KxLineDefLine::Foot> on1 = m_line1->Refer(p.x, p.y), on2 = m_line2->Refer(p.x, p.y);
    if (!on1 || !on2) return 0.0;

    const KxLineDefLine::Vertex& s = m_line1->SegmentStart(on1->segment);
    const KxLineDefLine::Vertex& t = m_line1->SegmentEnd(on1->segment);
    double c = d < length1 ? BearingAlong(p, s, t) : BearingAlong(p, t, s);
    if (d < 0.0) c += 200.0;
    AdaptCyclically(200.0, &c, 400.0, 0.0);

    const KxLineDefLine::Vertex& s2 = m_line2->SegmentStart(on2->segment);
    const KxLineDefLine::Vertex& t2 = m_line2->SegmentEnd(on2->segment);
    const std::optional<KxLineDefLine::Foot> fw = m_line1->Refer(s2.x, s2.y), fv = m_line1->Refer(t2.x, t2.y);
    const double w = fw ? fw->offset : 0.0, v = fv ? fv->offset : 0.0;
    const bool towardsStart = ((w < 0.0) != (v < 0.0)) && std::abs(w) > std::abs(v);
    const double bearingB = towardsStart ? BearingAlong(p, s2, t2) : BearingAlong(p, t2, s2);

    double tangent = 10.0;
    if (d - length1 >= 0.0)
        tangent = d - length1;
    else if (e - length2 > 0.0)
        tangent = e - length2;
    else if (e < 0.0)
        tangent = -e;
    const KxPoint touch = p.CalcPolar(tangent, c, kGon);
    double across = tangent * std::tan(std::abs(bearingB - c) / 2.0 / kGonPerRad);
    if (bearingB - c > 0.0) across = -across;
    // c - 100 points left, so a negative across goes to the right.
    const KxPoint guess = touch.CalcPolar(across, c - 100.0, kGon);
    // The iteration of a carried radius starts from the arc ends, so the guess is solved first.
    if (!FindCentre(guess.x, guess.y)) return 0.0;
    const double carried = RadiusNumber();
    if (carried != 0.0) {
        m_radiusText = QStringLiteral("0.00");
        SetRadius(carried, false);
    }
    return CentreRadius();
}

QString KxJoinArcSolver::ShowRadius(double x)
{
    // Solving again can move the centre and the arc ends, not just read them.
    if (std::abs(x) < 1e-8) x = HasCentre() ? RadiusNear(m_centre.x, m_centre.y) : 0.0;
    if (std::abs(x) < 1e-4) return QString();
    if (m_reduce) x = ReduceRadius(x, 0);
    // The text is what RadiusNumber reads back, so SetRadius and BuildArc go on with the rounded
    // value: 25.1234 becomes 25.123.
    m_radiusText = FormatDouble(x, 3);
    return m_radiusText;
}

// The mean of both lines' heights at the feet of the centre, or the one that is known; otherwise
// the height comes from the reduction.
double KxJoinArcSolver::HeightAtCentre() const
{
    std::optional<double> h1, h2;
    if (m_line1 && kxjoinarcsolver::FullHeights(*m_line1) && HasCentre())
        if (const std::optional<KxLineDefLine::Foot> foot = m_line1->Refer(m_centre.x, m_centre.y))
            h1 = KxCutLines::InterpolateHeight(*m_line1, foot->station);
    if (m_line2 && kxjoinarcsolver::FullHeights(*m_line2) && HasCentre())
        if (const std::optional<KxLineDefLine::Foot> foot = m_line2->Refer(m_centre.x, m_centre.y))
            h2 = KxCutLines::InterpolateHeight(*m_line2, foot->station);
    if (h1 && h2) return (*h1 + *h2) / 2.0;
    if (h1 || h2) return h1 ? *h1 : *h2;
    return m_reduction ? m_reduction->HeightOr(std::nullopt) : 0.0;
}

double KxJoinArcSolver::ReduceRadius(double x, int direction) const
{
    if (!m_reduction) return x;
    const double point[3] = {m_centre.x, m_centre.y, HeightAtCentre()};
    // The distance is converted without its sign, which only tells the side of the centre and is
    // put back afterwards.
    const double reduced = m_reduction->ReduceDist(point, std::abs(x), 0.0, direction);
    return x < 0.0 ? -reduced : reduced;
}

// The ends come from the solved centre, the radius from the text, converted back to coordinates
// when reducing.
std::optional<KxJoinArcSolver::Arc> KxJoinArcSolver::BuildArc() const
{
    if (!HasCentre() || !m_start.Valid() || !m_end.Valid() || m_start.DistTo(m_end) < 1e-7) return std::nullopt;
    const KxLine chord(m_start, m_end);
    const double w = chord.OffsetPoint(m_centre, 1).x;
    double r = RadiusNumber();
    if (m_reduce) r = ReduceRadius(r, 1);
    Arc arc;
    arc.start = m_start;
    arc.end = m_end;
    if (!m_reverse) {
        arc.radius = r;
        // w is positive when the centre lies right of the chord. A clockwise arc is the short one
        // with its centre on the right and the long one with it on the left; anticlockwise it is
        // the other way round.
        arc.longArc = (r > 0.0 && w < 0.0) || (r <= 0.0 && w > 0.0);
    } else {
        // Between the same ends about the same centre, the opposite turning gives the other part
        // of the circle: r = 20 with w = 12 is the short arc, reversed it is -20 and the long one.
        arc.radius = -r;
        arc.longArc = (r > 0.0 && w >= 0.0) || (r <= 0.0 && w < 0.0);
    }
    return arc;
}

// Only the sign of arc.radius is used; the distance from start to centre gives the size. longArc
// is not needed, since centre and sense of turning already fix the sweep.
std::vector<KxPoint> KxJoinArcSolver::ArcPoints(const Arc& arc, const KxPoint& centre)
{
    constexpr double kTwoPi = 6.283185307179586;
    const double a0 = std::atan2(arc.start.y - centre.y, arc.start.x - centre.x);
    const double a1 = std::atan2(arc.end.y - centre.y, arc.end.x - centre.x);
    // A clockwise arc (positive radius) runs towards smaller mathematical angles.
    double sweep = arc.radius > 0.0 ? a0 - a1 : a1 - a0;
    // The difference of two atan2 values can be negative; adding two full turns before fmod brings
    // it to 0 up to below one turn.
    sweep = std::fmod(sweep + 2.0 * kTwoPi, kTwoPi);
    const double sign = arc.radius > 0.0 ? -1.0 : 1.0;
    const double r = arc.start.DistTo(centre);
    // At most 2 gon per step: a sweep of 101 gon gives 51 steps and 52 points. A sweep of 0 still
    // gives one step, so start and end are both returned.
    const int steps = std::max(1, int(std::ceil(sweep / (kTwoPi / 200.0))));
    std::vector<KxPoint> points;
    points.push_back(arc.start);
    for (int i = 1; i < steps; ++i) {
        const double a = a0 + sign * sweep * i / steps;
        points.emplace_back(centre.x + r * std::cos(a), centre.y + r * std::sin(a));
    }
    points.push_back(arc.end);
    return points;
}
