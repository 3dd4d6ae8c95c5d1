// KxStationAreas: the areas of one station - the crossings of the bounding lines, traced right side down, lower
// horizon to the left, left side up and upper horizon to the right, so that a proper area runs clockwise.

#include "profile_plans/KxStationAreas.h"

#include "platform/KxResourceRegistry.h"
#include "profile_plans/KxEllingGeometry.h"
#include "profile_plans/KxPosition.h"
#include "utilities/KxFeedback.h"

#include <algorithm>
#include <vector>
#include <array>
#include <cmath>

namespace kxstationareastrace
{
using Line = KxStationAreas::Line;
// Compared with metres in the geometry, but with line parameters in MergeIntersections and
// Partner. There it is a fraction of a segment, so 1e-4 on a 10 m segment stands for 1 mm.
constexpr double kTolerance = 1e-4;
// The square of kTolerance, so that squared lengths are tested without a root: a segment shorter
// than 1e-4 m counts as a point.
constexpr double kTinySquare = 1e-8;
constexpr double kTinyArea = 1e-8;
// Far tighter than kTolerance, since it only asks whether a parameter on a horizon is a whole
// number up to rounding.
constexpr double kVertex = 1e-10;
// In metres: points of two areas closer than this count as the same point in IsRepeatedArea.
constexpr double kRepeatedPoint = 0.001;
/// A segment wider than this many times the median width of its line is paired apart.
constexpr double kWideSegments = 4.0;

using Record = KxStationAreas::Crossing;

// A start point and the vector to the end, not two end points. The end is formed again as px + dx,
// which can differ from the stored coordinate by a rounding; the margins of the searches below
// allow for that.
struct Segment
{
    double px, py, dx, dy;
};

[[gnu::always_inline]] inline Segment SegmentOf(const Line& line, std::size_t i)
{
    return {line.x[i], line.y[i], line.x[i + 1] - line.x[i], line.y[i + 1] - line.y[i]};
}

/// The crossings (parameter on A, parameter on B) of two segments within 1e-4 m.
int IntersectSegments(const Segment& A, const Segment& B, std::array<std::pair<double, double>, 2>& results)
{
    // A segment of A too short to have a direction yields no crossing. This also keeps the
    // divisions by dd and dLength below away from zero.
    const double dd = A.dx * A.dx + A.dy * A.dy;
    if (dd < kTinySquare) return 0;
    const double dLength = std::sqrt(dd);
    const double ee = B.dx * B.dx + B.dy * B.dy;
    const double eLength = std::sqrt(ee);
    // The tolerance as a fraction of each segment's length, because the values compared with it
    // are fractions too. On a 2 m segment A, D is 5e-5.
    const double D = kTolerance / dLength;
    const double E = eLength > 0.0 ? kTolerance / eLength : 0.0;
    // The distance of a point from A's line divided by A's length, positive to the left of A's
    // direction. A point 0.1 m off a 2 m segment gives 0.05, which compares directly with D.
    const auto side = [&](double x, double y) { return (A.dx * (y - A.py) - A.dy * (x - A.px)) / dd; };
    const auto along = [&](double x, double y) { return (A.dx * (x - A.px) + A.dy * (y - A.py)) / dd; };
    // The parameter on B nearest to the point of A at t, cut to B's ends. A B shorter than the
    // tolerance has no usable direction and answers 0.
    const auto onB = [&](double t) {
        if (ee < kTinySquare) return 0.0;
        const double x = A.px + t * A.dx - B.px;
        const double y = A.py + t * A.dy - B.py;
        return std::clamp((B.dx * x + B.dy * y) / ee, 0.0, 1.0);
    };
    const double s0 = side(B.px, B.py);
    const double s1 = side(B.px + B.dx, B.py + B.dy);
    // B's ends lie on opposite sides of A's line, each at least the tolerance away. B is then at
    // least 2e-4 m long and s0 - s1 cannot vanish. With s0 = 0.3 and s1 = -0.1, tb is 0.75, three
    // quarters of the way along B.
    if ((s0 >= D && s1 <= -D) || (s0 <= -D && s1 >= D)) {
        const double tb = s0 / (s0 - s1);
        const double ta = along(B.px + tb * B.dx, B.py + tb * B.dy);
        if (!(-D < ta && ta < 1.0 + D && -E < tb && tb < 1.0 + E)) return 0;
        results[0] = {std::clamp(ta, 0.0, 1.0), std::clamp(tb, 0.0, 1.0)};
        return 1;
    }
    const double u0 = along(B.px, B.py);
    const double u1 = along(B.px + B.dx, B.py + B.dy);
    // From here on B does not pass clearly through A's line. It can still touch it with one end
    // (one crossing), lie along it (two crossings) or stay on one side (none).
    const bool near0 = std::fabs(s0) < D;
    const bool near1 = std::fabs(s1) < D;
    if (!near0 && !near1) return 0;
    if (near1 && !near0) {
        if (!(-D < u1 && u1 < 1.0 + D)) return 0;
        // B's end may lie up to the tolerance beyond A's end; the clamp keeps the parameter within
        // the segment, so that adding the segment index cannot lead into a neighbouring one.
        const double t = std::clamp(u1, 0.0, 1.0);
        results[0] = {t, std::min(onB(t), 1.0)};
        return 1;
    }
    if (near0 && !near1) {
        if (!(-D < u0 && u0 < 1.0 + D)) return 0;
        const double t = std::clamp(u0, 0.0, 1.0);
        results[0] = {t, std::max(onB(t), 0.0)};
        return 1;
    }
    if (!(u0 < 1.0 + D && u1 > -D)) return 0;
    // Both ends of B lie on A's line, so the stretch in common is given by its two ends, cut to A.
    // For A 10 m long and B running the same way from 4 m to 16 m along it, u0 = 0.4 and u1 = 1.6
    // give the crossings (0.4, 0) and (1, 0.5).
    const double t0 = std::clamp(u0, 0.0, 1.0);
    const double t1 = std::clamp(u1, 0.0, 1.0);
    results[0] = {t0, onB(t0)};
    results[1] = {t1, onB(t1)};
    return 2;
}

using Box = KxStationAreas::Box;

[[gnu::always_inline]] inline Box BoxOf(const Segment& s)
{
    return {std::min(s.px, s.px + s.dx) - kTolerance, std::max(s.px, s.px + s.dx) + kTolerance,
            std::min(s.py, s.py + s.dy) - kTolerance, std::max(s.py, s.py + s.dy) + kTolerance};
}

// A cheap test ahead of IntersectSegments. Both boxes are widened, so segments up to 2e-4 m apart
// on an axis still pass; the exact decision is left to IntersectSegments.
[[gnu::always_inline]] inline bool BoxesMeet(const Box& s, const Box& t)
{
    return s.x0 <= t.x1 && t.x0 <= s.x1 && s.y0 <= t.y1 && t.y0 <= s.y1;
}

/// The crossings of segment i of A with segment j of B as records (both ways).
void AddCrossings(const Segment& s, std::size_t i, int codeA, double extensionA, const Line& B, std::size_t j, int codeB,
                  double extensionB, bool leftAutomatic, std::vector<Record>& records)
{
    std::array<std::pair<double, double>, 2> results;
    const Segment t = SegmentOf(B, j);
    const int count = IntersectSegments(s, t, results);
    // Only the first segment of either line can raise the flag, and only when that line is
    // extended by more than the tolerance. With an automatic left side no crossing is flagged.
    // Find prefers crossings without the flag.
    const bool flag = !leftAutomatic && ((i == 0 && std::fabs(extensionA) > kTolerance) ||
                                         (j == 0 && std::fabs(extensionB) > kTolerance));
    for (int k = 0; k < count; ++k) {
        // Segment index plus fraction gives one parameter that rises along the whole line: a
        // quarter along segment 3 is 3.25. The tracing relies on this to order the crossings of a
        // line and to walk between them.
        const double a = static_cast<double>(i) + results[static_cast<std::size_t>(k)].first;
        const double b = static_cast<double>(j) + results[static_cast<std::size_t>(k)].second;
        // Each crossing is stored once from either line, so that the tracer can look it up by the
        // parameter of the line it is walking and change lines through Partner. Both records carry
        // the same flag.
        records.push_back({a, b, codeA, codeB, flag});
        records.push_back({b, a, codeB, codeA, flag});
    }
}

/// Whether a segment of A can meet one of B at all: not when it lies outside B's extent (with the tolerance).
struct Extent
{
    // B must have at least one point, as the iterators are dereferenced at once; IntersectHorizons
    // returns before this for lines of fewer than two.
    explicit Extent(const Line& B)
    {
        const auto [low, high] = std::minmax_element(B.y.begin(), B.y.end());
        bottom = *low - kTolerance;
        top = *high + kTolerance;
        const auto [leftmost, rightmost] = std::minmax_element(B.x.begin(), B.x.end());
        left = *leftmost - kTolerance;
        right = *rightmost + kTolerance;
    }
    bool Misses(const Box& s) const { return s.y0 > top || s.y1 < bottom || s.x0 > right || s.x1 < left; }
    double bottom, top, left, right;
};

/// Below this magnitude an offset and the end of a segment formed from it differ by far less than the tolerance.
constexpr double kModestOffset = 1e9;

/// The first index from begin to end (end when none) where the predicate holds, which holds from some index on.
template <class Predicate>
std::size_t FirstOf(std::size_t begin, std::size_t end, Predicate holds)
{
    while (begin < end) {
        const std::size_t middle = begin + (end - begin) / 2;
        if (holds(middle))
            end = middle;
        else
            begin = middle + 1;
    }
    return begin;
}

/// IntersectHorizons of a line B in offset order: the segments of B whose offset range can meet one of A's form a
/// run, found by bisection (or, when A is in offset order too, moved along with A's segments), so no index of B's
/// segments is built.
void IntersectWithSortedLine(const Line& A, bool sortedA, int codeA, double extensionA, const Line& B, int codeB,
                             double extensionB, bool leftAutomatic, std::vector<Record>& records,
                             std::vector<Box>& boxes)
{
    const Extent extent(B);
    // The run is taken wider than the tolerance, so that it holds every segment whose box meets.
    constexpr double kMargin = 3 * kTolerance;
    const std::size_t segmentsB = B.size() - 1;
    // The boxes of B's segments, each met by a few of A's.
    boxes.resize(segmentsB);
    // Computed once per call and indexed by segment of B. The vector comes from the caller and is
    // overwritten by the next pair of lines, so nothing may keep a reference into it.
    for (std::size_t j = 0; j < segmentsB; ++j) boxes[j] = BoxOf(SegmentOf(B, j));
    std::size_t from = 0;
    std::size_t to = 0;
    std::size_t first = 0;
    std::size_t end = A.size() - 1;
    // In offset order the first and last offsets bound the others, so these two decide for the
    // whole line. For larger magnitudes the rounding could reach the margin, and A's segments are
    // then looked at one by one.
    if (sortedA && std::max(std::fabs(A.x.front()), std::fabs(A.x.back())) < kModestOffset) {
        // A's segments wholly left or right of B's extent by more than the margin miss it: only the run between
        // them is looked at (their boxes lie within a rounding of their ends, far below the margin).
        const auto leftOf = [&](std::size_t i) { return A.x[i + 1] + kMargin < extent.left; };
        const auto rightOf = [&](std::size_t i) { return A.x[i] - kMargin > extent.right; };
        // Mostly the run begins at the first segment or ends at the last: those are looked at before searching.
        if (end > 0 && leftOf(0)) first = FirstOf(1, end, [&](std::size_t i) { return !leftOf(i); });
        // Searches only from `first` on, since segments before it are already ruled out. If A lies
        // wholly left of B, `first` equals `end` and the loop below does not run.
        if (end > first && rightOf(end - 1)) end = FirstOf(first, end - 1, rightOf);
    }
    for (std::size_t i = first; i < end; ++i) {
        const Segment s = SegmentOf(A, i);
        const Box box = BoxOf(s);
        if (extent.Misses(box)) continue;
        const double left = std::min(A.x[i], A.x[i + 1]) - kMargin;
        const double right = std::max(A.x[i], A.x[i + 1]) + kMargin;
        // Segment j spans B.x[j] to B.x[j + 1]: from the first that ends at or right of `left` to the last that
        // starts at or left of `right`.
        if (sortedA) {
            while (from < segmentsB && B.x[from + 1] < left) ++from;
            to = std::max(to, from);
            while (to < segmentsB && B.x[to] <= right) ++to;
        } else {
            // The first search runs over the segments' right ends, the second over their left
            // ends. For B at 0, 5, 10, 15 and a segment of A from 6 to 7, `from` is 1 and `to` is
            // 2: only the segment from 5 to 10 is tried.
            from = static_cast<std::size_t>(std::lower_bound(B.x.begin() + 1, B.x.end(), left) - (B.x.begin() + 1));
            to = static_cast<std::size_t>(std::upper_bound(B.x.begin(), B.x.end() - 1, right) - B.x.begin());
        }
        for (std::size_t j = from; j < to; ++j)
            if (BoxesMeet(box, boxes[j]))
                AddCrossings(s, i, codeA, extensionA, B, j, codeB, extensionB, leftAutomatic, records);
    }
}

/// A bounding line and whether its offsets never fall.
struct SortedLine
{
    // Keeps a reference, so the bound must outlive this object. The order is tested once here
    // because a line takes part in several calls of IntersectHorizons.
    explicit SortedLine(const Line& bound) : line(bound), sorted(std::is_sorted(bound.x.begin(), bound.x.end())) {}
    const Line& line;
    bool sorted;
};

// Collects the crossings of two lines into records, which are appended to and not cleared. The
// result is not ordered by parameter yet; MergeIntersections has to follow once the pairs of lines
// are done. When B's offsets fall somewhere, bisection over its points is impossible and a sorted
// list of its segments is built instead.
void IntersectHorizons(const SortedLine& sortedA, int codeA, double extensionA, const SortedLine& sortedB, int codeB,
                       double extensionB, bool leftAutomatic, std::vector<Record>& records, std::vector<Box>& boxes)
{
    const Line& A = sortedA.line;
    const Line& B = sortedB.line;
    if (A.size() < 2 || B.size() < 2) return;
    if (sortedB.sorted) {
        IntersectWithSortedLine(A, sortedA.sorted, codeA, extensionA, B, codeB, extensionB, leftAutomatic, records,
                                boxes);
        return;
    }
    // B's segments by the left end of their offset range: the segments whose range can meet one of A lie between
    // its left end less the widest range of B and its right end, both with the tolerance. The few segments much
    // wider than most (an extension at an end, a gap in the points) are tried with every segment of A instead, so
    // that they do not widen the window of all others.
    std::vector<double> widths(B.size() - 1);
    for (std::size_t j = 0; j + 1 < B.size(); ++j) widths[j] = std::fabs(B.x[j + 1] - B.x[j]);
    std::vector<double> ordered = widths;
    std::nth_element(ordered.begin(), ordered.begin() + static_cast<std::ptrdiff_t>(ordered.size() / 2), ordered.end());
    // The median is hardly moved by a few long segments, unlike a mean. Widths 1, 1, 2, 1, 30 have
    // the median 1, so the limit is 4 and only the 30 is set apart. A median of 0 sets apart every
    // segment with any width, which costs time but loses no crossing.
    const double wide = kWideSegments * ordered[ordered.size() / 2];
    std::vector<std::pair<double, std::size_t>> byLeft;
    std::vector<std::size_t> wideSegments;
    byLeft.reserve(B.size() - 1);
    double widest = 0.0;
    for (std::size_t j = 0; j + 1 < B.size(); ++j) {
        if (widths[j] > wide) {
            wideSegments.push_back(j);
            continue;
        }
        byLeft.emplace_back(std::min(B.x[j], B.x[j + 1]), j);
        widest = std::max(widest, widths[j]);
    }
    std::sort(byLeft.begin(), byLeft.end());
    const Extent extent(B);
    std::vector<std::size_t> candidates;
    for (std::size_t i = 0; i + 1 < A.size(); ++i) {
        const Segment s = SegmentOf(A, i);
        const Box box = BoxOf(s);
        if (extent.Misses(box)) continue;
        const double left = std::min(s.px, s.px + s.dx) - kTolerance;
        const double right = std::max(s.px, s.px + s.dx) + kTolerance;
        // A segment that starts further left than `left` less the widest width ends before this
        // one begins. The additional 2e-4 m covers the widened boxes, so the window may hold too
        // many segments but not too few; the box test sorts out the rest.
        const auto from = std::lower_bound(byLeft.begin(), byLeft.end(), std::make_pair(left - widest - 2 * kTolerance, std::size_t{0}));
        candidates.clear();
        for (auto it = from; it != byLeft.end() && it->first <= right + 2 * kTolerance; ++it)
            if (BoxesMeet(box, BoxOf(SegmentOf(B, it->second)))) candidates.push_back(it->second);
        for (const std::size_t j : wideSegments)
            if (BoxesMeet(box, BoxOf(SegmentOf(B, j)))) candidates.push_back(j);
        // In B's order, as every pair was tried before.
        std::sort(candidates.begin(), candidates.end());
        for (const std::size_t j : candidates)
            AddCrossings(s, i, codeA, extensionA, B, j, codeB, extensionB, leftAutomatic, records);
    }
}

// Joins records of one crossing found several times, then orders them for Find. A crossing at
// vertex 3 of a line turns up at the end of segment 2 and at the start of segment 3, both with
// parameter 3. The two views of a crossing have swapped codes, so they are joined separately and
// stay a pair.
void MergeIntersections(std::vector<Record>& records)
{
    bool merged = records.size() >= 2;
    while (merged) {
        merged = false;
        for (std::size_t i = 0; i < records.size() && !merged; ++i) {
            for (std::size_t j = i + 1; j < records.size(); ++j) {
                Record& r = records[i];
                const Record& s = records[j];
                if (r.codeA != s.codeA || r.codeB != s.codeB || std::fabs(r.a - s.a) >= kTolerance ||
                    std::fabs(r.b - s.b) >= kTolerance)
                    continue;
                // The mean moves the record and may bring it within the tolerance of one already
                // passed over, so the search starts again after each merge. It ends because every
                // merge removes a record. `s` must not be used after the erase.
                r.a = 0.5 * (r.a + s.a);
                r.b = 0.5 * (r.b + s.b);
                records.erase(records.begin() + static_cast<std::ptrdiff_t>(j));
                merged = true;
                break;
            }
        }
    }
    // By parameter on A, records of equal parameter in their order: the few of a station by insertion, which
    // needs no room of its own.
    const auto before = [](const Record& r, const Record& s) { return r.a < s.a; };
    constexpr std::size_t kFewRecords = 32;
    if (records.size() > kFewRecords) {
        std::stable_sort(records.begin(), records.end(), before);
        return;
    }
    for (std::size_t i = 1; i < records.size(); ++i) {
        const Record moving = records[i];
        std::size_t j = i;
        // The strict comparison stops at an equal parameter, so equal records keep their order
        // just as in the stable sort above.
        for (; j > 0 && before(moving, records[j - 1]); --j) records[j] = records[j - 1];
        records[j] = moving;
    }
}

/// The point of the line at the parameter.
void PointAt(const Line& line, double t, double& x, double& y)
{
    const std::size_t last = line.size() - 1;
    // The last vertex has no segment of its own and is reached as the end of the one before: with
    // 5 points, t = 4 gives segment 3 and f = 1. The line needs at least two points.
    const std::size_t segment = std::min(static_cast<std::size_t>(std::max(0.0, std::floor(t))), last - 1);
    const double f = t - static_cast<double>(segment);
    x = line.x[segment] + f * (line.x[segment + 1] - line.x[segment]);
    y = line.y[segment] + f * (line.y[segment + 1] - line.y[segment]);
}

// Walks the sorted crossings and writes the closed outlines into areas. It keeps references only,
// so bounds, records and areas must outlive it, and the records must have been through
// MergeIntersections first. Areas already accepted stay in front; points of the current attempt
// are appended behind them and cut off again if it fails.
class Tracer
{
public:
    Tracer(const KxStationAreas::Bounds& bounds, const std::vector<Record>& records,
           std::vector<std::pair<double, double>>& previous, KxStationAreas::Areas& areas)
        : m_bounds(bounds), m_records(records), m_previous(previous), m_areas(areas)
    {
        // Room for an area along all lines and its crossings.
        const std::size_t room = bounds.upper.size() + bounds.right.size() + bounds.lower.size() + bounds.left.size() +
                                 m_records.size();
        m_areas.points.x.reserve(room);
        m_areas.points.y.reserve(room);
        m_areas.codes.reserve(room);
    }

    void Trace();

private:
    const Line& LineOf(int code) const
    {
        switch (code) {
        case KxStationAreas::kUpper: return m_bounds.upper;
        case KxStationAreas::kRight: return m_bounds.right;
        case KxStationAreas::kLower: return m_bounds.lower;
        default: return m_bounds.left;
        }
    }
    int Find(int codeA, int step, std::int64_t start, int codeB, int alternative) const;
    int Partner(std::int64_t r) const;
    int SideDirection(int code, const Line& side, double onHorizon, double onSide) const;
    void Append(double x, double y, std::int64_t code);
    void AddAreaPoints(int code, double from, double to);
    bool CheckSide(std::size_t first, const Line& side, bool right) const;
    bool IsRepeatedArea(std::size_t first) const;

    const KxStationAreas::Bounds& m_bounds;
    const std::vector<Record>& m_records;
    std::vector<std::pair<double, double>>& m_previous;
    KxStationAreas::Areas& m_areas;
};

// The next record of line codeA beyond start in the direction of step, crossing codeB or the
// alternative (0 for none). As the records are ordered by parameter, stepping through them is
// walking along the line. An unflagged crossing wins even when flagged ones come before it;
// without one the last flagged is taken, and -1 means there is none.
int Tracer::Find(int codeA, int step, std::int64_t start, int codeB, int alternative) const
{
    int flagged = -1;
    const std::int64_t n = static_cast<std::int64_t>(m_records.size());
    for (std::int64_t k = start + step; k >= 0 && k < n; k += step) {
        const Record& r = m_records[static_cast<std::size_t>(k)];
        if (r.codeA != codeA || (r.codeB != codeB && (alternative == 0 || r.codeB != alternative))) continue;
        if (!r.flag) return static_cast<int>(k);
        flagged = static_cast<int>(k);
    }
    return flagged;
}

// The same crossing seen from the other line, which is how the tracing turns from one line into
// the next. If no record names the two lines the other way round, one that crosses a third line at
// the same place serves; -1 when there is neither.
int Tracer::Partner(std::int64_t index) const
{
    const Record& r = m_records[static_cast<std::size_t>(index)];
    int fallback = -1;
    for (std::size_t k = 0; k < m_records.size(); ++k) {
        const Record& s = m_records[k];
        if (static_cast<std::int64_t>(k) == index || s.codeA != r.codeB || std::fabs(s.a - r.b) >= kTolerance) continue;
        if (s.codeB == r.codeA) return static_cast<int>(k);
        fallback = static_cast<int>(k);
    }
    return fallback;
}

// Tells whether the crossings of a side are to be followed with rising (1) or falling (-1)
// parameter to get into the area after leaving a horizon. It looks at the side's vertices before
// and after the crossing and where they lie relative to the horizon. The answer is a first choice:
// Trace tries the opposite direction when this one leads to no crossing.
int Tracer::SideDirection(int code, const Line& side, double onHorizon, double onSide) const
{
    const Line& horizon = LineOf(code);
    const std::int64_t lastSegment = static_cast<std::int64_t>(horizon.size()) - 2;
    const double vertex = std::round(onHorizon);
    const bool onVertex = std::fabs(onHorizon - vertex) < kVertex;
    std::int64_t segment = static_cast<std::int64_t>(std::floor(onHorizon));
    // At a vertex the segment walked just before the crossing is taken. The upper horizon is
    // walked with rising index, so at parameter 3 that is segment 2; the lower one is walked
    // backwards, so there it is segment 3, from point 4 to point 3.
    if (onVertex) segment = code == KxStationAreas::kUpper ? static_cast<std::int64_t>(vertex) - 1 : static_cast<std::int64_t>(vertex);
    segment = std::clamp<std::int64_t>(segment, 0, lastSegment);
    std::size_t from = static_cast<std::size_t>(segment);
    std::size_t to = from + 1;
    if (code == KxStationAreas::kLower) std::swap(from, to);
    const double lx = horizon.x[to] - horizon.x[from];
    const double ly = horizon.y[to] - horizon.y[from];
    const double length = std::hypot(lx, ly);
    // The side's vertices before and after the crossing.
    const std::int64_t lastVertex = static_cast<std::int64_t>(side.size()) - 1;
    std::int64_t before = std::clamp<std::int64_t>(static_cast<std::int64_t>(std::floor(onSide)), 0, lastVertex - 1);
    std::int64_t after = before + 1;
    const double sideVertex = std::round(onSide);
    // On a vertex of the side, the neighbours on either side of it are compared, as the vertex
    // itself lies on the horizon and tells nothing. At an end of the side there is no neighbour
    // and the end vertex itself is used.
    if (std::fabs(onSide - sideVertex) < kTolerance) {
        before = std::max<std::int64_t>(static_cast<std::int64_t>(sideVertex) - 1, 0);
        after = std::min<std::int64_t>(static_cast<std::int64_t>(sideVertex) + 1, lastVertex);
    }
    if (length <= 0.0) return -1;
    const auto measure = [&](std::int64_t k, double& offset, double& distance) {
        const double px = side.x[static_cast<std::size_t>(k)] - horizon.x[from];
        const double py = side.y[static_cast<std::size_t>(k)] - horizon.y[from];
        // The offset is positive to the right of the walking direction: below the upper horizon
        // walked to the right, above the lower one walked to the left. That is the inside of a
        // clockwise area in both cases.
        offset = (px * ly - py * lx) / length;
        distance = (px * lx + py * ly) / length;
    };
    double offsetBefore = 0.0, distanceBefore = 0.0, offsetAfter = 0.0, distanceAfter = 0.0;
    measure(before, offsetBefore, distanceBefore);
    measure(after, offsetAfter, distanceAfter);
    if (offsetAfter >= 0.0 && (offsetBefore < 0.0 || (offsetBefore > offsetAfter && distanceBefore > distanceAfter)))
        return 1;
    if (offsetBefore >= 0.0) return -1;
    // Both vertices lie outside, so the geometry does not decide. The choice fits sides that run
    // from the lower to the upper horizon: the right one is walked down, the left one up.
    return code == KxStationAreas::kUpper ? -1 : 1;
}

void Tracer::Append(double x, double y, std::int64_t code)
{
    m_areas.points.x.push_back(x);
    m_areas.points.y.push_back(y);
    m_areas.codes.push_back(code);
}

// Appends the stretch of a line between two parameters, backwards when from is larger than to. The
// pieces of an area are added in walking order, each starting at the crossing where the previous
// one ended.
void Tracer::AddAreaPoints(int code, double from, double to)
{
    const Line& line = LineOf(code);
    Line& points = m_areas.points;
    std::vector<std::int64_t>& codes = m_areas.codes;
    const auto far = [&](double x, double y) {
        return KxStationAreas::ComparableLength(x - points.x.back(), y - points.y.back(), kTolerance) > kTolerance;
    };
    double x = 0.0, y = 0.0;
    PointAt(line, from, x, y);
    // No point yet, or a negative code that closes the area before: a new area starts with a point
    // of its own. Otherwise the crossing is already there as the end of the previous piece, and
    // only its code is merged with this line's.
    if (codes.empty() || codes.back() <= 0)
        Append(x, y, code);
    else
        codes.back() = KxStationAreas::MergeSideCodes(static_cast<int>(codes.back()), code);
    const std::int64_t n = static_cast<std::int64_t>(line.size());
    // The vertices between, at most all of the line's, written in place after room for them is made; the area's
    // points are cut to those taken after.
    std::size_t taken = codes.size();
    points.x.resize(taken + line.size());
    points.y.resize(taken + line.size());
    codes.resize(taken + line.size());
    // Fetched after the resizing, which may move the memory. The visits below write within the
    // room made and do not resize.
    double* xs = points.x.data();
    double* ys = points.y.data();
    std::int64_t* cs = codes.data();
    const auto visit = [&](std::int64_t k) {
        const double vx = line.x[static_cast<std::size_t>(k)];
        const double vy = line.y[static_cast<std::size_t>(k)];
        // A vertex within the tolerance of the last point taken adds no point of its own but
        // leaves its code there. `taken` is at least 1 here, since the start of the piece is in
        // place.
        if (KxStationAreas::ComparableLength(vx - xs[taken - 1], vy - ys[taken - 1], kTolerance) > kTolerance) {
            xs[taken] = vx;
            ys[taken] = vy;
            cs[taken] = code;
            ++taken;
        } else {
            cs[taken - 1] = KxStationAreas::MergeSideCodes(static_cast<int>(cs[taken - 1]), code);
        }
    };
    if (from <= to) {
        // Only vertices strictly between the two parameters are visited, as the ends are placed by
        // PointAt. From 1.25 to 4 this gives vertices 2 and 3; the way back from 4 to 1.25 gives 3
        // and 2.
        for (std::int64_t k = static_cast<std::int64_t>(std::floor(from)) + 1; k < n && static_cast<double>(k) < to; ++k)
            if (static_cast<double>(k) > from) visit(k);
    } else {
        for (std::int64_t k = static_cast<std::int64_t>(std::ceil(from)) - 1; k >= 0 && static_cast<double>(k) > to; --k)
            if (static_cast<double>(k) < from) visit(k);
    }
    points.x.resize(taken);
    points.y.resize(taken);
    codes.resize(taken);
    PointAt(line, to, x, y);
    if (far(x, y))
        Append(x, y, code);
    else if (codes.back() > 0)
        codes.back() = KxStationAreas::MergeSideCodes(static_cast<int>(codes.back()), code);
}

// For an area that does not run along a given side: its points must not lie beyond that side by
// more than the tolerance. A point is judged by the first segment that rises across its elevation,
// and one that meets no such segment passes.
bool Tracer::CheckSide(std::size_t first, const Line& side, bool right) const
{
    const Line& points = m_areas.points;
    for (std::size_t p = first; p < points.size(); ++p) {
        for (std::size_t j = 0; j + 1 < side.size(); ++j) {
            if (!(side.y[j] <= points.y[p] && points.y[p] <= side.y[j + 1])) continue;
            const double dy = side.y[j + 1] - side.y[j];
            // The side's offset at the elevation of the point. A segment from (4, 10) to (5, 12)
            // gives 4.5 at elevation 11, so as a right side it lets points up to 4.5001 pass. A
            // nearly level segment takes its middle, because dividing by its height would be
            // meaningless.
            const double sx = std::fabs(dy) <= kTolerance
                                  ? 0.5 * (side.x[j] + side.x[j + 1])
                                  : side.x[j] + (side.x[j + 1] - side.x[j]) * (points.y[p] - side.y[j]) / dy;
            if (right ? points.x[p] > sx + kTolerance : points.x[p] < sx - kTolerance) return false;
            break;
        }
    }
    return true;
}

// Whether the new area largely repeats the one accepted just before it. It must run before the
// last code of the new area is negated, as points with a code of 0 or less are not counted as
// repeated.
bool Tracer::IsRepeatedArea(std::size_t first) const
{
    if (first < 3) return false;
    const Line& points = m_areas.points;
    const std::vector<std::int64_t>& codes = m_areas.codes;
    std::size_t previous = 0;
    // Starts below first - 1, which holds the closing code of the previous area itself. The next
    // negative code further down ends the area before that; without one the previous area starts
    // at 0.
    for (std::size_t k = first - 1; k-- > 0;) {
        if (codes[k] < 0) {
            previous = k + 1;
            break;
        }
    }
    const std::size_t count = points.size() - first;
    // The previous area's points by offset: a point of the new area is looked for only among those whose offset
    // lies within the distance of its own.
    std::vector<std::pair<double, double>>& before = m_previous;
    before.clear();
    for (std::size_t q = previous; q < first; ++q) before.emplace_back(points.x[q], points.y[q]);
    std::sort(before.begin(), before.end());
    std::size_t repeated = 0;
    for (std::size_t p = first; p < points.size(); ++p) {
        if (codes[p] <= 0) continue;
        const double x = points.x[p];
        const double y = points.y[p];
        auto it = std::lower_bound(before.begin(), before.end(), std::make_pair(x - kRepeatedPoint, -HUGE_VAL));
        for (; it != before.end() && it->first <= x + kRepeatedPoint; ++it) {
            if (KxStationAreas::ComparableLength(x - it->first, y - it->second, kRepeatedPoint) >= kRepeatedPoint)
                continue;
            ++repeated;
            break;
        }
    }
    // Repeated when fewer than a third of the points, in whole numbers, are new: of 10 points at
    // most 2 may be new, and of 3 points none.
    return count - repeated < count / 3;
}

// Each round starts at the next crossing on the upper horizon, going from its right end to the
// left, and tries to close one area from there. A failed attempt simply continues; the next round
// drops its points and goes on from n, which falls every time, so the loop ends.
void Tracer::Trace()
{
    using K = KxStationAreas;
    const bool hasRight = m_bounds.right.size() >= 2;
    const bool hasLeft = m_bounds.left.size() >= 2;
    int alternativeRight = hasRight ? K::kRight : 0;
    int alternativeLeft = hasLeft ? K::kLeft : 0;
    std::size_t accepted = 0;
    std::int64_t n = static_cast<std::int64_t>(m_records.size());
    const auto drop = [&] {
        m_areas.points.x.resize(accepted);
        m_areas.points.y.resize(accepted);
        m_areas.codes.resize(accepted);
    };
    while (n > 0) {
        drop();
        n = Find(K::kUpper, -1, n, K::kLower, alternativeRight);
        if (n < 0) break;
        const int partner = Partner(n);
        if (partner < 0) break;
        // Start and end of the area on the upper horizon. `d` is the same place on the line walked
        // next and moves on to the lower horizon when the right side comes in between.
        const double c = m_records[static_cast<std::size_t>(n)].a;
        double d = m_records[static_cast<std::size_t>(n)].b;
        int current = partner;
        bool usedRight = false;
        bool usedLeft = false;
        if (m_records[static_cast<std::size_t>(partner)].codeA == K::kRight) {
            const int hr = SideDirection(K::kUpper, m_bounds.right, c, d);
            int next = Find(K::kRight, hr, partner, K::kLower, 0);
            if (next < 0) next = Find(K::kRight, -hr, partner, K::kLower, 0);
            if (next < 0) continue;
            const int other = Partner(next);
            if (other < 0) continue;
            AddAreaPoints(K::kRight, d, m_records[static_cast<std::size_t>(next)].a);
            d = m_records[static_cast<std::size_t>(next)].b;
            current = other;
            usedRight = true;
        }
        const int index = Find(K::kLower, -1, current, K::kUpper, alternativeLeft);
        // Nothing to the left on the lower horizon closes this area. Points of the right side may
        // have been appended by now; they go with the drop at the head of the loop.
        if (index < 0 || index == current) continue;
        const int indexPartner = Partner(index);
        if (indexPartner < 0) continue;
        AddAreaPoints(K::kLower, d, m_records[static_cast<std::size_t>(index)].a);
        double g = m_records[static_cast<std::size_t>(index)].b;
        if (m_records[static_cast<std::size_t>(indexPartner)].codeA == K::kLeft) {
            const int hr = SideDirection(K::kLower, m_bounds.left, m_records[static_cast<std::size_t>(index)].a, g);
            int next = Find(K::kLeft, hr, indexPartner, K::kUpper, 0);
            if (next < 0) next = Find(K::kLeft, -hr, indexPartner, K::kUpper, 0);
            if (next < 0) continue;
            if (Partner(next) < 0) continue;
            AddAreaPoints(K::kLeft, g, m_records[static_cast<std::size_t>(next)].a);
            g = m_records[static_cast<std::size_t>(next)].b;
            usedLeft = true;
        }
        // Back along the upper horizon to where the area began, so that the last point falls on
        // the first one again and the area is closed.
        AddAreaPoints(K::kUpper, g, c);
        const std::size_t np = m_areas.points.size();
        // A given side that the outline did not follow must at least not be crossed by it. The
        // minimum of 3 points counts the closing one.
        const bool acceptable = np - accepted >= 3 && (!hasLeft || usedLeft || CheckSide(accepted, m_bounds.left, false)) &&
                                (!hasRight || usedRight || CheckSide(accepted, m_bounds.right, true)) &&
                                !IsRepeatedArea(accepted);
        if (!acceptable) continue;
        // The first point also lies on the upper horizon, which was joined last, so its code gets
        // the tens digit 1: a start on the right side, 2, becomes 12. The negated last code is
        // what AddAreaPoints, IsRepeatedArea and BuildStationAreas recognise the end of an area
        // by.
        m_areas.codes[accepted] += 10;
        m_areas.codes[np - 1] = -m_areas.codes[np - 1];
        accepted = np;
        // A side serves one area only. Areas found afterwards have to turn directly between the
        // upper and the lower horizon at that end.
        if (usedRight) alternativeRight = 0;
        if (usedLeft) alternativeLeft = 0;
    }
    // Needed after the loop as well: when the last attempt fails at record 0, the loop ends
    // without another round and its points would remain.
    drop();
}
} // namespace kxstationareastrace

KXW_REGISTER_RESOURCES(KxStationAreasTrace)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    // The placeholders are filled in this order with the position name and the station, as
    // BuildStationAreas passes them for both texts; a change of their order has to be made there
    // too.
    r.AddString(module, KxStationAreas::kLowerAboveText,
                QStringLiteral("Position %s: In Station %.3f liegt der untere Horizont höher als der obere."));
    r.AddString(module, KxStationAreas::kNoAreaText,
                QStringLiteral("Position %s: In Station %.3f kann keine Fläche gebildet werden. Evtl. fehlen "
                               "Begrenzungen."));
}

double KxStationAreas::CalcAreaAndCentroid(const Line& points, std::size_t first, std::size_t last, KxPoint& centroid)
{
    return KxEllingGeometry::GetPolygonArea(points.x.data(), points.y.data(), first, last, centroid, kClosingTolerance);
}

KxStationAreas::Areas KxStationAreas::BuildStationAreas(const Bounds& bounds, double station,
                                                        const QString& positionName, KxFeedback& feedback)
{
    // Fresh room for this one call. A run over many stations should use the other overload and
    // hand the same Room on, so that its memory is reused.
    Room room;
    Areas areas;
    BuildStationAreas(bounds, station, positionName, feedback, room, areas);
    return areas;
}

void KxStationAreas::BuildStationAreas(const Bounds& bounds, double station, const QString& positionName,
                                       KxFeedback& feedback, Room& room, Areas& areas)
{
    using namespace kxstationareastrace;
    std::vector<Record>& records = room.crossings;
    // Cleared but not released, so the memory of the previous station is used again.
    // IntersectHorizons only appends, so without this the crossings of that station would be
    // traced along.
    records.clear();
    const bool left = bounds.left.size() >= 2;
    const bool right = bounds.right.size() >= 2;
    std::vector<Box>& boxes = room.boxes;
    const auto cross = [&](const SortedLine& a, int codeA, double extA, const SortedLine& b, int codeB, double extB) {
        IntersectHorizons(a, codeA, extA, b, codeB, extB, bounds.leftAutomatic, records, boxes);
    };
    const SortedLine upper(bounds.upper);
    const SortedLine lower(bounds.lower);
    const SortedLine leftSide(bounds.left);
    const SortedLine rightSide(bounds.right);
    // The horizons are crossed with each other and with every side present; the two sides are not
    // crossed with one another, as the tracing passes from one to the other only over a horizon.
    cross(upper, kUpper, bounds.upperExtension, lower, kLower, bounds.lowerExtension);
    if (left) {
        cross(upper, kUpper, bounds.upperExtension, leftSide, kLeft, bounds.leftExtension);
        cross(lower, kLower, bounds.lowerExtension, leftSide, kLeft, bounds.leftExtension);
    }
    if (right) {
        cross(upper, kUpper, bounds.upperExtension, rightSide, kRight, bounds.rightExtension);
        cross(lower, kLower, bounds.lowerExtension, rightSide, kRight, bounds.rightExtension);
    }
    MergeIntersections(records);
    areas.points.x.clear();
    areas.points.y.clear();
    areas.codes.clear();
    areas.area = 0.0;
    areas.negativeArea = 0.0;
    areas.centroid = KxPoint();
    Tracer(bounds, records, room.previous, areas).Trace();
    double cx = 0.0, cy = 0.0, nx = 0.0, ny = 0.0;
    std::size_t first = 0;
    for (std::size_t k = 0; k < areas.codes.size(); ++k) {
        // A negative code ends an area, so the points from `first` to k form one closed outline.
        if (areas.codes[k] >= 0) continue;
        KxPoint centroid;
        double area = CalcAreaAndCentroid(areas.points, first, k, centroid);
        if (std::fabs(area) < kTinyArea) area = 0.0;
        if (area > kTinyArea) {
            areas.area += area;
            // Centroids are summed with their areas as weights and divided by the total below.
            // Areas of 6 and 2 with centroids at x = 1 and x = 5 give 16 / 8 = 2. Clockwise and
            // other areas are kept apart so that they do not cancel.
            cx += area * centroid.x;
            cy += area * centroid.y;
        } else {
            areas.negativeArea += std::fabs(area);
            nx += std::fabs(area) * centroid.x;
            ny += std::fabs(area) * centroid.y;
        }
        first = k + 1;
    }
    // One clockwise area is enough to decide the centroid and to keep the error file free of a
    // note; the total of the others is still returned in negativeArea. Only without any clockwise
    // area do the others give the centroid, and then with a note.
    if (areas.area > kTinyArea) {
        areas.centroid = KxPoint(cx / areas.area, cy / areas.area);
    } else if (areas.negativeArea > kTinyArea) {
        feedback.Note(KxPosition::Module(), KxQuestion{KxPosition::Module(), 0, 0, 0, kLowerAboveText, QString(),
                                                       {kxw::FormatArg(positionName), kxw::FormatArg(station)}}
                                                .Message());
        areas.centroid = KxPoint(nx / areas.negativeArea, ny / areas.negativeArea);
    } else {
        // Neither total exceeds the limit: nothing was traced, or the areas found are practically
        // without content. The centroid stays as the default KxPoint set above.
        feedback.Note(KxPosition::Module(), KxQuestion{KxPosition::Module(), 0, 0, 0, kNoAreaText, QString(),
                                                       {kxw::FormatArg(positionName), kxw::FormatArg(station)}}
                                                .Message());
    }
}
