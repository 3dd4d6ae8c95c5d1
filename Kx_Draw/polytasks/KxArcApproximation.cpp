// KxArcApproximation: arcs of project lines into polygons of new points.

#include "polytasks/KxArcApproximation.h"

#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorLine.h"
#include "drawing/KxDrawArcs.h"
#include "drawing/KxPolyVertex.h"
#include "points/KxPointArray.h"
#include "polytasks/KxNameFromMask.h"
#include "utilities/KxFeedback.h"

#include <cmath>
#include <vector>

namespace kxarcapproximation
{
constexpr double kSmallestBulge = 1e-16;
constexpr double kDegreesPerRadian = 57.2957795;

bool HasHeight(double z)
{
    // Half the marker is the limit, so no exact comparison of floating-point values is needed to
    // spot an unset height.
    return z < KxCoorLine::kUnset / 2.0;
}

/// The half angle of one section whose chord is `chord` on the circle of radius r; NaN when there is none.
double HalfAngleOfChord(double chord, double r)
{
    const double sine = chord / (2.0 * r);
    // A chord longer than the diameter has no half angle: chord 3 on radius 1 gives 1.5.
    return sine > 0.0 && sine <= 1.0 ? std::asin(sine) : std::nan("");
}
} // namespace kxarcapproximation

KxArcApproximation::KxArcApproximation(Criterion criterion, double value, const QString& pointMask)
    : m_criterion(criterion), m_value(std::abs(value)), m_pointMask(pointMask)
{
}

// Turns the criterion into the half angle of one section and counts how often the full section
// fits the arc. The added 1.5 gives one section more than rounding would: a half circle of radius
// 10 with chord 10 has 3.14 / 1.05 = 3, and 4.5 is cut to 4. A radius or value that gives no half
// angle ends in 1, which leaves the arc as its chord.
std::int64_t KxArcApproximation::SectionCount(Criterion criterion, double value, double radius, double angle)
{
    using namespace kxarcapproximation;
    const double r = std::abs(radius);
    const double x = std::abs(value);
    if (criterion == kSections) return std::max<std::int64_t>(1, std::int64_t(x));
    if (!(r > 0.0)) return 1;
    double half = std::nan("");
    if (criterion == kSagitta) {
        // Half the chord follows from the right triangle with sides r and r - x. Radius 5 and
        // height 1 give 4 * (25 - 16) = 36, thus a chord of 6.
        const double chordSquare = 4.0 * (r * r - (r - x) * (r - x));
        if (chordSquare > 0.0) half = HalfAngleOfChord(std::sqrt(chordSquare), r);
    } else {
        half = HalfAngleOfChord(x, r);
    }
    if (!(half > 0.0)) return 1;
    const double n = std::abs(angle) / (2.0 * half) + 1.5;
    return n < 1e9 ? std::max<std::int64_t>(1, std::int64_t(n)) : 1;
}

// Works on an emptied copy of the line, which the caller owns; null means failure. Each pass adds
// the start vertex of a segment and, for an arc, the points inside it, so the last vertex is added
// after the loop. The vertex list must match the count, since k indexes both.
std::unique_ptr<KxCoorLine> KxArcApproximation::Approximate(KxCoorBase& project, KxCoorLine& line,
                                                           KxFeedback& feedback)
{
    using namespace kxarcapproximation;
    std::vector<tagPOLYVERTEX> vertices;
    const std::int64_t count = line.GetVertexCount();
    if (!line.GetPolyVertices(vertices, nullptr, 1) || std::int64_t(vertices.size()) != count || count < 2)
        return nullptr;
    std::unique_ptr<KxCoorLine> result(line.CopyLine(0, 0, 1));
    if (!result) return nullptr;
    result->RemoveAll();
    m_lastPointName.clear();
    for (std::int64_t k = 0; k + 1 < count; ++k) {
        const tagPOLYVERTEX& a = vertices[size_t(k)];
        const tagPOLYVERTEX& b = vertices[size_t(k + 1)];
        const std::int64_t fromPoint = line.GetIndexOfVertex(k);
        result->AddPoint(fromPoint);
        if (std::abs(a.bulge) <= kSmallestBulge) continue;
        const double from[4] = {a.x, a.y, a.z, a.bulge};
        const double to[4] = {b.x, b.y, b.z, b.bulge};
        AddArcPoints(project, line, *result, from, to, fromPoint, feedback);
    }
    result->AddPoint(line.GetIndexOfVertex(count - 1));
    FinishLine();
    if (!result->EndLine(nullptr, 1, nullptr)) return nullptr;
    return result;
}

// Adds only the inner points; both ends are points of the source line.
void KxArcApproximation::AddArcPoints(KxCoorBase& project, KxCoorLine& source, KxCoorLine& target,
                                      const double from[4], const double to[4], std::int64_t fromPoint,
                                      KxFeedback& feedback)
{
    using namespace kxarcapproximation;
    double radius = 0.0, centreX = 0.0, centreY = 0.0, length = 0.0, sweep = 0.0;
    unsigned large = 0;
    KxDrawArcs::BulgeToRadius(from[0], from[1], to[0], to[1], from[3], &radius, &large, &centreX, &centreY, &length,
                              nullptr, nullptr, &sweep);
    const double r = std::abs(radius);
    const double angle = std::abs(sweep) / kDegreesPerRadian;
    if (!(r > 0.0) || !(angle > 0.0)) return;
    const std::int64_t n = SectionCount(m_criterion, m_value, r, angle);
    if (n < 2) return;
    const double step = m_criterion == kSections ? angle / double(n) : length / double(n) / r;
    const double start = std::atan2(from[1] - centreY, from[0] - centreX);
    const bool heights = HasHeight(from[2]) && HasHeight(to[2]);
    const std::uint32_t validity = heights ? 7u : 3u;
    tag_OBJINFO info;
    project.GetPointInfo(fromPoint, &info);
    const int width = KxPointArray::GetNameMaxLen();
    for (std::int64_t j = 1; j < n; ++j) {
        // The sign of the radius gives the direction: a positive one runs with falling angle.
        const double offset = (radius > 0.0 ? -1.0 : 1.0) * double(j) * step;
        if (std::abs(offset) > angle) break;
        const QString name = NameFromMask(m_pointMask, m_lastPointName, &source, m_number);
        m_lastPointName = name;
        const double x = centreX + r * std::cos(start + offset);
        const double y = centreY + r * std::sin(start + offset);
        // Heights run evenly between the ends: from 10 to 14 in 4 sections the first new point
        // gets 11.
        const double z = heights ? from[2] + (to[2] - from[2]) * double(j) / double(n) : 0.0;
        const QString aligned = name.left(width).rightJustified(KxPointArray::kNameLength, u' ');
        char16_t field[KxPointArray::kNameLength + 1] = {};
        std::copy(aligned.utf16(), aligned.utf16() + KxPointArray::kNameLength, field);
        const std::int64_t added = project.AddNewPoint(field, x, y, z, validity, info, 1, nullptr, 0, feedback);
        // A refused point is left out and its number is used again for the next name.
        if (added < 0) continue;
        ++m_number;
        target.AddPoint(added);
    }
}

void KxArcApproximation::FinishLine()
{
    // A mask without placeholders moves on to the name after the last one used, so that the next
    // line continues there; with '*' counting begins again at 1 for each line.
    if (!m_pointMask.contains(u'*') && !m_pointMask.contains(u'#'))
        m_pointMask = NameFromMask(m_pointMask, m_lastPointName, nullptr, 0);
    if (m_pointMask.contains(u'*')) m_number = 1;
}
