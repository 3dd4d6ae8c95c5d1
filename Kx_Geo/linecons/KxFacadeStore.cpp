/*
 * Reads a project's points into plain records for the facade drop and writes the resulting facade
 * points into a target project. The two steps are linked by the point index alone: name and object
 * information are fetched by it from the source only when storing, so the source's point numbering
 * must not change in between.
 */
#include "linecons/KxFacadeStore.h"

#include "api/KxProject.h"
#include "objects/KxObjectType.h"
#include "points/KxPointArray.h"

namespace kxfacadestore
{
constexpr std::uint32_t kPositionAndHeight = KxPointArray::kPosition | KxPointArray::kHeight;
} // namespace kxfacadestore

std::vector<KxFacadeDrop::Point> KxFacadeStore::PointsOf(const KxProject& project, bool selectedOnly)
{
    std::vector<KxFacadeDrop::Point> points;
    const std::int64_t count = project.GetPointCount();
    points.reserve(static_cast<std::size_t>(count));
    for (std::int64_t i = 0; i < count; ++i) {
        if (selectedOnly && !project.IsSelPoint(i)) continue;
        const KxPoint3D p = project.GetPoint3D(i);
        points.push_back({i, p.x, p.y, p.z, project.GetPointValidity(i)});
    }
    return points;
}

std::size_t KxFacadeStore::Store(const KxProject& source, KxProject& target,
                                 const std::vector<KxFacadeDrop::FacadePoint>& points, KxFeedback& feedback)
{
    // Both exits come before a group is open, so CloseUndoGroup below always has its matching
    // start.
    if (points.empty() || !target.StartUndoGroup(static_cast<std::int64_t>(points.size()), 0)) return 0;
    std::vector<tag_OBJINFO> infos;
    // Each task keeps a pointer to its element of infos. Without the full capacity reserved here,
    // a reallocation in the loop would leave the earlier pointers dangling.
    infos.reserve(points.size());
    std::vector<KxProject::TaskPoint> batch;
    for (const KxFacadeDrop::FacadePoint& p : points) {
        infos.push_back(source.GetPointObjInfo(p.index));
        KxProject::TaskPoint task;
        task.name = source.GetPointName(p.index, 0);
        task.point = KxPoint3D(p.station, p.height, p.offset);
        task.validity = kxfacadestore::kPositionAndHeight;
        task.info = &infos.back();
        batch.push_back(task);
    }
    int mode = 0;
    const std::size_t stored = target.AddTaskPoints(batch, &mode, feedback);
    target.CloseUndoGroup();
    target.RefreshView(6);
    return stored;
}

KxProject* KxFacadeStore::StoreIntoNew(const KxProject& source, const std::vector<KxFacadeDrop::FacadePoint>& points,
                                       KxFeedback& feedback)
{
    if (points.empty()) return nullptr;
    KxProject* target = KxProject::MakeEmptyProject();
    if (!target) return nullptr;
    target->SetNameExt(QStringLiteral("Fassade"), 1, 1);
    // The number stored is not passed on: the new project is returned even when fewer points were
    // added.
    Store(source, *target, points, feedback);
    return target;
}
