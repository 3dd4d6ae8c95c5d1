/*
 * Does the geometry of one directed segment and thins polylines. OffsetPoint and CalcPoint convert
 * between the plan and the segment's frame of offset and station, and the parallel through a
 * point, the bisector and both thinning methods build on them. The thinning exists once, as
 * templates; small overloads such as InPlan and HasHeight carry the difference between plan points
 * and points with height. ReducePoints thins a copy and turns it into a point list or flags, while
 * ReducePointsDP and ReducePoints3Pt unset points in the caller's vector. Removal never shifts an
 * index, which flags and pending ranges rely on.
 */
#include "geometry/KxLine.h"

#include "utilities/KxNumbers.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
constexpr double kMinLength = 1e-7;
// Rounding allowed at both ends of a bounded foot (a point whose foot is the end itself).
constexpr double kFootRounding = 1e-9;
// Compared with the cross product of the full difference vectors, hence square metres; kMinSine is
// the counterpart for unit vectors.
constexpr double kParallelCross = 1e-9;
constexpr double kTouchDistance = 1e-4;
constexpr double kMinDistLength = 1e-5;
constexpr double kMinSine = 1e-8;
// Floor for the mean residual in DefineByPoints: it keeps the divisor of the growth ratio above
// zero and stops noise below 0.1 mm from ending a run.
constexpr double kMinResidual = 1e-4;
constexpr double kResidualGrowth = 1.15;
// The deviation given to a point with a height: it splits whatever the tolerance, so it remains.
constexpr double kAlwaysSplits = std::numeric_limits<double>::infinity();

KxPoint Unset()
{
    return KxPoint();
}

// ---- Reductions, one code for plan points and points with height ------------------------------

bool InPlan(const KxPoint& p)
{
    return p.Valid() != 0;
}

// ValidXY rather than Valid, because a point without a height still takes part in the thinning.
bool InPlan(const KxPoint3D& p)
{
    return p.ValidXY() != 0;
}

bool HasHeight(const KxPoint&)
{
    return false;
}

bool HasHeight(const KxPoint3D& p)
{
    return p.ValidXY() && p.ValidZ();
}

// Douglas-Peucker removes the plan position only; a 3D point keeps its height.
void RemoveInPlan(KxPoint& p)
{
    p.Invalidate();
}

void RemoveInPlan(KxPoint3D& p)
{
    p.InvalidateXY();
}

template <class P>
std::int64_t CountInPlan(const std::vector<P>& pts)
{
    return std::count_if(pts.begin(), pts.end(), [](const P& p) { return InPlan(p); });
}

// An index of -1 means that no interior point is left in plan, so there is nothing to split at.
struct Split
{
    std::int64_t index = -1;
    double deviation = 0.0;
};

// The interior point of largest unbounded offset from first -> last (the first of equal maxima); a
// point with a height splits at once. Removed interior points are not looked at.
template <class P>
Split FindSplit(const std::vector<P>& pts, std::int64_t first, std::int64_t last)
{
    // The chord uses plan coordinates only. When it is shorter than 1e-7 m, as between the equal
    // ends of a closed ring, OffsetPoint answers 1e100 for each point; the first interior point
    // then wins and the ring is opened there.
    const KxLine chord(pts[static_cast<size_t>(first)], pts[static_cast<size_t>(last)]);
    Split split;
    for (std::int64_t i = first + 1; i < last; ++i)
    {
        const P& p = pts[static_cast<size_t>(i)];
        if (!InPlan(p))
            continue;
        if (HasHeight(p))
            return {i, kAlwaysSplits};
        const double deviation = std::fabs(chord.OffsetPoint(p, 1).x);
        // The index test admits the first candidate even when it lies exactly on the chord, where
        // its deviation 0 does not exceed the initial 0.
        if (split.index < 0 || deviation > split.deviation)
            split = {i, deviation};
    }
    return split;
}

// Keeps both ends and the points where a range was split. With (0,0), (5,0.2), (10,0) the middle
// deviates by 0.2: a tol of 0.1 splits there and keeps it, a tol of 0.2 removes it because the
// test is strict.
template <class P>
std::int64_t DouglasPeucker(std::vector<P>& pts, std::int64_t first, std::int64_t last, double tol)
{
    const auto size = static_cast<std::int64_t>(pts.size());
    // A range that does not fit the vector changes nothing; the count still covers the whole
    // vector.
    if (first < 0 || last >= size || first >= last)
        return CountInPlan(pts);
    // Explicit work stack: the run first..index is finished before index..last, as in the recursion.
    std::vector<std::pair<std::int64_t, std::int64_t>> work{{first, last}};
    while (!work.empty())
    {
        const auto [from, to] = work.back();
        work.pop_back();
        if (to - from < 2)
            continue;
        const Split split = FindSplit(pts, from, to);
        if (split.index >= 0 && split.deviation > tol)
        {
            // Pushed in reverse, since the last entry is taken first. Both halves have the split
            // point as an end, so no later step can remove it.
            work.emplace_back(split.index, to);
            work.emplace_back(from, split.index);
            continue;
        }
        for (std::int64_t i = from + 1; i < to; ++i)
            RemoveInPlan(pts[static_cast<size_t>(i)]);
    }
    return CountInPlan(pts);
}

// From each remaining point k, j advances and the point just before j is dropped while it lies
// closer than tol to the chord from k to j. Points dropped earlier are not measured again against
// the longer chords.
template <class P>
std::int64_t ThreePointWalk(std::vector<P>& pts, double tol)
{
    const auto n = static_cast<std::int64_t>(pts.size());
    for (std::int64_t k = 0; k + 2 < n; ++k)
    {
        if (!InPlan(pts[static_cast<size_t>(k)]))
            continue;
        for (std::int64_t j = k + 2; j < n; ++j)
        {
            P& middle = pts[static_cast<size_t>(j - 1)];
            if (HasHeight(middle))
                break;
            const KxLine chord(pts[static_cast<size_t>(k)], pts[static_cast<size_t>(j)]);
            // Unset points and chords without length give 1e100 here, which is not below a usual
            // tol, so they also end the walk from k. A deviation equal to tol keeps the point,
            // unlike in DouglasPeucker.
            if (!(std::fabs(chord.OffsetPoint(middle, 1).x) < tol))
                break;
            // The tests above let only a point without a height through, so clearing all its
            // coordinates loses nothing but the plan position.
            middle.Invalidate();
        }
    }
    return CountInPlan(pts);
}

template <class P>
std::vector<P> Reduced(const std::vector<P>& in, double tol, unsigned method)
{
    std::vector<P> work(in);
    if (work.empty())
        return work;
    if (method != 0)
        DouglasPeucker(work, 0, static_cast<std::int64_t>(work.size()) - 1, tol);
    else
        ThreePointWalk(work, tol);
    return work;
}

// out must be another vector than in, since it is emptied before in is read. Points already unset
// in the input are left out as well.
template <class P>
std::int64_t ReduceInto(const std::vector<P>& in, std::vector<P>& out, double tol, unsigned method)
{
    out.clear();
    for (const P& p : Reduced(in, tol, method))
        if (InPlan(p))
            out.push_back(p);
    return static_cast<std::int64_t>(out.size());
}

template <class P>
std::int64_t ReduceKeep(const std::vector<P>& in, std::vector<bool>& keep, double tol, unsigned method)
{
    const std::vector<P> work = Reduced(in, tol, method);
    // Entries already present hold their value: one that comes in false stays false even if its
    // point is kept, and the returned count ignores it. An empty vector gives the flags of this
    // thinning alone.
    keep.resize(work.size(), true);
    std::int64_t kept = 0;
    for (size_t i = 0; i < work.size(); ++i)
    {
        if (InPlan(work[i]))
            ++kept;
        else
            keep[i] = false;
    }
    return kept;
}

struct Fit
{
    double slope = 0.0;
    double intercept = 0.0;
};
} // namespace

KxLine::KxLine() : x1(kxUnset), y1(kxUnset), x2(kxUnset), y2(kxUnset) {}

KxLine::KxLine(const KxPoint& start, const KxPoint& end) : x1(start.x), y1(start.y), x2(end.x), y2(end.y) {}

KxLine::KxLine(double startX, double startY, double endX, double endY)
    : x1(startX), y1(startY), x2(endX), y2(endY)
{
}

int KxLine::Valid() const
{
    return x1 != kxUnset && y1 != kxUnset && x2 != kxUnset && y2 != kxUnset;
}

int KxLine::IsValid() const
{
    // Valid is tested first, since the length of unset coordinates means nothing. The minimum
    // keeps the divisions by Length() in CalcPoint and OffsetPoint defined.
    return Valid() && Length() >= kMinLength;
}

// Direction counts, so a line and its reverse differ unless its ends coincide.
int KxLine::operator==(const KxLine& other) const
{
    if (Valid() && other.Valid())
        return Start() == other.Start() && End() == other.End();
    return !Valid() && !other.Valid();
}

int KxLine::operator!=(const KxLine& other) const
{
    return !(*this == other);
}

KxPoint KxLine::Start() const
{
    return KxPoint(x1, y1);
}

KxPoint KxLine::End() const
{
    return KxPoint(x2, y2);
}

// A line with all four values unset gives an unset centre, because (1e100 + 1e100) / 2 is exactly
// 1e100 again.
KxPoint KxLine::CenterPoint() const
{
    return KxPoint((x1 + x2) / 2.0, (y1 + y2) / 2.0);
}

double KxLine::Length() const
{
    return std::hypot(x2 - x1, y2 - y1);
}

double KxLine::Bearing(unsigned unit, int normalise) const
{
    return KxPoint(x2 - x1, y2 - y1).Bearing(unit, normalise);
}

double KxLine::Direction(unsigned unit, int normalise) const
{
    return KxPoint(x2 - x1, y2 - y1).Direction(unit, normalise);
}

void KxLine::SetLine(double startX, double startY, double endX, double endY)
{
    x1 = startX;
    y1 = startY;
    x2 = endX;
    y2 = endY;
}

void KxLine::SetLine(const KxPoint& start, const KxPoint& end)
{
    SetLine(start.x, start.y, end.x, end.y);
}

void KxLine::Move(const KxPoint& shift)
{
    Move(shift.x, shift.y);
}

// A shift of ordinary size added to 1e100 rounds back to 1e100, so unset coordinates remain unset
// without a test.
void KxLine::Move(double dx, double dy)
{
    x1 += dx;
    y1 += dy;
    x2 += dx;
    y2 += dy;
}

void KxLine::Rotate(double angle, unsigned unit)
{
    KxPoint vector(x2 - x1, y2 - y1);
    vector.Rotate(angle, unit);
    x2 = x1 + vector.x;
    y2 = y1 + vector.y;
}

// The start stays fixed: factor 0 collapses the line onto it and a negative factor turns the line
// round.
void KxLine::Scale(double factor)
{
    x2 = x1 + factor * (x2 - x1);
    y2 = y1 + factor * (y2 - y1);
}

KxPoint KxLine::CalcPoint(const KxPoint& offsetStation) const
{
    return CalcPoint(offsetStation.x, offsetStation.y);
}

// Goes station along the unit direction (ux, uy) and offset along its right-hand normal (uy, -ux).
// On the line (0,0) to (10,0), offset 2 and station 3 give (3,-2). The station may lie outside the
// segment.
KxPoint KxLine::CalcPoint(double offset, double station) const
{
    if (!IsValid())
        return Unset();
    const double length = Length();
    const double ux = (x2 - x1) / length;
    const double uy = (y2 - y1) / length;
    return KxPoint(x1 + station * ux + offset * uy, y1 + station * uy - offset * ux);
}

KxPoint KxLine::OffsetPoint(const KxPoint& point, int unbounded) const
{
    return OffsetPoint(point.x, point.y, unbounded);
}

// The station is the dot product with the unit direction, the offset the cross product. On the
// line (0,0) to (10,0) the point (3,-2) has dx 3 and dy -2, hence station 3 and offset 2, the
// inverse of CalcPoint.
KxPoint KxLine::OffsetPoint(double x, double y, int unbounded) const
{
    if (!IsValid() || x == kxUnset || y == kxUnset)
        return Unset();
    const double length = Length();
    const double ux = (x2 - x1) / length;
    const double uy = (y2 - y1) / length;
    const double dx = x - x1;
    const double dy = y - y1;
    const double station = dx * ux + dy * uy;
    if (!unbounded && (station < -kFootRounding || station > length + kFootRounding))
        return Unset();
    return KxPoint(dx * uy - dy * ux, station);
}

// b and g are the fractions of this line and of the other at which they meet. For (0,0) to (10,0)
// and (4,-2) to (4,6), cross is -80, b = -32 / -80 = 0.4 and g = -20 / -80 = 0.25, so the point is
// (4,0).
KxPoint KxLine::Intersect(const KxLine& other, int unbounded, double tol) const
{
    if (!Valid() || !other.Valid())
        return Unset();
    const double d1x = x2 - x1;
    const double d1y = y2 - y1;
    const double d2x = other.x2 - other.x1;
    const double d2y = other.y2 - other.y1;
    const double cross = d2x * d1y - d1x * d2y;
    if (std::fabs(cross) <= kParallelCross)
    {
        // Tested whatever unbounded says, so collinear lines joined end to start still yield their
        // joint. A line without length also lands here, because its cross product is 0.
        if (End().DistTo(other.Start()) < kTouchDistance)
            return End();
        if (Start().DistTo(other.End()) < kTouchDistance)
            return Start();
        return Unset();
    }
    const double sx = other.x1 - x1;
    const double sy = other.y1 - y1;
    const double b = (sy * d2x - sx * d2y) / cross;
    const double g = (sy * d1x - sx * d1y) / cross;
    // The fractions run from 0 to 1, so the tolerance in metres is divided by the length: 0.5 m on
    // a 10 m line allows b from -0.05 to 1.05.
    if (!unbounded)
    {
        // Both lines have a length here (a line without one is parallel to every other).
        const double reach1 = tol == 0.0 ? 0.0 : tol / std::hypot(d1x, d1y);
        const double reach2 = tol == 0.0 ? 0.0 : tol / std::hypot(d2x, d2y);
        if (b < -reach1 || b > 1.0 + reach1 || g < -reach2 || g > 1.0 + reach2)
            return Unset();
    }
    return KxPoint(x1 + b * d1x, y1 + b * d1y);
}

KxPoint KxLine::Intersect(const KxLine& other, unsigned modeThis, unsigned modeOther) const
{
    const double length1 = Length();
    const double length2 = other.Length();
    if (!Valid() || !other.Valid() || length1 < kMinDistLength || length2 < kMinDistLength)
        return Unset();
    const double u1x = (x2 - x1) / length1;
    const double u1y = (y2 - y1) / length1;
    const double u2x = (other.x2 - other.x1) / length2;
    const double u2y = (other.y2 - other.y1) / length2;
    // With unit directions this depends on the angle alone, and w and v below come out in metres
    // from each start.
    const double sine = u2x * u1y - u2y * u1x;
    if (std::fabs(sine) < kMinSine)
        return Unset();
    // start1 + w·u1 = start2 + v·u2, solved with cross products of the unit directions.
    const double sx = other.x1 - x1;
    const double sy = other.y1 - y1;
    const double w = (sy * u2x - sx * u2y) / sine;
    const double v = (sy * u1x - sx * u1y) / sine;
    // The limits are exact, without a tolerance. On a 10 m line, distance 12 passes with mode 2 or
    // 3 and distance -1 with mode 1 or 3.
    const auto passes = [](double distance, double length, unsigned mode) {
        if (distance < 0.0)
            return (mode & 1u) != 0;
        return distance <= length || mode >= 2;
    };
    if (!passes(w, length1, modeThis) || !passes(v, length2, modeOther))
        return Unset();
    // Rounding can make the two points differ slightly; the mean favours neither line.
    const KxPoint onThis(x1 + w * u1x, y1 + w * u1y);
    const KxPoint onOther(other.x1 + v * u2x, other.y1 + v * u2y);
    return KxPoint((onThis.x + onOther.x) / 2.0, (onThis.y + onOther.y) / 2.0);
}

KxLine KxLine::CalcParallel(double distance) const
{
    // Needed before the product below: an unset normal times the distance would in general no
    // longer equal 1e100 and would pass as set.
    if (!IsValid())
        return KxLine();
    const KxPoint normal = Start().CalcNormal(End()) * distance;
    KxLine parallel(*this);
    parallel.Move(normal);
    return parallel;
}

// The offset keeps its sign, so a shift by it along the right-hand normal carries the line through
// the point, even if its foot lies outside the segment.
KxLine KxLine::CalcParallel(const KxPoint& through) const
{
    const KxPoint position = OffsetPoint(through, 1);
    if (!position.Valid())
        return KxLine();
    return CalcParallel(position.x);
}

KxLine KxLine::CreateReverse() const
{
    return KxLine(x2, y2, x1, y1);
}

// For (0,0) to (10,0) half is 5, and the stations and offsets give (5,5) to (5,-5).
KxLine KxLine::CreateBisector() const
{
    if (!IsValid())
        return KxLine();
    const double half = Length() / 2.0;
    return KxLine(CalcPoint(-half, half), CalcPoint(half, half));
}

// Grows a run from pts[0]: each further point updates the sums, the fit is solved again and the
// whole run is checked. The last accepted fit stays when a point is refused.
int KxLine::DefineByPoints(const KxPoint* pts, int count, double tol, int mode)
{
    if (pts == nullptr || count < 2)
        return 1;
    // Remains the result whenever 2 is returned without an accepted fit.
    SetLine(pts[0], pts[1]);
    if (mode == 2)
        return 2;
    double sx = pts[0].x;
    double sy = pts[0].y;
    double sxy = pts[0].x * pts[0].y;
    double sxx = pts[0].x * pts[0].x;
    Fit accepted;
    bool haveFit = false;
    double previousResidual = 0.0;
    int stop = count;
    for (int i = 1; i < count; ++i)
    {
        sx += pts[i].x;
        sy += pts[i].y;
        sxy += pts[i].x * pts[i].y;
        sxx += pts[i].x * pts[i].x;
        if (i < 2)
            continue;
        const double n = i + 1;
        // Normal equations of least squares. For (0,1), (1,3), (2,5) the sums are sx 3, sy 9, sxy
        // 13 and sxx 5, so d = 6, slope = 12 / 6 = 2 and intercept = 6 / 6 = 1. Equal x values
        // make d zero.
        const double d = n * sxx - sx * sx;
        if (d == 0.0)
        {
            stop = i;
            break;
        }
        const Fit fit{(n * sxy - sx * sy) / d, (sxx * sy - sxy * sx) / d};
        double squares = 0.0;
        bool fits = true;
        // A new point turns the line, so the earlier ones are measured again. The residual is
        // vertical, not perpendicular to the line.
        for (int j = 0; j <= i && fits; ++j)
        {
            const double residual = pts[j].y - (fit.slope * pts[j].x + fit.intercept);
            fits = std::fabs(residual) <= tol;
            squares += residual * residual;
        }
        const double residual = std::max(kMinResidual, std::sqrt(squares) / i);
        // i > 2 ensures that previousResidual was set by an accepted fit. A rise from 0.010 to
        // 0.012 is a ratio of 1.2 and ends the run; one to 0.011 does not.
        if (!fits || (mode == 0 && i > 2 && residual / previousResidual > kResidualGrowth))
        {
            // Index i is the first refused point, so i is also the number of points accepted
            // before it.
            stop = i;
            break;
        }
        previousResidual = residual;
        accepted = fit;
        haveFit = true;
    }
    if (!haveFit)
        return 2;
    // Both end heights come from the fit, so the line need not pass through the measured end
    // points.
    const double endX = pts[stop - 1].x;
    SetLine(pts[0].x, accepted.slope * pts[0].x + accepted.intercept, endX, accepted.slope * endX + accepted.intercept);
    return stop;
}

std::int64_t KxLine::ReducePoints(const std::vector<KxPoint>& in, std::vector<KxPoint>& out, double tol,
                                  unsigned method)
{
    return ReduceInto(in, out, tol, method);
}

std::int64_t KxLine::ReducePoints(const std::vector<KxPoint>& in, std::vector<bool>& keep, double tol,
                                  unsigned method)
{
    return ReduceKeep(in, keep, tol, method);
}

std::int64_t KxLine::ReducePoints(const std::vector<KxPoint3D>& in, std::vector<KxPoint3D>& out, double tol,
                                  unsigned method)
{
    return ReduceInto(in, out, tol, method);
}

std::int64_t KxLine::ReducePoints(const std::vector<KxPoint3D>& in, std::vector<bool>& keep, double tol,
                                  unsigned method)
{
    return ReduceKeep(in, keep, tol, method);
}

// Points at first and last, and those outside the range, are never removed.
std::int64_t KxLine::ReducePointsDP(std::vector<KxPoint>& pts, std::int64_t first, std::int64_t last, double tol)
{
    return DouglasPeucker(pts, first, last, tol);
}

std::int64_t KxLine::ReducePointsDP(std::vector<KxPoint3D>& pts, std::int64_t first, std::int64_t last,
                                    double tol)
{
    return DouglasPeucker(pts, first, last, tol);
}

std::int64_t KxLine::ReducePoints3Pt(std::vector<KxPoint>& pts, double tol)
{
    return ThreePointWalk(pts, tol);
}

std::int64_t KxLine::ReducePoints3Pt(std::vector<KxPoint3D>& pts, double tol)
{
    return ThreePointWalk(pts, tol);
}
