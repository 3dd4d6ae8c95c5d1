/*
 * Finds where a cut edge meets a cross section in plan and puts trimmed sections into one or more
 * projects. TraceOf or LineOf supplies the edge as plan vertices, FindCut turns them into a cut
 * offset, and KeptSegment gives the plan piece that such an offset leaves. Apply looks the section
 * up again by alignment name and station for every record and project, so no collection index has
 * to stay valid between the search and the change.
 */
#include "profile/KxProfTrim.h"

#include "api/KxProfile.h"
#include "api/KxProject.h"
#include "axis/KxAxis.h"
#include "profile/KxProfilesFacade.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace kxproftrim
{
// Start value of the nearest-offset search in FindCut; a crossing must lie below it in absolute
// offset to be taken.
constexpr double kNoOffset = 1e10;
constexpr double kParallel = 1e-12;
KxProfTrim::Starter g_trimStarter = nullptr;

KxProfilesFacade* ProfilesOf(const KxProject* project)
{
    return project ? dynamic_cast<KxProfilesFacade*>(project->GetFacade(KxCoorFacadeKind::Profiles)) : nullptr;
}

/// The crossing of the (unbounded) line through a and b with the segment c-d; false when they do not meet.
bool Cross(const KxPoint& a, const KxPoint& b, const KxPoint& c, const KxPoint& d, KxPoint& crossing)
{
    const double rx = b.x - a.x, ry = b.y - a.y;
    const double sx = d.x - c.x, sy = d.y - c.y;
    const double denominator = rx * sy - ry * sx;
    // The denominator is the cross product of both directions, so parallel lines and zero-length
    // pieces end here before the division.
    if (std::fabs(denominator) < kParallel) return false;
    // u is the position along c-d, 0 at c and 1 at d. With a (0,0), b (10,0), c (4,-1), d (4,3)
    // the denominator is 40 and u = 10 / 40 = 0.25, giving the crossing (4,0).
    const double u = ((c.x - a.x) * ry - (c.y - a.y) * rx) / denominator;
    if (u < 0.0 || u > 1.0) return false;
    crossing = KxPoint(c.x + u * sx, c.y + u * sy);
    return true;
}

// Keeps the list free of duplicates and in order of first appearance, because Apply opens one undo
// group and saves one lock value per entry.
void Bracket(KxProject* project, std::vector<KxProject*>& projects)
{
    if (std::find(projects.begin(), projects.end(), project) == projects.end()) projects.push_back(project);
}
} // namespace kxproftrim

std::vector<KxPoint> KxProfTrim::TraceOf(KxProfile& profile)
{
    double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;
    if (!profile.GetPosition(x0, y0, 0.0) || !profile.GetPosition(x1, y1, 1.0)) return {};
    return {KxPoint(x0, y0), KxPoint(x1, y1)};
}

std::vector<KxPoint> KxProfTrim::LineOf(const KxProject& project, std::int64_t line)
{
    std::vector<KxPoint> vertices;
    // An index out of range gives an empty edge, which FindCut answers with "not found".
    if (line < 0 || line >= project.GetLineCount(0)) return vertices;
    for (std::int64_t n = 0; n < project.GetLineVertexCount(line); ++n) {
        const KxPoint3D point = project.GetPoint3D(project.GetLineVertex(line, n));
        vertices.emplace_back(point.x, point.y);
    }
    return vertices;
}

KxProfTrim::Cut KxProfTrim::FindCut(KxProfile& profile, const std::vector<KxPoint>& edge)
{
    Cut cut;
    const std::vector<KxPoint> trace = TraceOf(profile);
    const KxAxis* axis = profile.GetAxis();
    if (trace.size() != 2 || edge.size() < 2 || !axis || profile.GetPointCount() < 1) return cut;
    const double station = profile.GetStation();
    const double first = profile.GetPoint(0).offset;
    const double last = profile.GetPoint(profile.GetPointCount() - 1).offset;
    double best = kxproftrim::kNoOffset;
    for (std::size_t i = 1; i < edge.size(); ++i) {
        KxPoint crossing;
        // The trace counts as unbounded here, so an edge passing just outside the section's ends
        // is still met; the offset margin below sets the limit.
        if (!kxproftrim::Cross(trace[0], trace[1], edge[i - 1], edge[i], crossing)) continue;
        double result[2] = {0.0, 0.0};
        if (!axis->GetStation(crossing.x, crossing.y, station - kStationWindow, station + kStationWindow,
                              first - kOffsetMargin, last + kOffsetMargin, result, nullptr))
            continue;
        // result holds the offset in [0] and the station in [1]; both are held against the limits
        // again, the station window excluding its end value.
        if (std::fabs(result[1] - station) >= kStationWindow) continue;
        if (result[0] < first - kOffsetMargin || result[0] > last + kOffsetMargin) continue;
        if (std::fabs(result[0]) >= std::fabs(best)) continue;
        best = result[0];
        cut.found = true;
        cut.offset = result[0];
        cut.point = crossing;
    }
    return cut;
}

bool KxProfTrim::KeptSegment(KxProfile& profile, double offset, KxPoint& from, KxPoint& to)
{
    KxRect box;
    if (!profile.GetMinMaxValues(box) || box.Width() <= 0.0) return false;
    // t is the share of the section's width left of the cut. For a box from -10 to 15, offset 5
    // gives 0.6 and keeps 0 to 0.6, while offset -4 gives 0.24 and keeps 0.24 to 1. It is not
    // clamped, so an offset beyond the ends gives a t outside 0 to 1.
    const double t = (offset - box.left) / box.Width();
    double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;
    if (offset >= 0.0) {
        if (!profile.GetPosition(x0, y0, 0.0) || !profile.GetPosition(x1, y1, t)) return false;
    } else if (!profile.GetPosition(x0, y0, t) || !profile.GetPosition(x1, y1, 1.0)) {
        return false;
    }
    from = KxPoint(x0, y0);
    to = KxPoint(x1, y1);
    return true;
}

std::int64_t KxProfTrim::FindSection(const KxProfilesFacade& profiles, const QString& axisName, double station)
{
    std::int64_t found = -1;
    double nearest = kSameStation;
    for (std::int64_t i = 0; i < profiles.GetCount(); ++i) {
        const KxProfile* profile = profiles.GetProfile(i);
        if (profile->GetType() != KxProfile::kCrossSection || profile->GetAxisName() != axisName) continue;
        const double difference = std::fabs(profile->GetStation() - station);
        // The limit shrinks with each hit, so the nearest section wins and the first of equally
        // near ones stays.
        if (difference >= nearest) continue;
        nearest = difference;
        found = i;
    }
    return found;
}

std::vector<KxProject*> KxProfTrim::ProjectsWith(const std::vector<KxProject*>& open, const QString& axisName,
                                                 double station)
{
    std::vector<KxProject*> projects;
    for (KxProject* project : open) {
        const KxProfilesFacade* profiles = kxproftrim::ProfilesOf(project);
        // Null projects and those without a profile collection drop out here, as ProfilesOf
        // returns null for both.
        if (profiles && FindSection(*profiles, axisName, station) >= 0) projects.push_back(project);
    }
    return projects;
}

int KxProfTrim::Apply(const std::vector<Record>& records)
{
    std::vector<KxProject*> projects;
    for (const Record& record : records)
        for (KxProject* project : record.projects)
            kxproftrim::Bracket(project, projects);
    std::vector<int> locks;
    for (KxProject* project : projects) {
        // locks runs parallel to projects; each value returned here is handed back to the same
        // project after its undo group is closed.
        locks.push_back(project->LockEdit(0));
        project->StartUndoGroup(static_cast<std::int64_t>(records.size()), 0);
    }
    int replaced = 0;
    for (const Record& record : records) {
        for (KxProject* project : record.projects) {
            KxProfilesFacade* profiles = kxproftrim::ProfilesOf(project);
            // Searched afresh for each record, so a second record for the same section works on
            // the result of the first.
            const std::int64_t index = profiles ? FindSection(*profiles, record.axisName, record.station) : -1;
            if (index < 0) continue;
            KxProfile* profile = profiles->GetProfile(index);
            if (profile->GetPointCount() < 2) continue;
            std::unique_ptr<KxProfile> trimmed = profile->Trim(record.offset, -1);
            if (!trimmed) continue;
            profiles->ReplaceProfile(index, std::move(trimmed), -1, 1);
            ++replaced;
        }
    }
    for (std::size_t i = 0; i < projects.size(); ++i) {
        projects[i]->CloseUndoGroup();
        projects[i]->LockEdit(locks[i]);
    }
    return replaced;
}

void KxProfTrim::SetStarter(Starter starter)
{
    kxproftrim::g_trimStarter = starter;
}

KxProfTrim::Starter KxProfTrim::GetStarter()
{
    return kxproftrim::g_trimStarter;
}
