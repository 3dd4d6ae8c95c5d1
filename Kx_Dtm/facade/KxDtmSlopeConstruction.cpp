/*
 * Computes the daylight line of a base, writes it into a project as points and polylines, and for
 * a new project also builds the terrain model between the two lines. BuildSlopeSection drives the
 * steps in a fixed order: TakeBase yields the project indices of the base, TakeDaylight those of
 * the daylight points and the pairs joining both, AddPolylines draws from these, and BuildModel
 * triangulates. The first failure ends the chain without taking back what was written. Two scope
 * guards restore the view or edit state on every way out.
 */
#include "facade/KxDtmSlopeConstruction.h"

#include "api/KxCoorFacade.h"
#include "api/KxProject.h"
#include "facade/KxDtmFacade.h"
#include "files/KxFileName.h"
#include "geometry/KxPoint3D.h"
#include "model/KxDtmBase.h"
#include "model/KxDtmSlopeTexts.h"
#include "platform/KxStringTable.h"
#include "points/KxPointArray.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <QStringList>

#include <cmath>
#include <numeric>

namespace kxdtmslopeconstruction
{
constexpr std::uint32_t kDaylightValidity = 7;
constexpr unsigned kBorderKind = 0;
constexpr unsigned kBreaklineKind = 2;

/// Whether (x, y) lies inside the closed polygon of the project points.
bool SlopeInsidePolygon(KxProject& project, const std::vector<std::int64_t>& ring, double x, double y)
{
    // Counts the edges crossed by a ray towards larger x; an odd number means inside. The ring
    // must repeat its first point at the end, or the closing edge is not tested. For the square
    // (0,0), (10,0), (10,10), (0,10), (0,0) and the point (5,5) only the edge at x = 10 toggles,
    // so the point is inside.
    bool inside = false;
    for (std::size_t i = 1; i < ring.size(); ++i) {
        const KxPoint3D a = project.GetPoint3D(ring[i - 1]);
        const KxPoint3D b = project.GetPoint3D(ring[i]);
        // The two height tests differ only when the edge spans y, which skips level edges and so
        // keeps the divisor from being zero.
        if ((a.y > y) != (b.y > y) && x < a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y))
            inside = !inside;
    }
    return inside;
}

/// The new project's view locked while it is built, then shown modified.
class SlopeViewLock
{
public:
    explicit SlopeViewLock(KxProject* project) : m_project(project)
    {
        if (m_project)
            m_project->LockView(1);
    }
    SlopeViewLock(const SlopeViewLock&) = delete;
    SlopeViewLock& operator=(const SlopeViewLock&) = delete;
    ~SlopeViewLock()
    {
        if (!m_project)
            return;
        m_project->LockView(0);
        m_project->SetModified(1, nullptr, 0);
        m_project->RefreshView(0);
    }

private:
    KxProject* m_project;
};

/// Edits of the current project unlocked and gathered in one undo group while the construction is written.
class SlopeUndoStep
{
public:
    /// size: the number of changes expected.
    SlopeUndoStep(KxProject* project, std::int64_t size) : m_project(project)
    {
        // A null project makes the guard idle, and IsOpen then answers true; a new project is
        // built that way.
        if (!m_project)
            return;
        m_locked = m_project->LockEdit(0);
        m_open = m_project->StartUndoGroup(size, 0) != 0;
    }
    /// False when the project refused the undo group (the user declined to go on).
    bool IsOpen() const { return !m_project || m_open; }
    SlopeUndoStep(const SlopeUndoStep&) = delete;
    SlopeUndoStep& operator=(const SlopeUndoStep&) = delete;
    ~SlopeUndoStep()
    {
        if (!m_project)
            return;
        // The group is closed first, while edits are still unlocked; then the state returned by
        // LockEdit is put back.
        if (m_open)
            m_project->CloseUndoGroup();
        m_project->LockEdit(m_locked);
    }

private:
    KxProject* m_project;
    int m_locked = 0;
    bool m_open = false;
};
} // namespace kxdtmslopeconstruction

KxDtmSlopeConstruction::KxDtmSlopeConstruction(KxDtmFacade& source, KxFeedback& feedback)
    : m_source(source), m_feedback(feedback)
{
}

QString KxDtmSlopeConstruction::Label(int position, std::int64_t number)
{
    // Positions in the string: 0 project name, 1 daylight line, 2 base, 3 slope line. A position
    // past its end gives an empty label.
    QString label = kxw::LoadString(kxdtmslope::kSectionLabels).split(QLatin1Char('|')).value(position);
    SetInt(number, label);
    return label;
}

int KxDtmSlopeConstruction::BuildSlopeSection(const KxDtmSlopeBase& base, int newProject, QString& name,
                                              tag_OBJINFO info, int mode, KxDtmDaylightLine& line)
{
    using namespace kxdtmslopeconstruction;
    KxDtmSlopeSection section(*m_source.GetDtmBase(), m_feedback);
    if (!section.GetSlopeSection(base, mode, line))
        return 0;
    // 1e100 marks a daylight point that was not found; a line needs at least two real ones.
    const auto found = std::count_if(line.x.begin(), line.x.end(), [](double x) { return x != 1e100; });
    if (found <= 1) {
        m_feedback.Ask(QStringLiteral("Dtm"), kxdtmslope::kHelpSlope, kxdtmslope::kPictureWarning, 0,
                       kxdtmslope::kNoDaylight);
        return 0;
    }
    KxProject* target = newProject ? KxProject::MakeEmptyProject() : m_source.GetProject();
    // BuildModel triangulates every point of the new project, so it has to start empty.
    if (!target || (newProject && target->GetPointCount() > 0))
        return 0;
    const SlopeViewLock view(newProject ? target : nullptr);
    // Allows for one new point and one slope line per daylight point plus the daylight line: 5
    // points give 11 changes.
    const SlopeUndoStep step(newProject ? nullptr : target, 2 * static_cast<std::int64_t>(line.x.size()) + 1);
    if (!step.IsOpen())
        return 0;
    std::vector<std::int64_t> basePoints, daylight;
    std::vector<std::pair<std::int64_t, std::int64_t>> pairs;
    if (!TakeBase(base, *target, newProject != 0, basePoints) ||
        !TakeDaylight(base, line, *target, basePoints, name, info, daylight, pairs) ||
        !AddPolylines(*target, newProject != 0, basePoints, daylight, pairs))
        return 0;
    if (!newProject)
        return 1;
    target->SetNameExt(Label(0, 0), 1, 0);
    const bool closed = base.points.size() > 2 && base.points.front() == base.points.back();
    return BuildModel(*target, closed, basePoints, daylight, pairs) ? 1 : 0;
}

bool KxDtmSlopeConstruction::TakeBase(const KxDtmSlopeBase& base, KxProject& target, bool copy,
                                      std::vector<std::int64_t>& points)
{
    const std::size_t n = base.points.size();
    const bool closed = n > 2 && base.points.front() == base.points.back();
    // The base already holds indices of the source's project, which is the target here.
    if (!copy) {
        points = base.points;
        return true;
    }
    const KxPointArray& store = *m_source.GetDtmBase()->GetPointArray();
    // The repeated end of a closed base is not copied; the index of the first copy is appended
    // instead, so 4, 7, 9, 4 makes three new points and four entries.
    for (std::size_t i = 0; i < (closed ? n - 1 : n); ++i) {
        char16_t own[17] = {};
        std::uint32_t validity = 0;
        double x = 0, y = 0, z = 0;
        tag_OBJINFO type{};
        store.GetPoint(base.points[i], own, &validity, &x, &y, &z, &type);
        int decision = 0;
        const std::int64_t index = target.AddTaskPoint(QString::fromUtf16(own).trimmed(), KxPoint3D(x, y, z), validity,
                                                       type, &decision, m_feedback);
        if (index < 0)
            return false;
        points.push_back(index);
    }
    if (closed)
        points.push_back(points.front());
    return true;
}

bool KxDtmSlopeConstruction::TakeDaylight(const KxDtmSlopeBase& base, const KxDtmDaylightLine& line,
                                          KxProject& target, const std::vector<std::int64_t>& basePoints,
                                          QString& name, const tag_OBJINFO& info, std::vector<std::int64_t>& points,
                                          std::vector<std::pair<std::int64_t, std::int64_t>>& pairs)
{
    using namespace kxdtmslopeconstruction;
    // Keeps the project index by position in the line, with -1 for points not found; the list
    // points drops those and so loses the positions.
    std::vector<std::int64_t> ofPoint(line.x.size(), -1);
    for (std::size_t i = 0; i < line.x.size(); ++i) {
        if (line.x[i] == 1e100)
            continue;
        const KxPoint3D p(line.x[i], line.y[i], line.z[i]);
        std::int64_t index = -1;
        // The count is read afresh in each pass, so a point added for an earlier daylight point is
        // found too and coincident points share one index. The cost is up to one scan of the
        // project per daylight point.
        for (std::int64_t k = 0; k < target.GetPointCount() && index < 0; ++k) {
            const KxPoint3D q = target.GetPoint3D(k);
            if (std::hypot(q.x - p.x, q.y - p.y, q.z - p.z) < 1e-5)
                index = k;
        }
        if (index < 0) {
            int decision = 0;
            index = target.AddTaskPoint(name.left(16), p, kDaylightValidity, info, &decision, m_feedback);
            if (index < 0)
                return false;
            // Raised only after a point was made, so reused points use up no name.
            IncrementName(name);
        }
        ofPoint[i] = index;
        points.push_back(index);
    }
    const std::size_t n = base.points.size();
    const bool closed = n > 2 && base.points.front() == base.points.back();
    // The closing vertex of a closed base is left out, since it would repeat the first slope line.
    // vertexPoints[v] is a position in the daylight line: with value 3 for v = 1, basePoints[1] is
    // joined to ofPoint[3].
    for (std::size_t v = 0; v < (closed ? n - 1 : n) && v < line.vertexPoints.size(); ++v) {
        const std::int64_t own = ofPoint[line.vertexPoints[v]];
        if (own >= 0)
            pairs.emplace_back(basePoints[v], own);
    }
    return true;
}

bool KxDtmSlopeConstruction::AddPolylines(KxProject& target, bool withBase, const std::vector<std::int64_t>& basePoints,
                                          const std::vector<std::int64_t>& daylight,
                                          const std::vector<std::pair<std::int64_t, std::int64_t>>& pairs)
{
    if (withBase && target.AddPolyline(Label(2, 1), basePoints.data(), static_cast<std::int64_t>(basePoints.size())) < 0)
        return false;
    if (target.AddPolyline(Label(1, 1), daylight.data(), static_cast<std::int64_t>(daylight.size())) < 0)
        return false;
    for (std::size_t k = 0; k < pairs.size(); ++k) {
        const std::int64_t ends[2] = {pairs[k].first, pairs[k].second};
        if (target.AddPolyline(Label(3, static_cast<std::int64_t>(k)), ends, 2) < 0)
            return false;
    }
    return true;
}

bool KxDtmSlopeConstruction::BuildModel(KxProject& target, bool closed, const std::vector<std::int64_t>& basePoints,
                                        const std::vector<std::int64_t>& daylight,
                                        const std::vector<std::pair<std::int64_t, std::int64_t>>& pairs)
{
    using namespace kxdtmslopeconstruction;
    auto* model = dynamic_cast<KxDtmFacade*>(target.MakeFacade(KxCoorFacadeKind::Dtm));
    if (!model || !model->GetDtmBase())
        return false;
    const std::int64_t count = target.GetPointCount();
    if (model->SelectDtmPoints(0, m_feedback) <= 2)
        return false;
    std::vector<std::int64_t> all(static_cast<std::size_t>(count));
    std::iota(all.begin(), all.end(), 0);
    if (!model->Triangulate(all.data(), count, 0, m_feedback))
        return false;
    model->RemoveAllBorders(0, 0);
    KxDtmBase& dtm = *model->GetDtmBase();
    // Model points need not stand in the project's order, so each project point is looked up by
    // its plan position; + 1 turns the index into a point number from 1.
    const auto numbers = [&](const std::vector<std::int64_t>& indices) {
        std::vector<std::int64_t> out;
        for (const std::int64_t index : indices) {
            const KxPoint3D p = target.GetPoint3D(index);
            out.push_back(dtm.GetNearestPoint(p.x, p.y, 1e-6) + 1);
        }
        return out;
    };
    const auto force = [&](std::vector<std::int64_t> ring, unsigned kind) {
        const auto size = static_cast<std::int64_t>(ring.size());
        return model->TriangulatePolyline(ring.data(), size, m_feedback, 0.0, 100.0, 0) == 1 &&
               model->SetPolylineInfo(ring.data(), size, kind, m_feedback, 0) == 1;
    };
    std::vector<std::int64_t> baseRing = numbers(basePoints);
    dtm.InsertPointsOnPath(baseRing, 1e-5);
    for (const auto& [from, to] : pairs)
        if (!force(numbers({from, to}), kBreaklineKind))
            return false;
    std::vector<std::int64_t> outer;
    if (closed) {
        const KxPoint3D first = target.GetPoint3D(daylight.front());
        // The first daylight point decides for the whole line. If it lies outside, the daylight
        // line becomes the border and the base an inner breakline; if inside, the roles swap. For
        // a base square from 0 to 10, the point (15,5) toggles no edge, so the daylight line is
        // the border.
        const bool outside = !SlopeInsidePolygon(target, basePoints, first.x, first.y);
        std::vector<std::int64_t> dayRing = numbers(daylight);
        if (dayRing.front() != dayRing.back())
            dayRing.push_back(dayRing.front());
        if (!force(outside ? baseRing : dayRing, kBreaklineKind))
            return false;
        outer = outside ? dayRing : baseRing;
    } else {
        outer = baseRing;
        const std::vector<std::int64_t> dayRing = numbers(daylight);
        // The daylight line is appended backwards so that the ring returns to its start: base 1,
        // 2, 3 and daylight 4, 5, 6 give 1, 2, 3, 6, 5, 4, 1. Appended forwards, lines running the
        // same way would make the ring cross itself.
        outer.insert(outer.end(), dayRing.rbegin(), dayRing.rend());
        outer.push_back(outer.front());
    }
    if (!force(outer, kBorderKind))
        return false;
    return model->HideAreaOfPolyline(outer.data(), static_cast<std::int64_t>(outer.size()), 0, 0, m_feedback, 0) == 1;
}
