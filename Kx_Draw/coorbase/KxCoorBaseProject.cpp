// KxCoorBase: the project face that the upper libraries see (KxProject) - polylines by index, the undo memory and
// its groups and the reference system's definition. The point and notification members serve both faces.

#include "coorbase/KxCoorBase.h"

#include "api/KxDatum.h"
#include "coorbase/KxCoorLine.h"
#include "coorbase/KxCoorParallelSource.h"
#include "coorbase/KxRingInside.h"
#include "coorbase/KxCoorUndo.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "points/KxPointArray.h"
#include "utilities/KxStringList.h"

#include <algorithm>
#include <cmath>
#include <vector>

// Hands questions about a line to its KxCoorLine and routes edits asked for by a task through the
// project's own undoable operations. Task edits open the edit lock for one call and then put back
// the value LockEdit returned. The check after loading first tries its changes on a copy of the
// point store, then repeats them as such edits. The KxProject members are plain defaults built
// from other members of the face, several of which KxCoorBase answers from its own data.
QString KxCoorBase::GetLineName(std::int64_t line) const
{
    return GetLine(line)->GetName(0);
}

int KxCoorBase::IsLineClosed(std::int64_t line) const
{
    return GetLine(line)->IsClosed();
}

std::int64_t KxCoorBase::GetLineVertexCount(std::int64_t line) const
{
    return GetLine(line)->GetVertexCount();
}

std::int64_t KxCoorBase::GetLineVertex(std::int64_t line, std::int64_t n) const
{
    return GetLine(line)->GetIndexOfVertex(n);
}

// Walks the raw array, not the vertices. Point indices are copied, holes are dropped, and each
// other negative value becomes -1 (radius kind 0) or -2 (another kind) with its radius appended to
// radii. An array of 5, arc of kind 0, 7, hole, 9 gives entries 5, -1, 7, 9 and one radius, so the
// k-th negative entry belongs to radii[k].
void KxCoorBase::GetLineEntries(std::int64_t line, std::vector<std::int64_t>& entries, std::vector<double>& radii) const
{
    entries.clear();
    radii.clear();
    const KxCoorLine* polyline = GetLine(line);
    for (std::int64_t i = 0; i < polyline->GetCountInArray(); ++i) {
        const std::int64_t value = polyline->GetValueInArray(i);
        if (value >= 0) {
            entries.push_back(value);
            continue;
        }
        if (value == KxCoorLine::kHole) continue;
        unsigned kind = 0;
        radii.push_back(polyline->GetRadius(i, &kind));
        entries.push_back(kind == 0 ? -1 : -2);
    }
}

int KxCoorBase::GetLineMaxRadius(std::int64_t line, int vertical, double* radius)
{
    KxCoorLine* polyline = GetLine(line);
    return vertical ? polyline->GetMaxVtRadius(radius) : polyline->GetMaxHzRadius(radius);
}

int KxCoorBase::ReplaceTaskPolyline(std::int64_t line, const std::vector<std::int64_t>& entries,
                                    const std::vector<double>& radii)
{
    if (line < 0 || line >= GetLineCount(0)) return 0;
    KxCoorLine* old = GetLine(line);
    for (std::int64_t i = 0; i < old->GetCountInArray(); ++i)
        if (old->GetValueInArray(i) == KxCoorLine::kHole) return 0; // the entries cannot hold the holes
    // The new course is built and ended on a copy, so a refused entry list returns 0 with the
    // stored line untouched. Only a finished copy is released to ReplaceLine.
    std::unique_ptr<KxCoorLine> copy(old->CopyLine(0, 0, 0));
    if (!copy) return 0;
    copy->RemoveAll();
    if (!m_lineTable.AppendLineEntries(*copy, entries, radii) || !copy->EndLine(nullptr, 1, nullptr)) return 0;
    // The former lock value is kept and put back rather than set to 1, because the caller may not
    // have held the lock.
    const int locked = LockEdit(0);
    ReplaceLine(line, copy.release(), -1, 1);
    LockEdit(locked);
    return 1;
}

std::unique_ptr<KxParallelSource> KxCoorBase::MakeParallelSource()
{
    return std::make_unique<KxCoorParallelSource>(
        KxCoorParallelSource::Parts{*this, m_pointAccess, m_lineTable, m_objTypes, m_projectUndo, Services()});
}

int KxCoorBase::DeleteTaskPoint(std::int64_t index, KxFeedback& feedback)
{
    if (index < 0 || index >= GetPointCount()) return 0;
    const int locked = LockEdit(0);
    const int deleted = DeletePoint(index, 0, feedback);
    LockEdit(locked);
    return deleted;
}

namespace kxcoorbaseproject
{
constexpr std::int64_t kCheckBlock = 1000;

/// Whether the after-load check can change the store: a point without a full position may be placed, and points
/// in several zones of a zone system may be dropped. Otherwise it only reports.
bool CheckMayChange(const KxPointArray& store, int zoneSystem)
{
    std::int64_t firstZone = 0;
    bool positioned = false;
    for (std::int64_t i = 0; i < store.GetCount(); ++i) {
        double x = 0, y = 0, z = 0;
        const std::uint32_t validity = store.GetPoint(i, &x, &y, &z);
        if ((validity & KxPointArray::kPosition) != KxPointArray::kPosition) return true;
        if (!zoneSystem) continue;
        // The zone is the count of whole millions in x: 3456789.0 gives 3 and 4500000.0 gives 4,
        // so these two points together make the check run on a copy.
        const auto zone = static_cast<std::int64_t>(std::trunc(x * 1e-6));
        if (positioned && zone != firstZone) return true;
        // Overwriting is harmless: a differing zone has already returned, so the value stays that
        // of the first point.
        firstZone = zone;
        positioned = true;
    }
    return false;
}
} // namespace kxcoorbaseproject

// Returns the number of points left, or 0 without a store. A store the check cannot change is
// checked directly; otherwise the result is read off a copy and replayed, places first and
// deletions last, while the store's indices still match the loop.
std::int64_t KxProject::CheckTaskPointsAfterLoad(KxFeedback& feedback)
{
    using namespace kxcoorbaseproject;
    KxPointArray* store = GetPointArray();
    if (!store) return 0;
    const KxDatum* datum = GetDatum();
    const int zoneSystem = datum ? datum->IsZoneSystem() : 0;
    if (!CheckMayChange(*store, zoneSystem))
        return store->CheckAfterLoad(1, zoneSystem, nullptr, 0, feedback, 0.0, 100.0);
    // The check moves and deletes points of the store without undo records: it runs on a copy, and what it did is
    // done again through the project's own edits.
    const std::int64_t n = store->GetCount();
    KxPointArray probe(kCheckBlock, n);
    tagPTITEM item;
    for (std::int64_t i = 0; i < n; ++i)
        if (store->GetPoint(i, &item)) probe.AddPoint(&item, -1, nullptr, 1);
    // The replay relies on copy and store having the same indices. If a point could not be read or
    // did not become an entry of its own, the counts differ and the function leaves with nothing
    // changed.
    if (probe.GetCount() != n) return n;
    std::vector<std::int64_t> removed;
    probe.CheckAfterLoad(1, zoneSystem, &removed, 0, feedback, 0.0, 100.0);
    // The pass below compares only the next removed index with i, which needs ascending order.
    std::sort(removed.begin(), removed.end());
    std::size_t dropped = 0;
    for (std::int64_t i = 0; i < n; ++i) {
        if (dropped < removed.size() && removed[dropped] == i) {
            ++dropped;
            continue;
        }
        double x = 0, y = 0, z = 0, px = 0, py = 0, pz = 0;
        const std::uint32_t before = store->GetPoint(i, &x, &y, &z) & 7u;
        // The copy has closed up over its removed points, so the index is shifted by those passed
        // so far. With 1 and 3 removed, store point 4 is found at 4 - 2 = 2.
        const std::uint32_t after = probe.GetPoint(i - std::int64_t(dropped), &px, &py, &pz) & 7u;
        // Only x, y and the three low validity bits are compared, the same values
        // SetTaskPointPlace writes.
        if (after != before || px != x || py != y) SetTaskPointPlace(i, px, py, after, feedback);
    }
    // Going from the highest index down keeps the remaining ones valid: with 1 and 3, deleting 3
    // first leaves point 1 where it was.
    for (auto it = removed.rbegin(); it != removed.rend(); ++it)
        DeleteTaskPoint(*it, feedback);
    return GetPointCount();
}

tag_OBJINFO KxProject::GetLineObjInfo(std::int64_t /*line*/) const
{
    return tag_OBJINFO();
}

tag_OBJINFO KxProject::GetPointObjInfo(std::int64_t /*index*/) const
{
    return tag_OBJINFO();
}

QString KxProject::GetPointCode(std::int64_t index) const
{
    return KxObjectTypes::CodeFromObjInfo(GetPointObjInfo(index));
}

int KxProject::IsPtInside(std::int64_t line, double x, double y, int borderInside) const
{
    // Two steps per corner: the position in the line gives a point index, and that index gives the
    // coordinates.
    const auto vertex = [this, line](std::int64_t n) { return GetPoint3D(GetLineVertex(line, n)); };
    return KxRingInside::Test(GetLineVertexCount(line), vertex, x, y, borderInside);
}

int KxCoorBase::IsPtInside(std::int64_t line, double x, double y, int borderInside) const
{
    return GetLine(line)->IsPtInside(x, y, borderInside);
}

// Adds no codes; the result is the number the caller's list already holds, or 0 without a list.
std::int64_t KxProject::GetUsedObjCodes(KxStringList* codes, unsigned /*flags*/, int /*withLines*/)
{
    return codes ? codes->GetCount() : 0;
}

tag_OBJINFO KxCoorBase::GetPointObjInfo(std::int64_t index) const
{
    tag_OBJINFO info;
    GetPointInfo(index, &info);
    return info;
}

// An index out of range gives 0; a valid one goes to the many-point SetPointInfo as a list of one.
int KxCoorBase::SetPointObjInfo(std::int64_t index, const tag_OBJINFO& info, int undo)
{
    if (index < 0 || index >= GetPointCount()) return 0;
    return SetPointInfo(std::vector<std::int64_t>{index}, info, undo);
}

// Stops at the first refused point and keeps those before it. The result is both the number added
// and the index of the refused point: if the second of three fails, it is 1. The same mode pointer
// goes to each add, so a value left there reaches the next one.
std::size_t KxProject::AddTaskPoints(const std::vector<TaskPoint>& points, int* mode, KxFeedback& feedback)
{
    for (std::size_t i = 0; i < points.size(); ++i) {
        const TaskPoint& p = points[i];
        if (AddTaskPoint(p.name, p.point, p.validity, p.info ? *p.info : tag_OBJINFO(), mode, feedback) < 0) return i;
    }
    return points.size();
}

std::size_t KxProject::AddTaskPointsFound(const std::vector<TaskPoint>& points, int* mode, KxFeedback& feedback,
                                          std::vector<std::int64_t>& found)
{
    // The look-ups wait until the adds are done, so the indices are those of the finished store.
    // Entries stay -1 where there is no store.
    const std::size_t added = AddTaskPoints(points, mode, feedback);
    found.assign(added, -1);
    KxPointArray* store = GetPointArray();
    for (std::size_t k = 0; k < added && store; ++k) {
        const TaskPoint& p = points[k];
        found[k] = store->GetIndex(reinterpret_cast<const char16_t*>(p.name.utf16()), p.point.x, p.point.y, p.point.z,
                                   p.validity);
    }
    return added;
}

tag_OBJINFO KxCoorBase::GetLineObjInfo(std::int64_t line) const
{
    tag_OBJINFO info;
    GetLine(line)->GetCode(&info);
    return info;
}

int KxCoorBase::IsLineFull3D(std::int64_t line) const
{
    return GetLine(line)->IsFull3D();
}

std::int64_t KxCoorBase::GetLineArcCount(std::int64_t line) const
{
    return GetLine(line)->GetArcCount();
}

KxUndoMemory* KxCoorBase::GetUndoMemory()
{
    return GetUndo();
}

int KxCoorBase::ClearUndo(KxFeedback& feedback)
{
    // The callback lets the undo part have modified data saved, using the feedback it passes in.
    return m_projectUndo.ClearUndo(feedback, [this](KxFeedback& asked) { return SaveModified(asked); });
}

int KxCoorBase::StartUndoGroup(std::int64_t size, std::uint64_t undoID)
{
    return GetUndo()->StartGroup(size, undoID);
}

int KxCoorBase::CloseUndoGroup()
{
    return GetUndo()->CloseGroup();
}

QString KxCoorBase::GetReferenceSystem(QString& geoid) const
{
    // Cleared first, so that without a datum both the definition and the geoid come back empty.
    geoid.clear();
    return m_pDatum ? m_pDatum->GetDefinition(geoid) : QString();
}
