// KxCoorBase: the points that the task dialogs of the upper libraries add or change through the project's face, the
// attributes they write, the definition of the reductions they ask for, the object type they give a new point and
// the batches of a many-point take-over.

#include "coorbase/KxCoorBase.h"

#include "app/KxCoreServices.h"
#include "coorbase/KxCoorUndo.h"
#include "coorbase/KxObjectTypePro.h"
#include "api/KxPointTypeDecision.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxTrace.h"
#include "points/KxPointAppendBatch.h"
#include "points/KxPointArray.h"
#include "utilities/KxFeedback.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string_view>

namespace kxcoortaskpoints
{
/// How many points ahead of a batch's point the stages of its name's look-up are fetched (KxPointAppendBatch::
/// PrefetchPrepared): after a large run the names' entries and their points have long left the cache.
constexpr std::size_t kPreparedAhead[] = {12, 8, 4};

/// Fetches the stages of the look-ups of the points ahead of point k.
void PrefetchAhead(const KxPointAppendBatch& names, std::size_t k)
{
    for (int stage = 0; stage < 3; ++stage)
        names.PrefetchPrepared(k + kPreparedAhead[stage], stage);
}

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

/// The 16 characters of a name moved to the left (right with `right`), blank-padded, terminated, as the point
/// edits align a name around its check.
void AlignName(char16_t* name, bool right)
{
    // The first 16 characters up to the end, without the white space (QChar::isSpace) at either end.
    std::size_t end = 0;
    while (end < 16 && name[end] != 0)
        ++end;
    std::size_t begin = 0;
    while (begin < end && QChar::isSpace(name[begin]))
        ++begin;
    while (end > begin && QChar::isSpace(name[end - 1]))
        --end;
    char16_t text[16];
    const std::size_t length = end - begin;
    std::copy(name + begin, name + end, text);
    const std::size_t start = right ? 16 - length : 0;
    std::fill(name, name + 16, u' ');
    std::copy(text, text + length, name + start);
    name[16] = 0;
}

bool HasFullPosition(std::uint32_t validity)
{
    return (validity & KxPointArray::kPosition) == KxPointArray::kPosition;
}

/// A replacement that moves a point further than this (m) reports the hidden polylines that move with it.
constexpr double kMoveLimit = 1e-4;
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
    // Without the caller's look-ups every point counts as one whose name may be held: a large run still goes as one
    // batch, each name looked up once and the name order written in one pass instead of one insertion per point,
    // and leaves the project as the single adds do.
    return AddLookedUpTaskPoints(points, {}, mode, feedback);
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
    return ReplaceTaskItem(index, std::move(item), feedback);
}

int KxCoorBase::SetTaskPointPlace(std::int64_t index, double x, double y, std::uint32_t validity,
                                  KxFeedback& feedback)
{
    KxPointArray* store = GetPointArray();
    if (index < 0 || index >= GetPointCount() || !std::isfinite(x) || !std::isfinite(y)) return 0;
    auto item = std::make_unique<tagPTITEM>();
    if (!store->GetPoint(index, item.get())) return 0;
    item->x = x;
    item->y = y;
    item->validity = (item->validity & ~0x7u) | (validity & 0x7u);
    return ReplaceTaskItem(index, std::move(item), feedback);
}

int KxCoorBase::ReplaceTaskItem(std::int64_t index, std::unique_ptr<tagPTITEM> item, KxFeedback& feedback)
{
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

// The batch of AddLookedUpTaskPoints: each point added as AddFreshPoint (marked fresh) or AddNewPoint adds it, the
// same steps in the same order, only the store's name look-ups answered by the batch and the name order written once
// at the end. Without the equal-name decision (core setting UNIQUE) and without a mode that stops after the first
// point, and only for names the batch takes; else every point goes the single way.
struct KxCoorBase::LookedUpBatch
{
    KxCoorBase& base;
    KxPointArray& store;
    KxPointAppendBatch names;
    int* mode;
    KxFeedback& feedback;

    void Finish(KxCoorUndo* memory)
    {
        if (memory) memory->CloseGroup();
        base.LockView(0);
    }

    std::int64_t AddFresh(char16_t* name, double x, double y, double z, std::uint32_t validity,
                          const tag_OBJINFO& info)
    {
        kxcoortaskpoints::AlignName(name, false);
        if (!base.CheckPoint(name, &x, &y, &z, validity, 1, feedback)) return -1;
        kxcoortaskpoints::AlignName(name, true);
        const std::unique_ptr<tagPTITEM> item = base.m_pointEdits.NewPointItem(name, x, y, z, validity, info);
        base.LockView(1);
        KxCoorUndo* memory = base.GetUndo();
        if (memory) memory->StartGroup(0, 0);
        kxw::Trace(QStringLiteral("CoorBase.ReplacePoint: 1-NewPos=%Id NewPoint->Valid=%d"), store.GetCount(),
                   item->validity);
        const std::int64_t added = names.AddPoint(item.get(), memory ? 0 : 1);
        if (added >= 0) {
            base.m_nSelPoints += item->userSlots[1] ? 1 : 0;
            base.m_pointEdits.PointChangedInLines(added, 1, false, feedback);
            base.m_pointEdits.PointChangedInGeo(added, 1, false, feedback);
            if (memory) memory->SaveRecord(static_cast<std::uint64_t>(added), -1, added, nullptr, kCoorUndoPoint);
        }
        Finish(memory);
        if (added < 0) return -1;
        if (base.m_bWatch) base.m_nWatched = KxCoorBase::kWatchPoints;
        if (mode && *mode % 10 == 4) return -1;
        return base.ActivatePoint(added);
    }

    /// The points of the item's name before an insert and their indices, kept from one insert to the next so that
    /// an insert among points of its name allocates nothing.
    std::vector<tagPTITEM> namesakes;
    std::vector<std::int64_t> namesakeIndices;

    /// InsertPointItem: the item appended or merged into a point of its name, whose former state is recorded.
    std::int64_t Insert(tagPTITEM& item, int undo, int* changeMode)
    {
        const std::int64_t count = store.GetCount();
        namesakeIndices.clear();
        if (undo) {
            const std::vector<std::int64_t>& run = names.Run(item.name);
            namesakeIndices.assign(run.begin(), run.end());
            if (namesakes.size() < namesakeIndices.size()) namesakes.resize(namesakeIndices.size());
            for (std::size_t k = 0; k < namesakeIndices.size(); ++k)
                if (!store.GetPoint(namesakeIndices[k], &namesakes[k])) namesakes[k] = tagPTITEM();
        }
        const std::int64_t resulting = names.AddPoint(&item, undo ? 0 : 1);
        if (resulting < 0) return -1;
        if (resulting == count && store.GetCount() == count + 1) {
            base.m_nSelPoints += item.userSlots[1] ? 1 : 0;
            *changeMode = 1;
            return resulting;
        }
        *changeMode = 0;
        const auto found = std::find(namesakeIndices.begin(), namesakeIndices.end(), resulting);
        if (found == namesakeIndices.end()) return resulting;
        const tagPTITEM& former = namesakes[static_cast<std::size_t>(found - namesakeIndices.begin())];
        tagPTITEM now;
        store.GetPoint(resulting, &now);
        base.m_nSelPoints += (now.userSlots[1] ? 1 : 0) - (former.userSlots[1] ? 1 : 0);
        if (!KxPointArray::IsEqual(&former, &now, 1, 0))
            base.GetUndo()->SaveRecord(static_cast<std::uint64_t>(resulting), resulting, resulting,
                                       new tagPTITEM(former), kCoorUndoPoint);
        return resulting;
    }

    /// ReplacePoint(-1, item, -1, 1, ...) without the equal-name decision.
    void Place(std::unique_ptr<tagPTITEM> item)
    {
        base.LockView(1);
        KxCoorUndo* memory = base.GetUndo();
        if (memory) memory->StartGroup(0, 0);
        const int recording = memory ? 1 : 0;
        std::int64_t index = -1;
        if (recording) {
            int identical = 0;
            const std::int64_t merge = names.GetMergePoint(item.get(), &identical);
            if (merge >= 0 && !identical) index = merge;
        }
        std::int64_t resulting = -1;
        int changeMode = 0;
        bool moved = false;
        bool renamed = false;
        std::unique_ptr<tagPTITEM> before;
        if (index < 0) {
            kxw::Trace(QStringLiteral("CoorBase.ReplacePoint: 1-NewPos=%Id NewPoint->Valid=%d"), store.GetCount(),
                       item->validity);
            resulting = Insert(*item, recording, &changeMode);
            if (resulting < 0) {
                Finish(memory);
                return;
            }
        } else {
            before = std::make_unique<tagPTITEM>();
            if (!store.GetPoint(index, before.get())) {
                Finish(memory);
                return;
            }
            base.m_nSelPoints -= before->userSlots[1] ? 1 : 0;
            if (kxcoortaskpoints::HasFullPosition(before->validity) &&
                kxcoortaskpoints::HasFullPosition(item->validity))
                moved = std::hypot(item->x - before->x, item->y - before->y) > kxcoortaskpoints::kMoveLimit;
            base.m_nSelPoints += item->userSlots[1] ? 1 : 0;
            renamed = std::u16string_view(item->name) != std::u16string_view(before->name);
            resulting = store.Replace(index, item.get(), nullptr);
        }
        const std::int64_t changed = changeMode == 1 ? resulting : (index >= 0 ? index : resulting);
        base.m_pointEdits.PointChangedInLines(changed, changeMode, moved, feedback);
        base.m_pointEdits.PointChangedInGeo(changed, changeMode, renamed, feedback);
        if (recording && (index >= 0 || changeMode == 1)) {
            const std::int64_t after = index < 0 ? resulting : index;
            std::unique_ptr<tagPTITEM> kept = before ? std::make_unique<tagPTITEM>(*before) : nullptr;
            memory->SaveRecord(static_cast<std::uint64_t>(index >= 0 ? index : resulting), index, after,
                               kept.release(), kCoorUndoPoint);
        }
        Finish(memory);
        if (base.m_bWatch) base.m_nWatched = KxCoorBase::kWatchPoints;
    }

    /// AddTaskPointsFound's answers for the points added: while the batch is open its runs of the names hold them
    /// as the store's name order will, each name found by its prepared look-up; else the store's own look-ups.
    void FindAdded(const std::vector<TaskPoint>& points,
                   const std::vector<std::array<char16_t, KxPointArray::kNameLength + 1>>& stored, std::size_t added,
                   bool batched, std::vector<std::int64_t>& found)
    {
        found.assign(added, -1);
        for (std::size_t k = 0; k < added; ++k) {
            const TaskPoint& p = points[k];
            if (batched) kxcoortaskpoints::PrefetchAhead(names, k);
            if (batched) names.Expect(k);
            found[k] = batched ? names.GetIndex(stored[k].data(), p.point.x, p.point.y, p.point.z, p.validity)
                               : store.GetIndex(reinterpret_cast<const char16_t*>(p.name.utf16()), p.point.x, p.point.y,
                                                p.point.z, p.validity);
        }
    }

    /// AddNewPoint.
    std::int64_t AddHeld(char16_t* name, double x, double y, double z, std::uint32_t validity,
                         const tag_OBJINFO& info)
    {
        kxcoortaskpoints::AlignName(name, false);
        if (!base.CheckPoint(name, &x, &y, &z, validity, 1, feedback)) return -1;
        kxcoortaskpoints::AlignName(name, true);
        tag_OBJINFO newInfo = info;
        if (info.pObjType && info.pObjType->IsDefault()) {
            const std::int64_t existing = names.GetIndex(name, x, y, z, validity);
            if (existing >= 0) {
                tag_OBJINFO existingInfo;
                base.GetPointInfo(existing, &existingInfo);
                KxObjectTypes::CompleteInfo(&newInfo, existingInfo);
            }
        }
        Place(base.m_pointEdits.NewPointItem(name, x, y, z, validity, newInfo));
        if (mode && *mode % 10 == 4) return -1;
        char16_t renamed[KxPointArray::kNameLength + 1];
        std::fill(renamed, renamed + KxPointArray::kNameLength, u' ');
        renamed[KxPointArray::kNameLength] = 0;
        std::int64_t found = names.GetIndex(name, x, y, z, validity);
        if (found < 0) found = names.GetIndex(renamed, x, y, z, validity);
        if (found < 0) found = names.FirstOfName(name);
        if (found < 0) return -1;
        return base.ActivatePoint(found);
    }
};

std::size_t KxCoorBase::AddLookedUpTaskPoints(const std::vector<TaskPoint>& points, const std::vector<bool>& fresh,
                                              int* mode, KxFeedback& feedback)
{
    return AddTaskPointRun(points, fresh, mode, feedback, nullptr);
}

std::size_t KxCoorBase::AddTaskPointsFound(const std::vector<TaskPoint>& points, int* mode, KxFeedback& feedback,
                                           std::vector<std::int64_t>& found)
{
    return AddTaskPointRun(points, {}, mode, feedback, &found);
}

std::size_t KxCoorBase::AddTaskPointRun(const std::vector<TaskPoint>& points, const std::vector<bool>& fresh, int* mode,
                                        KxFeedback& feedback, std::vector<std::int64_t>* found)
{
    KxPointArray* store = GetPointArray();
    if (!store) return 0;
    const int locked = LockEdit(0);

    std::size_t added = 0;
    char16_t buffer[KxPointArray::kNameLength + 1];
    const bool single = m_pApp->GetSetting(KxCoreServices::kUnique) == 1 || (mode && *mode % 10 == 4);
    LookedUpBatch batch{*this, *store, KxPointAppendBatch(*store, single ? 0 : points.size()), mode, feedback};
    bool batched = !single && batch.names.IsOpen();
    // The store's names of a batch, made once: the adds below copy them instead of trimming each name again. The
    // lists are filled as they grow, each of their pages written once; on small pages, which a run's first touches
    // fault in sooner than the system finds and clears free large ones.
    std::vector<std::array<char16_t, KxPointArray::kNameLength + 1>> stored;
    std::vector<const char16_t*> looked;
    if (batched) {
        stored.reserve(points.size());
        looked.reserve(points.size());
    }
    for (std::size_t k = 0; k < points.size() && batched; ++k) {
        // A name that is not stored ends the adds there: the names up to it are all the batch needs.
        if (!kxcoortaskpoints::StoreName(points[k].name, stored.emplace_back().data())) {
            stored.pop_back();
            break;
        }
        batched = batch.names.Accepts(stored[k].data());
        looked.push_back(stored[k].data());
    }
    if (batched) batch.names.Prepare(looked);
    for (; added < points.size(); ++added) {
        const TaskPoint& p = points[added];
        if (batched && added < stored.size())
            std::copy(stored[added].begin(), stored[added].end(), buffer);
        else if (!kxcoortaskpoints::StoreName(p.name, buffer))
            break;
        const tag_OBJINFO info = p.info ? *p.info : tag_OBJINFO();
        const bool isFresh = added < fresh.size() && fresh[added];
        std::int64_t index = -1;
        if (batched) kxcoortaskpoints::PrefetchAhead(batch.names, added);
        if (batched) batch.names.Expect(added);
        if (batched)
            index = isFresh ? batch.AddFresh(buffer, p.point.x, p.point.y, p.point.z, p.validity, info)
                            : batch.AddHeld(buffer, p.point.x, p.point.y, p.point.z, p.validity, info);
        else
            index = isFresh
                        ? m_pointEdits.AddFreshPoint(buffer, p.point.x, p.point.y, p.point.z, p.validity, info, mode,
                                                     feedback)
                        : AddNewPoint(buffer, p.point.x, p.point.y, p.point.z, p.validity, info, 1, mode, 0, feedback);
        if (index < 0) break;
    }
    if (found) batch.FindAdded(points, stored, added, batched, *found);
    batch.names.Flush();
    LockEdit(locked);
    return added;
}
