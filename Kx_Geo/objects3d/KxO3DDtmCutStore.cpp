// KxO3DDtmCutStore: reused and new vertex points of terrain cuts, their names and the one undo step that stores them.

#include "objects3d/KxO3DDtmCutStore.h"

#include "api/KxProject.h"
#include "points/KxPointArray.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxLargeMemory.h"
#include "utilities/KxNumbers.h"

#include <QSet>

#include <algorithm>
#include <cmath>

namespace
{
constexpr int kCutStoreNameLength = 16;
constexpr unsigned kCutStorePicture = 1055;
constexpr std::uint32_t kCutStoreFull = 7;
const char* const kCutStoreModule = "O3Ddlgs";
/// How many vertices ahead of the one looked up the cell of a vertex is fetched into the cache.
constexpr std::size_t kCutStoreAhead = 8;
/// A run of at least one vertex per this many project points looks them up through cells of its own.
constexpr std::size_t kCutStoreCellsFrom = 16;

bool CutStoreIsPlaceholder(QChar c)
{
    return c == u'*' || c == u'#';
}
} // namespace

QString KxO3DDtmCutStore::NumberedName(const QString& pattern, std::int64_t n, bool* fits)
{
    QString name = pattern.left(kCutStoreNameLength);
    const auto first = std::find_if(name.begin(), name.end(), CutStoreIsPlaceholder);
    if (fits) *fits = true;
    if (first == name.end()) return name;
    const int ok = SetInt(n, name);
    if (fits) *fits = ok != 0;
    return name;
}

std::int64_t KxO3DDtmCutStore::FoundPoint(const KxPoint3D& vertex) const
{
    // Of points at one place the one at the vertex's height is preferred (a point stored by an earlier run there).
    const std::int64_t found =
        m_projectPoints ? m_projectPoints->Nearest(vertex.x, vertex.y, vertex.z)
                        : m_store.GetNearestPoint(vertex.x, vertex.y, vertex.z, m_position, m_height, false);
    if (found < 0) return -1;
    double x = 0.0, y = 0.0, z = 0.0;
    const std::uint32_t validity = m_store.GetPoint(found, &x, &y, &z);
    if ((validity & kCutStoreFull) != kCutStoreFull || !(std::fabs(z - vertex.z) < m_height)) return -1;
    return found;
}

double KxO3DDtmCutStore::CellSize() const
{
    return std::max(2.0 * m_position, 2e-6);
}

std::int64_t KxO3DDtmCutStore::FoundNewPoint(const Plan& plan, const KxPoint3D& vertex) const
{
    // The circle of the tolerance, a little wider than the rounding of the positions could make it.
    const double reach = m_position * (1.0 + 1e-6) + 1e-12 * (std::fabs(vertex.x) + std::fabs(vertex.y));
    std::int64_t best = -1;
    double bestDistance = m_position;
    m_cells.ForEachNear(vertex.x, vertex.y, reach, [&](std::uint32_t number) {
        // A point of another cell with the same mark is a candidate like any other, so the answer stays the
        // nearest within the tolerance.
        const std::int64_t k = number;
        const KxPoint3D& p = NewPosition(plan, k);
        const double distance = std::hypot(p.x - vertex.x, p.y - vertex.y);
        if (distance > bestDistance || (distance == bestDistance && best >= 0 && k > best)) return;
        if (!(std::fabs(p.z - vertex.z) < m_height)) return;
        best = k;
        bestDistance = distance;
    });
    return best;
}

void KxO3DDtmCutStore::PrefetchCells(const KxPoint3D& vertex, bool shareNew) const
{
    if (m_projectPoints) m_projectPoints->Prefetch(vertex.x, vertex.y);
    if (shareNew) m_cells.Prefetch(vertex.x, vertex.y);
}

const KxPoint3D& KxO3DDtmCutStore::NewPosition(const Plan& plan, std::int64_t k)
{
    return plan.points.empty() ? plan.taskPoints[std::size_t(k)].point : plan.points[std::size_t(k)].point;
}

bool KxO3DDtmCutStore::NameNewPoint(const QString& cut, bool numbered, std::int64_t number, QString& name)
{
    char16_t buffer[kCutStoreNameLength + 1] = {};
    std::copy(cut.utf16(), cut.utf16() + cut.size(), buffer);
    const bool fits = !numbered || SetInt(number, buffer) != 0;
    name = QString(reinterpret_cast<const QChar*>(buffer), cut.size());
    return fits;
}

bool KxO3DDtmCutStore::MakePlan(const std::vector<KxO3DCutGroup>& groups, bool shareNew, Plan& plan)
{
    return MakePlanOf(groups, shareNew, false, plan);
}

bool KxO3DDtmCutStore::MakePlanOf(const std::vector<KxO3DCutGroup>& groups, bool shareNew, bool forStoring,
                                  Plan& plan)
{
    plan = Plan{};
    // Room for a new point per vertex, so that a million of them are not moved while the list grows; the lists of
    // a large run lie on large pages, which their first writes fault in a few steps instead of page by page.
    std::size_t vertexCount = 0;
    for (const KxO3DCutGroup& group : groups)
        for (const KxO3DCutLine& line : group)
            vertexCount += line.vertices.size();
    if (forStoring)
        KxLargeMemory::Reserve(plan.taskPoints, vertexCount);
    else
        KxLargeMemory::Reserve(plan.points, vertexCount);
    std::int64_t made = 0;
    // The project's points as its nearest-point search finds them with the project's tolerances added: through
    // cells made for the run, or for a few vertices among many points by the store's own search, whose index stays
    // for the next run while the store does not change. The cells of the new points have room for one per vertex.
    m_projectPoints.reset();
    if (vertexCount * kCutStoreCellsFrom >= std::size_t(m_store.GetCount()))
        m_projectPoints.emplace(m_store, m_position + m_store.GetNearestTolerance(),
                                m_height + m_store.GetNearestHeightTolerance());
    m_cells.Reset(shareNew ? vertexCount : 0, CellSize());
    for (const KxO3DCutGroup& group : groups) {
        std::int64_t number = 0;
        for (const KxO3DCutLine& line : group) {
            const QString cut = line.pattern.left(kCutStoreNameLength);
            const bool numbered = std::any_of(cut.begin(), cut.end(), CutStoreIsPlaceholder);
            std::vector<std::int64_t>& vertices = plan.vertices.emplace_back();
            vertices.reserve(line.vertices.size());
            for (std::size_t v = 0; v < line.vertices.size(); ++v) {
                const KxPoint3D& vertex = line.vertices[v];
                if (v + kCutStoreAhead < line.vertices.size())
                    PrefetchCells(line.vertices[v + kCutStoreAhead], shareNew);
                if (const std::int64_t found = FoundPoint(vertex); found >= 0) {
                    vertices.push_back(found);
                    continue;
                }
                if (const std::int64_t planned = shareNew ? FoundNewPoint(plan, vertex) : -1; planned >= 0) {
                    vertices.push_back(-(planned + 1));
                    continue;
                }
                QString name;
                const bool fits = NameNewPoint(cut, numbered, ++number, name);
                if (!fits && plan.tooLong.isEmpty()) {
                    plan.tooLong = cut;
                    plan.neededLength = int(cut.size()) + int(QString::number(number).size()) -
                                        int(std::count_if(cut.begin(), cut.end(), CutStoreIsPlaceholder));
                }
                if (forStoring)
                    plan.taskPoints.push_back({std::move(name), vertex, kCutStoreFull, nullptr});
                else
                    plan.points.push_back({std::move(name), vertex});
                if (shareNew) m_cells.Enter(vertex.x, vertex.y, static_cast<std::uint32_t>(made));
                vertices.push_back(-(++made));
            }
        }
    }
    return plan.tooLong.isEmpty();
}

QString KxO3DDtmCutStore::VertexName(const Plan& plan, std::int64_t vertex) const
{
    if (vertex < 0) return plan.points[std::size_t(-vertex - 1)].name;
    char16_t name[kCutStoreNameLength + 1] = {};
    m_store.GetPoint(vertex, name);
    return QString::fromUtf16(name).trimmed();
}

std::int64_t KxO3DDtmCutStore::Store(KxProject& project, const std::vector<KxO3DCutGroup>& groups,
                                     const tag_OBJINFO& info, unsigned helpId, KxFeedback& feedback)
{
    Plan plan;
    if (!MakePlanOf(groups, true, true, plan)) {
        feedback.Ask(QString::fromLatin1(kCutStoreModule), helpId, kCutStorePicture, 0, kNamesTooLong,
                     plan.neededLength, int(plan.tooLong.size()));
        return -1;
    }
    // A pattern whose names the point store refuses ("?", blanks) stops the run before anything changes.
    QSet<QString> checked;
    std::size_t planned = 0;
    for (const KxO3DCutGroup& group : groups)
        for (const KxO3DCutLine& line : group) {
            const std::vector<std::int64_t>& vertices = plan.vertices[planned++];
            const bool makesPoints =
                std::any_of(vertices.begin(), vertices.end(), [](std::int64_t v) { return v < 0; });
            if (!makesPoints || checked.contains(line.pattern)) continue;
            checked.insert(line.pattern);
            if (!KxPointArray::CheckName(NumberedName(line.pattern, 1, nullptr), 1, feedback)) return -1;
        }
    // The plan's new points are the task points themselves, which the look-ups below read.
    std::vector<KxProject::TaskPoint>& points = plan.taskPoints;
    for (KxProject::TaskPoint& p : points)
        p.info = &info;
    project.LockEdit(0);
    project.StartUndoGroup(std::int64_t(points.size() + plan.vertices.size()), 0);
    int mode = 0;
    // A new point is found again by its name at its place (the store may hold the name elsewhere as well).
    std::vector<std::int64_t> indices;
    const std::size_t added = project.AddTaskPointsFound(points, &mode, feedback, indices);
    std::int64_t lines = 0;
    std::size_t at = 0;
    for (const KxO3DCutGroup& group : groups)
        for (const KxO3DCutLine& line : group) {
            const std::vector<std::int64_t>& planned = plan.vertices[at++];
            std::vector<std::int64_t> entries;
            entries.reserve(planned.size());
            for (const std::int64_t v : planned) {
                const std::int64_t index =
                    v >= 0 ? v : (std::size_t(-v - 1) < added ? indices[std::size_t(-v - 1)] : -1);
                if (index >= 0) entries.push_back(index);
            }
            if (project.AddNamedTaskPolyline(line.name.left(kCutStoreNameLength), entries.data(),
                                             std::int64_t(entries.size()), info) >= 0)
                ++lines;
        }
    project.CloseUndoGroup();
    return lines;
}
