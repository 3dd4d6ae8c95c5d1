// KxSheetSnapping: hit-testing and snapping - the element under the cursor, named points and snap points.

#include "sheet/KxSheetSnapping.h"

#include "app/KxCoreServices.h"
#include "data/KxDrawData.h"
#include "geometry/KxPoint3D.h"
#include "api/KxProfileSet.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
/// A bulge this small counts as a straight segment.
constexpr double kSnapStraightBulge = 1e-16;
/// Stations closer than this to a segment's end count as on the end (a crossing there is no crossing).
constexpr double kSnapEndTolerance = 1e-9;
/// Tolerance of the crossing computation.
constexpr double kSnapCrossingTolerance = 1e-5;
/// Chord tolerance of arcs cut out for the crossing computation.
constexpr double kSnapArcTolerance = 0.001;
/// The distance of "nothing found".
constexpr double kSnapFar = 1e20;
/// Cells of the line grid at most on a side, and the cells a box may cover before it is kept apart.
constexpr double kSnapGridSide = 1024.0;
// A box covering up to 16 cells, say 4 by 4, is entered in each of them. A larger one is held once
// in a separate list that each query reads in full, so one long line cannot flood the grid.
constexpr std::int64_t kSnapGridWideCells = 16;
/// Longest point name offered by GotoPoint.
constexpr int kSnapNameLength = 16;

double SnapDistance(double x1, double y1, double x2, double y2)
{
    return std::hypot(x2 - x1, y2 - y1);
}

/// The core tolerance of positions: a reference point nearer to a segment lies on it.
double SnapPositionTolerance()
{
    // Without installed core services a fixed 0.001 stands in, so snapping also works without
    // them.
    return KxCoreServices::IsInstalled() ? KxCoreServices::Get().GetTolerance(0, 0) : 0.001;
}

/// The direction (degrees, 0 .. 360) of the point from the centre lies on the arc from start to end (degrees,
/// start <= end, the start may be negative).
bool SnapDirectionOnArc(double direction, double start, double end)
{
    // Covers the plain case, where the direction and both limits share the 0 .. 360 range.
    if (direction >= start && direction <= end) return true;
    // An arc across the zero direction has a negative start, so the direction is tried again one
    // turn lower. For an arc from -30 to 45, direction 350 fails above but passes here as -10.
    return start < 0.0 && direction - 360.0 >= start && direction - 360.0 <= end;
}

void SnapSet(KxPoint3D& point, double x, double y, double z)
{
    point.x = x;
    point.y = y;
    point.z = z;
}
} // namespace

// ---- Identification ---------------------------------------------------------------------------------------

tagDRAWDESC* KxSheetSnapping::IdentifyElement(double x, double y, double radius, std::int64_t* index, unsigned type,
                                              double symbolFactor, const tagDRAWDESC* after, int firstHit,
                                              int exactPoint)
{
    // Set before the first return, so that each way out with null leaves -1 behind.
    if (index) *index = -1;
    // The search for `after` and the loop both run over the box cache, so it has to be current
    // before either starts.
    UpdateBoxCache();
    std::size_t start = 0;
    if (after) {
        const auto at = std::find_if(m_arrBoxCache.begin(), m_arrBoxCache.end(),
                                     [after](const BoxEntry& entry) { return entry.element == after; });
        // An `after` that is not in the cache ends the search instead of restarting it at the
        // head, which would make a caller stepping through the hits begin again.
        if (at == m_arrBoxCache.end()) return nullptr;
        // With `after` at position 4 the search starts at 5, and a hit at position 7 is reported
        // as index 2.
        start = static_cast<std::size_t>(at - m_arrBoxCache.begin()) + 1;
    }
    tagDRAWDESC* best = nullptr;
    std::size_t bestAt = 0;
    int bestPreference = -1;
    double bestDistance = kSnapFar;
    for (std::size_t k = start; k < m_arrBoxCache.size(); ++k) {
        tagDRAWDESC* e = m_arrBoxCache[k].element;
        if (!IsVisibleElement(e) || (type != 0 && e->nType != type)) continue;
        KxRect box;
        GetEntryBox(m_arrBoxCache[k], symbolFactor, &box);
        // Emptiness is tested before the box is widened, since a widened box may no longer show
        // that it was empty.
        if (box.IsRectEmpty()) continue;
        box.InflateRect(radius, radius);
        if (!box.PtInRect(x, y)) continue;
        const double distance = GetDistToElement(x, y, e, symbolFactor, radius, exactPoint);
        // Widening the box by the radius lets a text near the cursor come this far, but it counts
        // only at distance 0. Other types count up to and including the radius.
        const bool hit = e->nType == kDrawText ? distance == 0.0 : distance <= radius;
        if (!hit) continue;
        if (firstHit) {
            if (index) *index = static_cast<std::int64_t>(k - start);
            return e;
        }
        const int preference = GetIdentifyPreference(e);
        // Preference outranks distance: a profile point at 0.8 beats a profile-plan line at 0.1.
        // Within one preference only a strictly smaller distance replaces the best, so the earlier
        // element wins a tie.
        if (best && (preference < bestPreference || (preference == bestPreference && distance >= bestDistance)))
            continue;
        best = e;
        bestAt = k;
        bestPreference = preference;
        bestDistance = distance;
    }
    if (best && index) *index = static_cast<std::int64_t>(bestAt - start);
    return best;
}

int KxSheetSnapping::GetIdentifyPreference(tagDRAWDESC* e)
{
    // Without a profile set each element gets the same preference, and IdentifyElement decides by
    // distance alone.
    if (!m_store.m_pProfileSet) return 0;
    if (KxDrawDesc::IsLine(e->nType)) {
        int extra = 0;
        if (m_store.m_pProfileSet->IdentifyElling(&Sheet(), e, &extra) || m_store.m_pProfileSet->IdentifyHorizon(&Sheet(), e)) return 1;
        return 0;
    }
    if (e->nType != kDrawSymbol) return 0;
    int pointIndex = 0;
    int code = 0;
    int extra = 0;
    return m_store.m_pProfileSet->IdentifyPoint(&Sheet(), e, &pointIndex, &code, &extra) ? 2 : 0;
}

tagDRAWDESC* KxSheetSnapping::ActivateItem(double x, double y, double radius, unsigned type, double symbolFactor,
                                           int exactPoint)
{
    tagDRAWDESC* e = nullptr;
    const KxDrawData* data = GetData();
    // This first pass sees symbols only, so a symbol within the radius wins over a line that is
    // nearer. If it finds nothing, the search below runs over all types.
    if (type == 0 && data && data->GetSnapMode())
        e = IdentifyElement(x, y, radius, nullptr, kDrawSymbol, symbolFactor, nullptr, 0, exactPoint);
    if (!e) e = IdentifyElement(x, y, radius, nullptr, type, symbolFactor, nullptr, 0, exactPoint);
    if (e) SelectElement(e);
    return e;
}

int KxSheetSnapping::IsHotElement(double x, double y, double radius, double symbolFactor) const
{
    // Stops at the first selected element that is hit, so the cost grows with the selection and
    // not with the sheet.
    for (const tagDRAWDESC* e : m_setSelection) {
        if (IsHotElement(e, x, y, radius, symbolFactor)) return 1;
    }
    return 0;
}

int KxSheetSnapping::IsHotElement(const tagDRAWDESC* e, double x, double y, double radius, double symbolFactor)
{
    KxRect box;
    GetMinMaxOfElement(e, &box, symbolFactor);
    if (box.IsRectEmpty()) return 0;
    box.InflateRect(radius, radius);
    if (!box.PtInRect(x, y)) return 0;
    if (e->nType == kDrawText) return GetDistToText(x, y, e) == 0.0 ? 1 : 0;
    // The distance must be strictly below the radius here, while IdentifyElement also accepts a
    // distance equal to it.
    return GetDistToElement(x, y, e, symbolFactor, radius, 0) < radius ? 1 : 0;
}

tagDRAWDESC* KxSheetSnapping::GotoPoint(double* x, double* y,
                                        const std::function<int(const QStringList& names)>& choose)
{
    // Both lists grow in step, so the row that `choose` answers is also the index into the
    // symbols. Anything skipped for one has to be skipped for the other.
    std::vector<tagDRAWDESC*> symbols;
    QStringList names;
    for (tagDRAWDESC* e = m_pFirst; e; e = e->pNext) {
        if (e->nType != kDrawSymbol) continue;
        // The name is cut before its leading blanks are removed, so a long name with three leading
        // blanks keeps 13 characters. If the first 16 are all blanks, the symbol is not offered.
        QString name = GetSymbolName(e).left(kSnapNameLength);
        while (name.startsWith(QLatin1Char(' ')))
            name.remove(0, 1);
        if (name.isEmpty()) continue;
        symbols.push_back(e);
        names << name;
    }
    if (symbols.empty()) return nullptr;
    const int chosen = choose(names);
    // A row outside the list counts as a cancelled choice. The return comes before x and y are
    // written and before the selection changes.
    if (chosen < 0 || chosen >= static_cast<int>(symbols.size())) return nullptr;
    tagDRAWDESC* e = symbols[static_cast<std::size_t>(chosen)];
    GetElementCoords(e, x, y, nullptr);
    SelectElement(e);
    return e;
}

// ---- Point symbols -------------------------------------------------------------------------------------------

tagDRAWDESC* KxSheetSnapping::GetNearestPoint(double x, double y, double radius, const double* z)
{
    const std::int64_t count = SortSymbols(kDrawSymbol);
    // The search below needs at least one entry, because `high` starts at count - 1.
    if (count == 0) return nullptr;
    std::int64_t low = 0;
    std::int64_t high = count - 1;
    // Halves the range down to the first entry for which QuickComp is no longer positive, or to
    // the last entry if there is none. This only finds a starting place in x; the nearest symbol
    // may lie on either side of it.
    while (low < high) {
        const std::int64_t middle = (low + high) / 2;
        if (QuickComp(x, middle) > 0)
            low = middle + 1;
        else
            high = middle;
    }
    tagDRAWDESC* best = nullptr;
    double bestDistance = kSnapFar;
    const auto consider = [&](tagDRAWDESC* e) {
        if (e->nType != kDrawSymbol || !IsVisibleElement(e)) return;
        const double* d = KxDrawDesc::Slots(e);
        const double dz = z ? d[2] - *z : 0.0;
        const double distance = std::sqrt((d[0] - x) * (d[0] - x) + (d[1] - y) * (d[1] - y) + dz * dz);
        if (distance < bestDistance) {
            best = e;
            bestDistance = distance;
        }
    };
    // The entries are sorted by x, so the x difference grows outwards and is never more than the
    // full distance. Once it reaches the best distance, nothing further out on that side can be
    // nearer: with a best of 3, a symbol 3.5 away in x closes the side.
    const auto stops = [&](std::int64_t i) {
        const double dx = std::fabs(KxDrawDesc::Slots(m_pSort[static_cast<std::size_t>(i)])[0] - x);
        return dx >= bestDistance || (radius > 0.0 && dx >= radius);
    };
    // The starting entry is considered without a stop test, so it may lie outside the radius. The
    // check after the loop deals with that.
    consider(m_pSort[static_cast<std::size_t>(low)]);
    std::int64_t left = low - 1;
    std::int64_t right = low + 1;
    bool leftOpen = left >= 0;
    bool rightOpen = right < count;
    // The two sides take turns, so a near symbol found on one side also shortens the walk on the
    // other.
    while (leftOpen || rightOpen) {
        if (leftOpen) {
            // The index is known to be in range here: it was checked before the loop and is
            // checked again after each step.
            leftOpen = !stops(left);
            if (leftOpen) consider(m_pSort[static_cast<std::size_t>(left--)]);
            leftOpen = leftOpen && left >= 0;
        }
        if (rightOpen) {
            rightOpen = !stops(right);
            if (rightOpen) consider(m_pSort[static_cast<std::size_t>(right++)]);
            rightOpen = rightOpen && right < count;
        }
    }
    // The walk limits the x difference only. With radius 5, a symbol 3 away in x and 6 in y is
    // considered, but its distance of about 6.7 is rejected here.
    if (radius > 0.0 && bestDistance > radius) return nullptr;
    return best;
}

KxSnapPoint KxSheetSnapping::GetSnapPoint(double x, double y, double radius, unsigned flags, const KxPoint* reference)
{
    KxSnapPoint result;
    if (flags & kSnapFlagSymbol) {
        // A symbol found here ends the search even if a line snap would lie nearer to the cursor.
        // With radius 0 GetNearestPoint has no limit, so the nearest visible symbol is then taken
        // at any distance.
        if (const tagDRAWDESC* e = GetNearestPoint(x, y, radius, nullptr)) {
            const double* d = KxDrawDesc::Slots(e);
            result.x = d[0];
            result.y = d[1];
            result.z = d[2];
            result.kind = kSnapSymbol;
            result.text = GetSymbolName(e);
            return result;
        }
    }
    if ((flags & kSnapFlagLines) == 0) return result;
    KxPoint3D point(0.0, 0.0, 0.0);
    result.kind = GetNearestLineCoord(x, y, radius, flags, point, reference);
    // The coordinates are copied only for a real snap; otherwise `point` still holds its zeros.
    if (result.kind == kSnapNone) return result;
    result.x = point.x;
    result.y = point.y;
    result.z = point.z;
    return result;
}

// ---- Line snaps ------------------------------------------------------------------------------------------------

KxSnapType KxSheetSnapping::GetNearestLineCoord(double x, double y, double radius, unsigned flags, KxPoint3D& point,
                                                const KxPoint* reference)
{
    KxSnapType kind = kSnapNone;
    // Segments remembered by per-element snaps outside a sheet-wide search do not take part.
    ReleaseCrossSegments();
    UpdateBoxCache();
    std::vector<std::int64_t> candidates;
    GetLineCandidates(x, y, radius, candidates);
    // `kind` and `point` are carried from one element to the next, so the order of the candidates
    // affects the result: a vertex found on a later element replaces an earlier snap, while a
    // middle or centre only fills an empty result.
    for (const std::int64_t position : candidates) {
        // A candidate is a position in m_arrLineEntries, which in turn holds an index into
        // m_arrBoxCache.
        const std::int64_t k = m_arrLineEntries[static_cast<std::size_t>(position)];
        const BoxEntry& entry = m_arrBoxCache[static_cast<std::size_t>(k)];
        KxRect box = entry.box;
        if (box.IsRectEmpty()) continue;
        box.InflateRect(radius, radius);
        if (!box.PtInRect(x, y)) continue;
        if (entry.element->nType == kDrawSlope)
            SnapOnSlope(entry.element, x, y, radius, flags, point, kind, reference);
        else
            GetNearestLineCoord(x, y, radius, flags, point, kind, entry.element, reference);
    }
    ReleaseCrossSegments();
    return kind;
}

KxSnapType KxSheetSnapping::GetNearestLineCoord(double x, double y, double radius, unsigned flags, KxPoint3D& point,
                                                KxSnapType& kind, const tagDRAWDESC* element, const KxPoint* reference)
{
    // An element that is null, of another type or invisible leaves `kind` and `point` as the
    // caller passed them.
    if (!element || !KxDrawDesc::IsLine(element->nType) || !IsVisibleElement(element)) return kind;
    std::vector<tagPOLYVERTEX> vertices;
    GetVerticesOfPolyline(element, vertices, 1);
    SnapOnVertices(vertices, x, y, radius, flags, point, kind, reference);
    return kind;
}

void KxSheetSnapping::SnapOnSlope(const tagDRAWDESC* slope, double x, double y, double radius, unsigned flags,
                                  KxPoint3D& point, KxSnapType& kind, const KxPoint* reference)
{
    if (!IsVisibleElement(slope)) return;
    const double* d = KxDrawDesc::Slots(slope);
    if (d[3] == 1.0) {
        // The first edge is tried even when an earlier element has given a snap; the second only
        // while there is still none.
        for (int which = 1; which <= 2 && (which == 1 || kind == kSnapNone); ++which) {
            tagDRAWDESC* edge = GetSlopeLine(slope, which);
            if (!edge) continue;
            std::vector<tagPOLYVERTEX> vertices;
            GetVerticesOfPolyline(edge, vertices, 1);
            // The edge is an element obtained for this call and has to be deleted here. Its
            // vertices have been copied by then, so the snap below does not touch it.
            DeleteDrawItems(edge, 0);
            SnapOnVertices(vertices, x, y, radius, flags, point, kind, reference);
        }
    }
    if (kind != kSnapNone) return;
    // One slot holds the index of the stroke block. The block starts with the stroke count,
    // followed by six values per stroke: x, y, z of the start and of the end. With the block at
    // 10, stroke 0 takes slots 11 to 16 and stroke 1 slots 17 to 22.
    const auto ih = static_cast<std::int64_t>(d[KxDrawDesc::kSlopeIHSlot]);
    // A negative count is treated as no strokes.
    const std::int64_t strokes = std::max<std::int64_t>(0, static_cast<std::int64_t>(d[ih]));
    std::vector<tagPOLYVERTEX> stroke(2);
    for (std::int64_t i = 0; i < strokes; ++i) {
        const double* h = d + ih + 1 + 6 * i;
        stroke[0] = tagPOLYVERTEX{h[0], h[1], h[2], 0.0, 0.0, 0};
        stroke[1] = tagPOLYVERTEX{h[3], h[4], h[5], 0.0, 0.0, 0};
        SnapOnVertices(stroke, x, y, radius, flags, point, kind, reference);
    }
}

// The order of the steps sets the priority within a line. A vertex in reach is taken whatever was
// found before, middle and centre need an empty result, and crossing and foot apply their own
// rules for replacing a snap.
void KxSheetSnapping::SnapOnVertices(const std::vector<tagPOLYVERTEX>& v, double x, double y, double radius,
                                     unsigned flags, KxPoint3D& point, KxSnapType& kind, const KxPoint* reference)
{
    if (v.size() < 2) return;
    if (flags & kSnapFlagVertex) SnapVertex(v, x, y, radius, point, kind);
    if ((flags & kSnapFlagMiddle) && kind == kSnapNone) SnapMiddle(v, x, y, radius, point, kind);
    if ((flags & kSnapFlagCentre) && kind == kSnapNone) SnapCentre(v, x, y, radius, point, kind);
    const bool foot = (flags & kSnapFlagFoot) && reference && reference->Valid();
    if (!(flags & kSnapFlagCrossing) && !foot) return;
    for (std::size_t i = 0; i + 1 < v.size(); ++i) {
        const SnapSegment s = MakeSnapSegment(v[i], v[i + 1]);
        // The crossing goes before the foot, so a crossing completed by this segment keeps
        // SnapFoot from overriding it.
        if (flags & kSnapFlagCrossing) SnapCrossing(s, x, y, radius, point, kind);
        if (foot) SnapFoot(s, x, y, radius, *reference, point, kind);
    }
}

void KxSheetSnapping::SnapVertex(const std::vector<tagPOLYVERTEX>& v, double x, double y, double radius,
                                 KxPoint3D& point, KxSnapType& kind) const
{
    const tagPOLYVERTEX* nearest = nullptr;
    double nearestDistance = kSnapFar;
    for (const tagPOLYVERTEX& p : v) {
        // A cheap test against the square around the cursor, which saves the distance computation
        // for most far vertices. The corners of the square still need the exact test below.
        if (std::fabs(p.x - x) > radius || std::fabs(p.y - y) > radius) continue;
        const double distance = SnapDistance(x, y, p.x, p.y);
        if (distance <= radius && distance < nearestDistance) {
            nearest = &p;
            nearestDistance = distance;
        }
    }
    if (!nearest) return;
    SnapSet(point, nearest->x, nearest->y, nearest->z);
    kind = kSnapVertex;
}

void KxSheetSnapping::SnapMiddle(const std::vector<tagPOLYVERTEX>& v, double x, double y, double radius,
                                 KxPoint3D& point, KxSnapType& kind) const
{
    double nearestDistance = kSnapFar;
    for (std::size_t i = 0; i + 1 < v.size(); ++i) {
        const tagPOLYVERTEX& a = v[i];
        const tagPOLYVERTEX& b = v[i + 1];
        double mx = (a.x + b.x) / 2.0;
        double my = (a.y + b.y) / 2.0;
        // The bulge belongs to the segment that starts at its vertex, so a.bulge shapes the piece
        // from a to b. For an arc the middle of the chord would lie off the line and is replaced.
        if (std::fabs(a.bulge) > kSnapStraightBulge) {
            double signedRadius = 0.0;
            double cx = 0.0;
            double cy = 0.0;
            double start = 0.0;
            double end = 0.0;
            BulgeToRadius(a.x, a.y, b.x, b.y, a.bulge, &signedRadius, nullptr, &cx, &cy, nullptr, &start, &end);
            // The start angle is not above the end angle and may be negative, so their mean lies
            // on the arc: -30 and 90 give 30 degrees.
            const double middle = (start + end) / 2.0 * std::numbers::pi / 180.0;
            mx = cx + std::fabs(signedRadius) * std::cos(middle);
            my = cy + std::fabs(signedRadius) * std::sin(middle);
        }
        if (std::fabs(mx - x) > radius || std::fabs(my - y) > radius) continue;
        const double distance = SnapDistance(x, y, mx, my);
        if (distance > radius || distance >= nearestDistance) continue;
        nearestDistance = distance;
        SnapSet(point, mx, my, (a.z + b.z) / 2.0);
        kind = kSnapMiddle;
    }
}

void KxSheetSnapping::SnapCentre(const std::vector<tagPOLYVERTEX>& v, double x, double y, double radius,
                                 KxPoint3D& point, KxSnapType& kind) const
{
    double nearestDistance = kSnapFar;
    for (std::size_t i = 0; i + 1 < v.size(); ++i) {
        const tagPOLYVERTEX& a = v[i];
        const tagPOLYVERTEX& b = v[i + 1];
        if (std::fabs(a.bulge) <= kSnapStraightBulge) continue;
        double signedRadius = 0.0;
        double cx = 0.0;
        double cy = 0.0;
        double start = 0.0;
        double end = 0.0;
        BulgeToRadius(a.x, a.y, b.x, b.y, a.bulge, &signedRadius, nullptr, &cx, &cy, nullptr, &start, &end);
        // The cursor picks an arc by being near its line, not near its centre. With radius 10 and
        // the cursor 10.3 from the centre the distance is 0.3, and the snap then jumps to the
        // centre.
        const double distance = std::fabs(SnapDistance(x, y, cx, cy) - std::fabs(signedRadius));
        if (distance > radius || distance >= nearestDistance) continue;
        double direction = std::atan2(y - cy, x - cx) * 180.0 / std::numbers::pi;
        // atan2 answers -180 .. 180, while SnapDirectionOnArc expects 0 .. 360, so -90 becomes
        // 270.
        if (direction < 0.0) direction += 360.0;
        // The distance was measured to the full circle, so a cursor beside the missing part of it
        // is dropped here.
        if (!SnapDirectionOnArc(direction, start, end)) continue;
        nearestDistance = distance;
        SnapSet(point, cx, cy, (a.z + b.z) / 2.0);
        kind = kSnapCentre;
    }
}

// ---- Segments, crossings and perpendicular feet ------------------------------------------------------------

KxSheetSnapping::SnapSegment KxSheetSnapping::MakeSnapSegment(const tagPOLYVERTEX& a, const tagPOLYVERTEX& b)
{
    SnapSegment s;
    s.a = a;
    s.b = b;
    // The bulge of b describes the segment after this one. It is cleared so that the pair can be
    // passed on as a polyline of its own.
    s.b.bulge = 0.0;
    s.length = SnapDistance(a.x, a.y, b.x, b.y);
    // A segment this short has no usable direction and is kept as straight. GetSnapStation then
    // refuses it by its length, so it takes part in no crossing or foot.
    if (std::fabs(a.bulge) <= kSnapStraightBulge || s.length < 1e-10) {
        s.a.bulge = 0.0;
        return s;
    }
    double signedRadius = 0.0;
    double sweep = 0.0;
    BulgeToRadius(a.x, a.y, b.x, b.y, a.bulge, &signedRadius, nullptr, &s.cx, &s.cy, &s.length, nullptr, nullptr,
                  &sweep);
    s.arc = true;
    s.radius = std::fabs(signedRadius);
    s.startAngle = std::atan2(a.y - s.cy, a.x - s.cx);
    // The sign comes from the bulge: a bulge of -1 is a clockwise half circle, so a sweep of 180
    // degrees is stored as -pi.
    s.sweep = (a.bulge > 0.0 ? 1.0 : -1.0) * sweep * std::numbers::pi / 180.0;
    return s;
}

bool KxSheetSnapping::GetSnapStation(const SnapSegment& s, double x, double y, double* station, double* offset)
{
    if (!s.arc) {
        if (s.length < 1e-10) return false;
        // With the unit direction, the dot product gives the station and the cross product the
        // offset. From (0,0) to (10,0), the point (4,-3) has station 4 and offset 3.
        const double ux = (s.b.x - s.a.x) / s.length;
        const double uy = (s.b.y - s.a.y) / s.length;
        *station = (x - s.a.x) * ux + (y - s.a.y) * uy;
        *offset = std::fabs((y - s.a.y) * ux - (x - s.a.x) * uy);
        return *station >= 0.0 && *station <= s.length;
    }
    const double turn = std::atan2(y - s.cy, x - s.cx) - s.startAngle;
    const double twoPi = 2.0 * std::numbers::pi;
    // The turn is measured in the running direction of the arc and brought into 0 .. 2 pi; two
    // full turns are added first because fmod keeps a negative sign. On a counter-clockwise arc
    // starting at 170 degrees, a point at -170 gives -340 + 720 = 380, thus 20 degrees along.
    double along = std::fmod((s.sweep > 0.0 ? turn : -turn) + 2.0 * twoPi, twoPi);
    *station = along * s.radius;
    *offset = std::fabs(SnapDistance(x, y, s.cx, s.cy) - s.radius);
    return along <= std::fabs(s.sweep);
}

void KxSheetSnapping::GetSnapPosition(const SnapSegment& s, double station, double* x, double* y, double* z)
{
    // The height runs linearly with the station, on arcs as well; a segment without length takes
    // the height of its start.
    const double t = s.length > 0.0 ? station / s.length : 0.0;
    *z = s.a.z + (s.b.z - s.a.z) * t;
    if (!s.arc) {
        *x = s.a.x + (s.b.x - s.a.x) * t;
        *y = s.a.y + (s.b.y - s.a.y) * t;
        return;
    }
    // The reverse of the station in GetSnapStation: on a radius of 10, station 5 is 0.5 radians
    // from the start, against the clock or with it by the sign of the sweep.
    const double angle = s.startAngle + (s.sweep > 0.0 ? 1.0 : -1.0) * station / s.radius;
    *x = s.cx + s.radius * std::cos(angle);
    *y = s.cy + s.radius * std::sin(angle);
}

void KxSheetSnapping::SnapCrossing(const SnapSegment& s, double x, double y, double radius, KxPoint3D& point,
                                   KxSnapType& kind)
{
    // Once both slots are filled, further segments are ignored until ReleaseCrossSegments. A
    // sheet-wide search therefore examines one pair, the first two segments within reach of the
    // cursor in list order.
    if (!m_arrCrossSegment2.empty()) return;
    double station = 0.0;
    double offset = 0.0;
    if (!GetSnapStation(s, x, y, &station, &offset) || offset > radius) return;
    // An arc goes into its slot with its arc points, so that crossings off its chord are found too.
    std::vector<tagPOLYVERTEX> segment{s.a, s.b};
    if (s.arc) {
        std::vector<tagPOLYVERTEX> approximated;
        ApproxPolyline(segment, approximated, kSnapArcTolerance);
        segment.swap(approximated);
    }
    if (m_arrCrossSegment1.empty()) {
        m_arrCrossSegment1.swap(segment);
        m_dCrossLength1 = s.length;
        return;
    }
    m_arrCrossSegment2.swap(segment);
    m_dCrossLength2 = s.length;
    std::vector<KxPoint> crossings;
    std::vector<double> stations1;
    std::vector<double> stations2;
    CalcIntersection(m_arrCrossSegment1, m_arrCrossSegment2, crossings, 0, 0, &stations1, &stations2,
                     kSnapCrossingTolerance, nullptr, nullptr);
    // Neighbouring segments of one line meet at their common vertex. Leaving out the ends keeps
    // that vertex, and a line that merely ends on another, from counting as a crossing.
    const auto inside = [](double st, double length) {
        return st > kSnapEndTolerance && st < length - kSnapEndTolerance;
    };
    const auto heightAt = [](const std::vector<tagPOLYVERTEX>& segment, double st, double length) {
        const double t = length > 0.0 ? st / length : 0.0;
        return segment.front().z + (segment.back().z - segment.front().z) * t;
    };
    // A snap found earlier competes by its distance to the cursor, so a crossing replaces it only
    // when strictly nearer. Without one, the first inner crossing is accepted.
    double nearest = kind == kSnapNone ? kSnapFar : SnapDistance(x, y, point.x, point.y);
    for (std::size_t i = 0; i < crossings.size() && i < stations1.size() && i < stations2.size(); ++i) {
        if (!inside(stations1[i], m_dCrossLength1) || !inside(stations2[i], m_dCrossLength2)) continue;
        const double distance = SnapDistance(x, y, crossings[i].x, crossings[i].y);
        if (kind != kSnapNone && distance >= nearest) continue;
        nearest = distance;
        // The two lines may pass at different heights, so the point gets the mean: 100 and 102
        // give 101.
        SnapSet(point, crossings[i].x, crossings[i].y,
                (heightAt(m_arrCrossSegment1, stations1[i], m_dCrossLength1) +
                 heightAt(m_arrCrossSegment2, stations2[i], m_dCrossLength2)) /
                    2.0);
        kind = kSnapCrossing;
    }
}

void KxSheetSnapping::SnapFoot(const SnapSegment& s, double x, double y, double radius, const KxPoint& reference,
                               KxPoint3D& point, KxSnapType& kind) const
{
    double station = 0.0;
    double offset = 0.0;
    // The perpendicular must meet the segment itself, not its extension. A reference lying on the
    // segment is refused, because the foot would then be the reference point again.
    if (!GetSnapStation(s, reference.x, reference.y, &station, &offset) || offset <= SnapPositionTolerance()) return;
    double cursorStation = 0.0;
    double cursorOffset = 0.0;
    // The cursor has to be near the segment, not near the foot, so the snap may land well away
    // from the cursor.
    if (!GetSnapStation(s, x, y, &cursorStation, &cursorOffset) || cursorOffset > radius) return;
    double fx = 0.0;
    double fy = 0.0;
    double fz = 0.0;
    GetSnapPosition(s, station, &fx, &fy, &fz);
    // A foot never displaces another snap, except a centre when the foot itself is within the
    // radius of the cursor.
    if (kind != kSnapNone && !(kind == kSnapCentre && SnapDistance(x, y, fx, fy) < radius)) return;
    SnapSet(point, fx, fy, fz);
    kind = kSnapFoot;
}

void KxSheetSnapping::ReleaseCrossSegments()
{
    m_arrCrossSegment1.clear();
    m_arrCrossSegment2.clear();
    m_dCrossLength1 = 0.0;
    m_dCrossLength2 = 0.0;
}

// ---- Grid over the line boxes ----------------------------------------------------------------------------

void KxSheetSnapping::UpdateLineGrid()
{
    LineGrid& grid = m_lineGrid;
    // The stamp of the box cache tells whether the grid still fits, so UpdateBoxCache must have
    // run before this.
    if (grid.stamp == m_nBoxStamp) return;
    // The reset also leaves nx at 0 if no usable box follows, which GetLineCandidates takes as an
    // empty grid.
    grid = LineGrid();
    grid.stamp = m_nBoxStamp;
    KxRect extent;
    for (const std::int64_t k : m_arrLineEntries) {
        const KxRect& box = m_arrBoxCache[static_cast<std::size_t>(k)].box;
        if (!box.IsRectEmpty()) extent.AddRect(box);
    }
    if (extent.IsRectEmpty()) return;
    // About one box per cell, at most kSnapGridSide cells a side.
    const double side = std::clamp(std::sqrt(static_cast<double>(m_arrLineEntries.size())), 1.0, kSnapGridSide);
    grid.x0 = extent.left;
    grid.y0 = extent.bottom;
    // The cells are square, sized by the longer side. For 400 boxes over 1000 by 500 the side
    // count is 20 and the cell 50, giving 21 by 11 cells; the added one takes boxes on the far
    // edge. The lower limit prevents division by zero.
    grid.cell = std::max({extent.Width() / side, extent.Height() / side, 1e-6});
    grid.nx = static_cast<std::int64_t>(extent.Width() / grid.cell) + 1;
    grid.ny = static_cast<std::int64_t>(extent.Height() / grid.cell) + 1;
    // Fills the range of columns and rows a box touches and answers whether the box is small
    // enough for the cells. Both rounds must decide this alike, or the counts would not match the
    // items placed.
    const auto cellsOf = [&grid](const KxRect& box, std::int64_t range[4]) {
        range[0] =
            std::clamp<std::int64_t>(static_cast<std::int64_t>((box.left - grid.x0) / grid.cell), 0, grid.nx - 1);
        range[1] =
            std::clamp<std::int64_t>(static_cast<std::int64_t>((box.right - grid.x0) / grid.cell), 0, grid.nx - 1);
        range[2] =
            std::clamp<std::int64_t>(static_cast<std::int64_t>((box.bottom - grid.y0) / grid.cell), 0, grid.ny - 1);
        range[3] = std::clamp<std::int64_t>(static_cast<std::int64_t>((box.top - grid.y0) / grid.cell), 0, grid.ny - 1);
        return (range[1] - range[0] + 1) * (range[3] - range[2] + 1) <= kSnapGridWideCells;
    };
    // Two rounds: count the items of each cell, then place them (in ascending order of position).
    grid.start.assign(static_cast<std::size_t>(grid.nx * grid.ny + 1), 0);
    for (int round = 0; round < 2; ++round) {
        std::vector<std::int64_t> fill;
        if (round == 1) {
            for (std::size_t c = 1; c < grid.start.size(); ++c)
                grid.start[c] += grid.start[c - 1];
            grid.items.resize(static_cast<std::size_t>(grid.start.back()));
            // A copy of the starts serves as the write position of each cell, so that `start`
            // itself stays intact for the queries.
            fill.assign(grid.start.begin(), grid.start.end() - 1);
        }
        for (std::size_t position = 0; position < m_arrLineEntries.size(); ++position) {
            const KxRect& box = m_arrBoxCache[static_cast<std::size_t>(m_arrLineEntries[position])].box;
            if (box.IsRectEmpty()) continue;
            std::int64_t range[4];
            if (!cellsOf(box, range)) {
                // Wide boxes are added in the second round only; otherwise each would be listed
                // twice.
                if (round == 1) grid.wide.push_back(static_cast<std::int64_t>(position));
                continue;
            }
            for (std::int64_t cy = range[2]; cy <= range[3]; ++cy) {
                for (std::int64_t cx = range[0]; cx <= range[1]; ++cx) {
                    const auto c = static_cast<std::size_t>(cy * grid.nx + cx);
                    if (round == 0)
                        ++grid.start[c + 1];
                    else
                        grid.items[static_cast<std::size_t>(fill[c]++)] = static_cast<std::int64_t>(position);
                }
            }
        }
    }
}

void KxSheetSnapping::GetLineCandidates(double x, double y, double radius, std::vector<std::int64_t>& positions)
{
    UpdateLineGrid();
    const LineGrid& grid = m_lineGrid;
    positions.clear();
    if (grid.nx == 0) return;
    const double left = (x - radius - grid.x0) / grid.cell;
    const double right = (x + radius - grid.x0) / grid.cell;
    const double bottom = (y - radius - grid.y0) / grid.cell;
    const double top = (y + radius - grid.y0) / grid.cell;
    // Wide boxes are candidates for any cursor position, even outside the grid; the caller tests
    // the actual box anyway.
    positions = grid.wide;
    // Compared as floating-point values, so a cursor far outside is turned away before its cell
    // number is converted to an integer.
    if (right >= 0.0 && top >= 0.0 && left < static_cast<double>(grid.nx) && bottom < static_cast<double>(grid.ny)) {
        const auto x1 = static_cast<std::int64_t>(std::max(left, 0.0));
        const auto x2 = std::min(static_cast<std::int64_t>(right), grid.nx - 1);
        const auto y1 = static_cast<std::int64_t>(std::max(bottom, 0.0));
        const auto y2 = std::min(static_cast<std::int64_t>(top), grid.ny - 1);
        for (std::int64_t cy = y1; cy <= y2; ++cy) {
            for (std::int64_t cx = x1; cx <= x2; ++cx) {
                const auto c = static_cast<std::size_t>(cy * grid.nx + cx);
                positions.insert(positions.end(), grid.items.begin() + grid.start[c],
                                 grid.items.begin() + grid.start[c + 1]);
            }
        }
    }
    // The snaps depend on the order of the elements: the list order.
    std::sort(positions.begin(), positions.end());
    // A box in several cells is collected several times. Were it left in twice, its segment could
    // fill both crossing slots and be paired with itself.
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
}
