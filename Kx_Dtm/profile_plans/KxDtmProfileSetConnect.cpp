// KxDtmProfileSet: the connection of two horizons of neighbouring profiles into one line - through their crossings,
// following the upper or the lower one, or joined beside each other when they do not cross - and its addition as a
// horizon of a project's plan profile.

#include "profile_plans/KxDtmProfileSet.h"

#include "api/KxAxes.h"
#include "api/KxCoorFacade.h"
#include "api/KxProfile.h"
#include "api/KxProject.h"
#include "api/KxProjectOf.h"
#include "app/KxReports.h"
#include "axis/KxAxisTexts.h"
#include "geometry/KxRect.h"
#include "geometry/KxPoint.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxFormat.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

namespace kxdtmprofilesetconnect
{
constexpr unsigned kCoveringText = 16667;
constexpr unsigned kMissingText = 16668;
/// A point added to a line is one with an existing point within this (m).
constexpr double kSamePoint = 5e-5;
/// The joint of overlapping horizons lies this far beside the end of the kept one (m).
constexpr double kJointStep = 0.001;
/// The vertical that finds a horizon's elevation reaches this far beyond the profile's elevations (m).
constexpr double kVerticalReach = 1.0;
// Sets the three low bits in a point's flags. The plan drawing skips a point that lacks one of
// them, so a joint needs the full set to show up.
constexpr unsigned kComplete = 7;

void RegisterStringsProfileSetConnect(kxw::ResourceRegistry& registry)
{
    registry.AddString(QStringLiteral(KXW_MODULE_NAME), kCoveringText,
                       QStringLiteral("Station %s: Die beiden Horizonte überdecken denselben Profilbereich."));
    // The placeholders are filled in this order: the formatted station first, then the horizon's
    // code.
    registry.AddString(QStringLiteral(KXW_MODULE_NAME), kMissingText,
                       QStringLiteral("Station %s: Der Horizont '%s' wurde nicht gefunden."));
}

/// One horizon of the connection: its points raised by the shift, in offset order.
struct Side
{
    // Borrowed, never freed here. The profile itself stays unshifted, so values read from it later
    // need the shift added, while the points below already contain it.
    KxProfile* profile = nullptr;
    int h = 0;
    double shift = 0.0;
    std::vector<PTPROF> points;

    // First and Last need at least one point. GetConnection gives up on an empty line before it
    // calls them.
    double First() const { return points.front().offset; }
    double Last() const { return points.back().offset; }
    /// The raised elevation at the offset; false when the horizon has none there.
    bool ElevationAt(double offset, double& elevation) const
    {
        if (!profile->GetElevation(h, offset, elevation, 1, 0)) return false;
        elevation += shift;
        return true;
    }
};

// Copies the horizon's points and raises the copies only. The profile must not be null, which
// GetConnection checks beforehand.
Side MakeSide(KxProfile* profile, int h, double shift)
{
    Side side{profile, h, shift, {}};
    profile->GetHorizonLine(h, side.points, 0);
    for (PTPROF& point : side.points)
        point.elevation += shift;
    return side;
}

/// The raised elevation where a vertical at the offset, reaching 1 m beyond the profile's elevations, meets the
/// horizon; false when it does not.
bool VerticalMeets(const Side& side, double offset, double& elevation)
{
    KxRect box;
    if (!side.profile->GetMinMaxValues(box)) return false;
    // The box comes from the unshifted profile, so both ends of the vertical take the shift as
    // well. With elevations 100 to 105 and a shift of 2 it runs from 101 to 108.
    const KxPoint bottom(offset, box.bottom - kVerticalReach + side.shift);
    const KxPoint top(offset, box.top + kVerticalReach + side.shift);
    const KxPoint met = KxDtmProfileSet::Intersect(bottom, top, side.profile, side.h, -1, 1, side.shift, 0, 0, nullptr);
    if (!met.Valid()) return false;
    elevation = met.y;
    return true;
}

/// A point "XS" at a crossing or joint.
PTPROF JointPoint(double offset, double elevation, double station, const tag_OBJINFO& info)
{
    PTPROF point;
    // Blanks in front bring the name to the full kNameLength, with "XS" at its right end.
    point.name = QString(KxProfile::kNameLength - 2, u' ') + QStringLiteral("XS");
    point.offset = offset;
    point.station = station;
    point.elevation = elevation;
    point.flags = kComplete;
    point.objInfo = info;
    return point;
}

// Appends the side's points between two offsets in their stored order. An open end leaves out a
// point exactly on the bound; between two crossings both ends are open, because the joints already
// stand there.
void AppendWhere(std::vector<PTPROF>& out, const Side& side, double from, double to, bool fromOpen, bool toOpen)
{
    for (const PTPROF& point : side.points) {
        const bool afterFrom = fromOpen ? point.offset > from : point.offset >= from;
        const bool beforeTo = toOpen ? point.offset < to : point.offset <= to;
        if (afterFrom && beforeTo) out.push_back(point);
    }
}

// Looks strictly between the bounds, so a point on a crossing does not count. The result points
// into the side's own vector and is valid only while the side lives; null means the line runs
// straight through.
const PTPROF* FirstInside(const Side& side, double from, double to)
{
    for (const PTPROF& point : side.points)
        if (point.offset > from && point.offset < to) return &point;
    return nullptr;
}

/// Whether the right line is followed between two crossings (offsets from, to).
bool FollowRight(const Side& left, const Side& right, double from, double to, int lower)
{
    // One point inside the stretch is enough to tell the lines apart. If only one line has such a
    // point, the other's elevation is interpolated at its offset: following the upper line, a left
    // point at 10.0 with the right line at 10.5 there selects the right. A tie, a missing
    // elevation or a stretch without points leaves the left line in use.
    const PTPROF* l = FirstInside(left, from, to);
    const PTPROF* r = FirstInside(right, from, to);
    const auto beyond = [lower](double a, double b) { return lower ? a < b : a > b; };
    double z = 0.0;
    if (l && r) return beyond(r->elevation, l->elevation);
    if (l) return right.ElevationAt(l->offset, z) && beyond(z, l->elevation);
    if (r) return left.ElevationAt(r->offset, z) && beyond(r->elevation, z);
    return false;
}

/// The highest (lowest with lower) raised elevation of the points selected.
double Extreme(const std::vector<const PTPROF*>& points, int lower)
{
    // Starts at the far end of the number range so that the first point replaces it. Both
    // selections passed in hold at least one point.
    double found = lower ? std::numeric_limits<double>::max() : -std::numeric_limits<double>::max();
    for (const PTPROF* p : points)
        found = lower ? std::min(found, p->elevation) : std::max(found, p->elevation);
    return found;
}
} // namespace kxdtmprofilesetconnect

KXW_REGISTER_RESOURCES(KxDtmProfileSetConnect)
{
    kxdtmprofilesetconnect::RegisterStringsProfileSetConnect(r);
}

// Returns 1 with the joined line in points, or 0 with points empty, since each failing path leaves
// before anything is written. Only a missing horizon and covering horizons are reported; an empty
// line or a vertical that misses its horizon ends without a message.
int KxDtmProfileSet::GetConnection(KxProfile* p1, int h1, double shift1, KxProfile* p2, int h2, double shift2,
                                   int lower, std::vector<PTPROF>& points, KxReports* reports)
{
    using namespace kxdtmprofilesetconnect;
    points.clear();
    const QString station = KxAxisTexts::FormatStation(m_station, 3, 0);
    // A null profile is reported like a missing horizon. The check stops at the first failure, so
    // one message is written at most.
    for (const auto& [profile, h] : {std::pair{p1, h1}, std::pair{p2, h2}}) {
        if (profile && profile->HasHorizon(h)) continue;
        if (reports)
            reports->WriteError(
                2, Module(),
                kxw::Format(kxw::StringTable::Load(kMissingText), station, KxObjectTypes::GetHorizonCode(h, 1)));
        return 0;
    }
    const Side one = MakeSide(p1, h1, shift1);
    const Side two = MakeSide(p2, h2, shift2);
    if (one.points.empty() || two.points.empty()) return 0;
    // Equal ends count as covering: 0 to 10 against 0 to 15 is refused, 0 to 10 against 8 to 20 is
    // not. Past this test the left line starts strictly before the right one and also ends
    // strictly before it, which the joining below relies on.
    const bool covers = (two.First() >= one.First() && one.Last() >= two.Last()) ||
                        (two.First() <= one.First() && one.Last() <= two.Last());
    if (covers) {
        if (reports) reports->WriteError(2, Module(), kxw::Format(kxw::StringTable::Load(kCoveringText), station));
        return 0;
    }
    const bool oneLeft = one.First() <= two.First();
    const Side& left = oneLeft ? one : two;
    const Side& right = oneLeft ? two : one;
    const double sL = right.First();
    const double eL = left.Last();
    // Taken from the first horizon given, whichever side it lies on. ConnectProfiles overwrites it
    // in each point.
    const tag_OBJINFO info = one.points.front().objInfo;
    const std::vector<KxPoint> crossings = CrossHorizons(left.profile, left.h, left.shift, right.profile, right.h,
                                                         right.shift);
    if (!crossings.empty()) {
        // The left line leads up to the first crossing and the right one follows after the last.
        // The parameter lower decides only the stretches between crossings, so with a single
        // crossing it has no effect. The crossings are used as ordered by rising offset.
        AppendWhere(points, left, -std::numeric_limits<double>::max(), crossings.front().x, false, false);
        points.push_back(JointPoint(crossings.front().x, crossings.front().y, m_station, info));
        for (std::size_t k = 1; k < crossings.size(); ++k) {
            const double from = crossings[k - 1].x, to = crossings[k].x;
            AppendWhere(points, FollowRight(left, right, from, to, lower) ? right : left, from, to, true, true);
            points.push_back(JointPoint(to, crossings[k].y, m_station, info));
        }
        AppendWhere(points, right, crossings.back().x, std::numeric_limits<double>::max(), false, false);
        return 1;
    }
    // A gap lies between the lines, for example a left end at 10 and a right start at 12.5. The
    // two point lists are simply strung together without a joint.
    if (sL > eL) {
        points = left.points;
        points.insert(points.end(), right.points.begin(), right.points.end());
        return 1;
    }
    std::vector<const PTPROF*> leftOverlap, rightOverlap;
    // Walks back from the left line's end and stops at the first point before the overlap, which
    // works only on points in offset order. As sL is not beyond eL, the left end and the right
    // start are both selected.
    for (auto it = left.points.rbegin(); it != left.points.rend() && it->offset >= sL; ++it)
        leftOverlap.push_back(&*it);
    for (auto it = right.points.begin(); it != right.points.end() && it->offset <= eL; ++it)
        rightOverlap.push_back(&*it);
    const double leftExtreme = Extreme(leftOverlap, lower);
    const double rightExtreme = Extreme(rightOverlap, lower);
    // One line is kept through the whole overlap. Following the upper one, a highest left point of
    // 101.2 against 100.9 on the right keeps the left. Equal extremes keep the right.
    const bool keepLeft = lower ? leftExtreme < rightExtreme : leftExtreme > rightExtreme;
    double z = 0.0;
    if (keepLeft) {
        // The joint sits on the right horizon just past the left end: for an end at 10 it is at
        // 10.001, so it does not fall on the kept line's last point. The vertical is tried before
        // points is filled, so a miss leaves it empty.
        if (!VerticalMeets(right, eL + kJointStep, z)) return 0;
        points = left.points;
        points.push_back(JointPoint(eL + kJointStep, z, m_station, info));
        AppendWhere(points, right, eL, std::numeric_limits<double>::max(), false, false);
        return 1;
    }
    // The mirrored case: the right line is kept whole and the joint lies on the left horizon,
    // 0.001 before the right line begins.
    if (!VerticalMeets(left, sL - kJointStep, z)) return 0;
    AppendWhere(points, left, -std::numeric_limits<double>::max(), sL, false, false);
    points.push_back(JointPoint(sL - kJointStep, z, m_station, info));
    points.insert(points.end(), right.points.begin(), right.points.end());
    return 1;
}

// Returns 0 only when no receiving profile comes about. 1 also stands for profiles that are not in
// the plan and for lines that cannot be joined; the plan is then left as it was.
int KxDtmProfileSet::ConnectProfiles(KxProfile* p1, int h1, double shift1, KxProfile* p2, int h2, double shift2,
                                     int lower, KxCoorBase* target, int targetHorizon, KxReports* reports,
                                     int recordUndo)
{
    using namespace kxdtmprofilesetconnect;
    const std::int64_t first = GetPlanProfileIndex(p1);
    const std::int64_t second = GetPlanProfileIndex(p2);
    if (first < 0 || second < 0) return 1;
    KxProfile* plan1 = m_profiles[static_cast<std::size_t>(first)];
    std::vector<PTPROF> points;
    if (!GetConnection(plan1, h1, shift1, m_profiles[static_cast<std::size_t>(second)], h2, shift2, lower, points,
                       reports))
        return 1;
    KxProject* project = KxProjectOf(target);
    tag_OBJINFO info;
    // Without a project the line stays on the first horizon, otherwise it goes to the target
    // horizon.
    KxObjectTypes::GetHorizonCode(project ? targetHorizon : h1, &info, 1);
    std::int64_t index = first;
    std::unique_ptr<KxProfile> receiving;
    KxAxes* axes = project ? dynamic_cast<KxAxes*>(project->MakeFacade(KxCoorFacadeKind::Axes)) : nullptr;
    // Picks a copy to work on: the first profile when there is no project or the axes are the
    // same, else the plan's profile for those axes, else a new one.
    if (!project || axes == plan1->GetAxes()) {
        receiving = KxProfile::CopyProfile(*plan1, -1);
        // Without a project the joined line takes the place of the first horizon, so the old
        // points have to go first.
        if (receiving && !project) receiving->RemoveHorizon(h1);
    } else {
        index = GetProfileIndex(axes);
        if (index >= 0)
            receiving = KxProfile::CopyProfile(*m_profiles[static_cast<std::size_t>(index)], -1);
        else if (axes)
            receiving = std::make_unique<KxProfile>(axes, m_axisName, KxProfile::kCrossSection, m_station);
    }
    if (!receiving) return 0;
    for (PTPROF& point : points) {
        // The code must be set before the point is added, as it decides which horizon the point
        // belongs to.
        point.objInfo = info;
        receiving->AddPoint(point, kSamePoint);
    }
    // Gives up ownership to the plan. The index is negative when the profile was newly made.
    ReplaceProfile(index, receiving.release(), -1, recordUndo);
    return 1;
}
