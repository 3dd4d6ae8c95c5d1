// KxRect3PointsStore: the points and the closed polyline of a rectangle through three points, in one undo group.

#include "linecons/KxRect3PointsStore.h"

#include "api/KxProject.h"
#include "framework/KxUndoMemory.h"
#include "objects/KxObjectType.h"
#include "points/KxPointArray.h"
#include "points/KxPointCoordTexts.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <algorithm>
#include <limits>

namespace kxrect3pointsstore
{
const QString kModule = QStringLiteral("LineDlg");
constexpr unsigned kWarningPicture = 1085;
constexpr int kNameLength = 16;

/// 0x4 when the text holds a height, else 0.
std::uint32_t HeightValidity(const QString& text)
{
    return KxPointCoordTexts::GetValidity(reinterpret_cast<const char16_t*>(text.utf16()));
}

/// Moves the picked point to the target; false when the project refused it. A point that stays equal within the
/// tolerances is left as it is.
bool MovePoint(KxProject& project, const KxRect3PointsStore::Corner& corner, const KxPoint& target,
               KxFeedback& feedback)
{
    const std::int64_t index = corner.picked;
    if (index < 0 || index >= project.GetPointCount()) return false;
    const KxPoint3D old = project.GetPoint3D(index);
    const std::uint32_t oldValidity = project.GetPointValidity(index);
    const std::uint32_t heightValidity = HeightValidity(corner.heightText);
    // An emptied height text keeps the point's height instead of writing 0 under its height bit.
    const double z = heightValidity ? GetDouble(corner.heightText) : old.z;
    const std::uint32_t validity = heightValidity | oldValidity;
    const bool unchanged = validity == oldValidity &&
                           KxPointArray::IsEqualPos(old.x, old.y, old.z, oldValidity, target.x, target.y, z, validity);
    if (unchanged) return true;
    return project.SetTaskPointCoordinates(index, KxPoint3D(target.x, target.y, z), validity, feedback) == 1;
}

std::int64_t AddPoint(KxProject& project, const KxRect3PointsStore::Corner& corner, const KxPoint& target,
                      const tag_OBJINFO& info, int* mode, KxFeedback& feedback)
{
    const std::uint32_t heightValidity = HeightValidity(corner.heightText);
    const double z = heightValidity ? GetDouble(corner.heightText) : 0.0;
    return project.AddTaskPoint(corner.name.left(kNameLength), KxPoint3D(target.x, target.y, z),
                                heightValidity | KxPointArray::kPosition, info, mode, feedback);
}

bool SharePoint(const std::int64_t points[4])
{
    for (int i = 0; i < 4; ++i)
        for (int k = i + 1; k < 4; ++k)
            if (points[i] == points[k]) return true;
    return false;
}

/// The corner's point: the first of the four whose position equals it, else the nearest one.
std::int64_t PointAtCorner(const KxPoint& corner, const KxPoint targets[4], const std::int64_t points[4])
{
    int nearest = 0;
    double best = std::numeric_limits<double>::max();
    for (int i = 0; i < 4; ++i) {
        if (KxPointArray::IsEqualPos(targets[i].x, targets[i].y, 0, KxPointArray::kPosition, corner.x, corner.y, 0,
                                     KxPointArray::kPosition))
            return points[i];
        if (corner.DistTo(targets[i]) < best) {
            best = corner.DistTo(targets[i]);
            nearest = i;
        }
    }
    return points[nearest];
}

/// Closes the group and undoes what it recorded (nothing recorded: nothing is undone, so that the step before
/// stays).
void UndoGroup(KxProject& project, std::int64_t startPos)
{
    project.CloseUndoGroup();
    KxUndoMemory* memory = project.GetUndoMemory();
    if (!memory || memory->GetPos() <= startPos) return;
    const int locked = project.LockEdit(0);
    memory->Undo();
    project.LockEdit(locked);
}
} // namespace kxrect3pointsstore

KxRect3PointsStore::Stored KxRect3PointsStore::Store(KxProject& project, const Corner corners[4],
                                                     const KxRect3Points::Result& result, const QString& lineName,
                                                     const tag_OBJINFO& info, unsigned helpId, KxFeedback& feedback)
{
    using namespace kxrect3pointsstore;
    Stored stored;
    KxPoint targets[4];
    for (int i = 0; i < 3; ++i)
        targets[i] = KxRect3Points::Target(result, corners[i].typed);
    targets[3] = corners[3].typed;
    if (!project.StartUndoGroup(5, 0)) return stored;
    const KxUndoMemory* memory = project.GetUndoMemory();
    const std::int64_t startPos = memory ? memory->GetPos() : 0;
    // One answer state for the equal-name questions of the run.
    int mode = 0;
    for (int i = 0; i < 4; ++i) {
        const Corner& corner = corners[i];
        if (corner.picked >= 0) {
            if (!MovePoint(project, corner, targets[i], feedback)) break;
            stored.points[i] = corner.picked;
        } else {
            stored.points[i] = AddPoint(project, corner, targets[i], info, &mode, feedback);
            if (stored.points[i] < 0) break;
        }
    }
    if (std::any_of(stored.points, stored.points + 4, [](std::int64_t p) { return p < 0; })) {
        UndoGroup(project, startPos);
        return stored;
    }
    if (SharePoint(stored.points)) {
        feedback.Ask(kModule, helpId, kWarningPicture, 0, kSamePointMessage);
        UndoGroup(project, startPos);
        stored.outcome = Outcome::SamePoint;
        return stored;
    }
    std::int64_t vertices[5];
    for (int k = 0; k < 4; ++k)
        vertices[k] = PointAtCorner(result.corners[k], targets, stored.points);
    vertices[4] = vertices[0];
    stored.line = project.AddNamedTaskPolyline(lineName, vertices, 5, info);
    if (stored.line < 0) {
        UndoGroup(project, startPos);
        return stored;
    }
    project.ActivateLineAt(stored.line);
    project.CloseUndoGroup();
    stored.outcome = Outcome::Stored;
    return stored;
}
