// Checks of a polyline before it is taken into the project: legs that run twice, spikes, self-intersections and
// points repeated in a row, and the largest fillet radius its corners allow. Each check can ask the user, who may
// take the polyline anyway; the questions list at most 20 cases and give the full count.

#include "coorbase/KxCoorLine.h"
#include "coorbase/KxRingInside.h"

#include "app/KxCoreServices.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxPolyVertex.h"
#include "geometry/KxLine.h"
#include "platform/KxFormat.h"
#include "platform/KxTrace.h"
#include "points/KxPointArray.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxFrameworkText.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace kxcoorlinechecks
{
constexpr unsigned kHelp = 11510;
constexpr unsigned kPicture = 1095;
constexpr int kListed = 20;

/// One leg of the entry list: its end points (point indices) and the radius of its arc marker (0 straight).
struct EntryLeg
{
    std::int64_t from;
    std::int64_t to;
    double radius;
};

/// Collects the listed cases of a check: the first 20 lines of the list and the full count.
struct CaseList
{
    std::int64_t count = 0;
    QString text;

    void Add(const QString& line)
    {
        // Counting goes on after the text stops growing: the 20th case still finds count at 19 and
        // is listed, the 21st only raises count. A question can therefore state the full number
        // next to a list of bounded length.
        if (count++ < kListed) text += line;
    }
};

/// Asks the question of a check that the user may pass ("&Weiter" first): 0 when there was nothing or the user
/// takes the line, else 1. Silent: 1 when something was found.
int AnswerOfLegCheck(int report, const CaseList& cases, unsigned textId, KxFeedback& feedback)
{
    if (cases.count == 0) return 0;
    if (!report) return 1;
    const std::int64_t answer = feedback.Ask(QStringLiteral("CoorLine"), kHelp, kPicture, 10, kxframework::Text(textId),
                                             cases.count, kListed, cases.text);
    // Only the answer 1 lets the line pass. Whatever else Ask returns keeps the finding, and the
    // caller gets 1 as in the silent case.
    return answer == 1 ? 0 : 1;
}

QString PairText(unsigned textId, const QString& from, const QString& to)
{
    return kxw::Format(kxframework::Text(textId), from, to);
}

/// Bearing (gon, 0 to 400) from a to b.
double LegBearing(const tagPOLYVERTEX& a, const tagPOLYVERTEX& b)
{
    // The arguments are dx, dy and not dy, dx, so the angle runs clockwise from north: a leg due
    // east gives 100 gon, one due west gives -100 and after the correction 300. Coincident points
    // give 0.
    const double bearing = std::atan2(b.x - a.x, b.y - a.y) * 200.0 / std::numbers::pi;
    return bearing < 0.0 ? bearing + 400.0 : bearing;
}

/// tan of half the deflection between two bearings (gon), the deflection taken in -200 to 200.
double HalfDeflectionTan(double before, double after)
{
    // Bearings on both sides of north need the wrap: from 390 to 10 the plain difference is -380,
    // which becomes 20, and the result is the tangent of 10 gon, about 0.158.
    double deflection = after - before;
    while (deflection > 200.0)
        deflection -= 400.0;
    while (deflection < -200.0)
        deflection += 400.0;
    // At a full reversal the half angle is 100 gon and the tangent becomes huge, so a radius limit
    // divided by it drops to almost 0.
    return std::tan(std::fabs(deflection) / 2.0 * std::numbers::pi / 200.0);
}
/// Whether p lies on the leg from a to b (a's bulge for an arc) within the leg's station range and `near` metres
/// of it.
bool LiesOnLeg(const tagPOLYVERTEX& a, const tagPOLYVERTEX& b, const tagPOLYVERTEX& p, double near)
{
    // The radius stays 0 for a straight leg, and that value selects the branch below.
    double radius = 0.0, cx = 0.0, cy = 0.0, start = 0.0, end = 0.0;
    if (std::fabs(a.bulge) > 1e-8)
        KxDrawBase::BulgeToRadius(a.x, a.y, b.x, b.y, a.bulge, &radius, nullptr, &cx, &cy, nullptr, &start, &end);
    if (radius == 0.0) {
        // An x of 1e100 is the sign that there is no offset to compare. Otherwise the offset
        // counts by its amount, so both sides of the leg are treated alike.
        const KxPoint frame = KxLine(a.x, a.y, b.x, b.y).OffsetPoint(p.x, p.y, 0);
        return frame.x != 1e100 && std::fabs(frame.x) <= near;
    }
    if (!(std::fabs(std::hypot(p.x - cx, p.y - cy) - std::fabs(radius)) <= near)) return false;
    // Angles in degrees, counter-clockwise from east, start <= end; the ends themselves lie on the arc.
    if (std::hypot(p.x - a.x, p.y - a.y) <= near || std::hypot(p.x - b.x, p.y - b.y) <= near) return true;
    // The test of the ends has to come before this one. A point a hair before the start, say at
    // 29.999 for a start of 30, is lifted to 389.999 by the loop and would then fail against the
    // end.
    double angle = std::atan2(p.y - cy, p.x - cx) * 180.0 / std::numbers::pi;
    // An arc through east has an end above 360: with start 350 and end 380 a point at 10 degrees
    // becomes 370 and lies on the arc.
    while (angle < start)
        angle += 360.0;
    return angle <= end;
}
} // namespace kxcoorlinechecks

namespace
{
/// The trimmed name of the store's point.
QString CoorLineCheckPointName(const KxPointArray* store, std::int64_t index)
{
    // The zero-filled buffer makes a missing store or a negative index end in an empty name.
    char16_t name[KxCoorLine::kNameLength + 1] = {};
    if (store && index >= 0) store->GetPoint(index, name);
    return QString::fromUtf16(name).trimmed();
}

/// The legs of the entry list, holes passed.
std::vector<kxcoorlinechecks::EntryLeg> CoorLineCheckLegs(const KxCoorLine& line)
{
    std::vector<kxcoorlinechecks::EntryLeg> legs;
    std::int64_t previous = -1;
    double radius = 0.0;
    for (std::int64_t i = 0; i < line.GetCountInArray(); ++i) {
        const std::int64_t value = line.GetValueInArray(i);
        // A marker's radius is held until the next vertex completes the leg. Entries 4, -2, 9 give
        // one leg from 4 to 9 with that radius, and the reset after the vertex keeps the following
        // leg straight.
        if (value <= -2) radius = line.GetRadius(i, nullptr);
        // A hole does not clear previous, so the vertices on its two sides form a leg as direct
        // neighbours do.
        if (value < 0) continue;
        if (previous >= 0) legs.push_back({previous, value, radius});
        previous = value;
        radius = 0.0;
    }
    return legs;
}
} // namespace

// Compares each leg with the later ones, so a leg that runs three times yields three cases. The
// legs list receives pairs of leg numbers counted from 1 and is appended to, not cleared.
int KxCoorLine::HasDoubledLegs(int report, std::vector<int>* legs, KxFeedback& feedback)
{
    using namespace kxcoorlinechecks;
    const std::vector<EntryLeg> all = CoorLineCheckLegs(*this);
    const double same = 10.0 * m_services.GetTolerance(2, 0);
    CaseList cases;
    for (std::size_t outer = 0; outer < all.size(); ++outer) {
        const EntryLeg& o = all[outer];
        for (std::size_t inner = outer + 1; inner < all.size(); ++inner) {
            const EntryLeg& i = all[inner];
            // The sign of a radius depends on the direction of travel. A leg 3 to 8 with radius 50
            // and a leg 8 to 3 with radius -50 are the same curve: r2 becomes 50 and the
            // difference 0. Legs with the same ends but clearly different radii are different
            // curves and do not count.
            double r2 = 0.0;
            if (i.from == o.from && i.to == o.to)
                r2 = i.radius;
            else if (i.from == o.to && i.to == o.from)
                r2 = -i.radius;
            else
                continue;
            if (!(std::fabs(o.radius - r2) < same)) continue;
            if (legs) {
                legs->push_back(static_cast<int>(outer + 1));
                legs->push_back(static_cast<int>(inner + 1));
            }
            cases.Add(
                PairText(11214, CoorLineCheckPointName(m_pPoints, o.from), CoorLineCheckPointName(m_pPoints, o.to)));
        }
    }
    return AnswerOfLegCheck(report, cases, 11213, feedback);
}

// Looks for the pattern a, b, a in the entry list, by point index and not by position. The last
// entry is not visited as a tip, because a tip needs an entry after it.
int KxCoorLine::HasReverseLegs(int report, std::vector<int>* vertices, KxFeedback& feedback)
{
    using namespace kxcoorlinechecks;
    CaseList cases;
    const std::int64_t count = m_arrIndex.GetSize();
    std::int64_t previous = count > 0 ? m_arrIndex[0] : -1;
    bool arcBefore = false;
    int vertexNumber = previous >= 0 ? 1 : 0;
    for (std::int64_t i = 1; i + 1 < count; ++i) {
        const std::int64_t value = m_arrIndex[i];
        if (value <= -2) arcBefore = true;
        if (value < 0) continue;
        // A return over an arc (a marker right after the vertex) is no spike.
        if (previous >= 0 && !arcBefore && m_arrIndex[i + 1] == previous) {
            // vertexNumber has not yet counted the current vertex, so it is the number, from 1, of
            // the vertex before the tip. Entries 5, 7, 5 report 1.
            if (vertices) vertices->push_back(vertexNumber);
            cases.Add(
                PairText(11216, CoorLineCheckPointName(m_pPoints, previous), CoorLineCheckPointName(m_pPoints, value)));
        }
        previous = value;
        arcBefore = false;
        ++vertexNumber;
    }
    return AnswerOfLegCheck(report, cases, 11215, feedback);
}

// The result runs opposite to the other checks: 1 means the line may be taken, 0 means a crossing
// was found and not accepted, or there are no coordinates. Each pair of non-adjacent legs is
// intersected, with arcs taken as the chords between cached positions.
int KxCoorLine::CheckIntersect(int close, int report, std::vector<int>* vertices, KxFeedback& feedback)
{
    using namespace kxcoorlinechecks;
    if (!AssignCoords()) return 0;
    const int toClose = close && !IsClosed() ? 1 : 0;
    // Fewer than four positions, the closing one included, give at most two legs or a triangle,
    // and there no two legs lie apart from each other.
    if (m_Coord + toClose < 4) return 1;
    if (kxw::IsTraceOn())
        kxw::Trace(QStringLiteral("CoorLine.CheckIntersect: m_Coord=%Id ToClose=%d"), m_Coord, toClose);
    // For each cache position the vertex at or before it and the one at or after it (point index, vertex number).
    const std::size_t n = static_cast<std::size_t>(m_Coord);
    std::vector<std::int64_t> pointAt(n, -1), numberAt(n, -1);
    std::int64_t number = 0;
    for (std::int64_t i = 0; i < m_nCachedCount; ++i) {
        if (m_arrIndex[i] < 0) continue;
        const std::size_t pos = static_cast<std::size_t>(m_entryPos[static_cast<std::size_t>(i)]);
        pointAt[pos] = m_arrIndex[i];
        numberAt[pos] = number++;
    }
    // Positions inside an arc have no point of their own, so they borrow the arc's end vertices
    // for names and numbers. With vertices at positions 0, 1 and 4, before is 0, 1, 1, 1, 4 and
    // after is 0, 1, 4, 4, 4, so the chord from 2 to 3 belongs to the vertices at 1 and 4.
    std::vector<std::size_t> before(n), after(n);
    for (std::size_t p = 0, last = 0; p < n; ++p) {
        if (pointAt[p] >= 0) last = p;
        before[p] = last;
    }
    for (std::size_t p = n, next = n - 1; p-- > 0;) {
        if (pointAt[p] >= 0) next = p;
        after[p] = next;
    }
    // Leg k runs from position k - 1 to k; leg m_Coord (closing) from the last position to the first.
    struct Ends
    {
        KxLine line;
        std::size_t a;
        std::size_t b;
    };
    const auto legEnds = [&](std::int64_t k) {
        const std::size_t from = static_cast<std::size_t>(k - 1);
        const std::size_t to = k == m_Coord ? 0 : static_cast<std::size_t>(k);
        return Ends{
            KxLine(GetCoordPoint(static_cast<std::int64_t>(from)), GetCoordPoint(static_cast<std::int64_t>(to))),
            before[from], k == m_Coord ? after[0] : after[to]};
    };
    const double shortest = m_services.GetTolerance(2, 0);
    const bool ring = toClose || IsClosed();
    CaseList cases;
    for (std::int64_t l = 1; l < toClose + m_Coord - 2; ++l) {
        const Ends outer = legEnds(l);
        if (!(outer.line.Length() > shortest)) continue;
        // In a ring the last leg adjoins the first and must not be tested against it. A closed
        // square has 5 positions and 4 legs: leg 1 meets only leg 3, and leg 2 meets leg 4.
        const std::int64_t s = l == 1 && ring ? 1 : 0;
        for (std::int64_t i = l + 2; i < toClose + m_Coord - s; ++i) {
            const Ends inner = legEnds(i);
            if (!(inner.line.Length() > shortest)) continue;
            if (outer.line.Intersect(inner.line, 0, 0.00001).x == 1e100) continue;
            const std::int64_t a1 = pointAt[outer.a], b1 = pointAt[outer.b];
            const std::int64_t a2 = pointAt[inner.a], b2 = pointAt[inner.b];
            // Legs that share a point of the store touch there by construction, so this is no
            // crossing. It also passes over two chords of the same arc.
            if (a1 == a2 || a1 == b2 || b1 == a2 || b1 == b2) continue;
            if (vertices) {
                vertices->push_back(static_cast<int>(numberAt[outer.b]));
                vertices->push_back(static_cast<int>(numberAt[inner.b]));
            }
            // A silent call ends at the first crossing, so vertices then holds one pair at most.
            // These numbers count from 0 and name the end vertex of each leg.
            if (!report) return 0;
            cases.Add(kxw::Format(kxframework::Text(11212), CoorLineCheckPointName(m_pPoints, a1),
                                  CoorLineCheckPointName(m_pPoints, b1), CoorLineCheckPointName(m_pPoints, a2),
                                  CoorLineCheckPointName(m_pPoints, b2)));
        }
    }
    if (cases.count == 0) return 1;
    const std::int64_t answer = feedback.Ask(QStringLiteral("CoorLine"), kHelp, kPicture, 0, kxframework::Text(11211),
                                             cases.count, kListed, cases.text);
    return answer == 1 ? 1 : 0;
}

int KxCoorLine::HasDoubledPoints(int report, std::vector<int>* entries, KxFeedback& feedback)
{
    using namespace kxcoorlinechecks;
    std::int64_t count = 0;
    QString names;
    for (std::int64_t i = 0; i + 1 < m_arrIndex.GetSize(); ++i) {
        if (m_arrIndex[i] < 0) continue;
        // The comparison looks past arc markers to the next vertex, so a repeated point is found
        // even with an arc between. A point three times in a row counts as two cases.
        const std::int64_t next = FirstVertexAfter(i);
        if (next < 0 || m_arrIndex[next] != m_arrIndex[i]) continue;
        if (entries) entries->push_back(static_cast<int>(i));
        if (count++ < kListed) {
            if (!names.isEmpty()) names += QStringLiteral(", ");
            names += CoorLineCheckPointName(m_pPoints, m_arrIndex[i]);
        }
    }
    if (count == 0) return 0;
    // This question only informs: its answer is not read, and the result stays 1.
    if (report)
        feedback.Ask(QStringLiteral("CoorLine"), kHelp, kPicture, 0, kxframework::Text(11218), count, kListed, names);
    return 1;
}

// A fillet of radius R uses R times the tangent of half the deflection on each leg at its corner.
// Each straight leg must hold the tangents of both its ends, and the leg with the least room
// decides.
int KxCoorLine::GetMaxHzRadius(double* radius)
{
    using namespace kxcoorlinechecks;
    *radius = 1e20;
    std::vector<tagPOLYVERTEX> v;
    if (!GetPolyVertices(v, nullptr, 1) || v.size() < 2) return 0;
    const auto straight = [&](std::size_t leg) { return std::fabs(v[leg].bulge) < 1e-16; };
    int limited = 0;
    for (std::size_t k = 0; k + 1 < v.size(); ++k) {
        if (!straight(k)) continue;
        const double bearing = LegBearing(v[k], v[k + 1]);
        // Only corners between two straight legs count; at the ends of the line and next to an arc
        // the share is 0.
        double t = 0.0;
        if (k > 0 && straight(k - 1)) t += HalfDeflectionTan(LegBearing(v[k - 1], v[k]), bearing);
        if (k + 2 < v.size() && straight(k + 1)) t += HalfDeflectionTan(bearing, LegBearing(v[k + 1], v[k + 2]));
        if (!(t > 1e-12)) continue;
        // Two thirds of the leg may be used up. A 30 m leg with a right angle at both ends has t =
        // 2 and allows 10 m, so the two tangents take 20 m and 10 m stay straight.
        const double length = std::hypot(v[k + 1].x - v[k].x, v[k + 1].y - v[k].y);
        *radius = std::min(*radius, 2.0 / 3.0 * length / t);
        limited = 1;
    }
    return limited;
}

// Applies the rule of the horizontal radius to the profile: slope angles replace bearings and plan
// lengths the leg lengths. Arcs are measured by their chords.
int KxCoorLine::GetMaxVtRadius(double* radius)
{
    *radius = 1e20;
    std::vector<tagPOLYVERTEX> v;
    if (!IsFull3D() || !GetPolyVertices(v, nullptr, 1) || v.size() < 2) return 0;
    std::vector<double> slopes;
    for (std::size_t k = 0; k + 1 < v.size(); ++k)
        slopes.push_back(std::atan2(v[k + 1].z - v[k].z, std::hypot(v[k + 1].x - v[k].x, v[k + 1].y - v[k].y)));
    const auto halfTan = [](double change) {
        while (change > std::numbers::pi)
            change -= 2.0 * std::numbers::pi;
        while (change < -std::numbers::pi)
            change += 2.0 * std::numbers::pi;
        return std::tan(std::fabs(change) / 2.0);
    };
    for (std::size_t k = 0; k < slopes.size(); ++k) {
        double t = 0.0;
        if (k > 0) t += halfTan(slopes[k] - slopes[k - 1]);
        if (k + 1 < slopes.size()) t += halfTan(slopes[k + 1] - slopes[k]);
        if (!(t > 1e-12)) continue;
        const double chord = std::hypot(v[k + 1].x - v[k].x, v[k + 1].y - v[k].y);
        *radius = std::min(*radius, 2.0 / 3.0 * chord / t);
    }
    // Unlike the horizontal case, 1 is returned even if no change of slope set a limit; the radius
    // is then still 1e20.
    return 1;
}

// Vertices are compared by point index, not by coordinates. Two null lines do not count as equal.
int KxCoorLine::IsEqual(const KxCoorLine* a, const KxCoorLine* b)
{
    if (!a || !b) return 0;
    if (a->m_nObjType != b->m_nObjType || a->m_ObjInfo.attributes != b->m_ObjInfo.attributes ||
        a->m_strName != b->m_strName)
        return 0;
    const std::int64_t count = a->m_arrIndex.GetSize();
    if (count != b->m_arrIndex.GetSize()) return 0;
    for (std::int64_t i = 0; i < count; ++i) {
        const std::int64_t x = a->m_arrIndex[i], y = b->m_arrIndex[i];
        // A marker of -2 matches any other marker, while two different markers below -2 do not
        // match each other. What the arcs really are is settled by the radii and types further
        // down.
        const bool markers = x <= -2 && y <= -2 && (x == -2 || y == -2);
        if (x != y && !markers) return 0;
    }
    if (a->m_bHasAzimuth != b->m_bHasAzimuth) return 0;
    if (a->m_bHasAzimuth) {
        // Azimuths are compared across north: 399.9999 and 0.0001 differ by -0.0002 gon after the
        // wrap, not by almost a full circle.
        double turn = a->m_dAzimuth - b->m_dAzimuth;
        while (turn > 200.0)
            turn -= 400.0;
        while (turn < -200.0)
            turn += 400.0;
        if (!(std::fabs(turn) <= a->m_services.GetTolerance(3, 0))) return 0;
    }
    const std::int64_t arcs = a->m_arrRadius.GetSize();
    if (arcs != b->m_arrRadius.GetSize()) return 0;
    const double same = a->m_services.GetTolerance(2, 0);
    for (std::int64_t k = 0; k < arcs; ++k) {
        if (!(std::fabs(a->m_arrRadius[k] - b->m_arrRadius[k]) <= same)) return 0;
        if (a->m_arrArcType[k] != b->m_arrArcType[k]) return 0;
    }
    return 1;
}

int KxCoorLine::IsPtInside(double x, double y, int borderInside)
{
    KxRect extent;
    // The extent sorts out distant points before the ring test. If no extent can be had, the ring
    // test decides alone.
    if (GetMinMaxBox(&extent) && !extent.PtInRect(x, y)) return 0;
    if (!AssignCoords() || m_Coord < 1) return 0;
    return KxRingInside::Test(m_Coord, [this](std::int64_t i) { return GetCoordPoint(i); }, x, y, borderInside);
}

int KxCoorLine::HasOverlappingLegs(int report, std::vector<int>* vertices, KxFeedback& feedback)
{
    using namespace kxcoorlinechecks;
    std::vector<tagPOLYVERTEX> v;
    KxStringArray names;
    CaseList cases;
    if (GetPolyVertices(v, &names, 1)) {
        for (std::size_t j = 0; j + 1 < v.size(); ++j) {
            // v.size() stands for no vertex found yet; adding 1 to it can never equal a valid k.
            std::size_t lastOn = v.size();
            for (std::size_t k = 0; k < v.size(); ++k) {
                if (k == j || !LiesOnLeg(v[j], v[j + 1], v[k], 0.01)) continue;
                // Two successive vertices on leg j mean that the leg between them runs along it. A
                // single vertex on the leg is a mere touch and is not reported.
                if (lastOn + 1 == k) {
                    if (vertices) vertices->push_back(static_cast<int>(k));
                    const QString name = k < static_cast<std::size_t>(names.GetSize())
                                             ? names.GetAt(static_cast<std::int64_t>(k)).trimmed()
                                             : QString();
                    cases.Add(cases.count ? QStringLiteral(", ") + name : name);
                }
                lastOn = k;
            }
        }
    }
    return AnswerOfLegCheck(report, cases, 11217, feedback);
}
