// KxAxisGradient: elevation and grade by station, the apexes of the roundings and their extremes, the drawing
// stations, and the adjustment of vertex elevations and rounding radii.
//
// Apex of a rounding: a parabola's grade changes at the rate r = (g - g') / (T' + T) from its tangent point
// e - T', so the grade is 0 at (e - T') - g' / r; a circle's slope is 0 at R sin|theta'| past its tangent point.

#include "axis/KxAxisGradient.h"

#include "axis/KxVtElement.h"

#include <algorithm>
#include <cmath>

namespace kxaxisgradienteval
{
// Answers elevation and grade queries by finding the element with GetVtElement and letting it
// compute the value. GetApex combines the two elements at a vertex, and GetMinMaxElevation builds
// on it. IterateGradient and ApplyVtTangents change the gradient; they write the same change to
// both elements at a vertex, because each holds its own copy of the vertex elevation and
// curvature.
double Angle(double grade)
{
    return std::atan(grade / 100.0);
}

/// The horizontal length of an element, or its length in space (m).
double ElementLength(const KxVtElement& element, bool inSpace)
{
    double s1 = 0.0, s2 = 0.0;
    element.GetStations(&s1, &s2);
    const double ds = s2 - s1;
    if (!inSpace) return ds;
    // A run of 4 m with a rise of 3 m gives 5 m.
    return std::hypot(element.GetEndElevation() - element.GetStartElevation(), ds);
}
} // namespace kxaxisgradienteval

int KxAxisGradient::GetElevation(double station, double* elevation) const
{
    const std::int64_t index = GetVtElement(station);
    // The test for -1 has to come first, since ElementAt throws for it.
    const double h = index >= 0 ? ElementAt(index)->GetElevation(station, 1) : 0.0;
    if (elevation) *elevation = h;
    return index >= 0 ? 1 : 0;
}

double KxAxisGradient::GetElevation(std::int64_t index, double station, int withRounding) const
{
    return ElementAt(index)->GetElevation(station, withRounding);
}

int KxAxisGradient::GetGradient(double station, double* grade) const
{
    const std::int64_t index = GetVtElement(station);
    const double g = index >= 0 ? ElementAt(index)->GetGradient(station) : 0.0;
    if (grade) *grade = g;
    return index >= 0 ? 1 : 0;
}

double KxAxisGradient::GetVtElementGradient(std::int64_t index) const
{
    return ElementAt(index)->GetGrade();
}

double KxAxisGradient::GetVtElementGradient(std::int64_t index, double station) const
{
    return ElementAt(index)->GetGradient(station);
}

int KxAxisGradient::GetElevation(double station, double offset, int mode, double* elevation,
                                 const SurfaceRise& surfaceRise) const
{
    double h = 0.0;
    // Cleared first so that a station outside the gradient leaves 0. If the surface fails later,
    // the result is 0 but the output keeps the plain gradient elevation.
    if (elevation) *elevation = 0.0;
    if (!GetElevation(station, &h)) return 0;
    if (elevation) *elevation = h;
    if (mode != 2) return 1;
    double rise = 0.0;
    // The empty function is tested before the call because calling an empty std::function throws.
    if (!surfaceRise || !surfaceRise(station, offset, &rise)) return 0;
    if (elevation) *elevation = h + rise;
    return 1;
}

int KxAxisGradient::GetApex(std::int64_t index, double* station, double* elevation) const
{
    const KxVtElement& element = *ElementAt(index);
    double t = 0.0, k = 0.0;
    const double e = element.GetStart(nullptr, &t, &k);
    // The first element has no predecessor, so its start is returned as a point without an
    // extreme.
    if (index == 0) {
        if (station) *station = e;
        if (elevation) *elevation = element.GetElevation(e, 1);
        return 0;
    }
    const KxVtElement& previous = *ElementAt(index - 1);
    double tPrevious = 0.0, kPrevious = 0.0;
    previous.GetEnd(nullptr, &tPrevious, &kPrevious);
    const double g = element.GetGrade();
    const double gPrevious = previous.GetGrade();
    double apex = e;
    int kind = 0;
    // An extreme needs grades of opposite sign, so a level element on either side gives none. The
    // curvature test keeps a vertex without rounding out of the divisions below.
    if (gPrevious * g < 0.0 && std::fabs(k) + std::fabs(kPrevious) >= 1e-10) {
        if (GetGradientArc()) {
            const double curvature = k > KxVtElement::kNoCurvature ? k : kPrevious;
            apex = (e - tPrevious) + std::sin(kxaxisgradienteval::Angle(std::fabs(gPrevious))) / curvature;
        } else {
            // With grades 2 and -3, both tangent lengths 50 and the vertex at 1000, the rate is -5
            // / 100 = -0.05 percent per metre. The apex is 950 + 2 / 0.05 = 990, a high point
            // because the outgoing grade falls.
            const double rate = (g - gPrevious) / (tPrevious + t);
            apex = (e - tPrevious) - gPrevious / rate;
        }
        kind = g < 0.0 ? 1 : -1;
    }
    if (station) *station = apex;
    // Each element covers only its own side of the vertex, so the apex is evaluated in the one it
    // falls in.
    if (elevation) *elevation = apex >= e ? element.GetElevation(apex, 1) : previous.GetElevation(apex, 1);
    return kind;
}

int KxAxisGradient::GetMinMaxElevation(double* minimum, double* maximum) const
{
    if (m_elements.empty()) return 0;
    double low = 1e20;
    double high = -1e20;
    const auto widen = [&low, &high](double h) {
        low = std::min(low, h);
        high = std::max(high, h);
    };
    for (std::size_t i = 0; i < m_elements.size(); ++i) {
        // The vertex elevations are those of the straight grades, so the range takes in the
        // vertices themselves as well as the rounded line.
        widen(m_elements[i]->GetStartElevation());
        widen(m_elements[i]->GetEndElevation());
        if (i == 0) continue;
        double h = 0.0;
        GetApex(static_cast<std::int64_t>(i), nullptr, &h);
        widen(h);
    }
    if (minimum) *minimum = low;
    if (maximum) *maximum = high;
    return 1;
}

double KxAxisGradient::GetMeanElevation() const
{
    if (m_elements.empty()) return kNoElevation;
    double sum = 0.0;
    for (const auto& element : m_elements)
        sum += (element->GetStartElevation() + element->GetEndElevation()) / 2.0;
    // Elements are not weighted by length: a 10 m element at 100 and a 1000 m element at 200 give
    // 150.
    return sum / static_cast<double>(m_elements.size());
}

double KxAxisGradient::GetNextVtStation(double station, double step) const
{
    const auto endsAfter = [station](const std::unique_ptr<KxVtElement>& element) {
        double s2 = 0.0;
        element->GetStations(nullptr, &s2);
        // Strictly greater, so a station exactly at an element's end moves on to the next element.
        return s2 > station;
    };
    // partition_point needs the elements that satisfy its predicate in front, hence the negation;
    // that holds only while the end stations ascend.
    const auto it = Ascending() ? std::partition_point(m_elements.begin(), m_elements.end(),
                                                       [&endsAfter](const auto& e) { return !endsAfter(e); })
                                : std::find_if(m_elements.begin(), m_elements.end(), endsAfter);
    if (it == m_elements.end()) return station + 1e20;
    const KxVtElement& element = **it;
    double t1 = 0.0, k1 = 0.0, t2 = 0.0, k2 = 0.0;
    const double s1 = element.GetStart(nullptr, &t1, &k1);
    const double s2 = element.GetEnd(nullptr, &t2, &k2);
    double next = s2;
    // Inside a rounding the step is sqrt(step / k), cut off at the tangent point: step 0.01 and
    // curvature 0.0001 give 10 m. A straight part is crossed in one go to the start of the end
    // rounding.
    if (station < s1 + t1 && k1 > KxVtElement::kNoCurvature)
        next = std::fmin(station + std::sqrt(step / k1), s1 + t1);
    else if (station < s2 - t2)
        next = s2 - t2;
    else if (k2 > KxVtElement::kNoCurvature)
        next = std::fmin(station + std::sqrt(step / k2), s2);
    // The minimum advance keeps a caller's loop moving when the computed step is tiny or zero.
    return std::fmax(next, station + 0.002);
}

int KxAxisGradient::IterateGradient(const std::vector<double>& elevations, int passes)
{
    const std::size_t count = m_elements.size();
    // Entry 0 is never read but must be present, because elevations are indexed by vertex.
    if (elevations.size() < count) return 0;
    for (int pass = 0; pass < passes; ++pass) {
        bool moved = false;
        for (std::size_t j = 1; j < count; ++j) {
            KxVtElement& before = *m_elements[j - 1];
            double s2 = 0.0;
            before.GetStations(nullptr, &s2);
            // The target is compared with the rounded line but the vertex itself is moved: target
            // 105.0 against 104.8 lifts it by 0.2. This alters the grades on both sides and can
            // disturb neighbouring vertices, hence the repeated passes.
            const double d = elevations[j] - before.GetElevation(s2, 1);
            before.AddToEndElevation(d);
            m_elements[j]->AddToStartElevation(d);
            moved = moved || std::fabs(d) > 1e-5;
        }
        // Ends after a pass in which no correction exceeded 1e-5 m; the result is 1 as well when
        // the passes run out first.
        if (!moved) break;
    }
    return 1;
}

std::int64_t KxAxisGradient::ApplyVtTangents(const std::vector<double>& tangentLengths, double* change)
{
    double sum = 0.0;
    if (change) *change = 0.0;
    const std::size_t count = m_elements.size();
    if (count < 2) return 0;
    const bool circular = GetGradientArc() != 0;
    // The length still available on the element before the vertex, reduced by the tangent already
    // used at its other end. With lengths 100 and 60, a tangent of 40 at vertex 1 leaves 20, so 25
    // at vertex 2 returns 2.
    double free = kxaxisgradienteval::ElementLength(*m_elements[0], circular);
    for (std::size_t i = 1; i < count; ++i) {
        const auto vertex = static_cast<std::int64_t>(i);
        if (i >= tangentLengths.size()) return vertex;
        const double t = tangentLengths[i];
        if (t > free + 0.001) return vertex;
        free = kxaxisgradienteval::ElementLength(*m_elements[i], circular);
        if (t > free - 0.001) return vertex;
        KxVtElement& element = *m_elements[i];
        KxVtElement& previous = *m_elements[i - 1];
        double radius = 0.0;
        if (!circular) {
            // For a parabola the tangent length is radius times grade difference / 200. Grades 2
            // and -3 give 0.025, so a tangent of 50 gives radius 2000 and curvature 0.0005. Equal
            // grades would divide by zero and get radius 0.
            const double gradeChange = (previous.GetGrade() - element.GetGrade()) / 200.0;
            radius = std::fabs(gradeChange) <= 1e-9 ? 0.0 : std::fabs(t / gradeChange);
        } else {
            const double theta = kxaxisgradienteval::Angle(element.GetGrade());
            const double half = (theta - kxaxisgradienteval::Angle(previous.GetGrade())) / 2.0;
            radius = std::fabs(half) <= 1e-9 ? 0.0 : std::fabs(t * std::cos(theta) / std::tan(half));
        }
        // Radius 0 stands for no rounding, so a tangent length of 0 removes the one that was
        // there.
        const double k = radius <= 0.001 ? 0.0 : 1.0 / radius;
        // Must read the old curvature before it is overwritten. Absolute values keep opposite
        // changes from cancelling out.
        sum += std::fabs(k - element.GetStartCurvature());
        element.SetStartCurvature(k);
        previous.SetEndCurvature(k);
        free -= t;
        // Written at each vertex so that an early return still reports the changes made up to
        // then.
        if (change) *change = sum;
    }
    return 0;
}
