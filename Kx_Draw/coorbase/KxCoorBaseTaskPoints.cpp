// KxCoorBase: the points that the task dialogs of the upper libraries add or change through the project's face, the
// attributes they write, the definition of the reductions they ask for, the object type they give a new point and
// the batches of a many-point take-over.

#include "coorbase/KxCoorBase.h"

#include "app/KxCoreServices.h"
#include "coorbase/KxCoorUndo.h"
#include "coorbase/KxObjectTypePro.h"
#include "coorbase/KxPointTypeDecision.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxTrace.h"
#include "points/KxPointArray.h"
#include "utilities/KxFeedback.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace kxcoortaskpoints
{
/// The store's name buffer of a task's point name: right-aligned in 16 characters, terminated; false for a name
/// that is blank or too long.
bool StoreName(const QString& name, char16_t buffer[KxPointArray::kNameLength + 1])
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty() || trimmed.size() > KxPointArray::kNameLength) return false;
    std::fill(buffer, buffer + KxPointArray::kNameLength, u' ');
    buffer[KxPointArray::kNameLength] = 0;
    const qsizetype start = KxPointArray::kNameLength - trimmed.size();
    std::copy(trimmed.utf16(), trimmed.utf16() + trimmed.size(), buffer + start);
    return true;
}

/// The 16 characters of a name moved to the left (right with `right`), blank-padded, terminated - as the point
/// edits align a name around its check.
void AlignTaskName(char16_t* name, bool right)
{
    const QString trimmed = QString::fromUtf16(name, std::char_traits<char16_t>::length(name)).left(16).trimmed();
    const QString aligned = right ? trimmed.rightJustified(16, u' ') : trimmed.leftJustified(16, u' ');
    std::copy(aligned.utf16(), aligned.utf16() + 16, name);
    name[16] = 0;
}
} // namespace kxcoortaskpoints

std::int64_t KxCoorBase::AddTaskPoint(const QString& name, const KxPoint3D& point, std::uint32_t validity,
                                      const tag_OBJINFO& info, int* mode, KxFeedback& feedback)
{
    char16_t buffer[KxPointArray::kNameLength + 1];
    if (!kxcoortaskpoints::StoreName(name, buffer)) return -1;
    // A running task holds the edit lock; the new point is the task's own edit.
    const int locked = LockEdit(0);
    const std::int64_t index = AddNewPoint(buffer, point.x, point.y, point.z, validity, info, 1, mode, 0, feedback);
    LockEdit(locked);
    return index;
}

std::size_t KxCoorBase::AddTaskPoints(const std::vector<TaskPoint>& points, int* mode, KxFeedback& feedback)
{
    const int locked = LockEdit(0);
    std::size_t added = 0;
    char16_t buffer[KxPointArray::kNameLength + 1];
    for (; added < points.size(); ++added) {
        const TaskPoint& p = points[added];
        if (!kxcoortaskpoints::StoreName(p.name, buffer)) break;
        const tag_OBJINFO info = p.info ? *p.info : tag_OBJINFO();
        if (AddNewPoint(buffer, p.point.x, p.point.y, p.point.z, p.validity, info, 1, mode, 0, feedback) < 0) break;
    }
    LockEdit(locked);
    return added;
}

int KxCoorBase::SetTaskPointHeight(std::int64_t index, double height, KxFeedback& feedback)
{
    if (index < 0 || index >= GetPointCount()) return 0;
    const KxPoint3D p = GetPoint3D(index);
    return SetTaskPointCoordinates(index, KxPoint3D(p.x, p.y, height), GetPointValidity(index) | KxPointArray::kHeight,
                                   feedback);
}

int KxCoorBase::SetTaskPointCoordinates(std::int64_t index, const KxPoint3D& point, std::uint32_t validity,
                                        KxFeedback& feedback)
{
    KxPointArray* store = GetPointArray();
    if (index < 0 || index >= GetPointCount()) return 0;
    const bool position = (validity & KxPointArray::kPosition) == KxPointArray::kPosition;
    if ((position && !(std::isfinite(point.x) && std::isfinite(point.y))) ||
        ((validity & KxPointArray::kHeight) && !std::isfinite(point.z)))
        return 0;
    auto item = std::make_unique<tagPTITEM>();
    if (!store->GetPoint(index, item.get())) return 0;
    if (position) {
        item->x = point.x;
        item->y = point.y;
    }
    if (validity & KxPointArray::kHeight) item->z = point.z;
    item->validity = validity;
    // A running task holds the edit lock; the change is the task's own edit.
    const int locked = LockEdit(0);
    std::int64_t result = -1;
    ReplacePoint(index, std::move(item), -1, 1, nullptr, nullptr, &result, feedback);
    LockEdit(locked);
    return result == index ? 1 : 0;
}

int KxCoorBase::SetTaskPointAttribute(std::int64_t index, int position, const QString& value)
{
    if (index < 0 || index >= GetPointCount() || position < 0 || position >= KxObjectTypes::GetMaxAtt()) return 0;
    // The exchange leaves the old value in the text, which the record keeps: undo and redo swap them again.
    QString text = value;
    const int locked = LockEdit(0);
    ExchangeAttribute(index, position + 1, text);
    if (KxCoorUndo* memory = GetUndo())
        memory->SaveRecord(static_cast<std::uint64_t>(index), position + 1, 0, new QString(text), kCoorUndoAttribute);
    LockEdit(locked);
    return 1;
}

int KxCoorBase::QueryReductions(const QPoint* position, KxFeedback& feedback)
{
    // The definition sheet with the pages of the system and its reductions (7), opened on the reductions (4).
    return QueryDatum(QString(), position, 7, 4, feedback);
}

int KxCoorBase::QueryPointType(const QString& name, tag_OBJINFO& info, KxFeedback& feedback)
{
    KxObjectTypes* table = KxCoreServices::Get().GetObjectTypes();
    if (!table) return 0;
    // The project's types are those of its presentation table, which has an entry for the type of every point and
    // line; the default type comes first, as a new point has it, and the point's own type is offered in any case.
    KxObjectType* defaultType = table->GetDefObjectType(1);
    if (!defaultType) return 0;
    KxObjectType* current = info.pObjType ? info.pObjType : defaultType;
    std::vector<KxObjectType*> types;
    const auto add = [&types](KxObjectType* type) {
        if (type && std::find(types.begin(), types.end(), type) == types.end()) types.push_back(type);
    };
    for (const KxObjectTypePro* entry : m_ObjTypes)
        if (entry->GetObjectType() != defaultType) add(entry->GetObjectType());
    if (current != defaultType) add(current);
    std::sort(types.begin(), types.end(), [table](const KxObjectType* a, const KxObjectType* b) {
        return table->CompareKeys(a->GetCode(), b->GetCode()) < 0;
    });
    types.insert(types.begin(), defaultType);
    KxPointTypeDecision decision(name.trimmed());
    for (std::size_t i = 0; i < types.size(); ++i) {
        decision.rows.push_back({types[i]->GetCode(), types[i]->GetDescription()});
        if (types[i] == current) decision.row = int(i);
    }
    decision.attributes = info.attributes;
    if (!feedback.Decide(decision) || decision.row < 0 || decision.row >= int(types.size())) return 0;
    info.pObjType = types[std::size_t(decision.row)];
    info.attributes = decision.attributes;
    return 1;
}

// ---- Many points of a take-over, their names looked up by the task ----------------------------------------
// A point whose name neither the project nor an earlier point of the batch holds is appended as AddNewPoint appends
// it - the same checks, object type, store entry, polylines, geodetic part, undo record and active point - without
// the look-ups that only matter for a name that is held: the equal-name decision, the point to merge into, the
// namesakes to record and the search for the point afterwards. Every other point goes through AddNewPoint.

std::size_t KxCoorBase::AddLookedUpTaskPoints(const std::vector<TaskPoint>& points, const std::vector<bool>& fresh,
                                              int* mode, KxFeedback& feedback)
{
    using namespace kxcoortaskpoints;
    KxPointArray* store = GetPointArray();
    // AddNewPoint's path for a name nobody holds: no equal-name decision and nothing to merge into; the point is
    // inserted at the end with its record in a group of its own, as ReplacePoint records it.
    const auto appendFresh = [&](char16_t* name, const TaskPoint& p) -> std::int64_t {
        double x = p.point.x, y = p.point.y, z = p.point.z;
        AlignTaskName(name, false);
        if (!CheckPoint(name, &x, &y, &z, p.validity, 1, feedback)) return -1;
        AlignTaskName(name, true);
        tagPTITEM item;
        std::copy(name, name + KxPointArray::kNameLength, item.name);
        item.info = p.info ? *p.info : tag_OBJINFO();
        const int entry = static_cast<int>(GetObjTypeIndex(&item.info));
        if (entry >= 0) SetObjTypeVisibility(entry, 1);
        item.userSlots[0] = static_cast<std::uint64_t>(static_cast<std::int64_t>(entry));
        item.x = x;
        item.y = y;
        item.z = z;
        item.validity = p.validity;
        LockView(1);
        KxCoorUndo* memory = GetUndo();
        if (memory) memory->StartGroup(0, 0);
        const std::int64_t position = store->GetCount();
        kxw::Trace(QStringLiteral("CoorBase.ReplacePoint: 1-NewPos=%Id NewPoint->Valid=%d"), position, item.validity);
        const std::int64_t added = store->AddPoint(&item, position, mode, memory ? 0 : 1);
        if (added >= 0) {
            m_nSelPoints += item.userSlots[1] ? 1 : 0;
            PointChangedInLines(added, 1, false, feedback);
            PointChangedInGeo(added, 1, false, feedback);
            if (memory) memory->SaveRecord(static_cast<std::uint64_t>(added), -1, added, nullptr, kCoorUndoPoint);
        }
        if (memory) memory->CloseGroup();
        LockView(0);
        if (added < 0) return -1;
        if (m_bWatch) m_nWatched = KxCoorBase::kWatchPoints;
        if (mode && *mode % 10 == 4) return -1;
        return ActivatePoint(added);
    };
    if (!store) return 0;
    const int locked = LockEdit(0);
    std::size_t added = 0;
    char16_t buffer[KxPointArray::kNameLength + 1];
    for (; added < points.size(); ++added) {
        const TaskPoint& p = points[added];
        if (!StoreName(p.name, buffer)) break;
        const bool isFresh = added < fresh.size() && fresh[added];
        const std::int64_t index = isFresh ? appendFresh(buffer, p)
                                           : AddNewPoint(buffer, p.point.x, p.point.y, p.point.z, p.validity,
                                                         p.info ? *p.info : tag_OBJINFO(), 1, mode, 0, feedback);
        if (index < 0) break;
    }
    LockEdit(locked);
    return added;
}
