// KxVtElement: values, tangent lengths, and the elevation, grade and kind of the rounded gradient at a station.
//
// A rounding reaches from its tangent point on the previous straight over the vertex to its tangent point on this
// element's straight. At a station s on this element, b is the horizontal distance to the start rounding's tangent
// point (b = T1 - (s - s1)) and c the distance past the end rounding's tangent point (c = T2 - (s2 - s)).
// Parabola: the elevation lies b^2 k / 2 below the straight at a crest and above it in a sag. Circle: with the slope
// angle phi of the circle at s, sin(phi) = sin(theta) +- k b, the circle lies R (cos(phi) - cos(theta)) off the
// elevation of its tangent point, which lies b tan(theta) from the straight's elevation at s.

#include "axis/KxVtElement.h"

#include "axis/KxAxisGradient.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace kxvtelement
{
double Angle(double grade)
{
    // A grade of 100 percent is a slope of 1, which gives atan(1) = 0.7854 rad.
    return std::atan(grade / 100.0);
}
} // namespace kxvtelement

KxVtElement::KxVtElement(KxAxisGradient* owner) : m_owner(owner) {}

int KxVtElement::SetParams(double h1, double h2, double s1, double s2, double kStart, double kEnd)
{
    m_h1 = h1;
    m_h2 = h2;
    m_s1 = s1;
    m_s2 = s2;
    // Only magnitudes are kept, because the tangent lengths read a value at or below kNoCurvature,
    // and so a negative one, as no rounding.
    m_kStart = std::fabs(kStart);
    m_kEnd = std::fabs(kEnd);
    // The table is told even when the values are refused below, since they are already stored by
    // then.
    Touch();
    const double values[] = {h1, h2, s1, s2, kStart, kEnd};
    const bool finite = std::all_of(std::begin(values), std::end(values), [](double v) { return std::isfinite(v); });
    return finite && s1 < s2 ? 1 : 0;
}

void KxVtElement::CopyFrom(const KxVtElement& other)
{
    // With the index copied but not the owner, the neighbours are looked up at the same place in
    // this element's own table.
    m_index = other.m_index;
    m_h1 = other.m_h1;
    m_h2 = other.m_h2;
    m_s1 = other.m_s1;
    m_s2 = other.m_s2;
    m_kStart = other.m_kStart;
    m_kEnd = other.m_kEnd;
    Touch();
}

std::unique_ptr<KxVtElement> KxVtElement::Clone() const
{
    // The copy gets its owner first, so CopyFrom touches the table too. It is not entered in the
    // table, yet it finds its neighbours there through owner and index.
    auto copy = std::make_unique<KxVtElement>(m_owner);
    copy->CopyFrom(*this);
    return copy;
}

int KxVtElement::IsEqual(const KxVtElement& other) const
{
    const double tol = 1e-4;
    // Index and owner are not compared, and a NaN in either element makes the two unequal.
    const bool same = std::fabs(m_s1 - other.m_s1) <= tol && std::fabs(m_s2 - other.m_s2) <= tol &&
                      std::fabs(m_h1 - other.m_h1) <= tol && std::fabs(m_h2 - other.m_h2) <= tol &&
                      std::fabs(m_kStart - other.m_kStart) <= kNoCurvature &&
                      std::fabs(m_kEnd - other.m_kEnd) <= kNoCurvature;
    return same ? 1 : 0;
}

void KxVtElement::GetStations(double* s1, double* s2) const
{
    if (s1) *s1 = m_s1;
    if (s2) *s2 = m_s2;
}

void KxVtElement::SetIndex(std::int64_t index)
{
    m_index = index;
}

double KxVtElement::GetStart(double* elevation, double* tangentLength, double* curvature) const
{
    // Without a neighbour there is no vertex to round, so the stored curvature is masked as 0 here
    // but kept in its field.
    const bool rounded = Previous() != nullptr;
    if (elevation) *elevation = m_h1;
    if (tangentLength) *tangentLength = rounded ? StartTangent() : 0.0;
    if (curvature) *curvature = rounded ? m_kStart : 0.0;
    return m_s1;
}

double KxVtElement::GetEnd(double* elevation, double* tangentLength, double* curvature) const
{
    const bool rounded = Next() != nullptr;
    if (elevation) *elevation = m_h2;
    if (tangentLength) *tangentLength = rounded ? EndTangent() : 0.0;
    if (curvature) *curvature = rounded ? m_kEnd : 0.0;
    return m_s2;
}

void KxVtElement::SetStartCurvature(double k)
{
    m_kStart = std::fabs(k);
}

void KxVtElement::SetEndCurvature(double k)
{
    m_kEnd = std::fabs(k);
}

double KxVtElement::GetGrade() const
{
    const double length = m_s2 - m_s1;
    // From 100 m to 102 m over 50 m is a grade of 4 percent.
    return length != 0.0 ? (m_h2 - m_h1) / length * 100.0 : 0.0;
}

double KxVtElement::GetStartRadius() const
{
    return Previous() && m_kStart > kNoCurvature ? 1.0 / m_kStart : 0.0;
}

double KxVtElement::GetEndRadius() const
{
    return Next() && m_kEnd > kNoCurvature ? 1.0 / m_kEnd : 0.0;
}

double KxVtElement::GetElevation(double s, int withRounding) const
{
    const double length = m_s2 - m_s1;
    double h = length != 0.0 ? m_h1 + (m_h2 - m_h1) * (s - m_s1) / length : m_h1;
    if (!withRounding) return h;
    // Each offset is 0 outside its own rounding, so they can simply be added; where two roundings
    // overlap, both count.
    h += StartRoundingOffset(s);
    h += EndRoundingOffset(s);
    return h;
}

double KxVtElement::StartRoundingOffset(double s) const
{
    const KxVtElement* previous = Previous();
    const double t1 = StartTangent();
    if (!previous || t1 <= 0.0 || !(t1 > s - m_s1)) return 0.0;
    // With s1 = 100 and T1 = 10, station 104 gives b = 6; for a parabola of k = 0.001 the offset
    // is 36 x 0.001 / 2 = 0.018 m, downwards at a crest. At the vertex itself b = 10 gives 0.05 m.
    const double b = t1 - (s - m_s1);
    const double g = GetGrade();
    // Equal grades do not get this far, because their tangent length is 0.
    const bool sag = g > previous->GetGrade();
    if (!Circular()) return (sag ? 1.0 : -1.0) * b * b * m_kStart / 2.0;
    const double theta = Theta();
    const double r = 1.0 / m_kStart;
    const double u = m_kStart * b;
    // At the tangent point b and u are 0, both terms vanish and the circle meets the straight
    // without a step. The term b g / 100 refers the height to the straight at s instead of at the
    // tangent point.
    if (!sag) return r * (std::cos(std::asin(u + std::sin(theta))) - std::cos(theta)) + b * g / 100.0;
    return b * g / 100.0 - r * (std::cos(std::asin(u - std::sin(theta))) - std::cos(theta));
}

double KxVtElement::EndRoundingOffset(double s) const
{
    const KxVtElement* next = Next();
    const double t2 = EndTangent();
    if (!next || t2 <= 0.0 || !(t2 > m_s2 - s)) return 0.0;
    // Mirror image of the start rounding: c grows towards s2, so the straight's rise since the
    // tangent point is subtracted instead of added.
    const double c = t2 - (m_s2 - s);
    const double g = GetGrade();
    const bool crest = g >= next->GetGrade();
    if (!Circular()) return (crest ? -1.0 : 1.0) * c * c * m_kEnd / 2.0;
    const double theta = Theta();
    const double r = 1.0 / m_kEnd;
    const double v = m_kEnd * c;
    // The slope angle enters asin with its sign turned, which does not matter here since the
    // cosine is even; GetGradient has to turn it back.
    if (crest) return r * (std::cos(std::asin(v - std::sin(theta))) - std::cos(theta)) - c * g / 100.0;
    return -c * g / 100.0 - r * (std::cos(std::asin(v + std::sin(theta))) - std::cos(theta));
}

double KxVtElement::GetGradient(double s) const
{
    const double g = GetGrade();
    const double theta = Theta();
    double grade = g;
    const KxVtElement* previous = Previous();
    const double t1 = StartTangent();
    if (previous && t1 > 0.0 && s - m_s1 < t1) {
        const double b = t1 - (s - m_s1);
        const bool crest = g < previous->GetGrade();
        // On a parabola the grade changes evenly with b. For grades 1 and -1 percent and k =
        // 0.001, b is 10 at the vertex and the grade there is -1 + 10 x 100 x 0.001 = 0, halfway
        // between the two.
        if (!Circular())
            grade += (crest ? 1.0 : -1.0) * b * 100.0 * m_kStart;
        else if (crest)
            grade = 100.0 * std::tan(std::asin(b * m_kStart + std::sin(theta)));
        else
            grade = 100.0 * std::tan(-std::asin(b * m_kStart - std::sin(theta)));
    }
    const KxVtElement* next = Next();
    const double t2 = EndTangent();
    if (next && t2 > 0.0 && m_s2 - s < t2) {
        const double c = t2 - (m_s2 - s);
        const bool crest = g >= next->GetGrade();
        // Where both roundings reach s, parabola corrections add up, whereas for circles the grade
        // of the end rounding replaces that of the start rounding.
        if (!Circular())
            grade += (crest ? -1.0 : 1.0) * c * 100.0 * m_kEnd;
        else if (crest)
            grade = 100.0 * std::tan(-std::asin(c * m_kEnd - std::sin(theta)));
        else
            grade = 100.0 * std::tan(std::asin(c * m_kEnd + std::sin(theta)));
    }
    return grade;
}

int KxVtElement::GetRoundingKind(double s, QString* text) const
{
    const double g = GetGrade();
    int kind = 0;
    const KxVtElement* previous = Previous();
    const double t1 = StartTangent();
    if (previous && t1 > 0.0 && s - m_s1 < t1) kind = g > previous->GetGrade() ? -1 : 1;
    const KxVtElement* next = Next();
    const double t2 = EndTangent();
    // Tested second, so the end rounding decides where both reach the station.
    if (next && t2 > 0.0 && m_s2 - s < t2) kind = g < next->GetGrade() ? -1 : 1;
    if (kind != 0 && text) *text = kind > 0 ? QStringLiteral("Kuppe") : QStringLiteral("Wanne");
    return kind;
}

void KxVtElement::ShiftStations(double delta)
{
    m_s1 += delta;
    m_s2 += delta;
    // Needed because the table's lookup order depends on the stations; the setters for elevations
    // and curvatures leave that order alone and do not touch.
    Touch();
}

void KxVtElement::AddToStartElevation(double delta)
{
    m_h1 += delta;
}

void KxVtElement::AddToEndElevation(double delta)
{
    m_h2 += delta;
}

void KxVtElement::ShiftElevation(std::int64_t n)
{
    // n counts steps of a micrometre: 2500 raises both ends by 0.0025 m and leaves the grade as it
    // is.
    const double delta = static_cast<double>(n) * 1e-6;
    m_h1 += delta;
    m_h2 += delta;
}

KxVtElement* KxVtElement::Previous() const
{
    // An index equal to the count is let through, so an element numbered for the place after the
    // last one already finds its predecessor.
    if (!m_owner || m_index <= 0 || m_index > m_owner->GetVtElementCount()) return nullptr;
    return m_owner->GetVtElement(m_index - 1);
}

KxVtElement* KxVtElement::Next() const
{
    // The neighbour is fetched anew on each call, so a change to its grade shows at once in the
    // tangents and roundings of this element.
    if (!m_owner || m_index < 0 || m_index + 1 >= m_owner->GetVtElementCount()) return nullptr;
    return m_owner->GetVtElement(m_index + 1);
}

bool KxVtElement::Circular() const
{
    return m_owner && m_owner->GetGradientArc() != 0;
}

double KxVtElement::Theta() const
{
    return kxvtelement::Angle(GetGrade());
}

double KxVtElement::StartTangent() const
{
    const KxVtElement* previous = Previous();
    // The check comes before the reciprocal, so a curvature of 0 never turns into an infinite
    // radius.
    if (!previous || m_kStart <= kNoCurvature) return 0.0;
    const double r = 1.0 / m_kStart;
    const double gPrevious = previous->GetGrade();
    // The divisor 200 turns percent into slope and halves it, one half for each side of the
    // vertex: grades 1 and -1 with R = 1000 give 2 / 200 x 1000 = 10 m.
    if (!Circular()) return std::fabs((gPrevious - GetGrade()) / 200.0 * r);
    const double theta = Theta();
    // The tangent of the circle is measured along the slope; the cosine brings it to the
    // horizontal, so the two sides of a vertex differ when their grades differ in steepness.
    return std::fabs(std::tan((theta - kxvtelement::Angle(gPrevious)) / 2.0) * r) * std::cos(theta);
}

double KxVtElement::EndTangent() const
{
    const KxVtElement* next = Next();
    // This side uses its own end curvature while the next element uses its start curvature for the
    // same vertex, so the two fields must be kept equal for the halves to fit together.
    if (!next || m_kEnd <= kNoCurvature) return 0.0;
    const double r = 1.0 / m_kEnd;
    const double gNext = next->GetGrade();
    if (!Circular()) return std::fabs((GetGrade() - gNext) / 200.0 * r);
    const double theta = Theta();
    return std::fabs(std::tan((kxvtelement::Angle(gNext) - theta) / 2.0) * r) * std::cos(theta);
}

void KxVtElement::Touch()
{
    if (m_owner) m_owner->Touch();
}
