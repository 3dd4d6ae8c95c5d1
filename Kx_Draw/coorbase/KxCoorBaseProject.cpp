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
#include "utilities/KxStringList.h"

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
    std::unique_ptr<KxCoorLine> copy(old->CopyLine(0, 0, 0));
    if (!copy) return 0;
    copy->RemoveAll();
    if (!AppendLineEntries(*copy, entries, radii) || !copy->EndLine(nullptr, 1, nullptr)) return 0;
    const int locked = LockEdit(0);
    ReplaceLine(line, copy.release(), -1, 1);
    LockEdit(locked);
    return 1;
}

std::unique_ptr<KxParallelSource> KxCoorBase::MakeParallelSource()
{
    return std::make_unique<KxCoorParallelSource>(*this);
}

int KxCoorBase::DeleteTaskPoint(std::int64_t index, KxFeedback& feedback)
{
    if (index < 0 || index >= GetPointCount()) return 0;
    const int locked = LockEdit(0);
    const int deleted = DeletePoint(index, 0, feedback);
    LockEdit(locked);
    return deleted;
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
    const auto vertex = [this, line](std::int64_t n) { return GetPoint3D(GetLineVertex(line, n)); };
    return KxRingInside::Test(GetLineVertexCount(line), vertex, x, y, borderInside);
}

int KxCoorBase::IsPtInside(std::int64_t line, double x, double y, int borderInside) const
{
    return GetLine(line)->IsPtInside(x, y, borderInside);
}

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

int KxCoorBase::SetPointObjInfo(std::int64_t index, const tag_OBJINFO& info, int undo)
{
    if (index < 0 || index >= GetPointCount()) return 0;
    return SetPointInfo(std::vector<std::int64_t>{index}, info, undo);
}

std::size_t KxProject::AddTaskPoints(const std::vector<TaskPoint>& points, int* mode, KxFeedback& feedback)
{
    for (std::size_t i = 0; i < points.size(); ++i) {
        const TaskPoint& p = points[i];
        if (AddTaskPoint(p.name, p.point, p.validity, p.info ? *p.info : tag_OBJINFO(), mode, feedback) < 0) return i;
    }
    return points.size();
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
    geoid.clear();
    return m_pDatum ? m_pDatum->GetDefinition(geoid) : QString();
}
