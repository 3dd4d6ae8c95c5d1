// KxJoinByArc: locating points on lines, the tangent circle of two line elements, the centre estimate from the
// lines' crossing and the radius iteration of the arc that joins two lines.

#include "measure/KxJoinByArc.h"

#include <cmath>
#include <limits>

namespace kxjoinbyarc
{
// This is 200 / pi, as a full circle has 400 gon. Multiplying turns radians into gon, dividing
// turns gon into radians.
constexpr double kGonPerRadian = 63.66197723675813;
/// Prolongation of the end segments when crossing the lines.
constexpr double kProlong = 10000.0;
/// Crossings nearer than this to an earlier one are the same.
constexpr double kSameCrossing = 1e-4;
/// The two offsets of a tangent circle agree within this.
constexpr double kEqualOffsets = 0.001;
/// The two tangent points lie at least this far apart.
constexpr double kDistinctFeet = 1e-4;
// Serves twice in SolveRadius: as the accepted difference from the wanted radius, and as the least
// change a probe must cause before it is used as a divisor.
constexpr double kRadiusTolerance = 0.001;
// The radius iteration ends once its step along the chord normal, in metres, is no longer than
// this.
constexpr double kStepLimit = 1e-4;
constexpr int kMaxIterations = 100;
// Below this distance between the tangent points, the chord gives no usable direction for moving
// the centre.
constexpr double kMinChord = 0.001;

// Positive when b points to the left of a. Offsets count to the right, which is why Locate negates
// the result.
double Cross(const KxPoint& a, const KxPoint& b)
{
    return a.x * b.y - a.y * b.x;
}

double Dot(const KxPoint& a, const KxPoint& b)
{
    return a.x * b.x + a.y * b.y;
}

KxPoint At(const KxJoinByArc::Vertex& v)
{
    return KxPoint(v.x, v.y);
}

/// The line of element i alone.
KxJoinByArc::Line Element(const KxJoinByArc::Line& line, int i)
{
    return KxJoinByArc::Line{line[std::size_t(i)], line[std::size_t(i) + 1]};
}

/// The element shifted sideways by the signed offset (positive to the right).
KxJoinByArc::Line Parallel(const KxJoinByArc::Location& at, double offset)
{
    // The length must not be 0. Locate guarantees this for a location with element >= 0, because
    // it skips elements without length.
    const KxPoint d = at.end - at.start;
    const double length = d.Length();
    // The direction turned a quarter clockwise and scaled: an element running north, (0, 5), with
    // offset 2 is shifted by (2, 0).
    const KxPoint right(d.y / length * offset, -d.x / length * offset);
    const KxPoint a = at.start + right;
    const KxPoint b = at.end + right;
    return KxJoinByArc::Line{{a.x, a.y, 0.0}, {b.x, b.y, 0.0}};
}
} // namespace kxjoinbyarc

// ---- Lines --------------------------------------------------------------------------------------------------

double KxJoinByArc::Bearing(const KxPoint& a, const KxPoint& b)
{
    // The arguments are swapped against the usual atan2(y, x), so that 0 is north and angles grow
    // clockwise. Due west gives -100 here and 300 after the next line.
    double w = std::atan2(b.x - a.x, b.y - a.y) * kxjoinbyarc::kGonPerRadian;
    if (w < 0.0) w += 400.0;
    // A tiny negative angle plus 400 can round to exactly 400, which has to become 0.
    return w >= 400.0 ? w - 400.0 : w;
}

// Plan length, the heights are ignored. Stations count the same way, so the two can be compared.
double KxJoinByArc::Length(const Line& line)
{
    double length = 0.0;
    for (std::size_t i = 1; i < line.size(); ++i)
        length += std::hypot(line[i].x - line[i - 1].x, line[i].y - line[i - 1].y);
    return length;
}

// Projects the point onto each element and keeps the one with the smallest absolute offset.
// Callers must test element before they use the other fields.
KxJoinByArc::Location KxJoinByArc::Locate(const KxPoint& point, const Line& line)
{
    using namespace kxjoinbyarc;
    Location best;
    double bestDistance = std::numeric_limits<double>::max();
    double station = 0.0;
    const int last = int(line.size()) - 2;
    for (int i = 0; i <= last; ++i) {
        const KxPoint a = At(line[std::size_t(i)]);
        const KxPoint b = At(line[std::size_t(i) + 1]);
        const double length = a.DistTo(b);
        // An element without length has no direction, and the next line would divide by zero.
        if (length <= 0.0) continue;
        const KxPoint u = (b - a) * (1.0 / length);
        const double t = Dot(point - a, u);
        // The outer ends alone are prolonged by the reach; at inner vertices an element ends
        // exactly at its length.
        const double lo = i == 0 ? -kReach : 0.0;
        const double hi = i == last ? length + kReach : length;
        // For an element going north from (0, 0) and the point (3, 5), the cross product is -3, so
        // the offset is 3 to the right and the foot is (0, 5).
        double offset = -Cross(u, point - a);
        KxPoint foot = a + u * t;
        if (t < lo || t > hi) {
            // Outside the element: the corner vertex is the foot when the point lies in the wedge behind it.
            const double tc = t < lo ? lo : hi;
            foot = a + u * tc;
            const double d = point.DistTo(foot);
            // The distance to the corner replaces the perpendicular offset, but the side stays the
            // one seen from this element.
            offset = offset < 0.0 ? -d : d;
            if (i == 0 && t < lo) continue;
            if (i == last && t > hi) continue;
        }
        // The small margin makes the earlier element win a tie, as for a point in the wedge of a
        // corner, which is equally far from both neighbours.
        if (std::fabs(offset) < bestDistance - 1e-12) {
            bestDistance = std::fabs(offset);
            best.element = i;
            best.start = a;
            best.end = b;
            best.foot = foot;
            best.station = station + Dot(foot - a, u);
            best.offset = offset;
        }
        station += length;
    }
    // Element alone is reset here; the other fields still describe the nearest element that was
    // found.
    if (best.element >= 0 && std::fabs(best.offset) > kReach) best.element = -1;
    return best;
}

// Stations before the start give the first height, those past the end the last one, and an empty
// line gives 0.
double KxJoinByArc::HeightAt(const Line& line, double station)
{
    if (line.empty()) return 0.0;
    double s = 0.0;
    for (std::size_t i = 1; i < line.size(); ++i) {
        const double length = std::hypot(line[i].x - line[i - 1].x, line[i].y - line[i - 1].y);
        if (station <= s + length && length > 0.0) {
            // With heights 10 and 20 over a 50 m segment, station 20 gives t = 0.4 and height 14.
            // The lower bound of 0 catches negative stations.
            const double t = std::max(0.0, (station - s) / length);
            return line[i - 1].z + (line[i].z - line[i - 1].z) * t;
        }
        s += length;
    }
    return line.back().z;
}

std::vector<KxJoinByArc::Crossing> KxJoinByArc::Intersect(const Line& line1, const Line& line2)
{
    using namespace kxjoinbyarc;
    std::vector<Crossing> crossings;
    const int last1 = int(line1.size()) - 2;
    const int last2 = int(line2.size()) - 2;
    double s1 = 0.0;
    for (int i = 0; i <= last1; ++i) {
        const KxPoint a = At(line1[std::size_t(i)]);
        const KxPoint b = At(line1[std::size_t(i) + 1]);
        const double la = a.DistTo(b);
        double s2 = 0.0;
        for (int j = 0; j <= last2 && la > 0.0; ++j) {
            const KxPoint c = At(line2[std::size_t(j)]);
            const KxPoint d = At(line2[std::size_t(j) + 1]);
            const double lc = c.DistTo(d);
            const KxPoint u = (b - a) * (1.0 / la);
            const KxPoint v = lc > 0.0 ? (d - c) * (1.0 / lc) : KxPoint(0.0, 0.0);
            // For unit vectors this is the sine of the angle between them. Near 0 the elements are
            // parallel and yield no crossing, even when they overlap.
            const double den = Cross(u, v);
            if (lc > 0.0 && std::fabs(den) > 1e-12) {
                const double t = Cross(c - a, v) / den;
                const double q = Cross(c - a, u) / den;
                const bool in1 = t >= (i == 0 ? -kProlong : 0.0) && t <= (i == last1 ? la + kProlong : la);
                const bool in2 = q >= (j == 0 ? -kProlong : 0.0) && q <= (j == last2 ? lc + kProlong : lc);
                const KxPoint x = a + u * t;
                // A crossing at an inner vertex satisfies the range of both neighbouring elements
                // and would otherwise be listed twice.
                bool known = false;
                for (const Crossing& k : crossings)
                    known = known || k.point.DistTo(x) < kSameCrossing;
                if (in1 && in2 && !known) crossings.push_back(Crossing{x, s1 + t, s2 + q});
            }
            s2 += lc;
        }
        s1 += la;
    }
    return crossings;
}

// ---- Solutions ------------------------------------------------------------------------------------------------

void KxJoinByArc::SetLine1(Line line)
{
    m_line1 = std::move(line);
    m_bValid = false;
}

void KxJoinByArc::SetLine2(Line line)
{
    m_line2 = std::move(line);
}

double KxJoinByArc::SignedRadius() const
{
    if (!m_bValid) return 0.0;
    const Location at = Locate(m_centre, m_line1);
    return at.element >= 0 ? at.offset : 0.0;
}

// The point selects the element of each line and the side of it on which the circle will lie; its
// mean distance from both sets the radius.
bool KxJoinByArc::SolveAtCentre(const KxPoint& point)
{
    if (!HasLine2()) return false;
    const Location on1 = Locate(point, m_line1);
    const Location on2 = Locate(point, m_line2);
    if (on1.element < 0 || on2.element < 0) return false;
    return SolveTangentCircle(point, on1, on2);
}

bool KxJoinByArc::SolveTangentCircle(const KxPoint& point, const Location& on1, const Location& on2)
{
    using namespace kxjoinbyarc;
    // Offsets of 4 and -6 give r = 5. The signs return in the parallels below, so the centre stays
    // on the point's side of each element.
    const double r = (std::fabs(on1.offset) + std::fabs(on2.offset)) / 2.0;
    const Line parallel1 = Parallel(on1, on1.offset < 0.0 ? -r : r);
    const Line parallel2 = Parallel(on2, on2.offset < 0.0 ? -r : r);
    const Line element1 = Element(m_line1, on1.element);
    const Line element2 = Element(m_line2, on2.element);
    bool found = false;
    double nearest = kMaxCentreDistance;
    // A centre at distance r from both elements must lie where their parallels cross. Intersect
    // prolongs these far past their ends, so the elements need not meet.
    for (const Crossing& c : Intersect(parallel1, parallel2)) {
        // Measured against the single element, prolonged by the reach, so a tangent point may lie
        // beyond the end of the element.
        const Location f1 = Locate(c.point, element1);
        const Location f2 = Locate(c.point, element2);
        if (f1.element < 0 || f2.element < 0) continue;
        if (std::fabs(std::fabs(f1.offset) - std::fabs(f2.offset)) >= kEqualOffsets) continue;
        // With r = 0 the parallels are the elements themselves and both feet fall on their
        // crossing; such a point circle is dropped here.
        if (f1.foot.DistTo(f2.foot) <= kDistinctFeet) continue;
        const double distance = c.point.DistTo(point);
        if (distance >= nearest) continue;
        nearest = distance;
        m_centre = c.point;
        m_tangent1 = f1.foot;
        m_tangent2 = f2.foot;
        found = true;
    }
    // The flag is set on success but not cleared on failure, so an earlier solution survives a
    // failed attempt.
    if (found) m_bValid = true;
    return found;
}

bool KxJoinByArc::EstimateCentre(KxPoint* estimate, double* tangent) const
{
    using namespace kxjoinbyarc;
    if (!HasLine2() || m_line1.size() < 2) return false;
    const std::vector<Crossing> crossings = Intersect(m_line1, m_line2);
    if (crossings.empty()) return false;
    const double length1 = Length(m_line1);
    const double length2 = Length(m_line2);
    const Crossing* x = &crossings.front();
    for (const Crossing& c : crossings)
        if (std::fabs(c.station1 - length1) < std::fabs(x->station1 - length1)) x = &c;
    const Location on1 = Locate(x->point, m_line1);
    const Location on2 = Locate(x->point, m_line2);
    // Intersect prolongs farther than Locate reaches, so a very distant crossing is listed but
    // rejected here.
    if (on1.element < 0 || on2.element < 0) return false;
    double w = Bearing(x->point, length1 > x->station1 ? on1.start : on1.end);
    if (x->station1 < 0.0) w += 200.0;
    w = std::fmod(w, 400.0);
    KxPoint towards = on2.end;
    const Location start2 = Locate(on2.start, m_line1);
    const Location end2 = Locate(on2.end, m_line1);
    if (start2.offset * end2.offset < 0.0 && std::fabs(start2.offset) > std::fabs(end2.offset)) towards = on2.start;
    const double v = Bearing(x->point, towards);
    double t = kDefaultTangent;
    if (x->station1 - length1 >= 0.0)
        t = x->station1 - length1;
    else if (x->station2 - length2 > 0.0)
        t = x->station2 - length2;
    else if (x->station2 < 0.0)
        t = -x->station2;
    const KxPoint p1 = x->point.CalcPolar(t, w, 2);
    const double k = v - w > 0.0 ? -1.0 : 1.0;
    // The radius is t times the tangent of half the angle between the legs: t = 10 at 100 gon
    // gives 10. Beyond 200 gon the tangent turns negative and flips the side, so v - w needs no
    // wrapping.
    const double side = k * t * std::tan(std::fabs(v - w) / 2.0 / kGonPerRadian);
    *estimate = p1.CalcPolar(side, w - 100.0, 2);
    if (tangent) *tangent = t;
    return true;
}

bool KxJoinByArc::InitialCentre(double keepRadius, const std::function<double(double)>& toMap)
{
    KxPoint estimate;
    if (!EstimateCentre(&estimate)) return false;
    // SolveRadius starts from the present solution, so a radius can be kept only while one is
    // valid.
    if (keepRadius != 0.0 && m_bValid && SolveRadius(keepRadius, toMap)) return true;
    // From here on the old centre is given up: if solving at the estimate fails too, IsValid
    // reports false.
    m_bValid = false;
    return SolveAtCentre(estimate);
}

bool KxJoinByArc::SolveRadius(double wanted, const std::function<double(double)>& toMap)
{
    using namespace kxjoinbyarc;
    if (!m_bValid) return false;
    // Each SolveAtCentre below overwrites the solution, so the start is saved for the failure
    // path.
    const KxPoint keptCentre = m_centre;
    const KxPoint kept1 = m_tangent1;
    const KxPoint kept2 = m_tangent2;
    double a = SignedRadius();
    double r = wanted;
    if (toMap) r = toMap(r);
    // Any value above the step limit will do; it lets the loop begin.
    double b = 1.0;
    bool solved = true;
    for (int i = 0; i < kMaxIterations && std::fabs(b) > kStepLimit && solved; ++i) {
        const KxPoint chord = m_tangent2 - m_tangent1;
        const double f = chord.Length();
        if (f <= kMinChord) {
            solved = false;
            break;
        }
        // Unit normal of the chord. A centre equally far from both tangent points lies on the
        // chord's perpendicular bisector, so moving along it changes the radius.
        const KxPoint n(chord.y / f, -chord.x / f);
        const KxPoint centre = m_centre;
        // A trial step of 1 m shows how fast the radius changes in this direction.
        solved = SolveAtCentre(centre + n);
        const double probe = SignedRadius();
        if (solved && std::fabs(probe - a) > kRadiusTolerance) {
            // Linear extrapolation from the trial: radius 20, trial 21.5 and wanted 30 give b = 10
            // / 1.5, about 6.67 m, counted from the centre before the trial.
            b = (r - a) / (probe - a);
            solved = SolveAtCentre(centre + n * b);
        }
        a = SignedRadius();
    }
    // The loop also ends after the maximum number of rounds or on a tiny step, so the radius
    // itself has to be checked.
    if (solved && std::fabs(r - a) <= kRadiusTolerance) return true;
    m_centre = keptCentre;
    m_tangent1 = kept1;
    m_tangent2 = kept2;
    m_bValid = true;
    return false;
}
