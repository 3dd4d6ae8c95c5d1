// KxAxis: the point at a station and offset, the station and offset of a point, the nearest element, curvatures,
// the extent, the largest kink, the element texts and the crossings with a segment.
//
// The station of a point asks each element for the perpendicular foot in its own station window and, where two
// elements give none, tries the outer corner of their joint (the wedge outside a kink). Only the elements whose
// extent, widened by the offset window, holds the point can give a foot or a corner; the others are passed over
// through the extents tree, and the open alignment's first and last elements, whose windows reach out along their
// tangents, are asked also when a foot may lie on those extensions.

#include "axis/KxAxis.h"

#include "app/KxCoreServices.h"
#include "axis/KxAxisTexts.h"
#include "axis/KxHzElement.h"
#include "geometry/KxRect.h"
#include "platform/KxFormat.h"
#include "utilities/KxFrameworkText.h"
#include "utilities/KxNumbers.h"

#include <algorithm>
#include <cmath>

namespace kxaxisstations
{
constexpr double kGonPerRadian = 63.66197723;
constexpr double kJointStation = 0.001;
constexpr double kKinkGon = 0.001;
constexpr double kWindowWidening = 0.001;
constexpr double kNearestRange = 50.0;
constexpr double kUnlimited = 1e100;

double Normalised200(double gon)
{
    AdaptCyclically(0.0, &gon, 400.0, 200.0);
    return gon;
}

double Bearing(const KxPoint& tangent)
{
    return Normalised200(std::atan2(tangent.x, tangent.y) * kGonPerRadian);
}

KxPoint Tangent(double gon)
{
    const double radians = gon / kGonPerRadian;
    return KxPoint(std::sin(radians), std::cos(radians));
}

/// How far a point may lie from an element's extent and still give a foot or corner within the offset window (m).
double SearchMargin(double dMin, double dMax)
{
    return std::max(std::fabs(dMin), std::fabs(dMax)) * 1.01 + 0.05;
}
} // namespace kxaxisstations

// ---- The point at a station and offset ------------------------------------------------------------------------

int KxAxis::ApplyKink(std::int64_t index, double station, KxPoint& tangent) const
{
    const KxHzElement& element = *m_hz[static_cast<std::size_t>(index)];
    const KxHzElement* neighbour = nullptr;
    if (index > 0 && std::fabs(station - element.GetStartStation()) <= kxaxisstations::kJointStation)
        neighbour = m_hz[static_cast<std::size_t>(index - 1)].get();
    else if (index + 1 < GetHzElementCount() &&
             std::fabs(station - element.GetEndStation()) <= kxaxisstations::kJointStation)
        neighbour = m_hz[static_cast<std::size_t>(index + 1)].get();
    if (!neighbour) return static_cast<int>(index);
    const double own = kxaxisstations::Bearing(tangent);
    const double difference = kxaxisstations::Normalised200(neighbour->GetDirection(station) - own);
    if (std::fabs(difference) <= kxaxisstations::kKinkGon) return static_cast<int>(index);
    tangent = kxaxisstations::Tangent(own + difference / 2.0);
    return kKink;
}

int KxAxis::GetPosition(double station, double offset, double point[2], double direction[4], int clamp) const
{
    const std::int64_t index = GetHzElement(station, clamp);
    if (index < 0) return kNoElement;
    KxPoint p, tangent;
    double curvature = 0.0;
    const int code = m_hz[static_cast<std::size_t>(index)]->GetPoint(station, p, tangent, &curvature);
    if (code < kBeyondEnd) return code;
    const int result = code != 0 ? code : ApplyKink(index, station, tangent);
    point[0] = p.x + offset * tangent.y;
    point[1] = p.y - offset * tangent.x;
    direction[0] = tangent.x;
    direction[1] = tangent.y;
    direction[2] = kxaxisstations::Bearing(tangent);
    direction[3] = std::fabs(curvature) > 1e-9 ? 1.0 / (1.0 / curvature - offset) : 0.0;
    return result;
}

int KxAxis::GetPlace(double station, double offset, double& x, double& y, int clamp) const
{
    const std::int64_t index = GetHzElement(station, clamp);
    if (index < 0) return kNoElement;
    KxPoint p, tangent;
    const int code = m_hz[static_cast<std::size_t>(index)]->GetPoint(station, p, tangent);
    if (code < kBeyondEnd) return code;
    // A zero added to a coordinate that is not zero leaves it as it is, whichever tangent it is taken of.
    const bool unmoved = offset == 0.0 && p.x != 0.0 && p.y != 0.0;
    const int result = code != 0 ? code : (unmoved ? static_cast<int>(index) : ApplyKink(index, station, tangent));
    x = p.x + offset * tangent.y;
    y = p.y - offset * tangent.x;
    return result;
}

int KxAxis::GetPosition(double station, double offset, double* x, double* y, double direction[4], int clamp) const
{
    double point[2] = {*x, *y};
    const int result = GetPosition(station, offset, point, direction, clamp);
    *x = point[0];
    *y = point[1];
    return result;
}

int KxAxis::GetFoot(double station, Foot& foot) const
{
    foot = Foot();
    if (m_hz.empty()) return kNoElement;
    UpdateCache();
    // The element holding the station; a station before the start or beyond the end takes the first or last one
    // for the position, but has no curvature.
    const std::int64_t held = m_ascending ? FindBySearch(station) : FindByScan(station);
    std::int64_t index = held;
    if (index < 0 && station < m_hz.front()->GetStartStation()) index = 0;
    if (index < 0 && station > m_hz.back()->GetEndStation()) index = GetHzElementCount() - 1;
    foot.element = index;
    if (index < 0) return kNoElement;
    KxPoint p, tangent;
    double curvature = 0.0;
    const int code = m_hz[static_cast<std::size_t>(index)]->GetPoint(station, p, tangent, &curvature);
    foot.curvature = held >= 0 ? curvature : 0.0;
    if (code < kBeyondEnd) return code;
    const int result = code != 0 ? code : ApplyKink(index, station, tangent);
    constexpr double offset = 0.0;
    foot.point[0] = p.x + offset * tangent.y;
    foot.point[1] = p.y - offset * tangent.x;
    foot.direction[0] = tangent.x;
    foot.direction[1] = tangent.y;
    foot.direction[2] = kxaxisstations::Bearing(tangent);
    foot.direction[3] = std::fabs(curvature) > 1e-9 ? 1.0 / (1.0 / curvature - offset) : 0.0;
    return result;
}

// ---- The station of a point ------------------------------------------------------------------------------------

double KxAxis::PositionTolerance() const
{
    return m_precision ? m_precision->GetTolerance(0, 0) : kStandardPositionTolerance;
}

void KxAxis::ElementWindow(std::int64_t i, double sMin, double sMax, bool closed, double* from, double* to) const
{
    const ElementEnds& element = m_elementEnds[static_cast<std::size_t>(i)];
    *from = std::max(element.s1, sMin);
    *to = std::min(element.s2, sMax);
    if (closed) return;
    if (i == 0 && sMin < element.s1) *from = sMin;
    if (i == GetHzElementCount() - 1 && sMax > element.s2) *to = sMax;
}

bool KxAxis::CornerCandidate(std::int64_t i, double x, double y, double dMin, double dMax, Candidate& candidate) const
{
    const ElementEnds& before = m_elementEnds[static_cast<std::size_t>(i - 1)];
    const ElementEnds& after = m_elementEnds[static_cast<std::size_t>(i)];
    const KxPoint& end = before.end;
    const KxPoint& endTangent = before.endTangent;
    const KxPoint& start = after.start;
    const KxPoint& startTangent = after.startTangent;
    const double ex = x - end.x, ey = y - end.y, sx = x - start.x, sy = y - start.y;
    const double alongS = sx * startTangent.x + sy * startTangent.y;
    if (!(alongS < 0.0)) return false;
    const double alongE = ex * endTangent.x + ey * endTangent.y;
    const double offE = ex * endTangent.y - ey * endTangent.x;
    const double offS = sx * startTangent.y - sy * startTangent.x;
    const auto inWindow = [dMin, dMax](double d) { return d >= dMin && d <= dMax; };
    if (!(alongE > 0.0 && alongS < 0.0 && (inWindow(offE) || inWindow(offS)))) return false;
    candidate.station = after.s1;
    candidate.offset = std::copysign(std::hypot(sx, sy), offS);
    candidate.code = -2;
    const double near = PositionTolerance() / 10.0 * std::fabs(offS);
    if (alongE < near && std::fabs(alongS) < near) {
        candidate.offset = offS;
        candidate.code = 1;
    }
    return inWindow(candidate.offset);
}

bool KxAxis::EndsOnOneSide(std::int64_t i, double x, double y, double from, double to) const
{
    // The foot search of an element brackets the roots of the along distance between the ends of its window (in
    // pieces that turn less than 1.5 rad); over the whole element with the point clearly beyond both ends on the same
    // side it finds none, and it tries no tangent extension inside the element's own stations.
    const ElementEnds& element = m_elementEnds[static_cast<std::size_t>(i)];
    if (from != element.s1 || to != element.s2) return false;
    if (element.turnsMuch) return false;
    const double atStart = (x - element.start.x) * element.startTangent.x + (y - element.start.y) * element.startTangent.y;
    const double atEnd = (x - element.end.x) * element.endTangent.x + (y - element.end.y) * element.endTangent.y;
    return atStart * atEnd > 0.0 && std::min(std::fabs(atStart), std::fabs(atEnd)) > 1e-3;
}

int KxAxis::GetStation(double x, double y, double sMin, double sMax, double dMin, double dMax, double result[2],
                       double foot[2]) const
{
    if (m_hz.empty()) return 0;
    double first = 0.0, last = 0.0;
    GetMinMaxStation(&first, &last, 1);
    const auto widen = [first, last](double& end) {
        if (std::fabs(end - first) <= kxaxisstations::kWindowWidening)
            end = first - kxaxisstations::kWindowWidening;
        else if (std::fabs(end - last) <= kxaxisstations::kWindowWidening)
            end = last + kxaxisstations::kWindowWidening;
    };
    widen(sMin);
    widen(sMax);
    UpdateCache();
    const bool closed = m_closed;

    const double margin = kxaxisstations::SearchMargin(dMin, dMax);
    std::vector<std::int64_t>& near = m_near;
    // Elements with an empty window give nothing and leave the next one to judge its predecessor by its window:
    // they need not be looked at. Nor need those farther from the point than the margin: their feet and the
    // corners at their starts lie outside the offset window, so they give nothing either.
    Box box{x - margin, y - margin, x + margin, y + margin};
    box.reach = margin;
    NarrowToWindow(sMin, sMax, box);
    ElementsNear(box, near);
    // The open alignment's first and last elements, whose windows reach out, are asked also when their foot may
    // lie off their extents: on the extensions of their tangents, or anywhere on a straight.
    const std::int64_t lastIndex = GetHzElementCount() - 1;
    const auto reachesOut = [&](std::int64_t i) {
        double from = 0.0, to = 0.0;
        ElementWindow(i, sMin, sMax, closed, &from, &to);
        return from <= to && m_hz[static_cast<std::size_t>(i)]->FootMayLieOff(x, y, from, to, dMin, dMax);
    };
    if (!closed) {
        if (sMin < first && (near.empty() || near.front() != 0) && reachesOut(0)) near.insert(near.begin(), 0);
        if (sMax > last && (near.empty() || near.back() != lastIndex) && reachesOut(lastIndex))
            near.push_back(lastIndex);
    }

    std::vector<Candidate>& candidates = m_candidates;
    candidates.clear();
    std::int64_t previous = -1;
    bool previousSearched = false, previousGave = false;
    for (const std::int64_t i : near) {
        double from = 0.0, to = 0.0;
        if (i > 0 && previous != i - 1) {
            // The element before was passed over: searched when its window is not empty, and without result.
            double a = 0.0, b = 0.0;
            ElementWindow(i - 1, sMin, sMax, closed, &a, &b);
            previousSearched = a <= b;
            previousGave = false;
        }
        ElementWindow(i, sMin, sMax, closed, &from, &to);
        const bool searched = from <= to;
        bool gave = false;
        if (searched && !EndsOnOneSide(i, x, y, from, to)) {
            KxHzFoot hzFoot;
            const int code = m_hz[static_cast<std::size_t>(i)]->GetStationOfPoint(x, y, from, to, dMin, dMax, hzFoot);
            if (code == 1 || code == -1) {
                candidates.push_back(Candidate{hzFoot.station, hzFoot.offset, code});
                gave = true;
            }
        }
        Candidate corner;
        if (searched && !gave && i > 0 && previousSearched && !previousGave &&
            CornerCandidate(i, x, y, dMin, dMax, corner)) {
            candidates.push_back(corner);
            gave = true;
        }
        previous = i;
        previousSearched = searched;
        previousGave = gave;
    }
    if (candidates.empty()) return 0;

    const Candidate* best = nullptr;
    for (const bool inside : {true, false}) {
        for (const Candidate& c : candidates) {
            if (inside && (c.station < first || c.station > last)) continue;
            if (!best || std::fabs(c.offset) < std::fabs(best->offset)) best = &c;
        }
        if (best) break;
    }
    result[0] = best->offset;
    result[1] = best->station;
    if (foot && best->code != 0) {
        double direction[4];
        GetPosition(best->station, 0.0, foot, direction, 1);
    }
    return best->code;
}

double KxAxis::GetNearestPos(double x, double y, double* footX, double* footY) const
{
    double first = 0.0, last = 0.0;
    if (!GetMinMaxStation(&first, &last, 1)) {
        *footX = 0.0;
        *footY = 0.0;
        return 0.0;
    }
    double result[2] = {0.0, 0.0}, foot[2] = {0.0, 0.0};
    const double range = kxaxisstations::kNearestRange;
    if (GetStation(x, y, first - range, last + range, -range, range, result, foot) == 1) {
        *footX = foot[0];
        *footY = foot[1];
        return result[0];
    }
    KxPoint start;
    m_hz.front()->GetStart(&start);
    *footX = start.x;
    *footY = start.y;
    return 0.0;
}

int KxAxis::GetNearestHzElement(double x, double y, double tolerance, std::int64_t* index, int* atStart,
                                double* station) const
{
    const double margin = 2.01 * std::fabs(tolerance) + 0.05;
    std::vector<std::int64_t> near;
    ElementsNear(Box{x - margin, y - margin, x + margin, y + margin}, near);
    double bestDistance = -1.0;
    for (const std::int64_t i : near) {
        const KxHzElement& element = *m_hz[static_cast<std::size_t>(i)];
        const double s1 = element.GetStartStation(), s2 = element.GetEndStation();
        KxHzFoot foot;
        if (element.GetStationOfPoint(x, y, s1 - tolerance, s2 + tolerance, -tolerance, tolerance, foot) == 0) continue;
        const double s = std::clamp(foot.station, s1, s2);
        KxPoint point, tangent;
        element.GetPoint(s, point, tangent);
        const double distance = point.DistTo(x, y);
        if (bestDistance >= 0.0 && distance >= bestDistance) continue;
        bestDistance = distance;
        *index = i;
        *station = s;
        *atStart = s < (s1 + s2) / 2.0 ? 1 : 0;
    }
    return bestDistance >= 0.0 && bestDistance <= tolerance ? 1 : 0;
}

// ---- Curvatures, extent, kinks ---------------------------------------------------------------------------------

double KxAxis::GetCurvature(double station) const
{
    const std::int64_t index = GetHzElement(station, 0);
    if (index < 0) return 0.0;
    return m_hz[static_cast<std::size_t>(index)]->GetPointCurvature(station);
}

double KxAxis::GetMeanCurvature(double from, double to) const
{
    double sum = 0.0;
    for (int j = 0; j < 50; ++j) {
        const double station = from + (to - from) * (j + 0.5) / 50.0;
        if (GetHzElement(station, 0) < 0) return 0.0;
        sum += GetCurvature(station);
    }
    return sum / 50.0;
}

void KxAxis::GetMinMaxBox(KxRect& rect, double tolerance, double offset, double fromStation, double toStation) const
{
    rect.SetRectEmpty();
    if (m_hz.empty()) return;
    bool empty = true;
    const auto add = [&rect, &empty](double x, double y) {
        rect.AddPoint(x, y, empty ? 1 : 0);
        empty = false;
    };
    for (const auto& element : m_hz) {
        if (!(toStation > element->GetStartStation() && fromStation < element->GetEndStation())) continue;
        KxRect extent;
        element->GetExtent(extent, tolerance, offset);
        add(extent.left, extent.bottom);
        add(extent.right, extent.top);
    }
    const double d = std::fabs(offset) > 0.001 ? offset : 0.0;
    const auto addExtrapolated = [&](const KxHzElement& element, double station) {
        KxPoint point, tangent;
        if (element.GetPosition(station, d, point, tangent) == 0) add(point.x, point.y);
    };
    if (std::fabs(fromStation) != kxaxisstations::kUnlimited && fromStation < m_hz.front()->GetStartStation())
        addExtrapolated(*m_hz.front(), fromStation);
    if (toStation != kxaxisstations::kUnlimited && toStation > m_hz.back()->GetEndStation())
        addExtrapolated(*m_hz.back(), toStation);
}

double KxAxis::GetMaxInflectionAngle() const
{
    double largest = 0.0;
    for (std::size_t i = 1; i < m_hz.size(); ++i) {
        const double phi1 = m_hz[i]->GetStart(nullptr);
        const double phi2 = m_hz[i - 1]->GetEnd(nullptr);
        largest = std::max(largest, std::fabs(std::sin((phi1 - phi2) / kxaxisstations::kGonPerRadian)));
    }
    return std::asin(std::min(largest, 1.0));
}

// ---- Texts -----------------------------------------------------------------------------------------------------

QString KxAxis::GetInfo(double station, int decimals) const
{
    double out[3] = {0.0, 0.0, 0.0};
    switch (GetInfo(station, out)) {
    case 1:
        return kxframework::Text(16005);
    case 2:
        return KxAxisTexts::FormatRadius(out[0], decimals, 1, 1);
    case 3:
        return KxAxisTexts::FormatClotho(out[0], decimals, 1);
    default:
        return QString();
    }
}

int KxAxis::GetInfo(double station, double* out) const
{
    const std::int64_t index = GetHzElement(station, 0);
    return index < 0 ? 0 : m_hz[static_cast<std::size_t>(index)]->GetKind(out);
}

QString KxAxis::GetInfo(int line) const
{
    double first = 0.0, last = 0.0;
    const bool stationed = GetMinMaxStation(&first, &last, 1) != 0;
    switch (line) {
    case 1:
        return kxw::Format(kxframework::Text(16066), m_name);
    case 2:
        return kxw::Format(kxframework::Text(16067), stationed ? KxAxisTexts::FormatStation(first, 3, 0) : QString());
    case 3:
        return kxw::Format(kxframework::Text(16068), stationed ? KxAxisTexts::FormatStation(last, 3, 0) : QString());
    case 4:
        return kxw::Format(kxframework::Text(16069), GetHzElementCount());
    default:
        return QString();
    }
}

QString KxAxis::GetHzInfo(double station) const
{
    const std::int64_t index = GetHzElement(station, 1);
    if (index < 0) return QString();
    QString clothoid;
    const QString text = m_hz[static_cast<std::size_t>(index)]->GetTypeText(&clothoid);
    return clothoid.isEmpty() ? text : clothoid;
}

// ---- Crossings with a segment ----------------------------------------------------------------------------------

int KxAxis::IntersectLine(double x1, double y1, double x2, double y2, std::vector<double>& stations,
                          std::vector<double>& distances, double offset, double first, double last) const
{
    KxHzElement segment;
    if (m_hz.empty() || !SegmentElement(x1, y1, x2, y2, segment)) return -1;
    const double margin = std::fabs(offset) + 0.05;
    std::vector<std::int64_t> near;
    ElementsNear(
        Box{std::min(x1, x2) - margin, std::min(y1, y2) - margin, std::max(x1, x2) + margin, std::max(y1, y2) + margin},
        near);
    int count = 0;
    for (const std::int64_t i : near)
        count += CrossingsWith(*m_hz[static_cast<std::size_t>(i)], segment, stations, distances, offset, first, last);
    return count;
}

int KxAxis::IntersectLineAt(std::int64_t element, double x1, double y1, double x2, double y2,
                            std::vector<double>& stations, std::vector<double>& distances, double offset, double first,
                            double last) const
{
    KxHzElement segment;
    if (element < 0 || element >= GetHzElementCount() || !SegmentElement(x1, y1, x2, y2, segment)) return -1;
    return CrossingsWith(*m_hz[static_cast<std::size_t>(element)], segment, stations, distances, offset, first, last);
}

bool KxAxis::SegmentElement(double x1, double y1, double x2, double y2, KxHzElement& segment)
{
    const KxPoint start(x1, y1);
    const double length = start.DistTo(x2, y2);
    return length > 0.0 && segment.SetParams(x1, y1, start.BearingTo(x2, y2, 2, 1), 0.0, length, 0.0, 0.0, kHzLinear);
}

int KxAxis::CrossingsWith(const KxHzElement& element, const KxHzElement& segment, std::vector<double>& stations,
                          std::vector<double>& distances, double offset, double first, double last)
{
    if (stations.empty() && distances.empty()) {
        // Nothing before them to compare with: the crossings go straight in and those outside are dropped.
        element.Intersect(segment, offset, 0.0, 0.0, 0.0, 0.0, 0.0, stations, distances);
        std::size_t kept = 0;
        for (std::size_t k = 0; k < stations.size() && k < distances.size(); ++k) {
            if (stations[k] < first || stations[k] > last) continue;
            stations[kept] = stations[k];
            distances[kept++] = distances[k];
        }
        stations.resize(kept);
        distances.resize(kept);
        return static_cast<int>(kept);
    }
    std::vector<double> own, other;
    element.Intersect(segment, offset, 0.0, 0.0, 0.0, 0.0, 0.0, own, other);
    int count = 0;
    for (std::size_t k = 0; k < own.size() && k < other.size(); ++k) {
        if (own[k] < first || own[k] > last) continue;
        stations.push_back(own[k]);
        distances.push_back(other[k]);
        ++count;
    }
    return count;
}
