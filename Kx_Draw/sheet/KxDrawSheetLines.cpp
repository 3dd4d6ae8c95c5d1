// KxDrawSheet: polyline edits - dividing, joining, reversing, rounding a vertex, replacing arcs by chords and
// exploding lines into their segments.

#include "sheet/KxDrawSheet.h"

#include "geometry/KxLine.h"
#include "geometry/KxPoint.h"
#include "sheet/KxDrawSheetTexts.h"
#include "sheet/KxDrawUndo.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <cmath>
#include <numbers>
#include <unordered_set>

namespace kxsheetlines
{
using Vertices = std::vector<tagPOLYVERTEX>;

/// Bulges of this size or less are straight segments.
constexpr double kStraight = 1e-16;

// Mode 1 gives the vertices that define the line, an arc being stored as the bulge of the vertex
// its segment starts at. DivideLine also asks for mode 0, the drawn vertices, in which arcs appear
// as chords.
Vertices Defining(const tagDRAWDESC* e)
{
    Vertices list;
    KxDrawBase::GetVerticesOfPolyline(e, list, 1);
    return list;
}

/// A new line of the kind from the defining vertices, with the arcs approximated at `scale` (0: none), the
/// pen, layer, line type and line factor of `model`; null when memory is short.
tagDRAWDESC* LineLike(const Vertices& list, unsigned kind, const tagDRAWDESC* model, double scale)
{
    tagDRAWDESC* made = KxDrawBase::CreateItemFromVertices(list, kind, 0);
    if (!made) return nullptr;
    made->pLayer = model->pLayer;
    made->dwPen = model->dwPen;
    made->pResource = model->pResource;
    KxDrawBase::SetLineFactor(made, KxDrawBase::GetLineFactor(model));
    // A pattern is taken over only from area to area; a polyline cut out of an area has no use for
    // one.
    if (kind == kDrawArea && model->nType == kDrawArea) KxDrawBase::CopyPatternProperties(made, model);
    if (scale <= 0.0 || KxDrawBase::GetBulgeCount(made) == 0) return made;
    tagDRAWDESC* approximated = KxDrawBase::ApproxItem(made, scale);
    // The exact line is only an intermediate step here. It is freed even if the approximation
    // failed, so the caller gets one element or null and has nothing else to release.
    KxDrawBase::FreeElement(made);
    return approximated;
}

/// The sweep in degrees (0 .. 360) from direction `from` to direction `to` (radians), counter-clockwise for
/// a positive turn.
double Sweep(double from, double to, bool counterClockwise)
{
    // From 350 to 10 degrees counter-clockwise the difference is -340; fmod keeps the sign, so 360
    // is added and the sweep is 20. Clockwise the same pair gives 340.
    double sweep = (counterClockwise ? to - from : from - to) * 180.0 / std::numbers::pi;
    sweep = std::fmod(sweep, 360.0);
    return sweep < 0.0 ? sweep + 360.0 : sweep;
}

/// The nearest drawn segment to (x, y): its index k (from vertex k - 1 to k) and the position t along it;
/// k 0 when no segment is longer than 1e-6.
struct NearestSegment
{
    // Segments are counted from 1, which leaves 0 free to mean that none was found.
    std::int64_t k = 0;
    double t = 0.0;
};

NearestSegment FindNearestSegment(const Vertices& drawn, double x, double y)
{
    NearestSegment best;
    double bestDistance = 0.0;
    for (std::size_t k = 1; k < drawn.size(); ++k) {
        const tagPOLYVERTEX& a = drawn[k - 1];
        const tagPOLYVERTEX& b = drawn[k];
        const double length = std::hypot(b.x - a.x, b.y - a.y);
        // Segments this short have no usable direction, and the division by their length below
        // would blow up.
        if (length <= 1e-6) continue;
        const double ux = (b.x - a.x) / length;
        const double uy = (b.y - a.y) / length;
        // w is the distance along the segment to the foot of the perpendicular. For a (0, 0), b
        // (10, 0) and the point (4, 3), w is 4, the distance 3 and t 0.4. If the foot falls
        // outside the segment, the nearer end counts instead.
        const double w = (x - a.x) * ux + (y - a.y) * uy;
        double distance = 0.0;
        if (w >= 0.0 && w <= length)
            distance = std::fabs((x - a.x) * uy - (y - a.y) * ux);
        else
            distance = std::min(std::hypot(x - a.x, y - a.y), std::hypot(x - b.x, y - b.y));
        // On equal distances the earlier segment stays, for example when the point is nearest to a
        // vertex shared by two segments.
        if (best.k != 0 && distance >= bestDistance) continue;
        best.k = static_cast<std::int64_t>(k);
        // t is not clamped: it is below 0 or above 1 when the point lies beyond an end. DivideLine
        // relies on this to refuse points past the ends of the line.
        best.t = w / length;
        bestDistance = distance;
    }
    return best;
}

/// Appends the list walked forward or backward; walking backward moves each arc to the vertex that now
/// starts its segment and negates it. `skipFirst` leaves out the first vertex walked, whose arc the last
/// vertex already in `out` takes.
void Walk(const Vertices& list, bool backward, bool skipFirst, Vertices& out)
{
    const auto n = static_cast<std::int64_t>(list.size());
    // Set once `out` ends in a vertex that starts the segment now being walked. Without it, the
    // arc of the first vertex walked backward would be written to a vertex of another line, or
    // before the start of the list.
    bool copied = false;
    for (std::int64_t step = 0; step < n; ++step) {
        const tagPOLYVERTEX& v = list[static_cast<std::size_t>(backward ? n - 1 - step : step)];
        if (step == 0 && skipFirst) {
            if (!out.empty()) out.back().bulge = backward ? -v.bulge : v.bulge;
            copied = !out.empty();
            continue;
        }
        out.push_back(v);
        if (!backward) continue;
        // Walking A (bulge 0.5), B (bulge 0) backward pushes B first and then A. The arc stored at
        // A now starts at B and turns the other way, so the result is B (-0.5), A (0).
        if (std::fabs(v.bulge) > kStraight && copied) out[out.size() - 2].bulge = -v.bulge;
        out.back().bulge = 0.0;
        copied = true;
    }
}

/// The signed radius of the circle through three points (0 for points in line) and its centre.
double CircleRadius(const tagPOLYVERTEX& p0, const tagPOLYVERTEX& p1, const tagPOLYVERTEX& p2, KxPoint* centre)
{
    const double d1x = p1.x - p0.x;
    const double d1y = p1.y - p0.y;
    const double d2x = p2.x - p1.x;
    const double d2y = p2.y - p1.y;
    const double v = d2x * d1y - d2y * d1x;
    // Points nearly in line have no usable circle. The centre is left untouched then, so callers
    // must check for radius 0 before using it.
    if (std::fabs(v) <= 0.001) return 0.0;
    const double w = ((d2y + d1y) * d2y + (d2x + d1x) * d2x) / (2.0 * v);
    *centre = KxPoint(p0.x + d1x / 2.0 + w * d1y, p0.y + d1y / 2.0 - w * d1x);
    const double r = std::hypot(centre->x - p1.x, centre->y - p1.y);
    // The sign tells the turning direction. For (1, 0), (0, 1), (-1, 0), v is -2, w is -0.5, the
    // centre (0, 0) and the result -1: a left turn with y pointing up gives a negative radius.
    return v < 0.0 ? -r : r;
}

/// The bulge of the arc of radius r from a to b about the centre; 0 for r 0.
double LegBulge(const tagPOLYVERTEX& a, const tagPOLYVERTEX& b, double r, const KxPoint& centre)
{
    // Must come before any use of the centre, which CircleRadius does not set when it returns 0.
    if (r == 0.0) return 0.0;
    const double offset = KxLine(a.x, a.y, b.x, b.y).OffsetPoint(centre, 1).x;
    // Chooses between the two arcs of this radius over the chord: the large one is taken when the
    // side of the centre and the sign of the radius disagree. DivideLine sets the same argument
    // for sweeps of 180 degrees or more.
    const unsigned large = (offset > 0.0) != (r > 0.0) ? 1u : 0u;
    double bulge = 0.0;
    KxDrawBase::RadiusToBulge(a.x, a.y, b.x, b.y, r, large, &bulge, 1e-4);
    return bulge;
}
} // namespace kxsheetlines

// Cuts at an inner vertex if one lies within the tolerance, otherwise at the nearest place on the
// drawn line. The element itself is not changed, and on success the caller owns both parts. The
// early returns leave `first` and `second` as they were, so initialise them before the call.
int KxDrawSheet::DivideLine(const tagDRAWDESC* e, double x, double y, tagDRAWDESC** first, tagDRAWDESC** second,
                            double tolerance) const
{
    using kxsheetlines::Vertices;
    if (!e || !first || !second || !KxDrawDesc::IsLine(e->nType)) return 0;
    const Vertices v = kxsheetlines::Defining(e);
    const auto n = static_cast<std::int64_t>(v.size());
    if (n < 2) return 0;
    Vertices part1;
    Vertices part2;
    // The first and last vertex are left out, as a cut there would leave a part without a segment.
    // The first inner vertex within the tolerance wins, even if a later one is nearer.
    for (std::int64_t i = 1; i + 1 < n && part1.empty(); ++i) {
        if (std::hypot(x - v[i].x, y - v[i].y) >= tolerance) continue;
        part1.assign(v.begin(), v.begin() + i + 1);
        // The bulge at the cut vertex describes the segment after it, so it goes with the second
        // part and must not stay on the end of the first.
        part1.back().bulge = 0.0;
        part2.assign(v.begin() + i, v.end());
    }
    if (part1.empty()) {
        Vertices drawn;
        // The search runs over the drawn chords, so that an arc is hit where it is seen and not
        // along the straight line between its ends.
        GetVerticesOfPolyline(e, drawn, 0);
        const kxsheetlines::NearestSegment s = kxsheetlines::FindNearestSegment(drawn, x, y);
        const auto last = static_cast<std::int64_t>(drawn.size()) - 1;
        // At or beyond either end of the whole line there is nothing to cut off.
        if (s.k == 0 || (s.k == 1 && s.t <= 0.0) || (s.k == last && s.t >= 1.0)) return 0;
        tagPOLYVERTEX a;
        tagPOLYVERTEX b;
        std::int64_t j = 0;
        // Translates the drawn segment back to the defining one: an arc has many chords but only
        // one starting vertex j, and the parts are built from the defining vertices.
        if (!SeekPolyVertices(e, s.k - 1, &a, &b, &j) || j + 1 >= n) return 0;
        tagPOLYVERTEX cut;
        double bulgeBefore = 0.0;
        double bulgeAfter = 0.0;
        if (std::fabs(v[j].bulge) > kxsheetlines::kStraight) {
            const tagPOLYVERTEX& va = v[j];
            const tagPOLYVERTEX& vb = v[j + 1];
            double r = 0.0;
            unsigned large = 0;
            KxPoint c(0.0, 0.0);
            BulgeToRadius(va.x, va.y, vb.x, vb.y, va.bulge, &r, &large, &c.x, &c.y);
            // On an arc the cut is placed on the true circle, at the angle of the given point seen
            // from the centre. A point on the chord would lie inside the arc and change its shape.
            const double phi = GetAngle(c.x, c.y, x, y);
            cut.x = c.x + std::fabs(r) * std::cos(phi);
            cut.y = c.y + std::fabs(r) * std::sin(phi);
            const bool ccw = va.bulge > 0.0;
            // The two sweeps share out the arc. If a counter-clockwise arc of 270 degrees is cut
            // 200 degrees after its start, t1 is 200 and needs the large-arc flag, while t2 is 70
            // and does not. The height is interpolated in the same ratio, 200 / 270 of the way.
            const double t1 = kxsheetlines::Sweep(GetAngle(c.x, c.y, va.x, va.y), phi, ccw);
            const double t2 = kxsheetlines::Sweep(phi, GetAngle(c.x, c.y, vb.x, vb.y), ccw);
            RadiusToBulge(va.x, va.y, cut.x, cut.y, r, t1 >= 180.0 ? 1u : 0u, &bulgeBefore, 1e-5);
            RadiusToBulge(cut.x, cut.y, vb.x, vb.y, r, t2 >= 180.0 ? 1u : 0u, &bulgeAfter, 1e-5);
            cut.z = t1 + t2 > 0.0 ? va.z + (vb.z - va.z) * t1 / (t1 + t2) : va.z;
        } else {
            const tagPOLYVERTEX& p = drawn[static_cast<std::size_t>(s.k - 1)];
            const tagPOLYVERTEX& q = drawn[static_cast<std::size_t>(s.k)];
            cut.x = p.x + s.t * (q.x - p.x);
            cut.y = p.y + s.t * (q.y - p.y);
            cut.z = p.z + s.t * (q.z - p.z);
        }
        part1.assign(v.begin(), v.begin() + j + 1);
        part1.back().bulge = bulgeBefore;
        part1.push_back(cut);
        part2.push_back(cut);
        // The cut vertex ends the first part and starts the second, so only its copy in the second
        // part carries the remaining arc.
        part2.back().bulge = bulgeAfter;
        part2.insert(part2.end(), v.begin() + j + 1, v.end());
    }
    *first = kxsheetlines::LineLike(part1, kDrawPolyline, e, GetXScale());
    *second = kxsheetlines::LineLike(part2, kDrawPolyline, e, GetXScale());
    // Both parts or neither: a single part is freed again, so the caller never has to deal with
    // half a division.
    if (*first && *second) return 1;
    FreeElement(*first);
    FreeElement(*second);
    *first = *second = nullptr;
    return 0;
}

tagDRAWDESC* KxDrawSheet::DivideLine(tagDRAWDESC* e, double x, double y, double tolerance)
{
    tagDRAWDESC* first = nullptr;
    tagDRAWDESC* second = nullptr;
    if (m_bEditLock || !DivideLine(e, x, y, &first, &second, tolerance)) return nullptr;
    KxDrawUndo* undo = GetUndo(1);
    if (undo) undo->StartGroup(2, 0);
    // The first part takes the place of the element; the second replaces nothing and is put in
    // behind the first. The group makes both changes one undo step.
    EditReplace(e->pPrev, e, first, 1);
    EditReplace(first, nullptr, second, 1);
    if (undo) undo->CloseGroup();
    ClearSelection();
    SelectElement(first);
    return first;
}

// Joins the two lines at their closest pair of ends, reversing either where needed. With `record`
// 0 the sheet is left alone, both elements stay as they are and the caller owns the returned line.
tagDRAWDESC* KxDrawSheet::MergeLine(tagDRAWDESC* e1, tagDRAWDESC* e2, int record)
{
    using kxsheetlines::Vertices;
    if (!e1 || !e2 || e1 == e2) return nullptr;
    KxDrawUndo* undo = record ? GetUndo(1) : nullptr;
    if (record && !undo) return nullptr;
    const Vertices v = kxsheetlines::Defining(e1);
    const Vertices w = kxsheetlines::Defining(e2);
    if (v.empty() || w.empty()) return nullptr;
    const auto distance = [](const tagPOLYVERTEX& a, const tagPOLYVERTEX& b) { return std::hypot(a.x - b.x, a.y - b.y); };
    // The pairings in their order: end-start, end-end, start-start, start-end.
    const double d[4] = {distance(v.back(), w.front()), distance(v.back(), w.back()), distance(v.front(), w.front()),
                         distance(v.front(), w.back())};
    int best = 0;
    // The strict comparison keeps the earlier pairing on a tie, so lines are not reversed without
    // need.
    for (int i = 1; i < 4; ++i)
        if (d[i] < d[best]) best = i;
    // The first line must end at the joint and the second must start there. With (0, 0)-(10, 0)
    // and (0, 5)-(0, 1) the smallest distance is 1 for start-end, so both are reversed: (10, 0),
    // (0, 0), (0, 1), (0, 5).
    const bool backwardV = best >= 2;
    const bool backwardW = best == 1 || best == 3;
    Vertices merged;
    kxsheetlines::Walk(v, backwardV, false, merged);
    // Ends closer than 0.001 become one vertex. With a wider gap both are kept, and a new segment
    // connects them.
    kxsheetlines::Walk(w, backwardW, d[best] < 0.001, merged);
    tagDRAWDESC* line = kxsheetlines::LineLike(merged, kDrawPolyline, e1, GetXScale());
    if (!line || !record) return line;
    undo->StartGroup(2, 0);
    EditReplace(e1->pPrev, e1, line, 1);
    // The predecessor is read only after the first replacement, because that may have changed it
    // when the two lines were neighbours in the list.
    EditReplace(e2->pPrev, e2, nullptr, 1);
    undo->CloseGroup();
    ClearSelection();
    SelectElement(line);
    return line;
}

// Returns a reversed copy that is not in the list; the element stays as it is. It works on the
// stored numbers directly, so every vertex, drawn chord points included, is kept.
tagDRAWDESC* KxDrawSheet::ReverseLine(const tagDRAWDESC* e)
{
    using namespace KxDrawDesc;
    if (!e || !IsLine(e->nType)) return nullptr;
    tagDRAWDESC* copy = CopyElement(e, 0);
    if (!copy) return nullptr;
    const double* from = Slots(e);
    double* to = Slots(copy);
    const std::int64_t n = VertexCount(e);
    for (std::int64_t i = 0; i < n; ++i)
        for (int k = 0; k < 4; ++k)
            to[4 * i + k] = from[4 * (n - 1 - i) + k];
    // Behind the vertices follow three numbers for each arc: first vertex, last vertex and bulge.
    // Vertex i becomes n - 1 - i, so the two ends swap roles. With 5 vertices, an arc from 0 to 1
    // with bulge 0.4 becomes one from 3 to 4 with -0.4.
    const std::int64_t arcs = GetBulgeCount(e);
    const std::int64_t at = GetBulgeIndex(e);
    for (std::int64_t i = 0; i < arcs; ++i) {
        const double* arc = from + at + 3 * (arcs - 1 - i);
        double* put = to + at + 3 * i;
        put[0] = static_cast<double>(n - 1) - arc[1];
        put[1] = static_cast<double>(n - 1) - arc[0];
        put[2] = -arc[2];
    }
    return copy;
}

int KxDrawSheet::SetLineArc(tagDRAWDESC* e, int vertex, int record, KxFeedback& feedback)
{
    if (!e || !KxDrawDesc::IsLine(e->nType) || m_bEditLock) return 0;
    kxsheetlines::Vertices v = kxsheetlines::Defining(e);
    // The arc runs through the vertex and both its neighbours, so the first and last vertex of the
    // line cannot be used.
    if (vertex < 1 || vertex + 2 > static_cast<int>(v.size())) {
        feedback.Ask(kxsheet::kModule, 0, kxsheet::kArcPicture, 0, QStringLiteral("%s"),
                     kxsheet::Text(kxsheet::kArcLegsNote));
        return 0;
    }
    tagPOLYVERTEX& p0 = v[static_cast<std::size_t>(vertex - 1)];
    tagPOLYVERTEX& p1 = v[static_cast<std::size_t>(vertex)];
    const tagPOLYVERTEX& p2 = v[static_cast<std::size_t>(vertex + 1)];
    bool remove = false;
    if (std::fabs(p0.bulge) > 1e-4 || std::fabs(p1.bulge) > 1e-4) {
        const std::int64_t answer = feedback.Ask(kxsheet::kModule, 0, kxsheet::kArcPicture, 0, QStringLiteral("%s"),
                                                 kxsheet::Text(kxsheet::kArcExistsQuestion));
        // 1 replaces the existing arcs, -2 removes them, and any other answer leaves the line
        // alone.
        if (answer != 1 && answer != -2) return 0;
        remove = answer == -2;
    }
    KxPoint centre(0.0, 0.0);
    // Radius 0 makes both legs straight. That is how removal works, and also what happens when the
    // three points are nearly in line.
    const double r = remove ? 0.0 : kxsheetlines::CircleRadius(p0, p1, p2, &centre);
    p0.bulge = kxsheetlines::LegBulge(p0, p1, r, centre);
    p1.bulge = kxsheetlines::LegBulge(p1, p2, r, centre);
    tagDRAWDESC* line = kxsheetlines::LineLike(v, e->nType, e, GetScale());
    if (!line) return 0;
    KxDrawUndo* undo = record ? GetUndo(1) : nullptr;
    if (undo) undo->StartGroup(0, 0);
    EditReplace(e->pPrev, e, line, record);
    if (undo) undo->CloseGroup();
    // Without a record nothing holds the element that left the list.
    if (!record) FreeElement(e);
    return 1;
}

// Returns null when there is no arc, which lets RemoveArcs count just the lines it really changed.
// The chords then run between the defining vertices, not along the approximated arc.
tagDRAWDESC* KxDrawSheet::RemoveArcsFromLine(const tagDRAWDESC* e) const
{
    if (!e || !KxDrawDesc::IsLine(e->nType) || GetBulgeCount(e) == 0) return nullptr;
    kxsheetlines::Vertices v = kxsheetlines::Defining(e);
    for (tagPOLYVERTEX& vertex : v)
        vertex.bulge = 0.0;
    tagDRAWDESC* line = kxsheetlines::LineLike(v, e->nType, e, 0.0);
    // LineLike does not take this code over, so it is copied separately.
    if (line) SetHZCode(line, GetHZCode(e));
    return line;
}

// Returns 1 to go on, without asking if no selected line is locked. Agreeing does not unlock
// anything: the callers still skip the locked lines.
int KxDrawSheet::AskLockedLines(KxFeedback& feedback) const
{
    std::int64_t selected = 0;
    std::int64_t locked = 0;
    for (const tagDRAWDESC* e : m_setSelection) {
        if (!KxDrawDesc::IsLine(e->nType)) continue;
        ++selected;
        locked += IsLockedItem(e);
    }
    if (locked == 0) return 1;
    return feedback.Ask(kxsheet::kModule, kxsheet::kEditHelp, kxsheet::kLockedLinesPicture, 0,
                        kxsheet::Text(kxsheet::kLockedLinesQuestion), selected, locked) == 1
               ? 1
               : 0;
}

std::int64_t KxDrawSheet::RemoveArcs(int group, KxFeedback& feedback)
{
    if (m_bEditLock || !AskLockedLines(feedback)) return 0;
    KxDrawUndo* undo = group ? GetUndo(1) : nullptr;
    if (undo) undo->StartGroup(0, 0);
    std::int64_t replaced = 0;
    // A copy is walked, so the loop does not depend on the selection staying the same while
    // elements are replaced.
    const std::vector<tagDRAWDESC*> selected(m_setSelection.begin(), m_setSelection.end());
    for (tagDRAWDESC* e : selected) {
        if (!KxDrawDesc::IsLine(e->nType) || IsLockedItem(e)) continue;
        tagDRAWDESC* line = RemoveArcsFromLine(e);
        if (!line) continue;
        EditReplace(e->pPrev, e, line, 1);
        ++replaced;
    }
    if (undo) undo->CloseGroup();
    return replaced;
}

std::int64_t KxDrawSheet::ExplodeSelLines(int record, KxFeedback& feedback)
{
    if (m_bEditLock || !AskLockedLines(feedback)) return 0;
    KxDrawUndo* undo = record ? GetUndo(1) : nullptr;
    if (undo) undo->StartGroup(0, 0);
    // The new segments are the elements that were not in the list before (an exploded line may have been
    // its last element, so no element marks where they begin).
    std::unordered_set<const tagDRAWDESC*> before;
    for (const tagDRAWDESC* e = GetElements(); e; e = e->pNext)
        before.insert(e);
    std::int64_t segments = 0;
    const std::vector<tagDRAWDESC*> selected(m_setSelection.begin(), m_setSelection.end());
    for (tagDRAWDESC* e : selected) {
        if (!KxDrawDesc::IsLine(e->nType) || IsLockedItem(e)) continue;
        segments += ExplodeLine(e, record);
    }
    ClearSelection();
    // Has to run after all lines are exploded, when every new segment is in the list.
    for (tagDRAWDESC* e = GetElements(); e; e = e->pNext)
        if (!before.contains(e)) SelectForReplace(e);
    if (undo) undo->CloseGroup();
    return segments;
}

std::int64_t KxDrawSheet::ExplodeLine(tagDRAWDESC* e, int record)
{
    if (!e || !KxDrawDesc::IsLine(e->nType) || m_bEditLock) return 0;
    const kxsheetlines::Vertices v = kxsheetlines::Defining(e);
    const auto n = static_cast<std::int64_t>(v.size());
    // A line with one segment stays as it is but counts as one segment.
    if (n == 2) return 1;
    KxDrawUndo* undo = record ? GetUndo(1) : nullptr;
    if (undo) undo->StartGroup(n, 0);
    // The pieces go to the end of the list in their order along the line, each behind the one
    // before.
    tagDRAWDESC* previous = GetLastElement();
    for (std::int64_t i = 0; i + 1 < n; ++i) {
        kxsheetlines::Vertices segment = {v[static_cast<std::size_t>(i)], v[static_cast<std::size_t>(i + 1)]};
        // The end vertex still carries the arc of the following segment, which does not belong to
        // this piece.
        segment.back().bulge = 0.0;
        tagDRAWDESC* piece = kxsheetlines::LineLike(segment, kDrawPolyline, e, GetScale());
        if (!piece) continue;
        EditReplace(previous, nullptr, piece, record);
        previous = piece;
    }
    // The line leaves the list last: it may itself be the last element, behind which the first
    // piece was put.
    EditReplace(e->pPrev, e, nullptr, record);
    if (undo) undo->CloseGroup();
    if (!record) FreeElement(e);
    return n > 1 ? n - 1 : 0;
}
