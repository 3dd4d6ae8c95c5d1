/*
 * Builds altered alignments from a KxAxis and changes one in place. CopyAxis and CreateParallel
 * fill a new axis and give it up only when every step succeeded, so a failure returns null instead
 * of a partial alignment. A parallel gets its horizontal elements first, because its gradient is
 * placed by searching for each source point on the finished parallel. The member functions work
 * directly on the referenced axis, reading each element's values and writing them back through
 * SetParams. CopyAxis uses Reverse on its own copy as a tool, so a change to the reversal also
 * affects lengthened copies.
 */
#include "axis/KxAxisCopies.h"

#include "axis/KxAxis.h"
#include "axis/KxHzElement.h"
#include "axis/KxVtElement.h"
#include "utilities/KxAngles.h"
#include "utilities/KxNumbers.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace kxaxiscopies
{
// Gon per radian, 200/pi: angles in gon are divided by it before sin and cos, radians are
// multiplied by it.
constexpr double kRhoToGon = 63.66197723;
/// Curvatures at or below this are none (1/m); radii at or below this are taken as given (m).
constexpr double kNoCurvature = 1e-9;
constexpr double kSmallRadius = 1e-5;

// Brings a bearing into one full circle. fmod keeps the sign of its argument, hence the
// correction: 450 gives 50, and -50 stays -50 until 400 is added, giving 350.
double Normalise400(double direction)
{
    direction = std::fmod(direction, 400.0);
    return direction < 0.0 ? direction + 400.0 : direction;
}

/// The curvature of the parallel at distance d to a line of curvature k; false when d reaches beyond the centre.
bool ParallelCurvature(double k, double d, double& parallel)
{
    // Radius 0 stands for a straight here. It falls under the small-radius test below, so a
    // straight keeps its curvature at any distance and is never divided by.
    const double radius = std::fabs(k) > kNoCurvature ? 1.0 / k : 0.0;
    if (std::fabs(radius) <= kSmallRadius) {
        parallel = k;
        return true;
    }
    // A distance equal to the radius shrinks the parallel to its centre: no element either.
    if ((radius - d) * radius <= 0.0) return false;
    // With k = 0.01 and d = 20 the radius 100 becomes 80 and the curvature 0.0125. With k = -0.01,
    // a left turn, the radius -100 becomes -120, so the parallel on the outer side is flatter.
    parallel = 1.0 / (radius - d);
    return true;
}

/// The piece of the parallel to the element between the stations sa < sb, starting at the station `at`.
std::unique_ptr<KxHzElement> ParallelPiece(const KxHzElement& source, KxAxis& owner, double sa, double sb, double d,
                                           double at)
{
    // p1 and p2 are the points offset by d at both stations. They become the ends of the new
    // piece, so neighbouring pieces meet in the same computed point.
    KxPoint p1, p2, t1, t2;
    double k1 = 0.0, k2 = 0.0;
    if (source.GetPosition(sa, d, p1, t1, &k1) < kHzAfter || source.GetPosition(sb, d, p2, t2, &k2) < kHzAfter)
        return nullptr;
    // At the element's own ends the stored curvature replaces the one computed at the station. The
    // comparison is exact and relies on PieceStations passing on the very start and end values of
    // the element.
    if (sa == source.GetStartStation()) k1 = source.GetStartCurvature();
    if (sb == source.GetEndStation()) k2 = source.GetEndCurvature();
    double c1 = 0.0, c2 = 0.0;
    if (!ParallelCurvature(k1, d, c1) || !ParallelCurvature(k2, d, c2)) return nullptr;
    KxHzElementParams params;
    params.x = p1.x;
    params.y = p1.y;
    params.endX = p2.x;
    params.endY = p2.y;
    params.station = at;
    // Offsetting at right angles does not turn the tangent, so the source's directions hold for
    // the parallel too.
    params.startDirection = source.GetDirection(sa);
    params.endDirection = source.GetDirection(sb);
    params.startCurvature = c1;
    params.endCurvature = c2;
    auto element = std::make_unique<KxHzElement>(&owner);
    int made = 0;
    // The parallel curvatures choose the kind of element: both near zero give a line, equal ones
    // an arc, different ones a transition. The flags tell the setter which params to build from.
    if (std::fabs(c1) < kNoCurvature && std::fabs(c2) < kNoCurvature) {
        made = element->SetLine(params, kHzGivenEndPoint);
    } else if (std::fabs(c1 - c2) < kNoCurvature) {
        // The parallel arc keeps the angle and changes the radius. For 100 m at k1 = 0.01 and d =
        // 20 the length is 100 * (1 - 0.2) = 80 m, and 80 * 0.0125 = 1 rad is below pi, so the end
        // point can define it.
        const double length = (sb - sa) * (1.0 - k1 * d);
        if (std::fabs(length * c1) < std::numbers::pi) {
            made = element->SetArc(params, kHzGivenStartCurvature | kHzGivenEndPoint);
        } else {
            // Beyond a half circle the arc through both points with the curvature is not the short one.
            params.length = length;
            made = element->SetArc(params, kHzGivenStartCurvature | kHzGivenLength);
        }
    } else {
        // The source's type is handed on so that the piece follows the same curvature law between
        // its two ends.
        made = element->SetTransition(params, kHzGivenEndPoint | kHzGivenDirection, source.GetType());
    }
    return made ? std::move(element) : nullptr;
}

/// The stations of the pieces of a parallel element: both ends, with approximate the chord stations between.
std::vector<double> PieceStations(const KxHzElement& element, double d, bool approximate)
{
    const double s1 = element.GetStartStation(), s2 = element.GetEndStation();
    // Lines and arcs have exact parallels of their own kind, so only elements whose curvature
    // changes are ever split.
    const bool transition = std::fabs(element.GetStartCurvature() - element.GetEndCurvature()) >= kNoCurvature;
    if (!approximate || !transition) return {s1, s2};
    std::vector<double> stations;
    // The division needs a distance other than zero. CreateParallel ensures this by sending
    // distances below kSmallestDistance to CopyAxis.
    element.AddDrawStations(stations, s1, s2, 2.0 / std::fabs(d));
    stations.push_back(s1);
    stations.push_back(s2);
    std::sort(stations.begin(), stations.end());
    stations.erase(
        std::unique(stations.begin(), stations.end(), [](double a, double b) { return std::fabs(a - b) < 0.001; }),
        stations.end());
    // unique keeps the first of two stations closer than 1 mm, which can drop s2 in favour of a
    // chord station just before it. Writing s2 back makes the last piece end exactly at the
    // element's end.
    stations.back() = s2;
    return stations;
}

/// The parallel's horizontal elements; false with the element number in error.
bool ParallelElements(const KxAxis& source, KxAxis& parallel, double d, bool approximate, std::int64_t& error)
{
    const std::int64_t count = source.GetHzElementCount();
    // The parallel starts at the source's first station, but from there on its stations follow its
    // own lengths. After a 100 m arc whose parallel measures 80 m it is 20 m behind the source.
    double station = count > 0 ? source.GetHzElement(0)->GetStartStation() : 0.0;
    for (std::int64_t i = 0; i < count; ++i) {
        const KxHzElement& element = *source.GetHzElement(i);
        const std::vector<double> stations = PieceStations(element, d, approximate);
        for (std::size_t k = 0; k + 1 < stations.size(); ++k) {
            auto piece = ParallelPiece(element, parallel, stations[k], stations[k + 1], d, station);
            if (!piece) {
                error = i + 1;
                return false;
            }
            // The end station is read before the move, since piece is empty afterwards. It becomes
            // the start of the next piece and leaves no gap in the stationing.
            station = piece->GetEndStation();
            parallel.AddHzElement(std::move(piece));
        }
    }
    return true;
}

/// The station on the parallel of the source's point at the station, within the search range; false without.
bool MapStation(const KxAxis& source, const KxAxis& parallel, double station, const double range[2], double reach,
                double& mapped)
{
    double point[2], direction[4];
    // The source point is taken on the line itself, at offset 0. Result codes from kBeyondEnd
    // upwards are accepted, so a gradient may reach past the horizontal elements.
    if (source.GetPosition(station, 0.0, point, direction, 1) < KxAxis::kBeyondEnd) return false;
    double result[2];
    if (!parallel.GetStation(point[0], point[1], range[0], range[1], -reach, reach, result, nullptr)) return false;
    mapped = result[1];
    return true;
}

/// The source's gradient mapped onto the parallel; false with 100000 times the element number in error.
bool ParallelGradient(const KxAxis& source, KxAxis& parallel, double d, std::int64_t& error)
{
    parallel.SetGradientArc(source.GetGradientArc());
    double first = 0.0, last = 0.0, vtFirst = 0.0, vtLast = 0.0;
    parallel.GetMinMaxStation(&first, &last, 1);
    // A source that reports no range here has nothing to carry over, which counts as success and
    // not as an error.
    if (!source.GetMinMaxStation(&vtFirst, &vtLast, 0)) return true;
    const double lo = std::min(first, vtFirst), hi = std::max(last, vtLast);
    // The search range is widened by its own width at both ends, because stations on the parallel
    // drift away from the source's. A range of 0 to 100 is searched from -100 to 200.
    const double range[2] = {lo - (hi - lo), hi + (hi - lo)};
    // A source point lies |d| beside the parallel, so the search must reach that far sideways; the
    // extra metre is slack.
    const double reach = std::fabs(d) + 1.0;
    for (std::int64_t i = 0; i < source.GetVtElementCount(); ++i) {
        const KxVtElement& element = *source.GetVtElement(i);
        double s1 = 0.0, s2 = 0.0, m1 = 0.0, m2 = 0.0;
        element.GetStations(&s1, &s2);
        // Only the stations are mapped. Elevations and curvatures are taken over unchanged, even
        // where the mapped element comes out longer or shorter than its source.
        if (!MapStation(source, parallel, s1, range, reach, m1) ||
            !MapStation(source, parallel, s2, range, reach, m2) ||
            !parallel.AddVtElement(element.GetStartElevation(), element.GetEndElevation(), m1, m2,
                                   element.GetStartCurvature(), element.GetEndCurvature())) {
            error = KxAxisCopies::kGradientErrorFactor * (i + 1);
            return false;
        }
    }
    return true;
}

/// Appends a straight of the length along the last element's end tangent, its stations continuing.
void AppendStraight(KxAxis& axis, double length)
{
    // Needs at least one horizontal element, as last would otherwise be -1. CopyAxis checks the
    // count before calling.
    KxPoint end;
    const std::int64_t last = axis.GetHzElementCount() - 1;
    const double direction = axis.GetElementEnd(last, &end, nullptr, nullptr);
    const double station = axis.GetHzElement(last)->GetEndStation();
    axis.AddHzElement(end.x, end.y, direction, station, station + length, 0.0, 0.0, kHzLinear);
}

/// The curvature law of an element run backwards.
int ReversedType(int type)
{
    if (type == kHzSFirstHalf) return kHzSSecondHalf;
    if (type == kHzSSecondHalf) return kHzSFirstHalf;
    return type;
}
} // namespace kxaxiscopies

std::unique_ptr<KxAxis> KxAxisCopies::CopyAxis(const KxAxis& axis, int withGradient, double extension)
{
    auto copy = std::make_unique<KxAxis>(axis.GetName());
    copy->SetDescription(axis.GetDescription());
    copy->SetPrecision(axis.GetPrecision());
    for (std::int64_t i = 0; i < axis.GetHzElementCount(); ++i) {
        auto element = axis.CopyHzElement(i);
        if (!element) return nullptr;
        // The copied element must refer to its new axis before that axis takes it over.
        element->SetOwner(copy.get());
        if (!copy->AddHzElement(std::move(element))) return nullptr;
    }
    if (extension > 0.001 && copy->GetHzElementCount() > 0) {
        double first = 0.0, last = 0.0;
        // The original start station is read before the reversals and appends, because the final
        // shift is computed from it.
        copy->GetMinMaxStation(&first, &last, 1);
        KxAxisCopies changes(*copy);
        // Straights can only be appended at the end, so the axis is turned round for the front
        // one. Stations 0 to 100 with an extension of 10 become 0 to 110, the second reversal puts
        // the original part at 10 to 110, and the next straight ends at 120. Starting at -10 then
        // returns the original part to 0 to 100.
        changes.Reverse(0);
        kxaxiscopies::AppendStraight(*copy, extension);
        changes.Reverse(0);
        kxaxiscopies::AppendStraight(*copy, extension);
        copy->SetStartStation(first - extension, 0);
    }
    // The gradient comes last, when the copied part has its old stations again. Reverse(0) would
    // not have turned it along with the elements.
    if (withGradient && !copy->AddGradientOf(axis, 0.0)) return nullptr;
    return copy;
}

std::unique_ptr<KxAxis> KxAxisCopies::CreateParallel(const KxAxis& axis, double distance, int approximate,
                                                     int withGradient, std::int64_t* errorPosition)
{
    using namespace kxaxiscopies;
    if (errorPosition) *errorPosition = 0;
    if (std::fabs(distance) < kSmallestDistance) return CopyAxis(axis, withGradient, 0.0);
    auto parallel = std::make_unique<KxAxis>(axis.GetName());
    std::int64_t error = 0;
    // The order matters: ParallelGradient searches the elements that ParallelElements has just
    // added.
    if (!ParallelElements(axis, *parallel, distance, approximate != 0, error) ||
        (withGradient && !ParallelGradient(axis, *parallel, distance, error))) {
        if (errorPosition) *errorPosition = error;
        return nullptr;
    }
    return parallel;
}

void KxAxisCopies::Reverse(int withGradient)
{
    ReverseHz();
    if (withGradient) ReverseVt();
}

// Mirrors each element within the station range of the whole axis, then reverses the order of the
// list. Both steps are needed, as SetParams changes an element but not its place in the list.
void KxAxisCopies::ReverseHz()
{
    const std::int64_t count = m_axis.GetHzElementCount();
    if (count == 0) return;
    double first = 0.0, last = 0.0;
    m_axis.GetMinMaxStation(&first, &last, 1);
    for (std::int64_t i = 0; i < count; ++i) {
        KxHzElement& element = *m_axis.GetHzElement(i);
        KxPoint end;
        const double direction = element.GetEnd(&end);
        // The old end becomes the start, with its bearing turned by 200 gon. In a range of 0 to
        // 100 an element from 20 to 50 moves to 50 to 80. Curvatures swap ends and change sign,
        // since a right turn is a left turn when run backwards.
        element.SetParams(end.x, end.y, kxaxiscopies::Normalise400(direction + 200.0),
                          last - (element.GetEndStation() - first), last - (element.GetStartStation() - first),
                          -element.GetEndCurvature(), -element.GetStartCurvature(),
                          kxaxiscopies::ReversedType(element.GetType()));
    }
    std::vector<std::unique_ptr<KxHzElement>> reversed;
    reversed.reserve(static_cast<std::size_t>(count));
    // Taking elements from the back leaves the lower indexes valid and yields them in ascending
    // order of their new stations.
    for (std::int64_t i = count - 1; i >= 0; --i)
        reversed.push_back(m_axis.RemoveHzElement(i));
    for (auto& element : reversed)
        m_axis.AddHzElement(std::move(element));
}

void KxAxisCopies::ReverseVt()
{
    const std::int64_t count = m_axis.GetVtElementCount();
    if (count == 0) return;
    double first = 0.0, last = 0.0;
    // The gradient is mirrored about the horizontal range so that it stays over the same points.
    // ReverseHz keeps that range, so running it first does no harm. Without a horizontal range the
    // gradient's own is used.
    if (!m_axis.GetMinMaxStation(&first, &last, 1)) m_axis.GetMinMaxStation(&first, &last, 0);
    for (std::int64_t i = 0; i < count; ++i) {
        KxVtElement& element = *m_axis.GetVtElement(i);
        double s1 = 0.0, s2 = 0.0;
        element.GetStations(&s1, &s2);
        // Elevations and curvatures swap ends, but the curvatures keep their sign: a crest is a
        // crest from either direction.
        element.SetParams(element.GetEndElevation(), element.GetStartElevation(), last - (s2 - first),
                          last - (s1 - first), element.GetEndCurvature(), element.GetStartCurvature());
    }
    std::vector<std::unique_ptr<KxVtElement>> reversed;
    reversed.reserve(static_cast<std::size_t>(count));
    for (std::int64_t i = count - 1; i >= 0; --i)
        reversed.push_back(m_axis.RemoveVtElement(i));
    for (auto& element : reversed)
        m_axis.AddVtElement(std::move(element));
}

void KxAxisCopies::Transform(double fromX, double fromY, double toX, double toY, double rotation, double stationShift,
                             std::int64_t firstElement)
{
    const double alpha = rotation / kxaxiscopies::kRhoToGon;
    const double c = std::cos(alpha), s = std::sin(alpha);
    // A negative firstElement means all elements, and one past the end changes none.
    for (std::int64_t i = std::max<std::int64_t>(firstElement, 0); i < m_axis.GetHzElementCount(); ++i) {
        KxHzElement& element = *m_axis.GetHzElement(i);
        KxPoint start;
        const double direction = element.GetStart(&start);
        const double de = start.x - fromX, dn = start.y - fromY;
        // The offset from the from point is rotated clockwise. At 100 gon, c = 0 and s = 1, so a
        // point 10 m north of it lands 10 m east of the to point. Curvatures and type survive a
        // rigid move.
        element.SetParams(toX + de * c + dn * s, toY - de * s + dn * c,
                          kxaxiscopies::Normalise400(direction + rotation), element.GetStartStation() + stationShift,
                          element.GetEndStation() + stationShift, element.GetStartCurvature(),
                          element.GetEndCurvature(), element.GetType());
    }
    m_axis.TouchHz();
}

void KxAxisCopies::ShiftLevel(std::int64_t micrometres)
{
    for (std::int64_t i = 0; i < m_axis.GetVtElementCount(); ++i)
        m_axis.GetVtElement(i)->ShiftElevation(micrometres);
}

int KxAxisCopies::AddDxfElement(double x1, double y1, double bulge, double x2, double y2, double nextBulge,
                                double& direction, double& station, KxAxis& axis)
{
    static_cast<void>(nextBulge);
    using namespace kxaxiscopies;
    const double chord = std::hypot(x2 - x1, y2 - y1);
    const double bearing = ArcTan(x2 - x1, y2 - y1, KxAngleGon, 0);
    double length = chord, curvature = 0.0, start = bearing, end = bearing;
    if (std::fabs(bulge) > 1e-6) {
        // phi keeps the sign of the bulge. A bulge of 1 gives phi = pi, so a chord of 10 m has
        // radius 5 and length 15.708 m.
        const double phi = 4.0 * std::atan(bulge);
        const double radius = (chord / 2.0) / std::sin(std::fabs(phi) / 2.0);
        length = radius * std::fabs(phi);
        // A positive bulge runs counter-clockwise, a left turn, and so needs a negative curvature.
        curvature = bulge > 0.0 ? -1.0 / radius : 1.0 / radius;
        // A counter-clockwise arc leaves to the right of its chord by half the included angle.
        start = bearing + phi / 2.0 * kRhoToGon;
        end = bearing - phi / 2.0 * kRhoToGon;
    }
    // The chord is tested first, so two coinciding vertices add nothing and their infinite arc
    // curvature never reaches the axis.
    if (chord <= 0.0 || !axis.AddHzElement(x1, y1, start, station, station + length, curvature, curvature, kHzLinear)) {
        direction = 0.0;
        station = 0.0;
        return 0;
    }
    direction = end;
    // station is both input and output: the caller passes it on to the next segment, which
    // continues where this one ended.
    station += length;
    return 1;
}
