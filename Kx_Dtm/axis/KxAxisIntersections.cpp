/*
 * Finds where an alignment meets another alignment, a line or a perpendicular, and integrates the
 * area it encloses with its closing chord. Crossings are worked out between pairs of elements,
 * after a box test has thrown out pairs that cannot meet; for two alignments the boxes of the
 * other one sit in a tree that is queried once per own element. Perpendiculars are reduced to the
 * line case with the roles of the alignments swapped. Areas come from one walk over the elements
 * in order, which carries its sums and last point from element to element.
 */
#include "axis/KxAxisIntersections.h"

#include "app/KxReports.h"
#include "axis/KxAxis.h"
#include "axis/KxHzElement.h"
#include "geometry/KxRect.h"
#include "platform/KxWaitCursor.h"
#include "utilities/KxArrays.h"

#include <algorithm>
#include <cmath>

namespace kxaxisintersections
{
/// Tolerance of the element extents (m) and the margin that keeps crossings on an extent's edge.
constexpr double kExtentTolerance = 0.001;
constexpr double kExtentMargin = 0.01;
/// Station windows of the perpendicular crossings (m).
constexpr double kOwnWindow = 0.001;
// The 1000 m reach of a perpendicular plus 1 mm, so that rounding does not drop a crossing at the
// very end of the lengthened alignment.
constexpr double kOtherWindow = 1000.001;

/// The extents of an alignment's elements at an offset in a tree over consecutive elements: each node holds the
/// union of its range, its children halve the range.
class ExtentTree
{
public:
    // The boxes must all exist before Build, which reads them by index. The first box takes the
    // extension before the alignment and the last one the extension after it; a single element
    // takes both. Without elements there are no nodes, and Near finds nothing.
    ExtentTree(const KxAxis& axis, double offset, double extendBefore, double extendAfter)
    {
        const std::int64_t count = axis.GetHzElementCount();
        m_boxes.resize(static_cast<std::size_t>(count));
        for (std::int64_t i = 0; i < count; ++i)
            m_boxes[static_cast<std::size_t>(i)] = ElementBox(
                *axis.GetHzElement(i), offset, i == 0 ? extendBefore : 0.0, i == count - 1 ? extendAfter : 0.0);
        if (count > 0) Build(0, count);
    }

    // The far point of an extension is enough to cover it: the extension is straight and the box
    // already holds the element's end, so the stretch between lies inside too. A point is used
    // when GetPosition answers at least kHzAfter.
    static KxRect ElementBox(const KxHzElement& element, double offset, double extendBefore, double extendAfter)
    {
        KxRect box;
        element.GetExtent(box, kExtentTolerance, offset);
        KxPoint point, tangent;
        if (extendBefore > 0.0 &&
            element.GetPosition(element.GetStartStation() - extendBefore, offset, point, tangent) >= kHzAfter)
            box.AddPoint(point, 0);
        if (extendAfter > 0.0 &&
            element.GetPosition(element.GetEndStation() + extendAfter, offset, point, tangent) >= kHzAfter)
            box.AddPoint(point, 0);
        box.InflateRect(kExtentMargin, kExtentMargin);
        return box;
    }

    const KxRect& Box(std::int64_t i) const { return m_boxes[static_cast<std::size_t>(i)]; }

    /// The elements whose box overlaps the query, ascending.
    void Near(const KxRect& query, std::vector<std::int64_t>& found) const
    {
        found.clear();
        if (!m_nodes.empty()) Collect(0, query, found);
        std::sort(found.begin(), found.end());
    }

private:
    // Covers the elements from first up to but not including last. The first child needs no index
    // because it directly follows its node in m_nodes; second is the index of the other child and
    // stays 0 in a leaf.
    struct Node
    {
        KxRect box;
        std::int64_t first = 0, last = 0;
        std::size_t second = 0;
    };

    // Stores the nodes in preorder and returns the index of the new one. Five elements give the
    // root at 0, the range 0 to 2 at 1 with its leaves at 2 and 3, and the range 2 to 5 at 4, so
    // the root's second is 4. The range must not be empty, as Box(first) is read at once.
    std::size_t Build(std::int64_t first, std::int64_t last)
    {
        const std::size_t at = m_nodes.size();
        m_nodes.push_back(Node{Box(first), first, last, 0});
        for (std::int64_t i = first + 1; i < last; ++i)
            m_nodes[at].box.AddRect(Box(i));
        if (last - first > 1) {
            const std::int64_t middle = first + (last - first) / 2;
            Build(first, middle);
            // The index is kept in a local and the node looked up again afterwards, since the
            // recursion appends to m_nodes and can move its storage; a reference to the node held
            // across the call would dangle.
            const std::size_t second = Build(middle, last);
            m_nodes[at].second = second;
        }
        return at;
    }

    // A node's box encloses the boxes of its whole range, so one miss rules out all elements below
    // it. The leaf test has to come before the descent, because at + 1 is a child only for a node
    // with more than one element.
    void Collect(std::size_t at, const KxRect& query, std::vector<std::int64_t>& found) const
    {
        const Node& node = m_nodes[at];
        if (!node.box.IsOverlappedBy(query)) return;
        if (node.last - node.first == 1) {
            found.push_back(node.first);
            return;
        }
        Collect(at + 1, query, found);
        Collect(node.second, query, found);
    }

    std::vector<KxRect> m_boxes;
    std::vector<Node> m_nodes;
};

/// How far the extension flags lengthen an alignment: the larger of 1000 m and half its station length.
double ExtensionOf(const KxAxis& axis)
{
    double first = 0.0, last = 0.0;
    axis.GetMinMaxStation(&first, &last, 1);
    // A station length of 600 m gives 1000 m, one of 5000 m gives 2500 m.
    return std::max(1000.0, (last - first) / 2.0);
}

/// The text of an elevation with five decimals, empty when there is none.
QString ElevationText(double elevation)
{
    // The marker for a missing elevation is 1e100; testing against 1e99 avoids an exact comparison
    // of doubles.
    return elevation < 1e99 ? QString::number(elevation, 'f', 5) : QString();
}

/// The elevation of the alignment at the station, 1e100 without one.
double ElevationAt(const KxAxis& axis, double station)
{
    double elevation = 0.0;
    if (axis.GetVtElementCount() == 0 || !axis.GetElevation(station, &elevation)) return 1e100;
    return elevation;
}

/// The area, first moments and boundary length of a figure walked along offset lines and chords, by the
/// boundary integrals A = ½∮(u dv − v du), ∫∫u = ½∮u² dv, ∫∫v = −½∮v² du about the first point (u, v relative to
/// it), each element in pieces of at most 0.1 rad and 10 m integrated by five-point Gauss-Legendre.
class AreaWalk
{
public:
    // The sums are taken relative to the reference, which keeps u and v small; with full plan
    // coordinates the products would lose digits to cancellation. As m_last starts there too, a
    // first element beginning at the reference adds a chord of length zero.
    explicit AreaWalk(const KxPoint& reference) : m_reference(reference), m_last(reference) {}

    // Elements must come in walking order. The chord to the element's start bridges a gap left by
    // the previous element, or adds nothing when they join; the curve itself is then integrated
    // piece by piece.
    void AddElement(const KxHzElement& element, double offset)
    {
        const double s1 = element.GetStartStation(), s2 = element.GetEndStation();
        KxPoint point, tangent;
        element.GetPosition(s1, offset, point, tangent);
        AddChord(point);
        const double turn = std::max(std::fabs(element.GetStartCurvature()), std::fabs(element.GetEndCurvature()));
        const double length = s2 - s1;
        // A 32 m element with a largest end curvature of 0.02 asks for 6.4 pieces by turn and 3.2
        // by length, so it gets 7. The floor of 1 keeps the division below defined for an element
        // of length zero.
        const auto pieces = static_cast<std::int64_t>(std::ceil(std::max({length * turn / 0.1, length / 10.0, 1.0})));
        const double step = length / static_cast<double>(pieces);
        // Nodes and weights belong to the interval from -1 to 1, where the weights sum to 2.
        // Scaling both by half a piece maps them to stations, so the weights of one piece sum to
        // its length.
        static constexpr double kNodes[5] = {-0.9061798459386640, -0.5384693101056831, 0.0, 0.5384693101056831,
                                             0.9061798459386640};
        static constexpr double kWeights[5] = {0.2369268850561891, 0.4786286704993665, 0.5688888888888889,
                                               0.4786286704993665, 0.2369268850561891};
        for (std::int64_t n = 0; n < pieces; ++n) {
            const double middle = s1 + (static_cast<double>(n) + 0.5) * step, half = step / 2.0;
            for (int g = 0; g < 5; ++g) {
                double k = 0.0;
                element.GetPosition(middle + kNodes[g] * half, offset, point, tangent, &k);
                // Metres travelled on the offset line per metre of station: curvature 0.01 at
                // offset 10 gives 0.9. Beyond the centre of curvature the value is negative and
                // the line runs backwards; du and dv keep that sign for the area and moments,
                // while the length takes the absolute value.
                const double speed = 1.0 - k * offset;
                const double u = point.x - m_reference.x, v = point.y - m_reference.y;
                const double du = tangent.x * speed, dv = tangent.y * speed, w = kWeights[g] * half;
                m_area += w * (u * dv - v * du) / 2.0;
                m_momentU += w * u * u * dv / 2.0;
                m_momentV -= w * v * v * du / 2.0;
                m_length += w * std::fabs(speed);
            }
        }
        // Moves the last point to the element's end without a chord, since the integration has
        // already covered this stretch.
        element.GetPosition(s2, offset, m_last, tangent);
    }

    /// The chord from the last point to the point (a station gap, or the closing chord to the first point).
    void AddChord(const KxPoint& to)
    {
        // On a straight stretch the integrals have closed forms; the mean of u² from a to b is (a²
        // + ab + b²) / 3, which with the factor ½ gives the sixths. Walking (0, 0), (10, 0), (10,
        // 10) and back from a reference at (0, 0) sums the area to 50 and the u moment to 500 -
        // 166.67 = 333.33, so the centroid's u is 6.67. That figure is counter-clockwise, and
        // SignedArea answers -50.
        const double au = m_last.x - m_reference.x, av = m_last.y - m_reference.y;
        const double bu = to.x - m_reference.x, bv = to.y - m_reference.y;
        m_area += (au * bv - av * bu) / 2.0;
        m_momentU += (bv - av) * (au * au + au * bu + bu * bu) / 6.0;
        m_momentV -= (bu - au) * (av * av + av * bv + bv * bv) / 6.0;
        m_length += m_last.DistTo(to);
        m_last = to;
    }

    // A chord ending at the reference adds no area, but its share of the moments and of the
    // perimeter is still needed, so the walk has to be closed before Centroid or Length is read.
    void Close() { AddChord(m_reference); }

    /// Positive for a clockwise figure (m²).
    double SignedArea() const { return -m_area; }
    // Divides by the area, so the caller must rule out a figure near zero first. The moments carry
    // the same sign as m_area, which makes the result independent of the walking direction.
    KxPoint Centroid() const { return KxPoint(m_reference.x + m_momentU / m_area, m_reference.y + m_momentV / m_area); }
    double Length() const { return m_length; }

private:
    KxPoint m_reference;
    KxPoint m_last;
    double m_area = 0.0, m_momentU = 0.0, m_momentV = 0.0, m_length = 0.0;
};
} // namespace kxaxisintersections

KxAxisIntersections::KxAxisIntersections(const KxAxis& axis, KxReports* reports) : m_axis(axis), m_reports(reports) {}

// Own and other values with the same index belong to one crossing; an index present in just one of
// the vectors is left out. Without an array for the other stations the station alone is added.
int KxAxisIntersections::AddCrossings(const std::vector<double>& own, const std::vector<double>& theirs,
                                      KxDoubleArray& stations, KxDoubleArray* otherStations) const
{
    for (std::size_t k = 0; k < own.size() && k < theirs.size(); ++k) {
        if (stations.Add(own[k]) < 0) return -1;
        if (otherStations && otherStations->Add(theirs[k]) < 0) return -1;
    }
    return 0;
}

// Crossings are added to what the arrays already hold, and the result counts those earlier values
// as well. Callers who want the crossings of this call alone must pass empty arrays.
int KxAxisIntersections::IntersectAxis(const KxAxis& other, KxDoubleArray& stations, KxDoubleArray& otherStations,
                                       double offset, double otherOffset, int extend, int otherExtend) const
{
    using namespace kxaxisintersections;
    const std::int64_t count = m_axis.GetHzElementCount();
    const std::int64_t otherCount = other.GetHzElementCount();
    if (count == 0 || otherCount == 0) return static_cast<int>(stations.GetSize());
    const kxw::WaitCursor wait;
    const double ownExtension = ExtensionOf(m_axis), otherExtension = ExtensionOf(other);
    const double before = (extend & kExtendStart) ? ownExtension : 0.0;
    const double after = (extend & kExtendEnd) ? ownExtension : 0.0;
    const double otherBefore = (otherExtend & kExtendStart) ? otherExtension : 0.0;
    const double otherAfter = (otherExtend & kExtendEnd) ? otherExtension : 0.0;
    // The other alignment's extensions are built into its boxes here, so they must be the same
    // lengths that Intersect gets below; a shorter box would hide crossings on the extension.
    const ExtentTree tree(other, otherOffset, otherBefore, otherAfter);
    std::vector<std::int64_t> near;
    std::vector<double> own, theirs;
    for (std::int64_t i = 0; i < count; ++i) {
        const KxHzElement& element = *m_axis.GetHzElement(i);
        // Inner elements get no extension; lengthening them would report crossings off the
        // alignment.
        const double b = i == 0 ? before : 0.0, a = i == count - 1 ? after : 0.0;
        tree.Near(ExtentTree::ElementBox(element, offset, b, a), near);
        for (const std::int64_t j : near) {
            const KxHzElement& theirElement = *other.GetHzElement(j);
            // Elements that coincide share a whole stretch and have no single crossing point to
            // report.
            if (element.IsEqual(theirElement, 1e-4, 5e-6, 5e-7)) continue;
            own.clear();
            theirs.clear();
            element.Intersect(theirElement, offset, b, a, otherOffset, j == 0 ? otherBefore : 0.0,
                              j == otherCount - 1 ? otherAfter : 0.0, own, theirs);
            if (AddCrossings(own, theirs, stations, &otherStations) < 0) return -1;
        }
    }
    return static_cast<int>(stations.GetSize());
}

int KxAxisIntersections::IntersectLine(double x1, double y1, double x2, double y2, KxDoubleArray& stations,
                                       KxDoubleArray* distances, double offset, double from, double to) const
{
    const KxPoint start(x1, y1), end(x2, y2);
    const double length = start.DistTo(end);
    if (length < 1e-4) return 0;
    // The line becomes a straight element starting at station 0, so its stations are the distances
    // from point 1, and the same element intersection serves lines and alignments.
    KxHzElement line;
    if (!line.SetParams(x1, y1, start.BearingTo(end, KxAngleGon, 1), 0.0, length, 0.0, 0.0, kHzLinear)) return -1;
    const std::int64_t count = m_axis.GetHzElementCount();
    if (count == 0) return static_cast<int>(stations.GetSize());
    double first = 0.0, last = 0.0;
    m_axis.GetMinMaxStation(&first, &last, 1);
    // Turns the wanted stations into lengths beyond the ends. For an alignment from 0 to 500, a
    // from of -100 gives 100 m before it, and a from of 50 gives none; 1e100 fails the first test
    // and gives none either.
    const double before = from < 1e99 && from < first ? first - from : 0.0;
    const double after = to < 1e99 && to > last ? to - last : 0.0;
    std::vector<double> own, theirs;
    for (std::int64_t i = 0; i < count; ++i) {
        const KxHzElement& element = *m_axis.GetHzElement(i);
        const double b = i == 0 ? before : 0.0, a = i == count - 1 ? after : 0.0;
        // The box covers the element without any extension, so it can rule out a crossing only
        // when neither end is lengthened. A lengthened first or last element goes straight to
        // Intersect.
        if (b == 0.0 && a == 0.0) {
            KxRect extent;
            element.GetExtent(extent, kxaxisintersections::kExtentTolerance, offset);
            extent.InflateRect(kxaxisintersections::kExtentMargin, kxaxisintersections::kExtentMargin);
            if (!extent.IsOverlappedBy(start, end)) continue;
        }
        own.clear();
        theirs.clear();
        element.Intersect(line, offset, b, a, 0.0, 0.0, 0.0, own, theirs);
        if (AddCrossings(own, theirs, stations, nullptr) < 0) return -1;
        if (distances)
            for (std::size_t k = 0; k < own.size() && k < theirs.size(); ++k)
                if (distances->Add(theirs[k]) < 0) return -1;
    }
    return static_cast<int>(stations.GetSize());
}

// The perpendicular is handed to IntersectLine as a line from offset b to offset a. Equal offsets
// make it shorter than the minimum length there, and the answer is 0. The point and tangent
// outputs are left untouched when the station has no usable element.
int KxAxisIntersections::IntersectOrthoSingle(const KxAxis& other, double station, double offsetA, double offsetB,
                                              KxDoubleArray& otherStations, KxPoint* point, KxPoint* tangent,
                                              double otherOffset) const
{
    otherStations.RemoveAll();
    const std::int64_t index = m_axis.GetHzElement(station, 1);
    if (index < 0 || other.GetHzElementCount() == 0) return 0;
    KxPoint p, t;
    if (m_axis.GetHzElement(index)->GetPoint(station, p, t) < kHzAfter) return 0;
    if (point) *point = p;
    if (tangent) *tangent = t;
    // The tangent turned a quarter to the right, matching positive offsets. Heading north, (0, 1)
    // gives (1, 0); from the point (100, 200) with offsets a = 20 and b = -20 the line runs from
    // (80, 200) to (120, 200).
    const KxPoint normal(t.y, -t.x);
    double first = 0.0, last = 0.0;
    other.GetMinMaxStation(&first, &last, 1);
    // The operations are set up on the other alignment so that its stations come out. Passing
    // stations 1000 m outside its range makes IntersectLine lengthen both ends by that much.
    const int found = KxAxisIntersections(other, m_reports)
                          .IntersectLine(p.x + offsetB * normal.x, p.y + offsetB * normal.y, p.x + offsetA * normal.x,
                                         p.y + offsetA * normal.y, otherStations, nullptr, otherOffset,
                                         first - kPerpendicularReach, last + kPerpendicularReach);
    // A failure answer of -1 becomes 0, so the result can be used as a count.
    return std::max(found, 0);
}

void KxAxisIntersections::ListCrossing(KxReports& reports, double station, double otherStation,
                                       const KxAxisCrossPoint& q1, const KxAxisCrossPoint& q2,
                                       const KxAxis& other) const
{
    using namespace kxaxisintersections;
    const double h1 = ElevationAt(m_axis, station), h2 = ElevationAt(other, otherStation);
    reports.SetListValue(QStringLiteral("STAT1"), station);
    reports.SetListValue(QStringLiteral("STAT2"), otherStation);
    reports.SetListValue(QStringLiteral("EAST1"), q1.east);
    reports.SetListValue(QStringLiteral("NORTH1"), q1.north);
    reports.SetListValue(QStringLiteral("EAST2"), q2.east);
    reports.SetListValue(QStringLiteral("NORTH2"), q2.north);
    reports.SetListValue(QStringLiteral("LENGTH"), std::hypot(q2.east - q1.east, q2.north - q1.north));
    reports.SetListValue(QStringLiteral("$HEIGHT1"), ElevationText(h1));
    reports.SetListValue(QStringLiteral("$HEIGHT2"), ElevationText(h2));
    // Other elevation minus own one, left blank unless both exist; otherwise the 1e100 marker
    // would enter the subtraction.
    reports.SetListValue(QStringLiteral("$HDIFF"), h1 < 1e99 && h2 < 1e99 ? ElevationText(h2 - h1) : QString());
}

// The two point vectors are emptied, while pointStations is added to. A crossing can give an own
// point without a partner, so points may be longer than otherPoints and equal indexes need not
// mean the same crossing.
std::int64_t KxAxisIntersections::IntersectOrtho(const KxAxis& other, const KxDoubleArray& stations, double offsetA,
                                                 double offsetB, std::vector<KxAxisCrossPoint>& points,
                                                 std::vector<KxAxisCrossPoint>& otherPoints,
                                                 KxDoubleArray& pointStations, int list, double distance,
                                                 double otherDistance) const
{
    using namespace kxaxisintersections;
    if (stations.GetSize() == 0) return 0;
    KxReports* reports = list ? m_reports : nullptr;
    // Without the template the rows are dropped, but the points are still computed.
    if (reports && !reports->LoadTemplate(QStringLiteral("Axis.IntersectOrtho"), 1)) reports = nullptr;
    if (reports) {
        reports->SetListValue(QStringLiteral("$AXIS1"), m_axis.GetName());
        reports->SetListValue(QStringLiteral("$AXISDESC1"), m_axis.GetDescription());
        reports->SetListValue(QStringLiteral("$AXIS2"), other.GetName());
        reports->SetListValue(QStringLiteral("$AXISDESC2"), other.GetDescription());
        reports->SetListValue(QStringLiteral("DIST1"), distance);
        reports->SetListValue(QStringLiteral("DIST2"), otherDistance);
    }
    points.clear();
    otherPoints.clear();
    double first = 0.0, last = 0.0, otherFirst = 0.0, otherLast = 0.0;
    m_axis.GetMinMaxStation(&first, &last, 1);
    other.GetMinMaxStation(&otherFirst, &otherLast, 1);
    KxDoubleArray crossings;
    for (std::int64_t n = 0; n < stations.GetSize(); ++n) {
        const double s = stations[n];
        if (s < first - kOwnWindow || s > last + kOwnWindow) continue;
        // The crossing is sought on the other alignment's own line at offset 0; otherDistance just
        // shifts the point reported for it further down.
        IntersectOrthoSingle(other, s, offsetA, offsetB, crossings, nullptr, nullptr, 0.0);
        for (std::int64_t k = 0; k < crossings.GetSize(); ++k) {
            const double h = crossings[k];
            if (h < otherFirst - kOtherWindow || h > otherLast + kOtherWindow) continue;
            double q[2], direction[4];
            m_axis.GetPosition(s, distance, q, direction, 1);
            const KxAxisCrossPoint q1{q[0], q[1], 0.0};
            points.push_back(q1);
            if (pointStations.Add(s) < 0) return -1;
            // A crossing on the extension passes the window above but has no element at its
            // station. Its own point and station are already stored; the point on the other
            // alignment and the list row are left out.
            if (other.GetHzElement(h, 0) < 0) continue;
            other.GetPosition(h, otherDistance, q, direction, 1);
            const KxAxisCrossPoint q2{q[0], q[1], ElevationAt(other, h)};
            otherPoints.push_back(q2);
            if (reports) ListCrossing(*reports, s, h, q1, q2, other);
        }
    }
    if (reports && !otherPoints.empty()) reports->OutputList(1);
    return static_cast<std::int64_t>(otherPoints.size());
}

double KxAxisIntersections::CalculateArea(double* east, double* north, double* perimeter, double offset,
                                          const QString* title, int listNumber) const
{
    using namespace kxaxisintersections;
    if (east) *east = 0.0;
    if (north) *north = 0.0;
    if (perimeter) *perimeter = 0.0;
    const std::int64_t count = m_axis.GetHzElementCount();
    if (count == 0) return 0.0;
    KxPoint start, tangent;
    const KxHzElement& firstElement = *m_axis.GetHzElement(0);
    // The start is taken at the offset, not on the alignment itself, because it is both the walk's
    // reference and the end of the closing chord.
    firstElement.GetPosition(firstElement.GetStartStation(), offset, start, tangent);
    KxReports* reports = listNumber >= 1 ? m_reports : nullptr;
    if (reports && !reports->LoadTemplate(QStringLiteral("Axis.CalculateArea"), 1)) reports = nullptr;
    if (reports) {
        reports->SetListValue(QStringLiteral("NO"), listNumber);
        const bool titled = title && !title->trimmed().isEmpty();
        reports->SetListValue(QStringLiteral("$TITLE"), titled ? *title : m_axis.GetName());
        reports->SetListValue(QStringLiteral("$NAME"), m_axis.GetName());
        reports->SetListValue(QStringLiteral("PARALL"), offset);
    }
    AreaWalk walk(start);
    KxPoint last = start;
    KxHzAreaSums rows;
    for (std::int64_t i = 0; i < count; ++i) {
        const KxHzElement& element = *m_axis.GetHzElement(i);
        // The list rows are accumulated separately, in last and rows; the area returned and listed
        // as the total comes from the walk.
        if (reports) element.AddAreaPart(start, offset, last, rows, reports);
        walk.AddElement(element, offset);
    }
    walk.Close();
    const double area = walk.SignedArea();
    // Stops here before Centroid divides by almost nothing. The outputs keep their zeros and
    // OutputList is not reached.
    if (std::fabs(area) < 0.001) return 0.0;
    const KxPoint centroid = walk.Centroid();
    if (east) *east = centroid.x;
    if (north) *north = centroid.y;
    if (perimeter) *perimeter = walk.Length();
    if (reports) {
        reports->SetListValue(QStringLiteral("EASTCENT"), centroid.x);
        reports->SetListValue(QStringLiteral("NORTHCENT"), centroid.y);
        reports->SetListValue(QStringLiteral("SURROUND"), walk.Length());
        reports->SetListValue(QStringLiteral("AREA"), std::fabs(area));
        reports->OutputList(1);
    }
    return std::fabs(area);
}
