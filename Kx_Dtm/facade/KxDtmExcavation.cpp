/*
 * Builds a new project whose terrain model joins a slope base, its daylight line and the source
 * terrain around them. BuildExcavation runs the steps in a fixed order: daylight line, points,
 * triangulation, source lines, breaklines. Point numbers differ between the two models, so the
 * later steps find their points again by coordinates through PointNumberAt, and ForceLine then
 * makes each wanted line an edge of the triangulation. A step that fails ends the build with 0.
 */
#include "facade/KxDtmExcavation.h"

#include "api/KxCoorFacade.h"
#include "api/KxProject.h"
#include "facade/KxDtmFacade.h"
#include "files/KxFileName.h"
#include "model/KxDtmBase.h"
#include "model/KxDtmSlopeTexts.h"
#include "platform/KxStringTable.h"
#include "points/KxPointArray.h"
#include "utilities/KxFeedback.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

namespace kxdtmexcavation
{
const QString kModule = QStringLiteral("Dtm");
constexpr std::int64_t kBreakline = 2;
constexpr std::uint32_t kModelValidity = 0x87;
// This user slot holds 1 for points of the slope base and 0 for the others while neighbouring
// points are being thinned out.
constexpr int kPrioritySlot = 3;

/// 0 on the ring (within tol), 1 outside, 2 inside the closed ring of coordinates.
int RingSide(const std::vector<double>& xs, const std::vector<double>& ys, double x, double y, double tol)
{
    // Every edge is first tested for distance, so a point near the ring returns 0 before the
    // crossing count matters. The ring must repeat its first point at the end, because no closing
    // edge is added here.
    bool inside = false;
    for (std::size_t i = 1; i < xs.size(); ++i) {
        const double ax = xs[i - 1], ay = ys[i - 1], bx = xs[i], by = ys[i];
        const double ex = bx - ax, ey = by - ay, l2 = ex * ex + ey * ey;
        // An edge of zero length is treated as its start point, which avoids dividing by zero.
        const double t = l2 > 0.0 ? std::clamp(((x - ax) * ex + (y - ay) * ey) / l2, 0.0, 1.0) : 0.0;
        if (std::hypot(ax + t * ex - x, ay + t * ey - y) <= tol)
            return 0;
        // Counts the edges crossed to the right of the point. In the square from (0,0) to (4,4)
        // the point (1,2) crosses only the edge at x = 4, so it is inside. The paired comparisons
        // skip horizontal edges, so ey is never 0 in the division.
        if ((ay > y) != (by > y) && x < ax + (y - ay) * ex / ey)
            inside = !inside;
    }
    return inside ? 2 : 1;
}

/// Unlocks the new project's view, marks it modified and refreshes it on every way out.
class ExcavationViewLock
{
public:
    explicit ExcavationViewLock(KxProject& project) : m_project(project) { m_project.LockView(1); }
    ExcavationViewLock(const ExcavationViewLock&) = delete;
    ExcavationViewLock& operator=(const ExcavationViewLock&) = delete;
    // The view is unlocked before the refresh. This also runs when a later step fails, so the view
    // does not stay locked.
    ~ExcavationViewLock()
    {
        m_project.LockView(0);
        m_project.SetModified(1, nullptr, 0);
        m_project.RefreshView(0);
    }

private:
    KxProject& m_project;
};
} // namespace kxdtmexcavation

KxDtmExcavation::KxDtmExcavation(KxDtmFacade& source, KxFeedback& feedback) : m_source(source), m_feedback(feedback)
{
}

// Turns the zero-based index into a one-based number, so that -1 becomes 0, which the callers read
// as no point here.
std::int64_t KxDtmExcavation::PointNumberAt(KxDtmFacade& model, double x, double y)
{
    return model.GetDtmBase()->GetNearestPoint(x, y, 0.001) + 1;
}

int KxDtmExcavation::BuildExcavation(const KxDtmSlopeBase& base, QString& name, tag_OBJINFO info, int mode, int kind,
                                     KxDtmDaylightLine& line)
{
    using namespace kxdtmexcavation;
    KxDtmBase* source = m_source.GetDtmBase();
    KxDtmSlopeSection section(*source, m_feedback);
    // Comes before the project is made, so a base without a daylight line leaves no empty project
    // behind.
    if (!section.GetSlopeSection(base, mode, line))
        return 0;
    KxProject* project = KxProject::MakeEmptyProject();
    // The project has to start without points, because Triangulate later takes every point in it.
    if (!project || !project->GetPointArray() || project->GetPointArray()->GetCount() > 0)
        return 0;
    auto* model = dynamic_cast<KxDtmFacade*>(project->MakeFacade(KxCoorFacadeKind::Dtm));
    if (!model || !model->GetDtmBase())
        return 0;
    KxPointArray& target = *project->GetPointArray();
    // Declared after the checks, so the returns above do not touch the view and all those below
    // release it.
    const ExcavationViewLock lock(*project);
    target.DtmSubset().SetRound(1);
    if (!AddPoints(base, line, name, info, target) || !Triangulate(*model, target))
        return 0;
    const QStringList names = kxw::LoadString(kxdtmslope::kKindNames).split(QLatin1Char('|'));
    // The loaded text holds the names separated by "|": pit first, deposit second, any other kind
    // third. A missing part yields an empty name.
    project->SetNameExt(names.value(kind == kPit ? 0 : kind == kDeposit ? 1 : 2), 1, 0);
    int bordersCut = 0, holesCut = 0;
    if (!CarryLines(*model, line, &bordersCut, &holesCut) || !AddBreaklines(base, *model, line))
        return 0;
    // When a border was cut, the user is told and all borders are removed from the new model; cut
    // holes only lead to a message.
    if (bordersCut) {
        m_feedback.Ask(kModule, kxdtmslope::kHelpSlope, kxdtmslope::kPictureWarning, 0, kxdtmslope::kBordersCut);
        model->RemoveAllBorders(0, 0);
    }
    if (holesCut)
        m_feedback.Ask(kModule, kxdtmslope::kHelpSlope, kxdtmslope::kPictureWarning, 0, kxdtmslope::kHolesCut);
    model->SetModified(1);
    return 1;
}

// Adds base points, daylight points and source points, in that order. The name is advanced in the
// caller's variable, so after the call it holds the name following the last one used.
bool KxDtmExcavation::AddPoints(const KxDtmSlopeBase& base, const KxDtmDaylightLine& line, QString& name,
                                const tag_OBJINFO& info, KxPointArray& target)
{
    using namespace kxdtmexcavation;
    const std::size_t n = base.points.size();
    const bool closed = n > 2 && base.points.front() == base.points.back();
    const KxPointArray& store = *m_source.GetDtmBase()->GetPointArray();
    std::uint64_t userSlots[6] = {};
    // A closed base and its daylight line repeat their first point at the end: each point is taken once.
    userSlots[kPrioritySlot] = 1;
    // For a closed base 1-2-3-1 this adds 2, 3 and 1. The daylight loop below drops the last point
    // instead.
    for (std::size_t i = closed ? 1 : 0; i < n; ++i) {
        char16_t own[17] = {};
        std::uint32_t validity = 0;
        double x = 0, y = 0, z = 0;
        tag_OBJINFO type{};
        store.GetPoint(base.points[i], own, &validity, &x, &y, &z, &type);
        if (target.AddPoint(own, kModelValidity, x, y, z, &type, userSlots, -1, nullptr, 1) < 0)
            return false;
    }
    userSlots[kPrioritySlot] = 0;
    const std::size_t daylight = closed ? line.x.size() - 1 : line.x.size();
    for (std::size_t i = 0; i < daylight; ++i) {
        // Point names hold at most 16 characters, matching the buffers of 17 with their
        // terminating zero.
        const QString cut = name.left(16);
        if (target.AddPoint(cut.toStdU16String().c_str(), kModelValidity, line.x[i], line.y[i], line.z[i], &info,
                            userSlots, -1, nullptr, 1) < 0)
            return false;
        IncrementName(name);
    }
    KxDtmBase* source = m_source.GetDtmBase();
    const std::int64_t count = source->GetPointCount(0);
    std::vector<std::int64_t> classes(static_cast<std::size_t>(count));
    // Only source points classed as -1 against the daylight ring are copied, in keeping with
    // CarryLines, which takes over only line pieces outside it.
    source->GetAllPosToRing(classes, line.x.data(), line.y.data(), static_cast<std::int64_t>(line.x.size()), 0.01);
    for (std::int64_t i = 0; i < count; ++i) {
        if (classes[static_cast<std::size_t>(i)] != -1)
            continue;
        char16_t own[17] = {};
        double x = 0, y = 0, z = 0;
        tag_OBJINFO type{};
        source->GetPoint(i, &x, &y, &z, own, &type);
        if (target.AddPoint(own, kModelValidity, x, y, z, &type, userSlots, -1, nullptr, 1) < 0)
            return false;
    }
    return true;
}

bool KxDtmExcavation::Triangulate(KxDtmFacade& model, KxPointArray& target)
{
    using namespace kxdtmexcavation;
    // The slot has done its work once neighbours are removed, so it is cleared for all points. The
    // count is read afterwards because the removal can lower it.
    target.DtmSubset().RemoveNeighborPoints(0.001, kPrioritySlot, m_feedback, 0.0, 100.0);
    target.SetUserSlot(0, kPrioritySlot);
    const std::int64_t all = target.GetCount();
    const std::int64_t selected = model.SelectDtmPoints(0, m_feedback);
    // The index list below runs from 0 to all - 1 and so needs every point selected; if some are
    // left out, the user learns how many and the build stops.
    if (selected < all) {
        m_feedback.Ask(kModule, kxdtmslope::kHelpSlope, kxdtmslope::kPictureWarning, 0, kxdtmslope::kTooClose,
                       all - selected);
        return false;
    }
    if (all <= 2)
        return false;
    std::vector<std::int64_t> indices(static_cast<std::size_t>(all));
    std::iota(indices.begin(), indices.end(), 0);
    return model.Triangulate(indices.data(), all, 0, m_feedback) == 1;
}

bool KxDtmExcavation::ForceLine(KxDtmFacade& model, std::int64_t a, std::int64_t b, std::int64_t info)
{
    // Two ends on the same point need no edge and count as success, while a number of 0, a point
    // not found, is a failure.
    if (a <= 0 || b <= 0 || a == b)
        return a > 0 && a == b;
    KxDtmBase* base = model.GetDtmBase();
    int removed = 0;
    // The lookups and the insertion take the smaller number first. An existing edge is only given
    // its info; a new one is looked up again, so that info is never set on an edge that is not
    // there.
    if (!base->GetLineIndex(std::min(a, b), std::max(a, b)) &&
        !base->TriangulateLine(std::min(a, b), std::max(a, b), nullptr, 0, &removed, m_feedback))
        return false;
    if (!base->GetLineIndex(std::min(a, b), std::max(a, b)))
        return false;
    base->SetLineInfoAt(std::min(a, b), std::max(a, b), info, nullptr);
    return true;
}

bool KxDtmExcavation::CarryLines(KxDtmFacade& model, const KxDtmDaylightLine& line, int* bordersCut, int* holesCut)
{
    using namespace kxdtmexcavation;
    KxDtmBase* source = m_source.GetDtmBase();
    std::int64_t count = 0;
    const std::int64_t* table = source->GetLineTable(&count);
    // Each row has five values; the first two are the one-based end points and the last is the
    // line info passed on to the new edge.
    const std::vector<std::int64_t> rows(table, table + 5 * count);
    for (std::int64_t r = 0; r < count; ++r) {
        const std::int64_t* row = rows.data() + 5 * r;
        double ax = 0, ay = 0, az = 0, bx = 0, by = 0, bz = 0;
        source->GetPoint(row[0] - 1, &ax, &ay, &az, nullptr, nullptr);
        source->GetPoint(row[1] - 1, &bx, &by, &bz, nullptr, nullptr);
        // An end within 0.01 of the ring does not count as outside and stays unmapped; a daylight
        // point at that spot can take its place below.
        const bool outA = RingSide(line.x, line.y, ax, ay, 0.01) == 1;
        const bool outB = RingSide(line.x, line.y, bx, by, 0.01) == 1;
        const std::int64_t pa = outA ? PointNumberAt(model, ax, ay) : 0;
        const std::int64_t pb = outB ? PointNumberAt(model, bx, by) : 0;
        if (!pa && !pb)
            continue;
        // The line's pieces between its mapped ends and the daylight points lying on it.
        std::vector<std::pair<double, std::int64_t>> entries;
        if (pa)
            entries.emplace_back(0.0, pa);
        if (pb)
            entries.emplace_back(1.0, pb);
        const double ex = bx - ax, ey = by - ay, length = std::hypot(ex, ey);
        for (std::size_t i = 0; length > 0.0 && i < line.x.size(); ++i) {
            // t is the position along the line and off the distance from it. On a line from (0,0)
            // to (10,0) the daylight point (4,0) has t = 0.4 and off = 0; if only the first end is
            // outside, the piece from 0 to 0.4 is carried over.
            const double t = ((line.x[i] - ax) * ex + (line.y[i] - ay) * ey) / (length * length);
            const double off = ((line.x[i] - ax) * ey - (line.y[i] - ay) * ex) / length;
            const bool inner = t > 0.0 && t < 1.0;
            // A daylight point exactly at an end is taken only if that end is not mapped yet,
            // which avoids a double entry.
            if (std::fabs(off) >= 1e-5 || !(inner || (t == 0.0 && !pa) || (t == 1.0 && !pb)))
                continue;
            entries.emplace_back(t, PointNumberAt(model, line.x[i], line.y[i]));
            if (inner && (row[4] & 0x18))
                *bordersCut = 1;
            if (inner && (row[4] & 0x24))
                *holesCut = 1;
        }
        std::sort(entries.begin(), entries.end());
        for (std::size_t k = 1; k < entries.size(); ++k) {
            const double t = 0.5 * (entries[k - 1].first + entries[k].first);
            // Sorting has put the entries in order along the line, so the midpoint decides for
            // each piece: on or inside the ring it is dropped.
            if (RingSide(line.x, line.y, ax + t * ex, ay + t * ey, 1e-6) != 1)
                continue;
            if (!ForceLine(model, entries[k - 1].second, entries[k].second, row[4]))
                return false;
        }
    }
    return true;
}

// Forces three groups of edges: the base line, the links from each base point to its daylight
// point, and the daylight line.
bool KxDtmExcavation::AddBreaklines(const KxDtmSlopeBase& base, KxDtmFacade& model, const KxDtmDaylightLine& line)
{
    using namespace kxdtmexcavation;
    const KxPointArray& store = *m_source.GetDtmBase()->GetPointArray();
    std::vector<std::int64_t> ring;
    for (const std::int64_t index : base.points) {
        double x = 0, y = 0, z = 0;
        store.GetPoint(index, &x, &y, &z);
        ring.push_back(PointNumberAt(model, x, y));
    }
    // The path can gain points here, so the link loop below goes through base.points, whose
    // positions match line.vertexPoints.
    model.GetDtmBase()->InsertPointsOnPath(ring, 1e-4);
    for (std::size_t i = 1; i < ring.size(); ++i)
        if (!ForceLine(model, ring[i - 1], ring[i], kBreakline))
            return false;
    const std::size_t start = ring.size() > 2 && base.points.front() == base.points.back() ? 1 : 0;
    for (std::size_t i = start; i < base.points.size(); ++i) {
        double x = 0, y = 0, z = 0;
        store.GetPoint(base.points[i], &x, &y, &z);
        const unsigned at = line.vertexPoints[i];
        if (!ForceLine(model, PointNumberAt(model, x, y), PointNumberAt(model, line.x[at], line.y[at]), kBreakline))
            return false;
    }
    // A closed daylight line repeats its first point, so the last step also closes the ring.
    for (std::size_t i = 1; i < line.x.size(); ++i)
        if (!ForceLine(model, PointNumberAt(model, line.x[i - 1], line.y[i - 1]),
                       PointNumberAt(model, line.x[i], line.y[i]), kBreakline))
            return false;
    return true;
}
