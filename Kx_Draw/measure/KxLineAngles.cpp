/*
 * Turns the vertex list of a polyline into angles and into the drawing elements that show them.
 * The constructor reads the vertices once, and row r then stands for entry r + 1, so that both
 * neighbours exist. For a row, Legs finds the directions of the two segments, AngleOf derives size
 * and turning side for the chosen kind, and Build places arc, leg lines and text from that result.
 * Sizes are computed from world bearings while placement uses plan bearings, so the two must not
 * be mixed.
 */
#include "measure/KxLineAngles.h"

#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "elements/KxTextElement.h"
#include "geometry/KxPoint.h"
#include "measure/KxDimensionText.h"
#include "utilities/KxNumbers.h"

#include <cmath>
#include <numbers>

namespace kxlineangles
{
// Multiplying turns radians into degrees, dividing turns degrees into radians.
constexpr double kDegree = 180.0 / std::numbers::pi;
/// Bulges below this are straight segments.
constexpr double kStraight = 1e-6;
/// Angles below this get no arc.
constexpr double kNoAngle = 1e-4;
// Factor on the arc radius: leg lines run 30 percent past the arc.
constexpr double kLegLength = 1.3;
constexpr int kCentred = 22;

/// Bearing (degrees clockwise from north, 0 .. 360) of the vector.
double Bearing(double dx, double dy)
{
    double b = std::atan2(dx, dy) * kDegree;
    return b < 0.0 ? b + 360.0 : b;
}

// Sine goes with x and cosine with y because bearings count from north: bearing 90 moves the point
// along +x.
KxPoint Along(const tagPOLYVERTEX& v, double bearing, double distance)
{
    const double a = bearing / kDegree;
    return KxPoint(v.x + distance * std::sin(a), v.y + distance * std::cos(a));
}

/// The direction (plan vector) of travel at entry `at` on the segment that starts at entry `from` of the list: the
/// chord of a straight segment, else the tangent of its arc (the circle through the arc's real end vertices).
void Travel(const std::vector<tagPOLYVERTEX>& v, std::size_t from, std::size_t at, double* dx, double* dy)
{
    *dx = v[from + 1].x - v[from].x;
    *dy = v[from + 1].y - v[from].y;
    const double bulge = v[from].bulge;
    // The chord set above is already the direction of a straight segment.
    if (std::fabs(bulge) <= kStraight) return;
    // An arc is listed with points in between, marked arcPoint. Its bulge applies to the whole
    // arc, so the search goes back to the real start and then forward to the real end.
    std::size_t start = from;
    while (start > 0 && v[start].arcPoint)
        --start;
    std::size_t end = from + 1;
    while (end + 1 < v.size() && v[end].arcPoint)
        ++end;
    double radius = 0.0;
    unsigned large = 0;
    double cx = 0.0;
    double cy = 0.0;
    KxDrawBase::BulgeToRadius(v[start].x, v[start].y, v[end].x, v[end].y, v[start].bulge, &radius, &large, &cx, &cy);
    // Without a circle the chord remains as the direction.
    if (radius == 0.0) return;
    const double rx = v[at].x - cx;
    const double ry = v[at].y - cy;
    // Counter-clockwise arcs run left of the radius, clockwise ones right of it.
    *dx = bulge > 0.0 ? -ry : ry;
    *dy = bulge > 0.0 ? rx : -rx;
}
} // namespace kxlineangles

KxLineAngles::KxLineAngles(const tagDRAWDESC* line, const KxDrawBase* sheet) : m_pSheet(sheet)
{
    // A null line leaves the list empty, which gives 0 rows.
    if (!line) return;
    KxDrawBase::GetVerticesOfPolyline(line, m_vertices, 0);
    if (KxDrawBase::IsClosedLine(line) && m_vertices.size() >= 2) {
        // The copy becomes the last entry and no segment starts at it, so its bulge and arc mark
        // are cleared.
        tagPOLYVERTEX second = m_vertices[1];
        second.bulge = 0.0;
        second.arcPoint = 0;
        m_vertices.push_back(second);
    }
}

std::int64_t KxLineAngles::GetRowCount() const
{
    // The first and last entries have one neighbour only and get no row: 6 entries give 4 rows.
    return m_vertices.size() < 3 ? 0 : static_cast<std::int64_t>(m_vertices.size()) - 2;
}

const tagPOLYVERTEX& KxLineAngles::VertexOfRow(std::int64_t row) const
{
    return m_vertices.at(static_cast<std::size_t>(row + 1));
}

bool KxLineAngles::IsTickedAtStart(std::int64_t row) const
{
    // A bulge belongs to the segment that starts at its entry, so entry i covers the outgoing
    // segment and i - 1 the incoming one.
    const auto i = static_cast<std::size_t>(row + 1);
    return std::fabs(m_vertices.at(i).bulge) <= kxlineangles::kStraight &&
           std::fabs(m_vertices.at(i - 1).bulge) <= kxlineangles::kStraight;
}

double KxLineAngles::WorldBearing(const tagPOLYVERTEX& from, double dx, double dy) const
{
    if (!m_pSheet) return kxlineangles::Bearing(dx, dy);
    // Two plan points are converted and the bearing is taken between the results, so a rotation
    // between plan and world enters the angle.
    const KxPoint a = m_pSheet->PlanToUtm(from.x, from.y);
    const KxPoint b = m_pSheet->PlanToUtm(from.x + dx, from.y + dy);
    return kxlineangles::Bearing(b.x - a.x, b.y - a.y);
}

// Index i needs an entry on each side; AngleOf ensures this by checking the row first.
void KxLineAngles::Legs(std::size_t i, int kind, double plan[2], double world[2], bool flags[2]) const
{
    using namespace kxlineangles;
    const tagPOLYVERTEX& v = m_vertices[i];
    const tagPOLYVERTEX& previous = m_vertices[i - 1];
    double ix = 0.0;
    double iy = 0.0;
    Travel(m_vertices, i - 1, i, &ix, &iy);
    // Scaled to one plan unit, so the second point converted for the world bearing lies close to
    // the vertex. A zero vector is left as it is.
    const double length = std::hypot(ix, iy);
    if (length > 0.0) {
        ix /= length;
        iy /= length;
    }
    // The incoming leg points back along the travel; for the bend angle forward along its prolongation.
    if (kind != kBend) {
        ix = -ix;
        iy = -iy;
    }
    double ox = 0.0;
    double oy = 0.0;
    Travel(m_vertices, i, i, &ox, &oy);
    // The bend angle starts from a prolongation that is not part of the line, so this leg is
    // always drawn for it; otherwise legs are drawn only along arc tangents.
    flags[0] = kind == kBend || std::fabs(previous.bulge) > kStraight;
    flags[1] = std::fabs(v.bulge) > kStraight;
    plan[0] = Bearing(ix, iy);
    plan[1] = Bearing(ox, oy);
    world[0] = WorldBearing(v, ix, iy);
    world[1] = WorldBearing(v, ox, oy);
}

KxLineAngles::Angle KxLineAngles::AngleOf(std::int64_t row, int kind) const
{
    Angle a;
    if (row < 0 || row >= GetRowCount()) return a;
    double plan[2];
    double world[2];
    bool flags[2];
    Legs(static_cast<std::size_t>(row + 1), kind, plan, world, flags);
    a.inBearing = plan[0];
    a.outBearing = plan[1];
    a.inFlagged = flags[0];
    a.outFlagged = flags[1];
    double q = world[1] - world[0];
    switch (kind) {
    case kBend:
        // Brought to within half a turn of 0, so the sign tells the side: bearings 30 and 350
        // differ by 320, which becomes -40, an angle of 40 with side -1.
        AdaptCyclically(0.0, &q, 360.0, 0.0);
        a.angle = std::fabs(q);
        if (q < 0.0) a.side = -1;
        break;
    case kSmall:
    case kLarge:
        AdaptCyclically(180.0, &q, 360.0, 0.0);
        // Keeps q when it already is the wanted one of the two angles, else takes the rest of the
        // circle from the other side. For q = 270, small gives 90 with side -1 and large gives
        // 270.
        if ((kind == kSmall) == (q < 180.0)) {
            a.angle = q;
        } else {
            a.angle = 360.0 - q;
            a.side = -1;
        }
        break;
    case kClockwise:
        AdaptCyclically(180.0, &q, 360.0, 0.0);
        a.angle = q;
        break;
    default:
        // Measured the other way round: a clockwise 90 becomes -90 and then 270. Unknown kinds end
        // up here too.
        q = -q;
        AdaptCyclically(180.0, &q, 360.0, 0.0);
        a.angle = q;
        a.side = -1;
        break;
    }
    return a;
}

QString KxLineAngles::AngleText(const Angle& angle, const Options& options)
{
    return FormatAngleText(angle.angle, options.decimals, options.unit, 0);
}

std::vector<tagDRAWDESC*> KxLineAngles::Build(std::int64_t row, const Options& options) const
{
    using namespace kxlineangles;
    std::vector<tagDRAWDESC*> out;
    if (row < 0 || row >= GetRowCount()) return out;
    const tagPOLYVERTEX& v = VertexOfRow(row);
    const Angle a = AngleOf(row, options.kind);
    // Millimetres become plan units, 10 mm giving 1.0; a negative radius counts by its amount.
    const double r = std::fabs(options.radiusMm * 0.1);
    if (a.angle > kNoAngle) {
        const KxPoint from = Along(v, a.inBearing, r);
        const KxPoint to = Along(v, a.outBearing, r);
        double bulge = 0.0;
        // The sign of the radius carries the turning side and the flag selects the longer arc
        // above 180 degrees. If no bulge results, the arc is left out but legs and text are still
        // made.
        if (KxDrawBase::RadiusToBulge(from.x, from.y, to.x, to.y, a.side * r, a.angle > 180.0 ? 1u : 0u, &bulge,
                                      1e-5)) {
            std::vector<tagPOLYVERTEX> arc(2);
            arc[0].x = from.x;
            arc[0].y = from.y;
            arc[0].bulge = bulge;
            arc[1].x = to.x;
            arc[1].y = to.y;
            if (tagDRAWDESC* made = KxDrawBase::CreateItemFromVertices(arc, kDrawPolyline, 0)) {
                tagDRAWDESC* drawn = KxDrawBase::ApproxItem(made, options.tolerance);
                // The exact arc is only an intermediate and is freed here; the approximated one
                // goes to the caller.
                KxDrawBase::FreeElement(made);
                if (drawn) out.push_back(drawn);
            }
        }
    }
    const std::pair<bool, double> legs[2] = {{a.inFlagged, a.inBearing}, {a.outFlagged, a.outBearing}};
    for (const auto& [flagged, bearing] : legs) {
        if (!flagged) continue;
        const KxPoint end = Along(v, bearing, kLegLength * r);
        std::vector<tagPOLYVERTEX> leg(2);
        // Copying the vertex brings along the bulge of the line's own segment, which would bend
        // the leg unless cleared.
        leg[0] = v;
        leg[0].bulge = 0.0;
        leg[0].arcPoint = 0;
        leg[1].x = end.x;
        leg[1].y = end.y;
        if (tagDRAWDESC* e = KxDrawBase::CreateItemFromVertices(leg, kDrawPolyline, 0)) out.push_back(e);
    }
    // Halfway through the angle, starting at the incoming leg. The value may leave 0 to 360, which
    // sine and cosine tolerate.
    const double textBearing = a.inBearing + a.side * a.angle / 2.0;
    // The narrower the angle, the farther out the text sits, where the legs leave more room: 0.7 r
    // near 0 degrees, 0.5 r at 180 and 0.3 r near 360.
    const KxPoint at = Along(v, textBearing, r * (0.5 + 0.4 * (180.0 - a.angle) / 360.0));
    KxTextElement::Values text;
    text.x = text.refX = at.x;
    text.y = text.refY = at.y;
    text.heightMm = options.textMm;
    text.stretch = 1.0;
    text.slant = 90.0;
    text.backMode = options.transparent ? KxTextElement::kTransparent : KxTextElement::kLayersBackground;
    text.anchor = kCentred;
    text.font = options.font;
    text.text = AngleText(a, options);
    if (tagDRAWDESC* e = KxTextElement::Build(nullptr, text, options.layersBackground)) out.push_back(e);
    return out;
}
