// KxDtmProfileSet: the point constructions of the cross-section editing - a point beside an existing point by
// distances, a slope, along the line or closing it; a point by offset and height from the axis, the gradient or a
// reference point; boundary points at the plan's top and bottom. The calculations only compute (the dialogs'
// previews); AddPointLR changes a copy of the plan profile and hands it to ReplaceProfile (an Elling line through
// ReplaceEllingPos).

#include "profile_plans/KxDtmProfileSet.h"

#include "api/KxCoorFacade.h"
#include "api/KxProfile.h"
#include "api/KxProject.h"
#include "api/KxProjectOf.h"
#include "app/KxReports.h"
#include "axis/KxAxis.h"
#include "axis/KxAxisTexts.h"
#include "geometry/KxLine.h"
#include "geometry/KxPoint.h"
#include "geometry/KxRect.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxFormat.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "profile/KxProfilesFacade.h"
#include "surface/KxSurface.h"
#include "utilities/KxArrays.h"

#include <QStringList>

#include <cmath>
#include <vector>

namespace kxdtmprofilesetpoints
{
// Each number occurs twice in this file: in RegisterStringsProfileSetPoints, which stores the text
// under it, and where the warning is written, which loads it. Both places must keep the same
// number.
constexpr unsigned kNoGradientText = 17309;
constexpr unsigned kSelfIntersectionText = 17310;
constexpr unsigned kClosedLineText = 17312;
/// A point that is not set.
constexpr double kUnset = 1e100;
/// A slope of this size or more is vertical.
constexpr double kSteep = 1e20;
/// A horizon takes no vertical segment: a vertical construction steps this far aside (m).
constexpr double kAside = 0.001;
/// A height difference needs a slope above this.
constexpr double kLeastSlope = 1e-5;
/// The ray of an intersection reaches this far from the start (m) before it is prolonged.
constexpr double kRayEnd = 0.05;
/// The extensions of a line in an intersection: beyond its last vertex, at both ends.
constexpr int kBeyondEnd = 2;
constexpr int kBothEnds = 3;
/// A line is shifted only by more than this (m).
/// The flags of a complete point.
constexpr unsigned kComplete = 7;

// The texts are filled by position. The first %s takes the station, the second the code of the
// Elling line, in the order in which Warn passes them. The gradient text has only the station and
// is formatted by CalcNewPoint itself.
void RegisterStringsProfileSetPoints(kxw::ResourceRegistry& registry)
{
    registry.AddString(QStringLiteral(KXW_MODULE_NAME), kNoGradientText,
                       QStringLiteral("Station %s: Es wurde keine Gradiente gefunden. Somit konnte der "
                                      "Regelquerschnitt nicht eingefügt werden."));
    registry.AddString(QStringLiteral(KXW_MODULE_NAME), kSelfIntersectionText,
                       QStringLiteral("In der Station %s schneidet sich die Elling-Linie %s selbst."));
    registry.AddString(QStringLiteral(KXW_MODULE_NAME), kClosedLineText,
                       QStringLiteral("In der Station %s ist die Elling-Linie %s geschlossen. Es kann kein neuer "
                                      "Punkt vor dem ersten oder nach dem letzten Punkt eingefügt werden."));
}

/// A warning of the plan with the string's text and the station and line code in it.
void Warn(KxReports* reports, unsigned text, const QString& station, const QString& code)
{
    // Without a report object the warning is dropped silently; the result of the calculation
    // doesn't depend on it.
    if (reports)
        reports->WriteError(2, KxDtmProfileSet::Module(), kxw::Format(kxw::StringTable::Load(text), station, code));
}

// The common "no point" result of the calculations here. Callers recognise it through
// KxPoint::Valid() and don't compare coordinates.
KxPoint Unset()
{
    return KxPoint(kUnset, kUnset);
}

// Zero counts as positive, so the result is never 0 and a height step multiplied by it can't
// vanish.
double SignOf(double value)
{
    return value >= 0.0 ? 1.0 : -1.0;
}

/// The single valid point that the mask gives on the line; unset when none or several.
KxPoint SinglePoint(KxProfile* profile, int h, int l, const QString& mask)
{
    if (!profile) return Unset();
    KxIntArray indices;
    profile->GetPointsFromMask(mask, h, l, indices, nullptr);
    // A mask that selects several points is treated like one that selects none, because the
    // constructions need one unambiguous point.
    if (indices.GetSize() != 1) return Unset();
    const KxPoint point = profile->GetPoint(indices[0], nullptr);
    return point.Valid() ? point : Unset();
}

/// The point indices of the line in line order.
std::vector<std::int64_t> LineIndices(KxProfile& profile, int h, int l)
{
    std::vector<std::int64_t> indices;
    for (std::int64_t i = 0; i < profile.GetPointCount(); ++i) {
        std::int64_t index = -1;
        // The loop counter only walks through the profile. What is stored is the index that
        // IsProfileLinePoint hands back, and GetPoint is later called with it.
        if (profile.IsProfileLinePoint(i, h, l, nullptr, &index)) indices.push_back(index);
    }
    return indices;
}

/// Whether the new point would lie before the first (order 0) or behind the last point (order 1) of a closed line;
/// false when the mask does not give exactly one point (then there is no point at all: see `valid`).
bool OutsideClosedLine(KxProfile& profile, int h, int l, const QString& mask, int order, bool& valid)
{
    valid = true;
    // On an open line the mask isn't evaluated at all, so `valid` stays true whatever the mask
    // selects.
    if (!profile.IsClosedProfileLine(h, l, nullptr, nullptr)) return false;
    KxIntArray selected;
    profile.GetPointsFromMask(mask, h, l, selected, nullptr);
    if (selected.GetSize() != 1) {
        valid = false;
        return false;
    }
    const std::vector<std::int64_t> line = LineIndices(profile, h, l);
    if (line.empty()) return false;
    // For a closed line with the point indices 4, 7, 9, order 0 at point 4 and order 1 at point 9
    // are refused. Order 0 at point 9 is allowed, since the new point then falls between 7 and 9.
    return (order == 0 && selected[0] == line.front()) || (order == 1 && selected[0] == line.back());
}

/// What a left/right construction works with.
struct Construction
{
    // The pointers are borrowed from the caller of CalcLRPoint and are used only while that call
    // runs; nothing here is freed.
    KxProfile* profile = nullptr;
    int h = 0;
    int l = 0;
    // The side is -1 or 1 and nothing else, so it can be multiplied directly into horizontal
    // distances.
    int side = 1;
    int order = 0;
    // When set, an abscissa given absolutely or from the reference point must not lie on the other
    // side of the start. CalcLRPoint clears it for Elling lines.
    int checkPos = 0;
    // kinds[0] tells how values[0] is meant and kinds[1] how values[1] is meant; kinds[2] belongs
    // to the shift in values[2].
    const int* kinds = nullptr;
    // Mode 1 reads up to values[3], the second slope, so the caller's array needs four entries
    // there.
    const double* values = nullptr;
    KxPoint start;
    // Filled only when the chosen kinds measure from a reference point; otherwise it must not be
    // read.
    KxPoint reference;
    /// The reference line of an intersection.
    struct Line
    {
        KxProfile* profile = nullptr;
        int h = 0;
        int l = 0;
    };
    Line referenceLine;
    KxAxis* axis = nullptr;
    double station = 0.0;
};

/// Mode 0: a horizontal and a vertical part.
KxPoint ByDistances(const Construction& c)
{
    const double x0 = c.start.x, y0 = c.start.y;
    // The height difference e is worked out before the horizontal part f, because a slant distance
    // can only be split once e is known.
    double e = 0.0;
    switch (c.kinds[1]) {
    case 0:
        e = c.values[1];
        break;
    case 1:
        e = c.values[1] - y0;
        break;
    case 2:
        e = c.reference.y + c.values[1] - y0;
        break;
    case 3: {
        double elevation = 0.0;
        if (!c.axis || !c.axis->GetElevation(c.station, &elevation)) return Unset();
        e = elevation + c.values[1] - y0;
        break;
    }
    // The height is to be taken from the horizon at the new abscissa, which isn't known yet. Until
    // then e stays 0, so a slant distance counts fully as horizontal.
    case 4:
        break;
    default:
        return Unset();
    }
    double f = 0.0;
    switch (c.kinds[0]) {
    case 0:
        // A slant distance shorter than the height difference has no solution and would put a
        // negative number under the root. With 5 m slant and e = 3 the horizontal part is 4 m.
        if (std::fabs(c.values[0]) < std::fabs(e)) return Unset();
        f = c.side * std::sqrt(c.values[0] * c.values[0] - e * e);
        break;
    case 1:
        f = c.side * c.values[0];
        break;
    case 2:
        // Here and in the next case the sign of f comes from the abscissae themselves and not from
        // the chosen side, which is why the side is checked afterwards.
        f = c.reference.x + c.values[0] - x0;
        break;
    case 3:
        f = c.values[0] - x0;
        break;
    default:
        return Unset();
    }
    // With side -1 and f = 2 the product is -2 and the point is refused. A point straight above or
    // below the start (f = 0) passes.
    if ((c.kinds[0] == 2 || c.kinds[0] == 3) && c.checkPos && c.side * f < 0.0) return Unset();
    const double x = x0 + f;
    if (c.kinds[1] == 4) {
        double z = 0.0;
        if (!c.profile->GetElevation(c.h, x, z, 1, 1)) return Unset();
        // e is expressed relative to the start, so that the common return adds up to the horizon's
        // height z plus values[1].
        e = z + c.values[1] - y0;
    }
    return KxPoint(x, y0 + e);
}

/// Mode 1 with the slope s (rise per metre) and side.
KxPoint BySlope(const Construction& c, double s, int side)
{
    const double x0 = c.start.x, y0 = c.start.y;
    const double d = c.values[1];
    const bool steep = std::fabs(s) >= kSteep;
    // Only horizons (h >= 0) need the step aside; an Elling line may have vertical segments.
    const bool steepOnHorizon = steep && c.h >= 0;
    switch (c.kinds[1]) {
    case 0: {
        if (steepOnHorizon) return KxPoint(x0 + side * kAside, y0 + SignOf(s) * d);
        // The distance d runs along the slope. With s = 0.75 and d = 5 the root is 1.25 and k = 4,
        // so the point lies 4 m aside and 3 m up. On an Elling line a vertical slope uses the same
        // formula: k shrinks to almost nothing while s * k stays d.
        const double k = d / std::sqrt(1.0 + s * s);
        return KxPoint(x0 + side * k, y0 + s * k);
    }
    case 1:
        if (steep) return Unset();
        return KxPoint(x0 + side * d, y0 + s * d);
    case 2:
        // Here d is an abscissa and not a distance. From x0 = 10 with side -1, d = 12 gives -2 and
        // is refused, because the point would lie on the wrong side.
        if (steep || (d - x0) * side <= 0.0) return Unset();
        // The slope is the rise going outwards from the start, on the left as well as on the
        // right; hence the absolute distance.
        return KxPoint(d, y0 + std::fabs(x0 - d) * s);
    case 3:
        // Here d is a height difference, and an almost level slope would reach it only very far
        // away or never.
        if (std::fabs(s) <= kLeastSlope) return Unset();
        if (steepOnHorizon) return KxPoint(x0 + side * kAside, y0 + SignOf(s) * d);
        // The sign of the slope decides between up and down. With s = -0.5 and d = 2 the point
        // lies 4 m aside and 2 m lower.
        return KxPoint(x0 + side * std::fabs(d / s), y0 + d * SignOf(s));
    case 4:
    case 7: {
        const double target = c.kinds[1] == 4 ? d : c.reference.y + d;
        // The slope has to lead towards the target height. A falling slope with a higher target
        // gives a negative product, a level one gives 0, and both are refused; BySlopes then gets
        // the chance to try values[3].
        if (s == kUnset || s * (target - y0) <= 0.0) return Unset();
        const double x = steepOnHorizon ? x0 + side * kAside : x0 + side * (target - y0) / s;
        return KxPoint(x, target);
    }
    case 6: {
        const double x = c.reference.x + d;
        if (steep || side * (x - x0) <= 0.0) return Unset();
        return KxPoint(x, y0 + std::fabs(x - x0) * s);
    }
    case 8: {
        KxPoint end;
        QString name;
        const double gradient = side == -1 ? c.profile->GetFirstGradient(c.h, c.l, end, name, nullptr, nullptr, nullptr)
                                           : c.profile->GetLastGradient(c.h, c.l, end, name, nullptr, nullptr, nullptr);
        // The line's own gradient at that end only selects by its sign: falling takes values[0],
        // level or rising takes values[3]. The slope handed in as s isn't used for this kind.
        const double slope = gradient < 0.0 ? c.values[0] : c.values[3];
        if (std::fabs(slope) >= kSteep) return Unset();
        return KxPoint(x0 + side * d, y0 + d * slope);
    }
    default:
        return Unset();
    }
}

/// Mode 1 kind 5: the crossing of the slope with the reference line shifted by values[2].
KxPoint SlopeCrossing(const Construction& c, double s, int side, int extendLine)
{
    // The second slope may be left unset by the caller, and BySlopes tries it without asking
    // first.
    if (s == kUnset) return Unset();
    const bool steepOnHorizon = std::fabs(s) >= kSteep && c.h >= 0;
    const KxPoint& o = c.start;
    // The ray begins one kAside away from the start, so that a start lying on the reference line
    // isn't found as its own crossing.
    const KxPoint from =
        steepOnHorizon ? KxPoint(o.x, o.y + SignOf(s) * kAside) : KxPoint(o.x + side * kAside, o.y + s * kAside);
    const KxPoint to =
        steepOnHorizon ? KxPoint(o.x, o.y + SignOf(s) * kRayEnd) : KxPoint(o.x + side * kRayEnd, o.y + s * kRayEnd);
    const int vertical = c.kinds[2] == 1 ? 1 : 0;
    const Construction::Line& line = c.referenceLine;
    // The ray goes on beyond its end; the line only when asked, at both ends.
    const KxPoint crossing = KxDtmProfileSet::Intersect(from, to, line.profile, line.h, line.l, vertical, c.values[2],
                                                        kBeyondEnd, extendLine ? kBothEnds : 0, nullptr);
    if (!crossing.Valid()) return Unset();
    if (!steepOnHorizon) return crossing;
    // A vertical ray would produce a vertical segment. On a horizon the crossing is therefore
    // moved kAside along the reference line to the chosen side, which keeps the new point on that
    // line.
    return line.profile->GetPointOnProfLine(line.h, line.l, crossing, side * kAside, nullptr, vertical, c.values[2], 0);
}

/// Mode 1: the slope given or taken from the line, with the second slope tried where the kind allows it.
KxPoint BySlopes(const Construction& c)
{
    double slope = c.values[0];
    int side = c.side;
    if (c.kinds[0] == 1) {
        KxPoint end;
        QString name;
        double direction = side;
        // A horizon runs from left to right, so the side tells which end's gradient counts. An
        // Elling line can run in any direction; there the order decides, 0 for the beginning of
        // the line.
        const bool first = c.h >= 0 ? c.side == -1 : c.order == 0;
        slope = first ? c.profile->GetFirstGradient(c.h, c.l, end, name, &direction, nullptr, &c.start)
                      : c.profile->GetLastGradient(c.h, c.l, end, name, &direction, nullptr, &c.start);
        // `direction` went in as the chosen side and may have been changed by the gradient call;
        // its sign then replaces the side for the rest of the construction.
        side = direction < 0.0 ? -1 : 1;
    }
    if (c.kinds[1] == 5) {
        // Both slopes, first against the line as it is, then against the line extended at both ends.
        for (int extend = 0; extend < 2; ++extend) {
            // The first valid crossing wins, so the second slope meeting the line as it stands
            // takes precedence over the first slope meeting only its extension.
            for (double tried : {slope, c.values[3]}) {
                const KxPoint crossing = SlopeCrossing(c, tried, side, extend);
                if (crossing.Valid()) return crossing;
            }
        }
        return Unset();
    }
    const KxPoint point = BySlope(c, slope, side);
    const bool retry = c.kinds[1] == 4 || c.kinds[1] == 7;
    // Only the kinds with a target height have a use for the second slope. With values[0] = -0.5,
    // values[3] = 0.5 and a target 2 m above the start, the first try fails and the second gives a
    // point 4 m aside.
    if (point.Valid() || !retry || c.values[3] == kUnset) return point;
    return BySlope(c, c.values[3], side);
}

/// Whether the segment from the start to the new point crosses the vertex list anywhere but at the four segments
/// around the new point (at `inserted`) and the list's first vertex.
bool CrossesItself(const std::vector<double>& xy, std::size_t inserted, const KxPoint& start, const KxPoint& point)
{
    const KxLine added(start, point);
    const std::size_t vertices = xy.size() / 2;
    for (std::size_t k = 0; k + 1 < vertices; ++k) {
        // Skips the segments from inserted - 2 to inserted + 1, for example 3 to 6 when the point
        // was inserted at 5. They touch the new segment or its neighbours anyway. The sums stand
        // on this side because a subtraction would wrap around for small unsigned positions.
        if (k + 2 >= inserted && k <= inserted + 1) continue;
        const KxLine segment(KxPoint(xy[2 * k], xy[2 * k + 1]), KxPoint(xy[2 * k + 2], xy[2 * k + 3]));
        const KxPoint crossing = added.Intersect(segment, 0, 0.0);
        if (!crossing.Valid()) continue;
        // A touch at the first vertex of the list isn't counted as a crossing; the distance leaves
        // room for rounding in the computed point.
        if (crossing.DistTo(xy[0], xy[1]) < 1e-9) continue;
        return true;
    }
    return false;
}
} // namespace kxdtmprofilesetpoints

KXW_REGISTER_RESOURCES(KxDtmProfileSetPoints)
{
    kxdtmprofilesetpoints::RegisterStringsProfileSetPoints(r);
}

KxPoint KxDtmProfileSet::CalcLRPoint(KxProfile* profile, int h, int l, KxProfile* reference, int refH, int refL,
                                     int side, int mode, int order, int checkPos, const int* kinds,
                                     const double* values, const KxPoint* start, const QString& startMask,
                                     const QString& refMask, int* closed, std::int64_t* segment)
{
    using namespace kxdtmprofilesetpoints;
    // Cleared before the first return, so the caller can read the flag after every outcome.
    if (closed) *closed = 0;
    if (!profile || !start || !start->Valid() || !kinds || !values) return Unset();
    bool valid = true;
    // The mask serves only this check on closed lines. The constructions themselves work from the
    // coordinates in `start`, so both should describe the same point.
    if (OutsideClosedLine(*profile, h, l, startMask, order, valid)) {
        if (closed) *closed = 1;
        return Unset();
    }
    if (!valid) return Unset();
    Construction c;
    c.profile = profile;
    c.h = h;
    c.l = l;
    // Any side that isn't negative, including 0, becomes 1.
    c.side = side < 0 ? -1 : 1;
    c.order = order;
    c.checkPos = h < 0 ? 0 : checkPos;
    c.kinds = kinds;
    c.values = values;
    c.start = *start;
    c.axis = GetBestAxis();
    c.station = m_station;
    c.referenceLine = {reference, refH, refL};
    const bool needsReference =
        (mode == 0 && (kinds[0] == 2 || kinds[1] == 2)) || (mode == 1 && (kinds[1] == 6 || kinds[1] == 7));
    // The reference point is resolved only where a kind measures from it. Other constructions work
    // without a usable mask, while these fail as a whole when the mask doesn't give exactly one
    // point.
    if (needsReference) {
        c.reference = SinglePoint(reference, refH, refL, refMask);
        if (!c.reference.Valid()) return Unset();
    }
    switch (mode) {
    case 0:
        return ByDistances(c);
    case 1:
        return BySlopes(c);
    case 2: {
        // On a horizon the side gives the direction and the sign of the value is ignored; on an
        // Elling line the sign itself gives it. A value of -3 with side 1 means 3 m to the right
        // on a horizon and -3 m along an Elling line.
        const double distance = h < 0 ? values[0] : std::fabs(values[0]) * c.side;
        // Only this mode passes `segment` on. AddPointLR needs it to find the place between two
        // vertices.
        return profile->GetPointOnProfLine(h, l, *start, distance, segment, 0, 0.0, 0);
    }
    case 3:
        return SinglePoint(profile, h, l, QStringLiteral("S1"));
    default:
        return Unset();
    }
}

int KxDtmProfileSet::CalcLRPoint(KxProfile* profile, int h, int l, KxProfile* reference, int refH, int refL, int side,
                                 int mode, int order, int checkPos, int* kinds, double* values, const KxPoint* start,
                                 const QString& startMask, const QString& refMask, int* closed, std::int64_t* segment,
                                 KxPoint* point)
{
    const KxPoint made =
        CalcLRPoint(profile, h, l, reference, refH, refL, side, mode, order, checkPos, static_cast<const int*>(kinds),
                    static_cast<const double*>(values), start, startMask, refMask, closed, segment);
    // The point is written on failure too, then as unset; the return value tells whether it can be
    // used.
    if (point) *point = made;
    return made.Valid() ? 1 : 0;
}

int KxDtmProfileSet::AddPointLR(KxProfile* profile, int h, int l, const QString& startMask, KxProfile* reference,
                                int refH, int refL, const QString& refMask, int side, int mode, int order, int checkPos,
                                int* kinds, double* values, const QString& name, tag_OBJINFO* info, void* start,
                                KxReports* reports, int recordUndo)
{
    using namespace kxdtmprofilesetpoints;
    // Everything is computed on the plan's own profile and not on the one passed in, which only
    // serves to find it.
    const std::int64_t index = GetPlanProfileIndex(profile);
    if (index < 0) return 1;
    KxProfile* plan = m_profiles[static_cast<std::size_t>(index)];
    if (!plan->HasProfileLine(h, l)) return 1;
    const std::int64_t refIndex = reference ? GetProfileIndex(reference->GetAxes()) : -1;
    KxProfile* planReference = refIndex >= 0 ? m_profiles[static_cast<std::size_t>(refIndex)] : nullptr;
    const auto* startPoint = static_cast<const KxPoint*>(start);
    int closed = 0;
    std::int64_t segment = -1;
    const KxPoint point =
        CalcLRPoint(plan, h, l, planReference, refH, refL, side, mode, order, checkPos, static_cast<const int*>(kinds),
                    static_cast<const double*>(values), startPoint, startMask, refMask, &closed, &segment);
    const QString station = KxAxisTexts::FormatStation(m_station, 3, 0);
    // The warning has to come before the validity check, because a closed line also yields an
    // unset point. Elling lines are carried as negative horizons, so -h is their position.
    if (closed) Warn(reports, kClosedLineText, station, KxObjectTypes::GetEllingCode(-h));
    if (!point.Valid()) return 1;
    // A horizon takes the single point through InsertPoint. From here on only Elling lines are
    // handled; their vertex list is rebuilt and replaced as a whole.
    if (h >= 0) return InsertPoint(plan, h, l, name, info, point, -1, recordUndo, 0, 0);
    std::vector<double> xy;
    std::vector<std::int64_t> line = LineIndices(*plan, h, l);
    std::size_t at = 0;
    for (std::size_t k = 0; k < line.size(); ++k) {
        const KxPoint vertex = plan->GetPoint(line[k], nullptr);
        xy.push_back(vertex.x);
        xy.push_back(vertex.y);
        // A valid point implies that startPoint isn't null, since CalcLRPoint gives an unset point
        // without a start. If the start is vertex 2, order 0 inserts at 2 and order 1 at 3. If
        // several vertices match, the last one decides.
        if (mode != 2 && vertex.DistTo(*startPoint) < KxProfile::kTolerance) at = order == 0 ? k : k + 1;
    }
    // A point on segment k belongs before vertex k + 1. If no segment was reported, -1 + 1 leads
    // to the beginning of the list.
    if (mode == 2) at = static_cast<std::size_t>(std::max<std::int64_t>(segment + 1, 0));
    at = std::min(at, xy.size() / 2);
    // The list holds x and y alternately, so vertex `at` begins at entry 2 * at.
    xy.insert(xy.begin() + static_cast<std::ptrdiff_t>(2 * at), {point.x, point.y});
    // A point made along the line (mode 2) lies on it and adds no new direction, so it isn't
    // tested. A crossing only produces a warning; the line is still replaced.
    if (mode != 2 && CrossesItself(xy, at, *startPoint, point))
        Warn(reports, kSelfIntersectionText, station, KxObjectTypes::GetEllingCode(-h));
    return KxDtmProfileSet::ReplaceEllingPos(plan, -h, l, plan, -h, l, xy.data(), static_cast<int>(xy.size() / 2), 1, 0,
                                             0);
}

KxPoint KxDtmProfileSet::CalcNewPoint(double dist, double elev, int offsetRef, int heightRef, KxProfile* reference,
                                      int refH, int refL, const QString& refMask, KxReports* reports)
{
    using namespace kxdtmprofilesetpoints;
    KxPoint referencePoint = Unset();
    if ((offsetRef == 2 || heightRef == 2) && reference) referencePoint = SinglePoint(reference, refH, refL, refMask);
    KxAxis* axis = GetBestAxis();
    // Position and height are found independently of each other. Whichever has no usable reference
    // stays at kUnset and spoils the whole point at the end.
    double x = kUnset, y = kUnset;
    double gradient = 0.0;
    if (offsetRef == 2 && referencePoint.Valid())
        x = referencePoint.x + dist;
    else if (axis && offsetRef == 0)
        x = dist;
    else if (axis && offsetRef == 1 && GetGradientOffset(&gradient))
        x = gradient + dist;
    if (heightRef == 0) {
        y = elev;
    } else if (heightRef == 2 && referencePoint.Valid()) {
        y = referencePoint.y + elev;
    } else if (heightRef == 1 && axis) {
        double elevation = 0.0;
        // In a cross section the gradient is read at the section's station; in the other plans the
        // abscissa is itself a station, so `dist` is used.
        const double at = m_type == kTypeCrossSection ? m_station : dist;
        if (axis->GetElevation(at, &elevation))
            y = elevation + elev;
        else if (reports)
            reports->WriteError(
                2, Module(),
                kxw::Format(kxw::StringTable::Load(kNoGradientText), KxAxisTexts::FormatStation(m_station, 3, 0)));
    }
    const KxPoint point(x, y);
    return point.Valid() ? point : Unset();
}

int KxDtmProfileSet::GetGradientOffset(double* offset) const
{
    const KxAxis* axis = GetBestAxis();
    if (!axis) return 0;
    for (KxProject* project : KxProject::GetOpenProjects()) {
        auto* profiles =
            project ? dynamic_cast<KxProfilesFacade*>(project->GetFacade(KxCoorFacadeKind::Profiles)) : nullptr;
        const KxSurface* surface = profiles ? profiles->GetSurface(axis) : nullptr;
        if (!surface) continue;
        // The first open project that has a surface for the axis decides; later projects aren't
        // asked. Without one the result is 0 and `offset` keeps its value.
        if (offset) *offset = surface->GetVtOffset(m_station, 1);
        return 1;
    }
    return 0;
}

int KxDtmProfileSet::CalcNewPoint(double dist, double elev, int offsetRef, int heightRef, KxProfile* reference,
                                  int refH, int refL, const QString& refMask, KxReports* reports, KxPoint* point)
{
    const KxPoint made = CalcNewPoint(dist, elev, offsetRef, heightRef, reference, refH, refL, refMask, reports);
    if (point) *point = made;
    return made.Valid() ? 1 : 0;
}

KxPoint KxDtmProfileSet::CalcBoundaryPoint(double x, int top)
{
    KxRect box;
    // The box is that of the whole drawing, already mirrored if the plan is. The abscissa is taken
    // as given and isn't checked against it.
    if (!GetMinMaxValues(&box)) return kxdtmprofilesetpoints::Unset();
    return KxPoint(x, top ? box.top : box.bottom);
}

int KxDtmProfileSet::CalcBoundaryPoint(KxProfile* profile, int h, int l, const QString& mask, double dx, KxPoint* point,
                                       int top, KxReports* reports)
{
    // The point found is a heap object that belongs to this call; the unique_ptr releases it on
    // each way out.
    const std::unique_ptr<KxPoint> found(GetProfilePoint(static_cast<const KxProfile*>(profile), h, l, mask, reports));
    if (!found) return 0;
    const KxPoint made = CalcBoundaryPoint(found->x + dx, top);
    if (point) *point = made;
    return made.Valid() ? 1 : 0;
}

int KxDtmProfileSet::GetProfilePoint(KxProfile* profile, int h, int l, const QString& mask, KxReports* reports,
                                     KxPoint* point)
{
    const std::unique_ptr<KxPoint> found(GetProfilePoint(static_cast<const KxProfile*>(profile), h, l, mask, reports));
    // Without a found point the caller's `point` stays untouched, unlike in the overloads that
    // write an unset point.
    if (!found) return 0;
    if (point) *point = *found;
    return 1;
}

KxPoint KxDtmProfileSet::CalcStandardPoint(const KxPoint& stdPoint, double dx, double dy, int fromReference,
                                           int heightRef, int refKind, KxProfile* refProfile, int refHorizon,
                                           const KxPoint* refPoint)
{
    using namespace kxdtmprofilesetpoints;
    KxPoint point(stdPoint.x + dx, stdPoint.y + dy);
    if (refKind == 0) {
        KxAxis* axis = GetBestAxis();
        double elevation = 0.0;
        // Without an axis or an elevation the height stays as given, and the point still counts as
        // made.
        if (heightRef && axis && axis->GetElevation(m_station, &elevation)) point.y += elevation;
        return point;
    }
    // Kinds from 3 up use the point handed in. Kind 3 falls back on the first point of the
    // reference horizon when that point isn't valid, kind 2 starts with this first point, and kind
    // 1 takes the horizon's last point.
    KxPoint reference = refPoint && refKind >= 3 ? *refPoint : Unset();
    if (!reference.Valid() && refProfile && refKind <= 3) {
        const std::vector<std::int64_t> line = LineIndices(*refProfile, refHorizon, -1);
        if (!line.empty()) reference = refProfile->GetPoint(refKind == 1 ? line.back() : line.front(), nullptr);
    }
    if (!reference.Valid()) return Unset();
    // Height and position follow the reference separately. A standard point (-3.5, -0.2) with dx =
    // 1, dy = 0 and a reference at (10, 100) becomes (7.5, 99.8) with both flags set.
    if (heightRef) point.y += reference.y;
    if (fromReference) point.x += reference.x;
    return point;
}

int KxDtmProfileSet::CalcStandardPoint(const KxPoint& stdPoint, double dx, double dy, int fromReference,
                                       int heightRef, int refKind, KxProfile* refProfile, int refHorizon,
                                       const KxPoint* refPoint, KxPoint* point)
{
    const KxPoint made =
        CalcStandardPoint(stdPoint, dx, dy, fromReference, heightRef, refKind, refProfile, refHorizon, refPoint);
    if (point) *point = made;
    return made.Valid() ? 1 : 0;
}

int KxDtmProfileSet::AddStdProfile(KxProfile* stdProfile, KxCoorBase* project, double dx, double dy, int fromReference,
                                   int heightRef, tag_OBJINFO* info, int refKind, KxProfile* refProfile, int refHorizon,
                                   void* refPoint, KxReports* /*reports*/, int recordUndo)
{
    using namespace kxdtmprofilesetpoints;
    KxProject* base = KxProjectOf(project);
    if (!stdProfile || !base) return 0;
    KxAxes* axes = dynamic_cast<KxAxes*>(base->MakeFacade(KxCoorFacadeKind::Axes));
    if (!base->MakeFacade(KxCoorFacadeKind::Profiles) || !axes) return 0;
    KxProfile* planReference = nullptr;
    if (refKind) {
        // The reference has to be a profile of this plan and have the horizon; otherwise the plan
        // stays as it is and the result is still 1.
        const std::int64_t refIndex = GetPlanProfileIndex(refProfile);
        if (refIndex < 0) return 1;
        planReference = m_profiles[static_cast<std::size_t>(refIndex)];
        if (!planReference->HasHorizon(refHorizon)) return 1;
    }
    std::int64_t index = -1;
    for (std::int64_t i = 0; i < GetProfileCount() && index < 0; ++i)
        if (m_profiles[static_cast<std::size_t>(i)]->GetBase() == base) index = i;
    // The work is done on a copy of the project's profile or on a new cross section, so a failure
    // on the way leaves the plan unchanged.
    std::unique_ptr<KxProfile> target =
        index >= 0 ? KxProfile::CopyProfile(*m_profiles[static_cast<std::size_t>(index)], -1)
                   : std::make_unique<KxProfile>(axes, m_axisName, KxProfile::kCrossSection, m_station);
    if (!target) return 0;
    for (std::int64_t k = 0; k < stdProfile->GetPointCount(); ++k) {
        QString name;
        const KxPoint source = stdProfile->GetPoint(k, &name);
        // A blank name gets the running number, counted from 1; a given name is adapted to the
        // target, which may already hold points from before.
        if (name.trimmed().isEmpty())
            target->SetPointName(static_cast<int>(k) + 1, name, m_station);
        else
            target->AdaptPointName(name);
        const KxPoint point = CalcStandardPoint(source, dx, dy, fromReference, heightRef, refKind, planReference,
                                                refHorizon, static_cast<const KxPoint*>(refPoint));
        // A point without a usable reference is left out, but a point that can't be added ends the
        // call and discards the copy.
        if (!point.Valid()) continue;
        if (target->AddPoint(name, point.x, m_station, point.y, info, kComplete) < 0) return 0;
    }
    // release() gives up the profile here, so ReplaceProfile receives it as a plain pointer. An
    // index of -1 tells it that the plan had no profile of this project.
    ReplaceProfile(index, target.release(), -1, recordUndo);
    return 1;
}
