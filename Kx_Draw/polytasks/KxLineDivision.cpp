// KxLineDivision: division points along project lines, straight legs and arcs, with names, heights and insertion.

#include "polytasks/KxLineDivision.h"

#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorLine.h"
#include "drawing/KxDrawArcs.h"
#include "drawing/KxPolyVertex.h"
#include "points/KxPointArray.h"
#include "polytasks/KxNameFromMask.h"
#include "utilities/KxFeedback.h"

#include <algorithm>
#include <cmath>

namespace kxlinedivision
{
constexpr double kSmallestBulge = 1e-16;
/// No division point this close to the end of a line (m).
constexpr double kEndGap = 0.0001;

// Tests against half of kUnset rather than for equality, so a value only near the unset mark still
// counts as no height; NaN fails the comparison too.
bool HasHeight(double z)
{
    return z < KxCoorLine::kUnset / 2.0;
}
} // namespace kxlinedivision

KxLineDivision::KxLineDivision(KxCoorBase& project, Options options) : m_project(project), m_options(std::move(options))
{
}

// Chains the legs by adding up their lengths, so the stations never decrease, which the binary
// search in PositionAt relies on. Legs of 3 m and 4 m get the stations 0 and 3, and the line ends
// at 7. The result is empty when the vertices cannot be read or there are fewer than two.
std::vector<KxLineDivision::Leg> KxLineDivision::LegsOf(KxCoorLine& line, bool heights) const
{
    using namespace kxlinedivision;
    std::vector<tagPOLYVERTEX> vertices;
    if (!line.GetPolyVertices(vertices, nullptr, 1) || vertices.size() < 2) return {};
    std::vector<Leg> legs;
    double station = 0.0;
    for (size_t k = 0; k + 1 < vertices.size(); ++k) {
        const tagPOLYVERTEX& a = vertices[k];
        const tagPOLYVERTEX& b = vertices[k + 1];
        Leg leg;
        leg.station = station;
        // With heights off both ends carry kUnset, which makes PositionAt report no height for the
        // whole leg.
        leg.from[0] = a.x, leg.from[1] = a.y, leg.from[2] = heights ? a.z : KxCoorLine::kUnset;
        leg.to[0] = b.x, leg.to[1] = b.y, leg.to[2] = heights ? b.z : KxCoorLine::kUnset;
        // This is the chord; for an arc BulgeToRadius overwrites it below, and the radius left at
        // 0 otherwise marks the leg as straight.
        leg.length = std::hypot(b.x - a.x, b.y - a.y);
        if (std::abs(a.bulge) > kSmallestBulge) {
            unsigned large = 0;
            KxDrawArcs::BulgeToRadius(a.x, a.y, b.x, b.y, a.bulge, &leg.radius, &large, &leg.centre[0],
                                      &leg.centre[1], &leg.length);
            leg.startAngle = std::atan2(a.y - leg.centre[1], a.x - leg.centre[0]);
        }
        station += leg.length;
        legs.push_back(leg);
    }
    return legs;
}

// Finds the first leg that starts after the station and steps back one. With legs at 0 (3 m) and 3
// (4 m), station 5 falls in the second leg, 2 m along, share 0.5. A station exactly on a vertex
// belongs to the leg that starts there.
bool KxLineDivision::PositionAt(const std::vector<Leg>& legs, double station, double* x, double* y, double* z) const
{
    using namespace kxlinedivision;
    const auto after = std::upper_bound(legs.begin(), legs.end(), station,
                                        [](double s, const Leg& leg) { return s < leg.station; });
    if (after == legs.begin()) return false;
    const Leg& leg = *(after - 1);
    if (station > leg.station + leg.length) return false;
    const double along = station - leg.station;
    // Coinciding vertices give a leg of length 0, so the share is fixed at 0 instead of dividing
    // by it.
    const double share = leg.length > 0.0 ? along / leg.length : 0.0;
    if (leg.radius != 0.0) {
        const double r = std::abs(leg.radius);
        // A positive radius turns clockwise: the angle from the centre decreases along the arc.
        const double angle = leg.startAngle + (leg.radius > 0.0 ? -1.0 : 1.0) * along / r;
        *x = leg.centre[0] + r * std::cos(angle);
        *y = leg.centre[1] + r * std::sin(angle);
    } else {
        *x = leg.from[0] + (leg.to[0] - leg.from[0]) * share;
        *y = leg.from[1] + (leg.to[1] - leg.from[1]) * share;
    }
    *z = HasHeight(leg.from[2]) && HasHeight(leg.to[2]) ? leg.from[2] + (leg.to[2] - leg.from[2]) * share
                                                        : KxCoorLine::kUnset;
    return true;
}

// Each name is built from the one before it, so the order of the calls decides the names. Returns
// the index from AddNewPoint, which Divide takes as a failure when negative.
std::int64_t KxLineDivision::AddPoint(const KxCoorLine& line, double x, double y, double z, const tag_OBJINFO& info,
                                      KxFeedback& feedback)
{
    const QString name = NameFromMask(m_options.mask, m_lastName, &line, m_number);
    m_lastName = name;
    // The name is cut to the permitted length and padded with blanks on the left, so the copy
    // below can read kNameLength characters even from a short name.
    const QString aligned = name.left(KxPointArray::GetNameMaxLen()).rightJustified(KxPointArray::kNameLength, u' ');
    char16_t field[KxPointArray::kNameLength + 1] = {};
    std::copy(aligned.utf16(), aligned.utf16() + KxPointArray::kNameLength, field);
    const bool height = kxlinedivision::HasHeight(z);
    // A missing height goes in as 0 with 3 instead of 7 behind it, so the kUnset value is not
    // stored as a height.
    return m_project.AddNewPoint(field, x, y, height ? z : 0.0, height ? 7u : 3u, info, 1, nullptr, 0, feedback);
}

std::vector<std::int64_t> KxLineDivision::Divide(std::int64_t lineIndex, KxFeedback& feedback)
{
    KxCoorLine* line = lineIndex >= 0 && lineIndex < m_project.GetLineCount() ? m_project.GetLine(lineIndex) : nullptr;
    if (!line || line->GetVertexCount() < 2 || !line->IsFull2D()) return {};
    const std::vector<Leg> legs = LegsOf(*line, m_options.heights && line->IsFull3D());
    if (legs.empty()) return {};
    const double last = legs.back().station + legs.back().length;
    // At least one part is assumed, which avoids a division by zero. A 12 m line in 4 parts gives
    // a step of 3 and points at 3, 6 and 9; 12 is held back by the end gap.
    const double step = m_options.mode == 1 ? m_options.length : last / double(std::max<std::int64_t>(m_options.parts, 1));
    // Written as a negation so that NaN is refused as well; a step of 0 would keep the loop below
    // from ever reaching the end.
    if (!(step > 0.0)) return {};
    const tag_OBJINFO info = m_options.newInfo ? m_options.info : *line->GetCode();
    if (m_options.mask.contains(u'*')) m_number = 1;
    std::vector<std::int64_t> added;
    for (std::int64_t k = 1;; ++k) {
        // Multiplying anew for each point keeps rounding errors from adding up along the line.
        const double station = double(k) * step;
        double x = 0.0, y = 0.0, z = 0.0;
        if (!(station < last - kxlinedivision::kEndGap) || !PositionAt(legs, station, &x, &y, &z)) break;
        const std::int64_t index = AddPoint(*line, x, y, z, info, feedback);
        if (index < 0) break;
        added.push_back(index);
        ++m_number;
    }
    if (added.empty() || !m_options.insert) return added;
    std::unique_ptr<KxCoorLine> inserted = line->IntegratePoints(added);
    // The project takes over the new line and hands back the old one, which is deleted here, so
    // `line` must not be used afterwards. If either step fails, the points stay in the project and
    // are still returned.
    if (inserted && inserted->EndLine(nullptr, 1, nullptr)) delete m_project.ReplaceLine(lineIndex, inserted.release(), -1, 1);
    return added;
}

// Placeholders number themselves, so such a mask is returned unchanged, as is any mask before the
// first name is given. The null line passed on is therefore never needed for a "*".
QString KxLineDivision::NextMask() const
{
    const QString& mask = m_options.mask;
    if (mask.contains(u'*') || mask.contains(u'#') || m_lastName.isEmpty()) return mask;
    return NameFromMask(mask, m_lastName, nullptr, 0);
}
