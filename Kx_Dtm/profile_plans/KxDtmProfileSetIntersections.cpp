// KxDtmProfileSet: the intersections of two profile lines of a plan and the rounding arcs of a profile line - the
// calculations that the editing dialogs show as previews and the additions that change the plan's profiles through
// ReplaceProfile and ReplaceEllingPos.
//
// A profile line is a polyline in profile coordinates (x the offset of a cross section, else the station; y the
// elevation), its vertices in line order. A line may be raised (every vertex up by the shift) or moved to its
// parallel (KxProfileParallel at -shift; at +shift for an Elling line that is open or runs counter-clockwise), the
// same parallel as KxProfile::GetGradient takes, so that the segment numbers of both agree.
//
// Intersections are numbered by their distance along the first line and addressed by a side and an index: side -1
// counts from the beginning (index 0 the first, label "1SP"), side 1 from the end (index 0 the last, "SP1").
//
// A rounding arc joins two directions that meet at a corner. A direction is a horizontal sign and a gradient and
// points from its tangent point to the corner; its bearing (clockwise from north) plus pi points from the corner to
// the tangent point. The arc runs from the first tangent point to the second; its central angle is the deflection
// of the two directions.

#include "profile_plans/KxDtmProfileSet.h"

#include "api/KxProfile.h"
#include "app/KxReports.h"
#include "axis/KxAxisTexts.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxPolyVertex.h"
#include "geometry/KxLine.h"
#include "geometry/KxPoint.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxFormat.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "profile/KxProfileParallel.h"
#include "profile_plans/KxProfUndo.h"
#include "utilities/KxAngles.h"
#include "utilities/KxArrays.h"
#include "utilities/KxNumbers.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <limits>
#include <memory>
#include <numeric>
#include <utility>
#include <vector>

namespace kxdtmprofilesetintersections
{
/// The warning of an intersection that does not exist: station and label.
constexpr unsigned kNotFoundText = 17311;
/// A shift up to this does not move a line (m).
constexpr double kLeastShift = 1e-4;
/// The angle constants of the arc construction, to the double's precision: a shortened pi leaves the arc points
/// some 1e-8 m off the circle that touches both tangents.
constexpr double kPi = std::numbers::pi;
constexpr double kFullCircle = 2.0 * std::numbers::pi;
constexpr double kTurn = 2.0 * std::numbers::pi;
/// Directions that deflect by less than this (radians) give no arc.
constexpr double kLeastAngle = 0.001;
/// Opposite directions: gradients that add up to less than this.
constexpr double kOppositeGradients = 1e-4;
/// A ditch must be shallower than half its width by this (m).
constexpr double kDitchMargin = 0.001;
/// An arc point lies on an Elling line within this (m).
constexpr double kOnLine = 0.001;
/// Two stations along a line within this are one (m).
constexpr double kSameStation = 1e-7;
/// The abscissa range that a rounding of kinds 0 and 1 clears beyond its arc (m).
constexpr double kRangeEnd = 100000.0;
/// More arc segments than this are refused.
constexpr double kMostSegments = 100000.0;
/// The flags of a complete point.
constexpr unsigned kComplete = 7;
/// The extension mode of both ends.
constexpr int kBothEnds = 3;
/// The rounding kinds.
constexpr int kAtIntersection = 0;
constexpr int kAtLineEnd = 1;
constexpr int kDitch = 2;
constexpr int kAtVertex = 3;

void RegisterStringsProfileSetIntersections(kxw::ResourceRegistry& registry)
{
    registry.AddString(QStringLiteral(KXW_MODULE_NAME), kNotFoundText,
                       QStringLiteral("Station %s: Der Schnittpunkt '%s' wurde nicht gefunden."));
}

/// A profile line in line order: its vertices and the profile's indices of their points.
struct ProfileLine
{
    std::vector<KxPoint> vertices;
    std::vector<std::int64_t> indices;
};

ProfileLine LineOf(KxProfile& profile, int h, int l)
{
    ProfileLine line;
    const std::int64_t total = profile.GetPointCount();
    for (std::int64_t i = 0; i < total; ++i) {
        KxPoint point;
        std::int64_t index = -1;
        if (!profile.IsProfileLinePoint(i, h, l, &point, &index)) continue;
        line.vertices.push_back(point);
        line.indices.push_back(index);
    }
    return line;
}

/// Keeps the vertices whose points the mask gives.
void RestrictToMask(KxProfile& profile, int h, int l, const QString& mask, ProfileLine& line)
{
    KxIntArray selected;
    profile.GetPointsFromMask(mask, h, l, selected, nullptr);
    std::vector<KxPoint> kept;
    for (std::size_t k = 0; k < line.vertices.size(); ++k) {
        if (selected.IsInArray(line.indices[k])) kept.push_back(line.vertices[k]);
    }
    line.vertices = std::move(kept);
}

/// The distance of the parallel of line (h, l) for a shift.
double ParallelDistance(KxProfile& profile, int h, int l, double shift)
{
    if (h >= 0) return -shift;
    int clockwise = 0;
    const int closed = profile.IsClosedProfileLine(h, l, &clockwise, nullptr);
    return closed && clockwise ? -shift : shift;
}

/// Shifts the vertices by more than the least shift: raised with `vertical`, else moved to the parallel at the
/// distance (unshifted when there is none), whose map of source vertices goes to `map`.
void ShiftVertices(std::vector<KxPoint>& vertices, int vertical, double shift, double distance,
                   std::vector<std::int64_t>& map)
{
    if (std::fabs(shift) <= kLeastShift) return;
    if (vertical) {
        for (KxPoint& vertex : vertices)
            vertex.y += shift;
        return;
    }
    if (vertices.size() < 2) return;
    std::vector<KxPoint> parallel;
    std::vector<std::int64_t> indexMap;
    if (!KxProfileParallel::Calc(vertices, distance, parallel, &indexMap)) return;
    vertices = std::move(parallel);
    map = std::move(indexMap);
}

/// The crossings of two polylines: positions, distance along the first line, segment on each line.
struct LineCrossings
{
    std::vector<KxPoint> line1;
    std::vector<KxPoint> line2;
    /// The source vertex of every vertex of line 2 when it was moved to its parallel; else empty.
    std::vector<std::int64_t> parallelMap;
    std::vector<KxPoint> points;
    std::vector<double> distances1;
    std::vector<std::int64_t> segments1;
    std::vector<std::int64_t> segments2;

    std::int64_t Count() const { return static_cast<std::int64_t>(points.size()); }
};

std::vector<tagPOLYVERTEX> PolyVertices(const std::vector<KxPoint>& points)
{
    std::vector<tagPOLYVERTEX> vertices(points.size());
    for (std::size_t k = 0; k < points.size(); ++k) {
        vertices[k].x = points[k].x;
        vertices[k].y = points[k].y;
    }
    return vertices;
}

std::int64_t CrossLines(LineCrossings& crossings, int extension1, int extension2)
{
    crossings.points.clear();
    if (crossings.line1.size() < 2 || crossings.line2.size() < 2) return 0;
    std::vector<double> distances2;
    return KxDrawBase::CalcIntersection(PolyVertices(crossings.line1), PolyVertices(crossings.line2), crossings.points,
                                        extension1, extension2, &crossings.distances1, &distances2, 0.0,
                                        &crossings.segments1, &crossings.segments2);
}

/// Orders the crossings by their distance along the first line (equal distances keep their order).
void SortAlongFirstLine(LineCrossings& crossings)
{
    std::vector<std::size_t> order(crossings.points.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&crossings](std::size_t a, std::size_t b) {
        return crossings.distances1[a] < crossings.distances1[b];
    });
    const auto permute = [&order](auto& values) {
        auto sorted = values;
        for (std::size_t k = 0; k < order.size(); ++k)
            sorted[k] = values[order[k]];
        values = std::move(sorted);
    };
    permute(crossings.points);
    permute(crossings.distances1);
    permute(crossings.segments1);
    permute(crossings.segments2);
}

/// The crossing nearest to the point (the first on ties).
std::size_t NearestCrossing(const std::vector<KxPoint>& points, const KxPoint& point)
{
    std::size_t nearest = 0;
    for (std::size_t k = 1; k < points.size(); ++k) {
        if (points[k].DistTo(point) < points[nearest].DistTo(point)) nearest = k;
    }
    return nearest;
}

/// The segment of the polyline from the vertex (a vertex of an extension: its end segment).
KxLine SegmentLine(const std::vector<KxPoint>& vertices, std::int64_t segment)
{
    const auto last = static_cast<std::int64_t>(vertices.size()) - 2;
    const std::int64_t k = std::clamp<std::int64_t>(segment, 0, std::max<std::int64_t>(last, 0));
    return KxLine(vertices[static_cast<std::size_t>(k)], vertices[static_cast<std::size_t>(k + 1)]);
}

/// The label of an intersection: "%dSP" from the beginning, "SP%d" from the end.
QString IntersectionLabel(int side, int index)
{
    return kxw::Format(side == 1 ? QStringLiteral("SP%d") : QStringLiteral("%dSP"), index + 1);
}

void WriteNotFound(KxReports* reports, double station, int side, int index)
{
    if (!reports) return;
    reports->WriteError(2, KxDtmProfileSet::Module(),
                        kxw::Format(kxw::StringTable::Load(kNotFoundText), KxAxisTexts::FormatStation(station, 3, 0),
                                    IntersectionLabel(side, index)));
}

void AppendVertices(KxDoubleArray& preview, const std::vector<KxPoint>& vertices)
{
    for (const KxPoint& vertex : vertices) {
        preview.Add(vertex.x);
        preview.Add(vertex.y);
    }
}

std::vector<double> Flatten(const std::vector<KxPoint>& vertices)
{
    std::vector<double> xy;
    xy.reserve(2 * vertices.size());
    for (const KxPoint& vertex : vertices) {
        xy.push_back(vertex.x);
        xy.push_back(vertex.y);
    }
    return xy;
}

/// Hands the edited copy to the plan; without undo the profile it displaces is deleted here.
void Commit(KxDtmProfileSet& plan, std::int64_t index, std::unique_ptr<KxProfile> copy, int recordUndo)
{
    KxProfile* displaced = plan.ReplaceProfile(index, copy.release(), -1, recordUndo);
    if (!recordUndo) delete displaced;
}

/// The object info of new points of a horizon: the given one, else the horizon's code.
tag_OBJINFO HorizonInfo(int horizon, const tag_OBJINFO* info)
{
    if (info) return *info;
    tag_OBJINFO own;
    KxObjectTypes::GetHorizonCode(horizon, &own, 1);
    return own;
}

/// Removes the points of the horizon in front of the point of the index (after 0) or behind it.
void TrimHorizon(KxProfile& profile, int horizon, std::int64_t kept, int after)
{
    for (std::int64_t k = profile.GetPointCount() - 1; k >= 0; --k) {
        if (k == kept || profile.GetPointHorizon(k) != horizon) continue;
        if (after ? k > kept : k < kept) profile.RemovePoint(k);
    }
}

/// Adds the intersection to a copy of the horizon's plan profile (trim: the horizon's points behind it, trimAfter
/// set, or in front of it go); 0 when the copy or the point fails.
int AddToHorizon(KxDtmProfileSet& plan, std::int64_t index, int h, int l, const KxPoint& point, const QString& name,
                 const tag_OBJINFO* info, int trim, int trimAfter, int recordUndo, KxDoubleArray* preview)
{
    std::unique_ptr<KxProfile> copy = KxProfile::CopyProfile(*plan.GetProfile(index), -1);
    if (!copy) return 0;
    QString adapted = name;
    copy->AdaptPointName(adapted);
    const tag_OBJINFO own = HorizonInfo(h, info);
    const std::int64_t added = copy->AddPoint(adapted, point.x, copy->GetStation(), point.y, &own, kComplete);
    if (added < 0) return 0;
    if (trim) TrimHorizon(*copy, h, added, trimAfter);
    if (preview) {
        AppendVertices(*preview, LineOf(*copy, h, l).vertices);
        return 1;
    }
    Commit(plan, index, std::move(copy), recordUndo);
    return 1;
}

/// Inserts the intersection into the Elling line of the plan profile that stands for `profile`, behind the vertex
/// that starts its segment (trim: only the part before the point, trimAfter set, or from it on stays).
int AddToEllingLine(KxDtmProfileSet& plan, const KxProfile& profile, int h, int l, const KxPoint& point, int segment,
                    int trim, int trimAfter, int recordUndo, std::uint64_t undoId, KxDoubleArray* preview)
{
    KxProfile& own = *plan.GetProfile(plan.GetPlanProfileIndex(&profile));
    std::vector<KxPoint> line = LineOf(own, h, l).vertices;
    const auto at =
        static_cast<std::size_t>(std::clamp<std::int64_t>(segment + 1, 0, static_cast<std::int64_t>(line.size())));
    line.insert(line.begin() + static_cast<std::ptrdiff_t>(at), point);
    if (trim && trimAfter) line.resize(at + 1);
    if (trim && !trimAfter) line.erase(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(at));
    if (preview) {
        AppendVertices(*preview, line);
        return 1;
    }
    const std::vector<double> xy = Flatten(line);
    return plan.ReplaceEllingPos(&profile, -h, l, &profile, -h, l, xy.data(), static_cast<int>(line.size()), recordUndo,
                                 undoId, 1);
}

/// The records that an edit of the line adds to the undo memory.
std::int64_t UndoRecordsOf(int h)
{
    return h < 0 ? 2 : 1;
}

// ---- Rounding arcs ----------------------------------------------------------------------------------------------

/// A direction towards the corner: the horizontal sign and the gradient.
struct Direction
{
    double sign = 1.0;
    double gradient = 0.0;

    Direction Reversed() const { return {-sign, -gradient}; }
    /// The bearing from the corner back to the tangent point.
    double Bearing() const { return ArcTan(sign, gradient, KxAngleRadian, 0) + kPi; }
    /// The point `length` back along the direction from the corner.
    KxPoint Behind(const KxPoint& corner, double length) const
    {
        const double root = std::sqrt(1.0 + gradient * gradient);
        return KxPoint(corner.x - sign * length / root, corner.y - gradient * length / root);
    }
};

/// What the kinds of rounding give: the corner, both directions, and for a ditch its tangent points and radius.
struct ArcFrame
{
    KxPoint corner;
    Direction first;
    Direction second;
    bool ownTangents = false;
    KxPoint tangent1;
    KxPoint tangent2;
    double radius = 0.0;
};

/// The line's end point (end -1 the first, else the last) with its outward direction, taken at the vertex when
/// one is given; false when the line has fewer than `least` points.
bool EndOf(KxProfile& profile, int h, int l, int end, const KxPoint* vertex, std::int64_t least, KxPoint& point,
           Direction& outward)
{
    QString name;
    std::int64_t count = 0;
    double sign = 1.0;
    outward.gradient = end == -1 ? profile.GetFirstGradient(h, l, point, name, &sign, &count, vertex)
                                 : profile.GetLastGradient(h, l, point, name, &sign, &count, vertex);
    outward.sign = sign;
    return count >= least;
}

/// Kind 1: the line's end and a new direction of the slope on the side.
bool FrameAtLineEnd(KxProfile& profile, int h, int l, int end, int ellingSide, double slope, const KxPoint* vertex,
                    ArcFrame& frame)
{
    Direction own;
    if (!EndOf(profile, h, l, end, vertex, 2, frame.corner, own)) return false;
    if (end == -1) {
        frame.first = {h < 0 ? -static_cast<double>(ellingSide) : 1.0, -slope};
        frame.second = own;
    } else {
        frame.first = own;
        frame.second = {h < 0 ? -static_cast<double>(ellingSide) : -1.0, -slope};
    }
    return true;
}

/// Kind 2: a ditch of the width (its sign the direction of an Elling line) and depth at the line's end.
bool FrameOfDitch(KxProfile& profile, int h, int l, int end, double width, double depth, const KxPoint* vertex,
                  ArcFrame& frame)
{
    const double w = std::fabs(width);
    if (!(depth > 0.0) || depth > w / 2.0 - kDitchMargin) return false;
    KxPoint point;
    Direction unused;
    if (!EndOf(profile, h, l, end, vertex, 1, point, unused)) return false;
    const int e = end == -1 ? -1 : 1;
    const double o = h < 0 ? (width < 0.0 ? -1.0 : 1.0) : e;
    const KxPoint beside(point.x + o * w, point.y);
    frame.ownTangents = true;
    frame.tangent1 = e == 1 ? point : beside;
    frame.tangent2 = e == 1 ? beside : point;
    frame.radius = (w * w / 4.0 + depth * depth) / (2.0 * depth);
    const double gradient = -(w / 2.0) / (frame.radius - depth);
    const double sign = e == o ? 1.0 : -1.0;
    frame.first = {sign, gradient};
    frame.second = {-sign, gradient};
    // The tangents cross halfway between the tangent points.
    frame.corner = KxPoint((frame.tangent1.x + frame.tangent2.x) / 2.0, frame.tangent1.y + gradient * w / 2.0);
    return true;
}

/// Kind 3: the vertex, which is neither the line's first nor its last point, with the directions around it.
bool FrameAtVertex(KxProfile& profile, int h, int l, const KxPoint* vertex, ArcFrame& frame)
{
    if (!vertex) return false;
    KxPoint first, last;
    Direction unused;
    if (!EndOf(profile, h, l, -1, nullptr, 2, first, unused) || !EndOf(profile, h, l, 1, nullptr, 2, last, unused))
        return false;
    if (first.DistTo(*vertex) < kSameStation || last.DistTo(*vertex) < kSameStation) return false;
    KxPoint after;
    return EndOf(profile, h, l, 1, vertex, 2, frame.corner, frame.first) &&
           EndOf(profile, h, l, -1, vertex, 2, after, frame.second);
}

/// The number of arc segments by the division kind; 0 when the division gives none that can be built.
std::int64_t SegmentCount(int division, double value, double angle, double radius)
{
    double n = 0.0;
    if (division == 0) {
        const double sagitta = std::min(value, radius);
        const double half = std::sqrt(radius * radius - (radius - sagitta) * (radius - sagitta));
        n = std::trunc(angle / (2.0 * std::asin(std::min(1.0, half / radius))) + 0.5);
    } else if (division == 1) {
        n = std::trunc(angle / (value / radius) + 1.0);
    } else if (division == 2) {
        n = std::trunc(value);
    }
    if (!std::isfinite(n) || n > kMostSegments) return 0;
    return std::max<std::int64_t>(1, static_cast<std::int64_t>(n));
}

/// The arc of the frame with the sizes; empty when none can be made.
std::vector<KxPoint> ArcOf(const ArcFrame& frame, const int* ints, const double* values)
{
    const Direction& d1 = frame.first;
    const Direction& d2 = frame.second;
    if (d1.sign * d2.sign == -1.0 && std::fabs(d1.gradient + d2.gradient) < kOppositeGradients) return {};
    const double bearing1 = d1.Bearing();
    const double bearing2 = d2.Bearing();
    double deflection = bearing2 - bearing1;
    if (std::fabs(deflection) < kLeastAngle) return {};
    if (deflection < 0.0) deflection = bearing2 + kFullCircle - bearing1;
    KxPoint tangent1 = frame.tangent1;
    KxPoint tangent2 = frame.tangent2;
    double radius = frame.radius;
    if (!frame.ownTangents) {
        double length = 0.0;
        if (ints[1] == 0) {
            length = values[1];
        } else if (ints[1] == 1) {
            radius = values[1];
            length = std::fabs(radius / std::tan(deflection / 2.0));
        } else {
            return {};
        }
        if (!(length > 0.0) || !std::isfinite(length)) return {};
        tangent1 = d1.Behind(frame.corner, length);
        tangent2 = d2.Behind(frame.corner, length);
        if (ints[1] == 0) {
            const double half = tangent1.DistTo(tangent2) / 2.0;
            radius = half / std::sin(std::acos(half / length));
        }
    }
    if (!(radius > 0.0) || !std::isfinite(radius)) return {};
    const double chord = tangent1.DistTo(tangent2);
    const double angle = 2.0 * std::asin(std::min(1.0, chord / (2.0 * radius)));
    const std::int64_t n = SegmentCount(ints[2], values[2], angle, radius);
    if (n == 0) return {};
    const double turn = deflection < kPi ? -1.0 : 1.0;
    const double towardsCentre = bearing1 - turn * kPi / 2.0;
    const KxPoint centre = tangent1.CalcPolar(radius, towardsCentre, KxAngleRadian);
    double start = towardsCentre + kPi;
    AdaptCyclically(kPi, &start, kTurn, kPi);
    std::vector<KxPoint> arc;
    arc.reserve(static_cast<std::size_t>(n) + 1);
    arc.push_back(tangent1);
    for (std::int64_t i = 1; i < n; ++i)
        arc.push_back(centre.CalcPolar(radius, start + static_cast<double>(i) * turn * angle / static_cast<double>(n),
                                       KxAngleRadian));
    arc.push_back(tangent2);
    return arc;
}

/// Stations along a polyline by the lengths of its segments.
class LineStations
{
public:
    explicit LineStations(const std::vector<KxPoint>& vertices) : m_vertices(vertices)
    {
        m_stations.push_back(0.0);
        for (std::size_t k = 1; k < vertices.size(); ++k)
            m_stations.push_back(m_stations.back() + vertices[k - 1].DistTo(vertices[k]));
    }
    double At(std::size_t vertex) const { return m_stations[vertex]; }
    /// The station of the point on the line (within 0.001 of a segment, the nearest); NaN when it lies off it.
    double Of(const KxPoint& point) const
    {
        double best = std::numeric_limits<double>::quiet_NaN();
        double bestOffset = kOnLine;
        for (std::size_t k = 0; k + 1 < m_vertices.size(); ++k) {
            const double length = m_stations[k + 1] - m_stations[k];
            if (length <= 0.0) continue;
            const KxPoint& a = m_vertices[k];
            const KxPoint& b = m_vertices[k + 1];
            const double along = ((point.x - a.x) * (b.x - a.x) + (point.y - a.y) * (b.y - a.y)) / length;
            if (along < -kOnLine || along > length + kOnLine) continue;
            const double offset = std::fabs((point.y - a.y) * (b.x - a.x) - (point.x - a.x) * (b.y - a.y)) / length;
            if (offset > bestOffset) continue;
            bestOffset = offset;
            best = m_stations[k] + std::clamp(along, 0.0, length);
        }
        return best;
    }

private:
    const std::vector<KxPoint>& m_vertices;
    std::vector<double> m_stations;
};

/// The Elling line with the arc in place of the part it replaces: the vertices before the first arc point unless
/// the arc replaces the line towards its beginning, the arc, and the vertices behind the last arc point unless it
/// replaces the line towards its end (kinds 0 to 2).
std::vector<KxPoint> RoundedEllingLine(const std::vector<KxPoint>& line, const std::vector<KxPoint>& arc,
                                       const KxPoint& corner, int kind, int end)
{
    const LineStations stations(line);
    const double atCorner = stations.Of(corner);
    double from = stations.Of(arc.front());
    double to = stations.Of(arc.back());
    // An arc point off the line (beyond its end) lies along it by its distance from the corner.
    if (std::isnan(from)) from = atCorner - corner.DistTo(arc.front());
    if (std::isnan(to)) to = atCorner + corner.DistTo(arc.back());
    const bool keepBefore = kind == kAtVertex || end != -1;
    const bool keepBehind = kind == kAtVertex || end == -1;
    std::vector<KxPoint> rounded;
    for (std::size_t k = 0; k < line.size() && keepBefore; ++k) {
        if (stations.At(k) < from - kSameStation) rounded.push_back(line[k]);
    }
    rounded.insert(rounded.end(), arc.begin(), arc.end());
    for (std::size_t k = 0; k < line.size() && keepBehind; ++k) {
        if (stations.At(k) > to + kSameStation) rounded.push_back(line[k]);
    }
    return rounded;
}
} // namespace kxdtmprofilesetintersections

KXW_REGISTER_RESOURCES(KxDtmProfileSetIntersections)
{
    kxdtmprofilesetintersections::RegisterStringsProfileSetIntersections(r);
}

struct KxDtmProfileSet::Crossings : kxdtmprofilesetintersections::LineCrossings
{
};

// ---- Intersections ------------------------------------------------------------------------------------------------

KxPoint KxDtmProfileSet::Intersect(const KxPoint& p1, const KxPoint& p2, KxProfile* profile, int h, int l,
                                   int shiftMode, double shift, int segmentExtension, int lineExtension,
                                   std::int64_t* segmentOut)
{
    using namespace kxdtmprofilesetintersections;
    if (!profile) return KxPoint();
    LineCrossings crossings;
    crossings.line1 = {p1, p2};
    crossings.line2 = LineOf(*profile, h, l).vertices;
    if (crossings.line2.size() < 2) return KxPoint();
    ShiftVertices(crossings.line2, shiftMode, shift, ParallelDistance(*profile, h, l, shift), crossings.parallelMap);
    if (CrossLines(crossings, segmentExtension, lineExtension) == 0) return KxPoint();
    const std::size_t nearest = NearestCrossing(crossings.points, p1);
    if (segmentOut) {
        std::int64_t segment = crossings.segments2[nearest];
        const std::vector<std::int64_t>& map = crossings.parallelMap;
        if (segment >= 0 && segment < static_cast<std::int64_t>(map.size()))
            segment = map[static_cast<std::size_t>(segment)];
        *segmentOut = segment;
    }
    return crossings.points[nearest];
}

std::int64_t KxDtmProfileSet::Intersect(KxProfile* p1, int h1, int l1, double shift1, int ext1, KxProfile* p2, int h2,
                                        int l2, double shift2, const QString& mask, int ext2, int shiftMode,
                                        Crossings& crossings)
{
    using namespace kxdtmprofilesetintersections;
    if (!p1 || !p2) return 0;
    crossings.line1 = LineOf(*p1, h1, l1).vertices;
    for (KxPoint& vertex : crossings.line1)
        vertex.y += shift1;
    ProfileLine second = LineOf(*p2, h2, l2);
    if (!mask.isEmpty()) RestrictToMask(*p2, h2, l2, mask, second);
    if (second.vertices.size() < 2) return 0;
    crossings.line2 = std::move(second.vertices);
    ShiftVertices(crossings.line2, shiftMode == 1, shift2, ParallelDistance(*p2, h2, l2, shift2),
                  crossings.parallelMap);
    return CrossLines(crossings, ext1, ext2);
}

std::vector<KxPoint> KxDtmProfileSet::CrossHorizons(KxProfile* p1, int h1, double shift1, KxProfile* p2, int h2,
                                                    double shift2)
{
    Crossings crossings;
    Intersect(p1, h1, -1, shift1, 0, p2, h2, -1, shift2, QString(), 0, 1, crossings);
    return crossings.points;
}

int KxDtmProfileSet::CalcIntersection(KxProfile* p1, int h1, int l1, double shift1, int extend1, KxProfile* p2, int h2,
                                      int l2, double shift2, const QString& mask, int extend2, int throughPoint,
                                      int shiftMode, double gradient, const KxPoint* nearPoint, int* side, int* index,
                                      KxPoint* result, int* segment1, int* segment2, KxLine* segmentLine1,
                                      KxLine* segmentLine2, KxDoubleArray* xs, KxDoubleArray* ys,
                                      KxIntArray* parallelMap)
{
    using namespace kxdtmprofilesetintersections;
    if (!p1 || !p2) return 0;
    if (!throughPoint && IsEqualProfileLine(p1, h1, l1, p2, h2, l2)) return 0;
    const int ext1 = extend1 == 1 ? kBothEnds : 0;
    const int ext2 = extend2 == 1 ? kBothEnds : 0;
    Crossings crossings;
    KxIntArray through;
    if (throughPoint) p2->GetPointsFromMask(mask, h2, l2, through, nullptr);
    if (throughPoint && through.GetSize() == 1) {
        // The straight line through the one point with the gradient, extended at both ends.
        const KxPoint point = p2->GetPoint(through[0], nullptr);
        crossings.line1 = LineOf(*p1, h1, l1).vertices;
        for (KxPoint& vertex : crossings.line1)
            vertex.y += shift1;
        crossings.line2 = {point, KxPoint(point.x + 1.0, point.y + gradient)};
        ShiftVertices(crossings.line2, shiftMode == 1, shift2, -shift2, crossings.parallelMap);
        CrossLines(crossings, ext1, kBothEnds);
    } else {
        Intersect(p1, h1, l1, shift1, ext1, p2, h2, l2, shift2, mask, ext2, shiftMode, crossings);
    }
    SortAlongFirstLine(crossings);
    const std::int64_t count = crossings.Count();
    if (xs) xs->RemoveAll();
    if (ys) ys->RemoveAll();
    for (const KxPoint& point : crossings.points) {
        if (xs) xs->Add(point.x);
        if (ys) ys->Add(point.y);
    }
    if (parallelMap) {
        parallelMap->RemoveAll();
        for (const std::int64_t source : crossings.parallelMap)
            parallelMap->Add(source);
    }
    std::int64_t chosen = -1;
    if (nearPoint && side && index) {
        if (count > 0) {
            chosen = static_cast<std::int64_t>(NearestCrossing(crossings.points, *nearPoint));
            const bool fromEnd = chosen + 1 >= count - chosen;
            *side = fromEnd ? 1 : -1;
            *index = static_cast<int>(fromEnd ? count - chosen - 1 : chosen);
        }
    } else if (side && index) {
        const std::int64_t k = *side == 1 ? count - 1 - *index : *index;
        if (k >= 0 && k < count) chosen = k;
    }
    if (chosen < 0) return static_cast<int>(count);
    const auto at = static_cast<std::size_t>(chosen);
    if (result) *result = crossings.points[at];
    if (segment1) *segment1 = static_cast<int>(crossings.segments1[at]);
    if (segment2) *segment2 = static_cast<int>(crossings.segments2[at]);
    if (segmentLine1) *segmentLine1 = SegmentLine(crossings.line1, crossings.segments1[at]);
    if (segmentLine2) *segmentLine2 = SegmentLine(crossings.line2, crossings.segments2[at]);
    return static_cast<int>(count);
}

int KxDtmProfileSet::AddIntersection(KxProfile* p1, int h1, int l1, double shift1, int extend1, KxProfile* p2, int h2,
                                     int l2, double shift2, const QString& mask, int extend2, int throughPoint,
                                     int shiftMode, double gradient, int side, int index, const QString& name,
                                     tag_OBJINFO* info, int trim, int trimAfter, int alsoSecond, std::uint64_t undoId,
                                     KxReports* reports, int recordUndo)
{
    return AddIntersection(p1, h1, l1, shift1, extend1, p2, h2, l2, shift2, mask, extend2, throughPoint, shiftMode,
                           gradient, side, index, name, info, trim, trimAfter, alsoSecond, undoId, reports, recordUndo,
                           nullptr);
}

int KxDtmProfileSet::AddIntersection(KxProfile* p1, int h1, int l1, double shift1, int extend1, KxProfile* p2, int h2,
                                     int l2, double shift2, const QString& mask, int extend2, int throughPoint,
                                     int shiftMode, double gradient, int side, int index, const QString& name,
                                     tag_OBJINFO* info, int trim, int trimAfter, int alsoSecond, std::uint64_t undoId,
                                     KxReports* reports, int recordUndo, KxDoubleArray* preview)
{
    using namespace kxdtmprofilesetintersections;
    const std::int64_t first = GetPlanProfileIndex(p1);
    const std::int64_t second = p2 ? GetProfileIndex(p2->GetAxes()) : -1;
    if (first < 0 || second < 0) return 1;
    KxProfile& plan1 = *m_profiles[static_cast<std::size_t>(first)];
    KxProfile& plan2 = *m_profiles[static_cast<std::size_t>(second)];
    if (!plan1.HasProfileLine(h1, l1)) return 1;
    KxPoint point;
    int chosenSide = side;
    int chosenIndex = index;
    int segment1 = -1;
    int segment2 = -1;
    KxIntArray parallelMap;
    CalcIntersection(&plan1, h1, l1, shift1, extend1, &plan2, h2, l2, shift2, mask, extend2, throughPoint, shiftMode,
                     gradient, nullptr, &chosenSide, &chosenIndex, &point, &segment1, &segment2, nullptr, nullptr,
                     nullptr, nullptr, &parallelMap);
    if (!point.Valid()) {
        WriteNotFound(reports, m_station, side, index);
        return 1;
    }
    const bool intoSecond = !throughPoint && alsoSecond && !preview;
    const std::int64_t secondCount = plan2.GetPointCount(0, h2, l2);
    KxProfUndo* undo = recordUndo && !preview ? GetProfUndo() : nullptr;
    const std::int64_t records = UndoRecordsOf(h1) + (intoSecond ? UndoRecordsOf(h2) : 0);
    if (undo && !undo->StartGroup(records, undoId)) return 0;
    int result =
        h1 >= 0 ? AddToHorizon(*this, first, h1, l1, point, name, info, trim, trimAfter, recordUndo, preview)
                : AddToEllingLine(*this, *p1, h1, l1, point, segment1, trim, trimAfter, recordUndo, undoId, preview);
    if (result && intoSecond) {
        QString secondName;
        if (p2->GetPointCount() > 0) secondName = p2->GetPointName(0).trimmed().rightJustified(KxProfile::kNameLength);
        tag_OBJINFO secondInfo;
        if (h2 < 0)
            KxObjectTypes::GetEllingCode(-h2, 1, 0, &secondInfo);
        else
            KxObjectTypes::GetHorizonCode(h2, &secondInfo, 1);
        std::int64_t after = segment2;
        if (!shiftMode && parallelMap.GetSize() != secondCount && after >= 0 && after < parallelMap.GetSize())
            after = parallelMap[after];
        result =
            InsertPoint(p2, h2, l2, secondName, &secondInfo, point, static_cast<int>(after), recordUndo, undoId, 1);
    }
    if (undo) undo->CloseGroup();
    return result;
}

// ---- Rounding arcs ------------------------------------------------------------------------------------------------

int KxDtmProfileSet::CalcCircle(KxProfile* p1, int h1, int l1, KxProfile* p2, int h2, int l2, int end, int ellingSide,
                                int kind, const int* ints, const double* values, KxDoubleArray* xs, KxDoubleArray* ys,
                                KxPoint& corner, int index, int side, const KxPoint* vertex)
{
    using namespace kxdtmprofilesetintersections;
    if (!p1 || !ints || !values) return 0;
    if (kind != kDitch && p1->GetPointCount(0, h1, l1) < 2) return 0;
    ArcFrame frame;
    bool framed = false;
    if (kind == kAtIntersection) {
        int chosenSide = side;
        int chosenIndex = index;
        int segment1 = -1;
        int segment2 = -1;
        KxLine line1;
        KxLine line2;
        KxPoint at;
        if (!p2) return 0;
        CalcIntersection(p1, h1, l1, 0.0, 0, p2, h2, l2, values[3], QString(), 0, 0, ints[3], 0.0, nullptr, &chosenSide,
                         &chosenIndex, &at, &segment1, &segment2, &line1, &line2, nullptr, nullptr, nullptr);
        if (!at.Valid()) return 0;
        const double e = end == -1 ? -1.0 : 1.0;
        double gradient1 = 0.0, sign1 = 1.0, gradient2 = 0.0, sign2 = 1.0;
        KxPoint onSecond;
        p1->GetGradient(h1, l1, segment1 + 1, gradient1, &sign1, 0, 0.0, nullptr);
        p2->GetGradient(h2, l2, segment2 + 1, gradient2, &sign2, ints[3], values[3], &onSecond);
        frame.corner = at;
        frame.first = {sign1 * e, gradient1 * e};
        frame.second = {sign2, gradient2};
        const bool reverse =
            h1 < 0 ? (line1.OffsetPoint(onSecond, 1).x > 0.0 ? 1 : -1) != ellingSide : frame.first.sign * sign2 > 0.0;
        if (reverse) frame.second = frame.second.Reversed();
        if (e < 0.0) std::swap(frame.first, frame.second);
        framed = true;
    } else if (kind == kAtLineEnd) {
        framed = FrameAtLineEnd(*p1, h1, l1, end, ellingSide, values[0], vertex, frame);
    } else if (kind == kDitch) {
        framed = FrameOfDitch(*p1, h1, l1, end, values[0], values[1], vertex, frame);
    } else if (kind == kAtVertex) {
        framed = FrameAtVertex(*p1, h1, l1, vertex, frame);
    }
    if (!framed) return 0;
    corner = frame.corner;
    const std::vector<KxPoint> arc = ArcOf(frame, ints, values);
    if (arc.empty()) return 0;
    if (xs) xs->RemoveAll();
    if (ys) ys->RemoveAll();
    for (const KxPoint& point : arc) {
        if (xs) xs->Add(point.x);
        if (ys) ys->Add(point.y);
    }
    return static_cast<int>(arc.size());
}

int KxDtmProfileSet::AddCircle(KxProfile* p1, int h1, int l1, KxProfile* p2, int h2, int l2, int end, int ellingSide,
                               int kind, int* ints, double* values, tag_OBJINFO* info, int index, int side,
                               void* vertex, std::uint64_t undoId, KxReports* reports, int recordUndo)
{
    return AddCircle(p1, h1, l1, p2, h2, l2, end, ellingSide, kind, ints, values, info, index, side,
                     static_cast<const KxPoint*>(vertex), undoId, reports, recordUndo, nullptr);
}

int KxDtmProfileSet::AddCircle(KxProfile* p1, int h1, int l1, KxProfile* p2, int h2, int l2, int end, int ellingSide,
                               int kind, const int* ints, const double* values, tag_OBJINFO* info, int index, int side,
                               const KxPoint* vertex, std::uint64_t undoId, KxReports* reports, int recordUndo,
                               KxDoubleArray* preview)
{
    using namespace kxdtmprofilesetintersections;
    const std::int64_t first = GetPlanProfileIndex(p1);
    if (first < 0) return 1;
    KxProfile& plan1 = *m_profiles[static_cast<std::size_t>(first)];
    if (!plan1.HasProfileLine(h1, l1)) return 1;
    const std::int64_t second = p2 ? GetProfileIndex(p2->GetAxes()) : -1;
    KxProfile* plan2 = second >= 0 ? m_profiles[static_cast<std::size_t>(second)] : nullptr;
    KxDoubleArray xs, ys;
    KxPoint corner;
    const int count = CalcCircle(&plan1, h1, l1, plan2, h2, l2, end, ellingSide, kind, ints, values, &xs, &ys, corner,
                                 index, side, vertex);
    if (count == 0) {
        if (kind == kAtIntersection) WriteNotFound(reports, m_station, side, index);
        return 1;
    }
    std::vector<KxPoint> arc;
    for (int k = 0; k < count; ++k)
        arc.emplace_back(xs[k], ys[k]);
    if (h1 < 0) {
        const std::vector<KxPoint> line = RoundedEllingLine(LineOf(plan1, h1, l1).vertices, arc, corner, kind, end);
        if (preview) {
            AppendVertices(*preview, line);
            return 1;
        }
        const std::vector<double> xy = Flatten(line);
        return ReplaceEllingPos(p1, -h1, l1, p1, -h1, l1, xy.data(), static_cast<int>(line.size()), recordUndo, undoId,
                                0);
    }
    std::unique_ptr<KxProfile> copy = KxProfile::CopyProfile(plan1, -1);
    if (!copy) return 0;
    const tag_OBJINFO own = HorizonInfo(h1, info);
    const int cleared = info && KxObjectTypes::GetHorizon(*info) >= 0 ? KxObjectTypes::GetHorizon(*info) : h1;
    double from = arc.front().x;
    double to = arc.back().x;
    if (kind == kAtIntersection || kind == kAtLineEnd) {
        if (end == -1)
            from = -kRangeEnd;
        else
            to = kRangeEnd;
    }
    for (std::int64_t k = copy->GetPointCount() - 1; k >= 0; --k) {
        const double x = copy->GetPoint(k, nullptr).x;
        if (copy->GetPointHorizon(k) == cleared && x >= from && x < to) copy->RemovePoint(k);
    }
    const std::int64_t named = copy->GetPointCount();
    const double station = copy->GetStation();
    for (std::size_t k = 0; k < arc.size(); ++k) {
        QString name;
        copy->SetPointName(static_cast<int>(named + static_cast<std::int64_t>(k)), name, station);
        copy->AdaptPointName(name);
        if (copy->AddPoint(name, arc[k].x, station, arc[k].y, &own, kComplete) < 0) return 0;
    }
    if (preview)
        AppendVertices(*preview, LineOf(*copy, h1, l1).vertices);
    else
        Commit(*this, first, std::move(copy), recordUndo);
    return 1;
}
