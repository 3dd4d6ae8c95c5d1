/*
 * Relates an alignment's stations to lengths and points in space, and reduces its distances and
 * stations with a datum. Lengths in space are integrated over the gradient elements, and a Newton
 * search turns them back into stations. The foot of a space point is found by scanning the range
 * that plan and gradient share for a change of sign in the tangent component, halving the interval
 * and keeping the nearest foot inside the offset window. Station reduction walks the horizontal
 * elements one after another. Grades are in percent and reported angles in gon; the KxAxis members
 * at the end only forward here.
 */
#include "axis/KxAxisSpatial.h"

#include "api/KxDatum.h"
#include "app/KxReports.h"
#include "axis/KxAxis.h"
#include "axis/KxHzElement.h"
#include "axis/KxVtElement.h"
#include "geometry/KxRect.h"
#include "utilities/KxArrays.h"
#include "utilities/KxNumbers.h"

#include <algorithm>
#include <cmath>

namespace kxaxisspatial
{
// Gon per radian, with 400 gon to the full circle: angles from atan2 are multiplied by it, and gon
// values are divided by it before sin and cos.
constexpr double kGon = 63.66197723;
// Metres; GetStation stops at a hundredth of this, so at 1e-6 m of length in space.
constexpr double kLengthTolerance = 1e-4;
// Metres, used twice: as the residual along the tangent at which a station counts as a foot, and
// as the margin by which the offset window is widened on both sides.
constexpr double kFootTolerance = 0.001;
constexpr int kMaxHalvings = 10000;

// Slope in radians, positive uphill, from the grade in percent: 100 % gives pi/4.
double SlopeAngle(const KxAxis& axis, double station)
{
    double grade = 0.0;
    axis.GetGradient(station, &grade);
    return std::atan(grade / 100.0);
}

// Zenith angle in gon from a slope in radians: level gives 100, a climb of 100 % gives 50, and a
// descent gives more than 100.
double Zenith(double slope)
{
    return std::atan2(100.0, std::tan(slope) * 100.0) * kGon;
}

// Direction in gon, clockwise from the y axis, in [0, 400). The arguments of atan2 are swapped for
// that: (1, 0) gives 100, and (-1, 0) gives -100, which becomes 300. Two equal points give 0.
double Bearing(double dx, double dy)
{
    const double bearing = std::atan2(dx, dy) * kGon;
    return bearing < 0.0 ? bearing + 400.0 : bearing;
}

void SetText(KxReports* reports, const char* name, double value, int decimals)
{
    reports->SetListValue(QString::fromLatin1(name), FormatDouble(value, decimals));
}

// The length in space of the gradient element over [a, b] (m): Gauss-Legendre over the pieces between the ends of
// its roundings, on each of which the grade is smooth (exact on the straight, to far below 1e-9 m on a rounding).
double PieceLength(const KxVtElement& element, double a, double b)
{
    // Nodes and weights of the 8-point rule on [-1, 1]. Only the positive half is listed, because
    // the rule is symmetric; the loop over sign adds the mirrored nodes.
    static constexpr double kNodes[4] = {0.1834346424956498, 0.5255324099163290, 0.7966664774136267,
                                         0.9602898564975363};
    static constexpr double kWeights[4] = {0.3626837833783620, 0.3137066458778873, 0.2223810344533745,
                                           0.1012285362903763};
    const double half = 0.5 * (b - a), middle = 0.5 * (a + b);
    double sum = 0.0;
    for (int i = 0; i < 4; ++i)
        for (const double sign : {-1.0, 1.0}) {
            const double grade = element.GetGradient(middle + sign * half * kNodes[i]) / 100.0;
            sum += kWeights[i] * std::sqrt(1.0 + grade * grade);
        }
    // The weights of both signs add up to 2, so half the interval scales the sum to metres. A
    // constant 75 % over 4 m gives 1.25 * 2 * 2 = 5 m.
    return sum * half;
}

// Length in space from the element's start to the station `to`, cut off at the element's end; 0
// when `to` is not beyond the start.
double ElementLength3D(const KxVtElement& element, double to)
{
    double t1 = 0.0, t2 = 0.0;
    const double s1 = element.GetStart(nullptr, &t1), s2 = element.GetEnd(nullptr, &t2);
    const double end = std::min(to, s2);
    // Clamped so that the four bounds never decrease, even if the roundings overlap. With the
    // element 0 to 100 and tangent lengths of 60 each, b1 is 60 and b2 is raised from 40 to 60,
    // which leaves the middle piece empty.
    const double b1 = std::min(s1 + t1, s2), b2 = std::max(s2 - t2, b1);
    const double bounds[4] = {s1, b1, b2, s2};
    double sum = 0.0;
    // With bounds 0, 20, 70, 100 and `to` at 50, the pieces are [0, 20] and [20, 50]; the third
    // starts behind the end and is not reached.
    for (int i = 0; i < 3 && bounds[i] < end; ++i) {
        const double b = std::min(bounds[i + 1], end);
        if (b > bounds[i]) sum += PieceLength(element, bounds[i], b);
    }
    return sum;
}

// Empties the same fields that ReportFoot fills, so that a point without a foot doesn't show the
// values of the point before it. A field added there has to be added here too.
void ClearFields(KxReports* reports)
{
    for (const char* name : {"XEAST", "XNORTH", "XHEIGHT", "XSTATHZ", "XLENGTH", "XSTAT3D", "XAZIMUT", "XZENITH",
                             "XOFFSET", "XORTHO", "XDIST"})
        reports->SetListValue(QString::fromLatin1(name), QString());
}
} // namespace kxaxisspatial

// ---- Lengths in space ----------------------------------------------------------------------------------------

double KxAxisSpatial::GradientStart() const
{
    // Zero point of the lengths in space: the start of the gradient (kind 0), otherwise the start
    // of the horizontal alignment (kind 1), otherwise 0.
    double first = 0.0, last = 0.0;
    if (m_axis.GetMinMaxStation(&first, &last, 0)) return first;
    return m_axis.GetMinMaxStation(&first, &last, 1) ? first : 0.0;
}

// Length in space from GradientStart to the station, negative before it. Wherever there is no
// gradient, before its start, behind its end or on the whole alignment, a metre of station counts
// as a metre of length. With 75 % from 0 to 100, station 120 gives 125 + 20 = 145.
double KxAxisSpatial::GetLength3D(double station) const
{
    const double start = GradientStart();
    if (station <= start) return station - start;
    const std::int64_t count = m_axis.GetVtElementCount();
    if (count == 0) return station - start;
    double sum = 0.0;
    for (std::int64_t i = 0; i < count; ++i) {
        const KxVtElement* element = m_axis.GetVtElement(i);
        const double end = element->GetEnd(nullptr);
        // The first element that ends at or behind the station is the last one to count, which
        // relies on the elements being in station order.
        if (end >= station) return sum + kxaxisspatial::ElementLength3D(*element, station);
        sum += kxaxisspatial::ElementLength3D(*element, end);
    }
    return sum + station - m_axis.GetVtElement(count - 1)->GetEnd(nullptr);
}

double KxAxisSpatial::GetStation(double length3D) const
{
    // Newton steps on the length: its derivative is sqrt(1 + grade^2); the plain correction step of the same fixed
    // point would stall on grades above 170 %.
    double station = GradientStart() + length3D;
    for (int i = 0; i < 200; ++i) {
        const double miss = length3D - GetLength3D(station);
        // If this is not reached in 200 steps, the last approximation is returned without any sign
        // to the caller.
        if (std::fabs(miss) <= kxaxisspatial::kLengthTolerance * 0.01) break;
        double grade = 0.0;
        m_axis.GetGradient(station, &grade);
        // The factor 1e-4 turns the squared percentage into a squared ratio. For length 125 on a
        // constant 75 % from 0, the first guess 125 has length 156.25; the miss of -31.25 divided
        // by 1.25 leads straight to 100.
        station += miss / std::sqrt(1.0 + grade * grade * 1e-4);
    }
    return station;
}

// ---- Spatial perpendicular -------------------------------------------------------------------------------------

double KxAxisSpatial::MultiplyByTang3D(double station, const double point[3], double* distance, double* offset) const
{
    double at[2] = {}, direction[4] = {};
    m_axis.GetPosition(station, 0.0, at, direction, 0);
    double z = 0.0;
    m_axis.GetElevation(station, &z);
    const double alpha = kxaxisspatial::SlopeAngle(m_axis, station);
    const double dx = point[0] - at[0], dy = point[1] - at[1], dz = point[2] - z;
    if (distance) *distance = std::sqrt(dx * dx + dy * dy + dz * dz);
    // Positive to the right of the direction of travel: heading along +y, a point 1 m further in x
    // has offset 1.
    if (offset) *offset = dx * direction[1] - dy * direction[0];
    return std::sin(alpha) * dz + std::cos(alpha) * (direction[0] * dx + direction[1] * dy);
}

// Range and step of the scan for feet; false when gradient and horizontal alignment share no
// range, and then the step is not set.
bool KxAxisSpatial::SearchRange(double* from, double* to, double* step) const
{
    double h1 = 0.0, h2 = 0.0, v1 = 0.0, v2 = 0.0;
    if (!m_axis.GetMinMaxStation(&h1, &h2, 1) || !m_axis.GetMinMaxStation(&v1, &v2, 0)) return false;
    *from = std::max(h1, v1);
    *to = std::min(h2, v2);
    if (*to <= *from) return false;
    // The step follows the shortest element of plan and gradient, because the scan notices a foot
    // only by a change of sign between neighbouring stations.
    double shortest = 1e300;
    for (std::int64_t i = 0; i < m_axis.GetHzElementCount(); ++i)
        shortest = std::min(shortest, m_axis.GetHzElement(i)->GetLength());
    for (std::int64_t i = 0; i < m_axis.GetVtElementCount(); ++i) {
        const KxVtElement* element = m_axis.GetVtElement(i);
        shortest = std::min(shortest, element->GetEnd(nullptr) - element->GetStart(nullptr));
    }
    const double range = *to - *from;
    // Rounded down to whole steps, so a step can be somewhat longer than half the shortest
    // element: range 100 and shortest 30 give 6 steps of about 16.67. The lower limit of 0.01 m
    // bounds the number of steps and keeps an element of length zero from causing a division by
    // zero.
    const auto steps = std::max<std::int64_t>(1, static_cast<std::int64_t>(range / std::max(0.01, shortest / 2.0)));
    *to += 1e-5;
    *step = (*to - *from) / static_cast<double>(steps);
    return true;
}

void KxAxisSpatial::ConsiderFoot(double station, const double point[3], double dMin, double dMax, Foot& best) const
{
    double distance = 0.0, offset = 0.0;
    MultiplyByTang3D(station, point, &distance, &offset);
    // Of equally distant feet, the one considered first stays, which in the scan is the one with
    // the lower station.
    if (distance >= best.distance) return;
    if (offset < dMin - kxaxisspatial::kFootTolerance || offset > dMax + kxaxisspatial::kFootTolerance) return;
    best.station = station;
    best.distance = distance;
}

// Halves [a, b] down to a foot. `ra` is the tangent component at a, and the component at b must
// have the other sign. At a kink the component can jump past zero; the interval then closes in on
// the kink, and its station is returned once the halvings are used up.
double KxAxisSpatial::Bisect(double a, double ra, double b, const double point[3]) const
{
    double middle = 0.5 * (a + b);
    for (int i = 0; i < kxaxisspatial::kMaxHalvings; ++i) {
        middle = 0.5 * (a + b);
        const double r = MultiplyByTang3D(middle, point, nullptr, nullptr);
        if (std::fabs(r) < kxaxisspatial::kFootTolerance) break;
        // Same sign as at a: the change lies in the right half, so a moves up and takes its
        // residual along.
        if ((r < 0.0) == (ra < 0.0)) {
            a = middle;
            ra = r;
        } else {
            b = middle;
        }
    }
    return middle;
}

// Finds the nearest foot of the point within the offset window and reports it; 1 when found.
// Without a foot it returns 0, leaves `extremes` and `foot` untouched and empties the report
// fields.
int KxAxisSpatial::OffsetSpatial(const double point[3], std::uint32_t validity, double dMin, double dMax,
                                 double extremes[5], KxReports* reports, double foot[3]) const
{
    Foot best;
    double from = 0.0, to = 0.0, step = 0.0;
    // The search runs only if all three low bits of the validity are set.
    if ((validity & 7u) == 7u && SearchRange(&from, &to, &step)) {
        // Recovers the whole number of steps that SearchRange divided by; rounding absorbs the
        // error of the division.
        const auto steps = static_cast<std::int64_t>(std::llround((to - from) / step));
        double previousStation = from, previous = 0.0;
        bool direct = false;
        for (std::int64_t k = 0; k <= steps; ++k) {
            // The last station is taken as `to` itself, so that accumulated rounding can't shift
            // the end of the scan.
            const double station = k == steps ? to : from + static_cast<double>(k) * step;
            const double r = MultiplyByTang3D(station, point, nullptr, nullptr);
            // Set when the previous station was itself a foot. The change of sign that follows it
            // belongs to that foot, already considered, and is not searched again.
            const bool recordOnly = direct;
            direct = std::fabs(r) < kxaxisspatial::kFootTolerance;
            if (direct)
                ConsiderFoot(station, point, dMin, dMax, best);
            else if (k > 0 && !recordOnly && (r < 0.0) != (previous < 0.0))
                ConsiderFoot(Bisect(previousStation, previous, station, point), point, dMin, dMax, best);
            previousStation = station;
            previous = r;
        }
    }
    // The distance is still at its starting size, so no candidate passed the offset window.
    if (best.distance >= 1e300) {
        if (reports) kxaxisspatial::ClearFields(reports);
        return 0;
    }
    ReportFoot(best, point, extremes, reports, foot);
    return 1;
}

void KxAxisSpatial::ReportFoot(const Foot& best, const double point[3], double extremes[5], KxReports* reports,
                               double foot[3]) const
{
    double at[2] = {}, direction[4] = {};
    m_axis.GetPosition(best.station, 0.0, at, direction, 0);
    double z = 0.0;
    m_axis.GetElevation(best.station, &z);
    const double alpha = kxaxisspatial::SlopeAngle(m_axis, best.station);
    const double dx = point[0] - at[0], dy = point[1] - at[1], dz = point[2] - z;
    const double offset = dx * direction[1] - dy * direction[0];
    // Component along the upward normal of the tangent in the vertical plane through it. Tangent,
    // horizontal offset and this normal are perpendicular to each other, so at a foot the distance
    // is the root of offset² + height². On a level gradient it is simply dz.
    const double height =
        -direction[0] * std::sin(alpha) * dx - direction[1] * std::sin(alpha) * dy + std::cos(alpha) * dz;
    const double distance = std::sqrt(dx * dx + dy * dy + dz * dz);
    if (foot) foot[0] = at[0], foot[1] = at[1], foot[2] = z;
    // Widens the values already there, so the caller sets them up once and can pass the same array
    // for many points: smallest and largest offset, smallest and largest height, largest distance.
    if (extremes) {
        extremes[0] = std::min(extremes[0], offset);
        extremes[1] = std::max(extremes[1], offset);
        extremes[2] = std::min(extremes[2], height);
        extremes[3] = std::max(extremes[3], height);
        extremes[4] = std::max(extremes[4], distance);
    }
    if (!reports) return;
    const double length = GetLength3D(best.station);
    kxaxisspatial::SetText(reports, "XEAST", at[0], 5);
    kxaxisspatial::SetText(reports, "XNORTH", at[1], 5);
    kxaxisspatial::SetText(reports, "XHEIGHT", z, 5);
    kxaxisspatial::SetText(reports, "XSTATHZ", best.station, 5);
    kxaxisspatial::SetText(reports, "XLENGTH", length, 5);
    kxaxisspatial::SetText(reports, "XSTAT3D", GradientStart() + length, 5);
    kxaxisspatial::SetText(reports, "XAZIMUT", kxaxisspatial::Bearing(direction[0], direction[1]), 7);
    kxaxisspatial::SetText(reports, "XZENITH", kxaxisspatial::Zenith(alpha), 7);
    kxaxisspatial::SetText(reports, "XOFFSET", offset, 5);
    kxaxisspatial::SetText(reports, "XORTHO", height, 5);
    kxaxisspatial::SetText(reports, "XDIST", distance, 5);
}

// ---- Point at a spatial station --------------------------------------------------------------------------------

int KxAxisSpatial::TransSpatial(double length3D, double offset, double height, double result[12],
                                KxReports* reports) const
{
    if (m_axis.GetVtElementCount() == 0) return 0;
    const double station = GetStation(length3D);
    double at[2] = {}, direction[4] = {};
    if (m_axis.GetPosition(station, 0.0, at, direction, 0) < 0) return 0;
    double z = 0.0;
    m_axis.GetElevation(station, &z);
    const double alpha = kxaxisspatial::SlopeAngle(m_axis, station);
    const double zenith = kxaxisspatial::Zenith(alpha);
    const double te = direction[0], tn = direction[1];
    // These equal the sine and cosine of the slope, which makes the height run along the same
    // normal as in ReportFoot. On a 75 % climb they are 0.6 and 0.8: a height of 5 moves the point
    // 3 back and 4 up.
    const double cz = std::cos(zenith / kxaxisspatial::kGon), sz = std::sin(zenith / kxaxisspatial::kGon);
    // In groups of three: axis point; station, bearing and zenith; the point after the offset
    // alone; the point after offset and height.
    const double values[12] = {at[0],
                               at[1],
                               z,
                               station,
                               direction[2],
                               zenith,
                               at[0] + offset * tn,
                               at[1] - offset * te,
                               z,
                               at[0] + offset * tn - cz * height * te,
                               at[1] - offset * te - cz * height * tn,
                               z + sz * height};
    std::copy(values, values + 12, result);
    if (!reports) return 1;
    kxaxisspatial::SetText(reports, "XEAST", at[0], 5);
    kxaxisspatial::SetText(reports, "XNORTH", at[1], 5);
    kxaxisspatial::SetText(reports, "XHEIGHT", z, 5);
    kxaxisspatial::SetText(reports, "XLENGTH", length3D, 5);
    kxaxisspatial::SetText(reports, "XSTATHZ", station, 5);
    kxaxisspatial::SetText(reports, "XSTAT3D", GradientStart() + length3D, 5);
    kxaxisspatial::SetText(reports, "XOFFSET", offset, 5);
    kxaxisspatial::SetText(reports, "XORTHO", height, 5);
    kxaxisspatial::SetText(reports, "XDIST", std::sqrt(offset * offset + height * height), 5);
    kxaxisspatial::SetText(reports, "XAZIMUT", direction[2], 7);
    kxaxisspatial::SetText(reports, "XZENITH", zenith, 7);
    return 1;
}

// ---- Reduction -------------------------------------------------------------------------------------------------

double KxAxisSpatial::GetReducedDist(double distance, KxDatum* datum, int inverse) const
{
    if (!datum) return distance;
    KxRect rect;
    m_axis.GetMinMaxBox(rect, 0.001, 0.0, -1e100, 1e100);
    const KxPoint centre = rect.Center();
    double level = m_axis.GetMeanElevation();
    if (level == KxAxisGradient::kNoElevation) level = datum->GetSiteLevel();
    const double point[3] = {centre.x, centre.y, level};
    // The datum gets the absolute length, and the sign is put back afterwards.
    const double reduced = datum->ReduceDist(point, std::fabs(distance), 0.0, inverse ? 1 : 0);
    return distance < 0.0 ? -reduced : reduced;
}

// Mean of the elevations at both ends (100 and 104 give 102), the one that exists if the other is
// missing, otherwise the site level.
double KxAxisSpatial::ElementElevation(double from, double to, KxDatum& datum) const
{
    double a = 0.0, b = 0.0;
    const bool hasA = m_axis.GetElevation(from, &a) != 0, hasB = m_axis.GetElevation(to, &b) != 0;
    if (hasA && hasB) return 0.5 * (a + b);
    if (hasA) return a;
    if (hasB) return b;
    return datum.GetSiteLevel();
}

double KxAxisSpatial::ReduceAt(const double point[2], double elevation, double length, double bearing, KxDatum& datum,
                               int inverse) const
{
    if (length == 0.0) return 0.0;
    const double at[3] = {point[0], point[1], elevation};
    return datum.ReduceDist(at, length, bearing, inverse ? 1 : 0);
}

// The reduction of the distance at the start point of the part [from, from + reach] of the element (beyond its
// ends along the end tangents), in the direction from there to the alignment point at the part's end, at the part's
// elevation.
double KxAxisSpatial::ReducedPart(std::int64_t index, double from, double reach, double distance, KxDatum& datum,
                                  int inverse) const
{
    // `reach` only places the end point, and so decides bearing and elevation, while `distance` is
    // what gets reduced. Going forward they are equal; the inverse varies `reach` and keeps
    // `distance`.
    KxPoint start, end, tangent;
    m_axis.GetPosition(index, from, 0.0, start, tangent, nullptr);
    m_axis.GetPosition(index, from + reach, 0.0, end, tangent, nullptr);
    const double at[2] = {start.x, start.y};
    const double bearing = kxaxisspatial::Bearing(end.x - start.x, end.y - start.y);
    return ReduceAt(at, ElementElevation(from, from + reach, datum), distance, bearing, datum, inverse);
}

// The guard on the element count is needed by both directions, which access element 0 without a
// check of their own.
double KxAxisSpatial::GetReducedStation(double station, KxDatum* datum, int inverse) const
{
    if (!datum || m_axis.GetHzElementCount() == 0) return station;
    return inverse ? ReducedStationInverse(station, *datum) : ReducedStationForward(station, *datum);
}

double KxAxisSpatial::GetRefStation(const KxAxis* reference, double station) const
{
    // Without a reference the station is returned as it is, whereas GetStationFromRefStation
    // answers kNoStation in that case.
    if (!reference) return station;
    double at[2] = {}, direction[4] = {};
    if (m_axis.GetPosition(station, 0.0, at, direction, 1) < KxAxis::kBeyondEnd) return kNoStation;
    double first = 0.0, last = 0.0;
    if (!reference->GetMinMaxStation(&first, &last, 1)) return kNoStation;
    double found[2] = {};
    // The reference is searched up to 1000 m beyond its ends and 50 m to either side; a point
    // farther away has no reference station.
    if (!reference->GetStation(at[0], at[1], first - 1000.0, last + 1000.0, -50.0, 50.0, found, nullptr))
        return kNoStation;
    return found[1];
}

double KxAxisSpatial::GetStationFromRefStation(const KxAxis* reference, double refStation) const
{
    if (!reference) return kNoStation;
    double at[2] = {}, direction[4] = {};
    if (reference->GetPosition(refStation, 0.0, at, direction, 1) < KxAxis::kBeyondEnd) return kNoStation;
    KxDoubleArray stations;
    // Intersects this alignment with the perpendicular of the reference at refStation, 50 m to
    // either side; any result other than 1 means no station.
    if (reference->IntersectOrthoSingle(m_axis, refStation, -50.0, 50.0, stations, nullptr, nullptr, 0.0) != 1)
        return kNoStation;
    return stations[0];
}

// Start station plus the reduced lengths of the elements passed. If the datum scales by 0.9996,
// station 1150 on elements from 1000 to 1100 and 1100 to 1200 becomes 1000 + 99.96 + 49.98 =
// 1149.94. Jumps between element stations don't enter the sum.
double KxAxisSpatial::ReducedStationForward(double station, KxDatum& datum) const
{
    const std::int64_t count = m_axis.GetHzElementCount();
    const double first = m_axis.GetHzElement(0)->GetStartStation();
    // Before the start, the missing length is reduced at the start point, along the chord of the
    // first element.
    if (station < first) {
        const KxHzElement& element = *m_axis.GetHzElement(0);
        KxPoint p, q;
        element.GetStart(&p);
        element.GetEnd(&q);
        const double at[2] = {p.x, p.y};
        double z = 0.0;
        const double level = m_axis.GetElevation(first, &z) ? z : datum.GetSiteLevel();
        return first - ReduceAt(at, level, first - station, kxaxisspatial::Bearing(q.x - p.x, q.y - p.y), datum, 0);
    }
    double sum = 0.0;
    for (std::int64_t i = 0; i < count; ++i) {
        const KxHzElement& element = *m_axis.GetHzElement(i);
        const double a = element.GetStartStation(), b = element.GetEndStation();
        // The station falls into a gap before this element, so the result stays at the end of the
        // previous one.
        if (station < a) break;
        if (station < b) return first + sum + ReducedPart(i, a, station - a, station - a, datum, 0);
        sum += ReducedPart(i, a, b - a, b - a, datum, 0);
        // Only the last element is extended beyond its end.
        if (i == count - 1 && station > b) sum += ReducedPart(i, b, station - b, station - b, datum, 0);
    }
    return first + sum;
}

// Walks the reduced element boundaries; the element that holds the reduced station gives its coordinate station
// from its own start station, so that the answer is a station of the alignment also after station jumps.
double KxAxisSpatial::ReducedStationInverse(double station, KxDatum& datum) const
{
    const std::int64_t count = m_axis.GetHzElementCount();
    const double first = m_axis.GetHzElement(0)->GetStartStation();
    if (station < first) {
        const KxHzElement& element = *m_axis.GetHzElement(0);
        KxPoint p, q;
        element.GetStart(&p);
        element.GetEnd(&q);
        const double at[2] = {p.x, p.y};
        double z = 0.0;
        const double level = m_axis.GetElevation(first, &z) ? z : datum.GetSiteLevel();
        // Bearing and level are taken at the start point whatever the length is, so a single
        // inverse reduction suffices here.
        return first - ReduceAt(at, level, first - station, kxaxisspatial::Bearing(q.x - p.x, q.y - p.y), datum, 1);
    }
    double reducedStart = first;
    for (std::int64_t i = 0; i < count; ++i) {
        const KxHzElement& element = *m_axis.GetHzElement(i);
        const double a = element.GetStartStation(), b = element.GetEndStation();
        // The boundaries are reduced forward, exactly as in ReducedStationForward, so both
        // directions agree on which element holds a station.
        const double reducedEnd = reducedStart + ReducedPart(i, a, b - a, b - a, datum, 0);
        const bool last = i == count - 1;
        if (station < reducedEnd || last) {
            // Behind the last reduced boundary, the rest is counted from that element's end
            // instead of its start.
            const double from = station < reducedEnd ? a : b;
            const double rest = station - (station < reducedEnd ? reducedStart : reducedEnd);
            // The direction and the elevation belong to the coordinate station sought: two passes find it.
            if (rest <= 0.0) return from + rest;
            // The reduced rest is the first guess for the reach. Each pass converts the same rest
            // again, with bearing and elevation taken from the length found before; at a factor of
            // 0.9996, 49.98 becomes 50.
            double length = rest;
            for (int pass = 0; pass < 3; ++pass)
                length = ReducedPart(i, from, length, rest, datum, 1);
            return from + length;
        }
        reducedStart = reducedEnd;
    }
    return station;
}

// ---- The forwarding members of KxAxis ------------------------------------------------------------------------

double KxAxis::GetLength3D(double station) const
{
    return KxAxisSpatial(*this).GetLength3D(station);
}

// Inverse of GetLength3D; the overload with plan coordinates searches the station of a point
// instead.
double KxAxis::GetStation(double length3D) const
{
    return KxAxisSpatial(*this).GetStation(length3D);
}

double KxAxis::MultiplyByTang3D(double station, const double point[3], double* distance, double* offset) const
{
    return KxAxisSpatial(*this).MultiplyByTang3D(station, point, distance, offset);
}

int KxAxis::OffsetSpatial(const double point[3], std::uint32_t validity, double dMin, double dMax, double extremes[5],
                          KxReports* reports, double foot[3]) const
{
    return KxAxisSpatial(*this).OffsetSpatial(point, validity, dMin, dMax, extremes, reports, foot);
}

// `length3D` counts from the start of the gradient and is not a station.
int KxAxis::TransSpatial(double length3D, double offset, double height, double result[12], KxReports* reports) const
{
    return KxAxisSpatial(*this).TransSpatial(length3D, offset, height, result, reports);
}

double KxAxis::GetReducedDist(double distance, KxDatum* datum, int inverse) const
{
    return KxAxisSpatial(*this).GetReducedDist(distance, datum, inverse);
}

double KxAxis::GetReducedStation(double station, KxDatum* datum, int inverse) const
{
    return KxAxisSpatial(*this).GetReducedStation(station, datum, inverse);
}

double KxAxis::GetRefStation(const KxAxis* reference, double station) const
{
    return KxAxisSpatial(*this).GetRefStation(reference, station);
}

double KxAxis::GetStationFromRefStation(const KxAxis* reference, double refStation) const
{
    return KxAxisSpatial(*this).GetStationFromRefStation(reference, refStation);
}
