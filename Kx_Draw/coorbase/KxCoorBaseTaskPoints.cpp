// KxCoorBase: the points that the task dialogs of the upper libraries add or change through the project's face, the
// attributes they write, the definition of the reductions they ask for, the object type they give a new point and
// the batches of a many-point take-over.

#include "coorbase/KxCoorBase.h"

#include "app/KxCoreServices.h"
#include "coorbase/KxCoorUndo.h"
#include "coorbase/KxObjectTypePro.h"
#include "api/KxPointTypeDecision.h"
#include "objects/KxObjectTypes.h"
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

std::size_t KxCoorBase::AddLookedUpTaskPoints(const std::vector<TaskPoint>& points, const std::vector<bool>& fresh,
                                              int* mode, KxFeedback& feedback)
{
    if (!GetPointArray()) return 0;
    const int locked = LockEdit(0);
    std::size_t added = 0;
    char16_t buffer[KxPointArray::kNameLength + 1];
    for (; added < points.size(); ++added) {
        const TaskPoint& p = points[added];
        if (!kxcoortaskpoints::StoreName(p.name, buffer)) break;
        const tag_OBJINFO info = p.info ? *p.info : tag_OBJINFO();
        const bool isFresh = added < fresh.size() && fresh[added];
        const std::int64_t index =
            isFresh ? AddFreshPoint(buffer, p.point.x, p.point.y, p.point.z, p.validity, info, mode, feedback)
                    : AddNewPoint(buffer, p.point.x, p.point.y, p.point.z, p.validity, info, 1, mode, 0, feedback);
        if (index < 0) break;
    }
    LockEdit(locked);
    return added;
}
