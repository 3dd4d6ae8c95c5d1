// KxCoorBase: the polylines of the project's face (KxProject) - a polyline of project points, the task dialogs'
// polylines with undo and the check of a line name - made through the line table part; and the parts a polyline is
// handed to draw itself (KxLineProjectParts).

#include "coorbase/KxCoorBase.h"

#include "coorbase/KxCoorLine.h"

#include <algorithm>
#include <memory>
#include <vector>

// ---- The parts a polyline is handed (KxLineProjectParts) ---------------------------------------------------

KxLineProjectParts::KxLineProjectParts(KxCoorBase* project)
{
    if (project) *this = project->GetLineProjectParts();
}

std::int64_t KxLineProjectParts::GetObjTypeCount() const
{
    return m_pObjTypes->GetObjTypeCount();
}

double KxLineProjectParts::GetObjTypeSymbolSize(std::int64_t entry) const
{
    return m_pObjTypes->GetObjTypeSymbolSize(entry);
}

int KxLineProjectParts::GetPointEntry(std::int64_t point) const
{
    int entry = -1;
    m_pPoints->GetPointObjType(point, &entry);
    return entry;
}

// ---- Polylines of the project's face ---------------------------------------------------------------------

std::int64_t KxCoorBase::AddPolyline(const QString& name, const std::int64_t* points, std::int64_t count)
{
    if (m_ObjTypes.empty()) return -1;
    return m_lineTable.AddPolylineOfEntry(0, name.isEmpty() ? nullptr : &name, QString(), points, count);
}

std::int64_t KxCoorBase::AddTaskPolyline(const std::int64_t* points, std::int64_t count, const tag_OBJINFO& info)
{
    if (!points || count < 2) return -1;
    const std::int64_t n = GetPointCount();
    if (std::any_of(points, points + count, [n](std::int64_t p) { return p < 0 || p >= n; })) return -1;
    const std::int64_t entry = GetObjTypeIndex(&info);
    if (entry < 0) return -1;
    // A running task holds the edit lock; the polyline is the task's own edit.
    const int locked = LockEdit(0);
    const std::int64_t index =
        m_lineTable.AddPolylineOfEntry(static_cast<int>(entry), nullptr, info.attributes, points, count);
    if (index >= 0) ActivateLine(GetLine(index));
    LockEdit(locked);
    return index;
}

std::int64_t KxCoorBase::AddNamedTaskPolyline(const QString& name, const std::int64_t* points, std::int64_t count,
                                              const tag_OBJINFO& info)
{
    if (!points || count < 2) return -1;
    return AddTaskPolylineEntries(name, std::vector<std::int64_t>(points, points + count), {}, info);
}

std::int64_t KxCoorBase::AddTaskPolylineEntries(const QString& name, const std::vector<std::int64_t>& entries,
                                                const std::vector<double>& radii, const tag_OBJINFO& info)
{
    // Without an object type the polyline takes the project's first, as AddPolyline does.
    std::int64_t entry = GetObjTypeIndex(&info);
    if (entry < 0 && !m_ObjTypes.empty()) entry = 0;
    if (entry < 0) return -1;
    const QString trimmed = name.trimmed();
    StartLine(static_cast<int>(entry), trimmed.isEmpty() ? nullptr : &trimmed, info.attributes);
    std::unique_ptr<KxCoorLine> line(m_pLine);
    m_pLine = nullptr;
    if (!m_lineTable.AppendLineEntries(*line, entries, radii) || !line->EndLine(nullptr, 1, nullptr)) return -1;
    const int locked = LockEdit(0);
    ReplaceLine(-1, line.release(), -1, 1);
    SetObjTypeVisibility(static_cast<int>(entry), 1);
    LockEdit(locked);
    return static_cast<std::int64_t>(m_Lines.size()) - 1;
}

int KxCoorBase::DeleteTaskPolyline(std::int64_t line)
{
    if (line < 0 || line >= GetLineCount(0)) return 0;
    const int locked = LockEdit(0);
    delete ReplaceLine(line, nullptr, -1, 1);
    LockEdit(locked);
    return 1;
}

int KxCoorBase::CheckLineName(const QString& name, KxFeedback& feedback) const
{
    return KxCoorLine::CheckName(name, 1, feedback, *m_pApp);
}
